// The library's one entry: start the platform, run CGameUI's start-up and the
// message loop, tear everything down in order.
#include "vantor/exe_main.h"

#include <cstdio>
#include <memory>

#include "core/message_loop.h"
#include "frame/game_ui.h"
#include "core/random.h"
#include "platform/platform.h"

namespace {

// The command line becomes the configuration path even when no host options are given. The other
// fields are read only from a non-null host block whose version matches. Null strings in that
// block become empty.
plat::Options OptionsFromHost(const void* reserved, const char* commandLine) {
    plat::Options options;
    if (commandLine) options.configPath = commandLine;
    const auto* host = static_cast<const VantorHostOptions*>(reserved);
    if (!host || host->version != VANTOR_HOST_OPTIONS_VERSION) return options;
    auto text = [](const char* s) { return s ? std::string(s) : std::string(); };
    options.root = text(host->root);
    options.headless = host->headless != 0;
    options.keysPath = text(host->keys);
    options.transcriptPath = text(host->transcript);
    options.screenshotPath = text(host->screenshot);
    options.soundLogPath = text(host->soundLog);
    options.hasSeed = host->hasSeed != 0;
    options.seed = host->seed;
    options.recordPath = text(host->record);
    return options;
}

}  // namespace

// Returns 1 when start-up succeeded and 0 when platform start-up, creation of the UI or its
// start-up failed. The instance argument is not used.
extern "C" __attribute__((visibility("default"))) int ExeMain(void* /*instance*/, void* reserved,
                                                              const char* commandLine) {
    plat::Options options = OptionsFromHost(reserved, commandLine);
    std::string error;
    if (!plat::Init(options, error)) {
        std::fprintf(stderr, "vantor: %s\n", error.c_str());
        return 0;
    }
    // Frame state is reset before seeding. A host-given seed makes the random sequence repeat from
    // run to run.
    vantor::ResetFrameState();
    if (options.hasSeed)
        vantor::SeedRandomWith(options.seed);
    else
        vantor::SeedRandom();

    int result = 0;
    {
        // The scope destroys the UI before plat::Shutdown runs.
        std::unique_ptr<vantor::CGameUI> ui;
        try {
            ui = std::make_unique<vantor::CGameUI>();
        } catch (const std::bad_alloc&) {
            vantor::ShowMessageBox("ERROR: Could not instantiate CGameUI object");
        }
        if (ui) {
            // An empty path is passed as null, so no path is given.
            ui->SetConfigPath(options.configPath.empty() ? nullptr : options.configPath.c_str());
            result = ui->Startup() ? 1 : 0;
            if (result) {
                plat::Message msg;
                // Runs until GetMessage returns false; messages that are not for the main window
                // are dropped.
                while (plat::GetMessage(msg)) {
                    if (msg.forMainWindow) vantor::WindowProc(msg);
                }
            }
        }
    }
    // Runs after every outcome except a failed plat::Init, which returns earlier.
    plat::Shutdown();
    return result;
}
