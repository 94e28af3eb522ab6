// The library's entry and the host's options record.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Handed over through ExeMain's second argument, so the export table stays as
// defined. Strings may be null; every field after `version` is optional.
struct VantorHostOptions {
    int version;  // VANTOR_HOST_OPTIONS_VERSION
    const char* root;
    int headless;
    const char* keys;
    const char* transcript;
    const char* screenshot;
    const char* soundLog;
    int hasSeed;
    unsigned int seed;
    const char* record;
};

#define VANTOR_HOST_OPTIONS_VERSION 1

// instance: unused on this platform; reserved: a VantorHostOptions* or null;
// commandLine: path of a display configuration to read, "" for none.
typedef int (*ExeMainFn)(void* instance, void* reserved, const char* commandLine);

__attribute__((visibility("default"))) int ExeMain(void* instance, void* reserved,
                                                   const char* commandLine);

#ifdef __cplusplus
}
#endif
