// Drawing of a curve piece as a polyline whose vertices are the knots inside
// the piece and, on curved splines, equal parameter steps within each span.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "picture/core/draw3d.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace bspline;

namespace {

// The curve being drawn, read out of its record once: a line is drawn in
// three pieces of a few points each, and reading the record again for every
// point and knot cost more than the drawing itself. The reader is kept from
// one drawing to the next for its buffers; while it is held a drawing reads
// its curve into a reader of its own.
struct DrawingReader {
    CurveReader reader;
    bool held = false;
};

DrawingReader& drawing_reader() {
    static DrawingReader d;
    return d;
}

struct Pen {
    CurveReader& curve;
    int ipen;
    void at(float t, int pen) const { DRWL3D(curve.point(t), pen); }
};

// One pass from CUR to E along the knots from index I + 1 on.
void pass(const Pen& pen, float cur, float e, int i, int k, int n, float tol) {
    const BsplineTolerances& tolerances = bspline_tolerances();
    const int last_knot = n + k;
    for (;;) {
        ++i;
        float s = e;
        if (i <= last_knot) {
            const float knot = pen.curve.knot(i);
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

void draw_piece(CurveReader& curve, int CURVE, float T1, float T2, int IPEN) {
    const CurveShape& shape = curve.shape();
    const bool open = shape.open;
    const int k = shape.k;
    const int n = shape.n;
    const float first = shape.first;
    const float last = shape.last;
    const float tol = bspline_tolerances().a;
    const Pen pen{curve, IPEN};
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
    const int interval = curve.interval();
    if (a < b) {
        pass(pen, a, b, interval, k, n, tol);
        return;
    }
    // Round the end of a closed curve: to the last parameter, then from the first.
    pass(pen, a, last, interval, k, n, tol);
    pass(pen, first, b, k, k, n, tol);
}

}  // namespace

void DRAWBS(int CURVE, float T1, float T2, int IPEN) {
    CurvePieces pieces(CURVE);
    pieces.draw(T1, T2, IPEN);
    pieces.end();
}

CurvePieces::CurvePieces(int CURVE) : curve_(CURVE) {
    DrawingReader& d = drawing_reader();
    if (d.held) return;
    d.reader.load(CURVE);
    d.held = held_ = true;
}

CurvePieces::~CurvePieces() {
    if (!held_) return;
    // Leaving through a stop, the record is not written again.
    if (std::uncaught_exceptions() == 0) drawing_reader().reader.close();
    drawing_reader().held = false;
}

float CurvePieces::difference(float T1, float T2) const {
    if (!held_) return BSPDPR(curve_, T1, T2);
    return parameter_difference(drawing_reader().reader.shape(), T1, T2);
}

void CurvePieces::draw(float T1, float T2, int IPEN) {
    if (held_) {
        draw_piece(drawing_reader().reader, curve_, T1, T2, IPEN);
        return;
    }
    CurveReader own;
    own.load(curve_);
    draw_piece(own, curve_, T1, T2, IPEN);
    own.close();
}

void CurvePieces::end() {
    if (!held_) return;
    drawing_reader().reader.close();
    drawing_reader().held = held_ = false;
}

}  // namespace vantel
