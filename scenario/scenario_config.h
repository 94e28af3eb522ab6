// The scenario's rules configuration (scenario1.dat): character creation,
// start and win conditions, food, light and poison rates, AI defaults, display
// and save options, plug-ins and the party mode. The game context owns one
// ScenarioConfig; fields the file does not set keep the defaults below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// Bits of ScenarioConfig::ruleFlags.
constexpr uint8_t kRuleNoEvilXp = 0x01;           // NOEVILXP
constexpr uint8_t kRuleTurnScriptDelete = 0x02;   // TURNSCRIPTDELETE
constexpr uint8_t kRuleZoomScreenLock = 0x04;     // ZMSCREENLOCK

// Bits of ScenarioConfig::aiFlags.
constexpr uint8_t kAiDoGroupRetreat = 0x01;       // AIDOGROUPRETREAT
constexpr uint8_t kAiDoGroupDisband = 0x02;       // AIDOGROUPDISBAND
constexpr uint8_t kAiAttackersDefended = 0x04;    // ATTACKERSDEFENDED

// ScenarioConfig::winType.
constexpr uint8_t kWinKill = 1;
constexpr uint8_t kWinFlag = 2;

// A PLUGIN or PLUGINCMD line, kept in file order: a command reaches only the
// plug-ins loaded by earlier lines. Both texts are data from the scenario and
// have not been checked as paths.
struct PluginLine {
    enum class Kind : uint8_t { Load, Command };
    Kind kind = Kind::Load;
    std::string text;
    bool operator==(const PluginLine&) const = default;
};

struct ScenarioConfig {
    // Character creation.
    int16_t ccPoints = 0;             // CCPOINTS
    int16_t ccMinAttrib = 1;          // CCMINATTRIB
    int16_t ccMaxAttrib = 0;          // CCMAXATTRIB
    float ccAbMult = 1.0f;            // CCABMULT
    float ccDdbMult = 1.0f;           // CCDDBMULT
    int16_t ccSaveMod = 0;            // CCSAVEMOD
    int16_t ccWeightMult = 0;         // CCWEIGHTMULT (non-zero turns on weight tracking)
    int16_t pcAttribMod = 0;          // PCATTRIBMOD

    // Start and end.
    uint16_t startMap = 1;            // STARTMAP
    uint8_t winType = 0;              // WIN: kWinKill or kWinFlag
    uint16_t winValue = 0;            // WIN

    // Turn rules.
    int16_t foodRateBase = 0;         // FOOD
    uint8_t noFoodDamage = 0;         // NOFOODDAMAGE
    uint8_t offerPercent = 100;       // OFFER
    uint8_t fpTurningFree = 0;        // FPTURNINGFREE
    uint16_t itemTerrainCap = 0;      // ITEMTERRAINCAP
    uint8_t ruleFlags = 0;            // kRule* bits
    uint8_t lightRate = 0;            // LIGHTRATE
    uint8_t lightPointRate = 1;       // LIGHTRATE
    uint8_t poisonDurationRate = 0;   // POISONRATE
    uint8_t poisonDamageRate = 1;     // POISONRATE
    uint8_t trapUnskilled = 0;        // TRAPUNSKILLED

    // Messages and displays.
    uint8_t verbosity = 2;            // VERBOSITY
    uint8_t textPause = 0;            // TEXTPAUSE
    uint8_t statsType = 0;            // STATS: 0 short, 1 full
    uint8_t sbField4 = 0;             // SBFIELD 4
    uint8_t sbField5 = 0;             // SBFIELD 5
    std::string strReady;             // STRREADY (empty: the built-in choice list)
    std::string strWear;              // STRWEAR (empty: the built-in choice list)
    uint8_t equipType = 0;            // EQUIPTYPE
    uint16_t fxAttack = 2;            // FXATTACK
    int32_t fxDelay = 1000;           // FXDELAY, milliseconds
    uint8_t visibility = 0;           // VISIBILITY
    uint8_t vmType = 0;               // VMTYPE
    uint16_t vmCharTile = 0;          // VMCHARTILE
    uint8_t animate = 1;              // ANIMATE
    uint8_t vmAnimate = 1;            // VMANIMATE

    // Creatures.
    uint8_t aiDiagonal = 1;           // AIDIAGONAL
    uint8_t aiMoveType = 1;           // AIMOVETYPE
    uint8_t aiAttackType = 0;         // AIATTACKTYPE
    uint8_t aiRetreatType = 0;        // AIRETREATTYPE
    uint8_t aiNoWanderFreq = 4;       // AINOWANDERFREQ
    uint8_t aiFlags = kAiDoGroupRetreat | kAiDoGroupDisband;  // kAi* bits
    int16_t findEnemyDist = 1;        // FINDENEMYDIST
    uint8_t groupRetreat = 25;        // GROUPRETREAT

    // Wind.
    uint8_t windDefault = 0;          // WIND
    uint8_t windCalm = 20;            // WINDCALM

    // Tactical zoom maps.
    uint8_t retreatCheckDelay = 255;  // RETREATCHECKDELAY
    int16_t retreatCheckXp = 0;       // RETREATCHECKXP
    int16_t retreatCheckBaseXp = 0;   // RETREATCHECKBASEXP (never negative)
    int16_t retreatCheckDistInc = -1; // RETREATCHECKDISTINC
    uint8_t zoomEnemies = 1;          // ZOOMENEMIES
    uint8_t zoomEnemiesA = 0;         // ZOOMENEMIES (three values)
    uint8_t zoomEnemiesB = 0;         // ZOOMENEMIES (three values)

    // Saves, plug-ins, developer tools, party.
    uint8_t cfSave = 1;               // CFSAVE: named saves are combined files
    std::vector<PluginLine> plugins;  // PLUGIN, PLUGINCMD
    bool cheatAllowed = false;        // CHEAT
    uint8_t partyMode = 0;            // PARTY

    bool operator==(const ScenarioConfig&) const = default;
};

// Reads "DATA<scenarioId>\scenario1.dat" into cfg. False when the file cannot
// be opened, leaving cfg untouched. Bad values print their error and keep the
// previous value; the file is always read to its end.
bool ReadConfigFile(ScenarioConfig& cfg, uint16_t scenarioId);

}  // namespace vantor
