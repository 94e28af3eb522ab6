// The field readers of the data files, on an open file's cursor. Each one
// reads one scan format; the format is given beside it. Texts are views into
// the file's text: they stay valid until the file is closed, and a loader that
// keeps one copies it (std::string, or AllocString).
//
// Nothing here reads past the end of the current line, and every text is cut
// to kMaxValueLength characters (the cut part is consumed).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafile/scanner.h"

namespace vantor {

// Skips lines until one whose first token equals the key, leaving the rest of
// that line unread. Starts at the current position (a line already begun is
// finished first). Block comments ("/*" ... "*/" as first tokens) are honoured;
// a line is a comment only when its first token is exactly "#".
bool FindLine(Scanner& file, std::string_view key);

// "%[^\n]": the rest of the line, leading blanks included; none when the line
// ends here.
std::optional<std::string_view> ReadLine(Scanner& file);
// "%*[ ]%[^ \n]": at least one space (tabs do not count), then a word that
// ends at a space or the line end.
std::optional<std::string_view> ReadWord(Scanner& file);
// As ReadWord, but the spaces may be absent. A tab is neither skipped nor
// taken as the start of a word, so a tab after the key gives none.
std::optional<std::string_view> ReadWordLoose(Scanner& file);
// "%[^;\n]": the text up to a ";" or the end of the line.
std::optional<std::string_view> ReadToSemicolon(Scanner& file);
// "%*[ ;]%[^;\n]": the next entry of an entry list (entries separated by
// spaces and semicolons), up to the next ";" or the line end. None when the
// line has no more entries.
std::optional<std::string_view> ReadEntry(Scanner& file);

// "%*[ ]\"%[^\"]\"": at least one space, then a text in double quotes. None
// when the quotes are missing, empty or hold exactly "<NULL>". An opening
// quote that the line does not close is malformed: the value is none, the
// rest of the line is consumed, and *malformed (if given) is set. It is also
// set when the value is missing altogether; "" and "<NULL>" are well formed.
std::optional<std::string> ReadQuotedString(Scanner& file, bool* malformed = nullptr);
// ReadWord, as an owned copy.
std::optional<std::string> ReadWordString(Scanner& file);

// "%hu", "%hd", "%d", and "%hu" kept to its low byte. Leading blanks are
// skipped, line ends are not.
std::optional<uint16_t> ReadUShort(Scanner& file);
std::optional<int16_t> ReadShort(Scanner& file);
std::optional<int> ReadInt(Scanner& file);
std::optional<uint8_t> ReadByteValue(Scanner& file);

// Tries key + ":%*[ ]%[^\n]" at the start of each line from the current
// position: the line must begin with the key and a colon, then at least one
// space and some text. Gives that text. The file is rewound to its beginning
// afterwards in every case.
std::optional<std::string_view> FindKeyValue(Scanner& file, std::string_view key);

// An owned copy of a text; none for none. Out of memory prints
// "ERROR (AllocString): Could not allocate memory" and gives none.
std::optional<std::string> AllocString(std::optional<std::string_view> text);
// Replaces the slot's text with a copy of the text. A missing slot or text
// prints "ERROR (UpdateAllocString): Missing parameter(s)" and fails.
bool UpdateAllocString(std::optional<std::string>* slot, std::optional<std::string_view> text);

// "DATA%d\<name>" for a scenario; none when the name is not a plain file name
// (IsPlainFileName of dir_utils.h) or the path would exceed kMaxPathLength.
std::optional<std::string> ScenarioFilePath(uint16_t scenarioId, std::string_view name);

}  // namespace vantor
