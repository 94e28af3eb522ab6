// The transcript: the text lines the console completes, for scenario tests.
#include "platform/log_file.h"
#include "platform/state.h"

namespace plat::detail {

namespace {
LogFile g_transcript;
}  // namespace

bool OpenTranscript(const std::string& path, std::string& error) {
    return g_transcript.Open(path, "transcript", error);
}

void CloseTranscript() { g_transcript.Close(); }

}  // namespace plat::detail

namespace plat {

void TranscriptLine(std::string_view line) {
    size_t end = line.find_last_not_of(" \t");
    line = end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
    detail::g_transcript.WriteLine(line);
}

}  // namespace plat
