// Tests of cutting surfaces: splits by a line, at a corner, by a plane shape,
// with several crossings of a concave surface; a point tool; surfaces that are
// never cut; the order of automatic piece names; properties and set
// memberships carried onto every piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/cut_surfaces.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "geometry/commands/modelling_fixture.h"

namespace vantel {
namespace {

class CutSurfaces : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_sets();
        CNMPUT(3, "SU", 2, 0);
    }
    void TearDown() override {
        reset_sets();
        ModellingFixture::TearDown();
    }

    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    static int find(const std::string& name) {
        int ip = NONE(), t = -1;
        FNDNAM(name, static_cast<int>(name.size()), ip, t);
        return ip;
    }
    static int named_point(float x, float y, const std::string& name) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        const Vec xyz{x, y, 0};
        CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        return ipnt;
    }
    static int line(int a, int b, const std::string& name = "") {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), made = NONE(), f1 = 0, f2 = 0;
        CRESTL(text, 8, nchar, a, b, 1, 4, made, f1, f2);
        return made;
    }
    // A flat surface through the corners XY (z = 0) in order.
    static int polygon(const std::string& name, const std::vector<std::array<float, 2>>& xy, int shape = NONE()) {
        std::vector<int> p, l;
        for (const auto& c : xy) p.push_back(point(c[0], c[1], 0));
        for (std::size_t k = 0; k < p.size(); ++k) l.push_back(line(p[k], p[(k + 1) % p.size()]));
        const std::vector<int> flags(p.size(), 1);
        int iplins = NONE(), ipnts = NONE(), imarks = NONE();
        EXPECT_TRUE(make_boundary_arrays(l, p, flags, iplins, ipnts, imarks));
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), surface = NONE(), status = 0;
        CRESUR(text, 8, nchar, iplins, ipnts, imarks, shape, static_cast<int>(p.size()), static_cast<int>(p.size()),
               surface, 0, status);
        return surface;
    }
    // An arc about CENTRE from A to B, the shorter way round.
    static int arc(int a, int b, int centre) {
        std::string text(8, ' ');
        int nchar = 0, made = NONE(), iw1 = 0, status = 0, ips = a, ipe = b;
        const std::array<int, 4> list{centre, NONE(), NONE(), NONE()};
        const Vec none{};
        static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        CRELIN(text, 8, nchar, ips, ipe, list, 4, 0, 2, 4, made, iw1, status, none, none, kIdentity, NONE());
        return made;
    }
    static int square(const std::string& name) { return polygon(name, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
    static int tool(float x1, float y1, float x2, float y2) { return line(point(x1, y1, 0), point(x2, y2, 0)); }
    // The plane shape through three points.
    static int plane(const Vec& a, const Vec& b, const Vec& c) {
        return shape(1, items({point(a[0], a[1], a[2]), point(b[0], b[1], b[2]), point(c[0], c[1], c[2])}), 0.0f);
    }

    struct Boundary {
        std::vector<int> lines, vertices;
    };
    static Boundary boundary(int surface) {
        int lines = NONE(), verts = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, lines, verts, marks, shape, ncorn, n);
        return {geometry_words::array_items(lines, n), geometry_words::array_items(verts, n)};
    }
    static Vec at(int ip) {
        Vec xyz{};
        GPNTCO(ip, xyz);
        return xyz;
    }
    static std::string name_of(int surface) {
        std::string text;
        int nchar = 0;
        GSURNM(surface, text, nchar);
        return text.substr(0, static_cast<std::size_t>(nchar));
    }

    struct Result {
        std::vector<int> pieces;
        int status = 0;
    };
    // STATUS is what the caller's status holds before (a status shared by the cuts of a set).
    static Result cut(int surface, int type, int item, int status = 0) {
        std::array<int, kCutListSize> pieces{};
        std::array<float, kCutListSize> work{};
        int n = 0;
        CUTSFT(surface, type, item, pieces, work, kCutListSize, n, status);
        return {std::vector<int>(pieces.begin(), pieces.begin() + n), status};
    }
    static std::vector<int> surfaces() {
        std::vector<int> out;
        int s = NONE();
        for (FSTSUR(s); s != NONE(); NXTSUR(s, s)) out.push_back(s);
        return out;
    }
    static int named_set(const std::string& name, const std::vector<int>& members) {
        int set = NONE(), status = 0;
        NEWSET(set);
        OPNSET(set, status);
        ADTSET(set, 0, 0, 140, status);
        for (const int m : members) ADMSET(set, 0, 0, 140, m, status);
        CLOSET(set);
        DMPNAM(set, name, static_cast<int>(name.size()), status);
        return set;
    }

    // A quarter of a cylinder of radius 10 about z, from z = 0 to z = 20, on
    // the cylinder shape CYLINDER (NONE: none).
    static int quarter_cylinder(int o1, int o2, int cylinder) {
        const std::array<int, 4> p{point(10, 0, 0), point(0, 10, 0), point(0, 10, 20), point(10, 0, 20)};
        const std::array<int, 4> l{arc(p[0], p[1], o1), line(p[1], p[2]), arc(p[2], p[3], o2), line(p[3], p[0])};
        const std::vector<int> flags(4, 1);
        int iplins = NONE(), ipnts = NONE(), imarks = NONE(), status = 0, s = NONE();
        EXPECT_TRUE(make_boundary_arrays(l, p, flags, iplins, ipnts, imarks));
        std::string text(8, ' ');
        int nchar = 0;
        CRESUR(text, 8, nchar, iplins, ipnts, imarks, cylinder, 4, 4, s, 0, status);
        return s;
    }

    // The one line two surfaces share, NONE when there is not exactly one.
    static int shared_line(int s1, int s2) {
        const std::vector<int> a = boundary(s1).lines, b = boundary(s2).lines;
        std::vector<int> shared;
        for (const int x : a)
            if (std::find(b.begin(), b.end(), x) != b.end()) shared.push_back(x);
        return shared.size() == 1 ? shared[0] : NONE();
    }

    static Vec middle_of(int line) {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        Vec mid{};
        BSPVAL(curve, t1 + 0.5f * BSPDPR(curve, t1, t2), 0, mid);
        return mid;
    }
};

