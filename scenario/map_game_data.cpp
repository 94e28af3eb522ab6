// Reader and writer of the game data block of a map file.
#include "scenario/map_game_data.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/def_keywords.h"

namespace vantor {

namespace {

// Words accepted by AIATTACKTYPE: and PARTYSPLIT:, read through KeywordTable.
constexpr Keyword kAttackTypes[] = {{"NORMAL", kAttackNormal}, {"CLOSEST", kAttackClosest}, {"ZOOM", kAttackZoom}};
constexpr Keyword kPartySplits[] = {
    {"NEVER", kSplitNever}, {"ALLOWED", kSplitAllowed}, {"ALWAYS", kSplitAlways}, {"ECHECK", kSplitECheck}};
const KeywordTable kAttackTypeWords{kAttackTypes};
const KeywordTable kPartySplitWords{kPartySplits};

using D = CGMapGameData;
using FieldRef = std::variant<uint8_t D::*, uint16_t D::*, int16_t D::*, int32_t D::*>;

// The keys that set one number. 8-bit fields keep the low byte of "%d".
struct NumberKey {
    std::string_view key;
    FieldRef field;
};
// Each key names a member, and the member's width decides how ScanField reads it. The writer lists
// its keys separately, so a key added here also needs a line in WriteMapGameDat to survive a save.
constexpr NumberKey kNumberKeys[] = {
    {"DARK:", &D::dark},
    {"WIND:", &D::wind},
    {"FOOD:", &D::food},
    {"ENCTABLE:", &D::encTable},
    {"EGTABLE:", &D::egTable},
    {"TRIGGERLIST:", &D::triggerList},
    {"STARTSCRIPT:", &D::startScript},
    {"EXITSCRIPT:", &D::exitScript},
    {"TURNSCRIPT:", &D::turnScript},
    {"AIMOVETYPE:", &D::aiMoveType},
    {"AIATTACKMAPVEHICLE:", &D::aiAttackMapVehicle},
    {"RANGEDATTACK:", &D::rangedAttack},
    {"NOVM:", &D::noVM},
    {"NOREPGROUP:", &D::noRepGroup},
    {"ZMFLOOR:", &D::zmFloor},
    {"ZMWALL:", &D::zmWall},
    {"ZMCWOS:", &D::zmCWos},
    {"ZMSTARTSCRIPT:", &D::zmStartScript},
    {"SAVE:", &D::save},
    {"GROUP:", &D::group},
    {"MBUFFER:", &D::mBuffer},
    {"FBUFFER:", &D::fBuffer},
    {"USECBUFFERING:", &D::useCBuffering},
    {"ENCCOUNT:", &D::encCount},
    {"CRTURN:", &D::crTurn},
    {"PCREP:", &D::pcRep},
    {"PSTTRIGGER:", &D::pstTrigger},
};

// std::visit chooses the branch by the type of the member pointer. A byte field reads an int and
// keeps the low byte, so "DARK: 300" stores 44; the other widths scan directly. A failed scan
// returns false, which the caller reports.
bool ScanField(std::string_view text, D& data, const FieldRef& field) {
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(data.*member)>;
            if constexpr (std::is_same_v<T, uint8_t>) {
                int v = 0;
                if (Scan(text, "%d", &v) < 1) return false;
                data.*member = static_cast<uint8_t>(v & 0xFF);
                return true;
            } else if constexpr (std::is_same_v<T, uint16_t>) {
                return Scan(text, "%hu", &(data.*member)) == 1;
            } else if constexpr (std::is_same_v<T, int16_t>) {
                return Scan(text, "%hd", &(data.*member)) == 1;
            } else {
                return Scan(text, "%d", &(data.*member)) == 1;
            }
        },
        field);
}

// Bare keys that set a map flag, and keys whose number sets or clears one.
struct FlagKey {
    std::string_view key;
    uint8_t flag;
};
// Bare keys only set their flag; the value keys set it for a nonzero low byte and clear it
// otherwise, so "INITDONE: 256" clears it.
constexpr FlagKey kFlagKeys[] = {
    {"DOTRIGGERS", kMapDoTriggers}, {"NOGROUPRETREAT", kMapNoGroupRetreat}, {"ZMCBACK", kMapZMCBack}};
constexpr FlagKey kValueFlagKeys[] = {{"INITDONE:", kMapInitDone}, {"NOEXITMAPISC:", kMapNoExitMapISC}};

// "UPMAP:" and "DOWNMAP:": a map number, or an entry mode when the word has no
// decimal value.
bool ReadMapOrMode(std::string_view text, uint16_t& map, uint8_t& mode) {
    std::string_view word;
    if (Scan(text, "%s", &word) < 1) return false;
    // "UPMAP: 12" sets map 12 and leaves the mode; a word with no nonzero value, "0" included,
    // goes to the entry mode table.
    const int number = AtoiValue(word);
    if (number != 0)
        map = static_cast<uint16_t>(number);
    else
        mode = static_cast<uint8_t>(kEntryModeWords.Read(word));
    return true;
}

