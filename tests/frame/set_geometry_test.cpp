// Tests of the SET sub-commands on geometry and mesh, run on records the
// tests make: tolerances and projection shapes, element types refused on
// meshed items, plane states, the divisions of lines and the re-mesh road,
// mesh corners, mesh parameters and options, and the sides of surfaces.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/names_fixture.h"
#include "frame/referrer_sequences.h"
#include "frame/set_geometry.h"
#include "frame/settings.h"
#include "geometry/commands/line_constructions.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"

namespace vantel {
namespace {

// Fixture whose helpers write geometry records word by word, so each test knows exactly which
// values a SET command starts from. A test then queues the answers with input(), calls the command
// routine directly, and checks the record words, the settings or the log.
class SetGeometry : public testing_support::NamesFixture {
protected:
    // The defaults go in after the base set-up, and setting 201, the coordinate tolerance, is
    // written last so that it is 0.1 whatever SETDEF leaves there. Tests that search for nodes
    // depend on this value.
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        PUTR(201, 0.1f);
    }
    // Tests change settings freely, so the defaults and the 0.1 tolerance are put back before the
    // base fixture is taken down; otherwise a value such as a tolerance of 0.05 could reach the
    // next test.
    void TearDown() override {
        SETDEF();
        PUTR(201, 0.1f);
        NamesFixture::TearDown();
    }

