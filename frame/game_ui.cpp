/*
 * Runs the application window from start to teardown. Startup reads the display config, creates
 * the main window, the console text display and the full-screen menu page, then registers this
 * object as the window handler and shows the main menu. HandleMessage deals with destroy, paint,
 * F9 and timer ticks itself, offers every other message to the keyboard input object, and then
 * routes keys by the mode in control_. InitGame builds the timer, map displays, sidebar and game
 * context for a chosen scenario, and ReleaseGame undoes all of that. ReleaseGame is also called
 * when init fails and from the destructor.
 */
#include "frame/game_ui.h"

#include "console/console.h"
#include "console/console_input.h"
#include "console/get_string.h"
#include "console/text_display.h"
#include "frame/game_state_file.h"
#include "frame/play_io.h"
#include "graphics/frame_set.h"
#include "graphics/map_display.h"
#include "graphics/tile_set.h"
#include "graphics/tile_set_loader.h"
#include "graphics/view_map.h"
#include "sound/sound_set.h"
#include "world/game_context.h"

namespace vantor {

CGameUI::CGameUI() = default;

// The game goes first, while the displays it draws on still exist. The console pointers are
// cleared only when they point at objects owned here, so the console never keeps a pointer to a
// display reset below.
CGameUI::~CGameUI() {
    // Late messages during teardown go to default processing.
    SetWindowHandler(nullptr);
    ReleaseGame();
    if (GetConsoleInput() == input_.get()) SetConsoleInput(nullptr);
    if (GetConsoleDisplay() == td_.get() || GetConsoleDisplay() == fsb_.get() ||
        GetConsoleDisplay() == sb_.get())
        SetConsoleDisplay(nullptr);
    input_.reset();
    td_.reset();
    fsb_.reset();
    sb_.reset();
    control_.reset();
}

// An empty string counts as no path, so Startup falls back to the scenario's default config path.
void CGameUI::SetConfigPath(const char* path) {
    if (path && *path)
        configPath_ = path;
    else
        configPath_.reset();
}

// The first call selects from the configured descriptor, which stays default-constructed when no
// font is configured, and records the font type it found. Every later call reuses that built-in
// type, so all displays share the first display's font.
void CGameUI::SelectDisplayFont(TextDisplay& display, int scale) {
    int found = 0;
    if (fontTypeFound_ != 0) {
        display.SelectFont(BuiltInFont(fontTypeFound_), scale, &found);
        return;
    }
    FontDescriptor descriptor;
    if (cfg_.font) {
        descriptor.face = cfg_.font->face;
        descriptor.height = cfg_.font->height;
        descriptor.weight = cfg_.font->weight;
        descriptor.flags = cfg_.font->flags;
    }
    display.SelectFont(descriptor, scale, &found);
    fontTypeFound_ = found;
}

// On a buffer failure the display is reset to null and false is returned. The font is chosen only
// for a display whose buffer exists.
bool CGameUI::CreateTextDisplay(std::unique_ptr<TextDisplay>& display, int x, int y, int columns,
                                int rows, int bufferLines, int scale) {
    display = std::make_unique<TextDisplay>();
    display->SetWindowAndOrigin(x, y);
    display->SetSize(columns, rows);
    if (!display->InitBuffer(bufferLines)) {
        display.reset();
        return false;
    }
    SelectDisplayFont(*display, scale);
    return true;
}

// triedPath is used only in the error message printed once the console exists.
bool CGameUI::Startup() {
    std::string triedPath;
    if (configPath_) {
        triedPath = *configPath_;
    } else {
        triedPath = "DATA" + std::to_string(cfg_.scenarioId) + "\\main.cfg";
    }
    std::vector<std::string> configErrors;
    // Errors are collected here and printed later, because no text display exists yet to print
    // them on.
    bool configRead = ReadDisplayConfig(cfg_, configPath_ ? configPath_->c_str() : nullptr, &configErrors);
    SetInputMode(cfg_.inputMode);

    int screenW = 0, screenH = 0;
    GetScreenSize(&screenW, &screenH);
    // The window size can be given relative to the screen, so the screen size is read first.
    ApplyRelativeWindowSize(cfg_, screenW, screenH);

    if (!CreateMainWindow(cfg_.fullScreen, cfg_.windowWidth, cfg_.windowHeight)) {
        ShowMessageBox("ERROR: Could not create main window");
        return false;
    }

    input_ = std::make_unique<CGetString>();
    // Before this display exists, failures can only be shown in a message box.
    if (!CreateTextDisplay(td_, cfg_.tdX, cfg_.tdY, cfg_.tdColumns, cfg_.tdRows,
                           cfg_.tdBufferLines, cfg_.tdFontScale)) {
        ShowMessageBox("ERROR: Could not create text display");
        return false;
    }
    td_->SetTranscript(true);
    if (cfg_.tdAutoPlace) td_->AutoTextSize(0, 0);
    td_->SetPauseCallback(TextDisplayPause, 0);
    td_->EnableCaret(true);
    td_->CreateCaret();
    // Input and display are both registered with the console, so ConsolePrintf and key reads work
    // from here on.
    SetConsoleInput(input_.get());
    SetConsoleDisplay(td_.get());

    // From here on, failures print on td_ and wait for a key. Displays already made are freed by
    // the destructor.
    if (!CreateTextDisplay(fsb_, 0, 0, DisplayConfig::kFsbColumns, DisplayConfig::kFsbRows,
                           cfg_.fsbBufferLines, cfg_.fsbFontScale)) {
        ConsolePrintf("ERROR: Could not create FS text display");
        PressAnyKey();
        return false;
    }
    fsb_->SetTranscript(true);
    fsb_->AutoTextSize(0, 0);
    fsb_->CreateAttributeBuffer();
    fsb_->EnableCaret(true);

    control_ = std::make_unique<CGameUIControl>();
    // io_ is constructed with a reference to this object.
    io_ = std::make_unique<PlayIO>(*this);
    SetWindowHandler(this);

    for (const std::string& error : configErrors) ConsolePrintf("%s", error.c_str());
    if (!configRead) ConsolePrintf("ERROR: Unable to read config file \"%s\"", triedPath.c_str());
    // The result is ignored. A missing file leaves lastLoadName_ unset, and the menu still opens.
    LoadGameState(lastLoadName_);
    ShowMainMenu();
    return true;
}

// The counter runs from 0 to timerCountMax inclusive and then wraps. With a maximum of 3 it goes
// 0,1,2,3,0.
void CGameUI::AdvanceAnimationCounter() {
    ++animCounter_;
    if (animCounter_ > cfg_.timerCountMax) animCounter_ = 0;
}

bool CGameUI::HandleMessage(const plat::Message& msg, long& /*result*/) {
    using plat::MsgKind;
    switch (msg.kind) {
    case MsgKind::Destroy:
        RequestQuit();
        return true;
    case MsgKind::Paint:
        ValidatePaint();
        break;
    case MsgKind::KeyDown:
        if (msg.code == plat::vk::F9) {
            ToggleTextOnlyView();
            return true;
        }
        break;
    case MsgKind::Timer:
        // The map animates only while it is shown, not in the text-only view.
        if (control_ && control_->mode == kModeOverhead && ohDisplay_ && mapDisplaysVisible_) {
            ohDisplay_->Animate(animCounter_);
            DrawMapMarks(false);
        }
        else if (control_ && control_->mode == kModeViewMap && viewMap_ && viewMap_->Showing() && mapDisplaysVisible_)
            viewMap_->Display().Animate(animCounter_);
        // The counter advances on every tick, even when nothing was animated.
        AdvanceAnimationCounter();
        return true;
    default:
        break;
    }
    // The input object sees each message before the mode handlers do.
    if (input_ && input_->OnWindowMessage(msg)) return true;
    // While the sleep depth is above zero, messages are consumed here and never reach the key
    // handlers.
    if (GetSleepDepth() > 0) return true;
    const bool consumed = RouteToMode(msg);
    // The turn is over: the map is drawn once, whatever asked for it.
    if (game_ && io_) io_->Flush();
    return consumed;
}

// The handlers' results only decide whether the error line is printed. RouteToMode returns false
// in every case.
bool CGameUI::RouteToMode(const plat::Message& msg) {
    if (!control_) return false;
    bool ok = true;
    // Only KeyDown reaches a handler. The view-map and picture modes get nothing here.
    switch (control_->mode) {
    case kModeMainMenu:
        if (msg.kind == plat::MsgKind::KeyDown) ok = MainMenuKey(msg.code);
        break;
    case kModeOverhead:
    case kModeFirstPerson:
        if (msg.kind == plat::MsgKind::KeyDown) ok = PlayKey(msg.code);
        break;
    default:
        break;
    }
    if (!ok) ConsolePrintf("ERROR (GAME UI): Error in game routine");
    return false;
}

// Dereferences control_ and fsb_, so it needs a Startup that got past creating both.
void CGameUI::ShowMainMenu() {
    control_->mode = kModeMainMenu;
    fsb_->EnableCaret(true);
    SwitchConsoleDisplay(fsb_.get());
    DrawMainMenu();
}

bool CGameUI::CreateMapDisplays() {
    TileSets sets = LoadCreateTileSets(cfg_.scenarioId, kOverheadSetPrefix);
    if (!sets) {
        ConsolePrintf("ERROR: Failed to create frame set and/or tile set");
        return false;
    }
    frames_ = std::move(sets.frames);
    tiles_ = std::move(sets.tiles);
    // The scaling and placement work from the loaded frames and set cfg_'s map fields, and Init
    // below reads those fields.
    TileRationScale(cfg_, frames_.get());
    SetPosition(cfg_, placement_, frames_.get());
    ApplyDefaultScales(cfg_);

    ohDisplay_ = std::make_unique<CMDisplay>();
    // The chain stops at the first failing step. FSB mode is requested only when the config asks
    // for it.
    if (!ohDisplay_->Init(cfg_.mapX, cfg_.mapY, cfg_.mapTilesWide, cfg_.mapTilesHigh, cfg_.scale) ||
        !ohDisplay_->SetSets(tiles_.get(), frames_.get()) ||
        (cfg_.fsbDraw && !ohDisplay_->SetFSBMode(true)) || !ohDisplay_->SetAnimFrequency(cfg_.ohAnimFreq)) {
        ConsolePrintf("%s", LastErrorText);
        return false;
    }
    return true;
}

void CGameUI::PlaceTextDisplays() {
    // The sidebar's buffer holds exactly its visible rows. A failure is reported, sb_ stays null
    // and initialisation goes on.
    if (!CreateTextDisplay(sb_, cfg_.sbX, cfg_.sbY, cfg_.sbColumns, cfg_.sbRows, cfg_.sbRows,
                           cfg_.sbFontScale)) {
        ConsolePrintf("ERROR: Failed to create text sidebar");
    } else {
        sb_->CreateAttributeBuffer();
    }
    // The old text area is blanked before td_ may be moved by the placement below.
    if (cfg_.tdAutoPlace) td_->BlankScreenArea();
    TextAutoPosition(cfg_, placement_, frames_.get(), td_.get());
    TDSBAutoPosition(cfg_, placement_, sb_.get());
    if (cfg_.tdAutoPlace) {
        ApplyTextWidthLimit(cfg_, placement_, td_.get(), sb_.get());
        td_->Redraw();
    }
    // A game pages its text whether or not the text display was placed for
    // it: otherwise turning text pause on would never pause.
    td_->SetPauseLinesFromRows();
}

bool CGameUI::InitGame() {
    SwitchConsoleDisplay(td_.get());
    td_->Clear();
    // A game that is already initialised is kept. Only the text display is cleared.
    if (game_) return true;
    ConsolePrintfNoNewline("Initializing game ... ");
    if (!StartGameTimer(cfg_.timerMs)) {
        ConsolePrintf("ERROR: Failed to set game timer");
    } else if (CreateMapDisplays()) {
        PlaceTextDisplays();
        game_ = std::make_unique<CGameContext>();
        // The key map is loaded first. If that fails, the context is never initialised.
        if (LoadKeymapForScenario(cfg_.scenarioId, keyMaps_) && game_->InitGameContext(io_.get(), cfg_.scenarioId)) {
            game_->AttachTileSet(tiles_.get());
            sounds_ = LoadSoundSetForScenario(cfg_.scenarioId);
            // The remembered name is copied into the new game's options as its last save name.
            if (lastLoadName_) game_->State().options.lastSaveName = *lastLoadName_;
            ConsolePrintf("Done");
            return true;
        }
    }
    // Every failure path lands here. ReleaseGame frees whatever was built so far and control
    // returns to the menu page.
    ConsolePrintf("ERROR: Failed to initialize game");
    ReleaseGame();
    PressAnyKey();
    SwitchConsoleDisplay(fsb_.get());
    return false;
}

// Also runs from the destructor and after a failed InitGame, so every step must tolerate members
// that were never created.
void CGameUI::ReleaseGame() {
    StopGameTimer();
    // The view map lets go of the map before the game that owns it goes.
    viewMap_.reset();
    viewMapTried_ = false;
    game_.reset();
    keyMaps_ = KeyMaps();
    sounds_.reset();
    // The view flags return to their defaults, so the next game starts with the map on screen.
    textOnlyView_ = false;
    mapDisplaysVisible_ = true;
    sb_.reset();
    ohDisplay_.reset();
    tiles_.reset();
    frames_.reset();
}

bool CGameUI::StartGame() {
    if (game_ && game_->StartGame()) {
        // The mode switches to a play mode only once the game has actually started.
        SyncPlayMode();
        return true;
    }
    ConsolePrintf("ERROR: Failed to start game");
    return false;
}

}  // namespace vantor
