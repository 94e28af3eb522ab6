// A scenario's sound set: sounds numbered by 16-bit sound IDs, read from
// SSET.dat. Each ID names the wave file "<directory>\<ID>.wav"; aliases let
// several IDs share one sound.
//
// SSET.dat keys (other keys are skipped; comments as in every data file):
//   SS: <capacity>          creates the set; must come first
//   S: <first> [<last>]     loads first.wav .. last.wav (last < first: none);
//                           a wave that cannot be loaded is reported and left out
//   ALIAS: <alias> <target> the target's sound also answers to the alias
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datafile/lists.h"
#include "sound/sound.h"

namespace vantor {

class CSoundSet {
public:
    CSoundSet() = default;
    // Releases every sound once, in slot order (see DeleteSoundSet).
    ~CSoundSet();
    CSoundSet(const CSoundSet&) = delete;
    CSoundSet& operator=(const CSoundSet&) = delete;

    bool Init(int capacity);
    // Takes the sound and stores it under the ID; false when the set is full.
    bool Add(uint16_t id, std::unique_ptr<CSound> sound);
    // Stores a sound of this set under one more ID.
    bool AddAlias(uint16_t alias, CSound* target);
    // None for an ID that is not in the set.
    CSound* Get(uint16_t id);
    // Empties the ID's slot and every other slot holding the same sound, then
    // releases the sound. False when the ID is not in the set.
    bool Remove(uint16_t id);

    // The slots: records are CSound pointers owned by the set.
    const CVPIList& List() const { return list_; }

private:
    void Release(CSound* sound);

    CVPIList list_;
    std::vector<std::unique_ptr<CSound>> sounds_;
};

// Reads "<directory>\<fileName>". None when the file is missing (silently) or
// the load fails; a failed load releases every sound it had loaded. Waves
// that cannot be loaded are named on the console and the rest of the set
// loads; aliases of such a wave are left out with it.
std::unique_ptr<CSoundSet> LoadCreateSoundSet(std::string_view directory, std::string_view fileName);
// "DATA<n>\SSET.dat".
std::unique_ptr<CSoundSet> LoadSoundSetForScenario(uint16_t scenarioId);
void DeleteSoundSet(std::unique_ptr<CSoundSet> set);

// ID 0 succeeds without a sound; no set or an unknown ID fails.
bool PlaySoundByID(CSoundSet* set, uint16_t id, int mode);
// None for no set, ID 0 or an unknown ID.
CSound* GetSound(CSoundSet* set, uint16_t id);
// Removes the ID and releases its sound; its aliases go with it.
bool RemoveSound(CSoundSet* set, uint16_t id);

}  // namespace vantor
