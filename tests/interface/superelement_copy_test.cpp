// Copying nodes and elements from superelement 1 into superelement 2: the
// node codes and super-node matches, new numbers, shared cross-sections and
// transformations, materials by number, node loads, the size limits and the
// removal of a failed source's copies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "interface/interface_file_fixture.h"
#include "interface/superelements/superelement_copy.h"
#include "interface/superelements/tolerance_grid.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using Codes = std::array<int, 6>;

constexpr int kSource = 1;
constexpr int kDestination = 2;
constexpr int kClassTag = 4;    // node tag holding the move class
constexpr int kSelectTag = 2;   // element tag of the selection
constexpr int kNodeCopy = 123;  // node item: the copy in the destination
constexpr int kElementCopy = 6; // element item: the copy in the destination

class SuperelementCopy : public testing_support::InterfaceFileFixture {
protected:
    void SetUp() override {
        InterfaceFileFixture::SetUp();
        reset_superelement_copy();
        int status = -99;
        NEWSEL(kDestination, 0, status);
        ASSERT_EQ(status, 0);
    }

    // A node of SEL with CODES (none: no boundary record) and move class CLASS.
    static int node_of(int sel, int number, std::array<float, 3> xyz, const std::vector<int>& codes = {},
                       int move_class = 0) {
        int p = NONE();
        in_superelement(sel, [&] {
            p = make_node(number, xyz[0], xyz[1], xyz[2]);
            if (!codes.empty()) {
                int record = NONE(), status = -99;
                NEWBND(0, codes, NONE(), record, status);
                ASSERT_EQ(status, 0);
                PNODIP(p, 0, 2, record);
            }
            if (move_class != 0) PNODTG(p, kClassTag, move_class);
        });
        return p;
    }
    // A selected 4-node shell of the source on NODES (move class 2 given to them).
    static int shell(int number, const std::vector<int>& nodes, bool selected = true) {
        int p = NONE();
        in_superelement(kSource, [&] {
            int status = -99;
            NEWELB(24, number, 1, nodes, static_cast<int>(nodes.size()), p, status);
            ASSERT_EQ(status, 0);
            if (selected) PELTG(p, kSelectTag, 1);
            for (const int n : nodes) {
                int c = 0;
                GNODTG(n, kClassTag, c);
                if (c == 0 && selected) PNODTG(n, kClassTag, 2);
            }
        });
        return p;
    }
    static int section(int sel, int number, int reals = 3) {
        int p = NONE();
        in_superelement(sel, [&] {
            std::vector<float> values(static_cast<std::size_t>(reals));
            for (int k = 0; k < reals; ++k) values[static_cast<std::size_t>(k)] = static_cast<float>(number + k);
            int status = -99;
            NEWSCT(number, 1, 7, values, reals, p, status);
            ASSERT_EQ(status, 0);
        });
        return p;
    }
    static int material(int sel, int number, float value) {
        int p = NONE();
        in_superelement(sel, [&] {
            const float values[2] = {value, 0.3f};
            int status = -99;
            NEWMAT(number, 1, values, 2, p, status);
            ASSERT_EQ(status, 0);
        });
        return p;
    }
    static void put(int element, int index, int item, int value) {
        in_superelement(kSource, [&] { PELIP(element, index, item, value); });
    }
    static int get_node_item(int sel, int node, int item) {
        int v = NONE();
        in_superelement(sel, [&] { GNODIP(node, 0, item, v); });
        return v;
    }
    static int get_element_item(int sel, int element, int index, int item) {
        int v = NONE();
        in_superelement(sel, [&] { GELIP(element, index, item, v); });
        return v;
    }
    static Codes codes_of(int sel, int node) {
        Codes c{};
        in_superelement(sel, [&] {
            int super = 0, number = 0, record = NONE(), link = NONE();
            GNODSP(node, super, c, number, record, link);
        });
        return c;
    }
    static int count_of(int sel, const std::function<void(int&)>& counter) {
        int n = -1;
        in_superelement(sel, [&] { counter(n); });
        return n;
    }
    static int nodes_in(int sel) {
        return count_of(sel, [](int& n) {
            int m = 0;
            NUMNOD(n, m);
        });
    }
    static int external_number(int sel, int node) {
        std::array<int, 3> ident{};
        in_superelement(sel, [&] { GNODEX(node, ident); });
        return ident[2];
    }

