// Tests of EXTRUDE: the copies the copy engine makes about a cylinder axis,
// the angles of a sweep, the step dialogue with its refusals and limits, and
// sweeps of points, lines and surfaces along a vector and about an axis.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/extrude.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/commands/transformations.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

class Extrude : public testing_support::TransformationsFixture {
protected:
    // A square surface NAME of side 10 in the plane x = X.
    static int square(const std::string& name, float x) {
        const std::array<int, 4> p{point("", x, 0, 0), point("", x, 10, 0), point("", x, 10, 10),
                                   point("", x, 0, 10)};
        std::array<int, 4> l{};
        for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), surface = NONE(), reused = 0, res = 0;
        MAKSUR(text, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
        return surface;
    }
    static Vec at(int ip) {
        Vec xyz{};
        GPNTCO(ip, xyz);
        return xyz;
    }
    // A cylindrical system about the global z axis.
    static int z_axis_system() {
        Matrix unit = kIdentity;
        std::string name(8, ' ');
        int nchar = 0, system = NONE(), number = 0, status = 0;
        CRETRN(name, 8, nchar, unit, system, number, 1, status);
        PTRNW1(system, 2);
        return system;
    }
    static std::vector<int> surface_lines(int surface) {
        int lines = NONE(), verts = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, lines, verts, marks, shape, ncorn, n);
        return geometry_words::array_items(lines, n);
    }
    static std::vector<int> body_faces(int body) {
        int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), n = 0;
        GBODSF(body, name, w6, w2, w3, surfaces, n);
        return geometry_words::array_items(surfaces, n);
    }
    // An arc about CENTRE from A to B, the shorter way round.
    static int arc(const std::string& name, int a, int b, int centre) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), made = NONE(), iw1 = 0, status = 0, ips = a, ipe = b;
        const std::array<int, 4> items{centre, NONE(), NONE(), NONE()};
        const Vec none{};
        CRELIN(text, 8, nchar, ips, ipe, items, 4, 0, 2, 4, made, iw1, status, none, none, kIdentity, NONE());
        return made;
    }
    int said(const std::string& text, std::size_t since) const {
        int n = 0;
        const std::vector<std::string> lines = log();
        for (std::size_t k = since; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) ++n;
        return n;
    }
    static void rotate(int type, int item, int system, float angle, int& copy, int& reused) {
        Matrix m = kIdentity;
        m[10] = angle;
        CPYITM(type, item, NONE(), m, 2, system, "", 0, 0, NONE(), copy, reused);
    }
};

TEST(ExtrudeAngles, SweepAnglesRunInTheStepsDirection) {
    struct Case {
        float d;
        bool same;
        float phi1, phi2;
        float start, end;
    };
    const Case cases[] = {
        {90, false, 0, 90, 0, 90},          // plain quarter turn
        {90, false, 300, 30, 300, 390},     // through 0: the end a turn higher
        {360, true, 45, 45, 45, 405},       // a point onto itself: a full turn
        {-90, false, 0, 270, 0, -90},       // negative from 0
        {-90, false, 90, 0, -270, -360},    // negative onto 0
        {-360, true, 45, 45, -315, -675},   // a full negative turn
        {-360, true, 0, 0, 0, -360},        // the same from 0 (not two turns)
        {90, true, 0, 0, 0, 0},             // a point on the axis stays
    };
    for (const Case& c : cases) {
        float a = c.phi1, b = c.phi2;
        sweep_angles(c.d, c.same, a, b);
        EXPECT_FLOAT_EQ(a, c.start) << c.d << " " << c.phi1 << " " << c.phi2;
        EXPECT_FLOAT_EQ(b, c.end) << c.d << " " << c.phi1 << " " << c.phi2;
    }
}

