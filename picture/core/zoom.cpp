// Windows and scales of the viewports, the zoom by two positions, the zoom
// path and the rotation of the views.
#include "picture/core/zoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/startup.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/draw3d.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/core/plot_page.h"
#include "support/fixed_texts.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr std::array<int, 3> kTwins{1, 3, 7};
constexpr int kScreenType = 72;
constexpr int kDrawingWindow = 3;
// The locator tool of the screen, the tool of the other displays, and the
// screen's cursor tool.
constexpr int kScreenLocator = 211;
constexpr int kLocator = 201;
constexpr int kCursorTool = 901;

bool is_twin(int v) { return std::find(kTwins.begin(), kTwins.end(), v) != kTwins.end(); }

// The smaller side of frame K.
float smaller_side(int k) {
    const Frame& f = frame(k, "SCLTRN");
    return std::min(f[3] - f[0], f[4] - f[1]);
}

[[noreturn]] void zero_window(const char* routine) {
    PICMSG(-1001);
    SYSERR(routine);
}

int device_type() { return IGDEV() % 100; }

// The tool list the interactive input waits on: the screen's locator on the
// screen, the plain locator on any other display.
std::array<int, 2> tool_list() { return {device_type() == kScreenType ? kScreenLocator : kLocator, -1}; }

void echo(int tool, std::initializer_list<int> items) {
    const std::vector<int> ints(items);
    ECHTOL(tool, ints, static_cast<int>(ints.size()), {}, 0);
}

// Input from the device windows of the graphics window: only the drawing
// window (ON 0), or every window again (ON 1).
void window_input(int ON) {
    const PictureState& p = picture_state();
    for (int w = 1; w <= p.window_definition_count && w <= kDeviceWindowDefinitions; ++w) {
        if (w == kDrawingWindow) continue;
        if (w > 1 && p.window_definitions[static_cast<std::size_t>(w - 1)].defined != 1) continue;
        INPDWI(w, ON);
    }
    if (ON != 0) INPDWI(kDrawingWindow, 1);
}

// Waits without a time limit for the next input of the tool list, its
// position into P; false when none came.
bool next_input(std::span<float> P) {
    const std::array<int, 2> tools = tool_list();
    std::array<int, 1> none{};
    std::array<float, 2> position{P[0], P[1]};
    if (INWAIT(-1.0f, tools, none, 0, position, 2) <= 0) return false;
    P[0] = position[0];
    P[1] = position[1];
    return true;
}

// The steps of ZOOMIN and ZOOMOT once F is known: every viewport zoomed with
// V is moved so that place M of its frame comes to its centre, magnified by F.
void zoom_by(float F, int V, std::span<const float> M) {
    std::vector<int> targets{V};
    if (is_twin(V)) targets.assign(kTwins.begin(), kTwins.end());
    for (int v : targets) {
        Viewport& vp = viewport(v, "ZOOMIN");
        const Frame& f = frame(v, "ZOOMIN");
        vp.scale *= F;
        vp.full[at(1, 4)] -= f[0] + (f[3] - f[0]) * M[0];
        vp.full[at(2, 4)] -= f[1] + (f[4] - f[1]) * M[1];
        MATSCL(F, vp.full, 4, vp.full);
        vp.full[at(1, 4)] += (f[0] + f[3]) / 2.0f;
        vp.full[at(2, 4)] += (f[1] + f[4]) / 2.0f;
    }
}

// Reads the four coordinates of the two positions through the command
// input; false when the command was abandoned.
bool read_positions(std::span<float> P, std::span<float> Q) {
    constexpr std::array<const char*, 4> kPrompts{
        "X coordinate of first position", "Y coordinate of first position", "X coordinate of second position",
        "Y coordinate of second position"};
    std::array<float*, 4> values{&P[0], &P[1], &Q[0], &Q[1]};
    for (std::size_t k = 0; k < 4; ++k) {
        NXTREA(*values[k], 0.0f, kPrompts[k]);
        if (CMDABT() != 0) return false;
    }
    return true;
}

// Adds the coordinate as if typed on the input line.
void type_coordinate(float value) {
    std::string text(24, ' ');
    int length = 0;
    REAFMT(value, "R", "P", 0, text, 24, length);
    INSINP(text);
}

}  // namespace

// --- Windows and scales ---------------------------------------------------------------------------

