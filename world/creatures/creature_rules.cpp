/*
 * Reads the AI rules for the current map and the per-creature facts that a creature's turn looks
 * up. RulesInForce merges the scenario config with the map data's overrides, and a nonzero map
 * value wins. DefOf looks up the definition; the name, state and maximum hit point helpers fall
 * back on it and have defaults for when it is missing. WrapSquare brings a square back onto the
 * map across the borders that wrap.
 */
#include "world/creatures/creature_rules.h"

#include <algorithm>

#include "graphics/tile_map.h"

namespace vantor::creatures {

AiRules RulesInForce(const GameState& s) {
    const ScenarioConfig& cfg = s.Config();
    const CGMapGameData* data = s.map.data.get();
    AiRules r;
    // A map move type of 0 counts as unset, so the scenario's value is used. The attack type below
    // follows the same rule.
    r.moveType = data && data->aiMoveType ? data->aiMoveType : cfg.aiMoveType;
    r.diagonal = cfg.aiDiagonal != 0;
    r.attackType = data && data->aiAttackType ? data->aiAttackType : cfg.aiAttackType;
    r.closest = r.attackType == kAttackClosest;
    // Zoom needs both the zoom attack type and no suppression flag in the combat state.
    r.zoom = r.attackType == kAttackZoom && !s.combat.zoomSuppressed;
    r.retreatType = cfg.aiRetreatType;
    r.noWanderFreq = cfg.aiNoWanderFreq;
    r.findEnemyDist = cfg.findEnemyDist;
    r.rangedAttack = data && data->rangedAttack;
    r.attackMapVehicle = data && data->aiAttackMapVehicle;
    return r;
}

const CGCreatureDef* DefOf(const GameState& s, const CGCreature& c) { return s.tables.defs.Creature(c.defId); }

const char* CreatureName(const GameState& s, const CGCreature& c) {
    const CGCreatureDef* def = DefOf(s, c);
    return def ? def->name.c_str() : "creature";
}

uint8_t StateOf(const GameState& s, const CGCreature& c) {
    if (c.state) return c.state;
    const CGCreatureDef* def = DefOf(s, c);
    return def ? def->behaviour : 0;
}

void SetHp(CGCreature& c, int64_t hp) {
    // The value is clamped to the int16 range before it is stored as uint16 bits, which Hp reads
    // back as signed. For example, 40000 becomes 32767 rather than wrapping to a negative value.
    c.hp = static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int64_t>(hp, INT16_MIN, INT16_MAX)));
}

int MaxHp(const GameState& s, const CGCreature& c) {
    const CGCreatureDef* def = DefOf(s, c);
    return def ? def->hp : 0;
}

std::string ConditionWords(const CGCreature& c, bool asleep) {
    std::string words;
    if (c.poisoned) words += " POISONED";
    if (c.armsParalyzed) words += " ARMS PARALYZED";
    if (c.legsParalyzed) words += " LEGS PARALYZED";
    if (asleep) words += " ASLEEP";
    // Each word carries its own leading space, so a creature that is poisoned and asleep gives "
    // POISONED ASLEEP".
    return words.empty() ? " GOOD" : words;
}

bool WrapSquare(const GameState& s, int& x, int& y) {
    if (!s.map.tiles) return false;
    const CTileMap& map = *s.map.tiles;
    const auto wraps = [&](int direction) {
        const MapBorder* b = map.GetBorder(BorderForDirection(direction));
        return b && b->action == kBorderWrap;
    };
    const auto axis = [&](int& v, int size, int low, int high) {
        if (v < 0) {
            if (!wraps(low)) return false;
            // The double modulo corrects C++'s negative remainder. With a size of 10, v = -1 gives
            // ((-1 % 10) + 10) % 10 = 9.
            v = ((v % size) + size) % size;
        } else if (v >= size) {
            if (!wraps(high)) return false;
            v %= size;
        }
        return true;
    };
    // Directions 3 and 1 guard the low and high ends of x, and 0 and 2 those of y. When y fails, x
    // may already have been wrapped in place.
    return axis(x, map.Width(), 3, 1) && axis(y, map.Height(), 0, 2);
}

}  // namespace vantor::creatures
