#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/instances_fixture.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using SearchKeysTest = testing_support::InstancesFixture;

constexpr int kType = 50;

TEST_F(SearchKeysTest, EqualValuesKeepTheOrderInWhichTheyWereGiven) {
    declare(kType, 1, 0, 0, 1);
    const int a = make(kType, 1);
    const int b = make(kType, 1);
    const int c = make(kType, 1);
    CNGKEY(kType, a, 1, 5);
    CNGKEY(kType, b, 1, 5);
    CNGKEY(kType, c, 1, 3);
    int pos = 0;
    EXPECT_EQ(GPTKEY(kType, 1, 5, pos), b);
    EXPECT_EQ(pos, 3);
    int value = 0;
    EXPECT_EQ(GPTSEQ(kType, 1, 1, value), c);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(GPTSEQ(kType, 1, 2, value), a);
    pos = -7;
    EXPECT_EQ(GPTKEY(kType, 1, 2, pos), NONE());  // below every value
    EXPECT_EQ(GPTKEY(kType, 1, 4, pos), NONE());
    EXPECT_EQ(pos, -7);
    GVAKEY(kType, a, 1, value);
    EXPECT_EQ(value, 5);

    CNGKEY(kType, c, 1, 3);  // the same value: the entry stays where it is
    EXPECT_EQ(GPTSEQ(kType, 1, 1, value), c);
}

TEST_F(SearchKeysTest, NewInstancesGetOneMoreThanTheLargestLiveValue) {
    declare(kType, 0, 1, 0, 2);
    const int a = make(kType, 2);
    int value = 0;
    GVAKEY(kType, a, 2, value);
    EXPECT_EQ(value, 1);
    CNGKEY(kType, a, 2, 40);
    const int b = make(kType, 2);
    GVAKEY(kType, b, 2, value);
    EXPECT_EQ(value, 41);
    GVAKEY(kType, b, 1, value);
    EXPECT_EQ(value, 2);
}

TEST_F(SearchKeysTest, PositionsPastTheLiveEntriesAreNotFound) {
    declare(kType, 1, 0, 0, 1);
    const int a = make(kType, 1);
    const int b = make(kType, 1);
    DELDAT(kType, a);
    int value = -9;
    EXPECT_EQ(GPTSEQ(kType, 1, 2, value), NONE());  // a deleted entry sits there
    EXPECT_EQ(GPTSEQ(kType, 1, 0, value), NONE());
    EXPECT_EQ(value, -9);
    EXPECT_EQ(GPTSEQ(kType, 1, 1, value), b);
}

TEST_F(SearchKeysTest, RunsOfPointersGiveWhatThePositionsGiveOneByOne) {
    // Enough entries for several chunks of an index held in memory, re-keyed
    // at random (entries moved into the middle: chunks split unevenly) and
    // some deleted (chunks shrink and join).
    declare(kType, 1, 0, 0, 1);
    std::vector<int> made;
    for (int k = 0; k < 3000; ++k) made.push_back(make(kType, 1));
    std::mt19937 random(78);
    for (int k = 0; k < 1500; ++k) CNGKEY(kType, made[random() % made.size()], 1, static_cast<int>(random() % 4000));
    for (int k = 0; k < 400; ++k) DELDAT(kType, made[static_cast<std::size_t>(7 * k + 3)]);
    const int live = 3000 - 400;
    std::vector<int> expected(1, NONE());
    for (int pos = 1; pos <= live; ++pos) {
        int value = 0;
        expected.push_back(GPTSEQ(kType, 1, pos, value));
    }
    for (const int first : {1, 2, 700, 1023, live}) {
        for (const std::size_t size : {1u, 7u, 768u, 1025u, 5000u}) {
            std::vector<int> run(size, -7);
            for (int at = first; at <= live;) {
                const int got = GPTRUN(kType, 1, at, run);
                ASSERT_EQ(got, std::min(static_cast<int>(size), live - at + 1)) << first << " " << size;
                for (int i = 0; i < got; ++i)
                    ASSERT_EQ(run[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(at + i)])
                        << "from " << first << ", runs of " << size << ", position " << at + i;
                at += got;
            }
            EXPECT_EQ(GPTRUN(kType, 1, live + 1, run), 0);
        }
    }
}

