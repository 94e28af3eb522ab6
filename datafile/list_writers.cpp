/*
 * Writes word and byte lists as single text lines that the list readers parse back, and strips
 * from a text the characters that would end its line or its quotes.
 */
#include "datafile/list_writers.h"

#include "console/console.h"

namespace vantor {

std::string TextForLine(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\n' && c != '\r' && c != '\0' && !(quoted && c == '"')) out += c;
    return out;
}

bool WriteSizedWordArray(TextFileWriter* file, std::span<const uint16_t> values) {
    if (!file || values.empty()) {
        ConsolePrintf("ERROR (WriteSizedWordArray): Missing or invalid parameter(s)");
        return false;
    }
    file->Printf("%d ", static_cast<int>(values.size()));
    for (const uint16_t v : values) file->Printf("%d ", v);
    file->Write("\n");
    return true;
}

bool WriteSizedWordArraySW(TextFileWriter* file, const CWordList* list, std::string_view prefix) {
    if (!file || !list) {
        ConsolePrintf("ERROR (WriteSizedWordArraySW): Missing or invalid parameter(s)");
        return false;
    }
    // An empty list counts as success and writes nothing, not even the prefix, so its key is
    // absent from the file.
    if (list->Count() == 0) return true;
    file->Write(prefix);
    for (const uint16_t v : list->Values()) file->Printf("%d ", v);
    file->Write("\n");
    return true;
}

bool SaveByteList(TextFileWriter* file, std::string_view key, const CByteList* list) {
    if (!file || !list) return false;
    // %.*s bounds the key by its size, since a string_view need not end in NUL.
    file->Printf("%.*s: %d", static_cast<int>(key.size()), key.data(), list->Count());
    for (int position = 1; position <= list->Count(); ++position) {
        const uint8_t value = list->GetAt(position).value_or(0);
        // Zeros are left out because the reader starts from n zero bytes; e.g. count 4 with 0 7 0
        // 2 writes "KEY: 4; 2 7; 4 2".
        if (value != 0) file->Printf("; %d %d", position, value);
    }
    file->Write("\n");
    return true;
}

}  // namespace vantor