TEST_F(Extrude, CopiesAboutTheAxisOfACylindricalSystem) {
    const int system = z_axis_system();
    ASSERT_NE(system, NONE());
    const int a = point("A", 10, 0, 2), b = point("B", 20, 0, 2);
    const int l = line("L", a, b);
    int copy = NONE(), reused = 0;
    rotate(130, l, system, 90, copy, reused);
    ASSERT_NE(copy, NONE());
    EXPECT_EQ(reused, 0);
    int s = NONE(), e = NONE();
    GEPLIN(copy, s, e);
    const Vec ps = at(s), pe = at(e);
    EXPECT_NEAR(ps[0], 0.0f, 1e-4f);
    EXPECT_NEAR(std::min(ps[1], pe[1]), 10.0f, 1e-4f);
    EXPECT_NEAR(std::max(ps[1], pe[1]), 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ps[2], 2.0f);
    // A whole turn lands on the line itself.
    rotate(130, l, system, 360, copy, reused);
    EXPECT_EQ(copy, l);
    EXPECT_EQ(reused, 1);
    // A point on the axis is its own copy.
    const int c = point("C", 0, 0, 7);
    rotate(120, c, system, 45, copy, reused);
    EXPECT_EQ(copy, c);
    // An arc about the axis: its copy is the arc a quarter further on, in the
    // same system turned with it.
    const std::array<float, 3> la{10, 0, 2}, lb{10, 90, 2};
    std::string name(8, ' ');
    int nchar = 0, arc = NONE(), exist = 0, status = 0;
    const int q = point("Q", 0, 10, 2);
    CRECLN(name, 8, nchar, a, q, 0, 4, arc, exist, 2, la, lb, kIdentity, system, status);
    ASSERT_NE(arc, NONE());
    rotate(130, arc, system, 90, copy, reused);
    ASSERT_NE(copy, NONE());
    int kind = 0, type = 0;
    GLINET(copy, kind, type);
    EXPECT_EQ(kind, 6);
    GEPLIN(copy, s, e);
    const Vec q1 = at(s), q2 = at(e);
    EXPECT_NEAR(std::min(q1[0], q2[0]), -10.0f, 1e-3f);
    EXPECT_NEAR(std::max(q1[1], q2[1]), 10.0f, 1e-3f);
    EXPECT_EQ(item_stack_depth(0) + item_stack_depth(1) + item_stack_depth(2), 0);
}

TEST_F(Extrude, StepsSurfacesIntoStackedBodies) {
    square("SQ", 0);
    PUTI(189, 0);
    input({"END SQ E GLOBAL 3 REPEAT 3 10 0 0 SURFACE-TO-BODY"});
    COMEXT();
    EXPECT_EQ(count(150), 3);
    EXPECT_EQ(count(120), 16);
    EXPECT_EQ(count(130), 4 * 4 + 3 * 4);
    EXPECT_EQ(count(140), 4 + 3 * 4);
    std::vector<std::vector<int>> bodies;
    int b = NONE();
    for (FSTBOD(b); b != NONE(); NXTBOD(b, b)) {
        bodies.push_back(body_faces(b));
        EXPECT_EQ(bodies.back().size(), 6u);
    }
    ASSERT_EQ(bodies.size(), 3u);
    // Consecutive bodies share the copied surface between them.
    for (std::size_t k = 0; k + 1 < bodies.size(); ++k) {
        int shared = 0;
        for (const int f : bodies[k])
            for (const int g : bodies[k + 1]) shared += f == g ? 1 : 0;
        EXPECT_EQ(shared, 1) << k;
    }
    // Everything put back: setting 189, the stacks; messages are heard again.
    EXPECT_EQ(GETI(189), 0);
    EXPECT_EQ(item_stack_depth(0) + item_stack_depth(1) + item_stack_depth(2), 0);
    const std::size_t since = log().size();
    MSGPUT("HEARD AGAIN");
    MSGUSE(0);
    EXPECT_EQ(said("HEARD AGAIN", since), 1);
}