TEST_F(CutSurfaces, LineAcrossTwoOppositeSidesGivesTwoFourSidedPieces) {
    const int s1 = square("S1");
    const Result r = cut(s1, 130, tool(5, -5, 5, 15));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.pieces.size(), 2u);
    for (const int piece : r.pieces) {
        const Boundary b = boundary(piece);
        EXPECT_EQ(b.lines.size(), 4u);
        // Every vertex at x 0, 5 or 10; the cut runs at x = 5.
        int on_cut = 0;
        for (const int v : b.vertices) on_cut += at(v)[0] == 5.0f ? 1 : 0;
        EXPECT_EQ(on_cut, 2);
    }
    EXPECT_EQ(find("S1"), NONE());
    EXPECT_EQ(surfaces().size(), 2u);
    // The pieces are listed as they were left: the second piece first.
    std::string first = name_of(r.pieces[1]);
    first.resize(8, ' ');
    const std::string report = "CUT surface S1       into " + first + " and " + name_of(r.pieces[0]);
    EXPECT_TRUE(said_since(0, report)) << report;
}

TEST_F(CutSurfaces, AStatusLeftByAnEarlierCutDoesNotStopTheSplit) {
    // A status of 1 from the cut before (a tool that found nothing) stays as it
    // is, and the surface is still replaced by its pieces.
    const int s1 = square("S1");
    const int set = named_set("GRP", {s1});
    const Result r = cut(s1, 130, tool(5, -5, 5, 15), 1);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(surfaces().size(), 2u);
    EXPECT_EQ(set_members(set, 140).size(), 2u);
}

