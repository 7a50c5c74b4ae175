// Sets: groups and members, the open-set slots, stepping, and union,
// difference and intersection against an ordered-set oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "support/file_contents.h"

namespace vantel {
namespace {

constexpr int kTypeA = 901;
constexpr int kTypeB = 902;

class SetsTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        reset_sets();
        new_model();
        for (int type : {kTypeA, kTypeB}) {
            int status = -99;
            NEWTYP(type, 1, 1, 1, 0, 0, 0, 0, status);
            ASSERT_EQ(status, 0);
            for (int i = 0; i < 30; ++i) {
                const int p = NEWDAT(type, 2, status);
                ASSERT_EQ(status, 0);
                instances_[type].push_back(p);
            }
        }
    }
    void TearDown() override {
        reset_sets();
        ModelDatabaseFixture::TearDown();
    }

    static int new_set(std::initializer_list<int> types) {
        int set = NONE();
        NEWSET(set);
        for (int t : types) {
            int status = -99;
            ADTSET(set, 0, 0, t, status);
            EXPECT_EQ(status, 0);
        }
        return set;
    }
    static void add(int set, int type, int member) {
        int status = -99;
        ADMSET(set, 0, 0, type, member, status);
        ASSERT_EQ(status, 0);
    }
    // The members of the (TYPE, 0, 0) group as NXMSET gives them.
    static std::vector<int> members(int set, int type) {
        int status = -99;
        OPNSET(set, status);
        EXPECT_EQ(status, 0);
        RWDSET(set, type);
        std::vector<int> out;
        for (;;) {
            int aux = 0, sel = 0, t = 0, m = 0;
            NXMSET(set, aux, sel, t, m);
            if (m == NONE()) break;
            out.push_back(m);
        }
        CLOSET(set);
        return out;
    }
    static int count_members(int set, int type) {
        int n = -1, status = -99;
        CNTMST(set, 0, 0, type, n, status);
        EXPECT_EQ(status, 0);
        return n;
    }

    std::map<int, std::vector<int>> instances_;
};

TEST_F(SetsTest, MembersAddedOnceRemovedOnceAndSteppedAscending) {
    const int set = new_set({kTypeA});
    const std::vector<int>& a = instances_[kTypeA];
    for (int i : {5, 1, 9, 1, 3}) add(set, kTypeA, a[static_cast<std::size_t>(i)]);
    EXPECT_EQ(count_members(set, kTypeA), 4);
    EXPECT_EQ(members(set, kTypeA), (std::vector<int>{a[1], a[3], a[5], a[9]}));
    int status = 0;
    RMMSET(set, 0, 0, kTypeA, a[20], status);
    RMMSET(set, 0, 0, kTypeA, a[3], status);
    EXPECT_EQ(count_members(set, kTypeA), 3);
    // No group of the type: nothing. A group of the type in another selection: a new group first.
    ADMSET(set, 0, 0, kTypeB, instances_[kTypeB][0], status);
    EXPECT_EQ(status, 0);
    ADMSET(set, 1, 0, kTypeA, a[7], status);
    OPNSET(set, status);
    int flag = 0;
    EXTSET(set, kTypeB, flag);
    EXPECT_EQ(flag, 0);
    EXGSET(set, 1, 0, kTypeA, flag);
    EXPECT_EQ(flag, 1);
    CLOSET(set);
    // Whole type less one member.
    ADWSET(set, 0, 0, kTypeA, status);
    OPNSET(set, status);
    ALLSET(set, 0, 0, kTypeA, flag);
    EXPECT_EQ(flag, 1);
    CLOSET(set);
    RMMSET(set, 0, 0, kTypeA, a[4], status);
    EXPECT_EQ(count_members(set, kTypeA), 29);
    OPNSET(set, status);
    ALLSET(set, 0, 0, kTypeA, flag);
    EXPECT_EQ(flag, 0);
    CLOSET(set);
    std::vector<int> expected = a;
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(members(set, kTypeA), expected);
}

