// The 3-D drawing helpers: model points through the current viewport's
// transformation to the graphics library, with the picture extent, clipping
// at the frame after a zoom, texts that stay inside the frame, faces and
// value labels.
#include "picture/core/draw3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/line_pictures.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/float_lanes.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

using Point = std::array<float, 3>;

// The model-space box of every point drawn since the picture was started.
struct PictureExtent {
    bool empty = true;
    Point largest{};
    Point smallest{};
    // Room for the fourth real when the corners are read and written four reals at a time.
    float room = 0.0f;
};

PictureExtent extent;

// Characters of a formatted value label.
constexpr int kLabelWidth = 30;

[[noreturn]] void wrong_number(const char* routine, int number) {
    PICMSG(-1003);
    MSGPUT("NUMBER: $$$$$$$$$$$");
    MSGINT(number);
    SYSERR(routine);
}

bool active(int v) { return VPTFLG(v, 1) != 0; }

// x0, y0, x1, y1 of the frame of viewport V.
std::array<float, 4> frame_rectangle(int v) {
    const Frame& f = frame(v, "DRWT3D");
    return {f[0], f[1], f[3], f[4]};
}

// The length of one picture unit of the current device, in metres.
float unit_length() {
    std::array<float, 4> r{};
    DEVRDT(r);
    return r[3];
}

bool inside(std::span<const float> box, const Point& p) {
    std::array<int, 5> flags{};
    OUTCOD(box, p, flags);
    return flags[4] == 1;
}

Point along(const Point& a, const Point& b, float t) {
    return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

// The current viewport when it is active, else 0: DRWL3D moves the pen of
// the current viewport alone, and a text is written at that pen only (the
// other viewports' pens stand where their own drawing left them).
int pen_viewport() {
    const int v = picture_state().current_viewport;
    return v >= 1 && v <= NUMVPT() && active(v) ? v : 0;
}

// Writes a text or number at the pen position of the current viewport
// where a block of LENGTH picture units fits inside the frame.
template <typename Write>
void at_every_pen(float length, Write write) {
    const float h = GCRSIZ(1);
    const int v = pen_viewport();
    if (v == 0) return;
    Viewport& vp = viewport(v, "DRWINT");
    const std::array<float, 4> f = frame_rectangle(v);
    const Point& p = vp.pen;
    if (!(f[1] < p[1] && p[1] < f[3] - h && f[0] < p[0] && p[0] < f[2] - length)) return;
    LINE(p[0], p[1], 0);
    write();
    vp.pen[0] += length;
}

}  // namespace

// --- Lines and the picture extent --------------------------------------------------------------

namespace {

// DRWL3D's move or line to P in viewport V (from 0) of S, which is shown.
inline void line_in(PictureState& s, std::size_t v, std::span<const float> P, int PEN) {
    Viewport& vp = s.viewports[v];
    const bool first_active = s.viewport_flags[0][0] != 0;
    if (PEN == 0) {
        TRNPNT(vp.full, P, vp.pen);
        if (first_active) LINE3(vp.pen[0], vp.pen[1], vp.pen[2], 0);
        return;
    }
    if (vp.unclipped == 1) {
        // With several viewports the library's position may be another viewport's.
        if (!first_active) LINE3(vp.pen[0], vp.pen[1], vp.pen[2], 0);
        TRNPNT(vp.full, P, vp.pen);
        LINE3(vp.pen[0], vp.pen[1], vp.pen[2], PEN);
        return;
    }
    Point a = vp.pen;
    TRNPNT(vp.full, P, vp.pen);
    Point out{};
    int status = 0;
    CLIPSG(a, vp.pen, s.outlines[v], s.small, out, status);
    if (status != 0) return;
    LINE3(a[0], a[1], a[2], 0);
    LINE3(out[0], out[1], out[2], PEN);
}

}  // namespace

