// Tests of the patches of a surface crack: after MESH CRACK has placed the
// crack-tip boxes round the front of the plate crack (a half ellipse of
// semi-axes 20 along the opening and 4 deep in the plane x = 0 about
// (0, 30, 10)), every node of those boxes has final coordinates, the crack-tip
// elements have their side nodes at the asked fraction of their edges from
// the front, the boxes lie mirrored about the crack plane, the front nodes
// are linked along the front from one end of the opening, and coincident front
// nodes share their place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/crack_mesher.h"
#include "crack/mesher/patch_nodes.h"
#include "crack/mesher/surface_patches.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "support/mathlib.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

Vec xyz_of(int node) {
    Vec p{};
    GNODXZ(node, p);
    return p;
}
float distance(const Vec& a, const Vec& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
// On the front: in the plane x = 0 on the ellipse of semi-axes 20 and 4 about (0, 30, 10), below z = 10.
bool on_front(const Vec& p) {
    if (std::fabs(p[0]) > 0.001f || p[2] > 10.001f) return false;
    const float e = (p[1] - 30.0f) * (p[1] - 30.0f) / 400.0f + (p[2] - 10.0f) * (p[2] - 10.0f) / 16.0f;
    return std::fabs(e - 1.0f) < 0.01f;
}

class SurfacePatches : public testing_support::CrackBlockFixture {
protected:
    // The plate crack with ANSWERS, meshed as far as the patches go, in a 2 x 6 x 1 block.
    void mesh(const std::vector<std::string>& answers, int isup = 1) {
        int aux = 0;
        CURAUX(1, aux);
        define_crack(isup, answers);
        block(isup, 6, 1);
        int record = NONE();
        FND500(isup, record);
        int status = -99;
        CRACKM(isup, record, 0.0004f, status);
        int back = 0;
        CURSEL(isup, 0, back);
    }
    // The nodes of the crack-tip region's boxes.
    static std::set<int> tip_region_nodes() {
        std::set<int> nodes;
        for (int part = 1; part <= 4; ++part)
            for (int g = 1; g <= 6; ++g)
                for (int u = 1; u <= 4; ++u) {
                    const std::array<int, 4> key{3, part, g, u};
                    int box = NONE();
                    GIPACB(key, box);
                    if (box == NONE()) continue;
                    std::array<int, 128> list{};
                    int nn = 0;
                    GCBARR(box, list, nn);
                    // With the coincident nodes chained to each.
                    for (int k = 0; k < nn; ++k)
                        for (int node = list[static_cast<std::size_t>(k)]; node != NONE() && nodes.insert(node).second;)
                            GNODIP(node, 0, 120, node);
                }
        return nodes;
    }
    // The node at the start of the opening (0, 10, 10) that is linked along the front.
    static int front_start(const std::set<int>& nodes) {
        for (const int node : nodes) {
            int next = NONE();
            GNODIP(node, 0, 122, next);
            if (next != NONE() && distance(xyz_of(node), {0, 10, 10}) < 0.001f) return node;
        }
        return NONE();
    }
    // For every edge of a fifteen-node prism from a corner on the front to a
    // corner off it: the side node's distance from the front corner over the
    // edge's length, and its distance off the straight edge.
    struct Edge {
        float fraction, off;
    };
    static std::vector<Edge> prism_front_edges(int& prisms) {
        // Corner, side node, corner of the prism's six triangle and three vertical edges.
        static constexpr int kEdges[9][3] = {{1, 2, 3}, {3, 4, 5}, {5, 6, 1}, {10, 11, 12}, {12, 13, 14},
                                             {14, 15, 10}, {1, 7, 10}, {3, 8, 12}, {5, 9, 14}};
        std::vector<Edge> edges;
        prisms = 0;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            int type = 0;
            GELIDT(e, 207, type);
            if (type != 30) continue;
            ++prisms;
            std::array<int, 20> n{};
            int nn = 0;
            GELBIP(e, 20, n, nn);
            EXPECT_EQ(nn, 15);
            for (const auto& k : kEdges) {
                Vec a = xyz_of(n[static_cast<std::size_t>(k[0] - 1)]);
                const Vec m = xyz_of(n[static_cast<std::size_t>(k[1] - 1)]);
                Vec b = xyz_of(n[static_cast<std::size_t>(k[2] - 1)]);
                if (on_front(b)) std::swap(a, b);
                if (!on_front(a) || on_front(b)) continue;
                const float length = distance(a, b);
                float t = 0.0f;
                Vec foot{};
                float off = 0.0f;
                VPRJLN(m, a, b, 3, foot, off, t);
                edges.push_back({distance(a, m) / length, off});
            }
        }
        return edges;
    }
};

