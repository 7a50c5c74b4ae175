// Tests of the surface boundary list: a surface's list as built from its
// lines and corner codes (order of the ring, directions, node numbers, corner
// codes, collapsed sides, dropped mesh corners), and the readers and writers
// of single fields that the topology builders walk the rings with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/surfaces.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/surfaces/boundary_list.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

// What one entry of a list holds.
struct Side {
    // The fields stand in the order of the list words that sides() reads: 13 item, 14 type, 15
    // direction, 16 start node, 18 first inner node, 22 elements, 23 corner code, 27 mark. The
    // entry is filled by position, so a field moved or inserted here has to move there too, and in
    // the expected rows of the tests.
    int item = 0;
    // 130 for a line record, 120 for a point that stands in the ring as a collapsed side.
    int type = 0;
    int direction = 0;
    int start_node = 0;
    // The node after the start node, or 0 when the side has no inner nodes, as with one element
    // and order flag 0.
    int first_node = 0;
    int elements = 0;
    // 1 is a mesh corner, -1 a plain point and a value below -1 a special corner; the code belongs
    // to the point where the side starts in ring order.
    int corner = 0;
    int mark = 0;
    // Compares member by member, so one EXPECT_EQ on two vectors checks whole rings, including the
    // length.
    bool operator==(const Side&) const = default;
};

// Found by GoogleTest through the namespace of Side; without it a failed comparison would print
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Side& s) {
    return os << "{item " << s.item << " type " << s.type << " dir " << s.direction << " start " << s.start_node
              << " first " << s.first_node << " nel " << s.elements << " corner " << s.corner << " mark " << s.mark
              << "}";
}

class BoundaryLists : public testing_support::ModellingFixture {
protected:
    // The lists are emptied before and after each test, so records of one test do not reach the
    // next.
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_boundary_lists();
        // Parameter 247 is the largest angle in degrees allowed at a mesh corner. The right angles
        // of the rectangle pass at 150; the angle test sets its own value.
        PUTR(247, 150.0f);
    }
    void TearDown() override {
        reset_boundary_lists();
        ModellingFixture::TearDown();
    }

    // Starts from NONE, so a line that was not created shows up in the check below instead of
    // passing a stale number on.
    static int straight(int from, int to, int nel) {
        std::string name(8, ' ');
        int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, from, to, 0, nel, line, f1, f2);
        EXPECT_NE(line, NONE());
        return line;
    }
    // A surface of LINES through POINTS (point k starts line k) with the corner
    // codes CODES and start index START.
    int surface(const std::vector<int>& lines, const std::vector<int>& points, const std::vector<int>& codes,
                int start) {
        // The checks are EXPECT and not ASSERT because an ASSERT macro returns without a value,
        // which a function returning int cannot do.
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, points, codes, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(name, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0);
        // The start index is written into the finished record, so this has to come before CRSTBL.
        // Its size picks the first point, counted from 1, and its sign the way round.
        set_word(140, s, 34, start);
        return s;
    }
    // Heads and entries are records of the same type, so one reader serves both; what word k means
    // depends on which of the two RECORD is.
    static int tbl(int record, int k) { return word(boundary_list_type(), record, k); }
    // Word 21 of an entry is a real number, so it is fetched through the record's buffer address
    // with GEREVA and not through the integer reader.
    static float tbl_cosine(int record) {
        int a = 0, len = 0;
        float v = 0.0f;
        BUFDAT(boundary_list_type(), record, a, len);
        GEREVA(a, 21, len, v);
        return v;
    }
    // The entries of list 1 (LIST 0) or list 2 in ring order, checking the back links.
    static std::vector<int> ring(int head, int list) {
        std::vector<int> entries;
        // The head keeps first and last entry in words 2 and 3 for list 1, and in words 6 and 7
        // for list 2.
        const int first = tbl(head, list == 0 ? 2 : 6);
        for (int e = first; e != NONE();) {
            entries.push_back(e);
            const int next = tbl(e, 25);
            EXPECT_EQ(tbl(next, 24), e) << "previous link of the entry after " << e;
            // A sound ring ends by coming back to its first entry. The limit of 100 ends the loop
            // when damaged links lead round without meeting it.
            if (next == first || entries.size() > 100) break;
            e = next;
        }
        // The last entry in the head has to be the one whose next link closes the ring; an empty
        // list must have NONE in both places.
        EXPECT_EQ(tbl(head, list == 0 ? 3 : 7), entries.empty() ? NONE() : entries.back());
        return entries;
    }
    static std::vector<Side> sides(int head, int list) {
        std::vector<Side> out;
        // Goes through ring(), so reading the sides also checks the links of the list.
        for (const int e : ring(head, list))
            out.push_back({tbl(e, 13), tbl(e, 14), tbl(e, 15), tbl(e, 16), tbl(e, 18), tbl(e, 22), tbl(e, 23), tbl(e, 27)});
        return out;
    }
    // Status starts at -99 and the head at NONE, so a CRSTBL that leaves them unset cannot look
    // like a success. The status comes back for the caller to judge, since one test expects 1.
    static int build(int surface, int order, int& head, int& nlin) {
        int status = -99;
        head = NONE();
        CRSTBL(surface, order, head, nlin, status);
        return status;
    }

    // A 4 x 3 rectangle: lines of 2, 3, 2 and 3 elements running head to tail.
    void rectangle() {
        p = {point(0, 0, 0), point(4, 0, 0), point(4, 3, 0), point(0, 3, 0)};
        l = {straight(p[0], p[1], 2), straight(p[1], p[2], 3), straight(p[2], p[3], 2), straight(p[3], p[0], 3)};
    }
    // Points and lines of the current test's surface, in ring order: l[k] runs from p[k] to the
    // next point, and the last line returns to p[0].
    std::vector<int> p, l;
};

