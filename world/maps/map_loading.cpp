// Setting up a map for play from the scenario's files and the working save:
// tiles, object map, overlay, game data, object lists and their placement.
#include "world/maps/map_loading.h"

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "graphics/map_set.h"
#include "graphics/object_layer.h"
#include "graphics/tile_map.h"
#include "persist/save_slots.h"
#include "scenario/object_lists.h"
#include "scenario/object_paths.h"
#include "scenario/object_placement.h"
#include "world/maps/map_buffers.h"
#include "world/maps/missing_tiles.h"
#include "world/maps/stack_order.h"
#include "world/scripts/interpreter.h"
#include "world/triggers/triggers.h"
#include "world/turn/timers.h"

namespace vantor::maps {
namespace {

// The initial capacity of every map's object map (its pool grows by as much).
constexpr int kObjectMapCapacity = 256;
// Slots of a list no file gives.
constexpr size_t kDefaultListCapacity = 256;

// The scenario's own file of the map: by the name the map set gives it, else
// by number.
std::string ScenarioMapFile(uint16_t scenarioId, const CTileMap& tiles) {
    if (!tiles.name.empty()) {
        if (auto named = ScenarioNamedMapPath(scenarioId, tiles.name); named && PathExists(*named)) return *named;
    }
    return ScenarioMapPath(scenarioId, tiles.mapId);
}

// One kind's list by the source order: the group buffer when the map buffers
// to files, else the working save when it yields a list, else the scenario
// file, else an empty list. None only when a file that exists is broken and
// nothing after it gives a list either.
template <class T>
std::unique_ptr<CGObjectList<T>> LoadListBySource(const std::vector<std::string>& sources, const ObjectDefs& defs,
                                                  std::string& from) {
    for (const std::string& path : sources) {
        ObjectListLoad<T> load = LoadObjectList<T>(path, &defs);
        if (load.status == LoadStatus::kLoaded) {
            from = path;
            return std::move(load.list);
        }
    }
    from = sources.back();
    return std::make_unique<CGObjectList<T>>(kDefaultListCapacity);
}

}  // namespace

bool LoadMap(GameState& s, GameIO& io, uint16_t mapId) {
    if (mapId == 0) return false;
    if (LoadMapFromMemory(s, io, mapId)) return true;
    s.buffers.loadedFromMemory = 0;
    ConsoleDebugPrintf("Loading map %d", mapId);
    CurrentMap next;
    next.id = mapId;
    next.tiles = LoadTileMap(s.scenarioId, mapId);
    if (!next.tiles) return false;
    next.objects = std::make_unique<CGObjectMap>();
    if (!next.objects->Init(next.tiles->Width(), next.tiles->Height(), kObjectMapCapacity)) {
        io.Printf("ERROR: Could not create quality map");
        return false;
    }

    const std::string saved = DefaultSaveMapPath(s.scenarioId, mapId);
    const std::string scenarioFile = ScenarioMapFile(s.scenarioId, *next.tiles);
    for (const std::string& path : {saved, scenarioFile}) {
        MapGameDataLoad load = LoadMapGameDat(path, s.scenarioId);
        if (load.status == LoadStatus::kLoaded) {
            next.data = std::move(load.data);
            break;
        }
        if (load.status == LoadStatus::kFailed) {
            io.Printf("ERROR: Could not create map game data");
            return false;
        }
    }
    if (!next.data) next.data = std::make_unique<CGMapGameData>();
    GroupBufferCheck(s, io, *next.data);

    std::vector<std::string> sources;
    if (next.data->fBuffer && next.data->group) sources.push_back(BufferSaveMapPath(next.data->group, mapId));
    sources.push_back(saved);
    sources.push_back(scenarioFile);
    std::string creaturesFrom, locationsFrom, vehiclesFrom, itemsFrom;
    next.creatures = LoadListBySource<CGCreature>(sources, s.tables.defs, creaturesFrom);
    next.locations = LoadListBySource<CGLocation>(sources, s.tables.defs, locationsFrom);
    next.vehicles = LoadListBySource<CGVehicle>(sources, s.tables.defs, vehiclesFrom);
    next.items = LoadListBySource<CGItem>(sources, s.tables.defs, itemsFrom);

    next.objectLayer = CreateObjectLayer(next.tiles->Width(), next.tiles->Height());
    if (!next.objectLayer) {
        io.Printf("ERROR: Could not create overlay map");
        return false;
    }
    PlacementTarget target;
    target.objects = next.objects.get();
    target.layer = next.objectLayer.get();
    target.tiles = s.placementTiles;
    target.firstPerson = next.tiles->viewType == kViewFirstPerson;
    // The first-person view draws from a tile set of its own: only the
    // overhead map is checked against the overhead set.
    std::vector<uint16_t> unknown;
    if (!target.firstPerson) {
        target.unknownTiles = &unknown;
        ReportMissingMapTiles(s, io, *next.tiles);
    }
    const auto reportUnknown = [&](const std::string& file) {
        for (const uint16_t tile : unknown) ReportMissingTile(s, io, tile, file);
        unknown.clear();
    };
    if (!ApplyLocationList(next.locations.get(), s.tables.defs, target))
        io.Printf("ERROR: Could not apply location list");
    reportUnknown(locationsFrom);
    if (!ApplyItemList(next.items.get(), s.tables.defs, target)) io.Printf("ERROR: Could not apply item list");
    reportUnknown(itemsFrom);
    if (!ApplyVehicleList(next.vehicles.get(), s.tables.defs, target))
        io.Printf("ERROR: Could not apply vehicle list");
    reportUnknown(vehiclesFrom);
    if (!ApplyCreatureList(next.creatures.get(), s.tables.defs, target))
        io.Printf("ERROR: Could not apply creature list");
    reportUnknown(creaturesFrom);
    if (!LoadQMapStackOrder(io, WorkingSaveDir(s.scenarioId), next)) io.Printf("WARNING: Could not load stack order");

    next.encounters = LoadEncTable(s.scenarioId, mapId);
    if (next.data->triggerList) {
        next.triggers = triggers::LoadMapTriggers(s, io, next.data->triggerList, *next.objects);
        if (!next.triggers) io.Printf("WARNING: Could not create trigger list");
    }
    if (next.tiles->startX >= 0 && next.tiles->startY >= 0) {
        s.character.x = next.tiles->startX;
        s.character.y = next.tiles->startY;
    }
    if (next.tiles->startFacing != kNoFacing) s.character.facing = next.tiles->startFacing & 3;
    s.map = std::move(next);
    io.MapReplaced();
    // Each map keeps its own wind (saved with it when the map is left); with
    // wind on for the scenario, the map's wind blows on arrival.
    if (s.tables.config.windDefault) s.timers.windDirection = s.map.data->wind <= 5 ? s.map.data->wind : 0;
    SettleOnMap(s, io, mapId);
    return true;
}

void SettleOnMap(GameState& s, GameIO& io, uint16_t mapId) {
    // Scripts that took a reference on the old map can tell it is gone.
    ++s.scripts.mapGeneration;
    if (!scripts::SetTurnScript(s, io, s.map.data ? s.map.data->turnScript : 0))
        io.Printf("WARNING: Could not set turn script");
    s.view.displayKind = s.map.tiles->viewType == kViewFirstPerson ? kViewFirstPerson : 0;
    if (s.character.pc) s.character.pc->map = mapId;
    s.turn.creaturesSkip = 1;
    // A creature walk begun on the old map never resumes on this one's list.
    s.turn.npcResumeIndex = 0;
    turn::UpdateRates(s);
    turn::UpdateDarkness(s);
}

}  // namespace vantor::maps
