// The object map of the current map: for every square the stack of map objects
// standing there (top first: the one looked at, got, boarded or collided with)
// and the square's trigger identifier.
//
// Objects are named by kind (1 creature, 2 vehicle, 3 location, 4 item) and
// their identifier in that kind's object list of the map, never by address,
// so the map's object lists can grow and be reloaded without touching this.
// Stack elements live in a pool addressed 1..capacity; a pool position is the
// handle callers keep for an element.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vantor {

// Highest object kind that can stand on a square.
constexpr uint16_t kMaxMapObjectKind = 4;
// Pool positions are 16-bit links; 0 means none.
constexpr int kMaxObjectMapPool = 65535;
// The pool never grows by more than this at once.
constexpr int kMaxObjectMapGrowth = 256;

struct CGObjectMapElement {
    uint16_t kind = 0;
    uint16_t object = 0;
    uint16_t next = 0;  // pool position of the element below, 0 at the bottom
    uint8_t flags = 0;  // copied from the object's definition when placed
};

// What a removal unlinked: its pool position (0 when nothing matched; the
// position is empty afterwards when the element was freed) and how far below
// the top it stood.
struct CGObjectMapRemoved {
    uint16_t position = 0;
    int depth = 0;
};

// One entry of a saved stack order, top first.
struct CGObjectMapOrderEntry {
    uint16_t kind = 0;
    uint16_t object = 0;
    uint8_t flags = 0;
};

struct CGObjectMapSize {
    int16_t width = 0;
    int16_t height = 0;
};

class CGObjectMap {
public:
    CGObjectMap() = default;
    CGObjectMap(const CGObjectMap&) = delete;
    CGObjectMap& operator=(const CGObjectMap&) = delete;

    // Empty stacks and no triggers on width x height squares (1..32767 each),
    // and an element pool of initialCapacity (0..65535) positions that grows by
    // that much, at least 1 and at most 256, when full. Replaces what was held
    // before; on failure the map is left as it was.
    bool Init(int width, int height, int initialCapacity);

    // A new unlinked element (next 0, flags 0) in the lowest free pool
    // position; 0 for a kind outside 1..4, object 0, or a full pool.
    uint16_t AddElement(uint16_t kind, uint16_t object);
    // Puts the pool element on top of the square's stack. Fails outside the
    // map, for an empty position, and for an element already in some stack.
    bool Push(int x, int y, uint16_t position);
    // AddElement then Push; gives the position, or 0 with the pool unchanged.
    uint16_t PushNew(int x, int y, uint16_t kind, uint16_t object);

    // Unlinks the top element and gives its position; with `free` the
    // element also leaves the pool. 0 for an empty square or outside the map.
    uint16_t PopTop(int x, int y, bool free);
    // Unlinks the element at that pool position from the square's stack.
    CGObjectMapRemoved RemoveElement(int x, int y, uint16_t position, bool free);
    // Unlinks the first element from the top with that object and kind
    // (kind 0 matches any kind).
    CGObjectMapRemoved RemoveObject(int x, int y, uint16_t kind, uint16_t object, bool free);
    // Moves the first element from the top with that object and kind (0: any)
    // to the top of its stack, keeping its flags; false when it is not there.
    bool MoveToTop(int x, int y, uint16_t kind, uint16_t object);
    // Brings the listed objects (top first) to the top of the square's stack
    // in that order and gives them the listed flags; the rest keep their
    // order below. Fails without changing anything when an entry is missing,
    // named twice or has kind 0.
    bool RestoreStackOrder(int x, int y, std::span<const CGObjectMapOrderEntry> topFirst);
    // Changes the flags of a pool element; false for an empty position.
    bool SetFlags(uint16_t position, uint8_t flags);

    // The top element when its kind matches (0: any); none for an empty
    // square or outside the map. Valid until that element leaves the pool.
    const CGObjectMapElement* GetTop(int x, int y, uint16_t kind) const;
    uint16_t GetTopPosition(int x, int y) const;
    // The pool element at that position when its kind matches (0: any).
    const CGObjectMapElement* GetElement(uint16_t position, uint16_t kind) const;
    // As GetElement, but the element also leaves the pool and is given back
    // as a copy. An element still in a stack is not taken.
    std::optional<CGObjectMapElement> TakeElement(uint16_t position, uint16_t kind);
    // True for a square with nothing on it, false outside the map.
    bool IsEmpty(int x, int y) const;

    // Marks every square of the rectangle with corners (x1, y1) and (x2, y2),
    // in either order, with the trigger; x2 < 0 means x1 only, y2 < 0 means
    // y1 only. Fails, marking nothing, when a corner lies outside the map.
    bool SetTriggerRect(uint16_t trigger, int x1, int y1, int x2, int y2);
    // 0 outside the map or for an unmarked square.
    uint16_t GetTrigger(int x, int y) const;
    void ClearTriggers();

    CGObjectMapSize GetSize() const { return {width_, height_}; }
    int GetPoolCapacity() const { return static_cast<int>(pool_.size()); }
    int GetGrowth() const { return growth_; }

private:
    struct Cell {
        uint16_t head = 0;
        uint16_t trigger = 0;
    };
    struct Slot {
        CGObjectMapElement element;
        bool linked = false;  // in some square's stack
    };

    bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Cell& CellAt(int x, int y) { return cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_]; }
    const Cell& CellAt(int x, int y) const {
        return cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_];
    }
    Slot* SlotAt(uint16_t position) const;
    // Unlinks the element standing `depth` below the top whose predecessor is
    // `prev` (0 for the top) and frees it on request.
    CGObjectMapRemoved Unlink(Cell& cell, uint16_t prev, uint16_t position, int depth, bool free);
    void LinkOnTop(Cell& cell, uint16_t position);
    // Position of the first element from the top matching object and kind
    // (0: any), with its predecessor and depth; position 0 when absent.
    CGObjectMapRemoved Find(const Cell& cell, uint16_t kind, uint16_t object, uint16_t* prev) const;
    void FreeSlot(uint16_t position);

    std::vector<Cell> cells_;  // row-major: (x, y) is x + y * width
    std::vector<std::unique_ptr<Slot>> pool_;  // position p is pool_[p - 1]
    // Every slot below this index is in use, so filling a large pool does not
    // rescan it from the start for each element.
    size_t firstFree_ = 0;
    int16_t width_ = 0;
    int16_t height_ = 0;
    int growth_ = 0;
};

}  // namespace vantor
