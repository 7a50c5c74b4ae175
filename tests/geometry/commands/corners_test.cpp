// Tests of the corner commands' arithmetic and geometry: the offered radius,
// the tangent distance and trim flags, the corner centre and the arcs' local
// systems, the boundary trees of a surface and the corner-arc mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "support/memory.h"

namespace vantel {
namespace {

using corner::Vec;

class Corners : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(3, "SU", 2, 0);
    }
    void TearDown() override {
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    static int point(float x, float y, float z) {
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, Vec{x, y, z}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    static int line(int a, int b) {
        std::string name(8, ' ');
        int nchar = 0, ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, 4, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return made;
    }
    // Where the local cylindrical coordinates RTZ of FRAME lie globally.
    static Vec global(const corner::ArcFrame& frame, const Vec& rtz) {
        Vec xyz{}, out{};
        CYLCAR(rtz, xyz);
        TRFPNT(xyz, frame.local_to_global, 0, 0, out);
        return out;
    }
    static void expect_near(const Vec& got, const Vec& want, const std::string& what) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1.0e-4f) << what << " [" << i << "]";
    }
    // The corner of the square's lines L1 (0,0,0)-(10,0,0) and L2 (10,0,0)-(10,10,0).
    corner::Corner square_corner() {
        corner::Corner c;
        c.l1 = line(point(0, 0, 0), point(10, 0, 0));
        c.l2 = line(point(10, 0, 0), point(10, 10, 0));
        EXPECT_TRUE(corner::find_corner(c, "Rounded-Corner"));
        return c;
    }
};

TEST_F(Corners, OfferedRadiusIsTheArcAtTheShorterLinesEnd) {
    struct Case {
        const char* what;
        Vec d1, d2;
        float len1, len2;
        float offered;
    };
    const float c60 = 0.5f, s60 = std::sqrt(3.0f) / 2.0f;
    const std::vector<Case> cases{
        {"right angle", {10, 0, 0}, {0, 10, 0}, 10.0f, 10.0f, 10.0f},
        {"lengths cut to three decimals", {10.0005f, 0, 0}, {0, 12, 0}, 10.0005f, 12.0f, 10.0f},
        {"60 degrees: 10 tan 30", {10, 0, 0}, {10 * c60, 10 * s60, 0}, 10.0f, 10.0f, 5.773f},
        {"120 degrees: 10 tan 60", {10, 0, 0}, {-10 * c60, 10 * s60, 0}, 10.0f, 10.0f, 17.320f},
        {"shorter second line", {0, 0, 8}, {0, 4, 0}, 8.0f, 4.0f, 4.0f},
    };
    for (const Case& k : cases) {
        const double tanhalf = corner_half_angle_tangent(k.d1, k.d2);
        EXPECT_NEAR(offered_corner_radius(k.len1, k.len2, tanhalf), k.offered, 1.0e-5f) << k.what;
    }
    // Opposite directions have no corner; one direction no plane.
    EXPECT_LT(corner_half_angle_tangent(Vec{1, 0, 0}, Vec{-3, 0, 0}), 0.0);
    EXPECT_EQ(corner_half_angle_tangent(Vec{1, 0, 0}, Vec{3, 0, 0}), 0.0);
    EXPECT_EQ(offered_corner_radius(10.0f, 10.0f, 0.0), 0.0f);
}