// The sign of the corner volume at the first corner of every brick and prism
// all of whose nodes are among NODES: +1 or -1 when all agree, 0 when they
// disagree (an element turned inside out) or one is flat.
int orientation(const std::set<int>& nodes, int& elements) {
    int sign = 0;
    elements = 0;
    int e = NONE();
    for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
        int type = 0;
        GELIDT(e, 207, type);
        if (type != 20 && type != 30) continue;
        std::array<int, 20> n{};
        int nn = 0;
        GELBIP(e, 20, n, nn);
        bool inside = true;
        for (int k = 0; k < nn; ++k) inside = inside && nodes.count(n[static_cast<std::size_t>(k)]) > 0;
        if (!inside) continue;
        ++elements;
        // Corner 1 and the corners next to it.
        const std::array<int, 3> next = type == 20 ? std::array<int, 3>{3, 7, 13} : std::array<int, 3>{3, 5, 10};
        const Vec o = xyz_of(n[0]);
        std::array<Vec, 3> d{};
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec p = xyz_of(n[static_cast<std::size_t>(next[k] - 1)]);
            d[k] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
        }
        const float det = d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) -
                          d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
                          d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
        const int s = det > 1e-6f ? 1 : det < -1e-6f ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) return 0;
        sign = s;
    }
    return sign;
}

TEST_F(SurfacePatches, QuarterPointPrismsRoundTheFrontOfThePlateCrack) {
    mesh({"SIDE-NODE", "QUARTERPOINT", "TYPE-OF-CRACKTIPELEMENTS", "TRIANGULAR-PRISMS", "CONTACT",
          "NOT-CONTACT-ELEMENTS"});
    // The boundary surfaces of the crack region come after the patches.
    ASSERT_FALSE(log_holds("SYSTEM ERROR"));
    EXPECT_TRUE(log_holds("NUMBER OF ELEMENTS IN CRACKTIP REGION:        80"));

    // Every node of the crack-tip boxes has its place (the crack sets take the
    // coordinate state's tag over at the end of the run, so only places are checked).
    const std::set<int> nodes = tip_region_nodes();
    ASSERT_GT(nodes.size(), 300U);
    std::vector<Vec> places;
    for (const int node : nodes) {
        places.push_back(xyz_of(node));
    }
    // Mirrored in the crack plane, every node lands on a node.
    for (const Vec& p : places) {
        const Vec m{-p[0], p[1], p[2]};
        float nearest = 1e9f;
        for (const Vec& q : places) nearest = std::min(nearest, distance(m, q));
        EXPECT_LT(nearest, 0.01f) << p[0] << " " << p[1] << " " << p[2];
    }

    int elements = 0;
    EXPECT_NE(orientation(nodes, elements), 0) << "no element turned inside out";
    EXPECT_EQ(elements, 80) << "all the elements of the crack-tip boxes";

    // Six crack-tip elements a station, six stations: quarter points on the edges from the front.
    int prisms = 0;
    const std::vector<Edge> edges = prism_front_edges(prisms);
    EXPECT_EQ(prisms, 36);
    EXPECT_EQ(edges.size(), 36U * 4U) << "two edges from each of the two front corners";
    for (const Edge& e : edges) {
        EXPECT_NEAR(e.fraction, 0.25f, 0.005f);
        EXPECT_LT(e.off, 0.005f);
    }
}

