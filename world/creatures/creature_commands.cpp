/*
 * Handles the player's creature commands: MOVE NPC, Show Object State and the printed creature
 * details. MoveNPCCommand checks the creature ahead through a fixed order of tests (willing, not
 * static, not delayed, not held or asleep), then a destination within its anchor range. When the
 * destination is the party's own square, the party first moves through StepAside, and then NPCMove
 * moves the creature. Both Show Object State entry points store the chosen kind in
 * s.combat.sgoKind and pass it to TintCreatures. TintCreatures rebuilds s.view.tints from TintFor
 * for each visible creature and asks for a redraw.
 */
#include "world/creatures/creature_commands.h"

#include <cctype>
#include <cstdlib>

#include "core/random.h"
#include "world/creatures/creature_move.h"
#include "world/creatures/creature_rules.h"
#include "world/movement/blocking.h"
#include "world/movement/movement_commands.h"
#include "world/movement/screen_lock.h"
#include "world/movement/square_objects.h"
#include "world/turn/status.h"

namespace vantor::creatures {
namespace {

// A creature that will let itself be pushed: one at peace with the party.
bool Willing(const GameState& s, const CGCreature& c) { return IsPeaceful(s, c) && !IsHostileToParty(c); }

// Used when NPCMove refuses: prints the text, plays the blocked sound and still ends the turn.
TurnResult Blocked(GameState& s, GameIO& io, const char* text) {
    io.Printf("%s", text);
    turn::PlayGameSound(s, io, kSoundBlocked, 0);
    return turn::EndTurn(s, io);
}

// The party steps aside for a creature that is to take its square; false
// when it cannot (the turn ends either way).
bool StepAside(GameState& s, GameIO& io) {
    // The party may have no creature; the paralysis test is then skipped.
    CGCreature* self = s.PC().creature.get();
    if (self && self->legsParalyzed) {
        io.Printf("You are in the way and cannot move!");
        return false;
    }
    io.PrintfNoNewline("You move where? ");
    const std::optional<uint8_t> direction = io.AskDirection();
    // A cancelled choice and any direction from 4 up both count as NOT HERE.
    if (!direction || *direction >= 4) {
        io.Printf("NOT HERE!");
        return false;
    }
    const int x = s.character.x + kDirectionDx[*direction], y = s.character.y + kDirectionDy[*direction];
    if (movement::IsSquareBlocked(s, x, y, movement::CharacterMoveType(s), true)) {
        io.Printf("BLOCKED!");
        turn::PlayGameSound(s, io, kSoundBlocked, 0);
        return false;
    }
    s.character.x = x;
    s.character.y = y;
    // Records in the turn flags that the party moved this turn.
    s.turn.flags |= kCtxStepped;
    turn::PlayGameSound(s, io, s.character.moveSound, 0);
    // The counter rises by one per step aside and stops at 255.
    if (s.turn.delayTurns < 255) ++s.turn.delayTurns;
    io.RequestRedraw();
    return true;
}

// Any kind not listed, including kSgoNotMet and 0, gives "NOT MET".
const char* KindName(uint8_t kind) {
    switch (kind) {
        case kSgoCreatures: return "CREATURES";
        case kSgoNotAttacking: return "NOT ATTACKING";
        case kSgoHp: return "HP";
        case kSgoDelayed: return "DELAYED";
        case kSgoAllies: return "ALLIES";
        default: return "NOT MET";
    }
}

// The colour a creature gets for the kind; 0 leaves its square alone.
uint8_t TintFor(const GameState& s, const CGCreature& c, uint8_t kind) {
    switch (kind) {
        case kSgoCreatures: return kTintMark;
        // Only creatures without kCrMet get the mark.
        case kSgoNotMet: return (c.creatureFlags & kCrMet) ? 0 : kTintMark;
        case kSgoNotAttacking: {
            const uint8_t state = StateOf(s, c);
            // Red marks a creature that cannot attack right now (delayed, arms paralysed, asleep)
            // or is retreating or cornered; otherwise an aggressive state gets no tint and
            // anything else gets green.
            if (c.delay || c.armsParalyzed || c.asleep || state == kStateRetreat || state == kStateRetreated ||
                state == kStateCornered)
                return kTintRed;
            return IsAggressiveState(state) ? 0 : kTintGreen;
        }
        case kSgoHp: {
            // For example, 12 of 30 hit points is 40 percent and gets red; 25 of 30 gets yellow;
            // full health gets no tint.
            const int percent = Percentage(Hp(c), MaxHp(s, c));
            return percent < 50 ? kTintRed : percent < 100 ? kTintYellow : 0;
        }
        case kSgoDelayed: return c.delay ? kTintMark : 0;
        case kSgoAllies: return IsAlly(c) ? kTintMark : 0;
        default: return 0;
    }
}

}  // namespace

TurnResult MoveNPCCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("MOVE NPC -- ");
    const std::optional<uint8_t> direction = movement::DirectionAhead(s, io);
    if (!direction) return turn::NoTurn(io);
    if (*direction >= 4) return turn::Refuse(io, "NOT HERE!");
    const int cx = s.character.x + kDirectionDx[*direction], cy = s.character.y + kDirectionDy[*direction];
    // Finding no creature still ends the turn.
    CGCreature* c = movement::CreatureOnSquare(s, cx, cy);
    if (!c) {
        io.Printf(" -- NONE!");
        return turn::EndTurn(s, io);
    }
    io.Printf(" -- %s", CreatureName(s, *c));
    if (!Willing(s, *c)) {
        io.Printf("No response");
        return turn::EndTurn(s, io);
    }
    if (StateOf(s, *c) == kStateStatic) {
        io.Printf("Target declines to move");
        return turn::EndTurn(s, io);
    }
    if (c->delay) {
        io.Printf("Target is unable to move (delayed)");
        return turn::EndTurn(s, io);
    }
    if (c->legsParalyzed || c->asleep) {
        io.Printf("Target is unable to move");
        return turn::EndTurn(s, io);
    }
    io.PrintfNoNewline("WHERE -- ");
    const std::optional<uint8_t> where = io.AskDirection();
    if (!where || *where >= 4) return turn::Refuse(io, "NOT HERE!");
    // The destination is one step from the creature, not from the party.
    const int x = cx + kDirectionDx[*where], y = cy + kDirectionDy[*where];
    // The creature's own aiDist comes first; only when it is 0 does the NPC definition's anchor
    // give the range.
    int range = c->aiDist;
    if (!range && c->npcDefId) {
        if (const CGNPCDef* npc = s.tables.defs.NPC(c->npcDefId)) range = npc->anchor;
    }
    // For example, with anchor (10,10) and range 2, a move to (13,10) is 3 squares out and is
    // declined; a range of 0 means no limit.
    if (range && c->anchorX != 65535 && c->anchorY != 65535 &&
        (std::abs(x - c->anchorX) > range || std::abs(y - c->anchorY) > range)) {
        io.Printf("Target declines to move to this position");
        return turn::EndTurn(s, io);
    }
    // This happens when the player pushes the creature back towards the party, such as a creature
    // east of the party pushed west.
    const bool aside = x == s.character.x && y == s.character.y;
    // When the party cannot step aside, the creature stays where it is and the turn ends.
    if (aside && !StepAside(s, io)) return turn::EndTurn(s, io);
    // If the move fails after a step aside, the party keeps its new square.
    if (!NPCMove(s, io, *c, x, y)) return Blocked(s, io, aside ? "TARGET -- BLOCKED!" : " -- BLOCKED!");
    // While delay is nonzero, the c->delay test above refuses another push of this creature.
    if (c->delay < 255) ++c->delay;
    return turn::EndTurn(s, io);
}

