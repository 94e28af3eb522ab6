// Writes the input as TILESET.dat into a scenario root that holds a few tiny
// frame files (1-4 fit a 2 x 2 x 4 set, 5 does not), loads the frame and tile
// sets from it (debug lines on), then looks every tile and frame up, animates
// them and removes tiles while the lookup cache is warm.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_root.h"
#include "graphics/byte_array.h"
#include "graphics/tile_set_loader.h"

namespace fs = std::filesystem;

namespace {

void WriteFrame(int id, int width, int height) {
    vantor::CBArray frame;
    if (!frame.Create(width, height, 4)) abort();
    frame.Fill(static_cast<uint8_t>(id));
    if (!frame.Save("DATA1\\" + std::to_string(id) + ".til")) abort();
}

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path& r = fuzz::StartFuzzRoot({"DATA1"});
        vantor::SetDebugMessages(true);  // the loaders' debug lines are output too
        for (int id = 1; id <= 4; ++id) WriteFrame(id, 2, 2);
        WriteFrame(5, 3, 2);
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(Root() / "DATA1" / "TILESET.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto sets = vantor::LoadCreateTileSets(1, "");
    if (!sets) return 0;
    vantor::CBArraySet& frames = *sets.frames;
    vantor::CTileSet& tiles = *sets.tiles;

    vantor::CBArray view;
    for (int i = 0; i < frames.Capacity(); ++i) {
        if (frames.ViewFrame(i, view) && view.ByteCount() != frames.FrameBytes()) abort();
        if (frames.GetAt(i) && frames.GetByID(frames.GetIDAt(i)) == nullptr) abort();
    }
    unsigned sum = 0;
    for (int i = 0; i < tiles.Capacity(); ++i) {
        const uint16_t id = tiles.GetIDAt(i);
        vantor::CTile* tile = tiles.GetTile(id);
        if (tiles.GetTileAt(i) && !tile) abort();
        if (!tile) continue;
        for (uint32_t counter = 0; counter < 4; ++counter)
            if (const auto frame = tile->GetFrameForCounter(counter))
                if (const uint8_t* pixels = frames.GetByID(*frame)) sum += pixels[frames.FrameBytes() - 1];
    }
    // Removing tiles one by one while missing IDs are served the default.
    for (int i = 0; i < tiles.Capacity(); ++i) {
        if (vantor::CTile* tile = tiles.GetTile(0xFFFF)) sum += tile->sightCode;
        tiles.RemoveTileAt(i);
        if (vantor::CTile* tile = tiles.GetTile(tiles.DefaultTileID())) sum += tile->terrainCode;
    }
    return sum == 0xFFFFFFFF ? 1 : 0;
}