TEST_F(SurfacePatches, FourSixAndEightTipElementsWithAndWithoutLayersOverTheFront) {
    struct Case {
        const char *tips, *over;
        int front_nodes;
    };
    // 6 elements along the front, 8 with a layer over it at each end.
    const Case cases[] = {{"4", "0", 13}, {"6", "0", 13}, {"8", "0", 13},
                          {"4", "1", 17}, {"6", "1", 17}, {"8", "1", 17}};
    int isup = 0;
    for (const Case& c : cases) {
        const std::string what = std::string("tips ") + c.tips + ", over " + c.over;
        SCOPED_TRACE(what);
        ++isup;
        mesh({"NUMBER-OF-CRACKTIPELEMENTS", c.tips, "EXTRA-LAYERS-OVER", c.over}, isup);
        ASSERT_FALSE(log_holds("SYSTEM ERROR"));
        // A layer over the front turns no brick inside out: the columns
        // next to the crack-tip boxes up the sides leave those boxes' nodes.
        EXPECT_FALSE(log_holds("OF THE CRACK MESH IS TURNED INSIDE OUT"));
        const std::set<int> nodes = tip_region_nodes();
        std::vector<Vec> places;
        for (const int node : nodes) {

            places.push_back(xyz_of(node));
        }
        int asymmetric = 0;
        for (const Vec& p : places) {
            const Vec m{-p[0], p[1], p[2]};
            float nearest = 1e9f;
            for (const Vec& q : places) nearest = std::min(nearest, distance(m, q));
            asymmetric += nearest < 0.01f ? 0 : 1;
        }
        EXPECT_EQ(asymmetric, 0);
        int elements = 0;
        EXPECT_NE(orientation(nodes, elements), 0) << "no element turned inside out";
        const int first = front_start(nodes);
        int count = 0;
        for (int node = first; node != NONE() && count < 100; GNODIP(node, 0, 122, node)) {
            const Vec q = xyz_of(node);
            EXPECT_TRUE(on_front(q)) << q[0] << " " << q[1] << " " << q[2];
            ++count;
        }
        EXPECT_EQ(count, c.front_nodes);
    }
}

TEST_F(SurfacePatches, MidsideNodesHalveTheEdgesFromTheFront) {
    mesh({"SIDE-NODE", "MIDSIDE", "TYPE-OF-CRACKTIPELEMENTS", "TRIANGULAR-PRISMS"});
    ASSERT_FALSE(log_holds("SYSTEM ERROR"));
    int prisms = 0;
    const std::vector<Edge> edges = prism_front_edges(prisms);
    EXPECT_EQ(prisms, 36);
    ASSERT_EQ(edges.size(), 36U * 4U);
    for (const Edge& e : edges) EXPECT_NEAR(e.fraction, 0.5f, 0.005f);
}

TEST_F(SurfacePatches, TheFrontNodesAreLinkedAlongTheFront) {
    mesh({});
    ASSERT_FALSE(log_holds("SYSTEM ERROR"));
    const int first = front_start(tip_region_nodes());
    ASSERT_NE(first, NONE());
    // From one end of the opening to the other: 13 nodes on the ellipse, in
    // order along it, each chain of coincident nodes at one place.
    std::vector<int> front;
    for (int node = first; node != NONE() && front.size() < 100; GNODIP(node, 0, 122, node)) front.push_back(node);
    ASSERT_EQ(front.size(), 13U);
    EXPECT_LT(distance(xyz_of(front.front()), {0, 10, 10}), 0.001f);
    EXPECT_LT(distance(xyz_of(front.back()), {0, 50, 10}), 0.001f);
    float y = 0.0f;
    for (std::size_t k = 0; k < front.size(); ++k) {
        const Vec p = xyz_of(front[k]);
        EXPECT_TRUE(on_front(p)) << p[1] << " " << p[2];
        EXPECT_GT(p[1], y);
        y = p[1];
        int chained = 0;
        for (int next = front[k]; next != NONE() && chained < 100; ++chained) {
            EXPECT_LT(distance(xyz_of(next), p), 1e-6f);
            GNODIP(next, 0, 120, next);
        }
        // Hexagons round the front: 13 coincident nodes at a station's end, 7 halfway.
        EXPECT_EQ(chained, k % 2 == 0 ? 13 : 7) << "front node " << k;
    }
}

TEST(PatchNodes, RadiiAndColumnEdges) {
    PatchRadii r;
    EXPECT_FALSE(patch_radii(5, 1.0f, 2.0f, r));
    ASSERT_TRUE(patch_radii(6, 1.0f, 2.0f, r));
    EXPECT_FLOAT_EQ(r.r, 3.0f);
    EXPECT_FLOAT_EQ(r.h2, 1.5f);
    EXPECT_NEAR(r.h, 1.5f * std::sqrt(3.0f), 1e-5f);
    ASSERT_TRUE(patch_radii(4, 1.0f, 2.0f, r));
    EXPECT_NEAR(r.h, 2.0f * 0.5f * std::sqrt(2.0f) + 1.0f, 1e-5f);
    EXPECT_NEAR(r.hd, std::sqrt(2.0f) + 2.0f, 1e-5f);
    ASSERT_TRUE(patch_radii(8, 1.0f, 2.0f, r));
    EXPECT_NEAR(r.h * std::sqrt(2.0f), 3.0f, 1e-5f) << "the diagonals on the ring";

    std::array<std::array<float, 3>, 3> out{};
    PATINT(std::array<float, 3>{0, 0, 0}, std::array<float, 3>{4, 0, 0}, 4, 1, std::array<float, 3>{0, 1, 0},
           std::array<float, 3>{0, 0, 1}, 2.0f, out);
    EXPECT_FLOAT_EQ(out[1][0], 1.0f);
    // V = unit(3/4 (0, 1, 0) + 1/4 (0, 0, 1)).
    const float n = std::sqrt(0.75f * 0.75f + 0.25f * 0.25f);
    EXPECT_NEAR(out[0][1], 2.0f * 0.75f / n, 1e-5f);
    EXPECT_NEAR(out[2][2], -2.0f * 0.25f / n, 1e-5f);
}

