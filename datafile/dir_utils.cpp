// Directory utilities over std::filesystem. Engine paths are mapped once at the
// top of each operation; names found by listing a directory are joined to the
// host path directly, since they are exact already.
#include "datafile/dir_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/console.h"
#include "datafile/file_ops.h"
#include "core/last_error.h"
#include "platform/platform.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCompareBlock = 2048;

// One location in both forms: the engine path for messages, the host path for the disk.
struct Node {
    // Engine form, for messages and for functions that take engine paths, such as CcmpareFiles.
    std::string engine;
    std::string host;
};

Node MapNode(const std::string& enginePath) { return Node{enginePath, plat::MapPath(enginePath)}; }

// Fails, leaving child untouched, when the engine path would exceed kMaxPathLength. Host example:
// parent "s/A" and name "x" give "s/A/x"; parent "s/" gives "s/x".
bool Child(const Node& parent, const std::string& name, Node& child) {
    std::string engine;
    if (!JoinEnginePath(parent.engine, name, engine)) return false;
    child.engine = std::move(engine);
    child.host = parent.host.empty() || parent.host.back() == '/' ? parent.host + name : parent.host + "/" + name;
    return true;
}

// type follows links, for copying and listing (a link to a directory is copied as a tree);
// linkType does not, for deleting.
struct Entry {
    std::string name;
    fs::file_type type;      // following links
    fs::file_type linkType;  // the entry itself
};

// Every entry of a directory, in byte order.
bool ListEntries(const std::string& host, std::vector<Entry>& entries) {
    entries.clear();
    std::error_code ec;
    // A missing or unreadable directory gives false instead of throwing.
    fs::directory_iterator it(host, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        // A failed type query keeps the entry with a type that is neither regular nor directory:
        // ListDirectory drops it, and CopyTree treats it as a file.
        std::error_code typeError;
        Entry e;
        e.name = it->path().filename().string();
        e.linkType = it->symlink_status(typeError).type();
        e.type = it->status(typeError).type();
        entries.push_back(std::move(e));
    }
    if (ec) return false;
    // std::string compares bytes as unsigned char, so every run sees the same order, which
    // CompareDirs needs for binary_search.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

// A short count at end of file is not an error; only ferror fails.
bool ReadFull(std::FILE* f, char* buffer, size_t size, size_t& got) {
    got = std::fread(buffer, 1, size, f);
    return !std::ferror(f);
}

// Copies one file; a link at the target is replaced, never written through.
bool CopyOneFile(const Node& from, const Node& to, std::error_code& ec) {
    std::error_code statError;
    // copy_file would write into the link's target; removing the link first makes it create a new
    // file. A failed removal is ignored.
    if (fs::is_symlink(fs::symlink_status(to.host, statError))) fs::remove(to.host, statError);
    return fs::copy_file(from.host, to.host, fs::copy_options::overwrite_existing, ec);
}

bool CopyTree(const Node& source, const Node& destination) {
    std::vector<Entry> entries;
    // Nothing copied is not a copy: the save system must not take it for one.
    if (!ListEntries(source.host, entries)) {
        SetLastErrorText("ERROR (ACopyDir): Directory does not exist: %s", source.engine.c_str());
        return false;
    }
    std::error_code ec;
    // An existing directory is accepted, so copying into one merges, replacing same-named files.
    fs::create_directory(destination.host, ec);
    if (ec || !fs::is_directory(destination.host, ec)) {
        SetLastErrorText("ERROR (ACopyDir): Could not create directory: %s", destination.engine.c_str());
        return false;
    }
    bool ok = true;
    for (const Entry& e : entries) {
        Node from, to;
        // A too-long entry is skipped and fails the copy; the other entries are still copied.
        if (!Child(source, e.name, from) || !Child(destination, e.name, to)) {
            SetLastErrorText("ERROR (ACopyDir): Path too long: %s", source.engine.c_str());
            ok = false;
            continue;
        }
        if (e.type == fs::file_type::directory) {
            // Recursion comes first so that it still runs after an earlier failure; "ok &&
            // CopyTree(...)" would skip later subdirectories.
            ok = CopyTree(from, to) && ok;
            continue;
        }
        std::error_code copyError;
        if (!CopyOneFile(from, to, copyError)) {
            SetLastErrorText("ERROR (ACopyDir): CopyFile system function failed: %s",
                             copyError ? copyError.message().c_str() : "not a file");
            ok = false;
        }
    }
    return ok;
}

bool DeleteTree(const Node& directory) {
    std::error_code ec;
    // A link to a directory is removed itself; its target belongs to someone else.
    if (fs::is_symlink(fs::symlink_status(directory.host, ec))) {
        if (!fs::remove(directory.host, ec)) {
            SetLastErrorText("ERROR (ADeleteDir): \"remove\" system function failed");
            return false;
        }
        return true;
    }
    bool ok = true;
    std::vector<Entry> entries;
    if (ListEntries(directory.host, entries)) {
        for (const Entry& e : entries) {
            Node child;
            if (!Child(directory, e.name, child)) {
                SetLastErrorText("ERROR (ADeleteDir): Path too long: %s", directory.engine.c_str());
                ok = false;
                continue;
            }
            // linkType is used so that a link to a directory is removed itself rather than
            // descended into.
            if (e.linkType == fs::file_type::directory) {
                // Same order as in CopyTree.
                ok = DeleteTree(child) && ok;
            } else if (!fs::remove(child.host, ec)) {
                SetLastErrorText("ERROR (ADeleteDir): \"remove\" system function failed");
                ok = false;
            }
        }
    }
    // Removing a directory succeeds only when it is empty, so any child left behind fails the
    // call. A plain file passed in cannot be listed and fails here without being removed.
    if (!fs::is_directory(fs::symlink_status(directory.host, ec)) || !fs::remove(directory.host, ec)) {
        SetLastErrorText("ERROR (ADeleteDir): _rmdir system function failed");
        return false;
    }
    return ok;
}

}  // namespace

