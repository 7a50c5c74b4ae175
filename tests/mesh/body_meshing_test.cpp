// Tests of the body pre-checks and the body mesher's face expansion: box
// bodies of six surfaces (with variations of one side edge and one side
// surface) and the tables, start indices, messages and refusals the checks
// give them; and the 9-node expansion of an 8-node face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/bodies/body_checks.h"
#include "mesh/bodies/body_meshing.h"
#include "mesh/bodies/face_expansion.h"
#include "mesh/mesh_numbering.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/surface_meshing.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "support/text.h"

namespace vantel {
namespace {

// A box body 10 x 10 x 5: bottom P1 P2 P3 P4, top P5 P6 P7 P8, the side edge
// from P1 up to P5 in the lines EDGE (their element counts, bottom first),
// the other three side edges LAYERS elements each.
struct BoxSpec {
    int bottom = 4;          // elements of each bottom line
    int top = 4;             // elements of each top line
    int layers = 2;          // elements of the side edges at P2, P3 and P4
    float height = 5.0f;
    float bulge = 0.0f;      // x of the points between P1 and P5 (a corner there needs an angle)
    std::vector<int> edge{2};
    // Mesh-corner codes (1 a corner, -1 not) of S3's points P1, P2, P6, P5,
    // then its points down the edge.
    std::vector<int> s3_corners{};
    int body_type = 21;
    int s3_type = 0;         // an element type of S3's own, 0 for none
    int top_turn = 0;        // the top's points start this many corners on from P5
    bool mesh_top = false;   // meshed before the checks
    bool mesh_bottom = false;
    // S3's boundary starts this many points on from P1, and runs the other way round when REVERSED.
    int s3_turn = 0;
    bool s3_reversed = false;
};

struct Box {
    int body = NONE(), top = NONE(), bottom = NONE(), s3 = NONE();
    std::vector<int> surfaces;
    std::vector<int> edge_lines;  // the lines from P1 up to P5
};

class BodyChecks : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_boundary_lists();
        reset_topology_objects();
        PUTR(247, 150.0f);
        in_selection([] { NDKINI(); });
    }
    void TearDown() override {
        if (HasFailure()) for (const std::string& l : log()) std::fprintf(stderr, "LOG %s\n", l.c_str());
        reset_boundary_lists();
        reset_topology_objects();
        ModellingFixture::TearDown();
    }

