// The character's attack on a square, and the ATTACK command.
#include "world/combat/player_attack.h"

#include "graphics/tile_map.h"
#include "world/combat/combat.h"
#include "world/creatures/creature_rules.h"
#include "world/creatures/groups.h"
#include "world/inventory/inventory.h"
#include "world/movement/movement_commands.h"
#include "world/movement/square_objects.h"
#include "world/turn/status.h"

namespace vantor::combat {
namespace {

int Verbosity(const GameState& s) { return s.Config().verbosity; }

// Returns kHandled with the prompt already shown, so callers pass no turn.
AttackResult Refused(GameIO& io, const char* why) {
    io.Printf(" -- NOTHING!");
    if (why) io.Printf("%s", why);
    turn::ShowCommandPrompt(io);
    return AttackResult::kHandled;
}

// The readied ammunition a weapon that fires it needs: its inventory entry,
// or none with the refusal said.
bool CheckAmmunition(GameState& s, GameIO& io, uint16_t& entryId) {
    const CGPC& pc = s.PC();
    entryId = 0;
    // With no requirement entryId stays 0, which tells AttackSquare there is nothing to spend.
    if (!pc.ammoRq1) return true;
    // Nothing readied, or the two requirement values disagreeing, refuses the attack before any
    // target is touched.
    if (!pc.ammo || pc.ammoRq2 != pc.ammoRq1) {
        Refused(io, "Ammo not readied!");
        return false;
    }
    const CGItem* entry = pc.inventory ? pc.inventory->Get(pc.ammo) : nullptr;
    // A readied entry with a quantity of 0 or below counts as out of ammunition.
    if (!entry || entry->quantity < 1) {
        Refused(io, "Out of ammo!");
        return false;
    }
    entryId = pc.ammo;
    return true;
}

// A creature the party may fight: its talk data can forbid it.
CGCreature* AttackableOn(GameState& s, int x, int y) {
    CGCreature* c = movement::CreatureOnSquare(s, x, y);
    if (!c) return nullptr;
    const CGNPCDef* npc = s.tables.defs.NPC(c->npcDefId);
    // An NPC whose talk flags forbid combat makes the square count as empty, so the attack is a
    // miss.
    return npc && (npc->talkFlags & kTalkNoCombat) ? nullptr : c;
}

}  // namespace

AttackResult AttackSquare(GameState& s, GameIO& io, int x, int y, bool ranged, bool ownWeapon) {
    (void)ranged;  // the projectile is a visual effect; the attack is the same
    const int v = Verbosity(s);
    // Paralysis is checked before ammunition, so a refused attack spends nothing.
    if (s.PC().creature && s.PC().creature->armsParalyzed) {
        io.Printf(" -- NOTHING!");
        if (v >= 2) io.Printf("Can't attack (arms paralyzed)");
        turn::PlayGameSound(s, io, kSoundInvalid, 0);
        turn::ShowCommandPrompt(io);
        return AttackResult::kHandled;
    }
    uint16_t ammoEntry = 0;
    if (ownWeapon && !CheckAmmunition(s, io, ammoEntry)) return AttackResult::kHandled;

    // A square that WrapSquare rejects is treated as empty and becomes a miss.
    CGCreature* target = creatures::WrapSquare(s, x, y) ? AttackableOn(s, x, y) : nullptr;
    AttackResult result = AttackResult::kMade;
    if (target) {
        // The target is angered and marked as met before the blow, even when DoAttack then fails.
        creatures::AngerTarget(s, *target);
        target->creatureFlags |= kCrMet;
        if (v >= 4)
            io.PrintfNoNewline(" -- ");
        else if (v > 0)
            io.PrintfNoNewline("--");
        const Combatant party = PartyCombatant(s);
        // Id and map generation are taken before the blow so CreatureAgain can find the target
        // again, or report it gone, after any script the blow runs.
        const uint16_t targetId = target->id;
        const uint32_t generation = s.scripts.mapGeneration;
        // An error returns before the ammunition step, so nothing is spent.
        if (!DoAttack(s, io, party, CreatureCombatant(s, *target))) return AttackResult::kError;
        // The blow's effect may have run a script that took the target away.
        target = creatures::CreatureAgain(s, targetId, generation);
        // The target may be gone after this.
        switch (target ? CheckKill(s, io, *target, &party) : TurnResult::kFinished) {
            case TurnResult::kFailed:
                result = AttackResult::kError;
                break;
            // kWaiting shows the prompt and reports kHandled, so the caller ends no turn.
            case TurnResult::kWaiting:
                turn::ShowCommandPrompt(io);
                result = AttackResult::kHandled;
                break;
            default:
                break;
        }
    } else {
        if (v >= 4)
            io.Printf(" -- NOTHING!");
        else if (v > 0)
            io.Printf("--MISS");
        // The miss sound comes from s.combat, which each caller sets before calling:
        // AttackCommand, RangedAttack or FireCommand.
        turn::PlayGameSound(s, io, s.combat.missSound, 0);
    }
    // Spent whether it struck or not; the entry may have run out meanwhile.
    if (ammoEntry && s.PC().inventory) {
        if (CGItem* entry = s.PC().inventory->Get(ammoEntry)) inventory::UseOneUnit(s, io, *entry);
    }
    return result;
}

TurnResult AttackCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    s.combat.missSound = kSoundPcMiss;
    s.combat.hitSound = kSoundPcHit;
    const bool firstPerson = s.view.displayKind == kViewFirstPerson;
    // Ranged attack needs the overhead view, a map that allows it and a range above 1; otherwise
    // the attack goes to the square ahead.
    const bool ranged = !firstPerson && s.map.data && s.map.data->rangedAttack && s.PC().creatureDef->range > 1;
    AttackResult result;
    if (ranged) {
        result = RangedAttack(s, io, "ATTACK");
    } else {
        if (firstPerson)
            io.PrintfNoNewline("ATTACK");
        else
            io.PrintfNoNewline(Verbosity(s) >= 4 ? "ATTACK -- " : "ATTACK--");
        const std::optional<uint8_t> direction = movement::DirectionAhead(s, io);
        // No direction was chosen, so no turn passes.
        if (!direction) return turn::NoTurn(io);
        if (*direction >= 4) return turn::Refuse(io, "NOT HERE!");
        result = AttackSquare(s, io, s.character.x + kDirectionDx[*direction],
                              s.character.y + kDirectionDy[*direction], false);
    }
    switch (result) {
        case AttackResult::kError:
            return TurnResult::kFailed;
        case AttackResult::kHandled:
            return TurnResult::kDone;
        case AttackResult::kMade:
            break;
    }
    // A non-zero attackDelay sets the delay; zero leaves any existing delay in place.
    if (s.PC().creatureDef->attackDelay) s.turn.delayTurns = s.PC().creatureDef->attackDelay;
    return turn::EndTurn(s, io);
}

}  // namespace vantor::combat
