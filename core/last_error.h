// The last error text: services below the UI write what went wrong here
// instead of printing it, and the caller decides whether and where to show it.
#pragma once

#include <cstddef>
#include <string>

namespace vantor {

constexpr size_t kLastErrorTextSize = 512;
extern char LastErrorText[kLastErrorTextSize];
// printf-style; the text is cut to fit, never overflows.
void SetLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The system's text for its last error, or "(Error message lookup failed)".
void GetSystemErrorText(char* buffer, size_t size);
// The same as a string, for the "(reason)" of a message.
std::string SystemErrorText();

}  // namespace vantor
