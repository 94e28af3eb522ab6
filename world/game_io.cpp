#include "world/game_io.h"

#include <cstdarg>
#include <cstdio>

#include "console/console.h"
#include "core/diagnostics.h"

namespace vantor {
namespace {

// One buffer per call, of the console's message size: the same text is cut
// at the same place whichever side prints it.
void FormatAndPrint(GameIO& io, bool newline, const char* format, va_list args) {
    char text[kMessageBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    io.Print(text, newline);
}

}  // namespace

void GameIO::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatAndPrint(*this, true, format, args);
    va_end(args);
}

void GameIO::PrintfNoNewline(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatAndPrint(*this, false, format, args);
    va_end(args);
}

void GameIO::DebugLine(std::string_view text) { CoreDebugPrintf("%.*s", static_cast<int>(text.size()), text.data()); }

}  // namespace vantor