// Examples: "save" and "A" give "save\A", "save/" and "A" give "save/A", and "" and "A" give "A".
bool JoinEnginePath(const std::string& dir, std::string_view name, std::string& out) {
    std::string joined;
    joined.reserve(dir.size() + 1 + name.size());
    joined = dir;
    // An empty directory means "here", not the root of the drive.
    if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
    joined += name;
    // 511 characters pass, 512 fail.
    if (joined.size() > kMaxPathLength) return false;
    out = std::move(joined);
    return true;
}

// Types behind links decide, so a link to a file is listed as a file and a dangling link is left
// out.
bool ListDirectory(const std::string& directory, ListKind kind, std::vector<std::string>& names) {
    names.clear();
    std::vector<Entry> entries;
    if (!ListEntries(plat::MapPath(directory), entries)) return false;
    const fs::file_type wanted = kind == ListKind::Files ? fs::file_type::regular : fs::file_type::directory;
    for (Entry& e : entries)
        if (e.type == wanted) names.push_back(std::move(e.name));
    return true;
}

// An empty path is refused before mapping.
bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(plat::MapPath(path), ec);
}

// create_directory reports false for an existing directory, so success is judged afterwards: an
// existing directory gives true, and a file at the path gives false.
bool CreateDir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::string host = plat::MapPath(path);
    fs::create_directory(host, ec);
    return fs::is_directory(host, ec);
}

// A dangling link counts; a query error gives false.
bool PathExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::symlink_status(plat::MapPath(path), ec).type() != fs::file_type::not_found &&
           !ec;
}

bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(plat::MapPath(a), plat::MapPath(b), ec) && !ec;
}

// Bytes 128 and above pass. Examples: "a.cf" and "..." pass; "a\b", "." and "" fail.
bool IsPlainFileName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

// Links are followed; a directory or missing path gives false and leaves size unchanged.
bool CFGetFileSize(const std::string& path, uint64_t& size) {
    std::error_code ec;
    const std::string host = plat::MapPath(path);
    if (!fs::is_regular_file(host, ec)) return false;
    const uintmax_t n = fs::file_size(host, ec);
    if (ec) return false;
    size = n;
    return true;
}

int CcmpareFiles(const std::string& a, const std::string& b) {
    uint64_t sizeA = 0, sizeB = 0;
    if (!CFGetFileSize(a, sizeA)) {
        ConsolePrintf("ERROR (CcmpareFiles): Could not get size of file: %s", a.c_str());
        return kCompareError;
    }
    if (!CFGetFileSize(b, sizeB)) {
        ConsolePrintf("ERROR (CcmpareFiles): Could not get size of file: %s", b.c_str());
        return kCompareError;
    }
    if (sizeA != sizeB) return kCompareDiffer;
    UniqueFile fa(std::fopen(plat::MapPath(a).c_str(), "rb"));
    if (!fa) {
        ConsolePrintf("ERROR (CcmpareFiles): Could not open file: %s", a.c_str());
        return kCompareError;
    }
    UniqueFile fb(std::fopen(plat::MapPath(b).c_str(), "rb"));
    if (!fb) {
        ConsolePrintf("ERROR (CcmpareFiles): Could not open file: %s", b.c_str());
        return kCompareError;
    }
    char blockA[kCompareBlock], blockB[kCompareBlock];
    for (;;) {
        size_t gotA = 0, gotB = 0;
        if (!ReadFull(fa.get(), blockA, sizeof blockA, gotA) || !ReadFull(fb.get(), blockB, sizeof blockB, gotB)) {
            ConsolePrintf("ERROR (CcmpareFiles): Could not read file: %s", a.c_str());
            return kCompareError;
        }
        // The files may change after their sizes were read, so the counts are compared too.
        if (gotA != gotB || std::memcmp(blockA, blockB, gotA) != 0) return kCompareDiffer;
        // A short block means end of file. Example: equal 4096-byte files read 2048, 2048, then 0
        // and 0; the empty compare passes and 0 < 2048 gives equal.
        if (gotA < sizeof blockA) return kCompareEqual;
    }
}

