// The file operations the save system is built from, in one place so that a
// test can make any one of them fail: a file written, a rename, a directory
// made or removed. Paths are engine paths ("save\\Default1").
//
// Every operation counts itself; when a fault is armed for the Nth operation,
// that one fails without touching the disk. The temporary-file writer of the
// data files (ReplacingFile) counts its open as a write and its final rename
// as a rename, so the files written through it take part as well.
#pragma once

#include <cerrno>
#include <string>

namespace vantor {

enum class FileOpKind { kWrite, kRename, kDirectory };

// ---- test hook
// Makes the nth operation from now fail (n >= 1) with the system error given
// (errno is set to it, as a real failure would); 0 disarms. Resets the count.
void ArmFileFault(int n, int systemError = EIO);
// Operations counted since the last ArmFileFault.
int FileOpCount();
// True once the armed fault has been delivered.
bool FileFaultFired();
// Counts one operation; true when it is the one that must fail.
bool FileOpFails(FileOpKind kind);

// ---- operations (false on failure, nothing printed)
// Renames a file or directory; fails when anything exists at the target.
bool RenameNoReplace(const std::string& from, const std::string& to);
// Renames a file over an existing one in a single step.
bool RenameReplaceFile(const std::string& from, const std::string& to);
// Creates one directory; fails when something is there already.
bool MakeFreshDir(const std::string& path);
// Deletes a tree (links are removed, never followed). True when nothing is left.
bool RemoveTree(const std::string& path);
// Removes one file; true when it is gone (also when it was never there).
bool RemoveFile(const std::string& path);
// Removes the temporary files ("name.~N") that writes of the file left when
// they were cut short, so a successful save clears what a killed one left.
// Best effort, not counted: it never decides whether a save succeeded.
void RemoveLeftoverTemporaries(const std::string& path);
// Copies the plain files of source into destination, which must not exist
// yet; each copied file is flushed before the next. A file that is not
// copied whole fails the copy.
bool CopyDirFiles(const std::string& source, const std::string& destination);

}  // namespace vantor