TEST_F(CutSurfaces, CutThroughACornerUsesTheCornerPoint) {
    const int s1 = square("S1");
    const Boundary before = boundary(s1);
    const int corner = before.vertices[0];  // (0, 0)
    // Through (0, 0) and (5, 10).
    const Result r = cut(s1, 130, tool(-1, -2, 6, 12));
    ASSERT_EQ(r.pieces.size(), 2u);
    std::vector<std::size_t> sides;
    for (const int piece : r.pieces) {
        const Boundary b = boundary(piece);
        sides.push_back(b.lines.size());
        EXPECT_NE(std::find(b.vertices.begin(), b.vertices.end(), corner), b.vertices.end());
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<std::size_t>{3, 4}));
    // The sides that meet at the corner are not cut: both still bound a piece.
    for (const std::size_t k : {std::size_t{0}, std::size_t{3}}) {
        bool kept = false;
        for (const int piece : r.pieces) {
            const Boundary b = boundary(piece);
            kept = kept || std::find(b.lines.begin(), b.lines.end(), before.lines[k]) != b.lines.end();
        }
        EXPECT_TRUE(kept) << "side " << k;
    }
}

TEST_F(CutSurfaces, ToolAlongASideSplitsNothing) {
    // The tool runs along the side y = 0, whole or with a corner at (4, 0):
    // no piece of zero area between the side and a line over it.
    const std::vector<std::vector<std::array<float, 2>>> corners{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                                 {{0, 0}, {4, 0}, {10, 0}, {10, 10}, {0, 10}}};
    float y = 0.0f;
    for (const auto& c : corners) {
        std::vector<std::array<float, 2>> xy = c;
        for (auto& q : xy) q[1] += y;
        const int s = polygon("S" + std::to_string(c.size()), xy);
        ASSERT_NE(s, NONE());
        const int t = tool(-5, y, 15, y);
        const int lines = count(130);
        const Result r = cut(s, 130, t);
        ASSERT_EQ(r.pieces.size(), 1u) << c.size() << " corners";
        EXPECT_EQ(r.pieces[0], s);
        EXPECT_EQ(boundary(s).lines.size(), c.size());
        EXPECT_EQ(count(130), lines) << c.size() << " corners";
        EXPECT_FALSE(said_since(0, "CUT surface"));
        y += 50.0f;
    }
    // A surface on a plane, cut by the plane through one of its sides.
    const int on = plane({0, 200, 0}, {1, 200, 0}, {0, 201, 0});
    const int s = polygon("SP", {{0, 200}, {10, 200}, {10, 210}, {0, 210}}, on);
    ASSERT_NE(s, NONE());
    const int lines = count(130);
    const Result r = cut(s, 160, plane({0, 200, 0}, {1, 200, 0}, {0, 200, 1}));
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0], s);
    EXPECT_EQ(count(130), lines);
    EXPECT_FALSE(said_since(0, "CUT surface"));
}

TEST_F(CutSurfaces, OneCrossingCutsTheBoundaryLineOnly) {
    const int s1 = square("S1");
    const Result r = cut(s1, 130, tool(5, -5, 5, 5));
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0], s1);
    EXPECT_EQ(boundary(s1).lines.size(), 5u);
    EXPECT_FALSE(said_since(0, "CUT surface"));
}

TEST_F(CutSurfaces, PointToolCutsTheBoundaryAndLeavesTheSurface) {
    const int s1 = square("S1");
    const Boundary before = boundary(s1);
    const Result r = cut(s1, 120, point(5, 0, 0));
    EXPECT_TRUE(r.pieces.empty());
    EXPECT_EQ(boundary(s1).lines.size(), 5u);
    // A corner as tool cuts nothing.
    const Result again = cut(s1, 120, before.vertices[2]);
    EXPECT_TRUE(again.pieces.empty());
    EXPECT_EQ(boundary(s1).lines.size(), 5u);
}

