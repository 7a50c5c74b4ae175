/*
 * Checks how support conditions are stored on points (120), lines (130), surfaces (140) and bodies
 * (150), and how they spread from an item to those below it. Tests build a small model, set six
 * codes with a BND routine or through the PRPBND dialogue, and read the raw property records back.
 * A record may name a coordinate system and a transformation, and each transformation keeps a list
 * of its users; several tests check that this list stays in step when conditions are replaced or
 * items deleted. Status variables start at values such as -99, so a routine that sets nothing is
 * noticed where the status is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "geometry/commands/item_removal.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "properties/boundary_conditions.h"
#include "properties/orientation_properties.h"
#include "properties/supports_fixture.h"
#include "properties/property_bookkeeping.h"

namespace vantel {
namespace {

using testing_support::SupportsFixture;

constexpr int N = NONE();

class BoundaryConditions : public SupportsFixture {
protected:
    // The integers of ITEM's condition record; empty when it has none.
    static std::vector<int> condition(int item, int type) {
        const int head = property_chain(item, type);
        if (head == NONE()) return {};
        // Room for the whole record: coordinate system, transformation, one further word and six
        // codes. ni cuts the result to the integers actually read.
        std::array<int, 9> v{};
        int nr = 0, ni = 0;
        GETGPR(head, kPropertyBoundary, 0, 9, {}, nr, v, ni);
        return {v.begin(), v.begin() + ni};
    }
    // Deletes ITEM's first condition record; true when another one is left.
    static bool second_condition(int item, int type) {
        // This changes the model, so call it only after the record's contents have been checked.
        // The head is written back because removing the first record moves the start of the chain.
        int head = property_chain(item, type);
        DELGPR(head, kPropertyBoundary);
        set_property_chain(item, type, head);
        return !condition(item, type).empty();
    }
    static int transformation(int number) {
        // Nine words of identity matrix followed by a zero shift: the tests need distinct
        // transformations, not any particular geometry.
        const std::array<float, 12> m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        int trn = NONE(), status = -99;
        NEWTRN(number, m, trn, status);
        EXPECT_EQ(status, 0);
        return trn;
    }
    // The (item, record type) pairs among the users of transformation TRN.
    static std::vector<std::pair<int, int>> users(int trn) {
        std::vector<std::pair<int, int>> out;
        int head = NONE();
        GTRNI2(trn, 114, head);
        if (head == NONE()) return out;
        int m = NONE();
        // The head is no entry itself: the first GSQNXT steps from it to the first member, and
        // later calls advance m in place until none is left. An item registered twice appears
        // twice.
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), kind = 0;
            GSQDAT(m, item, kind);
            out.emplace_back(item, kind);
        }
        return out;
    }
    // A point with a linear-dependency record of INTS.
    static void depend(int point, const std::vector<int>& ints) {
        int ierr = -99;
        add_property_record(point, 120, kPropertyDependency, {}, 0, ints, static_cast<int>(ints.size()), ierr);
        // ASSERT_EQ returns from this helper only; the calling test carries on after a failure.
        ASSERT_EQ(ierr, 0);
    }
};

// Builds the expected integers in stored order, so that condition() can be compared in one step.
// The third word is none in the records compared here.
std::vector<int> record(int csys, int trn, std::vector<int> codes) {
    std::vector<int> v{csys, trn, N};
    v.insert(v.end(), codes.begin(), codes.end());
    return v;
}

TEST_F(BoundaryConditions, BodySpreadsToItsSurfacesLinesAndPointsReplacingTheirs) {
    const int p1 = make(120), p2 = make(120), p3 = make(120);
    const int l1 = line(p1, p2), l2 = line(p2, p3), l3 = line(p3, p1);
    const int s = make_surface({l1, l2, l3});
    const int b = make_body({s});
    const std::array<int, 6> free{0, 0, 0, 0, 0, 0};
    // Gives L1 and its end points an older, all-free condition first, so that the body's codes
    // have something to replace.
    BNDLIN(l1, 130, free, N, N);
    // L1 is meshed with two nodes: the condition reaches them.
    const std::array<int, 2> on_l1{node_in_selection(1, 0, 0, 0, 120, p1), node_in_selection(2, 1, 0, 0, 130, l1)};
    int ierr = -99;
    PNPLIN(l1, 1, array_of({on_l1[0], on_l1[1]}), 2, ierr);
    ASSERT_EQ(ierr, 0);

    const std::array<int, 6> codes{1, 1, 1, 0, 2, 4};
    BNDBOD(b, 150, codes, N, N);
    const std::vector<int> want = record(N, N, {1, 1, 1, 0, 2, 4});
    for (const auto& [item, type] : std::vector<std::pair<int, int>>{
             {b, 150}, {s, 140}, {l1, 130}, {l2, 130}, {l3, 130}, {p1, 120}, {p2, 120}, {p3, 120}}) {
        EXPECT_EQ(condition(item, type), want) << type << " " << item;
    }
    // The old conditions of L1 and its points were replaced, not kept behind.
    EXPECT_FALSE(second_condition(l1, 130));
    EXPECT_FALSE(second_condition(p1, 120));
    for (const int node : on_l1) {
        std::array<int, 6> stored{};
        in_selection([&] {
            int record = NONE(), number = 0, reference = NONE();
            GNODIP(node, 1, 2, record);
            // Leaves only the lambda. The stored codes then stay zero, and the comparison after it
            // fails too.
            ASSERT_NE(record, NONE());
            GBNDDT(record, number, stored, reference);
        });
        EXPECT_EQ(stored, codes) << node;
    }
}

TEST_F(BoundaryConditions, NodeLineGivesItsConditionToEveryPointOfItsList) {
    using namespace geometry_words;
    const int p1 = make(120), p2 = make(120), p3 = make(120);
    const int l = line(p1, p3);
    set_word(130, l, kLineKind, kNodeLineKind);
    set_word(130, l, kLineReferenceCount, 1);
    // P2 is not an end of the line made from P1 to P3, so it can receive the condition only
    // through this list.
    set_word(130, l, kLineReferences, array_of({p1, p2, p3}));
    set_word(130, l, kLineNodeCount, 3);
    const std::array<int, 6> codes{1, 0, 0, 0, 0, 0};
    BNDLIN(l, 130, codes, N, N);
    for (const int p : {p1, p2, p3}) EXPECT_EQ(condition(p, 120), record(N, N, {1, 0, 0, 0, 0, 0})) << p;
}

TEST_F(BoundaryConditions, ReferencesMoveBetweenTheUsersOfTransformations) {
    const int p = make(120);
    const int cs = transformation(1), t1 = transformation(2), t2 = transformation(3);
    const std::array<int, 6> codes{1, 1, 1, 1, 1, 1};
    BNDPNT(p, 120, codes, cs, t1);
    EXPECT_EQ(condition(p, 120), record(cs, t1, {1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(users(cs), (std::vector<std::pair<int, int>>{{p, 120}}));
    EXPECT_EQ(users(t1), (std::vector<std::pair<int, int>>{{p, 120}}));
    // The same references again: the point stays a user once.
    BNDPNT(p, 120, codes, cs, t1);
    EXPECT_EQ(users(t1).size(), 1u);
    // Both old references must be given up: T1 is replaced by T2, and CS goes although nothing
    // takes its place.
    BNDPNT(p, 120, codes, N, t2);
    EXPECT_TRUE(users(cs).empty());
    EXPECT_TRUE(users(t1).empty());
    EXPECT_EQ(users(t2), (std::vector<std::pair<int, int>>{{p, 120}}));
}

TEST_F(BoundaryConditions, ReplacingASupportKeepsTheItemsOtherUseOfTheTransformation) {
    // A surface whose own coordinate system is T also has its support in T.
    const int s = make(140);
    const int t = transformation(1), other = transformation(2);
    CNTTRN(t, s, 140);   // the surface's coordinate system
    const std::array<int, 6> codes{1, 1, 1, 1, 1, 1};
    BNDSUR(s, 140, codes, N, t);
    // The same pair is now listed twice, once for the coordinate system and once for the support.
    // Replacing the support must remove a single entry; removing every match would lose the
    // surface's other use.
    EXPECT_EQ(users(t).size(), 2u);
    // The support moves to another transformation: the surface still uses T once.
    BNDSUR(s, 140, codes, N, other);
    EXPECT_EQ(users(t), (std::vector<std::pair<int, int>>{{s, 140}}));
    EXPECT_EQ(users(other), (std::vector<std::pair<int, int>>{{s, 140}}));
}

TEST_F(BoundaryConditions, ADeletedItemLeavesTheUsersOfEveryTransformationItsPropertiesName) {
    const int cs = transformation(1), t = transformation(2);
    const std::array<int, 6> codes{1, 1, 1, 1, 1, 1};
    const int p = make(120);
    BNDPNT(p, 120, codes, cs, t);
    // A line with a hinge at its start in CS, as HINGE stores it.
    const int a = make(120), b = make(120);
    const int l = line(a, b);
    const std::array<float, 7> reals{};
    // The hinge's start point and its coordinate system sit at indexes 7 and 8.
    const std::array<int, 11> ints{1, N, N, N, N, N, N, a, cs, N, 0};
    int ierr = -99;
    add_property_record(l, 130, kPropertyHinge, reals, 7, ints, 11, ierr);
    ASSERT_EQ(ierr, 0);
    // Storing the record does not enter the line among the users, so it is done by hand here, as
    // it is for the surface's system further down.
    CNTTRN(cs, l, 130);
    // A surface whose shells have the system T and whose support is in T too.
    const int s = make(140);
    PSURCS(s, t, N);
    CNTTRN(t, s, 140);
    BNDSUR(s, 140, codes, N, t);
    // CS is used by the point and the line. T is used by the point once and by the surface twice,
    // which makes three.
    ASSERT_EQ(users(cs).size(), 2u);
    ASSERT_EQ(users(t).size(), 3u);

    int status = -1;
    FRPPNT(p, status);
    FRPLIN(l, status);
    FRPSUR(s, status);
    EXPECT_TRUE(users(cs).empty());
    EXPECT_TRUE(users(t).empty());
}

TEST_F(BoundaryConditions, LinearDependenciesRestrictTheConditionsOfPoints) {
    const int independent = named(120, "PI");
    const int dependent = named(120, "PD");
    const int other = named(120, "PO");
    depend(dependent, {2, independent, other, 1});
    depend(independent, {1, 1, 120, dependent});
    const std::array<int, 6> supernodes{4, 4, 4, 4, 4, 4};
    const std::array<int, 6> fixed{1, 1, 1, 1, 1, 1};
    const std::array<int, 6> five{4, 4, 4, 4, 4, 1};

    struct Case {
        int point;
        std::array<int, 6> codes;
        bool accepted;
    };
    // An independent point accepts supernode codes in all six places and is refused if even one
    // differs; a dependent point is refused even those. The accepted case comes last because it
    // leaves a record on PI, which would blur the emptiness check of a later refusal.
    for (const Case& c : {Case{independent, fixed, false}, Case{independent, five, false},
                          Case{dependent, supernodes, false}, Case{independent, supernodes, true}}) {
        const std::string name = c.point == dependent ? "PD" : "PI";
        // The log keeps growing over the cases, so each one compares the increase and not the
        // total.
        const int before = log_count("ILLEGAL BOUNDARY CONDITION FOR " + name);
        const int reason = log_count("DUE TO LINEAR DEPENDENCY");
        BNDPNT(c.point, 120, c.codes, N, N);
        EXPECT_EQ(!condition(c.point, 120).empty(), c.accepted) << name << " " << c.codes[5];
        EXPECT_EQ(log_count("ILLEGAL BOUNDARY CONDITION FOR " + name) - before, c.accepted ? 0 : 1) << name;
        EXPECT_EQ(log_count("DUE TO LINEAR DEPENDENCY") - reason, c.accepted ? 0 : 1) << name;
    }

    // A list of dependent points is transferred again point by point.
    const int second = make(120);
    int array = NONE(), slot = 0, status = -99;
    FIXARR(230, NONE(), slot, status);
    ASSERT_EQ(status, 0);
    // The slots hold pairs of type and point: 1 and 2 name the first dependent point, 3 and 4 the
    // second.
    for (const auto& [k, v] : {std::pair{1, 120}, std::pair{2, dependent}, std::pair{3, 120}, std::pair{4, second}}) {
        PUIARR(slot, k, v, status);
    }
    // The array's handle is set only here, so the record that refers to it has to be made
    // afterwards.
    RELARR(array, slot, status);
    const int listed = make(120);
    depend(listed, {1, 2, 230, array});
    BNDPNT(listed, 120, supernodes, N, N);
}

TEST_F(BoundaryConditions, DialogueAsksSixConditionsEachDefaultingToTheOneBefore) {
    const int p = named(120, "P1");
    const int l = line(make(120), make(120));
    name_item(130, l, "L1");
    // FIX, then five defaults; then SUPERNODE twice and the prescribed kinds.
    command({"( P1 ) FIX,,,,,", "GLOBAL", "L1 SUPERNODE,,PRESCRIBED-ACCELERATION,,PRESCRIBED-DISPLACEMENT,FREE",
             "GLOBAL", "END"});
    int mode = 1;
    PRPBND(mode);
    EXPECT_EQ(condition(p, 120), record(N, N, {1, 1, 1, 1, 1, 1}));
    // An empty answer repeats the one before it, giving 4 4 2 2 2 0. Both prescribed kinds are
    // stored as 2, so only the journal still tells them apart.
    EXPECT_EQ(condition(l, 130), record(N, N, {4, 4, 2, 2, 2, 0}));
    // The journal spells out the defaulted answers and omits the closing END.
    EXPECT_EQ(journal(), (std::vector<std::string>{"( P1 )", "FIX FIX FIX FIX FIX FIX", "GLOBAL", "L1",
                                                   "SUPERNODE SUPERNODE PRESCRIBED-ACCELERATION "
                                                   "PRESCRIBED-ACCELERATION PRESCRIBED-DISPLACEMENT FREE",
                                                   "GLOBAL"}));
}

TEST_F(BoundaryConditions, EndAmongTheConditionsStoresNothing) {
    const int p = named(120, "P1");
    // END comes as the third of six answers. The two FIX already given are dropped, and no partial
    // record is left.
    command({"P1 FIX FIX END"});
    int mode = 1;
    PRPBND(mode);
    EXPECT_TRUE(condition(p, 120).empty());
}

}  // namespace
}  // namespace vantel
