// Terrain squares that act on the party each turn it stands on them, paced
// by the effect's frequency and turn rate.
#include <algorithm>

#include "world/effects/powers.h"

namespace vantor::effects {
namespace {

// The character's terrain effect state: the effect last met and its credit
// (TES, TESPOINTS), then the delay counter, the turn-rate counter and the
// turn-rate step (kept with TESPOINTS in the save).
struct TerrainState {
    uint16_t& effect;
    int16_t& credit;
    uint8_t& delay;
    uint8_t& counter;
    uint8_t& step;
};

TerrainState StateOf(GameState& s) {
    CGPC& pc = s.PC();
    auto& extra = s.character.tesExtra;
    return {pc.terrainEffect, pc.terrainEffectPoints, extra[0], extra[1], extra[2]};
}

// The turn rate under the vehicle's rate factor, as the other periods are.
uint8_t TurnRateStep(const GameState& s, uint8_t turnRate) {
    if (!turnRate) return 0;
    float factor = 1.0f;
    if (s.PC().vehicle)
        if (const CGVehicleDef* def = s.tables.defs.Vehicle(s.PC().vehicle->defId)) factor = def->rateFactor;
    const int scaled = static_cast<int>(turnRate * factor);
    return static_cast<uint8_t>(std::clamp(scaled, 1, 255));
}

}  // namespace

bool DoTerrainEffect(GameState& s, GameIO& io, uint16_t effectId, CGCreature* user, CGCreature* target) {
    CGEffect* effect = s.tables.effects ? s.tables.effects->Get(effectId) : nullptr;
    if (!effect) {
        io.Printf("ERROR (DoTerrainEffect): No effect defined");
        return false;
    }
    if (effect->effectType != kEffectPower || !effect->power) return true;
    const CGPowerDef& p = *effect->power;
    TerrainState t = StateOf(s);
    if (t.delay > 0) {
        --t.delay;
        return true;
    }
    t.delay = p.frequency;
    if (t.effect == effectId) {
        if (t.credit >= p.frequency + 1) {
            t.credit = static_cast<int16_t>(t.credit - (p.frequency + 1));
            return true;
        }
        if (t.counter > 0) {
            --t.counter;
            return true;
        }
    } else {
        t.credit = 0;
        t.counter = 0;
        t.effect = effectId;
        t.step = TurnRateStep(s, p.turnRate);
    }
    t.counter = static_cast<uint8_t>(std::min(255, t.counter + t.step));
    // The party is one character: the power goes to the target once.
    return DoPower(s, io, p, user, target) != kPowerError;
}

void CheckSquareEffect(GameState& s, GameIO& io) {
    if (!s.map.objects || !s.map.items || !s.tables.effects) return;
    const int x = s.character.x, y = s.character.y;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) return;
        pos = e->next;
        if (e->kind != kKindItem) continue;
        const CGItem* item = s.map.items->Get(e->object);
        const CGItemDef* def = item && item->stateOff != 1 ? s.tables.defs.Item(item->defId) : nullptr;
        if (!def || !def->effect || def->type == kItemContainer || def->type == kItemIContainer) continue;
        const CGEffect* effect = s.tables.effects->Get(def->effect);
        if (!effect || effect->effectType != kEffectPower) continue;
        if (!DoTerrainEffect(s, io, def->effect, nullptr, s.PC().creature.get()))
            io.Printf("ERROR (CheckBMapTriggers): Effect %d failed", def->effect);
        return;
    }
}

}  // namespace vantor::effects