    // A named point at XYZ.
    int point(const std::string& name, float x, float y, float z) {
        const int p = named(120, name);
        const std::array<float, 3> xyz{x, y, z};
        // The coordinates occupy words 2, 3 and 4 of the point record, in the order x, y, z.
        for (int k = 0; k < 3; ++k) set_real(120, p, 2 + k, xyz[static_cast<std::size_t>(k)]);
        return p;
    }
    // A named straight line from A to B carrying its curve.
    int line(const std::string& name, int a, int b) {
        const int l = make_line(a, b);
        name_item(130, l, name);
        std::array<float, 3> pa{}, pb{};
        GPNTCO(a, pa);
        GPNTCO(b, pb);
        int curve = NONE(), ierr = -99;
        float t1 = 0.0f, t2 = 0.0f;
        // LINBSP builds the curve from the end coordinates and returns the parameter values t1 and
        // t2 belonging to it. The three results must be stored together in words 13 to 15, because
        // the parameters mean nothing without their curve.
        LINBSP(pa, pb, curve, t1, t2, ierr);
        EXPECT_EQ(ierr, 0);
        set_word(130, l, 13, curve);
        set_real(130, l, 14, t1);
        set_real(130, l, 15, t2);
        // Word 16 is the number of elements on the line. It starts at 2, and tests that give three
        // relative lengths raise it to 3 first.
        set_word(130, l, 16, 2);
        set_word(130, l, 32, 0);
        // Word 3 is the element type; 10 is what the TRUSS answer stands for.
        set_word(130, l, 3, 10);
        return l;
    }
    // A named surface bounded by closed polygon POINTS (line k from point k to
    // k + 1), every point a corner, element type 3.
    int surface(const std::string& name, const std::vector<int>& points) {
        std::vector<int> lines;
        for (std::size_t k = 0; k < points.size(); ++k) {
            // The modulo closes the polygon: with four points the last line runs from point 4 back
            // to point 1. Lines are named after the surface, so S1L2 joins S1B to S1C.
            lines.push_back(line(name + "L" + std::to_string(k + 1), points[k], points[(k + 1) % points.size()]));
        }
        const int s = make_surface(lines);
        name_item(140, s, name);
        set_word(140, s, 28, array_of(points));
        int marks = NONE(), status = -99;
        // One mark for each point, all set to 1, which means an ordinary corner. The corner count
        // in word 30 has to agree with these marks, since the corner commands adjust the count by
        // the change they make and tests compare both.
        NWIARR(230, marks, static_cast<int>(points.size()), 1, status);
        EXPECT_EQ(status, 0);
        set_word(140, s, 27, marks);
        set_word(140, s, 30, static_cast<int>(points.size()));
        // Type 3 makes this a membrane surface, which the plane stress command accepts.
        set_word(140, s, 3, 3);
        // Word 11 holds the side of the surface: 1 or -1 once it is oriented, 0 while it is
        // undecided.
        set_word(140, s, 11, 0);
        return s;
    }
    // The unit square in the XY plane, counter-clockwise seen from +Z.
    int square(const std::string& name, float z = 0.0f) {
        // The four points are made in the order A, B, C, D, as a braced list is evaluated from
        // left to right. The direction of travel matters to the inside and outside tests; z keeps
        // a second square apart from the first.
        return surface(name, {point(name + "A", 0, 0, z), point(name + "B", 1, 0, z), point(name + "C", 1, 1, z),
                              point(name + "D", 0, 1, z)});
    }
    // Returns the corner marks in point order. The array is fixed to a slot before it is read and
    // released afterwards, so no slot stays occupied between calls. GEIARR counts from 1, the
    // vector from 0.
    static std::vector<int> marks_of(int s) {
        int lines = NONE(), pts = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
        GSURLN(s, lines, pts, marks, shape, ncorn, nlin);
        std::vector<int> values(static_cast<std::size_t>(nlin), 0);
        int slot = 0, status = -99;
        FIXARR(230, marks, slot, status);
        for (int k = 1; k <= nlin; ++k) GEIARR(slot, k, values[static_cast<std::size_t>(k - 1)]);
        RELARR(marks, slot, status);
        return values;
    }
    // Reads the stored count instead of deriving it from the marks, so a command that updates one
    // and forgets the other is noticed.
    static int corners_of(int s) { return word(140, s, 30); }
    static float real_word(int type, int p, int k) {
        int a = 0, len = 0;
        float v = 0.0f;
        BUFDAT(type, p, a, len);
        GEREVA(a, k, len, v);
        return v;
    }
    // Counts log lines that contain the text, not occurrences within a line. The log grows through
    // the whole test, so expected counts are running totals over all commands so far.
    int count_in_log(const std::string& text) const {
        int n = 0;
        for (const std::string& l : log()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// --- Tolerances and projection shapes ----------------------------------------------------------

TEST_F(SetGeometry, ToleranceRangesAreCheckedAndValuesAskedAgain) {
    // The upper limit is exclusive: 0.5 is refused and asked again, and 0.4999 is taken. The next
    // run shows that 0 is allowed.
    input({"UNIT-VECTOR", "0.5", "0.4999"});
    COSTOL();
    EXPECT_EQ(count_in_log("ILLEGAL TOLERANCE"), 1);
    EXPECT_FLOAT_EQ(GETR(202), 0.4999f);
    input({"UNIT-VECTOR", "0"});
    COSTOL();
    EXPECT_FLOAT_EQ(GETR(202), 0.0f);
    input({"SNAP", "-1", "0"});
    COSTOL();
    EXPECT_EQ(count_in_log("ILLEGAL TOLERANCE"), 2);
    EXPECT_FLOAT_EQ(GETR(248), 0.0f);
    input({"LOAD-DIFFERENCE", "-3", "2"});
    COSTOL();
    EXPECT_EQ(count_in_log("ILLEGAL TOLERANCE"), 3);
    EXPECT_FLOAT_EQ(GETR(240), 2.0f);
    // Three values were refused in all, but the 0.5 was too large, so the message about negative
    // values appears just for -1 and -3.
    EXPECT_EQ(count_in_log("A TOLERANCE MAY NOT BE NEGATIVE"), 2);
}

// The tolerance exists twice, as setting 201 and as a value in the model database. A change must
// reach both or neither, so each step below compares the two.
TEST_F(SetGeometry, CoordinateToleranceIsKeptEverywhereOrNotAtAll) {
    // Reads the database's copy, asking for no integers and one real, independently of setting
    // 201.
    const auto kept = [] {
        int iv = 0, status = -99;
        float rv = 0.0f;
        GDBVDT(iv, 0, rv, 1, status);
        EXPECT_EQ(status, 0);
        return rv;
    };
    input({"COORDINATES", "0.25"});
    COSTOL();
    EXPECT_FLOAT_EQ(GETR(201), 0.25f);
    EXPECT_FLOAT_EQ(kept(), 0.25f);
    // A negative value is refused and asked again; without nodes 0 is taken.
    input({"COORDINATES", "-1", "0"});
    COSTOL();
    EXPECT_TRUE(log_holds("A TOLERANCE MAY NOT BE NEGATIVE"));
    EXPECT_FLOAT_EQ(GETR(201), 0.0f);
    EXPECT_FLOAT_EQ(kept(), 0.0f);
    input({"COORDINATES", "0.2"});
    COSTOL();
    // With nodes the search tree must be rebuilt under the new value.
    in_selection([] { make_node(1, 1.0f, 2.0f, 3.0f); });
    input({"COORDINATES", "0"});
    COSTOL();
    // With a node present, 0 is rejected and both copies stay at 0.2, the last value that was
    // accepted.
    EXPECT_TRUE(log_holds("COORDINATE TOLERANCE NOT CHANGED: THE NODES CANNOT BE FOUND UNDER 0."));
    EXPECT_FLOAT_EQ(GETR(201), 0.2f);
    EXPECT_FLOAT_EQ(kept(), 0.2f);
    input({"COORDINATES", "0.05"});
    COSTOL();
    EXPECT_FLOAT_EQ(GETR(201), 0.05f);
    int node = NONE();
    in_selection([&] {
        float dist = 0.0f;
        int key = 0, lower = 0, upper = 0, tie = 0;
        // The search point lies 0.04 from the node at z = 3, just inside the new tolerance of
        // 0.05, so finding it shows that the node is still reachable after the change.
        const std::array<float, 3> near{1.0f, 2.0f, 3.04f};
        FNDNOD(near, node, dist, key, lower, upper, tie);
    });
    EXPECT_NE(node, NONE());
}

// A shape keeps a list of its referrers under pointer 114, and each surface points to its shape
// through pointer 102. Taking the shape away must update both ends.
TEST_F(SetGeometry, ProjectionNoneEmptiesTheShapesReferrers) {
    const int s1 = square("S1");
    const int s2 = square("S2", 1.0f);
    int status = -99;
    const int shape = NEWDAT(160, 26, status);
    ASSERT_EQ(status, 0);
    // Each word starts as NONE so that nothing left in the new record can be taken for a link.
    for (int k = 0; k < 26; ++k) set_word(160, shape, k, NONE());
    int name = NONE(), flag = 0;
    NEWNAM("SH1", 3, name, flag, status);
    // The name and the shape are linked in both directions: the name leads to the record, and
    // pointer 115 leads back to the name.
    PNAMP(name, 160, shape);
    PSHPIP(shape, 115, name);
    // The parentheses make one selection of both surfaces, so a single command adds two referrers.
    input({"(", "S1", "S2", ")", "SH1"});
    CSTPRJ();
    int users = NONE(), v = NONE();
    GSHPIP(shape, 114, users);
    EXPECT_NE(users, NONE());
    GSURIP(s2, 102, v);
    EXPECT_EQ(v, shape);
    input({"S1", "NONE"});
    CSTPRJ();
    GSHPIP(shape, 114, users);
    EXPECT_NE(users, NONE());   // S2 still refers to it
    input({"S2", "NONE"});
    CSTPRJ();
    GSHPIP(shape, 114, users);
    // When the last referrer goes, the pointer itself returns to NONE instead of leading to an
    // empty list.
    EXPECT_EQ(users, NONE());
    GSURIP(s1, 102, v);
    EXPECT_EQ(v, NONE());
}

// --- Element types -------------------------------------------------------------------------------

TEST_F(SetGeometry, MeshedLinesKeepTheirTypeFiveAreNamedThenCounted) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    std::vector<int> meshed;
    for (int k = 1; k <= 6; ++k) {
        meshed.push_back(line("L" + std::to_string(k), a, b));
        // The mesh record is what makes a line count as meshed. L7 gets none, so it is the one
        // line that may change type.
        add_mesh_record(130, meshed.back(), 31, 1, 130, meshed.back(), {});
    }
    const int free = line("L7", a, b);
    input({"LINE", "L*", "BEAM-2NODES", "END"});
    CSTETY();
    EXPECT_EQ(count_in_log("HAS MESH. CANNOT CHANGE ELEMENT TYPE."), 5);
    EXPECT_TRUE(log_holds("LINE L1       HAS MESH. CANNOT CHANGE ELEMENT TYPE."));
    // The total covers all six refused lines, including the five already named, and is not the
    // remainder of one.
    EXPECT_TRUE(log_holds("   6 LINES COULD NOT GET THE NEW ELEMENT TYPE"));
    int kind = 0, type = 0;
    GLINET(free, kind, type);
    EXPECT_EQ(type, 15);
    for (const int l : meshed) {
        GLINET(l, kind, type);
        EXPECT_EQ(type, 10);
    }
    // The type they have already: nothing to refuse, nothing said but the
    // four lines read.
    const std::size_t before = log().size();
    // L7 holds type 15 at this point and goes back to 10 without a message, while the six meshed
    // lines already have 10.
    input({"LINE", "L*", "TRUSS", "END"});
    CSTETY();
    EXPECT_EQ(log().size(), before + 4);
}

// Lines, surfaces and bodies all keep the element type in word 3 of their own record, which lets
// one loop check the three kinds.
TEST_F(SetGeometry, ElementTypesOfEachKindGoToTheirRecords) {
    const int s = square("S1");
    const int b = make_body({s});
    name_item(150, b, "B1");
    set_word(150, b, 3, 21);
    struct Case {
        std::vector<std::string> lines;
        int type, item, expected;
    };
    // Word 29 of the surface refers to its array of lines; the first entry is S1L1, the line named
    // in the first case.
    const int l = word(140, s, 29) == NONE() ? NONE() : values_of(word(140, s, 29), 4)[0];
    // The last case runs on the body that the case before it set to 20, and shows that the answer
    // NONE is stored as 0, not as the NONE() value.
    const std::vector<Case> cases{
        {{"LINE", "S1L1", "BEAM-3NODES", "END"}, 130, l, 23},
        {{"SURFACE", "S1", "SHELL-4NODES", "END"}, 140, s, 24},
        {{"BODY", "B1", "SOLID-20NODES", "END"}, 150, b, 20},
        {{"BODY", "B1", "NONE", "END"}, 150, b, 0},
    };
    for (const Case& c : cases) {
        input(c.lines);
        CSTETY();
        EXPECT_EQ(word(c.type, c.item, 3), c.expected) << c.lines[0] << " " << c.lines[2];
    }
}

TEST_F(SetGeometry, PlaneStressAllChangesOnlyMembraneSurfaces) {
    const int membrane = square("S1");
    const int shell = square("S2", 1.0f);
    // Type 24 is the SHELL-4NODES type, so this surface does not qualify for a plane state.
    set_word(140, shell, 3, 24);
    input({"ALL"});
    // The argument and the stored state run opposite ways: CSTPLS(0) writes 1 to word 26 for plane
    // stress, and CSTPLS(1) writes 0. The shell's word stays NONE under ALL without being refused.
    CSTPLS(0);
    EXPECT_TRUE(log_holds("PLANE STRESS NOT YET IMPLEMENTED"));
    EXPECT_EQ(word(140, membrane, 26), 1);
    EXPECT_EQ(word(140, shell, 26), NONE());
    // A named surface without membrane elements is reported; the next name is still read.
    input({"S2", "S1", "END"});
    CSTPLS(1);
    EXPECT_TRUE(log_holds("GIVEN SURFACE DOES NOT HAVE MEMBRANE ELEMENTS"));
    EXPECT_EQ(word(140, membrane, 26), 0);
    EXPECT_EQ(word(140, shell, 26), NONE());
}

// --- Divisions of lines ----------------------------------------------------------------------------

TEST_F(SetGeometry, ArithmeticSequenceFactorFollowsTheStartPoint) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    const int l = line("L1", a, b);
    struct Case {
        std::string start;
        float factor;
    };
    // The lengths 1 and 2 give a factor of 2 when counted from A, the line's own start. Counted
    // from B, the same lengths run against the line, so the factor is stored as 1/2. The -1
    // between them is refused and takes no place in the sequence.
    for (const Case& c : {Case{"A", 2.0f}, Case{"B", 0.5f}}) {
        input({"L1", "ARITHMETRIC-SEQUENCE", c.start, "1", "-1", "2", ""});
        CSTELR();
        int n = 0, kind = 0, lengths = 0;
        float factor = 0.0f;
        GDVLIN(l, n, kind, factor, lengths);
        EXPECT_EQ(kind, 3) << c.start;
        EXPECT_FLOAT_EQ(factor, c.factor) << c.start;
        // The factor describes the division completely, so no array of lengths is kept.
        EXPECT_EQ(lengths, NONE()) << c.start;
    }
    EXPECT_TRUE(log_holds("LENGTH MUST BE POSITIVE"));
}

TEST_F(SetGeometry, GivenRelativeLengthsFollowTheStartPoint) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0), c = point("C", 2, 0, 0);
    const int l1 = line("L1", a, b);
    // L2 runs from C to B, against the direction of L1, so the group case below has lines of mixed
    // direction.
    const int l2 = line("L2", c, b);
    set_word(130, l1, 16, 3);
    set_word(130, l2, 16, 3);
    const auto lengths_of = [&](int l) {
        int n = 0, kind = 0, array = NONE();
        float factor = 0.0f;
        GDVLIN(l, n, kind, factor, array);
        EXPECT_EQ(kind, 1);
        // For kind 1 the factor field holds the sum of the relative lengths, here 1 + 2 + 3 = 6,
        // which is the same in either order.
        EXPECT_FLOAT_EQ(factor, 6.0f);
        std::vector<float> v(3, 0.0f);
        int slot = 0, status = -99;
        FIXARR(230, array, slot, status);
        for (int i = 1; i <= 3; ++i) GERARR(slot, i, v[static_cast<std::size_t>(i - 1)]);
        RELARR(array, slot, status);
        return v;
    };
    // One line from its end point: stored in reverse order.
    input({"L1", "GIVEN-RELATIVE", "B", "1", "2", "3", ""});
    CSTELR();
    EXPECT_EQ(lengths_of(l1), (std::vector<float>{3, 2, 1}));
    // Several lines: in the order of input on each, whatever their directions.
    input({"(", "L1", "L2", ")", "GIVEN-RELATIVE", "1", "2", "3", ""});
    CSTELR();
    EXPECT_EQ(lengths_of(l1), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(lengths_of(l2), (std::vector<float>{1, 2, 3}));
    // Different numbers of elements: nothing changes.
    set_word(130, l2, 16, 4);
    input({"(", "L1", "L2", ")", "EQUALLY-SPACED", "(", "L1", "L2", ")", "GIVEN-RELATIVE", "5", ""});
    CSTELR();
    EXPECT_TRUE(log_holds("LINES HAVE DIFFERENT NUMBER OF ELEMENTS"));
    int n = 0, kind = -9, array = 0;
    float factor = -1.0f;
    GDVLIN(l1, n, kind, factor, array);
    // L1 had kind 1 from the previous command. Kind 0 shows that EQUALLY-SPACED took effect and
    // that the refused lengths did not replace it.
    EXPECT_EQ(kind, 0);
}

TEST_F(SetGeometry, NumberOfElementsRefusesZeroAndRemeshesOnlyMeshedLines) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    const int l1 = line("L1", a, b);
    // The 0 is refused and the question repeated, so 5 is the count stored; the empty answer ends
    // the command.
    input({"L1", "0", "5", ""});
    CSTNEL();
    EXPECT_TRUE(log_holds("Number of elements must be greater than 0."));
    EXPECT_EQ(word(130, l1, 16), 5);
    // A line with nodes: its dependents are deleted and meshed again by the
    // set mesher, which deletes the set.
    int err = -99;
    const int node = node_in_selection(1, 0, 0, 0, 130, l1);
    // Listing a node on the line makes it meshed, which sends the next change of count down the
    // re-mesh road.
    PNPLIN(l1, 1, array_of({node}), 1, err);
    ASSERT_EQ(err, 0);
    input({"L1", "7", ""});
    CSTNEL();
    EXPECT_EQ(word(130, l1, 16), 7);
    // With mesh adjustment on, the affected lines go to the re-mesh tree.
    PUTI(191, 1);
    input({"L1", "4", ""});
    CSTNEL();
    EXPECT_EQ(word(130, l1, 16), 4);
}

