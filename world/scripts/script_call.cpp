/*
 * Formats the shared error and debug lines of script commands and carries out their jumps. Every
 * error writes its text, sets the engine state to ERROR, then reports the running line, and
 * returns false so a handler can return it directly.
 */
#include "world/scripts/script_call.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "console/console.h"

namespace vantor::scripts {
namespace {

// Text longer than the buffer is cut to kMessageBufferSize - 1 characters by vsnprintf.
std::string Format(const char* format, va_list args) {
    char text[kMessageBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}

}  // namespace

bool ScriptCall::JumpText(int i) {
    // A target resolved in advance is used only when the call runs at its own position, the
    // argument is present and the engine has a list; otherwise the tag text is looked up now.
    const int32_t target = ownPosition_ && Has(i) ? args_[i].textJump : kJumpUnresolved;
    if (target != kJumpUnresolved && engine.list) return JumpTo(engine, target);
    return vantor::JumpText(engine, Text(i));
}

bool ScriptCall::JumpNumber(int i) {
    // Same rule as JumpText; the fallback keeps only the low 16 bits of the number as the tag.
    const int32_t target = ownPosition_ && Has(i) ? args_[i].numberJump : kJumpUnresolved;
    if (target != kJumpUnresolved && engine.list) return JumpTo(engine, target);
    return vantor::Jump(engine, static_cast<uint16_t>(Num(i)));
}

void ScriptCall::ReportErrorLine() { io.Printf("SCRIPT ERROR: Line %d", engine.curPos); }

bool ScriptCall::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    io.Printf("SCRIPT ERROR (%.*s): %s", static_cast<int>(name_.size()), name_.data(), text.c_str());
    // The order matters: the error line first, then the state change, then the line report, so the
    // report shows the position where the command failed.
    engine.state = kStateError;
    ReportErrorLine();
    return false;
}

bool ScriptCall::FailOption(std::string_view option, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    io.Printf("SCRIPT ERROR (%.*s %.*s): %s", static_cast<int>(name_.size()), name_.data(),
              static_cast<int>(option.size()), option.data(), text.c_str());
    engine.state = kStateError;
    ReportErrorLine();
    return false;
}

void ScriptCall::Debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    // With script debugging on, the line goes into the game text; otherwise it is handed to
    // DebugLine.
    if (s.scripts.debug)
        io.Print(text, true);
    else
        io.DebugLine(text);
}

}  // namespace vantor::scripts
