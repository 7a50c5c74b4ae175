// Tests of DEFINE POINT and CHANGE POINT: the coordinate dialogue and its
// replay, the three-shape intersection point and spherical coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/point_commands.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "support/text.h"

namespace vantel {
namespace {

using Vec3 = std::array<float, 3>;

// The index in the message tells which of the three coordinates is off.
void expect_near(const Vec3& got, const Vec3& want, const std::string& what, float eps = 1.0e-4f) {
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], eps) << what << " [" << k << "]";
}

// The triples are R, PHI, THETA, with THETA measured up from the x-y plane. On the z axis and at
// the origin PHI is 0, and PHI runs on to 270 instead of turning negative. Each row is checked in
// both directions.
TEST(SphericalCoordinates, TableOfPositions) {
    struct Case {
        Vec3 xyz;
        Vec3 spherical;
    };
    for (const Case& c : {Case{{0, 0, 5}, {5, 0, 90}}, Case{{0, 0, -3}, {3, 0, -90}}, Case{{1, 0, 0}, {1, 0, 0}},
                          Case{{0, -2, 0}, {2, 270, 0}}, Case{{0, 0, 0}, {0, 0, 0}},
                          Case{{1, 1, std::sqrt(2.0f)}, {2, 45, 45}}}) {
        Vec3 s{};
        XYZSPH(c.xyz, s);
        expect_near(s, c.spherical, "XYZSPH");
        Vec3 back{};
        SPHXYZ(c.spherical, back);
        expect_near(back, c.xyz, "SPHXYZ");
    }
    Vec3 p{};
    SPHXYZ(Vec3{2, 90, 0}, p);
    expect_near(p, {0, 2, 0}, "R 2, PHI 90", 1.0e-6f);
}

// Points, systems and shapes are made directly through the record routines, while the commands and
// the dialogue read prepared input lines.
class PointCommands : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        CNMPUT(1, "PO", 2, 0);
        // The point commands remember the last position from one call to the next, so it is
        // cleared before and after each test.
        reset_point_commands();
    }
    void TearDown() override {
        reset_point_commands();
        // This leaves the extents empty, with the low limits at 1.0E10 and the high ones at
        // -1.0E10, so that points of one test do not widen the box seen by the next.
        for (int k = 203; k <= 205; ++k) PUTR(k, 1.0e10f);
        for (int k = 206; k <= 208; ++k) PUTR(k, -1.0e10f);
        NamesFixture::TearDown();
    }

    static int point(const std::string& name, Vec3 xyz) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = -99;
        CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        // A point that falls on an earlier one would be answered with that one, so the set-up
        // points must lie apart.
        EXPECT_EQ(existed, 0) << name;
        return ipnt;
    }
    static int find(const std::string& name, int type = 120) {
        int ip = NONE(), t = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, t);
        // A name that belongs to an item of another type counts as not found.
        return t == type ? ip : NONE();
    }
    static Vec3 at(const std::string& name) {
        Vec3 p{};
        GPNTCO(find(name), p);
        return p;
    }
    static int count_points() {
        int n = 0;
        ANTDAT(120, n);
        return n;
    }
    // A named local system: rotation R (by columns) and origin O, of KIND.
    static int system(const std::string& name, int kind, Vec3 origin, int number) {
        // The rotation is the unit matrix, so a system made here is only shifted to the origin
        // given. The name is tied to type 70, which lets find(name, 70) return it.
        std::array<float, 12> t{1, 0, 0, 0, 1, 0, 0, 0, 1, origin[0], origin[1], origin[2]};
        int trn = NONE(), status = -99;
        NEWTRN(number, t, trn, status);
        EXPECT_EQ(status, 0);
        PTRNW1(trn, kind);
        int iname = NONE(), flag = 0;
        NEWNAM(name, static_cast<int>(name.size()), iname, flag, status);
        PNAMP(iname, 70, trn);
        return trn;
    }
    // A shape of KIND with the parameters P (P1..P10).
    static int shape(int kind, std::array<float, 10> p) {
        int status = -99;
        const int s = NEWDAT(160, 26, status);
        EXPECT_EQ(status, 0);
        set_word(160, s, 1, kind);
        // P1 goes to word 16 and P10 to word 25. The record is filled without defining points, so
        // the parameters must already describe the geometry.
        for (int k = 0; k < 10; ++k) set_real(160, s, 16 + k, p[static_cast<std::size_t>(k)]);
        return s;
    }

    // The position and both recorded lists of one dialogue. The integers hold edit codes and
    // pointers and end with -1; the reals hold the numbers that go with them, in the same order.
    struct Read {
        Vec3 xyz;
        int status = -99;
        int status2 = -99;
        std::vector<int> iedit;
        std::vector<float> redit;
    };
    Read dialogue(const std::string& line, Vec3 start, const std::string& next = "") {
        // The second line is given only where the dialogue is expected to refuse a value and ask
        // for it again.
        if (next.empty()) input({line});
        else input({line, next});
        Read r;
        // The start matters twice: relative edits build on it, and END gives it back unchanged.
        r.xyz = start;
        RDPNTC(r.xyz, r.status, -111, -202, r.iedit, r.redit, r.status2);
        return r;
    }
};