// An index not held in memory (right after the model is opened) gives its
// runs of pointers from its pages, runs crossing the pages' ends included,
// as the index held gives them, and is not copied into memory for that.
TEST_F(SearchKeysTest, RunsOfPointersFromThePagesOfAnIndexNotHeld) {
    declare(kType, 1, 0, 0, 1);
    constexpr int kMade = 20000;  // entries on three pages
    std::vector<int> made;
    for (int k = 0; k < kMade; ++k) made.push_back(make(kType, 1));
    std::mt19937 random(91);
    for (int k = 0; k < 3000; ++k) CNGKEY(kType, made[random() % made.size()], 1, static_cast<int>(random() % 30000));
    for (int k = 0; k < 500; ++k) DELDAT(kType, made[static_cast<std::size_t>(37 * k + 5)]);
    const int live = kMade - 500;
    std::vector<int> expected(1, NONE());
    for (int pos = 1; pos <= live; ++pos) {
        int value = 0;
        expected.push_back(GPTSEQ(kType, 1, pos, value));
    }
    save_and_reopen();
    ASSERT_EQ(instances::index_memory_bytes(), 0);
    for (const int first : {1, 8190, 8192, 8193, live - 3}) {
        for (const std::size_t size : {1u, 3u, 512u, 8192u, 9000u}) {
            std::vector<int> run(size, -7);
            const int got = GPTRUN(kType, 1, first, run);
            ASSERT_EQ(got, std::min(static_cast<int>(size), live - first + 1)) << first << " " << size;
            for (int i = 0; i < got; ++i)
                ASSERT_EQ(run[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(first + i)])
                    << "from " << first << ", a run of " << size << ", position " << first + i;
        }
    }
    EXPECT_EQ(instances::index_memory_bytes(), 0);
}

TEST_F(SearchKeysTest, DeletedBlocksWaitInIndexOneByBlockSizeAndTheBestFitIsReused) {
    declare(kType, 1, 0, 0, 2);  // header of 4 words
    const int small = make(kType, 10);   // 14 words
    const int large = make(kType, 30);   // 34 words
    const int middle = make(kType, 20);  // 24 words
    const int other = make(kType, 20);   // 24 words
    const int kept = make(kType, 1);
    DELDAT(kType, large);
    DELDAT(kType, middle);
    DELDAT(kType, small);
    DELDAT(kType, other);  // before the block of the same size deleted earlier
    const auto index1 = index_entries(kType, 1);
    ASSERT_EQ(index1.size(), 5u);
    EXPECT_EQ(index1[0].second, kept);
    EXPECT_EQ(index1[1], std::pair(14, small));
    EXPECT_EQ(index1[2], std::pair(24, other));
    EXPECT_EQ(index1[3], std::pair(24, middle));
    EXPECT_EQ(index1[4], std::pair(34, large));
    // Every index keeps the deleted entries at the same positions.
    const auto index2 = index_entries(kType, 2);
    for (std::size_t i = 0; i < index1.size(); ++i) EXPECT_EQ(index2[i].second, index1[i].second);

    EXPECT_EQ(make(kType, 15), other);  // needs 19 words: the first 24-word block
    EXPECT_EQ(make(kType, 10), small);
    EXPECT_EQ(make(kType, 31), kept + 5);  // needs 35 words: larger than any, appended
}

