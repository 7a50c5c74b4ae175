// Tests of a typed crack front on a connector: each typed point must lie
// within the part's axial range and inside its wall, between its radii and
// on the material side of the crack surface; others are reported and asked
// again, the journal keeping only what replays to the same front.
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
#include "geometry/kernel/bspline_curves.h"
#include "modeldb/crack_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Vec3;

class ConnectorFront : public testing_support::CrackFixture {
protected:
    // A 3D box from z = 0 to 40 between its threaded radius 10 and outer
    // radius 12, crack surfaces on a cylinder of radius 10 about the z axis,
    // and the opening line from (10, 0, 10) to (10, 0, 20) on it.
    void SetUp() override {
        CrackFixture::SetUp();
        int status = 0;
        NEWCON(2, box, status);
        const std::array<int, 2> shapes{NONE(), NONE()};
        PCNDAT(box, "B", 1, 1, 0.0f, 40.0f, 12.0f, 10.0f, 12.0f, 10.0f, NONE(), shapes);
        std::string name(8, ' ');
        int nchar = 0, equal = 0, bore = NONE();
        std::array<int, 10> items{};
        items.fill(NONE());
        items[0] = point("", 0, 0, 0);
        items[1] = point("", 0, 0, 40);
        std::array<float, 10> pars{};
        pars[0] = pars[1] = 10.0f;
        CRESHP(name, 8, nchar, 4, std::array<int, 3>{0, 0, 0}, items, pars, equal, bore, status);
        ASSERT_EQ(status, 0);
        surfaces = {NEW510(4, bore, NONE(), NONE(), NONE(), 1, status),
                    NEW510(4, bore, NONE(), NONE(), NONE(), 1, status), NONE(), NONE()};
        const int a = point("O1", 10, 0, 10), b = point("O2", 10, 0, 20);
        int istat = 0;
        const int curve = crack_lines::curve_through({10, 0, 10, 10, 0, 20}, 3, 2, istat);
        std::string line_name(8, ' ');
        NEWCRL(line_name, 8, 0, a, b, curve, opening, istat);
        ASSERT_EQ(istat, 0);
    }
    int box = NONE(), opening = NONE();
    std::array<int, 4> surfaces{};
};

TEST_F(ConnectorFront, TypedPointsMustLieInTheWall) {
    // A point beyond z end, one beyond the outer radius, one in the bore, then one in the wall.
    input({"11", "0", "50", "13", "0", "15", "9", "0", "15", "11", "0", "15", "END"});
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::size_t from = log().size();
    float unused = 0.0f;
    int status = -9;
    const int curve = NEWCFR(opening, NONE(), 11, NONE(), surfaces, identity, 1, 1, unused, 2, box, status);
    const std::vector<std::string> lines = log();
    int outside_z = 0, outside_skin = 0;
    for (std::size_t k = from; k < lines.size(); ++k) {
        outside_z += lines[k].find("POINT OUTSIDE CONNECTOR Z-VALUES") != std::string::npos ? 1 : 0;
        outside_skin += lines[k].find("THE POINT LIES OUTSIDE THE TUBE SKIN") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(outside_z, 1);
    EXPECT_EQ(outside_skin, 2);  // beyond the outer radius, and in the bore
    EXPECT_EQ(status, 0);
    ASSERT_NE(curve, NONE());
    int list = NONE(), m = 0;
    BSPLNK(curve, list);
    BSPNPL(list, m);
    EXPECT_EQ(m, 3);
    float t0 = 0, t1 = 0;
    BSPRNG(curve, t0, t1);
    Vec3 start{}, end{};
    BSPVAL(curve, t0, 0, start);
    BSPVAL(curve, t1, 0, end);
    testing_support::expect_point(start, Vec3{10, 0, 10}, "front start");
    testing_support::expect_point(end, Vec3{10, 0, 20}, "front end");
    // The point refused for its z value left the journal whole; the points
    // refused as outside the wall stay in it and are refused again on replay.
    const CommandInputState& st = command_input();
    EXPECT_EQ(st.journal.substr(0, static_cast<std::size_t>(st.fill_length)), "13 0 15 9 0 15 11 0 15 END");
}

}  // namespace
}  // namespace vantel
