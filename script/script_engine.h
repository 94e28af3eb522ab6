// One running script's interpreter state, as plain data: the bound list, the
// positions, the stop, safety and wait counters, the conversation keywords
// and the result states. The interpreter that steps it lives with the world
// (its commands reach the game); the rules that need no game live here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class ScriptList;

// Result states a command leaves.
enum ScriptState : uint8_t {
    kStateNorm = 0,
    kStateError = 1,
    kStateAbort = 2,
    kStateInc = 3,
    kStateTrm = 4,
};

constexpr int16_t kDefaultSafetyLimit = 100;
constexpr int16_t kMaxSafetyLimit = 32767;
constexpr int kDefaultKeywordCapacity = 64;

struct ScriptKeyword {
    std::string pattern;  // a copy: the line that added it may be freed first
    uint16_t tag = 0;
};

struct ScriptEngine {
    ScriptList* list = nullptr;  // not owned
    int32_t listSize = 0;
    int32_t nextPos = 0;
    int32_t curPos = 0;
    uint8_t stopped = 0;
    int16_t safetyCounter = 0;
    int16_t safetyLimit = kDefaultSafetyLimit;
    int16_t waitCounter = 0;
    std::vector<ScriptKeyword> keywords;
    int32_t keywordCapacity = 0;  // 0: no keyword list yet
    std::string prompt = "> ";
    std::string noMatch = "Huh?";
    uint8_t state = kStateNorm;
    uint8_t prevState = kStateNorm;
    uint16_t pendingTag = 0;
};

// All fields back to their defaults; the keywords are dropped.
void ResetEngine(ScriptEngine& e);
// Binds the list (none unbinds): the safety limit rises to its size.
void BindEngine(ScriptEngine& e, ScriptList* list);
// Clamped to 1..32767, the counter restarts.
void SetSafetyLimit(ScriptEngine& e, int32_t limit);

// Moves to a resolved jump target (kJumpEnd stops; kJumpMissing fails).
bool JumpTo(ScriptEngine& e, int32_t position);
// A jump to a tag number or tag text made while running; without a bound
// list the tag is kept as the pending tag and the jump succeeds.
bool Jump(ScriptEngine& e, uint16_t tag);
bool JumpText(ScriptEngine& e, std::string_view text);

// The pattern matches the input: letters without regard to case, "*" takes
// the whole rest.
bool KeywordMatches(std::string_view pattern, std::string_view input);
// The tag of the first matching keyword, 0 when none matches.
uint16_t FindKeyword(const ScriptEngine& e, std::string_view input);
enum class AddKeywordResult : uint8_t { kAdded, kListFull };
AddKeywordResult AddKeyword(ScriptEngine& e, std::string_view text, uint16_t tag);
// A new empty list of the capacity (at least 1).
bool InitKeywordList(ScriptEngine& e, int32_t capacity);

// A state name ("NORM", "ERROR", ... or a number, low byte).
uint8_t ParseStateName(std::string_view text);

}  // namespace vantor
