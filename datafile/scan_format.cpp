/*
 * Interprets a scanf-like format against a Scanner and stores each converted field through a typed
 * pointer. ScanTargets walks the format, matching blanks and literal characters directly. Each '%'
 * conversion is parsed by ParseSpec into a Spec and read from the Scanner. Store, StoreText or
 * StoreInteger then writes the value into the next unsuppressed target. The first read or store
 * that fails ends the scan; earlier targets stay written, and their count is the result.
 */
#include "datafile/scan_format.h"

#include <cassert>

namespace vantor {

namespace {

enum class Length { kNone, kShort, kChar, kLong };

// One conversion ("%5hd", "%[^;]"), parsed from the format.
struct Spec {
    bool suppress = false;
    size_t width = 0;  // 0: none given
    Length length = Length::kNone;
    char conversion = 0;
    CharSet set;  // for '['
};

// Parses "%[*][width][h|hh|l|ll]conv" starting after the '%'. Returns false
// for a malformed conversion.
bool ParseSpec(std::string_view format, size_t& i, Spec& spec) {
    if (i < format.size() && format[i] == '*') spec.suppress = true, ++i;
    for (; i < format.size() && IsDigit(format[i]); ++i)
        if (spec.width < 100000) spec.width = spec.width * 10 + static_cast<size_t>(format[i] - '0');
    if (i < format.size() && format[i] == 'h') {
        spec.length = Length::kShort, ++i;
        if (i < format.size() && format[i] == 'h') spec.length = Length::kChar, ++i;
    } else if (i < format.size() && format[i] == 'l') {
        spec.length = Length::kLong, ++i;
        // "ll" folds into the same kLong as "l".
        if (i < format.size() && format[i] == 'l') ++i;
    }
    if (i >= format.size()) return false;
    spec.conversion = format[i++];
    if (spec.conversion != '[') return true;
    // "]" right after "[" or "[^" belongs to the set; "a-z" is a range.
    const bool negate = i < format.size() && format[i] == '^';
    if (negate) ++i;
    CharSet set;
    const size_t first = i;
    for (; i < format.size() && (format[i] != ']' || i == first); ++i) {
        const char c = format[i];
        // A '-' forms a range only between two characters; placed first or just before the closing
        // ']' it is taken literally. E.g. "a-c" adds a, then a..c by byte value, then skips c.
        if (c == '-' && i > first && i + 1 < format.size() && format[i + 1] != ']') {
            for (int x = static_cast<unsigned char>(format[i - 1]); x <= static_cast<unsigned char>(format[i + 1]); ++x)
                set.Add(static_cast<char>(x));
            ++i;
            continue;
        }
        set.Add(c);
    }
    // A set with no closing ']' makes the whole conversion malformed.
    if (i >= format.size()) return false;
    ++i;  // the closing ']'
    if (negate) {
        CharSet inverted;
        // Negation complements the finished set over all 256 byte values.
        for (int x = 0; x < 256; ++x)
            if (!set.Has(static_cast<char>(x))) inverted.Add(static_cast<char>(x));
        set = inverted;
    }
    spec.set = set;
    return true;
}

template <typename T>
bool Store(const ScanTarget& target, T value) {
    // get_if needs the exact pointer type, so an int16_t* given for %d does not match; in release
    // builds the false return stops the scan.
    if (auto* p = std::get_if<T*>(&target)) {
        **p = value;
        return true;
    }
    assert(!"Scan: target type does not match the format");
    return false;
}

bool StoreText(const ScanTarget& target, std::string_view text) {
    // A string_view target points into the scanned text and is valid only while that text is; a
    // std::string target copies.
    if (auto* p = std::get_if<std::string_view*>(&target)) {
        **p = text;
        return true;
    }
    if (auto* p = std::get_if<std::string*>(&target)) {
        (*p)->assign(text);
        return true;
    }
    assert(!"Scan: text field needs a std::string or std::string_view");
    return false;
}

bool StoreInteger(const ScanTarget& target, const Spec& spec, int64_t v) {
    const bool isUnsigned = spec.conversion == 'u';
    switch (spec.length) {
    case Length::kNone:
        return isUnsigned ? Store<uint32_t>(target, UnsignedField(v)) : Store<int>(target, SignedField(v));
    case Length::kShort:
        return isUnsigned ? Store<uint16_t>(target, static_cast<uint16_t>(UnsignedField(v)))
                          : Store<int16_t>(target, static_cast<int16_t>(SignedField(v)));
    case Length::kChar:
        // Both %hhd and %hhu store through a uint8_t target.
        return Store<uint8_t>(target, static_cast<uint8_t>(isUnsigned ? UnsignedField(v) : SignedField(v)));
    case Length::kLong:
        // %ld and %lld store an int64_t whether the conversion is d or u.
        return Store<int64_t>(target, v);
    }
    return false;
}

}  // namespace

int ScanTargets(Scanner& in, std::string_view format, std::span<const ScanTarget> targets) {
    // start is the origin for %n counts.
    const size_t start = in.Pos();
    int stored = 0;
    size_t next = 0;
    for (size_t i = 0; i < format.size();) {
        const char f = format[i];
        if (IsWhite(f)) {
            in.SkipBlanks();
            ++i;
            continue;
        }
        if (f != '%' || (i + 1 < format.size() && format[i + 1] == '%')) {
            i += f == '%' ? 2 : 1;
            // As in C, blanks before a literal '%' are skipped.
            if (f == '%') in.SkipBlanks();
            if (!in.Accept(f)) return stored;
            continue;
        }
        ++i;
        Spec spec;
        if (!ParseSpec(format, i, spec)) {
            assert(!"Scan: malformed format");
            return stored;
        }
        const ScanTarget* target = nullptr;
        if (!spec.suppress) {
            if (next >= targets.size()) {
                assert(!"Scan: more fields than targets");
                return stored;
            }
            target = &targets[next++];
        }
        const size_t max = spec.width ? spec.width : kMaxValueLength;
        const bool dropRest = spec.width == 0;
        bool ok = true;
        switch (spec.conversion) {
        case 'd':
        case 'u': {
            int64_t v;
            if (!in.Integer(v)) return stored;
            if (target) ok = StoreInteger(*target, spec, v);
            break;
        }
        case 'f':
        case 'e':
        case 'g': {
            double v;
            if (!in.Real(v)) return stored;
            if (target) ok = spec.length == Length::kLong ? Store<double>(*target, v)
                                                          : Store<float>(*target, static_cast<float>(v));
            break;
        }
        case 's': {
            // %s skips leading blanks, while %[ below does not, as in C.
            in.SkipBlanks();
            static constexpr CharSet kNonWhite = CharSet::AllBut(" \t\n\v\f\r");
            const std::string_view text = in.Take(kNonWhite, max, dropRest);
            // An empty run counts as a mismatch and ends the scan.
            if (text.empty()) return stored;
            if (target) ok = StoreText(*target, text);
            break;
        }
        case '[': {
            const std::string_view text = in.Take(spec.set, max, dropRest);
            if (text.empty()) return stored;
            if (target) ok = StoreText(*target, text);
            break;
        }
        case 'c': {
            // %c skips no blanks and takes the next character as is, but fails at the line end.
            if (in.AtLineEnd()) return stored;
            const char c = static_cast<char>(in.Peek());
            in.SetPos(in.Pos() + 1);
            if (target) ok = Store<char>(*target, c);
            break;
        }
        case 'n':
            if (target) {
                if (!Store<int>(*target, static_cast<int>(in.Pos() - start))) return stored;
                // continue bypasses the ++stored at the end of the loop, so %n never adds to the
                // result; a suppressed %n reaches break and does nothing.
                continue;  // %n is not counted
            }
            break;
        default:
            assert(!"Scan: unsupported conversion");
            return stored;
        }
        if (!ok) return stored;
        if (target) ++stored;
    }
    return stored;
}

}  // namespace vantor
