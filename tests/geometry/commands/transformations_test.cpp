// Tests of transformations and local coordinate systems: the step dialogue
// of DEFINE and CHANGE TRANSFORMATION, the search for an equal
// transformation, the mirror, rotation and axisymmetric matrices, and
// systems from three points with DEFINE COORDINATE-SYSTEM.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/coordinate_systems.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/transformations.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "support/text.h"

namespace vantel {
namespace {

using testing_support::Matrix;
using testing_support::Vec3;
using testing_support::kIdentity;
using testing_support::expect_matrix;
using testing_support::expect_point;
using testing_support::map_point;
using Transformations = testing_support::TransformationsFixture;

// Each case hands its own start matrix and kind to DFTRNF and compares what comes back. A matrix
// holds the images of the x, y and z axes in entries 0-2, 3-5 and 6-8 and the translation in 9-11,
// so rot_z sends (1,0,0) to (0,1,0) and (0,1,0) to (-1,0,0).
TEST_F(Transformations, StepDialogueTable) {
    standard_points();
    const Matrix rot_z{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Matrix start;
        int start_kind;
        Matrix result;
        int kind;
        int status;
        int mirrored;
    };
    // A start matrix unlike the identity shows whether a step resets the matrix or leaves it
    // alone: IDENT must replace it, while an END inside a menu must hand it back unchanged.
    const Matrix some{2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 1, 1};
    // Expected values follow from the order of steps. POINT-MOVE C0 M1 after a quarter turn adds
    // (1,2,3) as it stands; turned along, it would be (-2,1,3). SCALE 2 3 4 after the same turn
    // multiplies the diagonal 0, 0, 1 to 0, 0, 4 and leaves the entries 1 and -1 alone. MIRROR C0
    // X2 reflects in the plane x = 1, so x becomes 2 - x, hence -1 and the translation 2. Moving
    // or scaling turns kind 1 into 0, while rotating and mirroring keep it. Where a question is
    // asked again, the second input line holds the new answer.
    const std::vector<Case> cases{
        {"IDENT only", {"IDENT END"}, some, 2, kIdentity, 1, 0, 0},
        {"POINT-MOVE after ROTATE is added unrotated",
         {"ROTATE POINT-NAMES X2 Y2 C0 TRANSLATE POINT-MOVE C0 M1 END"}, kIdentity, 1,
         {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3}, 0, 0, 0},
        {"SCALE after ROTATE scales the diagonal only", {"ROTATE ANGLES 90 C0 Z1 SCALE 2 3 4 END"}, kIdentity, 1,
         {0, 1, 0, -1, 0, 0, 0, 0, 4, 0, 0, 0}, 0, 0, 0},
        {"rotation about a line", {"ROTATE ANGLES 90 LZ END"}, kIdentity, 1, rot_z, 1, 0, 0},
        {"start and end opposite about the centre", {"ROTATE POINT-NAMES X2 N2 C0 END"}, kIdentity, 1, kIdentity, 1, 0, 0},
        {"rotation about a centre off the origin", {"ROTATE POINT-NAMES C0 M1 X2 END"}, kIdentity, 1, {}, 1, 0, 0},
        {"MIRROR", {"MIRROR C0 X2 END"}, kIdentity, 1, {-1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0}, 1, 0, 1},
        {"MIRROR with one point twice asks both again", {"MIRROR C0 C0", "C0 X2 END"}, kIdentity, 1,
         {-1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0}, 1, 0, 1},
        {"DISPLACEMENTS", {"TRANSLATE DISPLACEMENTS 10 0 0 END"}, kIdentity, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0}, 0,
         0, 0},
        {"END in the TRANSLATE menu keeps the matrix", {"TRANSLATE END END"}, some, 2, some, 2, 0, 0},
        {"END at Degrees and in the ROTATE menu", {"ROTATE ANGLES END END END"}, some, 1, some, 1, 0, 0},
        {"an axis of one point is asked again", {"ROTATE ANGLES 90 C0 C0", "C0 Z1 END"}, kIdentity, 1, rot_z, 1, 0, 0},
        {"END at a point abandons", {"MIRROR END"}, kIdentity, 1, kIdentity, 1, 1, 0},
        {"END at the axis abandons", {"ROTATE ANGLES 90 END"}, kIdentity, 1, kIdentity, 1, 1, 0},
    };
    for (const Case& c : cases) {
        input(c.lines);
        Matrix m = c.start;
        int kind = c.start_kind, status = -99, mirrored = 0;
        DFTRNF(m, kind, status, mirrored);
        EXPECT_EQ(status, c.status) << c.what;
        // After an abandoned dialogue only the status is compared; the matrix and kind listed for
        // those cases are placeholders that go unchecked.
        if (status != 0) continue;
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_EQ(mirrored, c.mirrored) << c.what;
        // This case leaves its matrix empty in the table, because its entries are awkward to write
        // out; the effect on two points is checked instead.
        if (std::string(c.what) == "rotation about a centre off the origin") {
            // C0 about X2 turned towards M1: X2 stays, C0 lands on the line from X2 to M1.
            expect_point(map_point(m, {2, 0, 0}), {2, 0, 0}, c.what);
            const Vec3 moved = map_point(m, {0, 0, 0});
            // The unit vector from X2 (2,0,0) to M1 (1,2,3) is (-1,2,3) divided by the square root
            // of 14. C0 lies 2 away from X2 and a rotation keeps that distance, so it must land at
            // X2 plus twice this vector.
            const Vec3 dir{-1.0f / std::sqrt(14.0f), 2.0f / std::sqrt(14.0f), 3.0f / std::sqrt(14.0f)};
            expect_point(moved, {2 + 2 * dir[0], 2 * dir[1], 2 * dir[2]}, c.what);
        } else {
            expect_matrix(m, c.result, c.what);
        }
    }
}

TEST_F(Transformations, DefineAndChangeTransformation) {
    standard_points();
    // The first word answers the question for the name and the rest runs the same steps as in the
    // dialogue table. COMTRN(1) defines a new transformation, COMTRN(2) changes a stored one.
    input({"T1 TRANSLATE DISPLACEMENTS 10 0 0 END"});
    COMTRN(1);
    const int t1 = find("T1", 70);
    ASSERT_NE(t1, NONE());
    Stored s = stored(t1);
    EXPECT_EQ(s.number, 1);
    expect_matrix(s.m, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0}, "T1");
    EXPECT_EQ(s.kind, 0);  // moved: neither plain nor a cylindrical system
    EXPECT_EQ(s.mirror, 0);

