// The viewports: their flags, eye directions, view matrices and full
// transformations, the frames on the drawing surface, and the drawings that
// belong to the viewports (frames, pen start positions, axis crosses).
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "graphics/kernel/graphics_library.h"
#include "modeldb/unit_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Returns both flags of viewport V, so the callers pick element KIND - 1 themselves; KIND is
// passed here to be range-checked before that indexing. The two MSGINT calls follow the order of
// the two fields in the message.
std::array<int, 2>& flags(int V, int KIND, const char* routine) {
    if (V < 1 || V > kFrames || KIND < 1 || KIND > 2) {
        MSGPUT("VIEWPORT $$$$$$$$$$$ OR FLAG KIND $$$$$$$$$$$ OUT OF TABLE");
        MSGINT(V);
        MSGINT(KIND);
        SYSERR(routine);
    }
    return picture_state().viewport_flags[static_cast<std::size_t>(V - 1)];
}

Matrix4 identity() {
    Matrix4 m{};
    for (int i = 1; i <= 4; ++i) m[at(i, i)] = 1.0f;
    return m;
}

// Copies at most 16 reals; a shorter source leaves the remaining elements of the target as they
// were.
void copy_matrix(std::span<const float> from, Matrix4& to) {
    std::copy_n(from.begin(), std::min<std::size_t>(16, from.size()), to.begin());
}

}  // namespace

int NUMVPT() { return picture_state().viewport_count; }

// Kind 1 decides whether frames and axis crosses are drawn and whether a position can hit the
// viewport; kind 2 selects the viewports drawn by draw_shown_viewports.
int VPTFLG(int V, int KIND) { return flags(V, KIND, "VPTFLG")[static_cast<std::size_t>(KIND - 1)]; }

void PUTVPF(int V, int KIND, int VALUE) { flags(V, KIND, "PUTVPF")[static_cast<std::size_t>(KIND - 1)] = VALUE; }

// Makes the kind 1 flag of each viewport equal to its kind 2 flag.
void SETVPF(int&) {
    for (auto& f : picture_state().viewport_flags) f[0] = f[1];
}

// Missing eye components count as 0. AXONY must run before VWTRAN, which builds the full
// transformation from the view matrix.
void PUTVEY(int V, std::span<const float> EYE, int UPCODE) {
    Viewport& vp = viewport(V, "PUTVEY");
    for (std::size_t i = 0; i < 3; ++i) vp.eye[i] = i < EYE.size() ? EYE[i] : 0.0f;
    AXONY(vp.eye, picture_state().tolerance, UPCODE, vp.view);
    VWTRAN(V);
}

void GETVEY(int V, std::span<float> EYE) {
    const Viewport& vp = viewport(V, "GETVEY");
    std::copy_n(vp.eye.begin(), std::min<std::size_t>(3, EYE.size()), EYE.begin());
}

// Row 3 of the full transformation carries the viewport's scale after VWTRAN, so DIR points
// towards the eye but is generally not of length 1.
void GETVDR(int V, std::span<float> DIR) {
    const Viewport& vp = viewport(V, "GETVDR");
    for (int j = 1; j <= 3 && j <= static_cast<int>(DIR.size()); ++j)
        DIR[static_cast<std::size_t>(j - 1)] = vp.full[at(3, j)];
}

// Fills the rotation part of M with the screen x, screen y and eye directions as rows 1 to 3.
// Apart from element (4, 4) the fourth row and column are not written, so M must already hold
// zeros there. EYE (0, 0, 5) with UPCODE 2 gives x (1, 0, 0), y (0, 1, 0) and e (0, 0, 1).
void AXONY(std::span<const float> EYE, float TOL, int UPCODE, std::span<float> M) {
    const std::array<float, 3> eye{EYE[0], EYE[1], EYE[2]};
    const float d = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    // An eye this close to the origin has no usable direction; M is left unchanged.
    if (d <= TOL) {
        PICMSG(-2001);
        MSGUSE(1);
        return;
    }
    const std::array<float, 3> e{eye[0] / d, eye[1] / d, eye[2] / d};
    const int k = std::abs(UPCODE);
    if (k == 0 || k > 3) {
        PICMSG(-2013);
        SYSERR("AXONY");
    }
    std::array<float, 3> u{};
    u[static_cast<std::size_t>(k - 1)] = UPCODE > 0 ? 1.0f : -1.0f;
    std::array<float, 3> x{};
    std::array<float, 3> y{};
    VCROSS(u, e, x);
    // Both u and e have length 1, so t is the sine of the angle between them, and near 0 the
    // division by t below would break down.
    const float t = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (t <= TOL) {
        // The eye looks along the up axis: the screen's y axis is fixed by the code.
        constexpr std::array<std::size_t, 3> kScreenUp{2, 0, 1};
        y = {0.0f, 0.0f, 0.0f};
        // For example, UPCODE 3 seen from (0, 0, 5) takes the model's y axis as screen y, and the
        // cross product then gives x (1, 0, 0).
        y[kScreenUp[static_cast<std::size_t>(k - 1)]] = UPCODE > 0 ? 1.0f : -1.0f;
        VCROSS(y, e, x);
    } else {
        for (float& c : x) c /= t;
        VCROSS(e, x, y);
    }
    // X, Y and E as the columns of a 3 x 3 array, transposed into the rows.
    std::array<float, 9> r{x[0], x[1], x[2], y[0], y[1], y[2], e[0], e[1], e[2]};
    MTRANS(r, 3);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) M[at(i, j)] = r[static_cast<std::size_t>((j - 1) * 3 + i - 1)];
    }
    M[at(4, 4)] = 1.0f;
}