TEST_F(Corners, TangentDistanceAndTrimFlags) {
    struct Case {
        const char* what;
        float r, offered, len1, len2;
        float t;
        int k1, k2;
        bool fits;
    };
    const std::vector<Case> cases{
        {"offered, equal lines: neither cut", 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 0, 0, true},
        {"offered: the longer line cut", 10.0f, 10.0f, 10.0005f, 12.0f, 10.0005f, 0, 1, true},
        {"offered: the shorter is the second", 4.0f, 4.0f, 8.0f, 4.0f, 4.0f, 1, 0, true},
        {"a smaller radius cuts both", 2.0f, 10.0f, 10.0f, 10.0f, 2.0f, 1, 1, true},
        {"radius beyond the lines", 20.0f, 10.0f, 10.0f, 10.0f, 20.0f, 0, 0, false},
        {"within 0.01 %: that line not cut", 10.0005f, 10.0f, 10.0f, 12.0f, 10.0005f, 0, 1, true},
        {"0.02 % beyond: too large", 10.002f, 10.0f, 10.0f, 12.0f, 10.002f, 0, 1, false},
    };
    for (const Case& k : cases) {
        const CornerReach reach = rounded_corner_reach(k.r, k.offered, k.len1, k.len2, 1.0);
        EXPECT_FLOAT_EQ(reach.t, k.t) << k.what;
        EXPECT_EQ(reach.k1, k.k1) << k.what;
        EXPECT_EQ(reach.k2, k.k2) << k.what;
        EXPECT_EQ(reach.fits, k.fits) << k.what;
    }
    // At 60 degrees the tangent distance is R / tan 30.
    const CornerReach at60 = rounded_corner_reach(1.0f, 5.773f, 10.0f, 10.0f, std::tan(M_PI / 6.0));
    EXPECT_NEAR(at60.t, std::sqrt(3.0f), 1.0e-5f);
    // No angle: nothing fits.
    EXPECT_FALSE(rounded_corner_reach(1.0f, 0.0f, 10.0f, 10.0f, 0.0).fits);
}

TEST_F(Corners, CornerOfTheSquareAndItsCentre) {
    corner::Corner c = square_corner();
    EXPECT_FLOAT_EQ(c.len1, 10.0f);
    EXPECT_FLOAT_EQ(c.len2, 10.0f);
    expect_near(c.pv, {10, 0, 0}, "V");
    EXPECT_FLOAT_EQ(c.cosine, 0.0f);
    c.r = 2.0f;
    c.reach = rounded_corner_reach(2.0f, 10.0f, c.len1, c.len2, c.tanhalf);
    corner::tangent_points(c);
    expect_near(c.x1, {8, 0, 0}, "T1");
    expect_near(c.x2, {10, 2, 0}, "T2");
    const Vec m = corner::rounded_centre(c);
    expect_near(m, {8, 2, 0}, "M");

    // The arc's system about M: (2, 0, 0) is T1 and (2, 90, 0) is T2.
    corner::ArcFrame f;
    ASSERT_TRUE(corner::rounded_arc_frame(c, m, f));
    EXPECT_NEAR(f.start[0], 2.0f, 1.0e-5f);
    EXPECT_NEAR(f.end[0], 2.0f, 1.0e-5f);
    EXPECT_NEAR(f.end[1], 90.0f, 1.0e-3f);
    expect_near(global(f, f.start), c.x1, "arc start");
    expect_near(global(f, f.end), c.x2, "arc end");
    expect_near(global(f, {2.0f, 45.0f, 0.0f}), {8.0f + std::sqrt(2.0f), 2.0f - std::sqrt(2.0f), 0.0f},
                "arc middle bulges towards the corner");

    // The offered radius accepted on the 10 by 10 corner: the far ends are the
    // tangent points and the centre is the square's far corner.
    c.r = 10.0f;
    c.reach = rounded_corner_reach(10.0f, 10.0f, c.len1, c.len2, c.tanhalf);
    corner::tangent_points(c);
    expect_near(c.x1, {0, 0, 0}, "T1 at the far end");
    expect_near(corner::rounded_centre(c), {0, 10, 0}, "M of the offered radius");
}

TEST_F(Corners, SectorFrameAboutTheCornerPoint) {
    // An obtuse corner in a tilted plane: the arc about V at radius R from T1 to T2.
    corner::Corner c;
    const int v = point(1, 2, 3);
    c.l1 = line(v, point(1 + 6, 2, 3 + 6));
    c.l2 = line(point(1, 2 + 8, 3), v);
    ASSERT_TRUE(corner::find_corner(c, "Sector-Corner"));
    EXPECT_EQ(c.v, v);
    c.r = 3.0f;
    c.reach = corner_reach(3.0f, c.len1, c.len2);
    EXPECT_EQ(c.reach.k1, 1);
    EXPECT_EQ(c.reach.k2, 1);
    corner::tangent_points(c);
    const float h = 3.0f / std::sqrt(2.0f);
    expect_near(c.x1, {1 + h, 2, 3 + h}, "T1");
    expect_near(c.x2, {1, 5, 3}, "T2");
    corner::ArcFrame f;
    ASSERT_TRUE(corner::sector_arc_frame(c, f));
    EXPECT_NEAR(f.end[1], 90.0f, 1.0e-2f);
    expect_near(global(f, f.start), c.x1, "sector start");
    expect_near(global(f, f.end), c.x2, "sector end");
}

