// The byte-array file: a header line whose first word is "KORVELSTANDARD",
// a size line "height width depth", the word "<Data>" and one separator
// character, then the elements exactly as in memory.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "datafile/dir_utils.h"
#include "core/last_error.h"
#include "graphics/byte_array.h"
#include "platform/platform.h"

namespace vantor {

namespace {

constexpr const char* kFileType = "KORVELSTANDARD";
constexpr const char* kDataTag = "<Data>";

bool IsSpace(int c) { return c != EOF && std::isspace(c); }

// Reads one whitespace-delimited word. Only the first characters are kept:
// a longer word can never equal one the format knows, so it is marked so.
bool ReadWord(std::FILE* f, std::string& word) {
    constexpr size_t kKept = 32;
    word.clear();
    int c;
    while (IsSpace(c = std::getc(f))) {
    }
    if (c == EOF) return false;
    bool tooLong = false;
    for (; c != EOF && !IsSpace(c); c = std::getc(f)) {
        if (word.size() < kKept) word += static_cast<char>(c);
        else tooLong = true;
    }
    if (c != EOF) std::ungetc(c, f);
    if (tooLong) word.assign(1, '\0');  // matches no word of the format
    return true;
}

void SkipLine(std::FILE* f) {
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
    }
}

// An unsigned decimal number after optional blanks. Values too large to be a
// size saturate and are rejected by the caller; a minus sign is no size.
bool ReadNumber(std::FILE* f, uint64_t& value) {
    int c;
    while (IsSpace(c = std::getc(f))) {
    }
    if (c == '+') c = std::getc(f);
    if (c == EOF || !std::isdigit(c)) return false;
    value = 0;
    for (; c != EOF && std::isdigit(c); c = std::getc(f))
        value = value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + uint64_t(c - '0');
    if (c != EOF) std::ungetc(c, f);
    return true;
}

bool SizeAllowed(uint64_t height, uint64_t width, uint64_t depth) {
    const uint64_t limit = kMaxByteArrayBytes;
    if (height == 0 || width == 0 || depth == 0) return false;
    if (height > limit || width > limit || depth > limit) return false;
    return width * depth <= limit && width * depth * height <= limit;
}

// Bytes left between the current position and the end, or -1 when unknown.
long RemainingBytes(std::FILE* f) {
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

}  // namespace

bool CBArray::Load(std::string_view path) {
    if (path.empty()) {
        SetLastErrorText("CBArray::Load: Empty string invalid file name");
        return false;
    }
    const std::string name(path);
    UniqueFile f(std::fopen(plat::MapPath(name).c_str(), "rb"));
    if (!f) {
        SetLastErrorText("CBArray::Load: Failed to open file \"%s\"", name.c_str());
        return false;
    }
    std::string word;
    if (!ReadWord(f.get(), word)) {
        SetLastErrorText("CBArray::Load: Failed to load file type header");
        return false;
    }
    if (word != kFileType) {
        SetLastErrorText("CBArray::Load: Incorrect header");
        return false;
    }
    SkipLine(f.get());

    uint64_t height = 0, width = 0, depth = 0;
    if (!ReadNumber(f.get(), height) || !ReadNumber(f.get(), width) || !ReadNumber(f.get(), depth)) {
        SetLastErrorText("CBArray::Load: Failed to load data header");
        return false;
    }
    if (!SizeAllowed(height, width, depth)) {
        SetLastErrorText("CBArray::Load: Invalid dimensions %llu %llu %llu",
                         static_cast<unsigned long long>(height), static_cast<unsigned long long>(width),
                         static_cast<unsigned long long>(depth));
        return false;
    }

    do {
        if (!ReadWord(f.get(), word)) {
            SetLastErrorText("CBArray::Load: Failed to find data tag");
            return false;
        }
    } while (word != kDataTag);
    std::getc(f.get());  // the line end after the tag

    const size_t bytes = size_t(height * width * depth);
    // Refuse a short file before allocating what it claims to hold.
    const long remaining = RemainingBytes(f.get());
    if (remaining >= 0 && static_cast<unsigned long>(remaining) < bytes) {
        SetLastErrorText("CBArray::Load: Failed to load byte data");
        return false;
    }
    std::vector<uint8_t> block;
    try {
        block.resize(bytes);
    } catch (const std::bad_alloc&) {
        SetLastErrorText("CBArray::Load: Failed to resize memory");
        return false;
    }
    if (std::fread(block.data(), 1, bytes, f.get()) != bytes) {
        SetLastErrorText("CBArray::Load: Failed to load byte data");
        return false;
    }
    return ReplaceBlock(std::move(block), int(width), int(height), int(depth));
}

bool CBArray::Save(std::string_view path) const {
    const std::string name(path);
    if (!data_) {
        SetLastErrorText("CBArray::Save: No data to save");
        return false;
    }
    // Written beside the target and renamed into place, so a failed save
    // never leaves half a file where a good one was.
    ReplacingFile out(plat::MapPath(name));
    if (!out.Open()) {
        SetLastErrorText("CBArray::Save: Failed to open file \"%s\"", name.c_str());
        return false;
    }
    if (std::fprintf(out.File(), "%s B1 V1\n", kFileType) < 0) {
        SetLastErrorText("CBArray::Save: Failed to save file type header");
        return false;
    }
    if (std::fprintf(out.File(), "%u %u %u\n%s\n", unsigned(height_), unsigned(width_), unsigned(depth_),
                     kDataTag) < 0) {
        SetLastErrorText("CBArray::Save: Failed to save data header");
        return false;
    }
    if (std::fwrite(data_, 1, ByteCount(), out.File()) != ByteCount() || !out.Commit()) {
        SetLastErrorText("CBArray::Save: Failed to save byte data");
        return false;
    }
    return true;
}

}  // namespace vantor
