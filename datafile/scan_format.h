// Scanning a field by its scan format, so a loader reads like its file format:
//
//     int x, y; uint16_t id; std::string name;
//     Scan(value, "%d %d %hu \"%[^\"]\"", &x, &y, &id, &name)
//
// The conversions behave as the C library's do, with the engine's bounds:
//   %d %hd %u %hu %hhu %ld/%lld  integers (blanks, sign, digits; saturating)
//   %f %lf                       floating point
//   %s                           a run of non-blank characters
//   %[set] %[^set]               a run of characters from the set
//   %c                           one character
//   %n                           characters consumed so far (not counted)
//   %*...                        read and discard; %% a literal percent
// White space in the format skips blanks; any other character must match.
// Nothing crosses a line end: white space stops at it and no set contains it.
// A text field takes at most its width, else kMaxValueLength characters; a
// longer field is cut there (the cut part is consumed). Widths apply to text
// fields and %c only.
//
// Targets: %d int, %hd int16_t, %u unsigned, %hu uint16_t, %hhu uint8_t,
// %ld/%lld int64_t, %f float, %lf double, %c char, %n int, %s and %[ either
// std::string (a copy) or std::string_view (a view into the scanned text).
// A target of the wrong type stops the scan (and asserts in debug builds).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "datafile/scanner.h"

namespace vantor {

using ScanTarget = std::variant<int*, int16_t*, uint32_t*, uint16_t*, uint8_t*, int64_t*, float*,
                                double*, char*, std::string*, std::string_view*>;

// Returns the number of fields stored; stops at the first field that does not
// match. The scanner is left after the last character read.
int ScanTargets(Scanner& in, std::string_view format, std::span<const ScanTarget> targets);

template <typename... Targets>
int Scan(Scanner& in, std::string_view format, Targets*... targets) {
    const std::array<ScanTarget, sizeof...(Targets)> list{ScanTarget(targets)...};
    return ScanTargets(in, format, list);
}

// Scans a text taken from a file (the value after a key, an entry of a list).
template <typename... Targets>
int Scan(std::string_view text, std::string_view format, Targets*... targets) {
    Scanner in(text);
    return Scan(in, format, targets...);
}

}  // namespace vantor
