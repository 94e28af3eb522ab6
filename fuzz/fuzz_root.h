// Shared set-up of the fuzz targets: a headless engine working in a fresh
// temporary root (removed at exit), with a console display catching messages.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/text_display.h"
#include "platform/platform.h"

namespace fuzz {

inline std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

inline void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
}

// Creates the root with the given subdirectories and starts the platform in it.
inline const std::filesystem::path& StartFuzzRoot(std::initializer_list<const char*> subdirectories) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    Root() = pattern;
    std::atexit(RemoveRoot);
    for (const char* sub : subdirectories) std::filesystem::create_directories(Root() / sub);

    plat::Options options;
    options.headless = true;
    options.root = Root().string();
    std::string error;
    if (!plat::Init(options, error)) abort();

    static vantor::TextDisplay display;  // lives for the whole run
    display.SetSize(80, 10);
    display.InitBuffer(50);
    vantor::SetConsoleDisplay(&display);
    return Root();
}

}  // namespace fuzz
