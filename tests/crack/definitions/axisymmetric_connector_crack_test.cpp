// Tests of the crack cut into an axisymmetric pin (radii 50 and 60, z 0 to
// 100, ten turns of pitch 10, the split points of a turn at 2, 4, 6 and 8
// above its start) and its box (outer radius 70, the thread tops of the pin
// at 63): the mouth in the lower and the upper half of a turn, at either end
// of its profile line and next to an end tube, and the two refusals, which
// leave the model as it was.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/crack_command.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/crack_records.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class AxisymmetricConnectorCrack : public testing_support::CrackFixture {
protected:
    void SetUp() override {
        CrackFixture::SetUp();
        connector("PIN");
    }
    // The thread and the pin, whose threaded area is longer on EXTENSION
    // (PIN: ten turns from z 0; BOX: nine turns from z 5 between two end
    // tubes), and with BOX the box round it (outer radius 70, nine turns
    // from z 5 between two end tubes when the pin has ten).
    void connector(const char* extension, bool box = false) {
        input({"AXISYMMETRIC-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT",
               "BREAKPOINT", "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0",
               "SPLITPOINT", "BREAKPOINT", "5", "0", "ENDPOINT", "PIN", "50", "50", "60", "60", "0", "100", "10",
               extension, "NO-CUT", "2", "1", "1", "1", "1", "1", "2", "2", "END"});
        COMCNC();
        if (!box) return;
        input({"AXISYMMETRIC-MODEL", "BOX", "70", "70", "NO-CUT", "3", "1", "END"});
        COMCNC();
    }
    void rebuild(const char* extension, bool box) {
        TearDown();
        CrackFixture::SetUp();
        connector(extension, box);
    }
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    // CREATE CRACK 1 through (X1, Z1) and (X2, Z2) with N crack-tip
    // elements, then END; MORE answers follow.
    void crack(float x1, float z1, float x2, float z2, int n, const std::vector<std::string>& more = {},
               const char* part = "PIN") {
        std::vector<std::string> a{"1", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "AXISYMMETRIC-MODEL", "SURFACE", part,
                                   "CRACK-PROPAGATION", std::to_string(x1), std::to_string(z1), std::to_string(x2),
                                   std::to_string(z2), "END", "NUMBER-OF-CRACKTIPELEMENTS", std::to_string(n), "END"};
        a.insert(a.end(), more.begin(), more.end());
        input(a);
        COMCRC(1);
    }
    static std::array<int, 3> counts() {
        std::array<int, 3> n{};
        ANTDAT(120, n[0]);
        ANTDAT(130, n[1]);
        ANTDAT(140, n[2]);
        return n;
    }
    // Whether the boundary of surface NAME closes: every line joins its own
    // start point and the start point of the next line.
    static testing::AssertionResult closed(const std::string& name) {
        const int surface = find(name, 140);
        if (surface == NONE()) return testing::AssertionFailure() << "no surface " << name;
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), nb = 0, n = 0;
        GSURLN(surface, lines, points, marks, shape, nb, n);
        const std::vector<int> l = geometry_words::array_items(lines, n), p = geometry_words::array_items(points, n);
        if (n < 3 || static_cast<int>(l.size()) != n || static_cast<int>(p.size()) != n)
            return testing::AssertionFailure() << name << ": " << n << " entries";
        for (int k = 0; k < n; ++k) {
            int a = NONE(), b = NONE();
            GEPLIN(l[static_cast<std::size_t>(k)], a, b);
            const int from = p[static_cast<std::size_t>(k)], to = p[static_cast<std::size_t>((k + 1) % n)];
            if (!((a == from && b == to) || (a == to && b == from)))
                return testing::AssertionFailure() << name << ": line " << k + 1 << " does not join its points";
        }
        return testing::AssertionSuccess();
    }
    // The signed area of the boundary polygon of SURFACE in the X-Y plane
    // (every boundary line of these models is straight between its points).
    static float area(int surface) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), nb = 0, n = 0;
        GSURLN(surface, lines, points, marks, shape, nb, n);
        const std::vector<int> p = geometry_words::array_items(points, n);
        float a = 0.0f;
        for (std::size_t k = 0; k < p.size(); ++k) {
            std::array<float, 3> u{}, v{};
            GPNTCO(p[k], u);
            GPNTCO(p[(k + 1) % p.size()], v);
            a += u[0] * v[1] - v[0] * u[1];
        }
        return a / 2.0f;
    }
    // The area of all surfaces of the model.
    static float model_area() {
        float a = 0.0f;
        for (int surface = GPTNXT(140, 1); surface != NONE(); surface = GPTNXT(140, surface)) a += area(surface);
        return a;
    }
    int boundary_size(const std::string& name) const {
        const int surface = find(name, 140);
        EXPECT_NE(surface, NONE()) << name;
        if (surface == NONE()) return 0;
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), nb = 0, n = 0;
        GSURLN(surface, lines, points, marks, shape, nb, n);
        return n;
    }
};

