// Tests of lines that follow the coordinates of a local cylindrical or
// spherical system: straight or curved, the intermediate points taken into
// the model extents, reuse of an equal line and the degenerate ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "geometry/commands/transformations_fixture.h"

namespace vantel {
namespace {

using testing_support::kIdentity;
using testing_support::Vec3;
using Transformations = testing_support::TransformationsFixture;

// The rows run in order against one model, because a row with reuse 1 expects to get the line made
// by the row just before it. The other rows differ in their end positions or in the system, so
// they cannot be answered with an earlier line.
TEST_F(Transformations, LinesInLocalSystems) {
    const int cyl = transformation(1, kIdentity, 2);
    const int sph = transformation(2, kIdentity, 3);
    struct Case {
        const char* what;
        int system;
        // The kind is passed apart from the system. The cartesian row gives kind 1 with the
        // cylindrical system and must get a straight line, although its ends lie 90 degrees apart.
        int kind;
        Vec3 l1, l2;
        bool same_point;
        int reuse;
        int status;
        int line_kind;
        float ymax;  // the highest y passed to the extents; -1.0E10 when none
    };
    const float none = -1.0e10f;
    // A turn from 45 to 135 degrees is cut into 5 steps of 18, which gives points at 63, 81, 99
    // and 117 degrees. Those at 81 and 99 are the highest, at about 4.938.
    const float y81 = 5.0f * std::sin(81.0f * 3.1415927f / 180.0f);
    // The 17 steps are about 21.18 degrees each. The fourth ends at 84.7 degrees, the nearest to
    // 90, so the highest y is about 4.979.
    const float y85 = 5.0f * std::sin(4.0f * 360.0f / 17.0f * 3.1415927f / 180.0f);  // 16 points of a full turn
    const std::vector<Case> cases{
        {"a quarter turn passes 4 points", cyl, 2, {5, 45, 0}, {5, 135, 0}, false, 0, 0, 6, y81},
        {"the same again is reused", cyl, 2, {5, 45, 0}, {5, 135, 0}, false, 1, 1, 6, y81},
        {"10 degrees passes 1 point", cyl, 2, {5, 85, 1}, {5, 95, 1}, false, 0, 0, 6, 5.0f},
        {"a negative turn passes 1 point", cyl, 2, {5, 135, 2}, {5, 45, 2}, false, 0, 0, 6, 5.0f},
        {"a change in z only is straight", cyl, 2, {5, 0, 0}, {5, 0, 3}, false, 0, 0, 1, none},
        {"a straight line is reused", cyl, 2, {5, 0, 0}, {5, 0, 3}, false, 1, 1, 1, none},
        {"cartesian is straight", cyl, 1, {5, 0, 4}, {5, 90, 4}, false, 0, 0, 1, none},
        {"a full turn to the same point is closed", cyl, 2, {5, 0, 6}, {5, 360, 6}, true, 0, 0, 6, y85},
        {"one point on the axis", cyl, 2, {0, 0, 8}, {0, 90, 8}, true, 0, 2, 0, none},
        {"spherical quarter turn in phi", sph, 3, {5, 45, 0}, {5, 135, 0}, false, 0, 0, 7, y81},
        {"one point at the pole", sph, 3, {5, 0, 90}, {5, 180, 90}, true, 0, 2, 0, none},
    };
    for (const Case& c : cases) {
        Vec3 g1{}, g2{};
        // The conversion is chosen by the system and not by the kind, so the cartesian row still
        // has its ends placed from cylindrical coordinates.
        if (c.system == sph) {
            SPHXYZ(c.l1, g1);
            SPHXYZ(c.l2, g2);
        } else {
            CYLCAR(c.l1, g1);
            CYLCAR(c.l2, g2);
        }
        const int p1 = point(g1);
        // A closed line needs one and the same point record at both ends, not two records at equal
        // coordinates.
        const int p2 = c.same_point ? p1 : point(g2);
        // The reset comes after the end points are made, so that the extents read below hold only
        // what CRECLN passes.
        reset_extents();
        std::string name(8, ' ');
        int nchar = 0, line = -7, existed = -7, status = -99;
        CRECLN(name, 8, nchar, p1, p2, c.reuse, 4, line, existed, c.kind, c.l1, c.l2, kIdentity, c.system, status);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NEAR(GETR(207), c.ymax, 1.0e-3f) << c.what;
        if (c.status == 2) {
            EXPECT_EQ(line, NONE()) << c.what;
            EXPECT_EQ(existed, 0) << c.what;
            // With status 2 there is no line record, so the checks below have nothing to read.
            continue;
        }
        ASSERT_NE(line, NONE()) << c.what;
        EXPECT_EQ(existed, c.status == 1 ? 1 : 0) << c.what;
        int kind = 0, type = 0;
        GLINET(line, kind, type);
        EXPECT_EQ(kind, c.line_kind) << c.what;
        int item = NONE();
        GIPLIN(line, 3, item);
        // The system is expected on the straight lines too, not just on the curved ones.
        EXPECT_EQ(item, c.system) << c.what;
        int ips = NONE(), ipe = NONE();
        GEPLIN(line, ips, ipe);
        EXPECT_TRUE((ips == p1 && ipe == p2) || (ips == p2 && ipe == p1)) << c.what;
    }
}

}  // namespace
}  // namespace vantel
