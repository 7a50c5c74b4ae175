// Tests of the orientation of four points.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "crack/mesher/volume_sign.h"

namespace vantel {
namespace {

using P = std::array<float, 3>;

TEST(VolumeSign, RightHandedLeftHandedAndFlatCorners) {
    struct Case {
        const char* name;
        P a, b, c, d;
        int sign;
    };
    // The sign is that of (B-A)x(C-A)·(D-A). In the third case the edges (0,2,0), (-1,0,0) and
    // (0,0,0.5) give +1, though every coordinate is offset; in the last D-A is twice B-A, so the
    // product vanishes.
    const std::vector<Case> cases{
        {"right-handed unit corner", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1},
        {"left-handed: two edges exchanged", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, -1},
        {"right-handed away from the origin", {10, 20, 30}, {10, 22, 30}, {9, 20, 30}, {10, 20, 30.5f}, 1},
        {"four points in a plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 4, 0}, 0},
        {"D on the line through A and B", {1, 1, 1}, {2, 2, 2}, {0, 5, 1}, {3, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that left it unset would fail.
        int sign = -99;
        VOLSGN(c.a, c.b, c.c, c.d, sign);
        EXPECT_EQ(sign, c.sign) << c.name;
    }
}

}  // namespace
}  // namespace vantel
