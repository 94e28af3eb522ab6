/*
 * Maps the player's command numbers to their handlers through one constant table, with one row per
 * command in number order: an overhead handler, an optional first-person handler and a legality
 * flag for each mode. Small wrappers bind fixed arguments so that the movement, use, quit and SGO
 * handlers fit the common Handler signature. A compile-time check keeps each row at index number
 * minus one, which lets FindCommand index the table directly. RunCommand looks up the row, checks
 * legality for the mode and then whether the turn is running, and calls the handler the mode
 * selects.
 */
#include "world/commands/command_table.h"

#include "world/character/stats_sheet.h"
#include "world/combat/player_attack.h"
#include "world/commands/help.h"
#include "world/commands/quit.h"
#include "world/conversation/talk.h"
#include "world/creatures/creature_commands.h"
#include "world/inventory/equipment_commands.h"
#include "world/inventory/get_drop.h"
#include "world/inventory/inventory_commands.h"
#include "world/inventory/use_commands.h"
#include "world/inventory/view_command.h"
#include "world/magic/cast.h"
#include "world/movement/movement_commands.h"
#include "world/vehicles/vehicle_commands.h"

namespace vantor::commands {
namespace {

TurnResult PassCommand(GameState& s, GameIO& io) { return turn::Pass(s, io); }
// x grows east and y grows south, so north is y - 1.
TurnResult West(GameState& s, GameIO& io) { return movement::MoveCommand(s, io, -1, 0, "WEST"); }
TurnResult East(GameState& s, GameIO& io) { return movement::MoveCommand(s, io, 1, 0, "EAST"); }
TurnResult North(GameState& s, GameIO& io) { return movement::MoveCommand(s, io, 0, -1, "NORTH"); }
TurnResult South(GameState& s, GameIO& io) { return movement::MoveCommand(s, io, 0, 1, "SOUTH"); }
// In first person the direction keys turn, advance or back off instead of stepping on the map.
TurnResult TurnLeft(GameState& s, GameIO& io) { return movement::TurnCommand(s, io, -1); }
TurnResult TurnRight(GameState& s, GameIO& io) { return movement::TurnCommand(s, io, 1); }
TurnResult Advance(GameState& s, GameIO& io) { return movement::AdvanceCommand(s, io, 1); }
TurnResult Retreat(GameState& s, GameIO& io) { return movement::AdvanceCommand(s, io, -1); }
TurnResult Klimb(GameState& s, GameIO& io) { return movement::KlimbDescendCommand(s, io, 0); }
TurnResult Descend(GameState& s, GameIO& io) { return movement::KlimbDescendCommand(s, io, 1); }
TurnResult UseAsk(GameState& s, GameIO& io) { return inventory::UseCommand(s, io, inventory::UseMode::kAsk); }
TurnResult UseInventory(GameState& s, GameIO& io) { return inventory::UseCommand(s, io, inventory::UseMode::kInventory); }
TurnResult UseVehicle(GameState& s, GameIO& io) { return inventory::UseCommand(s, io, inventory::UseMode::kVehicle); }
TurnResult QuitSave(GameState& s, GameIO& io) { return QuitGame(s, io, true); }
TurnResult QuitNoSave(GameState& s, GameIO& io) { return QuitGame(s, io, false); }
// The template fixes the kind at compile time so each SGO row holds a plain function pointer;
// plain SGO passes 0.
template <uint8_t kind>
TurnResult Sgo(GameState& s, GameIO& io) { return creatures::ShowObjectState(s, io, kind); }

// Rows that differ by mode write true or false directly; each mode's flag is still read on its
// own.
constexpr bool kBoth = true;

// name, overhead, first person (null: the overhead one), legal overhead,
// legal in first person.
constexpr CommandRow kRows[kCommandCount] = {
    {kCmdLeft, "LEFT", West, TurnLeft, kBoth, kBoth},
    {kCmdRight, "RIGHT", East, TurnRight, kBoth, kBoth},
    {kCmdUp, "UP", North, Advance, kBoth, kBoth},
    {kCmdDown, "DOWN", South, Retreat, kBoth, kBoth},
    {kCmdAttack, "ATTACK", combat::AttackCommand, nullptr, kBoth, kBoth},
    {kCmdBoard, "BOARD", vehicles::BoardCommand, nullptr, kBoth, kBoth},
    {kCmdCast, "CAST", magic::CastCommand, nullptr, kBoth, kBoth},
    {kCmdDescend, "DESCEND", Descend, nullptr, kBoth, kBoth},
    {kCmdDrop, "DROP", inventory::DropCommand, nullptr, kBoth, kBoth},
    {kCmdEnter, "ENTER", movement::EnterCommand, nullptr, kBoth, kBoth},
    {kCmdFire, "FIRE", combat::FireCommand, nullptr, true, false},
    {kCmdGet, "GET", inventory::GetCommand, nullptr, kBoth, kBoth},
    {kCmdHyperwarp, "HYPERWARP", nullptr, nullptr, false, false},
    {kCmdIgnite, "IGNITE", inventory::Ignite, nullptr, kBoth, kBoth},
    {kCmdInventory, "INVENTORY", inventory::ShowInventory, nullptr, kBoth, kBoth},
    {kCmdJump, "JUMP", movement::JumpCommand, nullptr, kBoth, kBoth},
    {kCmdKlimb, "KLIMB", Klimb, nullptr, kBoth, kBoth},
    {kCmdLaunch, "LAUNCH", vehicles::LaunchCommand, nullptr, kBoth, kBoth},
    {kCmdLook, "LOOK", movement::LookCommand, nullptr, kBoth, kBoth},
    {kCmdMagic, "MAGIC", inventory::Magic, nullptr, kBoth, kBoth},
    {kCmdMoveNPC, "MOVENPC", creatures::MoveNPCCommand, nullptr, kBoth, kBoth},
    {kCmdNegate, "NEGATE", inventory::Negate, nullptr, kBoth, kBoth},
    {kCmdOffer, "OFFER", conversation::OfferCommand, nullptr, true, false},
    {kCmdPass, "PASS", PassCommand, nullptr, kBoth, kBoth},
    {kCmdQuitSave, "QUITSAVE", QuitSave, nullptr, kBoth, kBoth},
    {kCmdQuitNoSave, "QUITNOSAVE", QuitNoSave, nullptr, kBoth, kBoth},
    {kCmdReady, "READY", inventory::ReadyCommand, nullptr, kBoth, kBoth},
    {kCmdRest, "REST", conversation::RestCommand, nullptr, kBoth, kBoth},
    {kCmdSteal, "STEAL", movement::StealCommand, nullptr, true, false},
    {kCmdTalk, "TALK", conversation::TalkCommand, nullptr, true, false},
    {kCmdUnlock, "UNLOCK", inventory::UnlockCommand, nullptr, kBoth, kBoth},
    {kCmdUse, "USE", UseAsk, nullptr, kBoth, kBoth},
    {kCmdUseInv, "USEINV", UseInventory, nullptr, kBoth, kBoth},
    {kCmdUseVeh, "USEVEH", UseVehicle, nullptr, kBoth, kBoth},
    {kCmdView, "VIEW", inventory::ViewCommand, nullptr, kBoth, kBoth},
    {kCmdWear, "WEAR", inventory::WearCommand, nullptr, kBoth, kBoth},
    {kCmdExit, "EXIT", vehicles::XItCommand, nullptr, kBoth, kBoth},
    {kCmdYell, "YELL", conversation::YellCommand, nullptr, kBoth, kBoth},
    {kCmdStats, "STATS", character::StatsCommand, nullptr, kBoth, kBoth},
    {kCmdStatsList, "STATSLIST", character::StatsListCommand, nullptr, kBoth, kBoth},
    {kCmdSgo, "SGO", Sgo<0>, nullptr, true, false},
    {kCmdSgoSelect, "SGOSELECT", creatures::ShowObjectStateSelect, nullptr, true, false},
    {kCmdSgoNotMet, "SGONMET", Sgo<creatures::kSgoNotMet>, nullptr, true, false},
    {kCmdSgoNotAttacking, "SGONATTACK", Sgo<creatures::kSgoNotAttacking>, nullptr, true, false},
    {kCmdSgoHP, "SGOHP", Sgo<creatures::kSgoHp>, nullptr, true, false},
    {kCmdSgoDelay, "SGODELAY", Sgo<creatures::kSgoDelayed>, nullptr, true, false},
    {kCmdSgoAlly, "SGOALLY", Sgo<creatures::kSgoAllies>, nullptr, true, false},
};

// Row i must hold number i + 1. A missing row is zero-filled with number 0, and a reordered row
// breaks the sequence, so either fails the build.
constexpr bool RowsInOrder() {
    for (int i = 0; i < kCommandCount; ++i)
        if (kRows[i].number != i + 1) return false;
    return true;
}
static_assert(RowsInOrder(), "each command's row stands at its number");

}  // namespace

// A span over the constant array, valid for the whole program.
std::span<const CommandRow> CommandTable() { return kRows; }

const CommandRow* FindCommand(uint8_t number) {
    // 0 (kCmdNone) and numbers above 47 give null; indexing by number - 1 relies on the order
    // check above.
    return number >= 1 && number <= kCommandCount ? &kRows[number - 1] : nullptr;
}

uint8_t CommandNumberOf(std::string_view name) {
    // Exact, case-sensitive match; an unknown name gives kCmdNone, which FindCommand rejects.
    for (const CommandRow& row : kRows)
        if (name == row.name) return row.number;
    return kCmdNone;
}

TurnResult RunCommand(GameState& s, GameIO& io, uint8_t number, PlayMode mode) {
    const CommandRow* row = FindCommand(number);
    const bool firstPerson = mode == PlayMode::kFirstPerson;
    // Legality is checked before the running state, so an illegal command gets the illegal reply
    // even when the turn is stopped.
    if (!row || !(firstPerson ? row->firstPersonLegal : row->overheadLegal)) return IllegalCommand(s, io);
    if (!s.turn.running) return TurnResult::kDone;
    // First person uses its own handler when the row has one and falls back to the overhead
    // handler; overhead mode always uses the overhead one.
    const Handler handler = firstPerson && row->firstPerson ? row->firstPerson : row->overhead;
    // Only a legal row without a handler reaches this; HYPERWARP is marked illegal in both modes,
    // so it gets the illegal reply first.
    if (!handler) {
        io.Printf("%s is not available in this build", row->name);
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    return handler(s, io);
}

}  // namespace vantor::commands
