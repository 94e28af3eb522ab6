// A text file the layer writes line by line (the transcript, the sound log):
// a path, or "-" for standard output, which is flushed but never closed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace plat::detail {

class LogFile {
public:
    // Closes what was open first. An empty path leaves the log off; what
    // names the log in the error.
    bool Open(const std::string& path, const char* what, std::string& error);
    void Close();
    // The line and a line end, flushed at once, so a crash or a kill still
    // leaves everything written so far. Nothing while the log is off.
    void WriteLine(std::string_view line);

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

}  // namespace plat::detail
