// The game flags from scripts: set, test and switch on a flag's byte or one
// of its bits, and the general Flag command with its bit windows. CCheckFlag,
// CheckFlagSwitch and Flag also take the word SFLAG for the script flag.
#include <algorithm>
#include <string>

#include "world/scripts/script_values.h"

namespace vantor::scripts {
namespace {

// Flag number or SFLAG at argument i.
std::optional<uint8_t> FlagOrSFlag(ScriptCall& c, int i) {
    // The script flag is read straight from the runtime and always has a value. Any other argument
    // is a flag number, and GetGameFlag may give no value for it, which the callers report as a
    // failure.
    if (c.Word(i) == kWord_SFLAG) return c.s.scripts.sflag;
    return GetGameFlag(c.s, c.Num(i));
}

// Forms: "SetFlag n" stores 1, "SetFlag n v" stores v cut to its low byte (300 becomes 44), and
// "+k" or "-k" add to or take from the current value.
bool SetFlag(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    const int32_t flag = c.Num(0);
    const std::optional<uint8_t> old = GetGameFlag(c.s, flag);
    if (!old) return c.Fail("Could not get value of flag %d", flag);
    int64_t value = 1;
    if (c.Argc() >= 2) {
        // The second argument is read as text first, so a leading sign selects a relative change:
        // with an old value of 250, "+10" gives 255, and with 3, "-5" gives 0.
        const std::string_view v = c.Text(1);
        // Sums stop at the byte's ends, whichever way the amount points.
        if (!v.empty() && v[0] == '+')
            value = std::clamp<int64_t>(*old + c.NumAfterSign(1), 0, 255);
        else if (!v.empty() && v[0] == '-')
            value = std::clamp<int64_t>(*old - c.NumAfterSign(1), 0, 255);
        else
            value = static_cast<uint8_t>(c.Num(1));
    }
    if (!SetGameFlag(c.s, flag, static_cast<uint8_t>(value))) return c.Fail("Could not set new value for flag %d", flag);
    return true;
}

bool SetSFlag(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    // Only the low byte of the number is kept, so 257 stores 1.
    c.s.scripts.sflag = static_cast<uint8_t>(c.Num(0));
    return true;
}

// Form "CheckFlag n v tag": jumps to the tag when flag n equals v; otherwise the script goes on
// with the next line.
bool CheckFlag(ScriptCall& c) {
    if (c.Argc() < 3) return c.Underrun();
    const std::optional<uint8_t> value = GetGameFlag(c.s, c.Num(0));
    if (!value) return c.Fail("Could not get value of flag %d", c.Num(0));
    // The expected value is cut to a byte before the comparison, so 256 matches a flag holding 0.
    if (*value != static_cast<uint8_t>(c.Num(1))) return true;
    // A tag that cannot be jumped to is passed to InvalidTagText, whose result becomes the
    // command's result.
    return c.JumpText(2) || c.InvalidTagText(2);
}

// Forms "CCheckFlag f range tag" and "CCheckFlag f cond range tag", where f is a flag number or
// SFLAG; the jump happens only when the condition holds.
bool CCheckFlag(ScriptCall& c) {
    if (c.Argc() < 3) return c.Underrun();
    const std::optional<uint8_t> value = FlagOrSFlag(c, 0);
    if (!value) return c.Fail("Could not get value");
    // Three arguments: flag range tag, the condition being "==".
    const int rangeArg = c.Argc() == 3 ? 1 : 2;
    const ScriptWord condition = c.Argc() == 3 ? kWord_EQ : c.Word(1);
    const std::optional<bool> holds =
        CheckValueCondition(*value, condition, c.Text(1), c.FlagRange(rangeArg));
    if (!holds) return c.Fail("Unknown condition: %.*s", static_cast<int>(c.Text(1).size()), c.Text(1).data());
    if (!*holds) return true;
    // The tag always follows the range, at argument 2 or 3 depending on the form.
    return c.JumpText(rangeArg + 1) || c.InvalidTagText(rangeArg + 1);
}

// Arguments after the flag are value and tag pairs, tried left to right. The first value equal to
// the flag jumps, and no match lets the script go on. With flag 1, "CheckFlagSwitch 5 0 A 1 B"
// skips the pair 0 A and jumps to B.
bool CheckFlagSwitch(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    const std::optional<uint8_t> value = FlagOrSFlag(c, 0);
    if (!value) return c.Fail("Could not get value");
    for (int i = 1; i < c.Argc(); i += 2) {
        if (static_cast<uint8_t>(c.Num(i)) != *value) continue;
        // A matching value with no tag after it is an underrun, but values that do not match are
        // never checked for a tag.
        if (i + 1 >= c.Argc()) return c.Underrun();
        return c.JumpText(i + 1) || c.InvalidTagText(i + 1);
    }
    return true;
}

// Bits count 1 to 8 from the lowest. With no third argument the bit is set; "!" toggles it, 0
// clears it and any other number sets it. With an old value of 0x05 and bit 3, the mask is 0x04
// and "!" gives 0x01.
bool SetBFlag(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    const int32_t flag = c.Num(0);
    const int32_t bit = c.Num(1);
    if (bit < 1 || bit > 8) return c.Fail("Bit %d out of range", bit);
    const std::optional<uint8_t> old = GetGameFlag(c.s, flag);
    if (!old) return c.Fail("Could not get value of flag %d", flag);
    const auto mask = static_cast<uint8_t>(1u << (bit - 1));
    uint8_t value = *old | mask;
    if (c.Argc() >= 3) {
        const std::string_view v = c.Text(2);
        if (!v.empty() && v[0] == '!')
            value = *old ^ mask;
        else if (c.Num(2) == 0)
            value = *old & static_cast<uint8_t>(~mask);
    }
    if (!SetGameFlag(c.s, flag, value)) return c.Fail("Could not set new value for flag %d", flag);
    return true;
}

// Form "CheckBFlag n bit v tag": jumps when the given bit equals v.
bool CheckBFlag(ScriptCall& c) {
    if (c.Argc() < 4) return c.Underrun();
    const int32_t flag = c.Num(0);
    const int32_t bit = c.Num(1);
    if (bit < 1 || bit > 8) return c.Fail("Bit %d out of range", bit);
    const std::optional<uint8_t> value = GetGameFlag(c.s, flag);
    if (!value) return c.Fail("Could not get value of flag %d", flag);
    // The extracted bit is 0 or 1 and v is compared whole, so only a v of 0 or 1 can ever cause
    // the jump.
    if (((*value >> (bit - 1)) & 1) != c.Num(2)) return true;
    return c.JumpText(3) || c.InvalidTagText(3);
}

// The general command: a working value taken from the flag (or SFLAG), a
// condition bit the checks set, and an optional window of bits that the
// checks and writes see as a number of its own.
class FlagCommand {
public:
    // Each Flag line builds its own instance, so the window and the condition never carry over
    // between lines.
    explicit FlagCommand(ScriptCall& c) : c_(c) {}

