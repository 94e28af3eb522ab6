/*
 * Unit tests for the pointer lists. CVPList holds records in positions counted from 1. CVPIList
 * holds keyed slots counted from 0, with a start index, a next-index cursor for Append and
 * AddFree, and a cached answer for Get. CVPKeyList holds records with keys in positions counted
 * from 1. The two linked lists are also covered. The records are addresses in g_records, so every
 * check compares pointer identity. Error output is read through ConsoleCapture or LastErrorText.
 */
#include "datafile/lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/last_error.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// Distinct records to store; the lists never dereference them.
int g_records[8];
// Each index gives a distinct address, so a match with R(i) shows which record a slot holds.
void* R(int i) { return &g_records[i]; }

TEST(CVPList, PositionsAreOneBasedAndOutOfRangeGetsPrint) {
    ConsoleCapture console;
    CVPList list;
    EXPECT_EQ(list.GetCapacity(), 0);
    ASSERT_TRUE(list.Init(5));
    struct Case {
        int position;
        bool ok;
    };
    // Only positions 1 to 5 are accepted. Position 0, 6, -1 and INT_MIN are refused without
    // printing, and both accepted writes store R(1).
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{6, false},
                         Case{-1, false}, Case{INT_MIN, false}}) {
        EXPECT_EQ(list.SetAt(c.position, R(1)), c.ok) << c.position;
    }
    EXPECT_EQ(list.Get(5), R(1));
    EXPECT_EQ(list.Get(1), R(1));
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(6), nullptr);
    EXPECT_EQ(list.Get(INT_MIN), nullptr);
    // Only Get prints, and it reports the position minus one: 0 gives -1 and 6 gives 5. INT_MIN
    // gives -2147483649, so the subtraction is done in a wider type and does not wrap. An empty
    // slot in range prints nothing.
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (CVPList::Get): Position out of range: -1",
                                      "ERROR (CVPList::Get): Position out of range: 5",
                                      "ERROR (CVPList::Get): Position out of range: -2147483649"}));
    // Two slots hold records, positions 1 and 5.
    EXPECT_EQ(list.CountUsed(), 2);
}

TEST(CVPList, AddFirstFreeAndAddGrow) {
    CVPList list;
    int pos = 0;
    // A list that was never initialised has no free slot.
    EXPECT_FALSE(list.AddFirstFree(R(0), &pos));  // no slots at all
    ASSERT_TRUE(list.Init(2));
    ASSERT_TRUE(list.SetAt(2, R(2)));
    EXPECT_TRUE(list.AddFirstFree(R(1), &pos));
    EXPECT_EQ(pos, 1);
    // Once the list is full, AddFirstFree fails. AddGrow with a growth of 0 also fails and leaves
    // the capacity at 2.
    EXPECT_FALSE(list.AddFirstFree(R(3), &pos));
    EXPECT_FALSE(list.AddGrow(R(3), &pos, 0));
    EXPECT_EQ(list.GetCapacity(), 2);

    // Growing by 3 takes the capacity from 2 to 5 and places the record in the first new slot,
    // position 3, keeping slots 1 and 2.
    ASSERT_TRUE(list.AddGrow(R(3), &pos, 3));
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(list.Get(1), R(1));
    EXPECT_EQ(list.Get(2), R(2));
    EXPECT_EQ(list.Get(3), R(3));
    EXPECT_EQ(list.Get(4), nullptr);
    // With room left, AddGrow does not grow.
    ASSERT_TRUE(list.AddGrow(R(4), &pos, 3));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(list.GetCapacity(), 5);
    // An empty list grows from nothing.
    CVPList empty;
    ASSERT_TRUE(empty.AddGrow(R(5), &pos, 1));
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(empty.Get(1), R(5));
}

TEST(CVPList, ResizeKeepsWhatFits) {
    CVPList list;
    ASSERT_TRUE(list.Init(3));
    list.SetAt(1, R(1));
    list.SetAt(3, R(3));
    // Shrinking to 2 drops the record at position 3, so growing back to 4 leaves that slot empty.
    ASSERT_TRUE(list.Resize(2));
    EXPECT_EQ(list.CountUsed(), 1);
    ASSERT_TRUE(list.Resize(4));
    EXPECT_EQ(list.Get(1), R(1));
    EXPECT_EQ(list.Get(3), nullptr);  // dropped by the shrink, empty after the growth
    EXPECT_EQ(list.CountUsed(), 1);
}