void SCLTRN(float SIZE, std::span<const float> CENTRE, int V) {
    PictureState& p = picture_state();
    Viewport& vp = viewport(V, "SCLTRN");
    Viewport& first = viewport(1, "SCLTRN");
    if (V == 1) {
        if (p.reset_unclipped != 0) {
            for (int t : kTwins) viewport(t, "SCLTRN").unclipped = 1;
            p.reset_unclipped = 0;
        }
        for (std::size_t i = 0; i < 3; ++i) vp.centre[i] = CENTRE[i];
        vp.size = SIZE;
        if (vp.unclipped != 0) CMPSCL(smaller_side(1), 1);
    } else {
        if (!(first.size > 0.0f)) zero_window("SCLTRN");
        if (vp.unclipped != 0) vp.scale = smaller_side(V) / first.size;
        vp.centre = first.centre;
        vp.size = first.size;
    }
    VWTRAN(V);
}

void CMPSCL(float M, int V) {
    Viewport& vp = viewport(V, "CMPSCL");
    if (!(vp.size > 0.0f)) zero_window("CMPSCL");
    vp.scale = M / vp.size;
    SETUNL();
}

void GETSCL(int V, float& S) { S = viewport(V, "GETSCL").scale; }

void FITALL() {
    std::array<float, 3> largest{};
    std::array<float, 3> smallest{};
    if (!picture_extent(largest, smallest)) return;
    std::array<float, 3> centre{};
    float d2 = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        centre[i] = (largest[i] + smallest[i]) / 2.0f;
        const float d = largest[i] - smallest[i];
        d2 += d * d;
    }
    const float size = 1.1f * std::sqrt(d2);
    if (!(size > 0.0f)) return;
    for (int v = 1; v <= NUMVPT(); ++v) {
        PUTUCF(v, 1);
        SCLTRN(size, centre, v);
        PUTUCF(v, 0);
    }
    PUTASC(0);
}

void scale_twins(float R) {
    for (int t : kTwins) {
        Viewport& vp = viewport(t, "SGRSCL");
        vp.scale *= R;
        vp.unclipped = 0;
        VWTRAN(t);
    }
    picture_state().reset_unclipped = 1;
}

// --- Zoom by two positions -------------------------------------------------------------------------

void ZOOM2P(int MODE, int& ISTAT) {
    // 1. A display to zoom in.
    if (ANYOPN() == 0) {
        PICMSG(-1011);
        MSGUSE(3);
        ISTAT = -4;
        return;  // no device: no window's input was taken away
    }
    // Positions are shown on the screen only when the pictures go there; on
    // another device (the dummy device) they are typed, as in line mode.
    const bool interactive = PICKON() != 0 && device_type() == kScreenType;
    const bool asks = MODE == 1 || MODE == 2;
    // 2.
    std::array<float, 2> saved{};
    GETTLP(saved);
    if (interactive) window_input(0);
    const auto finish = [&] {
        if (interactive) window_input(1);
    };
    // 3. The two positions.
    ISTAT = 0;
    std::array<float, 2> p1{};
    std::array<float, 2> p2{};
    if (!asks || (INPPRI() != 0 && interactive)) {
        echo(kScreenLocator, {31, 0});
        echo(kCursorTool, {kDrawingWindow, 2});
        const bool read = RDPOS(p1, p2);
        if (read && asks) {
            for (float c : {p1[0], p1[1], p2[0], p2[1]}) type_coordinate(c);
        }
        echo(kCursorTool, {kDrawingWindow, 5});
        if (!read) {
            finish();
            return;
        }
    } else if (!read_positions(p1, p2)) {
        finish();
        return;
    }
    // 4. Both in one viewport.
    int v1 = 0;
    int v2 = 0;
    std::array<float, 2> r1{};
    std::array<float, 2> r2{};
    VPTHIT(p1, p2, v1, r1, v2, r2);
    if (v1 == 0 || v2 == 0 || v1 != v2) {
        const bool outside = v1 == 0 || v2 == 0;
        ISTAT = outside ? -1 : -2;
        PUTTLP(saved, 0);
        PICMSG(outside ? -1010 : -1005);
        MSGUSE(3);
        if (asks) NEWTRY(2);
        finish();
        return;
    }
    // 5.
    float dx = 0.0f;
    float dy = 0.0f;
    ZMSIZE(p1, p2, dx, dy, ISTAT);
    if (ISTAT != 0) {
        if (asks) NEWTRY(2);
        finish();
        return;
    }
    // 6.
    const std::array<float, 2> m{(r1[0] + r2[0]) / 2.0f, (r1[1] + r2[1]) / 2.0f};
    if (MODE == 1 || MODE == 3) {
        ZOOMIN(dx, dy, v1, m);
    } else {
        ZOOMOT(dx, dy, v1, m);
    }
    // 7. The zoomed viewports are clipped until the next automatic scaling.
    if (is_twin(v1)) {
        for (int t : kTwins) PUTUCF(t, 0);
    } else {
        PUTUCF(v1, 0);
    }
    PUTRSF(1);
    // 8.
    finish();
}

