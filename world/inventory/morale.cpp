/*
 * Keeps a character's morale as a total in the record, optionally split into category counters
 * whose sum must equal that total. Add raises one category and the total together. Use spends a
 * percentage of the total as a bonus and then calls Update, which cuts the categories down until
 * their sum matches the lower total. Point-counter modifiers are a separate list of consumable
 * bonuses: they are merged by group when added and drained per kind when used. AttackRollBonus
 * combines one morale use with the AB modifiers.
 */
#include "world/inventory/morale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantor::inventory {
namespace {

// The record keeps the total unsigned; a total that went below 0 counts as 0.
int64_t Total(const CGPC& pc) { return std::max<int64_t>(static_cast<int32_t>(pc.moraleTotal), 0); }

// The sum is kept in int64_t so that many uint16_t categories cannot overflow it.
int64_t Sum(const std::vector<uint16_t>& categories) {
    int64_t sum = 0;
    for (const uint16_t c : categories) sum += c;
    return sum;
}

}  // namespace

// A function-local static built from the struct's default member values on first call.
const CPCMorale& MoraleRules() {
    static const CPCMorale rules;
    return rules;
}

int CPCMorale::Use(CGPC& pc, GameIO& io) const {
    const int64_t total = Total(pc);
    if (total <= 0) return 0;
    // The bonus is percentage percent of the total, truncated. With the default 10, a total of 57
    // gives 5.7, so 5; a total of 7 gives 0.7, so 0, which is raised to 1 so that any positive
    // total yields at least a point.
    int64_t bonus = static_cast<int64_t>(percentage * static_cast<double>(total) * 0.01);
    if (bonus <= 0) {
        bonus = 1;
    } else if (maxBonus > 0) {
        bonus = std::min<int64_t>(bonus, maxBonus);
    }
    // maxBonus caps only a computed bonus; the final min keeps the bonus within what the total
    // holds.
    bonus = std::min(bonus, total);
    pc.moraleTotal = static_cast<uint32_t>(total - bonus);
    Update(pc, io);
    return static_cast<int>(bonus);
}

bool CPCMorale::Add(CGPC& pc, GameIO& io, int category, int amount, int cap) const {
    if (amount < 1) {
        io.Printf("ERROR (CPCMorale::Add): Amount must be 1 or greater (given: %d)", amount);
        return false;
    }
    // The category count is the existing list's size when that list is present and nonempty;
    // otherwise it is the rules' categories, but at least 1.
    const int count = pc.moraleCategories && !pc.moraleCategories->empty()
                          ? static_cast<int>(pc.moraleCategories->size())
                          : std::max(categories, 1);
    if (category < 0 || category >= count) {
        io.Printf("ERROR (CPCMorale::Add): Category out of range (selection %d, range 0-%d)", category, count - 1);
        return false;
    }
    // The list is created lazily, all zeros, the first time a category is added.
    if (!pc.moraleCategories || pc.moraleCategories->empty())
        pc.moraleCategories = std::vector<uint16_t>(static_cast<size_t>(count), 0);
    uint16_t& points = (*pc.moraleCategories)[static_cast<size_t>(category)];
    // The addition is limited so that the category stays within uint16_t: points 65530 with amount
    // 10 adds 5.
    int64_t added = std::min<int64_t>(amount, UINT16_MAX - points);
    // With a cap, a category already at or over it is refused; otherwise the addition stops at the
    // cap. Cap 20, points 15 and amount 10 adds 5.
    if (cap > 0) {
        if (points >= cap) return false;
        added = std::min<int64_t>(added, cap - points);
    }
    if (added <= 0) return false;
    points = static_cast<uint16_t>(points + added);
    // The total rises by the same amount, capped at INT32_MAX because Total reads the stored value
    // as signed.
    pc.moraleTotal = static_cast<uint32_t>(std::min<int64_t>(Total(pc) + added, INT32_MAX));
    io.Printf("You have gained %d points of morale (category %d)", static_cast<int>(added), category);
    return true;
}

