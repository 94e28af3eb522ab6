// Treasure awards: applying a treasure table hands items to the character,
// or into a target container, with what does not fit put in cargo or on the
// ground. The extended tables (treasureex.dat and a container's own table)
// roll each entry (IND) or draw one (SELECT) and may nest sub-tables; the
// simple tables of treasure.dat are used when no extended list is loaded.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::treasure {

// Who receives the award decides what is said.
enum TreasureMode : int {
    kTreasurePlain = 0,
    kTreasureReport = 1,  // as plain, but an empty result is reported
    kTreasureKill = 2,
    kTreasureContainer = 3,
};

// Sub-tables nest at most this deep ...
constexpr int kMaxTableDepth = 64;
// ... and one award applies at most this many sub-tables in all, so a table
// that names itself many times over cannot run for ever.
constexpr int64_t kMaxSubTableApplications = 10000;

// What one award gathers while its tables are applied.
struct TreasureTally {
    int64_t gold = 0;  // currency units found (shown after a kill)
    bool nothingGained = true;
    int64_t subTables = 0;  // sub-table applications so far
};

// Where container mode puts the items: the contents and their capacity (a
// weight in shown units when weight counts, a number of units otherwise).
struct TreasureTarget {
    CGInventory* contents = nullptr;
    int64_t capacity = 0;
};

// The award of a table (by identifier) or of an own table (a container's):
// extended tables when the extended list is loaded or an own table is given,
// otherwise the simple table of that identifier. False on an error (reported);
// what was added before it stays.
bool GiveTreasure(GameState& s, GameIO& io, uint16_t tableId, const CGTreasureTableEx* own, int mode,
                  TreasureTarget target = {});

// The simple table of that identifier, into the character's inventory.
bool ApplyTreasure(GameState& s, GameIO& io, uint16_t tableId, int mode);

// One extended table (the own one, else the identifier's) at a nesting
// depth, adding to the tally.
bool ApplyTreasureTableEx(GameState& s, GameIO& io, int depth, uint16_t tableId, const CGTreasureTableEx* own,
                          int mode, TreasureTally* tally, TreasureTarget target = {});

}  // namespace vantor::treasure
