// The running game's state as plain data, grouped by concern. The systems
// under world/ act on it; a load or a restart resets a group by assigning a
// fresh one, so nothing of a game played before survives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "graphics/byte_array.h"
#include "persist/pc_record.h"
#include "persist/save_dat.h"
#include "scenario/encounter_table.h"
#include "scenario/map_game_data.h"
#include "scenario/map_objects.h"
#include "scenario/object_map.h"
#include "scenario/scenario_tables.h"
#include "world/scripts/script_runtime.h"

namespace vantor {

class CTileMap;
class CTileSet;
class CGTriggerList;

// Bits of TurnState::flags.
constexpr uint8_t kCtxUndoSkip = 0x01;
constexpr uint8_t kCtxRunPositionChecks = 0x04;
constexpr uint8_t kCtxCreaturesFirstTurn = 0x08;
// The party stepped onto its square this turn (on the same map): the position
// checks look at what stands there.
constexpr uint8_t kCtxStepped = 0x10;

// The built-in sounds of the scenario's sound set.
constexpr uint16_t kSoundInvalid = 1;
constexpr uint16_t kSoundStep = 2;
constexpr uint16_t kSoundBlocked = 3;
constexpr uint16_t kSoundPcMiss = 4;
constexpr uint16_t kSoundPcHit = 5;
constexpr uint16_t kSoundNpcMiss = 6;
constexpr uint16_t kSoundNpcHit = 7;
constexpr uint16_t kSoundBlip = 8;
constexpr uint16_t kSoundRangedMiss = 10;
constexpr uint16_t kSoundRangedHit = 11;

// The map in play: tiles, objects and their placement. The object layer is
// a map-sized array of 16-bit tile IDs (depth 2): the tile of each square's
// top object, 0 where none shows. Every view of the map draws from it.
struct CurrentMap {
    uint16_t id = 0;
    std::unique_ptr<CTileMap> tiles;
    std::unique_ptr<CGObjectMap> objects;
    std::unique_ptr<CBArray> objectLayer;
    std::unique_ptr<CGMapGameData> data;
    std::unique_ptr<CGCreatureList> creatures;
    std::unique_ptr<CGLocationList> locations;
    std::unique_ptr<CGVehicleList> vehicles;
    std::unique_ptr<CGItemList> items;
    std::unique_ptr<CGEncTable> encounters;
    // The map's triggers and zones (their squares are in `objects`).
    std::unique_ptr<CGTriggerList> triggers;
    // The tile map was changed in play: every save of the map writes it.
    uint8_t tilesChanged = 0;