TEST_F(BoundaryLists, RingOrderDirectionsAndNodeNumbersFollowTheStartIndex) {
    rectangle();
    struct Case {
        int start;
        std::vector<Side> expected;  // items as indices into l, filled below
    };
    int head = NONE(), nlin = 0;
    ASSERT_EQ(build(surface(l, p, {1, 1, 1, 1}, 1), 0, head, nlin), 0);
    EXPECT_EQ(nlin, 4);
    // A side's start node is the previous start plus the previous element count: 1, 1 + 2 = 3, 3 +
    // 3 = 6, 6 + 2 = 8. The last side adds 9 and 10 and closes on node 1, so the ring has 10 nodes
    // for 10 elements.
    const std::vector<Side> forward{{l[0], 130, 1, 1, 2, 2, 1, 0},
                                    {l[1], 130, 1, 3, 4, 3, 1, 0},
                                    {l[2], 130, 1, 6, 7, 2, 1, 0},
                                    {l[3], 130, 1, 8, 9, 3, 1, 0}};
    EXPECT_EQ(sides(head, 0), forward);
    EXPECT_EQ(sides(head, 1), forward) << "list 2 starts as a copy of list 1";
    // Words 4 and 8 count the mesh corners of the two lists, words 5 and 9 their elements.
    EXPECT_EQ(tbl(head, 4), 4);
    EXPECT_EQ(tbl(head, 8), 4);
    EXPECT_EQ(tbl(head, 5), 10);
    EXPECT_EQ(tbl(head, 9), 10);
    EXPECT_EQ(tbl(head, 0), 10) << "node counter";
    EXPECT_EQ(tbl(head, 10), 10) << "boundary nodes";
    for (const int e : ring(head, 0)) EXPECT_FLOAT_EQ(tbl_cosine(e), 0.0f) << "right-angled corners";

    ASSERT_EQ(build(surface(l, p, {1, 1, 1, 1}, -1), 0, head, nlin), 0);
    const std::vector<Side> backward{{l[3], 130, -1, 1, 2, 3, 1, 0},
                                     {l[2], 130, -1, 4, 5, 2, 1, 0},
                                     {l[1], 130, -1, 6, 7, 3, 1, 0},
                                     {l[0], 130, -1, 9, 10, 2, 1, 0}};
    EXPECT_EQ(sides(head, 0), backward) << "point 1 with line 4, then point 4 with line 3, ...";
}