    // Options are carried out strictly left to right on one working value, and the first failing
    // option ends the command without running the rest.
    bool Run() {
        if (c_.Argc() < 1) return c_.Underrun();
        // Decides where Store writes: to the runtime's script flag or back to game flag flag_.
        sflag_ = c_.Word(0) == kWord_SFLAG;
        flag_ = c_.Num(0);
        const std::optional<uint8_t> value = FlagOrSFlag(c_, 0);
        if (!value) return c_.Fail("Could not get value");
        byte_ = *value;
        // With no window yet (shift 0, width 8), the working value is the whole byte.
        working_ = byte_;
        // Option takes i by reference and moves it past the arguments it consumes.
        for (int i = 1; i < c_.Argc(); ++i)
            if (!Option(i)) return false;
        return true;
    }

private:
    // needs(n) is true when n more arguments follow option i.
    bool Option(int& i) {
        const std::string_view option = c_.Text(i);
        const auto needs = [&](int n) { return i + n < c_.Argc(); };
        switch (c_.Word(i)) {
            // Checks only ever turn the condition on, so several CHECK or CHECKBIT options combine
            // as an "or" until NOT flips the result.
            case kWord_O_CHECK: {
                if (!needs(2)) return c_.UnderrunOption(option);
                const std::string_view cond = c_.Text(i + 1);
                const std::optional<bool> holds =
                    CheckValueCondition(working_, c_.Word(i + 1), cond, c_.FlagRange(i + 2));
                if (!holds)
                    return c_.FailOption(option, "Unknown condition: %.*s", static_cast<int>(cond.size()), cond.data());
                if (*holds) condition_ = true;
                i += 2;
                return true;
            }
            // The bit counts within the working value, so inside a window bit 1 is the window's
            // lowest bit.
            case kWord_O_CHECKBIT: {
                if (!needs(2)) return c_.UnderrunOption(option);
                const int32_t bit = c_.Num(i + 1);
                const int32_t v = c_.Num(i + 2);
                if (bit < 1 || bit > 8) return c_.FailOption(option, "Invalid bit %d (must be 1-8)", bit);
                if (v < 0 || v > 1) return c_.FailOption(option, "Invalid value %d (must be 0-1)", v);
                if (((working_ >> (bit - 1)) & 1) == v) condition_ = true;
                i += 2;
                return true;
            }
            case kWord_O_NOT: condition_ = !condition_; return true;
            // The tag is consumed either way; the jump happens only while the condition is on.
            case kWord_O_TAG:
                if (!needs(1)) return c_.UnderrunOption(option);
                ++i;
                if (!condition_ || c_.JumpText(i)) return true;
                return c_.FailOption(option, "Invalid tag %.*s", static_cast<int>(c_.Text(i).size()), c_.Text(i).data());
            // With bits 3 to 5, shift is 2 and width is 3, so a byte of 0xB4 gives (0xB4 >> 2) &
            // 0x07 = 5. A later BRANGE reloads from the stored byte, so windows replace each other
            // rather than nest.
            case kWord_O_BRANGE: {
                if (!needs(2)) return c_.UnderrunOption(option);
                const int32_t lo = c_.Num(i + 1);
                const int32_t hi = c_.Num(i + 2);
                if (lo < 1 || lo > 8) return c_.FailOption(option, "Invalid lower bit %d (must be 1-8)", lo);
                if (hi < 1 || hi > 8) return c_.FailOption(option, "Invalid upper bit %d (must be 1-8)", hi);
                if (lo > hi)
                    return c_.FailOption(option, "Invalid lower bit %d (may not be greater than upper bit %d)", lo, hi);
                shift_ = lo - 1;
                width_ = hi - lo + 1;
                working_ = static_cast<uint8_t>((byte_ >> shift_) & WindowMask());
                i += 2;
                return true;
            }
            // The value covers the window only: with width 3 and a working value of 5, "+4" makes
            // 9, which the mask turns into 1.
            case kWord_O_SET: {
                if (!needs(1)) return c_.UnderrunOption(option);
                const std::string_view v = c_.Text(++i);
                int64_t value = c_.Num(i);
                if (!v.empty() && v[0] == '+') value = working_ + c_.NumAfterSign(i);
                if (!v.empty() && v[0] == '-') value = working_ - c_.NumAfterSign(i);
                // Byte arithmetic wraps; inside a window only its bits change.
                return Store(static_cast<uint8_t>(value) & WindowMask(), option);
            }
            // Bits are checked against the window width, so with bits 3 to 5 selected only bits 1
            // to 3 are accepted.
            case kWord_O_SETBIT: {
                if (!needs(2)) return c_.UnderrunOption(option);
                const int32_t bit = c_.Num(i + 1);
                const int32_t v = c_.Num(i + 2);
                // A bit counts within the window when there is one.
                if (bit < 1 || bit > width_) return c_.FailOption(option, "Invalid bit %d (must be 1-%d)", bit, width_);
                if (v < 0 || v > 1) return c_.FailOption(option, "Invalid value %d (must be 0-1)", v);
                i += 2;
                const auto mask = static_cast<uint8_t>(1u << (bit - 1));
                return Store(static_cast<uint8_t>(v ? working_ | mask : working_ & ~mask), option);
            }
            // Prints the working value in decimal, which inside a window is the window's own
            // number, not the byte.
            case kWord_O_DISPLAY: c_.io.Print(std::to_string(working_), false); return true;
            default: return c_.InvalidOption(i);
        }
    }

