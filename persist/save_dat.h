// The game state file of a save directory, save.dat: the exit stack, light,
// food and extra-turn state, the won flag, the last border crossing, the
// terrain effect and the player's inventory order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "datafile/byte_word_lists.h"
#include "scenario/map_objects.h"

namespace vantor {

// One return point of a nested map entry; map 0 is an empty entry.
struct ExitPoint {
    uint16_t map = 0;
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const ExitPoint&) const = default;
};

// The exit stack: a push fills the first empty entry (a full stack has its
// last entry overwritten), a pop empties the highest filled one.
class ExitStack {
public:
    static constexpr int kDepth = 3;
    void Push(const ExitPoint& point);
    // The highest filled entry, now emptied; an empty point when none.
    ExitPoint Pop();
    // The current return point (highest filled), or an empty point.
    ExitPoint Top() const;
    void Clear() { entries_ = {}; }
    ExitPoint& Entry(int i) { return entries_[static_cast<size_t>(i)]; }
    const ExitPoint& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }

private:
    std::array<ExitPoint, kDepth> entries_{};
};

// Everything save.dat holds. A new record is the state before any read, so a
// load that starts from one keeps nothing of an earlier session.
struct SaveDatState {
    ExitStack exits;
    int16_t light = 0;
    int16_t lightMax = 0;
    uint8_t lightTimer = 0;
    int16_t foodRate = 0;
    int16_t foodTimer = 0;
    uint8_t xTurns = 0;
    uint8_t won = 0;
    uint8_t borderDir = 0;
    uint8_t tes = 0;
    uint16_t tesPoints = 0;
    std::array<uint8_t, 3> tesExtra{};
    std::unique_ptr<CWordList> invOrder;  // set only when the player chose an order
};

// "<dir>\save.dat".
std::string SaveDatPath(const std::string& dir);

// Writes "<dir>\save.dat" whole under a temporary name. Prints
// "ERROR (SaveGameDat): Could not open file: %s (reason)" when it cannot be written.
bool SaveGameDatFile(const std::string& dir, uint16_t scenarioId, const SaveDatState& state);

// Reads "<dir>\save.dat" into a fresh record. kMissing (nothing printed) when
// there is no file; kFailed, with a line naming the file, when it exists but
// a value does not read.
LoadStatus LoadGameDatFile(const std::string& dir, int itemDefCount, SaveDatState& state);

}  // namespace vantor
