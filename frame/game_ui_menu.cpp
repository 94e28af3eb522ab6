// The main menu on the full-screen page and the pages it opens.
#include <filesystem>

#include "console/console.h"
#include "console/console_input.h"
#include "console/text_display.h"
#include "frame/game_state_file.h"
#include "frame/game_ui.h"
#include "frame/play_io.h"
#include "persist/save_slots.h"
#include "world/game_context.h"

namespace vantor {

namespace {

// These are printed after option 1, which is placed on its own with a margin. The rest follow it
// clipped to the page.
const char* const kMenuLines[] = {
    "2: Start new game (create character)",
    "3: Load and start current game",
    "4: Load and start saved game",
    "S: Set scenario ID",
    "A: Advanced options",
    "Q: Quit",
};

// The error_code overload does not throw, so any filesystem error counts as the path not existing.
bool EnginePathExists(const std::string& enginePath) {
    std::error_code ec;
    return std::filesystem::exists(plat::MapPath(enginePath), ec);
}

}  // namespace

void CGameUI::DrawMainMenu() {
    TextDisplay& page = *fsb_;
    page.Clear();
    page.SetRowAtFraction(0.25, 18);
    // The title line is printed only when the config has one.
    if (cfg_.title) {
        page.SetMarginAtFraction(0.05);
        page.PrintAtFractionOrWrap(0.5, *cfg_.title, true);
    }
    page.NewLine();
    page.NewLine();
    page.PrintAtFractionWithMargin(0.5, "1: Start new game (default character)", true);
    for (const char* line : kMenuLines) page.PrintClipped(line, true);
    page.NewLine();
    // The prompt goes to the console display, which is fsb_ while the menu is up.
    ConsolePrintfNoNewline("CHOICE: ");
}

bool CGameUI::ScenarioCheck() {
    // Scenario ID 0 means no scenario has been chosen. A failed SetScenarioId sets it back to 0.
    if (cfg_.scenarioId != 0) return true;
    ConsolePrintf("Please select a valid scenario first");
    PressAnyKey();
    DrawMainMenu();
    return false;
}

void CGameUI::ReportMissingFeature(const char* what) {
    ReportNotAvailable(what);
    PressAnyKey();
    DrawMainMenu();
}

// A failed InitGame has already released the game and switched back to fsb_, so only the menu
// needs redrawing.
bool CGameUI::BeginMenuGame() {
    if (!InitGame()) {
        DrawMainMenu();
        return false;
    }
    ConsoleNewLine();
    return true;
}

// A null error prints nothing, for callers whose failure was already reported. If StartGame fails,
// it prints its own error. Either way the game is released.
void CGameUI::FinishMenuGame(bool ready, const char* error) {
    if (ready && StartGame()) return;
    if (!ready && error) ConsolePrintf("%s", error);
    // The choice got as far as a game and failed there: back to the menu.
    ReleaseGame();
    PressAnyKey();
    ShowMainMenu();
}

void CGameUI::StartNewGame(bool createCharacter) {
    if (!ScenarioCheck()) return;
    // A new game replaces the working save: never without asking.
    if (EnginePathExists("save\\Default" + std::to_string(cfg_.scenarioId))) {
        ConsolePrintfNoNewline("The current save will be lost; start a new game? ");
        if (!AskYesNo()) {
            DrawMainMenu();
            return;
        }
    }
    if (!BeginMenuGame()) return;
    constexpr const char* kFailed = "ERROR: Failed to create new game";
    if (createCharacter) {
        // Character creation is not built: the choice ends here, leaving
        // the working save alone.
        ReportNotAvailable("Character creation");
        // The game was initialised above, so FinishMenuGame releases it and returns to the menu.
        FinishMenuGame(false, kFailed);
        return;
    }
    FinishMenuGame(game_->NewGameDChar(), kFailed);
}

void CGameUI::LoadCurrentGameFromMenu() {
    if (!ScenarioCheck()) return;
    // Finish or undo whatever an interrupted save or load left behind.
    RecoverSaveDirs(cfg_.scenarioId);
    std::string dir = WorkingSaveDir(cfg_.scenarioId);
    if (!EnginePathExists(dir) || !EnginePathExists(dir + "\\pc.dat")) {
        ConsolePrintf("Current save does not exist");
        PressAnyKey();
        DrawMainMenu();
        return;
    }
    if (!BeginMenuGame()) return;
    if (!game_->CheckSaveVersion(dir)) {
        // A null error is passed, leaving only what CheckSaveVersion itself printed.
        FinishMenuGame(false, nullptr);
        return;
    }
    FinishMenuGame(game_->LoadCurrentGame(), "ERROR: Failed to load current game");
}

void CGameUI::LoadSavedGameFromMenu() {
    if (!ScenarioCheck()) return;
    // The prompt offers the remembered name, or an empty one. No source means the player chose
    // nothing, or the prompt failed.
    const std::optional<SaveSource> source = saves::PromptSetupLoad(*io_, lastLoadName_.value_or(""));
    if (!source) {
        PressAnyKey();
        DrawMainMenu();
        return;
    }
    if (!BeginMenuGame()) return;
    const LoadOutcome outcome = game_->LoadNamedGame(*source);
    // The name is remembered, and written to game.dat, only after a successful load.
    if (outcome == LoadOutcome::kLoaded) {
        lastLoadName_ = source->name;
        SaveGameState(lastLoadName_);
    }
    FinishMenuGame(outcome == LoadOutcome::kLoaded,
                   outcome == LoadOutcome::kCancelled ? nullptr : "ERROR: Failed to load saved game");
}

// Input that cannot be read, or an ID of 0, leaves the config untouched and only redraws the menu.
void CGameUI::SetScenarioId() {
    ConsolePrintfNoNewline("Scenario ID? ");
    uint16_t id = 0;
    if (ConsoleInputWord(id) && id > 0) {
        // The config is reset to defaults, then read from the new scenario's default path.
        // configPath_ is not used here.
        ResetDisplayConfig(cfg_);
        cfg_.scenarioId = id;
        std::string path = "DATA" + std::to_string(id) + "\\main.cfg";
        std::vector<std::string> errors;
        const bool read = ReadDisplayConfig(cfg_, nullptr, &errors);
        for (const std::string& error : errors) ConsolePrintf("%s", error.c_str());
        if (read) {
            // The ID is set again after the read, so it stays the one just entered.
            cfg_.scenarioId = id;
            SetInputMode(cfg_.inputMode);
            // Any game belonged to the previous scenario, so it is released.
            ReleaseGame();
        } else {
            ConsolePrintf("ERROR: Failed to read config file (%s)", path.c_str());
            PressAnyKey();
            // Resetting the ID to 0 makes ScenarioCheck block game choices until a valid scenario
            // is read.
            cfg_.scenarioId = 0;
        }
    }
    DrawMainMenu();
}

void CGameUI::AdvancedOptionsPage() {
    TextDisplay& page = *fsb_;
    page.Clear();
    page.SetRowAtFraction(0.5, 9);
    page.PrintAtFraction(0.5, "Advanced Options Menu", true);
    page.NewLine();
    page.PrintAtFractionWithMargin(0.5, "1: Convert and load from old save", true);
    page.NewLine();
    ConsolePrintfNoNewline("CHOICE: ");
    int key = ConsoleGetKey();
    // A quit requested during the key wait leaves without redrawing.
    if (IsQuitRequested()) return;
    if (key == '1') {
        ConsolePrintf("1");
        ReportMissingFeature("Converting old saves");
        return;
    }
    ConsolePrintf("NONE");
    PressAnyKey();
    DrawMainMenu();
}

// Always returns true, so keys on the menu never print the routing error. Keys not listed are
// ignored without a redraw.
bool CGameUI::MainMenuKey(uint32_t key) {
    switch (key) {
    case '1':
    case '2':
        ConsolePrintf("%c", static_cast<char>(key));
        // Key 1 starts with the default character and key 2 asks for character creation.
        StartNewGame(key == '2');
        break;
    case '3':
        ConsolePrintf("3");
        LoadCurrentGameFromMenu();
        break;
    case '4':
        ConsolePrintf("4");
        LoadSavedGameFromMenu();
        break;
    case 'A':
        AdvancedOptionsPage();
        break;
    case 'S':
    // D works the same as S.
    case 'D':
        ConsolePrintf("%c", static_cast<char>(key));
        SetScenarioId();
        break;
    case 'Q':
        ConsolePrintf("Q");
        if (ConfirmQuit())
            RequestQuit();
        else
            DrawMainMenu();
        break;
    case plat::vk::F1:
        DrawMainMenu();
        break;
    case plat::vk::F2:
        SpecialOptionsPage();
        break;
    case plat::vk::F11:
        ConsolePrintf("Test Routine");
        PressAnyKey();
        DrawMainMenu();
        break;
    default:
        break;
    }
    return true;
}

}  // namespace vantor