    struct NodeCopy {
        int created = -1, created_super = -1, mismatches = -1, flag = -99, status = -99;
    };
    static NodeCopy copy_nodes(int eliminate = 0) {
        NodeCopy r;
        COPNOD(kSource, kDestination, kClassTag, kTol, kNodeCopy, eliminate, r.created, r.created_super,
               r.mismatches, r.flag, r.status);
        return r;
    }
    struct ElementCopy {
        int copied = -1, flag = -99, status = -99;
    };
    static ElementCopy copy_elements() {
        ElementCopy r;
        COPELM(kSource, kDestination, kSelectTag, kNodeCopy, kElementCopy, r.copied, r.flag, r.status);
        return r;
    }
    // The four corners of a unit square at X0 in superelement 1.
    static std::vector<int> square(int first, float x0) {
        return {node_of(kSource, first, {x0, 0, 0}), node_of(kSource, first + 1, {x0 + 1, 0, 0}),
                node_of(kSource, first + 2, {x0 + 1, 1, 0}), node_of(kSource, first + 3, {x0, 1, 0})};
    }
};

TEST(SuperelementPlacement, IsTheIdentityForEverySuperelement) {
    for (const int sup : {1, 2, 2000000}) {
        std::array<float, 12> t;
        t.fill(7.0f);
        int status = 0;
        CPYT12(sup, t, status);
        EXPECT_EQ(t, (std::array<float, 12>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})) << sup;
        EXPECT_EQ(status, 0);
    }
}

TEST(SuperelementCoincidence, EachAxisAndTheDistanceWithinTheTolerance) {
    const float t = 0.5f;
    struct Case {
        std::array<float, 3> b;
        int near;
    } cases[] = {
        {{0.9f * t, 0, 0}, 1}, {{t, 0, 0}, 1},         {{0, 0, -t}, 1},     {{t, t, 0}, 0},
        {{0.7f * t, 0.7f * t, 0}, 1}, {{1.01f * t, 0, 0}, 0}, {{0, 0, 0}, 1},
    };
    const std::array<float, 3> a{10, 20, 30};
    for (const Case& c : cases) {
        const std::array<float, 3> b{a[0] + c.b[0], a[1] + c.b[1], a[2] + c.b[2]};
        int near = -1;
        NDWTOL(a, b, t, near);
        EXPECT_EQ(near, c.near) << c.b[0] << " " << c.b[1] << " " << c.b[2];
    }
    int near = -1;
    NDWTOL(a, a, -1.0f, near);
    EXPECT_EQ(near, 0);
}

