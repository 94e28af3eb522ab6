/*
 * Reads a set description file into a frame set and a tile set, loading each frame's own file
 * along the way. ReadFramePart and ReadTilePart both rewind the shared scanner, look up their
 * header key, build the set and then walk the file's keys. Both rewind again when done, so one
 * opened file can serve both parts in turn, which LoadCreateTileSets relies on. TryLoadFrame
 * returns its message instead of printing it, so the frame loop can end its debug line first.
 * Every path goes through SetFilePath, and a path it rejects is never opened.
 */
#include "graphics/tile_set_loader.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "core/last_error.h"
#include "graphics/byte_array.h"

namespace vantor {

namespace {

constexpr std::string_view kDescriptionFile = "TILESET.dat";

// The printf attribute makes the compiler check each call's arguments against its format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    // Text longer than kMessageBufferSize is cut short, and vsnprintf still ends the buffer with a
    // terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// "<directory>\<prefix><name>". The prefix comes from the caller, but the
// result must still be a plain name of the directory and fit a path buffer;
// ok tells whether it does (the text is kept for messages either way).
struct SetPath {
    std::string path;
    bool ok = false;
};
SetPath SetFilePath(std::string_view directory, std::string_view prefix, std::string_view name) {
    const std::string file = std::string(prefix) + std::string(name);
    SetPath result;
    // JoinEnginePath runs only when the name passed the plain-name check, because && stops at the
    // first false.
    result.ok = IsPlainFileName(file, kMaxPathLength) && JoinEnginePath(std::string(directory), file, result.path);
    // On failure the text is rebuilt by hand, so messages still show the path that was attempted.
    if (!result.ok) result.path = std::string(directory) + "\\" + file;
    return result;
}

// Loads one frame file into the set; the message to print when it fails,
// empty when it worked.
std::string TryLoadFrame(CBArraySet& frames, uint16_t id, std::string_view directory, std::string_view prefix,
                         bool append) {
    // For example, ID 17 with prefix "VM" names the file "VM17.til".
    const SetPath file = SetFilePath(directory, prefix, std::to_string(id) + ".til");
    CBArray frame;
    // A rejected path and a failed load give the same message.
    if (!file.ok || !frame.Load(file.path))
        return Format("ERROR (LoadFrameByID): Could not load %s", file.path.c_str());
    int width, height, depth;
    // The set's frame size is read only for the message; Fits makes the decision.
    frames.GetFrameSize(width, height, depth);
    if (!frames.Fits(frame))
        return Format("ERROR (LoadFrameByID): %s is %d x %d x %d, the frame set's frames are %d x %d x %d",
                      file.path.c_str(), frame.Width(), frame.Height(), frame.Depth(), width, height, depth);
    if (!frames.AddFrame(id, frame, append))
        return Format("ERROR (LoadFrameByID): Could not add frame %d to frameset", id);
    return {};
}

// ---------------------------------------------------------------- frames

std::unique_ptr<CBArraySet> ReadFramePart(CTextDataFile& file, std::string_view directory, std::string_view prefix) {
    Scanner& in = *file.File();
    // Rewinding lets the FS key be found wherever it sits in the file, even after the tile part
    // has been read.
    in.Rewind();
    const auto value = FindKeyValue(in, "FS");
    uint16_t unused;
    int width, height, depth, capacity;
    // All five numbers must scan. The first is read and then ignored.
    if (!value || Scan(*value, "%hu %d %d %d %d", &unused, &width, &height, &depth, &capacity) != 5) {
        ConsoleDebugPrintf("WARNING (LoadCreateFS): No valid FS: line in %s", std::string(file.Path()).c_str());
        return nullptr;
    }
    auto frames = std::make_unique<CBArraySet>();
    if (!frames->Init(width, height, depth, capacity, 0)) {
        ConsoleDebugPrintf("%s", LastErrorText);
        return nullptr;
    }

    ConsoleDebugPrintfNoNewline("DBG: Creating frames:");
    std::string failure;
    while (const auto key = file.NextKey()) {
        if (*key == "END") break;
        // Only F: lines load frames; any other key before END is passed over.
        if (*key != "F:") continue;
        const auto first = file.ReadUShort();
        // An F: line without a readable first number is skipped.
        if (!first) continue;
        const auto lastWord = file.ReadWord();
        // Without a last number the range is one frame. "F: 5" loads frame 5 only, and "F: 5 3"
        // loads nothing because the loop test fails at once.
        const uint16_t last = lastWord ? static_cast<uint16_t>(AtoiValue(*lastWord)) : *first;
        // The counter is 32 bits so that a last of 65535 can end the loop; a 16-bit counter would
        // wrap to 0 and stay at or below last. The loop also stops at the first failure.
        for (uint32_t id = *first; id <= last && failure.empty(); ++id) {
            ConsoleDebugPrintfNoNewline(" %u", id);
            failure = TryLoadFrame(*frames, static_cast<uint16_t>(id), directory, prefix, true);
        }
        // One failed frame ends the whole frame part.
        if (!failure.empty()) break;
    }
    // The debug line ends before an error is printed on a line of its own.
    ConsoleDebugNewLine();
    // Rewinding happens on failure too, leaving the file at its start for the next reader.
    in.Rewind();
    if (!failure.empty()) {
        ConsolePrintLine(failure.c_str());
        return nullptr;
    }
    return frames;
}

// ----------------------------------------------------------------- tiles

// The rest of a "T:" line. False only when the set has no room for the tile.
bool ReadTileLine(Scanner& in, CTileSet& tiles) {
    const auto id = ReadUShort(in);
    // A missing ID or ID 0 skips the line but returns true, so loading goes on.
    if (!id || *id == 0) return true;
    ConsoleDebugPrintfNoNewline(" %d", *id);

    // Frame numbers, each after spaces, as long as numbers follow; the first
    // is always kept, later zeros are not.
    std::vector<uint16_t> frameIds;
    for (;;) {
        // The position is saved because a failed scan may already have eaten the spaces.
        const size_t at = in.Pos();
        uint16_t frame;
        // %*[ ] needs at least one space before each frame number.
        if (Scan(in, "%*[ ]%hu", &frame) != 1) {
            in.SetPos(at);  // the attributes start with those spaces
            break;
        }
        // Numbers past kMaxTileFrames are still read but dropped. "T: 7 0 12 0 13" gives frames 0,
        // 12, 13: the leading 0 is kept as the first, the later 0 is skipped.
        if ((frameIds.empty() || frame != 0) && frameIds.size() < size_t(kMaxTileFrames)) frameIds.push_back(frame);
    }
    // "T: 9" with no frames gives the single frame 9.
    if (frameIds.empty()) frameIds.push_back(*id);
    auto tile = std::make_unique<CTile>();
    tile->SetFrameList(frameIds);

    // Sight word, terrain word, info number, "name"; the scan stops at the
    // end of this line whatever matches.
    std::string_view sight, terrain, name;
    uint16_t info = 0;
    // The separator accepts spaces and a semicolon. A count above 0 means at least the sight word
    // matched. Fields that did not match keep their starting values: an empty terrain word gives
    // terrain 0, and info stays 0. With no match at all, the tile keeps its defaults.
    if (Scan(in, "%*[ ;]%s%s%*[ ]%hu%*[ ]\"%[^\";\n]", &sight, &terrain, &info, &name) > 0) {
        tile->SetName(name);
        tile->sightCode = SightCodeFromWord(sight);
        tile->terrainCode = TerrainCodeFromWord(terrain);
        tile->infoNumber = info;
    }
    // PushTile fails when the next slot is already taken.
    if (!tiles.PushTile(*id, std::move(tile))) {
        // The debug ID list is ended so the error appears on its own line.
        ConsoleDebugNewLine();
        ConsolePrintf("ERROR (LoadCreateTS): Tile set full, could not add tile %d", *id);
        return false;
    }
    return true;
}

std::unique_ptr<CTileSet> ReadTilePart(CTextDataFile& file) {
    Scanner& in = *file.File();
    in.Rewind();
    const auto value = FindKeyValue(in, "TS");
    uint16_t unused, defaultId = 0;
    int capacity;
    // The default tile ID is optional; when it is absent it stays 0, meaning none.
    if (!value || Scan(*value, "%hu %d %hu", &unused, &capacity, &defaultId) < 2) {
        ConsoleDebugPrintf("WARNING (LoadCreateTS): No valid TS: line in %s", std::string(file.Path()).c_str());
        return nullptr;
    }
    auto tiles = std::make_unique<CTileSet>();
    // Slots are filled from index 0 on.
    if (!tiles->Init(capacity, 0, defaultId)) {
        ConsoleDebugPrintf("%s", LastErrorText);
        return nullptr;
    }

    ConsoleDebugPrintfNoNewline("DBG: Creating tiles:");
    while (const auto key = file.NextKey()) {
        // Only T: keys are read. A full set aborts the load, and the partial set is freed with the
        // unique_ptr.
        if (*key == "T:" && !ReadTileLine(in, *tiles)) return nullptr;
    }
    ConsoleDebugNewLine();
    // Rewinding leaves the file at its start, as the frame part does.
    in.Rewind();
    return tiles;
}

bool OpenDescription(CTextDataFile& file, const SetPath& path) { return path.ok && file.Open(path.path); }

// The same for loading one part alone, saying so while debug messages are on.
bool OpenDescriptionFor(CTextDataFile& file, std::string_view directory, std::string_view prefix, const char* kind,
                        const char* caller) {
    const SetPath path = SetFilePath(directory, prefix, kDescriptionFile);
    // The path is printed even when SetFilePath rejected it.
    ConsoleDebugPrintf("Loading %s: %s", kind, path.path.c_str());
    if (OpenDescription(file, path)) return true;
    ConsoleDebugPrintf("WARNING (%s): Could not open file: %s", caller, path.path.c_str());
    return false;
}

}  // namespace

std::unique_ptr<CBArraySet> LoadCreateFS(std::string_view directory, std::string_view prefix) {
    CTextDataFile file;
    if (!OpenDescriptionFor(file, directory, prefix, "frameset", "LoadCreateFS")) return nullptr;
    return ReadFramePart(file, directory, prefix);
}

std::unique_ptr<CTileSet> LoadCreateTS(std::string_view directory, std::string_view prefix) {
    CTextDataFile file;
    if (!OpenDescriptionFor(file, directory, prefix, "TileSet", "LoadCreateTS")) return nullptr;
    return ReadTilePart(file);
}

TileSets LoadCreateTileSets(uint16_t scenarioId, std::string_view prefix) {
    // Scenario 3, for example, reads from "DATA3".
    const std::string directory = "DATA" + std::to_string(scenarioId);
    const SetPath path = SetFilePath(directory, prefix, kDescriptionFile);
    CTextDataFile file;
    if (!OpenDescription(file, path)) {
        ConsoleDebugPrintf("WARNING: Could not open file: %s", path.path.c_str());
        return {};
    }
    TileSets sets;
    ConsoleDebugPrintf("Loading frameset: %s", path.path.c_str());
    // The frame part is read first; it rewinds the file, so the tile part sees the whole file
    // again.
    sets.frames = ReadFramePart(file, directory, prefix);
    if (!sets.frames) return {};
    ConsoleDebugPrintf("Loading TileSet: %s", path.path.c_str());
    sets.tiles = ReadTilePart(file);
    // Returning an empty pair drops frames that already loaded, so a failure leaves both sets
    // none.
    if (!sets.tiles) return {};
    return sets;
}

bool LoadFrameByID(CBArraySet& frames, uint16_t id, std::string_view directory, std::string_view prefix,
                   bool append) {
    // An empty message means the frame was added.
    const std::string failure = TryLoadFrame(frames, id, directory, prefix, append);
    if (failure.empty()) return true;
    ConsolePrintLine(failure.c_str());
    return false;
}

}  // namespace vantor
