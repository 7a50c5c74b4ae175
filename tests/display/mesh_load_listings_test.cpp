// Tests of the load listings on the mesh: accumulation ON and OFF, the node
// number width, side and edge row groups, nodal temperatures from solids,
// the prescribed-motion walker and the inertia loads.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "display/listings/load_listings.h"
#include "frame/settings.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/superelement_tree.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

// Builds a small mesh with loads for each test, runs a listing routine over it and compares fixed
// columns of the printed lines with expected text. The helpers hand on pointers, not numbers: made
// nodes go into elements, nodes and elements into loads and sets, and a set or load case into the
// listing call. They share the current selection, which the mesh helpers put at (1, 0) and the set
// helper at the main directory, so the last helper called decides what is current. Integer
// settings 171, 174 and 175 and the display state steer the listings and outlast a single call.
class MeshLoadListings : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        INIPRI(0);
        // Starts at -99 so that a call which leaves the status unwritten cannot pass for the 0
        // tested below.
        int status = -99, instance = 0;
        NEWASU(0, 1, instance, status);
        ASSERT_EQ(status, 0);
        mesh();
        NTRBLD(status);
        // Kept because the line load test changes words of this state; TearDown puts the copy
        // back.
        saved_ = get_display_state();
        // Node numbers of five digits unless a test sets four.
        PUTI(175, 0);
    }
    void TearDown() override {
        // Goes before the base class's TearDown, in the reverse order of SetUp.
        put_display_state(saved_);
        ListingFixture::TearDown();
    }
    static void mesh() {
        int status = 0;
        CURSEL(1, 0, status);
    }
    static void main_directory() {
        int status = 0;
        CURAUX(1, status);
    }
    // Returns the node's pointer, not its number. The number also serves as the x coordinate, so
    // nodes of different numbers lie at different points on the x axis.
    static int node(int number) {
        mesh();
        const std::array<int, 3> ident{0, 0, number};
        const std::array<float, 3> xyz{static_cast<float>(number), 0, 0};
        int n = NONE(), status = -99;
        NEWNOD(ident, xyz, n, status);
        EXPECT_EQ(status, 0);
        return n;
    }
    // NODES are pointers in the element's own order; the positions that the element-type table
    // gives for a side count in this order.
    static int element(int type, int number, const std::vector<int>& nodes) {
        mesh();
        int e = NONE(), status = -99;
        NEWELB(type, number, 1, nodes, static_cast<int>(nodes.size()), e, status);
        EXPECT_EQ(status, 0);
        return e;
    }
    // Makes N nodes numbered FIRST, FIRST + 1 and so on and returns their pointers in that order:
    // nodes(9, 4) makes 9, 10, 11 and 12.
    static std::vector<int> nodes(int first, int n) {
        std::vector<int> made;
        for (int k = 0; k < n; ++k) made.push_back(node(first + k));
        return made;
    }
    // A mesh load of KIND in load case LC on the node (TARGET 2) or element (4) PTR.
    static void load(int lc, int target, int ptr, int kind, const std::vector<int>& ints,
                     const std::vector<float>& reals) {
        // Needed since mesh_set leaves the main directory current, and tests add further loads
        // straight after building a set.
        mesh();
        const std::array<int, 1> key{kind};
        int record = NONE(), status = -99;
        // The record is made with room for exactly the integers and reals given, then PLODAR fills
        // it.
        NEWLOD(lc, target, ptr, 2, key, static_cast<int>(ints.size()), static_cast<int>(reals.size()), record, status);
        // A failed assertion leaves this helper alone: PLODAR is not reached without a record, but
        // the calling test runs on.
        ASSERT_EQ(status, 0);
        PLODAR(record, static_cast<int>(ints.size()), ints, static_cast<int>(reals.size()), reals);
    }
    // A set of the nodes (TYPE 10) or elements (20) ITEMS of superelement 1.
    static int mesh_set(int type, const std::vector<int>& items) {
        // The main directory stays current on return. As the set is built before the listing is
        // called, also where it stands as an argument of the call, the listing starts from there.
        main_directory();
        int set = NONE(), status = 0;
        NEWSET(set);
        ADTSET(set, 1, 0, type, status);
        for (const int item : items) ADMSET(set, 1, 0, type, item, status);
        return set;
    }
    // The rows after the last dashes line written from record FROM on, without trailing blanks.
    Lines rows_after(std::size_t from = 0) {
        const Lines all = printed();
        // With no dashes line found the start stays at the end and the result is empty, which the
        // size checks of the tests then report.
        std::size_t start = all.size();
        for (std::size_t k = from; k < all.size(); ++k) {
            const std::size_t first = all[k].find_first_not_of(' ');
            // A later dashes line overwrites an earlier one, so headings with several of them are
            // skipped whole; of a table on several pages, the rows after the last heading remain.
            if (first != std::string::npos && all[k].compare(first, 5, "-----") == 0) start = k + 1;
        }
        Lines out;
        for (std::size_t k = start; k < all.size(); ++k) {
            // Drops the first character of the printed line, so that column 1 in the tests is the
            // second character. Tests that read printed() directly take the same substr(1)
            // themselves.
            std::string text = all[k].empty() ? all[k] : all[k].substr(1);
            // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            out.push_back(text);
        }
        return out;
    }
    DisplayState saved_;
};