TEST_F(SetGeometry, MaxElementLengthSetsCountsAndKeepsTheSetting) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    const int l1 = line("L1", a, b);
    // 7.0 is a marker: the length typed in the command applies to the chosen lines and must not
    // overwrite setting 246.
    PUTR(246, 7.0f);
    input({"L1", "-1", "0.3"});
    CSTMEL();
    EXPECT_TRUE(log_holds("ILLEGAL VALUE. CANNOT BE ZERO OR NEGATIVE"));
    // The line is 1 long and 1 / 0.3 is 3.33, which is rounded up to 4 so that no element exceeds
    // 0.3; each becomes 0.25 long.
    EXPECT_EQ(word(130, l1, 16), 4);
    EXPECT_FLOAT_EQ(GETR(246), 7.0f);
}

// --- Mesh corners, parameters and options -----------------------------------------------------

TEST_F(SetGeometry, MeshCornersChangeTheCountOnlyWhenTheMarkChanges) {
    const int s = square("S1");
    input({"S1", "S1B", "END", "END"});
    CSTMCR(1);   // already a corner
    EXPECT_EQ(corners_of(s), 4);
    // S1B is named twice, but its mark changes just the first time. The count therefore falls from
    // 4 to 2 and not to 1.
    input({"S1", "S1B", "S1C", "S1B", "END", "END"});
    CSTMCR(0);
    EXPECT_EQ(corners_of(s), 2);
    EXPECT_EQ(marks_of(s), (std::vector<int>{1, -1, -1, 1}));
    input({"S1", "S1C", "A", "END", "END"});
    // This point exists but is not part of S1, so the name is found and the refusal comes from the
    // check against the surface's points.
    point("A", 5, 5, 5);
    CSTMCR(1);
    EXPECT_TRUE(log_holds("GIVEN POINT NOT ON THE SURFACE. CANNOT BE A CORNER"));
    EXPECT_EQ(corners_of(s), 3);
    EXPECT_EQ(marks_of(s), (std::vector<int>{1, -1, 1, 1}));
    // CORNER-TYPE: a special kind is a corner, NOT-CORNER lowers the count.
    input({"CORNER-TYPE", "S1", "S1B", "CUT-CORNER", "S1A", "NOT-CORNER", "END", "END"});
    CSTMSH();
    // A negative mark does not by itself mean no corner: -1 is none, while the cut corner -6
    // counts as one. S1B adds one and S1A takes one away, so the count stays 3.
    EXPECT_EQ(marks_of(s), (std::vector<int>{-1, -6, 1, 1}));
    EXPECT_EQ(corners_of(s), 3);
    // A point that is no corner or a special corner offers no kind to take by
    // an empty answer: the kind must be named.
    input({"CORNER-TYPE", "S1", "S1A", "", "NOT-CORNER", "S1B", "", "CUT-CORNER", "END", "END"});
    // Each empty answer is followed by the kind the point already has, so a correct run leaves
    // marks and count unchanged.
    CSTMSH();
    EXPECT_EQ(marks_of(s), (std::vector<int>{-1, -6, 1, 1}));
    EXPECT_EQ(corners_of(s), 3);
}

