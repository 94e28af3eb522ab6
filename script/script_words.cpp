/*
 * Maps script word texts to ScriptWord codes and back. The text table is generated from the same
 * list as the enum, so a code indexes it directly. The reverse index is built once, on the first
 * lookup.
 */
#include "script/script_words.h"

#include <string>
#include <unordered_map>

namespace vantor {
namespace {

// Entry 0 is empty so that kWordNone has no text and every other word sits at its own code.
constexpr std::string_view kWordTexts[] = {
    "",
#define VANTOR_WORD_TEXT(name, text) text,
    VANTOR_SCRIPT_WORDS(VANTOR_WORD_TEXT)
#undef VANTOR_WORD_TEXT
};
// Fails the build if the table and the enum ever hold different numbers of entries.
static_assert(std::size(kWordTexts) == kWordCount);

const std::unordered_map<std::string_view, ScriptWord>& WordIndex() {
    // Built on first use; the map is allocated and never freed.
    static const auto* index = [] {
        auto* m = new std::unordered_map<std::string_view, ScriptWord>;
        for (uint16_t i = 1; i < kWordCount; ++i) m->emplace(kWordTexts[i], static_cast<ScriptWord>(i));
        return m;
    }();
    return *index;
}

}  // namespace

ScriptWord LookupScriptWord(std::string_view text) {
    const auto& index = WordIndex();
    const auto it = index.find(text);
    return it == index.end() ? kWordNone : it->second;
}

// Codes at or beyond kWordCount, like kWordNone, give an empty text.
std::string_view ScriptWordText(ScriptWord word) { return word < kWordCount ? kWordTexts[word] : std::string_view(); }

}  // namespace vantor
