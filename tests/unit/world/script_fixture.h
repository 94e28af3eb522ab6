// Scripts run in a started game through the I/O double: a body is loaded
// from text as a script file holds it after "SCRIPT:" and run as an
// outermost script; what it printed is in io_.lines.
#pragma once

#include <memory>
#include <string>

#include "datafile/scanner.h"
#include "script/script_loader.h"
#include "unit/world/world_fixture.h"
#include "world/scripts/interpreter.h"

namespace vantor::test {

class ScriptTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game_ = StartPlay(io_, kWorldObjDefs, "", std::nullopt, true);
    }
    GameState& S() { return game_->State(); }

    // "size\nlines...": a body as it follows "SCRIPT:".
    std::unique_ptr<ScriptList> Load(const std::string& body) {
        Scanner in(body);
        return LoadScriptList(in, 1);
    }
    // Loads and runs the body; false when the load or the run failed.
    bool Run(const std::string& body) {
        list_ = Load(body);
        if (!list_) return false;
        return scripts::RunScript(S(), io_, list_.get());
    }
    // The state the last outermost run ended with.
    uint8_t State() { return S().scripts.base.state; }
    uint8_t Flag(int n) { return S().PC().flags->GetAt(n).value_or(0); }

    ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
    std::unique_ptr<ScriptList> list_;
};

}  // namespace vantor::test
