// LoadCreateMapMS: the requested map's section of MAPSET.dat.
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "graphics/map_set.h"

namespace vantor {

namespace {

// Longest GAMEDAT: name: it names a scenario file, with room for the directory.
constexpr size_t kMaxGameDataName = 255;

// What the keys of the requested section work on.
struct Section {
    // Holds what the requested section's keys need; LoadCreateMapMS makes one when the matching M:
    // line has loaded its tiles.
    uint16_t scenarioId;
    CTileMap& map;
    // The MAPSET.dat scanner, positioned just after the line's key; each reader takes its values
    // from it, and NextLineWord drops whatever the reader leaves on the line.
    Scanner& in;
    // Where StartSection got the tiles; ReadTemplate uses it to skip templates on a working copy.
    MapSource source;
    std::shared_ptr<MapBorder> border;  // the current border entry
    std::shared_ptr<UpDownBorder> ud;   // the current up-down entry
};

// Lengths for "%.*s", whose precision must be an int.
int Len(std::string_view s) { return static_cast<int>(s.size()); }

// The entry of the section's last B: line or valid DRB: line. With none, the key is reported and
// the caller ignores its values.
MapBorder* CurrentBorder(Section& s, const char* key) {
    if (!s.border)
        ConsolePrintf("ERROR (LoadCreateMapMS, %s): Can't set border entry; border not defined", key);
    return s.border.get();
}

// Like CurrentBorder, for the entry of the last UDB: line or valid UDBG: line.
UpDownBorder* CurrentUD(Section& s, const char* key) {
    if (!s.ud) ConsolePrintf("ERROR (LoadCreateMapMS, %s): Can't set UD border entry; border not defined", key);
    return s.ud.get();
}

// A new entry's arrival point defaults to the map's start from the M: line. With no start given,
// the -1 default becomes 0xFFFF.
std::shared_ptr<MapBorder> NewBorder(const CTileMap& map) {
    auto border = std::make_shared<MapBorder>();
    border->entryX = static_cast<uint16_t>(map.startX);
    border->entryY = static_cast<uint16_t>(map.startY);
    return border;
}

// The names are in BorderDirection order, so the index is the border slot. Matching is exact and
// case-sensitive, and -1 marks an unknown word.
int DirectionOf(std::string_view word) {
    static constexpr std::string_view kNames[kBorderCount] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    for (int d = 0; d < kBorderCount; ++d)
        if (word == kNames[d]) return d;
    return -1;
}

// The action word of a "B:" line and its values (up to ";" or the line end).
void ReadBorderAction(MapBorder& b, std::string_view action, std::string_view values) {
    // facing starts from the entry's own value, so an action without a facing keeps it. An unknown
    // action word leaves the edge blocked.
    uint16_t facing = b.facing, x = 0, y = 0;
    if (action == "WRAP") {
        b.action = kBorderWrap;
    } else if (action == "EXIT") {
        b.action = kBorderExit;
        // EXIT offsets are signed: "EXIT 3 0 -1" gives targetMap 3, x 0, y -1.
        Scan(values, "%hu %hd %hd %hu", &b.targetMap, &b.x, &b.y, &facing);
    } else if (action == "LINK") {
        b.action = kBorderLink;
        // n counts the map ID too, so n >= 2 means x was read and n >= 3 means y was.
        const int n = Scan(values, "%hu %hu %hu %hu", &b.targetMap, &x, &y, &facing);
        if (n >= 2) b.x = static_cast<int16_t>(x);
        if (n >= 3) b.y = static_cast<int16_t>(y);
    } else if (action == "LINKWRAP") {
        b.action = kBorderLinkWrap;
        Scan(values, "%hu %hd %hd", &b.targetMap, &b.x, &b.y);
    }
    b.facing = static_cast<uint8_t>(facing);
}

// "B: <directions>; [fill] [action]". A word after the directions that is no
// fill is taken as the action, so "B: N; EXIT ..." needs no fill.
void ReadB(Section& s) {
    // The entry becomes current before its directions are read, so later keys change it even when
    // no direction word was valid.
    auto border = NewBorder(s.map);
    s.border = border;
    std::string_view directions, word;
    Scan(s.in, "%[^;\n]", &directions);
    Scanner words(directions);
    while (Scan(words, "%s", &word) == 1) {
        if (word == "ALL") {
            // ALL puts this one shared entry in all eight slots.
            for (int d = 0; d < kBorderCount; ++d) s.map.SetBorder(d, border);
        } else if (const int d = DirectionOf(word); d >= 0) {
            s.map.SetBorder(d, border);
        } else {
            ConsolePrintf("ERROR (LoadCreateMapMS, B): Invalid border %.*s", Len(word), word.data());
        }
    }

    // Skips the blanks or ";" after the directions and takes the next word. A line with nothing
    // there leaves the entry with no fill and a blocked edge.
    if (Scan(s.in, "%*[ ;]%[^ ;\n]", &word) != 1) return;
    bool isFill = true;
    // Example: "B: N E; FILL 12 EXIT 3 0 -1" gives north and east one entry. It fills with tile 12
    // and exits to map 3 at offset (0, -1).
    if (word == "FILL") {
        border->fillKind = kFillTile;
        Scan(s.in, "%hu", &border->fillTile);
    } else if (word == "ECHO") {
        border->fillKind = kFillEcho;
    } else if (word == "WRAP") {
        border->fillKind = kFillWrap;
    } else {
        isFill = false;
    }
    // After a fill, the action is the next word; otherwise the word already read is the action.
    if (isFill && Scan(s.in, "%*[ ;]%[^ ;\n]", &word) != 1) return;
    std::string_view values;
    Scan(s.in, "%[^;\n]", &values);
    ReadBorderAction(*border, word, values);
}

void ReadBStart(Section& s) {
    // Overrides the arrival point that NewBorder copied from the map start.
    if (MapBorder* b = CurrentBorder(s, "BSTART")) Scan(s.in, "%hu %hu", &b->entryX, &b->entryY);
}

void ReadBMessage(Section& s) {
    if (MapBorder* b = CurrentBorder(s, "BMESSAGE")) b->message = ReadQuotedString(s.in);
}

void ReadFP(Section& s) { s.map.viewType = kViewFirstPerson; }

void ReadAltStart(Section& s) {
    int x = 0, y = 0, facing = -1;
    // Blanks must separate the numbers. n counts only the values read, and the map keeps its
    // earlier values for the rest.
    const int n = Scan(s.in, "%d%*[ ]%d%*[ ]%d", &x, &y, &facing);
    if (n >= 1) s.map.altStartX = static_cast<int16_t>(x);
    if (n >= 2) s.map.altStartY = static_cast<int16_t>(y);
    // A negative facing leaves the alternative facing unset.
    if (n >= 3 && facing >= 0) s.map.altStartFacing = static_cast<uint8_t>(facing);
}

// "BCSHIFT: <n>" for the current entry, "BCSHIFT: ALL <n>" for the whole map.
void ReadBCShift(Section& s) {
    std::string_view word;
    uint16_t value = 0;
    // The first word is either ALL or, for the current entry, the number itself: "BCSHIFT: 3"
    // gives that entry a shift of 3.
    Scan(s.in, "%s", &word);
    if (word == "ALL") {
        if (Scan(s.in, "%hu", &value) != 1)
            ConsolePrintf("ERROR (LoadCreateMapMS, BCSHIFT ALL): Missing parameter");
        else
            s.map.collisionShift = static_cast<uint8_t>(value);
        return;
    }
    MapBorder* b = CurrentBorder(s, "BCSHIFT");
    if (!b) return;
    // Values above 255 keep only their low byte.
    if (Scan(word, "%hu", &value) != 1)
        ConsolePrintf("ERROR (LoadCreateMapMS, BCSHIFT): Missing parameter");
    else
        b->collisionShift = static_cast<uint8_t>(value);
}

void ReadDR(Section& s) { s.map.flags |= kMapScreenLock | kMapFightingArea; }

// "DRB: <side> <x> <y>": an exit through one side that runs the triggers.
void ReadDRB(Section& s) {
    // One side of the map: its border slot, the one-square step through it, and the facing in
    // movement numbering (0 north, 1 east, 2 south, 3 west).
    struct Side {
        char letter;
        int direction;
        int16_t dx, dy;
        uint8_t facing;
    };
    static constexpr Side kSides[] = {
        {'E', kBorderE, 1, 0, 1}, {'N', kBorderN, 0, -1, 0}, {'S', kBorderS, 0, 1, 2}, {'W', kBorderW, -1, 0, 3}};
    auto border = NewBorder(s.map);
    char letter = ' ';
    // The letter needs a blank before it; a missing letter stays ' ' and is reported. The arrival
    // point is read before the side is checked.
    Scan(s.in, "%*[ ]%c %hu %hu", &letter, &border->entryX, &border->entryY);
    for (const Side& side : kSides) {
        if (side.letter != letter) continue;
        // Example: "DRB: N 5 9" puts an exit with offset (0, -1) and facing 0, arriving at (5, 9),
        // in the north slot. It replaces that slot's entry and becomes current.
        border->action = kBorderExit;
        border->flags = kBorderDoTriggers;
        border->x = side.dx;
        border->y = side.dy;
        border->facing = side.facing;
        s.map.SetBorder(side.direction, border);
        s.border = border;
        return;
    }
    ConsolePrintf("ERROR (LoadCreateMapMS, DRB): Invalid border %c", letter);
    // Later keys must not change whatever entry happened to be current before.
    s.border.reset();
}

void ReadDoTriggers(Section& s) {
    if (MapBorder* b = CurrentBorder(s, "DOTRIGGERS")) b->flags |= kBorderDoTriggers;
}

void ReadCrFirstTurn(Section& s) {
    if (MapBorder* b = CurrentBorder(s, "CRFIRSTTURN")) b->flags |= kBorderCrFirstTurn;
}

void ReadGameDat(Section& s) {
    const auto word = ReadWord(s.in);
    // A missing name is ignored and a refused name is reported. Both keep the earlier name.
    if (!word) return;
    if (!IsPlainFileName(*word, kMaxGameDataName)) {
        ConsolePrintf("ERROR (LoadCreateMapMS, GAMEDAT): Invalid file name %.*s", Len(*word), word->data());
        return;
    }
    s.map.gameDataName = std::string(*word);
}

void ReadUDB(Section& s) {
    // One entry is made current and shared by every U and D word, so "UDB: U D" puts the same
    // entry in both slots.
    s.ud = std::make_shared<UpDownBorder>();
    std::string_view word;
    while (Scan(s.in, "%s", &word) == 1) {
        if (word == "U")
            s.map.SetUpBorder(s.ud);
        else if (word == "D")
            s.map.SetDownBorder(s.ud);
        else
            ConsolePrintf("ERROR (LoadCreateMapMS, UDB): Invalid UD border %.*s", Len(word), word.data());
    }
}

void ReadUDBMap(Section& s) {
    // The UDBMAP, UDBSTART, UDBEXIT and UDCBUFFERING keys change the current entry, so they belong
    // after its UDB: or UDBG: line.
    if (UpDownBorder* ud = CurrentUD(s, "UDBMAP")) Scan(s.in, "%hu", &ud->targetMap);
}

void ReadUDBStart(Section& s) {
    if (UpDownBorder* ud = CurrentUD(s, "UDBSTART")) Scan(s.in, "%hu %hu", &ud->entryX, &ud->entryY);
}

void ReadUDBExit(Section& s) {
    if (UpDownBorder* ud = CurrentUD(s, "UDBEXIT")) ud->exit = 1;
}

void ReadUDCBuffering(Section& s) {
    if (UpDownBorder* ud = CurrentUD(s, "UDCBUFFERING")) ud->buffering = 1;
}

// "UDBG: <U|D> <EXIT|map>": an up or down entry in one line.
void ReadUDBG(Section& s) {
    // The rest of the line is parsed on its own, so nothing past it is read. %8s keeps at most
    // eight characters of the target.
    const std::string_view value = s.in.RestOfLine();
    char letter = ' ';
    std::string_view target;
    const int n = Scan(value, "%*[ ]%c %8s", &letter, &target);
    // An invalid line clears the current entry, so the UD keys that follow report an error instead
    // of changing an older entry.
    if (letter != 'U' && letter != 'D') {
        Scanner rest(value);
        rest.SkipBlanks();
        const std::string_view text = rest.RestOfLine();
        ConsolePrintf("ERROR (LoadCreateMapMS, UDB): Invalid UD border %.*s", Len(text), text.data());
        s.ud.reset();
        return;
    }
    s.ud = std::make_shared<UpDownBorder>();
    if (letter == 'U')
        s.map.SetUpBorder(s.ud);
    else
        s.map.SetDownBorder(s.ud);
    // With no target, the entry is attached with its defaults: map 0 and no exit.
    if (n < 2) return;
    // Example: "UDBG: D 14" gives the down slot a new entry to map 14.
    if (target == "EXIT")
        s.ud->exit = 1;
    else
        s.ud->targetMap = static_cast<uint16_t>(AtoiValue(target));
}

// "TEMPLATE: <name>": every non-zero tile of "<name>.map" replaces the map's.
void ReadTemplate(Section& s) {
    // The working copy already has its templates and whatever changed since;
    // applying them again would undo the saved changes.
    if (s.source == MapSource::kWorkingCopy) return;
    const auto name = ReadWord(s.in);
    if (!name) {
        ConsolePrintf("ERROR (LoadCreateMapMS, TEMPLATE): Missing file param");
        return;
    }
    // There is no path when the name would leave the scenario directory; the message still shows
    // the path text.
    const auto path = GetScenarioMapPath(s.scenarioId, *name);
    CBArray overlay;
    if (!path || !overlay.Load(*path)) {
        const std::string text = ScenarioMapPathText(s.scenarioId, *name);
        ConsolePrintf("ERROR (LoadCreateMapMS, TEMPLATE): Could not load %s", text.c_str());
        return;
    }
    CBArray* tiles = s.map.GetMapArray();
    // All three dimensions must match exactly. With no tiles loaded, the message shows 0 for the
    // map's sides.
    if (!tiles || overlay.Height() != tiles->Height() || overlay.Width() != tiles->Width() ||
        overlay.Depth() != tiles->Depth()) {
        ConsolePrintf("ERROR (LoadCreateMapMS, TEMPLATE): Template dims %d %d %d do not match %d %d %d",
                      overlay.Height(), overlay.Width(), overlay.Depth(), s.map.Height(), s.map.Width(),
                      tiles ? tiles->Depth() : 0);
        return;
    }
    // The transparent value is 0 in both bytes, so only the template's non-zero tiles replace the
    // map's.
    static constexpr uint8_t kNoTile[kMapDepth] = {0, 0};
    if (!tiles->ApplyTransparencyMap(overlay, kNoTile))
        ConsolePrintf("ERROR (LoadCreateMapMS, TEMPLATE): Can't apply transparency map %s", path->c_str());
}

struct KeyHandler {
    std::string_view key;
    void (*read)(Section&);
};

// Keys match the line's first word exactly, colon included, so "DR" and "DRB:" are distinct keys.
constexpr KeyHandler kKeys[] = {
    {"B:", ReadB},
    {"BSTART:", ReadBStart},
    {"BMESSAGE:", ReadBMessage},
    {"FP", ReadFP},
    {"ALTSTART:", ReadAltStart},
    {"BCSHIFT:", ReadBCShift},
    {"DR", ReadDR},
    {"DRB:", ReadDRB},
    {"DOTRIGGERS", ReadDoTriggers},
    {"CRFIRSTTURN", ReadCrFirstTurn},
    {"GAMEDAT:", ReadGameDat},
    {"UDB:", ReadUDB},
    {"UDBMAP:", ReadUDBMap},
    {"UDBSTART:", ReadUDBStart},
    {"UDBEXIT", ReadUDBExit},
    {"UDCBUFFERING", ReadUDCBuffering},
    {"UDBG:", ReadUDBG},
    {"TEMPLATE:", ReadTemplate},
};

// The first word of the next line that has one. There is no comment syntax:
// a line whose first word is no key is skipped like any other.
bool NextLineWord(Scanner& in, std::string_view& word) {
    // Drops what the previous handler left on its line, so unread values never become the next
    // key.
    in.FinishLine();
    in.SkipWhitespace();
    if (in.AtEnd()) return false;
    // At most kMaxKeyLength characters are taken as the key.
    word = in.Token(kMaxKeyLength);
    return true;
}

// "M: <id> [<name>] [; <x> <y> <facing>]" of the requested map: its name,
// tiles and start position.
MapSource StartSection(uint16_t scenarioId, CTileMap& map, Scanner& in) {
    std::string_view name;
    // Without a name, the map keeps its ID as the name set by LoadCreateMapMS.
    if (Scan(in, "%*[ ]%[^ ;\n]", &name) == 1) map.name = std::string(name);
    std::string failed;
    // The tiles load before the start is read; a failure makes the whole load return null.
    const MapSource source = LoadMapTiles(map, scenarioId, map.name, failed);
    if (source == MapSource::kNone) {
        ConsolePrintf("ERROR (LoadCreateMapMS, M): Could not load %s", failed.c_str());
        return source;
    }
    int facing = kNoFacing;
    // Example: "M: 7 castle; 3 4 1" takes castle.map (or map 7's working copy) and starts at (3,
    // 4) facing 1. Missing values keep -1 and no facing.
    Scan(in, "%*[ ;]%hd%*[ ]%hd%*[ ]%d", &map.startX, &map.startY, &facing);
    map.startFacing = static_cast<uint8_t>(facing);
    return source;
}

}  // namespace

std::unique_ptr<CTileMap> LoadCreateMapMS(uint16_t scenarioId, uint16_t mapId) {
    const std::string path = GetMapSetPath(scenarioId);
    CTextDataFile file;
    if (!file.Open(path)) {
        // Only a debug warning: LoadTileMap then falls back to LoadMapPlain.
        ConsoleDebugPrintf("WARNING: Could not open file: %s", path.c_str());
        return nullptr;
    }
    auto map = std::make_unique<CTileMap>();
    map->mapId = mapId;
    // The name used when the M: line gives none or the map has no section.
    map->name = std::to_string(mapId);

    Scanner& in = *file.File();
    // Null until the requested section starts; it refers to map and in, which outlive it.
    std::unique_ptr<Section> section;  // while in the requested map's section
    std::string_view key;
    while (NextLineWord(in, key)) {
        if (key == "M:") {
            const auto id = ReadUShort(in);
            // An M: line without an ID is skipped; inside the requested section it does not end
            // the section.
            if (!id) {
                ConsolePrintf("ERROR (LoadCreateMapMS, M): Missing map ID");
                continue;
            }
            // Any later section with an ID ends the requested one, so only the first section with
            // that ID is used.
            if (section) return map;  // the next section ends ours
            if (*id != mapId) continue;
            const MapSource source = StartSection(scenarioId, *map, in);
            if (source == MapSource::kNone) return nullptr;
            section = std::make_unique<Section>(Section{scenarioId, *map, in, source, nullptr, nullptr});
            continue;
        }
        // Lines outside the requested section are skipped, whatever their key.
        if (!section) continue;
        for (const KeyHandler& k : kKeys) {
            if (k.key != key) continue;
            k.read(*section);
            break;
        }
    }
    if (section) return map;

    // No section: the map is its ID's file, with nothing beyond its edges.
    std::string failed;
    // The name is still the ID, so the tiles come from the working copy or "<map ID>.map", with no
    // borders and the start at -1.
    if (LoadMapTiles(*map, scenarioId, map->name, failed) == MapSource::kNone) {
        ConsolePrintf("ERROR (LoadCreateMapMS): Could not load %s", failed.c_str());
        return nullptr;
    }
    return map;
}

}  // namespace vantor
