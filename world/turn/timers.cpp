// Food, light, wind and poison: the per-turn counters of the world and the
// conditions they leave on creatures.
#include <algorithm>
#include <limits>
#include <numeric>

#include "console/console.h"
#include "core/random.h"
#include "world/character/pc_setup.h"
#include "world/creatures/creature_rules.h"
#include "world/effects/power_save.h"
#include "world/effects/show_fx.h"
#include "world/inventory/carried.h"
#include "world/turn/timers.h"

namespace vantor::turn {
namespace {

// Keeps a counter's progress through its period when the period changes;
// the result stays below the new period, so the next tick can still fire.
template <class Counter>
void Rescale(Counter& counter, int oldPeriod, int newPeriod) {
    // A period below 1 gives nothing to scale by, so the counter stays as it is.
    if (oldPeriod < 1 || newPeriod < 1) return;
    // Rounded proportion: counter 3 of period 10 moved to period 4 gives 1.2+0.5, which truncates
    // to 1. Counter 9 of 10 moved to 5 gives 5, which the min brings down to 4.
    const int scaled = static_cast<int>(counter * newPeriod / static_cast<double>(oldPeriod) + 0.5);
    counter = static_cast<Counter>(std::min(scaled, newPeriod - 1));
}

// A period under the vehicle's rate factor: truncated, but a period of 1 or
// more never becomes 0 (that would stop the counter for good).
int VehiclePeriod(int period, float factor) {
    const int scaled = static_cast<int>(period * factor);
    // Example: period 3 with factor 0.2 scales to 0.6, truncated to 0, and is raised to 1. A
    // period of 0 stays 0.
    return period >= 1 && scaled < 1 ? 1 : scaled;
}

// Periods kept in a byte saturate instead of wrapping to a small value.
uint8_t BytePeriod(int period) { return static_cast<uint8_t>(std::clamp(period, 0, 255)); }

// A rate of `points` per `rate` food periods as the smallest period in turns
// and the points each such period brings.
void ReducedRate(const GameState& s, int rate, int points, int& period, int& perPeriod) {
    // The period is clamped to a byte before reducing. Example: foodPeriod 10 and rate 3 give 30;
    // with 6 points, the gcd of 6 turns this into 1 point every 5 turns.
    period = BytePeriod(s.timers.foodPeriod * rate);
    perPeriod = points;
    if (const int g = std::gcd(period, perPeriod); g > 1) period /= g, perPeriod /= g;
}

// The period as the character's vehicle stretches or shortens it.
int InVehicle(const GameState& s, int period) {
    if (s.PC().vehicle) {
        if (const CGVehicleDef* def = s.tables.defs.Vehicle(s.PC().vehicle->defId))
            return VehiclePeriod(period, def->rateFactor);
    }
    return period;
}

}  // namespace

void UpdateFoodRate(GameState& s) {
    const uint16_t old = s.timers.foodPeriod;
    // A negative map food value means the scenario's base rate applies. A negative result is
    // raised to 0, and a period of 0 makes FoodTick do nothing.
    int period = (s.map.data && s.map.data->food >= 0) ? s.map.data->food : s.tables.config.foodRateBase;
    if (period < 0) period = 0;
    period = InVehicle(s, period);
    s.timers.foodPeriod = static_cast<uint16_t>(period);
    // The counter is rescaled from the period before the change; when the old period was 0 it is
    // left alone.
    Rescale(s.timers.foodCounter, old, s.timers.foodPeriod);
}

void UpdateLightRate(GameState& s) {
    const ScenarioConfig& cfg = s.tables.config;
    // With no light rate, the periods keep their values, and LightTick then burns
    // lightPointsPerPeriod on every turn.
    if (!cfg.lightRate) return;
    int a = 0, b = 0;
    ReducedRate(s, cfg.lightRate, cfg.lightPointRate, a, b);
    const uint8_t old = s.timers.lightPeriod;
    s.timers.lightPeriod = BytePeriod(InVehicle(s, a));
    s.timers.lightPointsPerPeriod = static_cast<uint8_t>(b);
    Rescale(s.timers.lightCounter, old, s.timers.lightPeriod);
}

void UpdatePoisonRate(GameState& s) {
    const ScenarioConfig& cfg = s.tables.config;
    if (!cfg.poisonDurationRate) return;
    int a = 0, b = 0;
    ReducedRate(s, cfg.poisonDurationRate, cfg.poisonDamageRate, a, b);
    // Other creatures' poison period ignores the vehicle; only the character's period below is
    // scaled, and only its counter is rescaled.
    s.timers.creaturePoisonPeriod = BytePeriod(a);
    s.timers.poisonDamageFactor = static_cast<uint8_t>(b);
    const uint8_t old = s.timers.pcPoisonPeriod;
    s.timers.pcPoisonPeriod = BytePeriod(InVehicle(s, a));
    if (s.character.pc->creature) Rescale(s.character.pc->creature->poison, old, s.timers.pcPoisonPeriod);
}

void UpdateRates(GameState& s) {
    UpdateFoodRate(s);
    UpdateLightRate(s);
    UpdatePoisonRate(s);
}

void UpdateDarkness(GameState& s) {
    // Darkness needs both a dark map and no light points left.
    s.turn.darkness = s.map.data && s.map.data->dark && s.timers.lightPoints <= 0 ? 1 : 0;
}

void FoodTick(GameState& s, GameIO& io) {
    if (s.timers.foodPeriod == 0) return;
    // The counter is incremented before the comparison, so period 3 uses food on every third tick.
    if (++s.timers.foodCounter < s.timers.foodPeriod) return;
    s.timers.foodCounter = 0;
    CGCreature* creature = s.character.pc->creature.get();
    // A dead or missing creature still has its counter reset but uses no food.
    if (!creature || static_cast<int16_t>(creature->hp) <= 0) return;
    if (CGItem* food = inventory::FirstFoodItem(s)) {
        --food->quantity;
        if (s.tables.config.ccWeightMult) {
            if (const CGItemDef* def = s.tables.defs.Item(food->defId))
                s.character.pc->weightCarried -= std::min<uint32_t>(s.character.pc->weightCarried, static_cast<uint32_t>(def->weight));
        }
        return;
    }
    const int noFoodDamage = s.tables.config.noFoodDamage;
    // A no-food damage of 0 means starvation kills at once.
    if (noFoodDamage == 0) {
        creature->hp = 0;
        return;
    }
    // The damage is a percentage of the definition's hit points: 40 hp at 5 gives 2. It is never
    // less than 1.
    int damage = static_cast<int>(s.character.pc->creatureDef->hp * noFoodDamage * 0.01);
    if (damage < 1) damage = 1;
    // The subtraction is done in signed 16 bits, so hp can go negative, which the death checks
    // read as dead.
    creature->hp = static_cast<uint16_t>(static_cast<int16_t>(creature->hp) - damage);
    io.Printf("Starvation damage: %d", damage);
}

void LightTick(GameState& s, GameIO& io) {
    if (s.timers.lightPoints > 0) {
        if (s.tables.config.lightRate) {
            if (s.timers.lightPeriod == 0) return;
            if (++s.timers.lightCounter < s.timers.lightPeriod) return;
            s.timers.lightCounter = 0;
        }
        // Points are floored at 0, so they are never left negative.
        s.timers.lightPoints = static_cast<int16_t>(std::max(0, s.timers.lightPoints - s.timers.lightPointsPerPeriod));
        // This message needs darkness to be set already; this branch never sets or clears it.
        if (s.turn.darkness) io.Printf("IT'S DARK!");
        return;
    }
    if (s.map.data && s.map.data->dark) {
        // When the light has run out on a dark map, darkness is set and a redraw is requested; the
        // message is skipped while turns pass under a delay.
        if (!s.turn.delayTurns) io.Printf("IT'S DARK!");
        s.turn.darkness = 1;
        io.RequestRedraw();
    }
}

void WindTick(GameState& s) {
    // After each change check, windCounter is reset to 1, so the wind is considered only every
    // other tick.
    if (s.timers.windCounter) {
        --s.timers.windCounter;
        return;
    }
    s.timers.windCounter = 1;
    if (RandomInt(1, 100) > 25) return;
    // A change happens on a 25% roll. It then becomes calm (5) with windCalm percent chance,
    // otherwise one of directions 1–4.
    s.timers.windDirection = RandomInt(1, 100) <= s.tables.config.windCalm ? 5 : static_cast<uint8_t>(RandomInt(1, 4));
}

void ConditionTick(GameState& s, GameIO& io, CGCreature& creature, bool isPC) {
    // Paralysis counts down once per tick, whether or not the creature is poisoned or asleep.
    if (creature.armsParalyzed) --creature.armsParalyzed;
    if (creature.legsParalyzed) --creature.legsParalyzed;
    // Made only when a message needs it: most creatures print nothing.
    const auto name = [&] {
        if (isPC) return PCName(s.PC());
        const CGCreatureDef* def = s.tables.defs.Creature(creature.defId);
        return def ? def->name : std::string("creature");
    };

    if (creature.poisoned) {
        const CGEffect* effect = s.tables.effects ? s.tables.effects->Get(creature.poisoned) : nullptr;
        bool act = true;
        // Without a poison duration rate, poison acts on every tick; with one, it acts once per
        // period of this creature's counter.
        if (s.tables.config.poisonDurationRate) {
            const uint8_t period = isPC ? s.timers.pcPoisonPeriod : s.timers.creaturePoisonPeriod;
            if (period == 0) {
                act = false;
            } else if (++creature.poison < period) {
                act = false;
            } else {
                creature.poison = 0;
            }
        }
        if (act && effect && effect->power) {
            const CGPowerDef& p = *effect->power;
            const int damage = DiceRoll(p.powerDice, p.powerSides, p.powerBonus) * s.timers.poisonDamageFactor;
            // The damage is taken in 64 bits, so a result below zero reaches SetHp without
            // wrapping first.
            creatures::SetHp(creature, int64_t{creatures::Hp(creature)} - damage);
            if (isPC) {
                io.Printf("Poison damage: %d", damage);
                if (p.idRangeLow || p.idRangeHigh) effects::ShowFXAtParty(s, io, p.idRangeLow, p.idRangeHigh);
            } else {
                io.Printf("%s takes poison damage: %d", name().c_str(), damage);
            }
        }
    }

    // For the character, sleep also needs the kPCAsleep flag, the same test used by Incapacitated
    // and EndTurn.
    const bool sleeping = creature.asleep && (!isPC || (s.character.pc->pcFlags & kPCAsleep));
    if (!sleeping) return;
    if (isPC)
        io.Printf("You are asleep!");
    else
        io.Printf("%s is asleep!", name().c_str());
    // At kMaxSleepTurns no save is rolled and the sleeper wakes below.
    if (creature.sleepTurns < kMaxSleepTurns) {
        const CGEffect* effect = s.tables.effects ? s.tables.effects->Get(creature.asleep) : nullptr;
        const int save = effect && effect->power
                             ? effects::GetPowerSave(s, io, effect->power.get(), effects::kSaveWill, creature, isPC)
                             : 0;
        ConsoleDebugPrintf("Sleep save=%d (%d)", save, creature.sleepSave);
        // A save below sleepSave keeps it asleep and counts one more turn. Without an effect power
        // the save is 0.
        if (save < creature.sleepSave) {
            ++creature.sleepTurns;
            return;
        }
    }
    if (isPC)
        io.Printf("You wake up!");
    else
        io.Printf("%s wakes up!", name().c_str());
    creature.asleep = 0;
    creature.sleepTurns = 0;
    creature.sleepSave = 0;
    // The character's asleep flag is cleared with the creature's state, so the sleep checks
    // elsewhere stop holding it.
    if (isPC) s.character.pc->pcFlags &= static_cast<uint8_t>(~kPCAsleep);
}

}  // namespace vantor::turn