TEST(PatchNodes, MiddleNodeOnTheBisectorAtTheRadius) {
    // A front along y, the ring points A and B at radius 2 along z at y = 0
    // and y = 2: the middle node at y = 1, 2 from Z along +z.
    const std::array<float, 3> z{0, 1, 0}, d{0, 0, 1}, t{0, 1, 0}, a{0, 0, 2}, b{0, 2, 2};
    std::array<float, 3> x1{}, x2{};
    MDCREL(1, z, d, t, a, b, 2, 2.0f, 3.0f, std::span<const int>(), x1, x2);
    EXPECT_NEAR(x1[1], 1.0f, 1e-5f);
    EXPECT_NEAR(x1[2], 2.0f, 1e-5f);
    EXPECT_NEAR(x2[2], 3.0f, 1e-5f);
}

TEST(PatchNodes, SphereAndLine) {
    const std::array<float, 3> c{0, 0, 0}, p{-5, 1, 0}, q{5, 1, 0};
    std::array<float, 3> x1{}, x2{};
    int n = 0;
    SPHLIN(3, c, 2.0f, p, q, n, x1, x2);
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(x1[0], -std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(x2[0], std::sqrt(3.0f), 1e-5f);
    SPHLIN(3, c, 0.5f, p, q, n, x1, x2);
    EXPECT_EQ(n, 0);
}

// The frames of L equal stations (in the angle) of a half-elliptical front of
// semi-axes C along the opening (y) and A deep (-z) in the plane x = 0, the
// opening on z = 0: each station end's in-plane direction square to the
// front, towards the crack, its normal along x; the anchors' far points R
// along the opening towards the crack.
std::vector<PatchFrame> half_ellipse_frames(float c, float a, int L, float r) {
    const auto point = [&](int k) {
        const float phi = 3.14159265f * static_cast<float>(k) / static_cast<float>(L);
        return Vec{0.0f, c * std::cos(phi), -a * std::sin(phi)};
    };
    const auto inward = [&](int k) {
        const float phi = 3.14159265f * static_cast<float>(k) / static_cast<float>(L);
        const Vec g{0.0f, -std::cos(phi) / c, std::sin(phi) / a};
        const float n = std::sqrt(g[1] * g[1] + g[2] * g[2]);
        return Vec{0.0f, g[1] / n, g[2] / n};
    };
    std::vector<PatchFrame> frames(static_cast<std::size_t>(L));
    for (int i = 1; i <= L; ++i) {
        PatchFrame& f = frames[static_cast<std::size_t>(i - 1)];
        f[kFrameEnd] = point(i);
        f[kFrameEndIn] = inward(i);
        f[kFrameEndNormal] = {1.0f, 0.0f, 0.0f};
        f[kFrameMiddleIn] = inward(i);
        f[kFrameMiddleNormal] = {1.0f, 0.0f, 0.0f};
        f[kFrameAnchor] = i == L ? point(L) : point(1);
    }
    frames.front()[kFrameAnchor] = point(0);
    frames.front()[kFrameOpenFar] = {0.0f, c - r, 0.0f};
    frames.back()[kFrameOpenFar] = {0.0f, -c + r, 0.0f};
    return frames;
}

float angle(const Vec& u, const Vec& v) {
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, u[0] * v[0] + u[1] * v[1] + u[2] * v[2])));
}

