/*
 * Carries the game's I/O calls through CGameUI to the console, the status bar, the sound set and
 * the overhead map display. Every call that waits for the player or sleeps runs Flush first, so a
 * pending map redraw is drawn before the wait. RequestRedraw, MapReplaced and ShowSquareFx set the
 * pending flag that Flush clears.
 */
#include "frame/play_io.h"

#include <string>

#include "console/console.h"
#include "console/console_input.h"
#include "console/get_string.h"
#include "console/text_display.h"
#include "core/message_loop.h"
#include "frame/game_ui.h"
#include "frame/status_bar_view.h"
#include "graphics/map_display.h"
#include "sound/sound_set.h"

namespace vantor {

void PlayIO::Print(std::string_view text, bool newline) {
    // Copied so the text is null-terminated for the console calls; the no-newline path passes it
    // as a %s argument, so its characters are never read as a format.
    const std::string line(text);
    if (newline)
        ConsolePrintLine(line.c_str());
    else
        ConsolePrintfNoNewline("%s", line.c_str());
}

void PlayIO::NewLine() { ConsoleNewLine(); }

bool PlayIO::AskYesNo() {
    Flush();
    return vantor::AskYesNo();
}

std::optional<std::string> PlayIO::AskLine(std::string_view initial) {
    Flush();
    const std::string start(initial);
    std::string text;
    // An empty initial text is passed as null rather than as an empty string.
    if (!ConsoleInputText(text, start.empty() ? nullptr : start.c_str())) return std::nullopt;
    return text;
}

std::optional<int> PlayIO::AskNumber() {
    Flush();
    int value = 0;
    if (!ConsoleInputInt(value)) return std::nullopt;
    return value;
}

std::optional<uint8_t> PlayIO::AskDirection() {
    Flush();
    uint8_t direction = 0;
    if (!PromptDirection(direction)) return std::nullopt;
    return direction;
}

std::optional<uint8_t> PlayIO::AskDirectionOrKey(int& other) {
    Flush();
    uint8_t direction = 0;
    other = 0;
    if (!PromptDirectionOrKey(direction, other)) return std::nullopt;
    return direction;
}

int PlayIO::AskKey() {
    Flush();
    return ConsoleGetKey();
}

int PlayIO::WaitKey(unsigned timeoutMs) {
    Flush();
    CGetString* input = GetConsoleInput();
    if (!input) return 0;
    int code = 0;
    input->BeginKeyPoll();
    // When PumpUntil reports failure, the key poll is ended and the result is -1 if a quit was
    // requested, else 0; otherwise the polled code is returned.
    if (!PumpUntil(timeoutMs, [&] { return input->PollKey(code); })) {
        input->EndKeyPoll();
        return IsQuitRequested() ? -1 : 0;
    }
    return code;
}

void PlayIO::WaitForKey() {
    Flush();
    PressAnyKey();
}

void PlayIO::ShowStatus(const StatusBar& bar) {
    if (TextDisplay* display = ui_.Sb()) DrawStatusBar(*display, bar);
}

void PlayIO::MapReplaced() {
    // Detaching the map makes the next RedrawAll attach the current tiles and overlay again.
    if (CMDisplay* display = ui_.OverheadDisplay()) display->SetMap(nullptr);
    redrawPending_ = true;
}

void PlayIO::Pause(unsigned milliseconds) {
    Flush();
    ASleep(milliseconds);
}

void PlayIO::PlaySound(uint16_t id, int mode) {
    if (CSoundSet* sounds = ui_.Sounds()) PlaySoundByID(sounds, id, mode);
}

void PlayIO::ShowSquareFx(int kind, int x, int y, unsigned ms) {
    Flush();
    // When no cell could be flashed there is no pause and no redraw.
    if (!ui_.DrawSquareFx(kind, x, y)) return;
    ASleep(ms);
    // The flashed cells are drawn as they were.
    redrawPending_ = true;
    Flush();
}

void PlayIO::EndPlay(PlayOutcome outcome) { ui_.PlayEnded(outcome); }

bool PlayIO::ViewMapAvailable() { return ui_.ViewMapAvailable(); }

bool PlayIO::ShowViewMap() { return ui_.RunViewMap(); }

void PlayIO::SetAutoPause(bool on) {
    TextDisplay* td = GetConsoleDisplay();
    if (!td) return;
    // Only the first off call saves the pause mode, so a repeated off cannot save kPauseOff
    // itself; an on call without a saved mode changes nothing.
    if (!on && !pausedMode_) {
        pausedMode_ = td->GetPauseMode();
        td->SetPauseMode(kPauseOff);
    } else if (on && pausedMode_) {
        td->SetPauseMode(*pausedMode_);
        pausedMode_.reset();
    }
}

void PlayIO::AddAutoPauseLine() {
    if (TextDisplay* td = GetConsoleDisplay()) td->CheckAutoPause(true);
}

void PlayIO::ResetAutoPauseLines() {
    if (TextDisplay* td = GetConsoleDisplay()) td->ResetPauseCount();
}

void PlayIO::Flush() {
    // While the map displays are hidden the flag stays set, so the redraw happens at the first
    // Flush after they are shown again.
    if (!redrawPending_ || !ui_.MapDisplaysVisible()) return;
    redrawPending_ = false;
    ui_.RedrawAll();
}

}  // namespace vantor
