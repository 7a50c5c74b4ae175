/*
 * Checks tolerance values by index after a start, after TOLACC and TOLSCC, and after a second
 * start. The steps act on shared state, so each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "geometry/kernel/tube_tolerances.h"

namespace vantel {
namespace {

TEST(TubeTolerances, StartValuesScalingAndTheDiscriminantFactor) {
    TOLICC(1.0e-36f);
    const float start[] = {1.0e-6f, 1.0e-6f, 0.01f, 0.01f,  0.1f,      0.01f,      0.03f,
                           0.94f,   0.999f,  0.85f, 0.3490659f, 3.1415927f, 1.0e-7f, 1.0e-36f};
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(tube_tolerance(n), start[n - 1]) << n;

    TOLACC();
    EXPECT_EQ(tube_tolerance(13), 1.0e-7f * 100.0f);
    // Entry 4 goes from 0.01 to 0.04, while entries 1 and 3 keep their start values.
    TOLSCC(4.0f);
    EXPECT_EQ(tube_tolerance(2), 1.0e-6f * 4.0f);
    EXPECT_EQ(tube_tolerance(4), 0.04f);
    EXPECT_EQ(tube_tolerance(1), 1.0e-6f);
    EXPECT_EQ(tube_tolerance(3), 0.01f);

    TOLICC(0.0f);  // a new start forgets the scaling and the factor
    EXPECT_EQ(tube_tolerance(13), 1.0e-7f);
    EXPECT_EQ(tube_tolerance(2), 1.0e-6f);
    EXPECT_EQ(tube_tolerance(14), 0.0f);
}

}  // namespace
}  // namespace vantel
