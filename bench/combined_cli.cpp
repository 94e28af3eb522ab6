// Command-line front end to the combined-file operations, for timing them
// against other archivers on the same data (see combined_bench.sh).
//   combined_cli combine DIR FILE | uncombine FILE DIR | verify DIR CFDIR
//
// It is built from the combined-file sources and the real path mapping only,
// with the console and frame services below printing to stderr, so that the
// process starts as quickly as the archiver it is compared with instead of
// loading the window and sound libraries first.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "datafile/combined_file.h"
#include "core/last_error.h"
#include "platform/platform.h"

namespace plat {
const Options& GetOptions() {
    static const Options options;
    return options;
}
}  // namespace plat

namespace vantor {
char LastErrorText[kLastErrorTextSize];

void SetLastErrorText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(LastErrorText, sizeof LastErrorText, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", LastErrorText);
}

std::string SystemErrorText() { return std::strerror(errno); }

void ConsolePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
}  // namespace vantor

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s combine DIR FILE | uncombine FILE DIR | verify DIR CFDIR\n", argv[0]);
        return 2;
    }
    bool ok = false;
    if (std::strcmp(argv[1], "combine") == 0)
        ok = vantor::CFCombineDirFiles(argv[2], argv[3]);
    else if (std::strcmp(argv[1], "uncombine") == 0)
        ok = vantor::CFUncombineDirFiles(argv[2], argv[3]);
    else if (std::strcmp(argv[1], "verify") == 0)
        ok = vantor::CFVerifyAllSubDirs(argv[2], argv[3]) == 1;
    return ok ? 0 : 1;
}
