// Line patterns drawn by the kernel: the definition calls LPSET and LPHOTD,
// the collector SOFLIN that batches the points of a patterned polyline, and
// the thick line made of parallel strokes with round caps and corners.
// Window coordinates, single precision.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

namespace {

using Point = std::array<float, 3>;

constexpr float kPi = 3.14159265f;
// A smaller step angle would make a cap of millions of points.
constexpr float kFinestStep = 0.001f;
// Strokes of one thick line at most; beyond, the width is far below the device's resolution anyway.
constexpr double kMostStrokes = 1000.0;

// A flush draws through the send path, whose end-of-medium handling sends a
// control code, which flushes the collector: that inner flush must not run.
bool flushing = false;

LinePatternState& patterns() { return GKSTAT().line_patterns; }

Point point_at(std::span<const float> xs, std::span<const float> ys, std::span<const float> zs, int i) {
    const std::size_t j = static_cast<std::size_t>(i - 1);
    return {xs[j], ys[j], zs[j]};
}

// The sine, cosine and half-angle tangent must change together with the angle: turn uses the first
// two, and LPPARL compares outer corners with the third.
void set_step(LinePatternState& lp, float angle) {
    lp.step = angle;
    lp.step_sin = std::sin(angle);
    lp.step_cos = std::cos(angle);
    lp.step_tan_half = std::tan(angle / 2.0f);
}

// (x, y) turned by the step angle, counter-clockwise when SENSE > 0.
void turn(float& x, float& y, float sense) {
    const LinePatternState& lp = patterns();
    const float s = sense > 0.0f ? lp.step_sin : -lp.step_sin;
    // The new x waits in nx because the next line still needs the old x.
    const float nx = lp.step_cos * x - s * y;
    y = s * x + lp.step_cos * y;
    x = nx;
}

// A half turn around C from C + (vx, vy) to C - (vx, vy), counter-clockwise.
void cap(const Point& c, float vx, float vy, int last_action) {
    // The end point is taken before the loop, since turn changes vx and vy in place.
    const float ex = -vx, ey = -vy;
    LPSEGM(c[0] + vx, c[1] + vy, c[2], 1);
    // Intermediate points are drawn while a full step remains, and the exact end point follows.
    // With a step of 1.0 the remainders 3.14, 2.14 and 1.14 give points at 1, 2 and 3 radians,
    // then the line to C - (vx, vy) covers the last 0.14.
    for (float remaining = kPi; remaining >= patterns().step; remaining -= patterns().step) {
        turn(vx, vy, 1.0f);
        LPSEGM(c[0] + vx, c[1] + vy, c[2], 3);
    }
    LPSEGM(c[0] + ex, c[1] + ey, c[2], last_action);
}

// Draws the batch the collector holds; LAST ends the polyline and closes the batch.
void flush(bool last) {
    GraphicsKernelState& k = GKSTAT();
    LinePatternState& lp = k.line_patterns;
    if (lp.open == 0 || flushing) return;
    flushing = true;
    LPKIND(lp.xs, lp.ys, lp.zs, lp.lengths, lp.count, lp.first != 0, last, lp.pen);
    flushing = false;
    // After a partial flush the batch stays open with its points in place, because SOFLIN still
    // has to carry the last three over.
    if (!last) return;
    lp.open = 0;
    lp.count = 0;
    lp.first = 1;
    k.pattern_points = 0;
    // The device's pen stands at the end of a stroke, not at the polyline's end.
    k.position_unsent = 1;
}

// Subclass 1 moves and 3 draws; the hidden-line module gets the same point as 0 for a move and 1
// for a draw.
void send_point(int subclass, const Point& p) {
    SNDOPR(5, subclass, std::span<const float>(p), 3);
    if (GKSTAT().hidden_capture != 0) HIDLIN(p, subclass == 1 ? 0 : 1);
}

}  // namespace

