// Clipping at the window: outcodes, the line clipper of the point output, a
// plain 2-D segment clipper, the re-entrant polygon clipper in homogeneous
// coordinates, and the box test of texts and arcs. Single precision.
#include <algorithm>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

// Boundary 1..6 (x min, x max, y min, y max, z min, z max) chosen by the
// highest bit of an outcode.
int boundary_of(int code) {
    // An outcode holds one bit for each boundary crossed, and the highest is taken first. Code 9,
    // below x min and above y max, gives 4, so such a point is brought to y max before x min is
    // looked at.
    if (code >= 32) return 6;
    if (code >= 16) return 5;
    if (code >= 8) return 4;
    if (code >= 4) return 3;
    if (code >= 2) return 2;
    return 1;
}

// Coordinate index (0 x, 1 y, 2 z) of boundary I.
std::size_t axis_of(int i) { return static_cast<std::size_t>((i - 1) / 2); }

// --- Polygon clipper state ---------------------------------------------------------------------------
using Point4 = std::array<float, 4>;
// kPending marks a plane whose last point changed sides: the cut has gone on to the planes below,
// while the point itself still waits in previous. kClosing marks a plane whose closing cut is on
// its way down, after which the closing goes on at the plane below it.
enum Mark { kNone, kPending, kClosing };

// What the polygon clipper remembers from one CLPPOL call to the next, as the points of a polygon
// arrive one call at a time. The arrays are indexed by plane number, so entry 0 stays unused.
struct PolygonClipper {
    std::array<Point4, 7> first{};     // F[k], planes 1..6
    std::array<Point4, 7> previous{};  // S[k]
    std::array<int, 7> side{};         // side of S[k]: 0 inside, 1 outside
    std::array<Mark, 7> mark{};
    int lowest = 999;  // lowest plane reached in this polygon
    int plane = 0;     // current plane
    std::array<float, 3> first_output{};
    int output_state = 1;  // 1 before the first output point, 3 after it
};
// There is a single clipper state, so two polygons cannot be clipped interleaved: starting the
// second resets the first.
PolygonClipper clipper;

// A two-dimensional window has no z planes, so its points enter at plane 4 and z is never tested.
int highest_plane() { return GKSTAT().window_dimension == 2 ? 4 : 6; }

// Leaves the plane tested as the current one. CLPCUT takes its plane from there, so each cut must
// follow a side_at call for the same plane.
int side_at(const Point4& p, int plane) {
    clipper.plane = plane;
    return CLPSID(p[0], p[1], p[2], p[3]);
}

// Outputs one point (already divided by w when W is 1); false when the
// collection is full and the call ends.
bool output(const Point4& p, int mode, std::span<float> xs, std::span<float> ys, std::span<float> zs,
            int& count) {
    std::array<float, 3> q{p[0], p[1], p[2]};
    if (p[3] != 1.0f && p[3] != 0.0f) {
        for (std::size_t i = 0; i < 3; ++i) q[i] = p[i] / p[3];
    }
    GraphicsKernelState& k = GKSTAT();
    const bool first = clipper.output_state == 1;
    // The first point of a polygon is kept, already divided, for the repeat that closes the
    // figure. The line kind goes out before that point's order, and only when another kind was
    // sent last.
    if (first) {
        clipper.first_output = q;
        if (k.last_line_kind != 1) {
            SNDOAR(8, 1, 1);
            k.last_line_kind = 1;
        }
    }
    // Mode 0 sends the point to the device, mode 1 collects it and mode 2 does both. The room is
    // checked before anything is written or sent, so a point that does not fit is neither
    // collected nor drawn.
    if (mode == 1 || mode == 2) {
        const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
        if (n >= xs.size() || n >= ys.size() || n >= zs.size()) return false;
        xs[n] = q[0];
        ys[n] = q[1];
        zs[n] = q[2];
        ++count;
    }
    if (mode == 0 || mode == 2) SNDOPR(5, first ? 1 : 3, std::span<const float>(q), 3);
    clipper.output_state = 3;
    return true;
}

}  // namespace

// --- Outcodes -------------------------------------------------------------------------------------------

int OUTCOD(std::span<const float, 3> P) {
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 4> limits{k.window_limits[0], k.window_limits[1], k.window_limits[2],
                                      k.window_limits[3]};
    // The x and y bits come from OUTLIM (1, 2, 4, 8); z adds 16 or 32 unless the window is
    // two-dimensional. At most one bit per axis can be set.
    int code = OUTLIM(P, limits);
    if (k.window_dimension != 2) {
        if (P[2] < k.window_limits[4]) {
            code += 16;
        } else if (P[2] > k.window_limits[5]) {
            code += 32;
        }
    }
    return code;
}

