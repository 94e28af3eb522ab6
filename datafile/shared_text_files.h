// Loaders that walk one file in several passes (the definition kinds of
// objdefs.dat) read it from disk once: while a SharedTextFiles scope is alive,
// every CTextDataFile opened on the same engine path gets the bytes (or the
// missing / unreadable status) of the first read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "datafile/text_file_io.h"

namespace vantor {

class SharedTextFiles {
public:
    // Becomes the active scope; scopes nest, the innermost answers.
    SharedTextFiles();
    ~SharedTextFiles();
    SharedTextFiles(const SharedTextFiles&) = delete;
    SharedTextFiles& operator=(const SharedTextFiles&) = delete;

    // ReadTextFile through the active scope, or straight from disk without one.
    static FileStatus Read(std::string_view enginePath, std::shared_ptr<const TextBuffer>& text);

private:
    struct Entry {
        FileStatus status = FileStatus::kMissing;
        std::shared_ptr<const TextBuffer> text;
    };
    std::unordered_map<std::string, Entry> files_;
    SharedTextFiles* outer_ = nullptr;
};

}  // namespace vantor
