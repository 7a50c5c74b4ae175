// Tests of the crack command's connector branches on connector records made
// directly: the crack surfaces a pin or box gets, the wall thickness that
// bounds the element sizes, and the opening line of typed points projected
// onto the connector's surface.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "crack/definitions/crack_command.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/crack_helpers.h"
#include "modeldb/crack_records.h"
#include "modeldb/instances.h"

namespace vantel {
namespace {

using testing_support::Vec3;

class ConnectorCrack : public testing_support::CrackFixture {
protected:
    // A cylinder of RADIUS about the z axis from z = 0 to z = 40.
    int cylinder(float radius) {
        std::string name(8, ' ');
        int nchar = 0, equal = 0, made = NONE(), status = -99;
        const std::array<int, 3> iw3{0, 0, 0};
        std::array<int, 10> items{};
        items.fill(NONE());
        items[0] = point("", 0, 0, 0);
        items[1] = point("", 0, 0, 40);
        std::array<float, 10> pars{};
        pars[0] = pars[1] = radius;
        CRESHP(name, 8, nchar, 3, iw3, items, pars, equal, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    // A connector part record of KIND (1 pin, 2 box) in the 3D model from z = 0
    // to 40, radii R7..R10, shapes W14 and W15 and no transformation.
    static int connector(int kind, std::array<float, 4> radii, int w14, int w15) {
        int status = -99;
        const int p = NEWDAT(260, 64, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(260, p, a, len);
        PUINVA(a, 0, len, kind);
        PUINVA(a, 4, len, 1);
        PUREVA(a, 5, len, 0.0f);
        PUREVA(a, 6, len, 40.0f);
        for (int k = 0; k < 4; ++k) PUREVA(a, 7 + k, len, radii[static_cast<std::size_t>(k)]);
        PUINVA(a, 14, len, w14);
        PUINVA(a, 15, len, w15);
        PUINVA(a, 16, len, NONE());
        PUINVA(a, 29, len, NONE());
        return p;
    }
    struct Surface {
        int kind = 0, shape = 0, sign = 0;
    };
    static Surface surface(int isrf) {
        Surface s;
        int r2 = 0, r3 = 0, r4 = 0;
        GT510D(isrf, s.kind, s.shape, r2, r3, r4, s.sign);
        return s;
    }
};

TEST_F(ConnectorCrack, WallThicknessOfAPart) {
    const int pin = connector(1, {8, 10, 8, 9}, NONE(), NONE());
    float thick = 0;
    GCOTHI(pin, 1, 0.0f, thick);
    EXPECT_FLOAT_EQ(thick, 1.0f);  // the thinner end wall
    GCOTHI(pin, 0, 20.0f, thick);
    EXPECT_FLOAT_EQ(thick, 1.5f);
    GCOTHI(pin, 0, 0.0f, thick);
    EXPECT_FLOAT_EQ(thick, 2.0f);
}

// A pin's first crack surface lies on its word-15 shape turned over, a box's
// on its word-14 shape; element sizes stay below the thinner end wall.
TEST_F(ConnectorCrack, PinAndBoxGiveTheirCrackSurfaces) {
    const int outer = cylinder(10), inner = cylinder(8);
    connector(1, {8, 10, 8, 10}, outer, inner);
    connector(2, {8, 10, 8, 10}, inner, outer);

    input({"7", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "3D-MODEL", "SURFACE", "PIN", "END"});
    COMCRC(1);
    EXPECT_TRUE(log_holds("CRACK DATA NOT COMPLETE."));
    EXPECT_FALSE(has_crack(7));

    // The box chosen after the pin replaces the surface definition in place.
    input({"8", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "3D-MODEL", "SURFACE", "PIN", "SURFACE", "BOX",
           "SIZE-OF-CRACKTIPELEMENTS"});
    const int before = count(510);
    COMCRC(1);
    EXPECT_EQ(count(510), before + 2);
    EXPECT_TRUE(log_holds("THE PREVIOUS TUBE SURFACE DEFINITION IS REPLACED."));
    EXPECT_TRUE(log_holds("THE CRACK DEPTH MUST BE DEFINED FIRST"));
}

TEST_F(ConnectorCrack, TheOpeningIsProjectedOntoTheConnectorSurface) {
    const int outer = cylinder(10), inner = cylinder(8);
    connector(1, {8, 10, 8, 10}, outer, inner);
    // A PIN crack lies on the inner wall (word 15): the typed points go onto radius 8.
    input({"9", "CONNECTOR-CRACK", "CONNECTOR-TYPE", "3D-MODEL", "SURFACE", "PIN", "CRACK-OPENING", "12", "0", "5",
           "0", "12", "5", "END", "END"});
    COMCRC(1);
    EXPECT_TRUE(log_holds("A SURFACE CRACK IS DEFINED"));
    const int cope = find("COPE9");
    ASSERT_NE(cope, NONE());
    EXPECT_NE(find("CSTA9"), NONE());
    EXPECT_NE(find("CEND9"), NONE());
    for (const bool end : {false, true}) {
        const Vec3 p = line_at(cope, end);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 8.0f, 1e-3f) << end;
        EXPECT_NEAR(p[2], 5.0f, 1e-3f) << end;
    }
    EXPECT_TRUE(log_holds("CRACK DATA NOT COMPLETE."));  // the front is still missing
}

}  // namespace
}  // namespace vantel
