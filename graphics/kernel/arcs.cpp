// Circles and arcs in space: CIRD3 builds the arc's local frame, composes it
// with the current transformation and draws the arc from the current position
// as a chain of chords through the line pipeline, so that arcs are
// transformed, clipped and styled like lines. The current position moves to
// the arc's end.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/text_output.h"

namespace vantel {

namespace {

constexpr int kArcPenArgument = 8;
constexpr int kCentreOnStart = 111;  // error 011, severity 1

// A relative move or draw by (DX, DY, 0) in the arc's local coordinates.
void chord(float dx, float dy) {
    GraphicsKernelState& k = GKSTAT();
    k.point = {dx, dy, 0.0f, 0.0f};
    k.relative = 1;
    PNTOUT();
}

}  // namespace

void CIRD3(float XC, float YC, float ZC, float XP, float YP, float ZP, float ANGLE, int PEN) {
    if (entry_check(112, 0) == 0) return;
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 3> c{XC - k.position[0], YC - k.position[1], ZC - k.position[2]};
    const std::array<float, 3> p{XP - k.position[0], YP - k.position[1], ZP - k.position[2]};
    CIRCOR(c, p, ANGLE * (6.2831853f / 360.0f), PEN);
}

void CIRCOR(std::span<const float, 3> C, std::span<const float, 3> P, float ANGLE, int PEN) {
    GraphicsKernelState& k = GKSTAT();
    const float r = std::sqrt(C[0] * C[0] + C[1] * C[1] + C[2] * C[2]);
    if (r < k.smallest_length) {
        // The arc goes on with the previous frame and its tiny radius.
        report_error(kCentreOnStart, 0);
    } else {
        const std::array<float, 3> u{-C[0] / r, -C[1] / r, -C[2] / r};
        const std::array<float, 3> w{P[0] - C[0], P[1] - C[1], P[2] - C[2]};
        std::array<float, 3> n{};
        std::array<float, 3> v{};
        CROSNV(u, w, n);
        CROSNV(n, u, v);
        std::array<float, 16>& f = k.circle_frame;
        for (std::size_t i = 0; i < 3; ++i) {
            f[i] = u[i];
            f[4 + i] = v[i];
            f[8 + i] = n[i];
            f[12 + i] = k.position[i] + C[i];
        }
        f[3] = 0.0f;
        f[7] = 0.0f;
        f[11] = 0.0f;
        f[15] = 1.0f;
    }
    ARCCOR(ANGLE, r, PEN);
}

void ARCCOR(float ANGLE, float RADIUS, int PEN) {
    GraphicsKernelState& k = GKSTAT();
    const std::array<float, 16> matrix = k.matrix;
    const int active = k.matrix_active;
    // The frame is applied first: local arc coordinates become user
    // coordinates, then the current matrix applies.
    if (active != 0) {
        MT4MUL(k.matrix, k.circle_frame, k.matrix);
    } else {
        k.matrix = k.circle_frame;
    }
    k.matrix_active = 1;

    const float r = RADIUS;
    const float ex = r * (std::cos(ANGLE) - 1.0f);
    const float ey = r * std::sin(ANGLE);
    const std::array<float, 16>& f = k.circle_frame;
    for (std::size_t i = 0; i < 3; ++i) k.position[i] += ex * f[i] + ey * f[4 + i];

    int pen = PEN;
    if (checked(pen, kArcPenArgument, 0, 255)) {
        k.pen = pen;
        bool single = true;
        if (pen != 0 && pen != 2) {
            int visibility = 2;
            if (k.clipping != 0) visibility = ARCBOX(ANGLE, r);
            if (visibility == 4) {
                k.pen = 0;
            } else {
                ARCGEN(ANGLE, r, visibility);
                single = false;
            }
        }
        if (single) chord(ex, ey);
    }
    k.matrix_active = active;
    k.matrix = matrix;
}

int ARCBOX(float ANGLE, float RADIUS) {
    const GraphicsKernelState& k = GKSTAT();
    const float r = RADIUS;
    const float s = ANGLE >= 0.0f ? r : -r;
    const float ex = r * std::cos(ANGLE) - r;
    const float ey = r * std::sin(ANGLE);
    const float a = std::fabs(ANGLE);
    std::array<std::array<float, 2>, 5> corners{};
    int n = 5;
    if (a <= 1.570796f) {
        corners = {{{ex, ey}, {0.0f, ey}, {0.0f, 0.0f}}};
        n = 3;
    } else if (a <= 3.141592f) {
        corners = {{{ex, ey}, {ex, s}, {0.0f, s}, {0.0f, 0.0f}}};
        n = 4;
    } else if (a <= 4.712388f) {
        corners = {{{ex, ey}, {-2.0f * r, ey}, {-2.0f * r, s}, {0.0f, s}, {0.0f, 0.0f}}};
    } else {
        corners = {{{ex, -s}, {-2.0f * r, -s}, {-2.0f * r, s}, {0.0f, s}, {0.0f, 0.0f}}};
    }
    // Displacements from the current position, which the box test carries
    // through the matrix holding the circle frame.
    std::array<float, 15> points{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        points[3 * i] = k.position[0] + corners[i][0];
        points[3 * i + 1] = k.position[1] + corners[i][1];
        points[3 * i + 2] = k.position[2];
    }
    return BOXTST(points, n);
}

void ARCGEN(float ANGLE, float RADIUS, int VISIBILITY) {
    GraphicsKernelState& k = GKSTAT();
    const int clipping = k.clipping;
    if (VISIBILITY == 0) k.clipping = 0;

    const float r = RADIUS;
    int n = 0;
    if (k.arc_mode < 0) {
        n = -k.arc_mode;
    } else {
        // Chords per full turn so that no chord lies farther than y from the circle.
        const float y = 30.0f * (0.00001f * std::fabs(k.window_limits[1] - k.window_limits[0]));
        if (r / 2.0f >= y) {
            const float t = std::sqrt(y * (2.0f * r - y)) / (r - y);
            if (t <= 0.4816f) n = truncated(3.14159f / std::atan(t) + 0.99999f);
        }
        n = std::max(n, 7);
        n = std::max(truncated(std::fabs(ANGLE) * static_cast<float>(n) / 6.2832f + 0.99999f), 3);
    }

    const float b = ANGLE / static_cast<float>(n);
    const float cb = std::cos(b);
    const float sb = std::sin(b);
    float x = r * (cb - 1.0f);
    float y = r * sb;
    for (int i = 0; i < n; ++i) {
        chord(x, y);
        const float xn = x * cb - y * sb;
        y = y * cb + x * sb;
        x = xn;
    }
    k.clipping = clipping;
}

}  // namespace vantel
