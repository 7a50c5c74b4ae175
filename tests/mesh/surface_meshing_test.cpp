// Tests of surface meshing: the two-region split and the layouts by mesh
// corners (their template parameters and blocks), the reduction of six mesh
// corners to four, fans, the Coons grid on unevenly divided sides, two-row
// interface surfaces, and the failures of the driver with what they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/line_divisions.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/mesh_numbering.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/node_coordinates.h"
#include "mesh/surfaces/surface_boundary_nodes.h"
#include "mesh/surfaces/triangular_surfaces.h"
#include "mesh/surfaces/surface_meshing.h"
#include "mesh/surfaces/surface_topology.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

class SurfaceMeshing : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_boundary_lists();
        reset_topology_objects();
        PUTR(247, 150.0f);
        in_selection([] { NDKINI(); });
    }
    void TearDown() override {
        reset_boundary_lists();
        reset_topology_objects();
        ModellingFixture::TearDown();
    }

    static int straight(int from, int to, int nel) {
        std::string name(8, ' ');
        int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, from, to, 0, nel, line, f1, f2);
        EXPECT_NE(line, NONE());
        return line;
    }
    // An arc about point CENTRE from FROM to TO of NEL elements.
    static int arc(int centre, int from, int to, int nel) {
        std::string text(8, ' ');
        int nchar = 0, line = NONE(), iw1 = 0, status = 0;
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(text, 8, nchar, from, to, std::array<int, 4>{centre, NONE(), NONE(), 0}, 4, 0, 2, nel, line, iw1,
               status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return line;
    }
    // A surface of LINES through POINTS (point k starts line k) with the corner CODES.
    int surface(const std::vector<int>& lines, const std::vector<int>& points, const std::vector<int>& codes) {
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, points, codes, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(name, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0);
        set_word(140, s, 34, 1);
        return s;
    }
    // The polygon through CORNERS with N[k] elements from corner k to k + 1.
    int polygon(const std::vector<Vec>& corners, const std::vector<int>& n, const std::vector<int>& codes) {
        std::vector<int> p, l;
        for (const Vec& c : corners) p.push_back(point(c[0], c[1], c[2]));
        for (std::size_t k = 0; k < p.size(); ++k) l.push_back(straight(p[k], p[(k + 1) % p.size()], n[k]));
        lines_ = l;
        return surface(l, p, codes);
    }
    static int mesh(int s, int type) {
        PSUREL(s, type);
        int status = -99, t = 0, flag = 0;
        ELMSUR(s, 1, t, flag, 1, status);
        return status;
    }
    // Meshes S with four-node shells: the elements made, more than 0 and ELEMENTS unless that is 0.
    static int mesh_counted(int s, int elements, const char* what) {
        const int before = element_count();
        EXPECT_EQ(mesh(s, 24), 0) << what;
        const int made = element_count() - before;
        if (elements > 0) {
            EXPECT_EQ(made, elements) << what;
        }
        EXPECT_GT(made, 0) << what;
        return made;
    }
    static std::vector<int> surface_nodes(int s, int* rows = nullptr) {
        int array = NONE(), count = 0, r = 0;
        GSURNP(s, 1, array, count, r);
        if (rows != nullptr) *rows = r;
        return values_of(array, count);
    }
    static Vec xyz_of(int node) {
        Vec x{};
        in_selection([&] { GNODXZ(node, x); });
        return x;
    }
    static int element_count() {
        int n = 0;
        in_selection([&] { NUMELM(n); });
        return n;
    }
    // The number of boxes of the open object IBUF (header word 18).
    static int tpo_boxes(int IBUF) {
        int n = 0;
        GEI4VA(IBUF, 18, topology_object_length(), n);
        return n;
    }
    static int live(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    // The area the surface's elements cover (corner nodes in element order),
    // checking that all turn the same way and, unless COINCIDENT (a collapsed
    // side), that no element has two nodes at one place.
    static float covered_area(int s, const std::string& what, bool coincident = false) {
        int record = NONE();
        GMCSUR(s, NONE(), record);
        EXPECT_NE(record, NONE()) << what;
        if (record == NONE()) return 0.0f;
        int array = NONE(), key = 0, kown = 0, own = NONE(), type = 0, n = 0;
        GMCREC(record, array, key, kown, own, type, n);
        std::vector<float> areas;
        for (const int e : values_of(array, n)) {
            std::vector<int> nodes(8, NONE());
            int nn = 0;
            in_selection([&] {
                GELIDT(e, 209, nn);
                GELBIP(e, nn, nodes, nn);
            });
            // The corner nodes: every other node of an element with mid-side nodes.
            const int step = nn >= 6 ? 2 : 1;
            std::vector<Vec> at;
            for (int k = 0; k < nn; k += step) at.push_back(xyz_of(nodes[static_cast<std::size_t>(k)]));
            for (std::size_t i = 0; i < at.size() && !coincident; ++i)
                for (std::size_t j = i + 1; j < at.size(); ++j)
                    EXPECT_FALSE(at[i] == at[j]) << what << ": element " << e << " has two nodes at one place";
            float area = 0.0f;
            for (std::size_t i = 0; i < at.size(); ++i) {
                const Vec& p = at[i];
                const Vec& q = at[(i + 1) % at.size()];
                area += 0.5f * (p[0] * q[1] - q[0] * p[1]);
            }
            areas.push_back(area);
        }
        float sum = 0.0f;
        for (const float a : areas) {
            EXPECT_EQ(a > 0.0f, areas.front() > 0.0f) << what << ": an element turned the other way";
            sum += a;
        }
        return std::fabs(sum);
    }
    std::vector<int> lines_;
};

// --- The two-region split ---------------------------------------------------------------------

TEST(SplitOfFourSides, ParametersOrTooManyElements) {
    struct Case {
        std::array<int, 4> sides;
        int e, c, f, d, a, b, q, err;
    };
    const std::vector<Case> cases{
        // Side 1 longest: p starts at 2 and drops to 1 because c = 1 < 2.
        {{8, 4, 6, 4}, 3, 2, 3, 1, 6, 6, 1, 0},
        // The same ring turned: side 2 is the longest.
        {{4, 8, 4, 6}, 3, 2, 3, 1, 6, 6, 2, 0},
        // p ends at 0.
        {{6, 2, 4, 2}, 0, 0, 0, 0, 0, 0, 1, 4},
        // The longest side as long as the three others and four more.
        {{12, 2, 4, 2}, 0, 0, 0, 0, 0, 0, 1, 4},
    };
    for (const Case& c : cases) {
        int e = 0, cc = 0, f = 0, d = 0, a = 0, b = 0, q = 0, err = -9;
        SPLQUA(c.sides[0], c.sides[1], c.sides[2], c.sides[3], e, cc, f, d, a, b, q, err);
        const std::string what = "sides " + std::to_string(c.sides[0]) + "," + std::to_string(c.sides[1]) + "," +
                                 std::to_string(c.sides[2]) + "," + std::to_string(c.sides[3]);
        EXPECT_EQ(err, c.err) << what;
        EXPECT_EQ(q, c.q) << what;
        if (c.err != 0) continue;
        EXPECT_EQ((std::array<int, 6>{e, cc, f, d, a, b}), (std::array<int, 6>{c.e, c.c, c.f, c.d, c.a, c.b})) << what;
    }
}

// --- Layouts by mesh corners --------------------------------------------------------------------------

TEST_F(SurfaceMeshing, NoMeshCornerTenElementsCutsFourCornersOfOne) {
    const int s = polygon({{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}}, {3, 2, 3, 2}, {-1, -1, -1, -1});
    int head = NONE(), nlin = 0, status = 0;
    CRSTBL(s, 0, head, nlin, status);
    ASSERT_EQ(status, 0);
    int nb = 0;
    GNNTBL(head, nb);
    int tpo = NONE(), ibuf = 0, err = -9;
    NEWTPO(1, 2, nb, NONE(), 0, tpo, status);
    OPNTPO(tpo, ibuf, status);
    TS0MSH(head, ibuf, 10, err);
    EXPECT_EQ(err, 0);
    const TemplateParameters P = template_parameters();
    EXPECT_EQ((std::array<int, 6>{P.a, P.b, P.c, P.d, P.e, P.f}), (std::array<int, 6>{5, 4, 0, 0, 0, 0}));
    EXPECT_EQ((std::array<int, 4>{P.g[0], P.g[1], P.g[2], P.g[3]}), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ((std::array<int, 4>{P.o[0], P.o[1], P.o[2], P.o[3]}), (std::array<int, 4>{0, 2, 5, 7}));
    // Blocks round the four cut squares; each cut leaves an interior node with three elements.
    ASSERT_EQ(template_block_count(), 3);
    const std::vector<std::array<int, 5>> blocks{{1, 0, 1, 1, 3}, {1, 1, 0, 4, 4}, {1, 4, 1, 5, 3}};
    for (int k = 1; k <= 3; ++k) {
        std::array<int, 5> b{};
        template_block(k, b[0], b[1], b[2], b[3], b[4]);
        EXPECT_EQ(b, blocks[static_cast<std::size_t>(k - 1)]) << "block " << k;
    }
    int nelem = 0;
    GNMTPO(ibuf, nelem);
    EXPECT_EQ(nelem, 5 * 4 - 4);
    CLSTPO(tpo, ibuf, status);
    EXPECT_EQ(status, 0);
}

TEST_F(SurfaceMeshing, UnequalOppositeSidesGiveANotchedTemplateWithACornerCut) {
    // Sides 8, 4, 6, 4: c 2, d 1, e 3, f 3, a 6, b 6 from the first corner.
    const int s = polygon({{0, 0, 0}, {8, 0, 0}, {7, 4, 0}, {1, 4, 0}}, {8, 4, 6, 4}, {1, 1, 1, 1});
    ASSERT_EQ(mesh(s, 24), 0);
    const TemplateParameters P = template_parameters();
    EXPECT_EQ((std::array<int, 6>{P.a, P.b, P.c, P.d, P.e, P.f}), (std::array<int, 6>{6, 6, 2, 1, 3, 3}));
    ASSERT_EQ(template_block_count(), 4);
    // Region 1: [0,c]x[0,b-c], [c,a-f]x[0,b], [a-f,a]x[e,b]; region 2: [0,e+f]x[0,d].
    const std::vector<std::array<int, 5>> blocks{{1, 0, 0, 2, 4}, {1, 2, 0, 3, 6}, {1, 3, 3, 6, 6}, {2, 0, 0, 6, 1}};
    for (int k = 1; k <= 4; ++k) {
        std::array<int, 5> b{};
        template_block(k, b[0], b[1], b[2], b[3], b[4]);
        EXPECT_EQ(b, blocks[static_cast<std::size_t>(k - 1)]) << "block " << k;
    }
    EXPECT_EQ(element_count(), 8 + 6 + 9 + 6);
    EXPECT_NEAR(covered_area(s, "trapezoid"), 28.0f, 1e-3f);
    // Every node of the surface is used and none lies outside the trapezoid.
    for (const int node : surface_nodes(s)) {
        ASSERT_NE(node, NONE());
        const Vec x = xyz_of(node);
        EXPECT_GE(x[1], -1e-4f);
        EXPECT_LE(x[1], 4.0001f);
    }
}

TEST_F(SurfaceMeshing, SixMeshCornersAreReducedToFour) {
    const int s = polygon({{0, 0, 0}, {3, 0, 0}, {5, 2, 0}, {5, 5, 0}, {2, 5, 0}, {0, 3, 0}}, {2, 2, 3, 2, 2, 3},
                          {1, 1, 1, 1, 1, 1});
    int head = NONE(), nlin = 0, status = 0;
    CRSTBL(s, 0, head, nlin, status);
    ASSERT_EQ(status, 0);
    int ncorn = 6, err = -9;
    RDCCNR(head, ncorn, 4, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(ncorn, 4);
    int e1 = 0, e2 = 0, c1 = 0, c2 = 0;
    GCNTBL(head, e1, e2, c1, c2);
    EXPECT_EQ(c1, 6) << "list 1 keeps its corners";
    EXPECT_EQ(c2, 4);
    // The first acceptable quadruple with the best balance: corners 1, 2, 4 and 6 stay.
    std::vector<int> codes;
    int e = NONE();
    GFETBL(head, 1, e);
    for (int k = 0; k < 6; ++k) {
        int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
        float cosine = 0.0f;
        GTBLEN(e, item, type, cosine, nel, code, dir);
        codes.push_back(code);
        GTBLNX(e, e);
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 1, -1, 1, -1, 1}));
    // The whole surface meshes with the four corners.
    int deleted = 0;
    DELTBL(head, deleted);
    ASSERT_EQ(mesh(s, 24), 0);
    EXPECT_NEAR(covered_area(s, "hexagon"), 21.0f, 1e-3f);
}

TEST_F(SurfaceMeshing, ThreeCornersWithTwoOneElementSidesMakeAFan) {
    // The base is two lines of 2 and 4 elements with a point that is no mesh corner.
    const int a = point(0, 0, 0), m = point(2, 0, 0), b = point(6, 0, 0), c = point(3, 3, 0);
    const std::vector<int> l{straight(a, m, 2), straight(m, b, 4), straight(b, c, 1), straight(c, a, 1)};
    const int s = surface(l, {a, m, b, c}, {1, -1, 1, 1});
    ASSERT_EQ(mesh(s, 24), 0);
    EXPECT_EQ(element_count(), 6);
    EXPECT_NEAR(covered_area(s, "fan"), 9.0f, 1e-3f);
    int record = NONE();
    GMCSUR(s, NONE(), record);
    int array = NONE(), key = 0, kown = 0, own = NONE(), stored = 0, n = 0;
    GMCREC(record, array, key, kown, own, stored, n);
    EXPECT_EQ(stored, 25) << "the triangle twin of type 24";
    const std::vector<int> elements = values_of(array, n);
    ASSERT_EQ(elements.size(), 6u);
    int type = 0;
    in_selection([&] { GELIDT(elements[0], 207, type); });
    EXPECT_EQ(type, 25);

    int head = NONE(), tpo = NONE(), count = 0, ibuf = 0, status = 0;
    GTBSUR(s, head, tpo, count);
    ASSERT_NE(tpo, NONE());
    OPNTPO(tpo, ibuf, status);
    int nelem = 0;
    GNMTPO(ibuf, nelem);
    EXPECT_EQ(nelem, 6);
    int next = 0, number = 0, payload = 0, kind = 0;
    GBHTPO(ibuf, 1, next, number, payload, kind);
    EXPECT_EQ(kind, 1);
    std::array<int, 17> box{};
    GTPTPO(ibuf, payload, box);
    EXPECT_EQ((std::array<int, 2>{box[1], box[4]}), (std::array<int, 2>{0, 6})) << "base from 0 to 6";
    // The base walked back from its end: the 4-element line first, then the 2-element one.
    std::vector<std::array<int, 3>> chain;
    for (int pos = box[14]; pos != 0;) {
        std::array<int, 18> w{};
        GLPTPO(ibuf, pos, w);
        chain.push_back({w[1], w[4], w[17]});
        pos = w[16];
    }
    EXPECT_EQ(chain, (std::vector<std::array<int, 3>>{{0, 4, l[1]}, {4, 6, l[0]}}));
    CLSTPO(tpo, ibuf, status);
}

// --- Node positions ---------------------------------------------------------------------------------------

// The crossing of the lines A-B and C-D in the x-y plane.
Vec crossing(const Vec& A, const Vec& B, const Vec& C, const Vec& D) {
    const float d = (B[0] - A[0]) * (D[1] - C[1]) - (B[1] - A[1]) * (D[0] - C[0]);
    const float t = ((C[0] - A[0]) * (D[1] - C[1]) - (C[1] - A[1]) * (D[0] - C[0])) / d;
    return {A[0] + t * (B[0] - A[0]), A[1] + t * (B[1] - A[1]), 0.0f};
}

TEST_F(SurfaceMeshing, CoonsGridJoinsCorrespondingNodesOfOppositeSides) {
    struct Case {
        const char* what;
        int code;       // division of the bottom and the left side
        float factor;
    };
    const std::vector<Case> cases{{"even", 0, 0.0f}, {"geometric 2 on bottom and left", 2, 2.0f}};
    float x0 = 0.0f;
    for (const Case& c : cases) {
        const int p1 = point(x0, 0, 0), p2 = point(x0 + 10, 0, 0), p3 = point(x0 + 10, 10, 0), p4 = point(x0, 10, 0);
        const std::vector<int> l{straight(p1, p2, 3), straight(p2, p3, 3), straight(p3, p4, 3), straight(p4, p1, 3)};
        PLINMP(l[0], 3, c.code, c.factor, NONE(), 1);
        PLINMP(l[3], 3, c.code, c.factor, NONE(), 1);
        const int s = surface(l, {p1, p2, p3, p4}, {1, 1, 1, 1});
        ASSERT_EQ(mesh(s, 24), 0) << c.what;
        // The line nodes along each side, in the side's own direction.
        const auto side = [&](int line) {
            std::vector<Vec> x;
            int array = NONE(), count = 0, rows = 0;
            GLINNP(line, 1, array, count, rows);
            for (const int node : values_of(array, count)) x.push_back(xyz_of(node));
            return x;
        };
        const std::vector<Vec> bottom = side(l[0]), right = side(l[1]), top = side(l[2]), left = side(l[3]);
        // Interior node (i, j): bottom i to top i (top runs backwards), left j to right j (left runs backwards).
        std::vector<Vec> expected;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j)
                expected.push_back(crossing(bottom[static_cast<std::size_t>(i)], top[static_cast<std::size_t>(3 - i)],
                                            left[static_cast<std::size_t>(3 - j)], right[static_cast<std::size_t>(j)]));
        int matched = 0;
        for (const int node : surface_nodes(s)) {
            const Vec x = xyz_of(node);
            for (const Vec& e : expected)
                if (std::fabs(x[0] - e[0]) < 1e-3f && std::fabs(x[1] - e[1]) < 1e-3f && std::fabs(x[2]) < 1e-5f)
                    ++matched;
        }
        EXPECT_EQ(matched, 4) << c.what;
        x0 += 20.0f;
    }
}