TEST_F(BoundaryLists, CornerCodesSideMarksAndClosedLines) {
    rectangle();
    // Codes: a plain point, a special corner and a point coded with its own record number.
    const int s = surface(l, p, {1, -1, -2, p[3]}, 1);
    int marks = NONE(), status = -99;
    // One mark for each of the four lines, all 0 at first. The array is fixed to get a slot for
    // writing and released again afterwards.
    NWNARR(230, marks, 4, 0, status);
    ASSERT_EQ(status, 0);
    int slot = 0;
    FIXARR(230, marks, slot, status);
    PUIARR(slot, 2, 5, status);
    RELARR(marks, slot, status);
    set_word(140, s, 37, marks);
    // Line 4 turned into a line that starts and ends at point 4, line 2 at point 2.
    set_word(130, l[3], 5, p[3]);
    // Word 5 is the line's end point. Once it equals the start point, the points no longer tell
    // which way the line runs, and CRSTBL has to choose a direction itself.
    set_word(130, l[1], 5, p[1]);

    int head = NONE(), nlin = 0;
    ASSERT_EQ(build(s, 0, head, nlin), 0);
    std::vector<int> codes, directions, side_marks;
    for (const Side& side : sides(head, 0)) {
        codes.push_back(side.corner);
        directions.push_back(side.direction);
        side_marks.push_back(side.mark);
    }
    // The last code was the point's own record number and comes out as an ordinary mesh corner, 1.
    EXPECT_EQ(codes, (std::vector<int>{1, -1, -2, 1}));
    EXPECT_EQ(directions, (std::vector<int>{1, 1, 1, -1})) << "closed lines take +1, -1 in the order met";
    EXPECT_EQ(side_marks, (std::vector<int>{0, 5, 0, 0}));
    // The count takes in the two corners coded 1 but not the special corner -2.
    EXPECT_EQ(tbl(head, 4), 2);
}

TEST_F(BoundaryLists, MeshCornerAboveTheMaximumAngleIsDropped) {
    // The corner at point 2 is about 175 degrees between its two lines.
    p = {point(0, 0, 0), point(5, 0.2f, 0), point(10, 0, 0), point(5, 5, 0)};
    l = {straight(p[0], p[1], 2), straight(p[1], p[2], 2), straight(p[2], p[3], 2), straight(p[3], p[0], 2)};
    struct Case {
        float maximum;
        int code_at_point_2;
        bool message;
    };
    // The same surface is built under both limits: about 175 degrees is more than 150, so the code
    // turns to -1, while 180 lets it stay 1.
    for (const Case c : {Case{150.0f, -1, true}, Case{180.0f, 1, false}}) {
        PUTR(247, c.maximum);
        // Taken before the build, so that said_since looks at the messages of this round and not
        // at those of the round before.
        const std::size_t before = mark();
        int head = NONE(), nlin = 0;
        ASSERT_EQ(build(surface(l, p, {1, 1, 1, 1}, 1), 0, head, nlin), 0);
        const std::vector<Side> got = sides(head, 0);
        EXPECT_EQ(got[1].corner, c.code_at_point_2) << c.maximum;
        EXPECT_EQ(got[0].corner, 1) << c.maximum;
        // From point 2 the lines run along (-5, -0.2) and (5, -0.2), which gives -24.96 / 25.04,
        // about -0.997. The cosine is stored whether or not the corner is dropped.
        EXPECT_LT(tbl_cosine(ring(head, 0)[1]), -0.99f);
        EXPECT_EQ(said_since(before, "ANGLE AT MESH-CORNER TOO LARGE - CHANGED TO NOT-MESH-CORNER."), c.message);
        EXPECT_EQ(said_since(before, "<angle> = 180 WILL ALLOW ANY ANGLE AT MESH-CORNER."), c.message);
    }
}

