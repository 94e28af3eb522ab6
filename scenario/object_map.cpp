/*
 * Keeps, for each square of a width-by-height grid, a linked stack of elements held in a pool of
 * separately allocated slots. The links are 16-bit pool positions (1-based, 0 for none), and the
 * same positions are the handles callers keep. Each cell holds the position of its top element and
 * its trigger, and each element holds the position of the element below it. Elements enter the
 * pool through AddElement or PushNew, join stacks through LinkOnTop, leave them through Unlink,
 * and leave the pool through FreeSlot. Before Init the grid is 0 by 0, so every square lookup
 * fails.
 */
#include "scenario/object_map.h"

#include <algorithm>
#include <new>

namespace vantor {

namespace {

constexpr int kMaxMapSide = 32767;  // widths and heights are signed 16-bit

// Kind 0 acts as a wildcard; because AddElement never stores kind 0, a nonzero request matches
// only that exact kind.
bool MatchesKind(const CGObjectMapElement& e, uint16_t kind) { return kind == 0 || e.kind == kind; }

}  // namespace

bool CGObjectMap::Init(int width, int height, int initialCapacity) {
    if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide) return false;
    if (initialCapacity < 0 || initialCapacity > kMaxObjectMapPool) return false;
    try {
        // Both vectors are built in locals and swapped in only after both allocations succeed, so
        // a bad_alloc leaves the old grid and pool in place. The old contents are destroyed with
        // the locals, which voids every position handed out before.
        std::vector<Cell> cells(static_cast<size_t>(width) * static_cast<size_t>(height));
        std::vector<std::unique_ptr<Slot>> pool(static_cast<size_t>(initialCapacity));
        cells_.swap(cells);
        pool_.swap(pool);
        firstFree_ = 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The casts are exact because the sides were checked to 1..32767. The growth below is the
    // initial capacity clamped to 1..256: 0 gives 1, 100 gives 100, and 1000 gives 256.
    width_ = static_cast<int16_t>(width);
    height_ = static_cast<int16_t>(height);
    // An empty initial pool must still be able to grow.
    growth_ = std::clamp(initialCapacity, 1, kMaxObjectMapGrowth);
    return true;
}

CGObjectMap::Slot* CGObjectMap::SlotAt(uint16_t position) const {
    // A position is usable only when it lies in 1..size and its slot is allocated; position 0,
    // positions past the pool and freed slots all give nullptr.
    if (position == 0 || position > pool_.size()) return nullptr;
    return pool_[position - 1].get();
}

void CGObjectMap::FreeSlot(uint16_t position) {
    // Callers pass an in-range position. The emptied slot becomes reusable, and lowering
    // firstFree_ keeps every index below it occupied.
    pool_[position - 1].reset();
    firstFree_ = std::min(firstFree_, static_cast<size_t>(position - 1));
}

uint16_t CGObjectMap::AddElement(uint16_t kind, uint16_t object) {
    if (kind == 0 || kind > kMaxMapObjectKind || object == 0) return 0;
    try {
        // The slot is allocated before the search and growth, so a bad_alloc here or in resize
        // ends in the catch and the new slot is released.
        auto slot = std::make_unique<Slot>();
        slot->element.kind = kind;
        slot->element.object = object;
        auto freeSlot = std::find(pool_.begin() + static_cast<std::ptrdiff_t>(firstFree_), pool_.end(), nullptr);
        if (freeSlot == pool_.end()) {
            // Positions are 16-bit links, so the pool stops at 65535.
            const size_t room = static_cast<size_t>(kMaxObjectMapPool) - pool_.size();
            const size_t grow = std::min(static_cast<size_t>(growth_), room);
            if (grow == 0) return 0;
            // Example: a full pool of 10 with growth 4 becomes 14 slots, the element goes to index
            // 10, and position 11 is returned. At 65535 slots room is 0 and nothing is added.
            pool_.resize(pool_.size() + grow);
            freeSlot = pool_.end() - static_cast<std::ptrdiff_t>(grow);
        }
        *freeSlot = std::move(slot);
        // Index plus one is both the element's 1-based position and the next index to search from.
        firstFree_ = static_cast<size_t>(freeSlot - pool_.begin()) + 1;
        return static_cast<uint16_t>(firstFree_);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void CGObjectMap::LinkOnTop(Cell& cell, uint16_t position) {
    // Precondition: an allocated, unlinked slot. The element points at the old head (0 on an empty
    // square) and becomes the head.
    Slot* slot = pool_[position - 1].get();
    slot->element.next = cell.head;
    slot->linked = true;
    cell.head = position;
}

bool CGObjectMap::Push(int x, int y, uint16_t position) {
    if (!InMap(x, y)) return false;
    const Slot* slot = SlotAt(position);
    // An element linked twice would join two stacks or loop one forever.
    if (!slot || slot->linked) return false;
    LinkOnTop(CellAt(x, y), position);
    return true;
}

uint16_t CGObjectMap::PushNew(int x, int y, uint16_t kind, uint16_t object) {
    // The square is checked before AddElement, so an off-map call adds nothing to the pool.
    if (!InMap(x, y)) return 0;
    const uint16_t position = AddElement(kind, object);
    if (position == 0) return 0;
    LinkOnTop(CellAt(x, y), position);
    return position;
}

CGObjectMapRemoved CGObjectMap::Unlink(Cell& cell, uint16_t prev, uint16_t position, int depth,
                                       bool free) {
    Slot* slot = pool_[position - 1].get();
    // With prev 0 the element is the head, so the head moves down; otherwise its predecessor skips
    // over it. Clearing next and linked lets the element be pushed again.
    if (prev == 0)
        cell.head = slot->element.next;
    else
        pool_[prev - 1]->element.next = slot->element.next;
    slot->element.next = 0;
    slot->linked = false;
    if (free) FreeSlot(position);
    return {position, depth};
}

uint16_t CGObjectMap::PopTop(int x, int y, bool free) {
    if (!InMap(x, y)) return 0;
    Cell& cell = CellAt(x, y);
    if (cell.head == 0) return 0;
    return Unlink(cell, 0, cell.head, 0, free).position;
}

CGObjectMapRemoved CGObjectMap::RemoveElement(int x, int y, uint16_t position, bool free) {
    if (!InMap(x, y) || position == 0) return {};
    Cell& cell = CellAt(x, y);
    uint16_t prev = 0;
    int depth = 0;
    // Walks from the top, tracking the predecessor and depth. For the stack 5, then 3, then 8,
    // removing 8 gives prev 3 and depth 2. A position that is not in this square's stack changes
    // nothing.
    for (uint16_t p = cell.head; p != 0; prev = p, p = pool_[p - 1]->element.next, ++depth) {
        if (p == position) return Unlink(cell, prev, p, depth, free);
    }
    return {};
}

CGObjectMapRemoved CGObjectMap::Find(const Cell& cell, uint16_t kind, uint16_t object,
                                     uint16_t* prev) const {
    *prev = 0;
    // Object 0 never matches, because AddElement refuses it. prev stays at the element checked
    // just before the match, or 0 when the match is the head.
    int depth = 0;
    for (uint16_t p = cell.head; p != 0; ++depth) {
        const CGObjectMapElement& e = pool_[p - 1]->element;
        if (e.object == object && MatchesKind(e, kind)) return {p, depth};
        *prev = p;
        p = e.next;
    }
    return {};
}

CGObjectMapRemoved CGObjectMap::RemoveObject(int x, int y, uint16_t kind, uint16_t object, bool free) {
    if (!InMap(x, y)) return {};
    Cell& cell = CellAt(x, y);
    uint16_t prev = 0;
    const CGObjectMapRemoved found = Find(cell, kind, object, &prev);
    if (found.position == 0) return {};
    return Unlink(cell, prev, found.position, found.depth, free);
}

bool CGObjectMap::MoveToTop(int x, int y, uint16_t kind, uint16_t object) {
    if (!InMap(x, y)) return false;
    Cell& cell = CellAt(x, y);
    uint16_t prev = 0;
    const CGObjectMapRemoved found = Find(cell, kind, object, &prev);
    if (found.position == 0) return false;
    // At depth 0 the stack stays as it is. Otherwise the element is unlinked without freeing,
    // which keeps its slot and flags, and relinked on top.
    if (found.depth > 0) {
        Unlink(cell, prev, found.position, found.depth, false);
        LinkOnTop(cell, found.position);
    }
    return true;
}

bool CGObjectMap::RestoreStackOrder(int x, int y, std::span<const CGObjectMapOrderEntry> topFirst) {
    if (!InMap(x, y)) return false;
    Cell& cell = CellAt(x, y);
    // Check everything first so a bad save changes no stack.
    for (size_t i = 0; i < topFirst.size(); ++i) {
        const CGObjectMapOrderEntry& entry = topFirst[i];
        // Kind 0 would be read by Find as any kind, so an entry could match an element of another
        // kind.
        if (entry.kind == 0) return false;
        for (size_t j = 0; j < i; ++j)
            if (topFirst[j].kind == entry.kind && topFirst[j].object == entry.object) return false;
        uint16_t prev = 0;
        // Find only reads, so failing at any entry leaves the stack unchanged.
        if (Find(cell, entry.kind, entry.object, &prev).position == 0) return false;
    }
    // Moving each to the top from the last one up leaves them in list order.
    for (size_t i = topFirst.size(); i-- > 0;) {
        const CGObjectMapOrderEntry& entry = topFirst[i];
        // Example: entries A, B on the stack C, B, A: moving B gives B, C, A, then moving A gives
        // A, B, C. Every move succeeds because every entry was found above, and each leaves its
        // element at the head, where the flags are set. An empty list returns true and changes
        // nothing.
        MoveToTop(x, y, entry.kind, entry.object);
        pool_[cell.head - 1]->element.flags = entry.flags;
    }
    return true;
}

bool CGObjectMap::SetFlags(uint16_t position, uint8_t flags) {
    Slot* slot = SlotAt(position);
    if (!slot) return false;
    slot->element.flags = flags;
    return true;
}

const CGObjectMapElement* CGObjectMap::GetTop(int x, int y, uint16_t kind) const {
    const uint16_t head = GetTopPosition(x, y);
    if (head == 0) return nullptr;
    const CGObjectMapElement& e = pool_[head - 1]->element;
    // A top element of another kind gives nullptr even though the square is occupied; lower
    // elements are not searched.
    return MatchesKind(e, kind) ? &e : nullptr;
}

uint16_t CGObjectMap::GetTopPosition(int x, int y) const {
    return InMap(x, y) ? CellAt(x, y).head : 0;
}

const CGObjectMapElement* CGObjectMap::GetElement(uint16_t position, uint16_t kind) const {
    const Slot* slot = SlotAt(position);
    if (!slot || !MatchesKind(slot->element, kind)) return nullptr;
    return &slot->element;
}

std::optional<CGObjectMapElement> CGObjectMap::TakeElement(uint16_t position, uint16_t kind) {
    const Slot* slot = SlotAt(position);
    // Taking a linked element would leave its stack pointing at nothing.
    if (!slot || slot->linked || !MatchesKind(slot->element, kind)) return std::nullopt;
    // The copy is made before FreeSlot destroys the slot it lives in.
    const CGObjectMapElement copy = slot->element;
    FreeSlot(position);
    return copy;
}

bool CGObjectMap::IsEmpty(int x, int y) const { return InMap(x, y) && CellAt(x, y).head == 0; }

bool CGObjectMap::SetTriggerRect(uint16_t trigger, int x1, int y1, int x2, int y2) {
    if (!InMap(x1, y1)) return false;
    // A negative second coordinate stands for the first, so only the upper bounds remain to be
    // checked for it.
    if (x2 < 0) x2 = x1;
    if (y2 < 0) y2 = y1;
    if (x2 >= width_ || y2 >= height_) return false;
    // Corners given the wrong way round still mean the same rectangle.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) CellAt(x, y).trigger = trigger;
    return true;
}

uint16_t CGObjectMap::GetTrigger(int x, int y) const { return InMap(x, y) ? CellAt(x, y).trigger : 0; }

void CGObjectMap::ClearTriggers() {
    for (Cell& cell : cells_) cell.trigger = 0;
}

}  // namespace vantor