TEST_F(Extrude, NothingOfTheKindToExtrude) {
    // A surface selected for POINT-TO-LINE: said at every step, nothing made.
    const int s = square("SQ", 0);
    const int lines = count(130);
    std::size_t since = log().size();
    input({"END SQ E GLOBAL 2 REPEAT 2 1 0 0 POINT-TO-LINE"});
    COMEXT();
    EXPECT_EQ(said("No selected points to extrude", since), 2);
    EXPECT_EQ(count(130), lines);
    // Surfaces of unequal side counts make no body.
    const std::array<int, 3> t{point("", 0, 0, 20), point("", 0, 10, 20), point("", 0, 0, 30)};
    std::array<int, 4> l{NONE(), NONE(), NONE(), NONE()}, p{NONE(), NONE(), NONE(), NONE()};
    for (std::size_t k = 0; k < 3; ++k) {
        l[k] = line("", t[k], t[(k + 1) % 3]);
        p[k] = t[k];
    }
    std::string name(8, ' ');
    int nchar = 0, triangle = NONE(), reused = 0, res = 0;
    MAKSUR(name, 8, nchar, l, p, NONE(), 0, triangle, reused, res, NONE());
    ASSERT_NE(triangle, NONE());
    since = log().size();
    int body = 0;
    EXTBOD(s, triangle, body, 1, NONE(), kIdentity, Vec{0, 0, 20}, 0.0f);
    EXPECT_EQ(body, NONE());
    EXPECT_EQ(said("NUMBER OF LINES ON TOP SURFACE MUST EQUAL NUMBER OF LINES", since), 1);
    EXPECT_EQ(count(150), 0);
}

TEST_F(Extrude, StepDialogueLimitsAndRefusals) {
    point("P1", 0, 0, 0);
    const int lines = count(130);
    // 0 steps: nothing, silently.
    std::size_t since = log().size();
    input({"END P1 E GLOBAL 0"});
    COMEXT();
    EXPECT_EQ(count(130), lines);
    // 10001 steps are refused and asked again; a REPEAT above the steps still
    // open is cut to them, reported once.
    since = log().size();
    input({"END P1 E GLOBAL 10001", "3 1 0 0 REPEAT 5 1 0 0 POINT-TO-LINE"});
    COMEXT();
    EXPECT_EQ(said("ILLEGAL INPUT VALUE", since), 1);
    EXPECT_EQ(said("SUPERFLOUS VALUES IGNORED", since), 1);
    EXPECT_EQ(count(130), lines + 3);
    int near = NONE(), aux = 0;
    FNDPNT(Vec{3, 0, 0}, near, aux);
    EXPECT_NE(near, NONE());
    // END at the first read ends; END later repeats the step last given.
    input({"END P1 E GLOBAL 4 END"});
    COMEXT();
    EXPECT_EQ(count(130), lines + 3);
    input({"END P1 E GLOBAL 4 0 2 0 END POINT-TO-LINE"});
    COMEXT();
    EXPECT_EQ(count(130), lines + 7);
    FNDPNT(Vec{0, 8, 0}, near, aux);
    EXPECT_NE(near, NONE());
    // Nothing selected to extrude or copy: the command ends at once.
    input({"END END GLOBAL"});
    COMEXT();
    EXPECT_EQ(count(130), lines + 7);
}

TEST_F(Extrude, CylindricalAngleChecks) {
    point("P1", 0, 0, 0);
    point("P2", 10, 0, 0);
    const int points = count(120), lines = count(130);
    struct Case {
        const char* steps;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"4 100 100 100 100",
         {"Max allowed extruding angle is 360 degrees.", "400.0", "Command ignored."}},
        {"4 -100 -100 -100 -100", {"Max allowed extruding angle is -360 degrees.", "-400.0", "Command ignored."}},
        {"3 90 90 -90", {"Previous PHI value was positive.", "Extruding is only allowed in positive PHI direction"}},
        {"2 -90 10", {"Previous PHI value was negative.", "Extruding is only allowed in negative PHI direction"}},
        {"1 400", {"Max allowed extrude angle is 360 degrees."}},
        {"2 0 0", {"Given extruding angle is 0 degrees.", "Command ignored."}},
    };
    for (const Case& c : cases) {
        const std::size_t since = log().size();
        input({std::string("P2 C P1 E CYLINDRICAL 0 0 0 0 0 1 1 0 0 ") + c.steps + " POINT-TO-LINE"});
        COMEXT();
        for (const std::string& text : c.texts) EXPECT_EQ(said(text, since), 1) << c.steps << ": " << text;
        EXPECT_EQ(count(130), lines) << c.steps;
    }
    // One system made for the sweeps (found again each time), named
    // automatically: no name pattern has been set.
    EXPECT_EQ(count(120), points);
    EXPECT_EQ(count(70), 1);
    EXPECT_NE(find("TR0"), NONE());
}