// Stops at the first difference or error; b is then only searched for names that a lacks.
// Subdirectories are ignored.
int CompareDirs(const std::string& a, const std::string& b) {
    std::vector<std::string> filesA, filesB;
    if (!ListDirectory(a, ListKind::Files, filesA)) {
        ConsolePrintf("ERROR (CompareDirs): Directory does not exist: %s", a.c_str());
        return kCompareError;
    }
    const Node dirA = MapNode(a), dirB = MapNode(b);
    for (const std::string& name : filesA) {
        Node fileA, fileB;
        if (!Child(dirA, name, fileA) || !Child(dirB, name, fileB)) {
            ConsolePrintf("ERROR (CompareDirs): Path too long: %s", a.c_str());
            return kCompareError;
        }
        std::error_code ec;
        // A file of a missing from b gives 2 without printing: a holding "x" with b missing gives
        // 2, while a empty with b missing gives 0 at the listing below.
        if (!fs::exists(fileB.host, ec)) return kCompareDiffer;
        const int result = CcmpareFiles(fileA.engine, fileB.engine);
        if (result != kCompareEqual) return result;
    }
    if (!ListDirectory(b, ListKind::Files, filesB)) {
        ConsolePrintf("ERROR (CompareDirs): Directory does not exist: %s", b.c_str());
        return kCompareError;
    }
    for (const std::string& name : filesB)
        if (!std::binary_search(filesA.begin(), filesA.end(), name)) return kCompareDiffer;
    return kCompareEqual;
}

bool ACopyDir(const std::string& source, const std::string& destination) {
    return CopyTree(MapNode(source), MapNode(destination));
}

bool ADeleteDir(const std::string& directory) { return DeleteTree(MapNode(directory)); }

// Stops at the first failure; files already copied stay.
bool CopyMissingFiles(const std::string& source, const std::string& destination) {
    std::vector<std::string> files;
    if (!ListDirectory(source, ListKind::Files, files)) {
        ConsolePrintf("ERROR (CopyMissingFiles): Directory does not exist: %s", source.c_str());
        return false;
    }
    if (!DirectoryExists(destination)) {
        ConsolePrintf("ERROR (CopyMissingFiles): Directory does not exist: %s", destination.c_str());
        return false;
    }
    const Node from = MapNode(source), to = MapNode(destination);
    for (const std::string& name : files) {
        Node a, b;
        if (!Child(from, name, a) || !Child(to, name, b)) {
            ConsolePrintf("ERROR (CopyMissingFiles): Path too long: %s", source.c_str());
            return false;
        }
        std::error_code ec;
        // A dangling link counts as present: it is never replaced or written through.
        if (fs::symlink_status(b.host, ec).type() != fs::file_type::not_found) continue;
        // copy_options::none fails, instead of overwriting, if the target appeared since the
        // check.
        if (!fs::copy_file(a.host, b.host, fs::copy_options::none, ec)) {
            ConsolePrintf("ERROR (CopyMissingFiles): Could not copy %s to %s", a.engine.c_str(), b.engine.c_str());
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- ReplacingFile

ReplacingFile::ReplacingFile(std::string hostPath) : path_(std::move(hostPath)) {}

// An uncommitted temporary is removed when the object goes away.
ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Open() {
    Abandon();
    // Counts as one write for the fault injection of file_ops.
    if (FileOpFails(FileOpKind::kWrite)) return false;
    // A fresh name each time ("x" refuses an existing one, links included), so
    // the temporary never replaces a file that is already there, not even
    // one unpacked a moment ago under a name that happens to match.
    static unsigned counter = 0;
    // The counter is shared by every ReplacingFile and wraps at 100000; 100 names are tried. Path
    // "a.cf" with counter 7 gives "a.cf.~7", a name RemoveLeftoverTemporaries deletes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = path_ + ".~" + std::to_string(counter++ % 100000);
        file_ = std::fopen(tempPath_.c_str(), "wbx");
        if (file_) return true;
        // Any other error ends at once, with errno left for the caller.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReplacingFile::Commit() {
    if (!file_) return false;
    // The file is closed even after a failed flush, and file_ is cleared so that Abandon and the
    // destructor do not close it again.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    // The injected rename fault comes after the close, so the temporary is removed below.
    if (ok && FileOpFails(FileOpKind::kRename)) ok = false;
    if (ok) {
        // fs::rename replaces the old file at path_.
        fs::rename(tempPath_, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        // The caller reports why the write failed: the clean-up keeps errno.
        const int error = errno;
        fs::remove(tempPath_, ec);
        errno = error;
    }
    return ok;
}

void ReplacingFile::Abandon() {
    // Harmless after Commit or a second call.
    if (!file_) return;
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::remove(tempPath_, ec);
    errno = error;
}

}  // namespace vantor
