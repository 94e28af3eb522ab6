/*
 * Keeps loaded script lines and the list that holds them. A ScriptCommand is a command id plus
 * argument slots, each of which may be empty. A ScriptList owns its records in records_ and also
 * stores a raw pointer to each one in list_ under its tag, at the same position. Lines fill
 * positions 0..count_-1 in the order they are added. Init, Grow and Add each drop the compiled
 * program, so the next Program() call compiles again. Get caches the last tag it found.
 */
#include "script/script_command.h"

#include <algorithm>
#include <utility>

#include "datafile/scan_format.h"
#include "script/command_table.h"

namespace vantor {

// A count of zero or less leaves no slots. The resize fills each new slot with an empty optional.
void ScriptCommand::InitArgs(int16_t n) {
    args_.clear();
    if (n > 0) args_.resize(static_cast<size_t>(n));
}

// Returns a view into the stored string, which stays valid only until that slot is set, taken or
// released.
std::optional<std::string_view> ScriptCommand::GetArg(int i) const {
    if (!InRange(i) || !args_[static_cast<size_t>(i)]) return std::nullopt;
    return std::string_view(*args_[static_cast<size_t>(i)]);
}

// An empty text resets the slot rather than storing an empty string, so GetArg then gives none
// instead of "".
bool ScriptCommand::SetArg(int i, std::optional<std::string_view> text) {
    if (!InRange(i)) return false;
    auto& slot = args_[static_cast<size_t>(i)];
    if (text)
        slot = std::string(*text);
    else
        slot.reset();
    return true;
}

// Moves the string in; none empties the slot, the same way SetArg does.
bool ScriptCommand::TakeArg(int i, std::optional<std::string> text) {
    if (!InRange(i)) return false;
    args_[static_cast<size_t>(i)] = std::move(text);
    return true;
}

// std::exchange hands back the old content and leaves nullopt, so a later GetArg on this slot
// gives none.
std::optional<std::string> ScriptCommand::ReleaseArg(int i) {
    if (!InRange(i)) return std::nullopt;
    return std::exchange(args_[static_cast<size_t>(i)], std::nullopt);
}

// One counter is shared by every list, so the first list gets serial 1 and each later list gets
// the next number.
uint32_t ScriptList::NextSerial() {
    static uint32_t last = 0;
    return ++last;
}

// The capacity is checked before list_ is touched. records_ is resized to the same capacity so the
// positions of both stay aligned.
bool ScriptList::Init(int capacity) {
    if (capacity < 0 || capacity > kMaxScriptCapacity) return false;
    if (!list_.Init(capacity, 0)) return false;
    records_.clear();
    records_.resize(static_cast<size_t>(capacity));
    count_ = 0;
    cachedTag_.reset();
    cachedRecord_ = nullptr;
    program_.reset();
    return true;
}

// The returned reference lives in program_ and is invalid after the next Init, Grow or Add.
const ScriptProgram& ScriptList::Compile() {
    program_ = std::make_unique<ScriptProgram>(ScriptProgram::Compile(*this));
    return *program_;
}

// The limit is tested as n > max - capacity so the sum cannot overflow. For example, with capacity
// 30000 and n 3000, 3000 > 2767 fails. records_ follows list_'s new capacity, so the records
// already stored keep their positions.
bool ScriptList::Grow(int n) {
    if (n < 0 || n > kMaxScriptCapacity - GetCapacity() || !list_.Grow(n)) return false;
    records_.resize(static_cast<size_t>(list_.GetCapacity()));
    program_.reset();
    return true;
}

bool ScriptList::Add(uint16_t tag, std::unique_ptr<ScriptCommand> command) {
    // Placed by the count, not by the list's wrapping fill cursor: after a
    // full list has grown, the cursor would point back at the first line.
    if (!command || count_ >= GetCapacity()) return false;
    // The raw pointer goes into list_ before ownership moves into records_. If SetAt fails, the
    // local unique_ptr still owns the command and frees it.
    if (!list_.SetAt(count_, static_cast<int16_t>(tag), command.get())) return false;
    records_[static_cast<size_t>(count_)] = std::move(command);
    ++count_;
    program_.reset();
    return true;
}

ScriptCommand* ScriptList::GetAt(int position) const {
    return static_cast<ScriptCommand*>(list_.GetAt(position));
}

ScriptCommand* ScriptList::Get(uint16_t tag) {
    // Only hits are cached, so a tag that has no line is searched again on every call.
    if (cachedTag_ == tag) return cachedRecord_;
    const int pos = FindPos(tag);
    if (pos == kNoPosition) return nullptr;
    cachedTag_ = tag;
    cachedRecord_ = GetAt(pos);
    return cachedRecord_;
}

int ScriptList::FindPos(uint16_t tag) const {
    // Empty positions carry key 0 too; only stored lines count.
    const int pos = list_.FindPos(static_cast<int16_t>(tag));
    // Filters out positions at or past count_, which are empty slots whose key is 0.
    return pos >= 0 && pos < count_ ? pos : kNoPosition;
}

int ScriptList::FindForward(uint16_t tag, int startPosition) const {
    const int pos = list_.FindForward(static_cast<int16_t>(tag), startPosition);
    return pos >= 0 && pos < count_ ? pos : kNoPosition;
}

int ScriptList::FindBackward(uint16_t tag, int startPosition) const {
    // The start is clamped to the last stored line, so the search never begins in the empty
    // positions; with no lines it starts at -1.
    return list_.FindBackward(static_cast<int16_t>(tag), std::min(startPosition, count_ - 1));
}

std::string_view ResolveValueRef(ScriptList& script, std::string_view text) {
    uint16_t tag = 0;
    if (Scan(text, "$%hu", &tag) != 1) return text;
    const ScriptCommand* def = script.Get(tag);
    if (!def || def->GetCommandId() != kCmdDef) return text;
    return def->GetArg(0).value_or(text);
}

}  // namespace vantor