TEST(CVPList, HostileSizesAreRefusedAndChangeNothing) {
    CVPList list;
    ASSERT_TRUE(list.Init(2));
    list.SetAt(1, R(1));
    list.SetAt(2, R(2));
    int pos = 0;
    EXPECT_FALSE(list.Init(-1));
    EXPECT_FALSE(list.Init(kMaxListCapacity + 1));
    EXPECT_FALSE(list.Resize(-5));
    EXPECT_FALSE(list.Resize(INT_MAX));
    // 2 + INT_MAX does not fit in an int, so the call is refused. The checks below show that the
    // failed calls changed neither the capacity nor the records.
    EXPECT_FALSE(list.AddGrow(R(3), &pos, INT_MAX));  // old capacity + grow overflows int
    EXPECT_FALSE(list.AddGrow(R(3), &pos, -4));
    EXPECT_EQ(list.GetCapacity(), 2);
    EXPECT_EQ(list.Get(1), R(1));
    EXPECT_EQ(list.Get(2), R(2));
    // The largest allowed capacity is itself accepted.
    EXPECT_TRUE(list.Resize(kMaxListCapacity));
}

TEST(CVPIList, AppendWrapsToTheStartIndex) {
    CVPIList list;
    ASSERT_TRUE(list.Init(4, 1));
    // The appends go to slots 1, 2 and 3 with keys 10 to 12. The fourth wraps back to the start
    // index 1, overwriting R(0) with R(3) and key 13, and leaves the next index at 2. Slot 0 is
    // never used.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.Append(static_cast<int16_t>(10 + i), R(i)));
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(1), R(3));  // the fourth append wrapped to 1, not 0
    EXPECT_EQ(list.GetKeyAt(1), 13);
    EXPECT_EQ(list.GetAt(2), R(1));
    EXPECT_EQ(list.GetAt(3), R(2));
    EXPECT_EQ(list.GetNextIndex(), 2);
}