    input({"T2 MIRROR C0 X2 END"});
    COMTRN(1);
    const int t2 = find("T2", 70);
    ASSERT_NE(t2, NONE());
    s = stored(t2);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.mirror, 1);
    expect_point(map_point(s.m, {0, 0, 0}), {2, 0, 0}, "mirror maps the first point onto the second");

    // An abandoned definition stores nothing.
    input({"T3 MIRROR C0 END"});
    COMTRN(1);
    EXPECT_EQ(find("T3", 70), NONE());

    // CHANGE starts from the stored matrix; the mirror word stays set.
    input({"T2 IDENT SCALE 2 2 2 END"});
    COMTRN(2);
    s = stored(t2);
    EXPECT_EQ(s.number, 2);
    // IDENT first clears the stored mirror, including its translation of 2 in entry 9, and SCALE
    // then doubles a unit diagonal. Without the IDENT, the first diagonal entry would start from
    // -1.
    expect_matrix(s.m, {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, "T2 changed");
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(s.mirror, 1);

    // A transformation something refers to is refused and the name asked again.
    CNTTRN(t1, find("C0", 120), 120);
    // The first line is refused because of the reference just counted on T1. The second line
    // answers the repeated name question, so the same command goes on to change T2.
    input({"T1", "T2 IDENT END"});
    COMTRN(2);
    EXPECT_TRUE(log_holds("ILLEGAL TO CHANGE THIS TRANSFORMATION"));
    expect_matrix(stored(t1).m, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0}, "T1 unchanged");
    s = stored(t2);
    expect_matrix(s.m, kIdentity, "T2 after IDENT");
    EXPECT_EQ(s.kind, 1);
}