void LPINIT() {
    LinePatternState& lp = patterns();
    lp = LinePatternState{};
    // A fresh state holds kind 0, which SOFLIN would take for a pattern since it tests for
    // anything other than 1.
    lp.kind.fill(1);
    set_step(lp, 0.5235988f);
    lp.ready = 1;
    GKSTAT().pattern_points = 0;
}

void LPSET(std::string_view OPTION, float VALUE) {
    if (entry_check(275, -1) == 0) return;
    LinePatternState& lp = patterns();
    if (lp.ready == 0) LPINIT();
    // Points already collected are drawn with the old step angle before it can change.
    flush(true);
    // Only the first letter counts. An empty option becomes a blank and ends in error 112, as does
    // A with a value below kFinestStep; the settings then stay as they were.
    const char letter = OPTION.empty() ? ' ' : OPTION[0];
    if ((letter == 'A' || letter == 'a') && VALUE >= kFinestStep) {
        set_step(lp, VALUE);
    } else if (letter == 'E' || letter == 'e') {
        lp.mitre = VALUE;
    } else {
        report_error(112, -1);
    }
}

void LPHOTD(int K, float W, float S) {
    if (entry_check(274, -1) == 0) return;
    int pen = K;
    if (!checked(pen, 1, 6, 15)) return;
    LinePatternState& lp = patterns();
    if (lp.ready == 0) LPINIT();
    // Only an open batch of this same pen depends on the definition about to change; a batch of
    // another pen may go on collecting.
    if (lp.open != 0 && lp.pen == pen) flush(true);
    const std::size_t i = static_cast<std::size_t>(pen - 6);
    // A width or spacing that is not positive takes the pattern off the pen.
    if (W > 0.0f && S > 0.0f) {
        lp.kind[i] = 5;
        lp.width[i] = W;
        lp.spacing[i] = S;
    } else {
        lp.kind[i] = 1;
    }
}

// Takes the next point of a line drawn with PEN. It answers 1 when the collector has dealt with
// the point and 0 when the point is not part of a patterned polyline. Points gather until the
// batch is full, the pen changes, a direction arrives or PEN is 0; flush then sends them through
// LPKIND and LPMULT to LPSEGM, which outputs the strokes.
int SOFLIN(float X, float Y, int PEN) {
    GraphicsKernelState& k = GKSTAT();
    LinePatternState& lp = k.line_patterns;
    if (lp.ready == 0) return 0;
    if (PEN == 0) {
        flush(true);
        return 0;
    }
    const bool patterned = PEN >= 6 && PEN <= 15 && lp.kind[static_cast<std::size_t>(PEN - 6)] != 1;
    const bool direction = k.relative >= 2;
    // Relative kinds 2 and 3 are an advance and an up vector, not places on the line, so they end
    // the polyline and are never collected.
    if (lp.open != 0 && (PEN != lp.pen || direction)) {
        flush(true);
        if (!direction && !patterned) {
            // The plain line that follows starts where the polyline ended.
            const std::array<float, 4>& t = k.transformed;
            const float w = t[3] == 0.0f ? 1.0f : t[3];
            send_point(1, {t[0] / w, t[1] / w, t[2] / w});
            // This must come after flush, which has just set the mark to 1; the move sent above
            // already puts the pen in place.
            k.position_unsent = 0;
        }
    }
    if (direction || !patterned) return 0;

    if (lp.open == 0) {
        const std::array<float, 4>& t = k.transformed;
        const float w = t[3] == 0.0f ? 1.0f : t[3];
        // While clipping is on, the polyline starts where the clipped segment starts, which may be
        // on the window edge rather than at the current position.
        const Point start = k.clipping != 0 ? k.previous : Point{t[0] / w, t[1] / w, t[2] / w};
        lp.open = 1;
        lp.pen = PEN;
        lp.first = 1;
        lp.count = 1;
        lp.xs[0] = start[0];
        lp.ys[0] = start[1];
        lp.zs[0] = start[2];
        lp.lengths[0] = 0.0f;
        if (k.last_line_kind != 1) {
            SNDOAR(8, 1, 1);
            k.last_line_kind = 1;
        }
    }
    // A full batch is drawn up to its last but one point, and points 18, 19 and 20 become 1, 2 and
    // 3 of the next. The next batch starts drawing at its point 2, the old 19, and needs point 1
    // only to work out the corner there.
    if (lp.count == kBatchPoints) {
        flush(false);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t from = static_cast<std::size_t>(kBatchPoints - 3) + i;
            lp.xs[i] = lp.xs[from];
            lp.ys[i] = lp.ys[from];
            lp.zs[i] = lp.zs[from];
            lp.lengths[i] = lp.lengths[from];
        }
        lp.count = 3;
        lp.first = 0;
    }
    const std::size_t last = static_cast<std::size_t>(lp.count - 1);
    const float length = std::hypot(X - lp.xs[last], Y - lp.ys[last]);
    // A point too close to the last one is dropped but still answered with 1. This keeps near-zero
    // lengths out of the batch, as LPSHFT and the caps divide by them.
    if (length > k.smallest_length) {
        const std::size_t n = static_cast<std::size_t>(lp.count);
        lp.xs[n] = X;
        lp.ys[n] = Y;
        lp.zs[n] = k.next[2];
        lp.lengths[n] = length;
        ++lp.count;
    }
    k.pattern_points = lp.count;
    return 1;
}

