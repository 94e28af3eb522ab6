// Play modes: the keys of overhead and first-person play that the UI handles
// itself or hands to the game, the options menu, the end menu and quitting.
#include "console/console.h"
#include "console/console_input.h"
#include "console/get_string.h"
#include "console/text_display.h"
#include "frame/game_state_file.h"
#include "frame/game_ui.h"
#include "graphics/map_display.h"
#include "graphics/view_map.h"
#include "persist/save_slots.h"
#include "frame/key_map.h"
#include "frame/play_io.h"
#include "frame/play_keys.h"
#include "world/commands/command_table.h"
#include "world/inventory/inv_order.h"
#include "world/movement/movement_commands.h"
#include "world/movement/screen_lock.h"
#include "world/scripts/script_console.h"
#include "world/turn/status.h"
#include "world/game_context.h"

namespace vantor {

// The single wording for every choice whose feature is missing.
void ReportNotAvailable(const char* what) { ConsolePrintf("%s is not available in this build", what); }

// With no game running, keys are ignored. The modifiers count as up when there is no input object.
// The key is looked up in the scenario's map for the current view.
bool CGameUI::PlayKey(uint32_t key) {
    if (!game_) return true;
    const bool ctrl = input_ && input_->IsCtrlDown();
    const bool shift = input_ && input_->IsShiftDown();
    const bool firstPerson = control_->mode == kModeFirstPerson;
    const auto mode = firstPerson ? commands::PlayMode::kFirstPerson : commands::PlayMode::kOverhead;
    const KeyAction action = ResolvePlayKey(keyMaps_, firstPerson, key, shift, ctrl);
    const bool result = RunKeyAction(action, mode, shift);
    // The end menu runs only after the command that ended play has returned. The flag is cleared
    // afterwards so it fires once.
    if (control_->leavePlay) {
        EndMenu();
        control_->leavePlay = 0;
    }
    // The action may have changed the view or left play, so the mode is synced again.
    SyncPlayMode();
    return result;
}

// Returns false only when a command, a movement toggle or NoTurn reports kFailed. UI actions
// always return true.
bool CGameUI::RunKeyAction(const KeyAction& action, commands::PlayMode mode, bool shift) {
    using Kind = KeyAction::Kind;
    // No turn ran, so the command prompt has to be shown again by hand.
    const auto notAvailable = [this](const char* what) {
        ReportNotAvailable(what);
        game_->ShowCommandPrompt();
        return true;
    };
    switch (action.kind) {
    case Kind::kCommand:
        return commands::RunCommand(game_->State(), *io_, action.command, mode) != TurnResult::kFailed;
    case Kind::kPartyOrPass:
        // Without a party P passes the turn.
        return commands::RunCommand(game_->State(), *io_, commands::kCmdPass, mode) != TurnResult::kFailed;
    case Kind::kShowHelp:
        ShowHelp();
        return true;
    case Kind::kHelpInline:
        game_->Help();
        game_->ShowCommandPrompt();
        return true;
    case Kind::kOptions:
        return OptionsMenu();
    case Kind::kSaveGame:
        ConsolePrintf("Save Game");
        // The save's result is ignored, and the prompt returns either way.
        SaveGameCommand();
        game_->ShowCommandPrompt();
        return true;
    case Kind::kLoadGame:
        ConsolePrintf("Load Game");
        // When play goes on after the load, no prompt is printed here.
        if (!PlayGoesOnAfter(LoadGameCommand()) && game_->Running()) game_->ShowCommandPrompt();
        return true;
    case Kind::kTestKey:
        ConsolePrintf("F11: Test key");
        game_->ShowCommandPrompt();
        return true;
    case Kind::kFreeMove:
        return movement::ToggleFreeMove(game_->State(), *io_) != TurnResult::kFailed;
    case Kind::kScreenLock:
        return movement::ToggleScreenLock(game_->State(), *io_) != TurnResult::kFailed;
    case Kind::kScreenLockOptions:
        return movement::ScreenLockOptions(game_->State(), *io_) != TurnResult::kFailed;
    case Kind::kCheatMenu:
        // Developer tools: without CHEAT the key does nothing.
        if (!game_->State().Config().cheatAllowed) return true;
        // Only Shift plus the key opens the script console. The plain key reports the cheat menu
        // as missing.
        if (!shift) return notAvailable("The cheat menu");
        scripts::ScriptConsole(game_->State(), *io_);
        turn::UpdateStatusBar(game_->State(), *io_);
        return turn::NoTurn(*io_) != TurnResult::kFailed;
    case Kind::kAnimationFrameUp:
    case Kind::kAnimationFrameDown:
        // Only while moving freely, which is a developer's mode.
        if (game_->State().turn.freeMove && ohDisplay_) {
            // The frame is stepped by one in each direction, so with the frame at 2, Up makes it
            // 3.
            ohDisplay_->AdjustAnimFrame(action.kind == Kind::kAnimationFrameUp ? 1 : -1);
            ConsolePrintf("ADJUST ANIMATION FRAME: %d", ohDisplay_->AnimFrame());
        }
        return true;
    case Kind::kNone:
        break;
    }
    return true;
}

void CGameUI::ShowHelp() {
    // The help gets the whole window through the text-only view. The view is restored only if this
    // call switched it.
    const bool wasTextOnly = textOnlyView_;
    if (!wasTextOnly) ToggleTextOnlyView();
    game_->Help();
    PressAnyKey();
    if (!wasTextOnly) ToggleTextOnlyView();
    game_->ShowCommandPrompt();
}

void CGameUI::ToggleTextOnlyView() {
    // Only a running game has map displays to hide.
    if (!control_ || !game_ || control_->mode < kModeOverhead || control_->mode > kModePicture) return;
    textOnlyView_ = !textOnlyView_;
    // The timer animates only while mapDisplaysVisible_ is true, so hiding the map also stops its
    // animation.
    mapDisplaysVisible_ = !textOnlyView_;
    td_->HideCaret();
    td_->BlankScreenArea();
    if (textOnlyView_) {
        ohDisplay_->SetAnimation(false);
        ohDisplay_->BlankScreenArea();
        if (viewMap_ && viewMap_->Showing()) viewMap_->Display().BlankScreenArea();
        // In the text-only view, the text display moves to the window origin. Returning puts it
        // back at its configured place.
        td_->SetWindowAndOrigin(0, 0);
    } else {
        td_->SetWindowAndOrigin(cfg_.tdX, cfg_.tdY);
    }
    // The width limit from the placement keeps auto-placed text clear of the sidebar.
    if (cfg_.tdAutoPlace) td_->AutoTextSize(placement_.textWidthLimit, 0);
    td_->SetPauseLinesFromRows();
    td_->Redraw();
    td_->PlaceCaret();
    td_->ShowCaret();
    // The map, view map and status bar are redrawn only when the map comes back.
    if (!textOnlyView_) {
        ApplyAnimation();
        RedrawAll();
        RedrawViewMap();
        game_->UpdateStatusBar();
    }
}

bool CGameUI::SaveGameCommand() {
    // A failed save leaves the remembered name and game.dat as they were.
    if (!game_->SaveNamedGame()) return false;
    // The name is read from the game's options, where the save leaves it.
    lastLoadName_ = game_->State().options.lastSaveName;
    SaveGameState(lastLoadName_);
    return true;
}

LoadOutcome CGameUI::LoadGameCommand() {
    const LoadOutcome outcome = game_->LoadGameCommand();
    if (outcome == LoadOutcome::kLoaded) {
        lastLoadName_ = game_->State().options.lastSaveName;
        SaveGameState(lastLoadName_);
    }
    return outcome;
}

// A load that failed after the reset still counts as going on, provided the game is still running.
bool CGameUI::PlayGoesOnAfter(LoadOutcome outcome) const {
    return (outcome == LoadOutcome::kLoaded || outcome == LoadOutcome::kFailedAfterReset) && game_->Running();
}

void CGameUI::ReturnToMainMenu() {
    // The overhead display and sidebar are blanked before ReleaseGame destroys them. The sidebar
    // may not exist.
    ohDisplay_->SetAnimation(false);
    ohDisplay_->BlankScreenArea();
    if (sb_) sb_->BlankScreenArea();
    ReleaseGame();
    ShowMainMenu();
}

bool CGameUI::RestartFromCurrentSave() {
    // The working save is the state to return to; a failed reload leaves
    // play stopped and the end menu offers the way out.
    RecoverSaveDirs(game_->ScenarioId());
    game_->ResetForLoad();
    if (!game_->LoadCurrentGame() || !game_->StartGame()) {
        ConsolePrintf("ERROR: Failed to load current game");
        return false;
    }
    return true;
}

bool CGameUI::OptionsMenu() {
    // Text pause is off while the list prints, so the menu never stops half drawn. It is restored
    // before the chosen action runs.
    const uint8_t pause = td_->GetPauseMode();
    td_->SetPauseMode(0);
    for (const char* line :
         {"OPTIONS", "*** Options ***", "Q: Quit Game", "M: Quit to Main Menu", "S: Save Game", "L: Load Game",
          "R: Restart Game (from current save)", "N: Toggle Sound", "A: Toggle Animation", "P: Toggle Text Pause",
          "V: Set Verbosity", "I: Inventory options", "K: Reorder Known Spell List", "F1: Output help to text file",
          "F2: Advanced options"})
        ConsolePrintf("%s", line);
    ConsolePrintfNoNewline("> ");
    const int key = ConsoleGetKey();
    td_->SetPauseMode(pause);
    switch (key) {
    case 'A':
        ConsolePrintf("Toggle Animation");
        {
            // The value flips between 0 and 1. In the text-only view, the change takes effect when
            // ToggleTextOnlyView shows the map again.
            uint8_t& animate = game_->State().options.animate;
            animate = !animate;
            if (mapDisplaysVisible_) ApplyAnimation();
            ConsolePrintf("Animation: %d", animate);
        }
        break;
    case 'I':
        ConsolePrintf("Inventory options");
        inventory::InventoryOptions(game_->State(), *io_);
        break;
    case 'K':
        ConsolePrintf("Reorder Known Spell List");
        ReportNotAvailable("Spell reordering");
        break;
    case 'L':
        ConsolePrintf("Load Game");
        // When play goes on after the load, the prompt below is skipped.
        if (PlayGoesOnAfter(LoadGameCommand())) return true;
        break;
    case 'M':
        ConsolePrintf("Main Menu");
        if (ConfirmQuit()) {
            ConsoleNewLine();
            // The game is released here, so the function returns at once instead of reaching the
            // prompt below.
            ReturnToMainMenu();
            return true;
        }
        break;
    case 'N': {
        ConsolePrintf("Toggle Sound On/Off");
        uint8_t& sound = game_->State().options.soundOn;
        sound = !sound;
        ConsolePrintf("Sound: %d", sound);
        break;
    }
    case 'P': {
        ConsolePrintf("Toggle Text Pause On/Off");
        // This flips the global text-pause setting, not an option stored in the game.
        const uint8_t mode = GetTextPauseMode() ? 0 : 1;
        SetTextPauseMode(mode);
        ConsolePrintf("Text pause: %d", mode);
        break;
    }
    case 'Q':
        ConsolePrintf("Quit");
        if (ConfirmQuit()) {
            RequestQuit();
            return true;
        }
        break;
    case 'R':
        ConsolePrintf("Restart");
        ConsolePrintfNoNewline("Are you sure you want to restart? ");
        if (AskYesNo()) {
            ConsoleNewLine();
            // The result is ignored. On failure the error has already been printed and play stays
            // stopped.
            RestartFromCurrentSave();
            return true;
        }
        break;
    case 'S':
        ConsolePrintf("Save Game");
        SaveGameCommand();
        break;
    case 'V':
        SetVerbosityMenu();
        break;
    case plat::vk::F1:
        ConsolePrintf("Output help to text file");
        ReportNotAvailable("Help export");
        break;
    case plat::vk::F2:
        AdvancedGameOptions();
        break;
    default:
        ConsoleNewLine();
        break;
    }
    // The prompt is shown only when a game still exists and is running.
    if (game_ && game_->Running()) game_->ShowCommandPrompt();
    return true;
}

void CGameUI::SetVerbosityMenu() {
    ConsolePrintf("Set Verbosity (current %d)", game_->State().tables.config.verbosity);
    for (const char* line : {"1: Minimum messages", "2: Standard messages", "3: Extra messages", "4: Advanced messages"})
        ConsolePrintf("%s", line);
    ConsolePrintfNoNewline("Level? ");
    int level = 0;
    // Input that cannot be read, or a value outside 1 to 4, leaves the verbosity unchanged without
    // a message.
    if (ConsoleInputInt(level) && level >= 1 && level <= 4) {
        game_->State().tables.config.verbosity = static_cast<uint8_t>(level);
        ConsolePrintf("Done");
    }
}

void CGameUI::AdvancedGameOptions() {
    for (const char* line : {"ADVANCED OPTIONS", "*** Advanced Options ***", "B: Bug fix options",
                             "D: Toggle Debug Messages", "R: Toggle Redraw Debug Mode", "W: Toggle Draw Mode"})
        ConsolePrintf("%s", line);
    ConsolePrintfNoNewline("> ");
    switch (ConsoleGetKey()) {
    case 'B':
        ConsolePrintf("BUG FIX OPTIONS");
        BugFixOptions();
        break;
    case 'D':
        ConsolePrintf("Toggle DBG");
        ConsolePrintf(ToggleDebugMessages() ? "DBG ON" : "DBG OFF");
        break;
    case 'R':
        ConsolePrintf("Toggle Redraw DBG");
        game_->State().options.redrawDebug = !game_->State().options.redrawDebug;
        break;
    case 'W': {
        ConsolePrintf("Toggle Draw Mode");
        const bool wasOn = ohDisplay_->FSBMode();
        // The message names the mode being switched to: with FSB on, it prints "Standard Mode".
        ConsolePrintf(wasOn ? "Standard Mode" : "FSB Mode");
        // On failure the function returns without redrawing the map.
        if (!ohDisplay_->SetFSBMode(!wasOn)) {
            ConsolePrintf("Failed to initialize FSB mode");
            return;
        }
        RedrawAll();
        break;
    }
    default:
        ConsoleNewLine();
        break;
    }
}

void CGameUI::BugFixOptions() {
    for (const char* line : {"*** Bug Fix Options ***", "1: Remove invalid exit point",
                             "2: Recalculate attribute-related values", "3: Restore lost flags from party member"})
        ConsolePrintf("%s", line);
    ConsolePrintfNoNewline("> ");
    // A line, so that nothing typed here reaches play as a command.
    std::string choice;
    // Input that cannot be read returns silently.
    if (!ConsoleInputText(choice, nullptr)) return;
    if (choice == "1") {
        ReportNotAvailable("Removing an invalid exit point");
    } else if (choice == "2") {
        ReportNotAvailable("Recalculating attribute-related values");
    } else if (choice == "3") {
        // The flags can only come back from another member of a party.
        ConsolePrintf("!!! BUG FIX OPTION: RESTORE LOST FLAGS FROM PARTY MEMBER !!!");
        ConsolePrintf(
            "There is no party. You may need to reload from a save prior to disbanding a party then try this "
            "option again (or reload from a save prior to losing the flags in the first place).");
    }
}

void CGameUI::EndMenu() {
    // The menu repeats until a choice leaves it. A quit requested while waiting ends it at the top
    // of the loop.
    for (;;) {
        if (IsQuitRequested()) return;
        for (const char* line : {"*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
                                 "R: Restart game (from current save)", "L: Load game"})
            ConsolePrintf("%s", line);
        // The save choice is listed, and accepted, only while gameOver is nonzero.
        if (control_->gameOver) ConsolePrintf("S: Save game");
        ConsolePrintfNoNewline("> ");
        const int key = ConsoleGetKey();
        switch (key) {
        // A key code of 0 leaves the menu at once.
        case 0:
            return;
        case 'L': {
            ConsolePrintf("Load Game");
            const LoadOutcome outcome = LoadGameCommand();
            // Unlike PlayGoesOnAfter, a kLoaded outcome leaves even when the game is not running.
            if (outcome == LoadOutcome::kLoaded || (outcome == LoadOutcome::kFailedAfterReset && game_->Running()))
                return;
            PressAnyKey();
            continue;
        }
        case 'M':
            ConsolePrintf("Main Menu");
            // Unlike the options menu, this asks for no confirmation.
            ReturnToMainMenu();
            return;
        case 'Q':
            ConsolePrintf("Quit");
            RequestQuit();
            return;
        case 'R':
            ConsolePrintf("Restart");
            // A failed restart shows the end menu again.
            if (RestartFromCurrentSave()) return;
            continue;
        case 'S':
            // Without gameOver, S falls through to a new line and the menu repeats.
            if (!control_->gameOver) break;
            ConsolePrintf("Save Game");
            SaveGameCommand();
            continue;
        default:
            break;
        }
        ConsoleNewLine();
    }
}

}  // namespace vantor
