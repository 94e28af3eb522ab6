/*
 * Maps the fixed words of the definition files to 16-bit values and back by a linear scan of a
 * borrowed array of Keyword entries. Reading tries the readable keywords first and falls back to
 * number conversion; writing takes the first entry whose value matches, readable or not, and falls
 * back to decimal text. The eleven tables are built from arrays with static storage, so the spans
 * they hold stay valid. Their constructor is constexpr, so they are constant-initialized and other
 * files' static initializers can use them.
 */
#include "scenario/def_keywords.h"

#include "datafile/scanner.h"

namespace vantor {

// Linear scan, first match wins; unreadable entries are skipped, so kBehaviourWords.Find("TEST")
// gives none even though 13 is listed under that word.
std::optional<uint16_t> KeywordTable::Find(std::string_view word) const {
    for (const Keyword& k : entries_)
        if (k.readable && k.word == word) return k.value;
    return std::nullopt;
}

// Any word that is not a readable keyword goes to AtoiValue, and the cast keeps the low 16 bits of
// its result, so a file may write "3" where "HOSTILE" gives the same value.
uint16_t KeywordTable::Read(std::string_view word) const {
    if (const auto value = Find(word)) return *value;
    return static_cast<uint16_t>(AtoiValue(word));
}

// Unreadable entries count here, so kBehaviourWords.Write(13) gives "TEST"; if two entries shared
// a value, the earlier one would be written.
std::optional<std::string_view> KeywordTable::Write(uint16_t value) const {
    for (const Keyword& k : entries_)
        if (k.value == value) return k.word;
    return std::nullopt;
}

std::string KeywordTable::WriteOrNumber(uint16_t value) const {
    if (const auto word = Write(value)) return std::string(*word);
    return std::to_string(value);
}

namespace {

constexpr Keyword kBehaviours[] = {
    {"NONE", 0},   {"INACTIVE", 1}, {"STATIC", 2},    {"HOSTILE", 3},   {"FOLLOW", 4},        {"WANDER", 5},
    {"RETREAT", 6}, {"ENRAGED", 7}, {"ATTACK", 8},    {"CORNERED", 11}, {"MERCHANT", 12},     {"TEST", 13, false}};
constexpr Keyword kMoveCaps[] = {{"BLOCKED", 1}, {"UNBLOCKED", 2}, {"ALL", 3}, {"EMPTY", 4}, {"LAND", 5}, {"WATER", 6}};
constexpr Keyword kItemTypes[] = {
    {"CURRENCY", 1}, {"FOOD", 2},   {"DOOR", 3},       {"KEY", 4},      {"TOOL", 5},       {"WEAPON", 6},
    {"ARMOR", 7},    {"SHIELD", 8}, {"AMMO", 9},       {"SPELL", 10},   {"LIGHT", 11},     {"CONTAINER", 12},
    {"NEGATE", 13},  {"VIEW", 14},  {"VEHICLE", 15},   {"ICONTAINER", 16}, {"SCRIPT", 17}};
constexpr Keyword kLocationTypes[] = {{"NORMAL", 1}, {"UP", 2}, {"DOWN", 3}, {"UPDOWN", 5}, {"SIGN", 6}};
constexpr Keyword kEntryModes[] = {{"NORMAL", 1}, {"ENTER", 2}, {"EXIT", 3}, {"BORDER", 4}, {"ENTERBORDER", 5}};
constexpr Keyword kPowerTypes[] = {
    {"LPARALYZE", 1}, {"APARALYZE", 2}, {"THEFT", 3},    {"DARKNESS", 4}, {"DAMAGE", 5},   {"POISON", 6}, {"SLEEP", 7},
    {"STUN", 8},      {"HEALSELF", 9},  {"TRANSFERHP", 10}, {"SLEEPEX", 11}, {"PENALTY", 12}, {"SCRIPT", 13}};
constexpr Keyword kSpellEffects[] = {{"LIGHT", 1},         {"TELEPORT_UP", 2},   {"TELEPORT_DOWN", 3},
                                     {"TELEPORT_RANDOM", 4}, {"EXIT", 5},        {"REMOVE_MAPOBJ", 6},
                                     {"DAMAGE", 7},        {"KILL", 8},          {"SCRIPT", 9}};
// Here "TEST" 11 is readable, unlike the behaviour table's "TEST".
constexpr Keyword kColours[] = {{"NONE", 0}, {"WHITE", 3}, {"RED", 4},    {"GREEN", 5},  {"BLUE", 6},
                                {"GREY", 8}, {"DGREY", 9}, {"BLACK", 10}, {"TEST", 11}};
constexpr Keyword kResultKinds[] = {{"ITEM", 1}, {"XHP", 2}, {"VEHICLE", 3}, {"FLAG", 4}, {"ATTRIB", 5}};
constexpr Keyword kSecurities[] = {{"SAFE", 101}, {"UNSAFE", 102}};
constexpr Keyword kObjectKinds[] = {{"CREATURE", 1}, {"VEHICLE", 2}, {"LOCATION", 3},
                                    {"ITEM", 4},     {"TRIGGER", 5}, {"SCRIPT", 6}};

}  // namespace

const KeywordTable kBehaviourWords{kBehaviours};
const KeywordTable kMoveCapWords{kMoveCaps};
const KeywordTable kItemTypeWords{kItemTypes};
const KeywordTable kLocationTypeWords{kLocationTypes};
const KeywordTable kEntryModeWords{kEntryModes};
const KeywordTable kPowerTypeWords{kPowerTypes};
const KeywordTable kSpellEffectWords{kSpellEffects};
const KeywordTable kColourWords{kColours};
const KeywordTable kResultKindWords{kResultKinds};
const KeywordTable kSecurityWords{kSecurities};
const KeywordTable kObjectKindWords{kObjectKinds};

}  // namespace vantor
