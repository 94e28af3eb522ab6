/*
 * Helpers shared by the power code for map creatures and for the character. They cover a power's
 * name, a one-number message fill, and the character test by address. They give a creature's name
 * and maximum HP from the right source, the power's dice, a saving throw with its debug line, and
 * a power script's run. The script run swaps the script target object only for the length of the
 * call.
 */
#include "world/effects/power_common.h"

#include "console/console.h"
#include "core/random.h"
#include "world/character/pc_setup.h"
#include "world/combat/combat_rules.h"
#include "world/creatures/creature_rules.h"
#include "world/effects/power_save.h"
#include "world/scripts/interpreter.h"

namespace vantor::effects {

const char* PowerName(const CGPowerDef& power) { return power.powerName ? power.powerName->c_str() : ""; }

std::string FillFirstNumber(std::string_view text, int value) {
    std::string out(text);
    // Only the first "%d" is replaced; any other '%' stays as written. Example: "Hit %d for %d"
    // with 7 becomes "Hit 7 for %d".
    if (const size_t at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(value));
    return out;
}

// Identity is by address, so a copy of the character's creature does not count as the character.
bool IsPCCreature(const GameState& s, const CGCreature& c) { return &c == s.PC().creature.get(); }

std::string NameOf(const GameState& s, const CGCreature& c) {
    return IsPCCreature(s, c) ? PCName(s.PC()) : std::string(creatures::CreatureName(s, c));
}

int MaxHpOf(const GameState& s, const CGCreature& c) {
    // The character's maximum comes from its own definition, a map creature's from the creature
    // rules.
    return IsPCCreature(s, c) ? s.PC().creatureDef->hp : creatures::MaxHp(s, c);
}

int PowerDamage(const CGPowerDef& p) {
    return static_cast<int>(combat::Harm(DiceRoll(p.powerDice, p.powerSides, static_cast<int16_t>(p.powerBonus))));
}

SaveResult PowerSave(GameState& s, GameIO& io, const CGPowerDef& p, int defaultKind, const CGCreature& c,
                     bool withPCBonus, int target, const char* debugLine) {
    // A target of 0 or less means no saving throw. Nothing is rolled or printed and both fields
    // stay false, so the power cannot be evaded.
    if (target <= 0) return {};
    const int save = GetPowerSave(s, io, &p, defaultKind, c, withPCBonus);
    ConsoleDebugPrintf(debugLine, save, target);
    return {true, save >= target};
}

namespace {

ScriptObjectRef RefOf(const GameState& s, const CGCreature* c) {
    if (!c) return {};
    if (IsPCCreature(s, *c)) return {ScriptObjectKind::kCharacter, 0, s.scripts.mapGeneration};
    return {ScriptObjectKind::kCreature, c->id, s.scripts.mapGeneration};
}

}  // namespace

bool RunPowerScript(GameState& s, GameIO& io, const CGPowerDef& p, const CGCreature* target, const CGCreature* user) {
    // A script that failed to load was reported by the table's loader.
    if (!p.script) return false;
    const ScriptObjectRef previous = s.scripts.target;
    // Slot 0 holds the target and slot 1 the user. A null creature leaves an empty reference, and
    // the character is referred to as character 0, not by creature id.
    s.scripts.array = {RefOf(s, target), RefOf(s, user)};
    ++s.scripts.arraySerial;
    // The serial is bumped before the reference is built, so this run's array target differs from
    // any earlier one.
    s.scripts.target = {ScriptObjectKind::kArray, s.scripts.arraySerial, s.scripts.mapGeneration};
    const bool ran = scripts::RunScriptTyped(s, io, p.script.get(), kScriptTypePower);
    // The previous target is put back whether or not the script ran.
    s.scripts.target = previous;
    return ran;
}

}  // namespace vantor::effects