void DRWL3D(std::span<const float> P, int PEN) {
    EXTPNT(P[0], P[1], P[2]);
    PictureState& s = picture_state();
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    if (s.viewport_flags[v][0] == 0) return;
    line_in(s, v, P, PEN);
}

namespace {

// Widens the extent by the N points P (N at least 1) as EXTPNT point by
// point would, by the points' box, its largest corner and then its smallest:
// the same bits, ties and the sign of zero included, since each corner is
// the first of the points to reach it. A first point that is not a number is
// passed over by that order (unless it starts the extent): then nothing is
// done and false returned, and the caller widens point by point.
bool widen_extent(std::span<const float> P, std::size_t n) {
    if (!(P[0] == P[0] && P[1] == P[1] && P[2] == P[2])) return false;
    Lanes hi, lo;
    box_lanes(P.data(), n, false, hi, lo);
    EXTBOX(std::array<float, 6>{hi[0], hi[1], hi[2], lo[0], lo[1], lo[2]});
    return true;
}

// The N points P through the 4 x 4 matrix M into Q, each coordinate as
// transformed_coordinate takes it: the four columns' terms summed in column
// order, one lane a coordinate. Q has room for one float after the last point.
void transform_points(std::span<const float> M, const float* P, std::size_t n, float* Q) {
    const ColumnLanes m(M.data());
    for (std::size_t k = 0; k < n; ++k, P += 3, Q += 3) store_lanes(Q, m.seen(P));
}

// draw_lines3d's moves and lines to the N points P, once the extent is
// widened by their box where NUMBERS says the first point is numbers, and
// is yet to be widened point by point where it does not.
void lines_widened(std::span<const float> P, std::span<const int> PENS, bool numbers) {
    const std::size_t n = PENS.size();
    PictureState& s = picture_state();
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    const bool shown = s.viewport_flags[v][0] != 0;
    Viewport& vp = s.viewports[v];
    if (numbers && shown && vp.unclipped == 1 && s.viewport_flags[0][0] != 0) {
        // Unclipped with the first viewport shown, each point is a move or a
        // line to its transformed place. Where the library leaves the run's
        // state at once, it sees only the points the state keeps; elsewhere
        // the points are transformed in batches and handed to it as runs.
        if (quiet_seen_run(vp.full, P.first(3 * n), PENS, vp.pen)) return;
        constexpr std::size_t kBatch = 64;
        std::array<float, 3 * kBatch + 1> q;  // transform_points writes a float beyond
        for (std::size_t first = 0; first < n; first += kBatch) {
            const std::size_t m = std::min(kBatch, n - first);
            transform_points(vp.full, &P[3 * first], m, q.data());
            line3_run(std::span<const float>(q).first(3 * m), PENS.subspan(first, m));
        }
        std::copy_n(q.begin() + static_cast<std::ptrdiff_t>(3 * ((n - 1) % kBatch)), 3, vp.pen.begin());
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::span<const float> p = P.subspan(3 * k, 3);
        if (!numbers) EXTPNT(p[0], p[1], p[2]);
        if (shown) line_in(s, v, p, PENS[k]);
    }
}

}  // namespace

void draw_lines3d(std::span<const float> P, std::span<const int> PENS) {
    if (PENS.empty()) return;
    lines_widened(P, PENS, widen_extent(P, PENS.size()));
}

void draw_boxed_lines3d(std::span<const float> P, std::span<const int> PENS, std::span<const float, 6> BOX) {
    if (PENS.empty()) return;
    // As widen_extent, which passes over a box whose first point is not numbers.
    const bool numbers = P[0] == P[0] && P[1] == P[1] && P[2] == P[2];
    if (numbers) EXTBOX(BOX);
    lines_widened(P, PENS, numbers);
}

