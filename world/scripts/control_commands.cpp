// The interpreter's own commands (identifiers 1 to 22): control flow, waits,
// keywords and conversations, player input, chance and the safety limit.
// Their errors are reported and the script goes on (DoKeyWord also stops it).
#include <algorithm>
#include <optional>
#include <string>

#include "core/message_loop.h"
#include "core/random.h"
#include "platform/platform.h"
#include "script/command_table.h"
#include "world/scripts/script_call.h"

namespace vantor::scripts {
namespace {

constexpr size_t kMaxInputLine = 512;

bool Noop(ScriptCall&) { return true; }

// Stops the engine; an optional argument names the state it stops in, parsed by ParseStateName.
bool Break(ScriptCall& c) {
    c.engine.stopped = 1;
    if (c.Argc() >= 1) c.engine.state = ParseStateName(c.Text(0));
    return true;
}

bool Goto(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    return c.JumpText(0) || c.InvalidTagText(0);
}

// The wait is stored as int16_t, so 40000 becomes 32767.
bool WaitTurns(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    // A negative count waits nothing instead of wrapping to a long wait.
    c.engine.waitCounter = static_cast<int16_t>(std::clamp<int32_t>(c.Num(0), 0, INT16_MAX));
    return true;
}

// An unknown second argument is only reported. -ASYNC and -SYNC pause the same way, and a count of
// 0 or less does not pause.
bool WaitTime(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    if (c.Argc() >= 2 && c.Word(1) != kWord_O_ASYNC && c.Word(1) != kWord_O_SYNC) {
        const std::string_view type = c.Text(1);
        c.io.Printf("SCRIPT ERROR (WaitTime): Ignoring invalid type: %.*s", static_cast<int>(type.size()), type.data());
    }
    if (c.Num(0) > 0) c.io.Pause(static_cast<unsigned>(c.Num(0)));
    return true;
}

bool Message(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    c.io.Print(c.Text(0), true);
    return true;
}

// Errors are reported under the name Message, and the text goes through c.Debug rather than
// io.Print.
bool Dbg(ScriptCall& c) {
    c.SetName("Message");
    if (c.Argc() < 1) return c.Underrun();
    const std::string_view text = c.Text(0);
    c.Debug("%.*s", static_cast<int>(text.size()), text.data());
    return true;
}

// Arguments are keyword/tag pairs, so the count must be even and at least 2; "yes 10 no 20" adds
// two keywords. Pairs added before a failing one stay added.
bool AddKeyWords(ScriptCall& c) {
    // A keyword without its tag is an underrun too.
    if (c.Argc() < 2 || c.Argc() % 2 != 0) return c.Underrun();
    for (int i = 0; i + 1 < c.Argc(); i += 2) {
        if (c.Text(i).empty()) return c.Fail("Empty argument (argument %d)", i);
        if (c.Text(i + 1).empty()) return c.Fail("Empty argument (argument %d)", i + 1);
        if (AddKeyword(c.engine, c.Text(i), static_cast<uint16_t>(c.Num(i + 1))) != AddKeywordResult::kAdded) {
            c.io.Printf("ERROR (AddKeyWord): List full, could not add keyword");
            const std::string_view text = c.Text(i);
            return c.Fail("Could not add keyword \"%.*s\"", static_cast<int>(text.size()), text.data());
        }
    }
    return true;
}

// An unknown keyword (tag 0), or a tag that cannot be jumped to, reports the error and also stops
// the script.
bool DoKeyWord(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    const std::string_view text = c.Text(0);
    const uint16_t tag = FindKeyword(c.engine, text);
    bool ok = true;
    if (tag == 0)
        ok = c.Fail("Invalid tag for \"%.*s\"", static_cast<int>(text.size()), text.data());
    else if (!c.Jump(tag))
        ok = c.InvalidTagNumber(tag);
    if (!ok) c.engine.stopped = 1;
    return ok;
}

// A typed line (at most 512 characters); none when play is being quit.
std::optional<std::string> ReadLine(ScriptCall& c) {
    // A cancelled prompt yields an empty line unless a quit is pending, and longer lines are cut
    // to kMaxInputLine.
    std::optional<std::string> line = c.io.AskLine("");
    if (!line) return IsQuitRequested() ? std::nullopt : std::optional<std::string>(std::string());
    if (line->size() > kMaxInputLine) line->resize(kMaxInputLine);
    return line;
}

// Loops until the player types a keyword with a valid tag, an empty line or !EXIT. Lines starting
// with '_' are skipped silently, unmatched lines print noMatch, and a keyword with a bad tag
// prints an error and asks again. safetyCounter is reset before each prompt.
bool DoConvInput(ScriptCall& c) {
    if (c.Argc() >= 1) c.engine.noMatch = std::string(c.Text(0));
    for (;;) {
        c.engine.safetyCounter = 0;
        c.io.Print(c.engine.prompt, false);
        const std::optional<std::string> line = ReadLine(c);
        if (!line) {
            c.engine.stopped = 1;
            return c.Fail("Failed");
        }
        if (line->empty()) return true;
        // !EXIT stops the script without an error.
        if (*line == "!EXIT") {
            c.engine.stopped = 1;
            return true;
        }
        if ((*line)[0] == '_') continue;
        const uint16_t tag = FindKeyword(c.engine, *line);
        if (tag != 0) {
            if (c.Jump(tag)) return true;
            c.io.Printf("SCRIPT ERROR (ConvInput): Invalid tag %d", tag);
            continue;
        }
        c.io.Print(c.engine.noMatch, true);
    }
}

// Arrow keys become LEFT, UP, RIGHT and DOWN. Other keys outside printable ASCII 32..126 are
// ignored, and a key that is no keyword does nothing. With -SHOW the matched text is printed
// before the jump.
bool DoKeyInput(ScriptCall& c) {
    bool show = false;
    for (int i = 0; i < c.Argc(); ++i) {
        if (c.Word(i) != kWord_O_SHOW) return c.InvalidOption(i);
        show = true;
    }
    const int key = c.io.AskKey();
    std::string text;
    switch (key) {
        case plat::vk::Left: text = "LEFT"; break;
        case plat::vk::Up: text = "UP"; break;
        case plat::vk::Right: text = "RIGHT"; break;
        case plat::vk::Down: text = "DOWN"; break;
        default:
            if (key < 32 || key > 126) return true;
            text.assign(1, static_cast<char>(key));
    }
    const uint16_t tag = FindKeyword(c.engine, text);
    if (tag == 0) return true;
    if (show) c.io.Print(text, false);
    return c.Jump(tag) || c.InvalidTagNumber(tag);
}

void PausePrompt(ScriptCall& c) {
    c.io.WaitForKey();
}

// Options run in order, so -PROMPT prints while options are still being read. An empty or
// cancelled line goes on without a jump, and a keyword jumps to its tag. Anything else prints
// -IMESSAGE, pauses with -IPAUSE and jumps to -ITAG if given; -NNL keeps the message on the same
// line.
bool DoStringInput(ScriptCall& c) {
    int invalidTag = -1;
    std::optional<std::string_view> invalidText;
    bool noNewline = false;
    bool pause = false;
    for (int i = 0; i < c.Argc(); ++i) {
        switch (c.Word(i)) {
            case kWord_O_PROMPT:
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-PROMPT");
                c.io.Print(c.Text(++i), false);
                break;
            case kWord_O_ITAG:
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-ITAG");
                // invalidTag stays -1 while -ITAG is absent; any given tag is 0 or more.
                invalidTag = static_cast<uint16_t>(c.Num(++i));
                break;
            case kWord_O_IMESSAGE:
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-IMESSAGE");
                invalidText = c.Text(++i);
                break;
            case kWord_O_NNL: noNewline = true; break;
            case kWord_O_IPAUSE: pause = true; break;
            default: return c.InvalidOption(i);
        }
    }
    c.engine.safetyCounter = 0;
    const std::optional<std::string> line = ReadLine(c);
    if (!line || line->empty()) return true;
    const uint16_t tag = FindKeyword(c.engine, *line);
    if (tag != 0) return c.Jump(tag) || c.InvalidTagNumber(tag);
    if (invalidText) c.io.Print(*invalidText, !noNewline);
    if (pause) PausePrompt(c);
    if (invalidTag >= 0 && !c.Jump(static_cast<uint16_t>(invalidTag)))
        return c.Fail("Invalid tag %d for \"invalid\" (unknown) string", invalidTag);
    return true;
}

// Without -ND the first key decides, with only Y or y meaning yes; with -ND keys other than Y/N
// are ignored. The answer is echoed, and the jump to argument 0 happens when yes differs from
// -NOT.
bool Verify(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    bool invert = false;
    bool strict = false;
    for (int i = 1; i < c.Argc(); ++i) {
        if (c.Word(i) == kWord_O_NOT)
            invert = true;
        else if (c.Word(i) == kWord_O_ND)
            strict = true;
        else
            return c.InvalidOption(i);
    }
    c.engine.safetyCounter = 0;
    bool yes = false;
    for (;;) {
        const int key = c.io.AskKey();
        if (key == 0) break;  // play is being quit: no
        yes = key == 'Y' || key == 'y';
        if (!strict || yes || key == 'N' || key == 'n') break;
    }
    c.io.Print(yes ? "YES" : "NO", true);
    if (yes == invert) return true;
    return c.JumpText(0) || c.InvalidTagText(0);
}

// Options run in order and the key wait follows unless -DONE was given, so "Pause -RESETAP -DONE"
// only resets the auto-pause lines.
bool Pause(ScriptCall& c) {
    bool done = false;
    for (int i = 0; i < c.Argc(); ++i) {
        switch (c.Word(i)) {
            case kWord_O_APINC: c.io.AddAutoPauseLine(); break;
            case kWord_O_DONE: done = true; break;
            case kWord_O_RESETAP: c.io.ResetAutoPauseLines(); break;
            default: return c.InvalidOption(i);
        }
    }
    if (!done) PausePrompt(c);
    return true;
}

// Rolls 1..100 and jumps when the roll is at most argument 0: chance 30 jumps on rolls 1 to 30,
// and chance 0 or less never jumps.
bool Random(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    const int roll = RandomInt(1, 100);
    c.Debug("DBG (Random): Rolled %d (chance %d)", roll, c.Num(0));
    if (roll > c.Num(0)) return true;
    return c.JumpNumber(1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(1)));
}

// Arguments are chance/tag pairs; negative chances count as 0 and the sum is capped at INT32_MAX.
// The roll picks the first pair whose running total reaches it. With "30 10 70 20", a roll of 45
// passes 30, stops at 100 and jumps to tag 20. A tag of "-" picks its pair without jumping.
bool CRandom(ScriptCall& c) {
    if (c.Argc() < 4) return c.Underrun();
    if (c.Argc() % 2 != 0) return c.Fail("Missing argument");
    int64_t sum = 0;
    for (int i = 0; i < c.Argc(); i += 2) sum += std::max(0, c.Num(i));
    if (sum < 1) return c.Fail("Could not find tag");
    sum = std::min<int64_t>(sum, INT32_MAX);
    const int roll = RandomInt(1, static_cast<int>(sum));
    c.Debug("DBG (CRandom): Rolled %d (chance %d)", roll, static_cast<int>(sum));
    int64_t total = 0;
    for (int i = 0; i < c.Argc(); i += 2) {
        total += std::max(0, c.Num(i));
        if (total < roll) continue;
        if (c.Text(i + 1) == "-") return true;
        return c.JumpNumber(i + 1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(i + 1)));
    }
    return c.Fail("Could not find tag");
}

