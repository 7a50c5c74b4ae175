#include "support/box_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vantel {
namespace {

struct BoxKey {
    std::int32_t i, j, k;
    bool operator==(const BoxKey&) const = default;
    bool operator<(const BoxKey& o) const { return std::tie(i, j, k) < std::tie(o.i, o.j, o.k); }
};

struct SpreadHash {
    std::size_t operator()(const BoxKey& b) const {
        return static_cast<std::size_t>(b.i) * 73856093u ^ static_cast<std::size_t>(b.j) * 19349663u ^
               static_cast<std::size_t>(b.k) * 83492791u;
    }
};

// Every box on one probe run: each look-up has to pass over the others.
struct OneHash {
    std::size_t operator()(const BoxKey&) const { return 7; }
};

struct Tagged {
    int id = 0;
    int payload = 0;
};

std::vector<int> ids_of(const std::vector<Tagged>& list) {
    std::vector<int> ids;
    for (const Tagged& e : list) ids.push_back(e.id);
    return ids;
}

// Runs random adds and removals on the table and on a map of lists doing
// list[i] = back(), pop_back(); after each step the box touched, and at the
// end every box, must hold the same entries in the same order. AHEAD has the
// table ask for the block of each growth before it grows.
template <typename Hash>
void agrees_with_lists(int boxes, int steps, unsigned seed, bool ahead = false) {
    BoxTable<BoxKey, Tagged, Hash> table;
    if (ahead) table.grow_ahead();
    std::map<BoxKey, std::vector<Tagged>> lists;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick_box(0, boxes - 1);
    int next_id = 1;
    const auto box_at = [](int n) { return BoxKey{n % 5 - 2, (n / 5) % 7 - 3, n / 35}; };
    const auto same = [&](const BoxKey& b, const std::string& when) {
        typename BoxTable<BoxKey, Tagged, Hash>::Entries found;
        const auto it = lists.find(b);
        ASSERT_EQ(table.find(b, found), it != lists.end()) << when;
        if (it == lists.end()) return;
        std::vector<int> got;
        for (std::size_t i = 0; i < found.size(); ++i) got.push_back(found[i].id);
        EXPECT_EQ(got, ids_of(it->second)) << when;
        std::vector<int> visited;
        table.visit(b, [&](const Tagged& e) { visited.push_back(e.id); });
        EXPECT_EQ(visited, ids_of(it->second)) << when;
        EXPECT_EQ(table.holds_any(b), !it->second.empty()) << when;
    };
    for (int step = 0; step < steps; ++step) {
        const BoxKey b = box_at(pick_box(random));
        std::vector<Tagged>& list = lists[b];
        typename BoxTable<BoxKey, Tagged, Hash>::Entries found;
        if (list.empty() || random() % 3 != 0) {
            const Tagged e{next_id, next_id * 3};
            ++next_id;
            table.add(b, e);
            list.push_back(e);
        } else {
            const std::size_t at = random() % list.size();
            ASSERT_TRUE(table.find(b, found));
            found.remove_at(at);
            list[at] = list.back();
            list.pop_back();
        }
        same(b, "step " + std::to_string(step));
    }
    for (int n = 0; n < boxes + 10; ++n) same(box_at(n), "box " + std::to_string(n));
}

TEST(BoxTable, EntriesAreThoseAListPerBoxHolds) {
    // Few boxes: long lists, emptied and filled again; many boxes: growth
    // while entries are held; one hash: every look-up probes past the others.
    agrees_with_lists<SpreadHash>(6, 4000, 1);
    agrees_with_lists<SpreadHash>(3000, 20000, 2);
    agrees_with_lists<OneHash>(200, 3000, 3);
}

TEST(BoxTable, GrowingAheadKeepsTheEntries) {
    // Enough boxes for blocks asked for ahead (of huge-page size) to be
    // taken by several growths; few boxes, where none is asked for.
    agrees_with_lists<SpreadHash>(120000, 200000, 4, true);
    agrees_with_lists<SpreadHash>(3000, 20000, 5, true);
}

TEST(BoxTable, ABlockAskedForAheadGivesWayToAnotherSize) {
    // Past three eighths of 65,536 slots the table has asked for the block of
    // 131,072; a reserve wants another size, and a move takes the table on.
    BoxTable<BoxKey, Tagged, SpreadHash> table;
    table.grow_ahead();
    const auto box_at = [](int n) { return BoxKey{n % 100, n / 100, 1}; };
    for (int n = 0; n < 30000; ++n) table.add(box_at(n), Tagged{n, 0});
    table.reserve(300000);
    for (int n = 30000; n < 40000; ++n) table.add(box_at(n), Tagged{n, 0});
    BoxTable<BoxKey, Tagged, SpreadHash> moved(std::move(table));
    for (int n = 40000; n < 200000; ++n) moved.add(box_at(n), Tagged{n, 0});
    for (int n = 0; n < 200000; n += 7) {
        BoxTable<BoxKey, Tagged, SpreadHash>::Entries found;
        ASSERT_TRUE(moved.find(box_at(n), found)) << "box " << n;
        ASSERT_EQ(found.size(), 1u) << "box " << n;
        EXPECT_EQ(found[0].id, n) << "box " << n;
    }
}

TEST(BoxTable, EntriesChangedInPlaceStayChanged) {
    BoxTable<BoxKey, Tagged, SpreadHash> table;
    const BoxKey b{1, 2, 3};
    for (int id = 1; id <= 3; ++id) table.add(b, Tagged{id, 0});
    BoxTable<BoxKey, Tagged, SpreadHash>::Entries found;
    ASSERT_TRUE(table.find(b, found));
    found[0].payload = 10;
    found[2].payload = 30;
    std::vector<int> payloads;
    table.visit(b, [&](const Tagged& e) { payloads.push_back(e.payload); });
    EXPECT_EQ(payloads, (std::vector<int>{10, 0, 30}));
    table.clear();
    EXPECT_FALSE(table.find(b, found));
    EXPECT_TRUE(table.no_boxes());
}

}  // namespace
}  // namespace vantel
