// Console facade: formatted output to the current display and the pause prompt.
#include "console/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "console/get_string.h"
#include "core/diagnostics.h"

namespace vantor {

namespace {
TextDisplay* g_display = nullptr;
CGetString* g_input = nullptr;
bool g_debug = false;

constexpr const char* kPausePrompt = "[Press any key to continue]";
constexpr int kPausePromptLength = 27;

// Where a formatted message goes.
enum class Output { Line, NoNewline, Clipped, DebugLine, DebugRaw, DebugNoNewline };

void Print(const char* text, bool newline) {
    if (g_display) g_display->PrintWrapped(text ? text : "", newline);
}

// Every printf-style entry ends here. The buffer belongs to this call: a pause
// prompt inside a print may print again before the outer text is written out.
void Emit(Output out, const char* format, va_list args) {
    const bool debug = out == Output::DebugLine || out == Output::DebugRaw || out == Output::DebugNoNewline;
    if (debug && !g_debug) return;
    char text[kMessageBufferSize];
    text[0] = '\0';
    if (format) std::vsnprintf(text, sizeof text, format, args);
    switch (out) {
        case Output::Line:
        case Output::DebugRaw: Print(text, true); break;
        case Output::NoNewline:
        case Output::DebugNoNewline: Print(text, false); break;
        case Output::Clipped:
            if (g_display) g_display->PrintClipped(text, true);
            break;
        case Output::DebugLine: Print((std::string("DBG: ") + text).c_str(), true); break;
    }
}
}  // namespace

// The va_list cannot travel further than one call, so each entry opens it and
// hands it on.
#define VANTOR_EMIT(out)            \
    va_list args;                   \
    va_start(args, format);         \
    Emit(out, format, args);        \
    va_end(args)

void ConsolePrintf(const char* format, ...) { VANTOR_EMIT(Output::Line); }
void ConsolePrintfNoNewline(const char* format, ...) { VANTOR_EMIT(Output::NoNewline); }
void ConsolePrintfClipped(const char* format, ...) { VANTOR_EMIT(Output::Clipped); }
void ConsoleDebugPrintf(const char* format, ...) { VANTOR_EMIT(Output::DebugLine); }
void ConsoleDebugPrintfRaw(const char* format, ...) { VANTOR_EMIT(Output::DebugRaw); }
void ConsoleDebugPrintfNoNewline(const char* format, ...) { VANTOR_EMIT(Output::DebugNoNewline); }

#undef VANTOR_EMIT

void ConsolePrintLine(const char* text) { Print(text, true); }

void ConsoleNewLine() {
    if (g_display) g_display->NewLine();
}

void ConsolePrintLines(const char* text) {
    if (g_display && text) g_display->PrintLines(text);
}

void ConsolePutChar(char c) {
    if (g_display) g_display->PutChar(c);
}

void ConsoleDebugNewLine() {
    if (g_debug) ConsoleNewLine();
}

bool ToggleDebugMessages() {
    g_debug = !g_debug;
    return g_debug;
}

void SetDebugMessages(bool on) { g_debug = on; }
bool GetDebugMessages() { return g_debug; }

namespace {
int PausePrompt(TextDisplay& display) {
    const bool caretWasEnabled = display.CaretEnabled();
    display.HideCaret();
    display.EnableCaret(false);
    // Held like an input line, so the prompt never reaches the transcript.
    const bool keep = display.KeepNextLine();
    display.SetKeepNextLine(true);
    display.Echo(kPausePrompt);
    int key = g_input ? g_input->WaitKey() : 0;
    display.EraseBackAcrossLines(kPausePromptLength, false);
    display.SetKeepNextLine(keep);
    display.EnableCaret(caretWasEnabled);
    display.PlaceCaret();
    display.ShowCaret();
    return key == 'Q' ? 2 : 1;
}
}  // namespace

int PressAnyKey() {
    if (!g_display) return 1;
    if (g_display->IsPauseJustDone()) return 1;
    return PausePrompt(*g_display);
}

int TextDisplayPause(TextDisplay& display) { return PausePrompt(display); }

void SetConsoleInput(CGetString* input) {
    g_input = input;
    if (g_input && g_display) g_input->SetDisplay(g_display);
}

// The services below the console print through it once it has a display.
static void CoreMessage(bool debug, const char* text) {
    if (debug)
        ConsoleDebugPrintf("%s", text);
    else
        ConsolePrintf("%s", text);
}

void SetConsoleDisplay(TextDisplay* display) {
    g_display = display;
    SetMessageSink(display ? CoreMessage : nullptr);
    if (g_input) g_input->SetDisplay(display);
}

void SwitchConsoleDisplay(TextDisplay* display) {
    if (display == g_display) return;
    if (g_display) {
        g_display->DestroyCaret();
        g_display->BlankScreenArea();
    }
    g_display = display;
    if (g_input) g_input->SetDisplay(display);
    if (g_display) g_display->CreateCaret();
}

TextDisplay* GetConsoleDisplay() { return g_display; }
CGetString* GetConsoleInput() { return g_input; }

void SetTextPauseMode(uint8_t mode) {
    if (g_display) g_display->SetPauseMode(mode);
}

uint8_t GetTextPauseMode() { return g_display ? g_display->GetPauseMode() : kPauseOff; }

}  // namespace vantor
