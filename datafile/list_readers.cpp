/*
 * Reads numeric lists and list capacities of data files from an open Scanner, one line at a time.
 * ReadSizedArray and ReadSizedWordArraySW validate a count, allocate a zero-filled buffer and hand
 * it to FillFromWords. The List wrappers either move a finished array into a CWordList or build a
 * CByteList, CVPList or CVPIList directly. A refused count or a failed allocation returns nullopt
 * or nullptr, with bad_alloc caught and printed wherever a try block stands.
 */
#include "datafile/list_readers.h"

#include <new>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"

namespace vantor {

namespace {

// Fills values from the words of the line; false when the line holds more
// words than values (the extra words are left unread).
template <typename T>
bool FillFromWords(Scanner& file, std::vector<T>& values, int& count) {
    // count is reset first, so it ends as the number of words the line gave, or values.size() on
    // overflow; e.g. size 3 with words 5 6 leaves count 2 and values 5 6 0.
    count = 0;
    while (const auto word = ReadWord(file)) {
        // The check comes after a word is read, so the first surplus word is consumed and any
        // words after it stay in the file.
        if (static_cast<size_t>(count) >= values.size()) return false;
        // The cast to T wraps the converted value into 16 or 8 bits instead of refusing it.
        values[static_cast<size_t>(count++)] = static_cast<T>(AtoiValue(*word));
    }
    return true;
}

template <typename T>
std::optional<std::vector<T>> ReadSizedArray(const char* name, Scanner* file, int max) {
    // A max below 2 leaves no count n with 1 <= n < max, so it is refused as a bad parameter
    // before anything is read.
    if (!file || max < 2) {
        ConsolePrintf("ERROR (%s): Missing or invalid parameter(s)", name);
        return std::nullopt;
    }
    // Counts are range-checked whole, before the narrowing of their field: a
    // count that does not fit is refused, not wrapped into a small one.
    const int n = file->Int().value_or(0);
    // A missing number becomes 0 and fails the n >= 1 test; e.g. with max 10, a count of 10 is
    // refused while 9 is accepted.
    if (n < 1 || n >= max) {
        ConsolePrintf("ERROR (%s): Invalid list size %d", name, n);
        return std::nullopt;
    }
    std::vector<T> values;
    try {
        values.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (%s): Could not allocate list size %d", name, n);
        return std::nullopt;
    }
    int count;
    // A line longer than n is reported but not refused: the n values read are still returned.
    if (!FillFromWords(*file, values, count)) ConsolePrintf("ERROR (%s): Allocation size %d too small", name, n);
    return values;
}

}  // namespace

std::optional<std::vector<uint16_t>> ReadSizedWordArray(Scanner* file, int max) {
    return ReadSizedArray<uint16_t>("ReadSizedWordArray", file, max);
}

std::optional<std::vector<uint8_t>> ReadSizedByteArray(Scanner* file, int max) {
    return ReadSizedArray<uint8_t>("ReadSizedByteArray", file, max);
}

std::optional<SizedWordArray> ReadSizedWordArraySW(Scanner* file, int size) {
    // A size of 0 asks for the count from the file; a nonzero size is used without reading one, so
    // the line then starts directly with its values.
    if (!file || size < 0 || size > UINT16_MAX) {
        ConsolePrintf("ERROR (ReadSizedWordArraySW): Missing or invalid parameter(s)");
        return std::nullopt;
    }
    const int n = size ? size : file->Int().value_or(0);
    if (n <= 0 || n > UINT16_MAX) {
        ConsolePrintf("ERROR (ReadSizedWordArraySW): Invalid list size %d", n);
        return std::nullopt;
    }
    SizedWordArray result;
    try {
        result.values.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (ReadSizedWordArraySW): Could not allocate list size %d", n);
        return std::nullopt;
    }
    if (!FillFromWords(*file, result.values, result.count))
        ConsolePrintf("ERROR (ReadSizedWordArraySW): Allocation size %d too small", n);
    return result;
}

std::unique_ptr<CWordList> LoadCreateWListSWOpenFile(Scanner* file, int size) {
    std::optional<SizedWordArray> array = ReadSizedWordArraySW(file, size);
    if (!array) return nullptr;
    try {
        // Only values is moved into the list, so the list has the full size n and the count of
        // values actually read is dropped.
        return std::make_unique<CWordList>(std::move(array->values));
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateWListSWOpenFile): Failed to create object");
        return nullptr;
    }
}