bool RDPOS(std::span<float> P, std::span<float> Q) {
    if (device_type() == kScreenType) {
        float r1 = 0.0f, r2 = 0.0f, r4 = 0.0f, r5 = 0.0f, r7 = 0.0f;
        DWIDAT(r1, r2, r4, r5, r7);
        std::array<float, 4> data{};
        for (;;) {
            echo(kScreenLocator, {8});
            // The locator request, waited for here so that a display without
            // an event to give ends the reading.
            std::array<int, 1> none{};
            std::array<float, 2> q{Q[0], Q[1]};
            const bool fired = INWAIT(-1.0f, std::array<int, 2>{kScreenLocator, -1}, none, 0, q, 2) > 0;
            if (fired) {
                Q[0] = q[0];
                Q[1] = q[1];
                REATOL(kScreenLocator, none, 0, data, 4);
            }
            echo(kScreenLocator, {0});
            if (!fired) return false;
            if (PICKON() == 0) break;
            int window = 0;
            READWI(window);
            if (window == kDrawingWindow) break;
        }
        P[0] = data[2];
        P[1] = data[3];
        if (std::fabs(P[0] - Q[0]) > 2.0f * r5 || std::fabs(P[1] - Q[1]) > 2.0f * r7) return true;
    } else if (!next_input(P)) {
        return false;
    }
    // A click without a drag, or the first input on another display: a
    // cross-hair through it, and the second position from the next input.
    BGNPIC(1);
    BGNTRN();
    IDEN();
    LINE(P[0], 0.0f, 0);
    LINE(P[0], 1.0f, 4);
    LINE(0.0f, P[1], 0);
    LINE(1.0f, P[1], 4);
    ENDTRN();
    ENDPIC();
    return next_input(Q);
}

void VPTHIT(std::span<const float> P1, std::span<const float> P2, int& V1, std::span<float> R1, int& V2,
            std::span<float> R2) {
    const auto hit = [](std::span<const float> p, int& v, std::span<float> r) {
        v = 0;
        for (int k = 1; k <= NUMVPT(); ++k) {
            if (VPTFLG(k, 1) == 0) continue;
            const Frame& f = frame(k, "VPTHIT");
            if (p[0] < f[0] || p[0] > f[3] || p[1] < f[1] || p[1] > f[4]) continue;
            v = k;
            r[0] = (p[0] - f[0]) / (f[3] - f[0]);
            r[1] = (p[1] - f[1]) / (f[4] - f[1]);
            return;
        }
    };
    hit(P1, V1, R1);
    hit(P2, V2, R2);
}

void ZMSIZE(std::span<const float> P1, std::span<const float> P2, float& DX, float& DY, int& ISTAT) {
    DX = std::fabs(P2[0] - P1[0]);
    DY = std::fabs(P2[1] - P1[1]);
    const float tolerance = picture_tolerance();
    if (DX <= tolerance && DY <= tolerance) {
        PICMSG(-1006);
        MSGUSE(2);
        ISTAT = -3;
        return;
    }
    DX = DY = std::max(DX, DY);
}

void ZOOMIN(float DX, float DY, int V, std::span<const float> M) {
    const Frame& f = frame(V, "ZOOMIN");
    zoom_by(std::min((f[3] - f[0]) / DX, (f[4] - f[1]) / DY), V, M);
}

void ZOOMOT(float DX, float DY, int V, std::span<const float> M) {
    const Frame& f = frame(V, "ZOOMOT");
    zoom_by(std::max(DX / (f[3] - f[0]), DY / (f[4] - f[1])), V, M);
}