TEST_F(SetGeometry, MeshParametersRefuseValuesOutOfRange) {
    struct Case {
        std::string entry, bad, good;
        int setting;
        float stored;
        std::string refusal;
    };
    // The good values sit on the limits where these are inclusive: 180, 1 and 0.5 are taken, while
    // 0 is refused for the angle and the solid shape. For the solid shape the typed 0.5 is stored
    // as 2.
    const std::vector<Case> cases{
        {"MAX-MESH-CORNER-ANGLE", "180.5", "180", 247, 180.0f, "ILLEGAL VALUE. MUST BE 0.0< .. <=180.0"},
        {"MAX-MESH-CORNER-ANGLE", "0", "90", 247, 90.0f, "ILLEGAL VALUE. MUST BE 0.0< .. <=180.0"},
        {"SURFACE-ELEMENT-SHAPE", "1.5", "1", 236, 1.0f, "ILLEGAL VALUE. MUST BE 0.0,..,1.0"},
        {"SOLID-ELEMENT-SHAPE", "0", "0.5", 238, 2.0f, "ILLEGAL VALUE. MUST BE 0.0< .. <=0.5"},
    };
    for (const Case& c : cases) {
        input({c.entry, c.bad, c.good, "END"});
        CSTMPR();
        EXPECT_TRUE(log_holds(c.refusal)) << c.entry << " " << c.bad;
        EXPECT_FLOAT_EQ(GETR(c.setting), c.stored) << c.entry;
    }
    // The solid shape is offered as given, not as stored.
    input({"SOLID-ELEMENT-SHAPE", "", "END"});
    // The empty answer accepts the offered value. Offering the stored 2 would put it above the
    // limit of 0.5, so the setting has to be converted back before it is shown.
    CSTMPR();
    EXPECT_FLOAT_EQ(GETR(238), 2.0f);
    input({"OPTIMIZE-TRIANGLES", "OFF", "COORDINATE-FINENESS", "FINE", "END"});
    CSTMPR();
    // OFF is stored as 1, so setting 167 marks that the optimization is switched off.
    EXPECT_EQ(GETI(167), 1);
    EXPECT_EQ(GETI(166), 1);
}

