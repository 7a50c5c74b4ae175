// Tests of the CHECK sub-commands' measures on elements made by the test:
// aspect ratio, corner angles and twist with the elements they refuse, and
// the close pairs of the clustering checks against a walk over all pairs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "mesh/commands/check_element_shape.h"
#include "mesh/commands/check_nodes.h"
#include "properties/loads_on_mesh_fixture.h"
#include "support/mathlib.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// The element shape limits outlive a single test, so they are reset on both sides of each one: a
// test neither inherits limits from an earlier test nor leaves its own behind.
class ElementShape : public testing_support::LoadsOnMeshFixture {
protected:
    void SetUp() override {
        LoadsOnMeshFixture::SetUp();
        reset_element_shape_limits();
    }
    void TearDown() override {
        reset_element_shape_limits();
        LoadsOnMeshFixture::TearDown();
    }
    // An element of TYPE over new nodes at CORNERS.
    int element_at(int type, const std::vector<Vec>& corners) {
        std::vector<int> nodes;
        // Each call takes fresh node numbers, so elements never share nodes, even where their
        // corners coincide.
        for (const Vec& c : corners) nodes.push_back(mesh_node(next_node_++, c[0], c[1], c[2]));
        return element(type, nodes, 140, NONE());
    }
    int next_node_ = 1;
};

TEST_F(ElementShape, MeasuresGiveTheirValuesAndRefuseWhatTheyCannotMeasure) {
    const std::vector<Vec> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vec> long_one{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}};
    // The third corner is lifted by 1 out of the plane of the other three.
    const std::vector<Vec> twisted{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}};
    // The second and third corners coincide, which leaves a side of length zero.
    const std::vector<Vec> collapsed{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<Vec> two_rows = square;
    two_rows.insert(two_rows.end(), square.begin(), square.end());
    struct Case {
        const char* what;
        int type;
        std::vector<Vec> corners;
        ShapeMeasure measure;
        std::array<int, 2> flags;
        std::array<float, 2> limits;
        int status;
        // Equal bounds demand that exact value; refused elements must give 0 along with status -1.
        float low, high;  // the value's range
    };
    // The 4 x 1 case has diagonal sqrt(17) = 4.1231 over short side 1, and divided by the limit 10
    // that gives 0.41231. In the maximum-only case both limits are 95, so a minimum tested by
    // mistake would show up, since the corners of 90 lie below it.
    const std::vector<Case> cases{
        {"flat square: no twist", 24, square, ELMTWS, {0, 0}, {1.0f, 0.0f}, 0, 0.0f, 0.0f},
        {"twisted square", 24, twisted, ELMTWS, {0, 0}, {1.0f, 0.0f}, 0, 1.0f, 1.0e5f},
        {"twist with a zero limit", 24, square, ELMTWS, {0, 0}, {0.0f, 0.0f}, 0, 1.0e6f, 1.0e6f},
        {"4 x 1: diagonal over short side", 24, long_one, ELMASP, {0, 0}, {10.0f, 0.0f}, 0, 0.4123f, 0.4124f},
        {"coincident corners", 24, collapsed, ELMASP, {0, 0}, {10.0f, 0.0f}, 0, 1.0e6f, 1.0e6f},
        {"square, minimum 95", 24, square, ELMANG, {0, 1}, {95.0f, 0.0f}, 0, 2.0f, 2.0f},
        {"square, maximum 95 only", 24, square, ELMANG, {0, 2}, {95.0f, 95.0f}, 0, 0.0f, 0.0f},
        {"square, both within 80 and 100", 24, square, ELMANG, {0, 3}, {80.0f, 100.0f}, 0, 0.0f, 0.0f},
        {"beam: no aspect ratio", 15, {{0, 0, 0}, {1, 0, 0}}, ELMASP, {0, 0}, {10.0f, 0.0f}, -1, 0.0f, 0.0f},
        {"beam: no twist", 15, {{0, 0, 0}, {1, 0, 0}}, ELMTWS, {0, 0}, {1.0f, 0.0f}, -1, 0.0f, 0.0f},
        {"two-row interface: never", 56, two_rows, ELMANG, {0, 3}, {80.0f, 100.0f}, -1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const int e = element_at(c.type, c.corners);
        // Neither start value is an expected result, so a measure that leaves an output unset
        // fails.
        float value = -9.0f;
        int status = -9;
        in_selection([&] { c.measure(e, c.flags, c.limits, value, status); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_GE(value, c.low) << c.what;
        EXPECT_LE(value, c.high) << c.what;
    }
}

TEST(ClosePairs, TheGridFindsThePairsOfAWalkOverAllPairsInItsOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-3.0f, 3.0f);
    std::vector<Vec> points;
    // Heights shrink to within 0.3 of zero, which packs the points into a thin slab with more
    // close neighbours.
    for (int k = 0; k < 400; ++k) points.push_back({at(random), at(random), at(random) * 0.1f});
    // The copies get indices 400 and 401, giving the pairs (5, 400) and (17, 401).
    points.push_back(points[5]);   // coincident
    points.push_back(points[17]);  // coincident
    // A row at exactly the tolerance 0.25 apart, across cell borders.
    for (int k = 0; k < 20; ++k) points.push_back({-2.5f + 0.25f * static_cast<float>(k), 5.0f, 0.0f});
    // The row at y = 5 stays at least 2 from the random points, beyond the largest tolerance. Its
    // 0.25 steps are exact in binary, so tolerance 0.25 must include its 19 neighbour pairs. A
    // negative tolerance matches nothing, not even coincident points.
    for (const float tol : {0.0f, 0.05f, 0.2f, 0.25f, 0.7f, -1.0f}) {
        std::vector<std::pair<int, int>> walked;
        const int n = static_cast<int>(points.size());
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const Vec& a = points[static_cast<std::size_t>(i)];
                const Vec& b = points[static_cast<std::size_t>(j)];
                // For tolerances of zero or more the axis tests only spare distance calls, as no
                // axis difference exceeds the distance.
                if (std::fabs(a[0] - b[0]) <= 2 * tol && std::fabs(a[1] - b[1]) <= 2 * tol &&
                    std::fabs(a[2] - b[2]) <= 2 * tol && VDISTN(3, a, b) <= tol)
                    walked.emplace_back(i, j);
            }
        // Vector equality also compares order: ascending first index, then second, with the
        // smaller index first in each pair.
        EXPECT_EQ(close_pairs(points, tol), walked) << "tolerance " << tol;
        if (tol == 0.0f) {
            // Only the two copies may coincide.
            EXPECT_EQ(walked.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace vantel