// The index finds what a walk over the filed nodes in filing order finds,
// near cell borders, far from the origin and for a tolerance of 0.
TEST(SuperNodeIndexSearch, FindsTheFirstNodeAWalkWouldFind) {
    std::mt19937 random(81);
    struct Case {
        float origin, tol;
    } cases[] = {{0.0f, 0.1f}, {-3.0f, 0.25f}, {12345.0f, 0.001f}, {1.0f, 0.0f}, {1000.0f, 1.0e-4f}, {-0.05f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        std::uniform_int_distribution<int> step(-6, 6);
        // Positions on a lattice of half tolerances, so that many lie exactly a
        // tolerance or two apart and on cell borders.
        const float h = c.tol > 0 ? c.tol / 2 : 0.5f;
        const auto position = [&] {
            return std::array<float, 3>{c.origin + h * static_cast<float>(step(random)),
                                        c.origin + h * static_cast<float>(step(random)),
                                        c.origin + h * static_cast<float>(step(random))};
        };
        std::vector<std::array<float, 3>> filed;
        SuperNodeIndex index;
        index.start(c.tol);
        for (int n = 0; n < 300; ++n) {
            filed.push_back(position());
            index.add(1000 + n, filed.back());
        }
        for (int q = 0; q < 2000; ++q) {
            const std::array<float, 3> at = position();
            int walk = NONE();
            for (std::size_t n = 0; n < filed.size() && walk == NONE(); ++n) {
                int near = 0;
                NDWTOL(at, filed[n], c.tol, near);
                if (near != 0) walk = 1000 + static_cast<int>(n);
            }
            ASSERT_EQ(index.find(at), walk) << at[0] << " " << at[1] << " " << at[2];
        }
    }
}

// Pairs NDWTOL accepts or rejects just so, each way round: the index answers as NDWTOL does.
TEST(SuperNodeIndexSearch, BoundaryCases) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float above_half = std::nextafter(0.5f, 1.0f);
    const float above_1000 = std::nextafter(1000.0f, 2000.0f);
    struct Case {
        const char* what;
        float tol;
        std::array<float, 3> a, b;
        int near;
    } cases[] = {
        // The difference rounds to the tolerance; the positions lie two cells apart.
        {"the tolerance across zero", 0.1f, {-1.0e-9f, 0, 0}, {0.1f, 0, 0}, 1},
        {"the tolerance from a cell border", 0.25f, {0.25f, 1, 2}, {0.5f, 1, 2}, 1},
        {"a step over the tolerance", 0.25f, {0.25f, 1, 2}, {above_half, 1, 2}, 0},
        {"large coordinates one step apart", 1.0e-4f, {1000, -1000, 1000}, {above_1000, -1000, 1000}, 1},
        {"large coordinates, tolerance below a step", 1.0e-12f, {1000, 5, 5}, {above_1000, 5, 5}, 0},
        {"large coordinates, equal", 1.0e-12f, {1000, -3.0e30f, 7}, {1000, -3.0e30f, 7}, 1},
        {"zero tolerance, signed zeros", 0.0f, {0, -0.0f, 1}, {-0.0f, 0, 1}, 1},
        {"zero tolerance, a step apart", 0.0f, {1, 1, 1}, {1, 1, std::nextafter(1.0f, 2.0f)}, 0},
        {"smallest tolerance", 1.0e-45f, {1.0e-45f, 0, 0}, {0, 0, 0}, 1},
        {"largest tolerance", 3.0e38f, {-1.0e38f, 0, 0}, {1.0e38f, 0, 0}, 1},
        {"infinite tolerance", inf, {-3.0e38f, 0, 0}, {3.0e38f, inf, 0}, 1},
        {"infinite tolerance, undefined position", inf, {nan, 0, 0}, {0, 0, 0}, 0},
        {"undefined position", 1.0f, {nan, 0, 0}, {0, 0, 0}, 0},
        {"infinite positions", 1.0f, {inf, 0, 0}, {inf, 0, 0}, 0},
        {"infinite and finite position", 1.0e30f, {-inf, 0, 0}, {3.0e38f, 0, 0}, 0},
        {"negative tolerance", -1.0f, {1, 2, 3}, {1, 2, 3}, 0},
        {"undefined tolerance", nan, {1, 2, 3}, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int near = -1;
        NDWTOL(c.a, c.b, c.tol, near);
        ASSERT_EQ(near, c.near);
        for (const bool swap : {false, true}) {
            SuperNodeIndex index;
            index.start(c.tol);
            index.add(5, std::array<float, 3>{nan, nan, nan});
            index.add(7, swap ? c.a : c.b);
            index.add(9, swap ? c.a : c.b);
            EXPECT_EQ(index.find(swap ? c.b : c.a), c.near != 0 ? 7 : NONE()) << swap;
        }
    }
}

// Large coordinates with a tiny tolerance keep their own cells: a query
// looks at a handful of positions, not at all of them.
TEST(SuperNodeIndexSearch, LargeCoordinatesWithATinyToleranceLookAtFewPositions) {
    std::mt19937 random(8181);
    for (const float origin : {1000.0f, -1.0e6f}) {
        SCOPED_TRACE(origin);
        std::uniform_real_distribution<float> offset(0.0f, 2.0f);
        const float tol = 1.0e-4f;
        ToleranceGrid grid(tol);
        std::vector<std::array<float, 3>> filed;
        for (std::size_t n = 0; n < 4000; ++n) {
            filed.push_back({origin + offset(random), origin + offset(random), origin + offset(random)});
            grid.add(filed.back(), n);
        }
        std::size_t visits = 0;
        for (std::size_t n = 0; n < filed.size(); ++n) {
            bool self = false;
            grid.visit_near(filed[n], [&](std::size_t id) {
                ++visits;
                self = self || id == n;
                return true;
            });
            EXPECT_TRUE(self) << n;
        }
        EXPECT_LT(visits, 4 * filed.size());
    }
}

TEST_F(SuperelementCopy, BoundaryDataOfANode) {
    const int bare = node_of(kSource, 1, {0, 0, 0});
    const int fixed = node_of(kSource, 2, {1, 0, 0}, {1, 2, 3, 0, 0, -1});
    const int super = node_of(kSource, 3, {2, 0, 0}, {0, 0, 0, 4, -1, -1});
    in_superelement(kSource, [&] {
        int s = -1, number = -1, record = -1, link = -1;
        Codes c;
        c.fill(9);
        GNODSP(bare, s, c, number, record, link);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(c, (Codes{0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(number, 0);
        EXPECT_EQ(record, NONE());
        EXPECT_EQ(link, NONE());
        GNODSP(fixed, s, c, number, record, link);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(c, (Codes{1, 2, 3, 0, 0, -1}));
        EXPECT_NE(record, NONE());
        GNODSP(super, s, c, number, record, link);
        EXPECT_EQ(s, 1);
    });
}

// New nodes by move class and source codes: only fixed codes are carried over,
// a shared node (class 1) is super on every existing degree of freedom.
TEST_F(SuperelementCopy, NewNodesCarryFixedAndSuperCodesOnly) {
    struct Case {
        int move_class;
        std::vector<int> codes;
        Codes arrives;
        int super;
    } cases[] = {
        {2, {1, 2, 3, 0, 0, -1}, {1, 0, 0, 0, 0, -1}, 0},
        {1, {1, 2, 3, 0, 0, -1}, {4, 4, 4, 4, 4, -1}, 1},
        {3, {4, 4, 4, 1, -1, -1}, {4, 4, 4, 1, -1, -1}, 1},
        {2, {}, {0, 0, 0, 0, 0, 0}, 0},
        {1, {}, {4, 4, 4, 4, 4, 4}, 1},
    };
    std::vector<int> made;
    for (const Case& c : cases) {
        const int number = static_cast<int>(made.size()) + 1;
        made.push_back(node_of(kSource, number, {10.0f * static_cast<float>(number), 0, 0}, c.codes, c.move_class));
    }
    node_of(kSource, 99, {-5, 0, 0}, {1, 1, 1, 1, 1, 1}, 0);  // class 0: stays behind

    const NodeCopy r = copy_nodes();
    EXPECT_EQ(r.flag, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.created, 5);
    EXPECT_EQ(r.created_super, 3);
    EXPECT_EQ(r.mismatches, 0);
    EXPECT_EQ(nodes_in(kDestination), 5);
    for (std::size_t k = 0; k < made.size(); ++k) {
        const int copy = get_node_item(kSource, made[k], kNodeCopy);
        ASSERT_NE(copy, NONE()) << k;
        EXPECT_EQ(codes_of(kDestination, copy), cases[k].arrives) << k;
        std::array<float, 3> xyz{};
        in_superelement(kDestination, [&] { GNODXZ(copy, xyz); });
        EXPECT_EQ(xyz[0], (static_cast<float>(k) + 1) * 10.0f) << k;
    }
}

// A source super node takes the first super node of the destination, in node
// order, within the tolerance; ordinary destination nodes are never taken.
TEST_F(SuperelementCopy, SuperNodesMatchWithinTheToleranceInNodeOrder) {
    const std::vector<int> all4{4, 4, 4, 4, 4, 4};
    node_of(kDestination, 1, {5, 5, 5}, {0, 0, 0, 0, 0, 0});                  // ordinary, nearest
    const int first = node_of(kDestination, 2, {5 + 0.5f * kTol, 5, 5}, all4);  // first super in node order
    node_of(kDestination, 3, {5, 5, 5}, all4);                                  // a later super, exactly there
    const int apart = node_of(kDestination, 4, {0, 0, -20}, all4);

    const int near = node_of(kSource, 1, {5 - 0.4f * kTol, 5, 5}, all4, 3);
    // Exactly the tolerance on each of two axes: within on each, not in distance.
    const int one_axis = node_of(kSource, 2, {0.9f * kTol, 0, -20}, all4, 3);
    const int two_axes = node_of(kSource, 3, {kTol, kTol, -20}, all4, 3);
    const int not_super = node_of(kSource, 4, {0, 0, -20}, {}, 2);

    const NodeCopy r = copy_nodes();
    ASSERT_EQ(r.flag, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(get_node_item(kSource, near, kNodeCopy), first);
    EXPECT_EQ(get_node_item(kSource, one_axis, kNodeCopy), apart);
    const int made = get_node_item(kSource, two_axes, kNodeCopy);
    EXPECT_NE(made, apart);
    EXPECT_NE(get_node_item(kSource, not_super, kNodeCopy), apart);
    EXPECT_EQ(r.created, 2);
    EXPECT_EQ(r.created_super, 1);
    EXPECT_EQ(nodes_in(kDestination), 6);
}

// A counterpart keeps its super codes, takes the source's fixed codes where
// its own are 3 or less, and counts a mismatch when the numbers of existing
// translational or rotational degrees of freedom differ.
TEST_F(SuperelementCopy, CounterpartTakesFixedCodesAndCountsMismatches) {
    const int same = node_of(kDestination, 1, {0, 0, 0}, {4, 4, 4, 0, 2, -1});
    const int fewer = node_of(kDestination, 2, {1, 0, 0}, {4, 4, 4, -1, -1, -1});
    node_of(kSource, 1, {0, 0, 0}, {4, 1, 4, 1, 1, -1}, 3);
    node_of(kSource, 2, {1, 0, 0}, {4, 4, 4, 4, 4, 4}, 3);
    const NodeCopy r = copy_nodes(1);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.created, 0);
    EXPECT_EQ(r.mismatches, 1);
    EXPECT_EQ(codes_of(kDestination, same), (Codes{4, 4, 4, 1, 1, -1}));
    EXPECT_EQ(codes_of(kDestination, fewer), (Codes{4, 4, 4, -1, -1, -1}));
    // With the eliminate flag the destination nodes that received class-3 nodes are marked.
    in_superelement(kDestination, [&] {
        int tag = -1;
        GNODTG(same, kClassTag, tag);
        EXPECT_EQ(tag, 3);
    });
}

// New nodes and copies are numbered upward from the count plus one, past
// numbers that are taken.
TEST_F(SuperelementCopy, NewNumbersSkipThoseTaken) {
    const std::vector<int> taken{node_of(kDestination, 3, {100, 0, 0}), node_of(kDestination, 4, {101, 0, 0})};
    in_superelement(kDestination, [&] {
        int p = NONE(), status = -99;
        NEWELB(15, 2, 1, taken, 2, p, status);
        ASSERT_EQ(status, 0);
    });
    const std::vector<int> a = square(1, 0);
    const int e1 = shell(11, a);
    const int e2 = shell(12, {a[1], node_of(kSource, 5, {2, 0, 0}), node_of(kSource, 6, {2, 1, 0}), a[2]});
    ASSERT_EQ(copy_nodes().status, 0);
    std::vector<int> numbers;
    for (const int n : a) numbers.push_back(external_number(kDestination, get_node_item(kSource, n, kNodeCopy)));
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8}));
    const ElementCopy r = copy_elements();
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.copied, 2);
    const int c1 = get_element_item(kSource, e1, 0, kElementCopy);
    const int c2 = get_element_item(kSource, e2, 0, kElementCopy);
    int n1 = 0, n2 = 0;
    in_superelement(kDestination, [&] {
        GELIDT(c1, 206, n1);
        GELIDT(c2, 206, n2);
    });
    EXPECT_EQ(n1, 3);  // count 1 + 1 = 2 is taken
    EXPECT_EQ(n2, 4);
}


