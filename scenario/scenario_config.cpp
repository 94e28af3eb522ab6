/*
 * Reads a scenario's rules file line by line and applies each recognised key to a ScenarioConfig
 * through one table, kKeys, which maps key names to member pointers, flag bits or handler
 * functions. ReadConfigFile skips block and '#' comments, finds each key with FindKey and passes
 * its value to ApplyKey. ApplyKey dispatches on the kind of target: handlers parse their own
 * formats, text is copied, floats must be finite, flag bits are set or cleared, and integers go
 * through StoreNumber with the entry's Check. A refused value prints an error and leaves the field
 * as it was, and unknown keys are ignored.
 */
#include "scenario/scenario_config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "console/console.h"
#include "platform/platform.h"
#include "scenario/config_scanner.h"

namespace vantor {

namespace {

using SC = ScenarioConfig;

// What happens to a number that does not fit its field. Quantities clamp to
// the nearest value that fits; codes, identifiers and switches are refused,
// since a wrapped or clamped one would silently mean something else.
enum class Check : uint8_t { Clamp, Refuse, ClampNonNegative };

using Handler = void (*)(SC&, std::string_view key, const std::string& value);

// The target of a key: an integer, float, text or flags field, or a handler
// for the keys with their own value format.
using Field = std::variant<std::monostate, int16_t SC::*, uint16_t SC::*, uint8_t SC::*,
                           int32_t SC::*, float SC::*, std::string SC::*, Handler>;

// One row of kKeys: the key text, its target, how an out-of-range integer is treated, and whether
// an empty value skips the line. Only plain integer fields without a bit consult check, so it is
// irrelevant for text, float, flag and handler rows.
struct KeyEntry {
    std::string_view key;
    Field field;
    Check check = Check::Refuse;
    // Every row with a bit targets ruleFlags or aiFlags, so one byte is shared by several keys,
    // each owning one bit.
    uint8_t bit = 0;          // non-zero: field is a flags byte and this its bit
    // False only for CHEAT, whose presence alone sets its field; for every other key an empty
    // value makes ReadConfigFile skip the line.
    bool needsValue = true;
};

// The key is printed with %.*s because a string_view need not end in a null character.
void ReportRange(std::string_view key, const std::string& value) {
    ConsolePrintf("ERROR (ReadConfigFile/%.*s): Value out of range (%s)", static_cast<int>(key.size()),
                  key.data(), value.c_str());
}

// Clamps before narrowing so a huge value does not wrap when printed with %d, e.g. 5000000000
// prints as 2147483647.
int ForPrint(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The comparison is done in int64_t, which holds the whole range of every field type used here (8
// to 32 bits), so neither side wraps.
template <class T>
bool Fits(int64_t v) {
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// Stores v into target after the key's check; false when it was refused.
template <class T>
bool StoreNumber(T& target, int64_t v, Check check, std::string_view key, const std::string& value) {
    // Negatives become 0 before the range check, e.g. RETREATCHECKBASEXP -5 stores 0, while 70000
    // still clamps to 32767 in the int16_t field.
    if (check == Check::ClampNonNegative && v < 0) v = 0;
    if (!Fits<T>(v)) {
        // On refusal the target is not written, so the field keeps its default or an earlier
        // line's value.
        if (check == Check::Refuse) {
            ReportRange(key, value);
            return false;
        }
        // Clamp keeps the nearest representable value, e.g. OFFER 300 stores 255 and OFFER -300
        // stores 0 in the uint8_t field.
        v = std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
    // After the check or clamp the value fits T, so this cast never changes it.
    target = static_cast<T>(v);
    return true;
}

// A keyword of a small table, else the word as a number.
struct Keyword {
    std::string_view word;
    uint8_t value;
};

// The match is exact and case-sensitive. Otherwise the word is read as a decimal number and stored
// into the byte under Refuse, so a negative value or one above 255 is reported and out is left
// unchanged.
bool KeywordOrNumber(std::span<const Keyword> table, std::string_view word, std::string_view key,
                     const std::string& value, uint8_t& out) {
    for (const Keyword& k : table)
        if (k.word == word) {
            out = k.value;
            return true;
        }
    return StoreNumber(out, DecimalValue(word), Check::Refuse, key, value);
}

// "%s %hu": KILL or FLAG and the number; another word changes nothing.
void ApplyWin(SC& cfg, std::string_view key, const std::string& value) {
    // A word other than KILL or FLAG, or a missing number, returns without a message. winValue is
    // checked before winType is set, so "FLAG 70000" reports a range error and changes neither
    // field.
    ValueReader r(value);
    std::string_view word;
    int64_t number = 0;
    if (!r.Word(word)) return;
    const uint8_t type = word == "KILL" ? kWinKill : word == "FLAG" ? kWinFlag : 0;
    if (type == 0 || !r.Number(number)) return;
    if (!StoreNumber(cfg.winValue, number, Check::Refuse, key, value)) return;
    cfg.winType = type;
}

constexpr Keyword kStatusFields[] = {{"HP", 1},  {"FOOD", 2},    {"XP", 3},   {"GOLD", 4},
                                     {"VHP", 5}, {"TORCHES", 6}, {"WIND", 7}, {"SP", 8}};

// "%d %s": status bar position 4 or 5 and what it shows.
void ApplySbField(SC& cfg, std::string_view, const std::string& value) {
    // A missing position leaves pos at 0 and reports "Invalid pos 0". The key is passed as the
    // literal "SBFIELD" because this handler ignores its key argument. For example, "5 GOLD"
    // stores 4 in sbField5, and "4 9" stores 9 in sbField4.
    ValueReader r(value);
    int64_t pos = 0;
    r.Number(pos);
    if (pos != 4 && pos != 5) {
        ConsolePrintf("ERROR (ReadConfigFile/SBFIELD): Invalid pos %d", ForPrint(pos));
        return;
    }
    std::string_view word;
    if (!r.Word(word)) return;
    KeywordOrNumber(kStatusFields, word, "SBFIELD", value, pos == 4 ? cfg.sbField4 : cfg.sbField5);
}

constexpr Keyword kAttackTypes[] = {{"NORMAL", 1}, {"CLOSEST", 2}, {"ZOOM", 3}};

void ApplyAiAttackType(SC& cfg, std::string_view key, const std::string& value) {
    std::string_view word;
    // Only the first word of the value is considered; anything after it is ignored.
    ValueReader(value).Word(word);
    uint8_t type = 0;
    // For example, "ZOOM" gives 3 and "7" gives 7, while "300" is refused and aiAttackType keeps
    // its value.
    if (KeywordOrNumber(kAttackTypes, word, key, value, type)) cfg.aiAttackType = type;
}

// One value sets the main count; three set A, B and the main count.
void ApplyZoomEnemies(SC& cfg, std::string_view key, const std::string& value) {
    // At most three numbers are read, so any fourth is ignored, and exactly two is an error.
    ValueReader r(value);
    int64_t v[3] = {};
    int count = 0;
    while (count < 3 && r.Number(v[count])) ++count;
    if (count != 1 && count != 3) {
        ConsolePrintf("ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params");
        return;
    }
    // Every value is checked before any is stored, so one bad number changes none of the three
    // fields; e.g. "2 3 4" sets A to 2, B to 3 and the main count to 4.
    for (int i = 0; i < count; ++i)
        if (!Fits<uint8_t>(v[i])) return ReportRange(key, value);
    if (count == 1) {
        cfg.zoomEnemies = static_cast<uint8_t>(v[0]);
    } else {
        cfg.zoomEnemiesA = static_cast<uint8_t>(v[0]);
        cfg.zoomEnemiesB = static_cast<uint8_t>(v[1]);
        cfg.zoomEnemies = static_cast<uint8_t>(v[2]);
    }
}

// Two rates that divide turn counts: both must be 1..255 in their byte
// fields, checked before narrowing so that 256 cannot store a zero rate. A
// missing number counts as 0.
void ApplyRatePair(std::string_view key, const std::string& value, const char* firstName,
                   const char* secondName, uint8_t& first, uint8_t& second) {
    ValueReader r(value);
    int64_t a = 0, b = 0;
    // The second number is read only after the first succeeds, so an empty value leaves both at 0
    // and prints both messages.
    if (r.Number(a)) r.Number(b);
    const auto valid = [](int64_t v) { return v >= 1 && v <= 255; };
    const int keyLength = static_cast<int>(key.size());
    // Each rate is reported on its own before returning, e.g. "0 300" prints two errors and "4"
    // prints only the second-rate error.
    if (!valid(a))
        ConsolePrintf("ERROR (ReadConfigFile/%.*s): Invalid %s %d", keyLength, key.data(), firstName, ForPrint(a));
    if (!valid(b))
        ConsolePrintf("ERROR (ReadConfigFile/%.*s): Invalid %s %d", keyLength, key.data(), secondName, ForPrint(b));
    // Neither field is written unless both rates are valid, so the pair never ends up half
    // updated.
    if (!valid(a) || !valid(b)) return;
    first = static_cast<uint8_t>(a);
    second = static_cast<uint8_t>(b);
}

void ApplyLightRate(SC& cfg, std::string_view key, const std::string& value) {
    ApplyRatePair(key, value, "light rate", "point rate", cfg.lightRate, cfg.lightPointRate);
}

void ApplyPoisonRate(SC& cfg, std::string_view key, const std::string& value) {
    ApplyRatePair(key, value, "duration rate", "damage rate", cfg.poisonDurationRate, cfg.poisonDamageRate);
}

void ApplyPlugin(SC& cfg, std::string_view, const std::string& value) {
    ConsolePrintf("WARNING (ReadConfigFile/PLUGIN): Plug-ins are not supported in this build (%s)", value.c_str());
    // The line is still recorded, so the PLUGINCMD lines after it are kept as well.
    cfg.plugins.push_back({PluginLine::Kind::Load, value});
}

// A command before the first PLUGIN line has no manager to go to.
void ApplyPluginCommand(SC& cfg, std::string_view, const std::string& value) {
    // Because a command is only appended to a non-empty list, the first element is always a Load
    // line.
    if (!cfg.plugins.empty()) cfg.plugins.push_back({PluginLine::Kind::Command, value});
}

// Any value on the CHEAT line is ignored; presence alone turns it on.
void ApplyCheat(SC& cfg, std::string_view, const std::string&) { cfg.cheatAllowed = true; }

// Searched linearly by FindKey, with the first matching row winning. Rows that give no check
// default to Refuse.
const KeyEntry kKeys[] = {
    {"CCPOINTS", &SC::ccPoints, Check::Clamp},
    {"CCMINATTRIB", &SC::ccMinAttrib, Check::Clamp},
    {"CCMAXATTRIB", &SC::ccMaxAttrib, Check::Clamp},
    {"CCABMULT", &SC::ccAbMult},
    {"CCDDBMULT", &SC::ccDdbMult},
    {"CCSAVEMOD", &SC::ccSaveMod, Check::Clamp},
    {"CCWEIGHTMULT", &SC::ccWeightMult, Check::Clamp},
    {"PCATTRIBMOD", &SC::pcAttribMod, Check::Clamp},
    {"STARTMAP", &SC::startMap, Check::Refuse},
    {"WIN", Handler{ApplyWin}},
    {"FOOD", &SC::foodRateBase, Check::Clamp},
    {"NOFOODDAMAGE", &SC::noFoodDamage, Check::Refuse},
    {"OFFER", &SC::offerPercent, Check::Clamp},
    {"FPTURNINGFREE", &SC::fpTurningFree, Check::Refuse},
    {"ITEMTERRAINCAP", &SC::itemTerrainCap, Check::Refuse},
    {"NOEVILXP", &SC::ruleFlags, Check::Refuse, kRuleNoEvilXp},
    {"VERBOSITY", &SC::verbosity, Check::Refuse},
    {"TEXTPAUSE", &SC::textPause, Check::Refuse},
    {"STATS", &SC::statsType, Check::Refuse},
    {"SBFIELD", Handler{ApplySbField}},
    {"STRREADY", &SC::strReady},
    {"STRWEAR", &SC::strWear},
    {"EQUIPTYPE", &SC::equipType, Check::Refuse},
    {"FXATTACK", &SC::fxAttack, Check::Refuse},
    {"FXDELAY", &SC::fxDelay, Check::Clamp},
    {"AIDIAGONAL", &SC::aiDiagonal, Check::Refuse},
    {"AIMOVETYPE", &SC::aiMoveType, Check::Refuse},
    {"AIATTACKTYPE", Handler{ApplyAiAttackType}},
    {"AIRETREATTYPE", &SC::aiRetreatType, Check::Refuse},
    {"AINOWANDERFREQ", &SC::aiNoWanderFreq, Check::Clamp},
    {"AIDOGROUPRETREAT", &SC::aiFlags, Check::Refuse, kAiDoGroupRetreat},
    {"AIDOGROUPDISBAND", &SC::aiFlags, Check::Refuse, kAiDoGroupDisband},
    {"ATTACKERSDEFENDED", &SC::aiFlags, Check::Refuse, kAiAttackersDefended},
    {"VISIBILITY", &SC::visibility, Check::Refuse},
    {"WIND", &SC::windDefault, Check::Refuse},
    {"WINDCALM", &SC::windCalm, Check::Clamp},
    {"VMTYPE", &SC::vmType, Check::Refuse},
    {"VMCHARTILE", &SC::vmCharTile, Check::Refuse},
    {"TURNSCRIPTDELETE", &SC::ruleFlags, Check::Refuse, kRuleTurnScriptDelete},
    {"ANIMATE", &SC::animate, Check::Refuse},
    {"VMANIMATE", &SC::vmAnimate, Check::Refuse},
    {"FINDENEMYDIST", &SC::findEnemyDist, Check::Clamp},
    {"GROUPRETREAT", &SC::groupRetreat, Check::Clamp},
    {"RETREATCHECKDELAY", &SC::retreatCheckDelay, Check::Clamp},
    {"RETREATCHECKXP", &SC::retreatCheckXp, Check::Clamp},
    {"RETREATCHECKBASEXP", &SC::retreatCheckBaseXp, Check::ClampNonNegative},
    {"RETREATCHECKDISTINC", &SC::retreatCheckDistInc, Check::Clamp},
    {"ZOOMENEMIES", Handler{ApplyZoomEnemies}},
    {"ZMSCREENLOCK", &SC::ruleFlags, Check::Refuse, kRuleZoomScreenLock},
    {"LIGHTRATE", Handler{ApplyLightRate}},
    {"POISONRATE", Handler{ApplyPoisonRate}},
    {"TRAPUNSKILLED", &SC::trapUnskilled, Check::Clamp},
    {"CFSAVE", &SC::cfSave, Check::Refuse},
    {"PLUGIN", Handler{ApplyPlugin}},
    {"PLUGINCMD", Handler{ApplyPluginCommand}},
    {"CHEAT", Handler{ApplyCheat}, Check::Refuse, 0, /*needsValue=*/false},
    {"PARTY", &SC::partyMode, Check::Refuse},
};

// Exact, case-sensitive match; returns null for any key not in kKeys.
const KeyEntry* FindKey(std::string_view key) {
    for (const KeyEntry& entry : kKeys)
        if (entry.key == key) return &entry;
    return nullptr;
}

void ApplyKey(SC& cfg, const KeyEntry& entry, const std::string& value) {
    const std::string_view key = entry.key;
    // Handlers receive the raw value and do all their own parsing, checking and reporting.
    if (const auto* handler = std::get_if<Handler>(&entry.field)) return (*handler)(cfg, key, value);
    if (const auto* text = std::get_if<std::string SC::*>(&entry.field)) {
        // Text is copied as given, with no length limit or checking.
        cfg.*(*text) = value;
    } else if (const auto* real = std::get_if<float SC::*>(&entry.field)) {
        // Infinities and NaN would poison every formula that uses the factor.
        const float v = std::strtof(value.c_str(), nullptr);
        if (!std::isfinite(v)) return ReportRange(key, value);
        cfg.*(*real) = v;
    } else if (entry.bit != 0) {
        // Every row with a non-zero bit names a uint8_t member, so this get finds the alternative
        // it asks for.
        uint8_t& flags = cfg.*std::get<uint8_t SC::*>(entry.field);
        flags = DecimalValue(value) != 0 ? flags | entry.bit : flags & ~entry.bit;
    } else {
        const int64_t v = DecimalValue(value);
        std::visit(
            [&](auto member) {
                // visit instantiates the lambda for every alternative, including monostate,
                // Handler, float and string. These checks compile the store only for integer
                // members; the others were handled above.
                if constexpr (std::is_member_object_pointer_v<decltype(member)>) {
                    using T = std::remove_reference_t<decltype(cfg.*member)>;
                    if constexpr (std::is_integral_v<T>) StoreNumber(cfg.*member, v, entry.check, key, value);
                }
            },
            entry.field);
    }
}

// The deleter of the unique_ptr; unique_ptr never calls it for a null pointer, so fclose only sees
// opened files.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool ReadConfigFile(ScenarioConfig& cfg, uint16_t scenarioId) {
    char path[32];
    // The longest result, "DATA65535\scenario1.dat", is 23 characters plus the terminator, so the
    // buffer always fits.
    std::snprintf(path, sizeof path, "DATA%d\\scenario1.dat", scenarioId);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(plat::MapPath(path).c_str(), "rb"));
    // Returns before any line is read, so cfg is untouched when the file cannot be opened.
    if (!file) return false;

    ConfigScanner scanner(file.get());
    ConfigLine line;
    bool inBlockComment = false;
    while (scanner.Next(line)) {
        if (inBlockComment) {
            inBlockComment = line.key != "*/";
            continue;
        }
        if (line.key == "/*") {
            inBlockComment = true;
            continue;
        }
        if (line.key.empty() || line.key.front() == '#') continue;
        const KeyEntry* entry = FindKey(line.key);
        // Unknown keys are skipped silently, which also skips any text that merely looks like a
        // key.
        if (!entry) continue;
        // An unclosed quote is reported only for known keys, and the line is then not applied at
        // all.
        if (line.unclosedQuote) {
            ConsolePrintf("ERROR (ReadConfigFile/%s): Missing closing quote", line.key.c_str());
            continue;
        }
        // An empty value is skipped without a message, leaving the field as it was.
        if (entry->needsValue && line.value.empty()) continue;
        ApplyKey(cfg, *entry, line.value);
    }
    // True even when some values were refused; false only on a read error from the stream.
    return !std::ferror(file.get());
}

}  // namespace vantor