// Compares the engine's previous state with the named one; a leading '!' negates, so "!name" jumps
// when the previous state differs.
bool CheckState(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    std::string_view name = c.Text(0);
    const bool negate = !name.empty() && name[0] == '!';
    if (negate) name.remove_prefix(1);
    const bool equal = c.engine.prevState == ParseStateName(name);
    if (equal == negate) return true;
    return c.JumpNumber(1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(1)));
}

bool SetSafety(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    SetSafetyLimit(c.engine, c.Num(0));
    return true;
}

bool InitKWList(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    // Sizes below 1 are refused before InitKeywordList is called.
    if (c.Num(0) < 1) return c.Fail("Keyword list size %d out of range", c.Num(0));
    return InitKeywordList(c.engine, c.Num(0)) || c.Fail("Init failed");
}

bool Time(ScriptCall& c) {
    const plat::LocalTime t = plat::GetLocalTime();
    c.io.Printf("Time: H:%d M:%d S:%d MS:%d", t.hour, t.minute, t.second, t.millisecond);
    return true;
}

bool Ping(ScriptCall& c) {
    c.io.Printf("Script running");
    return true;
}

}  // namespace

// These rows are set by fixed identifier, not by name, so they skip SetHandler's table check.
void RegisterControlCommands(ScriptCommandEntry* t) {
    t[kCmdNoop].handler = Noop;
    t[kCmdDef].handler = Noop;
    t[kCmdBreak].handler = Break;
    t[kCmdGoto].handler = Goto;
    t[kCmdWaitTurns].handler = WaitTurns;
    t[kCmdWaitTime].handler = WaitTime;
    t[kCmdMessage].handler = Message;
    t[kCmdDbg].handler = Dbg;
    t[kCmdAddKeyWords].handler = AddKeyWords;
    t[kCmdDoKeyWord].handler = DoKeyWord;
    t[kCmdDoConvInput].handler = DoConvInput;
    t[kCmdDoKeyInput].handler = DoKeyInput;
    t[kCmdDoStringInput].handler = DoStringInput;
    t[kCmdVerify].handler = Verify;
    t[kCmdPause].handler = Pause;
    t[kCmdRandom].handler = Random;
    t[kCmdCRandom].handler = CRandom;
    t[kCmdCheckState].handler = CheckState;
    t[kCmdSetSafety].handler = SetSafety;
    t[kCmdInitKWList].handler = InitKWList;
    t[kCmdTime].handler = Time;
    t[kCmdPing].handler = Ping;
}

}  // namespace vantor::scripts
