/*
 * Provides three console tools. The first loads a scenario's sound set, lists it and plays the IDs
 * the user types. The second reads a BMP, repacks its pixels into a 4-byte-per-element byte array,
 * shows it and saves it as ".til". The third loads a byte-array file and shows it only when its
 * elements are 4 bytes wide. The two picture tools draw at the window's top-left corner and wait
 * for a key before returning, but not when the name prompt fails.
 */
#include "devtools/dev_tools.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_input.h"
#include "core/message_loop.h"
#include "graphics/byte_array.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "sound/sound_set.h"

namespace vantor {

namespace {

// Pictures are shown from the top-left corner of the window, over the menus.
constexpr int kPictureX = 0;
constexpr int kPictureY = 0;

// Unlike Ask in the other tools, the prompt stays on the input line.
bool AskName(const char* prompt, std::string& name) {
    ConsolePrintfNoNewline("%s", prompt);
    return ConsoleInputText(name, nullptr) && !IsQuitRequested();
}

// Bottom row first, 4-byte pixels B, G, R, 0: the layout pictures are drawn from.
bool PictureFromRgb(int width, int height, const std::vector<uint32_t>& pixels, CBArray& picture) {
    if (!picture.Create(width, height, 4)) return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are flipped. With height 3, output row 0 reads source row 2.
            uint32_t rgb = pixels[static_cast<size_t>(height - 1 - y) * width + x];
            // The low byte comes first. Example: 0x00112233 becomes {0x33, 0x22, 0x11, 0}.
            const uint8_t element[4] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                        static_cast<uint8_t>(rgb >> 16), 0};
            picture.SetElement(x, y, element);
        }
    }
    return true;
}

}  // namespace

void RunSoundSetPlayer(uint16_t scenarioId) {
    ConsolePrintf("*** Sound Set Player ***");
    std::unique_ptr<CSoundSet> set = LoadSoundSetForScenario(scenarioId);
    if (!set) {
        ConsolePrintf("No sound set in DATA%u\\SSET.dat", static_cast<unsigned>(scenarioId));
        PressAnyKey();
        return;
    }
    const CVPIList& list = set->List();
    // Every slot up to capacity is visited, and empty slots are skipped.
    for (int i = 0; i < list.GetCapacity(); ++i) {
        const auto* sound = static_cast<const CSound*>(list.GetAt(i));
        if (sound) ConsolePrintf("%d: %s", list.GetKeyAt(i), sound->Path().c_str());
    }
    for (;;) {
        ConsolePrintfNoNewline("Sound ID (0 = exit)? ");
        uint16_t id = 0;
        // Entering 0, an input failure or a quit request ends the player.
        if (!ConsoleInputWord(id) || id == 0 || IsQuitRequested()) break;
        if (!PlaySoundByID(set.get(), id, kSoundSync)) ConsolePrintf("No sound with ID %u", id);
    }
    // The set is handed over by move, so set is empty after this line.
    DeleteSoundSet(std::move(set));
}

void RunBitmapConversionTool() {
    ConsolePrintf("*** Bitmap Conversion ***");
    std::string name;
    if (!AskName("Name (without .bmp)? ", name)) return;
    const std::string bmpPath = name + ".bmp";
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::string error;
    CBArray picture;
    // On failure the loader's own error text is printed. On success, width, height and pixels
    // describe the image.
    if (!plat::LoadBmp(plat::MapPath(bmpPath), width, height, pixels, error)) {
        ConsolePrintf("Could not read %s: %s", bmpPath.c_str(), error.c_str());
    } else if (!PictureFromRgb(width, height, pixels, picture)) {
        ConsolePrintf("Could not convert %s (%d x %d)", bmpPath.c_str(), width, height);
    } else {
        picture.DisplayScaled(kPictureX, kPictureY, 4);
        const std::string tilPath = name + ".til";
        if (picture.Save(tilPath))
            ConsolePrintf("Saved %s (%d x %d)", tilPath.c_str(), width, height);
        else
            ConsolePrintf("Could not save %s: %s", tilPath.c_str(), LastErrorText);
    }
    PressAnyKey();
}

void RunImageViewer() {
    ConsolePrintf("*** Image Viewer ***");
    std::string name;
    if (!AskName("File? ", name)) return;
    CBArray picture;
    if (!picture.Load(name)) {
        ConsolePrintf("%s", LastErrorText);
    } else if (picture.Depth() != 4) {
        ConsolePrintf("%s holds %d-byte elements, not pictures", name.c_str(), picture.Depth());
    } else {
        picture.DisplayScaled(kPictureX, kPictureY, 2);
        ConsolePrintf("%s: %d x %d", name.c_str(), picture.Width(), picture.Height());
    }
    PressAnyKey();
}

}  // namespace vantor
