// Everything a scenario defines before play: the rules configuration, the
// object definitions and the rule, effect and treasure tables. The game context
// owns one ScenarioTables; a table whose file is missing or failed is absent
// and play goes on without it.
#pragma once

#include <cstdint>
#include <memory>

#include "scenario/class_defs.h"
#include "scenario/complex_spells.h"
#include "scenario/effects.h"
#include "scenario/object_defs.h"
#include "scenario/resistance_table.h"
#include "scenario/scenario_config.h"
#include "scenario/space_table.h"
#include "scenario/terrain_tables.h"
#include "scenario/treasure_table.h"

namespace vantor {

struct ScenarioTables {
    ScenarioConfig config;
    bool configRead = false;
    ObjectDefs defs;
    std::unique_ptr<CGClassList> classes;
    std::unique_ptr<CGClassList> races;
    std::unique_ptr<CGClassList> genders;
    std::unique_ptr<CGTerrainGroups> terrainGroups;
    std::unique_ptr<CGTerrainCapTable> terrainInfo;
    std::unique_ptr<CGResistanceList> resistances;
    std::unique_ptr<CGSpaceList> spaceBodies;
    std::unique_ptr<EffectTable> effects;
    std::unique_ptr<CSpellList> complexSpells;
    std::unique_ptr<CGTreasureList> treasure;
    std::unique_ptr<CGTreasureExList> treasureEx;
};

// Loads a scenario's configuration and tables in their fixed order: the
// rules configuration, the five definition kinds, classes, races and genders,
// terrain groups and capabilities, resistances, space bodies, effects, complex
// spells, then the simple and extended treasure tables. Each loader prints its
// own warning or error; the result is false only when nothing of the scenario
// could be read (no configuration and no definitions).
bool LoadScenarioTables(uint16_t scenarioId, ScenarioTables& tables);

}  // namespace vantor
