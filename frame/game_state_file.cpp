/*
 * Keeps the name of the last loaded save in a small key file at kGameStatePath. Saving writes a
 * header and, when a name is known, one LOADNAME line, then commits the file and removes leftover
 * temporaries. Loading treats a missing file as success with the name untouched. Each LOADNAME
 * line replaces the name, and one that fails is reported and skipped, keeping the earlier value.
 */
#include "frame/game_state_file.h"

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/file_ops.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "persist/save_slots.h"

namespace vantor {

bool SaveGameState(const std::optional<std::string>& lastLoadName) {
    TextFileWriter file;
    file.Write("KORVELSTANDARD DATA V1\n\n");
    if (lastLoadName) {
        // A line end inside the name would start a key line of its own.
        const std::string_view name(*lastLoadName);
        // The name is cut at its first CR or LF: "a\nb" is written as "a".
        const std::string_view line = name.substr(0, name.find_first_of("\r\n"));
        file.Printf("LOADNAME: %.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (!file.Commit(kGameStatePath)) {
        ConsolePrintf("ERROR (SaveGameState): Could not open %s (%s)", kGameStatePath, SystemErrorText().c_str());
        return false;
    }
    // Only reached after a successful commit.
    RemoveLeftoverTemporaries(kGameStatePath);
    return true;
}

bool LoadGameState(std::optional<std::string>& lastLoadName) {
    CTextDataFile file;
    FileStatus status;
    if (!file.Open(kGameStatePath, &status)) {
        if (status == FileStatus::kMissing) return true;
        ConsolePrintf("ERROR (LoadGameState): Could not open %s", kGameStatePath);
        return false;
    }
    while (const auto key = file.NextKey()) {
        if (key != "LOADNAME:") continue;
        file.File()->SkipSpaces(8);
        const std::optional<std::string_view> name = file.ReadLine();
        // The name is later joined to the save directory: it must stay a name.
        std::optional<std::string> stored = lastLoadName;
        if ((name && SaveNameProblem(*name)) || !UpdateAllocString(&stored, name)) {
            ConsolePrintf("ERROR (LoadGameState LOADNAME): Failed");
            continue;
        }
        lastLoadName = std::move(stored);
    }
    return true;
}

}  // namespace vantor