int OUTLIM(std::span<const float, 3> P, std::span<const float, 4> LIMITS) {
    // The comparisons are strict, so a point exactly on a limit counts as inside. With limits 0,
    // 10, 0, 10 the point (12, -1) gets 2 + 4 = 6.
    int code = 0;
    if (P[0] < LIMITS[0]) {
        code = 1;
    } else if (P[0] > LIMITS[1]) {
        code = 2;
    }
    if (P[1] < LIMITS[2]) {
        code += 4;
    } else if (P[1] > LIMITS[3]) {
        code += 8;
    }
    return code;
}

// --- Lines -------------------------------------------------------------------------------------------------

void CLPBND(std::span<float, 3> P, std::span<const float, 3> Q, int CODE) {
    // Moves P along the line to Q onto the boundary of CODE's highest bit. P must lie beyond that
    // boundary and Q must not, or the division below could be by zero. With x max 10, P (14, 0)
    // and Q (6, 4), t is 4 / 8 = 0.5 and P becomes (10, 2).
    const int i = boundary_of(CODE);
    const std::size_t b = axis_of(i);
    const float limit = GKSTAT().window_limits[static_cast<std::size_t>(i - 1)];
    const float t = (P[b] - limit) / (P[b] - Q[b]);
    for (std::size_t c = 0; c < 3; ++c) {
        if (c != b) P[c] = P[c] + (Q[c] - P[c]) * t;
    }
    // Set to the limit itself, not computed, so that rounding cannot leave the point outside and
    // the next outcode has this bit clear.
    P[b] = limit;
}

// Clips the segment from previous to next in place in the kernel state, with transformed and point
// as the same two ends before division by w. It leaves clip_status 0 for an untouched segment, 1
// for a moved start, 2 for a moved end, 3 for both and 4 when nothing is to be drawn.
void CLPLIN() {
    GraphicsKernelState& k = GKSTAT();
    std::array<float, 3>& start = k.previous;
    std::array<float, 3>& end = k.next;
    bool start_moved = false;
    bool end_moved = false;

    if (k.window_dimension != 2) {
        const Point4& o = k.transformed;
        const Point4& n = k.point;
        const float zmax = k.window_limits[5];
        const bool old_behind = o[3] < kBehindEye;
        const bool new_behind = n[3] < kBehindEye;
        // An end behind the eye cannot be used after division by w, so the cut is made on the
        // undivided coordinates before the outcodes are taken. Nothing is left when both ends are
        // behind, or when the one in front is already beyond z max.
        if (new_behind || old_behind) {
            if (new_behind && (old_behind || start[2] > zmax)) {
                k.clip_status = 4;
                return;
            }
            if (!new_behind && end[2] > zmax) {
                k.clip_status = 4;
                return;
            }
            // Cut the segment at z = z max, on the side behind the eye.
            const float dn = n[3] * zmax - n[2];
            // s runs from the new point to the old one. With z max 1, new point (0, 0, 1, -1) and
            // old point (1, 0, 0, 1), dn is -2, s is -2 / (-2 - 1) = 2/3 and w is 1/3, which puts
            // the cut at x = 2.
            const float s = dn / (dn - (o[3] * zmax - o[2]));
            const float w = n[3] + (o[3] - n[3]) * s;
            const std::array<float, 3> cut{(n[0] + s * (o[0] - n[0])) / w, (n[1] + s * (o[1] - n[1])) / w, zmax};
            if (new_behind) {
                end = cut;
                end_moved = true;
            } else {
                start = cut;
                start_moved = true;
            }
        }
    }

    // Most segments lie wholly inside the window: both outcodes are 0.
    if (inside_window(k.window_limits, k.window_dimension, start) &&
        inside_window(k.window_limits, k.window_dimension, end)) {
        k.clip_status = (start_moved ? 1 : 0) + (end_moved ? 2 : 0);
        return;
    }
    int a = OUTCOD(start);
    int b = OUTCOD(end);
    if (a + b == 0) {
        k.clip_status = (start_moved ? 1 : 0) + (end_moved ? 2 : 0);
        return;
    }
    // One pass per axis. The shared-bit test is repeated after each cut because a cut can uncover
    // a miss: in a window 0 to 10 both ways, (-4, 8) to (4, 16) starts with codes 1 and 8, but the
    // cut at x = 0 lands at y = 12, and both ends are then above y max.
    for (int pass = 0; pass < 3 && a != 0; ++pass) {
        if ((a & b) != 0) {
            k.clip_status = 4;
            return;
        }
        CLPBND(start, end, a);
        start_moved = true;
        a = OUTCOD(start);
    }
    // The end is cut back toward the start as the first loop left it, so the order of the two
    // loops matters.
    for (int pass = 0; pass < 3 && b != 0; ++pass) {
        CLPBND(end, start, b);
        end_moved = true;
        b = OUTCOD(end);
    }
    k.clip_status = (start_moved ? 1 : 0) + (end_moved ? 2 : 0);
}

