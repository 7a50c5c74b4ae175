/*
 * Checks how surfaces are turned: reversing a boundary flips the normal, and the commands that
 * orient surfaces by a direction or a fixed point reverse those facing the wrong way. Named points
 * are made first, because a surface is defined through COMSUR from a line of text that refers to
 * them by name. A command reads its answers from the queued input, so input has to be set before
 * each call. Results are then read from the stored record, through its vertex list and the normal
 * computed by NRMSUR, and not from anything the command returns.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

class SurfaceOrientation : public testing_support::NamesFixture {
protected:
    // The defaults come first, because the tolerance and the name counters set after them would
    // otherwise be overwritten.
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1F);
        for (int k = 1; k <= 4; ++k) CNMPUT(k, k == 1 ? "PO" : k == 2 ? "LI" : k == 3 ? "SU" : "BO", 2, 0);
    }
    void TearDown() override {
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    // Unlike an automatic name, the given one is needed here: the command input refers to points
    // by it.
    static int point(const std::string& text, float x, float y, float z) {
        std::string name = text;
        name.resize(8, ' ');
        int nchar = static_cast<int>(text.size()), ip = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, Vec{x, y, z}, 1, ip, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ip;
    }
    // Surface NAME through the named points, in order.
    int surface(const std::string& name, const std::vector<std::string>& points) {
        // For S1 this gives "S1 A B C D END": the inner END closes the point list, and the second
        // input line answers the request for a further surface name.
        std::string line = name;
        for (const std::string& p : points) line += " " + p;
        input({line + " END", "END"});
        COMSUR(1);
        return named(name);
    }
    static int named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip;
    }
    static std::vector<int> vertices(int s) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(s, lines, points, marks, shape, ncorn, n);
        return geometry_words::array_items(points, n);
    }
    // NRMSUR works at a vertex; on the flat squares used here the first one serves as well as
    // another.
    static Vec normal(int s) {
        Vec n{};
        NRMSUR(s, vertices(s).front(), n);
        return n;
    }
    static void expect_near(const Vec& a, const Vec& b) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5F) << i;
    }

    // A unit square counterclockwise seen from +Z, so the order A, B, C, D gives the normal (0, 0,
    // 1) by the right-hand rule.
    void square_points() {
        a = point("A", 0, 0, 0);
        b = point("B", 1, 0, 0);
        c = point("C", 1, 1, 0);
        d = point("D", 0, 1, 0);
    }
    int a = NONE(), b = NONE(), c = NONE(), d = NONE();
};

TEST_F(SurfaceOrientation, ReversingTheBoundaryFlipsTheNormal) {
    square_points();
    const int s = surface("S1", {"A", "B", "C", "D"});
    ASSERT_NE(s, NONE());
    EXPECT_EQ(vertices(s), (std::vector<int>{a, b, c, d}));
    expect_near(normal(s), {0, 0, 1});
    // The first vertex keeps its place and the others are reversed behind it: A, B, C, D becomes
    // A, D, C, B.
    REVSUR(s);
    EXPECT_EQ(vertices(s), (std::vector<int>{a, d, c, b}));
    expect_near(normal(s), {0, 0, -1});
    // The lines run in reverse order: the line into vertex 1 is now the first.
    int ncorn = 0, nlin = 0, marks = NONE(), points = NONE(), lines = NONE(), w31 = 0, iname = NONE();
    GSURNO(s, ncorn, nlin, marks, points, lines, w31, iname);
    EXPECT_EQ(nlin, 4);
    const std::vector<int> l = geometry_words::array_items(lines, nlin);
    int ips = NONE(), ipe = NONE();
    GEPLIN(l[0], ips, ipe);
    // The line record has a direction of its own that the reversal need not touch, so either order
    // of its ends is accepted.
    EXPECT_TRUE((ips == a && ipe == d) || (ips == d && ipe == a));
}

TEST_F(SurfaceOrientation, AnglesAtVerticesAndPointsAlongADirection) {
    square_points();
    const int s = surface("S1", {"A", "B", "C", "D"});
    float angle = 0.0F;
    int flag = 0;
    CRNNRM(s, b, angle, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(angle, 90.0F, 1e-3F);
    const int elsewhere = point("P9", 5, 5, 5);
    // A point that is no vertex of the surface is reported by flag -1.
    CRNNRM(s, elsewhere, angle, flag);
    EXPECT_EQ(flag, -1);

    const std::array<float, 3> from{0, 0, 0}, to{3, 4, 0};
    std::array<float, 3> p{9, 9, 9};
    // From and to are 5 apart and 10 is asked, so the result lies beyond the second point: (3, 4)
    // / 5 * 10 = (6, 8).
    PTOWRD(from, to, 3, 10.0F, p, flag);
    EXPECT_EQ(flag, 0);
    expect_near(p, {6, 8, 0});
    p = {9, 9, 9};
    // Two equal points give no direction: flag 1, and the nines show that the output was not
    // written.
    PTOWRD(from, from, 3, 10.0F, p, flag);
    EXPECT_EQ(flag, 1);
    expect_near(p, {9, 9, 9});  // untouched
}

TEST_F(SurfaceOrientation, NormalOfSurfaceReversesOnlySurfacesFacingAway) {
    square_points();
    const int up = surface("S1", {"A", "B", "C", "D"});
    point("P5", 2, 0, 0);
    point("P6", 3, 0, 0);
    point("P7", 3, 1, 0);
    point("P8", 2, 1, 0);
    // The square at x = 2 to 3 is given clockwise, so it starts with its normal along -Z.
    const int down = surface("S2", {"P5", "P8", "P7", "P6"});
    ASSERT_NE(down, NONE());
    expect_near(normal(down), {0, 0, -1});
    input({"+Z-GLOBAL-INFINITY", "(", "S1", "S2", ")"});
    // S1 already faces +Z and must be left alone; a command that reversed every listed surface
    // would fail here.
    CHANRS();
    expect_near(normal(up), {0, 0, 1});
    expect_near(normal(down), {0, 0, 1});

    // FROM-FIXED-POINT above the surfaces turns both normals away from it.
    input({"FROM-FIXED-POINT", "0.5", "0.5", "10", "(", "S1", "S2", ")"});
    CHANRS();
    expect_near(normal(up), {0, 0, -1});
    expect_near(normal(down), {0, 0, -1});

    // CHANGE ROTATION-OF-SURFACE reverses whatever the normal.
    input({"S1"});
    CHAROS();
    expect_near(normal(up), {0, 0, 1});
}

TEST_F(SurfaceOrientation, AZeroGuidingDirectionIsAskedAgain) {
    square_points();
    const int s = surface("S1", {"A", "B", "C", "D"});
    // The first three zeros are the refused direction. The next three numbers answer the repeated
    // question with (0, 0, -1), and S1 is then reversed to follow it.
    input({"GUIDING-POINT-DIRECTION", "0", "0", "0", "0", "0", "-1", "S1"});
    CHANRS();
    EXPECT_TRUE(log_holds("INCORRECT GUIDING DIRECTION"));
    expect_near(normal(s), {0, 0, -1});
}

}  // namespace
}  // namespace vantel