    // The line from A to B of NEL elements, made once for both directions.
    int line(int a, int b, int nel) {
        const auto key = std::minmax(a, b);
        if (const auto it = lines_.find(key); it != lines_.end()) return it->second;
        std::string name(8, ' ');
        int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, a, b, 0, nel, made, f1, f2);
        EXPECT_NE(made, NONE());
        lines_[key] = made;
        return made;
    }
    // A surface NAME through POINTS, ELEMENTS[k] from point k to the next, with the mesh-corner codes FLAGS.
    int surface(const std::string& name, const std::vector<int>& points, const std::vector<int>& elements,
                std::vector<int> flags) {
        std::vector<int> lines;
        for (std::size_t k = 0; k < points.size(); ++k)
            lines.push_back(line(points[k], points[(k + 1) % points.size()], elements[k]));
        if (flags.empty()) flags.assign(points.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, points, flags, il, ip, im));
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(text, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0) << name;
        return s;
    }

    Box box(const BoxSpec& c) {
        const float h = c.height;
        const std::array<int, 8> p{point(0, 0, 0), point(10, 0, 0), point(10, 10, 0), point(0, 10, 0),
                                   point(0, 0, h), point(10, 0, h), point(10, 10, h), point(0, 10, h)};
        // The points of the edge from P1 up to P5.
        std::vector<int> up{p[0]};
        int total = 0;
        for (const int e : c.edge) total += e;
        int done = 0;
        for (std::size_t k = 0; k + 1 < c.edge.size(); ++k) {
            done += c.edge[k];
            up.push_back(point(c.bulge, 0, h * static_cast<float>(done) / static_cast<float>(total)));
        }
        up.push_back(p[4]);
        Box b;
        for (std::size_t k = 0; k < c.edge.size(); ++k) b.edge_lines.push_back(line(up[k], up[k + 1], c.edge[k]));

        const int nb = c.bottom, nt = c.top, L = c.layers;
        b.bottom = surface("BOT", {p[0], p[1], p[2], p[3]}, {nb, nb, nb, nb}, {});
        std::vector<int> top{p[4], p[5], p[6], p[7]};
        std::rotate(top.begin(), top.begin() + c.top_turn, top.end());
        b.top = surface("TOP", top, {nt, nt, nt, nt}, {});
        // S3: P1 P2 P6 P5 and down the edge to P1.
        std::vector<int> s3{p[0], p[1], p[5], p[4]}, s3n{nb, L, nt};
        std::vector<int> s3c = c.s3_corners;
        for (std::size_t k = up.size() - 2; k >= 1; --k) s3.push_back(up[k]);
        for (std::size_t k = c.edge.size(); k-- > 0;) s3n.push_back(c.edge[k]);
        if (s3c.empty()) {
            s3c.assign(s3.size(), -1);
            std::fill_n(s3c.begin(), 4, 1);
        }
        if (c.s3_reversed) {
            // The same ring the other way round: each count goes with its pair of points.
            std::map<std::pair<int, int>, int> count;
            for (std::size_t k = 0; k < s3.size(); ++k) count[std::minmax(s3[k], s3[(k + 1) % s3.size()])] = s3n[k];
            std::reverse(s3.begin() + 1, s3.end());
            std::reverse(s3c.begin() + 1, s3c.end());
            for (std::size_t k = 0; k < s3.size(); ++k) s3n[k] = count[std::minmax(s3[k], s3[(k + 1) % s3.size()])];
        }
        const auto turn = static_cast<std::ptrdiff_t>(c.s3_turn);
        std::rotate(s3.begin(), s3.begin() + turn, s3.end());
        std::rotate(s3n.begin(), s3n.begin() + turn, s3n.end());
        std::rotate(s3c.begin(), s3c.begin() + turn, s3c.end());
        b.s3 = surface("S3", s3, s3n, s3c);
        const int s4 = surface("S4", {p[1], p[2], p[6], p[5]}, {nb, L, nt, L}, {});
        const int s5 = surface("S5", {p[2], p[3], p[7], p[6]}, {nb, L, nt, L}, {});
        // S6: P4 P1, up the edge to P5, P8.
        std::vector<int> s6{p[3]}, s6n{nb}, s6c{1};
        for (std::size_t k = 0; k < up.size(); ++k) {
            s6.push_back(up[k]);
            s6n.push_back(k < c.edge.size() ? c.edge[k] : nt);
            s6c.push_back(k == 0 || k + 1 == up.size() ? 1 : -1);
        }
        s6.push_back(p[7]);
        s6n.push_back(L);
        s6c.push_back(1);
        const int s6s = surface("S6", s6, s6n, s6c);
        b.surfaces = {b.top, b.bottom, b.s3, s4, s5, s6s};
        if (c.s3_type != 0) PSUREL(b.s3, c.s3_type);
        std::string name = padded("BX", 8);
        int nchar = 2, body = NONE(), status = 0;
        CREBOD(name, 8, nchar, array_of(b.surfaces), 1, 0, 6, body, status);
        EXPECT_EQ(status, 0);
        PBODEL(body, c.body_type);
        b.body = body;
        for (const int s : {b.top, b.bottom}) set_word(140, s, 34, 1);
        for (const auto& [meshed, s] : {std::pair{c.mesh_top, b.top}, std::pair{c.mesh_bottom, b.bottom}}) {
            if (!meshed) continue;
            int type = 9, flag = 0, result = -99;
            ELMSUR(s, 0, type, flag, 1, result);
            EXPECT_EQ(result, 0);
        }
        return b;
    }

    std::map<std::pair<int, int>, int> lines_;
};

