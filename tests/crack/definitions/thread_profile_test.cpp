// Tests of the thread profile: the curves and marks that THREAD stores, and
// the marked points placed on a box, whose tooth lies between two of the pin.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/thread_profile.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::expect_point;
using testing_support::Vec3;

class ThreadProfile : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    // The answers of a profile through (1,0) (2,1) (2.5,1.5) (3,1) (4,0) to the
    // end point (5,0), the five marked, each a break point when BREAKS.
    static std::vector<std::string> profile(bool breaks) {
        const std::string brk = breaks ? "BREAKPOINT" : "CONTINUOUS";
        return {"1", "0", "SPLITPOINT", brk, "2", "1", "SPLITPOINT", brk, "2.5", "1.5", "TOPPOINT", brk,
                "3", "1", "SPLITPOINT", brk, "4", "0", "SPLITPOINT", brk, "5", "0", "ENDPOINT"};
    }
    struct Thread {
        int record = -1, n = 0;
        std::array<int, 6> curves{};
        std::array<int, 5> on{};
        std::array<float, 5> at{};
    };
    static Thread thread() {
        Thread t;
        FNDCNC(3, 0, t.record);
        if (t.record != NONE()) GCNTHR(t.record, t.n, t.curves, t.on, t.at);
        return t;
    }
    static int order(int curve) {
        int k = 0;
        BSPORD(curve, k);
        return k;
    }
    static Vec3 value(int curve, float t) {
        Vec3 p{};
        BSPVAL(curve, t, 0, p);
        return p;
    }
};

TEST_F(ThreadProfile, BreakPointsCutTheProfileIntoSixLinearCurves) {
    input(profile(true));
    int status = -9;
    DFTHPR(status);
    EXPECT_EQ(status, 0);
    const Thread t = thread();
    ASSERT_NE(t.record, NONE());
    ASSERT_EQ(t.n, 6);
    const std::array<Vec3, 5> marked{Vec3{0, 0, 1}, Vec3{1, 0, 2}, Vec3{1.5f, 0, 2.5f}, Vec3{1, 0, 3}, Vec3{0, 0, 4}};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(order(t.curves[k]), 2) << k;
    for (std::size_t k = 0; k < 5; ++k) {
        // Each mark ends its curve: curve k + 1, at the curve's last parameter.
        EXPECT_EQ(t.on[k], static_cast<int>(k) + 1);
        expect_point(value(t.curves[k], t.at[k]), marked[k], "mark");
    }
    float t0 = 0, t1 = 0;
    BSPRNG(t.curves[5], t0, t1);
    expect_point(value(t.curves[5], t1), Vec3{0, 0, 5}, "end point");
}

TEST_F(ThreadProfile, WithoutBreakPointsOneCubicCurveCarriesTheMarks) {
    input(profile(false));
    int status = -9;
    DFTHPR(status);
    EXPECT_EQ(status, 0);
    const Thread t = thread();
    ASSERT_EQ(t.n, 1);
    EXPECT_EQ(t.curves[1], NONE());
    EXPECT_EQ(order(t.curves[0]), 4);
    EXPECT_EQ(t.on, (std::array<int, 5>{1, 1, 1, 1, 1}));
    expect_point(value(t.curves[0], t.at[2]), Vec3{1.5f, 0, 2.5f}, "top point");
    for (std::size_t k = 1; k < 5; ++k) EXPECT_GT(t.at[k], t.at[k - 1]);
}

// A box moves the pin's marks by one turn: with extension side 1 its top is
// the flank frame's origin, with side 2 one pitch further and the taper out.
TEST_F(ThreadProfile, BoxMarksLieBetweenThePinTeeth) {
    input(profile(true));
    int status = 0;
    DFTHPR(status);
    const int record = thread().record;
    auto& w = thread_data().w;
    using namespace connector_slot;
    w[kRadiusAStart] = w[kRadiusAEnd] = 50.0f;
    w[kRadiusBStart] = 60.0f;
    w[kRadiusBEnd] = 70.0f;
    w[kZStart] = 0.0f;
    w[kZEnd] = w[kLength] = 100.0f;
    w[kExtension] = 0.0f;
    w[kThreads] = 1.0f;
    w[kPitch] = 10.0f;
    float h = 0.0f;
    std::array<float, 12> frame{};
    std::array<Vec3, 5> pin{}, side1{}, side2{};
    THRSPT(record, 2.0f, 1, 1, h, pin[0], pin[1], pin[2], pin[3], pin[4], frame);
    EXPECT_FLOAT_EQ(h, 3.0f);  // the top's height 1.5, scaled by 2
    const Vec3 origin{frame[9], frame[10], frame[11]};
    expect_point(origin, Vec3{60, 0, 0}, "frame origin");
    THRSPT(record, 2.0f, 2, 1, h, side1[0], side1[1], side1[2], side1[3], side1[4], frame);
    EXPECT_FLOAT_EQ(h, 3.0f);
    expect_point(side1[2], origin, "box top, side 1");
    expect_point(side1[3], pin[0], "third split point, side 1");
    expect_point(side1[4], pin[1], "fourth split point, side 1");
    THRSPT(record, 2.0f, 2, 2, h, side2[0], side2[1], side2[2], side2[3], side2[4], frame);
    expect_point(side2[2], Vec3{61, 0, 10}, "box top, side 2");
    expect_point(side2[0], pin[3], "first split point, side 2");
    expect_point(side2[1], pin[4], "second split point, side 2");
    // Side 1 takes the pin's third split point one turn back.
    expect_point(side1[0], Vec3{pin[3][0] - 1.0f, 0, pin[3][2] - 10.0f}, "first split point, side 1");
}

}  // namespace
}  // namespace vantel
