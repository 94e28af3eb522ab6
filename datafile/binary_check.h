// Telling a text data file from binary data. A file of random bytes reads as
// an empty file of unknown keys, which silently leaves every value at its
// default; the readers say so once instead.
#pragma once

#include <string_view>

namespace vantor {

// True when the text holds a NUL byte or is mostly bytes that text files do
// not use (control characters other than line ends and tabs, or bytes of
// 128 and above).
bool LooksBinary(std::string_view text);

}  // namespace vantor