TEST_F(SetsTest, SlotsAndTheirRefusals) {
    const int s1 = new_set({kTypeA}), s2 = new_set({kTypeA}), s3 = new_set({kTypeA}), s4 = new_set({kTypeA});
    int status = 0;
    OPNSET(s1, status);
    OPNSET(s1, status);
    EXPECT_EQ(status, kSetAlreadyOpen);
    OPNSET(s2, status);
    OPNSET(s3, status);
    int slot = 0;
    SLTSET(s3, slot);
    EXPECT_EQ(slot, 3);
    OPNSET(s4, status);
    EXPECT_EQ(status, kSetTooManyOpen);
    // A member added to a fourth set is refused with a status, not dropped silently.
    ADMSET(s4, 0, 0, kTypeA, instances_[kTypeA][0], status);
    EXPECT_EQ(status, kSetTooManyOpen);
    OPNSET(NONE(), status);
    EXPECT_EQ(status, kSetNoneSet);
    CLOSET(s1);
    CLOSET(s2);
    CLOSET(s3);
    ADTSET(s4, 0, 0, kTypeA, status);
    EXPECT_EQ(status, kSetGroupTwice);
    // Outputs after "SET NOT OPEN".
    int aux = 0, sel = 0, type = 0, member = 0;
    NXMSET(s4, aux, sel, type, member);
    EXPECT_EQ(member, NONE());
    EXPECT_EQ(aux, -1);
}

TEST_F(SetsTest, TypesVisitedInTheOrderOfTheirFirstGroup) {
    const int set = new_set({kTypeB, kTypeA});
    int status = 0;
    ADTSET(set, 1, 0, kTypeB, status);
    OPNSET(set, status);
    std::vector<int> types;
    for (;;) {
        int aux = 0, sel = 0, type = 0;
        NTYSET(set, aux, sel, type);
        if (type == -1) break;
        types.push_back(type);
    }
    EXPECT_EQ(types, (std::vector<int>{kTypeB, kTypeA}));
    RWDSET(set, kTypeB);
    int aux = 0, sel = 0;
    NXTSET(set, aux, sel);
    EXPECT_EQ(aux, 1);
    NXTSET(set, aux, sel);
    EXPECT_EQ(aux, -1);
    CLOSET(set);
    const int empty = new_set({});
    OPNSET(empty, status);
    int type = 0;
    NTYSET(empty, aux, sel, type);
    EXPECT_EQ(aux, -1);
    EXPECT_EQ(sel, -1);
    EXPECT_EQ(type, -1);
    CLOSET(empty);
}

TEST_F(SetsTest, OrderArrayGivesTheSteppingOrder) {
    const std::vector<int>& a = instances_[kTypeA];
    const int set = new_set({kTypeA});
    int status = 0;
    ADWSET(set, 0, 0, kTypeA, status);
    const std::vector<int> order{a[7], a[2], a[5]};
    int array = NONE();
    NWPARR(-1, array, 3, order, status);
    DMPSRT(set, 0, 0, kTypeA, array, 3, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count_members(set, kTypeA), 3);
    EXPECT_EQ(members(set, kTypeA), order);
    // Updating the group away deletes its tree and order array.
    UPDSET(set, 0, 0, kTypeA, status);
    EXPECT_EQ(count_members(set, kTypeA), 0);
}

