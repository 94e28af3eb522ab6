/*
 * Reads and writes the small keyed text files that hold scenario and save versions. Both readers
 * go through WordAfter, which scans a file for one key and returns the word that follows it. The
 * writer builds the whole file in memory, commits it in one step, and prints a console error line
 * when the commit fails.
 */
#include "persist/version_file.h"

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/field_readers.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"

namespace vantor {
namespace {

// Only the first occurrence of the key counts. A file that cannot be opened, lacks the key, or has
// no word after it yields nothing.
std::optional<std::string> WordAfter(std::string_view path, std::string_view key) {
    CTextDataFile file;
    if (!file.Open(path)) return std::nullopt;
    while (const auto token = file.NextKey()) {
        if (*token != key) continue;
        if (const auto word = file.ReadWord()) return std::string(*word);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadScenarioSaveVersion(uint16_t scenarioId) {
    // When ScenarioFilePath gives no path, no file is opened and the result is empty.
    const auto path = ScenarioFilePath(scenarioId, "version.dat");
    return path ? WordAfter(*path, "SAVE:") : std::nullopt;
}

bool SaveVersionFile(std::string_view dir, std::string_view version) {
    const std::string path = std::string(dir) + "\\version.dat";
    TextFileWriter file;
    // The header line and the "MAIN:" key come before the version, so ReadVersionFile finds the
    // version as the word after that key.
    file.Write("KORVELSTANDARD DATA V1\n\nMAIN: ");
    file.Write(version);
    file.Write("\n");
    if (!file.Commit(path)) {
        ConsolePrintf("ERROR (SaveVersionFile): Could not open %s (%s)", path.c_str(), SystemErrorText().c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ReadVersionFile(std::string_view dir) {
    return WordAfter(std::string(dir) + "\\version.dat", "MAIN:");
}

}  // namespace vantor