namespace {

// EXTPNT's widening of the picture extent.
inline void extent_point(float X, float Y, float Z) {
    PictureExtent& e = extent;
    if (e.empty) {
        e.largest = {X, Y, Z};
        e.smallest = {X, Y, Z};
        e.empty = false;
    } else {
        e.largest = {std::max(e.largest[0], X), std::max(e.largest[1], Y), std::max(e.largest[2], Z)};
        e.smallest = {std::min(e.smallest[0], X), std::min(e.smallest[1], Y), std::min(e.smallest[2], Z)};
    }
}

}  // namespace

void EXTPNT(float X, float Y, float Z) {
    extent_point(X, Y, Z);
    EXTADD(X, Y, Z);
}

void widen_picture_extent(std::span<const float> BOX) {
    PictureExtent& e = extent;
    if (e.empty) {
        extent_point(BOX[0], BOX[1], BOX[2]);
        extent_point(BOX[3], BOX[4], BOX[5]);
        return;
    }
    // extent_point of both corners, lane by lane.
    Lanes largest = load_lanes(e.largest.data()), smallest = load_lanes(e.smallest.data());
    for (const Lanes& p : {load_lanes(&BOX[0]), Lanes{BOX[3], BOX[4], BOX[5], 0.0f}}) {
        largest = max_lanes(largest, p);
        smallest = min_lanes(smallest, p);
    }
    // The largest corner's fourth real is the smallest corner's first, written again after it.
    store_lanes(e.largest.data(), largest);
    store_lanes(e.smallest.data(), smallest);
}

bool picture_extent(std::span<float> LARGEST, std::span<float> SMALLEST) {
    if (extent.empty) return false;
    std::copy(extent.largest.begin(), extent.largest.end(), LARGEST.begin());
    std::copy(extent.smallest.begin(), extent.smallest.end(), SMALLEST.begin());
    return true;
}

void clear_picture_extent() { extent = PictureExtent{}; }

// --- Clipping at a frame -------------------------------------------------------------------------

void CLIPSG(std::span<float> A, std::span<const float> B, std::span<const float> BOX, float TOL,
            std::span<float> OUT, int& ISTAT) {
    ISTAT = 0;
    const Point a{A[0], A[1], A[2]};
    const Point b{B[0], B[1], B[2]};
    std::array<int, 5> ca{};
    std::array<int, 5> cb{};
    OUTCOD(BOX, a, ca);
    OUTCOD(BOX, b, cb);
    for (std::size_t k = 0; k < 4; ++k) {
        if (ca[k] != 0 && cb[k] != 0) {
            ISTAT = -1;
            return;
        }
    }
    const auto result = [&](float from, float to) {
        const Point start = along(a, b, from);
        const Point end = along(a, b, to);
        std::copy(start.begin(), start.end(), A.begin());
        std::copy(end.begin(), end.end(), OUT.begin());
    };
    if (ca[4] != 0 && cb[4] != 0) {
        result(0.0f, 1.0f);
        return;
    }
    // Sides: outline points 1-2 (left), 3-4 (top), 5-6 (right), 7-8 (bottom).
    int crossings = 0;
    float first = 0.0f;
    for (std::size_t side = 0; side < 4; ++side) {
        const std::span<const float> p = BOX.subspan(6 * side, 3);
        const std::span<const float> q = BOX.subspan(6 * side + 3, 3);
        float t = 0.0f, u = 0.0f;
        int ierr = 0;
        QUADUV(a, b, p, q, 2, TOL, t, u, ierr);
        if (ierr != 0 || !(t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f)) continue;
        if (ca[4] != 0) {
            result(0.0f, t);
            return;
        }
        if (cb[4] != 0) {
            result(t, 1.0f);
            return;
        }
        if (crossings == 1) {
            result(std::min(first, t), std::max(first, t));
            return;
        }
        first = t;
        crossings = 1;
    }
    // No crossing strictly inside a side: an end lying exactly on the edge
    // can still join the inside (or run through it to another edge), and a
    // single crossing leaves the piece on one side of it. The piece whose
    // middle is inside is drawn; nothing when there is none.
    float from = 0.0f, to = 1.0f;
    if (crossings == 1) {
        if (inside(BOX, along(a, b, first / 2.0f))) {
            to = first;
        } else {
            from = first;
        }
    }
    if (!inside(BOX, along(a, b, (from + to) / 2.0f))) {
        ISTAT = -1;
        return;
    }
    result(from, to);
}

