// Tests of the load walkers: which records of a node's or element's loads in
// a load case each walker takes, what it adds up where, the sequence
// argument (all summed, or the first from r on), and records whose side or
// edge the element does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <tuple>
#include <functional>
#include <string>
#include <vector>

#include "display/drawing/load_walkers.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "support/run_stop.h"

namespace vantel::load_walkers_test {
namespace {

using testing_support::NodesFixture;

// Load case that load() files records under by default and that the walker calls read. Case 99
// stands for one that was never filled.
constexpr int kLC = 3;
// The same number goes to NEWELB and to the walker, so a test must pass the type its element was
// made with. The type decides how a side code is read: kSolid takes a digit pattern, kShell a
// plain side number.
constexpr int kBeam = 15, kShell = 24, kSolid = 21, kTruss = 2;

// Gives each test a new model with eight nodes and helpers that append load records. A walker's r
// argument counts records in the order they were added, so swapping two load calls in a test
// changes the index and status values it must expect.
class LoadWalkers : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model(50, true);
        // The coordinates come from the node number, for example node 5 lies at (5, 2, 1). Eight
        // nodes are enough for the largest element made here, the eight-node solid.
        for (int n = 1; n <= 8; ++n) nodes_.push_back(make_node(n, float(n), float(n % 3), float(n % 2)));
    }

