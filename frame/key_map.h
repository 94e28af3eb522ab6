// The scenario's key map: "DATA<n>\keymap.dat" binds keys, with Shift and
// Ctrl conditions, to command names. Its entries either override keys of the
// built-in key tables or give meaning to keys those tables leave unused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

constexpr uint8_t kKeyShift = 2;
constexpr uint8_t kKeyCtrl = 4;

struct KeyMapEntry {
    // As read: the key's character (letters, digits, punctuation) or, for
    // SB, TAB, RET and BS, the key code itself; after CreateKMLists the
    // virtual-key code.
    uint8_t key = 0;
    uint8_t modifiers = 0;  // kKeyShift | kKeyCtrl
    uint8_t command = 0;    // 0: no such command
};

using KeyMapList = std::vector<KeyMapEntry>;

struct KeyMaps {
    KeyMapList overrideKeys;  // keys the built-in tables use themselves
    KeyMapList unusedKeys;    // the rest
};

// Entries in file order; none (with the error printed) when the file cannot
// be read or holds an invalid line.
std::optional<KeyMapList> LoadKeymap(const std::string& path);
// The virtual-key code of a stored key and which list it belongs to; false
// for a key no token gives.
bool TranslateKMKey(uint8_t keyCharacter, uint8_t& key, bool& isOverride);
bool CreateKMLists(const KeyMapList& keymap, KeyMapList& unusedKeys, KeyMapList& overrideKeys);
// Both lists from the scenario's key map; a missing or unreadable file leaves
// them empty. False only when the lists could not be made.
bool LoadKeymapForScenario(uint16_t scenarioId, KeyMaps& maps);
// The first entry for the key whose modifiers are held.
const KeyMapEntry* FindKeyEntry(const KeyMapList& list, uint32_t key, bool shift, bool ctrl);

}  // namespace vantor
