// The line scanner of the rules configuration and the number conversions its
// keys use. The file has its own syntax: the key runs from the start of the
// line to the first ':' (leading blanks belong to the key), and the value is
// either a double-quoted text after at least one space or the rest of the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantor {

// Keys and values longer than these are cut; the scanner still reads the whole
// line, so a long line never spills into the next one.
constexpr size_t kConfigKeyMax = 511;
constexpr size_t kConfigValueMax = 2047;

struct ConfigLine {
    std::string key;             // empty: the line has no key
    std::string value;           // empty: no value (or an empty pair of quotes)
    bool unclosedQuote = false;  // a quoted value that the line ended before closing
};

class ConfigScanner {
public:
    explicit ConfigScanner(std::FILE* file) : file_(file) {}
    // Reads the next line; false at the end of the file.
    bool Next(ConfigLine& line);

private:
    int Get();  // one character; CR LF (and a CR before the end) read as LF

    std::FILE* file_;
};

// Decimal conversion of a whole value: leading blanks, an optional sign,
// digits; anything else gives 0. Saturates far beyond every target width
// instead of overflowing, so range checks see the intended magnitude.
int64_t DecimalValue(std::string_view text);

// Reads the parts of a value one by one, as a "%d %s"-style scan would: each
// item skips leading blanks; a number needs at least one digit.
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : text_(text) {}
    bool Number(int64_t& out);
    bool Word(std::string_view& out);

private:
    void SkipBlanks();

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace vantor