TEST_F(CutSurfaces, FourCrossingsOfAConcaveSurfaceLeaveThreePiecesAllInTheSets) {
    // A U: two legs above a base, crossed at y = 15 by a line and by a plane.
    for (const int type : {130, 160}) {
        const float x0 = type == 130 ? 0.0f : 100.0f;
        const int u = polygon("", {{x0, 0}, {x0 + 30, 0}, {x0 + 30, 20}, {x0 + 20, 20}, {x0 + 20, 10},
                                   {x0 + 10, 10}, {x0 + 10, 20}, {x0, 20}});
        const int set = named_set(type == 130 ? "GRP1" : "GRP2", {u});
        const int before = count(140);
        const int t = type == 130 ? tool(x0 - 5, 15, x0 + 35, 15) : plane({0, 15, 0}, {1, 15, 0}, {0, 15, 1});
        const int lines_before = count(130);
        const Result r = cut(u, type, t);
        EXPECT_EQ(r.status, 0) << type;
        ASSERT_EQ(r.pieces.size(), 3u) << type;
        EXPECT_EQ(count(140), before + 2) << type;  // the piece split again is gone
        // Four boundary lines cut in two and two cut lines inside the legs:
        // none across the gap between them.
        EXPECT_EQ(count(130), lines_before + 4 + 2) << type;
        std::vector<int> members = set_members(set, 140);
        std::sort(members.begin(), members.end());
        std::vector<int> pieces = r.pieces;
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(members, pieces) << type;
        // Each leg's top is a four-sided piece.
        int quads = 0;
        for (const int p : r.pieces) quads += boundary(p).lines.size() == 4u ? 1 : 0;
        EXPECT_EQ(quads, 2) << type;
    }
}

TEST_F(CutSurfaces, PiecesKeepTheSurfacesSideAndAreaWhicheverWayTheToolRuns) {
    // The z component of the normal of a flat piece (z = 0) by its vertices in boundary order.
    auto twice_area = [](int surface) {
        const std::vector<int> v = boundary(surface).vertices;
        float a = 0.0f;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const Vec p = at(v[k]), q = at(v[(k + 1) % v.size()]);
            a += p[0] * q[1] - q[0] * p[1];
        }
        return a;
    };
    struct Case {
        std::vector<std::array<float, 2>> corners;
        std::array<float, 4> tool;  // from (x1, y1) to (x2, y2)
        std::size_t pieces;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, -5, 5, 15}, 2},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 15, 5, -5}, 2},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {-1, -2, 6, 12}, 2},
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {-5, 3, 15, 7}, 2},
        {{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, {35, 15, -5, 15}, 3},
    };
    float dx = 0.0f;
    for (const Case& c : cases) {
        std::vector<std::array<float, 2>> xy = c.corners;
        for (auto& q : xy) q[0] += dx;
        const int s = polygon("", xy);
        const float whole = twice_area(s);
        const Result r = cut(s, 130, tool(c.tool[0] + dx, c.tool[1], c.tool[2] + dx, c.tool[3]));
        ASSERT_EQ(r.pieces.size(), c.pieces) << "at " << dx;
        float sum = 0.0f;
        for (const int piece : r.pieces) {
            const float a = twice_area(piece);
            EXPECT_GT(a * whole, 0.0f) << "at " << dx;
            sum += a;
        }
        EXPECT_NEAR(sum, whole, 1.0e-3f * std::fabs(whole)) << "at " << dx;
        dx += 100.0f;
    }
    // Every line's users are surfaces that exist, each bounded by that line.
    const std::vector<int> live = surfaces();
    int line = NONE();
    for (FSTLIN(line); line != NONE(); NXTLIN(line, line)) {
        int head = NONE(), member = NONE();
        GIPLIN(line, 114, head);
        if (head == NONE()) continue;
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            if (kind != 140) continue;
            ASSERT_NE(std::find(live.begin(), live.end(), item), live.end()) << "line " << line;
            const std::vector<int> lines = boundary(item).lines;
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "line " << line;
        }
    }
}