TEST_F(PointCommands, DialogueBuildsThePositionStepByStep) {
    point("P1", {1, 2, 3});
    point("P2", {3, 6, 9});
    system("CYL", 2, {0, 0, 0}, 1);
    system("CYLX", 2, {10, 0, 0}, 2);
    system("SPH", 3, {0, 0, 0}, 3);
    system("PLAIN", 1, {5, 5, 5}, 4);
    struct Case {
        const char* line;
        Vec3 start;
        Vec3 result;
        int status;
    };
    // Edits act one after another. In CYLX, (11, 0, 0) has radius 1 and angle 0; DPHI 90 leads to
    // (10, 1, 0) and DR 1 then to (10, 2, 0). A factor of 2 goes beyond P2: 1 + 2 * (3 - 1) = 5 in
    // x. PLAIN is of kind 1, so X 3 stays a global coordinate in spite of its origin at 5.
    const std::vector<Case> cases{
        {"4 5 6", {0, 0, 0}, {4, 5, 6}, 0},
        {"END", {7, 7, 7}, {7, 7, 7}, 1},
        {"< X 5 DY 2 >", {1, 1, 1}, {5, 3, 1}, 0},
        {"< P1 DZ -1 >", {0, 0, 0}, {1, 2, 2}, 0},
        {"< POINT-INTERPOLATION P1 P2 0 >", {0, 0, 0}, {1, 2, 3}, 0},
        {"< POINT-INTERPOLATION P1 P2 1 >", {0, 0, 0}, {3, 6, 9}, 0},
        {"< POINT-INTERPOLATION P1 P2 2 >", {0, 0, 0}, {5, 10, 15}, 0},
        {"< USE-LOCAL-COORDINATE-SYSTEM CYL DPHI 90 >", {1, 0, 4}, {0, 1, 4}, 0},
        {"< USE-LOCAL-COORDINATE-SYSTEM CYLX DPHI 90 DR 1 >", {11, 0, 0}, {10, 2, 0}, 0},
        {"< USE-LOCAL-COORDINATE-SYSTEM SPH DTHETA 90 >", {2, 0, 0}, {0, 0, 2}, 0},
        {"< USE-LOCAL-COORDINATE-SYSTEM CYL USE-LOCAL-COORDINATE-SYSTEM GLOBAL DX 1 >", {1, 0, 0}, {2, 0, 0}, 0},
        {"< USE-LOCAL-COORDINATE-SYSTEM PLAIN X 3 >", {1, 1, 1}, {3, 1, 1}, 0},
        {"< MOVE-BY-TRANSFORMATION PLAIN >", {1, 1, 1}, {6, 6, 6}, 0},
        {"< MOVE-BY-TRANSFORMATION END DX 1 >", {1, 1, 1}, {2, 1, 1}, 0},
        {"< POINT-INTERPOLATION END", {1, 1, 1}, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        const Read r = dialogue(c.line, c.start);
        EXPECT_EQ(r.status, c.status) << c.line;
        EXPECT_EQ(r.status2, 0) << c.line;
        expect_near(r.xyz, c.result, c.line);
    }
}

TEST_F(PointCommands, RecordedEditsReplayOnOtherPositions) {
    point("P1", {1, 2, 3});
    point("P2", {3, 6, 9});
    system("CYL", 2, {0, 0, 0}, 1);
    struct Case {
        const char* line;
        std::vector<int> iedit;
        std::vector<float> redit;
        Vec3 replayed_from;
        Vec3 replayed;
    };
    // The recorded lists contain the pointers themselves, so the expected lists can be written
    // only after the items exist.
    const int p1 = find("P1"), p2 = find("P2"), cyl = find("CYL", 70);
    // Code 1 sets the first coordinate, and 4, 5 and 6 add to the first, second and third. Code 5
    // adds to the angle in the CYL row, as it counts coordinates of the current system. A replay
    // starts from another position: X 5 DZ 1 turns (7, 7, 7) into (5, 7, 8), while a named point
    // ignores the start.
    const std::vector<Case> cases{
        {"< DX 10 >", {4, -1}, {10}, {0, 0, 0}, {10, 0, 0}},
        {"< X 5 DZ 1 >", {1, 6, -1}, {5, 1}, {7, 7, 7}, {5, 7, 8}},
        {"< P1 >", {0, p1, -1}, {}, {9, 9, 9}, {1, 2, 3}},
        {"< POINT-INTERPOLATION P1 P2 0.5 >", {8, p1, p2, -1}, {0.5f}, {9, 9, 9}, {2, 4, 6}},
        {"< USE-LOCAL-COORDINATE-SYSTEM CYL DPHI 90 >", {9, 0, cyl, 5, -1}, {90}, {0, 3, 1}, {-3, 0, 1}},
        {"< USE-LOCAL-COORDINATE-SYSTEM GLOBAL >", {9, 1, -1}, {}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const Read r = dialogue(c.line, {0, 0, 0});
        EXPECT_EQ(r.iedit, c.iedit) << c.line;
        EXPECT_EQ(r.redit, c.redit) << c.line;
        Vec3 xyz = c.replayed_from;
        int status = -99;
        RPTPNT(xyz, r.iedit, r.redit, status);
        EXPECT_EQ(status, 0) << c.line;
        expect_near(xyz, c.replayed, c.line);
    }
    // An edit left unfinished is not replayed.
    Vec3 xyz{1, 1, 1};
    int status = 0;
    // DX 2 is complete, but the interpolation after it lacks its second point and the closing -1.
    // Nothing at all may be applied, not even the increment.
    RPTPNT(xyz, std::vector<int>{4, 8, p1}, std::vector<float>{2}, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(xyz, (Vec3{1, 1, 1}));
    // A replayed interpolation beyond the coordinate limit fails.
    RPTPNT(xyz, std::vector<int>{8, p1, p2, -1}, std::vector<float>{1.0e9f}, status);
    // The factor gives x = 1 + 1.0e9 * 2, far beyond the limit. A replay cannot ask again, so it
    // fails with a status.
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(log_holds("FACTOR GIVES TOO LARGE COORDINATE VALUE."));
}

TEST_F(PointCommands, ValuesBeyondTheCoordinateLimitAreAskedAgain) {
    point("P1", {0, 0, 0});
    point("P2", {1, 0, 0});
    // A refused value is asked again on a new line.
    Read r = dialogue("1E9", {0, 0, 0}, "1 2 3");
    EXPECT_TRUE(log_holds("TOO LARGE COORDINATE VALUE."));
    expect_near(r.xyz, {1, 2, 3}, "x asked again");
    r = dialogue("< DX 2E8", {0, 0, 0}, "3 >");
    expect_near(r.xyz, {3, 0, 0}, "increment asked again");
    // The refused 2E8 must not stay in the record, or a replay would apply it.
    EXPECT_EQ(r.redit, (std::vector<float>{3}));
    r = dialogue("< POINT-INTERPOLATION P1 P2 2E8", {0, 0, 0}, "4 >");
    EXPECT_TRUE(log_holds("FACTOR GIVES TOO LARGE COORDINATE VALUE."));
    expect_near(r.xyz, {4, 0, 0}, "factor asked again");
    EXPECT_EQ(r.redit, (std::vector<float>{4}));
}

TEST_F(PointCommands, ComputedPositionsOutsideTheLimitMakeNoPointAndEndTheCommand) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One value is too large, one infinite and one not a number. The last needs its own row
    // because comparisons with a NaN are false, so a plain test for "greater than the limit" would
    // let it pass.
    const std::vector<std::array<float, 3>> outside = {{1.0e9f, 0, 0}, {0, -inf, 0}, {0, 0, nan}};
    for (const auto& xyz : outside) {
        SCOPED_TRACE(std::to_string(xyz[0]) + " " + std::to_string(xyz[1]) + " " + std::to_string(xyz[2]));
        // A refused point ends the command, as CMDABT shows below. The flag is set back so that
        // each pass starts with a running command.
        command_input().status_ok = true;
        std::string name(8, ' ');
        int nchar = 0, ipnt = -9, aux = 0, existed = -9, status = 0;
        CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(ipnt, NONE());
        EXPECT_EQ(status, kOutsideCoordinateLimit);
        EXPECT_TRUE(log_holds("TOO LARGE COORDINATE VALUE."));
        EXPECT_NE(CMDABT(), 0);
    }
    command_input().status_ok = true;
    std::string name(8, ' ');
    int nchar = 0, ipnt = -9, aux = 0, existed = -9, status = -9;
    // Exactly 1.0e8 is still accepted, so the limit belongs to the allowed range.
    CREPNT(name, 8, nchar, std::array<float, 3>{1.0e8f, 0, 0}, 0, ipnt, aux, existed, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(ipnt, NONE());
}

TEST_F(PointCommands, ParametersStandInForCoordinates) {
    int iname = NONE(), flag = 0, status = 0, ipar = NONE();
    NEWNAM("THICK", 5, iname, flag, status);
    ASSERT_EQ(status, 0);
    // A parameter record as DEFINE PARAMETER makes it.
    int a = 0, len = 0;
    ipar = NEWDAT(180, 4, status);
    // The record must exist before BUFDAT can give its place and length. The value goes into word
    // 2.
    BUFDAT(180, ipar, a, len);
    PUREVA(a, 2, len, 0.5f);
    PNAMP(iname, 180, ipar);
    const Read r = dialogue("1 THICK 2", {0, 0, 0});
    expect_near(r.xyz, {1, 0.5f, 2}, "y from the parameter");
}

TEST_F(PointCommands, DefinePointRefusesCoincidentPointsAndRemembersTheLastPosition) {
    // P2 lies 0.05 from P1, which counts as the same place, so it is refused and the command goes
    // on to P3.
    input({"P1 1 2 3", "P2 1 2 3.05", "P3 4 5 6", "END"});
    COMPNT(1);
    EXPECT_NE(find("P1"), NONE());
    EXPECT_EQ(find("P2"), NONE());
    EXPECT_EQ(at("P3"), (Vec3{4, 5, 6}));
    EXPECT_TRUE(log_holds("THIS POINT ALREADY DEFINED AS P1"));
    // The same name and position as the answer before end the command.
    input({"Q1 7 7 7", "Q2 7 7 7.01", "Q2 7 7 7.01", "Q3 8 8 8"});
    COMPNT(1);
    EXPECT_NE(find("Q1"), NONE());
    EXPECT_EQ(find("Q2"), NONE());
    // Q3 would be a valid point. Its absence shows that the repeated answer ended the command
    // before the fourth line was read.
    EXPECT_EQ(find("Q3"), NONE());
    // Interpolation with factor 0 lies on the first point.
    input({"R1 < POINT-INTERPOLATION P1 P3 0 >", "END"});
    COMPNT(1);
    EXPECT_EQ(find("R1"), NONE());
    EXPECT_EQ(count_points(), 3);  // P1, P3, Q1
}

TEST_F(PointCommands, AutomaticNamingAsksNoNameAndOffersTheLastPosition) {
    PUTI(193, 1);
    // The first command of a run offers 0, 0, 0; the defaults then are the
    // last position entered: accepting them is refused as coincident, and
    // accepting them again repeats name and position and ends the command.
    input({"", "", "", "1 2 3", "", "", "", "", "", "", "7 7 7"});
    COMPNT(1);
    // Automatic naming is switched off again before the checks, so that it does not reach later
    // tests.
    PUTI(193, 0);
    EXPECT_EQ(at("PO0"), (Vec3{0, 0, 0}));
    EXPECT_EQ(at("PO1"), (Vec3{1, 2, 3}));
    EXPECT_EQ(count_points(), 2);
    EXPECT_TRUE(log_holds("THIS POINT ALREADY DEFINED AS PO1"));
    const std::vector<std::string> asked = prompts();
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [](const std::string& line) { return line.find("Point Name") != std::string::npos; }),
              0);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const std::string& line) {
        return line.find("New Point - X-Coordinate") != std::string::npos;
    }));
}

