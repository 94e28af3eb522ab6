#include "datafile/text_file_io.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "datafile/dir_utils.h"
#include "platform/platform.h"

namespace vantor {

namespace {

using File = UniqueFile;

}  // namespace

void NormalizeLineEnds(std::string& text) {
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') continue;
        text[out++] = text[in];
    }
    text.resize(out);
}

FileStatus ReadTextFile(std::string_view enginePath, std::string& text) {
    text.clear();
    namespace fs = std::filesystem;
    const std::string path = plat::MapPath(enginePath);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return FileStatus::kMissing;
    if (ec || status.type() == fs::file_type::directory) return FileStatus::kUnreadable;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return FileStatus::kUnreadable;
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
        if (text.size() + n > kMaxTextFileSize) {
            text.clear();
            return FileStatus::kUnreadable;
        }
        text.append(chunk, n);
    }
    if (std::ferror(f.get())) {
        text.clear();
        return FileStatus::kUnreadable;
    }
    NormalizeLineEnds(text);
    return FileStatus::kOk;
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
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        const size_t old = text_.size();
        text_.resize(old + static_cast<size_t>(n) + 1);
        std::vsnprintf(text_.data() + old, static_cast<size_t>(n) + 1, format, args);
        text_.resize(old + static_cast<size_t>(n));
    }
    va_end(args);
}

}  // namespace vantor
