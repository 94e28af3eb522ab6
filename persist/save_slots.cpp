/*
 * Keeps a scenario's working save and the player's named saves whole across interrupted runs by
 * building each change in a helper directory under "save" and moving it into place with renames.
 * Saving runs BeginWorkingSaveStage, then the caller fills the stage, then CommitWorkingSaveStage,
 * or AbandonWorkingSaveStage to drop it. Loading runs PrepareLoadDir (or BeginFreshWorkingSave for
 * a new game), then SwapInLoadDir, then DropPreviousWorkingSave on success or
 * RestorePreviousWorkingSave on failure. The shared state lives only on disk, in directories named
 * by WorkingName and SaveHelperDir. RecoverSaveDirs runs at the start of most of these calls and
 * finishes or clears what an interrupted call left behind.
 */
#include "persist/save_slots.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "console/console.h"
#include "datafile/combined_file.h"
#include "datafile/dir_utils.h"
#include "datafile/file_ops.h"
#include "persist/pc_file.h"
#include "persist/save_dat.h"

namespace vantor {

namespace {

// Scenario 12 gives "Default12", whose working save is "save\Default12".
std::string WorkingName(uint16_t scenarioId) { return "Default" + std::to_string(scenarioId); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Compares byte by byte through tolower; the cast to unsigned char keeps bytes above 127
    // inside the range tolower accepts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "Default12", "buffer3": a word followed by digits only.
bool IsWordAndNumber(std::string_view name, std::string_view word) {
    // The name must be longer than the word, so "Default" alone is no match. "default7" matches;
    // "Default7a" does not.
    if (name.size() <= word.size() || !EqualsNoCase(name.substr(0, word.size()), word)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(word.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool FileIsEmpty(const std::string& path) {
    uint64_t size = 0;
    // A file whose size cannot be read counts as not empty, so it is moved like any other file.
    return CFGetFileSize(path, size) && size == 0;
}

// Moves the files of a complete commit directory into the working save.
bool FinishCommit(const std::string& commit, const std::string& working) {
    std::vector<std::string> names;
    if (!ListDirectory(commit, ListKind::Files, names)) return false;
    for (const std::string& name : names) {
        const std::string from = commit + "\\" + name, to = working + "\\" + name;
        // An empty file marks a deletion: the working copy and the marker are both removed.
        if (FileIsEmpty(from)) {
            if (!RemoveFile(to) || !RemoveFile(from)) return false;
        } else if (!RenameReplaceFile(from, to)) {
            return false;
        }
    }
    // The commit directory goes only after every file has been handled. If a step fails, it stays
    // behind, and a later FinishCommit from RecoverSaveDirs sees only the files still left in it.
    return RemoveTree(commit);
}

// A named directory save left between its two renames gets its old copy back;
// an unfinished new copy is never taken for the save.
bool RecoverNamedSave(std::string_view name) {
    const std::string path = "save\\" + std::string(name);
    const std::string old = SaveHelperDir("old", name), fresh = SaveHelperDir("new", name);
    // If the old copy exists but the save does not, the run stopped between the two renames and
    // the old copy is restored. If both exist, the new copy was already in place and the old one
    // is a leftover.
    if (PathExists(old)) {
        if (!PathExists(path)) {
            if (!RenameNoReplace(old, path)) return false;
        } else if (!RemoveTree(old)) {
            return false;
        }
    }
    // A "new" directory could be partly copied, so it is always dropped.
    return RemoveTree(fresh);
}

}  // namespace

std::string WorkingSaveDir(uint16_t scenarioId) { return "save\\" + WorkingName(scenarioId); }

// ("commit", "Default12") gives "save\.commit-Default12".
std::string SaveHelperDir(std::string_view kind, std::string_view name) {
    return "save\\." + std::string(kind) + "-" + std::string(name);
}

bool HasCombinedExtension(std::string_view name) {
    // At least one character must come before ".cf".
    return name.size() > 3 && EqualsNoCase(name.substr(name.size() - 3), ".cf");
}

std::optional<std::string> SaveNameProblem(std::string_view name) {
    if (name.empty()) return "Save name is empty";
    // The ".cf" a combined save adds does not count against the length.
    const std::string_view bare = HasCombinedExtension(name) ? name.substr(0, name.size() - 3) : name;
    // Only the part before ".cf" is counted, so a 64-character name plus ".cf" passes.
    if (bare.size() > kMaxSaveNameLength) return "Save name is longer than 64 characters";
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 32 and 127.
        if (u < 32 || u == 127) return "Save name contains a control character";
        // Characters with a meaning in Windows paths.
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return std::string("Save name contains \"") + c + "\"";
    }
    if (name.find("..") != std::string_view::npos) return "Save name contains \"..\"";
    // A leading dot would let a name collide with the helper directories.
    if (name.front() == '.') return "Save name starts with \".\"";
    // The check is made on the bare name, so "Default3.cf" is refused as well.
    if (IsWordAndNumber(bare, "Default") || IsWordAndNumber(bare, "Buffer") || EqualsNoCase(bare, "game.dat"))
        return "Save name is reserved: " + std::string(name);
    return std::nullopt;
}

std::optional<SaveSource> FindNamedSave(std::string_view name) {
    // A refused name finds nothing and causes no recovery or lookup.
    if (SaveNameProblem(name)) return std::nullopt;
    // Only directory saves have "new" and "old" helpers; recovering first puts an interrupted copy
    // back before the existence check below.
    if (!HasCombinedExtension(name)) RecoverNamedSave(name);
    SaveSource source;
    source.name = std::string(name);
    source.path = "save\\" + source.name;
    // The name as given is tried first; a name given with ".cf" counts as combined.
    if (PathExists(source.path)) {
        source.combined = HasCombinedExtension(name);
        return source;
    }
    // "Keep" finds "save\Keep.cf" when there is no "save\Keep".
    source.path += ".cf";
    if (!PathExists(source.path)) return std::nullopt;
    source.combined = true;
    return source;
}

bool RecoverSaveDirs(uint16_t scenarioId) {
    const std::string name = WorkingName(scenarioId), working = WorkingSaveDir(scenarioId);
    const std::string commit = SaveHelperDir("commit", name), old = SaveHelperDir("old", name);
    // Stage and load directories left by an interrupted run are never complete, so they are
    // removed.
    bool ok = RemoveTree(SaveHelperDir("save", name));
    // Each step runs even after an earlier failure, because the call comes before "&& ok"; ok
    // collects every failure.
    ok = RemoveTree(SaveHelperDir("load", name)) && ok;
    // A load that was swapping saves: without a working save the previous one
    // is the good copy. With both, the previous one stays until the next load
    // replaces it, in case the newer one does not play.
    if (!PathExists(working) && PathExists(old)) ok = RenameNoReplace(old, working) && ok;
    ok = RemoveTree(SaveHelperDir("bad", name)) && ok;
    // A commit is finished only into an existing working save; without one it stays pending and
    // the result is false.
    if (PathExists(commit)) ok = DirectoryExists(working) && FinishCommit(commit, working) && ok;
    return ok;
}

bool BeginWorkingSaveStage(uint16_t scenarioId, std::string& stageDir) {
    if (!RecoverSaveDirs(scenarioId)) return false;
    stageDir = SaveHelperDir("save", WorkingName(scenarioId));
    // The stage starts empty, so only what the caller writes will reach the working save.
    return MakeFreshDir(stageDir);
}

bool CommitWorkingSaveStage(uint16_t scenarioId) {
    const std::string name = WorkingName(scenarioId);
    const std::string commit = SaveHelperDir("commit", name);
    // The rename is the moment the new state exists; what follows only moves
    // files and is finished by RecoverSaveDirs if it is cut short.
    if (!RenameNoReplace(SaveHelperDir("save", name), commit)) return false;
    // If moving the files fails, the commit directory stays behind for RecoverSaveDirs to finish.
    return FinishCommit(commit, WorkingSaveDir(scenarioId));
}

void AbandonWorkingSaveStage(uint16_t scenarioId) { RemoveTree(SaveHelperDir("save", WorkingName(scenarioId))); }

bool StoreNamedSave(uint16_t scenarioId, const std::string& savePath) {
    const std::string working = WorkingSaveDir(scenarioId);
    // Merges any pending commit before copying, so the named save gets the latest state.
    if (!RecoverSaveDirs(scenarioId)) {
        ConsolePrintf("ERROR (SaveNamedGame): Could not complete the working save %s", working.c_str());
        return false;
    }
    if (HasCombinedExtension(savePath)) {
        // A combined save is written straight to its path; leftover temporaries are cleared only
        // after it succeeds.
        if (CFCombineDirFiles(working, savePath)) {
            RemoveLeftoverTemporaries(savePath);
            return true;
        }
        ConsolePrintf("ERROR (SaveNamedGame): Failed to combine %s to %s", working.c_str(), savePath.c_str());
        return false;
    }
    // Takes the text after the first backslash, so "save\Keep" gives "Keep".
    const std::string name = savePath.substr(savePath.find('\\') + 1);
    const std::string fresh = SaveHelperDir("new", name), old = SaveHelperDir("old", name);
    // Clears helpers left by an interrupted run, putting the old copy back if it was the only one.
    if (!RecoverNamedSave(name)) {
        ConsolePrintf("ERROR (SaveNamedGame): Could not delete %s", old.c_str());
        return false;
    }
    if (!CopyDirFiles(working, fresh)) {
        RemoveTree(fresh);
        ConsolePrintf("ERROR (SaveNamedGame): Could not copy directory %s to %s", working.c_str(), savePath.c_str());
        return false;
    }
    const bool hadOld = PathExists(savePath);
    // The existing save is moved aside rather than deleted, so it can come back if the next rename
    // fails.
    if (hadOld && !RenameNoReplace(savePath, old)) {
        RemoveTree(fresh);
        ConsolePrintf("ERROR (SaveNamedGame): Could not delete %s", savePath.c_str());
        return false;
    }
    // On failure the old copy is renamed back and the partial new one is removed.
    if (!RenameNoReplace(fresh, savePath)) {
        if (hadOld) RenameNoReplace(old, savePath);
        RemoveTree(fresh);
        ConsolePrintf("ERROR (SaveNamedGame): Could not copy directory %s to %s", working.c_str(), savePath.c_str());
        return false;
    }
    // The new copy is in place; an old one left behind is removed next time.
    if (hadOld) RemoveTree(old);
    return true;
}

bool PrepareLoadDir(uint16_t scenarioId, const SaveSource& source, int itemDefCount, std::string& loadDir) {
    const std::string working = WorkingSaveDir(scenarioId);
    loadDir = SaveHelperDir("load", WorkingName(scenarioId));
    // A stale load directory from an earlier prepare is cleared first.
    if (!RecoverSaveDirs(scenarioId) || !RemoveTree(loadDir)) {
        ConsolePrintf("ERROR (PromptSetupLoad): Could not delete %s", loadDir.c_str());
        return false;
    }
    if (source.combined) {
        // A combined save is unpacked into a freshly made directory; a directory save is copied
        // file by file.
        if (!MakeFreshDir(loadDir) || !CFUncombineDirFiles(source.path, loadDir)) {
            ConsolePrintf("ERROR (PromptSetupLoad): Failed to uncombine %s to %s", source.path.c_str(),
                          working.c_str());
            RemoveTree(loadDir);
            return false;
        }
    } else if (!CopyDirFiles(source.path, loadDir)) {
        ConsolePrintf("ERROR (LoadNamedGame): Could not copy %s to %s", source.path.c_str(), working.c_str());
        RemoveTree(loadDir);
        return false;
    }
    // The names came from the save: they obey the rules of save names too.
    std::vector<std::string> names;
    // If the listing fails, one empty name is substituted; SaveNameProblem refuses it, so the load
    // fails with a message.
    if (!ListDirectory(loadDir, ListKind::Files, names)) names.assign(1, "");
    for (const std::string& name : names) {
        // File names such as "..x" or ones containing path separators are refused before anything
        // parses them.
        if (const auto problem = SaveNameProblem(name)) {
            ConsolePrintf("ERROR (PromptSetupLoad): %s holds a bad file name (%s)", source.path.c_str(),
                          problem->c_str());
            RemoveTree(loadDir);
            return false;
        }
    }
    // Both files are parsed into throwaway records only to test them; nothing here keeps their
    // contents.
    SaveDatState state;
    const LoadStatus dat = LoadGameDatFile(loadDir, itemDefCount, state);
    CGPC pc;
    const LoadStatus pcStatus = LoadPC(pc, PCFilePathIn(loadDir), itemDefCount);
    const char* problem = nullptr;
    // A file that exists but fails is named. When both are missing, the save counts as loadable
    // only if party.dat is present. One missing file next to a good one is accepted.
    if (dat == LoadStatus::kFailed) problem = "save.dat";
    else if (pcStatus == LoadStatus::kFailed) problem = "pc.dat";
    else if (dat == LoadStatus::kMissing && pcStatus == LoadStatus::kMissing && !PathExists(loadDir + "\\party.dat"))
        problem = "save.dat";
    if (problem) {
        ConsolePrintf("ERROR (PromptSetupLoad): %s holds no loadable game (%s)", source.path.c_str(), problem);
        RemoveTree(loadDir);
        return false;
    }
    return true;
}

void DiscardLoadDir(uint16_t scenarioId) { RemoveTree(SaveHelperDir("load", WorkingName(scenarioId))); }

bool SwapInLoadDir(uint16_t scenarioId, const char* operation) {
    const std::string name = WorkingName(scenarioId), working = WorkingSaveDir(scenarioId);
    const std::string old = SaveHelperDir("old", name), load = SaveHelperDir("load", name);
    // A leftover old copy is removed first, so the rename below has nothing in its way.
    if (!RemoveTree(old)) {
        ConsolePrintf("ERROR (%s): Could not delete %s", operation, old.c_str());
        return false;
    }
    const bool hadWorking = PathExists(working);
    // With no working save, as on a first load, nothing is moved aside.
    if (hadWorking && !RenameNoReplace(working, old)) {
        ConsolePrintf("ERROR (%s): Could not rename %s to %s", operation, working.c_str(), old.c_str());
        return false;
    }
    if (!RenameNoReplace(load, working)) {
        // The working save is put back, leaving things as they were before the call.
        if (hadWorking) RenameNoReplace(old, working);
        ConsolePrintf("ERROR (%s): Could not rename %s to %s", operation, load.c_str(), working.c_str());
        return false;
    }
    return true;
}

bool RestorePreviousWorkingSave(uint16_t scenarioId) {
    const std::string name = WorkingName(scenarioId), working = WorkingSaveDir(scenarioId);
    const std::string old = SaveHelperDir("old", name), bad = SaveHelperDir("bad", name);
    // No previous working save: the state before was none at all.
    if (!PathExists(old)) return RemoveTree(working);
    // The failed save is moved to "bad" before the old one returns, so at every moment one of them
    // sits under the working name.
    if (!RemoveTree(bad) || !RenameNoReplace(working, bad) || !RenameNoReplace(old, working)) return false;
    // The result is ignored; RecoverSaveDirs removes a leftover "bad" directory later.
    RemoveTree(bad);
    return true;
}

void DropPreviousWorkingSave(uint16_t scenarioId) { RemoveTree(SaveHelperDir("old", WorkingName(scenarioId))); }

bool BeginFreshWorkingSave(uint16_t scenarioId, std::string& dir) {
    const std::string load = SaveHelperDir("load", WorkingName(scenarioId));
    // Same start as PrepareLoadDir, but the load directory is left empty for the caller to fill
    // before SwapInLoadDir.
    if (!RecoverSaveDirs(scenarioId) || !RemoveTree(load) || !MakeFreshDir(load)) {
        ConsolePrintf("ERROR (PrepNewGame): Could not create %s", load.c_str());
        RemoveTree(load);
        return false;
    }
    dir = load;
    return true;
}

}  // namespace vantor
