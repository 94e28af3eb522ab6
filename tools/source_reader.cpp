/*
 * Splits source lines into words and reads a word as a bounded integer, turning any failure into a
 * SourceError whose text begins with the file name and line number.
 */
#include "tools/source_reader.h"

#include <charconv>

#include "tools/tool_main.h"

namespace vantor::tools {

// Only blanks and tabs separate words, so a trailing carriage return stays in the last word, and
// runs of separators give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

void SourceReader::FailAt(int line, const std::string& text) const {
    throw SourceError(file_ + ":" + std::to_string(line) + ": " + text);
}

int SourceReader::Number(std::string_view word, int min, int max, const std::string& what) const {
    int value = 0;
    // from_chars accepts a leading '-' but no '+' or spaces, and the whole word must be used:
    // "12x" fails, as does "300" when max is 255.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max)
        Fail(what + " must be a number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" +
             std::string(word) + "'");
    return value;
}

}  // namespace vantor::tools