bool ReadKeyword(std::string_view text, const KeywordTable& table, uint8_t& field) {
    std::string_view word;
    if (Scan(text, "%s", &word) < 1) return false;
    field = static_cast<uint8_t>(table.Read(word));
    return true;
}

// One key of the block; false when its value does not scan.
bool ReadKey(CTextDataFile& f, std::string_view key, std::string_view value, D& d, uint16_t scenarioId) {
    // Number keys are checked first, so "NOVM:" with a number is read as a number, while a bare
    // "NOVM" sets kNoVMAll below.
    for (const auto& k : kNumberKeys)
        if (key == k.key) return ScanField(value, d, k.field);
    for (const auto& k : kFlagKeys)
        if (key == k.key) {
            d.mapFlags |= k.flag;
            return true;
        }
    for (const auto& k : kValueFlagKeys) {
        if (key != k.key) continue;
        int v = 0;
        if (Scan(value, "%d", &v) < 1) return false;
        d.mapFlags = (v & 0xFF) ? d.mapFlags | k.flag : d.mapFlags & ~k.flag;
        return true;
    }
    if (key == "NOVM") d.noVM = kNoVMAll;
    else if (key == "RANGEDRETREAT") d.rangedRetreat = 1;
    else if (key == "AIATTACKTYPE:") return ReadKeyword(value, kAttackTypeWords, d.aiAttackType);
    else if (key == "SECURITY:") return ReadKeyword(value, kSecurityWords, d.security);
    else if (key == "PARTYSPLIT:") return ReadKeyword(value, kPartySplitWords, d.partySplit);
    else if (key == "UPMAP:") return ReadMapOrMode(value, d.upMap, d.upMode);
    else if (key == "DOWNMAP:") return ReadMapOrMode(value, d.downMap, d.downMode);
    else if (key == "EXITMAP:") return Scan(value, "%hu %hu %hu", &d.exitMap, &d.exitX, &d.exitY) >= 1;
    else if (key == "EXITOBJ:") return Scan(value, "%hu %hu", &d.exitMap, &d.exitObj) == 2;
    else if (key == "BSTART:") {
        // At most 8 blanks are skipped and the rest is kept as it stands, trailing blanks
        // included; the writer relies on this limit.
        size_t skip = 0;
        while (skip < 8 && skip < value.size() && IsBlank(value[skip])) ++skip;
        d.bStart = std::string(value.substr(skip));
    } else if (key == "GINCLUDE:") {
        // Trimmed at both ends; a blank value passes an empty name.
        const size_t begin = value.find_first_not_of(" \t");
        const size_t end = value.find_last_not_of(" \t");
        f.IncludeScenarioFile(scenarioId, begin == std::string_view::npos ? std::string_view{}
                                                                         : value.substr(begin, end - begin + 1));
    }
    return true;
}

// True for any six-character key made of one character followed by "LIST:"; the block ends at the
// first such key.
bool IsSectionKey(std::string_view key) { return key.size() == 6 && key.substr(1) == "LIST:"; }

int Len(std::string_view s) { return static_cast<int>(s.size()); }

}  // namespace

MapGameDataLoad LoadMapGameDat(std::string_view path, uint16_t scenarioId) {
    ConsoleDebugPrintf("Loading map game data");
    MapGameDataLoad result;
    CTextDataFile f;
    FileStatus status = FileStatus::kMissing;
    // A missing file returns the result untouched and prints nothing; only an unreadable file is
    // reported and marked as failed.
    if (!f.Open(path, &status)) {
        if (status == FileStatus::kUnreadable) {
            ConsolePrintf("ERROR (LoadMapGameDat): Could not read file: %.*s", Len(path), path.data());
            result.status = LoadStatus::kFailed;
        }
        return result;
    }
    auto data = std::make_unique<CGMapGameData>();
    bool ok = true;
    while (const auto key = f.NextKey()) {
        if (IsSectionKey(*key)) break;
        // Every key takes the rest of its line, including the bare flag keys, which ignore it.
        const std::string_view value = f.ReadLine().value_or("");
        if (!ReadKey(f, *key, value, *data, scenarioId)) {
            // std::min keeps a blank value from giving npos, so the printed length comes out as 0.
            const size_t begin = std::min(value.find_first_not_of(" \t"), value.size());
            ConsolePrintf("ERROR (LoadMapGameDat): Invalid syntax: %.*s %.*s", Len(*key), key->data(),
                          Len(value) - static_cast<int>(begin), value.data() + begin);
            ok = false;
        }
    }
    // A single bad key discards the whole block, even though the other keys were read.
    if (!ok) {
        result.status = LoadStatus::kFailed;
        return result;
    }
    result.status = LoadStatus::kLoaded;
    result.data = std::move(data);
    return result;
}

