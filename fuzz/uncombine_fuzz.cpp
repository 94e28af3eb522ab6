// Unpacks the input as a combined file into a fresh directory and checks that
// nothing appeared anywhere else: only plain files directly inside the
// destination, each named by a record, and no temporary file left behind.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "datafile/combined_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Base() {
    static const fs::path base = [] {
        std::string pattern = (fs::temp_directory_path() / "vantor_uncombine_XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return fs::path(pattern);
    }();
    return base;
}

void Fail(const fs::path& p) {
    std::fprintf(stderr, "unexpected entry after uncombine: %s\n", p.c_str());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Three levels down, so that a "..", "../.." or "../../.." escape lands
    // inside the box where it can be seen.
    const fs::path box = Base() / "box";
    const fs::path out = box / "a" / "b" / "out";
    fs::remove_all(box);
    fs::create_directories(out.parent_path());
    const fs::path input = box / "in.cf";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    vantor::CFUncombineDirFiles(input.string(), out.string());
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    for (const auto& e : fs::directory_iterator(Base()))
        if (e.path() != box) Fail(e.path());
    for (const auto& e : fs::recursive_directory_iterator(box)) {
        const fs::path& p = e.path();
        if (p == input || p == box / "a" || p == out.parent_path() || p == out) continue;
        // Files only, directly in the destination, each named by a record
        // (a left-over temporary is not).
        const std::string record = p.filename().string() + '\0';
        if (p.parent_path() != out || !fs::is_regular_file(fs::symlink_status(p)) ||
            bytes.find(record) == std::string::npos)
            Fail(p);
    }
    return 0;
}
