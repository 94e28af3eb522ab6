// Developer tools of the Special Options page that show pictures and play
// sounds. They print on the current console display.
#pragma once

#include <cstdint>

namespace vantor {

// Lists the scenario's sound set and plays the IDs the user picks.
void RunSoundSetPlayer(uint16_t scenarioId);
// Reads NAME.bmp, shows it enlarged four times and saves NAME.til.
void RunBitmapConversionTool();
// Loads a byte-array file and shows it.
void RunImageViewer();

}  // namespace vantor