void CPCMorale::Update(CGPC& pc, GameIO& io) const {
    int64_t total = Total(pc);
    pc.moraleTotal = static_cast<uint32_t>(total);
    if (!pc.moraleCategories) return;
    std::vector<uint16_t>& cats = *pc.moraleCategories;
    const int64_t sum = Sum(cats);
    // When the categories sum to less than the total, the categories are kept and the total is
    // lowered to their sum.
    if (sum < total) {
        io.Printf("ERROR (CPCMorale::Update): Categories less than total; resetting total");
        pc.moraleTotal = static_cast<uint32_t>(sum);
        return;
    }
    if (sum == total) return;
    // Example: categories {6, 4} with total 5 give sum 10, excess 5 and share 0.5, so the cuts are
    // llround(3)=3 and llround(2)=2, leaving {3, 2} and excess 0.
    int64_t excess = sum - total;
    // Each category gives up its share of the excess first. The share is a
    // fraction: in whole numbers it would always be 1 and empty every category.
    const double share = 1.0 - static_cast<double>(total) / static_cast<double>(sum);
    for (uint16_t& c : cats) {
        if (excess <= 0) break;
        if (c == 0) continue;
        int64_t cut = std::llround(share * c);
        // Each cut is at least one point, but never more than the remaining excess or the
        // category's own points.
        cut = std::min<int64_t>({std::max<int64_t>(cut, 1), excess, c});
        c = static_cast<uint16_t>(c - cut);
        excess -= cut;
    }
    // What rounding left over: a point at a time, in list order.
    for (bool took = true; excess > 0 && took;) {
        took = false;
        for (uint16_t& c : cats) {
            if (excess <= 0) break;
            if (c == 0) continue;
            --c;
            --excess;
            took = true;
        }
    }
    if (excess > 0) {
        io.Printf("ERROR (CPCMorale::Update): Could not reduce category morale to match total; resetting total to 0");
        pc.moraleTotal = 0;
    }
}

std::string CPCMorale::Display(const CGPC& pc) const {
    const int64_t total = Total(pc);
    std::string text = "Morale: " + std::to_string(total);
    // Categories are listed only for a positive total: total 5 with {3, 2} gives "Morale: 5 (3
    // 2)".
    if (total > 0 && pc.moraleCategories && !pc.moraleCategories->empty()) {
        const char* sep = " (";
        for (const uint16_t c : *pc.moraleCategories) {
            text += sep + std::to_string(c);
            sep = " ";
        }
        text += ")";
    }
    return text;
}

void AddPointCounterMod(CPointCounterModList& list, const CPointCounterMod& mod) {
    // Group 0 never merges and is always appended. The first modifier with the same group decides
    // everything: the new one replaces it or is dropped, and is never appended.
    if (mod.group != 0) {
        for (CPointCounterMod& old : list) {
            if (old.group != mod.group) continue;
            if (mod.useMax > old.useMax ||
                (mod.useMax == old.useMax && std::abs(int{mod.points}) > std::abs(int{old.points})))
                old = mod;
            return;
        }
    }
    list.push_back(mod);
}

int UsePointCounterMods(CPointCounterModList& list, uint8_t kind) {
    int used = 0;
    for (CPointCounterMod& mod : list) {
        // An ALL modifier applies to every kind except AC.
        const bool applies = mod.target == kind || (mod.target == kPCMAll && kind != kPCMAc);
        if (!applies) continue;
        const int pool = mod.points;
        // One use takes at most useMax, or the whole pool when useMax is 0. Points -7 with useMax
        // 3 takes -3 and leaves -4; points 5 with useMax 0 takes 5 and leaves 0.
        const int most = mod.useMax ? mod.useMax : std::abs(pool);
        const int take = pool < 0 ? -std::min(-pool, most) : std::min(pool, most);
        mod.points = static_cast<int16_t>(pool - take);
        used += take;
    }
    // Only emptied modifiers that applied to this kind are removed; zero-point modifiers of other
    // kinds stay in the list.
    std::erase_if(list, [&](const CPointCounterMod& mod) {
        return mod.points == 0 && (mod.target == kind || (mod.target == kPCMAll && kind != kPCMAc));
    });
    return used;
}

int AttackRollBonus(CGPC& pc, GameIO& io) {
    // Morale is spent on every call, whether or not the character has any modifiers.
    int bonus = MoraleRules().Use(pc, io);
    if (pc.pointCounterMods) bonus += UsePointCounterMods(*pc.pointCounterMods, kPCMAb);
    return bonus;
}

}  // namespace vantor::inventory