TEST_F(CutSurfaces, PlaneShapeToolSplitsTheSurface) {
    const int s1 = square("S1");
    const int yz = plane({4, 0, 0}, {4, 1, 0}, {4, 0, 1});
    const Result r = cut(s1, 160, yz);
    ASSERT_EQ(r.pieces.size(), 2u);
    std::vector<std::size_t> sides;
    for (const int piece : r.pieces) sides.push_back(boundary(piece).lines.size());
    EXPECT_EQ(sides, (std::vector<std::size_t>{4, 4}));
    EXPECT_TRUE(said_since(0, "CUT surface S1"));
    // A plane that misses the surface: no crossing, the surface listed alone.
    const Result miss = cut(r.pieces[0], 160, plane({40, 0, 0}, {40, 1, 0}, {40, 0, 1}));
    ASSERT_EQ(miss.pieces.size(), 1u);
    EXPECT_EQ(miss.pieces[0], r.pieces[0]);
}

TEST_F(CutSurfaces, SurfaceOnAPlaneCutByAPlaneGetsOneCutLineOnTheirIntersection) {
    const int xy = plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Snap off: the line on the intersection curve; snap on: the straight line.
    for (const float snap : {0.0f, 1.0f}) {
        PUTR(248, snap);
        const float x0 = snap * 20.0f;
        const int s = polygon("", {{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}}, xy);
        const int yz = plane({x0 + 4, 0, 0}, {x0 + 4, 1, 0}, {x0 + 4, 0, 1});
        const int lines_before = count(130);
        const Result r = cut(s, 160, yz);
        ASSERT_EQ(r.pieces.size(), 2u) << "snap " << snap;
        // Two sides cut in two and one cut line, made once for both ways round.
        EXPECT_EQ(count(130), lines_before + 2 + 1) << "snap " << snap;
        for (const int piece : r.pieces) {
            int lines = NONE(), verts = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
            GSURLN(piece, lines, verts, marks, shape, ncorn, n);
            EXPECT_EQ(shape, xy);
            EXPECT_EQ(n, 4) << "snap " << snap;
        }
    }
}

TEST_F(CutSurfaces, CylinderPatchCutAcrossItsAxisTakesTheArcOnThePatch) {
    const int o1 = point(0, 0, 0), o2 = point(0, 0, 20);
    const int s = quarter_cylinder(o1, o2, shape(3, items({o1, o2}), 10.0f));
    ASSERT_NE(s, NONE());
    const Result r = cut(s, 160, plane({0, 0, 8}, {1, 0, 8}, {0, 1, 8}));
    ASSERT_EQ(r.pieces.size(), 2u);
    // Both pieces share the cut line, the quarter arc at z = 8 through (7.07, 7.07, 8).
    const int shared = shared_line(r.pieces[0], r.pieces[1]);
    ASSERT_NE(shared, NONE());
    const Vec mid = middle_of(shared);
    EXPECT_NEAR(mid[0], 7.071f, 0.05f);
    EXPECT_NEAR(mid[1], 7.071f, 0.05f);
    EXPECT_NEAR(mid[2], 8.0f, 0.05f);
}

TEST_F(CutSurfaces, SnappedCutOfAPatchInACylindricalSystemUsesAPassingCylinder) {
    const int o1 = point(0, 0, 0), o2 = point(0, 0, 20);
    const int s = quarter_cylinder(o1, o2, NONE());
    ASSERT_NE(s, NONE());
    int trn = NONE(), status = 0;
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    NEWTRN(1, identity, trn, status);
    PTRNW1(trn, 2);
    PSURIP(s, 3, trn);
    const int tool = plane({0, 0, 8}, {1, 0, 8}, {0, 1, 8});
    const int shapes = count(160), points = count(120);
    PUTR(248, 1.0f);
    const Result r = cut(s, 160, tool);
    ASSERT_EQ(r.pieces.size(), 2u);
    const int shared = shared_line(r.pieces[0], r.pieces[1]);
    ASSERT_NE(shared, NONE());
    int kind = 0, type = 0;
    GLINET(shared, kind, type);
    EXPECT_EQ(kind, 6);  // a line in the local cylindrical system
    const Vec mid = middle_of(shared);
    EXPECT_NEAR(mid[0], 7.071f, 0.05f);
    EXPECT_NEAR(mid[1], 7.071f, 0.05f);
    // The passing cylinder and its axis points are gone again; the two cut points stay.
    EXPECT_EQ(count(160), shapes);
    EXPECT_EQ(count(120), points + 2);
    for (const int piece : r.pieces) {
        int system = NONE();
        GSURIP(piece, 3, system);
        EXPECT_EQ(system, trn);
    }
}

