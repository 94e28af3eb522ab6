/*
 * Keeps sounds in a fixed-capacity slot list keyed by sound ID. The list holds raw pointers, and
 * sounds_ owns the CSound objects, so an alias is one more slot with the same pointer.
 * LoadCreateSoundSet fills the set from the data file. Removal and destruction first empty every
 * slot that points at a sound and only then release it, so no slot outlives its sound.
 */
#include "sound/sound_set.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/text_data_file.h"

namespace vantor {

namespace {

// The list keys are signed 16-bit; IDs above 32767 keep their bits.
int16_t Key(uint16_t id) { return static_cast<int16_t>(id); }

}  // namespace

// Slots are walked in order, so each sound is met first at its lowest slot; its later alias slots
// are emptied there, and the sound is released only once.
CSoundSet::~CSoundSet() {
    for (int i = 0; i < list_.GetCapacity(); ++i) {
        auto* sound = static_cast<CSound*>(list_.GetAt(i));
        if (!sound) continue;
        for (int j = i + 1; j < list_.GetCapacity(); ++j) {
            if (list_.GetAt(j) == sound && !list_.RemoveAt(j))
                ConsolePrintf("ERROR (DeleteSoundSet): Could not remove alias at list pos %d", j);
        }
        list_.RemoveAt(i);
        Release(sound);
    }
}

bool CSoundSet::Init(int capacity) { return list_.Init(capacity, 0); }

bool CSoundSet::Add(uint16_t id, std::unique_ptr<CSound> sound) {
    // On failure the sound is destroyed with the parameter. sounds_ gains an entry only once a
    // slot holds the pointer, so it owns exactly the sounds that have a slot.
    if (!sound || !list_.AddFree(Key(id), sound.get())) return false;
    sounds_.push_back(std::move(sound));
    return true;
}

bool CSoundSet::AddAlias(uint16_t alias, CSound* target) {
    // The alias adds no owner, so the sound is still released just once.
    return target && list_.AddFree(Key(alias), target);
}

CSound* CSoundSet::Get(uint16_t id) { return static_cast<CSound*>(list_.Get(Key(id))); }

bool CSoundSet::Remove(uint16_t id) {
    const int pos = list_.FindPos(Key(id));
    auto* sound = pos == kNoPosition ? nullptr : static_cast<CSound*>(list_.GetAt(pos));
    if (!sound) return false;
    // Aliases must not keep a sound that is gone.
    for (int i = 0; i < list_.GetCapacity(); ++i)
        if (list_.GetAt(i) == sound) list_.RemoveAt(i);
    Release(sound);
    return true;
}

void CSoundSet::Release(CSound* sound) {
    // Erasing the owning pointer runs ~CSound, which resets and closes the sound's voice.
    std::erase_if(sounds_, [sound](const std::unique_ptr<CSound>& s) { return s.get() == sound; });
}

std::unique_ptr<CSoundSet> LoadCreateSoundSet(std::string_view directory, std::string_view fileName) {
    ConsoleDebugPrintf("Loading sound definitions");
    const std::string dir(directory);
    std::string path;
    if (!JoinEnginePath(dir, fileName, path)) return nullptr;
    CTextDataFile file;
    if (!file.Open(path)) return nullptr;

    // Returning drops the set, which releases what was loaded so far.
    std::unique_ptr<CSoundSet> set;
    // A wave that cannot be loaded is reported and left out, with its
    // aliases, so that one bad file does not silence the whole set.
    std::vector<uint16_t> leftOut;
    // Without an SS: key the set stays null and none is returned. A second SS: replaces the set
    // and drops every sound loaded before it.
    while (const auto key = file.NextKey()) {
        if (*key == "SS:") {
            const auto capacity = file.ReadInt();
            set = std::make_unique<CSoundSet>();
            if (!capacity || !set->Init(*capacity)) return nullptr;
        } else if (*key == "S:") {
            if (!set) return nullptr;
            const auto first = file.ReadUShort();
            if (!first) continue;
            uint16_t last = *first;
            if (const auto word = file.ReadWord()) last = static_cast<uint16_t>(AtoiValue(*word));
            // The counter is 32-bit so that a last ID of 65535 ends the loop instead of wrapping.
            // For example, S: 10 12 loads 10.wav, 11.wav and 12.wav.
            for (uint32_t id = *first; id <= last; ++id) {
                std::string wave;
                if (!JoinEnginePath(dir, std::to_string(id) + ".wav", wave)) return nullptr;
                auto sound = LoadSound(wave, static_cast<uint16_t>(id));
                if (!sound) {
                    ConsolePrintf("ERROR (LoadCreateSoundSet): Could not load %s; sound %u left out", wave.c_str(),
                                  static_cast<unsigned>(id));
                    leftOut.push_back(static_cast<uint16_t>(id));
                    continue;
                }
                // A failed Add ends the whole load, which drops the set and every sound in it.
                if (!set->Add(static_cast<uint16_t>(id), std::move(sound))) return nullptr;
            }
        } else if (*key == "ALIAS:") {
            if (!set) {
                ConsolePrintf("ERROR (LoadCreateSoundSet, Alias): The soundset has not been created");
                return nullptr;
            }
            const auto alias = file.ReadInt();
            const auto target = alias ? file.ReadInt() : std::nullopt;
            if (!target) {
                ConsolePrintf("ERROR (LoadCreateSoundSet, Alias): Argument underrun");
                return nullptr;
            }
            CSound* sound = GetSound(set.get(), static_cast<uint16_t>(*target));
            // An alias of a left-out wave is skipped quietly. Any other missing target fails the
            // load, including ID 0, since GetSound gives none for it.
            if (!sound && std::ranges::find(leftOut, static_cast<uint16_t>(*target)) != leftOut.end()) continue;
            if (!sound) {
                ConsolePrintf("ERROR (LoadCreateSoundSet, Alias): Could not get target %d for alias %d", *target,
                              *alias);
                return nullptr;
            }
            if (!set->AddAlias(static_cast<uint16_t>(*alias), sound)) {
                ConsolePrintf("ERROR (LoadCreateSoundSet, Alias): Could not add object for alias %d", *alias);
                return nullptr;
            }
        }
    }
    return set;
}

std::unique_ptr<CSoundSet> LoadSoundSetForScenario(uint16_t scenarioId) {
    return LoadCreateSoundSet("DATA" + std::to_string(scenarioId), "SSET.dat");
}

void DeleteSoundSet(std::unique_ptr<CSoundSet> set) { set.reset(); }

bool PlaySoundByID(CSoundSet* set, uint16_t id, int mode) {
    if (id == 0) return true;
    CSound* sound = GetSound(set, id);
    // The log lines carry the requested ID, so a play through an alias is logged under the alias.
    return sound && sound->Play(mode, id);
}

CSound* GetSound(CSoundSet* set, uint16_t id) { return set && id != 0 ? set->Get(id) : nullptr; }

bool RemoveSound(CSoundSet* set, uint16_t id) { return set && id != 0 && set->Remove(id); }

}  // namespace vantor