TEST_F(Transformations, EqualTransformationSearchAndNumbering) {
    const Matrix a{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 0, 0};
    const Matrix b{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 7};
    const Matrix c{1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0};
    // Same matrix and kind as the first record, so the search has to choose between them, and this
    // one can take over once the first is deleted.
    const int first = transformation(1, a, 1);
    const int second = transformation(2, a, 1);
    const int third = transformation(3, b, 2);
    const int fifth = transformation(5, c, 3);  // number 4 is free, as after a DELETE
    // Rotation entries are compared against TOLREL and translations against GCOTOL, so this copy
    // is off by half the tolerance in one entry of each sort and must still match. The other copy
    // is off by three times GCOTOL in the x translation and must not.
    Matrix near = a;
    near[0] += 0.5f * TOLREL();
    near[10] += 0.5f * GCOTOL();
    Matrix far = a;
    far[9] += 3.0f * GCOTOL();
    struct Case {
        const char* what;
        Matrix m;
        int kind;
        int want;
    };
    const std::vector<Case> cases{
        {"two equal: the lower number", a, 1, first},
        {"the first equal one has another kind", a, 2, NONE()},
        {"within the tolerances", near, 1, first},
        {"translation beyond the tolerance", far, 1, NONE()},
        {"kind 2", b, 2, third},
        {"above a free number", c, 3, fifth},
    };
    for (const Case& k : cases) {
        int found = -7, number = -7;
        MTCTRN(k.m, k.kind, found, number);
        EXPECT_EQ(found, k.want) << k.what;
        // The number means something only when a record was found, and without one there is no
        // stored record to read it from.
        if (found != NONE()) {
            EXPECT_EQ(number, stored(found).number) << k.what;
        }
    }
    DELTRN(first);
    int found = NONE(), number = 0;
    MTCTRN(a, 1, found, number);
    EXPECT_EQ(found, second);

    // A new transformation takes the highest number plus one; an automatic
    // name with the matrix-given flag 0 gives the unit matrix.
    std::string name(8, ' ');
    int nchar = 0, made = NONE(), status = -99;
    Matrix m = a;
    CRETRN(name, 8, nchar, m, made, number, 0, status);
    ASSERT_EQ(status, 0);
    // Records 2, 3 and 5 remain, so the new number is 5 + 1 = 6. Taking the number of records plus
    // one would give 4, and filling the first gap would give 1.
    EXPECT_EQ(number, 6);
    expect_matrix(m, kIdentity, "matrix-given flag 0");
    expect_matrix(stored(made).m, kIdentity, "stored");
    EXPECT_EQ(name_of(made), "TR0");
    EXPECT_EQ(find("TR0", 70), made);
    // A name already in use by another item is refused and leaves nothing behind.
    point({9, 9, 9}, "USED");
    name = padded("USED", 8);
    nchar = 4;
    int count = 0;
    // Counting before and after the refused call shows a leftover record, which the status and the
    // returned pointer alone would not reveal.
    NUMTRN(count);
    CRETRN(name, 8, nchar, m, made, number, 1, status);
    int after = 0;
    NUMTRN(after);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(made, NONE());
    EXPECT_EQ(after, count);
    // The refusal must also leave the name with the point that owns it.
    EXPECT_NE(find("USED", 120), NONE());
}

