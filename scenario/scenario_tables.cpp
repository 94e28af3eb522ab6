/*
 * Fills a ScenarioTables by first resetting it, then calling each loader in a fixed order and
 * storing what each returns. A loader that fails leaves its member null or empty, and no failure
 * stops the later loaders.
 */
#include "scenario/scenario_tables.h"

#include <string>

#include "datafile/field_readers.h"

namespace vantor {
namespace {

std::string PathOf(uint16_t scenarioId, const char* name) {
    // A scenario file that cannot be located becomes an empty path, which the treasure loaders
    // then treat as their own missing-file case.
    return ScenarioFilePath(scenarioId, name).value_or(std::string());
}

}  // namespace

bool LoadScenarioTables(uint16_t scenarioId, ScenarioTables& tables) {
    // Resets first so nothing from a previously loaded scenario survives in members whose loader
    // fails.
    tables = ScenarioTables{};
    tables.configRead = ReadConfigFile(tables.config, scenarioId);
    tables.defs = LoadCreateDefs(scenarioId);
    tables.classes = LoadCreateClassList(scenarioId);
    tables.races = LoadCreateClassList(scenarioId, "RACES");
    tables.genders = LoadCreateClassList(scenarioId, "GENDER");
    tables.terrainGroups = LoadTerrainGroups(scenarioId);
    tables.terrainInfo = LoadTerrainGroupInfo(scenarioId);
    tables.resistances = LoadResistanceList(scenarioId);
    tables.spaceBodies = LoadSpaceList(scenarioId);
    tables.effects = LoadEffectTable(PathOf(scenarioId, "effects.dat"), scenarioId);
    tables.complexSpells = LoadCSpellList(scenarioId);
    tables.treasure = LoadTreasureDefs(PathOf(scenarioId, "treasure.dat"));
    tables.treasureEx = LoadTreasureExDefs(PathOf(scenarioId, "treasureex.dat"));
    const ObjectDefs& d = tables.defs;
    // Only the configuration and the five definition kinds decide the result, so missing rule or
    // treasure tables alone never make it false.
    const bool anyDefs = d.creatures || d.npcs || d.locations || d.vehicles || d.items;
    return tables.configRead || anyDefs;
}

}  // namespace vantor
