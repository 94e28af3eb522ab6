// The host: reads the command line, loads libvantor.so from beside itself and
// calls its one entry. Everything else happens in the library.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vantor/exe_main.h"

namespace {

// The same text serves --help and every usage error.
const char* kUsage =
    "usage: vantor [options] [display-config-path]\n"
    "  --root DIR          work in DIR: DATA<n> and save/ are found there (default: current directory)\n"
    "  --headless          no window; input from --keys\n"
    "  --keys FILE         key script ('-' = standard input)\n"
    "  --transcript FILE   every completed line of the text area and the full-screen page ('-' = stdout)\n"
    "  --screenshot FILE   PNG of the window contents when the engine quits\n"
    "  --sound-log FILE    one line per sound started, stopped or looped (headless)\n"
    "  --seed N            seed the random source with N instead of the clock\n"
    "  --record FILE       (window) write the keys typed as a key script\n"
    "  --help, --version\n";

std::string ExecutableDir() {
    char path[PATH_MAX];
    // readlink does not end the text with a terminator, so one byte is left free for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // If the executable's path cannot be read, the library is looked for in the current directory.
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string dir(path);
    size_t slash = dir.rfind('/');
    // "/opt/vantor/bin/vantor", for example, gives "/opt/vantor/bin".
    return slash == std::string::npos ? "." : dir.substr(0, slash);
}

bool ParseSeed(const char* text, unsigned int& seed) {
    char* end = nullptr;
    // errno is cleared so that an ERANGE from this call can be told apart from an earlier one.
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 10);
    // A leading minus is refused, since strtoul accepts it and negates the value. Values above
    // UINT_MAX are refused where unsigned long is wider than unsigned int.
    if (errno != 0 || end == text || *end != '\0' || value > UINT_MAX || text[0] == '-') return false;
    seed = static_cast<unsigned int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    VantorHostOptions options{};
    // The version lets the library check the record's layout.
    options.version = VANTOR_HOST_OPTIONS_VERSION;
    const char* configPath = "";

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // When an option is the last argument and has no value, the program exits with status 2.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vantor: %s needs a value\n%s", arg.c_str(), kUsage);
                std::exit(2);
            }
            // Advancing i here stops the value from being parsed as an option of its own.
            out = argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::puts("vantor 2.0");
            return 0;
        } else if (arg == "--root") {
            value(options.root);
        } else if (arg == "--headless") {
            options.headless = 1;
        } else if (arg == "--keys") {
            value(options.keys);
        } else if (arg == "--transcript") {
            value(options.transcript);
        } else if (arg == "--screenshot") {
            value(options.screenshot);
        } else if (arg == "--sound-log") {
            value(options.soundLog);
        } else if (arg == "--record") {
            value(options.record);
        } else if (arg == "--seed") {
            const char* text = nullptr;
            value(text);
            if (!ParseSeed(text, options.seed)) {
                std::fprintf(stderr, "vantor: --seed needs a number from 0 to %u\n", UINT_MAX);
                return 2;
            }
            options.hasSeed = 1;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "vantor: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            configPath = argv[i];
        }
    }

    std::string libraryPath = ExecutableDir() + "/libvantor.so";
    // RTLD_NOW resolves every symbol at load time, so a library with a missing symbol fails here
    // rather than later.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "vantor: cannot load %s: %s\n", libraryPath.c_str(), dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<ExeMainFn>(dlsym(library, "ExeMain"));
    if (!entry) {
        std::fprintf(stderr, "vantor: %s has no ExeMain\n", libraryPath.c_str());
        return 1;
    }
    // The library returns 1 on success, which becomes exit status 0; any other result becomes 1.
    int result = entry(nullptr, &options, configPath);
    // The library is left loaded: its static objects are torn down at exit.
    return result == 1 ? 0 : 1;
}
