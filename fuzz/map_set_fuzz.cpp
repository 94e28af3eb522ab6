// Feeds arbitrary bytes to the map loader as DATA1/MAPSET.dat in a temporary
// scenario root that holds a few tiny maps (3 x 2: "1.map", "town.map",
// "t.map" for templates; "wide.map" 4 x 2; a depth-4 "deep.map") and a working
// copy of map 2. Maps 1 to 4 are loaded, so sections, the working copy, the
// plain fallback and the templates are all reached. Every loaded map must
// hold what its borders point at, and survive a save and a reload unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/text_display.h"
#include "graphics/map_set.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;
vantor::TextDisplay* g_display = nullptr;

void RemoveRoot() {
    std::error_code ec;
    fs::remove_all(g_root, ec);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string MapFile(int height, int width, int depth, char fill) {
    return "KORVELSTANDARD B1 V1\n" + std::to_string(height) + " " + std::to_string(width) + " " +
           std::to_string(depth) + "\n<Data>\n" + std::string(size_t(height * width * depth), fill);
}

void Check(const vantor::CTileMap& map) {
    if (!map.GetMapArray() || map.Width() < 1 || map.Height() < 1) abort();
    for (int d = 0; d < vantor::kBorderCount; ++d)
        if (const vantor::MapBorder* b = map.GetBorder(d); b && b->message && b->message->size() > 4096) abort();
    if (const auto* up = map.GetUpBorder()) (void)up->targetMap;
    if (const auto* down = map.GetDownBorder()) (void)down->targetMap;
    // Scenario 2 has no directory of its own: only the working copy is there.
    if (!vantor::SaveMap(&map, 2)) abort();
    auto back = vantor::LoadMapPlain(2, map.mapId);
    if (!back || back->Width() != map.Width() || back->Height() != map.Height() ||
        std::memcmp(back->GetMapArray()->GetData(), map.GetMapArray()->GetData(), map.GetMapArray()->ByteCount()))
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/vantor_fuzz_mapset_XXXXXX";
    if (!mkdtemp(tmpl)) abort();
    g_root = tmpl;
    std::atexit(RemoveRoot);
    fs::create_directories(g_root / "DATA1");
    fs::create_directories(g_root / "save" / "Default1");
    fs::create_directories(g_root / "save" / "Default2");
    WriteFile(g_root / "DATA1" / "1.map", MapFile(2, 3, 2, 'a'));
    WriteFile(g_root / "DATA1" / "town.map", MapFile(2, 3, 2, 'b'));
    WriteFile(g_root / "DATA1" / "t.map", MapFile(2, 3, 2, '\0').replace(40, 2, "tt"));
    WriteFile(g_root / "DATA1" / "wide.map", MapFile(2, 4, 2, 'w'));
    WriteFile(g_root / "DATA1" / "deep.map", MapFile(2, 3, 4, 'd'));
    WriteFile(g_root / "save" / "Default1" / "2.map", MapFile(2, 3, 2, 's'));

    plat::Options options;
    options.headless = true;
    options.root = g_root.string();
    std::string error;
    if (!plat::Init(options, error)) abort();

    g_display = new vantor::TextDisplay;  // lives for the whole run
    g_display->SetSize(80, 10);
    g_display->InitBuffer(50);
    vantor::SetConsoleDisplay(g_display);
    vantor::SetDebugMessages(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((g_root / "DATA1" / "MAPSET.dat").c_str(), "wb");
    if (!f) abort();
    if (size && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);

    for (uint16_t id = 1; id <= 4; ++id)
        if (auto map = vantor::LoadTileMap(1, id)) Check(*map);
    return 0;
}
