// The application object: the main window's message handler, owner of the text
// displays and the keyboard input object, keeper of the display configuration,
// the main menu and the routing of every message to the current UI mode.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/message_loop.h"
#include "frame/display_config.h"
#include "frame/display_placement.h"
#include "frame/game_ui_control.h"
#include "frame/key_map.h"
#include "frame/play_keys.h"
#include "world/commands/command_table.h"
#include "world/game_io.h"
#include "world/saves/load_game.h"

namespace vantor {

class TextDisplay;
class CGetString;
struct FontDescriptor;
class CBArraySet;
class CTileSet;
class CMDisplay;
class CGameContext;
class CSoundSet;
class PlayIO;
class CViewMap;

// "<what> is not available in this build": the one reply of the UI to a
// choice whose feature is not built.
void ReportNotAvailable(const char* what);

class CGameUI final : public WindowMessageHandler {
public:
    CGameUI();
    ~CGameUI() override;
    CGameUI(const CGameUI&) = delete;
    CGameUI& operator=(const CGameUI&) = delete;

    // Null: read "DATA<scenario ID>\main.cfg".
    void SetConfigPath(const char* path);
    bool Startup();

    bool HandleMessage(const plat::Message& msg, long& result) override;

    void ShowMainMenu();
    bool InitGame();
    void ReleaseGame();
    bool StartGame();
    void ToggleTextOnlyView();

    // Read access for tests and the tools.
    const DisplayConfig& Config() const { return cfg_; }
    const CGameUIControl& Control() const { return *control_; }
    int AnimationCounter() const { return animCounter_; }
    TextDisplay* Td() const { return td_.get(); }
    TextDisplay* Fsb() const { return fsb_.get(); }
    TextDisplay* Sb() const { return sb_.get(); }
    CMDisplay* OverheadDisplay() const { return ohDisplay_.get(); }
    CGameContext* Game() const { return game_.get(); }
    CSoundSet* Sounds() const { return sounds_.get(); }
    bool MapDisplaysVisible() const { return mapDisplaysVisible_; }
    const DisplayPlacement& Placement() const { return placement_; }
    const std::optional<std::string>& LastLoadName() const { return lastLoadName_; }

    // The play view (play_view.cpp): draws the map in play on the overhead
    // display; false, with a message, when drawing failed.
    bool RedrawAll();
    // The world ended play: the end menu or what the outcome asks for runs
    // once the command that ended it returns.
    void PlayEnded(PlayOutcome outcome);

    // The view-map mode (view_map_mode.cpp). Available when the scenario has
    // view-map pictures and the map is on screen; the pictures are loaded
    // and the display placed on the first call of a game.
    bool ViewMapAvailable();
    // Runs the view-map mode until the player leaves it and draws the map in
    // play again; false, drawing nothing more, when play is being quit.
    bool RunViewMap();
    // Draws a power's flash over the map square (any kind but 2..8: the whole
    // view); false when the map is not on screen.
    bool DrawSquareFx(int kind, int x, int y);

private:
    void ApplyAnimation();
    // The target cursor and the square tints over the drawn overhead view;
    // tints are shown by one draw only, the cursor as long as it is up.
    void DrawMapMarks(bool withTints);
    // The UI mode that shows the map in play (overhead or first person).
    void SyncPlayMode();
    bool CreateTextDisplay(std::unique_ptr<TextDisplay>& display, int x, int y, int columns,
                           int rows, int bufferLines, int scale);
    void SelectDisplayFont(TextDisplay& display, int scale);
    void AdvanceAnimationCounter();
    bool RouteToMode(const plat::Message& msg);
    bool CreateMapDisplays();
    void PlaceTextDisplays();
    bool PrepareViewMap();
    void RedrawViewMap();

    // Main menu (game_ui_menu.cpp).
    void DrawMainMenu();
    bool MainMenuKey(uint32_t key);
    bool ScenarioCheck();
    void StartNewGame(bool createCharacter);
    void LoadCurrentGameFromMenu();
    void LoadSavedGameFromMenu();
    void SetScenarioId();
    void AdvancedOptionsPage();
    void ReportMissingFeature(const char* what);
    // A menu choice that needs a game: initialises it (false, menu redrawn,
    // when it could not); then starts play when the choice got the game
    // ready, else prints the error and returns to the menu.
    bool BeginMenuGame();
    void FinishMenuGame(bool ready, const char* error);

    // Play modes (game_ui_play.cpp).
    bool PlayKey(uint32_t key);
    bool RunKeyAction(const KeyAction& action, commands::PlayMode mode, bool shift);
    void ShowHelp();
    bool OptionsMenu();
    void SetVerbosityMenu();
    void AdvancedGameOptions();
    void BugFixOptions();
    void EndMenu();
    void ReturnToMainMenu();
    bool RestartFromCurrentSave();
    // The named save and the load of a named save in play (F3, F4 and the
    // menus); both remember the name in game.dat on success.
    bool SaveGameCommand();
    LoadOutcome LoadGameCommand();
    // Play goes on after a load from within play.
    bool PlayGoesOnAfter(LoadOutcome outcome) const;

    // Special Options page (game_ui_special.cpp).
    void SpecialOptionsPage();
    void BenchmarkMenu();
    void SmallOptionsMenu();

    DisplayConfig cfg_;
    std::optional<std::string> configPath_;
    int fontTypeFound_ = 0;
    int animCounter_ = 0;
    bool mapDisplaysVisible_ = true;
    bool textOnlyView_ = false;
    std::optional<std::string> lastLoadName_;
    bool gameInitialised_ = false;

    std::unique_ptr<CGameUIControl> control_;
    // The scenario's key map while a game is initialised.
    KeyMaps keyMaps_;
    std::unique_ptr<CGetString> input_;
    std::unique_ptr<TextDisplay> td_;
    std::unique_ptr<TextDisplay> fsb_;
    std::unique_ptr<TextDisplay> sb_;

    // While a game is initialised: the overhead sets and display. The display
    // goes before the sets it draws from.
    DisplayPlacement placement_;
    std::unique_ptr<CBArraySet> frames_;
    std::unique_ptr<CTileSet> tiles_;
    std::unique_ptr<CMDisplay> ohDisplay_;
    std::unique_ptr<CSoundSet> sounds_;
    // The view map, once a game has asked for it; it borrows the map in play
    // while shown. viewMapTried_: its sets were looked for in this game.
    std::unique_ptr<CViewMap> viewMap_;
    bool viewMapTried_ = false;
    // The world's I/O; outlives the game that prints through it.
    std::unique_ptr<PlayIO> io_;
    // The running game; goes before the displays and sets it draws on.
    std::unique_ptr<CGameContext> game_;
};

}  // namespace vantor
