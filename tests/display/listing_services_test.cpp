// Tests of the services beside the listings: the recompute pass over the
// queued load cases (gravity stored again, converted loads set to be
// converted again, the queue emptied) and the name order of set members.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/listings/listing_services.h"
#include "frame/model_open_close.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/sets.h"
#include "properties/loads_on_mesh_fixture.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::LoadsOnMeshFixture;

// Stores loads on geometry with chosen conversion states, so that a test can run RCLLTM and then
// read the same words back to see which loads the pass touched.
class LoadCaseRecompute : public LoadsOnMeshFixture {
protected:
    // A geometry load of CODE on ITEM (load kind KIND: 10 points, 12 lines) in
    // load case LC with NI integers (the mass-conversion STATE at word SW and
    // the load case CASE at word CW, from 1), NREF references and NR reals.
    static int geometry_load(int lc, int kind, int item, int code, int ni, int nref, int nr, int sw, int state,
                             int cw, int owner) {
        const std::array<int, 1> key{code};
        int load = NONE(), status = -99;
        NW2LOD(lc, kind, item, 2, key, ni, nref, nr, load, status);
        EXPECT_EQ(status, 0);
        // Words not named by the caller get plain values: 0, NONE() and 1.5. A pass that wrote to
        // the wrong word would then be seen.
        std::vector<int> ints(static_cast<std::size_t>(ni), 0), refs(static_cast<std::size_t>(nref), NONE());
        std::vector<float> reals(static_cast<std::size_t>(nr), 1.5F);
        ints[static_cast<std::size_t>(sw - 1)] = state;
        ints[static_cast<std::size_t>(cw - 1)] = owner;
        PARLOD(load, ni, ints, nref, refs, nr, reals);
        return load;
    }
    static int state_of(int load, int sw) {
        // The arrays have room for the largest load made here, 8 integers and 14 reals; a larger
        // one needs longer arrays and larger counts below.
        std::array<int, 8> ints{};
        std::array<float, 14> reals{};
        int ni = 8, nr = 14;
        GLODAR(load, ni, ints, nr, reals);
        return ints[static_cast<std::size_t>(sw - 1)];
    }
    // Gravity belongs to the load case as a whole, so the load is stored on no item. The
    // acceleration is the three reals, here along z only.
    static int gravity(int lc, float gz) {
        const std::array<int, 1> key{1};
        int load = NONE(), status = -99;
        NEWLOD(lc, 1, NONE(), 2, key, 2, 3, load, status);
        EXPECT_EQ(status, 0);
        PLODAR(load, 2, std::array<int, 2>{0, 0}, 3, std::array<float, 3>{0, 0, gz});
        return load;
    }
    void SetUp() override {
        LoadsOnMeshFixture::SetUp();
        mesh_node(1, 0, 0, 0);  // the mesh selection exists
    }
};

TEST_F(LoadCaseRecompute, AnEmptyQueueDoesNothing) {
    gravity(1, -9.81F);
    // Load case 1 holds a gravity load but has not been queued with CURLCS, so neither form of the
    // call may store anything on the mesh.
    RCLLTM(0, 1);
    RCLLTM(1, 0);
    EXPECT_TRUE(mesh_loads(1, 1, NONE()).empty());
    EXPECT_TRUE(waiting().empty());
}

