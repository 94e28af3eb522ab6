/*
 * Reads and writes the active character's game flags, both as single bytes and as four-byte stored
 * values, and reads or changes the arguments of Def lines. It also checks script object handles
 * against the current map generation, the inventory, or the running list's serial, and converts
 * handles to and from their "@kind:id:generation" text.
 */
#include "world/scripts/script_values.h"

#include <charconv>
#include <cstdio>

#include "datafile/scan_format.h"
#include "script/command_table.h"
#include "script/script_command.h"

namespace vantor::scripts {
namespace {

const CByteList* Flags(const GameState& s) { return s.PC().flags.get(); }

// Only the ends are checked: first at least 1 and last at most the flag count. Without a flag list
// every range is outside.
bool InFlags(const GameState& s, int64_t first, int64_t last) {
    const CByteList* flags = Flags(s);
    return flags && first >= 1 && last <= flags->Count();
}

// A whole decimal number of the type, nothing before or after it.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<uint8_t> GetGameFlag(const GameState& s, int64_t n) {
    if (!InFlags(s, n, n)) return std::nullopt;
    return Flags(s)->GetAt(static_cast<int>(n));
}

bool SetGameFlag(GameState& s, int64_t n, uint8_t value) {
    return InFlags(s, n, n) && s.PC().flags->SetAt(static_cast<int>(n), value);
}

std::optional<int32_t> GetStoredValue(const GameState& s, int64_t n) {
    if (!InFlags(s, n, n + 3)) return std::nullopt;
    uint32_t value = 0;
    // Byte n is the lowest: bytes 1,0,0,0 give 1, and 255,255,255,255 give -1 after the signed
    // cast.
    for (int i = 3; i >= 0; --i) value = (value << 8) | Flags(s)->GetAt(static_cast<int>(n) + i).value_or(0);
    return static_cast<int32_t>(value);
}

bool SetStoredValue(GameState& s, int64_t n, int32_t value) {
    if (!InFlags(s, n, n + 3)) return false;
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        if (!s.PC().flags->SetAt(static_cast<int>(n) + i, static_cast<uint8_t>(bits >> (8 * i)))) return false;
    return true;
}

std::optional<bool> CompareValues(int64_t value, ScriptWord condition, int64_t other) {
    // Returns none for a word that is not one of the six comparison operators.
    switch (condition) {
        case kWord_EQ: return value == other;
        case kWord_NE: return value != other;
        case kWord_GT: return value > other;
        case kWord_LT: return value < other;
        case kWord_GE: return value >= other;
        case kWord_LE: return value <= other;
        default: return std::nullopt;
    }
}

namespace {
ScriptCommand* DefLine(ScriptEngine& e, int64_t tag) {
    // A missing list or a tag outside 0..65535 gives null; only lines whose command is Def are
    // returned.
    if (!e.list || tag < 0 || tag > UINT16_MAX) return nullptr;
    ScriptCommand* line = e.list->Get(static_cast<uint16_t>(tag));
    return line && line->GetCommandId() == kCmdDef ? line : nullptr;
}
}  // namespace

std::optional<std::string_view> GetDefArg(ScriptEngine& e, int64_t tag, int64_t k) {
    const ScriptCommand* line = DefLine(e, tag);
    // A negative or too-large argument index gives none.
    if (!line || k < 0 || k >= line->GetArgCount()) return std::nullopt;
    return line->GetArg(static_cast<int>(k));
}

bool SetDefArg(ScriptEngine& e, int64_t tag, int64_t k, std::string_view text) {
    ScriptCommand* line = DefLine(e, tag);
    return line && k >= 0 && k < line->GetArgCount() && line->SetArg(static_cast<int>(k), text);
}

CGCreature* ResolveCreature(GameState& s, const ScriptObjectRef& ref) {
    // A handle from an earlier map generation, or of another kind, resolves to null before any
    // lookup.
    if (ref.kind != ScriptObjectKind::kCreature || ref.generation != s.scripts.mapGeneration || !s.map.creatures)
        return nullptr;
    return s.map.creatures->Get(ref.id);
}

CGItem* ResolveItem(GameState& s, const ScriptObjectRef& ref) {
    switch (ref.kind) {
        case ScriptObjectKind::kItem:
            if (ref.generation != s.scripts.mapGeneration || !s.map.items) return nullptr;
            return s.map.items->Get(ref.id);
        case ScriptObjectKind::kInventory:
            // Inventory handles skip the generation check: they name items of the active
            // character, which a map change does not replace.
            return s.PC().inventory ? s.PC().inventory->Get(ref.id) : nullptr;
        default: return nullptr;
    }
}

const ScriptCommand* ResolveCommand(const ScriptEngine& e, const ScriptObjectRef& ref) {
    // The handle holds the list's serial in its generation field; a different list gives null.
    if (ref.kind != ScriptObjectKind::kCommand || !e.list || e.list->Serial() != ref.generation) return nullptr;
    return e.list->Get(ref.id);
}

ScriptObjectRef CommandRef(const ScriptEngine& e, uint16_t tag) {
    return {ScriptObjectKind::kCommand, tag, e.list ? e.list->Serial() : 0};
}

std::string FormatObjectRef(const ScriptObjectRef& ref) {
    char text[48];
    // Kind 1, id 5, generation 3 gives "@1:5:3".
    std::snprintf(text, sizeof text, "@%u:%u:%u", static_cast<unsigned>(ref.kind), static_cast<unsigned>(ref.id),
                  static_cast<unsigned>(ref.generation));
    return text;
}

std::optional<ScriptObjectRef> ParseObjectRef(std::string_view text) {
    if (text.empty() || text[0] != '@') return std::nullopt;
    text.remove_prefix(1);
    const size_t a = text.find(':');
    // With no first colon, b stays npos and parsing fails.
    const size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    unsigned kind = 0;
    uint16_t id = 0;
    uint32_t generation = 0;
    // Each part must be a whole unsigned decimal that fits its type, so "@1:70000:3" and
    // "@1:5:3:4" fail; kinds above kArray fail too.
    if (!ParseWhole(text.substr(0, a), kind) || !ParseWhole(text.substr(a + 1, b - a - 1), id) ||
        !ParseWhole(text.substr(b + 1), generation) || kind > static_cast<unsigned>(ScriptObjectKind::kArray))
        return std::nullopt;
    return ScriptObjectRef{static_cast<ScriptObjectKind>(kind), id, generation};
}

}  // namespace vantor::scripts