TEST_F(Transformations, MirrorRotationAndAxisymmetricMatrices) {
    // The mirror between two points maps each onto the other and keeps the
    // midplane, also when they lie nearly along a coordinate axis in its
    // negative direction.
    const std::vector<std::pair<Vec3, Vec3>> pairs{
        {{0, 0, 0}, {2, 0, 0}}, {{1, 1, 1}, {1, -3, 1}}, {{-1, 2, 0.5f}, {3, -2, 4}}, {{0, 0, 5}, {0, 0, -1}},
        {{10, 0.1f, 0}, {-10, 0, 0}}};
    for (const auto& [p1, p2] : pairs) {
        const Vec3 mid{(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
        Matrix t{};
        // The plane is given by a point on one side and the midpoint, which lies in it; the line
        // between the two is its normal. For (1,1,1) and (1,-3,1) the midpoint is (1,-1,1), so the
        // plane is y = -1 and y = 1 goes to -3.
        MIRAPL(t, 3, 4, p2, mid);
        expect_point(map_point(t, p1), p2, "mirror of the first point");
        expect_point(map_point(t, p2), p1, "mirror of the second point");
        expect_point(map_point(t, mid), mid, "the midpoint stays");
    }
    struct Turn {
        Vec3 a, b;
        bool unit;
    };
    // The vectors differ in length to show that only their directions count. Opposite vectors give
    // the identity just as parallel ones do, not a half turn, so a caller cannot tell the two
    // apart from the matrix.
    for (const Turn& c : std::vector<Turn>{{{1, 0, 0}, {0, 3, 0}, false},
                                           {{1, 1, 0}, {0, 0, 2}, false},
                                           {{1, 0, 0}, {5, 0, 0}, true},
                                           {{1, 0, 0}, {-1, 0, 0}, true}}) {
        Matrix t{};
        ROTVEC(t, c.a, c.b);
        if (c.unit) {
            expect_matrix(t, kIdentity, "parallel or opposite");
            continue;
        }
        // Both vectors are brought to unit length because the matrix turns without stretching: for
        // (1,0,0) and (0,3,0) the unit x vector lands on (0,1,0), not on (0,3,0).
        const float la = std::sqrt(c.a[0] * c.a[0] + c.a[1] * c.a[1] + c.a[2] * c.a[2]);
        const float lb = std::sqrt(c.b[0] * c.b[0] + c.b[1] * c.b[1] + c.b[2] * c.b[2]);
        expect_point(map_point(t, {c.a[0] / la, c.a[1] / la, c.a[2] / la}), {c.b[0] / lb, c.b[1] / lb, c.b[2] / lb},
                     "turns a onto b");
        EXPECT_EQ(t[9], 0.0f);
    }
    Matrix t{};
    // The first point becomes the origin, the direction to the second the x axis and the direction
    // to the third the z axis. The y axis (0,0,-1) completes a right-handed frame, and the
    // distances 3 and 2 drop out.
    AXITRN(std::array<float, 3>{1, 1, 1}, std::array<float, 3>{4, 1, 1}, std::array<float, 3>{1, 3, 1}, t);
    expect_matrix(t, {1, 0, 0, 0, 0, -1, 0, 1, 0, 1, 1, 1}, "axisymmetric frame");
}

TEST_F(Transformations, SystemsFromThreePoints) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int kind;
        Matrix want;
        int status;
        const char* message;
    };
    // The nine numbers are the origin, a point on the Z axis and a point at PHI = 0. With Z
    // towards (0,0,3), the PHI = 0 point (2,0,7) loses its Z part and leaves (1,0,0) as the x
    // axis. In the turned case z is (1,0,0) and x is (0,1,0), so y = z cross x = (0,0,1). The
    // order of the cases matters: status -1 means an equal system was found, which relies on the
    // record made by the first case.
    const std::vector<Case> cases{
        {"all defaults: the global axes", {"", "", "", "", "", "", "", "", ""}, 2, kIdentity, 0, nullptr},
        {"the same again is found", {"0 0 0 0 0 1 1 0 0"}, 2, kIdentity, -1, nullptr},
        {"a PHI = 0 point off the perpendicular is projected", {"0 0 0 0 0 3 2 0 7"}, 2, kIdentity, -1, nullptr},
        {"spherical with the same axes is another record", {"0 0 0 0 0 1 1 0 0"}, 3, kIdentity, 0, nullptr},
        {"a Z point at the origin is asked again", {"0 0 0 0 0 0", "0 0 1 1 0 0"}, 2, kIdentity, -1, "Illegal Z-vector length"},
        {"a PHI = 0 point on the axis is asked again",
         {"0 0 0 0 0 1 0 0 4", "1 0 0"},
         2,
         kIdentity,
         -1,
         "Illegal vector length to define phi=0"},
        {"turned and moved", {"1 2 3 2 2 3 1 3 3"}, 2, {0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 2, 3}, 0, nullptr},
        // Far from the global origin the axes keep their directions: PHI = 0
        // towards (3, 4, 0) from the origin, not rounded towards another.
        {"far from the global origin",
         {"100000 100000 0 100000 100000 1 100003 100004 0"},
         2,
         {0.6f, 0.8f, 0, -0.8f, 0.6f, 0, 0, 0, 1, 100000, 100000, 0},
         0,
         nullptr},
    };
    int first = NONE();
    for (const Case& c : cases) {
        input(c.lines);
        // Only lines logged from here on count, so a message left by an earlier case cannot
        // satisfy this one.
        const std::size_t from = log().size();
        std::string name(8, ' ');
        int nchar = 0, system = NONE(), status = -99;
        Matrix m{};
        DEFLCS(c.kind, name, 8, nchar, system, m, status);
        EXPECT_EQ(status, c.status) << c.what;
        // The matrix must come back filled in also when an existing system is returned. Near
        // 100000 neighbouring floats are about 0.008 apart, far more than the tolerance of 1.0e-5,
        // so the far origin has to be returned exactly.
        expect_matrix(m, c.want, c.what);
        ASSERT_NE(system, NONE()) << c.what;
        expect_matrix(stored(system).m, c.want, c.what);
        EXPECT_EQ(stored(system).kind, c.kind) << c.what;
        if (first == NONE()) first = system;
        if (c.status == -1) {
            EXPECT_EQ(system, first) << c.what;
        }
        if (c.message != nullptr) {
            bool said = false;
            const std::vector<std::string> lines = log();
            for (std::size_t k = from; k < lines.size(); ++k) said = said || lines[k].find(c.message) != std::string::npos;
            EXPECT_TRUE(said) << c.what;
        }
    }
}