    // Width 8 gives (1 << 8) - 1 = 255; the shift is done on an unsigned int, so it does not
    // overflow the byte.
    uint8_t WindowMask() const { return static_cast<uint8_t>((1u << width_) - 1); }

    // The working value goes back into its window; the byte is written.
    bool Store(uint8_t windowValue, std::string_view option) {
        working_ = windowValue;
        const auto mask = static_cast<uint8_t>(WindowMask() << shift_);
        // Only the window's bits of the byte change: with byte 0xB4, shift 2, width 3 and value 1,
        // the mask is 0x1C, 0xB4 & ~0x1C = 0xA0, and 0xA0 | 0x04 = 0xA4.
        byte_ = static_cast<uint8_t>((byte_ & ~mask) | ((windowValue << shift_) & mask));
        if (sflag_) {
            c_.s.scripts.sflag = byte_;
            return true;
        }
        // Every SET or SETBIT writes at once, so later options see the stored result and a failed
        // write stops the command.
        return SetGameFlag(c_.s, flag_, byte_) || c_.FailOption(option, "Could not set new value for flag %d", flag_);
    }

    ScriptCall& c_;
    bool sflag_ = false;
    int32_t flag_ = 0;
    uint8_t byte_ = 0;     // the whole flag as stored
    uint8_t working_ = 0;  // the window's contents shifted down (the byte without a window)
    // Set by the checks, flipped by NOT and read by TAG; it starts off.
    bool condition_ = false;
    // Bit offset and bit count of the window; together with width_ they start out covering the
    // whole byte.
    int shift_ = 0;
    int width_ = 8;
};

// A fresh command object for each call keeps the Flag lines independent of one another.
bool Flag(ScriptCall& c) { return FlagCommand(c).Run(); }

}  // namespace

// Binds each script command name to its handler in table t.
void RegisterFlagCommands(ScriptCommandEntry* t) {
    SetHandler(t, "SetFlag", SetFlag);
    SetHandler(t, "SetSFlag", SetSFlag);
    SetHandler(t, "CheckFlag", CheckFlag);
    SetHandler(t, "CCheckFlag", CCheckFlag);
    SetHandler(t, "CheckFlagSwitch", CheckFlagSwitch);
    SetHandler(t, "SetBFlag", SetBFlag);
    SetHandler(t, "CheckBFlag", CheckBFlag);
    SetHandler(t, "Flag", Flag);
}

}  // namespace vantor::scripts