TEST(CVPIList, Searches) {
    // Debug output is switched on, so the DBG lines are captured. The next test shows they are
    // absent with debug off.
    ConsoleCapture console(/*debug=*/true);
    CVPIList list;
    ASSERT_TRUE(list.Init(8, 0));
    list.SetAt(2, 7, R(2));
    list.SetAt(5, 7, R(5));
    list.SetAt(6, 9, R(6));
    struct Case {
        const char* what;
        int got, want;
    };
    // Keys: slot 2 holds 7, slot 5 holds 7 and slot 6 holds 9. Both searches include their start
    // slot, so forward from 2 finds 2 and backward from 7 finds 5. Starts outside 0 to 7 give no
    // position.
    const Case cases[] = {
        {"FindPos(7)", list.FindPos(7), 2},
        {"FindPos(9)", list.FindPos(9), 6},
        {"FindPos(4)", list.FindPos(4), kNoPosition},
        {"FindForward(7, 3)", list.FindForward(7, 3), 5},
        {"FindForward(7, 2)", list.FindForward(7, 2), 2},
        {"FindForward(7, 6)", list.FindForward(7, 6), kNoPosition},
        {"FindBackward(7, 4)", list.FindBackward(7, 4), 2},
        {"FindBackward(7, 7)", list.FindBackward(7, 7), 5},
        {"FindBackward(7, 1)", list.FindBackward(7, 1), kNoPosition},
        {"FindBackward(7, 8)", list.FindBackward(7, 8), kNoPosition},
        {"FindBackward(7, -1)", list.FindBackward(7, -1), kNoPosition},
        {"FindForward(7, -1)", list.FindForward(7, -1), kNoPosition},
        {"FindForward(7, 8)", list.FindForward(7, 8), kNoPosition},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // Only the forward search complains, and only as a debug line.
    EXPECT_EQ(console.Lines(), (Lines{"DBG (CVPIList::GetPosLSForward): Invalid start position -1",
                                      "DBG (CVPIList::GetPosLSForward): Invalid start position 8"}));
    CVPIList empty;
    EXPECT_EQ(empty.FindPos(0), kNoPosition);
    EXPECT_EQ(empty.Get(3), nullptr);
}

TEST(CVPIList, SearchDebugLineIsSilentWithDebugOff) {
    ConsoleCapture console;
    CVPIList list;
    ASSERT_TRUE(list.Init(2, 0));
    EXPECT_EQ(list.FindForward(1, -1), kNoPosition);
    EXPECT_TRUE(console.Lines().empty());
}

// Every write that touches the cached key must leave Get answering from the
// list as it is now.
TEST(CVPIList, CacheNeverOutlivesAWrite) {
    struct Case {
        const char* what;
        void (*write)(CVPIList&);
        void* want;  // Get(7) afterwards
    };
    // Get(7) first returns the lowest slot holding 7, which is slot 2. Removing or re-keying that
    // slot moves the answer to 5, and a key placed in front at slot 0 or slot 1 becomes the
    // answer. Eight appends from start index 1 fill slots 1 to 7 and wrap onto 1, so slot 2 holds
    // R(6).
    const Case cases[] = {
        {"RemoveAt the cached slot", [](CVPIList& l) { l.RemoveAt(2); }, R(5)},
        {"SetAt over the cached slot", [](CVPIList& l) { l.SetAt(2, 7, R(1)); }, R(1)},
        {"SetAt gives the cached slot another key", [](CVPIList& l) { l.SetAt(2, 3, R(1)); }, R(5)},
        {"SetAt puts the key in front", [](CVPIList& l) { l.SetAt(0, 7, R(0)); }, R(0)},
        {"Append wraps onto the cached slot",
         [](CVPIList& l) {
             for (int i = 0; i < 8; ++i) l.Append(7, R(6));
         },
         R(6)},
        {"AddFree stores the key in front", [](CVPIList& l) { l.AddFree(7, R(3)); }, R(3)},
        {"RemoveAt another slot keeps the answer", [](CVPIList& l) { l.RemoveAt(5); }, R(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVPIList list;
        ASSERT_TRUE(list.Init(8, 1));
        list.SetAt(2, 7, R(2));
        list.SetAt(5, 7, R(5));
        ASSERT_EQ(list.Get(7), R(2));  // now cached
        c.write(list);
        EXPECT_EQ(list.Get(7), c.want);
    }
}

TEST(CVPIList, AddFreeInspectsFromTheNextIndexAndWraps) {
    CVPIList list;
    // With a start index of 1, AddFree uses slot 1 and then skips the taken slot 2 to use slot 3.
    // The cursor then wraps back to 1.
    ASSERT_TRUE(list.Init(4, 1));
    list.SetAt(2, 20, R(2));
    ASSERT_TRUE(list.AddFree(10, R(1)));  // at 1
    ASSERT_TRUE(list.AddFree(30, R(3)));  // 2 is taken: at 3, and the index wraps
    EXPECT_EQ(list.GetAt(1), R(1));
    EXPECT_EQ(list.GetKeyAt(3), 30);
    EXPECT_EQ(list.GetNextIndex(), 1);
    // Slots 1 to 3 are now full, and the search wraps to the start index rather than to 0, so the
    // free slot 0 is not used.
    EXPECT_FALSE(list.AddFree(40, R(4)));  // slot 0 lies before the start index
    EXPECT_EQ(list.GetAt(0), nullptr);
    list.RemoveAt(2);
    ASSERT_TRUE(list.AddFree(40, R(4)));
    EXPECT_EQ(list.GetAt(2), R(4));

    CVPIList past;
    // The start index 2 equals the capacity, so there is no usable slot until Grow(2) makes slots
    // 2 and 3.
    ASSERT_TRUE(past.Init(2, 2));  // the next index starts beyond the slots
    EXPECT_FALSE(past.AddFree(1, R(1)));
    EXPECT_FALSE(past.Append(1, R(1)));
    ASSERT_TRUE(past.Grow(2));
    EXPECT_TRUE(past.AddFree(1, R(1)));
    EXPECT_EQ(past.GetAt(2), R(1));
}

TEST(CVPIList, RangesGrowAndRefusals) {
    CVPIList list;
    // The buffer is cleared so the message below can only come from this Init.
    std::strcpy(LastErrorText, "");
    EXPECT_FALSE(list.Init(-1, 0));
    EXPECT_STREQ(LastErrorText, "CVPIList::Init: Failed to create container list");
    ASSERT_TRUE(list.Init(3, 0));
    list.SetAt(1, 5, R(1));
    EXPECT_FALSE(list.Init(kMaxListCapacity + 1, 0));
    // A negative start index is refused. The growths that follow are refused as well, and none of
    // these calls changes the capacity or slot 1.
    EXPECT_FALSE(list.Init(3, -1));
    EXPECT_FALSE(list.Grow(-1));
    EXPECT_FALSE(list.Grow(INT_MAX));
    EXPECT_EQ(list.GetCapacity(), 3);
    EXPECT_EQ(list.GetAt(1), R(1));

    // Valid slots are 0 to 2. Out-of-range slots read as an empty record with key 0, and removing
    // an empty slot in range still succeeds.
    EXPECT_FALSE(list.SetAt(3, 1, R(2)));
    EXPECT_FALSE(list.SetAt(-1, 1, R(2)));
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetKeyAt(-1), 0);
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_TRUE(list.RemoveAt(0));  // already empty

    // Growing keeps the existing keys and records, and the new slots start empty with key 0.
    ASSERT_TRUE(list.Grow(2));
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(list.GetAt(1), R(1));
    EXPECT_EQ(list.GetKeyAt(1), 5);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetKeyAt(4), 0);
}

TEST(CVPKeyList, PositionsKeysAndBounds) {
    CVPKeyList list;
    // Positions run from 1 to the capacity. AddFirstFree fills 2 and then 3 with the given key,
    // and fails once the list is full. Out-of-range reads give no record and key 0.
    EXPECT_FALSE(list.Init(-3));
    ASSERT_TRUE(list.Init(3));
    int pos = 0;
    ASSERT_TRUE(list.SetAt(1, R(1), 0));
    ASSERT_TRUE(list.AddFirstFree(R(2), 1, &pos));
    EXPECT_EQ(pos, 2);
    ASSERT_TRUE(list.AddFirstFree(R(3), 1, &pos));
    EXPECT_FALSE(list.AddFirstFree(R(4), 0, &pos));
    EXPECT_FALSE(list.SetAt(0, R(4), 0));
    EXPECT_FALSE(list.SetAt(4, R(4), 0));
    EXPECT_EQ(list.GetAt(2), R(2));
    EXPECT_EQ(list.GetKeyAt(3), 1);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetKeyAt(4), 0);
}