TEST_F(Extrude, AWholeTurnInManySmallStepsIsAllowed) {
    // 50 steps of 7.2 and 100 of 3.6 degrees add up to 360 (the sums of the
    // values as given pass it by the rounding of each): each closes a ring
    // of lines back onto the point it started from (no new point at the
    // last step).
    point("P2", 10, 0, 0);
    point("P3", 20, 0, 0);
    for (const int n : {50, 100}) {
        const int lines = count(130), points = count(120);
        const std::size_t since = log().size();
        const std::string steps = n == 50 ? "P2 50 REPEAT 50 7.2" : "P3 100 REPEAT 100 3.6";
        input({"END " + steps.substr(0, 2) + " E CYLINDRICAL 0 0 0 0 0 1 1 0 0 " + steps.substr(3) + " POINT-TO-LINE"});
        COMEXT();
        EXPECT_EQ(said("Command ignored.", since), 0) << steps;
        EXPECT_EQ(count(130) - lines, n) << steps;
        EXPECT_EQ(count(120) - points, n - 1) << steps;
    }
    // A total past the turn by more than the rounding of the values given is still refused.
    const std::size_t since = log().size();
    input({"END P2 E CYLINDRICAL 0 0 0 0 0 1 1 0 0 50 REPEAT 50 7.201 POINT-TO-LINE"});
    COMEXT();
    EXPECT_EQ(said("Command ignored.", since), 1);
}

TEST_F(Extrude, LinesSweptAboutAnAxis) {
    const int a = point("A", 10, 0, 0), b = point("B", 10, 0, 5);
    const int l = line("L", a, b);
    // One whole turn: the copy is the line itself, its ends joined by full circles.
    input({"END L E CYLINDRICAL 0 0 0 0 0 1 1 0 0 1 360 LINE-TO-SURFACE"});
    COMEXT();
    ASSERT_EQ(count(140), 1);
    int surface = NONE();
    FSTSUR(surface);
    const std::vector<int> sides = surface_lines(surface);
    ASSERT_EQ(sides.size(), 4u);
    int circles = 0;
    for (const int side : sides) {
        int s = NONE(), e = NONE();
        GEPLIN(side, s, e);
        if (side != l) {
            EXPECT_EQ(s, e);
            ++circles;
        }
    }
    EXPECT_EQ(circles, 2);
    // A line from the axis: a three-sided surface, no line at the axis end.
    const int c = point("C", 0, 0, 20), d = point("D", 10, 0, 20);
    line("M", c, d);
    input({"END M E CYLINDRICAL 0 0 0 0 0 1 1 0 0 1 90 LINE-TO-SURFACE"});
    COMEXT();
    ASSERT_EQ(count(140), 2);
    NXTSUR(surface, surface);
    ASSERT_NE(surface, NONE());
    EXPECT_EQ(surface_lines(surface).size(), 3u);
}

