// Test fixture for the B-spline library: a new model with the library's
// tolerances for a coordinate tolerance of 0.1, five segments per span, and
// curves fitted through points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/nodes_fixture.h"

namespace vantel::testing_support {

using P3 = std::array<float, 3>;

class BsplineFixture : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model();
        SETDEF();
        // BSPDEF resets the tolerances and the segment count to their defaults, so it has to run
        // before the two calls that set them; in the other order both settings would be lost.
        BSPDEF();
        BSPTOL(0.1f);
        BSPSEG(5);
    }
    void TearDown() override {
        // The tolerances are global settings rather than model data, so without this reset the 0.1
        // and the five segments would carry over into the next test.
        BSPDEF();
        NodesFixture::TearDown();
    }

    // A curve of order KR through POINTS; INTERP 0 keeps them as coefficients.
    static int curve_through(const std::vector<P3>& points, bool open, int kr, int interp = 1, int noend = 1) {
        int status = -99;
        int hdr = BSPNHD(open, 3, status);
        EXPECT_EQ(status, 0);
        // The points form a chain: BSPNDT takes the record the new point follows and returns the
        // new record. The header stands in as predecessor of the first point.
        int prev = hdr;
        for (const P3& p : points) {
            prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
            EXPECT_EQ(status, 0);
        }
        BSPNAU(hdr, static_cast<int>(points.size()), 0);
        const int curve = NEWBSP(hdr, interp, kr, noend, status);
        EXPECT_EQ(status, 0);
        BSPDLC(hdr);
        EXPECT_EQ(hdr, NONE());
        return curve;
    }
    static P3 at(int curve, float t, int deriv = 0) {
        P3 p{};
        BSPVAL(curve, t, deriv, p);
        return p;
    }
    static std::vector<float> knots(int curve) {
        int i0, l1, l2, d, k, n;
        bool open;
        float f, l;
        BSPHDR(curve, i0, l1, l2, open, d, k, n, f, l);
        // A closed curve stores k - 1 coefficients more than n, and k knots come on top in both
        // cases. Open with n = 4 and k = 4 gives 8 knots; closed with n = 17 and k = 4 gives 20 +
        // 4 = 24.
        const int total = (open ? n : n + k - 1) + k;
        std::vector<float> t(static_cast<std::size_t>(total));
        for (int i = 1; i <= total; ++i) BSPKNT(curve, i, t[static_cast<std::size_t>(i - 1)]);
        return t;
    }
    static std::vector<float> parameters(int curve) {
        int list = NONE(), m = 0;
        BSPLNK(curve, list);
        BSPNPL(list, m);
        std::vector<float> v(static_cast<std::size_t>(m));
        for (int i = 1; i <= m; ++i) BSPPLV(list, i, v[static_cast<std::size_t>(i - 1)]);
        return v;
    }
    static void expect_near(const P3& a, const P3& b, float tol, const std::string& what) {
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], tol) << what << " coordinate " << c;
    }
    // The points stop one step short of the full turn, so a closed curve through them gets no
    // duplicate of its first point.
    static std::vector<P3> circle(int n, float r) {
        std::vector<P3> points;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * i / n;
            points.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0.0f});
        }
        return points;
    }
};

}  // namespace vantel::testing_support