TEST_F(BoundaryLists, CollapsedSideTakesTheCountOfTheOppositeSide) {
    p = {point(0, 0, 0), point(4, 0, 0), point(2, 3, 0)};
    l = {straight(p[0], p[1], 4), straight(p[1], p[2], 3), straight(p[2], p[0], 4)};
    int head = NONE(), nlin = 0;
    ASSERT_EQ(build(surface(l, p, {-7, 1, 1}, 1), 0, head, nlin), 0);
    const std::vector<Side> expected{{p[0], 120, 1, 1, 2, 3, 1, 0},
                                     {l[0], 130, 1, 4, 5, 4, 1, 0},
                                     {l[1], 130, 1, 8, 9, 3, 1, 0},
                                     {l[2], 130, 1, 11, 12, 4, 1, 0}};
    EXPECT_EQ(sides(head, 0), expected);
    EXPECT_EQ(tbl(head, 4), 4);

    // With points 2 and 3 plain the side opposite is empty: 11 - 7 - 4 = 0.
    const std::size_t before = mark();
    // This failure returns status 1 and does not stop the run, so the caller has to look at the
    // status before using the head.
    EXPECT_EQ(build(surface(l, p, {-8, -1, -1}, 1), 0, head, nlin), 1);
    EXPECT_NE(head, NONE()) << "the head made so far stays with the caller";
    EXPECT_TRUE(said_since(before, "TOO FEW MESH CORNERS WHEN DEGENERATED LINE USED."));
}

TEST_F(BoundaryLists, OrderFlagGivesEverySideTwoNodeStepsAnElement) {
    p = {point(0, 0, 0), point(4, 0, 0), point(4, 3, 0)};
    l = {straight(p[0], p[1], 1), straight(p[1], p[2], 2), straight(p[2], p[0], 1)};
    struct Case {
        int order;
        std::vector<int> first_nodes;
        int node_counter;
    };
    // With 1, 2 and 1 elements and order 0 the sides start at nodes 1, 2 and 4, and just the
    // middle one has an inner node, 3. Order 1 doubles the steps to 2, 4 and 2: starts 1, 3 and 7,
    // first inner nodes 2, 4 and 8, and 8 nodes in all.
    for (const Case& c : {Case{0, {0, 3, 0}, 4}, Case{1, {2, 4, 8}, 8}}) {
        int head = NONE(), nlin = 0;
        ASSERT_EQ(build(surface(l, p, {1, 1, 1}, 1), c.order, head, nlin), 0);
        std::vector<int> first;
        for (const Side& s : sides(head, 0)) first.push_back(s.first_node);
        EXPECT_EQ(first, c.first_nodes) << "order " << c.order;
        EXPECT_EQ(tbl(head, 0), c.node_counter) << "order " << c.order;
        EXPECT_EQ(tbl(head, 10), c.node_counter) << "order " << c.order;
    }
}

TEST_F(BoundaryLists, RefusedBuildsStopTheRun) {
    rectangle();
    const int s = surface(l, p, {1, 1, 1, 1}, 1);
    int head = NONE(), nlin = 0, status = 0;
    // Word 32 of a surface refers to its boundary list; a value other than NONE is enough for the
    // refusal, with no list behind it.
    set_word(140, s, 32, 12345);
    expect_stop([&] { CRSTBL(s, 0, head, nlin, status); }, "CRSTBL", "BOUNDARY LIST ALREADY EXISTS FOR SURFACE");
    // Each spoiled word is put back before the next case, otherwise the earlier check would stop
    // the run again and hide the one under test.
    set_word(140, s, 32, NONE());
    // One more than the number of lines, so it names no point of the ring.
    set_word(140, s, 34, 5);
    expect_stop([&] { CRSTBL(s, 0, head, nlin, status); }, "CRSTBL", "ILLEGAL START INDEX FOR TBL LIST");
    set_word(140, s, 34, 1);
    set_word(140, s, 27, NONE());
    expect_stop([&] { CRSTBL(s, 0, head, nlin, status); }, "CRSTBL", "ERROR IN SURFACE DEFINITION.");
    // Larger than any point record of the surface, so it can be neither the code 1 nor the third
    // point's own number.
    const int foreign = *std::max_element(p.begin(), p.end()) + 1000;
    // A new surface is needed because word 27 of the first one is left at NONE.
    const int s2 = surface(l, p, {1, 1, foreign, 1}, 1);
    expect_stop([&] { CRSTBL(s2, 0, head, nlin, status); }, "CRSTBL", "ERROR IN CORNER SPECIFICATION FOR SURFACE");

    int e1 = 0, e2 = 0;
    // Gives the later EXTTBL calls a valid head. Each of the three calls spoils one argument, so
    // the message shows which check stopped it.
    NEWTBL(head, 0, status);
    expect_stop([&] { EXTTBL(NONE(), l[0], 130, 1, 0.0f, 1, 1, e1, e2, status); }, "EXTTBL",
                "BOUNDARY LIST HEAD IS NONE");
    expect_stop([&] { EXTTBL(head, l[0], 130, 1, 0.0f, 0, 1, e1, e2, status); }, "EXTTBL",
                "ILLEGAL NUMBER OF ELEMENTS");
    expect_stop([&] { EXTTBL(head, l[0], 130, 0, 0.0f, 1, 1, e1, e2, status); }, "EXTTBL",
                "ILLEGAL DIRECTION OF BOUNDARY LINE");
}

