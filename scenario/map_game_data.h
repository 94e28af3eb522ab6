// The game data of a map: its scripts, darkness, exits, combat options and
// buffering, read from the key block at the top of its map file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/map_objects.h"

namespace vantor {

class TextFileWriter;

enum MapFlags : uint8_t {
    kMapInitDone = 0x01,
    kMapNoExitMapISC = 0x02,
    kMapDoTriggers = 0x04,
    kMapNoGroupRetreat = 0x08,
    kMapZMCBack = 0x10,
};

// Values of the keyword fields.
enum AIAttackType : uint8_t { kAttackNormal = 1, kAttackClosest = 2, kAttackZoom = 3 };
enum MapSecurity : uint8_t { kSecuritySafe = 101, kSecurityUnsafe = 102 };
enum PartySplit : uint8_t { kSplitNever = 1, kSplitAllowed = 2, kSplitAlways = 3, kSplitECheck = 4 };
constexpr uint8_t kNoVMAll = 255;  // the bare "NOVM" key

struct CGMapGameData {
    uint8_t mapFlags = 0;
    uint8_t dark = 0;
    uint8_t wind = 0;
    int16_t food = -1;  // -1: not set
    uint16_t encTable = 0;
    uint8_t egTable = 0;
    uint16_t triggerList = 0;
    uint16_t startScript = 0;
    uint16_t exitScript = 0;
    uint16_t turnScript = 0;
    uint8_t aiMoveType = 0;
    uint8_t aiAttackType = 0;
    uint8_t aiAttackMapVehicle = 0;
    uint8_t rangedAttack = 0;
    uint8_t noVM = 0;
    uint8_t noRepGroup = 0;
    uint8_t rangedRetreat = 0;
    uint8_t security = 0;
    uint16_t zmFloor = 0;
    uint16_t zmWall = 0;
    uint8_t zmCWos = 0;
    uint16_t zmStartScript = 0;
    std::optional<std::string> bStart;
    uint8_t upMode = 0;
    uint16_t upMap = 0;
    uint8_t downMode = 0;
    uint16_t downMap = 0;
    uint16_t exitMap = 0;
    uint16_t exitX = 0;
    uint16_t exitY = 0;
    uint16_t exitObj = 0;
    uint8_t save = 0;
    uint16_t group = 0;  // group buffer number
    uint8_t mBuffer = 0;
    uint8_t fBuffer = 0;
    uint8_t useCBuffering = 0;
    int32_t encCount = 0;
    int16_t crTurn = 0;
    int16_t pcRep = 0;
    uint8_t partySplit = 0;
    uint16_t pstTrigger = 0;
};

struct MapGameDataLoad {
    LoadStatus status = LoadStatus::kMissing;
    std::unique_ptr<CGMapGameData> data;  // set when kLoaded
};

// Reads the key block of a map file at an engine path, up to its first object
// section. "GINCLUDE:" names a file of DATA<scenario> read in place. A value
// that does not scan is reported and fails the load.
MapGameDataLoad LoadMapGameDat(std::string_view path, uint16_t scenarioId);

// Writes the header line, an empty line, every field that differs from its
// default, and an empty line: the block LoadMapGameDat reads back.
void WriteMapGameDat(TextFileWriter& file, const CGMapGameData& data);
// Replaces the file at path with the block alone (atomically).
bool SaveMapGameDat(const CGMapGameData& data, std::string_view path);

}  // namespace vantor
