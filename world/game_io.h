// The one boundary between the world and whoever plays it: the world prints,
// asks, shows the status bar, requests redraws, pauses, plays sounds and ends
// play through this interface. frame/ implements it on the console and the
// map displays; tests use a scripted double.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// How play ended; the UI decides what follows (the end menu, the main menu,
// a quit).
enum class PlayOutcome : uint8_t {
    kStopped,   // the player stopped a run of turns; the game goes on from its save
    kWon,
    kDead,
    kQuit,
    kMainMenu,
    kRestart,
    kLoad,
};

// One line of the status bar.
struct StatusLine {
    enum class Kind : uint8_t { kKeep, kBlank, kNumber, kText };
    Kind kind = Kind::kKeep;
    std::string label;  // kNumber: written before the value; kText: the whole line
    int32_t value = 0;
    std::optional<int32_t> maximum;  // shown after the value; a value below it is highlighted
};

struct StatusBar {
    static constexpr int kSlots = 6;
    std::array<StatusLine, kSlots> slots;
    // Draw the bar once its lines are written.
    bool redraw = true;
};

// The square a direction of AskDirection points at, as steps from here.
inline constexpr int kDirectionDx[] = {0, 1, 0, -1, 0};
inline constexpr int kDirectionDy[] = {-1, 0, 1, 0, 0};

class GameIO {
public:
    virtual ~GameIO() = default;

    // ---- text: formatted into one message buffer, as the console does
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same without the line end: a question or a prompt.
    void PrintfNoNewline(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void Print(std::string_view text, bool newline) = 0;
    virtual void NewLine() = 0;

    // ---- asking; each waits, so a pending redraw is drawn first
    virtual bool AskYesNo() = 0;
    // A line of text with `initial` in the editor; none when cancelled.
    virtual std::optional<std::string> AskLine(std::string_view initial) = 0;
    virtual std::optional<int> AskNumber() = 0;
    // 0 north, 1 east, 2 south, 3 west, 4 here (kDirectionDx/Dy give the
    // steps); none for any other key.
    virtual std::optional<uint8_t> AskDirection() = 0;
    // One key that may be a direction (echoed as above) or another key, given
    // back in `other` unechoed (letters in upper case; 0 when play is quit).
    virtual std::optional<uint8_t> AskDirectionOrKey(int& other) = 0;
    // A key code; 0 when play is being quit.
    virtual int AskKey() = 0;
    // A key if one comes within the time, 0 when none came, -1 when play is
    // being quit. The world goes on meanwhile: nothing spins.
    virtual int WaitKey(unsigned timeoutMs) = 0;
    virtual void WaitForKey() = 0;

    // ---- the views
    virtual void ShowStatus(const StatusBar& bar) = 0;
    // The map needs drawing; it is drawn once, when the turn ends, a prompt
    // waits or the world pauses.
    virtual void RequestRedraw() = 0;
    // A script sets or clears the pending redraw.
    virtual void SetRedrawNeeded(bool needed) {
        if (needed) RequestRedraw();
    }
    // The map in play was replaced or put away: let go of everything that
    // points into the old one. A redraw follows.
    virtual void MapReplaced() = 0;
    virtual void Pause(unsigned milliseconds) = 0;
    // Draws a pending redraw now (a script shows the world after each
    // command); false when drawing failed.
    virtual bool FlushRedraw() { return true; }
    // The text display's automatic pause: off while a quiet trigger runs.
    virtual void SetAutoPause(bool /*on*/) {}
    // One more line counted towards the next automatic pause.
    virtual void AddAutoPauseLine() {}
    virtual void ResetAutoPauseLines() {}
    // A debug line: shown only while debug messages are on.
    virtual void DebugLine(std::string_view text);
    virtual void PlaySound(uint16_t id, int mode) = 0;
    // A square of the overhead view flashes a picture of the kind (2..8; any
    // other kind flashes the whole view) for ms milliseconds and is then
    // drawn as before. Nothing where no map is shown.
    virtual void ShowSquareFx(int /*kind*/, int /*x*/, int /*y*/, unsigned /*ms*/) {}

    // ---- the view map: the whole neighbourhood of the party at a glance
    // Whether one can be shown: the scenario has pictures for it and the map
    // is on screen.
    virtual bool ViewMapAvailable() = 0;
    // Shows the map in play on the view map and stays there until the player
    // leaves it (Space centres it on the party, the arrows move it, any other
    // key leaves); the map in play is drawn again afterwards. False when play
    // is being quit meanwhile.
    virtual bool ShowViewMap() = 0;

    // ---- the end of play
    virtual void EndPlay(PlayOutcome outcome) = 0;
};

}  // namespace vantor