// --- Zoom path --------------------------------------------------------------------------------------

namespace {

// A zoom path holds one base-5 digit a level, 13 levels the most an int
// keeps (a 14th would overflow it): a path at or above 5^12 has 13 levels.
constexpr int kDeepestPath = 244140625;

}  // namespace

void ZOMQUA(int RESET, int ZOOMIN, int& NOMORE) {
    int& path = picture_state().zoom_path;
    NOMORE = 0;
    if (RESET != 0) {
        path = 0;
    } else if (ZOOMIN != 0) {
        // At the deepest level the path stays and there is no level below.
        if (path >= kDeepestPath) {
            NOMORE = 1;
            return;
        }
        path = 5 * path + 1;
    } else {
        for (int a = path;; a /= 5) {
            if (a == 0) {
                path = 0;
                NOMORE = 1;
                return;
            }
            if (a % 5 != 4) {
                path = a + 1;
                return;
            }
        }
    }
}

int zoom_path() { return picture_state().zoom_path; }

namespace {

// The deepest level the quadrant fall-back splits a viewport to (4^5 pieces).
// A piece that still overflows there is taken as drawn instead of being split
// without end (its zoom path would overflow its integer): what it could not
// draw stays out of the picture, and the user is told so.
constexpr int kDeepestLevel = 5;

// The number of quadrant levels of a zoom path (one base-5 digit each).
int path_level(int PATH) {
    int level = 0;
    for (; PATH > 0; PATH /= 5) ++level;
    return level;
}

}  // namespace

namespace {

QuadrantPass current_pass;
long drawings = 0;
long passes = 0;

}  // namespace

QuadrantPass quadrant_pass() { return current_pass; }

namespace {

// A polygon cut at the window's edge has an outline along it, and a line
// that runs along an outline is not hidden by its polygon: a hidden line
// lying on the border between two quadrants would be drawn by both. The
// window (and the viewport with it, so that nothing moves) is widened by a
// fiftieth of its size on every side while a quadrant is captured, within
// viewport V's frame (beyond which no quadrant lies); the widened windows
// of the quadrants split from one stay inside its own.
void widen_window_for_capture(int V) {
    std::array<float, 4> w{};
    if (!window_in_place(w)) return;
    std::array<float, 4> r{};
    FRMRCT(V, r);
    const float mx = 0.02f * (w[1] - w[0]);
    const float my = 0.02f * (w[3] - w[2]);
    const std::array<float, 4> wide{std::max(w[0] - mx, r[0]), std::min(w[1] + mx, r[1]), std::max(w[2] - my, r[2]),
                                    std::min(w[3] + my, r[3])};
    WINDW(wide[0], wide[1], wide[2], wide[3]);
    VPORT(wide[0], wide[1], wide[2], wide[3]);
}

}  // namespace

void draw_viewport_by_quadrants(int V, int HIDDEN, QuadrantDrawer DRAW, int WHAT, int MODE, int FILL,
                                QuadrantDrawer OVERLAY) {
    PUTCVP(V);
    PICWIN(V);
    CLICTL(1);
    // HIDSET may make the buffer device current: the result goes to the display device.
    const int device = IGDEV();
    current_pass.drawing = ++drawings;
    // Whether this drawing has told of a piece it could not draw whole.
    bool told = false;
    for (;;) {
        current_pass.pass = ++passes;
        // A quadrant's hidden-line pass captures a little beyond its window,
        // and its visible lines are clipped to the window itself.
        const bool widened = HIDDEN != 0 && zoom_path() != 0;
        if (widened) widen_window_for_capture(V);
        HIDSET(HIDDEN);
        CLRGWR();
        DRAW(WHAT, MODE, FILL);
        LPSMPC(1);
        int warning = 0;
        GETGWR(warning);
        int nomore = 0;
        if (warning == 0 || path_level(zoom_path()) >= kDeepestLevel) {
            if (warning != 0 && !told) {
                report_kept_graphics_warning();
                told = true;
            }
            if (widened) PICWIN(V);
            if (warning == 0) HIDDRW(device, HIDDEN);
            if (warning == 0 && HIDDEN != 0 && OVERLAY != nullptr) {
                HIDSET(0);
                int hidden = 0;
                GETHID(hidden);
                PUTHID(0);
                // The pictures drawn over the hidden-line picture are
                // detectable as those of the pass are.
                const int first = pick_state().running_picture;
                OVERLAY(WHAT, MODE, FILL);
                pictures_detectable_from(first, 1);
                PUTHID(hidden);
            }
            ZOMQUA(0, 0, nomore);
        } else {
            ZOMQUA(0, 1, nomore);
        }
        if (zoom_path() == 0) break;
        PICWIN(V);
    }
    current_pass = QuadrantPass{};
    CLICTL(0);
}

