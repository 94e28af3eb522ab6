// Experience for kills and the levels it brings.
#include <algorithm>
#include <limits>

#include "world/combat/combat.h"
#include "world/combat/combat_rules.h"
#include "world/turn/status.h"

namespace vantor::combat {
namespace {

template <class T>
T Clamped(int64_t v) {
    return static_cast<T>(std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <class T>
void Raise(T& field, int64_t by) {
    field = Clamped<T>(int64_t{field} + by);
}

// The damage bonus is signed but kept in the definition's unsigned word.
void RaiseSignedWord(uint16_t& field, int64_t by) {
    field = static_cast<uint16_t>(Clamped<int16_t>(int64_t{static_cast<int16_t>(field)} + by));
}

// Spell points a level adds: a share of the class's spell attribute.
int64_t SpellPointGain(const CGPC& pc, const CGClassDef& cls) {
    const int64_t percent = cls.spMod2 ? cls.spMod2 : 100;
    if (cls.spAttrib == 1) return percent * pc.intel / 100;
    if (cls.spAttrib == 2) return percent * pc.wis / 100;
    return 0;
}

// Adds the share and checks for a level; what goes wrong is reported.
void GiveShare(GameState& s, GameIO& io, CGPC& pc, int64_t share) {
    pc.xp = Clamped<int32_t>(int64_t{pc.xp} + share);
    if (pc.classId == 0)
        io.Printf("WARNING (ApplyXP): Could not check level up (no class)");
    else if (!CheckLevelUp(s, io, pc))
        io.Printf("Error (ApplyXP): Could not check level up");
}

}  // namespace

void ApplyXP(GameState& s, GameIO& io, int64_t amount) {
    if (s.Config().verbosity == 1) io.Printf("--EXP.+%.2d", Clamped<int32_t>(amount));
    CGPC* pc = s.character.pc.get();
    if (!pc) {
        io.Printf("Error (ApplyXP): Missing PC object param");
        return;
    }
    // Until parties exist the active character is the whole party and gets
    // all of it.
    const int members = 1;
    const std::optional<int64_t> share = ExperienceShare(amount, members);
    if (!share) {
        io.Printf("Error (ApplyXP): Invalid party size %d", members);
        return;
    }
    GiveShare(s, io, *pc, *share);
    turn::UpdateStatusBar(s, io);
}

bool CheckLevelUp(GameState& s, GameIO& io, CGPC& pc) {
    const CGClassDef* cls = s.tables.classes ? s.tables.classes->Find(pc.classId) : nullptr;
    if (!cls) {
        io.Printf("ERROR (CheckLevelUp): Could not get class %d", pc.classId);
        return false;
    }
    if (pc.level == std::numeric_limits<int32_t>::max()) return true;
    if (pc.xp < LevelThreshold(cls->entryValue, pc.level, cls->levelType == 1)) return true;

    const int64_t level = int64_t{pc.level} + 1;
    pc.level = static_cast<int32_t>(level);
    CGCreatureDef& def = *pc.creatureDef;
    // Hit points are signed 16-bit values in play, the maximum as well.
    def.hp = static_cast<uint16_t>(Clamped<int16_t>(int64_t{def.hp} + cls->lvlHp));
    if (pc.creature)
        pc.creature->hp = static_cast<uint16_t>(
            Clamped<int16_t>(int64_t{static_cast<int16_t>(pc.creature->hp)} + cls->lvlHp));
    if (GainApplies(level, cls->plAc)) {
        Raise(pc.baseAc, cls->lvlAc);
        Raise(def.ac, cls->lvlAc);
    }
    if (GainApplies(level, cls->plAb)) {
        Raise(pc.baseAb, cls->lvlAb);
        Raise(def.ab, cls->lvlAb);
    }
    if (GainApplies(level, cls->plDdb)) {
        Raise(pc.baseDdb, cls->lvlDdb);
        RaiseSignedWord(def.dmgBonus, cls->lvlDdb);
    }
    uint16_t* saves[3] = {&def.saveRef, &def.saveFort, &def.saveWill};
    for (int i = 0; i < 3; ++i)
        if (GainApplies(level, cls->plSaves[i])) Raise(*saves[i], cls->lvlSaves[i]);
    Raise(pc.baseDice, cls->lvlDice);
    Raise(def.dmgDice, cls->lvlDice);
    Raise(pc.baseSides, cls->lvlSides);
    Raise(def.dmgSides, cls->lvlSides);
    const int64_t sp = SpellPointGain(pc, *cls);
    Raise(pc.spMax, sp);
    Raise(pc.sp, sp);

    turn::UpdateStatusBar(s, io);
    io.Printf("You have reached level %d!", pc.level);
    io.WaitForKey();
    return true;
}

}  // namespace vantor::combat