int CLPSEG(std::span<float, 3> P, std::span<float, 3> Q, std::span<const float, 4> LIMITS) {
    // The single-precision value of 1.000001, which keeps a cut point from
    // landing a rounding error short of the boundary it crosses to.
    constexpr float kOvershoot = 1.000001f;
    // Works on the caller's points and limits instead of the kernel state, and returns the same 0
    // to 4 as CLPLIN's clip_status. Only x and y are tested; z is merely carried along to each
    // cut.
    int a = OUTLIM(P, LIMITS);
    int b = OUTLIM(Q, LIMITS);
    bool p_moved = false;
    bool q_moved = false;
    // Each move puts one point on a boundary; more than a few moves can only
    // come from rounding going round in circles.
    for (int moves = 0; (a & b) == 0 && moves < 16; ++moves) {
        // P is dealt with until its code is 0, and only then Q. The loop condition has already
        // ruled out a bit common to both, so the chosen boundary separates the points and the
        // divisor is not zero.
        const bool take_p = a != 0;
        if (!take_p && b == 0) return (p_moved ? 1 : 0) + (q_moved ? 2 : 0);
        const int i = boundary_of(take_p ? a : b);
        const std::size_t bc = axis_of(i);
        // OUTLIM sets no z bits, so bc is 0 or 1 and this picks the other of the two.
        const std::size_t oc = 1 - bc;
        const float limit = LIMITS[static_cast<std::size_t>(i - 1)];
        const float t = (P[bc] - limit) / (P[bc] - Q[bc]);
        const float o = P[oc] + (Q[oc] - P[oc]) * t * kOvershoot;
        const float z = P[2] + (Q[2] - P[2]) * t;
        std::span<float, 3> moved = take_p ? P : Q;
        moved[bc] = limit;
        moved[oc] = o;
        moved[2] = z;
        if (take_p) {
            p_moved = true;
            a = OUTLIM(P, LIMITS);
        } else {
            q_moved = true;
            b = OUTLIM(Q, LIMITS);
        }
    }
    // Reached when both ends lie beyond one boundary or the moves run out. P and Q may already
    // have been moved by then, so a caller cannot count on their old values.
    return 4;
}

// --- Polygons -------------------------------------------------------------------------------------------------

int CLPSID(float X, float Y, float Z, float W) {
    // Compares with the limit times W instead of dividing, so a W of 0 needs no special case. With
    // x max 10, X 18 and W 2, 18 <= 20 is inside. A point on the plane is inside too.
    const std::array<float, 6>& l = GKSTAT().window_limits;
    switch (clipper.plane) {
        case 1: return X >= W * l[0] ? 0 : 1;
        case 2: return X <= W * l[1] ? 0 : 1;
        case 3: return Y >= W * l[2] ? 0 : 1;
        case 4: return Y <= W * l[3] ? 0 : 1;
        case 5: return Z >= W * l[4] ? 0 : 1;
        case 6: return Z <= W * l[5] ? 0 : 1;
        default: return 0;
    }
}

std::array<float, 4> CLPCUT(std::span<const float, 4> A, std::span<const float, 4> B) {
    const int plane = clipper.plane;
    const std::size_t c = axis_of(plane);
    const float b = GKSTAT().window_limits[static_cast<std::size_t>(plane - 1)];
    // da and its counterpart for B are signed distances from the plane. The callers cut only where
    // the sides differ, so the two cannot be equal. For limit 10, A at x 14 and B at x 6, both
    // with w 1, they are -4 and 4, and t is 0.5.
    const float da = A[3] * b - A[c];
    const float t = da / (da - (B[3] * b - B[c]));
    std::array<float, 4> cut{};
    for (std::size_t i = 0; i < 4; ++i) cut[i] = A[i] + t * (B[i] - A[i]);
    // Recomputed from the cut's own w, so that CLPSID finds the cut exactly on the plane and thus
    // inside.
    cut[c] = b * cut[3];
    return cut;
}