void LPKIND(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int COUNT, bool FIRST, bool LAST, int K) {
    if (COUNT < 2 || K < 6 || K > 15) return;
    const LinePatternState& lp = patterns();
    const std::size_t i = static_cast<std::size_t>(K - 6);
    if (lp.kind[i] == 5) LPMULT(XS, YS, ZS, LENGTHS, COUNT, FIRST, LAST, lp.width[i], lp.spacing[i]);
}

void LPMULT(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int COUNT, bool FIRST, bool LAST, float W, float S) {
    LinePatternState& lp = patterns();
    // This is W / S + 1.999 cut to a whole number, the fewest strokes whose gap stays within about
    // S. W 1 and S 0.25 give 5.999, so 5 strokes with a gap of 0.25; adding a full 2 would give a
    // needless sixth. The clamp comes before the conversion so that a huge quotient cannot
    // overflow the int.
    const double q = (1.999 * static_cast<double>(S) + W) / S;
    const int n = static_cast<int>(std::clamp(q, 1.0, kMostStrokes));
    // A later batch starts at point 2, and a batch that is not the last stops one point short; the
    // segment left out is drawn by the next batch, so nothing is drawn twice.
    const int start = FIRST ? 1 : 2;
    const int end = LAST ? COUNT : COUNT - 1;
    const float gap = n > 1 ? W / static_cast<float>(n - 1) : 0.0f;
    for (int j = 0; j < n; ++j) {
        // Offsets run from W / 2 down to -W / 2: W 1 with 5 strokes gives 0.5, 0.25, 0, -0.25,
        // -0.5. The middle one is set to exactly 0 so that rounding cannot hide it from the test
        // below.
        const float d = 2 * j == n - 1 ? 0.0f : W / 2.0f - static_cast<float>(j) * gap;
        if (d == 0.0f) {
            // The middle stroke is the polyline itself.
            lp.offset_stroke = 0;
            const Point p = point_at(XS, YS, ZS, start);
            LPSEGM(p[0], p[1], p[2], 1);
            for (int i = start + 1; i <= end; ++i) {
                const Point q2 = point_at(XS, YS, ZS, i);
                LPSEGM(q2[0], q2[1], q2[2], i == end ? 4 : 3);
            }
            continue;
        }
        // A stroke beside the polyline can cross the window edge where the polyline does not, so
        // LPSEGM clips it again.
        lp.offset_stroke = 1;
        // One half circle joins the strokes at d and -d, so only positive offsets draw caps. The
        // minus sign in c starts it on the -d side, and it runs behind the first point to where
        // the stroke at d begins.
        if (FIRST && d > 0.0f) {
            const Point a = point_at(XS, YS, ZS, 1), b = point_at(XS, YS, ZS, 2);
            const float c = -d / LENGTHS[1];
            cap(a, c * (b[1] - a[1]), -c * (b[0] - a[0]), 3);
        }
        LPPARL(XS, YS, ZS, LENGTHS, start, COUNT, LAST, d);
        if (LAST && d > 0.0f) {
            const Point a = point_at(XS, YS, ZS, COUNT - 1), b = point_at(XS, YS, ZS, COUNT);
            const float c = d / LENGTHS[static_cast<std::size_t>(COUNT - 1)];
            cap(b, c * (b[1] - a[1]), -c * (b[0] - a[0]), 4);
        }
    }
}

