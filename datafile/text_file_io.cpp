/*
 * Loads whole files by mapped engine path into a TextBuffer, turning CR LF into LF, and writes
 * whole files through a replacing temporary. ReadTextFile sizes its buffer from the file's current
 * size, grows it by doubling, and refuses files over kMaxTextFileSize. TextFileWriter accumulates
 * text and hands it to WriteFileAtomically on Commit.
 */
#include "datafile/text_file_io.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "datafile/dir_utils.h"
#include "platform/platform.h"

namespace vantor {

namespace {

using File = UniqueFile;

}  // namespace

size_t NormalizeLineEnds(char* text, size_t size) {
    // Most files have no CR at all: find the first one before moving bytes.
    const void* cr = std::memchr(text, '\r', size);
    if (!cr) return size;
    size_t out = static_cast<size_t>(static_cast<const char*>(cr) - text);
    for (size_t in = out; in < size; ++in) {
        // "a\r\nb\r" has its first CR at index 1; the CR before LF is dropped and the lone final
        // CR is kept, giving "a\nb\r" and 4.
        if (text[in] == '\r' && in + 1 < size && text[in + 1] == '\n') continue;
        text[out++] = text[in];
    }
    return out;
}

FileStatus ReadTextFile(std::string_view enginePath, TextBuffer& text) {
    // Reset first, so every failure leaves an empty buffer.
    text = TextBuffer();
    namespace fs = std::filesystem;
    const std::string path = plat::MapPath(enginePath);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, so a path that does not exist reports kMissing whichever way ec is set.
    if (status.type() == fs::file_type::not_found) return FileStatus::kMissing;
    if (ec || status.type() == fs::file_type::directory) return FileStatus::kUnreadable;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return FileStatus::kUnreadable;
    // Read straight into a buffer of the size the file has now, then go on in
    // larger buffers in case it is not a regular file or still growing.
    const uintmax_t expected = fs::file_size(path, ec);
    // One byte beyond the expected size lets a single short fread prove the end: a 100-byte file
    // gets 101 bytes and reads 100. Unknown or oversized files start at 64 KiB.
    size_t capacity = !ec && expected <= kMaxTextFileSize ? static_cast<size_t>(expected) + 1 : size_t{1} << 16;
    std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
    size_t used = 0;
    for (;;) {
        used += std::fread(data.get() + used, 1, capacity - used, f.get());
        if (used < capacity || std::ferror(f.get())) break;
        if (capacity > kMaxTextFileSize) return FileStatus::kUnreadable;
        auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
        std::memcpy(larger.get(), data.get(), used);
        data = std::move(larger);
        capacity *= 2;
    }
    // A doubled buffer can hold more than the limit, so the byte count is checked again.
    if (std::ferror(f.get()) || used > kMaxTextFileSize) return FileStatus::kUnreadable;
    text.size_ = NormalizeLineEnds(data.get(), used);
    text.data_ = std::move(data);
    return FileStatus::kOk;
}

FileStatus ReadTextFile(std::string_view enginePath, std::string& text) {
    TextBuffer buffer;
    const FileStatus status = ReadTextFile(enginePath, buffer);
    // After a failure the buffer is empty, so text becomes empty.
    text.assign(buffer.View());
    return status;
}

bool WriteFileAtomically(std::string_view enginePath, std::string_view contents) {
    ReplacingFile file(plat::MapPath(enginePath));
    if (!file.Open()) return false;
    if (std::fwrite(contents.data(), 1, contents.size(), file.File()) != contents.size()) {
        file.Abandon();
        return false;
    }
    return file.Commit();
}

void TextFileWriter::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A copy is used to measure the output, since args cannot be read again after vsnprintf has
    // consumed it.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        const size_t old = text_.size();
        // One extra byte for vsnprintf's terminating NUL, trimmed off right after.
        text_.resize(old + static_cast<size_t>(n) + 1);
        std::vsnprintf(text_.data() + old, static_cast<size_t>(n) + 1, format, args);
        text_.resize(old + static_cast<size_t>(n));
    }
    va_end(args);
}

}  // namespace vantor
