// Feeds arbitrary bytes to the effects table loader (DATA1/effects.dat) and
// to the complex spell loader (the same bytes as DATA1/cspells.dat). The root
// holds script1.dat, so "PSCRIPT: 1" loads a power script and other numbers
// take the could-not-load path. Every loaded record must sit under its own
// identifier, and a MULTI list must resolve through GetEffectByGID.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "fuzz/fuzz_root.h"
#include "scenario/complex_spells.h"
#include "scenario/effects.h"

namespace {

std::filesystem::path g_data;

void CheckEffects(const vantor::EffectTable& table) {
    for (int id = 1; id <= table.Capacity(); ++id) {
        vantor::CGEffect* e = table.Get(id);
        if (!e) continue;
        if (e->id != id) abort();
        if (e->power && e->multi) abort();  // one replaces the other
        if (e->power && (e->effectType != vantor::kEffectPower || e->power->effectId != id)) abort();
        if (e->multi) {
            if (e->effectType != vantor::kEffectMulti || e->multi->Count() > vantor::kMaxMultiEffects) abort();
            for (const uint16_t gid : e->multi->Values())
                if (gid != id && vantor::GetEffectByGID(*e, gid, table) != table.Get(gid)) abort();
        }
        if (vantor::GetEffectByGID(*e, static_cast<uint16_t>(id), table) != e) abort();
    }
    if (table.Get(0) || table.Get(table.Capacity() + 1)) abort();
}

void CheckSpells(const vantor::CSpellList& spells) {
    std::vector<uint16_t> known;
    for (int id = 1; id <= spells.Capacity(); ++id) {
        const vantor::CGCSpell* s = spells.Get(id);
        if (!s) continue;
        if (s->id != id) abort();
        if (known.size() < 64) known.push_back(static_cast<uint16_t>(id));
    }
    // Names from the file are printed as data.
    vantor::ListAffordableSpells(spells, known, 255);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    fuzz::WriteFuzzFile(g_data / "script1.dat", "SCRIPT: 2\n1 NOOP\n2 Message \"burn\"\nEND\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "effects.dat", data, size);
    fuzz::WriteFuzzFile(g_data / "cspells.dat", data, size);

    if (const auto table = vantor::LoadEffectTable("DATA1\\effects.dat", 1)) CheckEffects(*table);
    if (const auto spells = vantor::LoadCSpellList(1)) CheckSpells(*spells);
    return 0;
}
