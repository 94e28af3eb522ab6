// Food, light, wind and poison: the per-turn counters of the world and the
// conditions they leave on creatures.
#include <algorithm>
#include <limits>
#include <numeric>

#include "console/console.h"
#include "core/random.h"
#include "world/game_context.h"

namespace vantor {
namespace {

// Keeps a counter's progress through its period when the period changes;
// the result stays below the new period, so the next tick can still fire.
template <class Counter>
void Rescale(Counter& counter, int oldPeriod, int newPeriod) {
    // A period under 1 leaves the counter as it is. Example: counter 3 in a period of 10, rescaled
    // to 4, gives 3 * 4 / 10 + 0.5 = 1.7, so 1. Counter 9 gives 4.1, which is capped at 3.
    if (oldPeriod < 1 || newPeriod < 1) return;
    const int scaled = static_cast<int>(counter * newPeriod / static_cast<double>(oldPeriod) + 0.5);
    counter = static_cast<Counter>(std::min(scaled, newPeriod - 1));
}

// A period under the vehicle's rate factor: truncated, but a period of 1 or
// more never becomes 0 (that would stop the counter for good).
int VehiclePeriod(int period, float factor) {
    // Example: period 3 with factor 0.25 gives 0.75, truncated to 0, so 1 is returned. Period 10
    // with factor 1.5 gives 15.
    const int scaled = static_cast<int>(period * factor);
    return period >= 1 && scaled < 1 ? 1 : scaled;
}

// Periods kept in a byte saturate instead of wrapping to a small value.
uint8_t BytePeriod(int period) { return static_cast<uint8_t>(std::clamp(period, 0, 255)); }

}  // namespace

void CGameContext::UpdateFoodRate() {
    const uint16_t old = foodPeriod_;
    // A map food value of 0 or more overrides the scenario base, and a negative one falls back to
    // it.
    int period = (map_.data && map_.data->food >= 0) ? map_.data->food : tables_.config.foodRateBase;
    if (period < 0) period = 0;
    if (pc_->vehicle) {
        if (const CGVehicleDef* def = tables_.defs.Vehicle(pc_->vehicle->defId))
            period = VehiclePeriod(period, def->rateFactor);
    }
    // UpdateLightRate and UpdatePoisonRate build their periods from foodPeriod_, so they see this
    // value only when they are called after this method.
    foodPeriod_ = static_cast<uint16_t>(period);
    Rescale(foodCounter_, old, foodPeriod_);
}

void CGameContext::UpdateLightRate() {
    const ScenarioConfig& cfg = tables_.config;
    if (!cfg.lightRate) return;
    // Example: foodPeriod_ 20 with lightRate 3 gives a period of 60; with lightPointRate 4 the gcd
    // of 4 reduces this to 1 point every 15 ticks. The product is clamped to 255 before the
    // reduction.
    int a = BytePeriod(foodPeriod_ * cfg.lightRate);
    int b = cfg.lightPointRate;
    if (const int g = std::gcd(a, b); g > 1) a /= g, b /= g;
    const uint8_t old = lightPeriod_;
    if (pc_->vehicle) {
        if (const CGVehicleDef* def = tables_.defs.Vehicle(pc_->vehicle->defId)) a = VehiclePeriod(a, def->rateFactor);
    }
    lightPeriod_ = BytePeriod(a);
    lightPointsPerPeriod_ = static_cast<uint8_t>(b);
    Rescale(lightCounter_, old, lightPeriod_);
}

void CGameContext::UpdatePoisonRate() {
    const ScenarioConfig& cfg = tables_.config;
    if (!cfg.poisonDurationRate) return;
    // Reduced the same way as the light rate. Only the character's period is scaled by the
    // vehicle; creaturePoisonPeriod_ is stored before the scaling.
    int a = BytePeriod(foodPeriod_ * cfg.poisonDurationRate);
    int b = cfg.poisonDamageRate;
    if (const int g = std::gcd(a, b); g > 1) a /= g, b /= g;
    creaturePoisonPeriod_ = BytePeriod(a);
    poisonDamageFactor_ = static_cast<uint8_t>(b);
    const uint8_t old = pcPoisonPeriod_;
    if (pc_->vehicle) {
        if (const CGVehicleDef* def = tables_.defs.Vehicle(pc_->vehicle->defId)) a = VehiclePeriod(a, def->rateFactor);
    }
    pcPoisonPeriod_ = BytePeriod(a);
    // Only the character's poison counter is rescaled; other creatures keep their counters.
    if (pc_->creature) Rescale(pc_->creature->poison, old, pcPoisonPeriod_);
}

CGItem* CGameContext::FirstFoodItem() const {
    CGItem* found = nullptr;
    if (pc_->inventory) {
        // Visits the whole inventory but keeps only the first food item with a quantity above
        // zero.
        pc_->inventory->ForEach([&](CGItem& item) {
            const CGItemDef* def = tables_.defs.Item(item.defId);
            if (!found && def && def->type == kItemFood && item.quantity > 0) found = &item;
        });
    }
    return found;
}

void CGameContext::FoodTick() {
    if (foodPeriod_ == 0) return;
    if (++foodCounter_ < foodPeriod_) return;
    foodCounter_ = 0;
    CGCreature* creature = pc_->creature.get();
    // The counter still resets when there is no living character, so no catch-up tick builds up.
    if (!creature || static_cast<int16_t>(creature->hp) <= 0) return;
    if (CGItem* food = FirstFoodItem()) {
        --food->quantity;
        if (tables_.config.ccWeightMult) {
            if (const CGItemDef* def = tables_.defs.Item(food->defId))
                pc_->weightCarried -= std::min<uint32_t>(pc_->weightCarried, static_cast<uint32_t>(def->weight));
        }
        return;
    }
    const int noFoodDamage = tables_.config.noFoodDamage;
    if (noFoodDamage == 0) {
        creature->hp = 0;
        return;
    }
    // noFoodDamage is a percentage of the definition's hp: hp 30 at 10 gives 3, and hp 5 at 10
    // gives 0.5, which is raised to 1. A value of 0 kills outright.
    int damage = static_cast<int>(pc_->creatureDef->hp * noFoodDamage * 0.01);
    if (damage < 1) damage = 1;
    creature->hp = static_cast<uint16_t>(static_cast<int16_t>(creature->hp) - damage);
    ConsolePrintf("Starvation damage: %d", damage);
}

void CGameContext::SwitchToDarkness() {
    darkness_ = 1;
    redrawNeeded_ = 1;
}

void CGameContext::LightTick() {
    if (lightPoints_ > 0) {
        // With a lightRate of zero, every tick drains points; otherwise points drop only when the
        // counter fills the period.
        if (tables_.config.lightRate) {
            if (lightPeriod_ == 0) return;
            if (++lightCounter_ < lightPeriod_) return;
            lightCounter_ = 0;
        }
        lightPoints_ = static_cast<int16_t>(std::max(0, lightPoints_ - lightPointsPerPeriod_));
        if (darkness_) ConsolePrintf("IT'S DARK!");
        return;
    }
    if (map_.data && map_.data->dark) {
        // The message is held back while delayTurns_ is nonzero, but darkness still switches on.
        if (!delayTurns_) ConsolePrintf("IT'S DARK!");
        SwitchToDarkness();
    }
}

void CGameContext::WindTick() {
    if (windCounter_) {
        --windCounter_;
        return;
    }
    // The counter set to 1 skips the next tick, so a change is tried at most every other tick,
    // each time with a 25% chance.
    windCounter_ = 1;
    if (RandomInt(1, 100) > 25) return;
    // windCalm is the percent chance of 5 rather than a random direction from 1 to 4.
    windDirection_ = RandomInt(1, 100) <= tables_.config.windCalm ? 5 : static_cast<uint8_t>(RandomInt(1, 4));
}

void CGameContext::ConditionTick(CGCreature& creature, bool isPC) {
    if (creature.armsParalyzed) --creature.armsParalyzed;
    if (creature.legsParalyzed) --creature.legsParalyzed;
    // Made only when a message needs it: most creatures print nothing.
    const auto name = [&] {
        if (isPC) return PCName();
        const CGCreatureDef* def = tables_.defs.Creature(creature.defId);
        return def ? def->name : std::string("creature");
    };

    if (creature.poisoned) {
        const CGEffect* effect = tables_.effects ? tables_.effects->Get(creature.poisoned) : nullptr;
        bool act = true;
        if (tables_.config.poisonDurationRate) {
            // Without a poisonDurationRate, poison acts on every tick. With one, it acts once per
            // period, and a period of 0 stops it.
            const uint8_t period = isPC ? pcPoisonPeriod_ : creaturePoisonPeriod_;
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
            const int damage = DiceRoll(p.powerDice, p.powerSides, p.powerBonus) * poisonDamageFactor_;
            creature.hp = static_cast<uint16_t>(static_cast<int16_t>(creature.hp) - damage);
            if (isPC)
                ConsolePrintf("Poison damage: %d", damage);
            else
                ConsolePrintf("%s takes poison damage: %d", name().c_str(), damage);
        }
    }

    // For the character, the asleep effect counts only while the kPCAsleep flag is also set.
    const bool sleeping = creature.asleep && (!isPC || (pc_->pcFlags & kPCAsleep));
    if (!sleeping) return;
    if (isPC)
        ConsolePrintf("You are asleep!");
    else
        ConsolePrintf("%s is asleep!", name().c_str());
    // Once sleepTurns reaches kMaxSleepTurns, the creature wakes without a save.
    if (creature.sleepTurns < kMaxSleepTurns) {
        const CGEffect* effect = tables_.effects ? tables_.effects->Get(creature.asleep) : nullptr;
        const CGCreatureDef* def = isPC ? pc_->creatureDef.get() : tables_.defs.Creature(creature.defId);
        // Save type 3 is the default, used unless the power names another. With no effect, power
        // or definition, the save is 0, so the creature stays asleep whenever sleepSave is above
        // 0.
        const int save = effect && effect->power && def ? GetPowerSave(*effect->power, 3, *def) : 0;
        ConsoleDebugPrintf("Sleep save=%d (%d)", save, creature.sleepSave);
        if (save < creature.sleepSave) {
            ++creature.sleepTurns;
            return;
        }
    }
    if (isPC)
        ConsolePrintf("You wake up!");
    else
        ConsolePrintf("%s wakes up!", name().c_str());
    creature.asleep = 0;
    creature.sleepTurns = 0;
    creature.sleepSave = 0;
    if (isPC) pc_->pcFlags &= static_cast<uint8_t>(~kPCAsleep);
}

int GetPowerSave(const CGPowerDef& power, int defaultType, const CGCreatureDef& def) {
    // Types 1, 2 and 3 pick the fortitude, reflex and will saves; any other type prints an error
    // and gives 0.
    const int type = power.saveKind ? power.saveKind : defaultType;
    int value = 0;
    switch (type) {
        case 1: value = def.saveFort; break;
        case 2: value = def.saveRef; break;
        case 3: value = def.saveWill; break;
        default:
            ConsolePrintf("ERROR (GetPowerSave): Invalid save type (%d)", type);
            return 0;
    }
    const int roll = RandomInt(1, 100);
    // A roll of 100 returns the largest int, so no save threshold can exceed it. A roll of 1
    // returns 1 whatever the save value.
    if (roll == 100) {
        ConsolePrintf("Critical success!");
        return std::numeric_limits<int>::max();
    }
    if (roll == 1) {
        ConsolePrintf("Critical failure!");
        return 1;
    }
    return roll + value;
}

}  // namespace vantor