// Builds full = T2 x scale x view x T1: the window centre goes to the origin, is turned and
// scaled, then lands in the middle of the frame. With centre (10, 0, 0), scale 0.1, an identity
// view and frame middle (0.5, 0.5), the point (12, 0, 0) comes to (0.7, 0.5). Anything PUTTRN or
// zoom_by wrote straight into full is replaced.
void VWTRAN(int V) {
    Viewport& vp = viewport(V, "VWTRAN");
    const Frame& f = frame(V, "VWTRAN");
    Matrix4 t1 = identity();
    for (int i = 1; i <= 3; ++i) t1[at(i, 4)] = -vp.centre[static_cast<std::size_t>(i - 1)];
    Matrix4 t2 = identity();
    for (int i = 1; i <= 3; ++i) {
        const std::size_t c = static_cast<std::size_t>(i - 1);
        t2[at(i, 4)] = (f[c] + f[c + 3]) / 2.0f;
    }
    Matrix4 r{};
    MATMUL(vp.view, t1, r, 4, 4, 4);
    // Scaling comes before T2, or the frame middle would be scaled too. Working in place is
    // possible because MATSCL reads each element before it writes that same one.
    MATSCL(vp.scale, r, 4, r);
    MATMUL(t2, r, vp.full, 4, 4, 4);
}

void TRNPNT(std::span<const float> M, std::span<const float> P, std::span<float> Q) {
    // The result is collected in q first, so Q may be the same storage as P.
    std::array<float, 3> q{};
    for (int i = 1; i <= 3; ++i) q[static_cast<std::size_t>(i - 1)] = transformed_coordinate(M, i, P[0], P[1], P[2]);
    std::copy(q.begin(), q.end(), Q.begin());
}

// Scales rows 1 to N - 1, translation included, and sets the last row to 0, ..., 0, 1 so that the
// matrix stays homogeneous.
void MATSCL(float S, std::span<const float> A, int N, std::span<float> B) {
    for (int j = 1; j <= N; ++j) {
        for (int i = 1; i < N; ++i) {
            const std::size_t k = static_cast<std::size_t>((j - 1) * N + i - 1);
            B[k] = S * A[k];
        }
        B[static_cast<std::size_t>((j - 1) * N + N - 1)] = j < N ? 0.0f : 1.0f;
    }
}

// Replaces the full transformation alone; view, scale and centre keep their values, and the next
// VWTRAN builds from those.
void PUTTRN(int V, std::span<const float> M) {
    copy_matrix(M, viewport(V, "PUTTRN").full);
    SETUNL();
}

// The position belongs to viewport V, but SIZE goes into a setting shared by all viewports, which
// DRWAXS reads as the axis length.
void PUTPOS(float X, float Y, float SIZE, int V) {
    Viewport& vp = viewport(V, "PUTPOS");
    vp.pen[0] = X;
    vp.pen[1] = Y;
    PUTPRR(6, SIZE);
}

void viewport_transformation(int V, std::span<float> M) {
    const Viewport& vp = viewport(V, "VWTRAN");
    std::copy_n(vp.full.begin(), std::min<std::size_t>(16, M.size()), M.begin());
}

void viewport_pen(int V, std::span<float> P) {
    const Viewport& vp = viewport(V, "PUTPOS");
    std::copy_n(vp.pen.begin(), std::min<std::size_t>(3, P.size()), P.begin());
}

// With w 1 and h 0.75, frame 1 is the square from x 0.25 to 1, frames 4 to 7 are its quarters
// meeting at (0.625, 0.375), and frames 2 and 3 stand side by side, meeting at x 0.5. The
// tolerance m keeps the outer edges off the border of the surface.
void FRMLAY() {
    PictureState& p = picture_state();
    std::array<float, 4> r{};
    DEVRDT(r);
    const float w = r[0] > 3.0f ? 1.0f : r[0];
    const float h = r[1] > 3.0f ? 1.0f : r[1];
    const float m = p.tolerance;
    const float d = w - h;
    const float hw = w / 2.0f;
    const float hh = h / 2.0f;
    const float xq = w - hh;
    // x0, y0, x1, y1 of frames 1 to 7.
    const std::array<std::array<float, 4>, 7> corners{{
        {d + m, m, w - m, h - m},
        {m, m, hw, hw},
        {hw, m, w - m, hw},
        {d, hh, xq, h - m},
        {xq, hh, w - m, h - m},
        {d, m, xq, hh},
        {xq, m, w - m, hh},
    }};
    for (int k = 1; k <= kFrames; ++k) {
        // Frames 8, 9 and 10 take the corners of 1, 2 and 3.
        const auto& c = corners[static_cast<std::size_t>(k <= 7 ? k - 1 : k - 8)];
        frame(k, "FRMLAY") = {c[0], c[1], 0.0f, c[2], c[3], 0.0f};
        FRMOUT(k);
    }
}