TEST_F(SurfaceMeshing, EightNodeSquareHasTheNodesOfTheQuadraticGrid) {
    const int s = polygon({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
    ASSERT_EQ(mesh(s, 28), 0);
    std::vector<std::array<int, 2>> at;
    for (const int node : surface_nodes(s)) {
        const Vec x = xyz_of(node);
        at.push_back({static_cast<int>(std::lround(x[0])), static_cast<int>(std::lround(x[1]))});
        EXPECT_NEAR(x[0], std::round(x[0]), 1e-4f);
        EXPECT_NEAR(x[1], std::round(x[1]), 1e-4f);
    }
    std::sort(at.begin(), at.end());
    std::vector<std::array<int, 2>> expected;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            if (i % 2 == 0 || j % 2 == 0) expected.push_back({i, j});
    EXPECT_EQ(at, expected) << "21 nodes: the corners and mid-sides of a 2 x 2 grid, no centres";
}

TEST_F(SurfaceMeshing, TwoRowInterfaceSurfaceCountsBothRows) {
    const int s = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
    ASSERT_EQ(mesh(s, 56), 0);
    int rows = 0;
    const std::vector<int> nodes = surface_nodes(s, &rows);
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(nodes.size(), 18u) << "twice the 9 nodes of one row";
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_NE(nodes[k], nodes[k + 9]);
        EXPECT_EQ(xyz_of(nodes[k]), xyz_of(nodes[k + 9])) << "coincident rows at node " << k;
    }
    EXPECT_EQ(element_count(), 4);
}

// --- The driver's outcomes ---------------------------------------------------------------------------------

TEST_F(SurfaceMeshing, FailuresLeaveNoBoundaryListOrTopology) {
    struct Case {
        const char* what;
        std::vector<int> sides;
        std::vector<int> codes;
        int type;
        int status;
        int method = 1;  // surface word 17
    };
    const std::vector<Case> cases{
        {"two consecutive one-element sides", {1, 1, 3, 3}, {1, 1, 1, 1}, 24, -1},
        {"one mesh corner and four elements", {1, 1, 1, 1}, {1, -1, -1, -1}, 24, -1},
        {"an odd count without mesh corners", {2, 1, 2, 2}, {-1, -1, -1, -1}, 24, -1},
        {"a cut corner", {3, 3, 3, 3}, {1, -4, 1, -1}, 24, -1},
        {"an element type of no surface", {2, 2, 2, 2}, {1, 1, 1, 1}, 2, 1},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        const int s = polygon({{0, y, 0}, {4, y, 0}, {4, y + 4, 0}, {0, y + 4, 0}}, c.sides, c.codes);
        set_word(140, s, 17, c.method);
        EXPECT_EQ(mesh(s, c.type), c.status) << c.what;
        int head = NONE(), tpo = NONE(), count = 0;
        GTBSUR(s, head, tpo, count);
        EXPECT_EQ(head, NONE()) << c.what;
        EXPECT_EQ(tpo, NONE()) << c.what;
        EXPECT_EQ(live(boundary_list_type()), 0) << c.what << ": boundary-list records left";
        EXPECT_EQ(live(topology_object_type()), 0) << c.what << ": topology objects left";
        int first = NONE();
        GMCSUR(s, NONE(), first);
        EXPECT_EQ(first, NONE()) << c.what;
        y += 10.0f;
    }
    EXPECT_EQ(element_count(), 0);
}

TEST_F(SurfaceMeshing, AMeshedSurfaceIsOnlyReportedAgain) {
    const int s = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
    ASSERT_EQ(mesh(s, 24), 0);
    EXPECT_EQ(element_count(), 4);
    int status = -9, t = 0, flag = 0;
    ELMSUR(s, 1, t, flag, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(element_count(), 4);
    // Each boundary line is marked as part of the surface's mesh.
    for (const int line : lines_) {
        int r = NONE();
        GMCLIN(line, NONE(), r);
        ASSERT_NE(r, NONE());
        int array = NONE(), key = 0, kown = 0, own = NONE(), type = 0, n = -1;
        GMCREC(r, array, key, kown, own, type, n);
        EXPECT_EQ((std::array<int, 4>{kown, own, type, n}), (std::array<int, 4>{140, s, 24, 0}));
    }
    // A surface without element type is only reported.
    const int bare = polygon({{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
    status = -9;
    ELMSUR(bare, 1, t, flag, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(element_count(), 4);
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

TEST_F(SurfaceMeshing, LayoutsOfZeroToFourMeshCornersMeshEveryCell) {
    struct Case {
        const char* what;
        std::vector<int> sides;
        std::vector<int> codes;
        int version;  // setting 194
        int elements;
    };
    const std::vector<Case> cases{
        {"no mesh corner, 12 elements", {3, 3, 3, 3}, {-1, -1, -1, -1}, 2, 0},
        {"one mesh corner, 8 elements", {2, 2, 2, 2}, {1, -1, -1, -1}, 2, 0},
        {"two mesh corners 2 and 6", {2, 2, 2, 2}, {1, 1, -1, -1}, 2, 0},
        {"two mesh corners 4 and 4", {2, 2, 2, 2}, {1, -1, 1, -1}, 2, 0},
        {"three mesh corners 3, 3, 6", {3, 3, 3, 3}, {1, 1, 1, -1}, 1, 0},
        {"four mesh corners 3, 2, 3, 2", {3, 2, 3, 2}, {1, 1, 1, 1}, 2, 6},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        PUTI(194, c.version);
        const int s = polygon({{0, y, 0}, {4, y, 0}, {4, y + 4, 0}, {0, y + 4, 0}}, c.sides, c.codes);
        mesh_counted(s, c.elements, c.what);
        EXPECT_NEAR(covered_area(s, c.what), 16.0f, 1e-3f) << c.what;
        y += 10.0f;
    }
    PUTI(194, 2);
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

TEST_F(SurfaceMeshing, CurvedSidesOfAnAnnulusSectorPutTheGridOnItsCircles) {
    // A quarter annulus of radii 5 and 10: two straight sides of 2 elements,
    // two arcs of 4. The Coons patch of such a sector is exact: the interior
    // nodes lie on the circle of radius 7.5, every 22.5 degrees.
    const int o = point(0, 0, 0), a = point(5, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0), d = point(0, 5, 0);
    const std::vector<int> l{straight(a, b, 2), arc(o, b, c, 4), straight(c, d, 2), arc(o, d, a, 4)};
    const int s = surface(l, {a, b, c, d}, {1, 1, 1, 1});
    ASSERT_EQ(mesh(s, 24), 0);
    EXPECT_EQ(element_count(), 8);
    int inner = 0;
    for (const int node : surface_nodes(s)) {
        const Vec x = xyz_of(node);
        const float r = std::hypot(x[0], x[1]);
        if (std::fabs(r - 5.0f) < 0.01f || std::fabs(r - 10.0f) < 0.01f) continue;
        if (std::fabs(x[0]) < 1e-4f || std::fabs(x[1]) < 1e-4f) continue;
        ++inner;
        EXPECT_NEAR(r, 7.5f, 0.01f);
        const float degrees = std::atan2(x[1], x[0]) * 180.0f / 3.14159265f;
        EXPECT_NEAR(degrees / 22.5f, std::round(degrees / 22.5f), 0.01f) << "at " << degrees << " degrees";
    }
    EXPECT_EQ(inner, 3);
}

TEST_F(SurfaceMeshing, CollapsedCornerMakesCoincidentNodesAndQuarterPoints) {
    struct Case {
        const char* what;
        int at;     // the corner collapsed: 0 the start of the boundary, 1 the next
        int code;
        int type;
        int nodes;  // nodes at the corner
        float mid;  // eight-node shells: the mid-side node of the first element of AB from A (0: not checked)
    };
    const std::vector<Case> cases{
        {"collapsed side, four-node shells", 0, -8, 24, 3, 0.0f},
        {"collapsed side with quarter points, eight-node shells", 0, -7, 28, 5, 0.5f},
        // The line before the corner has made the corner's node already: it
        // becomes the first of the corner's nodes.
        {"collapsed side after a meshed line, four-node shells", 1, -8, 24, 3, 0.0f},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        // A triangle whose collapsed corner is a side of as many elements as the side opposite it.
        const int a = point(0, y, 0), b = point(4, y, 0), cc = point(0, y + 4, 0);
        const std::vector<int> l{straight(a, b, 2), straight(b, cc, 2), straight(cc, a, 2)};
        std::vector<int> codes{1, 1, 1};
        codes[static_cast<std::size_t>(c.at)] = c.code;
        const int s = surface(l, {a, b, cc}, codes);
        const int before = element_count();
        ASSERT_EQ(mesh(s, c.type), 0) << c.what;
        EXPECT_EQ(element_count() - before, 4) << c.what;
        const int corner = c.at == 0 ? a : b;
        int array = NONE(), count = 0, rows = 0;
        GPNTNP(corner, 1, array, count, rows);
        EXPECT_EQ(count, c.nodes) << c.what;
        for (const int node : values_of(array, count))
            EXPECT_EQ(xyz_of(node), (Vec{c.at == 0 ? 0.0f : 4.0f, y, 0})) << c.what;
        EXPECT_NEAR(covered_area(s, c.what, true), 8.0f, 1e-3f) << c.what;
        if (c.mid > 0.0f) {
            int larray = NONE(), lcount = 0, lrows = 0;
            GLINNP(l[0], 1, larray, lcount, lrows);
            const std::vector<int> line_nodes = values_of(larray, lcount);
            ASSERT_EQ(line_nodes.size(), 5u);
            EXPECT_NEAR(xyz_of(line_nodes[1])[0], c.mid, 1e-4f) << c.what << ": a quarter of the first element";
            EXPECT_NEAR(xyz_of(line_nodes[3])[0], 3.0f, 1e-4f) << c.what << ": halfway on the far element";
        }
        y += 10.0f;
    }
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

TEST(CoordinateFineness, ChoosesTheSolverTolerance) {
    const std::vector<std::array<float, 2>> cases{{1, 0.0005f}, {2, 0.001f}, {3, 0.005f}, {7, 0.001f}, {0, 0.001f}};
    for (const auto& [fineness, tolerance] : cases)
        EXPECT_EQ(fineness_tolerance(static_cast<int>(fineness)), tolerance) << "fineness " << fineness;
}

TEST_F(SurfaceMeshing, TemplatesThatDoNotFitMakeNoBox) {
    struct Case {
        const char* what;
        TemplateParameters p;
    };
    const auto two_regions = [](int d, int e, int f, int g3, int g4) {
        TemplateParameters p;
        p.a = 8;
        p.b = 6;
        p.d = d;
        p.e = e;
        p.f = f;
        p.g[2] = g3;
        p.g[3] = g4;
        return p;
    };
    const std::vector<Case> cases{
        {"g3 above d", two_regions(2, 3, 3, 3, 0)},
        {"g3 = d above f", two_regions(2, 3, 1, 2, 0)},
        {"d = g3 = f", two_regions(2, 3, 2, 2, 0)},
        {"g4 above d", two_regions(2, 3, 3, 0, 3)},
        {"g4 = d above e", two_regions(2, 1, 3, 0, 2)},
        {"g3 = g4 = d = e below f", two_regions(2, 2, 3, 2, 2)},
    };
    for (const Case& c : cases) {
        int tpo = NONE(), ibuf = 0, status = 0;
        NEWTPO(1, 2, 0, NONE(), 0, tpo, status);
        OPNTPO(tpo, ibuf, status);
        ASSERT_EQ(status, 0);
        RUNTPL(ibuf, c.p, status);
        EXPECT_EQ(status, -1) << c.what;
        EXPECT_EQ(tpo_boxes(ibuf), 0) << c.what;
        CLSTPO(tpo, ibuf, status);
    }
}

TEST_F(SurfaceMeshing, LineBoxesOutsideTheirHostStopTheRun) {
    int tpo = NONE(), ibuf = 0, status = 0, box = 0;
    NEWTPO(1, 2, 20, NONE(), 0, tpo, status);
    OPNTPO(tpo, ibuf, status);
    NWSTPO(ibuf, box, 0, 0, 0, 4, 3, 0, 0, 21, 1, 1, 1, status);
    ASSERT_EQ(status, 0);
    NWLTPO(ibuf, box, 0, 0, 0, 4, 0, 0, 0, 1, 0, 5, 0, 2, 1, 1, 1, NONE(), status);
    ASSERT_EQ(status, 0);
    expect_stop([&] { NWLTPO(ibuf, box, 0, 0, 0, 2, 0, 0, 0, 1, 0, 3, 0, 2, 1, 1, 1, NONE(), status); }, "NWLTPO",
                "NEW TPO LINE INTERSECTS EXISTING TPO LINE");
    expect_stop([&] { NWLTPO(ibuf, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0, 5, 0, 2, 1, 1, 1, NONE(), status); }, "NWLTPO",
                "ATTEMPT TO ACCESS NON-EXISTING TPO BOX");
    expect_stop([&] { NWLTPO(ibuf, box, 0, 5, 0, 4, 5, 0, 0, 1, 0, 5, 0, 2, 1, 1, 1, NONE(), status); }, "NWLTPO",
                "TPO LINE NOT MATCHING TPO SURFACE");
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

TEST_F(SurfaceMeshing, MeshTransformationSendsTheInteriorToTheMeshEquations) {
    struct Case {
        const char* what;
        int kind;  // 1 cartesian, 2 cylindrical about the z axis
    };
    // A 3 x 3 square with its corner on the z axis: the cylindrical system
    // cannot map that corner, so the surface is meshed in plain coordinates.
    const std::vector<Case> cases{{"cartesian system", 1}, {"cylindrical system touching its axis", 2}};
    float z = 0.0f;
    int number = 1;
    for (const Case& c : cases) {
        const int s = polygon({{0, 0, z}, {3, 0, z}, {3, 3, z}, {0, 3, z}}, {3, 3, 3, 3}, {1, 1, 1, 1});
        int trn = NONE(), status = 0;
        NEWTRN(number++, std::array<float, 12>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, trn, status);
        ASSERT_EQ(status, 0);
        PTRNW1(trn, c.kind);
        PSURIL(s, 3, trn);
        const int before = element_count();
        ASSERT_EQ(mesh(s, 24), 0) << c.what;
        EXPECT_EQ(element_count() - before, 9) << c.what;
        EXPECT_NEAR(covered_area(s, c.what), 9.0f, 1e-2f) << c.what;
        for (const int node : surface_nodes(s)) {
            const Vec x = xyz_of(node);
            EXPECT_NEAR(x[0], std::round(x[0]), 1e-2f) << c.what;
            EXPECT_NEAR(x[1], std::round(x[1]), 1e-2f) << c.what;
            EXPECT_NEAR(x[2], z, 1e-3f) << c.what;
        }
        z += 5.0f;
    }
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

// --- A full model file while a surface is meshed ---------------------------------------------------------

// Fills the current directory's page: descriptors of new types from FIRST on,
// then one page for each of them, until no more fits. Types that still have
// room on a page keep taking records; a type that needs a new page gets -12.
void fill_directory(int first) {
    int status = 0, type = first;
    for (; status == 0; ++type) NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
    status = 0;
    for (int t = first; t < type - 1 && status == 0; ++t) static_cast<void>(NEWDAT(t, 1, status));
    ASSERT_EQ(status, -12);
    MSGCLR();
}
// Takes every word of room TYPE has left (pages and deleted blocks).
void exhaust(int type) {
    int status = 0;
    while (status == 0) static_cast<void>(NEWDAT(type, 1, status));
    ASSERT_EQ(status, -12);
}

class SurfaceMeshingFull : public SurfaceMeshing {
protected:
    // A 2 x 2 square whose boundary list was made earlier (as a check does) and is kept on the surface.
    int square_with_list() {
        const int s = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
        int head = NONE(), tpo = NONE(), count = 0, nlin = 0, status = -9;
        GTBSUR(s, head, tpo, count);
        CRSTBL(s, 0, head, nlin, status);
        EXPECT_EQ(status, 0);
        PTBSUR(s, head, NONE(), count);
        return s;
    }
    // The surface refers to no list or object, none is left in the model file, no elements and no mesh record.
    void expect_nothing_left(int s, const std::string& what) {
        int head = NONE(), tpo = NONE(), count = 0;
        GTBSUR(s, head, tpo, count);
        EXPECT_EQ(head, NONE()) << what;
        EXPECT_EQ(tpo, NONE()) << what;
        EXPECT_EQ(live(boundary_list_type()), 0) << what << ": boundary-list records left";
        EXPECT_EQ(live(topology_object_type()), 0) << what << ": topology objects left";
        int first = NONE();
        GMCSUR(s, NONE(), first);
        EXPECT_EQ(first, NONE()) << what;
        EXPECT_EQ(element_count(), 0) << what;
    }
};

TEST_F(SurfaceMeshingFull, TopologyObjectThatCannotBeMadeLeavesNoList) {
    const int s = square_with_list();
    fill_directory(5000);  // the topology objects have no page yet
    const std::size_t from = mark();
    EXPECT_EQ(mesh(s, 24), -12);
    EXPECT_TRUE(said_since(from, " failed"));
    expect_nothing_left(s, "object not made");
}

TEST_F(SurfaceMeshingFull, TopologyObjectThatCannotBeOpenedGoesWithTheList) {
    const int s = square_with_list();
    // Room for one object, none for the arrays its opening makes.
    int status = 0;
    const int spare = NEWDAT(topology_object_type(), topology_object_length(), status);
    ASSERT_EQ(status, 0);
    DELDAT(topology_object_type(), spare);
    fill_directory(5000);
    exhaust(230);
    EXPECT_EQ(mesh(s, 24), -12);
    expect_nothing_left(s, "object not opened");
}

// Record room for K more model-file records at most, then a mesh: whatever
// fails, either nothing of the surface's mesh is left, or the elements made
// are on the surface's mesh-chain record and a second MESH makes no second set.
TEST_F(SurfaceMeshingFull, EveryFailureLeavesNothingOrARecordedMesh) {
    bool meshed = false;
    int recorded = 0;
    for (int k = 0; k < 120 && !meshed; ++k) {
        if (k > 0) {
            TearDown();
            SetUp();
        }
        const std::string what = "room for " + std::to_string(k);
        // A meshed square first: every record type has a page.
        const int warm = polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
        ASSERT_EQ(mesh(warm, 24), 0);
        const int s = polygon({{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}}, {2, 2, 2, 2}, {1, 1, 1, 1});
        const int lists = live(boundary_list_type()), objects = live(topology_object_type());
        const int before = element_count();
        int status = 0;
        std::vector<int> room;
        for (int i = 0; i < k; ++i) room.push_back(NEWDAT(230, 16000, status));
        ASSERT_EQ(status, 0);
        fill_directory(5000);
        exhaust(230);
        for (const int r : room) DELDAT(230, r);
        status = mesh(s, 24);
        const int made = element_count() - before;
        int record = NONE();
        GMCSUR(s, NONE(), record);
        if (status == 0) {
            EXPECT_EQ(made, 4) << what;
            meshed = true;
        } else if (made == 0) {
            EXPECT_EQ(record, NONE()) << what;
            int head = NONE(), tpo = NONE(), count = 0;
            GTBSUR(s, head, tpo, count);
            EXPECT_EQ(head, NONE()) << what;
            EXPECT_EQ(tpo, NONE()) << what;
            EXPECT_EQ(live(boundary_list_type()), lists) << what;
            EXPECT_EQ(live(topology_object_type()), objects) << what;
        } else {
            ++recorded;
            ASSERT_NE(record, NONE()) << what << ": elements made and not recorded";
            int array = NONE(), key = 0, kown = 0, own = NONE(), type = 0, n = -1;
            GMCREC(record, array, key, kown, own, type, n);
            EXPECT_EQ((std::array<int, 4>{kown, own, type, n}), (std::array<int, 4>{140, s, 24, made})) << what;
            EXPECT_EQ(static_cast<int>(values_of(array, n).size()), made) << what;
            int again = -9, t = 0, flag = 0;
            ELMSUR(s, 1, t, flag, 1, again);
            EXPECT_EQ(again, 0) << what;
            EXPECT_EQ(element_count() - before, made) << what << ": a second set on the same place";
        }
    }
    EXPECT_TRUE(meshed);
    EXPECT_GT(recorded, 0) << "no failure came after the elements";
}

// A point's collapsed-corner nodes: a node made before a failure is in the point's node array.
TEST_F(SurfaceMeshing, PointNodesMadeBeforeAFailureAreListedOnThePoint) {
    const int p = point(1, 2, 3);
    in_selection([] {
        // Pages for nodes, none for boundary records.
        int node = NONE(), status = -9;
        const std::array<float, 3> at{9, 9, 9};
        create_mesh_node(at, node, status);
        ASSERT_EQ(status, 0);
        fill_directory(6000);
    });
    const std::array<int, 6> codes{1, 1, 1, 0, 0, 0};
    std::array<int, 3> nodes{};
    std::array<float, 3> x{}, y{}, z{};
    int ncount = 0, nnew = 0, status = -9;
    CRPMSH(p, 1, codes, 1, nodes, x, y, z, 2, 1, 0, ncount, nnew, status);
    EXPECT_EQ(status, -12);
    int array = NONE(), count = 0, rows = 0;
    GPNTNP(p, 1, array, count, rows);
    ASSERT_EQ(count, 1) << "the node made is the point's";
    const int made = values_of(array, count)[0];
    int kind = 0, owner = NONE();
    in_selection([&] { GNODW2(made, kind, owner); });
    EXPECT_EQ((std::array<int, 2>{kind, owner}), (std::array<int, 2>{120, p}));
    EXPECT_EQ(xyz_of(made), (Vec{1, 2, 3}));
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

// --- Boundary treatments ------------------------------------------------------------------------------------

// The elements of surface S by their number of nodes (3: triangles), and
// side marks (one per line) on a surface.
class SurfaceTreatments : public SurfaceMeshing {
protected:
    static std::vector<int> node_counts(int s) {
        int record = NONE();
        GMCSUR(s, NONE(), record);
        std::vector<int> out;
        if (record == NONE()) return out;
        int array = NONE(), key = 0, kown = 0, own = NONE(), type = 0, n = 0;
        GMCREC(record, array, key, kown, own, type, n);
        for (const int e : values_of(array, n)) {
            int nn = 0;
            in_selection([&] { GELIDT(e, 209, nn); });
            out.push_back(nn);
        }
        return out;
    }
    static void mark_sides(int s, const std::vector<int>& marks) {
        int array = NONE(), status = -99, slot = 0;
        NWNARR(230, array, static_cast<int>(marks.size()), 0, status);
        ASSERT_EQ(status, 0);
        FIXARR(230, array, slot, status);
        for (std::size_t k = 0; k < marks.size(); ++k) PUIARR(slot, static_cast<int>(k) + 1, marks[k], status);
        RELARR(array, slot, status);
        set_word(140, s, 37, array);
    }
};

TEST_F(SurfaceTreatments, CutOffWhatAMappedGridCannotTake) {
    struct Case {
        const char* what;
        std::vector<int> sides;
        std::vector<int> codes;
        std::vector<int> marks;  // empty: none
        int version;             // setting 194
        int elements, triangles;
    };
    const std::vector<Case> cases{
        {"odd count: a triangle at a mesh corner", {4, 3, 3, 3}, {1, 1, 1, 1}, {}, 2, 10, 1},
        {"a -9 corner between sides of 6, then parity", {6, 6, 6, 6}, {1, -9, 1, 1}, {}, 2, 0, 2},
        {"-12: a strip of width 1 behind the triangle", {6, 6, 6, 6}, {1, -12, 1, 1}, {}, 2, 0, 2},
        {"-3 at a right angle: only the triangle", {6, 6, 6, 6}, {1, -3, 1, 1}, {}, 2, 0, 2},
        {"side mark 2 cuts a strip off", {4, 4, 4, 4}, {1, 1, 1, 1}, {2, 0, 0, 0}, 2, 16, 0},
        {"one-element side cut off", {1, 4, 2, 3}, {1, 1, 1, 1}, {}, 1, 0, 0},
        {"triangle method", {4, 4, 4}, {1, 1, 1}, {}, 2, 12, 0},
        {"triangle method, unequal sides", {6, 4, 4}, {1, 1, 1}, {}, 2, 0, 0},
        {"cut corner with sides of 1: one fan", {4, 1, 1}, {1, 1, -4}, {}, 2, 4, 4},
        {"cut corner, even count: corner piece and a ring", {2, 4, 4}, {1, 1, -4}, {}, 2, 7, 0},
        {"cut corner, odd count: a triangle at the corner", {3, 4, 4}, {1, 1, -4}, {}, 2, 0, 1},
        {"cut corner -5, wide rings", {5, 8, 8}, {1, 1, -5}, {}, 2, 0, 1},
        {"cut corner -6, narrow rings", {6, 5, 5}, {1, 1, -6}, {}, 2, 0, 0},
        {"cut corner, mesh version 1", {2, 4, 4}, {1, 1, -4}, {}, 1, 0, 0},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        PUTI(194, c.version);
        std::vector<Vec> corners{{0, y, 0}, {4, y, 0}, {4, y + 4, 0}, {0, y + 4, 0}};
        float area = 16.0f;
        if (c.sides.size() == 3) {
            // Equilateral, or tall with a sharp cut corner at the top.
            const float h = c.codes[2] == 1 ? 3.4641016f : 8.0f;
            corners = {{0, y, 0}, {4, y, 0}, {2, y + h, 0}};
            area = 0.5f * 4.0f * h;
        }
        const int s = polygon(corners, c.sides, c.codes);
        if (!c.marks.empty()) mark_sides(s, c.marks);
        mesh_counted(s, c.elements, c.what);
        const std::vector<int> nn = node_counts(s);
        EXPECT_EQ(std::count(nn.begin(), nn.end(), 3), c.triangles) << c.what;
        EXPECT_NEAR(covered_area(s, c.what), area, 1e-3f) << c.what;
        y += 10.0f;
    }
    PUTI(194, 2);
}

TEST_F(SurfaceTreatments, CutCornersNeedTwoMeshCornersAndOnlyOneCutCorner) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        const char* message;
    };
    const std::vector<Case> cases{
        {"two cut corners", {1, -4, 1, -5}, "Only one CUT-CORNER allowed. There are     2"},
        {"three mesh corners", {1, -4, 1, 1}, "cut corners. There are     3"},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        const int s = polygon({{0, y, 0}, {4, y, 0}, {4, y + 4, 0}, {0, y + 4, 0}}, {3, 3, 3, 3}, c.codes);
        const std::size_t at = mark();
        EXPECT_EQ(mesh(s, 24), -1) << c.what;
        EXPECT_TRUE(said_since(at, c.message)) << c.what;
        y += 10.0f;
    }
    EXPECT_EQ(element_count(), 0);
    EXPECT_EQ(live(boundary_list_type()), 0);
}

TEST_F(SurfaceTreatments, OneElementSidesDuringMeshAdjustGiveUpQuietly) {
    PUTI(195, 1);
    const int s = polygon({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {1, 4, 2, 3}, {1, 1, 1, 1});
    int head = NONE(), nlin = 0, status = 0;
    CRSTBL(s, 0, head, nlin, status);
    ASSERT_EQ(status, 0);
    const std::size_t at = mark();
    int tpo = NONE(), tri = 0, rect = 0, nodes = 0, elements = 0, err = -9;
    CRSTPO(head, 1, 0, tpo, tri, rect, nodes, elements, status, err);
    PUTI(195, 0);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(head, NONE());
    EXPECT_EQ(tpo, NONE());
    EXPECT_EQ(mark(), at) << "no message";
    EXPECT_EQ(live(boundary_list_type()), 0);
}

TEST_F(SurfaceTreatments, FailedCutsLeaveNoRecords) {
    // A side mark deeper than the sides next to it.
    const int s = polygon({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {4, 2, 4, 2}, {1, 1, 1, 1});
    mark_sides(s, {3, 0, 0, 0});
    const std::size_t at = mark();
    EXPECT_EQ(mesh(s, 24), -1);
    EXPECT_TRUE(said_since(at, "TOO FEW ELEMENTS BETWEEN CORNERS"));
    EXPECT_TRUE(said_since(at, "FAILED TO CREATE TOPOLOGY FOR CUT-OFF RECTANGLE"));
    EXPECT_EQ(live(boundary_list_type()), 0);
    EXPECT_EQ(live(topology_object_type()), 0);
    EXPECT_EQ(element_count(), 0);
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

// --- Rotation surfaces --------------------------------------------------------------------------------------

class RotationSurfaces : public SurfaceMeshing {
protected:
    // A quarter annulus of radii 5 and 10 about the z axis with mesh method 3:
    // the generating line from (5, 0) to (10, 0) of A elements, then an arc of
    // B elements, the straight side back in and the inner arc (the sweep side).
    int sector(int A, int B, std::vector<int> generating = {}) {
        const int o = point(0, 0, 0), a = point(5, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0),
                  d = point(0, 5, 0);
        std::vector<int> l, p;
        if (generating.empty()) {
            l = {straight(a, b, A), arc(o, b, c, B), straight(c, d, A), arc(o, d, a, B)};
            p = {a, b, c, d};
        } else {
            // The generating side in two lines, through (7.5, 0).
            const int m = point(7.5f, 0, 0);
            l = {straight(a, m, generating[0]), straight(m, b, generating[1]), arc(o, b, c, B), straight(c, d, A),
                 arc(o, d, a, B)};
            p = {a, m, b, c, d};
        }
        std::vector<int> codes(p.size(), 1);
        if (p.size() == 5) codes[1] = -1;
        const int s = surface(l, p, codes);
        set_word(140, s, 17, 3);
        return s;
    }
    // The nodes of S off the boundary of the sector.
    std::vector<Vec> interior(int s) {
        std::vector<Vec> out;
        for (const int node : surface_nodes(s)) {
            const Vec x = xyz_of(node);
            const float r = std::hypot(x[0], x[1]);
            if (std::fabs(r - 5.0f) < 1e-3f || std::fabs(r - 10.0f) < 1e-3f) continue;
            if (std::fabs(x[0]) < 1e-4f || std::fabs(x[1]) < 1e-4f) continue;
            out.push_back(x);
        }
        return out;
    }
};

TEST_F(RotationSurfaces, InteriorNodesLieOnTurnedCopiesOfTheGeneratingLine) {
    struct Case {
        const char* what;
        int A, B, type;
        int interior, elements;
        float radial_step, angle_step;  // the grid the interior nodes lie on
    };
    const std::vector<Case> cases{
        {"4 by 3 linear elements", 4, 3, 24, 6, 12, 1.25f, 30.0f},
        {"2 by 2 eight-node elements", 2, 2, 28, 5, 4, 1.25f, 22.5f},
        {"one element along the generating line", 1, 3, 24, 0, 3, 5.0f, 30.0f},
    };
    for (const Case& c : cases) {
        const int s = sector(c.A, c.B);
        const int before = element_count();
        ASSERT_EQ(mesh(s, c.type), 0) << c.what;
        EXPECT_EQ(element_count() - before, c.elements) << c.what;
        const std::vector<Vec> inner = interior(s);
        EXPECT_EQ(static_cast<int>(inner.size()), c.interior) << c.what;
        for (const Vec& x : inner) {
            const float r = std::hypot(x[0], x[1]);
            const float degrees = std::atan2(x[1], x[0]) * 180.0f / 3.14159265f;
            EXPECT_NEAR((r - 5.0f) / c.radial_step, std::round((r - 5.0f) / c.radial_step), 1e-3f) << c.what;
            EXPECT_NEAR(degrees / c.angle_step, std::round(degrees / c.angle_step), 1e-3f) << c.what;
            EXPECT_NEAR(x[2], 0.0f, 1e-4f) << c.what;
        }
        // The elements' corners make B sectors of the annulus (chords, not arcs).
        const float sector_angle = 0.5f * 3.14159265f / static_cast<float>(c.B);
        EXPECT_NEAR(covered_area(s, c.what), static_cast<float>(c.B) * 0.5f * std::sin(sector_angle) * 75.0f, 1e-2f)
            << c.what;
    }
}

TEST_F(RotationSurfaces, AGeneratingSideOfTwoLinesFailsTheSurfaceOnly) {
    const int s = sector(4, 3, {2, 2});
    const std::size_t at = mark();
    EXPECT_NE(mesh(s, 24), 0);
    EXPECT_TRUE(said_since(at, "ILLEGAL ROTATION SURFACE"));
    EXPECT_EQ(element_count(), 0);
    EXPECT_EQ(live(boundary_list_type()), 0);
    EXPECT_EQ(live(topology_object_type()), 0);
    // The run goes on: the next surface meshes.
    const int t = sector(4, 3);
    EXPECT_EQ(mesh(t, 24), 0);
}

}  // namespace
}  // namespace vantel
