// Directory utilities the save system and the maintenance tools build on:
// copying, deleting and comparing directory trees and files. Every path is an
// engine path ("save\\Default1") and is mapped to the host before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Path buffers hold 512 bytes: a path built from parts is at most 511 characters.
constexpr size_t kMaxPathLength = 511;

// Results of the comparisons.
constexpr int kCompareError = 0;
constexpr int kCompareEqual = 1;
constexpr int kCompareDiffer = 2;

// The size of a file; false when it cannot be opened as a file.
bool CFGetFileSize(const std::string& path, uint64_t& size);
// 1 equal, 2 different, 0 error (printed).
int CcmpareFiles(const std::string& a, const std::string& b);
// Compares the plain files of two directories (not their subdirectories).
int CompareDirs(const std::string& a, const std::string& b);
// Copies a tree; true only when every file was copied and the source could be
// listed. Errors go to LastErrorText, not the console.
bool ACopyDir(const std::string& source, const std::string& destination);
// Deletes a tree without ever following a symbolic link out of it; a link is
// removed, not its target. Errors go to LastErrorText.
bool ADeleteDir(const std::string& directory);
// Copies the files of source that destination lacks; never replaces a file.
bool CopyMissingFiles(const std::string& source, const std::string& destination);

// ---- helpers shared by the combined-file code and the tools

// "dir\name" into out; false (out untouched) when longer than kMaxPathLength.
bool JoinEnginePath(const std::string& dir, std::string_view name, std::string& out);

enum class ListKind : uint8_t { Files, Directories };
// The names of the plain files or of the subdirectories of a directory, in
// byte order so that every run sees the same order. False when it cannot be listed.
bool ListDirectory(const std::string& directory, ListKind kind, std::vector<std::string>& names);
bool DirectoryExists(const std::string& path);
// Creates one directory (its parent must exist); true when it exists afterwards.
bool CreateDir(const std::string& path);
// True for anything at the path, including a dangling link.
bool PathExists(const std::string& path);
// Same object on disk (both must exist).
bool SamePath(const std::string& a, const std::string& b);

// A name that stays inside its directory: not empty, no separators, not "."
// or "..", no control characters, at most maxLength bytes.
bool IsPlainFileName(std::string_view name, size_t maxLength);

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Writes a file under a temporary name beside the target and renames it into
// place on Commit, so a failure leaves any old file intact and nobody sees a
// half-written one. Host paths (already mapped).
class ReplacingFile {
public:
    explicit ReplacingFile(std::string hostPath);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file under a name that did not exist.
    bool Open();
    std::FILE* File() { return file_; }
    // Flushes, closes and renames; false (temporary removed) on any error.
    bool Commit();
    // Closes and removes the temporary file.
    void Abandon();

private:
    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
};

}  // namespace vantor
