// Tests of the crack lines' corner parameters (the four distributions, the
// fixed end elements, lines drawn by the user), the sides of the crack
// plane and the direction of the opening.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/crack_helpers.h"
#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/crack_line_nodes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"

namespace vantel {
namespace {

class CrackLineNodes : public testing_support::CrackBlockFixture {
protected:
    void TearDown() override {
        free_crack_lines();
        CrackBlockFixture::TearDown();
    }
    // A straight line of N elements from (0, 0, 0) to (8, 0, 0), parameters
    // 0 to 8, whose curve is of KIND.
    int line_of(const std::string& name, int n, int kind) {
        const int a = point(name + "A", 0, 0, 0);
        const int b = point(name + "B", 8, 0, 0);
        const int l = line(name, a, b);
        int nel = 0, idist = 0, ipdist = NONE();
        float fact = 0;
        GDVLIN(l, nel, idist, fact, ipdist);
        PCRLMP(l, n);
        int curve = NONE(), word = 0;
        float t1 = 0, t2 = 0;
        GLINCV(l, curve, word, t1, t2);
        BSPSET(curve, kind, NONE(), NONE());
        return l;
    }
    static std::vector<float> parameters(int l) {
        int array = NONE();
        GLNPAR(l, array);
        EXPECT_NE(array, NONE());
        int n = 0;
        GLNNEL(l, n);
        std::vector<float> v;
        for (int k = 1; k <= n + 1; ++k) {
            float t = 0;
            int ierr = 0;
            GNPCRC(array, k, t, ierr);
            v.push_back(t);
        }
        return v;
    }
    static void expect_values(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " [" << k << "]";
    }
};

TEST_F(CrackLineNodes, UniformLinesWithAndWithoutFixedEnds) {
    struct Case {
        std::string name;
        int n, kind;
        std::vector<float> want;
    };
    const std::vector<Case> cases = {
        {"FA", 4, 11, {0, 2, 4, 6, 8}},
        {"FB", 6, 10, {0, 0.5f, 1.5f, 4, 6.5f, 7.5f, 8}},
        // Tip, two equal elements, tip; tip, transition, one middle element, transition, tip.
        {"FC", 4, 10, {0, 0.5f, 4, 7.5f, 8}},
        {"FD", 5, 10, {0, 0.5f, 1.5f, 6.5f, 7.5f, 8}},
        // Up to three elements the line is laid uniformly whatever its kind.
        {"FE", 2, 10, {0, 4, 8}},
        {"FF", 1, 11, {0, 8}},
        {"FG", 7, 10, {0, 0.5f, 1.5f, 3.1666667f, 4.8333333f, 6.5f, 7.5f, 8}},
    };
    for (const Case& c : cases) {
        const int l = line_of(c.name, c.n, c.kind);
        int status = -99;
        CNPRCR(l, 1, 1.0f, 0.5f, 1.0f, status);
        EXPECT_EQ(status, 0) << c.name;
        expect_values(parameters(l), c.want, c.name);
    }
}

TEST_F(CrackLineNodes, GradedLinesAreSymmetricAboutTheirMiddle) {
    for (const int dkind : {2, 3, 4}) {
        for (const int n : {6, 7}) {
            const std::string name = "G" + std::to_string(dkind) + std::to_string(n);
            const int l = line_of(name, n, 11);
            int status = -99;
            CNPRCR(l, dkind, 3.0f, 0.5f, 1.0f, status);
            ASSERT_EQ(status, 0) << name;
            const std::vector<float> v = parameters(l);
            ASSERT_EQ(v.size(), static_cast<std::size_t>(n + 1)) << name;
            for (std::size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k] + v[v.size() - 1 - k], 8.0f, 1e-3f) << name;
            // The elements grow towards the middle.
            EXPECT_GT(v[2] - v[1], v[1] - v[0]) << name;
            if (n % 2 != 0) {
                // The odd middle element spans two equal half-steps: it is the
                // largest, growing on from its neighbours.
                const std::size_t m = static_cast<std::size_t>(n / 2);
                EXPECT_GT(v[m + 1] - v[m], v[m] - v[m - 1]) << name;
            }
        }
    }
}

TEST_F(CrackLineNodes, ARatioOfOneGivesEqualElementsInEveryDistribution) {
    // The logarithmic solver gives no factor for a ratio of 1: equal elements, not a broken series.
    for (const int dkind : {2, 3, 4}) {
        const std::string name = "R" + std::to_string(dkind);
        const int l = line_of(name, 4, 11);
        int status = -99;
        CNPRCR(l, dkind, 1.0f, 0.5f, 1.0f, status);
        EXPECT_EQ(status, 0) << name;
        expect_values(parameters(l), {0, 2, 4, 6, 8}, name);
    }
}

TEST_F(CrackLineNodes, DrawnLinesFollowTheirPartAndALineIsLaidAfresh) {
    // A line the user drew (curve kind 0): an opening line has fixed ends, a front line none.
    const int opening = line_of("OA", 6, 0);
    const int front = line_of("OB", 4, 0);
    crack_line_role(opening, CrackLineRole::opening);
    crack_line_role(front, CrackLineRole::front);
    int status = -99;
    CNPRCR(opening, 1, 1.0f, 0.5f, 1.0f, status);
    CNPRCR(front, 1, 1.0f, 0.5f, 1.0f, status);
    expect_values(parameters(opening), {0, 0.5f, 1.5f, 4, 6.5f, 7.5f, 8}, "opening");
    expect_values(parameters(front), {0, 2, 4, 6, 8}, "front");

    // Laid again with another count: the new array replaces the old one.
    PCRLMP(front, 2);
    CNPRCR(front, 1, 1.0f, 0.5f, 1.0f, status);
    expect_values(parameters(front), {0, 4, 8}, "front again");
    // The line's own word stays its load chain.
    int chain = 0;
    GIPLIN(front, 62, chain);
    EXPECT_EQ(chain, NONE());

    free_crack_lines();
    int array = 0;
    GLNPAR(front, array);
    EXPECT_EQ(array, NONE());

    // A line of another kind that plays no known part stops the run.
    const int stray = line_of("OC", 5, 3);
    expect_stop([&] { CNPRCR(stray, 1, 1.0f, 0.5f, 1.0f, status); }, "CNPRCR", "");
}

TEST_F(CrackLineNodes, SidesAndOpeningDirection) {
    define_crack();
    const Record c = crack_of(1);
    const std::array<int, 4> two{c.surfaces[0], c.surfaces[1], NONE(), NONE()};
    const std::array<int, 2> lines{c.opening[0], c.front[0]};
    expect_stop(
        [&] {
            int a1 = 0, b1 = 0, a2 = 0, b2 = 0;
            GSIDSR(std::array<float, 3>{-10, 0, 10}, std::array<float, 3>{10, 0, 10}, two, lines, a1, b1, a2, b2);
        },
        "GSIDSR", "");
    // Second surfaces: TOP again and BOT. The one nearer a side node takes its side.
    const std::array<int, 4> four{c.surfaces[0], c.surfaces[1], c.surfaces[1], NONE()};
    int a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    GSIDSR(std::array<float, 3>{-10, 0, 10}, std::array<float, 3>{10, 0, 3}, four, lines, a1, b1, a2, b2);
    using Sides = std::array<int, 4>;
    EXPECT_EQ((Sides{a1, b1, a2, b2}), (Sides{c.surfaces[0], c.surfaces[1], c.surfaces[1], c.surfaces[1]}));
    GSIDSR(std::array<float, 3>{-10, 0, 3}, std::array<float, 3>{10, 0, 10}, four, lines, a1, b1, a2, b2);
    EXPECT_EQ((Sides{a1, b1, a2, b2}), (Sides{c.surfaces[1], c.surfaces[0], c.surfaces[1], c.surfaces[1]}));

    int dir = 0;
    OPNDIR(std::array<float, 3>{0, 0, 10}, std::array<float, 3>{0, 60, 10}, open, dir);
    EXPECT_EQ(dir, 1);
    OPNDIR(std::array<float, 3>{0, 60, 10}, std::array<float, 3>{0, 0, 10}, open, dir);
    EXPECT_EQ(dir, 2);
}

}  // namespace
}  // namespace vantel
