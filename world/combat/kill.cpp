// What damage leaves behind: a kill with its rewards, or a creature that
// turns to flee.
#include "graphics/tile_map.h"
#include "world/combat/combat.h"
#include "world/combat/combat_rules.h"
#include "world/creatures/creature_list.h"
#include "world/creatures/creature_rules.h"
#include "world/movement/blocking.h"
#include "world/treasure/treasure.h"
#include "world/turn/checks.h"

namespace vantor::combat {
namespace {

bool Unafraid(uint8_t state) { return state == kStateRetreat || state == kStateEnraged || state == kStateCornered; }

// A character who shoots from afar at creatures that can neither shoot back
// nor reach it: with RANGEDRETREAT the whole map gives way.
void CheckRangedRetreat(GameState& s, GameIO& io) {
    if (!s.map.creatures || !s.map.tiles || s.PC().creatureDef->range <= 1) return;
    const uint16_t terrain =
        movement::TileTerrain(s, s.map.tiles->GetTile(s.character.x, s.character.y));
    bool threatened = false;
    s.map.creatures->ForEach([&](const CGCreature& c) {
        const CGCreatureDef* def = creatures::DefOf(s, c);
        if (def && (def->range > 1 || !movement::IsBlockedFor(s, terrain, def->moveCap))) threatened = true;
    });
    if (threatened) return;
    io.DebugLine("Setting all creatures to retreat due to range");
    s.map.creatures->ForEach([&](CGCreature& c) { c.state = kStateRetreat; });
}

}  // namespace

TurnResult CheckKill(GameState& s, GameIO& io, CGCreature& target, const Combatant* killer) {
    const CGCreatureDef* def = creatures::DefOf(s, target);
    const int maxHp = creatures::MaxHp(s, target);
    const int hp = creatures::Hp(target);
    const int v = s.Config().verbosity;
    const bool died = hp < 1;
    if (died) {
        // Everything the steps after the removal need is taken now: the
        // creature is gone once it is removed.
        const uint16_t id = target.id;
        const bool wasAlly = creatures::IsAlly(target);
        const bool wasPeaceful = (target.creatureFlags & kCrPeaceful) != 0;
        const uint32_t generation = s.scripts.mapGeneration;
        const bool partyKill = !killer || killer->pc;
        const bool allyKill = killer && !killer->pc && killer->object && creatures::IsAlly(*killer->object);
        const char* name = def ? def->name.c_str() : "";
        bool lineOpen = false;
        if (v == 1 && partyKill) {
            io.PrintfNoNewline("KILLED");
            lineOpen = true;
        } else if (v >= 2) {
            io.Printf("%s KILLED!", name);
        }
        if ((partyKill || allyKill) && !s.combat.noTreasure && def) {
            if (def->treasure) treasure::GiveTreasure(s, io, def->treasure, nullptr, treasure::kTreasureKill);
            const bool evil = (s.Config().ruleFlags & kRuleNoEvilXp) && wasPeaceful;
            if (!evil) {
                ApplyXP(s, io, def->xp);
                lineOpen = false;
            }
        }
        if (lineOpen) io.NewLine();
        if (turn::CheckKillResult(s, io, target) == TurnResult::kFailed) return TurnResult::kFailed;
        if (!wasAlly) ++s.combat.killCount;
        // The kill script may have taken the creature already, or left the map.
        if (s.scripts.mapGeneration == generation && s.map.creatures && s.map.creatures->Get(id) == &target)
            creatures::RemoveCreature(s, io, id);
        // Tactical maps would judge the fight here; on the overhead map the
        // fight goes on.
        creatures::TidyCreatureList(s);
        io.RequestRedraw();
    } else if (hp <= RetreatThreshold(maxHp, creatures::RulesInForce(s).retreatType)) {
        const bool fearless = def && (def->combatFlags & kCombatFearless);
        if (!fearless && !Unafraid(creatures::StateOf(s, target))) {
            target.state = kStateRetreat;
            target.runtimeFlags |= kRtRetreatStarted;
        }
    }
    if (s.map.data && s.map.data->rangedRetreat && (died || hp < maxHp)) CheckRangedRetreat(s, io);
    return TurnResult::kFinished;
}

}  // namespace vantor::combat