TEST_F(SearchKeysTest, ABadKeyNumberOrInstanceStopsTheRun) {
    declare(kType, 1, 1, 0, 2);
    const int a = make(kType, 1);
    int pos = 0;
    int value = 0;
    expect_stop([&] { static_cast<void>(GPTKEY(kType, 3, 1, pos)); }, "GPTKEY", "");
    EXPECT_TRUE(log_contains("ILLEGAL SEARCH-KEY."));
    expect_stop([&] { static_cast<void>(GPTSEQ(kType, 0, 1, value)); }, "GPTSEQ", "");
    expect_stop([&] { CNGKEY(kType, a + 1, 1, 4); }, "CNGKEY", "ILLEGAL POINTER VALUE.");
    DELDAT(kType, a);
    expect_stop([&] { GVAKEY(kType, a, 1, value); }, "GVAKEY", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
}

// Randomised check against a sorted copy: live instances are in ascending
// order of value, and among equal values in the order their values were
// given. Enough instances that the index spans several pages.
// swap_last_key trades the values and entries of P and the last instance in
// key order where the two changes CNGKEY would make move nothing else, and
// node deletion relies on that: the trade followed by P's deletion leaves
// what P's deletion followed by the last one's renumbering leaves. Each case
// runs on three types made alike: the trade, the two CNGKEYs, and the
// deletion with the renumbering.
// An instance's entry is found by its value and the instance: where equal
// values stand, the value at its own position (as numbers 1, 2, ... stand)
// may be another instance's, and a deletion or a change of value must move
// the instance's own entry.
TEST_F(SearchKeysTest, AnInstanceIsFoundAmongEqualValuesWhereverTheyStand) {
    int type = 80;
    for (const bool deletes : {true, false}) {
        for (const std::size_t which : {std::size_t{1}, std::size_t{2}}) {
            ++type;
            declare(type, 1, 0, 0, 1);
            std::vector<int> p;
            std::vector<std::pair<int, int>> expected;
            for (const int value : {1, 2, 2, 3}) {
                p.push_back(make(type, 1));
                CNGKEY(type, p.back(), 1, value);
                expected.emplace_back(value, p.back());
            }
            expected.erase(expected.begin() + static_cast<long>(which));
            if (deletes) {
                DELDAT(type, p[which]);
            } else {
                CNGKEY(type, p[which], 1, 4);
                expected.emplace_back(4, p[which]);
            }
            std::vector<std::pair<int, int>> entries = index_entries(type, 1);
            entries.resize(expected.size());
            EXPECT_EQ(entries, expected) << (deletes ? "deleted " : "changed ") << which;
        }
    }
}

TEST_F(SearchKeysTest, SwappingWithTheLastLeavesWhatTheTwoChangesLeave) {
    struct Case {
        std::vector<int> values;  // of the instances, in the order they are made
        int p;                    // the instance traded (index into values)
        int gone;                 // an instance deleted first (-1 none)
        bool swaps;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 1, -1, true},
        {{1, 2, 3, 4, 5}, 0, -1, true},            // the first entry
        {{1, 2, 3, 4, 5}, 3, -1, true},            // right before the last
        {{10, -3, 8, 0, 6}, 2, -1, true},          // made out of order
        {{1, 2, 3, 4, 5, 6, 7}, 2, 5, true},       // deleted blocks wait behind
        {{1, 2, 3, 4, 5, 6, 7}, 4, 0, true},
        {{1, 2, 3, 4, 5}, 4, -1, false},           // P is the last
        {{1, 2, 2, 4, 5}, 1, -1, false},           // an equal value after P
        {{1, 2, 2, 4, 5}, 2, -1, false},           // an equal value before P
        {{1, 2, 3, 5, 5}, 0, -1, false},           // the last value twice
        {{4, 4}, 0, -1, false},
        {{7, 8}, 1, 0, false},                     // one live instance
    };
    int type = 60;
    for (const Case& c : cases) {
        const int swapped = ++type, changed = ++type, renumbered = ++type;
        std::vector<int> made[3];
        for (int t = 0; t < 3; ++t) {
            declare(type - 2 + t, 1, 0, 0, 1);
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                made[t].push_back(make(type - 2 + t, 1 + static_cast<int>(i * 2 % 5)));
                CNGKEY(type - 2 + t, made[t].back(), 1, c.values[i]);
            }
            if (c.gone >= 0) DELDAT(type - 2 + t, made[t][static_cast<std::size_t>(c.gone)]);
        }
        const auto p = static_cast<std::size_t>(c.p);
        const int live = static_cast<int>(c.values.size()) - (c.gone >= 0 ? 1 : 0);
        int top = 0;
        const int q = GPTSEQ(swapped, 1, live, top);
        const auto before = index_entries(swapped, 1);
        // A value that is not P's is refused.
        ASSERT_FALSE(swap_last_key(swapped, 1, made[0][p], c.values[p] + 1, q)) << type;
        const bool done = swap_last_key(swapped, 1, made[0][p], c.values[p], q);
        ASSERT_EQ(done, c.swaps) << type;
        if (!done) {
            EXPECT_EQ(index_entries(swapped, 1), before) << type;
            int value = 0;
            GVAKEY(swapped, made[0][p], 1, value);
            EXPECT_EQ(value, c.values[p]) << type;
            continue;
        }
        CNGKEY(changed, q, 1, c.values[p]);
        CNGKEY(changed, made[1][p], 1, top);
        EXPECT_EQ(index_entries(swapped, 1), index_entries(changed, 1)) << type;
        DELDAT(swapped, made[0][p]);
        DELDAT(renumbered, made[2][p]);
        CNGKEY(renumbered, q, 1, c.values[p]);
        EXPECT_EQ(index_entries(swapped, 1), index_entries(renumbered, 1)) << type;
        instances::TypeView view;
        int status = 0;
        ASSERT_TRUE(instances::look_up("TEST", swapped, 1, view, status));
        for (int w = 1; w <= instances::high_water(view); ++w)
            ASSERT_EQ(raw_word(swapped, w), raw_word(renumbered, w)) << type << " word " << w;
    }
}

