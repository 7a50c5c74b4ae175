/*
 * Drives the linear-dependency dialogues with scripted answers and checks what they store for mesh
 * nodes and for named points and lines. Node tests read the six boundary codes and the 6 by 6
 * factor matrix reached through the boundary record; point and line tests read property records
 * instead. GENLDP and TWNLDP serve nodes, TWPLDP points, LINLDP lines and RIGLDP rigid bodies.
 * Setting 192 turns on the super rules, under which an independent degree of freedom must be super
 * and counts its dependents, so it has to be set before the dialogue runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/property_records.h"
#include "geometry/kernel/geometry_record_words.h"
#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "properties/boundary_conditions.h"
#include "properties/linear_dependencies.h"
#include "properties/supports_fixture.h"
#include "properties/property_bookkeeping.h"

namespace vantel {
namespace {

using testing_support::SupportsFixture;

constexpr int N = NONE();
using Codes = std::array<int, 6>;

// Helpers that build nodes with chosen boundary codes and read the results back. Among the codes,
// 0 is free, 3 is dependent and 100 + n is super with n dependencies; a degree of freedom coded -1
// is left alone by the dialogues.
class LinearDependencies : public SupportsFixture {
protected:
    // A node of selection 1 with external NUMBER at X and a boundary record of
    // CODES (none when CODES is empty).
    static int node(int number, float x, const std::vector<int>& codes = {0, 0, 0, 0, 0, 0}) {
        int made = NONE();
        in_selection([&] {
            made = make_node(number, x, 0, 0);
            // Leaves the node without a boundary record, the state in which the dialogue refuses
            // to use it.
            if (codes.empty()) return;
            int record = NONE(), status = -99;
            NEWBND(0, codes, NONE(), record, status);
            // A failed ASSERT returns from the lambda alone, so node() still hands back the node
            // it made.
            ASSERT_EQ(status, 0);
            // Pointer 2 is where boundary() looks for the record, so the two must agree.
            PNODIP(made, 0, 2, record);
        });
        return made;
    }
    // The codes are in degree-of-freedom order; chain is the entry to the node's dependency
    // records and the starting point for factor().
    struct Boundary {
        Codes codes{};
        int chain = NONE();
    };
    static Boundary boundary(int node) {
        Boundary b;
        in_selection([&] {
            int record = NONE(), number = 0;
            GNODIP(node, 0, 2, record);
            GBNDDT(record, number, b.codes, b.chain);
        });
        return b;
    }
    // Factor (I, J) of DEPENDENT on INDEPENDENT; -99 when the pair has no record.
    static float factor(int dependent, int independent, int i, int j) {
        // Read before in_selection is entered below, since boundary() enters it itself.
        const int chain = boundary(dependent).chain;
        float f = -99.0F;
        in_selection([&] {
            const std::array<int, 1> refs{independent}, ints{10};
            int record = NONE();
            // Searches the dependent node's chain for the record that refers to the independent
            // node.
            GDEPPR(chain, 1, dependent, 10, refs, ints, 1, record);
            if (record == NONE()) return;
            int ref = 0, int4 = 0, int1 = 0, int0 = 0, n = 1;
            std::array<int, 1> trefs{}, tints{};
            std::array<float, 36> m{};
            GDEPDT(record, ref, int4, trefs, tints, int1, m, n, int0);
            f = m[static_cast<std::size_t>((i - 1) + 6 * (j - 1))];
        });
        return f;
    }
    // The integers and reals of ITEM's first linear-dependency record.
    static std::pair<std::vector<int>, std::vector<float>> dependency(int item, int type) {
        const int head = property_chain(item, type);
        // An item without property records gives two empty vectors, which the size checks in the
        // tests then catch.
        if (head == NONE()) return {};
        std::array<int, 20> v{};
        std::array<float, 40> r{};
        int nr = 0, ni = 0;
        GETGPR(head, kPropertyDependency, 40, 20, r, nr, v, ni);
        // The buffers are larger than the records, so they are cut to the counts GETGPR returned;
        // otherwise trailing zeros would spoil the comparisons.
        return {{v.begin(), v.begin() + ni}, {r.begin(), r.begin() + nr}};
    }
    // Reads COUNT pairs of item type and item from a stored array of dependents.
    static std::vector<int> pairs(int array, int count) {
        std::vector<int> out(static_cast<std::size_t>(2 * count), 0);
        int slot = 0, status = -99;
        // The slot is needed for the element reads and is released after the last one. Elements
        // count from 1, hence k + 1.
        FIXARR(230, array, slot, status);
        EXPECT_EQ(status, 0);
        for (std::size_t k = 0; k < out.size(); ++k) GEIARR(slot, static_cast<int>(k) + 1, out[k]);
        RELARR(array, slot, status);
        return out;
    }
};

TEST_F(LinearDependencies, GeneralNodeDependencyStoresTheFactorOnce) {
    const int n5 = node(5, 0), n7 = node(7, 1);
    // X of node 5 becomes 0.5 times Y of node 7, so the factor sits in row 1, column 2.
    command({"5 X 7 Y 0.5 END END END END"});
    GENLDP(1);
    EXPECT_EQ(boundary(n5).codes, (Codes{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(factor(n5, n7, 1, 2), 0.5F);
    // With the super rules off, the independent node keeps its free codes.
    EXPECT_EQ(boundary(n7).codes, (Codes{0, 0, 0, 0, 0, 0}));

    // Repeating the definition is refused with a pointer to the change command, and the old factor
    // survives.
    command({"5 X 7 Y", "END END END END"});
    GENLDP(1);
    EXPECT_EQ(log_count("DEPENDENT D.O.F. IS ALREADY LINEAR"), 1);
    EXPECT_EQ(log_count("USE CHANGE COMMAND"), 1);
    EXPECT_EQ(factor(n5, n7, 1, 2), 0.5F);
}

TEST_F(LinearDependencies, SuperRulesCountTheDependenciesOnAForcedDegreeOfFreedom) {
    const int n5 = node(5, 0), n6 = node(6, 1), n7 = node(7, 2);
    PUTI(192, 1);
    // X of 7 is free: it must be forced to become super.
    command({"5 X 7 X", "FORCE-X-INTO-SUPER 0.5 END END END END"});
    GENLDP(1);
    EXPECT_EQ(log_count("SPECIFIED DEGREE OF FREEDOM IS NOT SUPER"), 1);
    // 101 is 100 plus one dependency. The next one, from node 6, finds X already super and raises
    // it to 102 without forcing.
    EXPECT_EQ(boundary(n7).codes, (Codes{101, 0, 0, 0, 0, 0}));
    // A second dependency on it, no longer forced, counts it again.
    command({"6 X 7 X 0.25 END END END END"});
    GENLDP(1);
    EXPECT_EQ(boundary(n7).codes, (Codes{102, 0, 0, 0, 0, 0}));
    EXPECT_EQ(factor(n5, n7, 1, 1), 0.5F);
    EXPECT_EQ(factor(n6, n7, 1, 1), 0.25F);

    // CHANGE rewrites a factor of a super degree of freedom only.
    command({"5 Y", "X 7 Y", "X 2.0 END END END END"});
    GENLDP(2);
    EXPECT_EQ(log_count("NO DEFINITION TO CHANGE"), 1);
    EXPECT_EQ(log_count("NO DEPENDENCY TO CHANGE"), 1);
    EXPECT_EQ(factor(n5, n7, 1, 1), 2.0F);
    // Changing a factor adds no dependency, so the count stays at two.
    EXPECT_EQ(boundary(n7).codes, (Codes{102, 0, 0, 0, 0, 0}));
}

TEST_F(LinearDependencies, RefusedAnswersAreAskedAgain) {
    node(5, 0, {0, 2, 0, 0, 0, 0});
    // Y of this node carries code 2, which cannot be forced into super; node 8 below has no
    // boundary record at all.
    node(7, 1, {1, 2, 3, -1, 0, 0});
    node(8, 2, {});
    struct Case {
        std::string line;
        std::string message;
        // Answers the prompts left open after the refusal. The zero-factor case overrides it,
        // because a valid factor must be given first.
        std::string next = "END END END END";
    };
    const std::vector<Case> cases{
        {"99", "NO SUCH NODE EXIST."},
        {"8", "UNABLE TO GIVE NODE        8 ANY DEPENDENCIES"},
        {"5 Y", "CAN NOT MAKE THIS DEGREE OF FREEDOM"},
        {"5 X 5", "OF ITSELF"},
        {"5 X 8", "UNABLE TO MAKE DEPENDENT OF THIS NODE"},
        {"5 X 7 FORCE-Y-INTO-SUPER", "ILLEGAL TO CHANGE TO SUPER WHEN"},
        {"5 X 7 X 0", "DEPENDENCY FACTOR 0.0 ILLEGAL", "1 END END END END"},
    };
    for (const Case& c : cases) {
        // The log keeps messages from earlier runs, so the increase is checked rather than the
        // total.
        const int before = log_count(c.message);
        command({c.line, c.next});
        GENLDP(1);
        EXPECT_EQ(log_count(c.message) - before, 1) << c.line;
    }
    // A fixed degree of freedom is warned about and made dependent.
    command({"7 X 5 X 1.5 END END END END"});
    GENLDP(1);
    EXPECT_EQ(log_count("FOR NODE        7 WILL BE CHANGED"), 1);
}

// No node is made here; an empty mesh must give the same refusal as an unknown number.
TEST_F(LinearDependencies, GeneralNodeDependencyWithoutMeshFindsNoNode) {
    command({"5", "END"});
    GENLDP(1);
    EXPECT_EQ(log_count("NO SUCH NODE EXIST."), 1);
}

TEST_F(LinearDependencies, TwoNodeDependentOffersTheRelativePositionAsFactor) {
    const int s1 = node(1, 0), d = node(2, 2.5F, {0, 1, 0, 0, 4, -1}), s2 = node(3, 10);
    // The empty line accepts the offered factor. Node 2 lies at 2.5 between 0 and 10, so node 1
    // gets (10 - 2.5) / 10 = 0.75 and node 3 gets 1 - 0.75 = 0.25.
    command({"2 1 3", "", "END"});
    TWNLDP(1);
    // One warning each for the codes 1 and 4, the two that are neither free nor -1.
    EXPECT_EQ(log_count("FOR THIS NODE WILL BE CHANGED"), 2);
    EXPECT_EQ(boundary(d).codes, (Codes{3, 3, 3, 3, 3, -1}));
    EXPECT_EQ(factor(d, s1, 1, 1), 0.75F);
    EXPECT_EQ(factor(d, s1, 5, 5), 0.75F);
    EXPECT_EQ(factor(d, s2, 2, 2), 0.25F);
    EXPECT_EQ(factor(d, s1, 6, 6), 0.0F);
    const std::vector<std::string> asked = prompts();
    EXPECT_NE(std::find_if(asked.begin(), asked.end(),
                           [](const std::string& p) { return p.find("Factor? /0.75/") != std::string::npos; }),
              asked.end());
}

TEST_F(LinearDependencies, TwoNodeDependentWithCoincidentNodesOffersNoFactor) {
    const int n1 = node(1, 0);
    node(2, 2.5F);
    // Only 0.05 from node 1, which counts as coincident, so no relative position can be offered
    // and the factor must be typed.
    const int n3 = node(3, 0.05F);
    node(4, 5);
    command({"2 1 1", "3 0.5", "END"});
    TWNLDP(1);
    EXPECT_EQ(log_count("YOU ARE SPECIFYING THE SAME NODE TWICE"), 1);
    for (const std::string& p : prompts()) EXPECT_EQ(p.find("Factor? /"), std::string::npos) << p;
    PUTI(192, 1);
    // With the super rules a free independent node must be forced.
    command({"4 1", "FORCE-INTO-SUPER 1 FORCE-INTO-SUPER 3 0.5", "END"});
    TWNLDP(1);
    EXPECT_EQ(log_count("GIVE ANOTHER NODE OR FORCE IT"), 1);
    // Just the dependency of node 4 is counted; that of node 2 was made while the super rules were
    // off.
    EXPECT_EQ(boundary(n1).codes, (Codes{101, 101, 101, 101, 101, 101}));
    EXPECT_EQ(boundary(n3).codes, (Codes{101, 101, 101, 101, 101, 101}));
}

TEST_F(LinearDependencies, TwoPointDependentMakesListsOfDependentPoints) {
    const int p1 = named(120, "P1"), p2 = named(120, "P2"), p3 = named(120, "P3"), p4 = named(120, "P4");
    named(120, "P5");
    command({"P3 P1 P2 BY-RELATIVE-DISTANCE P4 P1 P2 0.25 END"});
    TWPLDP(1);
    // The last integer tells how the factor was given: 1 by relative distance, 2 as a typed value.
    EXPECT_EQ(dependency(p3, 120), (std::pair<std::vector<int>, std::vector<float>>{{2, p1, p2, 1}, {0.5F}}));
    EXPECT_EQ(dependency(p4, 120), (std::pair<std::vector<int>, std::vector<float>>{{2, p1, p2, 2}, {0.25F}}));
    const auto [one, none] = dependency(p1, 120);
    ASSERT_EQ(one.size(), 4u);
    // An independent point lists its dependents. With two of them the record holds the count, type
    // 230 and an array; a single dependent is stored directly as type 120 and the point, as the
    // next test shows.
    EXPECT_EQ(one[1], 2);
    EXPECT_EQ(one[2], 230);
    EXPECT_EQ(pairs(one[3], 2), (std::vector<int>{120, p3, 120, p4}));
    EXPECT_EQ(dependency(p2, 120).first[2], 230);
    int csys = 0, trn = 0;
    // Becoming dependent also gives the point a boundary condition.
    ASSERT_TRUE(boundary_references(p3, 120, csys, trn));

    struct Case {
        std::string line;
        std::string message;
        std::string next = "END";
    };
    for (const Case& c : std::vector<Case>{{"P3", "P3       CAN NOT BE GIVEN LINEAR DEPENDENCY"},
                                           {"P5 P3", "P3       HAVE DEPENDENCY. CAN NOT BE USED."},
                                           {"P5 P5", "P5       IS THE DEPENDENT POINT. CAN NOT BE USED."},
                                           {"P5 P1 P1", "P1       IS ALREADY AN INDEPENDENT POINT"},
                                           {"P5 P1 P2 0", "DEPENDENCY FACTOR 0.0 ILLEGAL", "0.5 END"}}) {
        const int before = log_count(c.message);
        command({c.line, c.next});
        TWPLDP(1);
        EXPECT_EQ(log_count(c.message) - before, 1) << c.line;
    }
}

TEST_F(LinearDependencies, TwoPointDependentKeepsTheCoordinateSystemOfTheCondition) {
    const int p1 = named(120, "P1"), p3 = named(120, "P3");
    named(120, "P2");
    const std::array<float, 12> m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int cs = NONE(), status = -99;
    NEWTRN(1, m, cs, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 6> fixed{1, 1, 1, 1, 1, 1};
    // The condition must exist before the dialogue runs, as the test checks that its coordinate
    // system survives while the six codes change from 1 to 3.
    BNDPNT(p3, 120, fixed, cs, N);
    command({"P3 P1 P2 1.5 END"});
    TWPLDP(1);
    const int head = property_chain(p3, 120);
    std::array<int, 9> v{};
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyBoundary, 0, 9, {}, nr, v, ni);
    EXPECT_EQ(v, (std::array<int, 9>{cs, N, N, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(dependency(p1, 120).first, (std::vector<int>{1, 1, 120, p3}));
}

TEST_F(LinearDependencies, LineLineAndRigidBodyRecordsCarryTheCouplingFlags) {
    const int a = line(make(120), make(120)), b = line(make(120), make(120));
    const int c = line(make(120), make(120));
    name_item(130, a, "LA");
    name_item(130, b, "LB");
    name_item(130, c, "LC");
    const std::array<int, 6> fixed{1, 1, 1, 1, 1, 1};
    // Gives LA another property record first, so that the check after the loop can show it is not
    // lost.
    BNDLIN(a, 130, fixed, N, N);
    command({"( LA LB ) ( LC ) TRANSLATIONS-ONLY"});
    LINLDP();
    for (const int line : {a, b}) {
        const auto [ints, reals] = dependency(line, 130);
        ASSERT_EQ(ints.size(), 10u);
        // The last six integers are one flag per degree of freedom: translations coupled,
        // rotations not.
        EXPECT_EQ(std::vector<int>(ints.begin() + 2, ints.end()), (std::vector<int>{1, 6, 1, 1, 1, 0, 0, 0}));
        EXPECT_EQ(ints[0], 3);
        EXPECT_EQ(members(ints[1], 130), std::vector<int>{c});
        EXPECT_EQ(reals, std::vector<float>(10, 0.0F));
    }
    // The other property records of the line are kept.
    int csys = 0, trn = 0;
    EXPECT_TRUE(boundary_references(a, 130, csys, trn));

    const int pi = named(120, "PI"), pd = named(120, "PD");
    // An empty answer between commas repeats the choice before it, so the six answers become the
    // flags 1 1 0 0 1 1.
    command({"( PD LC ) PI SELECTED DEPENDENT,,NON-DEPENDENT,,DEPENDENT,"});
    RIGLDP();
    // A line and a point in the same rigid body get the same kind of record, each referring to a
    // set that holds just PI.
    for (const auto& [item, type] : {std::pair{c, 130}, std::pair{pd, 120}}) {
        const auto [ints, reals] = dependency(item, type);
        ASSERT_EQ(ints.size(), 10u) << type;
        EXPECT_EQ(ints[0], 4);
        EXPECT_EQ(members(ints[1], 120), std::vector<int>{pi});
        EXPECT_EQ(std::vector<int>(ints.begin() + 4, ints.end()), (std::vector<int>{1, 1, 0, 0, 1, 1}));
    }
}

}  // namespace
}  // namespace vantel
