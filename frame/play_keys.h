// The built-in key tables of the two play modes: what each key (and each key
// with Ctrl) does when the scenario's key map does not override it.
#pragma once

#include <cstdint>

namespace vantor {

// What a key of play does: a numbered command of the command table, or one
// of the UI's own actions.
struct KeyAction {
    enum class Kind : uint8_t {
        kNone,
        kCommand,
        kPartyOrPass,
        kFreeMove,
        kShowHelp,
        kHelpInline,
        kOptions,
        kSaveGame,
        kLoadGame,
        kScreenLock,
        kScreenLockOptions,
        kTestKey,
        kCheatMenu,
        kAnimationFrameUp,
        kAnimationFrameDown,
    };
    Kind kind = Kind::kNone;
    uint8_t command = 0;
};

// The action of the key in the mode; kNone when the table has no such key.
KeyAction BuiltInKeyAction(bool firstPerson, uint32_t key, bool ctrl);

struct KeyMaps;

// A key of play as the UI carries it out: the key map's override list, then
// the mode's built-in table, then the key map's unused keys; the other keys
// from "0" to "Z" get the illegal-command reply (a command of number 0),
// the rest do nothing.
KeyAction ResolvePlayKey(const KeyMaps& maps, bool firstPerson, uint32_t key, bool shift, bool ctrl);

}  // namespace vantor