    // Makes an element on the first COUNT nodes, so elements of one test share nodes, and COUNT
    // must not exceed the eight in nodes_. The check is an EXPECT because gtest's ASSERT macros
    // need a function that returns void.
    int element(int type, int count) {
        int made = NONE(), status = -99;
        const std::vector<int> nodes(nodes_.begin(), nodes_.begin() + count);
        NEWELB(type, next_element_++, 1, nodes, count, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    // A record of mesh load kind KIND under the head of TARGET (load target
    // code TCODE) in load case LC.
    static void load(int tcode, int target, int kind, std::vector<int> ints, std::vector<float> reals, int lc = kLC) {
        const std::array<int, 1> key{kind};
        int record = NONE(), status = -99;
        const int ni = static_cast<int>(ints.size()), nr = static_cast<int>(reals.size());
        // The record is made with room for ni integers and nr reals first, and PLODAR then fills
        // it. A failed ASSERT here leaves this helper before PLODAR could write to a record that
        // was not made, but the calling test runs on.
        NEWLOD(lc, tcode, target, 2, key, ni, nr, record, status);
        ASSERT_EQ(status, 0);
        PLODAR(record, ni, ints, nr, reals);
    }
    // The first integer word marks a complex load. The reals are three forces and three moments'
    // worth of six real values, followed by six imaginary ones when the mark is set.
    static void node_load(int node, std::vector<float> reals, int complex = 0) {
        load(2, node, 3, {complex, 0, 0, 0, 0, 0, 0}, reals);
    }
    // A side load of SUB-kind on SIDECODE.
    static void side_load(int elem, int sub, int sidecode, std::vector<float> reals, int complex = 0) {
        // Integer word 2 holds the sub-kind and word 6 the side code. Sub-kind 1 is taken as
        // normal pressure, 2 as component pressure and 3 as hydro pressure, each by its own
        // walker.
        load(4, elem, 1, {complex, sub, 0, 0, 0, sidecode, 0}, reals);
    }
    // An edge load (kind 2) of SUB-kind on EDGE, or a beam load (kind 4).
    static void edge_load(int elem, int sub, int edge, std::vector<float> reals, int complex = 0, int part = 0) {
        // The edge number goes into integer word 5, which is ints[4] in the tests below. Word 8
        // holds PART, which decides between the part-line and whole-line classes of CNTELD.
        load(4, elem, 2, {complex, sub, 0, 0, edge, 0, 0, part}, reals);
    }
    // No edge is given, as the walkers put beam loads on edge 1. The first two reals are distances
    // along the beam, so the load components start at the third real, unlike in an edge load.
    static void beam_load(int elem, int sub, std::vector<float> reals, int complex = 0, int part = 0) {
        load(4, elem, 4, {complex, sub, 0, 0, 0, 0, 0, part}, reals);
    }

    // Deletes every load of element ELEM in the load case.
    static void clear_loads(int elem) {
        int head = NONE();
        // Heads are looked up by record type, 20 for an element, while load() names the same
        // target by its load target code, 4. LODTGT maps one to the other.
        GITLOD(kLC, 20, elem, head);
        if (head == NONE()) return;
        std::vector<int> records;
        int r = NONE();
        // The records are gathered before any is deleted, because GLDLNK steps on from record r,
        // which must still exist at that moment.
        for (GIPLDF(head, r); r != NONE(); GLDLNK(r, r)) records.push_back(r);
        for (const int record : records) DELLOD(record);
    }

    std::vector<int> nodes_;
    int next_element_ = 1;
};

// The presets of -9 are values no walker is expected to return, so finding one afterwards proves
// that the walker left that output alone.
struct NodeResult {
    int index = -9, complex = -9, status = -9;
    std::array<float, kNodeSums> sums{};
};
NodeResult nodcon(int node, int r) {
    NodeResult out;
    // The fill of -7 tells cleared sums (0) from sums that were not touched (-7).
    out.sums.fill(-7.0F);
    NODCON(kLC, node, r, 0, out.index, out.complex, out.sums, out.status);
    return out;
}

// With r = 0 the records are added up and index tells how many were taken. With r of 1 or more a
// single record is taken and index is its place in the list.
TEST_F(LoadWalkers, NodeForcesSummedOrTakenOneBySequence) {
    const int node = nodes_[0];
    node_load(node, {1, 2, 3, 4, 5, 6});
    node_load(node, {10, 20, 30, 40, 50, 60});
    struct Case {
        int r, index;
        std::array<float, 6> force;
    };
    // For r = 0 the first sum is 1 + 10 = 11 with index 2. For r = 2 the second record stands
    // alone, and index is 2 again, this time as a position.
    for (const Case& c : {Case{0, 2, {11, 22, 33, 44, 55, 66}}, Case{1, 1, {1, 2, 3, 4, 5, 6}},
                          Case{2, 2, {10, 20, 30, 40, 50, 60}}}) {
        const NodeResult got = nodcon(node, c.r);
        EXPECT_EQ(got.status, 0) << "r " << c.r;
        EXPECT_EQ(got.index, c.index) << "r " << c.r;
        EXPECT_EQ(got.complex, 0) << "r " << c.r;
        for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(got.sums[j], c.force[j]) << "r " << c.r << " sum " << j;
        // The imaginary half must be zero and not the -7 it was filled with, since both records
        // are real.
        for (std::size_t j = 6; j < 12; ++j) EXPECT_EQ(got.sums[j], 0.0F) << "r " << c.r << " sum " << j;
    }
    // Past the last record: cleared arrays, status -1, index untouched.
    const NodeResult past = nodcon(node, 3);
    EXPECT_EQ(past.status, -1);
    EXPECT_EQ(past.index, -9);
    // The node has loads, so the sums are cleared before the search for a third record fails.
    // Without a load head they would still hold -7.
    EXPECT_EQ(past.sums[0], 0.0F);
}

TEST_F(LoadWalkers, RealLoadAfterAComplexOneAddsNoImaginaryPart) {
    const int node = nodes_[0];
    node_load(node, {1, 1, 1, 1, 1, 1, 7, 8, 9, 10, 11, 12}, 1);
    // A real-only record whose stored reals run on past six: they are no imaginary part.
    node_load(node, {2, 2, 2, 2, 2, 2, 100, 100, 100, 100, 100, 100});
    // The real parts add to 1 + 2 = 3, while the imaginary parts 7 to 12 come from the first
    // record alone. One complex record is enough to set the complex result, even when a real one
    // follows it.
    const NodeResult got = nodcon(node, 0);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.complex, 1);
    EXPECT_EQ(got.index, 2);
    const std::array<float, 12> want{3, 3, 3, 3, 3, 3, 7, 8, 9, 10, 11, 12};
    for (std::size_t j = 0; j < 12; ++j) EXPECT_EQ(got.sums[j], want[j]) << j;
    // Starting at the second record leaves the complex one out, so the mark falls back to 0.
    EXPECT_EQ(nodcon(node, 2).complex, 0);
}

// Index and sums keep their presets here, but status and complex are still written, as -1 and 0. A
// caller can therefore rely on those two even when the node has no loads.
TEST_F(LoadWalkers, WithoutAHeadNothingIsTouched) {
    const int node = nodes_[0];
    const int other = nodes_[1];
    node_load(other, {1, 1, 1, 1, 1, 1});
    struct Case {
        const char* what;
        int lc, node;
    };
    // The node called other does carry a load in kLC, so its case fails because of load case 99
    // and for no other reason.
    for (const Case& c : {Case{"no loads on the node", kLC, node}, Case{"no such load case", 99, other},
                          Case{"node NONE", kLC, NONE()}}) {
        NodeResult got;
        got.sums.fill(-7.0F);
        NODCON(c.lc, c.node, 0, 0, got.index, got.complex, got.sums, got.status);
        EXPECT_EQ(got.status, -1) << c.what;
        EXPECT_EQ(got.complex, 0) << c.what;
        EXPECT_EQ(got.index, -9) << c.what;
        EXPECT_EQ(got.sums[0], -7.0F) << c.what;
    }
}

// A head exists per pair of load case and target, and the record type tells GITLOD what kind of
// target it is given. Type 170 finds nothing although the node has loads under type 10.
TEST_F(LoadWalkers, LoadHeadsByRecordType) {
    const int node = nodes_[0];
    const int elem = element(kShell, 4);
    node_load(node, {1, 1, 1, 1, 1, 1});
    side_load(elem, 1, 1, {1, 1, 1, 1});
    int head = -99;
    GITLOD(kLC, 10, node, head);
    EXPECT_NE(head, NONE());
    GITLOD(kLC, 20, elem, head);
    EXPECT_NE(head, NONE());
    // The variable still holds the element's head from the call before, so this also shows that
    // GITLOD writes NONE when it finds nothing.
    GITLOD(kLC, 170, node, head);
    EXPECT_EQ(head, NONE());

    struct Case {
        int type, target;
    };
    // Types 160 and 0 have no load target. LODTGT then leaves its argument as it was, which is why
    // the expected value equals the preset of -5.
    for (const Case& c : {Case{10, 2}, Case{20, 4}, Case{120, 10}, Case{130, 12}, Case{140, 13}, Case{150, 14},
                          Case{160, -5}, Case{0, -5}}) {
        int target = -5;
        LODTGT(c.type, target);
        EXPECT_EQ(target, c.target) << "type " << c.type;
    }
}

struct SideResult {
    int index = -9, complex = -9, status = -9;
    std::array<int, kSides> count{};
    std::array<float, kSideValues> values{};
    std::array<float, kSideVectors> vectors{};
    // Side S, node K and part P (1 real, 2 imaginary) all count from 1. A side has nine node
    // places of two values, so value(3, 4, 1) reads entry (2 * 9 + 3) * 2 = 42.
    float value(int s, int k, int p) const { return values[static_cast<std::size_t>(((s - 1) * 9 + (k - 1)) * 2 + p - 1)]; }
    // Each node place holds three real components and then three imaginary ones, so J runs from 1
    // to 6. For example vector(1, 2, 4) reads entry 1 * 6 + 3 = 9, the first imaginary component
    // of node 2.
    float vector(int s, int k, int j) const { return vectors[static_cast<std::size_t>(((s - 1) * 9 + (k - 1)) * 6 + j - 1)]; }
};
// Count and values are filled with -7 first, so that a walker returning before it clears its
// arrays can be told from one that cleared them and then took nothing.
SideResult normal(int elem, int type, int r) {
    SideResult out;
    out.count.fill(-7);
    out.values.fill(-7.0F);
    ELMNPR(kLC, elem, type, r, out.index, out.complex, out.count, out.values, out.status);
    return out;
}
// The counterpart of normal() for component pressures, which fill vectors in place of values. The
// unused array of the result stays at zero.
SideResult component(int elem, int type, int r) {
    SideResult out;
    out.count.fill(-7);
    out.vectors.fill(-7.0F);
    ELMCPR(kLC, elem, type, r, out.index, out.complex, out.count, out.vectors, out.status);
    return out;
}

TEST_F(LoadWalkers, NormalAndComponentPressureOnOneSideGoToTheirOwnWalkers) {
    const int shell = element(kShell, 4);
    side_load(shell, 1, 1, {1, 2, 3, 4});
    // Twelve real values, three for each of the side's four nodes, come before the twelve
    // imaginary ones. The second node's triple is 0, 2, 0 and the fourth's 5, 6, 7.
    side_load(shell, 2, 1, {1, 0, 0, 0, 2, 0, 0, 0, 3, 5, 6, 7, /*imaginary*/ 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1);
    side_load(shell, 1, 1, {10, 20, 30, 40, /*imaginary*/ -1, -2, -3, -4}, 1);

    const SideResult n = normal(shell, kShell, 0);
    EXPECT_EQ(n.status, 0);
    EXPECT_EQ(n.index, 2);
    EXPECT_EQ(n.complex, 1);
    // Count tells how many records landed on each side. Side 1 shows 2, since the component
    // pressure on it is not counted here.
    EXPECT_EQ(n.count, (std::array<int, 6>{2, 0, 0, 0, 0, 0}));
    for (int k = 1; k <= 4; ++k) {
        // Node k gets k from the first record and 10k from the third, 11k together. The imaginary
        // part, -k, comes from the third record alone.
        EXPECT_EQ(n.value(1, k, 1), 11.0F * float(k)) << k;
        EXPECT_EQ(n.value(1, k, 2), -float(k)) << k;
    }
    // A side of this shell has four nodes, so the fifth node place is cleared and stays zero.
    EXPECT_EQ(n.value(1, 5, 1), 0.0F);

    // From r = 2 on the first normal pressure is the third record.
    const SideResult second = normal(shell, kShell, 2);
    // Index is the place among all of the element's loads, not among its normal pressures. The
    // walk starts at record 2, passes the component pressure there and takes record 3.
    EXPECT_EQ(second.index, 3);
    EXPECT_EQ(second.value(1, 1, 1), 10.0F);
    EXPECT_EQ(normal(shell, kShell, 4).status, -1);

    const SideResult c = component(shell, kShell, 0);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.index, 1);
    EXPECT_EQ(c.complex, 1);
    EXPECT_EQ(c.count[0], 1);
    EXPECT_EQ(c.vector(1, 1, 1), 1.0F);
    EXPECT_EQ(c.vector(1, 2, 2), 2.0F);
    EXPECT_EQ(c.vector(1, 4, 3), 7.0F);
    EXPECT_EQ(c.vector(1, 1, 4), 9.0F);
    EXPECT_EQ(c.vector(1, 1, 6), 9.0F);
    EXPECT_EQ(c.vector(1, 2, 4), 0.0F);
    EXPECT_EQ(component(shell, kShell, 2).index, 2);
    // Record 3 is a normal pressure and nothing follows it, so the component walk ends with status
    // -1.
    EXPECT_EQ(component(shell, kShell, 3).status, -1);
}

// A step seen where the walker keeps the record gives, value for value and
// bit for bit, what the step adds into cleared arrays: a stored -0 comes
// out +0, a record shorter than its side's nodes gives zeros past its end,
// the imaginary parts follow the side's real ones.
TEST_F(LoadWalkers, NormalPressureStepSeenWhereKeptGivesWhatTheArraysGive) {
    // Two walks run side by side over the same records, one adding each step into arrays and one
    // looking at the record in place. The records are chosen for the cases where the two could
    // part: -0, NaN, too few values, and records that must be passed over.
    const int shell = element(kShell, 4);
    const int solid = element(kSolid, 8);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    side_load(shell, 1, 1, {1, -0.0F, 3, 4});
    side_load(shell, 2, 1, std::vector<float>(12, 5.0F));  // a component pressure between
    side_load(shell, 1, 1, {10, 20, 30, 40, -1, -0.0F, nan, -4}, 1);
    side_load(shell, 1, 1, {7, 8});                          // shorter than the side
    side_load(shell, 1, 1, {6, 6, 6, 6, 2}, 1);              // complex, imaginary parts missing
    side_load(shell, 1, 7, {9, 9, 9, 9});                    // no such side
    side_load(solid, 1, 1000, {1, 2, 3, 4, 5, 6, 7, 8}, 1);  // side 3
    side_load(solid, 1, 100000, {-0.0F, 1e-30F, 2, 3});       // side 1
    // Comparing bits is needed because NaN is unequal to itself and -0 equals +0 as floats, so a
    // plain comparison would fail on the first and miss the second.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    // Steps is the number of records taken, not stored. The shell has six records, of which the
    // component pressure and the one on side 7 drop out, leaving 4.
    for (const auto& [elem, type, steps] : {std::tuple{shell, kShell, 4}, std::tuple{solid, kSolid, 2}}) {
        // Each way of reading has its own walker object, so nothing one of them keeps between
        // steps can influence the other.
        MeshLoadWalker summing(kLC), seeing(kLC);
        int taken = 0;
        // The loop has no condition of its own and ends at the first nonzero status. ++taken runs
        // after a completed step, so the failing last step is not counted.
        for (int r = 1;; ++taken) {
            SideResult sums;
            summing.normal_pressures(elem, type, r, sums.index, sums.complex, sums.count, sums.values, sums.status);
            MeshLoadWalker::SidePressure seen;
            int index = -9, status = -9;
            seeing.normal_pressure(elem, type, r, index, seen, status);
            ASSERT_EQ(status, sums.status) << "type " << type << " r " << r;
            if (status != 0) break;
            ASSERT_EQ(index, sums.index) << r;
            EXPECT_EQ(seen.complex, sums.complex) << r;
            // One step takes one record, so the expected count is 1 at the record's side and 0
            // elsewhere. SidePressure numbers its side from 1, hence the subtraction.
            std::array<int, kSides> count{};
            count[static_cast<std::size_t>(seen.side - 1)] = 1;
            EXPECT_EQ(count, sums.count) << r;
            for (int p = 0; p <= 1; ++p) {
                std::array<float, kSideNodes> row{};
                seen.values(p, row);
                for (int k = 0; k < kSideNodes; ++k) {
                    // SidePressure counts nodes and parts from 0 and the arrays from 1, which is
                    // why k and p are shifted by one on the right.
                    EXPECT_EQ(bits(seen.value(k, p)), bits(sums.value(seen.side, k + 1, p + 1)))
                        << "type " << type << " record " << index << " node " << k + 1 << " part " << p;
                    EXPECT_EQ(bits(row[static_cast<std::size_t>(k)]), bits(seen.value(k, p)))
                        << "type " << type << " record " << index << " node " << k + 1 << " part " << p << " (row)";
                }
            }
            // Going on from index + 1 and not from r + 1 keeps a record from being taken twice. On
            // the shell r = 2 finds record 3, and the next step must start at 4.
            r = index + 1;
        }
        // Without this check the test would pass if both walks stopped at once with the same
        // status.
        EXPECT_EQ(taken, steps) << type;
    }
}

// The sums of the real parts taken in one pass where the reader keeps the
// records are, bit for bit, the real parts the walk from r = 0 adds into its
// cleared arrays, for the sides it counts and only those; an element that
// walk takes nothing of gives none.
TEST_F(LoadWalkers, NormalPressureSumsInOnePassGiveWhatTheArraysGive) {
    // The elements cover the ways a walk can end: several sides loaded, records of another kind, a
    // side the type has not, a type without sides, and no element at all.
    const int shell = element(kShell, 4);
    const int solid = element(kSolid, 8);
    const int only_component = element(kShell, 4);
    const int bare = element(kShell, 4);
    const int truss = element(kTruss, 2);
    const int short_first = element(kShell, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    side_load(short_first, 1, 1, {7, 8});  // fewer values than the side has nodes, another record after it
    side_load(short_first, 1, 2, {1, 2});
    side_load(shell, 1, 1, {1, -0.0F, 3, 4});
    side_load(shell, 2, 1, std::vector<float>(12, 5.0F));
    side_load(shell, 1, 1, {10, 20, 30, 40, -1, -0.0F, nan, -4}, 1);
    side_load(shell, 1, 1, {7, 8});
    side_load(shell, 1, 1, {6, 6, 6, 6, 2}, 1);
    side_load(shell, 1, 7, {9, 9, 9, 9});
    side_load(shell, 1, 2, {-0.0F, -0.0F, -0.0F, -0.0F});  // a second side, its sum of -0s +0
    side_load(solid, 1, 1000, {1, 2, 3, 4, 5, 6, 7, 8}, 1);
    side_load(solid, 1, 100000, {-0.0F, 1e-30F, 2, 3});
    // NaN and large opposite values join what side 3 already holds, so the sums match bit for bit
    // when both ways add alike.
    side_load(solid, 1, 1000, {nan, -2, 1e30F, -1e30F});
    side_load(only_component, 2, 1, std::vector<float>(12, 1.0F));
    side_load(truss, 1, 1, {1, 2});
    side_load(bare, 1, 7, {9, 9, 9, 9});  // on a side the type has not
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const auto& [elem, type] : {std::pair{shell, kShell}, std::pair{solid, kSolid}, std::pair{only_component, kShell},
                                     std::pair{bare, kShell}, std::pair{truss, kTruss}, std::pair{short_first, kShell},
                                     std::pair{NONE(), kShell}}) {
        // The walk from r = 0 into arrays is the reference that the one-pass sums are measured
        // against.
        const SideResult arrays = normal(elem, type, 0);
        MeshLoadWalker walker(kLC);
        std::array<float, kSides * kSideNodes> sums;
        // Sides that carry no load must keep this -7, as normal_pressure_sums writes the rows of
        // loaded sides and leaves the rest alone. A reader of sums therefore has to look at loaded
        // first.
        sums.fill(-7.0F);
        // The preset has bits set both inside and above the side range, so an element without
        // pressures shows whether loaded is really reset to 0.
        unsigned loaded = 99;
        const bool taken = walker.normal_pressure_sums(elem, type, sums, loaded);
        ASSERT_EQ(taken, arrays.status == 0) << "element " << elem;
        for (int s = 1; s <= kSides; ++s) {
            // Asking for taken first is needed for the truss: its walk returns before clearing, so
            // its counts still hold the nonzero fill of -7 and would look like loaded sides.
            const bool counted = taken && arrays.count[static_cast<std::size_t>(s - 1)] != 0;
            // Side s is bit s - 1. The shell, loaded on sides 1 and 2, gives 3, and the solid,
            // loaded on sides 1 and 3, gives 5.
            EXPECT_EQ((loaded >> (s - 1)) & 1U, counted ? 1U : 0U) << "element " << elem << " side " << s;
            for (int k = 1; k <= kSideNodes; ++k) {
                // Sums has one real value for each node place, packed kSideNodes to a side, and
                // not the pairs of real and imaginary values that SideResult holds.
                const float sum = sums[static_cast<std::size_t>((s - 1) * kSideNodes + k - 1)];
                EXPECT_EQ(bits(sum), bits(counted ? arrays.value(s, k, 1) : -7.0F))
                    << "element " << elem << " side " << s << " node " << k;
            }
        }
        EXPECT_EQ(loaded >> kSides, 0U) << "element " << elem;
    }
}

TEST_F(LoadWalkers, PointAndLineElementsHaveNoSideLoads) {
    const int truss = element(kTruss, 2);
    // The record is stored without complaint, so it is the element type passed to the walker that
    // keeps it from being taken.
    side_load(truss, 1, 1, {1, 2});
    const SideResult n = normal(truss, kTruss, 0);
    EXPECT_EQ(n.status, -1);
    EXPECT_EQ(n.complex, 0);
    EXPECT_EQ(n.count[0], -7);  // returned before clearing
    EXPECT_EQ(n.values[0], -7.0F);
    int index = -9, status = -9;
    std::array<int, 6> signs{}, codes{};
    signs.fill(-7);
    ELMHPR(kLC, truss, kTruss, 0, index, signs, codes, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(signs[0], -7);
}

// A solid's side code is read as six decimal digits, side 1 leftmost, with a 1 marking the side.
// So 1000, or 001000, is side 3 and 10, or 000010, is side 5.
TEST_F(LoadWalkers, SolidSidesFromTheDigitCode) {
    const int solid = element(kSolid, 8);
    side_load(solid, 1, 1000, {1, 2, 3, 4});  // side 3
    side_load(solid, 3, 10, {-2.5F}, 0);        // hydro on side 5
    side_load(solid, 3, 100000, {0.0F}, 0);     // hydro on side 1
    const SideResult n = normal(solid, kSolid, 0);
    EXPECT_EQ(n.status, 0);
    EXPECT_EQ(n.count, (std::array<int, 6>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(n.value(3, 4, 1), 4.0F);

    // Two marked sides: the first one is taken.
    side_load(solid, 1, 100100, {5, 5, 5, 5});
    const SideResult two = normal(solid, kSolid, 0);
    // Code 100100 marks sides 1 and 4, and the record counts for side 1 alone. The 1 at side 3
    // comes from the first record, while side 4 stays at 0.
    EXPECT_EQ(two.count, (std::array<int, 6>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(two.value(1, 1, 1), 5.0F);

    int index = -9, status = -9;
    std::array<int, 6> signs{}, codes{};
    signs.fill(-7);
    codes.fill(-7);
    ELMHPR(kLC, solid, kSolid, 0, index, signs, codes, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(index, 2);
    // Hydro loads yield a sign for each side and no pressure values. The stored -2.5 gives -1 on
    // side 5, and a stored 0 counts as positive and gives +1 on side 1.
    EXPECT_EQ(signs, (std::array<int, 6>{1, 0, 0, 0, -1, 0}));
    // The code handed back is the stored side code itself, so a caller sees 100000 and not side
    // number 1.
    EXPECT_EQ(codes, (std::array<int, 6>{100000, 0, 0, 0, 10, 0}));
}

// Records that name a side or an edge the element does not have are passed
// over, and nothing lands outside the result arrays (the sanitizer build
// would stop at a write past them).
TEST_F(LoadWalkers, RecordsWithoutAValidSideOrEdgeAreNotTaken) {
    const int solid = element(kSolid, 8);
    const int shell = element(kShell, 4);
    struct Case {
        const char* what;
        int elem, type, sidecode;
    };
    for (const Case& c : {Case{"solid code above 111111", solid, kSolid, 1111110},
                          Case{"solid code with a digit 2", solid, kSolid, 200000},
                          Case{"solid code 0", solid, kSolid, 0},
                          Case{"solid code negative", solid, kSolid, -100000},
                          Case{"shell side 0", shell, kShell, 0},
                          Case{"shell side 7", shell, kShell, 7}}) {
        SCOPED_TRACE(c.what);
        // The cases share two elements, so the records of the case before must go first, or index
        // and status would reflect those too.
        clear_loads(c.elem);
        // Twenty and sixty values are more than the 18 values and 54 components that a side has
        // room for, so taking such a record by mistake has plenty to write.
        side_load(c.elem, 1, c.sidecode, std::vector<float>(20, 1.0F));
        side_load(c.elem, 2, c.sidecode, std::vector<float>(60, 1.0F));
        side_load(c.elem, 3, c.sidecode, {-1.0F});
        const SideResult n = normal(c.elem, c.type, 0);
        EXPECT_EQ(n.status, -1);
        // The element has loads and a type with sides, so the counts are cleared even though no
        // record is taken.
        EXPECT_EQ(n.count, (std::array<int, 6>{}));
        EXPECT_EQ(component(c.elem, c.type, 1).status, -1);
        int index = -9, status = -9;
        std::array<int, 6> signs{}, codes{};
        ELMHPR(kLC, c.elem, c.type, 0, index, signs, codes, status);
        EXPECT_EQ(status, -1);
    }

    for (const int edge : {0, 25, -1, 5 /* the quadrilateral has four */}) {
        SCOPED_TRACE("edge " + std::to_string(edge));
        clear_loads(shell);
        edge_load(shell, 1, edge, std::vector<float>(20, 1.0F));
        edge_load(shell, 2, edge, std::vector<float>(20, 1.0F));
        int index = -9, complex = -9, status = -9;
        std::array<int, kEdges> count{};
        std::array<float, kEdgeVectors> vectors{};
        std::array<int, kLoadInts> ints{};
        std::array<float, kLoadReals> reals{};
        ELMLIN(kLC, shell, kShell, 0, index, complex, count, vectors, status, 0, ints, 0, reals);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(ints[4], edge);  // read, though not taken
        // ELMLIN has just filled the words, and they are reset so that the check on ELMCBL can
        // show that it leaves them alone when it takes nothing.
        ints.fill(-7);
        ELMCBL(kLC, shell, kShell, 0, index, complex, count, vectors, status, 0, ints, 0, reals);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(ints[4], -7);
    }
}

struct EdgeResult {
    int index = -9, complex = -9, status = -9;
    std::array<int, kEdges> count{};
    std::array<float, kEdgeVectors> vectors{};
    std::array<int, kLoadInts> ints{};
    std::array<float, kLoadReals> reals{};
    // An edge has three node places of six values, real components before imaginary ones. Edge 2
    // therefore starts at entry 18, and vector(2, 2, 3) reads entry 26.
    float vector(int e, int k, int j) const { return vectors[static_cast<std::size_t>(((e - 1) * 3 + (k - 1)) * 6 + j - 1)]; }
};
// Both walkers take the same arguments, so one helper serves distributed (ELMLIN) and concentrated
// (ELMCBL) loads. Counts and raw integer words start at -7, the vectors and raw reals at 0.
EdgeResult edge_walk(bool concentrated, int elem, int type, int r) {
    EdgeResult out;
    out.count.fill(-7);
    out.ints.fill(-7);
    if (concentrated)
        ELMCBL(kLC, elem, type, r, out.index, out.complex, out.count, out.vectors, out.status, 0, out.ints, 0,
               out.reals);
    else
        ELMLIN(kLC, elem, type, r, out.index, out.complex, out.count, out.vectors, out.status, 0, out.ints, 0,
               out.reals);
    return out;
}

// On a beam sub-kind 1 goes to the distributed walk and 2 to the concentrated one. Sub-kind 3 is
// taken by neither, and its values of 100 would stand out in the sums.
TEST_F(LoadWalkers, BeamDistributedAndConcentratedLoadsGoToTheirOwnWalkers) {
    const int beam = element(kBeam, 2);
    beam_load(beam, 1, {0.5F, 0.25F, 1, 2, 3, 4, 5, 6});
    beam_load(beam, 2, {0.75F, 0.0F, 10, 20, 30, 40, 50, 60, /*imaginary*/ 7, 8, 9, 1, 2, 3}, 1);
    beam_load(beam, 3, {0.0F, 0.0F, 100, 100, 100, 100, 100, 100});

    const EdgeResult lin = edge_walk(false, beam, kBeam, 0);
    EXPECT_EQ(lin.status, 0);
    EXPECT_EQ(lin.index, 1);
    // The second record is complex, but the distributed walk does not take it, so it does not set
    // the mark.
    EXPECT_EQ(lin.complex, 0);
    EXPECT_EQ(lin.count[0], 1);
    EXPECT_EQ(lin.count[1], 0);
    // After the two distances the stored values 1 to 6 are three components for node 1 and three
    // for node 2: k = 2, j = 1 gives 3 * 1 + 1 = 4.
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(lin.vector(1, k, j), float(3 * (k - 1) + j)) << k << j;
    // The raw words are those of the last record read, taken or not.
    EXPECT_EQ(lin.ints[1], 3);
    EXPECT_EQ(lin.reals[2], 100.0F);

    const EdgeResult cbl = edge_walk(true, beam, kBeam, 0);
    EXPECT_EQ(cbl.status, 0);
    EXPECT_EQ(cbl.index, 1);
    EXPECT_EQ(cbl.complex, 1);
    EXPECT_EQ(cbl.vector(1, 1, 1), 10.0F);
    EXPECT_EQ(cbl.vector(1, 2, 3), 60.0F);
    EXPECT_EQ(cbl.vector(1, 1, 4), 7.0F);
    EXPECT_EQ(cbl.vector(1, 2, 6), 3.0F);
    // Only the record taken reaches the raw words.
    EXPECT_EQ(cbl.ints[1], 2);
    EXPECT_EQ(cbl.reals[0], 0.75F);

    // One at a time: the concentrated load is the second record.
    EXPECT_EQ(edge_walk(true, beam, kBeam, 1).index, 2);
    // The third record is of sub-kind 3, so starting there finds no concentrated load.
    EXPECT_EQ(edge_walk(true, beam, kBeam, 3).status, -1);
}

// Unlike on a beam, the distributed walk takes sub-kind 2 on a shell edge too. That record
// therefore shows up in both walks, and adding the results of the two would count it twice.
TEST_F(LoadWalkers, EdgeLoadsOnOtherElementsTakeEverySubKindButLineMoments) {
    const int shell = element(kShell, 4);
    edge_load(shell, 1, 2, {1, 2, 3, 4, 5, 6});
    edge_load(shell, 3, 2, {100, 100, 100, 100, 100, 100});  // a line moment
    edge_load(shell, 4, 3, {1, 1, 1, 2, 2, 2, /*imaginary*/ 5, 5, 5, 6, 6, 6}, 1);
    edge_load(shell, 2, 2, {9, 9, 9, 9, 9, 9});

    const EdgeResult lin = edge_walk(false, shell, kShell, 0);
    EXPECT_EQ(lin.status, 0);
    // Four records are stored and three taken, the line moment being left out.
    EXPECT_EQ(lin.index, 3);
    EXPECT_EQ(lin.complex, 1);
    EXPECT_EQ(lin.count[1], 2);
    EXPECT_EQ(lin.count[2], 1);
    // Edge 2 adds the first and last records: 1 + 9 = 10 at node 1, and 6 + 9 = 15 for the third
    // component of node 2.
    EXPECT_EQ(lin.vector(2, 1, 1), 10.0F);
    EXPECT_EQ(lin.vector(2, 2, 3), 15.0F);
    EXPECT_EQ(lin.vector(3, 2, 1), 2.0F);
    EXPECT_EQ(lin.vector(3, 2, 4), 6.0F);
    // The complex mark holds for the whole result, yet the imaginary parts of edge 2 are zero
    // because the complex record lies on edge 3.
    EXPECT_EQ(lin.vector(2, 1, 4), 0.0F);

    const EdgeResult cbl = edge_walk(true, shell, kShell, 0);
    EXPECT_EQ(cbl.index, 1);
    EXPECT_EQ(cbl.count[1], 1);
    EXPECT_EQ(cbl.vector(2, 1, 1), 9.0F);
}

// Temperatures are not added up. With r = 0 the result holds the words of the last record, and
// index still counts the three that were passed on the way.
TEST_F(LoadWalkers, TemperaturesHandOverTheRecordAsStored) {
    const int solid = element(kSolid, 8);
    load(4, solid, 5, {0, 1, 0, 0, 1, 0, 0}, {10});
    load(4, solid, 5, {0, 2, 0, 0, 0, 0, 0}, {20, 21, 22});
    load(4, solid, 5, {0, 3, 0, 0, 1, 0, 9}, {30});
    struct Case {
        int r, index, word2;
        float first, second;
    };
    // For r = 0 the second real is 0: the last record stores one value, and neither the -7 fill
    // nor the 21 of record 2 shows through. For r = 2 the second record comes out as stored.
    for (const Case& c : {Case{0, 3, 3, 30, 0}, Case{2, 2, 2, 20, 21}}) {
        int index = -9, status = -9;
        std::array<int, kLoadInts> ints{};
        std::array<float, kLoadReals> reals{};
        reals.fill(-7.0F);
        ELMTMP(kLC, solid, 0, c.r, 0, index, ints, reals, status);
        EXPECT_EQ(status, 0) << "r " << c.r;
        EXPECT_EQ(index, c.index) << "r " << c.r;
        EXPECT_EQ(ints[1], c.word2) << "r " << c.r;
        EXPECT_EQ(reals[0], c.first) << "r " << c.r;
        EXPECT_EQ(reals[1], c.second) << "r " << c.r;
    }
}

// CNTELD tells whether an element's line loads cover part of a line or all of it, by integer word
// 8. No load head gives status 0, whereas a head without line loads gives -1.
TEST_F(LoadWalkers, LineLoadClassesOfAnElement) {
    const int beam = element(kBeam, 2);
    const int shell = element(kShell, 4);
    const int bare = element(kShell, 4);
    beam_load(beam, 1, {0, 0, 1, 1, 1, 1, 1, 1}, 0, 1);
    edge_load(shell, 1, 1, {1, 1, 1, 1, 1, 1}, 0, 0);
    // A side load gives this element a head that holds no line load, which sets it apart from the
    // element without any loads.
    side_load(bare, 1, 1, {1, 1, 1, 1});
    struct Case {
        const char* what;
        int elem, part, whole, status;
    };
    const int plain = element(kShell, 4);
    for (const Case& c : {Case{"part-line beam load", beam, 1, 0, 0}, Case{"whole-line edge load", shell, 0, 1, 0},
                          Case{"head without line loads", bare, 0, 0, -1},
                          Case{"no head", plain, 0, 0, 0}}) {
        int part = -9, whole = -9, status = -9;
        CNTELD(c.elem, kLC, part, whole, status);
        EXPECT_EQ(part, c.part) << c.what;
        EXPECT_EQ(whole, c.whole) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
    }
    // The shell already has a whole-line load on edge 1, so this part-line load on edge 2 makes
    // both classes appear in one answer.
    edge_load(shell, 1, 2, {1, 1, 1, 1, 1, 1}, 0, 1);
    int part = -9, whole = -9, status = -9;
    CNTELD(shell, kLC, part, whole, status);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(whole, 1);
}

// --- Load positions along beams and edge collectors -----------------------------------------

struct EdgeSums {
    int index = -9, complex = -9, status = -9;
    std::array<int, kEdges> count{};
    std::array<float, kEdgeVectors> vectors{};
    // Real component J (1-3) of node K of edge 1.
    float real(int k, int j) const { return vectors[static_cast<std::size_t>((k - 1) * 6 + j - 1)]; }
};

// The positions a walk of FNLLPL visits from the start, with CINLIL's sums at each.
std::vector<std::pair<float, EdgeSums>> point_walk(int beam) {
    std::vector<std::pair<float, EdgeSums>> visited;
    // FNLLPL moves pos to the next load position beyond the one passed in, so the walk must start
    // below any distance, and the value must be handed back unchanged on the next call.
    float pos = -1.0F;
    // The limit ends a walk that fails to move on. The tests then see ten entries and fail on the
    // size, and do not hang.
    for (int guard = 0; guard < 10; ++guard) {
        int found = -9;
        FNLLPL(kLC, beam, kBeam, 0, pos, found);
        if (found == 0) break;
        EdgeSums sums;
        // The position is passed just as FNLLPL returned it, so that CINLIL finds the loads lying
        // at that distance.
        CINLIL(kLC, beam, kBeam, 0, pos, sums.index, sums.complex, sums.count, sums.vectors, sums.status);
        visited.emplace_back(pos, sums);
    }
    return visited;
}

// The stretches a walk of FNLL2L visits, with CINLI2's sums over each.
std::vector<std::pair<std::array<float, 2>, EdgeSums>> stretch_walk(int beam) {
    std::vector<std::pair<std::array<float, 2>, EdgeSums>> visited;
    // Both distances are input and output of FNLL2L, and -1 in both starts the walk.
    float d1 = -1.0F, d2 = -1.0F;
    for (int guard = 0; guard < 10; ++guard) {
        int found = -9;
        FNLL2L(kLC, beam, kBeam, 0, d1, d2, found);
        if (found == 0) break;
        EdgeSums sums;
        CINLI2(kLC, beam, kBeam, 0, d1, d2, sums.index, sums.complex, sums.count, sums.vectors, sums.status);
        visited.push_back({{d1, d2}, sums});
    }
    return visited;
}

TEST_F(LoadWalkers, ConcentratedBeamLoadPositionsInIncreasingOrder) {
    // The loads are added out of order, 0.8 before 0.2 and 0.5, so the increasing order must come
    // from the walk and not from the list.
    const int beam = element(kBeam, 2);
    beam_load(beam, 2, {0.8F, 0, 8, 0, 0, 8, 0, 0});
    beam_load(beam, 2, {0.2F, 0, 0, 2, 0, 0, 2, 0});
    beam_load(beam, 2, {0.5F, 0, 0, 0, 5, 0, 0, 5});
    beam_load(beam, 2, {0.5F, 0, 0, 0, 1, 0, 0, 1});  // a second load at the same distance
    beam_load(beam, 1, {0.1F, 0.1F, 9, 9, 9, 9, 9, 9});  // distributed: not a position
    std::vector<int> ints{0, 2, 0, 3, 0, 0, 0};       // integer word 4 = 3: left out of the walk
    load(4, beam, 4, ints, {0.9F, 0, 1, 1, 1, 1, 1, 1});
    const auto visited = point_walk(beam);
    ASSERT_EQ(visited.size(), 3U);
    struct Case {
        float pos;
        int index;
        float fx, fy, fz;
    };
    // Five loads of sub-kind 2 give three positions: the one at 0.9 is left out, and the two at
    // 0.5 become one with index 2 and a third component of 5 + 1 = 6.
    const std::array<Case, 3> want{{{0.2F, 1, 0, 2, 0}, {0.5F, 2, 0, 0, 6}, {0.8F, 1, 8, 0, 0}}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& [pos, sums] = visited[i];
        EXPECT_FLOAT_EQ(pos, want[i].pos) << i;
        EXPECT_EQ(sums.status, 0) << i;
        EXPECT_EQ(sums.index, want[i].index) << i;
        EXPECT_EQ(sums.count[0], want[i].index) << i;
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(sums.real(k, 1), want[i].fx) << i;
            EXPECT_EQ(sums.real(k, 2), want[i].fy) << i;
            EXPECT_EQ(sums.real(k, 3), want[i].fz) << i;
        }
    }
    // No load at a position: status -1.
    EdgeSums none;
    CINLIL(kLC, beam, kBeam, 0, 0.35F, none.index, none.complex, none.count, none.vectors, none.status);
    EXPECT_EQ(none.status, -1);
}

// A stretch is given by its distance from the beam's start and its distance from the end. So (0.3,
// 0.2) runs from 0.3 to 0.8 of the length, inside the load over the whole element, and the sum
// there is 1 + 4 = 5.
TEST_F(LoadWalkers, DistributedBeamLoadStretches) {
    struct Case {
        const char* what;
        std::vector<std::vector<float>> loads;
        std::array<float, 2> stretch;
        int index;
        float fz;
    };
    // The whole element (0, 0) before (0.3, 0.2): the stretch found is (0.3,
    // 0.2), covered by both; after it none starts further and ends nearer.
    for (const Case& c : {Case{"two stretches", {{0, 0, 0, 0, 1, 0, 0, 1}, {0.3F, 0.2F, 0, 0, 4, 0, 0, 4}}, {0.3F, 0.2F}, 2, 5},
                          Case{"one load", {{0.1F, 0.4F, 0, 0, 3, 0, 0, 3}}, {0.1F, 0.4F}, 1, 3}}) {
        // Each case gets its own beam, so loads of the first cannot add stretches to the second.
        const int beam = element(kBeam, 2);
        for (const auto& reals : c.loads) beam_load(beam, 1, reals);
        beam_load(beam, 2, {0.5F, 0, 0, 0, 7, 0, 0, 7});  // concentrated: no stretch
        const auto visited = stretch_walk(beam);
        // This has to be an ASSERT, since the next line reads visited[0].
        ASSERT_EQ(visited.size(), 1U) << c.what;
        const auto& [stretch, sums] = visited[0];
        EXPECT_EQ(stretch, c.stretch) << c.what;
        EXPECT_EQ(sums.status, 0) << c.what;
        EXPECT_EQ(sums.index, c.index) << c.what;
        EXPECT_EQ(sums.real(1, 3), c.fz) << c.what;
        EXPECT_EQ(sums.real(2, 3), c.fz) << c.what;
    }
}

TEST_F(LoadWalkers, LineMomentsOnEdgesAreCollectedApart) {
    const int shell = element(kShell, 4);
    edge_load(shell, 3, 2, {1, 2, 3, 4, 5, 6});     // a line moment on edge 2
    edge_load(shell, 1, 2, {10, 10, 10, 10, 10, 10});  // a line force on the same edge
    EdgeSums got;
    ELMLMO(kLC, shell, kShell, 0, got.index, got.complex, got.count, got.vectors, got.status);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.index, 1);
    EXPECT_EQ(got.count[1], 1);
    EXPECT_EQ(got.count[0], 0);
    // The moment lies on edge 2, which starts at kEdgeNodes * 6. The six stored values are split
    // into threes with a gap for the imaginary parts: j = 4 goes to offset 6 + 1, the second
    // component of node 2.
    const std::array<float, 6> moment{1, 2, 3, 4, 5, 6};
    for (std::size_t j = 0; j < 6; ++j)
        EXPECT_EQ(got.vectors[static_cast<std::size_t>(kEdgeNodes * 6 + (j / 3) * 6 + j % 3)], moment[j]) << j;
    // The line-load walk takes the force only.
    std::array<int, kLoadInts> ints{};
    std::array<float, kLoadReals> reals{};
    EdgeSums lines;
    ELMLIN(kLC, shell, kShell, 0, lines.index, lines.complex, lines.count, lines.vectors, lines.status, 0, ints, 0,
           reals);
    EXPECT_EQ(lines.index, 1);
    EXPECT_EQ(lines.vectors[kEdgeNodes * 6], 10.0F);
    // A two-node beam keeps no line moments.
    const int beam = element(kBeam, 2);
    // The record has the sub-kind of a line moment, yet ELMLMO takes nothing from a beam and
    // FNLM2L reports no stretch.
    beam_load(beam, 3, {0, 0, 1, 1, 1, 1, 1, 1});
    EdgeSums none;
    ELMLMO(kLC, beam, kBeam, 0, none.index, none.complex, none.count, none.vectors, none.status);
    EXPECT_EQ(none.status, -1);
    int found = -9;
    float d1 = -1.0F, d2 = -1.0F;
    FNLM2L(kLC, beam, kBeam, 0, d1, d2, found);
    EXPECT_EQ(found, 0);
}

// Every array entry holds its own index, so the values copied out name the entries they came from
// and can be checked by arithmetic.
TEST_F(LoadWalkers, ExtractorsTakeOnePartOfOneSideOrEdge) {
    std::array<float, kEdgeVectors> edges{};
    std::array<float, kSideVectors> sides{};
    std::array<float, kSideValues> values{};
    for (std::size_t i = 0; i < edges.size(); ++i) edges[i] = static_cast<float>(i);
    for (std::size_t i = 0; i < sides.size(); ++i) sides[i] = static_cast<float>(i);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
    struct Case {
        const char* what;
        int part, at;
        std::vector<float> want;
    };
    // Edge 3 (entries from 36), two nodes; side 2 (from 54 or 18), two nodes.
    for (const Case& c : {Case{"XTRLDV real", 1, 3, {36, 37, 38, 42, 43, 44}},
                          Case{"XTRLDV imaginary", 2, 3, {39, 40, 41, 45, 46, 47}}}) {
        std::vector<float> out(6, -1.0F);
        XTRLDV(out, edges, 2, c.part, c.at);
        EXPECT_EQ(out, c.want) << c.what;
    }
    std::vector<float> out(6, -1.0F);
    XTRCPV(out, sides, 2, 2, 2);
    // Side 2 starts at 9 * 6 = 54, and the imaginary components lie 3 further on, at 57. The
    // second node follows at 63.
    EXPECT_EQ(out, (std::vector<float>{57, 58, 59, 63, 64, 65}));
    std::vector<float> side(3, -1.0F);
    XTRSDV(side, values, 3, 2, 2);
    // Side 2 starts at 9 * 2 = 18. Real and imaginary values alternate, so the imaginary ones of
    // three nodes are entries 19, 21 and 23.
    EXPECT_EQ(side, (std::vector<float>{19, 21, 23}));
}

// These walks stop the run when given another element type, where the other walkers report status
// -1, so a caller has to check the type beforehand.
TEST_F(LoadWalkers, BeamPositionWalksServeTwoNodeBeamsOnly) {
    const int shell = element(kShell, 4);
    std::array<int, kEdges> count{};
    std::array<float, kEdgeVectors> vectors{};
    int found = 0, index = 0, complex = 0, status = 0;
    float a = -1.0F, b = -1.0F;
    struct Case {
        // This is the routine name expected in the stop message, which is not in each case the
        // function called: FNLM2L stops under FNLL2L, and CINLI2 under CINLIL.
        const char* name;
        std::function<void()> call;
    };
    for (const Case& c : {Case{"FNLLPL", [&] { FNLLPL(kLC, shell, kShell, 0, a, found); }},
                          Case{"CINLIL", [&] { CINLIL(kLC, shell, kShell, 0, a, index, complex, count, vectors, status); }},
                          Case{"FNLL2L", [&] { FNLL2L(kLC, shell, kShell, 0, a, b, found); }},
                          Case{"FNLL2L", [&] { FNLM2L(kLC, shell, kShell, 0, a, b, found); }},
                          Case{"CINLIL", [&] { CINLI2(kLC, shell, kShell, 0, a, b, index, complex, count, vectors, status); }}}) {
        const std::string stop = std::string("SYSTEM ERROR IN ROUTINE: ") + c.name;
        const auto stops = [&] {
            const std::vector<std::string> lines = log();
            return std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(stop) != std::string::npos; });
        };
        // Two names occur twice in the list, so the log may already hold the same line from an
        // earlier case. Comparing with the count before the call shows that this call added
        // exactly one.
        const auto before = stops();
        EXPECT_THROW(c.call(), RunStop) << c.name;
        EXPECT_EQ(stops(), before + 1) << c.name;
    }
}

}  // namespace
}  // namespace vantel::load_walkers_test
