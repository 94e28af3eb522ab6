/*
 * Holds the effects of one file by identifier and reads them from a text file of keys.
 * EffectLoader walks the keys in order: LIST: creates the table, DEF: starts an effect and makes
 * it current, and the effect and power keys fill the current effect or its power. EffectTable
 * pairs a pointer list addressed by identifier with a vector that owns the records, and Add keeps
 * both in step when an identifier repeats. GetEffectByGID resolves an identifier against one
 * effect, looking one level into a MULTI list.
 */
#include "scenario/effects.h"

#include <array>
#include <utility>
#include <vector>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "script/script_loader.h"

namespace vantor {

CGEffect* EffectTable::Get(int id) const {
    // The range check comes first, so identifiers of 0, below 0 or above the capacity never reach
    // list_.
    if (id < 1 || id > list_.GetCapacity()) return nullptr;
    return static_cast<CGEffect*>(list_.Get(id));
}

std::unique_ptr<CGEffect> EffectTable::Add(std::unique_ptr<CGEffect> effect) {
    // When SetAt refuses the slot, the effect goes back to the caller unstored, and records_ is
    // left alone.
    if (!list_.SetAt(effect->id, effect.get())) return effect;
    // A later definition of the same identifier replaces the earlier one.
    for (auto& old : records_) {
        if (old->id == effect->id) {
            // list_ already points at the new record; replacing the vector element destroys the
            // earlier record, so any pointer kept to it is no longer valid.
            old = std::move(effect);
            return nullptr;
        }
    }
    records_.push_back(std::move(effect));
    return nullptr;
}

// Looks only one level deep: the identifiers in the list are compared with gid, not opened, and
// the result is whatever the table holds for gid, which may be null.
CGEffect* GetEffectByGID(CGEffect& effect, uint16_t gid, const EffectTable& table) {
    if (effect.id == gid) return &effect;
    if (effect.effectType != kEffectMulti) return nullptr;
    if (!effect.multi) {
        ConsolePrintf("ERROR (GetEffectByGID): MULTI effect missing list");
        return nullptr;
    }
    if (effect.multi->Count() == 0) {
        ConsolePrintf("ERROR (GetEffectByGID): MULTI effect missing list array");
        return nullptr;
    }
    for (const uint16_t id : effect.multi->Values()) {
        if (id == gid) return table.Get(id);
    }
    return nullptr;
}

namespace {

// Word i of names has the value first + i; with first 1, "MULTI" at index 8 gives 9, matching
// kEffectMulti. Words not in names go through AtoiValue and are cut to 16 bits.
template <size_t N>
uint16_t KeywordValue(std::string_view word, const std::array<std::string_view, N>& names, int first) {
    for (size_t i = 0; i < N; ++i) {
        if (word == names[i]) return static_cast<uint16_t>(first + static_cast<int>(i));
    }
    return static_cast<uint16_t>(AtoiValue(word));
}

// The order of kNames must follow EffectType, since each value is the position plus one.
uint16_t EffectTypeValue(std::string_view word) {
    static constexpr std::array<std::string_view, 9> kNames = {"POWER", "COUNTER", "LDOOR",  "BOARD", "GET",
                                                               "UD",    "USE",     "HIDDEN", "MULTI"};
    return KeywordValue(word, kNames, 1);
}

uint16_t SaveKindValue(std::string_view word) {
    static constexpr std::array<std::string_view, 4> kNames = {"NONE", "FORT", "REF", "WILL"};
    return KeywordValue(word, kNames, 0);
}

uint16_t ModifierKindValue(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kNames = {"ALL", "AC", "AB", "FORT", "REF", "WILL"};
    return KeywordValue(word, kNames, 1);
}

uint8_t LowByte(int v) { return static_cast<uint8_t>(v & 0xFF); }

// Loader state for a single Load call: the open file, the table being filled, the effect that keys
// apply to, and the records kept alive for current_.
class EffectLoader {
public:
    explicit EffectLoader(uint16_t scenarioId) : scenarioId_(scenarioId) {}
    std::unique_ptr<EffectTable> Load(std::string_view path);

private:
    // The rest of the key line (empty when the line ends at the key).
    std::string_view Rest() { return f_.ReadLine().value_or(""); }
    bool NewEffect();
    void EffectKey(std::string_view key, CGEffect& e);
    // False for a key that is not a power key.
    bool PowerKey(std::string_view key, CGEffect& e, CGPowerDef& p);

