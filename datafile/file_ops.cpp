/*
 * Wraps the renames, directory changes and copies of the save code so that a test can make any one
 * of them fail. Each operation first calls FileOpFails, which counts calls since ArmFileFault. The
 * call whose count reaches the armed number fails with the armed errno, and FileFaultFired reports
 * it. Copies and no-replace renames refuse to write over anything already present, dangling links
 * included.
 */
#include "datafile/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "datafile/dir_utils.h"
#include "platform/platform.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

// g_failAt 0 means disarmed; g_count counts every call since the last arming.
int g_failAt = 0;
int g_count = 0;
int g_error = EIO;
bool g_fired = false;

// symlink_status does not follow links, so a dangling link counts as something there.
bool NothingAt(const std::string& host) {
    std::error_code ec;
    return fs::symlink_status(host, ec).type() == fs::file_type::not_found;
}

bool CopyOneFile(const std::string& fromHost, const std::string& toHost) {
    UniqueFile in(std::fopen(fromHost.c_str(), "rb"));
    if (!in) return false;
    // "x": never write through something that is already there.
    UniqueFile out(std::fopen(toHost.c_str(), "wbx"));
    if (!out) return false;
    char block[1 << 16];
    for (;;) {
        const size_t got = std::fread(block, 1, sizeof block, in.get());
        if (got && std::fwrite(block, 1, got, out.get()) != got) return false;
        if (got < sizeof block) break;
    }
    if (std::ferror(in.get()) || std::fflush(out.get()) != 0 || std::ferror(out.get())) return false;
    // Released so that the closer does not close it again; fclose's result counts because it can
    // still fail.
    return std::fclose(out.release()) == 0;
}

}  // namespace

// A count of 0 or less disarms. Example: ArmFileFault(3, ENOSPC) lets two operations pass, fails
// the third with errno ENOSPC, and passes every later one.
void ArmFileFault(int n, int systemError) {
    g_failAt = n > 0 ? n : 0;
    g_error = systemError;
    g_count = 0;
    g_fired = false;
}

int FileOpCount() { return g_count; }
bool FileFaultFired() { return g_fired; }

// The kind is not looked at: every operation counts alike.
bool FileOpFails(FileOpKind /*kind*/) {
    ++g_count;
    if (g_failAt == 0 || g_count != g_failAt) return false;
    g_fired = true;
    errno = g_error;
    return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (FileOpFails(FileOpKind::kRename)) return false;
    const std::string a = plat::MapPath(from), b = plat::MapPath(to);
    if (!NothingAt(b)) return false;
    std::error_code ec;
    fs::rename(a, b, ec);
    return !ec;
}

bool RenameReplaceFile(const std::string& from, const std::string& to) {
    if (FileOpFails(FileOpKind::kRename)) return false;
    std::error_code ec;
    fs::rename(plat::MapPath(from), plat::MapPath(to), ec);
    return !ec;
}

// create_directory gives false for an existing directory, so only a new one succeeds.
bool MakeFreshDir(const std::string& path) {
    if (FileOpFails(FileOpKind::kDirectory)) return false;
    std::error_code ec;
    return fs::create_directory(plat::MapPath(path), ec) && !ec;
}

bool RemoveTree(const std::string& path) {
    if (FileOpFails(FileOpKind::kDirectory)) return false;
    // A missing path is success, after the operation was counted.
    if (NothingAt(plat::MapPath(path))) return true;
    return ADeleteDir(path);
}

bool RemoveFile(const std::string& path) {
    if (FileOpFails(FileOpKind::kDirectory)) return false;
    std::error_code ec;
    fs::remove(plat::MapPath(path), ec);
    return !ec;
}

// Example: "save\a.cf" removes "save\a.cf.~17" but keeps "a.cf.~" and "a.cf.~1x", matching the
// names ReplacingFile::Open makes. Errors are ignored and nothing is counted.
void RemoveLeftoverTemporaries(const std::string& path) {
    const size_t slash = path.rfind('\\');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".~";
    std::vector<std::string> names;
    if (!ListDirectory(dir, ListKind::Files, names)) return;
    const std::string dirHost = plat::MapPath(dir);
    for (const std::string& name : names) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code ec;
        fs::remove(dirHost + "/" + name, ec);
    }
}

bool CopyDirFiles(const std::string& source, const std::string& destination) {
    std::vector<std::string> names;
    if (!ListDirectory(source, ListKind::Files, names)) return false;
    // The destination must not exist yet; subdirectories of source are not copied.
    if (!MakeFreshDir(destination)) return false;
    const std::string fromDir = plat::MapPath(source), toDir = plat::MapPath(destination);
    for (const std::string& name : names) {
        // Each file costs one counted operation after the one of MakeFreshDir, so a source of two
        // files uses three.
        if (FileOpFails(FileOpKind::kWrite)) return false;
        if (!CopyOneFile(fromDir + "/" + name, toDir + "/" + name)) return false;
    }
    return true;
}

}  // namespace vantor
