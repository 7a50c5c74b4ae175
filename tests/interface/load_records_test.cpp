// The load records of the interface writer on loads made in the model
// database: global, node and element loads of each load case.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/nodes.h"
#include "modeldb/node_properties.h"
#include "support/run_stops.h"

namespace vantel {
namespace {

using testing_support::stop_status;

// The store kind given to NEWLOD decides what the target means: a case load is made with target
// NONE(), a node load with a node pointer and an element load with an element pointer.
constexpr int kCaseLoad = 1;
constexpr int kNodeLoad = 2;
constexpr int kElementLoad = 4;

// The helpers make parts of the model inside a selection and return their pointers; a test then
// writes the model and compares the records by name. An ASSERT inside a selection lambda leaves
// only that lambda, so after a failed make the helper still returns the pointer it holds.
class LoadRecords : public testing_support::InterfaceFileFixture {
protected:
    // A load of load case LC, store kind KIND, on TARGET, of load kind KEY.
    static int load(int lc, int kind, int target, int key, const std::vector<int>& ints, const std::vector<float>& reals) {
        int record = NONE();
        in_selection([&] {
            const std::array<int, 1> index{key};
            int status = -99;
            // The sizes of INTS and REALS fix how much the record holds, and PLODAR fills it with
            // the same two counts, so the two calls have to agree.
            NEWLOD(lc, kind, target, 2, index, static_cast<int>(ints.size()), static_cast<int>(reals.size()), record,
                   status);
            ASSERT_EQ(status, 0);
            PLODAR(record, static_cast<int>(ints.size()), ints, static_cast<int>(reals.size()), reals);
        });
        return record;
    }
    static int node(int number, float x, float y = 0, float z = 0) {
        int p = NONE();
        in_selection([&] { p = make_node(number, x, y, z); });
        return p;
    }
    // A beam of type 15 from (0, 0, 0) to (10, 0, 0), external number NUMBER.
    static int beam(int number = 1) {
        // Node numbers follow from the beam number, so beam 5 gets nodes 51 and 52 and beams of
        // different numbers share none. The length of 10 is what the distances in the beam load
        // cases are measured against.
        const int a = node(10 * number + 1, 0);
        const int b = node(10 * number + 2, 10);
        int element = NONE();
        in_selection([&] {
            int status = -99;
            const std::vector<int> nodes{a, b};
            NEWELB(15, number, 1, nodes, 2, element, status);
            ASSERT_EQ(status, 0);
        });
        return element;
    }
    static int transformation(int number, const std::array<float, 12>& reals) {
        int t = NONE();
        in_selection([&] {
            int status = -99;
            NEWTRN(number, reals, t, status);
            ASSERT_EQ(status, 0);
        });
        return t;
    }
    // The values of the only record NAME, without the padding.
    std::vector<float> only(const std::string& name, std::size_t n) const {
        const std::vector<Record> all = named(name);
        EXPECT_EQ(all.size(), 1u) << name;
        // EXPECT_EQ does not leave the function, so a missing record has to be caught here before
        // all[0] is read.
        if (all.empty()) return {};
        std::vector<float> v = all[0].values;
        // Cuts the values to the N that are compared. What lies behind them goes unchecked, and a
        // shorter record would be filled up with zeros.
        v.resize(n);
        return v;
    }
};

// A quarter turn about z, stored column by column: x goes to y.
constexpr std::array<float, 12> kQuarterTurn{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};

// Three loads in load cases 3 and 4 give a count of two, since load cases are counted and not
// loads.
TEST_F(LoadRecords, GlobalLoadsOfALoadCase) {
    load(3, kCaseLoad, NONE(), 1, {0, 7}, {0, 0, -9.81f});
    load(3, kCaseLoad, NONE(), 3, {0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    load(4, kCaseLoad, NONE(), 2, {1, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("LOADCASES"), 2);
    EXPECT_EQ(only("BGRAV", 7), (std::vector<float>{3, 0, 0, 7, 0, 0, -9.81f}));
    // The last three reals, 7 to 9, move ahead to positions 5 to 7; a zero and the first six reals
    // follow.
    EXPECT_EQ(only("BRIGVE", 14), (std::vector<float>{3, 0, 0, 0, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6}));
    // The first integer, 1, makes the field complex and lands in position 3. Twelve field values
    // are then written instead of six, again behind the last three reals, here 13 to 15.
    EXPECT_EQ(only("BRIGAC", 20),
              (std::vector<float>{4, 0, 1, 0, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The message comes once for each file that write_both writes, hence two and not one.
    EXPECT_EQ(messages("     2 LOAD CASES WRITTEN"), 2);
}

TEST_F(LoadRecords, WithoutLoadCasesTheRunSaysSo) {
    // A model without load cases is still written with status 0; only the log tells of it.
    ASSERT_EQ(write(true), 0);
    EXPECT_EQ(messages("THERE ARE NO LOAD CASES"), 1);
    EXPECT_EQ(messages("LOAD CASES WRITTEN"), 0);
}

TEST_F(LoadRecords, RotationalFieldAcceleratesTheNodesOffItsAxis) {
    node(1, 0, 0, 0);  // on the axis
    node(2, 2, 0, 0);  // 2 off the z axis
    // Axis through (0, 0, 0) and (0, 0, 1), omega 3, alpha 4.
    load(1, kCaseLoad, NONE(), 4, {0, 0}, {0, 0, 0, 0, 0, 1, 3, 4});
    ASSERT_EQ(write(true), 0);
    // Asking for the only record also checks that node 1, on the axis, gets none. For node 2 the
    // values are omega^2 d = 9 x -2 = -18 in x and alpha r = 4 x 2 = 8 in y, with n taken at unit
    // length.
    const std::vector<float> record = only("BNACCLO", 12);
    // d = (-2, 0, 0); n = d x (0, 0, 1) = (0, 2, 0): alpha r n + omega^2 d.
    EXPECT_EQ(record, (std::vector<float>{1, 0, 0, 0, 2, 6, -18, 8, 0, 0, 0, 0}));
}

// Each case hangs one load on node 1, writes the model in the case's mode and compares the one
// record that comes out. The key picks the record: 3 gives BNLOAD, 1 gives BNDISPL and 5 gives
// BNTEMP.
TEST_F(LoadRecords, NodeLoadsByWriteModeFormAndSystem) {
    struct Case {
        const char* what;
        int mode;
        int key;
        std::vector<int> ints;
        std::vector<float> reals;
        int system;  // 0 global, 3 the quarter turn
        bool node_turned;
        const char* record;
        std::vector<float> values;  // from position 1, N values
    };
    // Mode 3 writes six values for a node and mode 2 three, so the third real, -10, comes out
    // second. The quarter turn takes a force (1, 0, 0) to (0, -1, 0) and a moment (0, 2, 0) to (2,
    // 0, 0). Amplitude 2 at 90 degrees leaves a real part of 0 and an imaginary part of 2.
    const std::vector<Case> cases = {
        {"force, axisymmetric", 2, 3, {0}, {0, 0, -10, 0, 0, 0}, 0, false, "BNLOAD", {1, 0, 0, 0, 1, 3, 0, -10, 0}},
        {"force and moment in a transformation", 3, 3, {0}, {1, 0, 0, 0, 2, 0}, 3, false, "BNLOAD",
         {1, 0, 0, 0, 1, 6, 0, -1, 0, 2, 0, 0}},
        {"complex force of amplitude 2 at 90 degrees", 2, 3, {2}, {0, 0, 2, 0, 0, 0, 0, 0, 90, 0, 0, 0}, 0, false,
         "BNLOAD", {1, 0, 1, 0, 1, 3, 0, 0, 0, 0, 2, 0}},
        {"prescribed displacement at a node with a transformation", 3, 1, {0, 1}, {1, 0, 0, 0, 0, 0}, 0, true,
         "BNDISPL", {1, 1, 0, 0, 1, 6, 0, -1, 0, 0, 0, 0}},
        {"temperature", 3, 5, {0, 0}, {20, 0, 0, 0, 0, 0}, 0, false, "BNTEMP", {1, 0, 0, 0, 1, 6, 20, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = node(1, 0);
        const int t = transformation(9, kQuarterTurn);
        const int record = load(1, kNodeLoad, n, c.key, c.ints, c.reals);
        // The transformation acts either through the load itself or through the node, and both
        // must turn the values in the same way.
        in_selection([&] {
            if (c.system == 3) PLODIT(record, 3, NONE(), t);
            if (c.node_turned) PNODIP(n, 0, 3, t);
        });
        write_both(c.mode);
        const std::vector<float> got = only(c.record, c.values.size());
        ASSERT_EQ(got.size(), c.values.size());
        // Compared with a tolerance because 2 cos 90 degrees does not come out as an exact zero in
        // floating point.
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.values[k], 1e-6f) << k;
        // Every case makes node 1 and transformation 9 again in the same model, so they are
        // removed here. The load goes before its node, and the node lets go of the transformation
        // before that is deleted.
        in_selection([&] {
            DELLOD(record);
            PNODIP(n, 0, 3, NONE());
            int status = -99;
            DELNOD(n, status);
            DELTRN(t);
        });
    }
}

TEST_F(LoadRecords, BeamLoadsAlongTheBeam) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> ints;
        std::vector<float> reals;
        // Only -30 and other nonzero values are told apart: -30 expects the distributed load
        // message, -31 the point load message.
        int message;                // 0: written
        std::vector<float> values;  // positions 6 to the end
    };
    // Integers: complex form, position kind, values per set, 0, 0, 0, 1.
    const std::vector<Case> cases = {
        {"distributed over part of the beam", 3, {0, 1, 6, 0, 0, 0, 1}, {2, 3, 1, 2, 3, 4, 5, 6}, 0,
         {2, 3, 6, 0, 1, 2, 3, 4, 5, 6}},
        {"distributed, axisymmetric", 2, {0, 1, 6, 0, 0, 0, 1}, {2, 3, 1, 2, 3, 4, 5, 6}, 0, {2, 3, 4, 0, 1, 3, 4, 6}},
        {"ends too far apart", 3, {0, 1, 6, 0, 0, 0, 1}, {6, 5, 1, 2, 3, 4, 5, 6}, -30, {}},
        {"point load in the middle", 3, {0, 2, 6, 0, 0, 0, 1}, {5, 5, 0, -1, 0, 0, 0, 0}, 0,
         {4.95f, 4.95f, 6, 0, 0, -10, 0, 0, -10, 0}},
        {"point load at 0.004 L", 3, {0, 2, 6, 0, 0, 0, 1}, {0.04f, 9.96f, 0, -1, 0, 0, 0, 0}, -31, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int element = beam();
        const int record = load(1, kElementLoad, element, 4, c.ints, c.reals);
        const int refused = messages("DISTANCE TOO LARGE COMPARED TO ELEMENT LENGTH");
        write_both(c.mode);
        if (c.message != 0) {
            // Once for each of the two files.
            EXPECT_TRUE(named("BELOAD1").empty());
            EXPECT_EQ(messages("DISTANCE TOO LARGE COMPARED TO ELEMENT LENGTH") - refused, 2);
            EXPECT_EQ(messages("LOADCASE:      1, ELEMENT:      1, INDEX:      1"), 2);
            EXPECT_EQ(messages(c.message == -30 ? "ILLEGAL DISTRIBUTED LOAD DATA" : "ILLEGAL POINT LOAD DATA"), 2);
        } else {
            const std::vector<float> got = only("BELOAD1", 5 + c.values.size());
            ASSERT_EQ(got.size(), 5 + c.values.size());
            // The head holds the load case, the position kind from the second integer, the complex
            // form, the last integer and the element.
            EXPECT_EQ((std::vector<float>(got.begin(), got.begin() + 5)), (std::vector<float>{1, static_cast<float>(c.ints[1]), 0, 1, 1}));
            for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_NEAR(got[5 + k], c.values[k], 1e-4f) << k;
        }
        in_selection([&] {
            DELLOD(record);
            int status = -99;
            DELEL(element, status);
        });
        // The log of the next case starts afresh.
        TearDown();
        // Needed after the last case as well, because gtest calls TearDown itself once the body
        // returns.
        SetUp();
    }
}

TEST_F(LoadRecords, ElementLoadRecordsByKind) {
    // The beam has number 5, yet position 5 of all four records below holds 1.
    const int element = beam(5);
    // A line load in element axes, complex as real and imaginary parts.
    const int line = load(2, kElementLoad, element, 3, {1, 0, 3, 8}, {1, 0, 0, 0, 2, 0});
    in_selection([&] { PLODIT(line, 2, element, NONE()); });
    load(2, kElementLoad, element, 1, {0, 4, 2, 5, 6, 7}, {10, 20});           // surface load
    load(2, kElementLoad, element, 2, {0, 4, 1, 5, 6, 7, 9}, {30});            // edge load
    load(2, kElementLoad, element, 5, {0, 1, 2, 0, 2}, {40, 50});              // temperatures per node
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("LOADCASES"), 1);
    // The beam's default axes are the global ones: the values stay as given.
    EXPECT_EQ(only("BEUVLO", 13), (std::vector<float>{2, 0, 1, 0, 1, 3, 8, 1, 0, 0, 0, 2, 0}));
    // The integers do not keep their order: 4 goes to position 2, 6 to position 4, and 2, 5 and 7
    // to positions 6 to 8.
    EXPECT_EQ(only("BEUSLO", 10), (std::vector<float>{2, 4, 0, 6, 1, 2, 5, 7, 10, 20}));
    // The last integer, 9, moves forward to position 4; the count 1 and the words 5, 6 and 7 stand
    // right before the value.
    EXPECT_EQ(only("BELLO2", 10), (std::vector<float>{2, 4, 0, 9, 1, 1, 5, 6, 7, 30}));
    EXPECT_EQ(only("BEISTE", 9), (std::vector<float>{2, 1, 0, 2, 1, 2, 0, 40, 50}));
}

// Each case makes a load that the store accepts but the named write routine refuses, which ends
// the run with status 1 and a message naming that routine.
TEST_F(LoadRecords, LoadsThatDoNotFitTheirRecordStopTheRun) {
    struct Case {
        const char* what;
        int kind, key;
        std::vector<int> ints;
        std::vector<float> reals;
        const char* routine;
    };
    const std::vector<Case> cases = {
        {"a second gravity", kCaseLoad, 1, {0, 0}, {0, 0, -1}, "WGRAV"},
        {"a force of five values", kNodeLoad, 3, {0}, {1, 2, 3, 4, 5}, "WNLOAD"},
        {"an element load of another count", kElementLoad, 1, {0, 0, 3, 0, 0, 0}, {1, 2}, "WELOAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int element = beam();
        int target = NONE();
        if (c.kind == kNodeLoad) {
            std::array<int, 2> nodes{};
            int nn = 0;
            // The node load needs a node pointer, which is read back from the beam: its first end
            // node.
            in_selection([&] { GELBIP(element, 2, nodes, nn); });
            target = nodes[0];
        }
        if (c.kind == kElementLoad) target = element;
        // One gravity load alone is accepted, so the first is made here and the case adds the
        // second to the same load case.
        if (c.kind == kCaseLoad) load(1, kCaseLoad, NONE(), 1, {0, 0}, {0, 0, -9.81f});
        load(1, c.kind, target, c.key, c.ints, c.reals);
        EXPECT_EQ(stop_status([&] { write(true); }), 1);
        EXPECT_EQ(messages(std::string("SYSTEM ERROR IN ROUTINE: ") + c.routine), 1);
        // The run stops in the middle of the write, so the unit is closed by hand before the
        // fixture is torn down.
        close_unit(kFemUnit);
        TearDown();
        SetUp();
    }
    // The load index level is checked first.
    std::array<float, 8> values{};
    int nrec = 0, status = 0;
    EXPECT_EQ(stop_status([&] { WGRAV(values, 8, 3, kTol, kFemUnit, 1, 1, nrec, status); }), 1);
    EXPECT_EQ(messages("Illegal value of NIDX    =          1"), 1);
}

}  // namespace
}  // namespace vantel