TEST_F(Transformations, DefineCoordinateSystem) {
    input({"C1 CYLINDRICAL 0 0 0 0 0 1 1 0 0"});
    COMCSY(1);
    const int c1 = find("C1", 70);
    ASSERT_NE(c1, NONE());
    EXPECT_EQ(stored(c1).kind, 2);
    // Same kind and axes as C1, so no record is made, the name C2 stays unused and the message
    // gives the name of the existing system.
    input({"C2 CYLINDRICAL 0 0 0 0 0 1 1 0 0"});
    COMCSY(1);
    EXPECT_EQ(find("C2", 70), NONE());
    EXPECT_TRUE(log_holds("COORDINATE SYSTEM PREVIOUSLY DEFINED AS C1"));
    EXPECT_TRUE(log_holds("DEFINITION IGNORED"));
    input({"C3 SPHERICAL 0 0 0 0 0 1 1 0 0"});
    COMCSY(1);
    const int c3 = find("C3", 70);
    ASSERT_NE(c3, NONE());
    EXPECT_EQ(stored(c3).kind, 3);
    int count = 0;
    NUMTRN(count);
    // C1 and C3 remain: the kind is part of the comparison, so a spherical system with the axes of
    // C1 is stored separately, while the repeated C2 added nothing.
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace vantel
