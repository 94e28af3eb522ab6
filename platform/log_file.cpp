/*
 * Holds one output stream for a line log. Open picks no file, standard output or a file it owns;
 * WriteLine appends and flushes each line; Close closes an owned file or only flushes standard
 * output.
 */
#include "platform/log_file.h"

#include "platform/platform.h"

namespace plat::detail {

bool LogFile::Open(const std::string& path, const char* what, std::string& error) {
    Close();
    // An empty path leaves file_ null, so WriteLine does nothing.
    if (path.empty()) return true;
    if (path == "-") {
        file_ = stdout;
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::string("cannot write the ") + what + " " + path + ": " + LastSystemErrorText();
        return false;
    }
    owned_ = true;
    return true;
}

void LogFile::Close() {
    // owned_ keeps standard output from ever being closed.
    if (file_ && owned_) std::fclose(file_);
    else if (file_) std::fflush(file_);
    file_ = nullptr;
    owned_ = false;
}

void LogFile::WriteLine(std::string_view line) {
    if (!file_) return;
    if (!line.empty()) std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace plat::detail