void OUTCOD(std::span<const float> BOX, std::span<const float> P, std::span<int> FLAGS) {
    const float left = BOX[0];
    const float right = BOX[12];
    const float bottom = BOX[19];
    const float top = BOX[7];
    FLAGS[0] = P[0] <= left ? 1 : 0;
    FLAGS[1] = P[1] <= bottom ? 1 : 0;
    FLAGS[2] = P[0] >= right ? 1 : 0;
    FLAGS[3] = P[1] >= top ? 1 : 0;
    FLAGS[4] = FLAGS[0] + FLAGS[1] + FLAGS[2] + FLAGS[3] == 0 ? 1 : 0;
}

// --- Texts and numbers at the pen positions --------------------------------------------------------

void DRWT3D(float DX, float DY, float DZ, std::string_view TEXT, int NCHAR) {
    const int nchar = std::min(NCHAR, static_cast<int>(TEXT.size()));
    if (nchar <= 0) return;
    const float h = GCRSIZ(1);
    const float w = GCRSIZ(2);
    const float u = unit_length();
    const Point offset{DX * 0.001f / u, DY * 0.001f / u, DZ * 0.001f / u};
    const int v = pen_viewport();
    if (v == 0) return;
    Viewport& vp = viewport(v, "DRWT3D");
    const std::array<float, 4> f = frame_rectangle(v);
    const Point p = vp.pen;
    if (!(f[1] < p[1] && p[1] < f[3] - h && f[0] < p[0] && p[0] < f[2] - w)) return;
    int n = nchar;
    while (n > 0 && !(p[0] < f[2] - static_cast<float>(n) * w)) --n;
    if (n == 0) return;
    LINE3(p[0] + offset[0], p[1] + offset[1], p[2] + offset[2], 0);
    CHARC(TEXT.substr(0, static_cast<std::size_t>(n)));
    vp.pen[0] = p[0] + offset[0] + static_cast<float>(n) * w;
}

std::array<float, 2> label_offset_beside(std::span<const float> TOWARD, float H) {
    const std::array<float, 2> above{0.25f * H, 0.25f * H};
    PictureState& s = picture_state();
    const auto v = static_cast<std::size_t>(s.current_viewport - 1);
    if (s.viewport_flags[v][0] == 0) return above;
    const Viewport& vp = s.viewports[v];
    Point q{};
    TRNPNT(vp.full, TOWARD, q);
    float c = q[0] - vp.pen[0], d = q[1] - vp.pen[1];
    const float length = std::hypot(c, d);
    if (!(length > 0.0f)) return above;
    c /= length;
    d /= length;
    if (c < 0.0f) {
        c = -c;
        d = -d;
    }
    if (!(c > 0.0f && d > 0.0f)) return above;
    // The corner of the text's box nearest the line is its upper left one:
    // along the line's normal (d, -c) it lies H c nearer than the pen.
    const float away = H * c + 0.5f * H;
    return {away * d, -away * c};
}

void DRWINT(int IVAL, int NDIG) {
    at_every_pen(GCRSIZ(2) * static_cast<float>(NDIG), [&] { CHARI(IVAL, NDIG); });
}

void DRWCHA(std::span<const int> CODES, int N) {
    const int n = std::min(N, static_cast<int>(CODES.size()));
    at_every_pen(GCRSIZ(2) * static_cast<float>(N), [&] {
        for (int k = 0; k < n; ++k) CHARA(CODES.subspan(static_cast<std::size_t>(k), 1), 1);
    });
}

