// Combined files: packing, unpacking and checking directories of files.
#include "datafile/combined_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/dir_utils.h"
#include "platform/platform.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

// Data is streamed through one block buffer, never held whole. Blocks of 64 KiB
// keep the system calls few: with 4 KiB blocks a 50 MB save packed slower than tar.
constexpr size_t kCopyBlock = 1 << 16;
// The one block buffer, shared by AppendRecord and ExtractRecord, so packing and unpacking must
// not run at the same time.
char g_block[kCopyBlock];

// The header text is bounded by the path buffer; anything longer is not a header.
constexpr size_t kMaxHeaderLength = 511;

// Writes the size as four bytes, lowest first: 0x12345678 is stored as 78 56 34 12. GetSize reads
// them back in the same order.
void PutSize(std::FILE* f, uint32_t size) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                    static_cast<unsigned char>(size >> 16),
                                    static_cast<unsigned char>(size >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, f);
}

bool GetSize(std::FILE* f, uint32_t& size) {
    unsigned char bytes[4];
    // Fewer than four bytes left means the record is cut short, which the caller reports.
    if (std::fread(bytes, 1, sizeof bytes, f) != sizeof bytes) return false;
    size = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

// Ok is a text ended by its zero byte. End is a clean end of file before any byte, the normal end
// of a combined file. Missing is an empty text, a read error or an end inside the text. TooLong is
// more than the allowed length.
enum class TextRead { Ok, End, Missing, TooLong };

// Reads up to a zero byte (consumed). End: the file ended before any byte.
TextRead ReadZeroTerminated(std::FILE* f, size_t maxLength, std::string& text) {
    text.clear();
    for (;;) {
        const int c = std::getc(f);
        if (c == EOF) return text.empty() && !std::ferror(f) ? TextRead::End : TextRead::Missing;
        if (c == 0) return text.empty() ? TextRead::Missing : TextRead::Ok;
        // Checked before appending, so exactly maxLength bytes are accepted and the next nonzero
        // byte gives TooLong; the bytes read so far stay consumed.
        if (text.size() == maxLength) return TextRead::TooLong;
        text.push_back(static_cast<char>(c));
    }
}

// Appends one file to the open combined file.
bool AppendRecord(std::FILE* out, const std::string& path, const std::string& name) {
    uint64_t size = 0;
    // The size is taken before opening, and the copy below relies on the file still holding that
    // many bytes.
    if (!CFGetFileSize(path, size)) {
        ConsolePrintf("ERROR (CFCombineDirFiles): Could not get size of file: %s", path.c_str());
        return false;
    }
    // The record holds 32 bits; a bigger file would wrap and corrupt every later record.
    if (size > UINT32_MAX) {
        ConsolePrintf("ERROR (CFCombineDirFiles): File too large: %s", path.c_str());
        return false;
    }
    UniqueFile in(std::fopen(plat::MapPath(path).c_str(), "rb"));
    if (!in) {
        ConsolePrintf("ERROR (CFCombineDirFiles): Could not open file: %s", path.c_str());
        return false;
    }
    // Record layout: the name with its zero byte, the size in four bytes, then exactly size bytes
    // of data.
    std::fwrite(name.c_str(), 1, name.size() + 1, out);
    PutSize(out, static_cast<uint32_t>(size));
    // Copied in blocks of at most 64 KiB: a 150000-byte file goes as 65536, 65536 and 18928 bytes.
    for (uint64_t remaining = size; remaining > 0;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, sizeof g_block));
        const size_t got = std::fread(g_block, 1, want, in.get());
        // A file that shrank since its size was taken would misalign every later record.
        if (got != want) {
            ConsolePrintf("ERROR (CFCombineDirFiles): Could not read file: %s", path.c_str());
            return false;
        }
        const size_t written = std::fwrite(g_block, 1, got, out);
        if (written != got) {
            ConsolePrintf("ERROR (CFCombineDirFiles): Failed to write full block (%d read, %d written)",
                          static_cast<int>(got), static_cast<int>(written));
            return false;
        }
        remaining -= got;
    }
    return true;
}