TEST_F(LoadCaseRecompute, OnlyConvertedLoadsOfTheirOwnLoadCaseAreSetToBeConvertedAgain) {
    const int p1 = named(120, "P1");
    const int l1 = named(130, "L1");
    struct Case {
        const char* what;
        int kind, item, code, ni, nref, nr, sw, cw, state, owner, after;
    };
    // A load is set back from 2 (converted) to 1 (to be converted) only if the load case it keeps
    // is the one it is stored in, here 2. States 0 and 1 stay, and so does state 2 with load case
    // 7. Loads of 5 integers keep the state in word 3 and the load case in word 5; those of 8
    // integers use words 6 and 8.
    const std::vector<Case> cases{
        {"point load, converted", 10, p1, 1, 5, 12, 12, 3, 5, 2, 2, 1},
        {"point load, to be converted: kept", 10, p1, 1, 5, 12, 12, 3, 5, 1, 2, 1},
        {"point load, no conversion", 10, p1, 1, 5, 12, 12, 3, 5, 0, 2, 0},
        {"line concentrated load, converted", 12, l1, 1, 5, 12, 12, 3, 5, 2, 2, 1},
        {"code 5 converted in another load case: kept", 12, l1, 5, 8, 14, 14, 6, 8, 2, 7, 2},
        {"code 5, converted", 12, l1, 5, 8, 14, 14, 6, 8, 2, 2, 1},
        {"code 10, converted", 12, l1, 10, 8, 12, 12, 6, 8, 2, 2, 1},
        {"code 16, converted", 12, l1, 16, 8, 12, 12, 6, 8, 2, 2, 1},
        {"code 17, converted", 12, l1, 17, 8, 12, 14, 6, 8, 2, 2, 1},
    };
    std::vector<int> loads;
    for (const Case& c : cases)
        loads.push_back(geometry_load(2, c.kind, c.item, c.code, c.ni, c.nref, c.nr, c.sw, c.state, c.cw, c.owner));
    // Loads that the pass leaves alone whatever they hold.
    const int prescribed = geometry_load(2, 12, l1, 14, 8, 12, 12, 6, 2, 8, 2);
    // Code 3 on a point must be passed over as well: a code the pass does not know would stop the
    // run.
    geometry_load(2, 10, p1, 3, 5, 12, 12, 3, 2, 5, 2);
    CURLCS(0, 1);
    RCLLTM(0, 1);
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(state_of(loads[k], cases[k].sw), cases[k].after) << cases[k].what;
    EXPECT_EQ(state_of(prescribed, 6), 2);
    // The other words stay as they were.
    std::array<int, 8> ints{};
    std::array<float, 14> reals{};
    int ni = 8, nr = 14;
    // The last load is the one of code 17, with the most words. Its last real must still be 1.5
    // and its last integer still load case 2, so the reset changed the state word alone.
    GLODAR(loads.back(), ni, ints, nr, reals);
    EXPECT_EQ(nr, 14);
    EXPECT_EQ(reals[13], 1.5F);
    EXPECT_EQ(ints[7], 2);
    EXPECT_TRUE(waiting().empty());
}

TEST_F(LoadCaseRecompute, TheFirstGravityIsStoredAndEachFurtherOneReported) {
    // The order of these calls matters: the first gravity of load case 1 is the one used, and the
    // two after it each give one message of two lines, hence the counts of 2.
    gravity(1, -9.81F);
    gravity(1, -1.0F);
    gravity(1, -2.0F);
    gravity(2, -3.0F);
    CURLCS(0, 1);
    ASSERT_EQ(waiting(), (std::vector<int>{1, 2}));
    // Takes load case 1 out of the queue and leaves load case 2 waiting, with nothing stored for
    // it on the mesh yet.
    RCLLTM(1, 0);  // only load case 1
    const std::vector<MeshLoad> stored = mesh_loads(1, 1, NONE());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].key, 1);
    expect_reals(stored[0].reals, {0, 0, -9.81F}, "the first gravity");
    EXPECT_EQ(log_count("MORE THAN ONE GRAVITYLOAD IN"), 2);
    EXPECT_EQ(log_count("LOADCASE. ONLY FIRST USED"), 2);
    EXPECT_TRUE(mesh_loads(2, 1, NONE()).empty());
    EXPECT_EQ(waiting(), (std::vector<int>{2}));

    // A queued load case that is gone leaves the queue silently.
    CURLCS(9, 0);
    // Now the whole queue is worked off. Load case 2 has a single gravity, so it is stored and the
    // message count stays at 2.
    RCLLTM(0, 1);
    EXPECT_TRUE(waiting().empty());
    ASSERT_EQ(mesh_loads(2, 1, NONE()).size(), 1u);
    EXPECT_EQ(log_count("MORE THAN ONE GRAVITYLOAD IN"), 2);
}

TEST_F(LoadCaseRecompute, AnUnknownLoadCodeStopsTheRun) {
    const int l1 = named(130, "L1");
    struct Case {
        const char* what;
        int kind, item, code;
    };
    // Code 5 is known on a line but not on a point, so the code has to be judged together with the
    // kind of item.
    for (const Case& c : {Case{"code 4 on a line", 12, l1, 4}, Case{"code 5 on a point", 10, named(120, "P1"), 5}}) {
        const int load = geometry_load(4, c.kind, c.item, c.code, 8, 12, 12, 6, 2, 8, 4);
        CURLCS(4, 0);
        EXPECT_THROW(RCLLTM(4, 0), RunStop) << c.what;
        EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: RCLLTM")) << c.what;
        // Without this the load of the first case would still be in load case 4 and could stop the
        // second run before its own load was reached.
        DELLOD(load);
    }
}

