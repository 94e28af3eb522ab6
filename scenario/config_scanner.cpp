/*
 * Reads the rules configuration one line at a time through Get, which folds CR LF into LF, and
 * splits each line into key and value. DecimalValue and ValueReader then convert values with
 * ParseInteger, which saturates instead of overflowing.
 */
#include "scenario/config_scanner.h"

namespace vantor {

namespace {

// Far beyond every target width; digits past it no longer change the value.
constexpr int64_t kSaturation = 1'000'000'000'000'000'000;

// A space, or one of tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and digits at text[pos]; advances pos past them when there is a digit.
bool ParseInteger(std::string_view text, size_t& pos, int64_t& out) {
    size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    // A sign without a digit after it fails and leaves pos where it was.
    if (p >= text.size() || !IsDigit(text[p])) return false;
    int64_t v = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p)
        v = v >= kSaturation / 10 ? kSaturation : v * 10 + (text[p] - '0');
    out = negative ? -v : v;
    pos = p;
    return true;
}

}  // namespace

int ConfigScanner::Get() {
    const int c = std::fgetc(file_);
    if (c != '\r') return c;
    const int next = std::fgetc(file_);
    // A lone CR before another character is pushed back and returned as itself, so it ends up in
    // the key or value.
    if (next == '\n' || next == EOF) return '\n';
    std::ungetc(next, file_);
    return c;
}

bool ConfigScanner::Next(ConfigLine& line) {
    line.key.clear();
    line.value.clear();
    line.unclosedQuote = false;
    int c = Get();
    if (c == EOF) return false;
    // Without a ':', the whole line becomes the key and the value stays empty.
    for (; c != EOF && c != '\n' && c != ':'; c = Get())
        if (line.key.size() < kConfigKeyMax) line.key.push_back(static_cast<char>(c));
    if (c == ':') {
        c = Get();
        bool spaced = false;
        for (; c == ' '; c = Get()) spaced = true;
        // Without a space before it, a quote is kept as part of an ordinary value.
        if (spaced && c == '"') {
            // The quoted text must close on its own line: an unclosed quote
            // would otherwise take the following lines as its value.
            for (c = Get(); c != EOF && c != '\n' && c != '"'; c = Get())
                if (line.value.size() < kConfigValueMax) line.value.push_back(static_cast<char>(c));
            if (c != '"') {
                line.value.clear();
                line.unclosedQuote = true;
            }
        } else {
            for (; c != EOF && c != '\n'; c = Get())
                if (line.value.size() < kConfigValueMax) line.value.push_back(static_cast<char>(c));
        }
    }
    while (c != EOF && c != '\n') c = Get();
    return true;
}

int64_t DecimalValue(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    int64_t v = 0;
    // Text after the digits is ignored: " 12abc" gives 12 and "abc" gives 0.
    ParseInteger(text, pos, v);
    return v;
}

void ValueReader::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool ValueReader::Number(int64_t& out) {
    SkipBlanks();
    return ParseInteger(text_, pos_, out);
}

bool ValueReader::Word(std::string_view& out) {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    out = text_.substr(start, pos_ - start);
    // False only at the end of the text, since blanks were skipped first.
    return !out.empty();
}

}  // namespace vantor
