/*
 * Decides whether a container on the map opens and whether dropped items survive a return to a
 * map. PreprocessGetContainer runs, in order, the container's script, its lock and key, and its
 * trap. A trap gets a disarm roll, and the trap effect runs when that roll is missed.
 * ItemListCheckSecurity rolls for each flagged ground item and collects the lost ones and the
 * containers. It then checks each container's contents through CheckContainerSecurity and removes
 * the lost ground items last.
 */
#include "world/inventory/container_security.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "console/console.h"
#include "core/random.h"
#include "world/inventory/containers.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_hooks.h"
#include "world/inventory/morale.h"
#include "world/turn/status.h"

namespace vantor::inventory {
namespace {

constexpr uint16_t kSoundDisarmed = kSoundBlip;

bool HasKey(const GameState& s, uint16_t keyDef) {
    // A key definition of 0 means no key, and a key with a quantity of zero or less does not
    // count.
    const CGItem* key = keyDef ? FindInvItem(s, keyDef) : nullptr;
    return key && key->quantity > 0;
}

int TrapSkill(const GameState& s) {
    // The traps skill is 0 without a class table or a matching class.
    const CGClassDef* cls = s.tables.classes ? s.tables.classes->Find(s.PC().classId) : nullptr;
    return cls ? cls->traps : 0;
}

bool Disarmed(GameState& s, GameIO& io, const CGPowerDef& power) {
    const std::string name = power.powerName.value_or("Trap");
    // A roll of 100 always disarms and a roll of 1 always fails. Any other roll is modified and
    // then compared with the trap power's saveType.
    const int roll = RandomInt(1, 100);
    if (roll == 100) {
        ConsoleDebugPrintf("Find/disarm trap critical success (roll=%d)", roll);
        io.Printf("%s found and disarmed! (critical success)", name.c_str());
        turn::PlayGameSound(s, io, kSoundDisarmed, 0);
        io.WaitForKey();
        return true;
    }
    if (roll == 1) {
        ConsoleDebugPrintf("Find/disarm trap critical failure (roll=%d)", roll);
        return false;
    }
    ConsoleDebugPrintf("Find/disarm trap unmodified roll=%d", roll);
    CGPC& pc = s.PC();
    // Intelligence finds it, agility disarms it.
    const int64_t modified = int64_t{roll} + AttackRollBonus(pc, io) + pc.intel / 10 +
                             int64_t{TrapSkill(s)} * (int64_t{pc.level} + 1) + pc.agi / 5;
    if (s.Config().verbosity >= 3)
        io.Printf("Find/disarm trap roll: %d  Modified: %d", roll, static_cast<int>(std::clamp<int64_t>(modified, INT32_MIN, INT32_MAX)));
    // The power's save target is the trap's difficulty.
    ConsoleDebugPrintf("Find/disarm trap roll=%d (%d)", static_cast<int>(std::clamp<int64_t>(modified, INT32_MIN, INT32_MAX)),
                       power.saveType);
    if (modified < power.saveType) return false;
    io.Printf("%s found and disarmed!", name.c_str());
    turn::PlayGameSound(s, io, kSoundDisarmed, 0);
    io.WaitForKey();
    return true;
}

int Target(GameIO& io, int mapSecurity, const CGItemDef* containerDef) {
    // A map security of 0 becomes 25 and a container security of 0 becomes 20, and each is capped
    // at 100. For example, map 0 and container 30 give a target of 55.
    int target = mapSecurity == 0 ? 25 : mapSecurity;
    if (target > 100) {
        io.Printf("WARNING (CheckItemSecurity): Invalid map target value %d, using 100", target);
        target = 100;
    }
    if (containerDef) {
        int mod = containerDef->security == 0 ? 20 : containerDef->security;
        if (mod > 100) {
            io.Printf("WARNING (CheckItemSecurity): Invalid container modifier %d, using 100", mod);
            mod = 100;
        }
        target += mod;
    }
    return target;
}

}  // namespace

int PreprocessGetContainer(GameState& s, GameIO& io, CGItem& container) {
    const CGItemDef* def = DefOf(s, container);
    if (!def) return kContainerError;
    // A script result of failed or cancelled stops and open opens. Any other result falls through
    // to the lock and trap checks.
    if (container.refType == kRefScript) {
        const int result = RunItemScript(s, io, container, container.refId2, 0, container.bParam);
        if (result == kItemScriptFailed) {
            io.Printf("ERROR (PreprocessGetContainer): Item script failed (%d)", container.refId2);
            return kContainerStop;
        }
        if (result == kItemScriptCancelled) return kContainerStop;
        if (result == kItemScriptOpen) return kContainerOpen;
    }
    const bool locked = container.refType == kRefKey;
    if (locked) {
        io.PrintfNoNewline("Locked!  ");
        // A fitting key opens the container at once, skipping any trap.
        if (HasKey(s, container.refId2)) {
            io.Printf("Unlocked with %s", s.tables.defs.Item(container.refId2)->name.c_str());
            io.WaitForKey();
            return kContainerOpen;
        }
        io.Printf("No key will fit.");
    }
    // The trap comes from refId2 only when the reference is a trap; otherwise it is the
    // definition's effect, so a locked chest can still be trapped by its definition. A trap of 0
    // means none.
    const uint16_t trap = container.refType == kRefTrap ? container.refId2 : def->effect;
    if (!trap) return locked ? kContainerStop : kContainerOpen;
    // A locked chest without its key can still be forced by accepting its trap.
    if (locked) {
        io.PrintfNoNewline("Bypass lock? ");
        if (!io.AskYesNo()) return kContainerStop;
    }
    const CGEffect* effect = s.tables.effects ? s.tables.effects->Get(trap) : nullptr;
    if (!effect) {
        io.Printf("ERROR (PreprocessGetContainer): Trap %d undefined", trap);
        return kContainerError;
    }
    if (!effect->power) {
        io.Printf("ERROR (PreprocessGetContainer): Power for trap %d undefined", trap);
        return kContainerError;
    }
    // A disarm is tried only with trap skill, or when the unskilled ChanceTest passes. A missed
    // disarm or no attempt springs the trap.
    if ((TrapSkill(s) > 0 || ChanceTest(s.Config().trapUnskilled)) && Disarmed(s, io, *effect->power))
        return kContainerOpen;
    const TrapOutcome outcome = RunTrapEffect(s, io, *effect);
    if (outcome.failed) {
        io.Printf("ERROR (PreprocessGetContainer): Effect %d failed", trap);
        return kContainerError;
    }
    turn::UpdateStatusBar(s, io);
    const CGCreature* body = s.PC().creature.get();
    // hp is read as a signed 16-bit value, so a wrapped value also counts as dead.
    const bool dead = body && static_cast<int16_t>(body->hp) <= 0;
    // Death, a stop from the effect or a zoom that started keeps the container shut; otherwise the
    // container opens after a key press.
    if (dead || outcome.stop || outcome.zoomStarted) return kContainerStop;
    io.WaitForKey();
    return kContainerOpen;
}

bool ItemSecurityKeeps(GameIO& io, int mapSecurity, const CGItemDef* containerDef, int roll) {
    // The map's SAFE or UNSAFE setting overrides the container's, and the container's overrides
    // the roll. A roll of 1 always keeps and 100 always loses. Otherwise the item is kept only
    // below the target: with a target of 55, 54 keeps and 55 loses.
    if (mapSecurity == kSecuritySafe) return true;
    if (mapSecurity == kSecurityUnsafe) return false;
    if (containerDef && containerDef->security == kSecuritySafe) return true;
    if (containerDef && containerDef->security == kSecurityUnsafe) return false;
    if (roll <= 1) return true;
    if (roll >= 100) return false;
    return roll < Target(io, mapSecurity, containerDef);
}

bool CheckItemSecurity(GameState& s, GameIO& io, CGItem& item, const CGItem* container) {
    const int mapSecurity = s.map.data ? s.map.data->security : 0;
    const CGItemDef* containerDef = container ? DefOf(s, *container) : nullptr;
    if (!ItemSecurityKeeps(io, mapSecurity, containerDef, RandomInt(1, 100))) return false;
    // Clearing the mark means a kept item is not rolled for again.
    item.itemFlags &= static_cast<uint8_t>(~kItemSecCheck);
    return true;
}

void CheckContainerSecurity(GameState& s, GameIO& io, CGItem& container) {
    CGInventory* contents = container.Contents();
    if (!contents) return;
    // Decided first, removed after: the walk never sees a list that changes.
    std::vector<uint16_t> lost;
    for (const auto& item : contents->items) {
        if (!(item->itemFlags & kItemSecCheck) || CheckItemSecurity(s, io, *item, &container)) continue;
        const CGItemDef* def = DefOf(s, *item);
        ConsoleDebugPrintf("Security check indicated removing container item %d (%s)", item->id,
                           def ? def->name.c_str() : "");
        lost.push_back(item->id);
    }
    for (const uint16_t id : lost) {
        const CGItem* item = FindInContainer(*contents, id);
        // An entry with a quantity of zero or less is removed as one unit.
        if (!item || !TakeFromContainerEntry(s, *contents, id, item->quantity > 0 ? item->quantity : 1))
            io.Printf("ERROR (CheckContainerSecurity): Could not remove item %d", id);
    }
}

void ItemListCheckSecurity(GameState& s, GameIO& io) {
    if (!s.map.items) return;
    std::vector<uint16_t> lost;
    std::vector<CGItem*> containers;
    s.map.items->ForEach([&](CGItem& item) {
        // A ground item that is lost is not queued as a container, so its contents are not rolled
        // for separately. Kept or unflagged items that hold contents are queued.
        if ((item.itemFlags & kItemSecCheck) && !CheckItemSecurity(s, io, item, nullptr)) {
            const CGItemDef* def = DefOf(s, item);
            ConsoleDebugPrintf("Security check indicated removing item %d (%s)", item.id, def ? def->name.c_str() : "");
            lost.push_back(item.id);
        } else if (item.Contents()) {
            containers.push_back(&item);
        }
    });
    // Containers are checked before any ground item is removed, so the collected pointers are used
    // while the ground list is unchanged.
    for (CGItem* container : containers) CheckContainerSecurity(s, io, *container);
    for (const uint16_t id : lost)
        if (!TakeGroundItem(s, id)) io.Printf("ERROR (ItemListCheckSecurity): Could not remove item %d", id);
}

}  // namespace vantor::inventory