void DRWVAL(std::span<const float> PTS, std::span<const float> VALUES, int N, float DX, float DY, float DZ,
            int NDEC, int FORMAT, float TOL) {
    if (FORMAT != 1 && FORMAT != 2) wrong_number("DRWVAL", FORMAT);
    const char letter = FORMAT == 1 ? 'E' : 'F';
    const int n = std::min({N, static_cast<int>(VALUES.size()), static_cast<int>(PTS.size() / 3)});
    if (n < 1) return;
    const auto label = [&](std::span<const float> at, float value) {
        CSCCOL(value);
        DRWL3D(at, 0);
        std::string text(kLabelWidth, ' ');
        RTXFLD(text, 1, kLabelWidth, letter, NDEC, value);
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string::npos) {
            MSGPUT("VALUE WRITTEN AS BLANKS");
            SYSERR("DRWVAL");
        }
        DRWT3D(DX, DY, DZ, std::string_view(text).substr(start), kLabelWidth - static_cast<int>(start));
    };
    bool differ = false;
    for (int k = 1; k < n && !differ; ++k)
        differ = std::fabs(VALUES[static_cast<std::size_t>(k)] - VALUES[0]) > TOL;
    if (differ) {
        for (int k = 0; k < n; ++k)
            label(PTS.subspan(3 * static_cast<std::size_t>(k), 3), VALUES[static_cast<std::size_t>(k)]);
        return;
    }
    Point mean{};
    for (int k = 0; k < n; ++k) {
        for (std::size_t c = 0; c < 3; ++c) mean[c] += PTS[3 * static_cast<std::size_t>(k) + c];
    }
    for (float& c : mean) c /= static_cast<float>(n);
    label(mean, VALUES[0]);
}

void TXTSIZ(float MM) {
    const float t = MM * 0.001f / unit_length() * text_scale_ratio();
    const float size2 = t / GRATIO(2);
    const float size1 = size2 / 1.5f;
    CSIZES(size1, size2);
    SCRSIZ(1, size1);
    SCRSIZ(2, size2);
}

void LPSIZE(int FLAG, float MM) {
    const float s = MM * 0.001f / unit_length() * text_scale_ratio();
    LPSET("AN", 90.0f);
    LPHOTD(FLAG, s, s);
}

// --- Faces and circles --------------------------------------------------------------------------------

namespace {

// The N points of a face through the current viewport's matrix M into X, Y,
// Z, the picture extent widened by them; the lift of its outline: the
// longest distance from the first point over 1000 (the square root is
// rounded monotonically, so the root of the largest square is the largest
// root, bit for bit).
// The seen points of a face, point I (from 0) as AT(I) gives it: out of three
// arrays (SeparatePoints) or out of one of x, y, z after each other (PointRun).
struct SeparatePoints {
    const std::array<float, kFacePoints>& x;
    const std::array<float, kFacePoints>& y;
    const std::array<float, kFacePoints>& z;
    Point at(std::size_t i) const { return {x[i], y[i], z[i]}; }
};

// The lift of the outline of a face of N seen points: the longest distance
// from the first point over 1000 (the square root is rounded monotonically,
// so the root of the largest square is the largest root, bit for bit).
template <typename Points>
float outline_lift(const Points& points, int n) {
    const Point p0 = points.at(0);
    float reach2 = 0.0f;
    for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
        const Point p = points.at(i);
        const Point d{p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]};
        reach2 = std::max(reach2, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    return std::sqrt(reach2) / 1000.0f;
}

float seen_face(std::span<const float> PTS, int n, const Matrix4& M, std::array<float, kFacePoints>& x,
                std::array<float, kFacePoints>& y, std::array<float, kFacePoints>& z) {
    const bool widened = widen_extent(PTS, static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const float px = PTS[3 * i], py = PTS[3 * i + 1], pz = PTS[3 * i + 2];
        if (!widened) EXTPNT(px, py, pz);
        x[i] = transformed_coordinate(M, 1, px, py, pz);
        y[i] = transformed_coordinate(M, 2, px, py, pz);
        z[i] = transformed_coordinate(M, 3, px, py, pz);
    }
    return outline_lift(SeparatePoints{x, y, z}, n);
}

// The step between the points the outline of a face of N points goes
// through: every second one with mid-side points (of 5 points and more).
int outline_step(bool mid_sides, int n) { return mid_sides && n >= 5 ? 2 : 1; }

}  // namespace

