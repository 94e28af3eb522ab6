/*
 * Reads and writes the three per-character lists, each as a single text line. ListTokens splits
 * the rest of a key's line into words and ";" separators one at a time. The morale reader takes
 * numbers from it directly, while the point-counter and resistance readers share
 * ReadTaggedEntries, which groups words into entries and passes each word to a per-list callback.
 * Readers build their result locally and hand it out only on success. Writers print a field only
 * when it is non-zero, which the readers' zero defaults turn back into the same entry, and
 * ValidPCResRefs checks resistance references both after reading and before writing.
 */
#include "persist/pc_lists.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "datafile/scan_format.h"

namespace vantor {
namespace {

// The rest of a list line as words and ";" separators. The writers put ";"
// right after a value ("GR 3; MT AC"), so a separator ends the entry wherever
// it stands, inside a word or alone. Read one at a time: a hostile line of
// separators costs no memory.
struct ListItem {
    // True for a ";" item, whose word is then empty.
    bool separator = false;
    std::string_view word;
};

// Keeps the rest of the line and a read position; Peek looks without moving, and Next moves past
// what it returns.
class ListTokens {
public:
    // The whole rest of the line is taken at once, and items are cut from it only as they are
    // asked for.
    explicit ListTokens(Scanner* file) : line_(file->RestOfLine(SIZE_MAX)) {}

    std::optional<ListItem> Peek() const {
        size_t end;
        return Find(end);
    }
    std::optional<ListItem> Next() {
        size_t end;
        const auto item = Find(end);
        pos_ = end;
        return item;
    }
    // The next item when it is a number.
    std::optional<int> Number() {
        // A number is consumed only when it scans; otherwise the item stays, so "PTS ;" fails
        // without eating the separator that ends the entry.
        const auto item = Peek();
        int value = 0;
        if (!item || item->separator || Scan(item->word, "%d", &value) != 1) return std::nullopt;
        Next();
        return value;
    }
    // The next item when it is a word.
    std::optional<std::string_view> Word() {
        // A separator is likewise left in place for the entry walk to see.
        const auto item = Peek();
        if (!item || item->separator) return std::nullopt;
        Next();
        return item->word;
    }

private:
    // Skips blanks, then returns either a lone ";" or a word running up to the next blank or ";".
    // "GR 3; MT" gives "GR", "3", a separator and "MT". end is where the next search begins.
    std::optional<ListItem> Find(size_t& end) const {
        size_t at = pos_;
        while (at < line_.size() && IsBlank(line_[at])) ++at;
        end = at;
        if (at >= line_.size()) return std::nullopt;
        if (line_[at] == ';') {
            end = at + 1;
            return ListItem{true, {}};
        }
        while (end < line_.size() && line_[end] != ';' && !IsBlank(line_[end])) ++end;
        return ListItem{false, line_.substr(at, end - at)};
    }