TEST_F(SetGeometry, MeshVersionIsOneOrTwo) {
    input({"VERSION", "3", "0", "LATEST", "END"});
    // Starting from 1 makes sure that the 2 found afterwards comes from LATEST, after 3 and 0 were
    // both refused.
    PUTI(194, 1);
    CSTMSH();
    EXPECT_TRUE(log_holds("latest available mesh version is 2"));
    EXPECT_TRUE(log_holds("lowest version number with compatibility is 1"));
    EXPECT_EQ(GETI(194), 2);
    input({"VERSION", "1", "END"});
    CSTMSH();
    EXPECT_EQ(GETI(194), 1);
}

TEST_F(SetGeometry, MeshMethodAndEdgeAreStoredPerSurface) {
    const int s = square("S1");
    input({"METHOD", "SURFACE", "NORMAL", "S1", "EDGE", "RECTANGULAR", "S1", "S1L2", "3", "END"});
    CSTMSH();
    EXPECT_EQ(word(140, s, 17), 1);
    // Word 37 refers to an array with one entry for each boundary line. S1L2 is the second line,
    // so its 3 lands in the second place and the other lines keep 0.
    int edges = word(140, s, 37);
    ASSERT_NE(edges, NONE());
    // Filled with -9 so that the expected zeros must have been read from the array.
    std::vector<int> widths(4, -9);
    int slot = 0, status = -99;
    FIXARR(230, edges, slot, status);
    for (int k = 1; k <= 4; ++k) GEIARR(slot, k, widths[static_cast<std::size_t>(k - 1)]);
    RELARR(edges, slot, status);
    EXPECT_EQ(widths, (std::vector<int>{0, 3, 0, 0}));
    // A line that is not on the boundary changes nothing.
    const int a = point("A", 5, 5, 0), b = point("B", 6, 5, 0);
    line("L9", a, b);
    input({"EDGE", "RECTANGULAR", "S1", "L9", "7", "END"});
    CSTMSH();
    FIXARR(230, edges, slot, status);
    for (int k = 1; k <= 4; ++k) GEIARR(slot, k, widths[static_cast<std::size_t>(k - 1)]);
    RELARR(edges, slot, status);
    EXPECT_EQ(widths, (std::vector<int>{0, 3, 0, 0}));
}

