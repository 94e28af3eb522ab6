// The status bar drawn on its text display: one line per slot, a label and
// a number, a value below its maximum highlighted with the maximum after it.
#pragma once

#include "world/game_io.h"

namespace vantor {

class TextDisplay;

void DrawStatusBar(TextDisplay& display, const StatusBar& bar);

}  // namespace vantor
