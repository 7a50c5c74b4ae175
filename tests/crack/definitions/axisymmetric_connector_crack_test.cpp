// Tests of the crack cut into an axisymmetric pin (radii 50 and 60, z 0 to
// 100, ten turns of pitch 10, the split points of a turn at 2, 4, 6 and 8
// above its start): the mouth in the lower and the upper half of a turn and
// at the start of its profile line, and the two refusals, which leave the
// model as it was.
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
        input({"AXISYMMETRIC-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT",
               "BREAKPOINT", "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0",
               "SPLITPOINT", "BREAKPOINT", "5", "0", "ENDPOINT", "PIN", "50", "50", "60", "60", "0", "100", "10",
               "PIN", "NO-CUT", "2", "1", "1", "1", "1", "1", "2", "2", "END"});
        COMCNC();
    }
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    // CREATE CRACK 1 through (X1, Z1) and (X2, Z2) with N crack-tip
    // elements, then END; MORE answers follow.
    void crack(float x1, float z1, float x2, float z2, int n, const std::vector<std::string>& more = {}) {
        std::vector<std::string> a{"1", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "AXISYMMETRIC-MODEL", "SURFACE", "PIN",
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
// replaced and the sizes of the two thread-side surfaces; n "T" surfaces.
TEST_F(AxisymmetricConnectorCrack, MouthDecidesTheTurnsAndTheSurfaces) {
    struct Case {
        const char* what;
        float x1, z1, x2, z2;
        int n;
        int lo;                  // the lower turn of the pair
        int lower, upper;        // entries of T (s, 1, lo) and T (s, 1, lo + 1)
    };
    const std::vector<Case> cases{
        {"lower half of turn 5", 59.5f, 41.0f, 55.0f, 41.0f, 6, 4, 8, 7},
        {"upper half of turn 5", 59.5f, 49.0f, 55.0f, 49.0f, 4, 5, 7, 8},
        {"start of the profile line, neighbour below (iii)", 59.9f, 40.0f, 55.0f, 40.5f, 8, 4, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::size_t from = log().size();
        crack(c.x1, c.z1, c.x2, c.z2, c.n);
        EXPECT_TRUE(log_holds("CRACK REFINEMENT REGION ESTABLISHED.")) << from;
        const auto turn = [](int k) { return (k < 10 ? "0" : "") + std::to_string(k); };
        EXPECT_EQ(find("PG140" + turn(c.lo), 140), NONE());
        EXPECT_EQ(find("PG140" + turn(c.lo + 1), 140), NONE());
        EXPECT_NE(find("PG140" + turn(c.lo + 2), 140), NONE());
        // The divided radial lines are gone, their pieces in the neighbours.
        EXPECT_EQ(find("PJ111" + turn(c.lo), 130), NONE());
        EXPECT_EQ(find("PJ111" + turn(c.lo + 2), 130), NONE());
        int surfaces = 0;
        for (int j = 1; j <= c.n / 2; ++j)
            for (int k = c.lo; k <= c.lo + 1; ++k)
                if (find("CT1" + std::string(j < 10 ? "0" : "") + std::to_string(j) + turn(k), 140) != NONE())
                    ++surfaces;
        EXPECT_EQ(surfaces, c.n);
        EXPECT_EQ(boundary_size("CT101" + turn(c.lo)), c.lower);
        EXPECT_EQ(boundary_size("CT101" + turn(c.lo + 1)), c.upper);
    }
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

// A point given on the box's threaded surface is projected with the pin of
// the axisymmetric model, whose thread the box shares (the run went on to a
// system-error stop looking for a 3D pin).
TEST_F(AxisymmetricConnectorCrack, BoxSurfaceIsTheAxisymmetricPins) {
    input({"AXISYMMETRIC-MODEL", "BOX", "70", "70", "NO-CUT", "3", "1", "END"});
    COMCNC();
    int box = NONE();
    FNDCNC(2, 2, box);
    ASSERT_NE(box, NONE());
    input({"1", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "AXISYMMETRIC-MODEL", "SURFACE", "BOX", "CRACK-PROPAGATION",
           "60.5", "44"});
    EXPECT_NO_THROW(COMCRC(1));
    EXPECT_FALSE(log_holds("SYSTEM ERROR"));
}

}  // namespace
}  // namespace vantel
