// Tests of the connector profile points: thread-start angles and positions,
// the advance along the helix, profile points on later turns, in the plane of
// an axisymmetric model and on an existing point, and the identity letter of
// a connector record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/commands/connector_profile_points.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// Each test works on the connector dimensions held in thread_data(), which the geometry calls read
// instead of taking them as arguments. A test therefore sets them with set_threads() before it
// calls THRPNT, THRADV or CREPRP, and SetUp gives a single thread over length 100 to tests that do
// not choose their own.
class ConnectorProfilePoints : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        // Wall radius 40 to 45, thread radius 50 to 60 over 100 from z = 10,
        // first profile 1 further, n threads of profile length 2.
        set_threads(1);
    }
    // The thread data outlives a test, so it is put back to its default values here; otherwise the
    // dimensions of one test would reach the next one that reads them.
    void TearDown() override {
        thread_data() = ThreadData{};
        ModellingFixture::TearDown();
    }
    // The values of w are positional. The end of the thread, w[5], is derived from its start at
    // 10, so a length of 0 puts both ends at z = 10 and leaves nothing to taper over. With the
    // default 100 the thread radius grows by (60 - 50) / 100 = 0.1 per unit of z, the wall radius
    // by 0.05.
    static void set_threads(int n, float length = 100.0f) {
        thread_data().w = {40, 50, 10, 45, 60, 10 + length, length, 1, 0, static_cast<float>(n), 2};
    }
    static Vec point_at(int ip) {
        Vec xyz{};
        GPNTCO(ip, xyz);
        return xyz;
    }
    static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // Profile positions 3 to 7.
    const std::array<Vec, 5> profile_{Vec{52, 0, 20}, Vec{53, 0, 21}, Vec{55, 0, 22}, Vec{53, 0, 23},
                                      Vec{52, 0, 24}};
    // Creates the point of slot PART on turn K under a blank name. The five given positions go in
    // as slots 3 to 7, so slot 5 is profile_[2]. EXISTED comes back as 1 when a point already at
    // that place was taken.
    int profile_point(int part, int k, int model, const std::array<float, 12>& system, int& existed) {
        std::string name(8, ' ');
        int nchar = 0, ip = -99;
        CREPRP(1, part, k, name, 8, nchar, ip, existed, profile_[0], profile_[1], profile_[2], profile_[3],
               profile_[4], system, model);
        return ip;
    }
};

TEST_F(ConnectorProfilePoints, ThreadsStartAtWholeDegreeAngles) {
    struct Case {
        int threads;
        int k;
        float angle;
    };
    // The expected angles are (k - 1 - n) 360 / n, cut to whole degrees after the multiplication.
    // For 7 threads and k = 14 that is 6 * 360 / 7 = 308.57, hence 308; six steps of an already
    // cut 51 would give 306. A k below n + 1 gives a negative angle: 3 threads and k = 3 make
    // -120.
    for (const Case& c : {Case{1, 2, 0}, Case{3, 4, 0}, Case{3, 5, 120}, Case{3, 6, 240}, Case{7, 8, 0},
                          Case{7, 9, 51}, Case{7, 10, 102}, Case{7, 14, 308}, Case{3, 3, -120}}) {
        set_threads(c.threads);
        std::array<float, 3> pos{};
        THRPNT(1, 2, c.k, pos);
        EXPECT_EQ(pos[1], c.angle) << c.threads << " threads, k = " << c.k;
    }
}

TEST_F(ConnectorProfilePoints, ThreadStartPositionOnTheWallAndThreadLines) {
    std::array<float, 3> pos{};
    THRPNT(2, 1, 3, pos);  // z = (3 - 1 + 2 - 2) 2 + 10 + 1 = 15
    EXPECT_FLOAT_EQ(pos[2], 15.0f);
    // z = 15 lies 5 beyond the start at 10, so the wall radius has grown by 5 * 0.05 to 40.25 and
    // the thread radius below by 5 * 0.1 to 50.5.
    EXPECT_FLOAT_EQ(pos[0], 40.0f + 5.0f * 5.0f / 100.0f);
    THRPNT(2, 2, 3, pos);
    EXPECT_FLOAT_EQ(pos[0], 50.0f + 5.0f * 10.0f / 100.0f);
}

TEST_F(ConnectorProfilePoints, NoLengthOrThreadCountIsNotDividedBy) {
    // The length is 0 in all three rounds, combined with a zero, a positive and a negative thread
    // count. A division by either would show as an infinite or undefined radius, angle or z.
    for (const int n : {0, 10, -2}) {
        set_threads(n, 0.0f);
        std::array<float, 3> pos{}, out{};
        THRPNT(1, 2, 5, pos);
        EXPECT_EQ(pos[1], 0.0f) << n;
        EXPECT_EQ(pos[0], 50.0f) << "no taper without a length, n = " << n;
        THRADV(pos, 90.0f, out);
        EXPECT_EQ(out[0], 50.0f) << n;
        EXPECT_TRUE(std::isfinite(out[2])) << n;
    }
}

