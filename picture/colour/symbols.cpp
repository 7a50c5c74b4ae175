// Symbols placed in every viewport: one placement (axes, scale and
// translation in picture units) per viewport entry, fixed by SYMSIZ/SYMDIR or
// SYMEND, through which every stroke is drawn.
#include "picture/colour/symbols.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Point2 = std::array<float, 2>;

// Where the symbol lies in one viewport: a symbol point (X, Y) goes to
// (ax kX + bx kY + tx, ay kX + by kY + ty).
struct Placement {
    float ax = 0.0f, ay = 0.0f;
    float bx = 0.0f, by = 0.0f;
    float tx = 0.0f, ty = 0.0f;
};

struct SymbolViewport {
    Point2 anchor{};
    Point2 pen{};
    Point2 end{};
    float scale = 0.0f;
    Placement place{};
};

struct SymbolState {
    bool started = false;
    bool sized = false;
    bool ended = false;
    bool drawn = false;
    std::array<SymbolViewport, kViewports> viewports{};
};

SymbolState symbol;

[[noreturn]] void refuse(int message, const char* routine) {
    PICMSG(message);
    SYSERR(routine);
}

// The model point P through viewport V's full transformation, as DRWL3D draws it.
Point2 project(int v, std::span<const float> P) {
    std::array<float, 16> m{};
    viewport_transformation(v, m);
    std::array<float, 3> q{};
    TRNPNT(m, P, q);
    return {q[0], q[1]};
}

// Shrinks the symbol to its anchor.
Placement collapsed(const Point2& anchor) {
    Placement p;
    p.tx = anchor[0];
    p.ty = anchor[1];
    return p;
}

// Unit x-axis (ux, uy) and the y-axis square to it, at the anchor; the y-axis
// is the z-axis crossed with the x-axis.
Placement turned(float ux, float uy, const Point2& anchor, const char* routine) {
    const float bx = -uy;
    const float by = ux;
    const float b = std::sqrt(bx * bx + by * by);
    if (!(b > 0.0f)) {
        MSGPUT("SYMBOL Y-AXIS OF ZERO LENGTH");
        SYSERR(routine);
    }
    return {ux, uy, bx / b, by / b, anchor[0], anchor[1]};
}

}  // namespace

void SYMNIT() {
    symbol.started = symbol.sized = symbol.ended = symbol.drawn = false;
}

void SYMSTR(std::span<const float> P) {
    if (symbol.started || symbol.sized || symbol.ended || symbol.drawn) refuse(-3003, "SYMSTR");
    for (int v = 1; v <= kViewports; ++v) {
        SymbolViewport& s = symbol.viewports[static_cast<std::size_t>(v - 1)];
        s.anchor = project(v, P);
        s.pen = s.anchor;
    }
    symbol.started = true;
}

void SYMSIZ(float S) {
    if (symbol.ended || symbol.drawn || symbol.sized) refuse(-3004, "SYMSIZ");
    if (!symbol.started) refuse(-3001, "SYMSIZ");
    std::array<float, 4> r{};
    DEVRDT(r);
    const float k = S * 0.001f * text_scale_ratio() / r[3];
    for (SymbolViewport& s : symbol.viewports) {
        s.scale = k;
        s.place = {1.0f, 0.0f, 0.0f, 1.0f, s.anchor[0], s.anchor[1]};
    }
    symbol.sized = true;
}

void SYMDIR(std::span<const float> D) {
    if (symbol.ended || symbol.drawn) refuse(-3005, "SYMDIR");
    if (!symbol.started || !symbol.sized) refuse(-3006, "SYMDIR");
    const float tolerance = picture_state().relative_tolerance;
    for (int v = 1; v <= kViewports; ++v) {
        SymbolViewport& s = symbol.viewports[static_cast<std::size_t>(v - 1)];
        std::array<float, 16> m{};
        viewport_transformation(v, m);
        // The direction through the transformation's 3 x 3 part (no translation).
        std::array<float, 3> d{};
        for (int i = 1; i <= 3; ++i) {
            d[static_cast<std::size_t>(i - 1)] = m[at(i, 1)] * D[0] + m[at(i, 2)] * D[1] + m[at(i, 3)] * D[2];
        }
        s.end = {s.anchor[0] + d[0], s.anchor[1] + d[1]};
        const float in_plane = std::sqrt(d[0] * d[0] + d[1] * d[1]);
        const float whole = std::sqrt(in_plane * in_plane + d[2] * d[2]);
        // Along (or within the tolerance of) the line of sight the direction has no screen direction.
        if (!(in_plane > tolerance * whole)) {
            s.place = collapsed(s.anchor);
            continue;
        }
        s.place = turned(d[0] / in_plane, d[1] / in_plane, s.anchor, "SYMDIR");
    }
}

void SYMEND(std::span<const float> E) {
    if (symbol.ended || symbol.sized || symbol.drawn) refuse(-3004, "SYMEND");
    if (!symbol.started) refuse(-3001, "SYMEND");
    for (int v = 1; v <= kViewports; ++v) {
        SymbolViewport& s = symbol.viewports[static_cast<std::size_t>(v - 1)];
        s.end = project(v, E);
        const float dx = s.end[0] - s.anchor[0];
        const float dy = s.end[1] - s.anchor[1];
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance == 0.0f) {
            s.scale = 0.0f;
            s.place = collapsed(s.anchor);
            continue;
        }
        s.scale = distance;
        s.place = turned(dx / distance, dy / distance, s.anchor, "SYMEND");
    }
    symbol.ended = true;
}

void SYMDRW(float X, float Y, int PEN) {
    if (!symbol.started || !(symbol.sized || symbol.ended)) refuse(-3002, "SYMDRW");
    const PictureState& p = picture_state();
    for (int v = 1; v <= NUMVPT() && v <= kViewports; ++v) {
        if (VPTFLG(v, 1) == 0) continue;
        SymbolViewport& s = symbol.viewports[static_cast<std::size_t>(v - 1)];
        const Placement& q = s.place;
        const float kx = s.scale * X;
        const float ky = s.scale * Y;
        std::array<float, 3> from{s.pen[0], s.pen[1], 0.0f};
        s.pen = {q.ax * kx + q.bx * ky + q.tx, q.ay * kx + q.by * ky + q.ty};
        const std::array<float, 3> to{s.pen[0], s.pen[1], 0.0f};
        std::array<float, 3> out{};
        int status = 0;
        CLIPSG(from, to, p.outlines[static_cast<std::size_t>(v - 1)], p.small, out, status);
        if (status != 0) continue;
        LINE(from[0], from[1], 0);
        LINE(out[0], out[1], PEN);
    }
    symbol.drawn = true;
}

}  // namespace vantel