// Where the mouth lies decides the pair of turns whose root surfaces are
// replaced and the sizes of the two thread-side surfaces; n "T" surfaces,
// each closed round its boundary, turning the same way as the part's own
// surfaces and filling, with the crack-tip region, the place of the two
// root surfaces they replace. On the box the crack runs outwards from
// the thread tops of the pin; next to the first or the last whole turn an
// end tube's surface and radial line take the place of the turn's.
TEST_F(AxisymmetricConnectorCrack, MouthDecidesTheTurnsAndTheSurfaces) {
    struct Case {
        const char* what;
        const char* extension;   // the pin's longer threaded area
        bool box;                // the crack is on the box
        float x1, z1, x2, z2;
        int n;
        int lo;                  // the lower turn of the pair
        int lower, upper;        // entries of T (s, 1, lo) and T (s, 1, lo + 1)
        int turns;               // whole turns of the cracked part
    };
    const std::vector<Case> cases{
        {"pin, lower half of turn 5", "PIN", false, 59.5f, 41.0f, 55.0f, 41.0f, 6, 4, 8, 7, 10},
        {"pin, upper half of turn 5", "PIN", false, 59.5f, 49.0f, 55.0f, 49.0f, 4, 5, 7, 8, 10},
        {"pin, start of the profile line, neighbour below (iii)", "PIN", false, 59.9f, 40.0f, 55.0f, 40.5f, 8, 4, 7,
         7, 10},
        {"pin, end of the profile line, neighbour below (ii)", "PIN", false, 59.5f, 42.0f, 55.0f, 42.0f, 4, 4, 8, 6,
         10},
        {"pin, start of the profile line, neighbour above (iv)", "PIN", false, 59.5f, 48.05f, 55.0f, 48.05f, 4, 5, 6,
         8, 10},
        {"pin, upper half of the last turn but one", "PIN", false, 59.5f, 89.0f, 55.0f, 89.0f, 4, 9, 7, 8, 10},
        {"pin, start tube below turn 1", "BOX", false, 59.5f, 6.0f, 55.0f, 6.0f, 4, 0, 6, 7, 9},
        {"pin, end tube above turn 9", "BOX", false, 59.5f, 94.0f, 55.0f, 94.0f, 4, 9, 7, 6, 9},
        {"pin, start of turn 1 next to the start tube (iii)", "BOX", false, 59.9f, 5.0f, 55.0f, 5.5f, 4, 0, 5, 7, 9},
        {"box, lower half of turn 5", "PIN", true, 62.5f, 45.5f, 66.0f, 45.5f, 4, 4, 8, 7, 9},
        {"box, at a thread top of the pin (iii)", "PIN", true, 63.5f, 45.5f, 66.0f, 45.5f, 6, 4, 7, 7, 9},
        {"box, upper half of turn 5", "PIN", true, 62.5f, 54.5f, 66.0f, 54.5f, 4, 5, 7, 8, 9},
        {"box, start tube below turn 1", "PIN", true, 62.5f, 5.5f, 66.0f, 5.5f, 4, 0, 6, 7, 9},
        {"box, end tube above turn 9", "PIN", true, 62.5f, 94.5f, 66.0f, 94.5f, 4, 9, 7, 6, 9},
        {"box, start of turn 1 next to the start tube (iii)", "PIN", true, 63.5f, 5.0f, 66.0f, 5.5f, 4, 0, 5, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rebuild(c.extension, c.box);
        const float before = model_area();
        const std::size_t from = log().size();
        crack(c.x1, c.z1, c.x2, c.z2, c.n, {}, c.box ? "BOX" : "PIN");
        EXPECT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED.")) << from;
        const auto turn = [](int k) { return (k < 10 ? "0" : "") + std::to_string(k); };
        const std::string part = c.box ? "B" : "P";
        for (int k = c.lo; k <= c.lo + 1; ++k) {
            if (k >= 1 && k <= c.turns) {
                EXPECT_EQ(find(part + "G140" + turn(k), 140), NONE()) << k;
            }
        }
        // The divided radial lines are gone, their pieces in the neighbours.
        if (c.lo >= 1) {
            EXPECT_EQ(find(part + "J111" + turn(c.lo), 130), NONE());
        }
        if (c.lo + 2 <= c.turns) {
            EXPECT_NE(find(part + "G140" + turn(c.lo + 2), 140), NONE());
            EXPECT_EQ(find(part + "J111" + turn(c.lo + 2), 130), NONE());
        }
        int surfaces = 0;
        for (int j = 1; j <= c.n / 2; ++j) {
            for (int k = c.lo; k <= c.lo + 1; ++k) {
                const std::string name = "CT1" + std::string(j < 10 ? "0" : "") + std::to_string(j) + turn(k);
                if (find(name, 140) == NONE()) continue;
                ++surfaces;
                EXPECT_TRUE(closed(name));
                EXPECT_GT(area(find(name, 140)), 0.0f) << name << " runs the other way round";
            }
        }
        EXPECT_EQ(surfaces, c.n);
        // The new surfaces and the crack-tip region fill the place of the
        // two they replace, all turning the same way as the part's own.
        EXPECT_NEAR(model_area(), before, 0.001f * before);
        EXPECT_EQ(boundary_size("CT101" + turn(c.lo)), c.lower);
        EXPECT_EQ(boundary_size("CT101" + turn(c.lo + 1)), c.upper);
    }
}

// The profile line split at the mouth goes when nothing holds it any more;
// a line the pin and the box share stays with the other part's tooth.
TEST_F(AxisymmetricConnectorCrack, SplitProfileLineGoesUnlessTheOtherPartHoldsIt) {
    crack(59.5f, 41.0f, 55.0f, 41.0f, 4);
    ASSERT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED."));
    EXPECT_EQ(find("PJ11205", 130), NONE());
    EXPECT_NE(find("CJ11205", 130), NONE());
    EXPECT_NE(find("CJ11305", 130), NONE());

    // Case (iii) on the box: the pin's lines 14 and 15 of turn 5 are rebuilt
    // for the box and stay in the pin's tooth surface.
    rebuild("PIN", true);
    crack(63.5f, 45.5f, 66.0f, 45.5f, 4, {}, "BOX");
    ASSERT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED."));
    EXPECT_NE(find("PJ11405", 130), NONE());
    EXPECT_NE(find("PJ11505", 130), NONE());
    EXPECT_NE(find("PP14105", 140), NONE());
    EXPECT_TRUE(closed("PP14105"));
    EXPECT_NE(find("CJ11704", 130), NONE());
    EXPECT_NE(find("CJ11205", 130), NONE());
}

// A crack line so tilted that its wall point lies in a third turn, and a
// second crack surface on the connector surface, are refused; the model is
// as it was before, and the crack can be given again.
TEST_F(AxisymmetricConnectorCrack, RefusalsLeaveTheModelAsItWas) {
    crack(59.5f, 41.0f, 55.0f, 51.0f, 4, {"CRACK-PROPAGATION", "59.5", "41", "55", "41", "END", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL VALUE OF CRACK PROPAGATION LINE"));
    EXPECT_TRUE(log_holds("DEFINE NEW CRACK PROPAGATION LINE."));
    EXPECT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED."));
    EXPECT_NE(find("CT10104", 140), NONE());

    // Called again on the crack as stored: each refusal leaves the counts.
    TearDown();
    SetUp();
    crack(59.5f, 41.0f, 55.0f, 51.0f, 4);
    int record = NONE();
    FND500(1, record);
    ASSERT_NE(record, NONE());
    int line = NONE(), kind = 0, pin = NONE();
    G500P1(record, line);
    float depth = 0;
    std::array<int, 2> opening{}, front{};
    std::array<int, 4> surfaces{};
    G500DT(record, kind, depth, opening, front, surfaces);
    FNDCNC(1, 2, pin);
    const std::array<int, 3> before = counts();
    struct Case {
        const char* message;
        std::array<int, 4> surfaces;
    };
    const std::vector<Case> cases{
        {"ILLEGAL VALUE OF CRACK PROPAGATION LINE", surfaces},
        {"CRACK ON CONE SURFACE NOT IMPLEMENTED", {surfaces[0], surfaces[0], surfaces[2], surfaces[3]}},
    };
    for (const Case& c : cases) {
        const std::size_t from = log().size();
        int status = 0;
        AXCRGE(pin, line, c.surfaces, 4, 0.1f, 2, 0.1f, 0, 0, 1, 1, 2, status);
        EXPECT_EQ(status, 1) << c.message;
        EXPECT_TRUE(log_holds(c.message)) << from;
        EXPECT_EQ(counts(), before) << c.message;
        EXPECT_EQ(find("CS10101", 140), NONE()) << c.message;
    }
}

// A mouth next to an end of the pin that has no end tube there (the pin of
// ten turns from z 0 to 100 has none): nothing beyond the first or the last
// whole turn takes the other side of the crack region, so the crack is
// refused before anything is made, and a new propagation line is taken.
TEST_F(AxisymmetricConnectorCrack, MouthWithoutAnEndTubeBesideItIsRefused) {
    struct Case {
        const char* what;
        float z;
    };
    for (const Case& c : {Case{"lower half of turn 1", 1.0f}, Case{"upper half of turn 10", 99.0f}}) {
        SCOPED_TRACE(c.what);
        rebuild("PIN", false);
        crack(59.5f, c.z, 55.0f, c.z, 4, {"CRACK-PROPAGATION", "59.5", "41", "55", "41", "END", "END"});
        EXPECT_TRUE(log_holds("NO END TUBE NEXT TO THE TURN OF THE CRACK MOUTH."));
        EXPECT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED."));
        EXPECT_FALSE(log_holds("SYSTEM ERROR"));

        // Called on the refused line itself: the model stays as it was.
        rebuild("PIN", false);
        crack(59.5f, c.z, 55.0f, c.z, 4);
        int record = NONE(), line = NONE(), kind = 0, pin = NONE();
        FND500(1, record);
        ASSERT_NE(record, NONE());
        G500P1(record, line);
        float depth = 0;
        std::array<int, 2> opening{}, front{};
        std::array<int, 4> surfaces{};
        G500DT(record, kind, depth, opening, front, surfaces);
        FNDCNC(1, 2, pin);
        const std::array<int, 3> before = counts();
        int status = 0;
        AXCRGE(pin, line, surfaces, 4, 0.1f, 2, 0.1f, 0, 0, 1, 1, 2, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(counts(), before);
    }
}

}  // namespace
}  // namespace vantel
