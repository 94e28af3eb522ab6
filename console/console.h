// The console facade: global functions that print to the current console
// display (the text area, or the full-screen page while it is shown) and the
// shared pause prompt. Formatted messages are cut at 511 characters.
#pragma once

#include <cstddef>

#include "console/text_display.h"

namespace vantor {

class CGetString;

constexpr size_t kMessageBufferSize = 512;

// Prints one word-wrapped line; a null format prints an empty line.
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same without the newline (prompts).
void ConsolePrintfNoNewline(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints the text word-wrapped with a newline; no formatting.
void ConsolePrintLine(const char* text);
void ConsoleNewLine();
// Prints each '\n'-separated line word-wrapped.
void ConsolePrintLines(const char* text);
void ConsolePutChar(char c);
// Formats and prints cut at the line end, with a newline.
void ConsolePrintfClipped(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Debug output, only while debug messages are on.
void ConsoleDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));  // "DBG: " + text
void ConsoleDebugPrintfRaw(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsoleDebugPrintfNoNewline(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsoleDebugNewLine();
// Flips the debug flag and returns the new state.
bool ToggleDebugMessages();
void SetDebugMessages(bool on);
bool GetDebugMessages();

// "[Press any key to continue]" on the current display; returns 2 when Q was
// pressed, else 1. Returns 1 at once when a page pause has just been shown or
// nothing was printed since the last input.
int PressAnyKey();
// The text area's page-pause callback: the same prompt on the given display.
int TextDisplayPause(TextDisplay& display);

// Current console objects (not owned).
void SetConsoleInput(CGetString* input);
void SetConsoleDisplay(TextDisplay* display);
// Moves the console (caret, screen area, input echo) to another display.
void SwitchConsoleDisplay(TextDisplay* display);
TextDisplay* GetConsoleDisplay();
CGetString* GetConsoleInput();

void SetTextPauseMode(uint8_t mode);
uint8_t GetTextPauseMode();

}  // namespace vantor
