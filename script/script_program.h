// A loaded script compiled for running: per line the command identifier (the
// index of its handler), the argument count and the arguments parsed once:
// their number as atoi reads it, their word code, and the positions their
// text jumps to. The text records stay in the script list for Def lines,
// templates and plug-ins, which read and write them as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_words.h"

namespace vantor {

class ScriptCommand;
class ScriptList;

// Where a jump goes: a position, the end of the script, nowhere, or "work it
// out when the jump is made" (a line run away from its own position).
constexpr int32_t kJumpEnd = -1;
constexpr int32_t kJumpMissing = -2;
constexpr int32_t kJumpUnresolved = -3;

// A range of a condition, "low-high"; a missing high, or one below the low,
// is the low.
struct ValueRange {
    int64_t low = 0;
    int64_t high = 0;
};
// "low-high" read as "%d-%d" (signed) or "%hu-%hu" (the flag commands).
ValueRange ParseSignedRange(std::string_view text);
ValueRange ParseFlagRange(std::string_view text);

struct ScriptArg {
    static constexpr uint32_t kAbsent = UINT32_MAX;
    uint32_t offset = kAbsent;  // into the program's text; kAbsent: an empty slot
    uint32_t length = 0;
    ScriptWord word = kWordNone;
    int32_t number = 0;  // atoi of the text, saturated to 32 bits
    int32_t afterSign = 0;  // the same of the text after its first character ("+5", "-5")
    // The text read as a range, both ways, so conditions in loops parse nothing.
    int32_t rangeLow = 0, rangeHigh = 0;
    uint16_t flagLow = 0, flagHigh = 0;
    // The jump of the text read as a tag text (with N and P prefixes) and as a
    // tag number, from the line's own position.
    int32_t textJump = kJumpUnresolved;
    int32_t numberJump = kJumpUnresolved;
};

struct ScriptLine {
    uint16_t command = 0;
    uint16_t argc = 0;
    uint32_t firstArg = 0;
};

class ScriptProgram {
public:
    // Every stored line of the list; tags are resolved against it.
    static ScriptProgram Compile(const ScriptList& list);
    // One record on its own (the console, templates, plug-ins): its jumps
    // are resolved when they are made.
    static ScriptProgram CompileOne(const ScriptCommand& command);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    const ScriptLine& Line(int position) const { return lines_[static_cast<size_t>(position)]; }
    const ScriptArg* Args(const ScriptLine& line) const { return args_.data() + line.firstArg; }
    std::string_view Text(const ScriptArg& arg) const {
        return arg.offset == ScriptArg::kAbsent ? std::string_view() : std::string_view(text_.data() + arg.offset, arg.length);
    }

private:
    void AddLine(const ScriptCommand& command);

    std::vector<ScriptLine> lines_;
    std::vector<ScriptArg> args_;
    std::string text_;
};

// atoi as the C library reads it (leading blanks, a sign, digits), saturated
// to 32 bits instead of overflowing.
int32_t ScriptAtoi(std::string_view text);

// The position a tag text jumps to from `from`: "N" searches forward from it,
// "P" backward, no prefix takes the first line with the tag; tag 0 is the
// end. kJumpMissing when no line has the tag.
int32_t ResolveTagText(const ScriptList& list, std::string_view text, int from);
int32_t ResolveTagNumber(const ScriptList& list, uint16_t tag);

}  // namespace vantor