// Copies one record's data into a new file of the destination.
bool ExtractRecord(std::FILE* in, const std::string& file, const std::string& outPath,
                   const std::string& outHost, const std::string& name, uint32_t size) {
    // Every failure below returns before Commit, so a partly written file is never committed.
    ReplacingFile out(outHost);
    if (!out.Open()) {
        ConsolePrintf("ERROR (CFUncombineDirFiles): Could not open file: %s", outPath.c_str());
        return false;
    }
    for (uint32_t remaining = size; remaining > 0;) {
        const size_t want = std::min<size_t>(remaining, sizeof g_block);
        const size_t got = std::fread(g_block, 1, want, in);
        // A record cut short is damage, not a smaller file.
        if (got == 0) {
            ConsolePrintf("ERROR (CFUncombineDirFiles): Unexpected end of data for file: %s (from %s)",
                          name.c_str(), file.c_str());
            return false;
        }
        const size_t written = std::fwrite(g_block, 1, got, out.File());
        if (written != got) {
            ConsolePrintf("ERROR (CFUncombineDirFiles): Failed to write full block to %s (%d read, %d written)",
                          outPath.c_str(), static_cast<int>(got), static_cast<int>(written));
            return false;
        }
        remaining -= static_cast<uint32_t>(got);
    }
    if (!out.Commit()) {
        ConsolePrintf("ERROR (CFUncombineDirFiles): Could not write file: %s", outPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Packs the regular files directly in source, in the order ListDirectory returns them, into
// destination. The file holds the header text with its zero byte, then one record per file, and
// any failure returns before Commit.
bool CFCombineDirFiles(const std::string& source, const std::string& destination) {
    std::vector<std::string> names;
    if (!ListDirectory(source, ListKind::Files, names)) {
        ConsolePrintf("ERROR (CFCombineDirFiles): Directory does not exist: %s", source.c_str());
        return false;
    }
    // No files, no combined file; but an old one would still claim old
    // contents, so it is replaced by one without records.
    if (names.empty() && !PathExists(destination)) return true;

    // The engine path is mapped to a host path before opening.
    ReplacingFile out(plat::MapPath(destination));
    if (!out.Open()) {
        ConsolePrintf("ERROR (CFCombineDirFiles): Could not open file: %s (%s)", destination.c_str(),
                      SystemErrorText().c_str());
        return false;
    }
    std::fwrite(kCombinedHeader, 1, kCombinedHeaderLength + 1, out.File());
    for (const std::string& name : names) {
        std::string path;
        // A joined path that would be too long stops the whole pack.
        if (!JoinEnginePath(source, name, path)) {
            ConsolePrintf("ERROR (CFCombineDirFiles): Path too long: %s", source.c_str());
            return false;
        }
        // Refused here so that no combined file is made that could not be unpacked.
        if (!IsPlainFileName(name, kMaxCombinedNameLength)) {
            ConsolePrintf("ERROR (CFCombineDirFiles): Invalid file name: %s", path.c_str());
            return false;
        }
        // Any failure here leaves the destination uncommitted.
        if (!AppendRecord(out.File(), path, name)) return false;
    }
    if (!out.Commit()) {
        ConsolePrintf("ERROR (CFCombineDirFiles): Could not write file: %s (%s)", destination.c_str(),
                      SystemErrorText().c_str());
        return false;
    }
    return true;
}

// Unpacks a combined file into directory, one new file per record, until the file ends cleanly at
// a record boundary. The first damaged or unsafe record stops it, and files already extracted stay
// in place.
bool CFUncombineDirFiles(const std::string& file, const std::string& directory) {
    UniqueFile in(std::fopen(plat::MapPath(file).c_str(), "rb"));
    if (!in) {
        ConsolePrintf("ERROR (CFUncombineDirFiles): Could not open file: %s", file.c_str());
        return false;
    }
    std::string text;
    // The header must read back exactly as kCombinedHeader; a longer text, an empty one, or an end
    // of file before its zero byte all count as missing.
    if (ReadZeroTerminated(in.get(), kMaxHeaderLength, text) != TextRead::Ok || text != kCombinedHeader) {
        ConsolePrintf("ERROR (CFUncombineDirFiles): Missing header in %s", file.c_str());
        return false;
    }
    const std::string dirHost = plat::MapPath(directory);
    std::error_code ec;
    // The directory is made only when the first record is reached, so a file without records
    // creates nothing; CFVerifyAllSubDirs makes up for that.
    bool haveDir = fs::is_directory(dirHost, ec);
    for (;;) {
        const TextRead r = ReadZeroTerminated(in.get(), kMaxCombinedNameLength, text);
        // End is only possible at a record boundary; an end inside a name is Missing.
        if (r == TextRead::End) return true;
        if (r == TextRead::Missing) {
            ConsolePrintf("ERROR (CFUncombineDirFiles): Missing internal file name in %s", file.c_str());
            return false;
        }
        // The name comes from the file: it must not lead out of the directory.
        std::string outPath;
        if (r == TextRead::TooLong || !IsPlainFileName(text, kMaxCombinedNameLength) ||
            !JoinEnginePath(directory, text, outPath)) {
            ConsolePrintf("ERROR (CFUncombineDirFiles): Invalid internal file name in %s", file.c_str());
            return false;
        }
        uint32_t size = 0;
        if (!GetSize(in.get(), size)) {
            ConsolePrintf("ERROR (CFUncombineDirFiles): Could not read size of file: %s (from %s)", text.c_str(),
                          file.c_str());
            return false;
        }
        if (!haveDir) {
            // create_directory makes only the last level, so the parent must already exist.
            if (!fs::create_directory(dirHost, ec) || ec) {
                ConsolePrintf("ERROR (CFUncombineDirFiles): Could not create destination directory: %s",
                              directory.c_str());
                return false;
            }
            haveDir = true;
        }
        // The host file path, joined with one slash: "/data/x" and "a.txt" give "/data/x/a.txt".
        // outPath, the engine path, serves only the messages.
        const std::string outHost = dirHost.empty() || dirHost.back() == '/' ? dirHost + text : dirHost + "/" + text;
        if (!ExtractRecord(in.get(), file, outPath, outHost, text, size)) return false;
    }
}

// Packs each subdirectory s of source into destination/s.cf and stops at the first failure; files
// packed before it stay written.
bool CFCombineAllSubDirs(const std::string& source, const std::string& destination) {
    std::vector<std::string> subdirs;
    if (!ListDirectory(source, ListKind::Directories, subdirs)) {
        ConsolePrintf("ERROR (CFCombineAllSubDirs): Directory does not exist: %s", source.c_str());
        return false;
    }
    for (const std::string& s : subdirs) {
        std::string from, to;
        if (!JoinEnginePath(source, s, from) || !JoinEnginePath(destination, s + ".cf", to)) {
            ConsolePrintf("ERROR (CFCombineAllSubDirs): Path too long: %s", s.c_str());
            return false;
        }
        if (!CFCombineDirFiles(from, to)) {
            ConsolePrintf("ERROR (CFCombineAllSubDirs): Failed to combine %s to %s", from.c_str(), to.c_str());
            return false;
        }
    }
    return true;
}

// Checks each subdirectory s of source against destination/s.cf by unpacking it into
// destination/_TMP_s and comparing the two trees with CompareDirs. Returns kCompareEqual when all
// match, otherwise the first other result or kCompareError.
int CFVerifyAllSubDirs(const std::string& source, const std::string& destination) {
    std::vector<std::string> subdirs;
    if (!ListDirectory(source, ListKind::Directories, subdirs)) {
        ConsolePrintf("ERROR (CFVerifyAllSubDirs): Directory does not exist: %s", source.c_str());
        return kCompareError;
    }
    for (const std::string& s : subdirs) {
        std::string from, cf, temp;
        if (!JoinEnginePath(source, s, from) || !JoinEnginePath(destination, s + ".cf", cf) ||
            !JoinEnginePath(destination, "_TMP_" + s, temp)) {
            ConsolePrintf("ERROR (CFVerifyAllSubDirs): Path too long: %s", s.c_str());
            return kCompareError;
        }
        // An empty subdirectory combines to no file at all: that is a match.
        std::vector<std::string> files;
        // A subdirectory that cannot be listed is not skipped here; it goes on to the unpack and
        // the comparison.
        if (ListDirectory(from, ListKind::Files, files) && files.empty() && !PathExists(cf)) continue;
        // Left over from an earlier difference; its files would spoil the comparison.
        if (PathExists(temp) && !ADeleteDir(temp)) {
            ConsolePrintf("ERROR (CFVerifyAllSubDirs): Failed to delete %s", temp.c_str());
            return kCompareError;
        }
        if (!CFUncombineDirFiles(cf, temp)) {
            ConsolePrintf("ERROR (CFVerifyAllSubDirs): Failed to uncombine %s to %s", cf.c_str(), temp.c_str());
            return kCompareError;
        }
        // A file without records makes no directory; compare against an empty one.
        std::error_code ec;
        // The error is ignored, since the directory already exists whenever the file held records.
        fs::create_directory(plat::MapPath(temp), ec);
        const int result = CompareDirs(from, temp);
        // A difference returns with the temporary directory left in place; the next run deletes it
        // before unpacking.
        if (result != kCompareEqual) return result;
        if (!ADeleteDir(temp)) {
            ConsolePrintf("ERROR (CFVerifyAllSubDirs): Failed to delete %s", temp.c_str());
            return kCompareError;
        }
    }
    return kCompareEqual;
}

// Unpacks every file of source whose name ends in .cf after its last dot into a same-named
// directory under destination, and stops at the first failure.
bool CFUncombineAllSubDirs(const std::string& source, const std::string& destination) {
    std::vector<std::string> files;
    if (!ListDirectory(source, ListKind::Files, files)) {
        ConsolePrintf("ERROR (CFUncombineAllSubDirs): Directory does not exist: %s", source.c_str());
        return false;
    }
    for (const std::string& f : files) {
        const size_t dot = f.rfind('.');
        // The match is exact and case-sensitive: save1.cf is taken, while SAVE1.CF and x.cfg are
        // skipped.
        if (dot == std::string::npos || f.compare(dot + 1, std::string::npos, "cf") != 0) continue;
        // The directory name is the part before the last dot, cut to kMaxPathLength: a.b.cf gives
        // a.b.
        const std::string name = f.substr(0, std::min<size_t>(dot, kMaxPathLength));
        std::string from, to;
        // "..cf" or "...cf" would name the destination itself or its parent.
        if (!IsPlainFileName(name, kMaxPathLength) || !JoinEnginePath(source, f, from) ||
            !JoinEnginePath(destination, name, to)) {
            ConsolePrintf("ERROR (CFUncombineAllSubDirs): Failed to get uncombine dir name from %s", f.c_str());
            return false;
        }
        if (!CFUncombineDirFiles(from, to)) {
            ConsolePrintf("ERROR (CFUncombineAllSubDirs): Failed to uncombine %s to %s", from.c_str(), to.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace vantor