    std::string_view line_;
    size_t pos_ = 0;
};

// Words from a file are printed cut, so a hostile line cannot flood a message.
constexpr int kMaxPrintedWord = 256;
// Lengths are capped at 256 for the "%.*s" precision.
int PrintedLength(std::string_view word) { return static_cast<int>(std::min<size_t>(word.size(), kMaxPrintedWord)); }

// Positions match the enum values: kTargetWords[2] is "AC" as kPCMAc is 2, and kResKindWords[3] is
// "PPOOL" as kPCResPPool is 3.
constexpr std::array<std::string_view, 7> kTargetWords = {"NONE", "ALL", "AC", "AB", "FORT", "REF", "WILL"};
constexpr std::array<std::string_view, 4> kResKindWords = {"NONE", "ITEM", "PDEF", "PPOOL"};

// Finds an exact, case-sensitive match by linear search and returns its position.
template <size_t N>
std::optional<int> KeywordIndex(const std::array<std::string_view, N>& words, std::string_view word) {
    for (size_t k = 0; k < N; ++k)
        if (words[k] == word) return static_cast<int>(k);
    return std::nullopt;
}

// Writes "key:" with no space or newline; each value after it brings its own leading space.
void WriteKey(TextFileWriter* file, std::string_view key) {
    file->Printf("%.*s:", static_cast<int>(key.size()), key.data());
}

// The walk both tagged lists share: entries separated by ";", each a run of
// words that readWord(tokens, entry, starting, word) takes in (reading any
// value that follows); it prints its own error and returns false to stop.
// An entry that holds no word is not an entry.
template <typename Entry, typename ReadWord>
std::optional<std::vector<Entry>> ReadTaggedEntries(Scanner* file, const char* reader, ReadWord readWord) {
    // The entry is filled in place and copied into the list when a separator or the line's end
    // closes it, then reset to defaults.
    if (!file) {
        ConsolePrintf("ERROR (%s): Missing parameter(s)", reader);
        return std::nullopt;
    }
    ListTokens tokens(file);
    std::vector<Entry> list;
    Entry entry;
    bool started = false;
    // Only an entry that took a word is added, so ";;" or a blank line adds nothing.
    auto finish = [&] {
        if (started) list.push_back(entry);
        entry = {};
        started = false;
    };
    while (const auto item = tokens.Next()) {
        if (item->separator) {
            finish();
            continue;
        }
        // Tells the callback whether this word opens an entry.
        const bool starting = !started;
        if (!readWord(tokens, entry, starting, item->word)) return std::nullopt;
        started = true;
        // Checked when a new entry opens, before it is added. The list therefore stops at
        // kMaxPCListEntries entries, and a 65536th entry fails the read.
        if (starting && list.size() >= static_cast<size_t>(kMaxPCListEntries)) {
            ConsolePrintf("ERROR (%s): Failed to create list", reader);
            return std::nullopt;
        }
    }
    finish();
    return list;
}

}  // namespace

// ---- morale

bool LoadPCMoraleOpenFile(Scanner* file, uint32_t& total, std::optional<std::vector<uint16_t>>& categories) {
    // For example, "100 3 5 7" gives a total of 100 and categories {5, 7, 0}. Values beyond the
    // count are read and dropped, and separators are skipped.
    if (!file) {
        ConsolePrintf("ERROR (LoadPCMoraleOpenFile): Could not get file handle");
        return false;
    }
    uint32_t newTotal = 0;
    uint32_t count = 0;
    // Both the total and the count must be present; a line with only one fails before anything
    // changes.
    if (Scan(*file, "%u %u", &newTotal, &count) != 2) {
        ConsolePrintf("ERROR (LoadPCMoraleOpenFile): Missing parameter(s)");
        return false;
    }
    if (count < 1) {
        ConsolePrintf("ERROR (LoadPCMoraleOpenFile): PC morale requires at least 1 category");
        return false;
    }
    if (count > static_cast<uint32_t>(kMaxPCListEntries)) {
        ConsolePrintf("ERROR (LoadPCMoraleOpenFile): Failed to init morale categories object");
        return false;
    }
    // Sized by the count, so values the line lacks stay 0.
    std::vector<uint16_t> values(count, 0);
    size_t stored = 0;
    ListTokens tokens(file);
    while (const auto item = tokens.Next()) {
        if (!item->separator && stored < values.size())
            values[stored++] = static_cast<uint16_t>(AtoiValue(item->word));
    }
    // The outputs change only here, after every check has passed.
    total = newTotal;
    categories = std::move(values);
    return true;
}

bool SavePCMoraleOpenFile(TextFileWriter* file, std::string_view key, uint32_t total,
                          const std::optional<std::vector<uint16_t>>& categories) {
    if (!file) {
        ConsolePrintf("ERROR (SavePCMoraleOpenFile): Missing parameter(s)");
        return false;
    }
    // An absent list writes no line and succeeds; an empty or oversized one is an error.
    if (!categories) return true;
    if (categories->empty() || categories->size() > static_cast<size_t>(kMaxPCListEntries)) {
        ConsolePrintf("ERROR (SavePCMoraleOpenFile): Categories list size invalid");
        return false;
    }
    // A total of 100 with {5, 7, 0} gives "KEY: 100 3 5 7 0", which the reader takes back
    // unchanged.
    file->Printf("%.*s: %u %d", static_cast<int>(key.size()), key.data(), total,
                 static_cast<int>(categories->size()));
    for (const uint16_t value : *categories) file->Printf(" %d", value);
    file->Write("\n");
    return true;
}

// ---- point-counter modifiers

std::optional<CPointCounterModList> LoadPCMListOpenFile(Scanner* file) {
    // Tags may come in any order and may repeat, with the last value winning. Any tag may open an
    // entry, so the starting flag goes unused. GR, PTS and UM need a number next, and a word or
    // separator there fails the read.
    return ReadTaggedEntries<CPointCounterMod>(
        file, "LoadPCMListOpenFile",
        [](ListTokens& tokens, CPointCounterMod& entry, bool, std::string_view tag) {
            const char* missing = nullptr;
            if (tag == "MT") {
                if (const auto word = tokens.Word())
                    entry.target =
                        static_cast<uint8_t>(KeywordIndex(kTargetWords, *word).value_or(AtoiValue(*word)));
                else missing = "MT";
            } else if (tag == "GR") {
                if (const auto v = tokens.Number()) entry.group = static_cast<uint16_t>(*v);
                else missing = "GR";
            } else if (tag == "PTS") {
                if (const auto v = tokens.Number()) entry.points = static_cast<int16_t>(*v);
                else missing = "PTS";
            } else if (tag == "UM") {
                if (const auto v = tokens.Number()) entry.useMax = static_cast<uint8_t>(*v);
                else missing = "UM";
            } else {
                ConsolePrintf("ERROR (LoadPCMListOpenFile MT): Invalid token: %.*s", PrintedLength(tag), tag.data());
                return false;
            }
            if (missing) {
                ConsolePrintf("ERROR (LoadPCMListOpenFile %s): Missing parameter", missing);
                return false;
            }
            return true;
        });
}

// The key is written with the first entry that has something to write, so a list that is empty or
// all-zero writes no line.
bool SavePCMListOpenFile(TextFileWriter* file, std::string_view key, const CPointCounterModList* list) {
    if (!file || !list) {
        ConsolePrintf("ERROR (SavePCMListOpenFile): Missing parameter(s)");
        return false;
    }
    bool first = true;
    for (const CPointCounterMod& m : *list) {
        // An all-zero entry has no tag to write, and the reader drops entries without words
        // anyway.
        if (m == CPointCounterMod{}) continue;
        if (first) WriteKey(file, key);
        else file->Write(";");
        first = false;
        // A target of 0 is left out because the reader defaults to it. One past WILL is written as
        // a number, which MT reads back through AtoiValue.
        if (m.target < kTargetWords.size()) {
            if (m.target != 0) file->Printf(" MT %.*s", static_cast<int>(kTargetWords[m.target].size()),
                                            kTargetWords[m.target].data());
        } else {
            file->Printf(" MT %d", m.target);
        }
        if (m.group) file->Printf(" GR %d", m.group);
        if (m.points) file->Printf(" PTS %d", m.points);
        if (m.useMax) file->Printf(" UM %d", m.useMax);
    }
    if (!first) file->Write("\n");
    return true;
}

// ---- charge-based resistances

namespace {

// One bit per PCResistKind value. kAllKinds also covers NONE, so an entry of kind NONE still takes
// RI and CH.
enum KindMask : uint8_t {
    kAllKinds = 0x0F,
    kItemOnly = 1 << kPCResItem,
    kPDefOnly = 1 << kPCResPDef,
    kPPoolOnly = 1 << kPCResPPool,
};

// A tag, the kinds whose entries may carry it, and the store that puts its number into a field.
struct ResTag {
    std::string_view tag;
    uint8_t kinds;
    void (*store)(CPCResEntry&, int);
};

// PT and UPT both fill points. A PDEF accepts either, and the writer picks between them by whether
// the entry has a reference.
constexpr ResTag kResTags[] = {
    {"RI", kAllKinds, [](CPCResEntry& e, int v) { e.resistId = static_cast<uint16_t>(v); }},
    {"CH", kAllKinds, [](CPCResEntry& e, int v) { e.chance = static_cast<uint8_t>(v); }},
    {"I", kItemOnly, [](CPCResEntry& e, int v) { e.item = static_cast<uint16_t>(v); }},
    {"REP", kItemOnly, [](CPCResEntry& e, int v) { e.replacement = static_cast<uint16_t>(v); }},
    {"CRG", kItemOnly, [](CPCResEntry& e, int v) { e.charges = static_cast<int16_t>(v); }},
    {"UC", kPPoolOnly, [](CPCResEntry& e, int v) { e.useCount = static_cast<uint16_t>(v); }},
    {"TR", kPDefOnly | kPPoolOnly, [](CPCResEntry& e, int v) { e.tr = static_cast<uint16_t>(v); }},
    {"PT", kPDefOnly | kPPoolOnly, [](CPCResEntry& e, int v) { e.points = static_cast<int16_t>(v); }},
    {"UPT", kPDefOnly, [](CPCResEntry& e, int v) { e.points = static_cast<int16_t>(v); }},
};

// The word is cut to PrintedLength before printing.
void InvalidResToken(std::string_view word) {
    ConsolePrintf("ERROR (LoadPCResListOpenFile): Invalid token: %.*s", PrintedLength(word), word.data());
}

}  // namespace

// References are 1-based, so any value above the list's size names nothing.
bool ValidPCResRefs(const CPCResList& list) {
    const size_t n = list.size();
    for (const CPCResEntry& e : list)
        if (e.ref > n) return false;
    // Follow each chain once: 1 marks the chain being walked, 2 a chain known
    // to end, so meeting a 1 again is a loop (a self-reference included).
    std::vector<uint8_t> state(n, 0);
    // Each entry turns 1 and then 2 at most once, so the whole check is linear in the list's
    // length.
    for (size_t start = 0; start < n; ++start) {
        size_t at = start;
        while (state[at] == 0) {
            state[at] = 1;
            if (list[at].ref == 0) break;
            at = list[at].ref - 1u;
        }
        // Stopping at a 1 that still points on means the walk came back round. Refs {2, 1} go from
        // entry 0 to 1 to 0 and fail, {1} fails at once, while {2, 3, 0} ends at entry 2 and
        // passes.
        if (state[at] == 1 && list[at].ref != 0) return false;
        // Marks the chain just walked as ending, so later starts that join it stop there.
        for (at = start; state[at] == 1; at = list[at].ref - 1u) {
            state[at] = 2;
            if (list[at].ref == 0) break;
        }
    }
    return true;
}

// In "PDEF RI 2 UPT 5 REF 2", PDEF sets the kind, RI and UPT go through kResTags, and REF is
// range-checked here and against the whole list afterwards.
std::optional<CPCResList> LoadPCResListOpenFile(Scanner* file) {
    auto list = ReadTaggedEntries<CPCResEntry>(
        file, "LoadPCResListOpenFile",
        [](ListTokens& tokens, CPCResEntry& entry, bool starting, std::string_view word) {
            // Each entry opens with its kind; the tags it may hold depend on it.
            if (starting) {
                // A first word that is not a kind keyword fails the read, so an entry cannot begin
                // with a tag.
                const auto kind = KeywordIndex(kResKindWords, word);
                if (!kind) {
                    InvalidResToken(word);
                    return false;
                }
                entry.kind = static_cast<uint8_t>(*kind);
                return true;
            }
            if (word == "REF") {
                const auto v = tokens.Number();
                // Only the range is checked here, since whether the position exists is known only
                // once the line is read.
                if (!v || *v < 1 || *v > kMaxPCListEntries) {
                    ConsolePrintf("ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter");
                    return false;
                }
                entry.ref = static_cast<uint16_t>(*v);
                return true;
            }
            const ResTag* tag = nullptr;
            for (const ResTag& t : kResTags)
                if (t.tag == word && (t.kinds & (1 << entry.kind))) tag = &t;
            if (!tag) {
                InvalidResToken(word);
                return false;
            }
            const auto v = tokens.Number();
            if (!v) {
                ConsolePrintf("ERROR (LoadPCResListOpenFile %.*s): Missing parameter", static_cast<int>(word.size()),
                              word.data());
                return false;
            }
            tag->store(entry, *v);
            return true;
        });
    if (!list) return std::nullopt;
    // References are positions until every entry is known; one that names
    // nothing, itself or a loop would leave pools without an owner.
    if (!ValidPCResRefs(*list)) {
        ConsolePrintf("ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter");
        return std::nullopt;
    }
    return list;
}

bool SavePCResListOpenFile(TextFileWriter* file, std::string_view key, const CPCResList* list) {
    if (!file || !list) {
        ConsolePrintf("ERROR (SavePCResListOpenFile): Missing parameter(s)");
        return false;
    }
    // An empty list writes no line, which reads back as an empty list.
    if (list->empty()) return true;
    // A list the reader would refuse must not reach the file: the whole
    // character would fail to load.
    if (!ValidPCResRefs(*list)) {
        ConsolePrintf("ERROR (SavePCResListOpenFile): Invalid reference");
        return false;
    }
    WriteKey(file, key);
    bool first = true;
    for (const CPCResEntry& e : *list) {
        if (!first) file->Write(";");
        first = false;
        // A kind outside the table is written as NONE and loses its kind-specific fields, so kind
        // 7 gives just " NONE" plus RI, CH and REF.
        const uint8_t kind = e.kind < kResKindWords.size() ? e.kind : uint8_t{kPCResNone};
        file->Printf(" %.*s", static_cast<int>(kResKindWords[kind].size()), kResKindWords[kind].data());
        if (e.resistId) file->Printf(" RI %d", e.resistId);
        if (e.chance) file->Printf(" CH %d", e.chance);
        if (kind == kPCResItem) {
            if (e.item) file->Printf(" I %d", e.item);
            if (e.replacement) file->Printf(" REP %d", e.replacement);
            if (e.charges) file->Printf(" CRG %d", e.charges);
        } else if (kind == kPCResPDef || kind == kPCResPPool) {
            if (kind == kPCResPPool && e.useCount) file->Printf(" UC %d", e.useCount);
            if (e.tr) file->Printf(" TR %d", e.tr);
            // A PDEF that shares a pool writes its points as UPT and any other kind as PT; both
            // read back into points.
            if (e.points) file->Printf(kind == kPCResPDef && e.ref ? " UPT %d" : " PT %d", e.points);
        }
        // Written last, after the kind's fields, though the reader takes REF anywhere after the
        // kind.
        if (e.ref) file->Printf(" REF %d", e.ref);
    }
    file->Write("\n");
    return true;
}

}  // namespace vantor
