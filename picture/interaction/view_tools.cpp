// Rotation and pan with the mouse over the model's extent box, and the
// command lines of coordinates that a drag or a drawn polygon gives.
#include "picture/interaction/view_tools.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/zoom.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/input_event.h"
#include "picture/interaction/panel_drawing.h"
#include "support/fixed_texts.h"
#include "support/mathlib.h"
#include "support/text.h"

namespace vantel {

namespace {

using Point = std::array<float, 3>;

constexpr int kScreenLocator = 211;
constexpr int kWaitIndicator = 911;
// Degrees of rotation per window unit of pointer motion.
constexpr float kDegreesPerUnit = 440.0f;
constexpr int kBoxColour = 19;
constexpr int kClearColour = 21;
// The colours of the box edges along x, y and z from its first corner.
constexpr std::array<int, 3> kAxisColours{8, 14, 17};
constexpr int kMostPolygonCorners = 20;
// Fields of a coordinate line: three of 20 columns, each value in at most 18.
constexpr std::size_t kFieldWidth = 20;
constexpr int kValueWidth = 18;
constexpr int kSignificantDigits = 4;

void echo(int tool, std::initializer_list<int> items) {
    const std::vector<int> ints(items);
    ECHTOL(tool, ints, static_cast<int>(ints.size()), {}, 0);
}

// --- Positions and model points --------------------------------------------------------------

// Viewport V's full transformation turned back: picture units to model space.
// Empty when it cannot be inverted (a view of scale 0).
std::optional<Matrix4> inverse_view(int v) {
    Matrix4 full{};
    viewport_transformation(v, full);
    Matrix4 inverse{};
    std::array<float, 24> work{};
    std::array<int, 4> pivots{};
    int ierr = 0;
    MATINV(full, 4, inverse, work, pivots, ierr);
    if (ierr != 0) return std::nullopt;
    return inverse;
}

// The first active viewport whose frame holds picture position (X, Y), 0 none.
int viewport_holding(float x, float y) {
    const std::array<float, 2> p{x, y};
    int v = 0;
    int same = 0;
    std::array<float, 2> place{};
    std::array<float, 2> same_place{};
    VPTHIT(p, p, v, place, same, same_place);
    return v;
}

// The first active viewport holding picture position (X, Y), with the
// inverse of its full transformation; empty when there is none.
struct PositionView {
    int viewport = 0;
    Matrix4 inverse{};
};
std::optional<PositionView> view_at(float x, float y) {
    const int v = viewport_holding(x, y);
    if (v == 0) return std::nullopt;
    const std::optional<Matrix4> inverse = inverse_view(v);
    if (!inverse) return std::nullopt;
    return PositionView{v, *inverse};
}

// The model point shown at picture position (X, Y), at depth 0.
Point model_point(const Matrix4& inverse, float x, float y) {
    const Point at{x, y, 0.0f};
    Point p{};
    TRNPNT(inverse, at, p);
    return p;
}

Point plus(const Point& a, const Point& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The unit view direction of viewport V times the length of P. At the
// projection of the model's origin P has no length, and the two points of the
// eye ray would coincide (a reader takes such a ray for no drag at all):
// there the ray takes the model length of VIWLEN instead, or 1 without one.
Point view_ray(int v, const Point& p) {
    Point direction{};
    GETVDR(v, direction);
    VUNITN(direction, 3, direction);
    float length = VLENGN(3, p);
    const float window = VIWLEN();
    if (!(length > window / 1000.0f)) length = window > 0.0f ? window : 1.0f;
    Point d{};
    VSCALE(direction, length, 3, d);
    return d;
}

// --- Coordinate lines -----------------------------------------------------------------------------

// A line of LEN characters holding VALUES in fields of 20 columns.
std::string coordinate_line(std::span<const float> values, int len) {
    std::string line(static_cast<std::size_t>(std::max(len, 0)), ' ');
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::string text(kValueWidth, ' ');
        int length = 0;
        REAFMT(values[k], "L", "Pretty", kSignificantDigits, text, kValueWidth, length);
        put_text(line, k * kFieldWidth + 1, text);
    }
    return line;
}

std::string point_line(const Point& p, int len) { return coordinate_line(p, len); }

// --- Rotation and pan -----------------------------------------------------------------------------

// Waits, without a time limit, for the next event of the screen's input tool
// with the window's close reported; false when none came or the window was
// closed (the close is noted for the event loop).
bool next_event(InputEvent& e) {
    echo(kWaitIndicator, {1});
    echo(kScreenLocator, {11, 1});
    const std::array<int, 2> tools{kScreenLocator, -1};
    const int fired = INWAIT(-1.0f, tools, e.ints, kEventInts, e.reals, kEventReals);
    echo(kWaitIndicator, {0});
    echo(kScreenLocator, {11, 0});
    if (fired <= 0) return false;
    READWI(e.window);
    if (e.kind() == kEventClosed) {
        note_window_closed();
        return false;
    }
    return true;
}

bool is_button(const InputEvent& e, int state) { return e.kind() == kEventButton && e.state() == state; }

// The drawing window current, its whole surface the library's window.
WindowSurface drawing_window() { return fit_device_window(kDrawingWindow, false); }

// The extent box in its colour, and the axes.
void draw_extent_box() {
    std::array<float, 6> a{};
    GETEXB(a[0], a[1], a[2], a[3], a[4], a[5]);
    DRWEXB(a[0], a[3], a[1], a[4], a[2], a[5], kBoxColour);
    DRWAXS();
}

// The drawing window cleared, then the box and the axes in the changed view.
void redraw_extent_box() {
    const WindowSurface s = drawing_window();
    const std::array<float, 4> x{0.0f, s.width, s.width, 0.0f};
    const std::array<float, 4> y{0.0f, 0.0f, s.height, s.height};
    BGNPIC(1);
    SETCOL(kClearColour);
    POLY(x, y, 4, 1);
    ENDPIC();
    draw_extent_box();
}

// The common course of the rotation and the pan: the box and axes, the wait
// for a button to go down in the drawing window, then MOVED(x0, y0, x, y)
// for each pointer motion there until a button comes up.
template <typename Moved>
void follow_pointer(Moved moved) {
    drawing_window();
    draw_extent_box();
    echo(kScreenLocator, {31, 1});
    echo(kScreenLocator, {5});
    InputEvent e;
    for (;;) {
        if (!next_event(e)) return;
        if (e.window != kDrawingWindow) {
            if (e.kind() != kEventMotion) return;
            continue;
        }
        if (is_button(e, 1)) break;
    }
    float x = e.x();
    float y = e.y();
    for (;;) {
        if (!next_event(e)) return;
        if (is_button(e, 0)) return;
        if (e.window != kDrawingWindow) {
            if (e.kind() != kEventMotion) return;
            continue;
        }
        if (e.kind() != kEventMotion) continue;
        const float x0 = x;
        const float y0 = y;
        x = e.x();
        y = e.y();
        moved(x0, y0, x, y);
        redraw_extent_box();
    }
}

}  // namespace

// --- Rotation and pan -------------------------------------------------------------------------

void ROTINT() {
    int v = 1;
    GETCVP(v);
    follow_pointer([v](float x0, float y0, float x, float y) {
        std::array<float, 9> r{};
        float angle = (y0 - y) * kDegreesPerUnit;
        ROTMAT(1, angle, r);
        ROTVEW(v, r, 0);
        angle = (x - x0) * kDegreesPerUnit;
        ROTMAT(2, angle, r);
        ROTVEW(v, r, 0);
    });
}

void PANINT() {
    follow_pointer([](float x0, float y0, float x, float y) {
        const int v = viewport_holding(x0, y0);
        if (v == 0 || viewport_holding(x, y) != v) return;
        // The view's centre moves against the motion, so that the pan lasts
        // through every later building of the transformation (a rotation,
        // a new eye direction, a zoom): the screen axes are the first two
        // rows of the view's rotation.
        Viewport& vp = viewport(v, "PANINT");
        if (!(vp.scale != 0.0f)) return;
        const float dx = (x - x0) / vp.scale, dy = (y - y0) / vp.scale;
        for (int j = 1; j <= 3; ++j)
            vp.centre[static_cast<std::size_t>(j - 1)] -= vp.view[at(1, j)] * dx + vp.view[at(2, j)] * dy;
        VWTRAN(v);
    });
}

// --- Coordinate input ----------------------------------------------------------------------------

int DRGLIN(std::span<const float, 4> R, std::span<std::string> LINES, int LEN) {
    const int count = pick_hint(3) != 0 ? 4 : 3;
    if (static_cast<int>(LINES.size()) < count) return 0;
    // The release point is taken through the press point's viewport.
    const std::optional<PositionView> view = view_at(R[2], R[3]);
    if (!view) return 0;
    const Point p = model_point(view->inverse, R[2], R[3]);
    const Point q = model_point(view->inverse, R[0], R[1]);
    LINES[0] = point_line(p, LEN);
    LINES[1] = point_line(plus(p, view_ray(view->viewport, p)), LEN);
    LINES[2] = point_line(minus(q, p), LEN);
    if (count == 4) {
        const std::array<float, 1> resolution{VIWLEN() / 1000.0f};
        LINES[3] = coordinate_line(resolution, LEN);
    }
    return count;
}

void POLLIN(std::span<const float> X, std::span<const float> Y, int N, std::span<std::string> LINES, int LEN,
            int& IERR) {
    IERR = 1;
    if (N < 3 || N > kMostPolygonCorners) return;
    const std::size_t n = static_cast<std::size_t>(N);
    if (X.size() < n || Y.size() < n || LINES.size() < n + 2) return;
    // The corners are taken last corner first.
    const auto corner = [&](std::size_t i) { return std::array<float, 2>{X[n - 1 - i], Y[n - 1 - i]}; };
    // Relative place of (x, y) in frame K.
    const auto place = [](int k, const std::array<float, 2>& c) {
        std::array<float, 4> f{};
        FRMRCT(k, f);
        return std::array<float, 2>{(c[0] - f[0]) / (f[1] - f[0]), (c[1] - f[2]) / (f[3] - f[2])};
    };
    int v = 0;
    for (int k = 1; k <= NUMVPT() && v == 0; ++k) {
        if (VPTFLG(k, 1) == 0) continue;
        const std::array<float, 2> uw = place(k, corner(0));
        if (uw[0] >= 0.0f && uw[0] < 1.0f && uw[1] >= 0.0f && uw[1] < 1.0f) v = k;
    }
    if (v == 0) return;
    for (std::size_t i = 1; i < n; ++i) {
        const std::array<float, 2> uw = place(v, corner(i));
        if (uw[0] < 0.0f || uw[0] > 1.0f || uw[1] < 0.0f || uw[1] > 1.0f) return;
    }
    const std::optional<Matrix4> inverse = inverse_view(v);
    if (!inverse) return;
    std::vector<Point> p(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::array<float, 2> c = corner(i);
        p[i] = model_point(*inverse, c[0], c[1]);
    }
    IERR = 0;
    std::string count(kFieldWidth, ' ');
    int length = 0;
    INTTXT(N, "L", count, static_cast<int>(kFieldWidth), length);
    LINES[0] = padded(count, static_cast<std::size_t>(std::max(LEN, 0)));
    LINES[1] = point_line(p[0], LEN);
    LINES[2] = point_line(plus(p[0], view_ray(v, p[0])), LEN);
    for (std::size_t i = 0; i + 1 < n; ++i) LINES[i + 3] = point_line(minus(p[i + 1], p[i]), LEN);
}

float VIWLEN() {
    float w = 0.0f, h = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
    DWIDAT(w, h, metres, step_x, step_y);
    if (!(metres > 0.0f)) return 0.0f;
    std::array<float, 2> a{};
    std::array<float, 2> b{};
    float z = 0.0f;
    NDCWIN(0.5f, 0.5f, 0.0f, a[0], a[1], z);
    NDCWIN(0.5f + w * 0.01f / metres, 0.5f, 0.0f, b[0], b[1], z);
    const std::optional<PositionView> view = view_at(a[0], a[1]);
    if (!view) return 0.0f;
    return VDISTN(3, model_point(view->inverse, a[0], a[1]), model_point(view->inverse, b[0], b[1])) / 0.01f;
}

// --- Extent box -------------------------------------------------------------------------------

void GETEXB(float& A1, float& A2, float& A3, float& A4, float& A5, float& A6) {
    Point largest{};
    Point smallest{};
    if (!picture_extent(largest, smallest)) largest = smallest = Point{};
    A1 = smallest[0];
    A2 = smallest[1];
    A3 = smallest[2];
    A4 = largest[0];
    A5 = largest[1];
    A6 = largest[2];
}

void DRWEXB(float X1, float X2, float Y1, float Y2, float Z1, float Z2, int COLOUR) {
    const std::array<std::array<float, 2>, 3> bounds{{{X1, X2}, {Y1, Y2}, {Z1, Z2}}};
    Point direction{};
    GETVDR(1, direction);
    // Corners by their choice of bound on each axis: bit k set takes the second.
    int hidden = 0;
    for (int k = 0; k < 3; ++k) {
        if (!(direction[static_cast<std::size_t>(k)] > 0.0f)) hidden |= 1 << k;
    }
    const auto corner = [&](int bits) {
        Point c{};
        for (std::size_t k = 0; k < 3; ++k) c[k] = bounds[k][(bits >> k) & 1];
        return c;
    };
    BGNPIC(1);
    // Each edge runs along axis k from a corner whose bit k is clear.
    for (int bits = 0; bits < 8; ++bits) {
        for (int k = 0; k < 3; ++k) {
            if ((bits >> k) & 1) continue;
            const int end = bits | (1 << k);
            if (bits == hidden || end == hidden) continue;
            SETCOL(bits == 0 ? kAxisColours[static_cast<std::size_t>(k)] : COLOUR);
            DRWL3D(corner(bits), 0);
            DRWL3D(corner(end), 1);
        }
    }
    ENDPIC();
}

}  // namespace vantel
