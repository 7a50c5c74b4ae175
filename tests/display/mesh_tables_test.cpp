/*
 * Checks the printed element and node tables column by column. A test builds a small model with
 * the fixture's helpers, attaches materials, sections, hinges or boundary conditions to it, calls
 * a print routine and compares the rows. In mode 0 the rows go to the print file and are read back
 * with table(); in mode 1 they go to the window, and the tests give INIPRI the same mode as the
 * print call. Rows add up in the print file, so a test that reads a second table first calls
 * next_case() or reopens the file.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "display/listings/model_tables.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/superelement_tree.h"
#include "support/messages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class MeshTablesTest : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        INIPRI(0);
        // Status starts at -99 here and in the helpers, so a routine that returns without setting
        // it fails the check for 0.
        int status = -99, instance = 0;
        NEWASU(0, 1, instance, status);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no table is printed
        // from a half-built model.
        ASSERT_EQ(status, 0);
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        NTRBLD(status);
    }
    // Gives the rest of a test an empty model and an empty print file. Tearing down before setting
    // up keeps the calls paired with the ones GoogleTest makes around the test.
    void next_case() {
        TearDown();
        SetUp();
    }
    static int node(int number, float x = 0, float y = 0, float z = 0) {
        const std::array<int, 3> ident{0, 0, number};
        const std::array<float, 3> xyz{x, y, z};
        int n = NONE(), status = -99;
        NEWNOD(ident, xyz, n, status);
        // EXPECT and not ASSERT, here and in the other helpers that return a value: ASSERT needs a
        // function returning void.
        EXPECT_EQ(status, 0);
        return n;
    }
    // Element NUMBER of TYPE on new nodes numbered FIRST, FIRST + 1, ...
    static int element(int type, int number, int nnod, int first) {
        std::vector<int> nodes;
        // The x coordinate equals the node number, so the nodes lie on the X axis one unit apart:
        // FIRST 201 with two nodes gives x = 201 and 202. A new node is made for each number, so
        // elements of one model get separate number ranges.
        for (int k = 0; k < nnod; ++k) nodes.push_back(node(first + k, static_cast<float>(first + k)));
        int e = NONE(), status = -99;
        NEWELB(type, number, 1, nodes, nnod, e, status);
        EXPECT_EQ(status, 0);
        return e;
    }
    static int boundary(std::array<int, 6> codes, int dependency = NONE()) {
        int b = NONE(), status = -99;
        NEWBND(0, codes, dependency, b, status);
        EXPECT_EQ(status, 0);
        return b;
    }
    // The print-file rows under the column headings' dashes (first page), without the
    // carriage-control column and trailing blanks.
    Lines table() {
        Lines out;
        bool in = false;
        for (const std::string& line : printed()) {
            // The empty line is handled apart because substr(1) throws on an empty string.
            std::string text = line.empty() ? line : line.substr(1);
            // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            // The dashes line itself is not returned, as the flag is set after this test. Once set
            // it stays set, so a later heading or a second table in the same file would come back
            // as rows.
            if (in) out.push_back(text);
            else in = text.rfind("------", 0) == 0;
        }
        return out;
    }
    // Columns count from 1 and both ends are included: 41 to 47 is a field of seven characters.
    static std::string field(const std::string& line, int first, int last) {
        return std::string(stripped(cols(line, first, last)));
    }
};

// --- Element tables ---------------------------------------------------------------------------------------

TEST_F(MeshTablesTest, BasicElementRows) {
    // The shell takes two lines and the beam one, hence three rows. The same property position
    // prints differently for the two: section 3 shows its value 0.025, section 4 on the beam shows
    // its number.
    int material = NONE(), thickness = NONE(), pipe = NONE(), status = -99;
    NEWMAT(12, 1, std::vector<float>{1, 2}, 2, material, status);
    NEWSCT(3, 8, 0, std::vector<float>{0.025f}, 1, thickness, status);
    NEWSCT(4, 2, 0, std::vector<float>{1, 2}, 2, pipe, status);
    const int shell = element(26, 7, 6, 101);  // a 6-node shell
    SELIP(shell, 0, 7, material);
    SELIP(shell, 1, 8, thickness);
    const int beam = element(15, 9, 2, 201);
    PELIDT(beam, 211, 1);
    SELIP(beam, 1, 8, pipe);
    // The letter and digit count set the number format: "E", 4 prints 0.025 as 2.5000E-02, while
    // "F", 3 in other tests prints 1.5 as 1.500.
    PRIELB(1, 0, "E", 4, "E", 4, 0, 0);
    const Lines out = table();
    ASSERT_EQ(out.size(), 3u);
    std::string name(4, ' ');
    DTDNAM(26, name, status);
    EXPECT_EQ(field(out[0], 1, 6), "7");
    EXPECT_EQ(cols(out[0], 10, 13), name);
    EXPECT_EQ(field(out[0], 19, 26), "12");
    EXPECT_EQ(cols(out[0], 29, 39), " 2.5000E-02");
    const std::array<std::string, 5> first{"101", "102", "103", "104", "105"};
    // Node fields are eight columns apart: k = 0 reads 41-47 and k = 4 reads 73-79, the last that
    // fits the line.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(field(out[0], 41 + 8 * k, 47 + 8 * k), first[static_cast<std::size_t>(k)]);
    // The sixth node alone on the second line, in columns 41-47.
    EXPECT_EQ(out[1], std::string(40, ' ') + "    106");
    DTDNAM(15, name, status);
    EXPECT_EQ(cols(out[2], 10, 15), name.substr(0, 3) + "/N ");
    EXPECT_EQ(field(out[2], 29, 39), "4");
    EXPECT_EQ(field(out[2], 19, 26), "");
}

TEST_F(MeshTablesTest, TagFilterAndEmptyTables) {
    const int a = element(15, 1, 2, 1);
    element(15, 2, 2, 3);
    // Only this element gets the tag that the last two arguments of PRIELB ask for, so element 2
    // is left out.
    PELTG(a, 2, 1);
    PRIELB(1, 0, "E", 4, "E", 4, 2, 1);
    Lines out = table();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(field(out[0], 1, 6), "1");
    next_case();
    element(15, 1, 2, 1);
    // No element is tagged now, so the filter passes none. The element has no eccentricity or
    // hinge either, which leaves the other two tables empty without a filter.
    PRIELB(1, 0, "E", 4, "E", 4, 2, 1);
    PRIELE(1, 0, "F", 3, 0, 0);
    PRIELH(1, 0, "F", 3, 0, 0);
    EXPECT_TRUE(printed().empty());  // the print file gets nothing, not even headings
    INIPRI(1);
    PRIELB(1, 1, "E", 4, "E", 4, 2, 1);
    PRIELE(1, 1, "F", 3, 0, 0);
    PRIELH(1, 1, "F", 3, 0, 0);
    EXPECT_TRUE(log_holds("BASIC ELEMENT TABLE IS EMPTY"));
    EXPECT_TRUE(log_holds("ECCENTRICITY TABLE IS EMPTY"));
    EXPECT_TRUE(log_holds("HINGE TABLE IS EMPTY"));
    EXPECT_TRUE(window_lines().empty());
}

TEST_F(MeshTablesTest, EccentricityAtTheThirdNodeOnly) {
    const int e = element(23, 5, 3, 1);
    int ecc = NONE(), status = -99;
    NEWECC(1, 1, NONE(), NONE(), std::vector<float>{1.5f, -2, 0, 0, 0, 0}, ecc, status);
    // Nodes 1 and 2 share the first line and node 3 starts the second. Zeros of a stored
    // eccentricity print as 0.000, whereas a node without one stays blank.
    SELIP(e, 3, 9, ecc);
    PRIELE(1, 0, "F", 3, 0, 0);
    const Lines out = table();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(field(out[0], 1, 7), "5");
    EXPECT_EQ(field(out[0], 9, 14), "1");
    EXPECT_EQ(out[0].size(), 14u);  // the offsets of nodes 1 and 2 blank
    EXPECT_EQ(field(out[1], 17, 25), "1.500");
    EXPECT_EQ(field(out[1], 27, 35), "-2.000");
    EXPECT_EQ(field(out[1], 37, 45), "0.000");
    EXPECT_EQ(field(out[1], 48, 76), "");
}

TEST_F(MeshTablesTest, HingeRowsAndInfiniteStiffness) {
    struct Case {
        int kind;
        const char* shown;  // the TX column of a value -1
        const char* code;
    };
    // The same value -1 is read by kind: kind 2 shows it as INFINITY, kind 1 as a plain number.
    for (const Case c : {Case{2, "INFINITY", "ESTIF"}, Case{1, "-1.000", "DFIX"}}) {
        const int e = element(24, 8, 4, 1);
        int hinge = NONE(), status = -99;
        NEWHNG(1, c.kind, 2, NONE(), std::vector<float>{-1, 0, 0, 0, 0, 3}, hinge, status);
        SELIP(e, 2, 10, hinge);
        PRIELH(1, 0, "F", 3, 0, 0);
        const Lines out = table();
        // One line for each of the four nodes: the first carries just the element number, the
        // second the hinge at node 2, and the last two are blank.
        ASSERT_EQ(out.size(), 4u) << c.kind;
        EXPECT_EQ(out[0], "      8");
        EXPECT_EQ(field(out[1], 9, 10), "2");
        EXPECT_EQ(field(out[1], 12, 20), c.shown);
        // The six values stand ten columns apart from column 12, so the sixth, 3, begins at 12 + 5
        // * 10 = 62.
        EXPECT_EQ(field(out[1], 62, 70), "3.000");
        EXPECT_EQ(field(out[1], 72, 73), "L");
        EXPECT_EQ(field(out[1], 75, 79), c.code);
        EXPECT_EQ(out[2], "");
        EXPECT_EQ(out[3], "");
        next_case();
    }
}

TEST_F(MeshTablesTest, LocalSystemsOfOneNodeBeamAndOtherElements) {
    const int global = element(18, 1, 1, 1);
    const int rotated = element(18, 2, 1, 2);
    int trn = NONE(), status = -99;
    // A quarter turn about Z. The values are printed in this order, seven columns apart from
    // column 12, with zeros blank: the second, 1, begins at 19 and the fourth, -1, at 33.
    NEWTRN(33, std::vector<float>{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, trn, status);
    SELIP(rotated, 0, 3, trn);
    element(15, 3, 2, 3);
    element(28, 4, 8, 10);
    (void)global;
    PRIELL(1, 0, "F", 3, 0, 0, 0.001f);
    const Lines out = table();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "      1  1" + std::string(64, ' ') + "GLOB.");
    EXPECT_EQ(field(out[1], 75, 79), "T  33");
    EXPECT_EQ(field(out[1], 12, 17), "");
    EXPECT_EQ(field(out[1], 19, 24), "1.000");
    EXPECT_EQ(field(out[1], 33, 38), "-1.000");
    // The beam along X with its default axes, calculated.
    EXPECT_EQ(field(out[2], 12, 17), "1.000");
    EXPECT_EQ(field(out[2], 75, 79), "CALC.");
    EXPECT_EQ(field(out[3], 1, 7), "4");
    EXPECT_EQ(field(out[3], 75, 79), "NONE");
}

TEST_F(MeshTablesTest, EndInTheMiddleOfAnElementStopsAtOnce) {
    PUTI(137, 11);
    INIPRI(1);
    // Eight nodes need two lines at five a line. Element 1 has nodes 10 to 17, so its second line
    // begins with the sixth node, 15.
    for (int e = 1; e <= 3; ++e) element(28, e, 8, 10 * e);
    // The answer is queued before the call, because PRIELB asks its question while it is printing.
    input({"END"});
    PRIELB(1, 1, "E", 4, "E", 4, 0, 0);
    const Lines shown = window_lines();
    // Six heading lines, then rows on lines 7 to 9: the question comes
    // before the second line of element 2, which is not written.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(field(shown[6], 1, 6), "1");
    EXPECT_EQ(field(shown[7], 41, 47), "15");
    EXPECT_EQ(field(shown[8], 1, 6), "2");
}

TEST_F(MeshTablesTest, UnknownVariantStopsAndAMissingSuperelementEndsSilently) {
    element(15, 1, 2, 1);
    EXPECT_THROW(PRIELB(2, 0, "E", 4, "E", 4, 0, 0), RunStop);
    EXPECT_TRUE(log_holds("PRIELB"));
    next_case();
    element(15, 1, 2, 1);
    int moved = 0, status = -99;
    // With the superelement gone the tables end without rows and also without the message that an
    // existing but empty one gives.
    DELASU(1, 1, moved, status);
    INIPRI(1);
    PRIELB(1, 1, "E", 4, "E", 4, 0, 0);
    PRINDC(2, 1, "F", 6, 0, 0, 0, std::array<float, 12>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_TRUE(window_lines().empty());
    EXPECT_FALSE(log_holds("TABLE IS EMPTY"));
}

// --- Node tables -------------------------------------------------------------------------------------------

TEST_F(MeshTablesTest, CoordinatesInEveryMode) {
    const int held = node(1, 0, 0, 5);
    node(2, 0, -1, 0);
    const int three = node(3, 10, 10, 0);
    // The three codes -1 lower the last number of the row from 6 to 3, while the code 1 on node 1
    // leaves it at 6.
    PNODIP(held, 0, 2, boundary({1, 0, 0, 0, 0, 0}));
    PNODIP(three, 0, 2, boundary({-1, -1, -1, 0, 0, 0}));
    struct Case {
        int mode;
        std::vector<std::string> rows;
    };
    // Nine values of an identity rotation, then the offset (1, 2, 3): mode 4 moves node 1 from (0,
    // 0, 5) to (1, 2, 8).
    const std::array<float, 12> shift{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
    // Modes 3 and 1 give radius, angle and height about Z and X. Node 3 at (10, 10, 0) has radius
    // 14.142136 and angle 45 about Z, but radius 10, angle 0 and height 10 about X. Angles run
    // from 0 upwards, so node 2 shows 270 and not -90.
    const std::vector<Case> cases{
        {3,
         {"      1       0.000000          0.000    5.000000     X   6",
          "      2       1.000000        270.000    0.000000         6",
          "      3      14.142136         45.000    0.000000         3"}},
        {0,
         {"      1       0.000000       0.000000       5.000000  X   6",
          "      2       0.000000      -1.000000       0.000000      6",
          "      3      10.000000      10.000000       0.000000      3"}},
        {4,
         {"      1       1.000000       2.000000       8.000000  X   6",
          "      2       1.000000       1.000000       3.000000      6",
          "      3      11.000000      12.000000       3.000000      3"}},
        {1,
         {"      1       5.000000         90.000    0.000000     X   6",
          "      2       1.000000        180.000    0.000000         6",
          "      3      10.000000          0.000   10.000000         3"}},
    };
    for (const Case& c : cases) {
        INIPRI(0);
        PRINDC(2, 0, "F", 6, 0, 0, c.mode, shift);
        const Lines out = table();
        ASSERT_EQ(out.size(), 3u) << c.mode;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(out[k], c.rows[k]) << "mode " << c.mode;
        bool titled = false;
        for (const std::string& line : printed()) {
            titled = titled || line.find("CYLINDER COORDINATES BY") != std::string::npos;
        }
        EXPECT_EQ(titled, c.mode >= 1 && c.mode <= 3) << c.mode;
        // Empties the print file but keeps the model. Otherwise table() would begin at the dashes
        // of the first mode and return its rows too.
        open_file(GETI(103), "print.lis", UnitStatus::Replace);
    }
}

TEST_F(MeshTablesTest, BoundaryConditionRowsAndCodeTexts) {
    const int zero = node(1), super = node(2), turned = node(3);
    node(4);
    PNODIP(zero, 0, 2, boundary({0, 0, 0, 0, 0, 0}));
    // One code of each sort, printed seven columns apart from column 18: 250 is SUPERL, 1 to 4 are
    // FIXED, PRESC., LINEAR and SUPER, and -1 is an X.
    PNODIP(super, 0, 2, boundary({250, 1, 2, 3, 4, -1}));
    PNODIP(turned, 0, 2, boundary({0, 0, 0, 0, 0, 0}));
    int trn = NONE(), status = -99;
    NEWTRN(6, std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, trn, status);
    PNODIP(turned, 0, 3, trn);
    PRINDB(3, 0, 0, 0);
    const Lines out = table();
    // Node 1 has only zero codes and node 4 no condition, so neither gets a row. Node 3 has zero
    // codes too, but its transformation 6 earns it one.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "      2          SUPERL FIXED  PRESC. LINEAR SUPER     X");
    EXPECT_EQ(out[1], "      3        6");
}

TEST_F(MeshTablesTest, TwoDependencyRecordsGiveTwelveLines) {
    const int dependent = node(5), a = node(6), b = node(7);
    int chain = NONE(), status = -99;
    const std::array<int, 1> ints{1};
    // The chain starts as NONE() and is handed on from call to call, then to the boundary
    // condition. The two calls for node 6 share one record and node 7 gets another, each with six
    // lines, TX to RZ.
    PDPRVA(chain, 1, dependent, 0, std::array<int, 1>{a}, ints, 1, 0.5f, 1, 1, status);
    PDPRVA(chain, 1, dependent, 0, std::array<int, 1>{a}, ints, 1, 2.0f, 2, 6, status);
    PDPRVA(chain, 1, dependent, 0, std::array<int, 1>{b}, ints, 1, 1.0f, 3, 3, status);
    PNODIP(dependent, 0, 2, boundary({3, 3, 3, 0, 0, 0}, chain));
    PRINDL(3, 0, "F", 3, 0, 0);
    const Lines out = table();
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(field(out[0], 1, 8), "5");
    EXPECT_EQ(field(out[0], 11, 18), "6");
    EXPECT_EQ(field(out[0], 20, 22), "TX");
    EXPECT_EQ(field(out[0], 24, 30), "0.500");
    EXPECT_EQ(field(out[5], 20, 22), "RZ");
    EXPECT_EQ(field(out[6], 1, 8), "");  // the dependent node only on the first record
    EXPECT_EQ(field(out[6], 11, 18), "7");
    int stored = 0;
    // The direction label ends at column 22, so a longer line holds a coefficient. These are rows
    // 0 and 5 for node 6 and row 8 for node 7.
    for (const std::string& line : out) stored += static_cast<int>(line.size() > 22);
    EXPECT_EQ(stored, 3);  // one line per non-zero coefficient; zeros stay blank
}

TEST_F(MeshTablesTest, MassesAndInitialConditions) {
    const int spinning = node(1), moving = node(2);
    node(3);
    // The six values print as two lines of three, zeros included. Nodes without masses get no row.
    PNODXY(spinning, std::array<float, 6>{0, 0, 0, 4, 5, 6});
    int ico = NONE(), status = -99;
    NEWICO(1, 1, std::array<float, 6>{0.5f, 0, 0, 0, 0, 0}, ico, status);
    PNODIP(moving, 0, 135, ico);
    PRINDM(2, 0, "F", 6, 0, 0);
    Lines out = table();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "      1       0.000000       0.000000       0.000000");
    EXPECT_EQ(out[1], "              4.000000       5.000000       6.000000");
    // Starts an empty print file, so that table() finds the initial conditions and not the masses
    // again.
    open_file(GETI(103), "print.lis", UnitStatus::Replace);
    PRINDI(2, 0, "F", 3, 0, 0);
    out = table();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(field(out[0], 1, 6), "2");  // the sequence position
    EXPECT_EQ(field(out[0], 8, 18), "0.500");
    bool velocity = false;
    for (const std::string& line : printed()) velocity = velocity || line.find("VELOCITY") != std::string::npos;
    EXPECT_FALSE(velocity);
}

}  // namespace
}  // namespace vantel