void FRMRCT(int K, std::span<float> R) {
    const Frame& f = frame(K, "FRMRCT");
    // Reorders the corners to x0, x1, y0, y1, the order in which PICWIN hands them to WINDW and
    // VPORT.
    const std::array<float, 4> r{f[0], f[3], f[1], f[4]};
    std::copy_n(r.begin(), std::min<std::size_t>(4, R.size()), R.begin());
}

// Stores the outline as four separate segments, left, top, right and bottom, of two points each,
// hence 24 reals. It is a copy, so it must be made again whenever the frame changes.
void FRMOUT(int K) {
    const Frame& f = frame(K, "FRMOUT");
    const float x0 = f[0], y0 = f[1], z0 = f[2], x1 = f[3], y1 = f[4], z1 = f[5];
    picture_state().outlines[static_cast<std::size_t>(K - 1)] = {
        x0, y0, z0, x0, y1, z0, x0, y1, z0, x1, y1, z1, x1, y1, z1, x1, y0, z1, x1, y0, z1, x0, y0, z0,
    };
}

void frame_outline(int K, std::span<float> POINTS) {
    // Called for its check of K before K indexes the outlines.
    frame(K, "FRMOUT");
    const auto& o = picture_state().outlines[static_cast<std::size_t>(K - 1)];
    std::copy_n(o.begin(), std::min(o.size(), POINTS.size()), POINTS.begin());
}

void VPTMRG() {
    // Frames 8 to 10 repeat frames 1 to 3 and have no viewport of their own.
    for (int k = 1; k <= kViewports; ++k) {
        const Frame& f = frame(k, "VPTMRG");
        Viewport& vp = viewport(k, "VPTMRG");
        // The pen starts 6 % in from the lower left corner: a frame from x 0.5 to 1 gives 0.53.
        vp.pen[0] = f[0] + 0.06f * (f[3] - f[0]);
        vp.pen[1] = f[1] + 0.06f * (f[4] - f[1]);
    }
}

void DRWVPB() {
    const int style = GETLST(5);
    const int colour = GETPRI(5);
    BGNPIC(1);
    SETCOL(colour);
    for (int v = 1; v <= NUMVPT(); ++v) {
        if (VPTFLG(v, 1) == 0) continue;
        const Frame& f = frame(v, "DRWVPB");
        // Style 0 moves the pen without drawing; the four lines after it close the rectangle.
        LINE(f[0], f[1], 0);
        LINE(f[0], f[4], style);
        LINE(f[3], f[4], style);
        LINE(f[3], f[1], style);
        LINE(f[0], f[1], style);
    }
    ENDPIC();
}

void DRWAXS() {
    const int colour = GETPRI(6);
    std::array<float, 4> r{};
    DEVRDT(r);
    // Dividing by r[3] gives a length in picture units: a setting of 20 with r[3] 0.25 gives 0.08.
    const float length = GETPRR(6) * 0.001f / r[3];
    BGNPIC(1);
    SETCOL(colour);
    for (int v = 1; v <= NUMVPT(); ++v) {
        // Viewports from 4 on lie in the quarter frames, so their crosses are drawn smaller.
        const float l = v >= 4 ? 0.6f * length : length;
        if (VPTFLG(v, 1) == 0) continue;
        const Viewport& vp = viewport(v, "DRWAXS");
        const float px = vp.pen[0];
        const float py = vp.pen[1];
        for (int k = 1; k <= 3; ++k) {
            LINE(px, py, 0);
            // Rows 1 and 2 of view column k are the screen direction of model axis k. The scale is
            // left out, so zooming does not change the cross, and an axis pointing at the eye
            // shrinks to a point.
            const float qx = px + l * vp.view[at(1, k)];
            const float qy = py + l * vp.view[at(2, k)];
            LINE(qx, qy, 1);
            // Moves to 5 % beyond the tip, where AXLAB writes the letter clear of the line.
            LINE(px + 1.05f * (qx - px), py + 1.05f * (qy - py), 0);
            TXTSIZ(GETPRR(5));
            AXLAB(k);
        }
    }
    ENDPIC();
}

void AXLAB(int K) {
    constexpr std::array<std::string_view, 3> kLabels{"X", "Y", "Z"};
    if (K < 1 || K > 3) {
        PICMSG(-1003);
        SYSERR("AXLAB");
    }
    CHARC(kLabels[static_cast<std::size_t>(K - 1)]);
}

// Without an open device there is no r[3] to read, and the unit length falls back to 1. CMPSCL and
// PUTTRN call this after changing a viewport.
void SETUNL() {
    PictureState& p = picture_state();
    if (ANYOPN() == 0) {
        p.unit_length = 1.0f;
        return;
    }
    std::array<float, 4> r{};
    DEVRDT(r);
    p.unit_length = r[3] / UNITSC();
}

}  // namespace vantel
