/*
 * Runs one creature's turn. NPCTakeTurn reads the creature's state and the rules in force, then
 * picks a target: the party, or under the closest-enemy rule the nearest enemy from
 * FindClosestEnemy. It then tries a power, then a melee or ranged attack, and otherwise steps
 * towards or away from the target through StepTowards. Attacks and powers may run scripts that
 * remove creatures, so attacker and victim are found again by id and map generation before they
 * are touched. IsDangerNearby scans the list for an aggressive creature that sees the party, and
 * RetreatHandling scores and removes a creature that fled off the map.
 */
#include "world/creatures/creature_turn.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/random.h"
#include "graphics/tile_map.h"
#include "world/combat/combat.h"
#include "world/creatures/creature_list.h"
#include "world/creatures/creature_move.h"
#include "world/creatures/groups.h"
#include "world/effects/powers.h"
#include "world/movement/line_of_sight.h"
#include "world/movement/square_objects.h"
#include "world/turn/checks.h"
#include "world/turn/status.h"

namespace vantor::creatures {
namespace {


int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool BorderWraps(const GameState& s, int direction) {
    const MapBorder* b = s.map.tiles ? s.map.tiles->GetBorder(BorderForDirection(direction)) : nullptr;
    return b && b->action == kBorderWrap;
}

// The offset along one axis, the short way round when the border crossed
// that way wraps.
int AxisOffset(const GameState& s, int from, int to, int size, int lowBorder, int highBorder) {
    int d = to - from;
    // For example, on a 20-wide map going from 2 to 15 gives d = 13, which is at least half the
    // width. If the lowBorder direction wraps, d becomes -7. The else branch mirrors this for
    // negative offsets.
    if (size > 0 && d > 0 && d >= size / 2 && BorderWraps(s, lowBorder)) d -= size;
    else if (size > 0 && d < 0 && -d >= size / 2 && BorderWraps(s, highBorder)) d += size;
    return d;
}

// Whether the creature at (x, y) is an enemy of the searcher.
bool IsEnemyCreature(const GameState& s, const CGCreature& searcher, const CGCreature& other) {
    // The searcher itself and off-map records (stateOff 1) are never enemies.
    if (&other == &searcher || other.stateOff == 1) return false;
    // An explicit target group is checked before all other rules, group membership included.
    if (searcher.targetGroup && other.groupId == searcher.targetGroup) return true;
    // True when the searcher has no group, or when the other creature is in a different group.
    const bool otherGroup = !searcher.groupId || other.groupId != searcher.groupId;
    if ((searcher.attackFlags & kAttackAll) && otherGroup) return true;
    if ((searcher.attackFlags & kAttackPCs) && otherGroup && IsAlly(other)) return true;
    // An ally goes for a non-ally in another group that either attacks the party or is not
    // peaceful.
    if (IsAlly(searcher) && otherGroup && !IsAlly(other) && (IsHostileToParty(other) || !IsPeaceful(s, other)))
        return true;
    // The defender rule ignores groups entirely.
    if ((searcher.attackFlags & kAttackDefenders) && (other.combatFlags & kInstDefender)) return true;
    return false;
}

bool Candidate(GameState& s, const CGCreature& c, int x, int y, AiTarget& out) {
    // A square beyond a border that does not wrap is skipped, and a wrapped square is checked at
    // its wrapped position.
    if (!WrapSquare(s, x, y)) return false;
    // The party's square is decided before any creature on it: only a creature hostile to the
    // party accepts it.
    if (x == s.character.x && y == s.character.y) {
        if (!IsHostileToParty(c)) return false;
        out = {true, true, nullptr, x, y};
        return true;
    }
    CGCreature* other = movement::CreatureOnSquare(s, x, y);
    if (!other || !IsEnemyCreature(s, c, *other)) return false;
    out = {true, false, other, x, y};
    return true;
}

// This target is always found and marked as the party, at the character's square.
AiTarget PartyTarget(const GameState& s) { return {true, true, nullptr, s.character.x, s.character.y}; }

// Silences the attack's own lines at the lowest verbosity: the creature's
// attack says nothing there.
class QuietAttack {
public:
    // Verbosity is lowered only when it is exactly 1, and the destructor restores the saved value
    // when the scope ends.
    explicit QuietAttack(GameState& s) : s_(s), saved_(s.tables.config.verbosity) {
        if (saved_ == 1) s_.tables.config.verbosity = 0;
    }
    ~QuietAttack() { s_.tables.config.verbosity = saved_; }

private:
    GameState& s_;
    uint8_t saved_;
};

TurnResult Attack(GameState& s, GameIO& io, CGCreature& c, const CGCreatureDef& def, const AiTarget& target) {
    const uint8_t verbosity = s.Config().verbosity;
    const char* name = CreatureName(s, c);
    // A non-party target always comes from Candidate, which sets the creature pointer.
    const char* targetName = target.party ? "" : CreatureName(s, *target.creature);
    // At verbosity 4 and above a full line is printed. At 2 and 3 a prefix is printed and left
    // without a newline.
    if (verbosity >= 4) {
        if (target.party)
            io.Printf("%s attacks you!", name);
        else
            io.Printf("%s attacks %s!", name, targetName);
    } else if (verbosity >= 2) {
        if (target.party)
            io.PrintfNoNewline("%s ATTACKS--", name);
        else
            io.PrintfNoNewline("%s ATTACKS %s--", name, targetName);
    }
    s.combat.missSound = kSoundNpcMiss;
    s.combat.hitSound = kSoundNpcHit;
    const combat::Combatant attacker = combat::CreatureCombatant(s, c);
    if (target.party) {
        // The id and generation are saved before the attack so the attacker can be found again if
        // the blow ran a script.
        const uint16_t selfId = c.id;
        const uint32_t generation = s.scripts.mapGeneration;
        {
            QuietAttack quiet(s);
            combat::DoAttack(s, io, attacker, combat::PartyCombatant(s));
        }
        // If the attacker is gone, the function returns at once without touching its delay. The
        // result is kFinished while the turn is still running and kWaiting otherwise.
        if (!CreatureAgain(s, selfId, generation)) return s.turn.running ? TurnResult::kFinished : TurnResult::kWaiting;
    } else {
        const uint16_t victimId = target.creature->id, selfId = c.id;
        const uint32_t generation = s.scripts.mapGeneration;
        {
            QuietAttack quiet(s);
            combat::DoAttack(s, io, attacker, combat::CreatureCombatant(s, *target.creature));
        }
        // The blow's effect may have run a script that took either away.
        CGCreature* self = CreatureAgain(s, selfId, generation);
        CGCreature* gone = CreatureAgain(s, victimId, generation);
        if (!self || !gone) return s.turn.running ? TurnResult::kFinished : TurnResult::kWaiting;
        CGCreature& victim = *gone;
        // Only the party's side turns a creature against the party.
        if (IsAlly(c)) {
            // When an ally hits a hostile creature, the victim's whole group turns hostile, and
            // the victim is marked as attacked.
            if (StateOf(s, victim) == kStateHostile) MakeGroupHostile(s, victim.groupId, false);
            MarkAttacked(s, victim);
        }
        const TurnResult kill = combat::CheckKill(s, io, victim, &attacker);
        // Any result other than kFinished from CheckKill is passed on, but the attack delay is
        // still set first.
        if (kill != TurnResult::kFinished) {
            c.delay = def.attackDelay;
            return kill;
        }
    }
    // NPCTakeTurn counts this delay down, skipping one turn per point.
    c.delay = def.attackDelay;
    return s.turn.running ? TurnResult::kFinished : TurnResult::kWaiting;
}

// The special power, when its chance comes up and the target is in its
// reach; none when the creature attacks in the ordinary way instead.
std::optional<TurnResult> UsePower(GameState& s, GameIO& io, CGCreature& c, const CGCreatureDef& def,
                                   const AiTarget& target, int offX, int offY) {
    const CGPowerDef& p = *def.power;
    // The power fires when the roll from 1 to 100 is at most powerChance. A chance of 25 fires on
    // rolls 1 to 25, and 100 or more always fires.
    if (RandomInt(1, 100) > p.powerChance) return std::nullopt;
    const bool heal = p.powerType == kPowerHealSelf;
    // A heal at full hit points is skipped, so the creature attacks normally instead.
    if (heal && Hp(c) >= MaxHp(s, c)) return std::nullopt;
    // Theft, darkness and penalty powers act only on the party.
    const bool partyOnly = p.powerType == kPowerTheft || p.powerType == kPowerDarkness || p.powerType == kPowerPenalty;
    if (partyOnly && !target.party) return std::nullopt;
    // A range of 0 reaches the squares next to the creature.
    if (Distance(offX, offY) > std::max<int>(p.powerRange, 1)) return std::nullopt;
    // The line-of-sight check applies only to powers whose checkLOS flag is set.
    if (p.checkLOS && !movement::CheckLine(s, c.x, c.y, target.x, target.y)) return std::nullopt;
    io.Printf("%s uses a power!", CreatureName(s, c));
    const uint16_t selfId = c.id;
    const uint32_t generation = s.scripts.mapGeneration;
    // Healing acts on the user whoever it faces; creatures know no other
    // way of applying it.
    if (target.party || heal) {
        // The creature is passed as the user with no target creature, for both party powers and
        // heals.
        effects::DoPower(s, io, p, &c, nullptr);
    } else {
        const uint16_t victimId = target.creature->id;
        effects::DoPowerNPC(s, io, &p, *target.creature, &c);
        // A power script may have taken either away.
        CGCreature* gone = CreatureAgain(s, victimId, generation);
        if (!gone || !CreatureAgain(s, selfId, generation))
            return s.turn.running ? TurnResult::kFinished : TurnResult::kWaiting;
        CGCreature& victim = *gone;
        if (IsAlly(c)) {
            if (StateOf(s, victim) == kStateHostile) MakeGroupHostile(s, victim.groupId, false);
            MarkAttacked(s, victim);
        }
        const combat::Combatant attacker = combat::CreatureCombatant(s, c);
        const TurnResult kill = combat::CheckKill(s, io, victim, &attacker);
        // A kill result other than kFinished is passed on, just as in Attack.
        if (kill != TurnResult::kFinished) return kill;
    }
    // The status bar is redrawn only when the party was the target.
    if (target.party) turn::UpdateStatusBar(s, io);
    return s.turn.running ? TurnResult::kFinished : TurnResult::kWaiting;
}

}  // namespace

AiTarget FindClosestEnemy(GameState& s, const CGCreature& c, const AiRules& rules) {
    int distance = rules.findEnemyDist;
    // A hostile creature's own aiDist narrows the search when it is smaller. For example,
    // findEnemyDist 5 with aiDist 2 searches 2 rings.
    if (StateOf(s, c) == kStateHostile && c.aiDist && c.aiDist < distance) distance = c.aiDist;
    AiTarget out;
    // Rings grow outwards, so the first hit lies on the nearest ring, measured as the larger of
    // the two axis offsets.
    for (int r = 1; r <= distance; ++r) {
        static constexpr int kStraight[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        // The four straight squares at distance r are tried first, in the order listed.
        for (const auto& d : kStraight)
            if (Candidate(s, c, c.x + d[0] * r, c.y + d[1] * r, out)) return out;
        // The ring, clockwise from each corner; the straight squares again
        // cost nothing but a look.
        for (int i = 0; i < 2 * r; ++i) {
            // Each of the four lines walks one side of the ring from its corner for 2r squares. At
            // r = 1 that covers all 8 neighbours.
            if (Candidate(s, c, c.x - r + i, c.y - r, out)) return out;
            if (Candidate(s, c, c.x + r, c.y - r + i, out)) return out;
            if (Candidate(s, c, c.x + r - i, c.y + r, out)) return out;
            if (Candidate(s, c, c.x - r, c.y + r - i, out)) return out;
        }
    }
    // Nothing was found, so the default target (found false) is returned.
    return out;
}

bool IsDangerNearby(GameState& s, int range) {
    // A creature must be strictly closer than range on both axes. With the default of 11, that
    // means at most 10 squares away.
    if (range <= 0) range = 11;
    if (!s.map.creatures) return false;
    const bool closest = RulesInForce(s).closest;
    const int px = s.character.x, py = s.character.y;
    bool danger = false;
    s.map.creatures->ForEach([&](const CGCreature& c) {
        // Once danger is found, the remaining creatures are skipped without being checked.
        if (danger || c.stateOff == 1 || !IsAggressiveState(StateOf(s, c))) return;
        // Under the closest-enemy rule, only creatures that attack the party or attack everyone
        // count.
        if (closest && !(c.attackFlags & (kAttackPCs | kAttackAll))) return;
        if (std::abs(c.x - px) >= range || std::abs(c.y - py) >= range) return;
        if (movement::CheckLine(s, c.x, c.y, px, py)) danger = true;
    });
    return danger;
}

TurnResult NPCTakeTurn(GameState& s, GameIO& io, CGCreature& c) {
    // A sleeping creature loses its turn without its delay counting down.
    if (c.asleep) return TurnResult::kFinished;
    if (c.delay) {
        --c.delay;
        return TurnResult::kFinished;
    }
    const CGCreatureDef* def = DefOf(s, c);
    // A missing definition or tile map ends the turn quietly.
    if (!def || !s.map.tiles) return TurnResult::kFinished;
    const AiRules rules = RulesInForce(s);
    bool attacks = false, flees = false;
    switch (const uint8_t state = StateOf(s, c)) {
        case kStateInactive:
        case kStateStatic:
        case kStateRetreated: return TurnResult::kFinished;
        case kStateWander: NPCWander(s, io, c, rules); return TurnResult::kFinished;
        case kStateFollow:
        case kStateMerchant:
        case kStateTest: break;
        case kStateHostile:
        case kStateEnraged:
        case kStateAttack: attacks = true; break;
        // A cornered creature is set back to retreat and flees again this turn.
        case kStateCornered: c.state = kStateRetreat; [[fallthrough]];
        case kStateRetreat: flees = true; break;
        default:
            // One bad value must not stop every creature after it.
            io.Printf("ERROR (NPCTakeTurn): Invalid AI state %d", state);
            c.state = kStateStatic;
            return TurnResult::kFinished;
    }

    AiTarget target = PartyTarget(s);
    // The closest-enemy search applies only to creatures that attack or flee; all others keep the
    // party as their target.
    if (rules.closest && (attacks || flees)) {
        target = FindClosestEnemy(s, c, rules);
        if (!target.found) {
            // With no enemy in reach, a creature that is neither hostile to the party nor an ally
            // stops; the rest fall back to the party.
            if (!IsHostileToParty(c) && !IsAlly(c)) return TurnResult::kFinished;
            target = PartyTarget(s);
        }
    }
    // The offsets are taken the short way round across wrapping borders, and the step direction
    // comes from their signs.
    const int offX = AxisOffset(s, c.x, target.x, s.map.tiles->Width(), 1, 3);
    const int offY = AxisOffset(s, c.y, target.y, s.map.tiles->Height(), 2, 0);
    int dx = Sign(offX), dy = Sign(offY);

    // The state is read again because the switch above may have changed c.state.
    const uint8_t state = StateOf(s, c);
    if (state == kStateMerchant) {
        const int ax = c.anchorX, ay = c.anchorY;
        // If either anchor coordinate is 65535, the merchant does nothing this turn.
        if (c.anchorX == 65535 || c.anchorY == 65535) return TurnResult::kFinished;
        const int tx = target.x - ax, ty = target.y - ay;
        // A target more than 2 squares from the anchor on either axis sends the merchant
        // wandering.
        if (std::abs(tx) > 2 || std::abs(ty) > 2) {
            NPCWander(s, io, c, rules);
            return TurnResult::kFinished;
        }
        const int sx = c.x - ax, sy = c.y - ay;
        // The merchant stays put on its anchor or on a straight square up to 2 away. For example,
        // an offset of (0,2) stays, but (1,1) moves.
        if ((sx == 0 || sy == 0) && std::abs(sx) <= 2 && std::abs(sy) <= 2 && std::abs(sx) + std::abs(sy) <= 2)
            return TurnResult::kFinished;
        // Towards the square next to the anchor on the target's side.
        dx = Sign(ax + Sign(tx) - c.x);
        dy = Sign(ay + Sign(ty) - c.y);
    }
    if (state == kStateHostile) {
        // A hostile creature wakes only when the target is within its aiDist on both axes, and,
        // with the line-of-sight flag, only when it also sees the target. It then turns its group
        // hostile and starts attacking.
        if (c.aiDist && (std::abs(offX) > c.aiDist || std::abs(offY) > c.aiDist)) return TurnResult::kFinished;
        if ((c.combatFlags & kInstAgroLOS) && !movement::CheckLine(s, c.x, c.y, target.x, target.y))
            return TurnResult::kFinished;
        MakeGroupHostile(s, c.groupId, false);
        c.state = kStateAttack;
    }

    // Paralyzed arms skip the attack, but the creature may still move below.
    if (attacks && !c.armsParalyzed) {
        // Powers are never used under the zoom rule.
        if (def->power && !rules.zoom)
            if (const std::optional<TurnResult> used = UsePower(s, io, c, *def, target, offX, offY)) return *used;
        // A diagonal neighbour counts as adjacent only when the rules allow diagonal moves.
        const bool adjacent = std::abs(offX) <= 1 && std::abs(offY) <= 1 && (rules.diagonal || offX == 0 || offY == 0);
        const bool mayShoot = rules.zoom ? (def->combatFlags & kCombatZoomRanged) != 0 : rules.rangedAttack;
        // Shooting needs a target that is not adjacent, a definition range above 1, permission
        // from the rules, the target within that range, and a clear line.
        const bool shoots = !adjacent && def->range > 1 && mayShoot && Distance(offX, offY) <= def->range &&
                            movement::CheckLine(s, c.x, c.y, target.x, target.y);
        if (adjacent || shoots) return Attack(s, io, c, *def, target);
    }

    // Paralyzed legs or a move cap of 1 keep the creature in place.
    if (c.legsParalyzed || def->moveCap == 1) return TurnResult::kFinished;
    if (flees) {
        // A fleeing creature steps directly away from its target.
        dx = -dx;
        dy = -dy;
        // Under retreat type 0, every third fleeing turn ends the flight: the counter resets and
        // the creature becomes enraged.
        if (rules.retreatType == 0 && ++c.retreat >= 3) {
            c.retreat = 0;
            c.state = kStateEnraged;
        }
    }
    const StepResult step = StepTowards(s, io, c, dx, dy, offX, offY, rules);
    // A step error fails the whole turn.
    if (step == StepResult::kError) return TurnResult::kFailed;
    // Under retreat type 1, a fleeing creature that could not step becomes cornered until its next
    // turn, when the switch sets it back to retreat.
    if (flees && step == StepResult::kStayed && rules.retreatType == 1 && c.state == kStateRetreat)
        c.state = kStateCornered;
    return TurnResult::kFinished;
}

TurnResult RetreatHandling(GameState& s, GameIO& io, CGCreature& c) {
    io.Printf("%s retreated!", CreatureName(s, c));
    turn::PlayGameSound(s, io, kSoundBlip, 0);
    const bool wasPeaceful = (c.creatureFlags & kCrPeaceful) != 0;
    const CGCreatureDef* def = DefOf(s, c);
    // Only a creature that was not peaceful gives experience and counts as a kill.
    if (!wasPeaceful && def) combat::ApplyXP(s, io, def->xp);
    // The kill result is taken before removal, while c is still valid. c must not be used after
    // RemoveCreature.
    const TurnResult result = turn::CheckKillResult(s, io, c);
    if (!wasPeaceful) ++s.combat.killCount;
    RemoveCreature(s, io, c.id);
    TidyCreatureList(s);
    io.RequestRedraw();
    // Only kFailed is passed on; every other kill result ends as kFinished.
    return result == TurnResult::kFailed ? result : TurnResult::kFinished;
}

}  // namespace vantor::creatures
