// A bounded cursor over the text of a data file (or over one value taken from
// it). Every read stops at its buffer size and at the end of its line unless it
// says otherwise, so a broken or hostile file can cut a field short but never
// run a read past its buffer or into the next line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Field limits of the data files, in characters (buffers hold one more).
// Paths have theirs in dir_utils.h (kMaxPathLength).
constexpr size_t kMaxKeyLength = 511;
constexpr size_t kMaxValueLength = 2047;

// White space as the scan formats see it; a blank is white space that does not
// end the line.
constexpr bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool IsBlank(char c) { return c != '\n' && IsWhite(c); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A set of bytes, for the "%[...]" fields.
class CharSet {
public:
    constexpr CharSet() = default;
    static constexpr CharSet Of(std::string_view chars) {
        CharSet set;
        for (char c : chars) set.Add(c);
        return set;
    }
    static constexpr CharSet AllBut(std::string_view chars) {
        CharSet set = Of(chars);
        for (auto& word : set.bits_) word = ~word;
        return set;
    }
    constexpr void Add(char c) {
        const auto u = static_cast<unsigned char>(c);
        bits_[u >> 6] |= uint64_t{1} << (u & 63);
    }
    constexpr bool Has(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return (bits_[u >> 6] >> (u & 63)) & 1;
    }

private:
    std::array<uint64_t, 4> bits_{};
};

// Stores of scanned integers into fields, the way the formats narrow them:
// signed fields saturate at 32 bits, unsigned ones wrap like an unsigned
// conversion ("-1" is the largest value), and both are then cut to the field.
constexpr int32_t SignedField(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
constexpr uint32_t UnsignedField(int64_t v) {
    constexpr int64_t kMax = UINT32_MAX;
    return static_cast<uint32_t>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

// Decimal value of a word the way the engine converts words: leading white
// space, an optional sign, digits; anything else gives 0. Saturates at 32 bits.
int AtoiValue(std::string_view text);

class Scanner {
public:
    Scanner() = default;
    explicit Scanner(std::string_view text) : text_(text) {}
    explicit Scanner(const char* text) : text_(text) {}
    // The scanner only views its text; a temporary would be gone at once.
    explicit Scanner(std::string&&) = delete;

    std::string_view Text() const { return text_; }
    size_t Pos() const { return pos_; }
    void SetPos(size_t pos) { pos_ = pos < text_.size() ? pos : text_.size(); }
    void Rewind() { pos_ = 0; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool AtLineEnd() const { return AtEnd() || text_[pos_] == '\n'; }
    bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }
    // The next byte, or -1 at the end.
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }

    // Consumes c when it is the next byte.
    bool Accept(char c);
    // Spaces only (tabs do not count), at most max; returns how many.
    size_t SkipSpaces(size_t max = SIZE_MAX);
    // Blanks: white space up to, not including, the line end.
    size_t SkipBlanks();
    // White space including line ends.
    void SkipWhitespace();
    // Everything up to and including the next line end, or to the end.
    void SkipLine();
    // To the start of the next line, unless already at a line start.
    void FinishLine() {
        if (!AtLineStart()) SkipLine();
    }

    // A run of non-white bytes (nothing skipped first). A longer run is cut at
    // max and its rest is consumed.
    std::string_view Token(size_t max);
    // A run of bytes from the set; never crosses a line end. With dropRest the
    // part beyond max is consumed and lost, otherwise it stays unread.
    std::string_view Take(const CharSet& set, size_t max, bool dropRest = true);
    // The rest of the line, without its line end, cut at max (the cut part is
    // consumed).
    std::string_view RestOfLine(size_t max = kMaxValueLength);

    // Blanks, an optional sign and decimal digits; saturates instead of
    // overflowing. Fails (reading nothing but the blanks) without a digit.
    bool Integer(int64_t& value);
    // Blanks, then a decimal floating-point number (also "inf" and "nan").
    bool Real(double& value);

    // The numeric fields of the formats: "%d", "%hd", "%hu", and "%hu" kept to
    // its low byte.
    std::optional<int> Int();
    std::optional<int16_t> Short();
    std::optional<uint16_t> UShort();
    std::optional<uint8_t> Byte();

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace vantor
