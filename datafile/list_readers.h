// Readers of the numeric lists that follow a key on its line, and of the
// "LIST:" capacity lines. Every reader reads from the cursor of an open file
// (CTextDataFile::File()), stops at the end of the line, prints its own error
// lines and reports failure by returning no list. Counts read from the file
// are checked before anything is allocated.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "datafile/lists.h"
#include "datafile/scanner.h"

namespace vantor {

// Counts are checked as read, before they are narrowed to their 16-bit field,
// so an oversized count is refused rather than wrapped into a small one.
//
// "n v1 v2 ...": n must satisfy 1 <= n < max; then up to n words,
// each after at least one space, converted as AtoiValue and cut to 16 bits.
// Missing values stay 0; values beyond the n-th print "Allocation size %d too
// small" and are dropped. The result has n values.
std::optional<std::vector<uint16_t>> ReadSizedWordArray(Scanner* file, int max);
// The same with byte values (cut to 8 bits).
std::optional<std::vector<uint8_t>> ReadSizedByteArray(Scanner* file, int max);

struct SizedWordArray {
    std::vector<uint16_t> values;  // the full size, zeros after the values read
    int count = 0;                 // how many values the line gave
};
// The caller's size, or when it gives 0 the size read first (1..65535); then up
// to size words as ReadSizedWordArray reads them.
std::optional<SizedWordArray> ReadSizedWordArraySW(Scanner* file, int size);
// ReadSizedWordArraySW wrapped into a list of the full size.
std::unique_ptr<CWordList> LoadCreateWListSWOpenFile(Scanner* file, int size);

// "v1 v2 ...": up to max words (max >= 1); a word beyond max prints "Array
// exceeds max size (%d)" and ends the list. The result has exactly the values
// read (possibly none).
std::optional<std::vector<uint16_t>> LoadCreateWORDArrayOpenFile(Scanner* file, int max);
std::unique_ptr<CWordList> LoadCreateWORDListOpenFile(Scanner* file, int max);

// "n; p1 v1; p2 v2 ...": n ("%d") zero bytes, then entries of position and
// value; a position outside 1..n prints "Could not load %d" and reading goes
// on. The form SaveByteList writes.
std::unique_ptr<CByteList> LoadCreateBListOpenFile(Scanner* file);
// "n v1 v2 ...": n in 1..255, then at most n byte values filled from
// position 1; more than n discard the whole list.
std::unique_ptr<CByteList> LoadCreateBListExOpenFile(Scanner* file);

// Whether the "LIST:" key is still to be found (FindLine from the current
// position) or has just been read by the caller.
enum class ListKey { kFind, kConsumed };
constexpr std::string_view kListKey = "LIST:";

// The capacity after the key ("%d"); none when the key is not found, the
// number is missing, or it is not a valid list capacity.
std::optional<int> ReadListCount(Scanner& file, ListKey mode = ListKey::kFind, std::string_view key = kListKey);
// A CVPList with that many empty slots.
std::unique_ptr<CVPList> LoadCreateVPList(Scanner& file, ListKey mode = ListKey::kFind,
                                          std::string_view key = kListKey);
// A CVPIList with that many empty slots and the given start index.
std::unique_ptr<CVPIList> LoadCreateVPIList(Scanner& file, int startIndex = 0, ListKey mode = ListKey::kFind,
                                            std::string_view key = kListKey);
// Resizes an existing list to the capacity read; the list is untouched on
// failure.
bool LoadResizeVPList(Scanner& file, CVPList& list, ListKey mode = ListKey::kFind,
                      std::string_view key = kListKey);

}  // namespace vantor
