// Drawing of a curve piece as a polyline whose vertices are the knots inside
// the piece and, on curved splines, equal parameter steps within each span.
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "picture/core/draw3d.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace bspline;

namespace {

struct Pen {
    int curve;
    int ipen;
    void at(float t, int pen) const {
        std::array<float, 3> p{};
        BSPVAL(curve, t, 0, p);
        DRWL3D(p, pen);
    }
};

// One pass from CUR to E along the knots from index I + 1 on.
void pass(const Pen& pen, float cur, float e, int i, int k, int n, float tol) {
    const BsplineTolerances& tolerances = bspline_tolerances();
    const int last_knot = n + k;
    for (;;) {
        ++i;
        float s = e;
        if (i <= last_knot) {
            float knot = 0.0f;
            BSPKNT(pen.curve, i, knot);
            if (knot < e) s = knot;
        }
        if (s - cur > tol) {
            if (k > 2) {
                const float step =
                    std::max((s - cur) / static_cast<float>(std::max(tolerances.segments, 1)) * 1.0001f, tol);
                for (int j = 1;; ++j) {
                    const float t = cur + static_cast<float>(j) * step;
                    if (t >= s) break;
                    pen.at(t, pen.ipen);
                }
            }
            pen.at(s, pen.ipen);
        }
        cur = std::max(cur, s);
        if (s >= e) return;
    }
}

}  // namespace

void DRAWBS(int CURVE, float T1, float T2, int IPEN) {
    int i0 = 0, l1 = 0, l2 = 0, d = 0, k = 0, nw = 0;
    bool open = true;
    float first = 0.0f, last = 0.0f;
    BSPHDR(CURVE, i0, l1, l2, open, d, k, nw, first, last);
    const float tol = bspline_tolerances().a;
    const Pen pen{CURVE, IPEN};
    if (first == last) {
        BSPMSG(-11);
        SYSERR("DRAWBS");
    }
    // A curve shorter than tolerance A (which SET TOLERANCE may raise above
    // existing lines) is drawn as one segment.
    if (std::fabs(last - first) < tol) {
        pen.at(first, 0);
        pen.at(last, IPEN);
        return;
    }
    const int n = open ? nw : nw + k - 1;
    float a = 0.0f;
    float b = 0.0f;
    if (open) {
        if (std::fabs(T1 - T2) <= tol) return;
        a = std::min(T1, T2);
        b = std::max(T1, T2);
    } else {
        a = RWRAP(T1, first, last);
        b = RWRAP(T2, first, last);
        if (std::fabs(a - b) <= tol && BSPDPR(CURVE, T1, T2) > tol) {
            a = first;
            b = last;
        }
    }
    pen.at(a, 0);
    int interval = 0;
    BSPILF(CURVE, interval);
    if (a < b) {
        pass(pen, a, b, interval, k, n, tol);
        return;
    }
    // Round the end of a closed curve: to the last parameter, then from the first.
    pass(pen, a, last, interval, k, n, tol);
    pass(pen, first, b, k, k, n, tol);
}

}  // namespace vantel
