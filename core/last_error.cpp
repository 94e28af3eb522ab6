/*
 * Keeps one shared error text that SetLastErrorText overwrites. Looks up the system's text for its
 * last error, and falls back to a fixed message when the lookup gives nothing or fails.
 */
#include "core/last_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace vantor {

char LastErrorText[kLastErrorTextSize];

void SetLastErrorText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(LastErrorText, sizeof LastErrorText, format, args);
    va_end(args);
}

void GetSystemErrorText(char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    std::snprintf(buffer, size, "%s", "(Error message lookup failed)");
    std::string text = plat::LastSystemErrorText();
    if (!text.empty()) std::snprintf(buffer, size, "%s", text.c_str());
}

std::string SystemErrorText() {
    // System texts longer than 255 characters come back cut.
    char text[256];
    GetSystemErrorText(text, sizeof text);
    return text;
}

}  // namespace vantor