TEST_F(ConnectorProfilePoints, AFullTurnAdvancesNProfiles) {
    for (const int n : {1, 3}) {
        set_threads(n);
        const std::array<float, 3> pos{51, 30, 20};
        std::array<float, 3> out{};
        // One turn moves n profiles of length 2 along the axis: for n = 3, z goes from 20 to 26
        // and the radius from 51 to 51.6. The angle is not wrapped at 360, so 30 becomes 390.
        THRADV(pos, 360.0f, out);
        EXPECT_FLOAT_EQ(out[2], 20.0f + 2.0f * static_cast<float>(n)) << n;
        EXPECT_FLOAT_EQ(out[1], 390.0f) << n;
        EXPECT_FLOAT_EQ(out[0], 51.0f + 2.0f * static_cast<float>(n) * 0.1f) << "thread line's taper, n = " << n;
    }
}

TEST_F(ConnectorProfilePoints, ProfilePointsOnTurnsOneAndThree) {
    int existed = -1;
    const int first = profile_point(5, 1, 1, kIdentity, existed);
    ASSERT_NE(first, NONE());
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(point_at(first), (Vec{55, 0, 22})) << "turn 1 is the given position";
    // Turn 3 is two turns past the given position. With one thread of profile length 2 that is 4
    // along the axis, from 22 to 26, and 0.4 outwards at the thread taper of 0.1.
    const int third = profile_point(5, 3, 1, kIdentity, existed);
    const Vec at = point_at(third);
    EXPECT_FLOAT_EQ(at[2], 26.0f) << "2 P further along the axis";
    EXPECT_FLOAT_EQ(at[0], 55.0f + 4.0f * 0.1f) << "and 2 P times the thread taper out";

    // Slot 1: the wall line's start point of station k + 1, here at angle 0.
    const int wall = profile_point(1, 1, 1, kIdentity, existed);
    std::array<float, 3> cyl{}, xyz{};
    THRPNT(1, 1, 2, cyl);
    CYLCAR(cyl, xyz);
    EXPECT_EQ(point_at(wall), (Vec{xyz[0], xyz[1], xyz[2]}));
    // Any slot above 7 is slot 7.
    EXPECT_EQ(point_at(profile_point(9, 1, 1, kIdentity, existed)), (Vec{52, 0, 24}));
}

TEST_F(ConnectorProfilePoints, SystemAxisymmetricModelAndExistingPoints) {
    // The connector's axis along global x, its origin at (0, 0, 100).
    const std::array<float, 12> system{0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0, 100};
    int existed = -1;
    const int placed = profile_point(3, 1, 1, system, existed);
    std::array<float, 3> want{};
    TRFPNT(profile_[0], system, 0, 0, want);
    EXPECT_EQ(point_at(placed), (Vec{want[0], want[1], want[2]}));

    // Model 2 here is the axisymmetric one. The system's origin lies at z = 100, so a z of exactly
    // 0 shows that the points are brought into the plane and not merely transformed.
    for (const int part : {1, 2, 3, 4, 5, 6, 7}) {
        const int ip = profile_point(part, 2, 2, system, existed);
        ASSERT_NE(ip, NONE()) << part;
        EXPECT_EQ(point_at(ip)[2], 0.0f) << "axisymmetric: in the model plane, slot " << part;
    }
    // The message position is taken after the loop, so that messages from the points made there do
    // not count against the repeated call.
    const std::size_t before = mark();
    const int again = profile_point(3, 1, 1, system, existed);
    EXPECT_EQ(again, placed);
    EXPECT_EQ(existed, 1);
    EXPECT_EQ(mark(), before) << "no message for an existing point";
}

TEST_F(ConnectorProfilePoints, IdentityLetterOfAConnectorRecord) {
    int status = -99;
    const int p = NEWDAT(260, 64, status);
    ASSERT_EQ(status, 0);
    int a = 0, len = 0;
    BUFDAT(260, p, a, len);
    PUCHVA(a, 3, len, "B", 1);
    // The old text is longer than the identity, so a result of exactly "B" shows that GCONID
    // replaces the whole string and not just its first character.
    std::string text = "xyz";
    GCONID(p, text);
    EXPECT_EQ(text, "B");
}

}  // namespace
}  // namespace vantel