// Takes a polygon one point per call from the kernel's current point: PEN 0 starts it, -1 closes
// it, other values add to it. Each point sinks from the highest plane to plane 1 and is then
// output. In x 0 to 10, the triangle (5, 5), (15, 5), (5, 8) comes out as (5, 5), (10, 5), (10,
// 6.5), (5, 8), (5, 5). COUNT is not reset here, so the caller must set it before the first point.
void CLPPOL(int PEN, int MODE, std::span<float> XS, std::span<float> YS, std::span<float> ZS, int& COUNT) {
    PolygonClipper& s = clipper;
    const int highest = highest_plane();
    enum class Step { Feed, Scan, Close, End };
    Step step = Step::Feed;
    Point4 p = GKSTAT().point;
    int k = highest;      // plane the point p arrives at
    int scan_from = 0;    // plane the pending scan starts at
    int close_from = 0;   // plane the closing goes on at

    // Clearing the marks also drops work left behind when an earlier polygon ended early on a full
    // collection.
    if (PEN == 0) {
        s.lowest = 999;
        s.output_state = 1;
        s.mark.fill(kNone);
    }
    if (PEN == -1) {
        step = Step::Close;
        close_from = highest;
    }

    while (step != Step::End) {
        switch (step) {
            case Step::Feed: {
                // The point has passed every plane. The scan then starts at the lowest one, so
                // that work waiting nearest the output is finished first and the vertices keep
                // their order.
                if (k == 0) {
                    if (!output(p, MODE, XS, YS, ZS, COUNT)) return;
                    scan_from = 0;
                    step = Step::Scan;
                    break;
                }
                const std::size_t i = static_cast<std::size_t>(k);
                const int side = side_at(p, k);
                // The first point to reach this plane has no edge to cut yet. It is kept as the
                // plane's own first point, which the closing edge will need.
                if (k < s.lowest) {
                    s.first[i] = p;
                    s.previous[i] = p;
                    s.side[i] = side;
                    s.lowest = k;
                } else if (side != s.side[i]) {
                    // The edge crosses the plane, so one arrival can yield two points. The cut
                    // goes down first, and the arriving point waits as previous until the scan
                    // finds it.
                    const Point4 cut = CLPCUT(p, s.previous[i]);
                    s.previous[i] = p;
                    s.side[i] = side;
                    s.mark[i] = kPending;
                    p = cut;
                    --k;
                    break;
                } else {
                    s.previous[i] = p;
                }
                if (side == 0) {
                    s.mark[i] = kNone;
                    --k;
                } else {
                    // A point outside this plane goes no further, but planes from here up may
                    // still hold waiting points.
                    scan_from = k;
                    step = Step::Scan;
                }
                break;
            }
            case Step::Scan: {
                step = Step::End;
                for (int m = std::max(scan_from, 1); m <= highest; ++m) {
                    const std::size_t i = static_cast<std::size_t>(m);
                    // Only a waiting point on the inner side is sent on, starting below its own
                    // plane. One that went outside has given its cut and is itself dropped.
                    if (s.mark[i] == kPending && s.side[i] == 0) {
                        s.mark[i] = kNone;
                        p = s.previous[i];
                        k = m - 1;
                        step = Step::Feed;
                        break;
                    }
                    // The closing cut of this plane has now run through the planes below, so their
                    // own closing edges can be tested next.
                    if (s.mark[i] == kClosing) {
                        s.mark[i] = kNone;
                        close_from = m - 1;
                        step = Step::Close;
                        break;
                    }
                }
                break;
            }
            case Step::Close: {
                step = Step::End;
                // Planes below lowest never received a point and have no edge to close. On the
                // others the closing edge runs from the last point seen to the first, and needs a
                // cut only where their sides differ.
                for (int m = close_from; m >= s.lowest && m >= 1; --m) {
                    const std::size_t i = static_cast<std::size_t>(m);
                    if (side_at(s.first[i], m) != s.side[i]) {
                        p = CLPCUT(s.first[i], s.previous[i]);
                        s.mark[i] = kClosing;
                        k = m - 1;
                        step = Step::Feed;
                        break;
                    }
                }
                // Once the planes are closed, the first output point is repeated, so a collected
                // polygon ends with the point it began with. Nothing is added when the whole
                // polygon was clipped away.
                if (step == Step::End && s.output_state == 3) {
                    const Point4 again{s.first_output[0], s.first_output[1], s.first_output[2], 1.0f};
                    output(again, MODE, XS, YS, ZS, COUNT);
                }
                break;
            }
            case Step::End: break;
        }
    }
}

