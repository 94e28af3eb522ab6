// Dynamic libraries and system error text.
#include <dlfcn.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace plat {

// Reads errno, so call it right after the failing call, before anything else can change errno.
std::string LastSystemErrorText() { return std::strerror(errno); }

void* LoadLibrary(const std::string& path, std::string& error) {
    error.clear();
    // Clears earlier dlerror text so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves all symbols now, so missing ones fail here rather than at first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        error = text ? text : "cannot load " + path;
    }
    return handle;
}

void* FindSymbol(void* library, const char* name) {
    if (!library || !name) return nullptr;
    return dlsym(library, name);
}

void FreeLibrary(void* library) {
    if (library) dlclose(library);
}

}  // namespace plat