namespace {

// Whether the face of four points seen at X, Y, Z lies in one plane: the
// fourth point is off the plane of the first three by at most a
// hundred-thousandth of the face's size, or by what rounding leaves of the
// points seen (a few millionths of their coordinates: the faces of a fine
// mesh are small beside them), and those three span a plane.
bool flat_quadrilateral(const std::array<float, kFacePoints>& x, const std::array<float, kFacePoints>& y,
                        const std::array<float, kFacePoints>& z) {
    const auto from_first = [&](std::size_t i) {
        return std::array<double, 3>{static_cast<double>(x[i]) - x[0], static_cast<double>(y[i]) - y[0],
                                     static_cast<double>(z[i]) - z[0]};
    };
    const std::array<double, 3> a = from_first(1), b = from_first(2), d = from_first(3);
    const std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    const double normal2 = dot(n, n);
    const double size = std::sqrt(std::max({dot(a, a), dot(b, b), dot(d, d)}));
    double reach = 0.0;
    for (std::size_t i = 0; i < 4; ++i)
        reach = std::max({reach, static_cast<double>(std::fabs(x[i])), static_cast<double>(std::fabs(y[i])),
                          static_cast<double>(std::fabs(z[i]))});
    const double off = dot(n, d);
    constexpr double kFlat = 1.0e-5, kRounding = 4.0e-6;
    const double allowed = kFlat * size + kRounding * reach;
    return normal2 > 0.0 && off * off <= allowed * allowed * normal2;
}

// DRAWPL's fill and outline of the face of N points seen at X, Y, Z (N as
// DRAWPL takes it, for its message) with the outline lifted by LIFT.
void fill_and_outline(const std::array<float, kFacePoints>& x, const std::array<float, kFacePoints>& y,
                      const std::array<float, kFacePoints>& z, float lift, int N, int MODE, int FILLCOL, int LINECOL,
                      int LSTYLE, int FILLSTYLE) {
    const int n = N == 9 ? kFacePoints : N;
    const int fill = MODE / 2;
    const bool mid_sides = MODE % 2 != 0;
    if (fill != 0) {
        if (FILLCOL != 0) SETCOL(FILLCOL);
        // Filled for hidden lines (FILL 2), a face goes to the hidden-line
        // store as planar pieces: triangles, or the whole face where it is
        // a flat quadrilateral, which hides what its two triangles would.
        if (fill == 1 || n == 3 || (n == 4 && flat_quadrilateral(x, y, z))) {
            POLY3(x, y, z, n, FILLSTYLE);
        } else {
            using Triangle = std::array<int, 3>;
            static constexpr std::array<Triangle, 2> kFour{{{1, 2, 3}, {1, 3, 4}}};
            static constexpr std::array<Triangle, 1> kSixCorners{{{1, 3, 5}}};
            static constexpr std::array<Triangle, 4> kSix{{{1, 2, 6}, {2, 4, 6}, {2, 3, 4}, {4, 5, 6}}};
            static constexpr std::array<Triangle, 2> kEightCorners{{{1, 3, 5}, {1, 5, 7}}};
            static constexpr std::array<Triangle, 6> kEight{
                {{1, 2, 8}, {2, 6, 8}, {2, 3, 4}, {2, 4, 6}, {4, 5, 6}, {6, 7, 8}}};
            std::span<const Triangle> triangles;
            if (n == 4) {
                triangles = kFour;
            } else if (n == 6) {
                triangles = mid_sides ? std::span<const Triangle>(kSixCorners) : std::span<const Triangle>(kSix);
            } else if (n == 8) {
                triangles = mid_sides ? std::span<const Triangle>(kEightCorners) : std::span<const Triangle>(kEight);
            } else {
                wrong_number("DRAWPL", N);
            }
            for (const Triangle& t : triangles) {
                std::array<float, 3> tx{}, ty{}, tz{};
                for (std::size_t c = 0; c < 3; ++c) {
                    const std::size_t i = static_cast<std::size_t>(t[c] - 1);
                    tx[c] = x[i];
                    ty[c] = y[i];
                    tz[c] = z[i];
                }
                POLY3(tx, ty, tz, 3, FILLSTYLE);
            }
        }
    }
    SETCOL(LINECOL);
    std::array<float, 3 * (kFacePoints + 1)> outline;
    std::array<int, kFacePoints + 1> pens;
    const std::size_t m =
        face_outline_run(SeparatePoints{x, y, z}, n, outline_step(mid_sides, n), lift, LSTYLE, outline, pens);
    line3_run(std::span<const float>(outline).first(3 * m), std::span<const int>(pens).first(m));
}

}  // namespace

