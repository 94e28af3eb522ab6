// Whole-file reading and writing of text data files by engine path
// ("DATA1\\objdefs.dat"), mapped to the host with plat::MapPath.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vantor {

// Larger files are refused rather than loaded.
constexpr size_t kMaxTextFileSize = size_t{256} << 20;

enum class FileStatus { kOk, kMissing, kUnreadable };

// The bytes of a whole file, held without the zero-fill a std::string would
// spend on them first.
class TextBuffer {
public:
    std::string_view View() const { return {data_.get(), size_}; }

private:
    friend FileStatus ReadTextFile(std::string_view enginePath, TextBuffer& text);
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
};

// Reads the whole file; CR LF line ends become LF, so both read alike.
// kMissing when nothing exists at the path; kUnreadable when something
// exists but cannot be read (a directory, no permission, too large).
FileStatus ReadTextFile(std::string_view enginePath, TextBuffer& text);
FileStatus ReadTextFile(std::string_view enginePath, std::string& text);

// Turns every CR LF into LF in place; returns the new length.
size_t NormalizeLineEnds(char* text, size_t size);

// Writes the contents to a temporary file beside the target and renames it
// into place, so the target is either the old file or the complete new one.
bool WriteFileAtomically(std::string_view enginePath, std::string_view contents);

// Collects a text file in memory; Commit writes it atomically.
class TextFileWriter {
public:
    void Write(std::string_view text) { text_ += text; }
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& Text() const { return text_; }
    bool Commit(std::string_view enginePath) const { return WriteFileAtomically(enginePath, text_); }

private:
    std::string text_;
};

}  // namespace vantor
