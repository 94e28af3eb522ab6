// The keyword vocabularies of the definition files: each maps whole,
// case-sensitive words to values, reads any other word as a decimal number
// (so files may give the value itself), and gives the keyword back for
// messages and written files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

struct Keyword {
    std::string_view word;
    uint16_t value;
    // False for a display name that the writer gives but the reader does not take.
    bool readable = true;
};

class KeywordTable {
public:
    template <size_t N>
    constexpr KeywordTable(const Keyword (&entries)[N]) : entries_(entries) {}

    // The value of a keyword; none for any other word.
    std::optional<uint16_t> Find(std::string_view word) const;
    // The value of a keyword, else the word's decimal value (0 when it has none).
    uint16_t Read(std::string_view word) const;
    // The keyword of a value; none when the value has no name.
    std::optional<std::string_view> Write(uint16_t value) const;
    // The keyword of a value, else the value as a decimal number.
    std::string WriteOrNumber(uint16_t value) const;
    std::span<const Keyword> Entries() const { return entries_; }

private:
    std::span<const Keyword> entries_;
};

// Creature and NPC behaviour states ("HOSTILE" 3 ...; 13 is written "TEST").
extern const KeywordTable kBehaviourWords;
// Movement capabilities ("BLOCKED" 1 ... "WATER" 6).
extern const KeywordTable kMoveCapWords;
// Item types ("CURRENCY" 1 ... "SCRIPT" 17).
extern const KeywordTable kItemTypeWords;
// Location types ("NORMAL" 1, "UP" 2, "DOWN" 3, "UPDOWN" 5, "SIGN" 6).
extern const KeywordTable kLocationTypeWords;
// Location entry modes ("NORMAL" 1 ... "ENTERBORDER" 5).
extern const KeywordTable kEntryModeWords;
// Special power types ("LPARALYZE" 1 ... "SCRIPT" 13).
extern const KeywordTable kPowerTypeWords;
// Spell effects of items ("LIGHT" 1 ... "SCRIPT" 9).
extern const KeywordTable kSpellEffectWords;
// Effect colours ("NONE" 0, "WHITE" 3 ... "TEST" 11).
extern const KeywordTable kColourWords;
// Result kinds of offers, gifts and stores ("ITEM" 1 ... "ATTRIB" 5).
extern const KeywordTable kResultKindWords;
// Container security ("SAFE" 101, "UNSAFE" 102).
extern const KeywordTable kSecurityWords;
// Object kinds ("CREATURE" 1, "VEHICLE" 2, "LOCATION" 3, "ITEM" 4, "TRIGGER" 5, "SCRIPT" 6).
extern const KeywordTable kObjectKindWords;

}  // namespace vantor