TEST_F(CutSurfaces, SnappedCutKeepsTheUsersFreePointsOnTheSystemsAxis) {
    const int o1 = point(0, 0, 0), o2 = point(0, 0, 20);
    const int s = quarter_cylinder(o1, o2, NONE());
    ASSERT_NE(s, NONE());
    // The cylindrical system's origin (0, 0, 5) and the point one along its z
    // axis are free points of the user's, which the passing cylinder reuses.
    auto free_point = [](const std::string& name, float z) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(text, 8, nchar, Vec{0, 0, z}, 0, ipnt, aux, existed, status);
        return ipnt;
    };
    const int origin = free_point("ORIG", 5), axis = free_point("AXP", 6);
    int trn = NONE(), status = 0;
    const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 5};
    NEWTRN(1, system, trn, status);
    PTRNW1(trn, 2);
    PSURIP(s, 3, trn);
    CNTTRN(trn, s, 140);
    const int tool = plane({0, 0, 8}, {1, 0, 8}, {0, 1, 8});
    const int shapes = count(160), points = count(120);
    PUTR(248, 1.0f);
    const Result r = cut(s, 160, tool);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(count(160), shapes);
    EXPECT_EQ(count(120), points + 2);
    EXPECT_EQ(find("ORIG"), origin);
    EXPECT_EQ(find("AXP"), axis);
    // The system's surface users are the pieces, no longer the cut surface.
    std::vector<int> users;
    int head = NONE(), member = NONE();
    GTRNIP(trn, 114, head);
    if (head != NONE())
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            if (kind == 140) users.push_back(item);
        }
    std::sort(users.begin(), users.end());
    std::vector<int> pieces = r.pieces;
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(users, pieces);
}