TEST_F(SetsTest, WholeTypeInAnotherDatabaseLeavesTheCallersCurrent) {
    int status = 0;
    CURSEL(1, 0, status);
    ASSERT_EQ(status, 0);
    int made = NONE();
    NEWTYP(kTypeA, 1, 1, 1, 0, 0, 0, 0, status);
    std::vector<int> there;
    for (int i = 0; i < 3; ++i) there.push_back(NEWDAT(kTypeA, 2, status));
    CURAUX(1, status);
    const int set = new_set({kTypeA});
    ADTSET(set, 1, 0, kTypeA, status);
    ADWSET(set, 1, 0, kTypeA, status);
    RMMSET(set, 1, 0, kTypeA, there[1], status);
    OPNSET(set, status);
    RWDSET(set, kTypeA);
    int aux = 0, sel = 0;
    NXTSET(set, aux, sel);
    ASSERT_EQ(aux, 1);
    std::vector<int> got;
    for (;;) {
        int type = 0;
        NXMSET(set, aux, sel, type, made);
        if (made == NONE()) break;
        got.push_back(made);
        // Still in auxiliary 1: its own type's count is visible.
        EXPECT_EQ(count(kTypeA), 30);
    }
    CLOSET(set);
    EXPECT_EQ(got, (std::vector<int>{there[0], there[2]}));
}

// The rest of a group in one call gives what NXMSET gives one by one, from
// the start or from the middle of the stepping, and leaves the stepping at
// the group's end: listed, whole with exclusions (here and in another
// database), and ordered groups.
TEST_F(SetsTest, RestOfGroupGivesWhatSteppingGives) {
    const std::vector<int>& a = instances_[kTypeA];
    int status = 0;
    CURSEL(1, 0, status);
    ASSERT_EQ(status, 0);
    NEWTYP(kTypeA, 1, 1, 1, 0, 0, 0, 0, status);
    std::vector<int> there;
    for (int i = 0; i < 6; ++i) there.push_back(NEWDAT(kTypeA, 2, status));
    CURAUX(1, status);

    const int listed = new_set({kTypeA});
    for (int i : {8, 2, 5, 11}) add(listed, kTypeA, a[static_cast<std::size_t>(i)]);
    const int whole = new_set({kTypeA});
    ADWSET(whole, 0, 0, kTypeA, status);
    for (int i : {0, 4, 29}) RMMSET(whole, 0, 0, kTypeA, a[static_cast<std::size_t>(i)], status);
    int other = NONE();
    NEWSET(other);
    ADTSET(other, 1, 0, kTypeA, status);
    ADWSET(other, 1, 0, kTypeA, status);
    RMMSET(other, 1, 0, kTypeA, there[1], status);
    RMMSET(other, 1, 0, kTypeA, there[5], status);
    const int ordered = new_set({kTypeA});
    ADWSET(ordered, 0, 0, kTypeA, status);
    const std::vector<int> order{a[7], a[2], a[5]};
    int array = NONE();
    NWPARR(-1, array, 3, order, status);
    DMPSRT(ordered, 0, 0, kTypeA, array, 3, status);

    for (const int set : {listed, whole, other, ordered}) {
        for (const int stepped : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "set " << set << " after " << stepped << " steps");
            // Stepped one by one (MOST 0 here), in one call, and in batches of
            // one and two (a batch of excluded instances alone walks on).
            std::vector<int> one_by_one;
            for (const std::size_t most : {std::size_t{0}, SIZE_MAX, std::size_t{1}, std::size_t{2}}) {
                SCOPED_TRACE(testing::Message() << "at most " << most);
                const bool bulk = most != 0;
                std::vector<int> in_one;
                std::vector<int>& got = bulk ? in_one : one_by_one;
                OPNSET(set, status);
                ASSERT_EQ(status, 0);
                RWDSET(set, kTypeA);
                int aux = 0, sel = 0, type = 0, member = NONE();
                for (int k = 0; k < stepped; ++k) {
                    NXMSET(set, aux, sel, type, member);
                    got.push_back(member);
                }
                std::vector<int> rest;
                if (bulk) {
                    std::vector<int> batch;
                    for (rest_of_group(set, batch, most); !batch.empty(); rest_of_group(set, batch, most)) {
                        EXPECT_LE(batch.size(), most);
                        rest.insert(rest.end(), batch.begin(), batch.end());
                    }
                } else {
                    for (NXMSET(set, aux, sel, type, member); member != NONE(); NXMSET(set, aux, sel, type, member))
                        rest.push_back(member);
                }
                got.insert(got.end(), rest.begin(), rest.end());
                // The stepping stands at the end, in the caller's database.
                NXMSET(set, aux, sel, type, member);
                EXPECT_EQ(member, NONE());
                EXPECT_EQ(count(kTypeA), 30);
                CLOSET(set);
                if (bulk) {
                    EXPECT_EQ(in_one, one_by_one);
                }
            }
            EXPECT_FALSE(one_by_one.empty());
        }
    }
}