TEST_F(SearchKeysTest, IndexesAgreeWithASortedCopyThroughChangesDeletionsAndASave) {
    declare(kType, 1, 1, 0, 2);
    struct Held {
        int value[2];
        long stamp[2];
    };
    std::map<int, Held> live;
    long clock = 0;
    std::mt19937 random(20240611);
    std::multiset<int> values[2];
    const auto largest = [&](int k) { return values[k].empty() ? 1 : *values[k].rbegin() + 1; };
    const auto make_one = [&] {
        ++clock;
        Held h{{largest(0), largest(1)}, {clock, clock}};
        const int p = make(kType, 1 + static_cast<int>(random() % 3));
        live[p] = h;
        values[0].insert(h.value[0]);
        values[1].insert(h.value[1]);
        return p;
    };
    for (int i = 0; i < 12000; ++i) make_one();
    const auto check = [&] {
        for (int k = 1; k <= 2; ++k) {
            std::vector<std::tuple<int, long, int>> expected;
            for (const auto& [p, h] : live) expected.emplace_back(h.value[k - 1], h.stamp[k - 1], p);
            std::sort(expected.begin(), expected.end());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                int value = 0;
                ASSERT_EQ(GPTSEQ(kType, k, static_cast<int>(i) + 1, value), std::get<2>(expected[i])) << i;
                ASSERT_EQ(value, std::get<0>(expected[i]));
            }
            int value = 0;
            ASSERT_EQ(GPTSEQ(kType, k, static_cast<int>(expected.size()) + 1, value), NONE());
        }
    };
    for (int step = 0; step < 30000; ++step) {
        const unsigned what = random() % 10;
        auto it = live.begin();
        std::advance(it, static_cast<long>(random() % live.size()));
        const int p = it->first;
        if (what < 6) {
            const int k = static_cast<int>(random() % 2);
            const int value = static_cast<int>(random() % 5000) - 2500;
            CNGKEY(kType, p, k + 1, value);
            values[k].erase(values[k].find(it->second.value[k]));
            values[k].insert(value);
            if (it->second.value[k] != value) it->second.stamp[k] = ++clock;
            it->second.value[k] = value;
        } else if (what < 8 && live.size() > 100) {
            DELDAT(kType, p);
            for (int k = 0; k < 2; ++k) values[k].erase(values[k].find(it->second.value[k]));
            live.erase(it);
        } else {
            const int made = make_one();
            // A record numbered as it is made (its entry last until then):
            // below, among or above the values there; then a look-up above
            // the largest finds nothing.
            const int k = static_cast<int>(random() % 2);
            const int choice = static_cast<int>(random() % 3);
            const int value = choice == 0 ? 0 : choice == 1 ? static_cast<int>(random() % 5000) - 2500 : largest(k) + 3;
            Held& h = live[made];
            CNGKEY(kType, made, k + 1, value);
            values[k].erase(values[k].find(h.value[k]));
            values[k].insert(value);
            if (h.value[k] != value) h.stamp[k] = ++clock;  // the same value again keeps the place
            h.value[k] = value;
            int pos = -7;
            ASSERT_EQ(GPTKEY(kType, k + 1, largest(k), pos), NONE());
            ASSERT_EQ(pos, -7);
        }
        if (step % 10000 == 9999) check();
    }
    check();
    save_and_reopen();
    check();
    for (const auto& [p, h] : live) {
        int pos = 0;
        const int found = GPTKEY(kType, 1, h.value[0], pos);
        ASSERT_NE(found, NONE());
        int value = 0;
        GVAKEY(kType, found, 1, value);
        ASSERT_EQ(value, h.value[0]);
    }
}

