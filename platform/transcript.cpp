// The transcript: the text lines the console completes, for scenario tests.
#include <cstdio>

#include "platform/state.h"

namespace plat::detail {

namespace {
std::FILE* g_transcript = nullptr;
bool g_ownsTranscript = false;
}  // namespace

bool OpenTranscript(const std::string& path, std::string& error) {
    CloseTranscript();
    if (path.empty()) return true;
    if (path == "-") {
        g_transcript = stdout;
        return true;
    }
    g_transcript = std::fopen(path.c_str(), "w");
    if (!g_transcript) {
        error = "cannot write the transcript " + path + ": " + LastSystemErrorText();
        return false;
    }
    g_ownsTranscript = true;
    return true;
}

void CloseTranscript() {
    if (g_transcript && g_ownsTranscript) std::fclose(g_transcript);
    else if (g_transcript) std::fflush(g_transcript);
    g_transcript = nullptr;
    g_ownsTranscript = false;
}

}  // namespace plat::detail

namespace plat {

void TranscriptLine(std::string_view line) {
    std::FILE* out = detail::g_transcript;
    if (!out) return;
    size_t end = line.find_last_not_of(" \t");
    line = end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
    if (!line.empty()) std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Flushed per line so a crash or a kill still leaves everything said so far.
    std::fflush(out);
}

}  // namespace plat