bool polygon_inside_window(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float Z0,
                           int N) {
    // An empty Z means that all points lie at Z0. With N 0 the answer is true and no point is
    // read.
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 6>& l = k.window_limits;
    const bool flat = k.window_dimension == 2;
    const auto n = static_cast<std::size_t>(N);
    // CLPSID's tests with w 1 (a coordinate that is not a number is outside).
    for (std::size_t j = 0; j < n; ++j) {
        if (!(X[j] >= l[0] && X[j] <= l[1] && Y[j] >= l[2] && Y[j] <= l[3])) return false;
        const float z = Z.empty() ? Z0 : Z[j];
        if (!flat && !(z >= l[4] && z <= l[5])) return false;
    }
    return true;
}

void clipper_after_inside_polygon(const std::array<float, 3>& FIRST, const std::array<float, 3>& LAST) {
    // Leaves the clipper as CLPPOL would have after feeding and closing a polygon that no plane
    // cut, for callers that passed the planes by.
    PolygonClipper& s = clipper;
    s.first_output = FIRST;
    s.output_state = 3;
    // Every plane saw the first and the last point inside, the close tested
    // the planes down to the first.
    const Point4 first{FIRST[0], FIRST[1], FIRST[2], 1.0f};
    const Point4 last{LAST[0], LAST[1], LAST[2], 1.0f};
    for (int m = 1; m <= highest_plane(); ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        s.first[i] = first;
        s.previous[i] = last;
        s.side[i] = 0;
    }
    s.mark.fill(kNone);
    s.lowest = 1;
    s.plane = 1;
}

bool clip_inside_polygon(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float Z0,
                         int N, int MODE, std::span<float> XS, std::span<float> YS, std::span<float> ZS,
                         int& COUNT) {
    // On false nothing has been output or changed, so the polygon can still go through CLPPOL
    // point by point. N must be at least 1, since the first and last points are read below.
    if (!polygon_inside_window(X, Y, Z, Z0, N)) return false;
    const auto z = [&](std::size_t j) { return Z.empty() ? Z0 : Z[j]; };
    const auto n = static_cast<std::size_t>(N);
    PolygonClipper& s = clipper;
    s.output_state = 1;
    // Every point reaches the output unchanged; the collection holds the
    // most vertices and more, so it cannot fill up.
    for (std::size_t j = 0; j < n; ++j) output({X[j], Y[j], z(j), 1.0f}, MODE, XS, YS, ZS, COUNT);
    // The close: no plane has a cut to make, the first point is output again.
    output({s.first_output[0], s.first_output[1], s.first_output[2], 1.0f}, MODE, XS, YS, ZS, COUNT);
    clipper_after_inside_polygon({X[0], Y[0], z(0)}, {X[n - 1], Y[n - 1], z(n - 1)});
    return true;
}

// --- Boxes ----------------------------------------------------------------------------------------------------

int BOXTST(std::span<const float> CORNERS, int N) {
    // Never reads past the last whole corner, whatever N says.
    const int n = std::min(N, static_cast<int>(CORNERS.size() / 3));
    // Starts with all six bits and keeps those common to the corners so far. Codes 1, 5 and 9
    // leave 1: the box lies wholly beyond one boundary and the result is 4.
    int all = 63;
    bool outside = false;
    for (int c = 0; c < n; ++c) {
        const std::size_t i = static_cast<std::size_t>(3 * c);
        const std::array<float, 3> corner{CORNERS[i], CORNERS[i + 1], CORNERS[i + 2]};
        const int code = PNTWIN(corner);
        all &= code;
        if (code != 0) {
            outside = true;
            // Bits can only be lost from here on, so the answer is settled. Result 1 means only
            // that the box is neither wholly inside nor beyond a single boundary: corners with
            // codes 1 and 8 give it even if the box misses the window.
            if (all == 0) return 1;
        }
    }
    // With no corners to test, all six bits remain and the result is 4 as well.
    if (all != 0) return 4;
    return outside ? 1 : 0;
}

}  // namespace vantel