TEST_F(CutSurfaces, SurfaceOfABodyAndOtherToolsAreNotCut) {
    const int s1 = square("S1");
    int array = NONE(), status = 0, body = NONE();
    const std::array<int, 1> faces{s1};
    NWPARR(230, array, 1, faces, status);
    NEWBOD(NONE(), array, 1, 1, 0, body, status);
    ASSERT_NE(body, NONE());
    ADRSUR(s1, body, 150);
    Result r = cut(s1, 130, tool(5, -5, 5, 15));
    EXPECT_TRUE(r.pieces.empty());
    EXPECT_EQ(boundary(s1).lines.size(), 4u);

    const int s2 = polygon("S2", {{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    r = cut(s2, 140, s1);
    EXPECT_TRUE(r.pieces.empty());
    EXPECT_EQ(r.status, 1);

    // A meshed surface is left as it is, with a message.
    const int s3 = polygon("S3", {{40, 0}, {50, 0}, {50, 10}, {40, 10}});
    add_mesh_record(140, s3, 24, 1, 140, s3, {501});
    r = cut(s3, 130, tool(45, -5, 45, 15));
    EXPECT_TRUE(r.pieces.empty());
    EXPECT_EQ(boundary(s3).lines.size(), 4u);
    EXPECT_TRUE(said_since(0, "Command ignored - mesh exists on surface S3"));
}

TEST_F(CutSurfaces, WithAutomaticNamesTheSecondPieceIsMadeFirst) {
    const int s1 = square("S1");
    const Result r = cut(s1, 130, tool(5, -5, 5, 15));
    ASSERT_EQ(r.pieces.size(), 2u);
    // The second piece (listed first) took the lower number.
    EXPECT_EQ(name_of(r.pieces[0]), "SU0");
    EXPECT_EQ(name_of(r.pieces[1]), "SU1");
}

TEST_F(CutSurfaces, PiecesTakeThePropertiesAndSetsOfTheSurface) {
    const int s1 = square("S1");
    PSURTK(s1, 0.25f, NONE());
    const int set = named_set("GRP", {s1});
    const int other = named_set("OTHER", {});
    const Result r = cut(s1, 130, tool(5, -5, 5, 15));
    ASSERT_EQ(r.pieces.size(), 2u);
    for (const int piece : r.pieces) {
        float thick = 0.0f;
        int ithk = NONE();
        GSURTK(piece, thick, ithk);
        EXPECT_EQ(thick, 0.25f);
    }
    std::vector<int> members = set_members(set, 140);
    std::sort(members.begin(), members.end());
    std::vector<int> pieces = r.pieces;
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(members, pieces);
    EXPECT_TRUE(set_members(other, 140).empty());
}

TEST_F(CutSurfaces, NamingMaskNamesTheCutPointsLineAndPieces) {
    // A square of grid names: corners UP0000.. with the mask &&IIJJKK.
    std::string mask = "&&IIJJKK";
    int mode = 1, nmask = 8;
    PGNAMS(1, mode, mask, nmask);
    const std::array<int, 4> p{named_point(0, 0, "UP000000"), named_point(10, 0, "UP040000"),
                               named_point(10, 10, "UP040400"), named_point(0, 10, "UP000400")};
    const std::array<int, 4> l{line(p[0], p[1], "UI000000"), line(p[1], p[2], "UJ040000"),
                               line(p[2], p[3], "UI000400"), line(p[3], p[0], "UJ000000")};
    std::string text = "UU000000";
    int nchar = 8, s = NONE(), reused = 0, res = 0;
    MAKSUR(text, 8, nchar, l, p, NONE(), 0, s, reused, res, NONE());
    ASSERT_NE(s, NONE());
    const Result r = cut(s, 130, tool(5, -5, 5, 15));
    ASSERT_EQ(r.pieces.size(), 2u);
    // The cut points take the middle of the crossed sides' indices.
    EXPECT_NE(find("UP020000"), NONE());
    EXPECT_NE(find("UP020400"), NONE());
    // The cut line runs along J at the lowest indices.
    EXPECT_NE(find("UJ020000"), NONE());
    // The first piece keeps the surface's name (the lowest indices), the
    // second takes the middle of its corners' indices.
    EXPECT_EQ(name_of(r.pieces[1]), "UU000000");
    EXPECT_EQ(name_of(r.pieces[0]), "UU030200");
    EXPECT_TRUE(said_since(0, "CUT surface UU000000 into UU000000 and UU030200"));
}

TEST_F(CutSurfaces, CrossingsBeyondTheListsAreNotWritten) {
    const int s1 = square("S1");
    const std::vector<int> lines = boundary(s1).lines;
    const int t = tool(5, -5, 5, 15);
    std::array<float, 3> pars{-1.0f, -1.0f, -1.0f};
    std::array<int, 3> crossed{NONE(), NONE(), NONE()};
    int n = 0, status = 0;
    SBLCRS(lines, 4, t, std::span(pars).first(2), std::span(crossed).first(2), n, status);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(status, 0);
    EXPECT_LT(pars[0], pars[1]);
    EXPECT_EQ(crossed[0], lines[0]);  // the bottom side first along the tool
    SBLCRS(lines, 4, t, std::span(pars).first(1), std::span(crossed).first(1), n, status);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(status, 2);

    // Crossing points of a plane: a list of one holds the first, the walk stops.
    std::array<int, 2> points{NONE(), NONE()};
    SHPCRS(s1, plane({5, 0, 0}, {5, 1, 0}, {5, 0, 1}), points, 1, n, status);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(points[1], NONE());
}

}  // namespace
}  // namespace vantel