TEST_F(PointCommands, ChangePointMovesEverySelectedPointByTheRecordedEdit) {
    point("A1", {0, 0, 0});
    point("A2", {0, 5, 0});
    point("B1", {0, 0, 7});
    // The edit is asked for once and then replayed on each point whose name fits A*, from that
    // point's own position. A2 therefore keeps its y of 5, and B1 is not touched.
    input({"A* < DX 10 >", "END"});
    COMPNT(2);
    EXPECT_EQ(at("A1"), (Vec3{10, 0, 0}));
    EXPECT_EQ(at("A2"), (Vec3{10, 5, 0}));
    EXPECT_EQ(at("B1"), (Vec3{0, 0, 7}));
    // A new point at A1's new place is refused naming A1; its old place is free.
    int found = NONE(), aux = 0;
    // The search position is 0.05 off, so this also shows that the search by position knows the
    // moved point and works within the tolerance.
    FNDPNT(Vec3{10, 0, 0.05f}, found, aux);
    EXPECT_EQ(found, find("A1"));
    // Three plain numbers send every point to one place: all but the first are refused.
    input({"A* 20 20 20", "END"});
    COMPNT(2);
    const Vec3 a1 = at("A1"), a2 = at("A2");
    // Exactly one of the two may have moved. Which one depends on the order of selection, so the
    // test accepts either.
    EXPECT_TRUE((a1 == Vec3{20, 20, 20}) != (a2 == Vec3{20, 20, 20}));
    EXPECT_TRUE(log_holds("THIS POINT ALREADY DEFINED AS A"));
}