// Rings made with EXTTBL: element counts and corner codes per side.
class BoundaryListRings : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_boundary_lists();
    }
    // Builds a ring without any geometry: item NONE, direction 1 and cosine 0 for each side, so
    // just element counts and corner codes differ. The code given for a side is that of its
    // starting point.
    int head_of(const std::vector<std::pair<int, int>>& sides, int order = 0) {
        int head = NONE(), status = -99;
        NEWTBL(head, order, status);
        EXPECT_EQ(status, 0);
        // Tests call this in a loop; without clearing, index k would still find an entry of an
        // earlier ring.
        entries1.clear();
        entries2.clear();
        for (const auto& [nel, code] : sides) {
            int e1 = NONE(), e2 = NONE();
            // One call adds the side to both lists and returns its two entries, e1 in list 1 and
            // e2 in list 2.
            EXTTBL(head, NONE(), 130, 1, 0.0f, nel, code, e1, e2, status);
            EXPECT_EQ(status, 0);
            entries1.push_back(e1);
            entries2.push_back(e2);
        }
        return head;
    }
    // Entries of the last ring built, in side order; the same index names the same side in both
    // lists.
    std::vector<int> entries1, entries2;
};

TEST_F(BoundaryListRings, WalkersStopAtTheirCornersAndAfterOneTurn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sides;
        int first_corner, first_corner_code;  // GFCTBL: index into the ring, -1 NONE
        int first_special;                    // GFSTBL
        // Elements from the first entry up to the next corner, or those of the whole ring if the
        // walk meets none.
        int count_to_corner, next_corner;     // GLCTBL from the first entry
        int count_to_special, next_special;   // GLSTBL from the first entry
    };
    // In the third case GLCTBL starts at entry 0, passes the plain entry 1 and stops at entry 2
    // with 2 + 3 = 5, because a special corner also ends a walk to a corner. In the last case the
    // one special corner is the start itself, so GLSTBL goes once round, counts 2 + 3 = 5 and
    // returns NONE.
    const std::vector<Case> cases{
        {"no corner", {{2, -1}, {3, -1}, {4, -1}}, -1, -1, -1, 9, -1, 9, -1},
        {"corners only", {{2, 1}, {3, -1}, {4, 1}}, 0, 1, -1, 5, 2, 9, -1},
        {"special after plain", {{2, 1}, {3, -1}, {4, -2}, {5, -1}}, 0, 1, 2, 5, 2, 5, 2},
        {"special first", {{2, -9}, {3, 1}}, 0, -9, 0, 2, 1, 5, -1},
    };
    for (const Case& c : cases) {
        const int head = head_of(c.sides);
        // Turns an index of the table into the entry record of the ring just built, and -1 into
        // NONE.
        const auto entry = [&](int k) { return k < 0 ? NONE() : entries1[static_cast<std::size_t>(k)]; };
        int e = 0, code = 0, nel = 0;
        GFCTBL(head, 0, e, code);
        EXPECT_EQ(e, entry(c.first_corner)) << c.name;
        EXPECT_EQ(code, c.first_corner_code) << c.name;
        GFSTBL(head, 0, e, code);
        EXPECT_EQ(e, entry(c.first_special)) << c.name;
        GLCTBL(entries1[0], nel, e, code);
        EXPECT_EQ(nel, c.count_to_corner) << c.name;
        EXPECT_EQ(e, entry(c.next_corner)) << c.name;
        if (c.next_corner < 0) {
            EXPECT_EQ(code, -1) << c.name;
        }
        GLSTBL(entries1[0], nel, e);
        EXPECT_EQ(nel, c.count_to_special) << c.name;
        EXPECT_EQ(e, entry(c.next_special)) << c.name;
        // The second argument chooses the list, 0 for the first and 1 for the second. The same
        // corner has to be found, but as the entry of list 2.
        GFCTBL(head, 1, e, code);
        EXPECT_EQ(e, c.first_corner < 0 ? NONE() : entries2[static_cast<std::size_t>(c.first_corner)])
            << c.name << ": list 2";
    }
}

