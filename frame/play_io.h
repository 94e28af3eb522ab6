// The game's I/O boundary on the console and the map displays: what the
// world prints goes to the current text display, questions wait for keys,
// and the map is drawn once per turn, before any wait.
#pragma once

#include <optional>

#include "world/game_io.h"

namespace vantor {

class CGameUI;

class PlayIO final : public GameIO {
public:
    explicit PlayIO(CGameUI& ui) : ui_(ui) {}

    void Print(std::string_view text, bool newline) override;
    void NewLine() override;
    bool AskYesNo() override;
    std::optional<std::string> AskLine(std::string_view initial) override;
    std::optional<int> AskNumber() override;
    std::optional<uint8_t> AskDirection() override;
    std::optional<uint8_t> AskDirectionOrKey(int& other) override;
    int AskKey() override;
    int WaitKey(unsigned timeoutMs) override;
    void WaitForKey() override;
    void ShowStatus(const StatusBar& bar) override;
    void RequestRedraw() override { redrawPending_ = true; }
    void SetRedrawNeeded(bool needed) override { redrawPending_ = needed; }
    void MapReplaced() override;
    void Pause(unsigned milliseconds) override;
    void PlaySound(uint16_t id, int mode) override;
    void ShowSquareFx(int kind, int x, int y, unsigned ms) override;
    void EndPlay(PlayOutcome outcome) override;
    bool ViewMapAvailable() override;
    bool ShowViewMap() override;
    bool FlushRedraw() override {
        Flush();
        return true;
    }
    void SetAutoPause(bool on) override;
    void AddAutoPauseLine() override;
    void ResetAutoPauseLines() override;

    // Draws the map when a redraw is pending and the map is on screen.
    void Flush();
    bool RedrawPending() const { return redrawPending_; }

private:
    CGameUI& ui_;
    bool redrawPending_ = false;
    // The pause mode a quiet stretch put away, given back when it ends.
    std::optional<uint8_t> pausedMode_;
};

}  // namespace vantor
