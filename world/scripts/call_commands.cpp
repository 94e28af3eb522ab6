// Commands that run other scripts and lines: Script (a nested run of a
// script file), RunCommands (lines of the running script, once each),
// RunTemplateCommands (one line run with groups of arguments), and the
// redraw switches that such runs save and restore.
#include <memory>
#include <string>
#include <vector>

#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "world/scripts/interpreter.h"
#include "world/scripts/script_values.h"

namespace vantor::scripts {
namespace {

// Lines that run lines (a RunCommands naming itself, a template that runs
// its own template) stop here instead of exhausting the stack.
constexpr uint8_t kMaxCommandDepth = 8;

bool SetRedraw(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    bool setNeed = false;
    for (int i = 1; i < c.Argc(); ++i) {
        if (c.Word(i) != kWord_O_SETNEED) return c.InvalidOption(i);
        setNeed = true;
    }
    c.s.scripts.autoRedraw = static_cast<uint8_t>(c.Num(0));
    if (setNeed) c.io.SetRedrawNeeded(static_cast<uint8_t>(c.Num(0)) != 0);
    return true;
}

bool NeedRedraw(ScriptCall& c) {
    c.io.SetRedrawNeeded(c.Argc() < 1 || static_cast<uint8_t>(c.Num(0)) != 0);
    return true;
}

// The path of a script named by a script: "script<name>.dat", or with -FN
// the name itself, always a plain name inside the scenario directory.
std::optional<std::string> ScriptPath(const GameState& s, std::string_view name, bool fileName) {
    if (!IsPlainFileName(name, kMaxPathLength)) return std::nullopt;
    return ScenarioFilePath(s.scenarioId, fileName ? std::string(name) : "script" + std::string(name) + ".dat");
}

bool Script(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    ScriptRuntime& rt = c.s.scripts;
    uint8_t flag = 0;
    bool fileName = false, getState = false;
    for (int i = 1; i < c.Argc(); ++i) {
        switch (c.Word(i)) {
            case kWord_O_SFLAG: {
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-SFLAG");
                const std::string_view v = c.Text(++i);
                flag = !v.empty() && v[0] == 'C' ? rt.sflag : static_cast<uint8_t>(c.Num(i));
                break;
            }
            case kWord_O_FN: fileName = true; break;
            case kWord_O_GETSTATE: getState = true; break;
            default: return c.InvalidOption(i);
        }
    }
    const std::string_view name = c.Text(0);
    const std::optional<std::string> path = ScriptPath(c.s, name, fileName);
    if (!path) return c.Fail("Invalid script name %.*s", static_cast<int>(name.size()), name.data());
    const uint8_t savedFlag = rt.sflag;
    const uint8_t savedRedraw = rt.autoRedraw;
    rt.sflag = flag;
    const bool ok = RunScriptFP(c.s, c.io, *path, rt.type, false);
    rt.sflag = savedFlag;
    rt.autoRedraw = savedRedraw;
    if (!ok) return c.Fail("Failed to run script %.*s", static_cast<int>(name.size()), name.data());
    if (getState) c.engine.state = rt.lastResult;
    return true;
}

// Counts one level of lines run by lines for as long as it lives.
class CommandDepth {
public:
    explicit CommandDepth(ScriptRuntime& rt) : rt_(rt), entered_(rt.commandDepth < kMaxCommandDepth) {
        if (entered_) ++rt_.commandDepth;
    }
    ~CommandDepth() {
        if (entered_) --rt_.commandDepth;
    }
    CommandDepth(const CommandDepth&) = delete;
    CommandDepth& operator=(const CommandDepth&) = delete;
    bool Entered() const { return entered_; }

private:
    ScriptRuntime& rt_;
    bool entered_;
};

bool RunCommands(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    for (int i = 0; i < c.Argc(); ++i) {
        if (c.IsOption(i)) return c.InvalidOption(i);
        const auto tag = static_cast<uint16_t>(c.Num(i));
        const int position = c.engine.list ? c.engine.list->FindPos(tag) : kNoPosition;
        if (position == kNoPosition) return c.InvalidTagNumber(tag);
        const CommandDepth depth(c.s.scripts);
        if (!depth.Entered() || !RunSingleLine(c.s, c.io, c.engine, position, false))
            return c.Fail("Called command failed");
    }
    return true;
}

// An error line of the kind this command has always spelt "SCRIPT ERRR".
bool FailErrr(ScriptCall& c, const std::string& text) {
    c.io.Printf("SCRIPT ERRR (RunTemplateCommands): %s", text.c_str());
    c.engine.state = kStateError;
    c.ReportErrorLine();
    return false;
}

class TemplateCommand {
public:
    explicit TemplateCommand(ScriptCall& c) : c_(c) {}

    bool Run() {
        for (int i = 0; i < c_.Argc(); ++i) {
            bool done = false;
            if (!Argument(i, done)) return false;
            if (done) return true;
        }
        return true;
    }

private:
    using Group = std::vector<std::string_view>;

