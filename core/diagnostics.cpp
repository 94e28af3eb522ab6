/*
 * Formats printf-style messages and hands them, flagged as debug or not, to the one sink set
 * through SetMessageSink. Until a sink is set, every message is dropped without being formatted,
 * and longer ones are cut to 1023 characters.
 */
#include "core/diagnostics.h"

#include <cstdarg>
#include <cstdio>

namespace vantor {
namespace {

MessageSink g_sink = nullptr;

void Send(bool debug, const char* format, va_list args) {
    if (!g_sink) return;
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    g_sink(debug, text);
}

}  // namespace

void SetMessageSink(MessageSink sink) { g_sink = sink; }

void CorePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Send(false, format, args);
    va_end(args);
}

void CoreDebugPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Send(true, format, args);
    va_end(args);
}

}  // namespace vantor
