/*
 * Moves a position through a viewed text and reads data-file fields from it: skips over spaces,
 * blanks, white space and lines, runs of tokens and character sets, and decimal integers and
 * reals. Each loop compares the position with the text size before reading a byte. The narrow
 * numeric reads share one parse: Integer yields a saturated 64-bit value, and SignedField or
 * UnsignedField then narrows it.
 */
#include "datafile/scanner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vantor {

// SkipWhitespace crosses line ends before Integer skips its own blanks, so "\n -12x" gives -12;
// text with no digit after an optional sign gives 0.
int AtoiValue(std::string_view text) {
    Scanner s(text);
    s.SkipWhitespace();
    int64_t v = 0;
    return s.Integer(v) ? SignedField(v) : 0;
}

bool Scanner::Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
}

size_t Scanner::SkipSpaces(size_t max) {
    size_t n = 0;
    while (n < max && pos_ < text_.size() && text_[pos_] == ' ') ++pos_, ++n;
    return n;
}

size_t Scanner::SkipBlanks() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    return pos_ - start;
}

void Scanner::SkipWhitespace() {
    while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
}

void Scanner::SkipLine() {
    if (AtEnd()) return;
    // The position lands after the newline when there is one, otherwise at the end of the text.
    const void* nl = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
    pos_ = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text_.data()) + 1 : text_.size();
}

std::string_view Scanner::Token(size_t max) {
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsWhite(text_[pos_])) ++pos_;
    // Only the returned view is cut: pos_ has already moved over the whole run, so a 600-byte word
    // read with max 511 leaves the cursor after all 600 bytes.
    return text_.substr(start, std::min(pos_ - start, max));
}

std::string_view Scanner::Take(const CharSet& set, size_t max, bool dropRest) {
    const size_t start = pos_;
    size_t end = pos_;
    // Without dropRest the loop itself stops after max bytes and leaves the rest unread; with it,
    // the loop runs to the end of the run and only the view is cut.
    while (end < text_.size() && text_[end] != '\n' && set.Has(text_[end]) &&
           (dropRest || end - start < max))
        ++end;
    pos_ = end;
    return text_.substr(start, std::min(end - start, max));
}

std::string_view Scanner::RestOfLine(size_t max) {
    const size_t start = pos_;
    const void* nl = AtEnd() ? nullptr : std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
    // Stops on the newline, not after it, so AtLineEnd holds afterwards and SkipLine or FinishLine
    // consumes the line end.
    pos_ = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text_.data()) : text_.size();
    return text_.substr(start, std::min(pos_ - start, max));
}

bool Scanner::Integer(int64_t& value) {
    SkipBlanks();
    size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    if (p >= text_.size() || !IsDigit(text_[p])) return false;
    uint64_t v = 0;
    constexpr uint64_t kLimit = uint64_t{INT64_MAX} + 1;  // magnitude of INT64_MIN
    // Saturates at kLimit; the bounds are constants, so no division per digit.
    for (; p < text_.size() && IsDigit(text_[p]); ++p) {
        const unsigned d = static_cast<unsigned>(text_[p] - '0');
        // kLimit / 10 is 922337203685477580 and kLimit % 10 is 8, so "9223372036854775808" reaches
        // exactly kLimit and any further digit keeps it there; the sign then maps kLimit to
        // INT64_MIN or INT64_MAX.
        v = v > kLimit / 10 || (v == kLimit / 10 && d > kLimit % 10) ? kLimit : v * 10 + d;
    }
    pos_ = p;
    if (negative) value = v >= kLimit ? INT64_MIN : -static_cast<int64_t>(v);
    else value = v >= kLimit ? INT64_MAX : static_cast<int64_t>(v);
    return true;
}

bool Scanner::Real(double& value) {
    SkipBlanks();
    size_t p = pos_;
    // from_chars takes no plus sign; the minus sign it handles itself.
    if (p + 1 < text_.size() && text_[p] == '+' && text_[p + 1] != '-') ++p;
    const char* first = text_.data() + p;
    const char* last = text_.data() + text_.size();
    double v = 0;
    // On result_out_of_range, end still marks the end of the matched number, so pos_ moves past it
    // as on success.
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::invalid_argument) return false;
    if (ec == std::errc::result_out_of_range) {
        // Overflow gives infinity and underflow zero, with the number's sign.
        v = std::strtod(std::string(first, end).c_str(), nullptr);
    }
    pos_ = static_cast<size_t>(end - text_.data());
    value = v;
    return true;
}

std::optional<int> Scanner::Int() {
    int64_t v;
    if (!Integer(v)) return std::nullopt;
    return SignedField(v);
}

std::optional<int16_t> Scanner::Short() {
    int64_t v;
    if (!Integer(v)) return std::nullopt;
    // The 32-bit value is then cut to 16 bits, so "40000" stores -25536.
    return static_cast<int16_t>(SignedField(v));
}

std::optional<uint16_t> Scanner::UShort() {
    int64_t v;
    if (!Integer(v)) return std::nullopt;
    // "-1" becomes 4294967295 in UnsignedField and 65535 here.
    return static_cast<uint16_t>(UnsignedField(v));
}

std::optional<uint8_t> Scanner::Byte() {
    int64_t v;
    if (!Integer(v)) return std::nullopt;
    // Only the low byte is kept: "300" gives 44.
    return static_cast<uint8_t>(UnsignedField(v));
}

}  // namespace vantor
