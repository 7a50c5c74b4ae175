#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/referrer_sequences.h"
#include "geometry/commands/point_records.h"
#include "modeldb/materials.h"
#include "properties/orientation_properties.h"
#include "properties/property_command.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;
using Matrix = std::array<float, 12>;

constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

class TransformationProperty : public PropertiesFixture {
protected:
    // Runs PROPERTY (MODE 1) or CHANGE PROPERTY (MODE 2) TRANSFORMATION on LINES.
    void run(int mode, const std::vector<std::string>& lines) {
        command(lines);
        int m = mode;
        PRPTRN(m);
    }
    static Matrix stored(int number) {
        int t = NONE(), n = 0;
        GKYTRN(number, t);
        Matrix m{};
        if (t != NONE()) GTRNMX(t, n, m);
        return m;
    }
    static void expect_matrix(const Matrix& got, const Matrix& want, const std::string& what) {
        for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(got[k], want[k], 1.0e-5F) << what << " value " << k + 1;
    }
    int point_at(float x, float y, float z, const std::string& name) {
        const int p = named(120, name);
        const std::array<float, 3> xyz{x, y, z};
        PPNTCO(p, xyz);
        return p;
    }
};

TEST_F(TransformationProperty, DefinitionsBuildTheMatrix) {
    point_at(0, 0, 0, "A");
    point_at(0, 0, 5, "B");
    point_at(3, 0, 0, "C");
    point_at(3, 1, 0, "D");
    struct Case {
        std::vector<std::string> lines;
        Matrix want;
    };
    const std::vector<Case> cases{
        {{"T1 END"}, kIdentity},
        {{"T2 ROTATION GLOBAL Z 90 END"}, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
        // Two quarter turns about global Z compose to a half turn.
        {{"T3 ROTATION GLOBAL Z 90 GLOBAL Z 90 END"}, {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}},
        // About the system's own x axis, which the first turn laid along global Y.
        {{"T5 ROTATION GLOBAL Z 90 LOCAL X 90 END"}, {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
        // END at the axis goes back to the definition menu with the turns made so far.
        {{"T6 ROTATION GLOBAL X 90 GLOBAL END END"}, {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0}},
        // Second point along y, guiding point in the x-y plane.
        {{"T7 GUIDING-POINT 0 2 0 1 1 0"}, {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
        {{"T8 ARBITRARY A B 90"}, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
        // An axis off the origin keeps its points where they are.
        {{"T9 ARBITRARY C D 180"}, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 6, 0, 0}},
        // END at the first coordinate or point goes back to the definition menu.
        {{"T10 GUIDING-POINT END ARBITRARY END ROTATION GLOBAL Z 90 END END"}, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    int number = 0;
    for (const Case& c : cases) {
        run(1, c.lines);
        ++number;
        expect_matrix(stored(number), c.want, c.lines.front());
    }
}

TEST_F(TransformationProperty, RefusedAnswersAreAskedAgain) {
    point_at(1, 1, 1, "A");
    point_at(1, 1, 1.00001F, "NEAR");
    point_at(1, 1, 2, "B");
    // Parallel second and guiding points: the two-line message, the six asked again.
    run(1, {"T1 GUIDING-POINT 1 0 0 2 0 0", "0 2 0 1 1 0"});
    EXPECT_TRUE(log_holds(" SECOND POINT OR GUIDING POINT MAKES"));
    EXPECT_TRUE(log_holds(" TOO SMALL VECTOR(S)"));
    expect_matrix(stored(1), {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, "after the refusal");
    // A zero second point is refused the same way; END at a later coordinate asks all six again.
    run(1, {"T2 GUIDING-POINT 0 0 0 1 1 0 1 0 END 1 0 0 0 1 0"});
    expect_matrix(stored(2), {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0}, "zero second point");
    // Axis points closer than the coordinate tolerance.
    run(1, {"T3 ARBITRARY A NEAR A B 90"});
    EXPECT_TRUE(log_holds(" POINTS TOO CLOSE TO DEFINE AXIS"));
    expect_matrix(stored(3), {0, 1, 0, -1, 0, 0, 0, 0, 1, 2, 0, 0}, "after the close points");
    // END at the second point asks for both again.
    run(1, {"T4 ARBITRARY A END A B 90"});
    expect_matrix(stored(4), stored(3), "END at the second point");
}

TEST_F(TransformationProperty, ChangeRebuildsOnlyAPlainUnusedTransformation) {
    run(1, {"T1 ROTATION GLOBAL Z 90 END"});
    run(2, {"T1 ROTATION GLOBAL Z 90 END"});
    expect_matrix(stored(1), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, "changed from the stored matrix");
    // ARBITRARY replaces the stored matrix.
    point_at(0, 0, 0, "A");
    point_at(1, 0, 0, "B");
    run(2, {"T1 ARBITRARY A B 90"});
    expect_matrix(stored(1), {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0}, "ARBITRARY in a change");
    run(2, {"T1 ARBITRARY B A 90"});
    expect_matrix(stored(1), {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0}, "ARBITRARY again");
    run(2, {"T1 ROTATION GLOBAL X 90 END"});
    expect_matrix(stored(1), kIdentity, "turned back");
    run(2, {"T1 ROTATION GLOBAL Z 90 END"});
    run(2, {"T1 ROTATION GLOBAL Z 90 END"});

    // A transformation some item uses is refused and the name asked again.
    int t1 = NONE();
    GKYTRN(1, t1);
    const int point = make(120);
    CNTTRN(t1, point, 120);
    run(2, {"T1 ROTATION GLOBAL Z 90 END", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL TO CHANGE THIS TRANSFORMATION"));
    expect_matrix(stored(1), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, "used");

    // A stored matrix whose axes are not orthonormal cannot be turned about
    // its own axes: refused, and the coordinate-system menu asked again.
    run(1, {"T2 END"});
    int t2 = NONE();
    GKYTRN(2, t2);
    const Matrix scaled{2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int status = -99;
    PTRNMX(t2, 2, scaled, status);
    ASSERT_EQ(status, 0);
    run(2, {"T2 ROTATION LOCAL X 90 GLOBAL Z 90 END"});
    EXPECT_TRUE(log_holds(" ROTATION ABOUT A LOCAL AXIS NOT POSSIBLE"));
    expect_matrix(stored(2), {0, 2, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, "the global turn after the refusal");

    // A coordinate system is not rebuilt here.
    run(1, {"CS END"});
    int cs = NONE();
    GKYTRN(3, cs);
    PTRNW1(cs, 2);
    run(2, {"CS ROTATION GLOBAL Z 90 END"});
    EXPECT_TRUE(log_holds("ILLEGAL TRANSFORMATION TYPE"));
    expect_matrix(stored(3), kIdentity, "coordinate system");
}

TEST_F(TransformationProperty, InterruptStoresNothingFurther) {
    run(1, {"T1 ROTATION GLOBAL Z 90 GLOBAL Z .."});
    expect_matrix(stored(1), kIdentity, "new transformation keeps the identity");
}

TEST_F(TransformationProperty, CrossProductOfUnitVectors) {
    struct Case {
        std::array<float, 3> a, b;
        int ok;
        std::array<float, 3> c;
    };
    const std::vector<Case> cases{
        {{2, 0, 0}, {0, 3, 0}, 1, {0, 0, 1}},
        {{1, 0, 0}, {1, 1.0e-7F, 0}, 0, {9, 9, 9}},
        {{0, 0, 0}, {0, 1, 0}, 0, {9, 9, 9}},
        {{1, 0, 0}, {-1, 0, 0}, 0, {9, 9, 9}},
    };
    for (const Case& k : cases) {
        std::array<float, 3> c{9, 9, 9};
        int ok = -1;
        VCRSUN(k.a, k.b, 1.0e-5F, c, ok);
        EXPECT_EQ(ok, k.ok);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(c[i], k.c[i], 1.0e-6F);
    }
}

}  // namespace
}  // namespace vantel