// Random groups over two types, listed or whole with exclusions, against std::set.
TEST_F(SetsTest, CombinationsAgreeWithAnOrderedSetOracle) {
    std::mt19937 rng(20240611);
    enum Op { kUnion, kDifference, kIntersection };
    for (int trial = 0; trial < 24; ++trial) {
        std::map<int, std::set<int>> want[2];
        int sets[2];
        for (int k = 0; k < 2; ++k) {
            sets[k] = new_set({kTypeA, kTypeB});
            for (int type : {kTypeA, kTypeB}) {
                const std::vector<int>& pool = instances_[type];
                std::set<int>& w = want[k][type];
                const int mode = static_cast<int>(rng() % 3);
                int status = 0;
                if (mode == 0) {
                    for (int p : pool) if (rng() % 2) { add(sets[k], type, p); w.insert(p); }
                } else {
                    ADWSET(sets[k], 0, 0, type, status);
                    w.insert(pool.begin(), pool.end());
                    if (mode == 2)
                        for (int p : pool) if (rng() % 3 == 0) { RMMSET(sets[k], 0, 0, type, p, status); w.erase(p); }
                }
            }
        }
        const Op op = static_cast<Op>(trial % 3);
        int status = -99;
        if (op == kUnion) ADDSET(sets[0], sets[1], status);
        if (op == kDifference) SUBSET(sets[0], sets[1], status);
        if (op == kIntersection) ISCSET(sets[0], sets[1], 0, status);
        ASSERT_EQ(status, 0);
        for (int type : {kTypeA, kTypeB}) {
            const std::set<int>& x = want[0][type];
            const std::set<int>& y = want[1][type];
            std::vector<int> expected;
            if (op == kUnion) std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(expected));
            if (op == kDifference) std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(expected));
            if (op == kIntersection)
                std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(expected));
            EXPECT_EQ(members(sets[0], type), expected) << "trial " << trial << " type " << type;
            EXPECT_EQ(count_members(sets[0], type), static_cast<int>(expected.size()));
            // SET2 is unchanged.
            EXPECT_EQ(members(sets[1], type), std::vector<int>(y.begin(), y.end()));
        }
        for (int& s : sets) DMDEL(s);
    }
    EXPECT_EQ(count(170), 0);
}

// add_members against one ADMSET per member: the same answers and, saved with
// a pool of 50 pages, the same model file byte for byte. The members come in
// a scrambled order with repeats, so the member trees split at every level;
// in ascending and descending runs, where a run of insertions puts most keys
// into the leaf of the key before, the second run onto a filled tree (every
// other member again, half of them new); alternating between the two ends;
// and long scrambled and ascending runs, whose trees have thousands of nodes
// more than a run of insertions keeps copies of before it writes them.
class AddMembersCompared : public SetsTest {
protected:
    enum class Order { kScrambled, kAscending, kDescending, kAlternating, kLong, kLongAscending };
    struct Run {
        std::vector<int> members_a, members_b;
        int count_a = 0, count_b = 0;
        std::string file;
    };

