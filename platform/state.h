// Process-wide state of the platform layer shared by the public functions.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/platform.h"

namespace plat::detail {

// The active backend, or null before Init / after Shutdown.
Backend* ActiveBackend();

// Transcript file opened by Init and closed by Shutdown.
bool OpenTranscript(const std::string& path, std::string& error);
void CloseTranscript();

}  // namespace plat::detail