    bool Argument(int& i, bool& done) {
        const std::string_view option = c_.Text(i);
        const auto value = [&]() -> bool {
            if (i + 1 >= c_.Argc()) return c_.UnderrunOption(option);
            ++i;
            return true;
        };
        if (!c_.IsOption(i)) {
            // A plain argument starts a group of groupSize_ values.
            if (int64_t{i} + groupSize_ > c_.Argc()) return c_.Underrun();
            Group group;
            for (int k = i; k < i + groupSize_; ++k) {
                if (c_.IsOption(k)) return c_.Underrun();
                group.push_back(c_.Text(k));
            }
            i += groupSize_ - 1;
            return RunGroup(group, done);
        }
        switch (c_.Word(i)) {
            case kWord_O_SETCOMMAND: return value() && Choose(i);
            case kWord_O_COMMAND: return value() && Choose(i) && RunGroup({}, done);
            case kWord_O_ARGS:
                if (!value()) return false;
                if (c_.Num(i) < 1) return c_.FailOption(option, "Invalid number of args %d", c_.Num(i));
                groupSize_ = c_.Num(i);
                argsSet_ = true;
                count_ = 0;
                return true;
            case kWord_O_GETARGCOMMAND: return FromTargetCommand(option, done);
            case kWord_O_PROMPT: {
                if (!value()) return false;
                if (!argsSet_) return c_.FailOption(option, "Preceding -ARGS command not set");
                done = true;
                return Prompt(i);
            }
            default: return c_.InvalidOption(i);
        }
    }

    bool Choose(int i) {
        const auto tag = static_cast<uint16_t>(c_.Num(i));
        template_ = c_.engine.list ? c_.engine.list->Get(tag) : nullptr;
        if (!template_) return c_.InvalidTagNumber(tag);
        return true;
    }

    // The group at the number value in the command record the script target
    // holds (put there by -SETARGCOMMAND of the same script).
    bool FromTargetCommand(std::string_view option, bool& done) {
        const ScriptCommand* source = ResolveCommand(c_.engine, c_.s.scripts.target);
        if (!source) return c_.FailOption(option, "Script target object not set");
        const int64_t start = c_.s.scripts.numberValue;
        if (start < 0 || start + groupSize_ > source->GetArgCount()) return c_.Underrun();
        Group group;
        for (int64_t k = start; k < start + groupSize_; ++k) group.push_back(source->GetArg(static_cast<int>(k)).value_or(""));
        return RunGroup(group, done);
    }

    // Asks for a group by its number among those that follow and runs it.
    bool Prompt(int i) {
        c_.io.Print(c_.Text(i), false);
        const std::optional<int> chosen = c_.io.AskNumber();
        const int first = i + 1;
        const int groups = (c_.Argc() - first) / groupSize_;
        if (!chosen || *chosen < 1 || *chosen > groups) return true;
        const int start = first + (*chosen - 1) * groupSize_;
        Group group;
        for (int k = start; k < start + groupSize_; ++k) {
            if (c_.IsOption(k)) return c_.Underrun();
            group.push_back(c_.Text(k));
        }
        count_ = *chosen - 1;
        bool ignored = false;
        return RunGroup(group, ignored);
    }

    bool RunGroup(const Group& group, bool& done) {
        if (!template_) return FailErrr(c_, "Command undefined");
        const int number = ++count_;
        ScriptCommand record(template_->GetCommandId());
        record.InitArgs(template_->GetArgCount());
        for (int k = 0; k < template_->GetArgCount(); ++k) {
            const std::optional<std::string_view> text = template_->GetArg(k);
            if (!text) continue;
            std::string replaced(*text);
            if (*text == "$COUNT") {
                replaced = std::to_string(number);
            } else if (text->substr(0, 4) == "$ARG") {
                int index = 1;
                if (text->size() == 4 || Scan(text->substr(4), "%d", &index) == 1) {
                    if (index < 1 || index > static_cast<int>(group.size()))
                        return FailErrr(c_, "Arg " + std::to_string(index) + " out of range");
                    replaced = std::string(group[static_cast<size_t>(index - 1)]);
                }
            }
            if (!record.SetArg(k, replaced)) return c_.Fail("Could not init command");
        }
        const ScriptList* list = c_.engine.list;
        const int32_t size = c_.engine.listSize;
        const CommandDepth depth(c_.s.scripts);
        if (!depth.Entered() || !RunSingleCommand(c_.s, c_.io, c_.engine, record, false))
            return c_.Fail("Called command failed");
        // The run put another list in place of this one: nothing of this
        // line can be trusted to be there any more.
        if (c_.engine.list != list || c_.engine.listSize != size) done = true;
        return true;
    }

    ScriptCall& c_;
    const ScriptCommand* template_ = nullptr;
    int groupSize_ = 1;
    bool argsSet_ = false;
    int count_ = 0;
};

bool RunTemplateCommands(ScriptCall& c) { return TemplateCommand(c).Run(); }

}  // namespace

void RegisterCallCommands(ScriptCommandEntry* t) {
    SetHandler(t, "SetRedraw", SetRedraw);
    SetHandler(t, "NeedRedraw", NeedRedraw);
    SetHandler(t, "Script", Script);
    SetHandler(t, "RunCommands", RunCommands, "Command");
    SetHandler(t, "RunTemplateCommands", RunTemplateCommands);
}

}  // namespace vantor::scripts
