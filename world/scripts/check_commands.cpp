// Comparisons against game state: the active character, the map in play,
// the script type and how the map was reached.
#include <string>

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "world/scripts/script_values.h"

namespace vantor::scripts {
namespace {

// Shared by Check, CheckScriptType and CheckMapLoadType for an unrecognised type word at argument
// i.
bool UnknownType(ScriptCall& c, int i) {
    return c.Fail("Unknown type: %.*s", static_cast<int>(c.Text(i).size()), c.Text(i).data());
}

// The value a Check type stands for; false after an error was reported.
bool CheckValue(ScriptCall& c, int64_t& value) {
    const GameState& s = c.s;
    const CGPC& pc = s.PC();
    const CGMapGameData* map = s.map.data.get();
    // Argument 0 picks the value. Map-based types read 0 when no map data is loaded, and CREDIT
    // reads 0 when the script's creature does not resolve.
    switch (c.Word(0)) {
        case kWord_GENDER: value = pc.gender; return true;
        case kWord_RACE: value = pc.race; return true;
        case kWord_CLASS: value = pc.classId; return true;
        case kWord_XP: value = pc.xp; return true;
        case kWord_LEVEL: value = pc.level; return true;
        case kWord_REP: value = map ? map->pcRep : 0; return true;
        case kWord_CREDIT: {
            const CGCreature* creature = ResolveCreature(c.s, s.scripts.creature);
            value = creature ? creature->credit : 0;
            return true;
        }
        case kWord_DIR: value = s.character.facing; return true;
        case kWord_ZMDIR: return c.Fail("ZMDIR is not available in this build");
        // Boolean types yield 1 or 0, so they compare against numbers like the rest.
        case kWord_FP: value = s.view.displayKind == kViewFirstPerson; return true;
        case kWord_NOWINDMAP: value = s.timers.windDirection == 0; return true;
        case kWord_SAVE: value = map ? map->save : 0; return true;
        case kWord_ENCTAB: value = map ? map->encTable : 0; return true;
        case kWord_TILEDEFINED: {
            // Arguments 0 to 3 are type, condition, number and tag, so the tile number is argument
            // 4 and needs five arguments.
            if (c.Argc() < 5) return c.UnderrunOption("-TILEDEFINED");
            const int32_t tile = c.Num(4);
            // A tile counts as defined only when it lies in 1..65535, the placement tile set
            // exists and that set finds it; tile 0 or 70000 gives 0.
            value = tile >= 1 && tile <= UINT16_MAX && s.placementTiles &&
                    s.placementTiles->FindIndex(static_cast<uint16_t>(tile)) >= 0;
            return true;
        }
        case kWord_FEATURE_PARTY: value = 1; return true;
        default: return UnknownType(c, 0);
    }
}

// Compares the type's value with argument 2 under the condition word, and jumps to the tag text
// only when the comparison holds; otherwise the script goes on with the next line.
bool Check(ScriptCall& c) {
    if (c.Argc() < 4) return c.Underrun();
    int64_t value = 0;
    if (!CheckValue(c, value)) return false;
    const std::optional<bool> holds = CompareValues(value, c.Word(1), c.Num(2));
    if (!holds) return c.Fail("Unknown condition: %.*s", static_cast<int>(c.Text(1).size()), c.Text(1).data());
    if (!*holds) return true;
    return c.JumpText(3) || c.InvalidTagText(3);
}

bool CheckCondition(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    const CGPC& pc = c.s.PC();
    bool holds = false;
    switch (c.Word(0)) {
        // WOUNDED means current hp below the definition's hp; with no creature both conditions are
        // false.
        case kWord_WOUNDED: holds = pc.creature && pc.creature->hp < pc.creatureDef->hp; break;
        case kWord_POISONED: holds = pc.creature && pc.creature->poisoned != 0; break;
        default: return c.Fail("Invalid type \"%.*s\"", static_cast<int>(c.Text(0).size()), c.Text(0).data());
    }
    if (!holds) return true;
    return c.JumpText(1) || c.InvalidTagText(1);
}

bool CheckScriptType(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    int type = 0;
    switch (c.Word(0)) {
        case kWord_NONE: type = kScriptTypeNone; break;
        case kWord_CONV: type = kScriptTypeConv; break;
        case kWord_TRIGGER: type = kScriptTypeTrigger; break;
        case kWord_START: type = kScriptTypeStart; break;
        case kWord_EXIT: type = kScriptTypeExit; break;
        case kWord_USE: type = kScriptTypeUse; break;
        case kWord_LOOK: type = kScriptTypeLook; break;
        case kWord_RENC: type = kScriptTypeRenc; break;
        case kWord_POWER: type = kScriptTypePower; break;
        default: return UnknownType(c, 0);
    }
    bool invert = false;
    for (int i = 2; i < c.Argc(); ++i) {
        if (c.Word(i) != kWord_O_NOT) return c.InvalidOption(i);
        invert = true;
    }
    // The jump happens when the match differs from invert: a matching type without -NOT, or a
    // different type with -NOT.
    if ((c.s.scripts.type == type) == invert) return true;
    return c.JumpNumber(1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(1)));
}

bool CheckMapLoadType(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    int type = 0;
    switch (c.Word(0)) {
        case kWord_NONE: type = kMapLoadNone; break;
        case kWord_LOADGAME: type = kMapLoadLoadGame; break;
        case kWord_STARTGAME: type = kMapLoadStartGame; break;
        default: return UnknownType(c, 0);
    }
    // Jumps only when the way the current map was loaded equals the type; there is no -NOT option.
    if (c.s.scripts.mapLoadType != type) return true;
    return c.JumpNumber(1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(1)));
}

}  // namespace

// Rows are set by name through SetHandler, which aborts when a name is missing from the command
// table.
void RegisterCheckCommands(ScriptCommandEntry* t) {
    SetHandler(t, "CheckCondition", CheckCondition);
    SetHandler(t, "Check", Check);
    SetHandler(t, "CheckScriptType", CheckScriptType);
    SetHandler(t, "CheckMapLoadType", CheckMapLoadType);
}

}  // namespace vantor::scripts
