// Tests of a crack opening on the threaded surface of a 3D pin made by
// CREATE CONNECTOR, its placed profile curves laid as the line generator
// lays them: typed points are projected onto the thread, and a point more
// than half an axial pitch from the one before is refused and asked again,
// leaving the journal whole.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input_state.h"
#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Vec3;

class ConnectorOpening : public testing_support::CrackFixture {
protected:
    // A pin of radii 50 and 60 from z = 0 to 100 with one thread of profile
    // length 10 (the profile of THREAD's tests, twice its size), and its
    // profile copy at angle 0 as its placed profile curves.
    void SetUp() override {
        CrackFixture::SetUp();
        input({"3D-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT", "BREAKPOINT",
               "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0",
               "SPLITPOINT", "BREAKPOINT", "5", "0", "ENDPOINT", "PIN", "50", "50", "60", "60", "0", "100", "1",
               "10", "PIN", "ABRUPT", "NO-CUT", "2", "4", "2", "1", "1", "1", "1", "1", "2"});
        COMCNC();
        FNDCNC(1, 1, pin);
        ASSERT_NE(pin, NONE());
        place_profiles();
    }
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    void place_profiles() {
        float ext = 0, rem = 0, plen = 0;
        int thread = NONE(), threads = 0, end_shape = 0;
        std::array<int, 30> placed{};
        GCNPAR(pin, ext, rem, thread, plen, threads, end_shape, placed);
        int n = 0;
        std::array<int, 6> curves{};
        std::array<int, 5> on{};
        std::array<float, 5> at{};
        GCNTHR(thread, n, curves, on, at);
        load_thread_data(pin);
        std::array<float, 12> frame{};
        THRSYS(frame);
        const float scale = 2.0f;  // profile length 10 over the profile's own 5
        for (std::size_t h = 0; h < static_cast<std::size_t>(n); ++h) {
            int list = NONE(), m = 0;
            BSPLNK(curves[h], list);
            BSPNPL(list, m);
            std::vector<float> points;
            for (int i = 1; i <= m; ++i) {
                float t = 0;
                BSPPLV(list, i, t);
                Vec3 v{}, x{};
                BSPVAL(curves[h], t, 0, v);
                for (float& c : v) c *= scale;
                TRFPNT(v, frame, 0, 0, x);
                points.insert(points.end(), x.begin(), x.end());
            }
            int istat = 0;
            placed[h] = crack_lines::curve_through(points, 3, m == 2 ? 2 : 4, istat);
            ASSERT_EQ(istat, 0);
        }
        PCNPAR(pin, ext, rem, thread, plen, threads, end_shape, placed);
        std::string code;
        int model = 0, csys = NONE();
        float r[6] = {};
        GCNDAT(pin, code, model, r[0], r[1], r[2], r[3], r[4], r[5], csys, shapes);
    }
    int pin = NONE();
    std::array<int, 2> shapes{};
};

TEST_F(ConnectorOpening, PointsOnTheThreadAndTheirDistance) {
    int status = 0;
    const int isrf = NEW510(7, shapes[1], NONE(), NONE(), NONE(), -1, status);
    ASSERT_EQ(status, 0);
    // (60.5, 0, 30.5) and (60.5, 0, 31.5) lie over the thread root; (60.5, 0,
    // 41) ten further along the axis.
    input({"60.5", "0", "30.5", "60.5", "0", "41", "60.5", "0", "31.5", "END"});
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<float> points;
    Vec3 first{};
    const std::size_t from = log().size();
    const int journal_from = command_input().fill_length;
    DFOPPT(isrf, points, first, identity, status);
    EXPECT_EQ(status, 0);
    bool too_long = false;
    const std::vector<std::string> lines = log();
    for (std::size_t k = from; k < lines.size(); ++k)
        too_long = too_long || lines[k].find("DISTANCE BETWEEN LAST TWO POINTS TOO LONG") != std::string::npos;
    EXPECT_TRUE(too_long);
    ASSERT_EQ(points.size(), 6u);
    // Both taken points lie on the thread root, radius 60.
    testing_support::expect_point(first, Vec3{60, 0, 30.5f}, "first point on the thread");
    testing_support::expect_point(Vec3{points[3], points[4], points[5]}, Vec3{60, 0, 31.5f}, "second point");
    // The refused point left the journal with all three coordinates.
    const CommandInputState& st = command_input();
    EXPECT_EQ(st.journal.substr(static_cast<std::size_t>(journal_from),
                                static_cast<std::size_t>(st.fill_length - journal_from)),
              " 60.5 0 30.5 60.5 0 31.5 END");
}

}  // namespace
}  // namespace vantel