void DRAWPL(std::span<const float> PTS, int N, int MODE, int FILLCOL, int LINECOL, int LSTYLE, int FILLSTYLE) {
    PictureState& s = picture_state();
    // The current viewport is always one of the viewports: its flags and
    // matrix are read in place.
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    // The middle point of a 9-point face is neither filled nor outlined.
    const int n = N == 9 ? kFacePoints : N;
    if (s.viewport_flags[v][0] != 0 && n >= 1) {
        if (n > kFacePoints || PTS.size() < 3 * static_cast<std::size_t>(n)) wrong_number("DRAWPL", N);
        CLICTL(1);
        std::array<float, kFacePoints> x{}, y{}, z{};
        const float lift = seen_face(PTS, n, s.viewports[v].full, x, y, z);
        fill_and_outline(x, y, z, lift, N, MODE, FILLCOL, LINECOL, LSTYLE, FILLSTYLE);
    }
    if (s.zoom_path == 0) CLICTL(0);
}

void hide_behind_face(std::span<const float> PTS, int N) {
    PictureState& s = picture_state();
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    if (s.viewport_flags[v][0] != 0 && N >= 3 && N <= kFacePoints && PTS.size() >= 3 * static_cast<std::size_t>(N)) {
        CLICTL(1);
        std::array<float, kFacePoints> x{}, y{}, z{};
        seen_face(PTS, N, s.viewports[v].full, x, y, z);
        constexpr int kHollow = 2;
        POLY3(x, y, z, N, kHollow);
    }
    if (s.zoom_path == 0) CLICTL(0);
}

void draw_seen_face(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int FILLCOL, int LINECOL,
                    int LSTYLE, int FILLSTYLE) {
    CLICTL(1);
    // As widen_extent widens the extent by the face's points.
    if (!BOX.empty()) EXTBOX(BOX);
    std::array<float, kFacePoints> x{}, y{}, z{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        x[i] = SEEN[3 * i];
        y[i] = SEEN[3 * i + 1];
        z[i] = SEEN[3 * i + 2];
    }
    const float lift = outline_lift(SeparatePoints{x, y, z}, N);
    fill_and_outline(x, y, z, lift, N, MODE, FILLCOL, LINECOL, LSTYLE, FILLSTYLE);
    if (picture_state().zoom_path == 0) CLICTL(0);
}