// Draws one stroke at distance D from the polyline, to the right of its direction for positive D
// when y points up. Each segment is shifted by itself, and LPCROS decides how neighbouring ones
// are joined.
void LPPARL(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int START, int COUNT, bool LAST, float D) {
    const LinePatternState& lp = patterns();
    // Segment I (from point I to I + 1) shifted by D.
    const auto shifted = [&](int i, Point& q1, Point& q2) {
        const Point p1 = point_at(XS, YS, ZS, i), p2 = point_at(XS, YS, ZS, i + 1);
        // LENGTHS[i] counts from 0 and so belongs to point i + 1, which makes it the length of the
        // segment from i to i + 1.
        LPSHFT(p1, p2, LENGTHS[static_cast<std::size_t>(i)], D, q1, q2);
    };
    Point a1{}, a2{}, x{};
    float b = 0.0f;
    shifted(START, a1, a2);
    LPSEGM(a1[0], a1[1], a1[2], 1);
    // The previous batch ended an inner corner at the crossing, so this one must start there too;
    // the second move replaces the first before anything is sent.
    if (START > 1) {
        Point p1{}, p2{};
        shifted(START - 1, p1, p2);
        if (LPCROS(p1, p2, a1, a2, x, b) == 0) LPSEGM(x[0], x[1], x[2], 2);
    }
    for (int v = START + 1; v <= COUNT - 1; ++v) {
        Point n1{}, n2{};
        shifted(v, n1, n2);
        switch (LPCROS(a1, a2, n1, n2, x, b)) {
            // On the inner side of a corner both segments are cut at their crossing.
            case 0: LPSEGM(x[0], x[1], x[2], 3); break;
            // A segment is too short to reach the crossing, so the stroke runs to its end and
            // starts anew at the next segment.
            case 5:
                LPSEGM(a2[0], a2[1], a2[2], 3);
                LPSEGM(n1[0], n1[1], n1[2], 1);
                break;
            case 3: {
                // Outer corner: rounded when the mitre would reach too far.
                LPSEGM(a2[0], a2[1], a2[2], 3);
                // B is negative here, so this is the distance from the crossing to the start of
                // the next segment. Divided by the offset it is the tangent of half the turn: a
                // right angle at offset 0.5 gives 0.5 / 0.5 = 1, and 2 atan 1 is 90 degrees. The
                // corner is therefore rounded only when it turns by more than one step angle.
                const float mitre = -b * LENGTHS[static_cast<std::size_t>(v)];
                const float offset = std::fabs(D);
                if (mitre > offset * lp.step_tan_half) {
                    const Point c = point_at(XS, YS, ZS, v);
                    float vx = a2[0] - c[0], vy = a2[1] - c[1];
                    for (float remaining = 2.0f * std::atan(mitre / offset); remaining > lp.step;
                         remaining -= lp.step) {
                        turn(vx, vy, D);
                        LPSEGM(c[0] + vx, c[1] + vy, c[2], 3);
                    }
                } else {
                    LPSEGM(x[0], x[1], x[2], 3);
                }
                LPSEGM(n1[0], n1[1], n1[2], 3);
                break;
            }
            default: LPSEGM(a2[0], a2[1], a2[2], 3); break;  // parallel, or beyond one end only
        }
        a1 = n1;
        a2 = n2;
    }
    // Without LAST the final segment is left undrawn, because its far corner is known only once
    // the next batch has its points.
    if (LAST) LPSEGM(a2[0], a2[1], a2[2], 4);
}