namespace {

TurnResult TintCreatures(GameState& s, GameIO& io) {
    // Darkness refuses before the old tints are cleared, so they stay as they were.
    if (s.turn.darkness) return turn::Refuse(io, "IT IS TOO DARK!");
    // Clearing first removes the marks of the kind shown before.
    s.view.tints.clear();
    if (s.map.creatures) {
        s.map.creatures->ForEach([&](const CGCreature& c) {
            // Creatures with stateOff 1, hidden creatures and creatures out of view get no tint.
            if (c.stateOff == 1 || (c.creatureFlags & kCrHidden) || !movement::InView(s, c.x, c.y)) return;
            // A colour of 0 adds no entry, so the square keeps its normal look.
            if (const uint8_t colour = TintFor(s, c, s.combat.sgoKind)) s.view.tints.push_back({c.x, c.y, colour});
        });
    }
    io.RequestRedraw();
    return turn::NoTurn(io);
}

}  // namespace

TurnResult ShowObjectState(GameState& s, GameIO& io, uint8_t kind) {
    if (!s.turn.running) return TurnResult::kDone;
    if (kind) s.combat.sgoKind = kind;
    io.Printf("SHOW OBJECT STATE - %s", KindName(s.combat.sgoKind));
    return TintCreatures(s, io);
}

TurnResult ShowObjectStateSelect(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("SHOW OBJECT STATE");
    io.Printf("M: Not met creatures");
    io.Printf("A: Non-attacking creatures");
    io.Printf("H: HP of wounded creatures");
    io.PrintfNoNewline("> ");
    uint8_t kind = 0;
    // The keys 0, 1 and 2 choose kinds that the menu does not list; toupper makes m and M the
    // same.
    switch (std::toupper(io.AskKey())) {
        case '0': kind = kSgoCreatures; break;
        case '1': kind = kSgoDelayed; break;
        case '2': kind = kSgoAllies; break;
        case 'A': kind = kSgoNotAttacking; break;
        case 'H': kind = kSgoHp; break;
        case 'M': kind = kSgoNotMet; break;
        default: return turn::Refuse(io, "NONE!");
    }
    s.combat.sgoKind = kind;
    io.Printf("%s", KindName(kind));
    return TintCreatures(s, io);
}

void ShowCreatureInfo(const GameState& s, GameIO& io, const CGCreature& c) {
    // Without a definition the name shows as "NOTHING!" and only the creature's own lines print
    // before the early return.
    const CGCreatureDef* def = DefOf(s, c);
    const CGNPCDef* npc = s.tables.defs.NPC(c.npcDefId);
    const std::string name = def ? def->name : std::string("NOTHING!");
    if (npc && npc->name)
        io.Printf("NAME: %s (%s)", name.c_str(), npc->name->c_str());
    else
        io.Printf("NAME: %s", name.c_str());
    io.Printf("Condition:%s", ConditionWords(c, c.asleep != 0).c_str());
    io.Printf("Delay: %d", c.delay);
    io.Printf("HP: %d/%d", Hp(c), MaxHp(s, c));
    if (!def) return;
    // The damage shows in dice form, for example "2d6+1".
    io.Printf("AC: %d  Attack: %d (%dd%d+%d)", def->ac, def->ab, def->dmgDice, def->dmgSides, def->dmgBonus);
    io.Printf("Range: %d  Delay: %d", def->range, def->attackDelay);
    io.Printf("Saves: %d %d %d", def->saveFort, def->saveRef, def->saveWill);
    io.Printf("Resistance: %d", def->resistance);
    if (def->attackResultEffect)
        io.Printf("Attack result power: %s", std::to_string(def->attackResultEffect).c_str());
    if (def->power) io.Printf("Special power: %s", std::to_string(def->power->powerType).c_str());
}

}  // namespace vantor::creatures