    // Builds the sets one way on a fresh model and saves it.
    Run build(bool bulk, Order kind) {
        reset_record_files();
        memory_reset();
        reset_model_database();
        reset_sets();
        std::filesystem::remove(dir_ / "MODEL.MOD");
        new_model();
        int status = -99;
        NEWTYP(kTypeA, 1, 1, 1, 0, 0, 0, 0, status);
        EXPECT_EQ(status, 0);
        std::vector<int> points;
        const int made = kind == Order::kLong || kind == Order::kLongAscending ? 120000 : 4000;
        for (int i = 0; i < made; ++i) points.push_back(NEWDAT(kTypeA, 2, status));
        std::vector<int> order;
        if (kind == Order::kScrambled || kind == Order::kLong) {
            std::mt19937 rng(17);
            for (int i = 0; i < made * 5 / 4; ++i) order.push_back(points[rng() % points.size()]);
        } else if (kind == Order::kLongAscending) {
            order = points;
            std::sort(order.begin(), order.end());
        } else if (kind == Order::kAlternating) {
            for (int i = 0; i < 5000; ++i) order.push_back(points[i % 2 == 0 ? i / 2 % 4000 : 3999 - i / 2 % 4000]);
        } else {
            std::vector<int> sorted = points;
            std::sort(sorted.begin(), sorted.end());
            order.assign(sorted.begin(), sorted.begin() + 3000);
            for (std::size_t i = 0; i < 4000; i += 2) order.push_back(sorted[i]);
            if (kind == Order::kDescending) {
                std::reverse(order.begin(), order.begin() + 3000);
                std::reverse(order.begin() + 3000, order.end());
            }
        }
        const auto add_all = [&](int set, int type, std::span<const int> some) {
            if (bulk) {
                add_members(set, 0, 0, type, some, status);
                EXPECT_EQ(status, 0);
            } else {
                for (const int p : some) add(set, type, p);
            }
        };
        // A listed group filled in two runs, the second onto a non-empty tree.
        const int first = new_set({kTypeA});
        OPNSET(first, status);
        add_all(first, kTypeA, std::span<const int>(order).first(3000));
        add_all(first, kTypeA, std::span<const int>(order).subspan(3000));
        CLOSET(first);
        // A whole group: each member an exclusion taken away again.
        const int second = new_set({kTypeA});
        ADWSET(second, 0, 0, kTypeA, status);
        for (int i = 0; i < 50; ++i) RMMSET(second, 0, 0, kTypeA, points[static_cast<std::size_t>(i)], status);
        add_all(second, kTypeA, std::span<const int>(points).first(30));
        Run run;
        run.members_a = members(first, kTypeA);
        run.count_a = count_members(first, kTypeA);
        run.count_b = count_members(second, kTypeA);
        close_file();
        run.file = testing_support::file_bytes((dir_ / "MODEL.MOD").string());
        return run;
    }
};

TEST_F(AddMembersCompared, SameMembersAndSameFileAsOneAdmsetEach) {
    close_file();
    const std::pair<Order, const char*> cases[] = {{Order::kScrambled, "scrambled"},
                                                    {Order::kAscending, "ascending"},
                                                    {Order::kDescending, "descending"},
                                                    {Order::kAlternating, "alternating"},
                                                    {Order::kLong, "long"},
                                                    {Order::kLongAscending, "long ascending"}};
    for (const auto& [kind, label] : cases) {
        const Run one_by_one = build(false, kind);
        const Run bulk = build(true, kind);
        EXPECT_GT(one_by_one.members_a.size(), 2000u) << label;
        EXPECT_TRUE(std::is_sorted(one_by_one.members_a.begin(), one_by_one.members_a.end())) << label;
        EXPECT_EQ(bulk.members_a, one_by_one.members_a) << label;
        EXPECT_EQ(bulk.count_a, one_by_one.count_a) << label;
        EXPECT_EQ(bulk.count_b, one_by_one.count_b) << label;
        ASSERT_FALSE(one_by_one.file.empty()) << label;
        ASSERT_EQ(bulk.file.size(), one_by_one.file.size()) << label;
        std::size_t first = 0;
        while (first < bulk.file.size() && bulk.file[first] == one_by_one.file[first]) ++first;
        EXPECT_EQ(first, bulk.file.size()) << label << ": first byte that differs";
    }
}

}  // namespace
}  // namespace vantel