TEST_F(SetGeometry, MeshCoordinateSystemNoneDropsTheOldUses) {
    const int s = square("S1");
    const int b = make_body({s});
    name_item(150, b, "B1");
    int t = NONE(), status = -99;
    NEWTRN(1, std::vector<float>(12, 0.0f), t, status);
    ASSERT_EQ(status, 0);
    int name = NONE(), flag = 0;
    NEWNAM("T1", 2, name, flag, status);
    PNAMP(name, 70, t);
    PTRNIP(t, 115, name);
    input({"COORDINATE-SYSTEM", "(", "S1", "B1", ")", "T1", "END"});
    CSTMSH();
    int users = NONE();
    GTRNIP(t, 114, users);
    EXPECT_NE(users, NONE());
    int v = NONE();
    GSURIP(s, 3, v);
    EXPECT_EQ(v, t);
    input({"COORDINATE-SYSTEM", "(", "S1", "B1", ")", "NONE", "END"});
    CSTMSH();
    GTRNIP(t, 114, users);
    // The list becomes empty after both the surface and the body have given up their use; one
    // forgotten use would leave the pointer set.
    EXPECT_EQ(users, NONE());
    GSURIP(s, 3, v);
    EXPECT_EQ(v, NONE());
    GBODIP(b, 3, v);
    EXPECT_EQ(v, NONE());
}