    uint16_t scenarioId_;
    CTextDataFile f_;
    std::unique_ptr<EffectTable> table_;
    // The effect that the following keys apply to: the last stored effect or the rejected record;
    // null until the first DEF:.
    CGEffect* current_ = nullptr;
    // A definition that could not be stored: the keys after it fill this
    // record, which is then dropped, so they never reach a listed effect.
    std::unique_ptr<CGEffect> rejected_;
    // Tables a later "LIST:" replaced. Kept to the end of the load, so that
    // the keys after that line still fill the effect they follow (which the
    // new table does not hold) rather than a freed record.
    std::vector<std::unique_ptr<EffectTable>> replaced_;
};

// Gives false only when no LIST: has been read. A definition whose identifier cannot be scanned,
// or that the table refuses, becomes rejected_ and current_, so its keys are read and dropped. The
// next DEF: replaces rejected_, and a stored effect leaves it null.
bool EffectLoader::NewEffect() {
    if (!table_) return false;
    auto effect = std::make_unique<CGEffect>();
    std::string_view type;
    if (Scan(Rest(), "%hu %s", &effect->id, &type) < 1) {
        ConsolePrintf("ERROR (LoadEffectTable): Invalid effect definition");
        rejected_ = std::move(effect);
    } else {
        effect->effectType = EffectTypeValue(type);
        current_ = effect.get();
        rejected_ = table_->Add(std::move(effect));
        if (rejected_) ConsolePrintf("ERROR (LoadEffectTable): Could not add effect %d", rejected_->id);
    }
    if (rejected_) current_ = rejected_.get();
    return true;
}

// SCRIPT: and REFID: both fill scriptId, but only SCRIPT: sets hasScript. MULTI: and POWER: clear
// the other pointer so an effect keeps at most one, and a repeated POWER: starts a fresh power,
// dropping the power keys read before it.
void EffectLoader::EffectKey(std::string_view key, CGEffect& e) {
    if (key == "MESSAGE:") {
        e.message = ReadQuotedString(*f_.File());
    } else if (key == "SCRIPT:") {
        Scan(Rest(), "%hu", &e.scriptId);
        e.hasScript = 1;
    } else if (key == "REFID:") {
        Scan(Rest(), "%hu", &e.scriptId);
    } else if (key == "TRAPMULTI") {
        e.effectFlags |= kEffectTrapMulti;
    } else if (key == "MULTI:") {
        e.effectType = kEffectMulti;
        e.power.reset();
        e.multi = LoadCreateWORDListOpenFile(f_.File(), kMaxMultiEffects);
    } else if (key == "POWER:") {
        e.effectType = kEffectPower;
        e.multi.reset();
        e.power = std::make_unique<CGPowerDef>();
        e.power->effectId = e.id;
        std::string_view type;
        std::string name;
        // The name is kept only when both fields were read and it is not "<NULL>"; otherwise
        // powerName stays as the fresh CGPowerDef left it.
        const int n = Scan(Rest(), "%s \"%[^\"]\"", &type, &name);
        e.power->powerType = PowerTypeValue(type);
        if (n == 2 && name != "<NULL>") e.power->powerName = std::move(name);
    }
}

// Keys whose values are checked store only when the scan succeeds. MODTYPE: and SAVERED: write
// idRangeHigh and idRangeLow, the same fields as IDRANGE: and WPARAM:, so the last of these keys
// wins.
bool EffectLoader::PowerKey(std::string_view key, CGEffect& e, CGPowerDef& p) {
    int i = 0;
    uint16_t w = 0;
    std::string_view word;
    if (key == "SAVE:") {
        if (Scan(Rest(), "%hu", &w) == 1) p.saveType = LowByte(w);
    } else if (key == "RESITEM:") {
        Scan(Rest(), "%hu %hu", &p.resistItem, &p.resistItemValue);
    } else if (key == "RESREPITEM:") {
        Scan(Rest(), "%hu", &p.resRepItem);
    } else if (key == "RID:") {
        Scan(Rest(), "%hu", &p.resistId);
    } else if (key == "RID") {
        // Without a colon, the effect's own identifier becomes the resist identifier.
        p.resistId = e.id;
    } else if (key == "DAMAGE:") {
        Scan(Rest(), "%hu %hu %hu", &p.powerDice, &p.powerSides, &p.powerBonus);
    } else if (key == "FREQUENCY:") {
        if (Scan(Rest(), "%d", &i) == 1) p.frequency = LowByte(i);
    } else if (key == "TURNRATE:") {
        if (Scan(Rest(), "%d", &i) == 1) p.turnRate = LowByte(i);
    } else if (key == "DURATION:") {
        Scan(Rest(), "%hu", &p.powerDuration);
    } else if (key == "PLEVEL:") {
        if (Scan(Rest(), "%d", &i) == 1) p.pLevel = LowByte(i);
    } else if (key == "FX:") {
        Scan(Rest(), "%hu %hu", &p.fxTile, &p.fxValue);
    } else if (key == "RIFX:") {
        Scan(Rest(), "%hu %hu", &p.resistFxTile, &p.resistFxValue);
    } else if (key == "CHANCE:") {
        if (Scan(Rest(), "%hu", &w) == 1) p.powerChance = LowByte(w);
    } else if (key == "RANGE:") {
        Scan(Rest(), "%hu", &p.powerRange);
    } else if (key == "CHECKLOS") {
        p.checkLOS = 1;
    } else if (key == "IDRANGE:" || key == "WPARAM:") {
        Scan(Rest(), "%hu %hu", &p.idRangeLow, &p.idRangeHigh);
    } else if (key == "RANGEFX:") {
        Scan(Rest(), "%hu", &p.rangeFxTile);
    } else if (key == "SAVETYPE:") {
        if (Scan(Rest(), "%s", &word) == 1) p.saveKind = LowByte(SaveKindValue(word));
    } else if (key == "PMESSAGE:") {
        p.pMessage = ReadQuotedString(*f_.File());
    } else if (key == "MODTYPE:") {
        if (Scan(Rest(), "%s", &word) == 1) p.idRangeHigh = ModifierKindValue(word);
    } else if (key == "SAVERED:") {
        if (Scan(Rest(), "%hu", &w) == 1) {
            // A reduction of 100 or more is reported and ignored; 99 is the largest value kept.
            if (w >= 100) ConsolePrintf("ERROR (LoadEffectTable): Invalid save reduction %d", w);
            else p.idRangeLow = w;
        }
    } else if (key == "DOINITIALFX") {
        p.powerFlags |= kPowerDoInitialFx;
    } else if (key == "DOSAVE") {
        p.powerFlags |= kPowerDoSave;
    } else if (key == "PSCRIPT:") {
        Scan(Rest(), "%hu", &w);
        p.scriptId = w;
        // A script that fails to load is reported, and the load goes on with an empty script.
        p.script = LoadScriptByID(scenarioId_, w);
        if (!p.script) ConsolePrintf("ERROR (LoadEffectTable): Could not load external script %d (effect %d)", w, e.id);
    } else {
        return false;
    }
    return true;
}

// The keys routed to EffectKey; together with kPowerKeys below they decide which keys Load passes
// on, and any other key is skipped.
constexpr std::array<std::string_view, 6> kEffectKeys = {"MESSAGE:", "SCRIPT:", "MULTI:",
                                                         "POWER:",   "TRAPMULTI", "REFID:"};
// Every key here needs a matching branch in PowerKey, because Load does not check PowerKey's false
// return.
constexpr std::array<std::string_view, 25> kPowerKeys = {
    "SAVE:",    "RESITEM:", "RESREPITEM:", "RID:",      "RID",      "DAMAGE:",   "FREQUENCY:",
    "TURNRATE:", "DURATION:", "PLEVEL:",   "FX:",       "RIFX:",    "CHANCE:",   "RANGE:",
    "CHECKLOS", "IDRANGE:", "WPARAM:",     "RANGEFX:",  "SAVETYPE:", "PMESSAGE:", "MODTYPE:",
    "SAVERED:", "DOINITIALFX", "DOSAVE",   "PSCRIPT:"};

template <size_t N>
bool OneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
    for (const auto k : keys) {
        if (k == key) return true;
    }
    return false;
}

// LIST: may appear more than once; each starts a new table, and later DEF: lines fill only that
// one. Power keys need a POWER: line earlier in the current effect, otherwise the load fails.
std::unique_ptr<EffectTable> EffectLoader::Load(std::string_view path) {
    ConsoleDebugPrintf("Loading effects table");
    if (!f_.Open(path)) {
        ConsolePrintf("WARNING (LoadEffectTable): Could not open file: %.*s", static_cast<int>(path.size()),
                      path.data());
        return nullptr;
    }
    while (const auto key = f_.NextKey()) {
        if (*key == "LIST:") {
            const std::optional<int> n = ReadListCount(*f_.File(), ListKey::kConsumed);
            if (!n || *n < 1 || *n > 65535) {
                ConsolePrintf("ERROR (LoadEffectTable): Could not get list");
                return nullptr;
            }
            // The old table moves to replaced_ rather than being freed, since current_ may still
            // point into it.
            if (table_) replaced_.push_back(std::move(table_));
            table_ = std::make_unique<EffectTable>(*n);
        } else if (*key == "DEF:") {
            if (!NewEffect()) {
                ConsolePrintf("ERROR (LoadEffectTable): Effect defined before LIST");
                return nullptr;
            }
        } else if (OneOf(*key, kEffectKeys)) {
            if (!current_) {
                ConsolePrintf("ERROR (LoadEffectTable): %.*s without effect", static_cast<int>(key->size()),
                              key->data());
                return nullptr;
            }
            EffectKey(*key, *current_);
        } else if (OneOf(*key, kPowerKeys)) {
            if (!current_ || !current_->power) {
                ConsolePrintf("ERROR (LoadEffectTable): %.*s without power", static_cast<int>(key->size()),
                              key->data());
                return nullptr;
            }
            PowerKey(*key, *current_, *current_->power);
        }
    }
    if (!table_) ConsolePrintf("ERROR (LoadEffectTable): Could not get list");
    return std::move(table_);
}

}  // namespace

std::unique_ptr<EffectTable> LoadEffectTable(std::string_view path, uint16_t scenarioId) {
    return EffectLoader(scenarioId).Load(path);
}

}  // namespace vantor