TEST_F(PointCommands, ChangeOfOnePointToTheOriginEndsTheCommand) {
    point("C1", {5, 5, 5});
    // A position within the tolerance of the origin ends the command without moving the point. The
    // second line would move C1 to 9, 9, 9, so the unchanged position shows that it was not used.
    input({"C1 0 0 0.05", "C1 9 9 9"});
    COMPNT(2);
    EXPECT_EQ(at("C1"), (Vec3{5, 5, 5}));
    // A move shorter than the tolerance is refused with the point's own name.
    input({"C1 5 5 5.05", "END"});
    COMPNT(2);
    EXPECT_EQ(at("C1"), (Vec3{5, 5, 5}));
    EXPECT_TRUE(log_holds("THIS POINT ALREADY DEFINED AS C1"));
}

TEST_F(PointCommands, ThreeShapeIntersections) {
    // Planes hold their normal in P3 to P5 and the distance along it in P6. A sphere has its
    // centre in P3 to P5 and its radius in P6.
    const int px = shape(1, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0});    // x = 1
    const int py = shape(1, {0, 0, 0, 1, 0, 2, 0, 0, 0, 0});    // y = 2
    const int pz = shape(1, {0, 0, 0, 0, 1, 3, 0, 0, 0, 0});    // z = 3
    const int pz2 = shape(1, {0, 0, 0, 0, 1, 4, 0, 0, 0, 0});   // z = 4
    const int sphere = shape(2, {0, 0, 0, 0, 0, 2, 0, 0, 0, 0});  // r 2 about the origin
    const int y0 = shape(1, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    const int z0 = shape(1, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    // Cylinder about the z axis, radius 1; cone about the x axis, radius 1 at x 0 growing by 1 per unit.
    const int cylinder = shape(3, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
    // P6 to P8 hold the axis direction, P9 the radius at the axis point and P10 its growth.
    const int cone = shape(4, {0, 0, 0, 0, 0, 1, 0, 0, 1, 1});
    struct Case {
        const char* what;
        std::array<int, 3> shapes;
        Vec3 start;
        Vec3 result;
        int status;
    };
    // The start selects one of two solutions: sphere, y = 0 and z = 0 meet at x = 2 and x = -2,
    // and the start at x = 3 leads to 2. On the cone the radius at x = 1 is 1 + 1 = 2, hence y =
    // 2. A start at the sphere's centre or on the cylinder's axis has no direction towards the
    // surface and fails.
    const std::vector<Case> cases{
        {"three planes", {px, py, pz}, {0, 0, 0}, {1, 2, 3}, 0},
        {"sphere and two planes", {sphere, y0, z0}, {3, 0.1f, 0.1f}, {2, 0, 0}, 0},
        {"cylinder and two planes", {cylinder, y0, pz}, {3, 0.2f, 0}, {1, 0, 3}, 0},
        {"cone and two planes", {cone, px, z0}, {1, 3, 0}, {1, 2, 0}, 0},
        {"parallel planes", {px, pz, pz2}, {0, 0, 0}, {0, 0, 0}, -1},
        {"at the sphere's centre", {sphere, y0, z0}, {0, 0, 0}, {0, 0, 0}, -1},
        {"on the cylinder's axis", {cylinder, px, py}, {0, 0, 5}, {0, 0, 5}, -1},
    };
    for (const Case& c : cases) {
        Vec3 xyz = c.start;
        int status = -99;
        CONPNT(c.shapes, xyz, status);
        EXPECT_EQ(status, c.status) << c.what;
        // The failing rows are checked too: their position must still be the start.
        expect_near(xyz, c.result, c.what, 1.0e-2f);
    }
    EXPECT_TRUE(log_holds("FAILED TO CONSTRUCT INTERSECTION POINT"));
}

}  // namespace
}  // namespace vantel
