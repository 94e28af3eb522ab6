// Writers of the numeric lists, in the forms the list readers read back. Every
// number is written in decimal with a blank after it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <string_view>

#include "datafile/byte_word_lists.h"
#include "datafile/text_file_io.h"

namespace vantor {

// A text as it can stand on one line of a data file: line breaks and NUL
// bytes dropped, and, for a quoted text, double quotes too (the reader ends
// the text at the first one).
std::string TextForLine(std::string_view text, bool quoted);

// "n v1 v2 ... \n", read back by ReadSizedWordArray. No file or no values
// prints "ERROR (WriteSizedWordArray): Missing or invalid parameter(s)" and
// writes nothing.
bool WriteSizedWordArray(TextFileWriter* file, std::span<const uint16_t> values);
// "<prefix>v1 v2 ... \n" without the count (the prefix is the key, e.g.
// "SPELLS: "); an empty list writes no line at all. No file or no list prints
// "ERROR (WriteSizedWordArraySW): Missing or invalid parameter(s)".
bool WriteSizedWordArraySW(TextFileWriter* file, const CWordList* list, std::string_view prefix);
// "<key>: n; p v; p v\n" with every non-zero position, read back by NextKey
// and LoadCreateBListOpenFile.
bool SaveByteList(TextFileWriter* file, std::string_view key, const CByteList* list);

}  // namespace vantor
