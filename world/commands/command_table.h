// The player commands as data: the number and name a key map refers to,
// the handler in each play mode and whether the command is legal there. A
// key becomes a command number (key map, then the built-in key table) and
// RunCommand does the rest; a new command is one handler and one row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::commands {

enum class PlayMode : uint8_t { kOverhead, kFirstPerson };

// The command numbers of the key map.
enum CommandNumber : uint8_t {
    kCmdNone = 0,
    kCmdLeft = 1, kCmdRight, kCmdUp, kCmdDown, kCmdAttack, kCmdBoard, kCmdCast, kCmdDescend, kCmdDrop,
    kCmdEnter = 10, kCmdFire, kCmdGet, kCmdHyperwarp, kCmdIgnite, kCmdInventory, kCmdJump, kCmdKlimb,
    kCmdLaunch, kCmdLook, kCmdMagic = 20, kCmdMoveNPC, kCmdNegate, kCmdOffer, kCmdPass, kCmdQuitSave,
    kCmdQuitNoSave, kCmdReady, kCmdRest, kCmdSteal, kCmdTalk = 30, kCmdUnlock, kCmdUse, kCmdUseInv,
    kCmdUseVeh, kCmdView, kCmdWear, kCmdExit, kCmdYell, kCmdStats, kCmdStatsList = 40, kCmdSgo,
    kCmdSgoSelect, kCmdSgoNotMet, kCmdSgoNotAttacking, kCmdSgoHP, kCmdSgoDelay, kCmdSgoAlly = 47,
};
constexpr int kCommandCount = 47;

using Handler = TurnResult (*)(GameState& s, GameIO& io);

struct CommandRow {
    uint8_t number;
    const char* name;
    // Null: the command is not built, and says so.
    Handler overhead;
    // Null with firstPersonLegal: the overhead handler serves both modes.
    Handler firstPerson;
    bool overheadLegal;
    bool firstPersonLegal;
};

// Rows by number, 1 .. kCommandCount.
std::span<const CommandRow> CommandTable();
// The row of a number; none for 0 and numbers beyond the table.
const CommandRow* FindCommand(uint8_t number);
// The number of a key-map command name; 0 for any other name.
uint8_t CommandNumberOf(std::string_view name);
// Runs the command as the mode has it: unknown and illegal commands get the
// illegal-command reply; commands that are not built say so and take no time.
TurnResult RunCommand(GameState& s, GameIO& io, uint8_t number, PlayMode mode);

}  // namespace vantor::commands
