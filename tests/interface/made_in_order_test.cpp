// Tests of the runs that keep the records a read makes: every entry comes
// back as it was set, across page-like breaks of the pointer step, changes
// of the other words, gaps filled, an entry set again and many blocks.
#include "interface/reader/made_in_order.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vantel::reader {
namespace {

using Entry = MadeInOrder::Entry;

bool same(const Entry& a, const Entry& b) {
    return a.pointer == b.pointer && a.first_word == b.first_word && a.second_word == b.second_word;
}

// Every entry of MADE against EXPECTED (index 0 for number 1), looked up in
// order, backwards, and alternating between two distant numbers.
void expect_entries(const MadeInOrder& made, const std::vector<Entry>& expected) {
    ASSERT_EQ(made.size(), expected.size());
    const std::size_t n = expected.size();
    for (std::size_t k = 1; k <= n; ++k) EXPECT_TRUE(same(made.at(k), expected[k - 1])) << "number " << k;
    for (std::size_t k = n; k >= 1; --k) EXPECT_TRUE(same(made.at(k), expected[k - 1])) << "number " << k;
    for (std::size_t k = 1; k + 981 <= n; k += 7) {
        EXPECT_TRUE(same(made.at(k + 981), expected[k + 980])) << "number " << k + 981;
        EXPECT_TRUE(same(made.at(k), expected[k - 1])) << "number " << k;
    }
}

TEST(MadeInOrder, EntriesComeBackAsTheyWereSet) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
    };
    std::vector<Case> cases;
    {
        // Records of 30 words, 546 to a page of 16,384: the step breaks at each page.
        Case c{"pointers that step evenly within pages", {}};
        int pointer = 6;
        for (int k = 0; k < 5000; ++k) {
            if (k > 0 && k % 546 == 0) pointer += 16384 - 546 * 30;
            c.entries.push_back({pointer, 24, 4});
            pointer += 30;
        }
        cases.push_back(c);
    }
    {
        Case c{"the type and node count changing, a step of zero", {}};
        for (int k = 0; k < 1500; ++k) c.entries.push_back({1000 + 20 * k, k < 700 ? 24 : 15, k < 700 ? 4 : 2});
        for (int k = 0; k < 40; ++k) c.entries.push_back({77, 15, 2});
        cases.push_back(c);
    }
    {
        Case c{"no two pointers stepping alike", {}};
        int pointer = 1;
        for (int k = 0; k < 1200; ++k) c.entries.push_back({pointer += 1 + k % 5, 0, 0});
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MadeInOrder made;
        for (std::size_t k = 0; k < c.entries.size(); ++k) made.put(k + 1, c.entries[k], {});
        expect_entries(made, c.entries);
    }
}

TEST(MadeInOrder, GapsAreFilledAndAnEntrySetAgainIsReplaced) {
    const Entry fill{-1, 0, 0};
    MadeInOrder made;
    std::vector<Entry> expected;
    for (int k = 1; k <= 600; ++k) {
        made.put(static_cast<std::size_t>(k), {10 * k, 0, 0}, fill);
        expected.push_back({10 * k, 0, 0});
    }
    // Numbers 601-699 are not made.
    made.put(700, {7000, 0, 0}, fill);
    expected.resize(699, fill);
    expected.push_back({7000, 0, 0});
    // One entry in the middle of a run, and the first, set again.
    made.put(300, {5, 1, 2}, fill);
    expected[299] = {5, 1, 2};
    made.put(1, {3, 0, 0}, fill);
    expected[0] = {3, 0, 0};
    expect_entries(made, expected);

    made.clear();
    EXPECT_EQ(made.size(), 0U);
    made.put(1, {42, 0, 0}, fill);
    expect_entries(made, {{42, 0, 0}});
}

}  // namespace
}  // namespace vantel::reader