// One copy of each source cross-section per pass: elements sharing a section
// share its copy also after more than ten other sections were copied; a
// number taken in the destination gives the highest number there plus one.
TEST_F(SuperelementCopy, SectionsAreCopiedOncePerSourceUnderFreeNumbers) {
    for (int n = 1; n <= 7; ++n) section(kDestination, n);
    std::vector<int> sections;
    for (int n = 1; n <= 12; ++n) sections.push_back(section(kSource, n + 4));  // 5 .. 16
    std::vector<int> elements;
    for (int k = 0; k < 13; ++k) {
        const int e = shell(100 + k, square(10 * k + 1, 2.0f * static_cast<float>(k)));
        put(e, 1, 8, sections[static_cast<std::size_t>(k % 12)]);  // the 13th shares the first's
        elements.push_back(e);
    }
    const int bare = shell(200, square(500, -10));  // no section: none is made for it
    ASSERT_EQ(copy_nodes().status, 0);
    const ElementCopy r = copy_elements();
    ASSERT_EQ(r.flag, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.copied, 14);
    EXPECT_EQ(count_of(kDestination, [](int& n) { NUMSCT(n); }), 7 + 12);
    std::vector<int> numbers;
    std::vector<int> copies;
    for (const int e : elements) copies.push_back(get_element_item(kDestination, get_element_item(kSource, e, 0, kElementCopy), 1, 8));
    in_superelement(kDestination, [&] {
        for (const int c : copies) numbers.push_back(section_number(c));
    });
    // Each source number is taken by the time it comes: the highest plus one.
    EXPECT_EQ(numbers, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 8}));
    EXPECT_EQ(copies[12], copies[0]);
    EXPECT_EQ(get_element_item(kDestination, get_element_item(kSource, bare, 0, kElementCopy), 1, 8), NONE());
    // The copy carries the section's data.
    in_superelement(kDestination, [&] {
        int number = 0, kind = 0, integer = 0, nr = 61;
        std::vector<float> reals(61);
        GSCTP(copies[0], number, kind, integer, reals, nr);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(integer, 7);
        ASSERT_EQ(nr, 3);
        EXPECT_EQ(reals[0], 5.0f);
    });
}