// A surface can be listed more than once among the uses of a transformation, and dropping the mesh
// coordinate system must take away one entry, not all that match.
TEST_F(SetGeometry, MeshCoordinateSystemKeepsTheSurfacesOtherUsesOfTheTransformation) {
    const int s = square("S1");
    int t = NONE(), status = -99;
    NEWTRN(1, std::vector<float>(12, 0.0f), t, status);
    ASSERT_EQ(status, 0);
    int name = NONE(), flag = 0;
    NEWNAM("T1", 2, name, flag, status);
    PNAMP(name, 70, t);
    PTRNIP(t, 115, name);
    CNTTRN(t, s, 140);  // as a support of S1 in T1 counts it
    const auto uses = [&] {
        int head = NONE(), m = NONE(), n = 0;
        GTRNIP(t, 114, head);
        if (head == NONE()) return 0;
        // The head is not an entry itself, so the walk begins with its successor and runs until
        // NONE.
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), kind = 0;
            GSQDAT(m, item, kind);
            // Item and kind are compared together, because an entry is identified by the pair.
            n += item == s && kind == 140 ? 1 : 0;
        }
        return n;
    };
    input({"COORDINATE-SYSTEM", "S1", "T1", "END"});
    CSTMSH();
    // One use comes from CNTTRN above and one from the command. After NONE the count must be 1; 0
    // would mean that the support's use had been lost too.
    EXPECT_EQ(uses(), 2);
    input({"COORDINATE-SYSTEM", "S1", "NONE", "END"});
    CSTMSH();
    EXPECT_EQ(uses(), 1);
}