TEST(PatchNodes, RingSectionsTurnSteadilyWhereTheFrontBendsTightly) {
    // The larger surface crack's shape (c / a = 5) at a ring of 1.2 on a = 4
    // (the front's radius at its ends is 0.8); and a semicircle of radius 4
    // at a ring of 0.8 keeps its sections.
    constexpr int L = 16;
    constexpr float r = 1.2f;
    std::vector<PatchFrame> slender = half_ellipse_frames(20.0f, 4.0f, L, r);
    const std::vector<PatchFrame> natural = slender;
    const std::vector<RingMiddle> middle = steady_ring_sections(slender, r);
    ASSERT_EQ(middle.size(), static_cast<std::size_t>(L));
    // The sections 0 to L: the anchors' directions towards the far points, the station ends'.
    std::vector<Vec> e{Vec{0.0f, -1.0f, 0.0f}};
    std::vector<Vec> p{slender.front()[kFrameAnchor]};
    for (int k = 1; k < L; ++k) {
        e.push_back(slender[static_cast<std::size_t>(k - 1)][kFrameEndIn]);
        p.push_back(slender[static_cast<std::size_t>(k - 1)][kFrameEnd]);
    }
    e.push_back(Vec{0.0f, 1.0f, 0.0f});
    p.push_back(slender.back()[kFrameAnchor]);
    int turned = 0;
    for (int k = 1; k <= L; ++k) {
        const std::size_t j = static_cast<std::size_t>(k);
        EXPECT_LE(angle(e[j - 1], e[j]), 0.4f * distance(p[j - 1], p[j]) / r + 1e-4f) << "section " << k;
        if (k < L) {
            const PatchFrame& f = slender[j - 1];
            EXPECT_NEAR(f[kFrameEndIn][0], 0.0f, 1e-6f) << "in the crack plane";
            EXPECT_NEAR(f[kFrameEndNormal][0], 1.0f, 1e-6f) << "the normal stays the plane's";
            if (f[kFrameEndIn] != natural[j - 1][kFrameEndIn]) ++turned;
            // Mirrored about y = 0: section k and section L - k.
            const Vec& other = e[static_cast<std::size_t>(L - k)];
            EXPECT_NEAR(e[j][1], -other[1], 1e-5f) << "section " << k;
            EXPECT_NEAR(e[j][2], other[2], 1e-5f) << "section " << k;
        }
    }
    EXPECT_GE(turned, 2) << "the first and last station ends turn";
    EXPECT_LE(turned, 6) << "the deep part of the front keeps its sections";
    const std::size_t deep = static_cast<std::size_t>(L / 2 - 1);
    EXPECT_EQ(slender[deep][kFrameEndIn], natural[deep][kFrameEndIn]);
    EXPECT_EQ(middle.front(), RingMiddle::straight);
    EXPECT_EQ(middle.back(), RingMiddle::straight);
    EXPECT_EQ(middle[static_cast<std::size_t>(L / 2)], RingMiddle::round);
    // The station's middle direction halfway between its turned end and its start.
    const float y = e[0][1] + e[1][1], z = e[0][2] + e[1][2], length = std::sqrt(y * y + z * z);
    const Vec half{0.0f, y / length, z / length};
    EXPECT_LT(angle(slender.front()[kFrameMiddleIn], half), 1e-4f);

    // An anchor whose far point lies on it holds nothing back; the other still does.
    std::vector<PatchFrame> lopsided = half_ellipse_frames(20.0f, 4.0f, L, r);
    lopsided.front()[kFrameOpenFar] = lopsided.front()[kFrameAnchor];
    steady_ring_sections(lopsided, r);
    for (int k = 1; k < L; ++k) {
        const Vec& d = lopsided[static_cast<std::size_t>(k - 1)][kFrameEndIn];
        EXPECT_NEAR(d[0] * d[0] + d[1] * d[1] + d[2] * d[2], 1.0f, 1e-5f) << "section " << k;
    }
    EXPECT_EQ(lopsided.front()[kFrameEndIn], natural.front()[kFrameEndIn]);
    const std::size_t last = static_cast<std::size_t>(L - 2);
    EXPECT_EQ(lopsided[last][kFrameEndIn], slender[last][kFrameEndIn]);

    std::vector<PatchFrame> round = half_ellipse_frames(4.0f, 4.0f, L, 0.8f);
    const std::vector<PatchFrame> before = round;
    for (const RingMiddle m : steady_ring_sections(round, 0.8f)) EXPECT_EQ(m, RingMiddle::round);
    for (std::size_t i = 0; i < round.size(); ++i) EXPECT_EQ(round[i], before[i]) << "station " << i + 1;
}

}  // namespace
}  // namespace vantel
