/*
 * Holds the interpreter rules that need no game, as free functions on a ScriptEngine value.
 * Binding a list sets the positions and may raise the safety limit. Jumps turn a tag number or tag
 * text into a position through the list: tag 0 stops the script, and with no bound list the tag is
 * stored in pendingTag. The keyword functions keep a capped list of patterns that are compared
 * without regard to case, and FindKeyword returns the tag of the first match.
 */
#include "script/script_engine.h"

#include <algorithm>
#include <cctype>

#include "script/script_command.h"
#include "script/script_program.h"

namespace vantor {

// Assigning a default-built engine restores every field initializer, including prompt, noMatch,
// and a keyword capacity of 0.
void ResetEngine(ScriptEngine& e) { e = ScriptEngine{}; }

void SetSafetyLimit(ScriptEngine& e, int32_t limit) {
    // The clamp is done in 32 bits before narrowing, so 40000 becomes 32767 instead of wrapping to
    // a negative int16.
    e.safetyLimit = static_cast<int16_t>(std::clamp<int32_t>(limit, 1, kMaxSafetyLimit));
    e.safetyCounter = 0;
}

void BindEngine(ScriptEngine& e, ScriptList* list) {
    e.list = list;
    e.listSize = list ? list->GetCapacity() : 0;
    e.nextPos = 0;
    e.curPos = 0;
    // The limit only rises, never falls, and is capped at 32767. For example, a limit of 100 with
    // a list capacity of 250 becomes 250. The capacity is used, not the count of stored lines.
    if (e.listSize > e.safetyLimit) e.safetyLimit = static_cast<int16_t>(std::min<int32_t>(e.listSize, kMaxSafetyLimit));
}

// Stopping leaves the positions unchanged. The position is not checked against listSize.
bool JumpTo(ScriptEngine& e, int32_t position) {
    if (position == kJumpEnd) {
        e.stopped = 1;
        return true;
    }
    // kJumpMissing, kJumpUnresolved and any other negative value fail here and leave the engine as
    // it was.
    if (position < 0) return false;
    e.nextPos = position;
    e.curPos = position;
    return true;
}

bool Jump(ScriptEngine& e, uint16_t tag) {
    if (tag == 0) return JumpTo(e, kJumpEnd);
    if (!e.list) {
        e.pendingTag = tag;
        return true;
    }
    return JumpTo(e, ResolveTagNumber(*e.list, tag));
}

bool JumpText(ScriptEngine& e, std::string_view text) {
    std::string_view digits = text;
    // The prefix is removed only to test for tag 0, so "N0" and "P0" also end the script.
    // ResolveTagText is given the full text and handles the prefix itself, starting from curPos.
    if (!digits.empty() && (digits[0] == 'N' || digits[0] == 'P')) digits.remove_prefix(1);
    const auto tag = static_cast<uint16_t>(ScriptAtoi(digits));
    if (tag == 0) return JumpTo(e, kJumpEnd);
    if (!e.list) {
        e.pendingTag = tag;
        return true;
    }
    return JumpTo(e, ResolveTagText(*e.list, text, e.curPos));
}

// "LOOK*" matches "look" and "Look around", but "LOOK" does not match "LOOKS" because the input
// must end where the pattern does. An empty pattern matches only empty input.
bool KeywordMatches(std::string_view pattern, std::string_view input) {
    size_t i = 0;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        if (i >= input.size()) return false;
        if (std::toupper(static_cast<unsigned char>(pattern[i])) != std::toupper(static_cast<unsigned char>(input[i])))
            return false;
    }
    return i == input.size();
}

uint16_t FindKeyword(const ScriptEngine& e, std::string_view input) {
    // Patterns are tried in the order they were added, so an earlier match hides later ones. A
    // keyword stored with tag 0 cannot be told apart from no match.
    for (const ScriptKeyword& k : e.keywords)
        if (KeywordMatches(k.pattern, input)) return k.tag;
    return 0;
}

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
}  // namespace

AddKeywordResult AddKeyword(ScriptEngine& e, std::string_view text, uint16_t tag) {
    // A list that was never initialized gets the default capacity of 64 on first use.
    if (e.keywordCapacity == 0) e.keywordCapacity = kDefaultKeywordCapacity;
    for (ScriptKeyword& k : e.keywords)
        if (SameIgnoringCase(k.pattern, text)) {
            // An existing pattern is updated even when the list is full; only new patterns are
            // limited by the capacity.
            k.tag = tag;
            return AddKeywordResult::kAdded;
        }
    if (static_cast<int32_t>(e.keywords.size()) >= e.keywordCapacity) return AddKeywordResult::kListFull;
    e.keywords.push_back({std::string(text), tag});
    return AddKeywordResult::kAdded;
}

bool InitKeywordList(ScriptEngine& e, int32_t capacity) {
    if (capacity < 1) return false;
    e.keywords.clear();
    e.keywordCapacity = capacity;
    return true;
}

// Names are matched with case; "norm" falls through to ScriptAtoi and gives 0. Numbers keep only
// their low byte, so "257" gives 1.
uint8_t ParseStateName(std::string_view text) {
    if (text == "NORM") return kStateNorm;
    if (text == "ERROR") return kStateError;
    if (text == "ABORT") return kStateAbort;
    if (text == "INC") return kStateInc;
    if (text == "TRM") return kStateTrm;
    return static_cast<uint8_t>(ScriptAtoi(text));
}

}  // namespace vantor