std::optional<std::vector<uint16_t>> LoadCreateWORDArrayOpenFile(Scanner* file, int max) {
    if (!file) {
        ConsolePrintf("ERROR (LoadCreateWORDArrayOpenFile): Missing param(s)");
        return std::nullopt;
    }
    // max must lie in 1..kMaxListCapacity, the same bound that applies to list capacities.
    if (max < 1 || max > kMaxListCapacity) {
        ConsolePrintf("ERROR (LoadCreateWORDArrayOpenFile): Max size out of range (%d)", max);
        return std::nullopt;
    }
    std::vector<uint16_t> buffer;
    try {
        while (const auto word = ReadWord(*file)) {
            // The word that trips this check has already been consumed and is lost, while words
            // after it stay unread; e.g. max 2 with 4 5 6 7 keeps 4 5, consumes 6 and leaves 7.
            if (static_cast<int>(buffer.size()) >= max) {
                ConsolePrintf("ERROR (LoadCreateWORDArrayOpenFile): Array exceeds max size (%d)", max);
                break;
            }
            buffer.push_back(static_cast<uint16_t>(AtoiValue(*word)));
        }
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateWORDArrayOpenFile): Could not allocate array buffer of %d elements", max);
        return std::nullopt;
    }
    try {
        // Exactly as many values as were read.
        return std::vector<uint16_t>(buffer.begin(), buffer.end());
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateWORDArrayOpenFile): Could not allocate array of %d elements",
                      static_cast<int>(buffer.size()));
        return std::nullopt;
    }
}

std::unique_ptr<CWordList> LoadCreateWORDListOpenFile(Scanner* file, int max) {
    std::optional<std::vector<uint16_t>> array = LoadCreateWORDArrayOpenFile(file, max);
    if (!array) return nullptr;
    try {
        return std::make_unique<CWordList>(std::move(*array));
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateWORDListOpenFile): Failed to create object");
        return nullptr;
    }
}

std::unique_ptr<CByteList> LoadCreateBListOpenFile(Scanner* file) {
    if (!file) return nullptr;
    // Unlike the Ex reader, nothing is printed for a missing file or count, and a count of 0
    // passes IsValidListCapacity.
    const std::optional<int> n = file->Int();
    if (!n || !IsValidListCapacity(*n)) return nullptr;
    auto list = std::make_unique<CByteList>();
    if (!list->Init(*n)) return nullptr;
    // Each entry is one "position value" pair; an entry that does not scan as two integers is
    // skipped silently.
    while (const auto entry = ReadEntry(*file)) {
        int position, value;
        if (Scan(*entry, "%d %d", &position, &value) < 2) continue;
        // The value is cut to 8 bits; a refused position is printed and the next entry is still
        // read, so one bad entry does not lose the list.
        if (!list->SetAt(position, static_cast<uint8_t>(value)))
            ConsolePrintf("ERROR (LoadCreateBListOpenFile): Could not load %d", position);
    }
    return list;
}

std::unique_ptr<CByteList> LoadCreateBListExOpenFile(Scanner* file) {
    if (!file) {
        ConsolePrintf("ERROR (LoadCreateBListExOpenFile): Missing param(s)");
        return nullptr;
    }
    const std::optional<int> n = file->Int();
    if (!n) {
        ConsolePrintf("ERROR (LoadCreateBListExOpenFile): Could not get list");
        return nullptr;
    }
    if (*n < 1 || *n > 255) {
        ConsolePrintf("ERROR (LoadCreateBListExOpenFile): Size out of range (%d)", *n);
        return nullptr;
    }
    std::unique_ptr<CByteList> list;
    try {
        list = std::make_unique<CByteList>();
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateBListExOpenFile): Failed to create object");
        return nullptr;
    }
    if (!list->Init(*n)) {
        ConsolePrintf("ERROR (LoadCreateBListExOpenFile): Failed to init object");
        return nullptr;
    }
    int position = 0;
    while (const auto word = ReadWord(*file)) {
        // On a refused position the unique_ptr frees the partly filled list, so a line with more
        // values than n yields no list at all, e.g. n 3 followed by four values.
        if (!list->SetAt(++position, static_cast<uint8_t>(AtoiValue(*word)))) {
            ConsolePrintf("ERROR (LoadCreateBListExOpenFile): List exceeds declared size");
            return nullptr;
        }
    }
    return list;
}

std::optional<int> ReadListCount(Scanner& file, ListKey mode, std::string_view key) {
    // With kConsumed the caller has already read the key, and the count is read from the current
    // position.
    if (mode == ListKey::kFind && !FindLine(file, key)) return std::nullopt;
    const std::optional<int> n = file.Int();
    if (!n || !IsValidListCapacity(*n)) return std::nullopt;
    return n;
}

std::unique_ptr<CVPList> LoadCreateVPList(Scanner& file, ListKey mode, std::string_view key) {
    const std::optional<int> n = ReadListCount(file, mode, key);
    if (!n) return nullptr;
    auto list = std::make_unique<CVPList>();
    if (!list->Init(*n)) return nullptr;
    return list;
}

std::unique_ptr<CVPIList> LoadCreateVPIList(Scanner& file, int startIndex, ListKey mode, std::string_view key) {
    const std::optional<int> n = ReadListCount(file, mode, key);
    if (!n) return nullptr;
    auto list = std::make_unique<CVPIList>();
    if (!list->Init(*n, startIndex)) return nullptr;
    return list;
}

bool LoadResizeVPList(Scanner& file, CVPList& list, ListKey mode, std::string_view key) {
    const std::optional<int> n = ReadListCount(file, mode, key);
    // Because of the short-circuit, Resize is called only with a count that passed ReadListCount.
    return n && list.Resize(*n);
}

}  // namespace vantor
