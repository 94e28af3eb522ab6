/*
 * Converts between the engine's single-byte Windows-1252 text and UTF-8. Bytes 0x80–0x9F go
 * through the k80 table, where a 0 entry marks an unassigned byte, and the other printable bytes
 * equal their code points. Cp1252ToUtf8 maps each byte and appends it with AppendUtf8.
 * Utf8ToCp1252 decodes each UTF-8 sequence and maps it back with UnicodeToCp1252.
 */
#include "platform/text_encoding.h"

#include <array>

namespace plat::detail {

namespace {

// Indexed by byte minus 0x80, and searched in reverse by UnicodeToCp1252.
constexpr std::array<char16_t, 32> k80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte < 0x20 || byte == 0x7F) return 0;
    if (byte >= 0x80 && byte < 0xA0) return k80[byte - 0x80];
    return byte;
}

unsigned char UnicodeToCp1252(char32_t cp) {
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // Checked before the table search, since code point 0 would otherwise match the first zero
    // entry of k80 and come back as an unassigned byte.
    if (cp == 0) return 0;
    for (size_t i = 0; i < k80.size(); ++i) {
        if (k80[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

// Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes (line breaks, tabs) pass through unchanged.
        char32_t cp = byte < 0x20 || byte == 0x7F ? byte : Cp1252ToUnicode(byte);
        // Only the unassigned 0x80–0x9F bytes reach 0 here, and they become '?'; a zero byte
        // itself is kept as a zero.
        if (cp == 0 && byte != 0) cp = U'?';
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the count of continuation bytes: 110xxxxx gives one,
        // 1110xxxx two and 11110xxx three. A continuation byte, or 0xF8 and above, gives 4 and is
        // skipped.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
        // For a multi-byte lead this rejects a sequence whose last byte would fall past the end;
        // the added 1 means a plain ASCII byte is never rejected.
        if (extra > 3 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            ++i;  // malformed lead byte or cut-off sequence
            continue;
        }
        // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one to three continuations.
        // Example: C3 A9 gives 0x03, then (0x03<<6)|0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so each stray continuation byte after it is then dropped
        // as a malformed lead.
        if (!ok) {
            ++i;
            continue;
        }
        i += extra + 1;
        // Control characters are copied as they are, matching what Cp1252ToUtf8 lets through.
        if (cp < 0x20 || cp == 0x7F) {
            out += static_cast<char>(cp);
            continue;
        }
        unsigned char byte = UnicodeToCp1252(cp);
        if (byte) out += static_cast<char>(byte);
        else if (replacement) out += replacement;
    }
    return out;
}

}  // namespace plat::detail
