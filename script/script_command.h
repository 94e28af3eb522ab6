// One loaded command line of a script, and the list of them that a loaded
// script is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/lists.h"
#include "script/script_program.h"

namespace vantor {

class ScriptCommand {
public:
    ScriptCommand() = default;
    explicit ScriptCommand(uint16_t commandId) : commandId_(commandId) {}

    uint16_t GetCommandId() const { return commandId_; }
    void SetCommandId(uint16_t id) { commandId_ = id; }

    // n empty slots (0 allocates nothing); previous arguments are dropped.
    void InitArgs(int16_t n);
    int16_t GetArgCount() const { return static_cast<int16_t>(args_.size()); }
    // None at or beyond the count, and for an empty slot.
    std::optional<std::string_view> GetArg(int i) const;
    // Stores a copy (none empties the slot). Fails beyond the count.
    bool SetArg(int i, std::optional<std::string_view> text);
    // Stores the string itself, without a copy. Fails beyond the count.
    bool TakeArg(int i, std::optional<std::string> text);
    // Gives the slot's string and leaves the slot empty; none beyond the count.
    std::optional<std::string> ReleaseArg(int i);
    // Appends one argument (the loader builds records this way).
    void AddArg(std::string text) { args_.emplace_back(std::move(text)); }

private:
    bool InRange(int i) const { return i >= 0 && i < static_cast<int>(args_.size()); }

    std::vector<std::optional<std::string>> args_;
    uint16_t commandId_ = 0;
};

// The most lines a script, its includes counted, may hold.
constexpr int kMaxScriptCapacity = 32767;

// A loaded script: command records at positions 0.. in file order, each under
// its line identifier ("tag"); positions past the last line stay empty. The
// list owns its records.
class ScriptList {
public:
    // Capacity 0 .. kMaxScriptCapacity.
    bool Init(int capacity);
    // n more empty positions at the end, within kMaxScriptCapacity; stored
    // lines keep their positions.
    bool Grow(int n);
    int GetCapacity() const { return list_.GetCapacity(); }
    // Lines stored so far; they fill positions 0 .. count-1.
    int GetCount() const { return count_; }
    // Stores at the first position after the stored lines; fails when full.
    bool Add(uint16_t tag, std::unique_ptr<ScriptCommand> command);

    // Null for an empty position or one outside the list.
    ScriptCommand* GetAt(int position) const;
    uint16_t GetTagAt(int position) const { return static_cast<uint16_t>(list_.GetKeyAt(position)); }
    // Record of the first line with the tag (cached for repeated lookups).
    ScriptCommand* Get(uint16_t tag);
    // Position of the first line with the tag, or kNoPosition.
    int FindPos(uint16_t tag) const;
    // Nearest line with the tag at or after / at or before the position.
    int FindForward(uint16_t tag, int startPosition) const;
    int FindBackward(uint16_t tag, int startPosition) const;

    // The compiled form, made once after loading (and again after the lines
    // changed); Def arguments written since are read from the records.
    const ScriptProgram& Program() { return program_ ? *program_ : Compile(); }

    // Tells one loaded list from every other: handles to its lines carry it.
    uint32_t Serial() const { return serial_; }

private:
    const ScriptProgram& Compile();
    static uint32_t NextSerial();

    uint32_t serial_ = NextSerial();
    std::unique_ptr<ScriptProgram> program_;
    CVPIList list_;
    std::vector<std::unique_ptr<ScriptCommand>> records_;
    int count_ = 0;
    // The last tag looked up by Get; a cache of our own, since tag 0 is a
    // valid line identifier.
    std::optional<uint16_t> cachedTag_;
    ScriptCommand* cachedRecord_ = nullptr;
};

// The text a value argument stands for: "$n" is argument 0 of the Def line
// with tag n; any other text, or a reference to a missing or non-Def line or a
// Def line without arguments, stands for itself.
std::string_view ResolveValueRef(ScriptList& script, std::string_view text);

}  // namespace vantor
