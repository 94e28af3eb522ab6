// Shared set-up of the fuzz targets: a headless engine working in a fresh
// temporary root (removed at exit), with a console display catching messages.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// Replaces the file at path with the given bytes; aborts when it cannot.
inline void WriteFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
}

inline void WriteFuzzFile(const std::filesystem::path& path, const std::string& text) {
    WriteFuzzFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace fuzz
