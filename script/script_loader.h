// Loading scripts: the body after a "SCRIPT:" key, whole script files and
// numbered scripts of a scenario.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "datafile/scanner.h"
#include "datafile/text_data_file.h"
#include "script/script_command.h"

namespace vantor {

// Reads a script body from just after its "SCRIPT:" key (the size comes
// first, on that line or a later one) up to "END" or the end of the file.
// Errors are printed and give none. The caller keeps the file.
std::unique_ptr<ScriptList> LoadScriptList(Scanner& file, uint16_t scenarioId);
// The same on the current file of a data-file reader (a script embedded in
// another definition file).
std::unique_ptr<ScriptList> LoadScriptList(CTextDataFile& file, uint16_t scenarioId);
// A whole file: skips to its "SCRIPT:" line and loads the body. A file that
// cannot be read or has no "SCRIPT:" line gives none without a message.
std::unique_ptr<ScriptList> LoadScriptFile(std::string_view path, uint16_t scenarioId);
// "DATA<scenario>\script<number>.dat".
std::unique_ptr<ScriptList> LoadScriptByID(uint16_t scenarioId, uint16_t scriptNumber);
// Frees the list and its records; none is accepted.
inline void FreeScriptList(std::unique_ptr<ScriptList>& list) { list.reset(); }

}  // namespace vantor