void LPSHFT(std::span<const float, 3> P1, std::span<const float, 3> P2, float L, float D, std::span<float, 3> Q1,
            std::span<float, 3> Q2) {
    // From (0, 0) to (2, 0) with L 2 and D 0.5, c is 0.25 and both ends move by (0, -0.5). L must
    // not be 0.
    const float c = D / L;
    const float dx = c * (P2[1] - P1[1]);
    const float dy = -c * (P2[0] - P1[0]);
    Q1[0] = P1[0] + dx;
    Q1[1] = P1[1] + dy;
    Q1[2] = P1[2];
    Q2[0] = P2[0] + dx;
    Q2[1] = P2[1] + dy;
    Q2[2] = P2[2];
}

// Crosses the endless lines through A1-A2 and B1-B2; a and B are the crossing's positions along
// them, 0 at the start and 1 at the end. Answers 0 inside both, 1 past the end of A only, 2 before
// the start of B only, 3 both of these, 4 nearly parallel, with X and B left unset, and 5 before A
// or past B, which is tested first.
int LPCROS(std::span<const float, 3> A1, std::span<const float, 3> A2, std::span<const float, 3> B1,
           std::span<const float, 3> B2, std::span<float, 3> X, float& B) {
    const float ax = A2[0] - A1[0], ay = A2[1] - A1[1];
    const float bx = B2[0] - B1[0], by = B2[1] - B1[1];
    const float det = ax * by - ay * bx;
    if (std::fabs(det) <= 0.00001f) return 4;
    const float cx = B1[0] - A1[0], cy = B1[1] - A1[1];
    const float a = (cx * by - cy * bx) / det;
    B = (cx * ay - cy * ax) / det;
    for (std::size_t i = 0; i < 3; ++i) X[i] = A1[i] + a * (A2[i] - A1[i]);
    if (a < 0.0f || B > 1.0f) return 5;
    return (a > 1.0f ? 1 : 0) + (B < 0.0f ? 2 : 0);
}

void LPSEGM(float X, float Y, float Z, int ACTION) {
    const GraphicsKernelState& k = GKSTAT();
    LinePatternState& lp = patterns();
    const Point p{X, Y, Z};
    // A move is only remembered, so of several in a row the last counts, and none is sent unless a
    // visible draw follows.
    if (ACTION == 1 || ACTION == 2) {
        lp.previous = p;
        lp.move_pending = 1;
        return;
    }
    if (lp.offset_stroke != 0 && k.clipping != 0) {
        Point from = lp.previous, to = p;
        const std::array<float, 4> limits{k.window_limits[0], k.window_limits[1], k.window_limits[2],
                                          k.window_limits[3]};
        const int status = CLPSEG(from, to, limits);
        if (status == 4) {
            lp.move_pending = 1;
        } else {
            // A start moved by the clipper needs a move of its own, as the pen is not at the
            // window edge.
            if (lp.move_pending != 0 || status == 1 || status == 3) send_point(1, from);
            send_point(3, to);
            // With status 2 or 3 the pen stopped at the edge, short of the true end, so the next
            // visible piece must begin with a move.
            lp.move_pending = status >= 2 ? 1 : 0;
        }
    } else {
        if (lp.move_pending != 0) send_point(1, lp.previous);
        send_point(3, p);
        lp.move_pending = 0;
    }
    // The unclipped end is kept, so that the next segment is clipped from its true start.
    lp.previous = p;
}

}  // namespace vantel
