// Command-line front end to the combined-file operations, for timing them
// against other archivers on the same data (see combined_bench.sh).
//   combined_cli combine DIR FILE | uncombine FILE DIR | verify DIR CFDIR
#include <cstdio>
#include <cstring>

#include "datafile/combined_file.h"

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
