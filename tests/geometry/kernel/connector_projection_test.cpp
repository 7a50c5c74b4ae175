// Tests of the projection onto a connector's thread surface: the turn of a
// point at and just below the thread start, the result on an interior
// profile curve, and the working curves that never outlive the call.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/commands/generate.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/connector_projection.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/crack_records.h"
#include "geometry/kernel/surface_projection.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"

namespace vantel {
namespace {

using testing_support::P3;

// One thread of pitch 2 on radius 10 without taper from z = 0 to 20, one
// start, no run-in: the profile of a turn is a flank up to radius 11, a crest
// and a flank down again. The thread curves (the flank system's) are the same
// profile moved to the taper line's start.
class ConnectorProjection : public testing_support::BsplineFixture {
protected:
    void SetUp() override {
        BsplineFixture::SetUp();
        const std::vector<std::array<P3, 2>> profile = {
            {{{10, 0, 0}, {11, 0, 0.5f}}}, {{{11, 0, 0.5f}, {11, 0, 1.5f}}}, {{{11, 0, 1.5f}, {10, 0, 2}}}};
        for (const auto& seg : profile) {
            profiles.push_back(curve_through({seg[0], seg[1]}, true, 2));
            thread_curves.push_back(curve_through({{seg[0][0] - 10, 0, seg[0][2]}, {seg[1][0] - 10, 0, seg[1][2]}}, true, 2));
        }
        float t1 = 0, t2 = 0;
        BSPRNG(thread_curves[0], t1, t2);
        const int thread = record();
        int a = 0, len = 0;
        BUFDAT(260, thread, a, len);
        PUINVA(a, 3, len, 3);
        for (int k = 0; k < 6; ++k) PUINVA(a, 4 + k, len, k < 3 ? thread_curves[static_cast<std::size_t>(k)] : NONE());
        const int iv[5] = {1, 0, 0, 0, 3};
        const float rv[5] = {t2, 0, 0, 0, 0};
        for (int k = 0; k < 5; ++k) {
            PUINVA(a, 10 + k, len, iv[k]);
            PUREVA(a, 15 + k, len, rv[k]);
        }
        connector = record();
        BUFDAT(260, connector, a, len);
        PUINVA(a, 0, len, 1);
        PUCHVA(a, 3, len, "T", 1);
        PUINVA(a, 4, len, 1);
        const float reals[6] = {0, 20, 9, 10, 9, 10};
        for (int k = 0; k < 6; ++k) PUREVA(a, 5 + k, len, reals[k]);
        PUINVA(a, 16, len, NONE());
        PUINVA(a, 29, len, thread);
        PUREVA(a, 30, len, 2.0f);
        PUINVA(a, 31, len, 1);
        for (int k = 0; k < 30; ++k) PUINVA(a, 34 + k, len, k < 3 ? profiles[static_cast<std::size_t>(k)] : NONE());
        int status = -99;
        const int shape = NEWDAT(160, 26, status);
        BUFDAT(160, shape, a, len);
        for (int k = 0; k < 16; ++k) PUINVA(a, k, len, NONE());
        PUINVA(a, 1, len, 7);
        PUINVA(a, 3, len, connector);
        PUINVA(a, 6, len, 1);
        surface = NEW510(7, shape, NONE(), NONE(), NONE(), 1, status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override {
        thread_data() = ThreadData{};
        BsplineFixture::TearDown();
    }
    static int record() {
        int status = -99;
        const int p = NEWDAT(260, 64, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(260, p, a, len);
        for (int k = 0; k < 64; ++k) PUINVA(a, k, len, 0);
        return p;
    }
    static int curves() {
        int n = 0;
        ANTDAT(kBsplineCurveType, n);
        return n;
    }
    std::vector<int> profiles;
    std::vector<int> thread_curves;
    int connector = 0;
    int surface = 0;
};

TEST_F(ConnectorProjection, TurnsAtAndBelowTheThreadStart) {
    const int before = curves();
    struct Case {
        P3 p;
        int nseg;
        int curve;  // 0-based profile
    };
    // At h = z0 the point is on turn 0 (helix angle 0); just below, on turn -1
    // (helix angle -360), where the last profile curve copied one pitch down ends.
    const Case cases[] = {{{10, 0, 0}, 2, 0}, {{10, 0, -0.01f}, 1, 2}};
    for (const Case& c : cases) {
        int nstart = 0, nprof = 0, nseg = 0, icurve = NONE(), ierr = -5;
        float t = 0;
        P3 q{};
        PROSTH(surface, c.p, nstart, nprof, nseg, icurve, t, q, ierr);
        EXPECT_EQ(ierr, 0) << c.p[2];
        EXPECT_EQ(nstart, 1);
        EXPECT_EQ(nseg, c.nseg) << c.p[2];
        EXPECT_EQ(nprof, c.curve + 1);
        EXPECT_EQ(icurve, profiles[static_cast<std::size_t>(c.curve)]);
        expect_near(q, c.p, 0.02f, "projected point");
    }
    EXPECT_EQ(curves(), before);
}

TEST_F(ConnectorProjection, InteriorProfileCurveOfAThreadIsRefused) {
    const int before = curves();
    int nstart = 0, nprof = 0, nseg = 0, icurve = NONE(), ierr = -5;
    float t = 0;
    P3 q{};
    // The thread curves are not needed: the crest gives status 1 before any end-zone test.
    int a = 0, len = 0;
    BUFDAT(260, connector, a, len);
    int thread = 0;
    GEINVA(a, 29, len, thread);
    BUFDAT(260, thread, a, len);
    for (int k = 0; k < 6; ++k) PUINVA(a, 4 + k, len, NONE());
    PROSTH(surface, P3{11.2f, 0, 1}, nstart, nprof, nseg, icurve, t, q, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(nprof, 2);
    EXPECT_EQ(nseg, 2);
    expect_near(q, {11, 0, 1}, 1e-3f, "on the crest");
    EXPECT_EQ(curves(), before);
}

TEST_F(ConnectorProjection, EndZoneRefusesAFlankOutsideItsMarkers) {
    // Run-in and run-out markers that shrink to single points: the middle of
    // the first flank lies between neither pair.
    int a = 0, len = 0, thread = 0;
    BUFDAT(260, connector, a, len);
    GEINVA(a, 29, len, thread);
    float t1 = 0, t2 = 0;
    BSPRNG(thread_curves[0], t1, t2);
    float u1 = 0, u2 = 0;
    BSPRNG(thread_curves[2], u1, u2);
    BUFDAT(260, thread, a, len);
    PUREVA(a, 15, len, t1);
    PUREVA(a, 19, len, u2);
    const int before = curves();
    int nstart = 0, nprof = 0, nseg = 0, icurve = NONE(), ierr = -5;
    float t = 0;
    P3 q{};
    PROSTH(surface, P3{10.5f, 0, 0.25f}, nstart, nprof, nseg, icurve, t, q, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(nprof, 1);
    expect_near(q, {10.5f, 0, 0.25f}, 1e-3f, "still projected");
    EXPECT_EQ(curves(), before);
}

TEST_F(ConnectorProjection, PartOfRevolutionAtAnyAngle) {
    // The same profile as a part of revolution (connector kind 3): the end-zone
    // markers of the first profile curve run from its start to its end.
    int a = 0, len = 0, thread = 0;
    BUFDAT(260, connector, a, len);
    GEINVA(a, 29, len, thread);
    float t1 = 0, t2 = 0;
    BSPRNG(thread_curves[0], t1, t2);
    BUFDAT(260, thread, a, len);
    const int iv[5] = {1, 1, 1, 3, 3};
    const float rv[5] = {t2, t1, t2, t2, 0};
    for (int k = 0; k < 5; ++k) {
        PUINVA(a, 10 + k, len, iv[k]);
        PUREVA(a, 15 + k, len, rv[k]);
    }
    const int before = curves();
    struct Case {
        P3 p;
        P3 q;
    };
    // On the first flank at angles 0, 90 and 225 degrees, a turn higher for the last.
    const float c = std::sqrt(0.5f);
    const Case cases[] = {{{10.5f, 0, 0.25f}, {10.5f, 0, 0.25f}},
                          {{0, 10.5f, 0.25f}, {0, 10.5f, 0.25f}},
                          {{-10.5f * c, -10.5f * c, 2.25f}, {-10.5f * c, -10.5f * c, 2.25f}}};
    for (const Case& x : cases) {
        int icurve = NONE(), ierr = -5;
        float t = 0;
        P3 q{};
        PROTAX(connector, 3, x.p, icurve, t, q, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(icurve, profiles[0]);
        expect_near(q, x.q, 1e-3f, "beside the point");
    }
    EXPECT_EQ(curves(), before);
}

TEST_F(ConnectorProjection, NormalFromTheGeneratedHelicalLine) {
    // The point lies on the first flank of turn 0, start 1, segment 2: the
    // line there is named from the part letter, "K", the start, the profile
    // number plus 20 and the segment in a width for twelve segments: "TK12102".
    const P3 p{10.5f, 0, 0.25f};
    const int helix = curve_through({{10.5f, -1, 0.25f}, {10.5f, 1, 0.25f}}, true, 2);
    int status = -99;
    const int line = NEWDAT(130, 46, status);
    int a = 0, len = 0;
    float t1 = 0, t2 = 0;
    BSPRNG(helix, t1, t2);
    BUFDAT(130, line, a, len);
    PUINVA(a, 13, len, helix);
    PUREVA(a, 14, len, t1);
    PUREVA(a, 15, len, t2);
    int name = NONE(), flag = 0;
    NEWNAM("TK12102", 7, name, flag, status);
    ASSERT_EQ(status, 0);
    PNAMP(name, 130, line);

    const int before = curves();
    P3 q{}, n{};
    int ierr = -5;
    NRMCNC(surface, p, q, n, ierr);
    ASSERT_EQ(ierr, 0);
    expect_near(q, p, 1e-4f, "on the flank");
    // The helical line's tangent (0, 1, 0) across the flank direction (1, 0, 0.5)/|.|.
    const float s = 1.0f / std::sqrt(1.25f);
    expect_near(n, {0.5f * s, 0, -s}, 1e-4f, "normal");
    P3 m{};
    SRFNRM(surface, p, m, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near(m, n, 1e-6f, "surface normal");
    // An offset moves along it with the record's sign; without one the point is projected.
    P3 off{};
    PROSRF(surface, p, 0.5f, off);
    expect_near(off, {p[0] + 0.5f * n[0], 0, p[2] + 0.5f * n[2]}, 2e-3f, "offset");
    PROSRF(surface, P3{p[0] + 0.1f * n[0], 0, p[2] + 0.1f * n[2]}, 0.0f, off);
    expect_near(off, p, 1e-4f, "projected");
    EXPECT_EQ(curves(), before);
    std::string pattern;
    int fields = 0;
    std::array<int, 3> first{}, last{};
    generated_name_layout(pattern, fields, first, last);
    EXPECT_EQ(last[2], 7);
    reset_generation_grid();
}

}  // namespace
}  // namespace vantel