    CurrentMap();
    ~CurrentMap();
    CurrentMap(CurrentMap&&) noexcept;
    CurrentMap& operator=(CurrentMap&&) noexcept;
};

// The player character with where it stands. The party joins it here.
struct CharacterState {
    std::unique_ptr<CGPC> pc = std::make_unique<CGPC>();
    int x = 0;
    int y = 0;
    uint8_t facing = 0;
    uint16_t partyTile = 0;
    // The inventory order; set: it came from the player, not the defaults.
    std::unique_ptr<CWordList> invOrder;
    uint8_t invOrderSet = 0;
    std::array<uint8_t, 3> tesExtra{};
    // The sound of a step: the vehicle's while one is boarded.
    uint16_t moveSound = kSoundStep;
};

// Where the world is in its turn.
struct TurnState {
    uint8_t running = 0;
    uint8_t flags = 0;
    uint8_t lastMoveAction = 0;
    uint8_t extraTurns = 0;
    uint8_t delayTurns = 0;
    uint8_t fastDelayTurns = 0;
    // The creature after which the creature walk goes on (0: from the start).
    uint16_t npcResumeIndex = 0;
    uint8_t creaturesSkip = 1;
    uint8_t creaturesActive = 1;
    uint8_t freeMove = 0;
    uint8_t won = 0;
    uint8_t borderDir = 0;
    uint8_t darkness = 0;
    // The creature whose kill script runs (its list identifier; 0: none).
    uint16_t killTarget = 0;
    // The map generation the world turn's trigger check last looked at: a
    // turn that brought the party onto another map does not check there.
    uint32_t triggerGeneration = 0;
};

// The per-turn counters of food, light, wind and poison.
struct Timers {
    uint16_t foodCounter = 0;
    uint16_t foodPeriod = 0;
    int16_t lightPoints = 0;
    int16_t lightMax = 0;
    uint8_t lightCounter = 0;
    uint8_t lightPeriod = 0;
    uint8_t lightPointsPerPeriod = 1;
    uint8_t windDirection = 0;
    uint8_t windCounter = 0;
    uint8_t creaturePoisonPeriod = 0;
    uint8_t poisonDamageFactor = 1;
    uint8_t pcPoisonPeriod = 0;
};

// A map kept in memory while the party is away, with the flags it was left with.
struct MemoryBufferRecord {
    CurrentMap map;
    uint8_t flags = 0;
};

// Maps between visits: the exit stack and the buffers of left maps.
struct MapBuffers {
    ExitStack exits;
    uint8_t cBuffering = 0;
    uint8_t loadedFromMemory = 0;
    uint16_t currentGroup = 0;
    uint8_t groupDirCreated = 0;
    std::vector<MemoryBufferRecord> memory;
};

// The player's options for the session; a load keeps them.
struct Options {
    uint8_t soundOn = 1;
    uint8_t animate = 1;
    uint8_t redrawDebug = 0;
    std::string lastSaveName;
};

// A square of the overhead view coloured over the map until the next redraw.
struct SquareTint {
    int x = 0;
    int y = 0;
    uint8_t colour = 0;  // kTint*
};
enum SquareTintColour : uint8_t { kTintMark = 1, kTintRed = 2, kTintYellow = 3, kTintGreen = 4, kTintBlue = 5 };

// The ranged-attack cursor while the player picks a target.
struct TargetCursor {
    uint8_t shown = 0;
    int x = 0;
    int y = 0;
    uint8_t valid = 0;  // within range and in the line of fire
};

// What the views should show of the world.
struct ViewState {
    // 0 overhead, kViewFirstPerson for a first-person map.
    uint8_t displayKind = 0;
    // Off before play starts and after it ended: the map area stays blank.
    uint8_t mapShown = 0;
    // The overhead view's size in squares, set by whoever draws it.
    int viewWidth = 0;
    int viewHeight = 0;
    // Screen lock: the view stays where it is and the party moves inside it.
    // lockX, lockY is the map square in the view's top left corner.
    uint8_t screenLocked = 0;
    int lockX = 0;
    int lockY = 0;
    // The map's remembered lock corner (set with Control-F8 M).
    uint8_t mapLockSet = 0;
    int mapLockX = 0;
    int mapLockY = 0;
    TargetCursor cursor;
    // Drawn over the map by the next redraw, then dropped.
    std::vector<SquareTint> tints;
};

// Fights in progress and their tallies.
struct CombatState {
    // The sounds of the attack being made: a miss, a hit.
    uint16_t missSound = kSoundPcMiss;
    uint16_t hitSound = kSoundPcHit;
    // A vehicle weapon fired in the ZOOM attack type leaves no treasure.
    uint8_t noTreasure = 0;
    // The ZOOM attack type is set aside while a vehicle weapon fires.
    uint8_t zoomSuppressed = 0;
    // Where the last ranged target stood, from the character.
    int lastTargetDx = 0;
    int lastTargetDy = 0;
    // Creatures killed or driven off (the tactical maps compare it).
    uint16_t killCount = 0;
    // The kind Show Object State repeats (2: not met).
    uint8_t sgoKind = 2;
};

struct GameState {
    uint16_t scenarioId = 0;
    ScenarioTables tables;
    // The overhead tile set: placement reads the tiles' sight codes.
    CTileSet* placementTiles = nullptr;
    // Tiles already reported missing from the tile set; kept across loads.
    std::set<uint16_t> missingTilesReported;
    CurrentMap map;
    CharacterState character;
    TurnState turn;
    Timers timers;
    CombatState combat;
    MapBuffers buffers;
    Options options;
    ViewState view;
    ScriptRuntime scripts;

    CGPC& PC() { return *character.pc; }
    const CGPC& PC() const { return *character.pc; }
    const ScenarioConfig& Config() const { return tables.config; }
};

}  // namespace vantor