struct CheckCase {
    const char* what;
    BoxSpec spec;
    int refused;
    std::vector<std::string> messages;  // each said at least once
    int blocks;                         // -1: not looked at
    int edge_block_lines;               // lines of the block holding the P1 edge, -1: not looked at
    int bottom_start;                   // |start index| of the bottom after the checks, 0: not looked at
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class BodyCheckCases : public BodyChecks, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BodyCheckCases, ReportTheFaultsAndFillTheTables) {
    const CheckCase& c = GetParam();
    const Box b = box(c.spec);
    const std::size_t from = mark();
    int layers = 0, triangle = 0, refused = -1, status = -99;
    BodyTables tables;
    const int topology = c.spec.body_type == 20 ? 2 : 1;
    TSTBMS(b.surfaces, 1, 6, topology, layers, triangle, tables, refused, status);
    EXPECT_EQ(status, 0) << c.what;
    EXPECT_EQ(refused, c.refused) << c.what;
    for (const std::string& m : c.messages) EXPECT_TRUE(said_since(from, m)) << c.what << ": no \"" << m << "\"";
    EXPECT_EQ(said_since(from, "NOT ABLE TO CREATE SOLID MESH."), c.refused == 1) << c.what;
    if (c.blocks >= 0) {
        EXPECT_EQ(tables.blocks, c.blocks) << c.what;
    }
    if (c.edge_block_lines >= 0) {
        int found = -1;
        for (int k = 1; k <= tables.blocks; ++k) {
            const std::vector<int> lines = side_block_lines(tables, k, "TEST");
            if (std::find(lines.begin(), lines.end(), b.edge_lines[0]) == lines.end()) continue;
            found = static_cast<int>(lines.size());
            for (const int l : b.edge_lines)
                EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << c.what << ": a line of the edge missing";
        }
        EXPECT_EQ(found, c.edge_block_lines) << c.what;
    }
    if (c.refused == 0) {
        EXPECT_EQ(layers, c.spec.layers) << c.what;
        // Every bottom line has its side surface, each side surface one line.
        std::vector<int> sides = tables.line_to_side;
        std::sort(sides.begin(), sides.end());
        EXPECT_EQ(sides, (std::vector<int>{3, 4, 5, 6})) << c.what;
        for (const int s : {b.top, b.bottom}) {
            int head = NONE(), topology = NONE(), count = 0;
            GTBSUR(s, head, topology, count);
            EXPECT_NE(head, NONE()) << c.what << ": the boundary list is not stored";
        }
    }
    if (c.bottom_start != 0) {
        EXPECT_EQ(std::abs(word(140, b.bottom, 34)), c.bottom_start) << c.what;
    }
}

BoxSpec with(BoxSpec s, void (*change)(BoxSpec&)) {
    change(s);
    return s;
}

const std::vector<std::string> kEightLines{"Nodenumbering for existing nodes on TOP",
                                           "and BOTTOM surface are not matching.",
                                           "Please delete mesh and try again,",
                                           "preferably in another order.",
                                           "Another alternative is to align surface",
                                           "normals of defining surfaces by command:",
                                           "CHANGE NORMAL-OF-SURFACE +X/+Y/+Z-",
                                           "GLOBAL-INFINITY ALL-SURFACES-INCLUDED"};

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyCheckCases,
    ::testing::Values(
        CheckCase{"a plain box: four blocks of one line", BoxSpec{}, 0, {}, 4, 1, 1},
        CheckCase{"a side edge of two lines: one block holds both",
                  with(BoxSpec{}, [](BoxSpec& s) { s.edge = {1, 1}; }), 0, {}, 4, 2, 0},
        CheckCase{"a side edge of 51 lines",
                  with(BoxSpec{}, [](BoxSpec& s) {
                      s.layers = 51;
                      s.height = 51.0f;
                      s.edge.assign(51, 1);
                  }),
                  1, {"TOO MANY LINES BETWEEN TOP AND", "BOTTOM SURFACE OF SOLID"}, -1, -1, 0},
        CheckCase{"a side surface of three mesh corners",
                  with(BoxSpec{}, [](BoxSpec& s) { s.s3_corners = {1, 1, -1, 1}; }), 1,
                  {"SIDE SURFACE S3       WILL NOT GET", "REGULAR RECTANGULAR MESH. CHANGE",
                   "MESH-CORNERS OR NUMBER OF ELEMENTS"},
                  -1, -1, 0},
        // S3's corners P1, P2, P6 and the point on the edge: the sides
        // still pair up (4 = 3 + 1 along, 2 = 2 up), but one corner is on
        // neither the top nor the bottom.
        CheckCase{"a side-surface mesh corner on neither top nor bottom",
                  with(BoxSpec{}, [](BoxSpec& s) {
                      s.top = 3;
                      s.edge = {2, 1};
                      s.bulge = -2.0f;
                      s.s3_corners = {1, 1, 1, -1, 1};
                  }),
                  1, {"MESH-CORNER ON SIDE SURFACE S3", "IS NOT ON TOP OR BOTTOM LINES OF SOLID"}, -1, -1, 0},
        CheckCase{"a surface of 4-node shells under a 20-node solid",
                  with(BoxSpec{}, [](BoxSpec& s) {
                      s.body_type = 20;
                      s.s3_type = 24;
                  }),
                  1, {"SURFACE S3       IS CONNECTED TO GEOMETRIES", "WITH INCONSISTENT ELEMENT TYPES"}, -1, -1, 0},
        CheckCase{"top and bottom meshed from different side edges", with(BoxSpec{}, [](BoxSpec& s) {
                      s.top_turn = 1;
                      s.mesh_top = true;
                      s.mesh_bottom = true;
                  }),
                  1, kEightLines, -1, -1, 0},
        CheckCase{"only the top meshed: the bottom follows its start", with(BoxSpec{}, [](BoxSpec& s) {
                      s.top_turn = 1;
                      s.mesh_top = true;
                  }),
                  0, {}, 4, 1, 2}));

