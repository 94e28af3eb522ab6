#include "world/game_context.h"

#include "console/console.h"
#include "console/text_display.h"
#include "datafile/field_readers.h"
#include "core/message_loop.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "script/script_loader.h"
#include "sound/sound_set.h"

namespace vantor {

CurrentMap::CurrentMap() = default;
CurrentMap::~CurrentMap() = default;
CurrentMap::CurrentMap(CurrentMap&&) noexcept = default;
CurrentMap& CurrentMap::operator=(CurrentMap&&) noexcept = default;

CGameContext::CGameContext() : pc_(std::make_unique<CGPC>()) {}

CGameContext::~CGameContext() {
    // The display borrows the map's tiles and overlay; let go of them first.
    if (overhead_ && map_.tiles && overhead_->GetMap() == map_.tiles.get()) overhead_->SetMap(nullptr);
}

bool CGameContext::InitGameContext(CGameUIControl* control, CMDisplay* overhead, uint16_t scenarioId) {
    control_ = control;
    overhead_ = overhead;
    scenarioId_ = scenarioId;
    if (!LoadScenarioTables(scenarioId, tables_)) {
        ConsolePrintf("ERROR: Could not load scenario %d", scenarioId);
        return false;
    }
    const ScenarioConfig& cfg = tables_.config;
    animate_ = cfg.animate;
    SetTextPauseMode(cfg.textPause);
    UpdateFoodRate();
    UpdateLightRate();
    UpdatePoisonRate();
    return true;
}

void CGameContext::AttachTextDisplays(TextDisplay* text, TextDisplay* secondText, TextDisplay* statusBar) {
    text_ = text;
    secondText_ = secondText;
    statusBar_ = statusBar;
}

CGPC& CGameContext::ReplacePC(std::unique_ptr<CGPC> pc) {
    pc_ = pc ? std::move(pc) : std::make_unique<CGPC>();
    return *pc_;
}

std::string CGameContext::PCName() const {
    if (pc_ && pc_->creatureDef && !pc_->creatureDef->name.empty()) return pc_->creatureDef->name;
    return "You";
}

bool CGameContext::StartGame() {
    if (!overhead_) {
        ConsolePrintf("ERROR: Map display undefined");
        return false;
    }
    playDisplayStarted_ = 1;
    if (!map_.tiles && !LoadMap(pc_->map ? pc_->map : tables_.config.startMap)) return false;
    if (pc_->creature) {
        pc_->creature->x = static_cast<int16_t>(partyX_);
        pc_->creature->y = static_cast<int16_t>(partyY_);
    }
    if (control_) control_->mode = displayKind_ == kViewFirstPerson ? 3 : 2;
    UpdateStatusBar();
    if (map_.data && map_.data->startScript) RunScriptById(map_.data->startScript, 3);
    if (!RedrawAll()) return false;
    freeMove_ = 0;
    running_ = 1;
    creaturesSkip_ = 0;
    if (darkness_) ConsolePrintf("IT'S DARK!");
    PromptCommand();
    return true;
}

bool CGameContext::RedrawAll() {
    if (!displayEnabled_) return true;
    if (redrawDebug_) ConsolePrintf("RedrawAll");
    redrawNeeded_ = 0;
    if (!overhead_ || !map_.tiles) return true;
    bool ok = overhead_->SetCentre(partyX_, partyY_);
    overhead_->SetBlankMode(darkness_ != 0 || !playDisplayStarted_);
    overhead_->BuildView();
    ok = overhead_->SetViewCell(0, 0, partyTile_) && ok;
    overhead_->ResolveFrames();
    if (tables_.config.visibility) overhead_->ApplyLineOfSight();
    ok = overhead_->Display() && ok;
    if (!ok) {
        ConsolePrintf("ERROR: Could not redraw");
        return false;
    }
    return true;
}

void CGameContext::HideMapDisplays() {
    if (overhead_) overhead_->SetAnimation(false);
}

bool CGameContext::RedrawMapDisplays() {
    ApplyAnimation();
    return RedrawAll();
}

void CGameContext::ApplyAnimation() {
    if (overhead_) overhead_->SetAnimation(animate_ != 0);
}

void CGameContext::PauseTurn(int milliseconds) { ASleep(static_cast<unsigned>(milliseconds)); }

void CGameContext::PlaySound(uint16_t id, int mode) {
    if (soundOn_ && sounds_ && id) PlaySoundByID(sounds_, id, mode);
}

// Scripts are loaded here so that a missing or broken one is reported where
// it is named; running them belongs to the script interpreter, which this
// build does not have yet, so a loaded script does nothing.
bool CGameContext::RunScriptFile(const char* name) {
    auto path = ScenarioFilePath(scenarioId_, name);
    return path && LoadScriptFile(*path, scenarioId_) != nullptr;
}

bool CGameContext::RunScriptById(uint16_t id, int /*mode*/) { return LoadScriptByID(scenarioId_, id) != nullptr; }

}  // namespace vantor
