/*
 * Checks the keyword tables shared by the scenario loaders, together with their shorthand readers.
 * Read matches a whole word with case; otherwise it takes leading digits as a number, and
 * otherwise it gives 0. Write goes from a value back to its word.
 */
#include "scenario/def_keywords.h"

#include <gtest/gtest.h>

#include "scenario/encounter_table.h"
#include "scenario/power_def.h"

namespace vantor {
namespace {

TEST(DefKeywordsTest, ReadsWholeCaseSensitiveWordsElseNumbers) {
    struct Case {
        const KeywordTable* table;
        const char* word;
        uint16_t value;
    };
    // "hostile" and "HOSTILEX" give 0 because matches are whole-word and case-sensitive. "7x"
    // gives 7 from its leading digits. Behaviour "TEST" reads as 0 even though Write(13) gives
    // "TEST", while colour "TEST" reads as 11. "-1" wraps to 65535 in the 16-bit value.
    const Case cases[] = {
        {&kBehaviourWords, "MERCHANT", 12},   {&kBehaviourWords, "NONE", 0},
        {&kBehaviourWords, "hostile", 0},     {&kBehaviourWords, "HOSTILEX", 0},
        {&kBehaviourWords, "TEST", 0},        // a display name only
        {&kBehaviourWords, "9", 9},           {&kBehaviourWords, "7x", 7},
        {&kMoveCapWords, "WATER", 6},         {&kItemTypeWords, "ICONTAINER", 16},
        {&kItemTypeWords, "SCRIPT", 17},      {&kLocationTypeWords, "UPDOWN", 5},
        {&kEntryModeWords, "ENTERBORDER", 5}, {&kEntryModeWords, "NORMAL", 1},
        {&kPowerTypeWords, "TRANSFERHP", 10}, {&kSpellEffectWords, "REMOVE_MAPOBJ", 6},
        {&kColourWords, "TEST", 11},          {&kColourWords, "DGREY", 9},
        {&kResultKindWords, "ATTRIB", 5},     {&kSecurityWords, "UNSAFE", 102},
        {&kObjectKindWords, "TRIGGER", 5},    {&kObjectKindWords, "SCRIPT", 6},
        {&kObjectKindWords, "-1", 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.table->Read(c.word), c.value);
    }
}

TEST(DefKeywordsTest, WritesKeywordsOrNumbers) {
    // Write returns nullopt for a value with no word, and WriteOrNumber falls back to the decimal
    // number.
    EXPECT_EQ(kBehaviourWords.Write(13), "TEST");
    EXPECT_EQ(kBehaviourWords.Write(11), "CORNERED");
    EXPECT_EQ(kBehaviourWords.Write(10), std::nullopt);
    EXPECT_EQ(kBehaviourWords.WriteOrNumber(10), "10");
    EXPECT_EQ(kEntryModeWords.WriteOrNumber(3), "EXIT");
    EXPECT_EQ(kLocationTypeWords.Write(4), std::nullopt);
}

// The older readers of the rule tables and the effects file share the tables.
TEST(DefKeywordsTest, ShorthandReaders) {
    // The shorthand readers follow the same rules as Read: numbers pass through and a wrongly
    // cased word gives 0.
    EXPECT_EQ(PowerTypeValue("SCRIPT"), 13);
    EXPECT_EQ(PowerTypeValue("42"), 42);
    EXPECT_EQ(KindKeywordValue("LOCATION"), 3);
    EXPECT_EQ(KindKeywordValue("Location"), 0);
    EXPECT_EQ(MoveCapKeywordValue("UNBLOCKED"), 2);
}

}  // namespace
}  // namespace vantor