// Materials go by number: the destination's own is used unchanged, a
// missing one is made with the source's number and data.
TEST_F(SuperelementCopy, MaterialsAreTakenByNumber) {
    const int kept = material(kDestination, 3, 999.0f);
    const int three = material(kSource, 3, 210000.0f);
    const int four = material(kSource, 4, 70000.0f);
    const int e1 = shell(1, square(1, 0));
    const int e2 = shell(2, square(5, 2));
    const int e3 = shell(3, square(9, 4));
    put(e1, 0, 7, three);
    put(e2, 0, 7, four);
    put(e3, 0, 7, four);
    ASSERT_EQ(copy_nodes().status, 0);
    const ElementCopy r = copy_elements();
    ASSERT_EQ(r.flag, 0);
    ASSERT_EQ(r.status, 0);
    const int m1 = get_element_item(kDestination, get_element_item(kSource, e1, 0, kElementCopy), 0, 7);
    const int m2 = get_element_item(kDestination, get_element_item(kSource, e2, 0, kElementCopy), 0, 7);
    const int m3 = get_element_item(kDestination, get_element_item(kSource, e3, 0, kElementCopy), 0, 7);
    EXPECT_EQ(m1, kept);
    EXPECT_EQ(m2, m3);
    EXPECT_EQ(count_of(kDestination, [](int& n) { NUMMAT(n); }), 2);
    in_superelement(kDestination, [&] {
        int number = 0, kind = 0, nr = 200;
        std::vector<float> reals(200);
        GMATP(kept, number, kind, reals, nr);
        EXPECT_EQ(reals[0], 999.0f);
        GMATP(m2, number, kind, reals, nr);
        EXPECT_EQ(number, 4);
        EXPECT_EQ(nr, 2);
        EXPECT_EQ(reals[0], 70000.0f);
    });
}

