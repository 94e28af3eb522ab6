/*
 * Compiles a script list into flat arrays. Each line has a command id, an argument count, and the
 * index of its first entry in args_. All argument text is concatenated into one string, addressed
 * by offset and length. Each argument is parsed once into its number, word code, ranges and jump
 * targets, so commands read numbers while they run. The same ScriptAtoi and tag resolution serve
 * the engine for jumps made at run time.
 */
#include "script/script_program.h"

#include <cctype>
#include <climits>
#include <unordered_map>

#include "datafile/scan_format.h"
#include "script/script_command.h"

namespace vantor {

ValueRange ParseSignedRange(std::string_view text) {
    int low = 0, high = 0;
    // For example, "3-7" gives {3,7}, "7-3" gives {7,7}, "5" gives {5,5}, and "abc" fills nothing
    // and gives {0,0}.
    const int n = Scan(text, "%d-%d", &low, &high);
    if (n < 2 || high < low) high = low;
    return {low, high};
}

ValueRange ParseFlagRange(std::string_view text) {
    uint16_t low = 0, high = 0;
    const int n = Scan(text, "%hu-%hu", &low, &high);
    if (n < 2 || high < low) high = low;
    return {low, high};
}

// For example, "  -42x" gives -42, "" gives 0, and "99999999999" gives INT32_MAX.
int32_t ScriptAtoi(std::string_view text) {
    size_t i = 0;
    // The C library's white space: blank, and tab to carriage return.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Reading stops once the value passes INT32_MAX + 1. That bound keeps "-2147483648" exact
        // while ending long digit runs before int64 could overflow.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t ResolveTagNumber(const ScriptList& list, uint16_t tag) {
    if (tag == 0) return kJumpEnd;
    const int pos = list.FindPos(tag);
    return pos == kNoPosition ? kJumpMissing : pos;
}

// For example, "N20" from position 5 finds the nearest tag 20 at or after 5, "P20" finds the
// nearest at or before 5, and "20" finds the first line with tag 20. The cast keeps 16 bits, so
// "65537" means tag 1.
int32_t ResolveTagText(const ScriptList& list, std::string_view text, int from) {
    char prefix = 0;
    if (!text.empty() && (text[0] == 'N' || text[0] == 'P')) {
        prefix = text[0];
        text.remove_prefix(1);
    }
    const auto tag = static_cast<uint16_t>(ScriptAtoi(text));
    if (tag == 0) return kJumpEnd;
    int pos = kNoPosition;
    if (prefix == 'N')
        pos = list.FindForward(tag, from);
    else if (prefix == 'P')
        pos = list.FindBackward(tag, from);
    else
        pos = list.FindPos(tag);
    return pos < 0 ? kJumpMissing : pos;
}

void ScriptProgram::AddLine(const ScriptCommand& command) {
    ScriptLine line;
    line.command = command.GetCommandId();
    line.argc = static_cast<uint16_t>(command.GetArgCount());
    // Recorded before any argument is pushed, so Args(line) points at this line's first entry.
    line.firstArg = static_cast<uint32_t>(args_.size());
    lines_.push_back(line);
    for (int i = 0; i < command.GetArgCount(); ++i) {
        ScriptArg arg;
        // An empty slot keeps offset kAbsent and all its parsed fields at their defaults.
        if (const auto text = command.GetArg(i)) {
            // Offsets are stored instead of views because text_ may reallocate as more text is
            // appended.
            arg.offset = static_cast<uint32_t>(text_.size());
            arg.length = static_cast<uint32_t>(text->size());
            text_.append(*text);
            arg.word = LookupScriptWord(*text);
            arg.number = ScriptAtoi(*text);
            // For example, "+5" and "-5" both give 5, and "N7" gives 7.
            arg.afterSign = text->empty() ? 0 : ScriptAtoi(text->substr(1));
            const ValueRange range = ParseSignedRange(*text), flags = ParseFlagRange(*text);
            arg.rangeLow = static_cast<int32_t>(range.low);
            arg.rangeHigh = static_cast<int32_t>(range.high);
            arg.flagLow = static_cast<uint16_t>(flags.low);
            arg.flagHigh = static_cast<uint16_t>(flags.high);
        }
        args_.push_back(arg);
    }
}

ScriptProgram ScriptProgram::Compile(const ScriptList& list) {
    // The first line of each tag, found in one pass: a search per argument
    // would make compiling a long script quadratic.
    std::unordered_map<uint16_t, int32_t> first;
    // emplace ignores a tag that is already present, so each tag maps to its first position, the
    // same answer FindPos gives.
    for (int pos = 0; pos < list.GetCount(); ++pos) first.emplace(list.GetTagAt(pos), pos);
    const auto firstOf = [&](uint16_t tag) -> int32_t {
        if (tag == 0) return kJumpEnd;
        const auto it = first.find(tag);
        return it == first.end() ? kJumpMissing : it->second;
    };
    ScriptProgram program;
    for (int pos = 0; pos < list.GetCount(); ++pos) {
        const ScriptCommand* command = list.GetAt(pos);
        // Add fills positions 0..count-1 in order, so the first empty position ends the lines.
        if (!command) break;
        program.AddLine(*command);
        ScriptLine& line = program.lines_.back();
        for (uint32_t i = line.firstArg; i < program.args_.size(); ++i) {
            ScriptArg& arg = program.args_[i];
            const std::string_view text = program.Text(arg);
            const bool prefixed = !text.empty() && (text[0] == 'N' || text[0] == 'P');
            // Only an N or P prefix makes the two jumps differ. For example, "N7" at position 3
            // gets a textJump to the nearest tag 7 at or after 3, while its number is 0, so
            // numberJump is kJumpEnd. An unprefixed "12" gets the first line with tag 12 for both.
            arg.textJump = prefixed ? ResolveTagText(list, text, pos) : firstOf(static_cast<uint16_t>(arg.number));
            arg.numberJump = firstOf(static_cast<uint16_t>(arg.number));
        }
    }
    return program;
}

// No list is given, so every jump stays kJumpUnresolved until the jump is made.
ScriptProgram ScriptProgram::CompileOne(const ScriptCommand& command) {
    ScriptProgram program;
    program.AddLine(command);
    return program;
}

}  // namespace vantor