TEST_F(Extrude, SurfacesSweptAboutAnAxisIntoBodies) {
    // A square with one side on the axis: each cell loses the face on the
    // axis and its two side faces at the axis have three sides.
    const std::array<int, 4> p{point("PE", 0, 0, 0), point("PA", 10, 0, 0), point("PD", 10, 0, 10),
                               point("PF", 0, 0, 10)};
    std::array<int, 4> l{};
    for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
    std::string name = "S2      ";
    int nchar = 2, surface = NONE(), reused = 0, res = 0;
    MAKSUR(name, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
    ASSERT_NE(surface, NONE());
    input({"END S2 Y CYLINDRICAL 0 0 0 0 0 1 1 0 0 2 REPEAT 2 -45 SURFACE-TO-BODY"});
    COMEXT();
    EXPECT_EQ(count(120), 4 + 4);
    EXPECT_EQ(count(150), 2);
    int body = NONE();
    for (FSTBOD(body); body != NONE(); NXTBOD(body, body)) {
        const std::vector<int> faces = body_faces(body);
        ASSERT_EQ(faces.size(), 5u);
        int three = 0;
        for (const int f : faces) three += surface_lines(f).size() == 3 ? 1 : 0;
        EXPECT_EQ(three, 2);
    }
    // A whole turn in one step: bodies that cannot be meshed, said before they are made.
    const std::size_t since = log().size();
    input({"END S2 Z CYLINDRICAL 0 0 0 0 0 1 1 0 0 1 360 SURFACE-TO-BODY"});
    COMEXT();
    EXPECT_EQ(said("The 360-degree bodies created are not meshable.", since), 1);
    EXPECT_EQ(said("To create meshable bodies use smaller PHI-angles.", since), 1);
}

TEST_F(Extrude, NeighbourCellsAboutAnAxisShareTheirSideFace) {
    // Two squares side by side in the xz plane, sharing the line at x = 20,
    // swept about the z axis: each pair of neighbouring bodies shares the
    // face swept by that line, as a sweep along a vector does.
    const std::array<int, 6> p{point("", 10, 0, 0), point("", 20, 0, 0), point("", 30, 0, 0),
                               point("", 30, 0, 10), point("", 20, 0, 10), point("", 10, 0, 10)};
    const int shared = line("", p[1], p[4]);
    const auto quad = [&](const std::string& name, std::array<int, 4> corners, std::array<int, 4> sides) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), surface = NONE(), reused = 0, res = 0;
        MAKSUR(text, 8, nchar, sides, corners, NONE(), 0, surface, reused, res, NONE());
        return surface;
    };
    ASSERT_NE(quad("QA", {p[0], p[1], p[4], p[5]}, {line("", p[0], p[1]), shared, line("", p[4], p[5]),
                                                     line("", p[5], p[0])}),
              NONE());
    ASSERT_NE(quad("QB", {p[1], p[2], p[3], p[4]}, {line("", p[1], p[2]), line("", p[2], p[3]),
                                                     line("", p[3], p[4]), shared}),
              NONE());
    input({"END Q* E CYLINDRICAL 0 0 0 0 0 1 1 0 0 2 REPEAT 2 45 SURFACE-TO-BODY"});
    COMEXT();
    // The squares, their two copies, and per step one face for each of the seven lines.
    EXPECT_EQ(count(150), 4);
    EXPECT_EQ(count(140), 2 + 2 * 2 + 2 * 7);
    std::vector<std::vector<int>> bodies;
    int b = NONE();
    for (FSTBOD(b); b != NONE(); NXTBOD(b, b)) bodies.push_back(body_faces(b));
    ASSERT_EQ(bodies.size(), 4u);
    int pairs = 0;  // neighbours in one step: one face in common
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i].size(), 6u) << i;
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            int common = 0;
            for (const int f : bodies[i])
                for (const int g : bodies[j]) common += f == g ? 1 : 0;
            EXPECT_LE(common, 1) << i << " " << j;
            pairs += common;
        }
    }
    // Two neighbours across the shared line in each step, two pairs stacked across the step.
    EXPECT_EQ(pairs, 4);
}

TEST_F(Extrude, SurfacesSweptByArcsKnowTheirCylinder) {
    const int c = point("C", 0, 0, 0);
    const int quarter = arc("Q", point("A", 10, 0, 0), point("B", 0, 10, 0), c);
    ASSERT_NE(quarter, NONE());
    // Along the arc's axis the swept surface is a cylinder: it gets a system
    // of kind word 0 whose z axis is the axis, at the centre of the arc's
    // copy; the system of a second surface there is found again.
    const int d0 = point("D0", 0, 0, 10);
    const int second = arc("Q2", point("A2", 10, 0, 10), point("B2", 0, 10, 10), d0);
    ASSERT_NE(second, NONE());
    for (const char* sweep : {"END Q E GLOBAL 1 0 0 5 LINE-TO-SURFACE", "END Q2 F GLOBAL 1 0 0 -5 LINE-TO-SURFACE"}) {
        input({sweep});
        COMEXT();
    }
    ASSERT_EQ(count(140), 2);
    EXPECT_EQ(count(70), 1);
    std::vector<int> systems;
    int surface = NONE();
    for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) {
        int system = NONE();
        GSURIP(surface, 3, system);
        systems.push_back(system);
    }
    ASSERT_NE(systems[0], NONE());
    EXPECT_EQ(systems[1], systems[0]);
    int kind = -1, number = 0;
    GTRNW1(systems[0], kind);
    EXPECT_EQ(kind, 0);
    Matrix m{};
    GTRNMX(systems[0], number, m);
    Vec origin{}, tip{};
    TRFPNT(Vec{0, 0, 0}, m, 0, 0, origin);
    TRFPNT(Vec{0, 0, 1}, m, 0, 0, tip);
    EXPECT_NEAR(std::fabs(tip[2] - origin[2]), 1.0f, 1e-5f);
    // Across the axis the surface is no cylinder: no system.
    input({"END Q G GLOBAL 1 3 0 0 LINE-TO-SURFACE"});
    COMEXT();
    ASSERT_EQ(count(140), 3);
    int last = NONE();
    for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) last = surface;
    int system = 0;
    GSURIP(last, 3, system);
    EXPECT_EQ(system, NONE());
    // Swept about a cylinder axis, a surface of a curved line is meshed by method 3.
    const int d = point("D", 20, 0, 0);
    const int upright = arc("U", point("E", 25, 0, 0), point("F", 20, 0, 5), d);
    ASSERT_NE(upright, NONE());
    input({"END U H CYLINDRICAL 0 0 0 0 0 1 1 0 0 1 90 LINE-TO-SURFACE"});
    COMEXT();
    ASSERT_EQ(count(140), 4);
    for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) last = surface;
    EXPECT_EQ(geometry_words::get_word(140, last, geometry_words::kSurfaceBound, geometry_words::kSurfaceMeshMethod), 3);
}