// Sixty real words of a cross-section are copied; sixty-one end the copy with
// -6, and removing the source's copies leaves the destination as it was.
TEST_F(SuperelementCopy, TooLargeASectionStopsAndItsCopiesAreRemoved) {
    for (const int words : {60, 61}) {
        SCOPED_TRACE(words);
        if (words == 61) {  // a new model for the second case
            TearDown();
            SetUp();
        }
        const int kept = node_of(kDestination, 1, {50, 50, 50}, {4, 4, 4, 0, 0, 0});
        const int big = section(kSource, 1, words);
        const std::vector<int> a = square(1, 0);
        const int e1 = shell(1, a);
        const int e2 = shell(2, {a[1], node_of(kSource, 5, {2, 0, 0}), node_of(kSource, 6, {2, 1, 0}), a[2]});
        put(e2, 1, 8, big);
        put(e1, 0, 7, material(kSource, 1, 1.0f));
        const int shared = node_of(kSource, 7, {50, 50, 50}, {4, 4, 4, 1, 0, 0}, 3);
        ASSERT_EQ(copy_nodes().status, 0);
        const ElementCopy r = copy_elements();
        EXPECT_EQ(r.status, 0);
        if (words == 60) {
            EXPECT_EQ(r.flag, 0);
            EXPECT_EQ(r.copied, 2);
            EXPECT_EQ(count_of(kDestination, [](int& n) { NUMSCT(n); }), 1);
        } else {
            EXPECT_EQ(r.flag, kCopySectionTooLarge);
            EXPECT_EQ(copies_of_source().elements.size(), 2u);
            int status = -99;
            remove_source_copies(status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(nodes_in(kDestination), 1);
            EXPECT_EQ(count_of(kDestination, [](int& n) { NUMELM(n); }), 0);
            EXPECT_EQ(count_of(kDestination, [](int& n) { NUMSCT(n); }), 0);
            EXPECT_EQ(count_of(kDestination, [](int& n) { NUMMAT(n); }), 0);
            EXPECT_EQ(codes_of(kDestination, kept), (Codes{4, 4, 4, 0, 0, 0}));
            EXPECT_EQ(get_node_item(kSource, shared, kNodeCopy), kept);
        }
    }
}

// A failed source's copies are removed from a counterpart too: the super node
// that already was in the destination gets back its own transformation and
// node tag, and loses the loads copied onto it.
TEST_F(SuperelementCopy, RemovingCopiesRestoresTheCounterpart) {
    const float m[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
    int own = NONE(), moved = NONE(), status = -99;
    const int kept = node_of(kDestination, 1, {50, 50, 50}, {4, 4, 4, 0, 0, 0});
    in_superelement(kDestination, [&] {
        NEWTRN(3, m, own, status);
        PNODIP(kept, 0, 3, own);
    });
    in_superelement(kSource, [&] { NEWTRN(3, m, moved, status); });
    const int shared = node_of(kSource, 7, {50, 50, 50}, {4, 4, 4, 0, 0, 0}, 3);
    in_superelement(kSource, [&] {
        PNODIP(shared, 0, 3, moved);
        int record = NONE();
        const int key[1] = {1};
        const float value[1] = {2.5f};
        NEWLOD(7, 2, shared, 2, key, 0, 1, record, status);
        ASSERT_EQ(status, 0);
        PLODAR(record, 0, std::span<const int>(), 1, value);
    });
    const std::vector<int> a = square(1, 0);
    const int e1 = shell(1, a);
    put(e1, 1, 8, section(kSource, 1, 61));
    ASSERT_EQ(copy_nodes(1).status, 0);
    ASSERT_EQ(get_node_item(kSource, shared, kNodeCopy), kept);
    ASSERT_NE(get_node_item(kDestination, kept, 3), own);
    ASSERT_NE(get_node_item(kDestination, kept, 52), NONE());
    EXPECT_EQ(copy_elements().flag, kCopySectionTooLarge);
    remove_source_copies(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nodes_in(kDestination), 1);
    EXPECT_EQ(get_node_item(kDestination, kept, 3), own);
    EXPECT_EQ(get_node_item(kDestination, kept, 52), NONE());
    EXPECT_EQ(count_of(kDestination, [](int& n) { NUMTRN(n); }), 1);
    in_superelement(kDestination, [&] {
        int tag = -1;
        GNODTG(kept, kClassTag, tag);
        EXPECT_EQ(tag, 0);
    });
}

// Node transformations: one copy per source transformation, stored on every
// node copy that had it, numbered like cross-sections, its matrix unchanged.
TEST_F(SuperelementCopy, TransformationsAreCopiedOncePerSource) {
    const float m[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
    int own = NONE(), t3 = NONE(), t8 = NONE(), status = -99;
    in_superelement(kDestination, [&] { NEWTRN(3, m, own, status); });
    in_superelement(kSource, [&] {
        NEWTRN(3, m, t3, status);
        NEWTRN(8, m, t8, status);
    });
    const int a = node_of(kSource, 1, {0, 0, 0}, {}, 2);
    const int b = node_of(kSource, 2, {1, 0, 0}, {}, 2);
    const int c = node_of(kSource, 3, {2, 0, 0}, {}, 2);
    in_superelement(kSource, [&] {
        PNODIP(a, 0, 3, t3);
        PNODIP(b, 0, 3, t8);
        PNODIP(c, 0, 3, t3);
    });
    const NodeCopy r = copy_nodes();
    ASSERT_EQ(r.flag, 0);
    ASSERT_EQ(r.status, 0);
    const int ta = get_node_item(kDestination, get_node_item(kSource, a, kNodeCopy), 3);
    const int tb = get_node_item(kDestination, get_node_item(kSource, b, kNodeCopy), 3);
    const int tc = get_node_item(kDestination, get_node_item(kSource, c, kNodeCopy), 3);
    EXPECT_EQ(ta, tc);
    EXPECT_NE(ta, own);
    EXPECT_EQ(count_of(kDestination, [](int& n) { NUMTRN(n); }), 3);
    in_superelement(kDestination, [&] {
        int number = 0;
        std::array<float, 12> copied{};
        GTRNMX(ta, number, copied);
        EXPECT_EQ(number, 4);  // 3 is taken
        EXPECT_EQ(copied, (std::array<float, 12>{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7}));
        GTRNMX(tb, number, copied);
        EXPECT_EQ(number, 8);
    });
}

// Node loads of both kinds reappear on the destination copy with their load
// case number, kind, index key and values.
TEST_F(SuperelementCopy, NodeLoadsReappearOnTheCopy) {
    const int loaded = node_of(kSource, 1, {0, 0, 0}, {}, 1);
    const int other = node_of(kSource, 2, {1, 0, 0}, {}, 2);
    struct Load {
        int loadcase, kind, key;
        std::vector<int> integers;
        std::vector<float> reals;
    };
    const std::vector<Load> loads = {
        {7, 2, 1, {3}, {1.5f, -2.0f, 0.0f}},
        {7, 2, 4, {1, 2}, {9.0f}},
        {12, 3, 1, {}, {4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f}},
    };
    in_superelement(kSource, [&] {
        for (const Load& l : loads) {
            int record = NONE(), status = -99;
            const int key[1] = {l.key};
            NEWLOD(l.loadcase, l.kind, loaded, 2, key, static_cast<int>(l.integers.size()),
                   static_cast<int>(l.reals.size()), record, status);
            ASSERT_EQ(status, 0);
            PLODAR(record, static_cast<int>(l.integers.size()), l.integers, static_cast<int>(l.reals.size()),
                   l.reals);
        }
    });
    ASSERT_EQ(copy_nodes().status, 0);
    const int copy = get_node_item(kSource, loaded, kNodeCopy);
    const int plain = get_node_item(kSource, other, kNodeCopy);
    std::vector<Load> found;
    in_superelement(kDestination, [&] {
        for (const int item : {52, 53}) {
            int head = NONE();
            GNODIP(plain, 0, item, head);
            EXPECT_EQ(head, NONE());
            GNODIP(copy, 0, item, head);
            for (; head != NONE(); GLHDIP(head, 18, head)) {
                int record = NONE();
                for (GIPLDF(head, record); record != NONE(); GLDLNK(record, record)) {
                    Load l;
                    int lc = NONE();
                    GLODIP(record, 15, lc);
                    GLCADT(lc, 218, l.loadcase);
                    l.kind = item - 50;
                    int index[2] = {};
                    GLODIX(record, 2, index);
                    l.key = index[0];
                    int ni = 7, nr = 18;
                    l.integers.resize(7);
                    l.reals.resize(18);
                    GLODAR(record, ni, l.integers, nr, l.reals);
                    l.integers.resize(static_cast<std::size_t>(ni));
                    l.reals.resize(static_cast<std::size_t>(nr));
                    found.push_back(l);
                }
            }
        }
    });
    ASSERT_EQ(found.size(), loads.size());
    for (const Load& want : loads) {
        bool seen = false;
        for (const Load& l : found) {
            seen = seen || (l.loadcase == want.loadcase && l.kind == want.kind && l.key == want.key &&
                            l.integers == want.integers && l.reals == want.reals);
        }
        EXPECT_TRUE(seen) << want.loadcase << " " << want.kind << " " << want.key;
    }
}

}  // namespace
}  // namespace vantel
