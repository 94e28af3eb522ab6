// The display configuration of a scenario (main.cfg): window, text displays,
// map display area, scaling, animation timing, display font, line-input mode
// and title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// What a screen and the framebuffer can hold: larger sizes and positions in
// main.cfg are refused with an error naming the key, so that no display is
// allocated or placed beyond them.
struct DisplayLimits {
    static constexpr int kWindowSide = 8192;    // WINDOWSIZE, each side, in pixels
    static constexpr int kPosition = 8192;      // TDPOS, SBPOS, SCREENPOS, each coordinate, either sign
    static constexpr int kTextCells = 1024;     // TDSIZE, SBSIZE columns and rows
    static constexpr int kFontScale = 64;       // FONTSIZE, FSFONTSIZE, SBFONTSIZE
    static constexpr int kScale = 64;           // SCALE, FPSCALE, VMSCALE
    static constexpr int kMapTiles = 1024;      // SCREENSIZE, each side
};

// The display font named by FONT; FONTGCW and FONTFIXED set its flags.
struct ConfigFont {
    static constexpr uint8_t kFlagCellFromSpace = 1;  // FONTGCW: cell width = width of ' '
    static constexpr uint8_t kFlagAcceptProportional = 2;  // FONTFIXED
    std::string face;
    uint8_t height = 0;  // stored in a byte: larger values wrap
    uint16_t weight = 0;
    uint8_t flags = 0;
    bool operator==(const ConfigFont&) const = default;
};

struct DisplayConfig {
    // The full-screen page has a fixed size.
    static constexpr int16_t kFsbColumns = 128;
    static constexpr int16_t kFsbRows = 51;

    bool fullScreen = false;                  // WINDOW
    int windowWidth = 800, windowHeight = 650;  // WINDOWSIZE
    float relWindowWidth = 0, relWindowHeight = 0;  // RELWINDOWSIZE

    int tdX = 0, tdY = 450;                   // TDPOS
    int16_t tdBufferLines = 100;              // TDBUFFER
    int16_t tdColumns = 64, tdRows = 25;      // TDSIZE
    int16_t tdFontScale = 2;                  // FONTSIZE
    bool tdAutoPlace = true;                  // TDNOAUTO turns it off

    int16_t fsbBufferLines = 50;              // FSBUFFER
    int16_t fsbFontScale = 2;                 // FSFONTSIZE

    int sbX = 0, sbY = 0;                     // SBPOS
    int16_t sbColumns = 10, sbRows = 4;       // SBSIZE
    int16_t sbFontScale = 2;                  // SBFONTSIZE
    bool sbAutoPlace = true;                  // SBNOAUTO turns it off

    int mapX = 0, mapY = 0;                   // SCREENPOS
    float mapRelX = -1.0f, mapRelY = -1.0f;   // SCREENPOSREL (negative: SCREENPOS stands)
    int mapTilesWide = 5, mapTilesHigh = 5;   // SCREENSIZE
    int scale = 1;                            // SCALE
    float scaleRatioX = 0, scaleRatioY = 0;   // SCALERATIO
    int fpScale = 0;                          // FPSCALE (0 = scale)
    int vmScale = 0;                          // VMSCALE (0 = scale)
    bool fsbDraw = false;                     // FSDRAW

    uint16_t scenarioId = 1;                  // DATASET
    std::optional<std::string> title;         // TITLE

    uint16_t ohAnimFreq = 1;                  // OHANIMFREQ
    int fpAnimFreq = 1;                       // FPANIMFREQ
    int vmAnimFreq = 1;                       // VMANIMFREQ
    uint16_t timerMs = 1000;                  // TIMER
    int timerCountMax = 23;                   // TIMERCOUNTMAX

    std::optional<ConfigFont> font;           // FONT, FONTGCW, FONTFIXED
    int inputMode = 0;                        // INPUTMODE: 1 original, 2 overtype, 3 insert; 0 unset

    bool operator==(const DisplayConfig&) const = default;
};

// Reads a display configuration file into cfg; a null path reads
// "DATA<scenario ID>\main.cfg". False when a file cannot be opened or read, an
// INCLUDE is nested or names a file outside the scenario directory; values
// read before the failure stay applied. Values beyond DisplayLimits are not
// applied; each such line adds a message to `errors` when it is given (the
// caller prints them once it has a display).
bool ReadDisplayConfig(DisplayConfig& cfg, const char* path, std::vector<std::string>* errors = nullptr);

// Restores the values a scenario change resets before the next file is read;
// window, text display, full-screen page, status bar size, counter maximum,
// font and input mode keep what the previous file set.
void ResetDisplayConfig(DisplayConfig& cfg);

// Turns non-zero relative window sizes into pixels of the given screen.
void ApplyRelativeWindowSize(DisplayConfig& cfg, int screenWidth, int screenHeight);

}  // namespace vantor