// Walks from the head through Next to list the records in order.
std::vector<void*> Records(const CVPLinkedList& list) {
    std::vector<void*> out;
    for (auto* n = list.GetHead(); n; n = n->Next()) out.push_back(n->record);
    return out;
}

TEST(CVPLinkedList, AddPosInsertsWithoutLosingTheSuccessor) {
    ConsoleCapture console;
    CVPLinkedList list;
    CVPLinkedList::Node* first = nullptr;
    // A null node inserts at the head, and a given node inserts right after it. The optional last
    // argument receives the new node, which is how first is captured for the insert between 1 and
    // 3.
    ASSERT_TRUE(list.AddPos(R(3), nullptr));
    ASSERT_TRUE(list.AddPos(R(1), nullptr, &first));  // no node given: the head
    ASSERT_TRUE(list.AddPos(R(2), first));            // between 1 and 3
    EXPECT_EQ(Records(list), (std::vector<void*>{R(1), R(2), R(3)}));
    EXPECT_TRUE(console.Lines().empty());

    // Appending by keeping the last node.
    CVPLinkedList ordered;
    CVPLinkedList::Node* tail = nullptr;
    // Feeding each new node back in as tail places every record after the previous one.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ordered.AddPos(R(i), tail, &tail));
    EXPECT_EQ(Records(ordered), (std::vector<void*>{R(0), R(1), R(2), R(3)}));
}

TEST(CVPLinkedList, GetAtTakeAtAndClear) {
    CVPLinkedList list;
    EXPECT_EQ(list.TakeAt(0), nullptr);
    // Adding R(3) down to R(0) at the head leaves them in the order 0 to 3. GetAt counts from 0
    // and gives nothing outside the list.
    for (int i = 3; i >= 0; --i) ASSERT_TRUE(list.AddHead(R(i)));
    EXPECT_EQ(list.GetAt(0), R(0));
    EXPECT_EQ(list.GetAt(3), R(3));
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    // TakeAt unlinks and returns the record. A position past the end gives nothing and leaves the
    // list as it is.
    EXPECT_EQ(list.TakeAt(2), R(2));
    EXPECT_EQ(list.TakeAt(-5), R(0));  // n <= 0 takes the head
    EXPECT_EQ(list.TakeAt(9), nullptr);
    EXPECT_EQ(Records(list), (std::vector<void*>{R(1), R(3)}));
    EXPECT_EQ(list.TakeAt(1), R(3));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.GetHead(), nullptr);

    // A long list is freed without one stack frame per node.
    for (int i = 0; i < 200000; ++i) ASSERT_TRUE(list.AddHead(R(0)));
    EXPECT_EQ(list.Count(), 200000);
}

TEST(CVPILinkedList, AddAtTheTailTakeTheFirstMatch) {
    CVPILinkedList list;
    // Add appends at the tail, and Take removes the first node with a matching key. The two
    // records with key 1 therefore come back in the order they were added.
    EXPECT_EQ(list.Take(1), nullptr);
    ASSERT_TRUE(list.Add(1, R(1)));
    ASSERT_TRUE(list.Add(2, R(2)));
    ASSERT_TRUE(list.Add(1, R(3)));
    EXPECT_EQ(list.Take(1), R(1));
    EXPECT_EQ(list.Take(1), R(3));
    EXPECT_EQ(list.Take(1), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetHead()->key, 2);
    EXPECT_EQ(list.Take(2), R(2));
    EXPECT_EQ(list.GetHead(), nullptr);
}

}  // namespace
}  // namespace vantor
