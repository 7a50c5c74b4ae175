// Tests of the start of an axisymmetric connector crack against the cracks
// already in the model: a start within two and a half axial pitches of a
// crack on the same part (-213) or within one pitch of a crack on the other
// part (-214) is refused and asked again, naming the other crack's start;
// the crack plane line is made on the curve through the points taken.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input_state.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "geometry/commands/shapes.h"
#include "modeldb/crack_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Vec3;

class AxisymmetricCrackStart : public testing_support::CrackFixture {
protected:
    // An axisymmetric pin (radii 50 and 60) and box (radii 70 and 60) from
    // y = 0 to 100 with a profile of axial length 10, their connector
    // surfaces, and the cylinder of radius 60 about the y axis.
    void SetUp() override {
        CrackFixture::SetUp();
        pin = part(1, 50.0f, 60.0f);
        box = part(2, 70.0f, 60.0f);
        pin_surface = shape(7, {pin, 1, 0}, 0.0f);
        threaded = shape(4, {0, 0, 0}, 60.0f);
    }
    static int part(int kind, float ra, float rb) {
        int ip = NONE(), status = 0;
        NEWCON(kind, ip, status);
        const std::array<int, 2> shapes{NONE(), NONE()};
        PCNDAT(ip, kind == 1 ? "P" : "B", 1, 2, 0.0f, 100.0f, ra, rb, ra, rb, NONE(), shapes);
        std::array<int, 30> curves{};
        curves.fill(NONE());
        PCNPAR(ip, 0.0f, 0.0f, NONE(), 10.0f, 1, 1, curves);
        return ip;
    }
    int shape(int kind, std::array<int, 3> iw3, float radius) {
        std::string name(8, ' ');
        int nchar = 0, equal = 0, made = NONE(), status = -99;
        std::array<int, 10> items{};
        items.fill(NONE());
        if (kind == 4) {
            items[0] = point("", 0, 0, 0);
            items[1] = point("", 0, 100, 0);
        }
        std::array<float, 10> pars{};
        pars[0] = pars[1] = radius;
        CRESHP(name, 8, nchar, kind, iw3, items, pars, equal, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    // Crack ISUP of the model: its first surface on the pin's connector surface,
    // its crack plane line from (X1, Y) to (X2, Y).
    void existing_crack(int isup, float x1, float x2, float y) {
        int status = 0;
        const int record = NEW500(isup, status);
        ASSERT_EQ(status, 0);
        const std::array<int, 2> none{NONE(), NONE()};
        const std::array<int, 4> surfaces{NEW510(7, pin_surface, NONE(), NONE(), NONE(), 1, status), NONE(), NONE(),
                                          NONE()};
        P500DT(record, 1, 5.0f, none, none, surfaces);
        const int a = point("", x1, y, 0), b = point("", x2, y, 0);
        int istat = 0;
        const int curve = crack_lines::curve_through({x1, y, 0, x2, y, 0}, 3, 2, istat);
        std::string name(8, ' ');
        int line = NONE();
        NEWCRL(name, 8, 0, a, b, curve, line, istat);
        ASSERT_EQ(istat, 0);
        P500P1(record, line);
    }
    // The crack surfaces of a new crack on the box, both on its threaded
    // radius (a cylinder standing in for the connector surface).
    std::array<int, 4> new_surfaces() {
        int status = 0;
        return {NEW510(4, threaded, NONE(), NONE(), NONE(), 1, status),
                NEW510(4, threaded, NONE(), NONE(), NONE(), 1, status), NONE(), NONE()};
    }
    void check(float x2, float refused_y, float taken_y, const char* message);

    int pin = NONE(), box = NONE(), pin_surface = NONE(), threaded = NONE();
};

// A new crack on the box beside a crack that runs into the pin (X2 55) or the
// box (65) from (60, 50): a start at REFUSED_Y is refused once with MESSAGE,
// the next at TAKEN_Y taken.
void AxisymmetricCrackStart::check(float x2, float refused_y, float taken_y, const char* message) {
    existing_crack(1, 60.0f, x2, 50.0f);
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // A first point at a negative radius, one the distance rule refuses, the
    // first point taken, a point in the box's wall.
    const std::string refused = std::to_string(refused_y), taken = std::to_string(taken_y);
    input({"-5", "70", "60", refused, "60", taken, "65", taken, "END"});
    const std::size_t from = log().size();
    const int journal_from = command_input().fill_length;
    int status = -9;
    const int curve = NEWPRL(new_surfaces(), identity, box, 2, status);
    const std::vector<std::string> lines = log();
    int refusals = 0;
    bool start_named = false;
    for (std::size_t k = from; k < lines.size(); ++k) {
        refusals += lines[k].find(message) != std::string::npos ? 1 : 0;
        start_named = start_named ||
                      lines[k].find("X-COORDINATE:    60.000 Z-COORDINATE:    50.000") != std::string::npos;
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(start_named);
    EXPECT_EQ(status, 0);
    ASSERT_NE(curve, NONE());
    float t0 = 0, t1 = 0;
    BSPRNG(curve, t0, t1);
    Vec3 start{};
    BSPVAL(curve, t0, 0, start);
    testing_support::expect_point(start, Vec3{60, taken_y, 0}, "start of the crack plane curve");
    // The point at a negative radius left the journal whole (radius and axial
    // value); the one refused for its distance stays and is refused again on
    // replay.
    const CommandInputState& st = command_input();
    EXPECT_EQ(st.journal.substr(static_cast<std::size_t>(journal_from),
                                static_cast<std::size_t>(st.fill_length - journal_from)),
              "60 " + refused + " 60 " + taken + " 65 " + taken + " END");
}

// On the same part two and a half axial pitches (25) must lie between.
TEST_F(AxisymmetricCrackStart, StartNearACrackOfTheSamePartIsAskedAgain) {
    check(65.0f, 74.0f, 76.0f, "SINCE EXISTING CRACK LIE ON SAME CONNECTOR PART");
}

// On the other part one axial pitch (10) is enough.
TEST_F(AxisymmetricCrackStart, StartNearACrackOfTheOtherPartIsAskedAgain) {
    check(55.0f, 59.5f, 61.0f, "SINCE EXISTING CRACK LIE ON DIFFERENT CONNECTOR");
}

// The crack plane line of superelement 3: CPLI3 on the curve through the
// projected start and the typed points, from CSTA3 to the tip CTIP3.
TEST_F(AxisymmetricCrackStart, CrackPlaneLineRunsFromTheStartToTheTip) {
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    input({"61", "30", "64", "31", "CONTINUE", "66", "33", "END"});
    int line = NONE(), status = -9;
    DFPLCR(new_surfaces(), box, identity, line, 3, 0, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(line, NONE());
    EXPECT_EQ(find("CPLI3"), line);
    int start = NONE(), tip = NONE();
    GEPLIN(line, start, tip);
    EXPECT_EQ(find("CSTA3"), start);
    EXPECT_EQ(find("CTIP3"), tip);
    Vec3 s{}, t{};
    GPNTCO(start, s);
    GPNTCO(tip, t);
    testing_support::expect_point(s, Vec3{60, 30, 0}, "start projected onto the threaded radius");
    testing_support::expect_point(t, Vec3{66, 33, 0}, "tip at the last typed point");
}

}  // namespace
}  // namespace vantel
