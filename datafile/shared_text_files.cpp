/*
 * Caches whole-file reads by engine path in the innermost live SharedTextFiles scope. The
 * constructor pushes the scope onto a global chain through outer_, and the destructor restores the
 * outer one. Scopes must therefore end in the reverse order of their creation.
 */
#include "datafile/shared_text_files.h"

#include "console/console.h"
#include "datafile/binary_check.h"

namespace vantor {

namespace {
SharedTextFiles* g_active = nullptr;
}  // namespace

SharedTextFiles::SharedTextFiles() : outer_(g_active) { g_active = this; }

SharedTextFiles::~SharedTextFiles() { g_active = outer_; }

FileStatus SharedTextFiles::Read(std::string_view enginePath, std::shared_ptr<const TextBuffer>& text) {
    if (g_active) {
        auto found = g_active->files_.find(std::string(enginePath));
        if (found != g_active->files_.end()) {
            text = found->second.text;
            return found->second.status;
        }
    }
    auto buffer = std::make_shared<TextBuffer>();
    const FileStatus status = ReadTextFile(enginePath, *buffer);
    // Once per read from disk: the passes of a shared scope share the warning too.
    if (status == FileStatus::kOk && LooksBinary(buffer->View()))
        ConsolePrintf("WARNING: %.*s holds binary data (NUL bytes or mostly non-text); it may not read as written", static_cast<int>(enginePath.size()),
                      enginePath.data());
    text = status == FileStatus::kOk ? std::move(buffer) : nullptr;
    // Failed reads are stored too, so later opens of a missing file get kMissing without going to
    // disk again.
    if (g_active) g_active->files_.emplace(std::string(enginePath), Entry{status, text});
    return status;
}

}  // namespace vantor