void draw_shown_viewports(int HIDDEN, QuadrantDrawer DRAW, int WHAT, int MODE, int FILL, std::span<float> POSITION,
                          int SWITCH_AT_ENTRY, QuadrantDrawer OVERLAY) {
    for (int v = 1; v <= NUMVPT(); ++v) {
        if (VPTFLG(v, 2) == 0) continue;
        draw_viewport_by_quadrants(v, HIDDEN, DRAW, WHAT, MODE, FILL, OVERLAY);
    }
    DRWZMF();
    PUTTLP(POSITION, 21);
    HIDSET(0);
    PUTHID(SWITCH_AT_ENTRY);
}

std::array<float, 4> quadrant_window(std::array<float, 4> W, int DIGIT) {
    const float xm = (W[0] + W[1]) / 2.0f;
    const float ym = (W[2] + W[3]) / 2.0f;
    // 1 and 2 keep the left half, 3 and 4 the right; 1 and 3 the lower, 2 and 4 the upper.
    if (DIGIT == 1 || DIGIT == 2) {
        W[1] = xm;
    } else {
        W[0] = xm;
    }
    if (DIGIT == 1 || DIGIT == 3) {
        W[3] = ym;
    } else {
        W[2] = ym;
    }
    return W;
}

void PICWIN(int V) {
    std::array<float, 4> r{};
    FRMRCT(V, r);
    const int path = picture_state().zoom_path;
    if (path == 0) {
        WINDW(r[0], r[1], r[2], r[3]);
        VPORT(r[0], r[1], r[2], r[3]);
        CLICTL(0);
    } else {
        std::vector<int> digits;
        for (int a = path; a > 0; a /= 5) digits.push_back(a % 5);
        std::array<float, 4> w = r;
        for (auto d = digits.rbegin(); d != digits.rend(); ++d) w = quadrant_window(w, *d);
        WINDW(w[0], w[1], w[2], w[3]);
        VPORT(w[0], w[1], w[2], w[3]);
        CLICTL(1);
    }
    PIREF(r[0], r[2]);
    PISIZ(0.0f, 0.0f, std::hypot(r[1] - r[0], r[3] - r[2]));
    HTCDEF(3, 0.0f);
    PITYP(1);
}

// --- Rotation ----------------------------------------------------------------------------------------

void ROTMAT(int AXIS, float& ANGLE, std::span<float> R) {
    const auto r = [&](int i, int j) -> float& { return R[static_cast<std::size_t>((j - 1) * 3 + i - 1)]; };
    std::fill_n(R.begin(), 9, 0.0f);
    for (int i = 1; i <= 3; ++i) r(i, i) = 1.0f;
    ANGLE = ANGLE * 3.1415927f / 180.0f;
    const float cs = std::cos(ANGLE);
    const float sn = std::sin(ANGLE);
    if (AXIS == 2) {
        r(1, 1) = cs;
        r(3, 3) = cs;
        r(3, 1) = -sn;
        r(1, 3) = sn;
    } else if (AXIS == 3) {
        r(1, 1) = cs;
        r(2, 2) = cs;
        r(1, 2) = -sn;
        r(2, 1) = sn;
    } else {
        r(2, 2) = cs;
        r(3, 3) = cs;
        r(2, 3) = -sn;
        r(3, 2) = sn;
    }
}

void ROTVEW(int V, std::span<const float> R, int PRE) {
    Viewport& vp = viewport(V, "ROTVEW");
    Matrix4 q{};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) q[at(i, j)] = R[static_cast<std::size_t>((j - 1) * 3 + i - 1)];
    }
    const Matrix4 view = vp.view;
    if (PRE != 0) {
        MATMUL(view, q, vp.view, 4, 4, 4);
    } else {
        MATMUL(q, view, vp.view, 4, 4, 4);
    }
    VWTRAN(V);
}

}  // namespace vantel