void WriteMapGameDat(TextFileWriter& file, const CGMapGameData& d) {
    // Zero values are not written.
    const auto num = [&](const char* key, int value) {
        if (value != 0) file.Printf("%s: %d\n", key, value);
    };
    const auto flag = [&](const char* text, uint8_t bit) {
        if (d.mapFlags & bit) file.Printf("%s\n", text);
    };
    // The mode is written as a word when the table has one; the reader sets the map only for a
    // nonzero number, so each line sets only its own field.
    const auto mapOrMode = [&](const char* key, uint16_t map, uint8_t mode) {
        // Both are written when both are set; each line sets only its own field.
        if (mode != 0) file.Printf("%s: %s\n", key, kEntryModeWords.WriteOrNumber(mode).c_str());
        num(key, map);
    };

    // The reader finds no match for this header key in ReadKey and accepts it, and the rest of the
    // line is consumed with it.
    file.Write("KORVELSTANDARD DATA V1\n\n");
    // Written with a value because the reader treats INITDONE: as a value flag key.
    flag("INITDONE: 1", kMapInitDone);
    num("DARK", d.dark);
    num("WIND", d.wind);
    // Zero is written too; only a negative food value is left out.
    if (d.food >= 0) file.Printf("FOOD: %d\n", d.food);
    num("ENCTABLE", d.encTable);
    num("EGTABLE", d.egTable);
    num("TRIGGERLIST", d.triggerList);
    num("STARTSCRIPT", d.startScript);
    num("EXITSCRIPT", d.exitScript);
    num("TURNSCRIPT", d.turnScript);
    num("AIMOVETYPE", d.aiMoveType);
    num("AIATTACKTYPE", d.aiAttackType);
    num("AIATTACKMAPVEHICLE", d.aiAttackMapVehicle);
    num("RANGEDATTACK", d.rangedAttack);
    // kNoVMAll is written as the bare key and is read back through the bare NOVM branch; any other
    // value is written as "NOVM: n".
    if (d.noVM == kNoVMAll)
        file.Write("NOVM\n");
    else
        num("NOVM", d.noVM);
    num("NOREPGROUP", d.noRepGroup);
    if (d.rangedRetreat) file.Write("RANGEDRETREAT\n");
    num("SECURITY", d.security);
    mapOrMode("UPMAP", d.upMap, d.upMode);
    mapOrMode("DOWNMAP", d.downMap, d.downMode);
    // The line is written when any of the three is set, and EXITOBJ: repeats exitMap.
    if (d.exitMap || d.exitX || d.exitY) file.Printf("EXITMAP: %d %d %d\n", d.exitMap, d.exitX, d.exitY);
    if (d.exitObj) file.Printf("EXITOBJ: %d %d\n", d.exitMap, d.exitObj);
    num("SAVE", d.save);
    num("GROUP", d.group);
    num("MBUFFER", d.mBuffer);
    num("FBUFFER", d.fBuffer);
    num("USECBUFFERING", d.useCBuffering);
    num("ZMFLOOR", d.zmFloor);
    num("ZMWALL", d.zmWall);
    flag("ZMCBACK", kMapZMCBack);
    num("ZMCWOS", d.zmCWos);
    num("ZMSTARTSCRIPT", d.zmStartScript);
    if (d.bStart) {
        // The reader skips up to 8 blanks after the key: a value that begins
        // with blanks gets all 8, so that its own blanks survive a reload.
        const bool leadingBlank = !d.bStart->empty() && IsBlank(d.bStart->front());
        // " a" is written after 8 blanks and reads back as " a"; "abc" is written after one blank
        // and reads back as "abc".
        file.Write(leadingBlank ? "BSTART:        " : "BSTART: ");
        file.Write(*d.bStart);
        file.Write("\n");
    }
    flag("NOEXITMAPISC: 1", kMapNoExitMapISC);
    num("ENCCOUNT", d.encCount);
    num("CRTURN", d.crTurn);
    num("PCREP", d.pcRep);
    flag("DOTRIGGERS", kMapDoTriggers);
    flag("NOGROUPRETREAT", kMapNoGroupRetreat);
    num("PARTYSPLIT", d.partySplit);
    num("PSTTRIGGER", d.pstTrigger);
    file.Write("\n");
}

// The whole text is built first and then written to the path by Commit.
bool SaveMapGameDat(const CGMapGameData& data, std::string_view path) {
    TextFileWriter file;
    WriteMapGameDat(file, data);
    if (file.Commit(path)) return true;
    // On failure, the message adds the system's error text and the caller gets false.
    ConsolePrintf("ERROR (SaveMapGameDat): Could not open file: %.*s (%s)", Len(path), path.data(),
                  SystemErrorText().c_str());
    return false;
}

}  // namespace vantor
