// What the value, flag, message and check commands share: the game flags and
// the stored values kept in their bytes, the conditions they test, the Def
// lines that hold script variables, and the handles to game objects that
// scripts pass from command to command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/script_engine.h"
#include "script/script_words.h"
#include "world/game_state.h"
#include "world/scripts/script_call.h"

namespace vantor::scripts {

// ---- game flags and stored values
// Flag n of the active character (1..count); none outside, or without flags.
std::optional<uint8_t> GetGameFlag(const GameState& s, int64_t n);
bool SetGameFlag(GameState& s, int64_t n, uint8_t value);
// Stored value n: the flag bytes n..n+3, a signed little-endian number; it
// exists when n >= 1 and n + 3 <= count.
std::optional<int32_t> GetStoredValue(const GameState& s, int64_t n);
bool SetStoredValue(GameState& s, int64_t n, int32_t value);

// ---- conditions
// Ranges ("low-high") come read in advance with each argument (ScriptArg).
// The range tests of CheckValueCondition: "==" (or no condition at all) is
// inside the range, "!=" outside, ">" above the high, "<" below the low,
// ">=" at least the high, "<=" at most the low. None for another word.
inline std::optional<bool> CheckValueCondition(int64_t value, ScriptWord condition, std::string_view conditionText,
                                               const ValueRange& r) {
    switch (condition) {
        case kWord_EQ: return value >= r.low && value <= r.high;
        case kWord_NE: return value < r.low || value > r.high;
        case kWord_GT: return value > r.high;
        case kWord_LT: return value < r.low;
        case kWord_GE: return value >= r.high;
        case kWord_LE: return value <= r.low;
        default:
            if (conditionText.empty()) return value >= r.low && value <= r.high;
            return std::nullopt;
    }
}
// The six operators in their plain meaning; none for another word.
std::optional<bool> CompareValues(int64_t value, ScriptWord condition, int64_t other);

// ---- Def lines
// Argument k of the Def line with the tag; none when the line is missing, is
// not a Def line, or has no text in that slot. Read from the record, so what
// a script wrote since loading is seen.
std::optional<std::string_view> GetDefArg(ScriptEngine& e, int64_t tag, int64_t k);
bool SetDefArg(ScriptEngine& e, int64_t tag, int64_t k, std::string_view text);

// ---- object handles
// The object a handle names, when it still stands for it: the kind matches
// and the map (or the list, or the array) it was taken on is still current.
CGCreature* ResolveCreature(GameState& s, const ScriptObjectRef& ref);
CGItem* ResolveItem(GameState& s, const ScriptObjectRef& ref);
const ScriptCommand* ResolveCommand(const ScriptEngine& e, const ScriptObjectRef& ref);
// A handle to a line of the running list (what -SETARGCOMMAND keeps).
ScriptObjectRef CommandRef(const ScriptEngine& e, uint16_t tag);
// A handle's text form, kept in Def lines: "@kind:id:generation". Parsing
// accepts that form only.
std::string FormatObjectRef(const ScriptObjectRef& ref);
std::optional<ScriptObjectRef> ParseObjectRef(std::string_view text);

// ---- registration of the flag family (called with the value commands)
void RegisterFlagCommands(ScriptCommandEntry* table);

}  // namespace vantor::scripts
