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
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {
namespace {

using corner::Vec;

class Corners : public testing_support::TransformationsFixture {
protected:
    void SetUp() override {
        TransformationsFixture::SetUp();
        CNMPUT(3, "SU", 2, 0);
    }

    static int point(float x, float y, float z) { return TransformationsFixture::point(Vec{x, y, z}); }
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


// --- The commands ------------------------------------------------------------------------------

class CornerCommands : public Corners {
protected:
    // The square (0,0,0) (10,0,0) (10,10,0) (0,10,0): points P, lines L from
    // P[k] to P[k+1] and the surface S bounded by them.
    struct Square {
        std::array<int, 4> p{};
        std::array<int, 4> l{};
        int s = NONE();
    };
    Square square(float side = 10.0f) {
        Square q;
        q.p = {point(0, 0, 0), point(side, 0, 0), point(side, side, 0), point(0, side, 0)};
        for (std::size_t k = 0; k < 4; ++k) q.l[k] = line(q.p[k], q.p[(k + 1) % 4]);
        const std::vector<int> lines(q.l.begin(), q.l.end()), vertices(q.p.begin(), q.p.end());
        const std::vector<int> flags(4, 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, vertices, flags, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, status = 0;
        CRESUR(name, 8, nchar, il, ip, im, NONE(), 4, 4, q.s, 0, status);
        EXPECT_EQ(status, 0);
        return q;
    }
    static std::string name(int type, int item) { return corner::item_name(type, item); }
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    static int point_at(float x, float y, float z) {
        int found = NONE(), aux = 0;
        FNDPNT(Vec{x, y, z}, found, aux);
        return found;
    }
    struct Boundary {
        std::vector<int> lines, vertices, flags;
        int corners = 0;
    };
    static Boundary boundary(int s) {
        Boundary b;
        int lines = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), n = 0;
        GSURLN(s, lines, vertices, flags, shape, b.corners, n);
        b.lines = geometry_words::array_items(lines, n);
        b.vertices = geometry_words::array_items(vertices, n);
        b.flags = geometry_words::array_items(flags, n);
        return b;
    }
    static int kind(int line) {
        int k = 0, type = 0;
        GLINET(line, k, type);
        return k;
    }
    static int only_surface() {
        int s = NONE();
        FSTSUR(s);
        return s;
    }
    bool said_since(std::size_t since, const std::string& text) const {
        for (std::size_t k = since; k < log().size(); ++k)
            if (log()[k].find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CornerCommands, CornerLeavesTheRestWithTheArcInPlaceOfTheChord) {
    const Square q = square();
    PUTI(147, 7);
    // A beam guiding direction among the line defaults: the arc keeps it beside its mark.
    PUTI(188, 1);
    PUTR(242, 0.0f);
    PUTR(243, 0.5f);
    PUTR(244, 0.0f);
    input({name(130, q.l[0]) + " " + name(130, q.l[1]) + " 2 CORNER"});
    COMRCR();

    // The corner point and the centre are gone, the tangent points stay.
    EXPECT_EQ(point_at(10, 0, 0), NONE());
    EXPECT_EQ(point_at(8, 2, 0), NONE());
    ASSERT_NE(point_at(8, 0, 0), NONE());
    ASSERT_NE(point_at(10, 2, 0), NONE());
    ASSERT_EQ(count(140), 1);
    const Boundary b = boundary(only_surface());
    ASSERT_EQ(b.lines.size(), 5u);
    std::size_t at = b.lines.size();
    for (std::size_t k = 0; k < b.lines.size(); ++k)
        if (kind(b.lines[k]) == 6) at = k;
    ASSERT_LT(at, b.lines.size());
    const int arc = b.lines[at];
    EXPECT_TRUE(is_corner_arc(arc));
    for (std::size_t k = 0; k < b.flags.size(); ++k)
        EXPECT_EQ(b.flags[k], k == at || k == (at + 1) % 5 ? -1 : 1) << "flag " << k;
    EXPECT_EQ(b.corners, 3);
    int code = 0;
    std::array<float, 3> guide{};
    GLINGE(arc, code, guide);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(guide[1], 0.5f);

    // The arc lies in its own cylindrical system about (8,2,0).
    std::array<float, 3> span{};
    int trn = NONE();
    GLINDR(arc, span, trn, 0);
    ASSERT_NE(trn, NONE());
    int tkind = 0, number = 0;
    GTRNW1(trn, tkind);
    EXPECT_EQ(tkind, 2);
    corner::ArcFrame f;
    GTRNMX(trn, number, f.local_to_global);
    expect_near(global(f, {2.0f, 0.0f, 0.0f}), {8, 0, 0}, "arc system at phi 0");
    expect_near(global(f, {2.0f, 90.0f, 0.0f}), {10, 2, 0}, "arc system at phi 90");

    // What the command switched is back: the default element count, and the messages.
    EXPECT_EQ(GETI(147), 7);
    const std::size_t since = log().size();
    MSGPUT("PROBE AFTER THE CORNER");
    MSGUSE(0);
    EXPECT_TRUE(said_since(since, "PROBE AFTER THE CORNER"));
}

TEST_F(CornerCommands, OfferedRadiusMakesAQuarterCircleAboutTheFarCorner) {
    const Square q = square();
    input({name(130, q.l[0]) + " " + name(130, q.l[1]) + " 10 CORNER"});
    COMRCR();
    // Neither line is cut: the triangle of the two lines and the chord goes
    // with the corner point; the rest is bounded by L3, L4 and the arc, whose
    // centre is the existing point (0,10,0).
    EXPECT_EQ(point_at(10, 0, 0), NONE());
    EXPECT_EQ(point_at(0, 10, 0), q.p[3]);
    EXPECT_EQ(count(120), 3);
    ASSERT_EQ(count(140), 1);
    const Boundary b = boundary(only_surface());
    ASSERT_EQ(b.lines.size(), 3u);
    int arcs = 0;
    for (const int l : b.lines) arcs += kind(l) == 6 && is_corner_arc(l) ? 1 : 0;
    EXPECT_EQ(arcs, 1);
    // Three lines: the arc's ends stay mesh corners.
    EXPECT_EQ(b.flags, std::vector<int>(3, 1));
    EXPECT_EQ(b.corners, 3);
}

TEST_F(CornerCommands, ArcTouchesBothLinesAtEveryAngle) {
    // Corners of 60, 120 and 150 degrees in a tilted plane, each named in
    // both orders: the arc's centre lies at the radius from both lines, its
    // ends are the tangent points at R / tan(theta / 2) from V, and its middle
    // lies between the lines on the corner's side of the centre.
    const double pi = std::acos(-1.0);
    const std::array<double, 3> ex{0.6, 0.0, 0.8}, ey{0.0, 1.0, 0.0};
    float x0 = 0.0f;
    for (const double deg : {60.0, 120.0, 150.0}) {
        for (const bool swapped : {false, true}) {
            const double th = deg * pi / 180.0;
            const auto at = [&](double a, double b) {
                return Vec{static_cast<float>(x0 + a * ex[0] + b * ey[0]), static_cast<float>(a * ex[1] + b * ey[1]),
                           static_cast<float>(a * ex[2] + b * ey[2])};
            };
            const Vec pv = at(0, 0), pa = at(10, 0), pb = at(10 * std::cos(th), 10 * std::sin(th));
            const int v = point(pv[0], pv[1], pv[2]);
            const int la = line(point(pa[0], pa[1], pa[2]), v), lb = line(v, point(pb[0], pb[1], pb[2]));
            const int lines = count(130);
            input({name(130, swapped ? lb : la) + " " + name(130, swapped ? la : lb) + " 2 NONE"});
            COMRCR();
            const std::string what = std::to_string(deg) + (swapped ? " swapped" : "");
            ASSERT_EQ(count(130), lines + 3) << what;
            // The arc of this corner: the marked kind-6 line that ends at V's tangent points.
            int arc = NONE();
            int l = NONE();
            for (FSTLIN(l); l != NONE(); NXTLIN(l, l)) {
                int a = NONE(), b = NONE();
                GEPLIN(l, a, b);
                std::array<float, 3> xa{};
                GPNTCO(a, xa);
                if (kind(l) == 6 && is_corner_arc(l) && std::fabs(xa[0] - x0) < 50.0f) arc = l;
            }
            ASSERT_NE(arc, NONE()) << what;
            const double t = 2.0 / std::tan(th / 2.0);
            const Vec t1 = at(t, 0), t2 = at(t * std::cos(th), t * std::sin(th)), m = at(t, 2.0);
            int s = NONE(), e = NONE();
            GEPLIN(arc, s, e);
            std::array<float, 3> xs{}, xe{};
            GPNTCO(s, xs);
            GPNTCO(e, xe);
            const bool t1_first = std::hypot(xs[0] - t1[0], xs[1] - t1[1], xs[2] - t1[2]) < 1.0e-3f;
            expect_near(xs, t1_first ? t1 : t2, what + " arc start");
            expect_near(xe, t1_first ? t2 : t1, what + " arc end");
            std::array<float, 3> span{};
            int trn = NONE(), number = 0;
            GLINDR(arc, span, trn, 0);
            ASSERT_NE(trn, NONE()) << what;
            corner::ArcFrame f;
            GTRNMX(trn, number, f.local_to_global);
            expect_near({f.local_to_global[9], f.local_to_global[10], f.local_to_global[11]}, m, what + " centre");
            int curve = NONE(), orientation = 1;
            float u0 = 0.0f, u1 = 0.0f;
            GLINCV(arc, curve, orientation, u0, u1);
            for (const float q : {0.25f, 0.5f, 0.75f}) {
                std::array<float, 3> x{};
                BSPVAL(curve, u0 + q * (u1 - u0), 0, x);
                EXPECT_NEAR(std::hypot(x[0] - m[0], x[1] - m[1], x[2] - m[2]), 2.0f, 1.0e-3f) << what << " radius";
                EXPECT_LT(std::hypot(x[0] - pv[0], x[1] - pv[1], x[2] - pv[2]),
                          std::hypot(m[0] - pv[0], m[1] - pv[1], m[2] - pv[2]))
                    << what << " arc bulges towards the corner";
            }
            x0 += 100.0f;
        }
    }
}

TEST_F(CornerCommands, APointTheUserHadAtTheCentreStays) {
    // The centre is the user's point when one lies there already: neither a
    // corner in a surface nor one of free lines deletes it.
    const Square q = square();
    const int centre = point(8, 2, 0);
    input({name(130, q.l[0]) + " " + name(130, q.l[1]) + " 2 CORNER"});
    COMRCR();
    EXPECT_EQ(point_at(10, 0, 0), NONE()) << "the corner was not made";
    EXPECT_EQ(point_at(8, 2, 0), centre) << "in a surface";
    const int l1 = line(point(20, 0, 0), point(30, 0, 0)), l2 = line(point(30, 0, 0), point(30, 10, 0));
    const int free_centre = point(28, 2, 0);
    input({name(130, l1) + " " + name(130, l2) + " 2 NONE"});
    COMRCR();
    EXPECT_NE(point_at(28, 0, 0), NONE()) << "the corner was not made";
    EXPECT_EQ(point_at(28, 2, 0), free_centre) << "of free lines";
}

TEST_F(CornerCommands, FreeLinesKeepTheChosenPieces) {
    struct Case {
        const char* handling;
        std::vector<std::array<float, 2>> kept;  // the corner (10,0) and far ends (0,0), (10,10) kept
        int lines;                               // the arc and the pieces kept
    };
    const std::vector<Case> cases{
        {"CORNER", {{0, 0}, {10, 10}}, 3},
        // The outer pieces go; their far ends stay as points.
        {"CORNER-COMPLEMENT", {{0, 0}, {10, 0}, {10, 10}}, 3},
        {"NONE", {{0, 0}, {10, 0}, {10, 10}}, 5},
    };
    float x0 = 0.0f;
    for (const Case& k : cases) {
        // Each case on its own pair of lines, 100 further along x.
        const int points = count(120), lines = count(130);
        const int a = point(x0, 0, 0), v = point(x0 + 10, 0, 0), b = point(x0 + 10, 10, 0);
        const int l1 = line(a, v), l2 = line(v, b);
        input({name(130, l1) + " " + name(130, l2) + " 2 " + k.handling});
        COMRCR();
        EXPECT_EQ(point_at(x0 + 8, 2, 0), NONE()) << k.handling << ": the centre stays";
        EXPECT_NE(point_at(x0 + 8, 0, 0), NONE()) << k.handling;
        EXPECT_NE(point_at(x0 + 10, 2, 0), NONE()) << k.handling;
        for (const auto& xy : std::vector<std::array<float, 2>>{{0, 0}, {10, 0}, {10, 10}}) {
            const bool kept = std::find(k.kept.begin(), k.kept.end(), xy) != k.kept.end();
            EXPECT_EQ(point_at(x0 + xy[0], xy[1], 0) != NONE(), kept) << k.handling << " at " << xy[0] << ", " << xy[1];
        }
        EXPECT_EQ(count(120) - points, static_cast<int>(2 + k.kept.size())) << k.handling;
        EXPECT_EQ(count(130) - lines, k.lines) << k.handling;
        x0 += 100.0f;
    }
}

// Ten million from the origin coordinates step by whole units: tangent points
// 0.3 from the corner round onto the corner point, and both corners are
// refused instead of stopping the run on an arc about the corner itself.
TEST_F(CornerCommands, ATangentPointRoundedOntoTheCornerIsRefused) {
    const Square q = square(1.0e7f);
    std::size_t since = log().size();
    input({name(130, q.l[1]) + " " + name(130, q.l[2]) + " 0.3 CORNER"});
    COMRCR();
    EXPECT_TRUE(said_since(since, "Radius too small for corner.")) << "rounded";
    since = log().size();
    input({"0.3 " + name(120, q.p[3]) + " " + name(140, q.s) + " CORNER END"});
    COMSCR();
    EXPECT_TRUE(said_since(since, "Radius too small for corner.")) << "sector";
    EXPECT_EQ(count(120), 4);
    EXPECT_EQ(count(130), 4);
    EXPECT_EQ(only_surface(), q.s);
}

TEST_F(CornerCommands, RefusalsChangeNothing) {
    const Square q = square();
    struct Case {
        const char* what;
        std::string typed;
        const char* said;
    };
    const std::string corner = name(130, q.l[0]) + " " + name(130, q.l[1]);
    const std::vector<Case> cases{
        {"radius below the tolerance", corner + " 0.05", "Radius too small for corner."},
        {"radius beyond the lines", corner + " 20", "Radius too large for corner."},
    };
    for (const Case& k : cases) {
        const std::size_t since = log().size();
        input({k.typed});
        COMRCR();
        EXPECT_TRUE(said_since(since, k.said)) << k.what;
        EXPECT_EQ(count(120), 4) << k.what;
        EXPECT_EQ(count(130), 4) << k.what;
    }
    // A surface of a body cannot be split.
    std::string bname(8, ' ');
    int nchar = 0, body = NONE(), status = 0, array = NONE();
    const std::array<int, 1> faces{q.s};
    NWPARR(230, array, 1, faces, status);
    CREBOD(bname, 8, nchar, array, 1, 0, 1, body, status);
    ASSERT_EQ(status, 0);
    const std::size_t since = log().size();
    input({corner + " 2 CORNER"});
    COMRCR();
    EXPECT_TRUE(said_since(since, "is used by higher level entity.")) << "body";
    EXPECT_EQ(count(120), 4);
    EXPECT_EQ(count(130), 4);
    EXPECT_EQ(only_surface(), q.s);
    // Free lines, one of them built on by another item than a surface: it
    // cannot be trimmed, and no tangent point or centre is left behind.
    const int a = point(20, 0, 0), b = point(30, 0, 0), c = point(30, 10, 0);
    const int ab = line(a, b), bc = line(b, c);
    ADRLIN(ab, q.p[0], 160);
    const std::size_t before = log().size();
    input({name(130, ab) + " " + name(130, bc) + " 2 CORNER"});
    COMRCR();
    EXPECT_TRUE(said_since(before, "is used by other items than surfaces.")) << "referred line";
    EXPECT_EQ(count(120), 7);
    EXPECT_EQ(count(130), 6);
}

TEST_F(CornerCommands, SectorTakesOnlyAPointThatIsReallyThere) {
    const Square q = square();
    // 0.05 from the tangent point (7,0,0): within the coordinate tolerance,
    // but not within the 1.0E-4 the tangent points are made under.
    const int near = point(7.05f, 0, 0);
    input({"3 " + name(120, q.p[1]) + " " + name(140, q.s) + " CORNER-COMPLEMENT END"});
    COMSCR();
    EXPECT_EQ(GETR(201), 0.1f);
    const int t1 = point_at(7, 0, 0);
    ASSERT_NE(t1, NONE());
    EXPECT_NE(t1, near);
    std::array<float, 3> xyz{};
    GPNTCO(t1, xyz);
    expect_near(xyz, {7, 0, 0}, "tangent point");
    ASSERT_EQ(count(140), 1);
    const Boundary b = boundary(only_surface());
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_NE(std::find(b.vertices.begin(), b.vertices.end(), q.p[1]), b.vertices.end());
    // The sector's flags are kept as they were: every vertex a mesh corner.
    EXPECT_EQ(b.flags, std::vector<int>(3, 1));
}

TEST_F(CornerCommands, SectorOfALinesLengthEndsWithItsCornerPoint) {
    const Square q = square();
    // Within 0.01 % of the sides: the far ends are the tangent points, the
    // triangle at (10,0,0) goes, and with it the corner point.
    const std::size_t since = log().size();
    const std::string v = name(120, q.p[1]);
    input({"10.0005 " + v + " " + name(140, q.s) + " CORNER", name(140, q.s)});
    COMSCR();
    EXPECT_TRUE(said_since(since, "Point " + v + " deleted"));
    EXPECT_EQ(point_at(10, 0, 0), NONE());
    EXPECT_EQ(count(120), 3);
    ASSERT_EQ(count(140), 1);
    EXPECT_EQ(boundary(only_surface()).lines.size(), 3u);
}

}  // namespace
}  // namespace vantel
