// Collects the lines printed to the console while it lives, so tests can
// check messages as the player would read them.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/text_display.h"

namespace vantor {

class ConsoleCapture {
public:
    // Wide enough that no message of the engine (at most 511 characters) is
    // wrapped onto a second line.
    static constexpr int kColumns = 512;

    explicit ConsoleCapture(bool debug = false) {
        display_.SetSize(kColumns, 10);
        display_.InitBuffer(200);
        SetConsoleDisplay(&display_);
        SetDebugMessages(debug);
    }
    ~ConsoleCapture() {
        SetConsoleDisplay(nullptr);
        SetDebugMessages(false);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // The completed lines, trailing blanks removed.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i + 1 < display_.LinesUsed(); ++i) {
            std::string text = display_.LineText(i);
            text.erase(text.find_last_not_of(' ') + 1);
            lines.push_back(text);
        }
        return lines;
    }

private:
    TextDisplay display_;
};

}  // namespace vantor