TEST_F(MeshLoadListings, TwoConcentratedLoadsByAccumulationAndNodeWidth) {
    struct Case {
        int accumulation, four_digits;
        Lines expected;
    };
    // With accumulation 0 the two loads keep a row each; with 1 they are added, 1 + 3 = 4 and 2 +
    // 4 = 6. The four-digit field ends one column earlier, at column 4, while the R stays in
    // column 7.
    const std::vector<Case> cases{
        {0, 0, {"   12 R  1.0000E+00 2.0000E+00", "   12 R  3.0000E+00 4.0000E+00"}},
        {1, 0, {"   12 R  4.0000E+00 6.0000E+00"}},
        {1, 1, {"  12  R  4.0000E+00 6.0000E+00"}},
    };
    const int n = node(12);
    load(1, 2, n, 3, {0}, {1, 2, 0, 0, 0, 0});
    load(1, 2, n, 3, {0}, {3, 4, 0, 0, 0, 0});
    const int set = mesh_set(10, {n});
    for (const Case& c : cases) {
        PUTI(171, c.accumulation);
        PUTI(175, c.four_digits);
        // The printed lines pile up over the passes, so the count before the listing marks where
        // this pass begins.
        const std::size_t from = printed().size();
        PIMCON(0, 60, "E", 4, NONE(), 120, set);
        const Lines out = rows_after(from);
        // Must be fatal, as the loop below indexes the expected rows by the count of the printed
        // ones.
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t k = 0; k < out.size(); ++k)
            EXPECT_EQ(cols(out[k], 1, 30), c.expected[k]) << c.accumulation << c.four_digits;
    }
}

