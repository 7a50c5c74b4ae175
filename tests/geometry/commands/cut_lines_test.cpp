// Tests of cutting lines: crossings of planes, lines and points with a line,
// the pieces' element counts, names, references, sets and surfaces, and the
// lines that are not cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "geometry/commands/modelling_fixture.h"

namespace vantel {
namespace {

// Shared ground for the cutting cases: helpers that build points, lines, shapes and surfaces
// through the model's own commands, one wrapper that runs the cut, and readers that fetch names,
// ends, element counts and boundaries back from the records. Most helpers report a failed command
// with EXPECT, so the case goes on and later checks may fail as a consequence.
class CutLines : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        CNMPUT(3, "SU", 2, 0);
    }
    // Mode 0 with a blank mask undoes whatever naming() set, so a mask from one case does not
    // shape the names in the next. It goes before the base class takes down its own state.
    void TearDown() override {
        int mode = 0, n = 0;
        std::string mask(8, ' ');
        PGNAMS(1, mode, mask, n);
        ModellingFixture::TearDown();
    }

    // The length handed over is that of the name before padding, while the text itself is filled
    // with blanks to the eight characters the command is told to expect.
    static int named_point(const std::string& name, float x, float y, float z) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(text, 8, nchar, Vec{x, y, z}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // A line of KIND (1 straight, 2 arc with centre ITEM, 4 spline through the
    // point array ITEM of NPNT points) with NEL elements, named NAME or automatically.
    static int line(int a, int b, int nel = 4, const std::string& name = "", int kind = 1, int item = NONE(),
                    int npnt = 0) {
        // An empty name leaves a length of 0 here, which is how a caller asks for an automatic
        // name.
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        // Only the first item slot is ever filled: the centre of an arc or the point array of a
        // curve. A straight line leaves all four at NONE().
        const std::array<int, 4> items{item, NONE(), NONE(), NONE()};
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(text, 8, nchar, ips, ipe, items, 4, npnt, kind, nel, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return made;
    }
    // The plane x = X as a shape through three points away from the lines.
    int plane_x(float x) {
        // Moving y with x keeps the points of different planes apart. For X = 5 they are (5, 5000,
        // 100), (5, 5001, 100) and (5, 5000, 101); their differences run along y and z, so the
        // plane's normal is the x axis.
        const float y = 1000.0f * x;
        return shape(1, items({point(x, y, 100), point(x, y + 1, 100), point(x, y, 101)}), 0.0f);
    }
    // LINES and P must be of equal length and in step: P[k] is the corner at which LINES[k] begins
    // as one goes round, whichever way the line itself is drawn. Every corner gets the flag 1,
    // which later sets it apart from a point added by a cut.
    static int surface_of(const std::vector<int>& lines, const std::vector<int>& p) {
        const std::vector<int> flags(p.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, flags, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(name, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    struct Boundary {
        std::vector<int> lines, points, flags;
    };
    // Reads the three parallel arrays of a surface's boundary. Index k means the same position in
    // each, so they are only useful together.
    static Boundary boundary(int s) {
        int il = NONE(), ip = NONE(), im = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(s, il, ip, im, shape, ncorn, n);
        Boundary b;
        b.lines = geometry_words::array_items(il, n);
        b.points = geometry_words::array_items(ip, n);
        b.flags = geometry_words::array_items(im, n);
        return b;
    }
    struct Cut {
        std::vector<int> pieces;
        int count = 0;
        int status = 0;
    };
    // TYPE says what TOOL is: 120 a point, 130 a line, 160 a shape. The command writes into fixed
    // arrays with room for 100, and only the first COUNT entries are copied out.
    static Cut cut(int line, int type, int tool) {
        Cut c;
        std::array<int, 100> pieces{};
        std::array<float, 100> work{};
        CUTLNT(line, type, tool, pieces, work, 100, c.count, c.status);
        // The lower bound of 0 keeps the range valid should the command ever hand back a negative
        // count.
        c.pieces.assign(pieces.begin(), pieces.begin() + std::max(c.count, 0));
        return c;
    }
    // Cuts the padded eight characters down to the reported length, so that names can be joined
    // into the expected messages without trailing blanks.
    static std::string name_of(int line) {
        std::string name(8, ' ');
        int n = 0;
        GLINNM(line, name, n);
        return name.substr(0, static_cast<std::size_t>(n));
    }
    // The ends come in the line's own direction, start first. The cases rely on this to follow a
    // chain of pieces from joint to joint.
    static std::array<int, 2> ends(int line) {
        int a = NONE(), b = NONE();
        GEPLIN(line, a, b);
        return {a, b};
    }
    static Vec at(int point) {
        Vec p{};
        GPNTCO(point, p);
        return p;
    }
    static int elements(int line) {
        int nel = 0, dist = 0, rec = NONE();
        float f = 0.0f;
        GDVLIN(line, nel, dist, f, rec);
        return nel;
    }
    static bool exists(const std::string& name) {
        int ip = NONE(), type = -1;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip != NONE();
    }
    // Three columns of the identity followed by a zero shift, the same layout as the matrix in the
    // local coordinate case at the end.
    static constexpr std::array<float, 12> kUnit{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // A local system at the origin along the global axes, of KIND (2
    // cylindrical, 3 spherical).
    static int local_system(int kind) {
        std::array<float, 12> unit = kUnit;
        std::string name(8, ' ');
        int nchar = 0, system = NONE(), number = 0, status = 0;
        // The system is first created from the matrix alone, and its kind is written into the
        // record afterwards. On failure NONE() goes back to the caller, which has to check for it
        // before use.
        CRETRN(name, 8, nchar, unit, system, number, 1, status);
        if (system != NONE()) PTRNW1(system, kind);
        return system;
    }
    // Mode 1 switches naming by mask on for the rest of the case; TearDown switches it off again.
    static void naming(const std::string& mask) {
        int mode = 1, n = static_cast<int>(mask.size());
        std::string text = mask;
        text.resize(8, ' ');
        PGNAMS(1, mode, text, n);
    }
};

TEST_F(CutLines, APlaneSplitsAStraightLineWithTheElementsShared) {
    struct Case {
        int nel, k1, k2;
    };
    // The plane halves the line, so 4 elements give 2 and 2. Three would give 1.5 each and become
    // 2 and 1, and a single element becomes 1 and 1, since no piece may be left without one.
    for (const Case c : {Case{4, 2, 2}, Case{1, 1, 1}, Case{3, 2, 1}}) {
        // The height depends on the element count, giving z = 40, 10 and 30, so the lines of the
        // three rounds share no end points and the referrer checks below see one line's pieces
        // only.
        const int a = point(0, 0, 10.0f * c.nel), b = point(10, 0, 10.0f * c.nel);
        const int l = line(a, b, c.nel);
        const std::string old = name_of(l);
        // Marked after the line is made, so the messages searched below can only come from what
        // follows, the cut among them.
        const std::size_t from = mark();
        const Cut r = cut(l, 130 + 30, plane_x(5));
        // ASSERT rather than EXPECT, because the pieces are indexed straight after and a short
        // list would be read past its end.
        ASSERT_EQ(r.count, 2) << c.nel;
        EXPECT_EQ(r.status, 0);
        const auto e1 = ends(r.pieces[0]), e2 = ends(r.pieces[1]);
        EXPECT_EQ(e1[0], a);
        EXPECT_EQ(e2[1], b);
        EXPECT_EQ(e1[1], e2[0]);
        const Vec x = at(e1[1]);
        EXPECT_NEAR(x[0], 5.0f, 1e-4f);
        EXPECT_NEAR(x[1], 0.0f, 1e-4f);
        EXPECT_EQ(elements(r.pieces[0]), c.k1) << c.nel;
        EXPECT_EQ(elements(r.pieces[1]), c.k2) << c.nel;
        // With naming off the piece from A keeps the old name.
        EXPECT_EQ(name_of(r.pieces[0]), old);
        EXPECT_TRUE(said_since(from, "CUT line " + old));
        EXPECT_TRUE(said_since(from, "into " + old));
        EXPECT_TRUE(said_since(from, "and " + name_of(r.pieces[1])));
        EXPECT_NE(name_of(r.pieces[1]), old);
        // The pieces are in the end points' referrer sequences, the old line is not.
        EXPECT_EQ(lines_of(a), std::vector<int>{r.pieces[0]});
        EXPECT_EQ(lines_of(b), std::vector<int>{r.pieces[1]});
        int head = NONE();
        // The joint is a new point here, so its own sequence must have been started by the cut and
        // not merely extended.
        GPNTIP(e1[1], 114, head);
        EXPECT_NE(head, NONE());
    }
}

TEST_F(CutLines, ToolsThatDoNotCut) {
    const int a = point(0, 0, 0), b = point(10, 0, 0);
    const int l = line(a, b);
    struct Case {
        const char* what;
        int type;
        int tool;
    };
    // The distances fit a tolerance T of 0.1: planes 0.15 from an end lie inside 2T, and the point
    // at 9.95 lies 0.05 from the end, inside T. The cylinder stands across the middle of the line,
    // so it is turned down for its kind and not for its position.
    const std::vector<Case> cases = {
        {"plane within 2T of the start", 160, plane_x(0.15f)},
        {"plane within 2T of the end", 160, plane_x(9.85f)},
        {"plane touching the start", 160, plane_x(0.0f)},
        {"plane beyond the line", 160, plane_x(50.0f)},
        {"cylinder", 160, shape(3, items({point(5, -5, 0), point(5, 5, 0)}), 1.0f)},
        {"point at the start", 120, a},
        {"point within T of the end", 120, point(9.95f, 0, 0)},
        {"point off the line", 120, point(5, 1, 0)},
        {"the line itself", 130, l},
    };
    // All the tools are tried on the same line, which works only because none may change it. The
    // ends are therefore checked after each try, so that the tool to blame is named.
    for (const Case& c : cases) {
        const Cut r = cut(l, c.type, c.tool);
        EXPECT_EQ(r.count, 0) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(ends(l), (std::array<int, 2>{a, b})) << c.what;
    }
}

// Far along a line ten million long the parameter steps by whole units, finer
// than the tolerance: a crossing within the tolerance of the end is passed
// over instead of the search narrowing its window for ever.
TEST_F(CutLines, ACrossingNearTheEndOfAVeryLongLineEndsTheSearch) {
    // The line starts at the far end so that the parameter is large near the origin, where the
    // crossing lies. Around ten million, neighbouring float values are 1 apart.
    const int a = point(1.0e7f, 0, 0), b = point(0, 0, 0);
    const int l = line(a, b);
    const Cut near_end = cut(l, 160, plane_x(0.5f));
    EXPECT_EQ(near_end.count, 0);
    EXPECT_EQ(ends(l), (std::array<int, 2>{a, b}));
    // The plane is built by hand because plane_x would put its points at y = 5.0e9, where floats
    // are 512 apart: y + 1 would equal y, two of the three points would coincide and no plane
    // would be defined.
    const int halfway = shape(1, items({point(5.0e6f, 7, 100), point(5.0e6f, 8, 100), point(5.0e6f, 7, 101)}), 0.0f);
    const Cut middle = cut(l, 160, halfway);
    EXPECT_EQ(middle.count, 2);
}

TEST_F(CutLines, PointAndLineTools) {
    // A given point inside the line: it becomes the joint of the pieces.
    const int a = point(0, 0, 0), b = point(10, 0, 0);
    const int p = point(2, 0, 0);
    const Cut r = cut(line(a, b), 120, p);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.status, 0);
    // Comparing point numbers and not coordinates shows that the given point itself is used, with
    // no second point made at the same place.
    EXPECT_EQ(ends(r.pieces[0]), (std::array<int, 2>{a, p}));
    EXPECT_EQ(ends(r.pieces[1]), (std::array<int, 2>{p, b}));
    // A line across the second piece cuts it where they meet.
    const int tool = line(point(6, -1, 0), point(6, 1, 0));
    const Cut s = cut(r.pieces[1], 130, tool);
    ASSERT_EQ(s.count, 2);
    EXPECT_NEAR(at(ends(s.pieces[0])[1])[0], 6.0f, 1e-3f);
}

TEST_F(CutLines, ACurveCrossedThreeTimesIsCutInOrderAndTheSetsGetThePieces) {
    const int a = point(0, 0, 0), b = point(10, 3, 0);
    // The corners (0, 0), (10, 1), (0, 2) and (10, 3) make x swing across 5 on each leg, at y =
    // 0.5, 1.5 and 2.5. Three crossings give four pieces.
    const std::vector<int> pts{a, point(10, 1, 0), point(0, 2, 0), b};
    int array = NONE(), status = 0;
    NWPARR(230, array, 4, pts, status);
    // A polyline zigzag: order 2, a knot at each corner.
    const int l = line(a, b, 8, "", 5, array, 4);
    int set = NONE();
    NEWSET(set);
    std::string name = "SET1    ";
    DMPNAM(set, name, 4, status);
    // The set is opened before lines are entered as a type and this line as a member, and closed
    // before the cut, so the cut has to bring a closed set up to date.
    OPNSET(set, status);
    ADTSET(set, 0, 0, 130, status);
    ADMSET(set, 0, 0, 130, l, status);
    CLOSET(set);

    const Cut r = cut(l, 160, plane_x(5));
    ASSERT_EQ(r.count, 4);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ends(r.pieces[0])[0], a);
    EXPECT_EQ(ends(r.pieces[3])[1], b);
    // Starts below the lowest crossing. As y grows all along the zigzag, a rising y at the joints
    // proves that the pieces follow the line's direction.
    float last_y = -1.0f;
    for (std::size_t k = 0; k + 1 < r.pieces.size(); ++k) {
        const int joint = ends(r.pieces[k])[1];
        EXPECT_EQ(joint, ends(r.pieces[k + 1])[0]);
        // A crossing is found within the coordinate tolerance.
        EXPECT_NEAR(at(joint)[0], 5.0f, 0.101f);
        EXPECT_GT(at(joint)[1], last_y);
        last_y = at(joint)[1];
        // Without snap the pieces lie on copies of the curve.
        int kind = 0, type = 0;
        GLINET(r.pieces[k], kind, type);
        EXPECT_EQ(kind, 8);
    }
    // The order of members in the set is not part of what is promised, so both lists are sorted.
    // Equality also shows that the old line has left the set.
    std::vector<int> members = set_members(set, 130);
    std::vector<int> want = r.pieces;
    std::sort(members.begin(), members.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(members, want);
}

TEST_F(CutLines, ShortLinesWarnAndAreSearchedOnlyWhenLongerThanFourTolerances) {
    const int a = point(0, 0, 0);
    // With a tolerance of 0.1 the limit of four tolerances is 0.4. This line of 0.3 falls below it
    // and is only warned about, although the plane passes through its middle.
    const int shorter = line(a, point(0.3f, 0, 0));
    std::size_t from = mark();
    Cut r = cut(shorter, 160, plane_x(0.15f));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(said_since(from, "Cut might fail for line " + name_of(shorter)));
    EXPECT_TRUE(said_since(from, "Decrease of coordinate tolerance might help."));

    // At 0.5 the line is over the limit, so it gets the warning and is cut all the same. The line
    // of length 10 further down is cut in silence.
    const int longer = line(point(0, 5, 0), point(0.5f, 5, 0));
    from = mark();
    r = cut(longer, 160, plane_x(0.25f));
    EXPECT_TRUE(said_since(from, "Cut might fail for line"));
    EXPECT_EQ(r.count, 2);

    from = mark();
    r = cut(line(point(0, 9, 0), point(10, 9, 0)), 160, plane_x(5));
    EXPECT_FALSE(said_since(from, "Cut might fail"));
}

TEST_F(CutLines, ALineBoundingTwoSurfacesIsReplacedInBoth) {
    const int p1 = point(0, 0, 0), p2 = point(10, 0, 0), p3 = point(10, 10, 0), p4 = point(0, 10, 0);
    const int p5 = point(20, 0, 0), p6 = point(20, 10, 0);
    const int shared = line(p2, p3);
    // The order p1, p2, p3, p4 meets the shared line from p2 to p3, as it is drawn; the other
    // surface closes with it from p3 back to p2. The pieces must go in as drawn in one boundary
    // and in reverse order in the other.
    const int s1 = surface_of({line(p1, p2), shared, line(p3, p4), line(p4, p1)}, {p1, p2, p3, p4});
    // The second surface runs along the shared line the other way.
    const int s2 = surface_of({line(p2, p5), line(p5, p6), line(p6, p3), shared}, {p2, p5, p6, p3});
    // The value 10 put on the line here is expected back as the type of both pieces. The two
    // counts are read now because the line is replaced by the cut.
    PLINEL(shared, 10);
    int n36 = 0, n35 = 0;
    GLIN35(shared, n36, n35);

    const Cut r = cut(shared, 130, line(point(5, 5, 0), point(15, 5, 0)));
    ASSERT_EQ(r.count, 2);
    const int x = ends(r.pieces[0])[1];
    EXPECT_NEAR(at(x)[1], 5.0f, 1e-3f);
    for (const int s : {s1, s2}) {
        const Boundary b = boundary(s);
        // Four lines with one replaced by two make five, and the points and flags must grow in
        // step.
        ASSERT_EQ(b.lines.size(), 5u);
        const std::size_t n = b.lines.size();
        int added = 0;
        for (std::size_t k = 0; k < n; ++k) {
            // Each line runs from its position's point to the next position's.
            const auto e = ends(b.lines[k]);
            // The remainder joins the last position to the first, so the closing line is checked
            // like the others. Either direction is accepted, as a line may be drawn against the
            // boundary.
            const int from = b.points[k], to = b.points[(k + 1) % n];
            EXPECT_TRUE((e[0] == from && e[1] == to) || (e[0] == to && e[1] == from)) << s << " " << k;
            if (b.points[k] == x) {
                // The flag -1 marks a point put in by the cut, which lets the surface keep its
                // four original corners, still flagged 1.
                EXPECT_EQ(b.flags[k], -1);
                ++added;
            } else {
                EXPECT_EQ(b.flags[k], 1);
            }
        }
        EXPECT_EQ(added, 1);
    }
    // The pieces refer to both surfaces, and count the same users as the line did.
    for (const int piece : r.pieces) {
        int head = NONE(), m = NONE(), count = 0;
        GIPLIN(piece, 114, head);
        // The first call steps from the head to the first entry, and each later one moves m on in
        // place until NONE() ends the sequence. Two entries are expected, one for each surface.
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) ++count;
        EXPECT_EQ(count, 2);
        int c36 = 0, c35 = 0;
        GLIN35(piece, c36, c35);
        EXPECT_EQ(c36, n36);
        EXPECT_EQ(c35, n35);
        int kind = 0, type = 0;
        GLINET(piece, kind, type);
        EXPECT_EQ(type, 10);
    }
}

TEST_F(CutLines, LinesThatAreNotCut) {
    // A meshed line.
    const int a = point(0, 0, 0), b = point(10, 0, 0);
    const int meshed = line(a, b);
    // Writing word 31 stands in for meshing the line, which is enough for the cut to refuse it.
    // The word is put back to NONE() once the checks are done.
    set_word(130, meshed, 31, 1);
    std::size_t from = mark();
    Cut r = cut(meshed, 160, plane_x(5));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(said_since(from, "Command ignored - mesh exists on line " + name_of(meshed)));
    // The start point still lists the old line alone, so the refusal came before any piece was
    // entered.
    EXPECT_EQ(lines_of(a), std::vector<int>{meshed});
    set_word(130, meshed, 31, NONE());

    // A line that a shape is built on.
    const int used = line(point(0, 5, 0), point(10, 5, 0));
    // Enters the shape as a user of the line without building one on it. Surfaces can have a piece
    // put in place of the line, but for a user of another type the cut refuses.
    ADRLIN(used, plane_x(20), 160);
    from = mark();
    r = cut(used, 160, plane_x(5));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(said_since(from, "line " + name_of(used) + " "));
    EXPECT_TRUE(said_since(from, "is used by other items than surfaces."));
    int c1 = NONE(), c2 = NONE();
    // The routine is also called directly with a ready cut position, past the search for
    // crossings, to show that it makes the same refusal itself. The line must still have its end
    // points afterwards.
    CUTLIN(used, NONE(), Vec{5, 5, 0}, 0.5f, c1, c2);
    EXPECT_EQ(c1, NONE());
    EXPECT_EQ(c2, NONE());
    int ips = NONE(), ipe = NONE();
    GEPLIN(used, ips, ipe);
    EXPECT_NE(ips, NONE());
}

TEST_F(CutLines, NamingByMaskDerivesTheNamesOfThePointAndThePieces) {
    naming("&&IIJJKK");
    const int a = named_point("LP020000", 0, 0, 0), b = named_point("LP040000", 10, 0, 0);
    int l = line(a, b, 4, "LI020000");
    std::size_t from = mark();
    Cut r = cut(l, 160, plane_x(5));
    ASSERT_EQ(r.count, 2);
    EXPECT_TRUE(said_since(from, "CUT line LI020000 into LI020000 and LI030000"));
    const int joint = ends(r.pieces[0])[1];
    std::string pname(8, ' ');
    int n = 0;
    GPNTNM(joint, pname, n);
    EXPECT_EQ(pname, "LP030000");

    // Cutting the second piece again: the point and piece with the letter between.
    from = mark();
    // This piece runs from LP030000 to LP040000. No whole number fits between 03 and 04, so the
    // joint and the new piece take 0D.
    r = cut(r.pieces[1], 160, plane_x(7.5f));
    ASSERT_EQ(r.count, 2);
    EXPECT_TRUE(said_since(from, "CUT line LI030000 into LI030000 and LI0D0000"));
    EXPECT_TRUE(exists("LP0D0000"));

    // Between I = 6 and I = 7 there is no middle: a cut at a new point names
    // as without a mask, a cut at a given point gives both pieces automatic names.
    from = mark();
    // This piece lies between LP030000 and LP0D0000, from x = 5 to 7.5. With no name left between
    // them, the first part keeps its name and the second falls back to an automatic one, which is
    // shorter than eight characters.
    const Cut s = cut(r.pieces[0], 160, plane_x(6.0f));
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(name_of(s.pieces[0]), "LI030000");
    EXPECT_LT(name_of(s.pieces[1]).size(), 8u);  // automatic
    // The given point brings its own name, so none is derived for it. Unlike the cut before,
    // neither part inherits, and LI0D0000 disappears from the model.
    const Cut t = cut(r.pieces[1], 120, point(8.5f, 0, 0));
    ASSERT_EQ(t.count, 2);
    EXPECT_NE(name_of(t.pieces[0]), "LI0D0000");
    EXPECT_NE(name_of(t.pieces[1]), "LI0D0000");
    EXPECT_FALSE(exists("LI0D0000"));

    // A name that does not fit the mask.
    const int seven = line(named_point("LP06000", 0, 5, 0), named_point("LP08000", 10, 5, 0), 4, "LI06000");
    const Cut u = cut(seven, 160, plane_x(5));
    ASSERT_EQ(u.count, 2);
    EXPECT_EQ(name_of(u.pieces[0]), "LI06000");
}

TEST_F(CutLines, SnapKeepsTheKindOfAnArcAndItsCentre) {
    // A value above 0 in word 248 turns snap on. It is set back to 0 right after the cut and ahead
    // of the ASSERT, so a failing check cannot leave it on for other cases.
    PUTR(248, 0.5f);
    const int c = point(0, 0, 0);
    const int a = point(10, 0, 0), b = point(0, 10, 0);
    const int arc = line(a, b, 4, "", 2, c);
    // The tool runs along x = y and meets the quarter circle at about (7.07, 7.07), hence the
    // checks for equal coordinates and a distance of 10 from the centre.
    const Cut r = cut(arc, 130, line(point(1, 1, 0), point(20, 20, 0)));
    PUTR(248, 0.0f);
    ASSERT_EQ(r.count, 2);
    const Vec x = at(ends(r.pieces[0])[1]);
    EXPECT_NEAR(x[0], x[1], 1e-3f);
    EXPECT_NEAR(std::hypot(x[0], x[1]), 10.0f, 1e-3f);
    std::vector<int> want = r.pieces;
    std::sort(want.begin(), want.end());
    // The centre must list both pieces and no longer the old arc, or its references would point at
    // a line that has been replaced.
    EXPECT_EQ(lines_of(c), want);
    for (const int piece : r.pieces) {
        int kind = 0, type = 0;
        GLINET(piece, kind, type);
        EXPECT_EQ(kind, 2);
    }
}

TEST_F(CutLines, SnapSharesTheLocalSpanOfALineInACylindricalSystem) {
    const std::array<float, 12> unit = kUnit;
    const int system = local_system(2);
    ASSERT_NE(system, NONE());
    int status = 0;
    const int p0 = point(10, 0, 0), p90 = point(0, 10, 0);
    // The quarter circle both ways round: the span's angle keeps its sign.
    struct Case {
        int from, to;
        float a1, a2, span;
    };
    for (const Case c : {Case{p0, p90, 0, 90, 45}, Case{p90, p0, 90, 0, -45}}) {
        // Local coordinates are radius, angle in degrees and height. Only the angle differs
        // between the ends, so the whole span is 90 or -90 and each half should hold 45 or -45.
        const std::array<float, 3> la{10, c.a1, 0}, lb{10, c.a2, 0};
        std::string lname(8, ' ');
        int lchar = 0, arc = NONE(), exist = 0;
        CRECLN(lname, 8, lchar, c.from, c.to, 0, 4, arc, exist, 2, la, lb, unit, system, status);
        ASSERT_NE(arc, NONE());
        PUTR(248, 0.5f);
        // The points (0, 0, 50), (1, 1, 50) and (0, 0, 51) define the plane x = y through the axis
        // of the system, which halves the angle.
        const int diagonal = shape(1, items({point(0, 0, 50), point(1, 1, 50), point(0, 0, 51)}), 0.0f);
        const Cut r = cut(arc, 160, diagonal);
        PUTR(248, 0.0f);
        ASSERT_EQ(r.count, 2) << c.span;
        for (std::size_t k = 0; k < 2; ++k) {
            int kind = 0, type = 0;
            GLINET(r.pieces[k], kind, type);
            EXPECT_EQ(kind, 6);
            std::array<float, 3> d{};
            int trn = NONE();
            GLINDR(r.pieces[k], d, trn, 0);
            EXPECT_EQ(trn, system);
            // Half a degree at radius 10 is about 0.09 of arc length, which leaves room for a
            // crossing that is found only to within the coordinate tolerance.
            EXPECT_NEAR(d[1], c.span, 0.5f) << c.span << " " << k;
            EXPECT_NEAR(d[0], 0.0f, 1e-3f);
        }
    }
}

TEST_F(CutLines, SnapKeepsAnAngleTheLineDoesNotTurnThroughNearZero) {
    const std::array<float, 12> unit = kUnit;
    const int system = local_system(3);
    ASSERT_NE(system, NONE());
    int status = 0;
    // Lines on a sphere of radius 10 along which one angle stays fixed, at
    // fixed values all round: the span of each piece holds 0 in that angle
    // whatever the rounding of the cut point's angle, and the two pieces
    // share the other angle's span.
    for (int step = 0; step < 12; ++step) {
        // Runs from 7 to 326 degrees in steps of 29, so that the fixed angle falls in every
        // quadrant, where a computed angle may come out with another sign or a full turn off.
        const float fixed = 7.0f + 29.0f * static_cast<float>(step);
        for (const int along : {1, 2}) {
            // Along the first angle the second stays at 10 to 65 degrees.
            const float second = 10.0f + 5.0f * static_cast<float>(step);
            using L = std::array<float, 3>;
            // ALONG is the index of the angle that changes, always from 20 to 80. In the first
            // round this gives (10, 20, 10) to (10, 80, 10), then (10, 7, 20) to (10, 7, 80).
            const L la = along == 1 ? L{10, 20, second} : L{10, fixed, 20};
            const L lb = along == 1 ? L{10, 80, second} : L{10, fixed, 80};
            std::array<float, 3> xa{}, xb{};
            // The system coincides with the global axes, so the converted coordinates can serve
            // directly as the end points of the line.
            SPHXYZ(la, xa);
            SPHXYZ(lb, xb);
            std::string lname(8, ' ');
            int lchar = 0, arc = NONE(), exist = 0;
            CRECLN(lname, 8, lchar, point(xa[0], xa[1], xa[2]), point(xb[0], xb[1], xb[2]), 0, 4, arc, exist, 3, la,
                   lb, unit, system, status);
            ASSERT_NE(arc, NONE());
            int kind = 0, type = 0;
            GLINET(arc, kind, type);
            ASSERT_EQ(kind, 7);
            int curve = NONE(), orient = 0;
            float t1 = 0.0f, t2 = 0.0f;
            GLINCV(arc, curve, orient, t1, t2);
            Vec middle{};
            // Evaluates the line's own curve halfway between its end parameters, so the tool point
            // lies on the line as stored, up to rounding, and is not passed over as being off it.
            BSPVAL(curve, 0.5f * (t1 + t2), 0, middle);
            PUTR(248, 0.5f);
            const Cut r = cut(arc, 120, point(middle[0], middle[1], middle[2]));
            PUTR(248, 0.0f);
            ASSERT_EQ(r.count, 2) << fixed << " " << along;
            const std::size_t still = along == 1 ? 2 : 1;
            const std::size_t turns = along == 1 ? 1 : 2;
            float total = 0.0f;
            for (std::size_t k = 0; k < 2; ++k) {
                std::array<float, 3> d{};
                int trn = NONE();
                GLINDR(r.pieces[k], d, trn, 0);
                EXPECT_NEAR(d[still], 0.0f, 0.01f) << fixed << " " << along << " " << k;
                EXPECT_GT(d[turns], 0.0f) << fixed << " " << along << " " << k;
                total += d[turns];
            }
            // The middle of the parameter range need not be the middle of the angle, so only the
            // sum of the two spans is fixed, 80 - 20 = 60, along with each being positive.
            EXPECT_NEAR(total, 60.0f, 0.01f) << fixed << " " << along;
        }
    }
}

TEST_F(CutLines, ASplineOfOneCubicSpanCrossedThreeTimesIsCutAtEveryCrossing) {
    const int a = point(0, 0, 0), b = point(10, 3, 0);
    const std::vector<int> pts{a, point(10, 1, 0), point(0, 2, 0), b};
    int array = NONE(), status = 0;
    NWPARR(230, array, 4, pts, status);
    // These are the points of the zigzag, now joined by one smooth cubic. At its ends x is 0 and
    // 10, which alone would suggest a single crossing, so the search has to look inside the span
    // to find all three.
    const int l = line(a, b, 8, "", 4, array, 4);
    ASSERT_NE(l, NONE());
    const Cut r = cut(l, 160, plane_x(5));
    ASSERT_EQ(r.count, 4);
    float last_y = -1.0f;
    for (std::size_t k = 0; k + 1 < r.pieces.size(); ++k) {
        const int joint = ends(r.pieces[k])[1];
        EXPECT_NEAR(at(joint)[0], 5.0f, 0.101f);
        EXPECT_GT(at(joint)[1], last_y);
        last_y = at(joint)[1];
    }
}

TEST_F(CutLines, AClosedBoundaryLineKeepsTheSurfaceOrientation) {
    // A triangle drawn as one polyline from A round to A bounds the surface alone.
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0);
    int array = NONE(), status = 0;
    NWPARR(230, array, 4, std::vector<int>{a, b, c, a}, status);
    const int loop = line(a, a, 6, "", 5, array, 4);
    ASSERT_NE(loop, NONE());
    const int s = surface_of({loop}, {a});
    const int p = point(5, 0, 0);
    const Cut r = cut(loop, 120, p);
    ASSERT_EQ(r.count, 2);
    const Boundary after = boundary(s);
    // Both pieces join the same two points, so end points alone cannot tell their order. They must
    // stand as A to P, then P round to A; swapped, the boundary would run the other way and turn
    // the surface over.
    EXPECT_EQ(after.lines, r.pieces);
    EXPECT_EQ(after.points, (std::vector<int>{a, p}));
    EXPECT_EQ(after.flags, (std::vector<int>{1, -1}));
}

TEST(CutLineHelpers, LocalCoordinatesOfAPoint) {
    // A system turned 90 degrees about z and moved to (1, 0, 0): its matrix
    // from global to local coordinates, by columns.
    const std::array<float, 12> a{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0};
    std::array<float, 4> p{1, 2, 3, 0};
    std::array<float, 3> r{};
    // The columns weighted by 1, 2 and 3 plus the shift (0, 1, 0) give the local point (2, 0, 3),
    // hence radius 2, angle 0 and height 3. The call also sets the fourth element of the point to
    // 1, which lets the shift take part.
    LCLCYL(r, a, p);
    EXPECT_FLOAT_EQ(p[3], 1.0f);
    EXPECT_NEAR(r[0], 2.0f, 1e-5f);
    EXPECT_NEAR(r[1], 0.0f, 1e-4f);
    EXPECT_NEAR(r[2], 3.0f, 1e-5f);
    // This point becomes (-2, 0, 0) locally: radius 2, first angle 180. The second angle is 0
    // because it is measured from the local xy plane and not from the z axis.
    std::array<float, 4> q{1, -2, 0, 0};
    LCLSPH(r, a, q);
    EXPECT_NEAR(r[0], 2.0f, 1e-5f);
    EXPECT_NEAR(r[1], 180.0f, 1e-3f);
    EXPECT_NEAR(r[2], 0.0f, 1e-4f);
}

}  // namespace
}  // namespace vantel