// --- Sides of surfaces ---------------------------------------------------------------------------

TEST_F(SetGeometry, OutsideAndInsideFollowTheDirection) {
    const int s = square("S1");
    struct Case {
        std::vector<std::string> lines;
        int iout, side;
    };
    // The square runs counter-clockwise seen from +Z, so Z as the outside gives side 1 and Z as
    // the inside gives -1. In the last case the coordinates 0, 0, 5 lie straight above S1A, which
    // again means +Z.
    const std::vector<Case> cases{
        {{"S1", "Z", ""}, 1, 1},          // typed at the point question: taken as the direction
        {{"S1", "Z", ""}, 0, -1},
        {{"S1", "S1A", "-Z", ""}, 1, -1},
        {{"S1", "S1A", "COORDINATES", "0", "0", "5", ""}, 1, 1},
    };
    for (const Case& c : cases) {
        // Reset to undecided so that a side left by the previous case cannot satisfy this one.
        set_word(140, s, 11, 0);
        input(c.lines);
        CSTOUT(c.iout);
        EXPECT_EQ(word(140, s, 11), c.side) << c.lines[1] << " " << c.iout;
    }
}

TEST_F(SetGeometry, DirectionInThePlaneCannotOrientTheSurface) {
    const int s = square("S1");
    // X lies in the plane of the square and is perpendicular to its normal, so it favours neither
    // side and word 11 stays 0.
    input({"S1", "X", ""});
    CSTOUT(1);
    EXPECT_TRUE(log_holds("NOT ABLE TO DEFINE INSIDE/OUTSIDE"));
    EXPECT_EQ(word(140, s, 11), 0);
}

TEST_F(SetGeometry, CollinearTangentsAtTheFirstPointUseTheOthers) {
    // A triangle with a point in the middle of its first side: the tangents
    // there are opposite, so the chords of the other points decide.
    const int s = surface("T1", {point("M", 1, 0, 0), point("B", 2, 0, 0), point("C", 0, 2, 0), point("A", 0, 0, 0)});
    // An ordinary square in the same selection shows that the fallback for T1 does not disturb the
    // next surface; both run counter-clockwise seen from +Z, so both get side 1.
    const int s2 = square("S2", 3.0f);
    input({"(", "T1", "S2", ")", "Z", ""});
    CSTOUT(1);
    EXPECT_EQ(word(140, s, 11), 1);
    EXPECT_EQ(word(140, s2, 11), 1);
}

TEST_F(SetGeometry, OutsideOfAnEmptySetHasNoSurfaces) {
    // Kind 170 is a set, here without members. The name S1 is therefore found, but it yields no
    // surface to orient.
    named(170, "S1");
    input({"S1", "END"});
    CSTOUT(1);
    EXPECT_TRUE(log_holds("No surfaces in selection"));
}

}  // namespace
}  // namespace vantel