bool gather_face_outline(std::span<const float> PTS, int N, int MODE, int LINECOL, int LSTYLE, FacePicture& FACE) {
    if (MODE / 2 != 0) return false;
    PictureState& s = picture_state();
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    const int n = N == 9 ? kFacePoints : N;
    FACE.outlined = s.viewport_flags[v][0] != 0 && n >= 1;
    if (FACE.outlined) {
        if (n > kFacePoints || PTS.size() < 3 * static_cast<std::size_t>(n)) wrong_number("DRAWPL", N);
        if (!allocated_index(LINECOL, FACE.outline_colour)) return false;
        std::array<float, kFacePoints> x, y, z;
        const float lift = seen_face(PTS, n, s.viewports[v].full, x, y, z);
        FACE.count = static_cast<int>(face_outline_run(SeparatePoints{x, y, z}, n, outline_step(MODE % 2 != 0, n), lift,
                                                       LSTYLE, FACE.xyz, FACE.pens));
    }
    FACE.clipping_off = s.zoom_path == 0;
    return true;
}

const Matrix4* face_view_matrix() {
    const PictureState& s = picture_state();
    const std::size_t v = static_cast<std::size_t>(s.current_viewport - 1);
    return s.viewport_flags[v][0] != 0 ? &s.viewports[v].full : nullptr;
}

const Matrix4& depth_view_matrix() {
    // The current viewport is always one of the viewports.
    const PictureState& s = picture_state();
    return s.viewports[static_cast<std::size_t>(s.current_viewport - 1)].view;
}

void see_face_point(const Matrix4& M, std::span<const float> P, std::span<float> Q) {
    Q[0] = transformed_coordinate(M, 1, P[0], P[1], P[2]);
    Q[1] = transformed_coordinate(M, 2, P[0], P[1], P[2]);
    Q[2] = transformed_coordinate(M, 3, P[0], P[1], P[2]);
}

void gather_seen_face_outline(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int LSTYLE,
                              int OUTLINE_COLOUR, FacePicture& FACE) {
    // As widen_extent widens the extent by the face's points.
    if (!BOX.empty()) EXTBOX(BOX);
    FACE.outlined = true;
    FACE.outline_colour = OUTLINE_COLOUR;
    FACE.face_points = SEEN.first(3 * static_cast<std::size_t>(N));
    FACE.step = outline_step(MODE % 2 != 0, N);
    FACE.lift = outline_lift(PointRun{SEEN}, N);
    FACE.line_kind = LSTYLE;
    FACE.clipping_off = picture_state().zoom_path == 0;
}

bool gather_seen_face(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int FILLCOL,
                      int LINECOL, int LSTYLE, int FILLSTYLE, FacePicture& FACE) {
    const int fill = MODE / 2;
    if (fill == 0 || (fill != 1 && N != 3) || N < 3 || N > kFacePoints) return false;
    if (FILLCOL != 0 && !allocated_index(FILLCOL, FACE.fill_colour)) return false;
    if (FILLCOL == 0) FACE.fill_colour = -1;
    int outline = 0;
    if (!allocated_index(LINECOL, outline)) return false;
    FACE.filled = true;
    FACE.fill_code = FILLSTYLE;
    FACE.fill_count = N;
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        FACE.fill_x[i] = SEEN[3 * i];
        FACE.fill_y[i] = SEEN[3 * i + 1];
        FACE.fill_z[i] = SEEN[3 * i + 2];
    }
    gather_seen_face_outline(SEEN, BOX, N, MODE, LSTYLE, outline, FACE);
    return true;
}

void DRWC3D(std::span<const float> P, std::span<const float> Q, float R, int K) {
    const int v = picture_state().current_viewport;
    if (!active(v)) return;
    const Viewport& vp = viewport(v, "DRWC3D");
    Point p{};
    Point q{};
    TRNPNT(vp.full, P, p);
    TRNPNT(vp.full, Q, q);
    CIRD3(p[0], p[1], p[2], q[0], q[1], q[2], R, K);
}

}  // namespace vantel