// Reads a set back by stepping through it, since the sort is seen only in the order in which the
// members come out.
class NameSort : public LoadsOnMeshFixture {
protected:
    // The names of the members of type TYPE of SET in stepping order.
    static std::vector<std::string> order(int set, int type) {
        std::vector<std::string> names;
        int status = -99;
        OPNSET(set, status);
        EXPECT_EQ(status, 0);
        // The set must be open before it is rewound to a type, and it is closed again after the
        // last member. NXMSET ends the stepping by returning NONE().
        RWDSET(set, type);
        for (;;) {
            int aux = 0, sel = 0, t = 0, member = NONE();
            NXMSET(set, aux, sel, t, member);
            if (member == NONE()) break;
            std::string name(10, '?');
            GITMNM(member, type, name);
            names.push_back(name.substr(0, 8));
        }
        CLOSET(set);
        return names;
    }
    // Gives the members themselves and not their names, so that items with equal names can be told
    // apart.
    static std::vector<int> members_in_order(int set, int type) {
        std::vector<int> found;
        int status = -99;
        OPNSET(set, status);
        RWDSET(set, type);
        for (;;) {
            int aux = 0, sel = 0, t = 0, member = NONE();
            NXMSET(set, aux, sel, t, member);
            if (member == NONE()) break;
            found.push_back(member);
        }
        CLOSET(set);
        return found;
    }
};

TEST_F(NameSort, BlankFirstThenOtherCharactersDigitsAndCapitals) {
    const std::vector<std::string> names{"P10", "P9", "p1", "P 1", "AB1", "ABC", "AB", "A-B", "ZZZZZZZ9", "ZZZZZZZ0"};
    std::vector<std::pair<int, int>> items;
    for (const std::string& name : names) items.emplace_back(named(120, name), 120);
    const int line = named(130, "B");
    const int set = set_of({items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7], items[8],
                            items[9], {line, 130}});
    SRTNAM(set, 120);
    // Names are compared character by character: blank, then other characters, then digits, then
    // capitals. The small p counts as an other character, so p1 comes before A-B, and the hyphen
    // puts A-B before AB. AB, AB1 and ABC show blank, digit and capital in turn. Digits are not
    // read as numbers, so P10 precedes P9, and the last pair differs only in the eighth character.
    EXPECT_EQ(order(set, 120), (std::vector<std::string>{"p1      ", "A-B     ", "AB      ", "AB1     ", "ABC     ",
                                                         "P 1     ", "P10     ", "P9      ", "ZZZZZZZ0", "ZZZZZZZ9"}));
    // The line is in the same set but of another type, so sorting type 120 must leave it in place.
    EXPECT_EQ(members_in_order(set, 130), std::vector<int>{line});
}

TEST_F(NameSort, EqualNamesKeepTheirSetOrder) {
    // Springs named by one name record, and a point that shares its name.
    int name = NONE(), flag = 0, status = 0;
    NEWNAM("S", 1, name, flag, status);
    ASSERT_EQ(status, 0);
    int other = NONE();
    NEWNAM("R", 1, other, flag, status);
    std::vector<int> springs;
    // The springs are named S, R, S, S in this order. Sorting brings the second one to the front
    // and must leave the others as first, third, fourth.
    for (const int n : {name, other, name, name}) {
        int sdm = NONE();
        NEWSDM(0, n, 1, NONE(), NONE(), sdm, status);
        ASSERT_EQ(status, 0);
        springs.push_back(sdm);
    }
    const int set = set_of({{springs[0], 210}, {springs[1], 210}, {springs[2], 210}, {springs[3], 210}});
    SRTNAM(set, 210);
    EXPECT_EQ(members_in_order(set, 210), (std::vector<int>{springs[1], springs[0], springs[2], springs[3]}));
    // Sorting again keeps the order.
    SRTNAM(set, 210);
    EXPECT_EQ(members_in_order(set, 210), (std::vector<int>{springs[1], springs[0], springs[2], springs[3]}));
}

TEST_F(NameSort, NoneOrATypeWithoutNamesLeavesTheSet) {
    // B goes into the set before A, so a sort that took place by mistake would change the order.
    const int b = named(120, "B"), a = named(120, "A");
    const int set = set_of({{b, 120}, {a, 120}});
    const std::vector<int> before = members_in_order(set, 120);
    SRTNAM(NONE(), 120);
    SRTNAM(set, 10);
    EXPECT_EQ(members_in_order(set, 120), before);

    // With no item, or a type that has no names, GITMNM must leave the caller's text as it is.
    std::string text = "unchanged";
    GITMNM(NONE(), 120, text);
    GITMNM(a, 10, text);
    EXPECT_EQ(text, "unchanged");
    // The length of the caller's text limits what is written: two characters take only the first
    // two of LONGNAME.
    std::string shorter(2, '?');
    GITMNM(named(130, "LONGNAME"), 130, shorter);
    EXPECT_EQ(shorter, "LO");
}

TEST_F(NameSort, ShapeCount) {
    // Starts at -1 so that the 0 for a model without shapes must come from CNTSHP; the two items
    // of type 160 made below then give 2.
    int n = -1;
    CNTSHP(n);
    EXPECT_EQ(n, 0);
    make(160);
    make(160);
    CNTSHP(n);
    EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace vantel
