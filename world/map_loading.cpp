// Setting up a map for play from the scenario's files and the working save:
// tiles, object map, overlay, game data, object lists and their placement.
#include "console/console.h"
#include "datafile/dir_utils.h"
#include "graphics/map_display.h"
#include "graphics/map_set.h"
#include "graphics/tile_map.h"
#include "scenario/object_lists.h"
#include "scenario/object_paths.h"
#include "scenario/object_placement.h"
#include "world/game_context.h"

namespace vantor {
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
std::unique_ptr<CGObjectList<T>> LoadListBySource(const std::vector<std::string>& sources, const ObjectDefs& defs) {
    for (const std::string& path : sources) {
        ObjectListLoad<T> load = LoadObjectList<T>(path, &defs);
        if (load.status == LoadStatus::kLoaded) return std::move(load.list);
    }
    return std::make_unique<CGObjectList<T>>(kDefaultListCapacity);
}

}  // namespace

bool CGameContext::LoadMap(uint16_t mapId) {
    if (mapId == 0) return false;
    if (LoadMapFromMemory(mapId)) return true;
    loadedFromMemory_ = 0;
    ConsoleDebugPrintf("Loading map %d", mapId);
    CurrentMap next;
    next.id = mapId;
    next.tiles = LoadTileMap(scenarioId_, mapId);
    if (!next.tiles) return false;
    next.objects = std::make_unique<CGObjectMap>();
    if (!next.objects->Init(next.tiles->Width(), next.tiles->Height(), kObjectMapCapacity)) {
        ConsolePrintf("ERROR: Could not create quality map");
        return false;
    }

    const std::string saved = DefaultSaveMapPath(scenarioId_, mapId);
    const std::string scenarioFile = ScenarioMapFile(scenarioId_, *next.tiles);
    for (const std::string& path : {saved, scenarioFile}) {
        MapGameDataLoad load = LoadMapGameDat(path, scenarioId_);
        if (load.status == LoadStatus::kLoaded) {
            next.data = std::move(load.data);
            break;
        }
        if (load.status == LoadStatus::kFailed) {
            ConsolePrintf("ERROR: Could not create map game data");
            return false;
        }
    }
    if (!next.data) next.data = std::make_unique<CGMapGameData>();
    GroupBufferCheck(*next.data);

    std::vector<std::string> sources;
    if (next.data->fBuffer && next.data->group) sources.push_back(BufferSaveMapPath(next.data->group, mapId));
    sources.push_back(saved);
    sources.push_back(scenarioFile);
    next.creatures = LoadListBySource<CGCreature>(sources, tables_.defs);
    next.locations = LoadListBySource<CGLocation>(sources, tables_.defs);
    next.vehicles = LoadListBySource<CGVehicle>(sources, tables_.defs);
    next.items = LoadListBySource<CGItem>(sources, tables_.defs);

    // The display shows the new map from here on; the old one goes with the
    // swap below.
    if (overhead_) {
        if (!overhead_->SetMap(next.tiles.get()) || !overhead_->CreateOverlay()) {
            ConsolePrintf("ERROR: Could not create overlay map");
            overhead_->SetMap(map_.tiles.get());
            return false;
        }
    }
    PlacementTarget target;
    target.objects = next.objects.get();
    target.display = overhead_;
    target.tiles = placementTiles_;
    target.firstPerson = next.tiles->viewType == kViewFirstPerson;
    if (!ApplyLocationList(next.locations.get(), tables_.defs, target))
        ConsolePrintf("ERROR: Could not apply location list");
    if (!ApplyItemList(next.items.get(), tables_.defs, target)) ConsolePrintf("ERROR: Could not apply item list");
    if (!ApplyVehicleList(next.vehicles.get(), tables_.defs, target))
        ConsolePrintf("ERROR: Could not apply vehicle list");
    if (!ApplyCreatureList(next.creatures.get(), tables_.defs, target))
        ConsolePrintf("ERROR: Could not apply creature list");
    if (!LoadQMapStackOrder(WorkingSaveDir(scenarioId_), next)) ConsolePrintf("WARNING: Could not load stack order");

    next.encounters = LoadEncTable(scenarioId_, mapId);
    displayKind_ = next.tiles->viewType == kViewFirstPerson ? kViewFirstPerson : 0;
    if (next.tiles->startX >= 0 && next.tiles->startY >= 0) SetPartyPosition(next.tiles->startX, next.tiles->startY);
    if (next.tiles->startFacing != kNoFacing) facing_ = next.tiles->startFacing & 3;
    map_ = std::move(next);
    tilesChanged_ = 0;
    if (pc_) pc_->map = mapId;
    creaturesSkip_ = 1;
    // Each map keeps its own wind (saved with it when the map is left); with
    // wind on for the scenario, the map's wind blows on arrival.
    if (tables_.config.windDefault) windDirection_ = map_.data->wind <= 5 ? map_.data->wind : 0;
    UpdateFoodRate();
    UpdateLightRate();
    UpdatePoisonRate();
    redrawNeeded_ = 1;
    return true;
}

}  // namespace vantor
