/*
 * Checks the storing, changing, finding and deleting of loads on points, lines and surfaces. Most
 * tests store loads with PLDSEL and read them back through loads_on and stored, by load case, item
 * kind, item and code. A second piece of state runs alongside: the list of users that a
 * transformation keeps of the loads given in it. Loads and user lists have to change together, so
 * the tests look at both after a change or a deletion. The last test also covers gravity, which
 * belongs to a load case rather than to an item, in the geometry and in the mesh.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/item_removal.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/sets.h"
#include "properties/geometry_loads.h"
#include "properties/loads_fixture.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;
using Pairs = std::vector<std::pair<int, int>>;

class GeometryLoads : public LoadsFixture {
protected:
    // A concentrated load (code CODE) with forces (1, 2, 3) and no
    // expressions on the items of SET in load case LC.
    static void store(int lc, int code, int set, int a = NONE(), int b = NONE()) {
        // The counts 5, 12 and 12 in the call are the sizes of these arrays and must change with
        // them. The references are filled with NONE() explicitly, since {} would leave zeros, and
        // a reference other than NONE() counts as an expression.
        const std::array<int, 5> ints{0, 0, 0, 0, 0};
        std::array<int, 12> refs{};
        refs.fill(NONE());
        const std::array<float, 12> reals{1, 2, 3};
        PLDSEL(lc, code, set, a, b, 5, 12, 12, ints, refs, reals);
    }
};

TEST_F(GeometryLoads, ASelectionGetsOneLoadOnEachItemPointsFirstInTheGlobalSystem) {
    const int p1 = named(120, "P1"), p2 = named(120, "P2"), p3 = named(120, "P3"), s1 = named(140, "S1");
    // The surface is listed first on purpose: the order of the records checked below then comes
    // from PLDSEL, not from the order in which the set was filled.
    const int set = set_of({{s1, 140}, {p1, 120}, {p2, 120}, {p3, 120}});
    store(4, 1, set);

    // The head kind follows from the item type: 10 for points and 13 for surfaces here, 12 for
    // lines in the tests below.
    for (const auto& [item, kind] : Pairs{{p1, 10}, {p2, 10}, {p3, 10}, {s1, 13}}) {
        const std::vector<int> loads = loads_on(4, kind, item, 1);
        ASSERT_EQ(loads.size(), 1u) << "item " << item;
        const Stored s = stored(loads[0]);
        EXPECT_EQ(s.word, 1);
        EXPECT_EQ(s.a, NONE());
        EXPECT_EQ(s.b, NONE());
        ASSERT_EQ(s.reals.size(), 12u);
        EXPECT_EQ(s.reals[2], 3.0F);
        EXPECT_EQ(s.ints.size(), 5u);
    }
    // The points' loads were made first: their records come before the surface's.
    EXPECT_LT(loads_on(4, 10, p3, 1)[0], loads_on(4, 13, s1, 1)[0]);
    int count = 0;
    CNTLOD(216, count);
    // Three points and one surface make four loads.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(waiting(), std::vector<int>{4});

    // A second load of the code on an item gets running number 2; a second
    // load case goes behind the first on the waiting list.
    store(4, 1, set_of({{p1, 120}}));
    store(2, 1, set_of({{p2, 120}}));
    EXPECT_EQ(loads_on(4, 10, p1, 1).size(), 2u);
    // The waiting list keeps the order in which load cases were first used, not their numerical
    // order, and case 4 is not entered again by its second store.
    EXPECT_EQ(waiting(), (std::vector<int>{4, 2}));
    // Without a set nothing is stored: the count stays at the 4 loads from before plus the 2 on P1
    // and P2.
    store(NONE(), 1, NONE());
    CNTLOD(216, count);
    EXPECT_EQ(count, 6);
}

TEST_F(GeometryLoads, ExpressionsStoreTheFactorOneAndMissingRealsAreZero) {
    const int p1 = named(120, "P1");
    const std::array<int, 2> ints{0, 1};
    const std::array<int, 3> refs{NONE(), 77, NONE()};
    const std::array<float, 1> reals{5.0F};
    // Three values are asked for but one real is supplied. Value 0 takes the 5, value 1 has the
    // expression 77 and gets the factor 1, and value 2 has neither and becomes 0.
    PLDSEL(1, 4, set_of({{p1, 120}}), NONE(), NONE(), 2, 3, 1, ints, refs, reals);
    const Stored s = stored(loads_on(1, 10, p1, 4).at(0));
    EXPECT_EQ(s.reals, (std::vector<float>{5.0F, 1.0F, 0.0F}));
    EXPECT_EQ(s.refs, (std::vector<int>{NONE(), 77, NONE()}));
}

TEST_F(GeometryLoads, ReleasingAPointTakesItsLoadsOffTheirTransformations) {
    const int p1 = named(120, "P1");
    const int t = transformation(1);
    store(1, 1, set_of({{p1, 120}}), t);
    // Establishes that the load was registered; without this the empty list at the end would prove
    // nothing.
    ASSERT_EQ(users(t).size(), 1u);
    int status = 0;
    FRPPNT(p1, status);
    EXPECT_TRUE(loads_on(1, 10, p1, 1).empty());
    // No user entry is left pointing at the deleted load.
    EXPECT_TRUE(users(t).empty());
}

TEST_F(GeometryLoads, TransformationsAreCountedAndChangesMoveTheRegistration) {
    const int p1 = named(120, "P1");
    const int ta = transformation(1), tb = transformation(2), tc = transformation(3);
    store(1, 1, set_of({{p1, 120}}), ta);
    const int load = loads_on(1, 10, p1, 1).at(0);
    // The system code is 4 for a load given in a transformation and 1 for a global one, as the
    // last step of this test shows.
    EXPECT_EQ(stored(load).word, 4);
    EXPECT_EQ(users(ta), (Pairs{{load, 113}}));
    EXPECT_TRUE(users(tb).empty());

    // The values alone: registrations as they were.
    PUTI(151, 1);
    const std::array<int, 5> ints{1, 0, 0, 0, 0};
    std::array<int, 12> refs{};
    refs.fill(NONE());
    const std::array<float, 12> reals{9};
    // Transformation A is passed again unchanged, so its list must still hold the load exactly
    // once. Setting 151 was put at 1 beforehand, so the 2 read afterwards shows that CHGLOD itself
    // raised it.
    CHGLOD(load, 1, 1, ta, NONE(), 5, 12, 12, ints, refs, reals);
    EXPECT_EQ(GETI(151), 2);
    EXPECT_EQ(users(ta), (Pairs{{load, 113}}));
    EXPECT_EQ(stored(load).reals[0], 9.0F);
    EXPECT_EQ(stored(load).ints[0], 1);

    // A new transformation B: A stays registered once, B takes the load.
    LODCHG(load, 1, 1, ta, tb, 5, 12, 12, ints, refs, reals);
    EXPECT_EQ(users(ta), (Pairs{{load, 113}}));
    EXPECT_EQ(users(tb), (Pairs{{load, 113}}));
    // Replacing B by C must take the load off the list of B and put it on that of C. A user entry
    // left behind would point from a transformation the load no longer uses.
    LODCHG(load, 1, 1, ta, tc, 5, 12, 12, ints, refs, reals);
    EXPECT_TRUE(users(tb).empty());
    EXPECT_EQ(users(tc), (Pairs{{load, 113}}));
    // Back to global: no registration left, system code 1.
    LODCHG(load, 1, 1, NONE(), NONE(), 5, 12, 12, ints, refs, reals);
    EXPECT_TRUE(users(ta).empty());
    EXPECT_TRUE(users(tc).empty());
    EXPECT_EQ(stored(load).word, 1);
}

TEST_F(GeometryLoads, FindingLooksAtTheFirstItemOnlyPointsFirst) {
    const int p1 = named(120, "P1"), l1 = named(130, "L1");
    store(3, 1, set_of({{l1, 130}}));
    int load = 0, head = 0, nidx = 0;
    std::array<int, 2> index{};
    // The line comes first in the set and does carry a load, yet the search stops at P1, because
    // points are looked at before lines. It reports P1 and does not go on to L1.
    FNDLOD(3, 1, set_of({{l1, 130}, {p1, 120}}), load, head, index, nidx);
    EXPECT_EQ(load, NONE());
    EXPECT_TRUE(log_holds("NO LOAD APPLIED TO P1"));

    LODFND(3, 1, set_of({{l1, 130}}), load, head, index, nidx);
    EXPECT_EQ(load, loads_on(3, 12, l1, 1).at(0));
    EXPECT_NE(head, NONE());
    EXPECT_EQ(index, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(nidx, 2);
    // Another code, or a load case without the item, finds nothing.
    FNDLOD(3, 14, set_of({{l1, 130}}), load, head, index, nidx);
    EXPECT_EQ(load, NONE());
    FNDLOD(9, 1, set_of({{l1, 130}}), load, head, index, nidx);
    EXPECT_EQ(load, NONE());
    EXPECT_TRUE(log_holds("NO LOAD APPLIED TO L1"));
}

TEST_F(GeometryLoads, DeletingByCodeOrAllLeavesOtherCodesAndUnregisters) {
    const int l1 = named(130, "L1"), l2 = named(130, "L2");
    const int t = transformation(1);
    const int lines = set_of({{l1, 130}, {l2, 130}});
    // Here the transformation is given as the second one, B, with A left at NONE(). Both lines get
    // a load, so the list must hold two users.
    store(1, 10, lines, NONE(), t);
    store(1, 16, lines);
    store(1, 17, lines);
    store(2, 10, lines);
    EXPECT_EQ(users(t).size(), 2u);

    PUTI(151, 1);
    // The set holds L1 alone and the code is 10, so one of the three loads on L1 goes and L2 keeps
    // its own. The users of the transformation drop from 2 to 1.
    DELLDS(1, 10, set_of({{l1, 130}}));
    EXPECT_EQ(GETI(151), 2);
    EXPECT_TRUE(loads_on(1, 12, l1, 10).empty());
    EXPECT_EQ(loads_on(1, 12, l1, 16).size(), 1u);
    EXPECT_EQ(loads_on(1, 12, l1, 17).size(), 1u);
    EXPECT_EQ(loads_on(1, 12, l2, 10).size(), 1u);
    EXPECT_EQ(users(t).size(), 1u);

    // Code 0 stands for all codes: 10, 16 and 17 go from both lines, while load case 2 is left
    // alone.
    DLLODS(1, 0, lines);
    for (const int line : {l1, l2}) {
        for (const int code : {10, 16, 17}) EXPECT_TRUE(loads_on(1, 12, line, code).empty());
        EXPECT_EQ(loads_on(2, 12, line, 10).size(), 1u);
    }
    EXPECT_TRUE(users(t).empty());
    // The emptied load case went with its last load; deleting again is harmless.
    int loadcase = 0;
    GKYLOD(1, loadcase);
    EXPECT_EQ(loadcase, NONE());
    // Load case 1 no longer exists at this point, and the next call has a case but no set. Neither
    // may touch the loads of case 2.
    DELLDS(1, 0, lines);
    DELLDS(2, 0, NONE());
    EXPECT_EQ(loads_on(2, 12, l1, 10).size(), 1u);
}

TEST_F(GeometryLoads, GravityIsDeletedFromGeometryAndMeshAndNothingHappensWithoutIt) {
    const int p1 = named(120, "P1");
    store(1, 1, set_of({{p1, 120}}));
    // Two ways of having no gravity: load case 1 exists with just a point load, and load case 7
    // does not exist at all.
    DELGRV(1);
    DLGRAV(7);
    EXPECT_EQ(loads_on(1, 10, p1, 1).size(), 1u);

    const std::array<int, 1> key{1};
    const std::array<int, 2> ints{0, 0};
    const std::array<float, 3> reals{0, 0, -9.81F};
    for (const bool mesh : {false, true}) {
        in_selection([&] {
            if (!mesh) return;
            int rec = NONE(), status = -99;
            NEWLOD(1, 1, NONE(), 2, key, 2, 3, rec, status);
            ASSERT_EQ(status, 0);
        });
    }
    int gravity = NONE(), status = -99;
    // The item is NONE(): gravity hangs on the load case itself, which is why it is looked for
    // below through the load case's item 51 and not with loads_on.
    NEWLOD(1, 1, NONE(), 2, key, 2, 3, gravity, status);
    ASSERT_EQ(status, 0);
    PLODAR(gravity, 2, ints, 3, reals);
    // Given in a transformation, it leaves the transformation's users.
    const int t = transformation(1);
    // The registration is made by hand in both directions: PLODIT puts the transformation in the
    // load, CNTTRN the load among the transformation's users. DELGRV has to undo the second part
    // as well.
    PLODIT(gravity, 3, NONE(), t);
    CNTTRN(t, gravity, 113);

    DELGRV(1);
    int loadcase = NONE(), head = NONE();
    GKYLOD(1, loadcase);
    GLCAIP(loadcase, 51, head);
    EXPECT_EQ(head, NONE());
    EXPECT_EQ(loads_on(1, 10, p1, 1).size(), 1u);
    EXPECT_TRUE(users(t).empty());
    // In the mesh, gravity was the only load of case 1, so the load case goes with it. In the
    // geometry the load on P1 keeps the case alive.
    in_selection([&] {
        int lc = NONE();
        GKYLOD(1, lc);
        EXPECT_EQ(lc, NONE());
    });
}

}  // namespace
}  // namespace vantel