TEST_F(BoundaryListRings, RecountAndFieldsOfOneEntry) {
    const int head = head_of({{2, 1}, {3, 1}, {4, -1}});
    int nel1 = 0, nel2 = 0, c1 = 0, c2 = 0;
    // Changes the second entry of list 2 alone, which leaves codes 1, -1, -1 there. List 1 keeps
    // its two corners, so the lists do not share codes.
    PCCTBL(entries2[1], -1);
    RCNTBL(head);
    GCNTBL(head, nel1, nel2, c1, c2);
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 1) << "list 2 recounted after a corner became plain";
    EXPECT_EQ(nel1, 9);
    EXPECT_EQ(nel2, 9);
    // Written to the third entry of list 2, the 1 raises that list's corner count from 1 to 2 at
    // the next recount.
    PCITBL(entries2[2], 1);
    RCNTBL(head);
    GCNTBL(head, nel1, nel2, c1, c2);
    EXPECT_EQ(c2, 2);

    int v = 0;
    GPRTBL(entries1[0], v);
    EXPECT_EQ(v, entries1[2]) << "the first entry's previous is the last";
    GSDTBL(entries1[1], v);
    EXPECT_EQ(v, 1);
    PSMTBL(entries1[1], 3);
    GSMTBL(entries1[1], v);
    EXPECT_EQ(v, 3);
    GNHTBL(head, v);
    EXPECT_EQ(v, NONE());
    // With order flag 0 a closed ring has as many nodes as elements, here 2 + 3 + 4 = 9.
    GNNTBL(head, v);
    EXPECT_EQ(v, 9);
}

TEST_F(BoundaryListRings, NodeNumberFieldsOfAnEntry) {
    struct Case {
        int order;
        int elements;
        // Both are 0 if the side has no inner node. From start node 3, three elements give 4 to 5;
        // with the order flag the start is 5 and six steps give 6 to 10.
        int first, last;  // first and last inner node
    };
    // One side after a side of 2 elements, so that its start node is 3 (or 5 with the order flag).
    for (const Case& c : {Case{0, 1, 0, 0}, Case{1, 1, 6, 6}, Case{0, 3, 4, 5}, Case{1, 3, 6, 10}}) {
        // The head is not needed, since GTBLIX works from the entry that head_of leaves in
        // entries1.
        head_of({{2, 1}, {c.elements, 1}}, c.order);
        int vs = 0, ns = 0, v1 = 0, v2 = 0, n1 = 0, n2 = 0;
        GTBLIX(entries1[1], vs, ns, v1, v2, n1, n2);
        EXPECT_EQ(ns, c.order != 0 ? 5 : 3) << c.order << " " << c.elements;
        EXPECT_EQ(n1, c.first) << c.order << " " << c.elements;
        EXPECT_EQ(n2, c.last) << c.order << " " << c.elements;
        EXPECT_EQ(vs, 0);
        EXPECT_EQ(v1, 0);
        EXPECT_EQ(v2, 0) << "no vertex numbers from geometry";
    }
}

}  // namespace
}  // namespace vantel
