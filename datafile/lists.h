// The engine's small list types. None of them owns the records it points to:
// whoever fills a list frees its records before destroying it; a list frees
// only its own slots or nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

// Capacities come from data files; anything beyond this is a broken or hostile
// file, refused before a byte is allocated.
constexpr int kMaxListCapacity = 1000000;
inline bool IsValidListCapacity(long long n) { return n >= 0 && n <= kMaxListCapacity; }
// "No position" for the searches of CVPIList.
constexpr int kNoPosition = -1;

// Pointer list addressed 1..capacity. The identifier lists of the data files
// store each record at the position equal to its identifier.
class CVPList {
public:
    // All slots empty. A negative or oversized capacity fails and leaves the
    // list as it was.
    bool Init(int capacity);
    // Fails for a position outside 1..capacity.
    bool SetAt(int position, void* record);
    // Prints an error for a position outside 1..capacity and gives null.
    void* Get(int position) const;
    // Stores the record in the lowest empty position; fails when full.
    bool AddFirstFree(void* record, int* position);
    // As AddFirstFree, but a full list grows by `grow` (>= 1) slots and the
    // record goes to the first new one.
    bool AddGrow(void* record, int* position, int grow);
    // Exactly `capacity` slots: those that still fit are kept, new ones empty.
    bool Resize(int capacity);
    int CountUsed() const;
    int GetCapacity() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<void*> slots_;
};

// Slot list of (record, 16-bit key) pairs addressed 0..capacity-1, with a
// fill cursor (next index) that wraps to the start index, and a one-entry
// cache of the last lookup by key.
class CVPIList {
public:
    // Failures write LastErrorText and leave the list as it was.
    bool Init(int capacity, int startIndex);
    bool SetAt(int index, int16_t key, void* record);
    // Stores at the next index, which then moves on and wraps to the start
    // index; loaders use it to keep file order.
    bool Append(int16_t key, void* record);
    // Stores in the first empty slot from the next index on, inspecting at
    // most capacity - start index slots.
    bool AddFree(int16_t key, void* record);
    // First position whose key matches, or kNoPosition.
    int FindPos(int16_t key) const;
    // Record of the first slot with the key; repeated lookups of one key are
    // served from the cache.
    void* Get(int16_t key);
    void* GetAt(int index) const;
    int16_t GetKeyAt(int index) const;
    // Empties the slot (the record is not freed).
    bool RemoveAt(int index);
    // First match from startPosition towards the end / towards 0.
    int FindForward(int16_t key, int startPosition) const;
    int FindBackward(int16_t key, int startPosition) const;
    // n more empty slots at the end; existing slots keep their positions.
    bool Grow(int n);
    int GetCapacity() const { return static_cast<int>(slots_.size()); }
    int GetStartIndex() const { return startIndex_; }
    int GetNextIndex() const { return nextIndex_; }

private:
    bool InRange(int index) const { return index >= 0 && index < GetCapacity(); }
    void AdvanceNext();
    void ClearCache();

    std::vector<void*> slots_;
    std::vector<int16_t> keys_;
    int startIndex_ = 0;
    int nextIndex_ = 0;
    void* cachedRecord_ = nullptr;
    int16_t cachedKey_ = 0;
};

// Record and 16-bit key per position, addressed 1..capacity; the key carries a
// record kind rather than an identifier.
class CVPKeyList {
public:
    bool Init(int capacity);
    bool SetAt(int position, void* record, int16_t key);
    bool AddFirstFree(void* record, int16_t key, int* position);
    int16_t GetKeyAt(int position) const;
    void* GetAt(int position) const;
    int GetCapacity() const { return static_cast<int>(slots_.size()); }

private:
    bool InRange(int position) const { return position >= 1 && position <= GetCapacity(); }

    std::vector<void*> slots_;
    std::vector<int16_t> keys_;
};

// Singly linked list of record pointers.
class CVPLinkedList {
public:
    struct Node {
        void* record = nullptr;
        std::unique_ptr<Node> next;
        Node* Next() const { return next.get(); }
    };

    CVPLinkedList() = default;
    CVPLinkedList(const CVPLinkedList&) = delete;
    CVPLinkedList& operator=(const CVPLinkedList&) = delete;
    ~CVPLinkedList() { Clear(); }

    bool AddHead(void* record);
    // Inserts after `after` (a node of this list), or at the head when it is
    // null; the old successor follows the new node. `added` receives the new
    // node so callers can keep appending in order.
    bool AddPos(void* record, Node* after, Node** added = nullptr);
    // Record of the n-th node from 0; null outside the list.
    void* GetAt(int n) const;
    // Unlinks the n-th node (n <= 0: the head) and returns its record.
    void* TakeAt(int n);
    // Frees every node, not the records.
    void Clear();
    Node* GetHead() const { return head_.get(); }
    int Count() const;

private:
    std::unique_ptr<Node> head_;
};

// Singly linked list of (16-bit key, record) nodes, appended at the tail.
class CVPILinkedList {
public:
    struct Node {
        int16_t key = 0;
        void* record = nullptr;
        std::unique_ptr<Node> next;
        Node* Next() const { return next.get(); }
    };

    CVPILinkedList() = default;
    CVPILinkedList(const CVPILinkedList&) = delete;
    CVPILinkedList& operator=(const CVPILinkedList&) = delete;
    ~CVPILinkedList() { Clear(); }

    bool Add(int16_t key, void* record);
    // Unlinks the first node with the key and returns its record; null when
    // absent.
    void* Take(int16_t key);
    void Clear();
    Node* GetHead() const { return head_.get(); }
    int Count() const;

private:
    std::unique_ptr<Node> head_;
};

}  // namespace vantor
