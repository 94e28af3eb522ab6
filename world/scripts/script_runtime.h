// The interpreter's state kept with the game: the base engine of outermost
// runs, the nesting depth, the values hooks and commands pass to scripts,
// and the map's turn script with the engine that steps it. Plain data: a
// load or a restart assigns a fresh one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/script_command.h"
#include "script/script_engine.h"

namespace vantor {

// The kind of event that started the outermost script.
enum ScriptType : uint8_t {
    kScriptTypeNone = 0,
    kScriptTypeConv = 1,
    kScriptTypeTrigger = 2,
    kScriptTypeStart = 3,
    kScriptTypeExit = 4,
    kScriptTypeUse = 5,
    kScriptTypeLook = 6,
    kScriptTypeRenc = 7,
    kScriptTypePower = 8,
};

// How the current map was reached.
enum MapLoadType : uint8_t {
    kMapLoadNone = 0,
    kMapLoadLoadGame = 1,
    kMapLoadStartGame = 2,
    kMapLoadReload = 3,  // the cheat menu reloaded it
    kMapLoadReloadChecked = 4,
};

// What a script's object values point at: a kind and an identifier checked
// on use, never an address (a script may keep one in a Def line as text).
enum class ScriptObjectKind : uint8_t {
    kNone = 0,
    kCreature = 1,   // id: creature list identifier on the current map
    kItem = 2,       // id: item list identifier on the current map
    kLocation = 3,   // id: location list identifier on the current map
    kVehicle = 4,    // id: vehicle list identifier on the current map
    kInventory = 5,  // id: inventory instance identifier of the active character
    kCharacter = 6,  // id: party member (0: the active character)
    kCommand = 7,    // id: line tag of the running script; generation: that list's serial
    kArray = 8,      // id: ScriptRuntime::arraySerial when it was taken; elements in ScriptRuntime::array
};

struct ScriptObjectRef {
    ScriptObjectKind kind = ScriptObjectKind::kNone;
    uint16_t id = 0;
    // The map generation the reference was taken on; a map change voids it.
    uint32_t generation = 0;

    bool operator==(const ScriptObjectRef&) const = default;
};

// The most engines that run at once.
constexpr uint8_t kMaxScriptNesting = 8;

struct ScriptRuntime {
    ScriptEngine base;
    uint8_t depth = 0;
    uint8_t lastResult = kStateNorm;
    uint8_t type = kScriptTypeNone;
    uint8_t sflag = 0;
    uint8_t autoRedraw = 1;
    ScriptObjectRef creature;
    ScriptObjectRef target;
    int16_t posX = 0;
    int16_t posY = 0;
    int32_t numberValue = 0;
    int32_t amountValue = 0;
    // The map's turn script and its engine.
    std::unique_ptr<ScriptList> turnList;
    std::unique_ptr<ScriptEngine> turnEngine;
    // The turn script is being stepped: a Pass inside it does not step it again.
    uint8_t inTurnScript = 0;
    // Lists put away while a step still runs on them, freed after it.
    std::vector<std::unique_ptr<ScriptList>> retired;
    std::vector<std::unique_ptr<ScriptEngine>> retiredEngines;
    // A command asked the trigger check to look at the square again.
    uint8_t recheckTriggers = 0;
    uint8_t mapLoadType = kMapLoadNone;
    // Counts the maps made current, so a script can tell its map is gone.
    uint32_t mapGeneration = 1;
    // Debug lines of scripts ("DBG ...") are shown.
    uint8_t debug = 0;
    // A host's bound on the lines all scripts may step from now on (a fuzzer,
    // an embedding that must not hang); 0 for none. Each engine's safety
    // limit still applies, but nested runs and conversations multiply it.
    uint64_t stepBudget = 0;
    uint64_t stepsTaken = 0;
    // The one array of objects a script can index (a power's target and
    // user); a new one gets a new serial, so older handles to it fail.
    std::vector<ScriptObjectRef> array;
    uint16_t arraySerial = 0;
    // Lines run by RunCommands and RunTemplateCommands inside each other.
    uint8_t commandDepth = 0;
};

}  // namespace vantor