TEST_F(Corners, CornersRefusedByTheirEnds) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), d = point(20, 0, 0), e = point(10, 10, 0);
    struct Case {
        const char* what;
        int l1, l2;
        const char* said;
    };
    const int ab = line(a, b);
    const std::vector<Case> cases{
        {"no common end", ab, line(point(0, 10, 0), e), "Lines do not share any common end point"},
        {"collinear", ab, line(b, d), "Angle between lines is 180 degrees."},
        {"one direction", ab, line(point(5, 0, 0), a), "Angle between lines is 0 degrees."},
    };
    for (const Case& k : cases) {
        corner::Corner c;
        c.l1 = k.l1;
        c.l2 = k.l2;
        const std::size_t since = log().size();
        EXPECT_FALSE(corner::find_corner(c, "Rounded-Corner")) << k.what;
        bool said = false;
        for (std::size_t i = since; i < log().size(); ++i)
            if (log()[i].find(k.said) != std::string::npos) said = true;
        EXPECT_TRUE(said) << k.what;
    }
}

TEST_F(Corners, BoundaryTreesAndTheArcMark) {
    const int p1 = point(0, 0, 0), p2 = point(4, 0, 0), p3 = point(4, 3, 0);
    const std::vector<int> lines{line(p1, p2), line(p2, p3), line(p3, p1)};
    const std::vector<int> vertices{p1, p2, p3};
    const std::vector<int> flags(3, 1);
    int il = NONE(), ip = NONE(), im = NONE();
    ASSERT_TRUE(make_boundary_arrays(lines, vertices, flags, il, ip, im));
    std::string name(8, ' ');
    int nchar = 0, s = NONE(), status = 0;
    CRESUR(name, 8, nchar, il, ip, im, NONE(), 3, 3, s, 0, status);
    ASSERT_EQ(status, 0);
    const auto walk = [](int tree) {
        std::vector<std::array<int, 2>> out;
        std::array<int, 2> key{};
        std::array<int, 1> data{};
        int data1 = 0, found = 0;
        for (BTMFST(tree, key, data1, data, found); found != 0; BTMNXT(tree, key, data1, data, found))
            out.push_back(key);
        return out;
    };
    int points = 0, edges = 0;
    SPTTRE(s, points);
    SLNTRE(s, edges);
    const auto pk = walk(points), lk = walk(edges);
    BTMFRE(points);
    BTMFRE(edges);
    ASSERT_EQ(pk.size(), 3u);
    ASSERT_EQ(lk.size(), 3u);
    for (const auto& k : pk) EXPECT_EQ(k[0], 120);
    for (const auto& k : lk) EXPECT_EQ(k[0], 130);
    for (const int v : vertices)
        EXPECT_TRUE(std::any_of(pk.begin(), pk.end(), [&](const auto& k) { return k[1] == v; }));

    // The mark leaves a beam's guiding direction alone.
    const int l = lines[0];
    const float y = 0.25f;
    geometry_words::put_word(130, l, geometry_words::kLineBound, 39, std::bit_cast<int>(y));
    EXPECT_FALSE(is_corner_arc(l));
    mark_corner_arc(l, 1);
    EXPECT_TRUE(is_corner_arc(l));
    EXPECT_EQ(std::bit_cast<float>(geometry_words::get_word(130, l, geometry_words::kLineBound, 39)), y);
    mark_corner_arc(l, 0);
    EXPECT_FALSE(is_corner_arc(l));
}

}  // namespace
}  // namespace vantel
