// Loading a frame set and a tile set from their description file
// "<directory>\<prefix>TILESET.dat" and the frame files
// "<directory>\<prefix><frame ID>.til" (byte-array files). The prefix picks the
// set family: none for the overhead view, "VM" for the view map and "VMA" for
// its alternate display.
//
// Description file keys (other keys are ignored, comments as in every data
// file):
//   FS: <n> <width> <height> <depth> <capacity>   the frame set (n unused);
//                                                 the first such line counts
//   F: <first> [<last>]       loads frames first..last (last < first: none)
//   END                       ends the frame lines (not the tile lines)
//   TS: <n> <capacity> [<default tile ID>]        the tile set (n unused)
//   T: <ID> [<frame> ...][; <sight> <terrain> <info> "<name>"]
//       a tile; without frames it shows the frame of its own ID; later
//       frames of 0 are skipped; sight and terrain are keywords or numbers
//       (see tile_set.h). ID 0 is no tile and the line is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/frame_set.h"
#include "graphics/tile_set.h"

namespace vantor {

constexpr std::string_view kOverheadSetPrefix = "";
constexpr std::string_view kViewMapSetPrefix = "VM";
constexpr std::string_view kViewMapAltSetPrefix = "VMA";

// The frame part of the description file. None when the file cannot be read
// (a debug warning), has no valid "FS:" line, or a frame fails to load or
// to fit (printed by LoadFrameByID).
std::unique_ptr<CBArraySet> LoadCreateFS(std::string_view directory, std::string_view prefix);
// The tile part of the description file. None when the file cannot be read,
// has no valid "TS:" line, or holds more tiles than the set has room for.
std::unique_ptr<CTileSet> LoadCreateTS(std::string_view directory, std::string_view prefix);

struct TileSets {
    std::unique_ptr<CBArraySet> frames;
    std::unique_ptr<CTileSet> tiles;
    explicit operator bool() const { return frames && tiles; }
};
// Both sets from "DATA<scenarioId>", reading the description file once. On
// failure both are none.
TileSets LoadCreateTileSets(uint16_t scenarioId, std::string_view prefix);

// Loads "<directory>\<prefix><id>.til" and adds it to the set (appended, or in
// the first free slot). Prints "ERROR (LoadFrameByID): Could not load %s"
// when the file cannot be loaded (the reason stays in LastErrorText), and
// refuses a frame of another size or depth than the set's, or one the set
// has no room for, with a message.
bool LoadFrameByID(CBArraySet& frames, uint16_t id, std::string_view directory, std::string_view prefix,
                   bool append = true);

}  // namespace vantor
