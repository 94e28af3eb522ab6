/*
 * Tests CGObjectMap, a grid whose squares each hold a singly linked stack of elements taken from
 * one numbered pool, plus a per-square trigger value kept apart from the stacks. Each test
 * initialises a map, places elements with PushNew or AddElement plus Push, where a returned
 * position of 0 means nothing was placed, and reads stacks back top first through StackAt. The
 * cases cover removal with and without freeing the pool slot, moving an unfreed element to another
 * square, pool growth and reuse of freed positions, the 65535 position limit, bounds checks on
 * every coordinate lookup, trigger rectangles, and reordering a stack.
 */
#include "scenario/object_map.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vantor {
namespace {

using KindObject = std::pair<uint16_t, uint16_t>;
using Stack = std::vector<KindObject>;

// Kind codes shared by all tests; elsewhere kind 0 acts as "any kind" in lookups and is refused by
// AddElement.
constexpr uint16_t kCreature = 1, kVehicle = 2, kLocation = 3, kItem = 4;

// The square's stack, top first, walked the way callers walk it.
Stack StackAt(const CGObjectMap& map, int x, int y) {
    Stack out;
    // A position of 0 ends the stack; otherwise the walk follows each element's next link down
    // from the top.
    for (uint16_t p = map.GetTopPosition(x, y); p != 0;) {
        const CGObjectMapElement* e = map.GetElement(p, 0);
        // The 100-element cap turns a stack whose links loop back on themselves into a test
        // failure instead of an endless loop.
        if (!e || out.size() > 100) {
            ADD_FAILURE() << "broken stack at " << x << "," << y;
            break;
        }
        out.emplace_back(e->kind, e->object);
        p = e->next;
    }
    return out;
}

class ObjectMapTest : public ::testing::Test {
protected:
    // Every fixture test gets an 8 by 6 map whose pool starts with room for 16 elements.
    void SetUp() override { ASSERT_TRUE(map.Init(8, 6, 16)); }

    // Pushes bottom first so `topFirst` reads as the resulting stack.
    void Build(int x, int y, const Stack& topFirst) {
        for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
            ASSERT_NE(map.PushNew(x, y, it->first, it->second), 0);
    }