// A key word reached through the address a fetch gave (the makers of nodes,
// elements and boundary records number their new record so) is the word
// GVAKEY reads and CNGKEY changes, for every shape of header in front of the
// keys; a change leaves the index and the words CNGKEY leaves. Each shape is
// declared twice: one type changed by CNGKEY, its twin through the fetch.
TEST_F(SearchKeysTest, KeysReachedThroughAFetchAreTheKeysGvakeyAndCngkeyReach) {
    struct Shape {
        int var, self, links, keys;
    };
    const Shape shapes[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 1}, {1, 1, 1, 3}, {1, 0, 1, 2}};
    // The value each instance is given for key K in turn: rising (each stays
    // last), the value it has, one below every other, and its neighbour's.
    const auto value_for = [](int i, int K, int round) {
        switch (round) {
            case 0: return 100 * K + i;
            case 1: return 100 * K + i;
            case 2: return -i;
            default: return 100 * K + i / 2;
        }
    };
    int type = 80;
    for (const Shape& shape : shapes) {
        const int general = ++type;
        const int fetched = ++type;
        SCOPED_TRACE(type);
        declare(general, shape.var, shape.self, shape.links, shape.keys);
        declare(fetched, shape.var, shape.self, shape.links, shape.keys);
        std::vector<int> made[2];
        for (int i = 0; i < 12; ++i) {
            made[0].push_back(make(general, 1 + i % 3));
            made[1].push_back(make(fetched, 1 + i % 3));
        }
        DELDAT(general, made[0][5]);
        DELDAT(fetched, made[1][5]);
        for (int round = 0; round < 4; ++round) {
            // The last round without the short cuts: GVAKEY and CNGKEY themselves.
            set_one_at_a_time(round == 3 ? 1 : 0);
            for (int i = 0; i < 12; ++i) {
                if (i == 5) continue;
                const auto at = static_cast<std::size_t>(i);
                int A = 0;
                int LEN = 0;
                fetch_record(fetched, made[1][at], A, LEN);  // its page remembered
                const InstanceReader* reader = fetch_record_through(fetched, made[1][at], A, LEN);
                EXPECT_EQ(reader == nullptr, round == 3);
                for (int K = 1; K <= shape.keys; ++K) {
                    int value = 0;
                    GVAKEY(general, made[0][at], K, value);
                    EXPECT_EQ(instances::fetched_key_value(reader, fetched, made[1][at], A, K), value) << i;
                    CNGKEY(general, made[0][at], K, value_for(i, K, round));
                    instances::change_fetched_key(reader, fetched, made[1][at], A, K, value_for(i, K, round));
                }
            }
            set_one_at_a_time(-1);
            for (int K = 1; K <= shape.keys; ++K) EXPECT_EQ(index_entries(general, K), index_entries(fetched, K));
        }
        instances::TypeView view;
        int status = 0;
        ASSERT_TRUE(instances::look_up("TEST", general, 1, view, status));
        for (int w = 1; w <= instances::high_water(view); ++w)
            ASSERT_EQ(raw_word(general, w), raw_word(fetched, w)) << "word " << w;
    }
}

}  // namespace
}  // namespace vantel