// --- Side surfaces of every orientation -------------------------------------------------------------

struct SideCase {
    const char* what;
    int turn;
    bool reversed;
    int cells = 3;   // elements along the bottom's and the top's lines
    int layers = 2;  // elements up the side edges
};

void PrintTo(const SideCase& c, std::ostream* out) { *out << c.what; }

class BodySides : public BodyChecks, public ::testing::WithParamInterface<SideCase> {};

// A box (3 x 3 x 2 elements unless said) whose side S3 is given from another
// corner or the other way round, so that the bottom line lies on another side
// of S3's grid and runs with it or against it: S3's inner nodes must land
// above their own bottom nodes, so that every hexahedron is an axis-parallel
// cell of the grid. A larger box has rows of inner nodes along the grid,
// whose equations repeat the row before's.
TEST_P(BodySides, RowsFollowTheBottomWhicheverWayTheSideRuns) {
    const SideCase& c = GetParam();
    BoxSpec spec;
    spec.bottom = c.cells;
    spec.top = c.cells;
    spec.layers = c.layers;
    spec.edge = {c.layers};
    spec.s3_turn = c.turn;
    spec.s3_reversed = c.reversed;
    const Box b = box(spec);
    int status = -99;
    MSHBOD(b.body, 1, status);
    ASSERT_EQ(status, 0) << c.what;
    EXPECT_TRUE(said_since(0, "Mesh on BX created")) << c.what;
    int elements = 0;
    in_selection([&] {
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            std::array<int, 27> nodes{};
            int n = 0;
            GELBIP(e, 27, nodes, n);
            if (n != 8) continue;
            ++elements;
            Vec low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
            for (int k = 0; k < 8; ++k) {
                Vec x{};
                GNODXZ(nodes[static_cast<std::size_t>(k)], x);
                for (std::size_t d = 0; d < 3; ++d) {
                    low[d] = std::min(low[d], x[d]);
                    high[d] = std::max(high[d], x[d]);
                }
            }
            const float side = 10.0f / static_cast<float>(c.cells);
            EXPECT_NEAR(high[0] - low[0], side, 1e-3f) << c.what << ": element " << e;
            EXPECT_NEAR(high[1] - low[1], side, 1e-3f) << c.what << ": element " << e;
            EXPECT_NEAR(high[2] - low[2], 5.0f / static_cast<float>(c.layers), 1e-3f) << c.what << ": element " << e;
        }
    });
    EXPECT_EQ(elements, c.cells * c.cells * c.layers) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BodySides,
                         ::testing::Values(SideCase{"the bottom line on side 1, same way", 0, false},
                                           SideCase{"the bottom line on side 3, same way", 2, false},
                                           SideCase{"the bottom line on side 3, the other way", 2, true},
                                           SideCase{"the bottom line on side 2, the other way", 3, true},
                                           SideCase{"the bottom line on side 4, same way", 1, false},
                                           SideCase{"a box of 7 x 7 x 5 elements", 0, false, 7, 5},
                                           SideCase{"a box of 7 x 7 x 5 elements, side 3 the other way", 2, true,
                                                    7, 5}));

// --- Owners --------------------------------------------------------------------------------------------

class BodyOwners : public BodyChecks, public ::testing::WithParamInterface<bool> {};