TEST_F(MeshLoadListings, ComplexPressureOnAnEightNodeSideOfAQuadraticSolid) {
    const std::vector<int> hex = nodes(1, 20);
    const int e = element(20, 5, hex);
    std::vector<float> reals(16);
    // Value k + 1 at place k lets a printed number tell its place: 1 to 8 are the real parts at
    // the side's eight nodes, 9 to 16 the imaginary parts.
    for (int k = 0; k < 16; ++k) reals[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    // Side 1 of the six: the code's first digit of six.
    load(1, 4, e, 1, {1, 1, 0, 0, 0, 100000, 0}, reals);
    PIMNPR(0, 60, "E", 4, NONE(), mesh_set(20, {e}));
    const Lines out = rows_after();
    // Eight nodes at four a row take two rows for the real part and two for the imaginary part.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(cols(out[0], 1, 9), "    5 1 R");
    EXPECT_EQ(cols(out[1], 1, 9), "        R");
    // The first imaginary row repeats the side number but not the element number.
    EXPECT_EQ(cols(out[2], 1, 9), "      1 I");
    EXPECT_EQ(cols(out[3], 1, 9), "        I");
    EXPECT_EQ(cols(out[0], 16, 26), " 1.0000E+00");
    // The eighth node is the fourth of the second row; the value columns start at 16, 33, 50 and
    // 67.
    EXPECT_EQ(cols(out[1], 67, 77), " 8.0000E+00");
    EXPECT_EQ(cols(out[2], 16, 26), " 9.0000E+00");
    EXPECT_EQ(cols(out[3], 67, 77), " 1.6000E+01");
}

// One normal pressure table over solids and shells in turn, each loaded on
// its side 1: each row group names the nodes of its own element type's side,
// as the element-type table gives them, also after the other type's rows.
TEST_F(MeshLoadListings, NormalPressuresOfSolidsAndShellsInTurnNameEachTypesSideNodes) {
    // nn is the count of nodes on side 1, which is also the count of pressures in the load. The
    // side code differs by type: side 1 is 100000 for type 20 and 1 for type 24.
    struct Made {
        int type, number, side_code, nn;
        std::vector<int> nodes;  // the node numbers, in the element's order
    };
    // The types alternate so that side positions left over from the element before would give
    // wrong nodes. The one-digit numbers let the row check below put four fixed blanks before
    // them.
    std::vector<Made> elements{{20, 5, 100000, 8, {}}, {24, 6, 1, 4, {}}, {20, 7, 100000, 8, {}}, {24, 9, 1, 4, {}}};
    std::vector<int> members;
    int first = 1;
    for (Made& m : elements) {
        const int count = m.type == 20 ? 20 : 4;
        for (int k = 0; k < count; ++k) m.nodes.push_back(first + k);
        const int e = element(m.type, m.number, nodes(first, count));
        // Gives the elements separate node ranges, 1 to 20, 101 to 104, 201 to 220 and 301 to 304,
        // so a node taken from another element cannot match by chance.
        first += 100;
        load(1, 4, e, 1, {0, 1, 0, 0, 0, m.side_code, 0}, std::vector<float>(static_cast<std::size_t>(m.nn), 2.0F));
        members.push_back(e);
    }
    PIMNPR(0, 60, "E", 4, NONE(), mesh_set(20, members));
    const Lines out = rows_after();
    std::size_t row = 0;
    for (const Made& m : elements) {
        int nn = 0, status = -99;
        std::array<int, 27> positions{};
        // The positions count from 1 within the element's nodes, hence the - 1 where they index
        // m.nodes.
        DTDSND(m.type, 1, nn, positions, status);
        ASSERT_EQ(status, 0) << m.type;
        ASSERT_EQ(nn, m.nn) << m.type;
        ASSERT_LT(row, out.size()) << m.number;
        EXPECT_EQ(cols(out[row], 1, 7), "    " + std::to_string(m.number) + " 1") << m.number;
        for (int k = 0; k < nn; ++k) {
            // Four nodes a row: for k = 5 the node is in the group's second row, at column 28.
            const std::string& line = out[row + static_cast<std::size_t>(k / 4)];
            const int c = std::array<int, 4>{11, 28, 45, 62}[static_cast<std::size_t>(k % 4)];
            const int expected = m.nodes[static_cast<std::size_t>(positions[static_cast<std::size_t>(k)] - 1)];
            EXPECT_EQ(std::stoi(cols(line, c, c + 4)), expected) << "element " << m.number << " side node " << k + 1;
        }
        // Rounds up to whole rows: 8 nodes take (8 + 3) / 4 = 2 rows and 4 nodes take 1, six rows
        // for the four elements.
        row += static_cast<std::size_t>((nn + 3) / 4);
    }
    // Catches rows beyond the expected groups, which the loop would not look at.
    EXPECT_EQ(row, out.size());
}

TEST_F(MeshLoadListings, NodalTemperatureFromSolidsMarksADifference) {
    // Two 8-node solids sharing the face of nodes 5 to 8, a shell on it too;
    // the first solid is at 20.0, the second at 20.5, the shell at 99.
    const std::vector<int> a = nodes(1, 8);
    // The second solid starts with nodes 5 to 8 of the first and goes on with its own nodes 9 to
    // 12.
    std::vector<int> b{a[4], a[5], a[6], a[7]};
    for (const int n : nodes(9, 4)) b.push_back(n);
    const int s1 = element(21, 1, a), s2 = element(21, 2, b);
    const int shell = element(24, 3, {a[4], a[5], a[6], a[7]});
    // The 1 in the fifth integer goes with a single real, one temperature for the whole element.
    load(1, 4, s1, 5, {0, 0, 0, 0, 1, 0, 0}, {20.0F});
    load(1, 4, s2, 5, {0, 0, 0, 0, 1, 0, 0}, {20.5F});
    load(1, 4, shell, 5, {0, 0, 0, 0, 1, 0, 0}, {99.0F});
    // The limit 0.1 lies below the 0.5 between the two solids at nodes 5 to 8, so the shared node
    // 5 has a difference to mark.
    PUTR(240, 0.1F);
    for (const int check : {1, 0}) {
        PUTI(174, check);
        const std::size_t from = printed().size();
        // Node 1 belongs to the first solid alone and node 5 to both solids and the shell. Both
        // fit in one row.
        PIMTND(0, 60, "E", 4, 1, 1, mesh_set(10, {a[0], a[4]}));
        const Lines out = rows_after(from);
        ASSERT_EQ(out.size(), 1u) << check;
        EXPECT_EQ(cols(out[0], 1, 18), "    1   2.0000E+01");
        // The mark follows setting 174, but the value is 20.0 either way: neither the second
        // solid's 20.5 nor the shell's 99 enters it.
        EXPECT_EQ(cols(out[0], 20, 37), std::string("    5") + (check == 1 ? "#" : " ") + "  2.0000E+01");
    }
    // Nodes of the shell alone: nothing to list.
    const std::size_t before = printed().size();
    const std::vector<int> around = nodes(20, 4);
    const int lone = element(24, 4, around);
    load(1, 4, lone, 5, {0, 0, 0, 0, 1, 0, 0}, {5.0F});
    PIMTND(0, 60, "E", 4, 1, 1, mesh_set(10, {around[0]}));
    // An unchanged count means that not even a page heading was written.
    EXPECT_EQ(printed().size(), before);
}

// Three loads lie on one node: sub-kind 1, a complex one of sub-kind 3, and sub-kind 1 again. The
// second integer of the load is the sub-kind, the first tells real (0) from complex (1).
TEST_F(MeshLoadListings, PrescribedMotionWalkerKeepsItsSubKind) {
    const int n = node(1);
    load(1, 2, n, 1, {0, 1}, {1, 0, 0, 0, 0, 0});
    load(1, 2, n, 1, {1, 3}, {0, 2, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0});
    load(1, 2, n, 1, {0, 1}, {3, 0, 0, 0, 0, 0});
    mesh();
    struct Case {
        int r, sub, status, index, complex;
        float first, second, imaginary;
    };
    // r = 0 adds up the loads of the sub-kind: for sub-kind 1 the sum is 1 + 3 = 4 and the index
    // 2, the count added. Otherwise r counts within the sub-kind while the index is the place
    // among the node's loads: r = 2 finds the third load, index 3. Sub-kind 3 has no third load,
    // so status is -1.
    const std::vector<Case> cases{
        {0, 1, 0, 2, 0, 4, 0, 0}, {1, 1, 0, 1, 0, 1, 0, 0}, {2, 1, 0, 3, 0, 3, 0, 0},
        {0, 3, 0, 1, 1, 0, 2, 5}, {3, 3, -1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int index = 0, complex = 0, status = 9;
        std::array<float, 12> sums{};
        NODPRM(1, n, c.r, c.sub, index, complex, sums, status);
        EXPECT_EQ(status, c.status) << c.r << " " << c.sub;
        // Without a load found there is no result to compare, so the remaining checks are skipped.
        if (c.status != 0) continue;
        EXPECT_EQ(index, c.index) << c.r << " " << c.sub;
        EXPECT_EQ(complex, c.complex);
        EXPECT_EQ(sums[0], c.first);
        EXPECT_EQ(sums[1], c.second);
        // The imaginary parts follow the six real ones, so sums[7] is the imaginary part of the
        // second component, 5 here.
        EXPECT_EQ(sums[7], c.imaginary);
    }
    // No load case 2: none, the sums untouched.
    int index = 0, complex = 0, status = 9;
    std::array<float, 12> sums{};
    // A value the call has no reason to produce, to show that the sums are left as they were.
    sums[0] = 7;
    NODPRM(2, n, 0, 1, index, complex, sums, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(sums[0], 7);
}

TEST_F(MeshLoadListings, LineLoadsFollowTheListingWords) {
    const int beam = element(15, 7, nodes(1, 2));
    // A part-line distributed load: the distances 0.5 and 1.5, then the vectors.
    load(1, 4, beam, 4, {0, 1, 0, 0, 0, 0, 0, 1}, {0.5F, 1.5F, 1, 2, 3, 4, 5, 6});
    const int set = mesh_set(20, {beam});
    struct Case {
        int part_line, line;
        bool listed;
    };
    // The two words are set against each other: the load is listed with part_line alone on and
    // left out with line alone on, so part_line is the word that decides.
    for (const Case c : {Case{0, 1, false}, Case{1, 0, true}}) {
        DisplayState state = get_display_state();
        state.part_line = c.part_line;
        state.line = c.line;
        put_display_state(state);
        const std::size_t from = printed().size();
        PIMLIN(0, 60, "E", 4, 1, set, 4);
        const Lines out = rows_after(from);
        if (!c.listed) {
            EXPECT_EQ(printed().size(), from);
            continue;
        }
        // One row for each end node, with its vector and then its distance: 1, 2, 3 with 0.5 for
        // node 1 and 4, 5, 6 with 1.5 for node 2.
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(cols(out[0], 1, 15), "    7 1     1 R");
        EXPECT_EQ(cols(out[0], 17, 27), " 1.0000E+00");
        EXPECT_EQ(cols(out[0], 50, 60), " 5.0000E-01");
        EXPECT_EQ(cols(out[1], 9, 15), "    2 R");
        EXPECT_EQ(cols(out[1], 39, 49), " 6.0000E+00");
        EXPECT_EQ(cols(out[1], 50, 60), " 1.5000E+00");
    }
}

TEST_F(MeshLoadListings, InertiaLoadsOfEachLoadCase) {
    main_directory();
    // Stands in for load(), which would switch to the mesh selection: these loads are made in the
    // main directory and belong to no node or element, so the target is 1 and the pointer NONE().
    const auto rigid = [](int lc, int kind, std::vector<int> ints, std::vector<float> reals) {
        const std::array<int, 1> key{kind};
        int record = NONE(), status = -99;
        NEWLOD(lc, 1, NONE(), 2, key, 2, static_cast<int>(reals.size()), record, status);
        ASSERT_EQ(status, 0);
        PLODAR(record, 2, ints, static_cast<int>(reals.size()), reals);
    };
    // The complex load holds six real parts, six imaginary parts and a point, 15 values; the real
    // one has six values and a point, 9. With k + 1 at place k, the first imaginary part prints as
    // 7 and the point's x as 13, or as 7 in the real load.
    std::vector<float> complex(15), real(9);
    for (int k = 0; k < 15; ++k) complex[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    for (int k = 0; k < 9; ++k) real[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    rigid(1, 2, {1, 0}, complex);
    rigid(2, 3, {0, 1}, real);
    PRILRI(0, 60, "E", 5, 1, 1, 0, NONE(), 0);
    Lines all = printed();
    // Searches whatever ALL holds at the time, as it is captured by reference; it gives the first
    // matching line's index, or -1, since 0 is a valid index.
    const auto find = [&](const std::string& text) {
        for (std::size_t k = 0; k < all.size(); ++k)
            if (all[k].find(text) != std::string::npos) return static_cast<int>(k);
        return -1;
    };
    ASSERT_GE(find("RIGID-BODY-ACCELERATION"), 0);
    EXPECT_LT(find("RIGID-BODY-VELOCITY"), 0) << "load case 2 has no acceleration";
    const int img = find("  IMG. PART     TX TY TZ :");
    ASSERT_GE(img, 0);
    EXPECT_EQ(cols(all[static_cast<std::size_t>(img)].substr(1), 28, 41), "   7.00000E+00");
    const int point = find("  POINT OF ACC.  X  Y  Z :");
    ASSERT_GE(point, 0);
    EXPECT_EQ(cols(all[static_cast<std::size_t>(point)].substr(1), 28, 41), "   1.30000E+01");
    // The second integer of the load picks this text: 0 in load case 1 gives the flexible part, 1
    // in load case 2 the projected length.
    EXPECT_NE(all[static_cast<std::size_t>(find("  CONTRIBUTION"))].find("FROM FLEXIBLE PART OF ELEMENT ONLY"),
              std::string::npos);

    const std::size_t from = printed().size();
    PRILRI(0, 60, "E", 5, 1, 2, 0, NONE(), 0);
    all = printed();
    // Removes the acceleration listing, whose IMG. PART line would otherwise be found by the next
    // check.
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(from));
    EXPECT_LT(find("IMG. PART"), 0);
    const int vel = find("  POINT OF VEL.  X  Y  Z :");
    ASSERT_GE(vel, 0);
    EXPECT_EQ(cols(all[static_cast<std::size_t>(vel)].substr(1), 28, 41), "   7.00000E+00");
    EXPECT_NE(all[static_cast<std::size_t>(find("  CONTRIBUTION"))].find("FROM PROJECTED LENGTH OF ELEMENT"),
              std::string::npos);
    const int lc_line = find("L O A D C A S E");
    ASSERT_GE(lc_line, 0);
    EXPECT_EQ(std::string(stripped(cols(all[static_cast<std::size_t>(lc_line)].substr(1), 58, 71))), "2");

    // On the screen, a kind no load case has: message 523.
    main_directory();
    int lc2 = NONE();
    // The listing takes the load case's pointer, not its number; NONE() in the calls above left
    // the load case open.
    GKYLOD(2, lc2);
    INIPRI(1);
    PRILRI(1, 20, "E", 5, 1, 1, 0, lc2, 0);
    EXPECT_TRUE(log_holds("RIGID-BODY-ACCELERATION      TABLE IS EMPTY"));
}

TEST_F(MeshLoadListings, LoadCaseWithoutTheTablesLoadsPrintsNoPage) {
    const int n = node(3);
    load(1, 2, n, 1, {0, 1}, {1, 0, 0, 0, 0, 0});
    const std::size_t before = printed().size();
    // The node has a load, but of kind 1 and not a concentrated one; the PIMSPC call below lists
    // it, which shows that the load itself is present.
    PIMCON(0, 60, "E", 4, NONE(), 120, mesh_set(10, {n}));
    EXPECT_EQ(printed().size(), before);
    PIMSPC(0, 60, "E", 4, 1, 1, mesh_set(10, {n}));
    const Lines out = rows_after(before);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(cols(out[0], 1, 19), "    3 R  1.0000E+00");
}

TEST_F(MeshLoadListings, ElementRowGroupsOfShellsAndBeams) {
    const std::vector<int> corners = nodes(1, 4);
    const int shell = element(24, 3, corners);
    const int beam = element(15, 8, nodes(11, 2));
    // The set is an argument and so is complete before the count of printed lines is taken. The
    // tables below use a load case each, which keeps their loads apart.
    const auto table = [&](auto&& listing, int set) {
        const std::size_t from = printed().size();
        listing(set);
        return rows_after(from);
    };
    // A complex component pressure: each node's "R" line followed by its "I" line.
    std::vector<float> vectors(24);
    // Four nodes with three components are 12 real parts, then 12 imaginary ones: node 1 has 13 as
    // its first imaginary part and node 4 has 24 as its last.
    for (int k = 0; k < 24; ++k) vectors[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    load(1, 4, shell, 1, {1, 2, 0, 0, 0, 1, 0}, vectors);
    Lines out = table([](int set) { PIMCPR(0, 60, "E", 4, 1, set); }, mesh_set(20, {shell}));
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(cols(out[0], 1, 15), "    3 1     1 R");
    EXPECT_EQ(cols(out[0], 17, 27), " 1.0000E+00");
    EXPECT_EQ(cols(out[1], 1, 15), "              I");
    EXPECT_EQ(cols(out[1], 17, 27), " 1.3000E+01");
    EXPECT_EQ(cols(out[7], 39, 49), " 2.4000E+01");

    // Temperatures: constant, per node, and per node with a difference (accumulation OFF: one group each).
    load(2, 4, shell, 5, {0, 0, 0, 0, 1, 0, 0}, {25});
    load(2, 4, shell, 5, {0, 1, 0, 0, 0, 0, 0}, {1, 2, 3, 4});
    load(2, 4, shell, 5, {0, 2, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 10, 20, 30, 40});
    out = table([](int set) { PIMTMP(0, 60, "E", 4, 2, set); }, mesh_set(20, {shell}));
    // The constant takes one row, the four node values one row, and the values with differences
    // two rows, as a node with its difference fills two places and two such nodes fit a row.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(cols(out[0], 1, 26), "    3 C         2.5000E+01");
    EXPECT_EQ(cols(out[1], 1, 8), "    3   ");
    EXPECT_EQ(cols(out[1], 62, 77), "    4 4.0000E+00");
    EXPECT_EQ(cols(out[2], 1, 8), "    3 TD");
    EXPECT_EQ(cols(out[2], 11, 26), "    1 1.0000E+00");
    EXPECT_EQ(cols(out[2], 33, 43), " 1.0000E+01");
    EXPECT_EQ(cols(out[3], 45, 60), "    4 4.0000E+00");
    // Node 4 has the temperature 4 and, from the second half of the reals, the difference 40.
    EXPECT_EQ(cols(out[3], 67, 77), " 4.0000E+01");

    // Hydro pressure: OUT for a side whose value is below 0, INS for another loaded side.
    load(3, 4, shell, 1, {0, 3, 0, 0, 0, 1, 0}, {-1});
    load(3, 4, shell, 1, {0, 3, 0, 0, 0, 2, 0}, {1});
    PUTI(171, 1);
    out = table([](int set) { PIMHPR(0, 60, "E", 4, 3, set); }, mesh_set(20, {shell}));
    // With accumulation ON the two loaded sides of the shell share one row.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(cols(out[0], 1, 23), "    3    1 OUT    2 INS");
    PUTI(171, 0);

    // A concentrated beam load: its distance from the start node, "REA" and the start node's forces.
    load(4, 4, beam, 4, {1, 2, 0, 0, 0, 0, 0}, {2.5F, 0, 1, 2, 3, 0, 0, 0, 4, 5, 6, 0, 0, 0});
    out = table([](int set) { PIMBCO(0, 60, "E", 4, 4, set); }, mesh_set(20, {beam}));
    // The real forces 1, 2, 3 and the imaginary 4, 5, 6 take a row each; the distance 2.5 is in
    // the first.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 1, 28), "    8 1    11 2.5000E+00 REA");
    EXPECT_EQ(cols(out[0], 30, 61), "1.0000E+00 2.0000E+00 3.0000E+00");
    EXPECT_EQ(cols(out[1], 26, 28), "IMA");
    EXPECT_EQ(cols(out[1], 30, 39), "4.0000E+00");
}

// Element and node numbers that mostly rise by one, across the carries into
// a new digit and past what the field holds: each field as ITXFLD writes
// the number alone, with five-digit and four-digit node fields.
TEST_F(MeshLoadListings, RisingElementAndNodeNumbersAsEachAlone) {
    // The last 7 falls back from six digits to one, so digits left over from the number before
    // would show.
    const std::vector<int> numbers{8, 9, 10, 11, 99, 100, 101, 99999, 100000, 100001, 7};
    std::vector<int> members;
    // Eleven shells use nodes 9990 to 10033. The carry to 10000 falls inside the third, nodes 9998
    // to 10001, and from there the numbers outgrow a four-digit field.
    int node_number = 9990;
    for (const int number : numbers) {
        const int e = element(24, number, nodes(node_number, 4));
        node_number += 4;
        load(1, 4, e, 1, {0, 1, 0, 0, 0, 1, 0}, {1, 2, 3, 4});
        members.push_back(e);
    }
    const int set = mesh_set(20, members);
    // The expected text comes from ITXFLD itself on a blank field, so the test fixes no form of
    // its own for a number too long for its field.
    const auto alone = [](int width, int value) {
        std::string field(static_cast<std::size_t>(width), ' ');
        ITXFLD(field, 1, width, value);
        return field;
    };
    for (const int four_digits : {0, 1}) {
        PUTI(175, four_digits);
        const std::size_t from = printed().size();
        PIMNPR(0, 60, "E", 4, 1, set);
        const Lines out = rows_after(from);
        // A shell side has four nodes and so fills one row, which makes row k the row of
        // numbers[k].
        ASSERT_EQ(out.size(), numbers.size()) << four_digits;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            EXPECT_EQ(cols(out[k], 1, 5), alone(5, numbers[k])) << numbers[k];
            // The narrower field starts in the same column and ends one earlier.
            const int width = 5 - four_digits;
            for (int n = 0; n < 4; ++n) {
                const int c = std::array<int, 4>{11, 28, 45, 62}[static_cast<std::size_t>(n)];
                EXPECT_EQ(cols(out[k], c, c + width - 1), alone(width, 9990 + 4 * static_cast<int>(k) + n))
                    << "element " << numbers[k] << " node " << n + 1 << " four digits " << four_digits;
            }
        }
    }
}

// A table of one load case over more elements than one batch of the set
// walk: a strip of shells as a whole-type group with one exclusion, each
// element listed once, in the walk's order, across the batches.
TEST_F(MeshLoadListings, TableOverManyBatchesListsEveryMemberOnce) {
    constexpr int n = 2100;
    std::vector<int> below = nodes(1, n + 1), above = nodes(10001, n + 1);
    std::vector<int> made;
    for (int k = 0; k < n; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // Neighbouring shells share two nodes; shell k + 1 takes nodes k + 1 and k + 2 below and
        // 10002 + k and 10001 + k above.
        made.push_back(element(24, k + 1, {below[at], below[at + 1], above[at + 1], above[at]}));
        load(1, 4, made.back(), 1, {0, 1, 0, 0, 0, 1, 0}, {1, 2, 3, 4});
    }
    main_directory();
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 1, 0, 20, status);
    // The group now stands for the whole type without naming members, so the removal below leaves
    // an exclusion: made[1499], which is element 1500.
    ADWSET(set, 1, 0, 20, status);
    constexpr int kExcluded = 1500;
    RMMSET(set, 1, 0, 20, made[kExcluded - 1], status);
    PIMNPR(0, 60, "E", 4, 1, set);
    std::vector<int> listed;
    // Goes through the whole print instead of rows_after, which would keep just the rows after the
    // last heading. "1 R" in columns 7 to 9 tells element rows from headings, and the length test
    // comes first to protect the column reads.
    for (const std::string& line : printed()) {
        if (line.size() > 10 && cols(line.substr(1), 7, 9) == "1 R") listed.push_back(std::stoi(cols(line.substr(1), 1, 5)));
    }
    std::vector<int> expected;
    for (int k = 1; k <= n; ++k) {
        if (k != kExcluded) expected.push_back(k);
    }
    // Comparing the whole lists catches a missing, repeated or misplaced element at once: 2099
    // numbers, rising, without 1500.
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace vantel
