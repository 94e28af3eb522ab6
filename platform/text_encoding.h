// The engine's text is single bytes in Windows-1252; the desktop speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace plat::detail {

// Unicode code point of a Windows-1252 byte (0 for control bytes and the five
// unassigned ones).
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or 0 when Windows-1252 has none.
unsigned char UnicodeToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a byte become `replacement` (dropped when it is 0);
// malformed sequences are dropped.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace plat::detail