// The owner words of every node and element of the 3 x 3 x 2 box once MSHBOD
// has run, with the owner words of what the meshing makes foretold as a MESH
// command foretells them (true) or not: the same either way, the body's own
// nodes and every element (150, body), every other node its surface's or
// line's, and no foretold word left behind.
TEST_P(BodyOwners, PassesGiveTheBodyItsNodesAndElements) {
    const bool foretold = GetParam();
    BoxSpec spec;
    spec.bottom = 3;
    spec.top = 3;
    spec.layers = 2;
    const Box b = box(spec);
    if (foretold)
        in_selection([] {
            node_owner_forecast().open();
            element_owner_forecast().open();
        });
    int status = -99;
    MSHBOD(b.body, 1, status);
    ASSERT_EQ(status, 0);
    std::map<std::string, int> seen;
    in_selection([&] {
        EXPECT_FALSE(node_owner_forecast().holding()) << "the pass takes every node foretold";
        EXPECT_FALSE(element_owner_forecast().holding()) << "the pass takes every element foretold";
        node_owner_forecast().close();
        element_owner_forecast().close();
        for (int n = NONE(); (n == NONE() ? GFSNOD(n) : GNXNOD(n, n)), n != NONE();) {
            int kind = 0, owner = NONE();
            GNODW2(n, kind, owner);
            ++seen[kind == 150 && owner == b.body ? "node of the body" : owner == NONE() ? "node of none" : "node"];
        }
        for (int e = NONE(); (e == NONE() ? GFSELM(e) : GNXELM(e, e)), e != NONE();) {
            int kind = 0, owner = NONE();
            GELMW2(e, kind, owner);
            ++seen[kind == 150 && owner == b.body ? "element of the body" : "element"];
        }
    });
    EXPECT_EQ(seen, (std::map<std::string, int>{{"element of the body", 18}, {"node", 44}, {"node of the body", 4}}));
}

INSTANTIATE_TEST_SUITE_P(Foretold, BodyOwners, ::testing::Bool());

// --- Face expansion -----------------------------------------------------------------------------------

TEST_F(BodyChecks, AnEightNodeFaceGainsOneEmptyCentrePerElement) {
    const int a = point(0, 0, 0), b = point(2, 0, 0), c = point(2, 3, 0), d = point(0, 3, 0);
    const int s = surface("F", {a, b, c, d}, {2, 3, 2, 3}, {});
    PSUREL(s, 8);
    int type = 8, flag = 0, status = -99;
    ELMSUR(s, 0, type, flag, 1, status);
    ASSERT_EQ(status, 0);
    int head = NONE(), tpo = NONE(), count = 0;
    GTBSUR(s, head, tpo, count);
    int buffer = 0;
    OPNTPO(tpo, buffer, status);
    ASSERT_EQ(status, 0);
    int nodes = 0, m = 0;
    GNNTPO(buffer, nodes, m);
    std::vector<int> before;
    for (int i = 1; i <= nodes; ++i) {
        int node = NONE();
        GNOTPO(buffer, i, node);
        before.push_back(node);
    }
    int expanded = NONE(), made = -1;
    CXPTPO(tpo, buffer, expanded, made, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(made, 1);
    int now = 0, type_now = 0;
    GNNTPO(buffer, now, m);
    GELTPO(buffer, type_now);
    EXPECT_EQ(type_now, 3);
    EXPECT_EQ(now, nodes + 6) << "one centre for each of the 2 x 3 elements";
    std::vector<int> after;
    int empty = 0;
    for (int i = 1; i <= now; ++i) {
        int node = NONE();
        GNOTPO(buffer, i, node);
        if (node == NONE()) ++empty;
        else after.push_back(node);
    }
    EXPECT_EQ(empty, 6) << "the centres have no nodes";
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "every node of the face is found again once";
    CLSTPO(expanded, buffer, status);
    EXPECT_EQ(status, 0);
    DLTBLS(expanded);

    // A face of 4-node elements is left as it is.
    const int e = point(5, 0, 0), f = point(7, 0, 0), g = point(7, 3, 0), h = point(5, 3, 0);
    const int linear = surface("G", {e, f, g, h}, {2, 3, 2, 3}, {});
    PSUREL(linear, 24);
    type = 24;
    ELMSUR(linear, 0, type, flag, 1, status);
    ASSERT_EQ(status, 0);
    GTBSUR(linear, head, tpo, count);
    OPNTPO(tpo, buffer, status);
    const int handle = buffer;
    made = -1;
    CXPTPO(tpo, buffer, expanded, made, status);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(expanded, NONE());
    EXPECT_EQ(buffer, handle);
    CLSTPO(tpo, buffer, status);
}

}  // namespace
}  // namespace vantel