    CGObjectMap map;
};

TEST_F(ObjectMapTest, LastPushedIsTopAndKindFiltersTheTop) {
    EXPECT_TRUE(map.IsEmpty(2, 2));
    EXPECT_NE(map.PushNew(2, 2, kCreature, 3), 0);
    EXPECT_NE(map.PushNew(2, 2, kItem, 5), 0);
    EXPECT_FALSE(map.IsEmpty(2, 2));

    const CGObjectMapElement* top = map.GetTop(2, 2, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(KindObject(top->kind, top->object), KindObject(kItem, 5));
    EXPECT_NE(map.GetTop(2, 2, kItem), nullptr);
    EXPECT_EQ(map.GetTop(2, 2, kCreature), nullptr);  // only the top is looked at
    EXPECT_EQ(StackAt(map, 2, 2), (Stack{{kItem, 5}, {kCreature, 3}}));
    EXPECT_TRUE(map.IsEmpty(2, 3));  // neighbours untouched
}

// removedPosition is the pool position RemoveObject reports, depth is how many elements sat above
// the match (0 for the top), and left is the remaining stack, top first.
struct RemoveCase {
    uint16_t kind, object;
    uint16_t removedPosition;  // 0: nothing matches
    int depth;
    Stack left;
};

// Kind 0 matches any kind by object number alone, while a wrong kind with a present object number
// (kItem, 3) matches nothing and leaves the stack whole.
TEST_F(ObjectMapTest, RemoveObjectUnlinksFirstMatchFromTheTop) {
    // Pushed bottom first: location 1 gets position 1, creature 3 position 2,
    // item 5 position 3.
    const RemoveCase cases[] = {
        {kCreature, 3, 2, 1, {{kItem, 5}, {kLocation, 1}}},
        {0, 3, 2, 1, {{kItem, 5}, {kLocation, 1}}},
        {kItem, 5, 3, 0, {{kCreature, 3}, {kLocation, 1}}},
        {kLocation, 1, 1, 2, {{kItem, 5}, {kCreature, 3}}},
        {kItem, 3, 0, 0, {{kItem, 5}, {kCreature, 3}, {kLocation, 1}}},
        {kCreature, 9, 0, 0, {{kItem, 5}, {kCreature, 3}, {kLocation, 1}}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " object " << c.object);
        CGObjectMap m;
        // A fresh 4 by 4 map with a pool of 4 per case keeps positions 1 to 3 the same in every
        // case.
        ASSERT_TRUE(m.Init(4, 4, 4));
        for (auto [k, o] : {KindObject{kLocation, 1}, {kCreature, 3}, {kItem, 5}}) m.PushNew(1, 1, k, o);

        // The last argument false leaves the removed element in the pool, which the check below
        // relies on.
        const CGObjectMapRemoved r = m.RemoveObject(1, 1, c.kind, c.object, false);
        EXPECT_EQ(r.position, c.removedPosition);
        EXPECT_EQ(r.depth, c.depth);
        EXPECT_EQ(StackAt(m, 1, 1), c.left);
        if (c.removedPosition) {
            // Not freed: the element keeps its place in the pool, unlinked.
            const CGObjectMapElement* e = m.GetElement(c.removedPosition, 0);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->next, 0);
        }
    }
}

// RemoveElement unlinks by pool position and only from the named square; passing true frees the
// slot, so GetElement on it then returns null. PopTop returns the position it took off, or 0 once
// the square is empty.
TEST_F(ObjectMapTest, RemoveElementAndPopTopByPosition) {
    const uint16_t bottom = map.PushNew(3, 3, kLocation, 1);
    const uint16_t middle = map.PushNew(3, 3, kVehicle, 2);
    const uint16_t top = map.PushNew(3, 3, kCreature, 4);

    EXPECT_EQ(map.RemoveElement(3, 4, middle, false).position, 0);  // other square
    const CGObjectMapRemoved r = map.RemoveElement(3, 3, middle, true);
    EXPECT_EQ(r.position, middle);
    EXPECT_EQ(r.depth, 1);
    EXPECT_EQ(map.GetElement(middle, 0), nullptr);  // freed
    EXPECT_EQ(StackAt(map, 3, 3), (Stack{{kCreature, 4}, {kLocation, 1}}));
    EXPECT_EQ(map.RemoveElement(3, 3, middle, false).position, 0);  // already gone

    EXPECT_EQ(map.PopTop(3, 3, false), top);
    EXPECT_EQ(map.PopTop(3, 3, false), bottom);
    EXPECT_EQ(map.PopTop(3, 3, false), 0);
    EXPECT_TRUE(map.IsEmpty(3, 3));
}

TEST_F(ObjectMapTest, UnfreedElementMovesToAnotherSquareFreedPositionIsReused) {
    const uint16_t a = map.PushNew(0, 0, kCreature, 1);
    const uint16_t b = map.PushNew(0, 0, kCreature, 2);
    // Flags are set per pool position and travel with the element, not with the square.
    map.SetFlags(a, 0x01);

    // A creature stepping from (0, 0) to (5, 5) keeps its element and flags.
    EXPECT_EQ(map.RemoveObject(0, 0, kCreature, 1, false).position, a);
    // Push links an existing unlinked element onto a square's top, unlike PushNew, which also
    // allocates one.
    ASSERT_TRUE(map.Push(5, 5, a));
    EXPECT_EQ(map.GetTop(5, 5, kCreature)->flags, 0x01);
    EXPECT_EQ(StackAt(map, 0, 0), (Stack{{kCreature, 2}}));

    // A freed position is the next one handed out.
    EXPECT_EQ(map.PopTop(0, 0, true), b);
    // PopTop with true freed position b, so this PushNew gets b back, and its flags start at 0
    // again.
    EXPECT_EQ(map.PushNew(1, 0, kItem, 7), b);
    EXPECT_EQ(map.GetElement(b, kItem)->flags, 0);
}

// `freed` is allocated and then taken back, so its slot is empty; `loose` is allocated but not
// linked anywhere. Every refused Push must leave both squares exactly as they were, which the
// checks after the loop confirm.
TEST_F(ObjectMapTest, PushRefusesWhatWouldCorruptAStack) {
    const uint16_t linked = map.PushNew(1, 1, kCreature, 1);
    const uint16_t freed = map.AddElement(kItem, 2);
    const uint16_t loose = map.AddElement(kItem, 3);
    // TakeElement frees an unlinked element and hands back its contents.
    ASSERT_TRUE(map.TakeElement(freed, 0).has_value());

    struct Case {
        const char* what;
        int x, y;
        uint16_t position;
    } const cases[] = {
        {"position 0", 2, 2, 0},
        {"position beyond the pool", 2, 2, 17},
        {"empty position", 2, 2, freed},
        {"linked in another square", 2, 2, linked},
        {"linked in the same square (a cycle)", 1, 1, linked},
        {"outside the map", 8, 0, loose},
        {"negative coordinate", -1, 0, loose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(map.Push(c.x, c.y, c.position));
    }
    EXPECT_EQ(StackAt(map, 1, 1), (Stack{{kCreature, 1}}));
    EXPECT_TRUE(map.IsEmpty(2, 2));
    EXPECT_TRUE(map.Push(2, 2, loose));  // the loose element itself was fine
}

// Kinds outside 1 to kMaxMapObjectKind and object 0 are refused with position 0.
TEST_F(ObjectMapTest, AddElementRefusesKindsAndObjectsThatNameNothing) {
    EXPECT_EQ(map.AddElement(0, 1), 0);
    EXPECT_EQ(map.AddElement(kMaxMapObjectKind + 1, 1), 0);
    EXPECT_EQ(map.AddElement(kItem, 0), 0);
    // A PushNew outside the map must not keep a pool slot: the next AddElement still receives
    // position 1.
    EXPECT_EQ(map.PushNew(9, 9, kItem, 1), 0);  // outside: no element left behind
    EXPECT_EQ(map.AddElement(kItem, 1), 1);
}

// TakeElement refuses an element that is still linked into a stack, and one whose kind differs
// from a nonzero requested kind.
TEST_F(ObjectMapTest, TakeElementLeavesStacksIntact) {
    const uint16_t inStack = map.PushNew(4, 4, kVehicle, 1);
    const uint16_t loose = map.AddElement(kItem, 8);

    EXPECT_FALSE(map.TakeElement(inStack, 0).has_value());
    EXPECT_FALSE(map.TakeElement(loose, kCreature).has_value());
    const auto taken = map.TakeElement(loose, kItem);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->object, 8);
    EXPECT_EQ(map.GetElement(loose, 0), nullptr);
    EXPECT_EQ(StackAt(map, 4, 4), (Stack{{kVehicle, 1}}));
}

// A full pool grows by its initial capacity, capped at 256 and at least 1: 300 grows to 556, 10 to
// 20, 256 to 512, and 0 to 1.
TEST(ObjectMapPoolTest, GrowsByInitialCapacityUpTo256) {
    const struct {
        int initial, growth;
    } cases[] = {{300, 256}, {10, 10}, {256, 256}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        CGObjectMap map;
        ASSERT_TRUE(map.Init(2, 2, c.initial));
        // Positions are handed out in order starting at 1, so i elements take positions 1 through
        // i.
        for (int i = 0; i < c.initial; ++i) ASSERT_EQ(map.AddElement(kItem, 1), i + 1);
        EXPECT_EQ(map.GetPoolCapacity(), c.initial);
        EXPECT_EQ(map.AddElement(kItem, 1), c.initial + 1);
        EXPECT_EQ(map.GetPoolCapacity(), c.initial + c.growth);
    }
}

// With capacity 4, the fifth and sixth allocations grow the pool to 8. After freeing 5 and 2,
// allocation takes 2 first, then 5, and only then 7, the first position never used.
TEST(ObjectMapPoolTest, LowestFreedPositionIsReusedFirst) {
    CGObjectMap map;
    ASSERT_TRUE(map.Init(2, 2, 4));
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(map.AddElement(kItem, static_cast<uint16_t>(i)), i);
    ASSERT_TRUE(map.TakeElement(5, 0));
    ASSERT_TRUE(map.TakeElement(2, 0));
    EXPECT_EQ(map.AddElement(kCreature, 1), 2);
    EXPECT_EQ(map.AddElement(kCreature, 2), 5);
    EXPECT_EQ(map.AddElement(kCreature, 3), 7);
    EXPECT_EQ(map.GetElement(4, 0)->object, 4);  // the untouched ones keep their place
}

// Init refuses a starting capacity above kMaxObjectMapPool. From 65530, the next growth of 256
// would pass the limit, so capacity stops at exactly kMaxObjectMapPool.
TEST(ObjectMapPoolTest, PositionsStopAt65535) {
    CGObjectMap map;
    EXPECT_FALSE(map.Init(2, 2, kMaxObjectMapPool + 1));
    ASSERT_TRUE(map.Init(2, 2, kMaxObjectMapPool - 5));
    for (int i = 1; i <= kMaxObjectMapPool - 5; ++i) ASSERT_EQ(map.AddElement(kItem, 1), i);
    // The last growth is cut short at the limit instead of wrapping to 0.
    for (int i = kMaxObjectMapPool - 4; i <= kMaxObjectMapPool; ++i) ASSERT_EQ(map.AddElement(kItem, 1), i);
    EXPECT_EQ(map.GetPoolCapacity(), kMaxObjectMapPool);
    // At the limit, allocation fails with 0, and PushNew places nothing on the square.
    EXPECT_EQ(map.AddElement(kItem, 1), 0);
    EXPECT_EQ(map.PushNew(0, 0, kItem, 1), 0);
    EXPECT_TRUE(map.IsEmpty(0, 0));

    // The highest position links like any other.
    ASSERT_TRUE(map.Push(1, 1, kMaxObjectMapPool));
    ASSERT_TRUE(map.Push(1, 1, 1));
    // The top is position 1, linked over position kMaxObjectMapPool, so the highest position is
    // not read as the 0 that ends a stack.
    EXPECT_EQ(map.GetTop(1, 1, 0)->next, kMaxObjectMapPool);
}

// Every refused Init leaves the map with no squares. IsEmpty is false for a square that does not
// exist, and the trigger calls, including ClearTriggers, must cope with a map that has none.
TEST(ObjectMapInitTest, UnsetOrRefusedMapHoldsNothingAndRefusesEverything) {
    CGObjectMap map;
    for (auto [w, h, cap] : {std::tuple{0, 5, 10}, {5, 0, 10}, {-1, 5, 10}, {32768, 1, 10}, {5, 5, -1}})
        EXPECT_FALSE(map.Init(w, h, cap));
    EXPECT_EQ(map.GetSize().width, 0);
    EXPECT_EQ(map.PushNew(0, 0, kItem, 1), 0);
    EXPECT_FALSE(map.IsEmpty(0, 0));
    EXPECT_EQ(map.GetTop(0, 0, 0), nullptr);
    EXPECT_EQ(map.PopTop(0, 0, true), 0);
    EXPECT_FALSE(map.SetTriggerRect(1, 0, 0, -1, -1));
    EXPECT_EQ(map.GetTrigger(0, 0), 0);
    map.ClearTriggers();

    // A refused re-initialisation keeps the map that was there.
    ASSERT_TRUE(map.Init(3, 2, 4));
    map.PushNew(2, 1, kItem, 1);
    EXPECT_FALSE(map.Init(0, 0, 4));
    EXPECT_EQ(map.GetSize().width, 3);
    EXPECT_EQ(map.GetSize().height, 2);
    EXPECT_EQ(StackAt(map, 2, 1), (Stack{{kItem, 1}}));
}

// Every square holds one item and trigger 9 covers the whole map, so a lookup that wrapped an
// outside coordinate onto a real square would return something or change a stack. The last loop
// checks that each stack still holds exactly one element.
TEST_F(ObjectMapTest, EveryCoordinateLookupIsBoundsChecked) {
    // Fill the squares next to each probe so a wrapped index would be seen.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) map.PushNew(x, y, kItem, static_cast<uint16_t>(1 + x + y * 8));
    ASSERT_TRUE(map.SetTriggerRect(9, 0, 0, 7, 5));

    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 6}, {8, 6}, {-1, 1}, {7, -1},
                                           {100000, 0}, {0, -100000}};
    for (auto [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_FALSE(map.IsEmpty(x, y));
        EXPECT_EQ(map.GetTop(x, y, 0), nullptr);
        EXPECT_EQ(map.GetTopPosition(x, y), 0);
        EXPECT_EQ(map.GetTrigger(x, y), 0);
        EXPECT_EQ(map.PopTop(x, y, true), 0);
        EXPECT_EQ(map.RemoveObject(x, y, 0, 1, true).position, 0);
        EXPECT_EQ(map.RemoveElement(x, y, 1, true).position, 0);
        EXPECT_FALSE(map.MoveToTop(x, y, 0, 1));
        // An empty saved order is enough to reach the bounds check.
        EXPECT_FALSE(map.RestoreStackOrder(x, y, {}));
        EXPECT_EQ(map.PushNew(x, y, kItem, 99), 0);
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(StackAt(map, x, y).size(), 1u) << x << "," << y;
}

// ok is SetTriggerRect's expected result, and marked lists the squares that then read trigger 7.
// An x2 or y2 of -1 reuses the first corner's coordinate: {2, 3, -1, 5} marks column 2, rows 3 to
// 5.
struct TriggerCase {
    int x1, y1, x2, y2;
    bool ok;
    std::set<std::pair<int, int>> marked;
};

TEST_F(ObjectMapTest, TriggerRectanglesUpToTheEdges) {
    // Corners given in either order are accepted, but any corner outside the map refuses the whole
    // rectangle and marks nothing.
    const TriggerCase cases[] = {
        {2, 3, -1, 5, true, {{2, 3}, {2, 4}, {2, 5}}},
        {5, 1, 7, -1, true, {{5, 1}, {6, 1}, {7, 1}}},
        {7, 5, -1, -1, true, {{7, 5}}},
        {6, 4, 7, 5, true, {{6, 4}, {7, 4}, {6, 5}, {7, 5}}},
        {1, 2, 0, 1, true, {{0, 1}, {1, 1}, {0, 2}, {1, 2}}},  // corners swapped
        {0, 0, 8, 0, false, {}},
        {0, 0, 0, 6, false, {}},
        {-1, 0, 2, 2, false, {}},
        {0, 6, -1, -1, false, {}},
        {8, 0, -1, -1, false, {}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        // Clearing first keeps marks from earlier cases out of this case's count.
        map.ClearTriggers();
        EXPECT_EQ(map.SetTriggerRect(7, c.x1, c.y1, c.x2, c.y2), c.ok);
        std::set<std::pair<int, int>> marked;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                if (map.GetTrigger(x, y) == 7) marked.insert({x, y});
        EXPECT_EQ(marked, c.marked);
    }
}

// A trigger puts nothing on its square, popping the square's stack leaves the trigger in place,
// and ClearTriggers resets every square to 0.
TEST_F(ObjectMapTest, TriggersAreIndependentOfStacks) {
    map.PushNew(0, 0, kCreature, 1);
    ASSERT_TRUE(map.SetTriggerRect(4, 0, 0, 1, 0));
    EXPECT_TRUE(map.IsEmpty(1, 0));  // a trigger alone puts nothing on the square
    map.PopTop(0, 0, true);
    EXPECT_EQ(map.GetTrigger(0, 0), 4);
    map.ClearTriggers();
    EXPECT_EQ(map.GetTrigger(0, 0), 0);
    EXPECT_EQ(map.GetTrigger(1, 0), 0);
}

TEST_F(ObjectMapTest, MoveToTopKeepsTheRestInOrder) {
    // Pushed bottom first, the location gets position 1, the item 2, the vehicle 3 and the
    // creature 4.
    Build(2, 2, {{kCreature, 1}, {kVehicle, 1}, {kItem, 1}, {kLocation, 1}});
    // Pushed bottom first, the item at depth 2 holds position 2.
    ASSERT_NE(map.GetElement(2, kItem), nullptr);
    ASSERT_TRUE(map.SetFlags(2, 0x20));

    // MoveToTop lifts the first match to the top with its flags and keeps the others in their
    // order. It returns false when nothing on the named square matches.
    EXPECT_TRUE(map.MoveToTop(2, 2, kItem, 1));
    EXPECT_EQ(StackAt(map, 2, 2), (Stack{{kItem, 1}, {kCreature, 1}, {kVehicle, 1}, {kLocation, 1}}));
    EXPECT_EQ(map.GetTop(2, 2, kItem)->flags, 0x20);
    EXPECT_TRUE(map.MoveToTop(2, 2, 0, 1));  // already on top: kind 0 takes the top one
    EXPECT_EQ(StackAt(map, 2, 2).front(), KindObject(kItem, 1));
    EXPECT_FALSE(map.MoveToTop(2, 2, kItem, 2));
    EXPECT_FALSE(map.MoveToTop(2, 3, kItem, 1));
}

// RestoreStackOrder takes kind, object and flags entries top first. Listed elements go to the top
// in that order with the given flags, and unlisted ones stay below in their old order with their
// flags unchanged. Any bad entry refuses the whole list and leaves the stack untouched.
TEST_F(ObjectMapTest, RestoreStackOrderAppliesASavedOrderOrNothing) {
    // Set-up order: locations, items, vehicles, creatures.
    Build(4, 1, {{kCreature, 2}, {kVehicle, 1}, {kItem, 3}, {kLocation, 1}});
    const Stack placed = StackAt(map, 4, 1);

    const std::vector<CGObjectMapOrderEntry> refused[] = {
        {{kItem, 3, 0}, {kCreature, 9, 0}},  // not on the square
        {{kItem, 3, 0}, {kItem, 3, 0}},      // named twice
        {{0, 3, 0}},                         // saved orders always name the kind
    };
    for (const auto& bad : refused) {
        EXPECT_FALSE(map.RestoreStackOrder(4, 1, bad));
        EXPECT_EQ(StackAt(map, 4, 1), placed);
    }

    const CGObjectMapOrderEntry saved[] = {{kItem, 3, 0x04}, {kLocation, 1, 0x02}, {kCreature, 2, 0x01}};
    ASSERT_TRUE(map.RestoreStackOrder(4, 1, saved));
    EXPECT_EQ(StackAt(map, 4, 1), (Stack{{kItem, 3}, {kLocation, 1}, {kCreature, 2}, {kVehicle, 1}}));
    const CGObjectMapElement* e = map.GetTop(4, 1, 0);
    // The unlisted vehicle ends the stack with its flags still 0.
    for (uint8_t flags : {0x04, 0x02, 0x01, 0x00}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->flags, flags);
        e = map.GetElement(e->next, 0);
    }
}

}  // namespace
}  // namespace vantor
