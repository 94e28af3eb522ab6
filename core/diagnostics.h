// Messages of the services below the console (the random source): they go
// to whatever sink the console installed, and nowhere before that.
#pragma once

namespace vantor {

// debug: a debug message, shown only while debug messages are on.
using MessageSink = void (*)(bool debug, const char* text);
void SetMessageSink(MessageSink sink);

void CorePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CoreDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vantor