TEST_F(Extrude, CornerArcsSweptAlongTheirAxis) {
    // A quarter arc about the z axis in a cylindrical system, with the mark
    // the corner commands put on their arcs.
    const int system = z_axis_system();
    const int a = point("A", 10, 0, 0), b = point("B", 0, 10, 0);
    const std::array<float, 3> la{10, 0, 0}, lb{10, 90, 0};
    std::string name = "K       ";
    int nchar = 1, arc = NONE(), exist = 0, status = 0;
    CRECLN(name, 8, nchar, a, b, 0, 4, arc, exist, 2, la, lb, kIdentity, system, status);
    ASSERT_NE(arc, NONE());
    mark_corner_arc(arc, 1);
    // The arc's own system serves when the step runs along its z axis.
    int found = NONE();
    SWPCSY(arc, Vec{0, 0, -3}, found);
    EXPECT_EQ(found, system);
    SWPCSY(arc, Vec{3, 0, 0}, found);
    EXPECT_EQ(found, NONE());
    // Swept, its copy keeps the mark but has no system of its own: the
    // surface's system is centred on the arc found from the copy's curve.
    input({"END K E GLOBAL 1 0 0 5 LINE-TO-SURFACE"});
    COMEXT();
    ASSERT_EQ(count(140), 1);
    int surface = NONE();
    FSTSUR(surface);
    int swept = NONE();
    GSURIP(surface, 3, swept);
    ASSERT_NE(swept, NONE());
    ASSERT_NE(swept, system);
    Matrix m{};
    int number = 0;
    GTRNMX(swept, number, m);
    Vec origin{}, tip{};
    TRFPNT(Vec{0, 0, 0}, m, 0, 0, origin);
    TRFPNT(Vec{0, 0, 1}, m, 0, 0, tip);
    EXPECT_NEAR(origin[0], 0.0f, 1e-3f);
    EXPECT_NEAR(origin[1], 0.0f, 1e-3f);
    EXPECT_NEAR(origin[2], 5.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(tip[2] - origin[2]), 1.0f, 1e-4f);
}

TEST_F(Extrude, PrefixesNameTheCopiesAndTheJoiningItems) {
    point("P1", 0, 0, 0);
    point("P2", 0, 5, 0);
    const int on = prefix_name_switch();
    input({"P2 C P1 E GLOBAL 2 REPEAT 2 10 0 0 POINT-TO-LINE"});
    COMEXT();
    // The copies of the front and of the COPY selection take the COPY prefix,
    // the joining lines the EXTRUDE prefix, each numbered with its step.
    for (const char* name : {"CP11", "CP12", "CP21", "CP22", "EL11", "EL21"}) EXPECT_NE(find(name), NONE()) << name;
    int near = NONE(), aux = 0;
    FNDPNT(Vec{20, 5, 0}, near, aux);
    EXPECT_NE(near, NONE());
    EXPECT_EQ(count(130), 2);
    // The naming state is as it was.
    EXPECT_EQ(prefix_name_switch(), on);
    EXPECT_EQ(prefix_name_number(), 0);
    EXPECT_EQ(name_prefix_length(), 0);
}

}  // namespace
}  // namespace vantel
