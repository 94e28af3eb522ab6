/*
 * Reads a scenario key map file into entries of key, Shift/Ctrl modifiers and command number.
 * CreateKMLists then sorts the entries by translated key code into an override list and an
 * unused-keys list. LoadKeymapForScenario runs this chain after clearing both lists, and
 * FindKeyEntry looks up the first entry of either list that matches a key and the held modifiers.
 */
#include "frame/key_map.h"

#include <cstdio>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/text_data_file.h"
#include "world/commands/command_table.h"

namespace vantor {
namespace {

// A key token of the file as the key it stores; none for any other token.
std::optional<uint8_t> KeyOfToken(std::string_view token) {
    // Single characters keep their own codes: A to Z, the range ',' to '9' (which holds '-', '.',
    // '/' and the digits) and six more punctuation marks.
    if (token.size() == 1) {
        const char c = token[0];
        const bool valid = (c >= 'A' && c <= 'Z') || (c >= ',' && c <= '9') || c == '\'' || c == '\\' ||
                           c == ';' || c == '=' || c == '[' || c == ']' || c == '`';
        if (valid) return static_cast<uint8_t>(c);
        return std::nullopt;
    }
    // Stored as their keys: kept as their first characters they would act
    // as S, T, R and B.
    if (token == "SB") return 32;
    if (token == "TAB") return 9;
    if (token == "RET") return 13;
    if (token == "BS") return 8;
    return std::nullopt;
}

std::optional<KeyMapList> Fail(const char* message) {
    ConsolePrintf("%s", message);
    ConsolePrintf("ERROR (LoadKeymap): Failed");
    return std::nullopt;
}

}  // namespace

std::optional<KeyMapList> LoadKeymap(const std::string& path) {
    CTextDataFile file;
    if (!file.Open(path)) return std::nullopt;
    // The list count read first caps how many entries may be added; without it the load fails.
    const std::optional<int> capacity = ReadListCount(*file.File());
    if (!capacity) return Fail("ERROR (LoadKeymap): Could not create list object");
    KeyMapList entries;
    while (const auto token = file.NextKey()) {
        const std::optional<uint8_t> key = KeyOfToken(*token);
        // Tokens that name no key are skipped rather than failing the load.
        if (!key) continue;
        const std::optional<std::string_view> name = file.ReadWord();
        if (!name) return Fail("ERROR (LoadKeymap): Could not read command token");
        KeyMapEntry entry;
        entry.key = *key;
        entry.command = commands::CommandNumberOf(*name);
        while (const auto word = file.ReadWord()) {
            // Longer words are ignored; a single C or S adds Ctrl or Shift, and any other single
            // character fails the whole load, e.g. a lone A reports "Invalid token: A".
            if (word->size() != 1) continue;
            if ((*word)[0] == 'C') {
                entry.modifiers |= kKeyCtrl;
            } else if ((*word)[0] == 'S') {
                entry.modifiers |= kKeyShift;
            } else {
                char message[64];
                std::snprintf(message, sizeof message, "ERROR (LoadKeymap): Invalid token: %c", (*word)[0]);
                return Fail(message);
            }
        }
        // With a count of 3, a fourth key entry fails the load.
        if (static_cast<int>(entries.size()) >= *capacity)
            return Fail("ERROR (LoadKeymap): Could not add object to list");
        entries.push_back(entry);
    }
    return entries;
}

bool TranslateKMKey(uint8_t keyCharacter, uint8_t& key, bool& isOverride) {
    // Letters, SB, TAB and RET keep their codes and count as overrides; digits keep theirs but go
    // to the unused list.
    isOverride = true;
    if ((keyCharacter >= 'A' && keyCharacter <= 'Z') || keyCharacter == 32 || keyCharacter == 9 ||
        keyCharacter == 13) {
        key = keyCharacter;
        return true;
    }
    if (keyCharacter >= '0' && keyCharacter <= '9') {
        key = keyCharacter;
        isOverride = false;
        return true;
    }
    struct Pair {
        uint8_t character, key;
        bool isOverride;
    };
    // Each remaining stored key gets a fixed code and list; among these only '-' and '=' are
    // overrides.
    static constexpr Pair kPairs[] = {
        {8, 8, false},     {'-', 189, true},  {'=', 187, true},  {'\'', 222, false}, {',', 188, false},
        {'.', 190, false}, {'/', 191, false}, {';', 186, false}, {'[', 219, false},  {'\\', 220, false},
        {']', 221, false}, {'`', 192, false},
    };
    for (const Pair& p : kPairs) {
        if (p.character != keyCharacter) continue;
        key = p.key;
        isOverride = p.isOverride;
        return true;
    }
    ConsolePrintf("ERROR (TranslateKMKey): Invalid key %d", keyCharacter);
    return false;
}

bool CreateKMLists(const KeyMapList& keymap, KeyMapList& unusedKeys, KeyMapList& overrideKeys) {
    KeyMapList unused, overrides;
    for (KeyMapEntry entry : keymap) {
        bool isOverride = false;
        // Translated in the copy, so the caller's list keeps the stored characters; one
        // untranslatable key fails and leaves both output lists untouched.
        if (!TranslateKMKey(entry.key, entry.key, isOverride)) return false;
        (isOverride ? overrides : unused).push_back(entry);
    }
    unusedKeys = std::move(unused);
    overrideKeys = std::move(overrides);
    return true;
}

bool LoadKeymapForScenario(uint16_t scenarioId, KeyMaps& maps) {
    // Emptied first: a scenario without a key map must not keep another's.
    maps = KeyMaps();
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, "keymap.dat");
    if (!path) return true;
    const std::optional<KeyMapList> keymap = LoadKeymap(*path);
    // A missing path or unreadable file is not an error: play goes on with empty lists.
    if (!keymap) return true;
    return CreateKMLists(*keymap, maps.unusedKeys, maps.overrideKeys);
}

const KeyMapEntry* FindKeyEntry(const KeyMapList& list, uint32_t key, bool shift, bool ctrl) {
    for (const KeyMapEntry& entry : list) {
        if (entry.key != key) continue;
        // A held modifier the entry does not ask for still matches, so order matters: with a plain
        // A listed before a Ctrl A, Ctrl+A finds the plain one.
        if ((entry.modifiers & kKeyShift) && !shift) continue;
        if ((entry.modifiers & kKeyCtrl) && !ctrl) continue;
        return &entry;
    }
    return nullptr;
}

}  // namespace vantor
