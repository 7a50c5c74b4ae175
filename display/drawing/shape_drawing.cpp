// A shape of the geometry as a pickable wire sketch.
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "cmdinput/command_input.h"
#include "display/drawing/geometry_drawers.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kPlane = 1;
constexpr int kSphere = 2;
constexpr int kCylinder = 3;
constexpr int kCone = 4;
constexpr int kLofted = 5;
constexpr int kArrayType = 230;
constexpr int kGeometryLinesColour = 1;
constexpr int kMove = 0;
constexpr int kDraw = 4;
constexpr float kFullCircle = 360.0f;

Vec coordinates(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}

// A + S B.
Vec along(const Vec& a, float s, const Vec& b) {
    return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]};
}

void stroke(const Vec& from, const Vec& to) {
    DRWL3D(from, kMove);
    DRWL3D(to, kDraw);
}

void begin_sketch(int name) {
    const int colour = GETPRI(kGeometryLinesColour);
    BGNLBL(name, 1, colour, colour);
}

void draw_plane(const std::array<int, 10>& items) {
    const Vec p1 = coordinates(items[0]), p2 = coordinates(items[1]), p3 = coordinates(items[2]);
    DRWL3D(p1, kMove);
    DRWL3D(p2, kDraw);
    DRWL3D(p3, kDraw);
    DRWL3D(p1, kDraw);
}

// Three great circles through the top point, in the vertical planes at 60, 120 and 180 degrees.
void draw_sphere(const Vec& p0, float r) {
    const float pi = TOLPIV();
    const Vec top = along(p0, r, {0.0f, 0.0f, 1.0f});
    for (int i = 1; i <= 3; ++i) {
        const float f = static_cast<float>(i) * pi / 3.0f;
        const Vec q = along(p0, 1.0f, {std::sin(f), std::cos(f), 0.0f});
        DRWL3D(top, kMove);
        DRWC3D(p0, q, kFullCircle, kDraw);
    }
}

// Six generators 60 degrees apart and the two end circles; the cross
// directions are taken square to the axis and to the view of viewport 1, so
// that two generators bound the outline as seen there.
void draw_tube(const Vec& a, const Vec& b, float r1, float r2) {
    Vec axis{};
    VSUBN(a, b, 3, axis);
    VUNITN(axis, 3, axis);
    Vec v{};
    GETVDR(1, v);
    VUNITN(v, 3, v);
    Vec u = v;
    float dot = 0.0f;
    VDOTN(v, axis, 3, dot);
    if (std::fabs(dot) >= 1.0f) {
        u = {1.0f, 0.0f, 0.0f};
        VDOTN(u, axis, 3, dot);
        if (std::fabs(dot) >= 1.0f) u = {0.0f, 1.0f, 0.0f};
    }
    Vec bx{}, cx{};
    VCROSS(axis, u, bx);
    VUNITN(bx, 3, bx);
    VCROSS(axis, bx, cx);
    VUNITN(cx, 3, cx);
    const float pi = TOLPIV();
    Vec w{};
    for (int i = 1; i <= 6; ++i) {
        const float f = static_cast<float>(i) * pi / 3.0f;
        for (std::size_t k = 0; k < 3; ++k) w[k] = std::sin(f) * cx[k] + std::cos(f) * bx[k];
        stroke(along(a, r1, w), along(b, r2, w));
    }
    Vec rw = along({}, r1, w);
    Vec e{};
    VCROSS(axis, rw, e);
    DRWL3D(along(a, r1, w), kMove);
    DRWC3D(a, along(a, 1.0f, e), kFullCircle, kDraw);
    DRWL3D(along(b, r2, w), kMove);
    DRWC3D(b, along(b, 1.0f, e), kFullCircle, kDraw);
}

// Point I (1-based, three reals from it) of the pinned real array in SLOT.
Vec table_point(int slot, int i) {
    Vec p{};
    for (std::size_t k = 0; k < 3; ++k) GERARR(slot, i + static_cast<int>(k), p[k]);
    return p;
}

// A lofted shape: its two boundary curves as lines, then the rows of its
// sampled table joined along and across. Returns with the item picture begun
// or not.
void draw_lofted(int name, const std::array<int, 3>& counts, std::array<int, 10> items) {
    std::array<int, 3> slots{};
    int pinned = 0;
    for (; pinned < 3; ++pinned) {
        int status = 0;
        FIXARR(kArrayType, items[static_cast<std::size_t>(pinned)], slots[static_cast<std::size_t>(pinned)], status);
        if (status != 0) break;
    }
    bool begun = false;
    if (pinned == 3) {
        bool interrupted = false;
        for (std::size_t c = 0; c < 2 && !interrupted; ++c) {
            for (int k = 2; k <= counts[c]; ++k) {
                int line = NONE();
                GEPARR(slots[c], k, line);
                DRWLIN(line);
                if (CMDABT() == 1) {
                    interrupted = true;
                    break;
                }
            }
        }
        if (!interrupted) {
            begin_sketch(name);
            begun = true;
            Vec pa = table_point(slots[2], 4), pb = table_point(slots[2], 7);
            stroke(pa, pb);
            float length = 0.0f;
            GERARR(slots[2], 3, length);
            const int k = static_cast<int>(std::lround(length));
            const int rows = k > 0 ? counts[2] / k : 0;
            for (int i = 0; i < rows; ++i) {
                const int at = 11 + i * k;
                const Vec qa = table_point(slots[2], at), qb = table_point(slots[2], at + 3);
                stroke(pa, qa);
                stroke(pb, qb);
                stroke(qa, qb);
                pa = qa;
                pb = qb;
            }
        }
    }
    // Every array pinned here is released again, also when a later one could
    // not be pinned: a slot left fixed would be lost for the rest of the run.
    for (int s = 0; s < pinned; ++s) {
        int status = 0;
        RELARR(items[static_cast<std::size_t>(s)], slots[static_cast<std::size_t>(s)], status);
        if (status != 0) return;
    }
    if (begun) ENDLBL();
}

}  // namespace

void DRWSHP(int ISHAPE) {
    if (ISHAPE == NONE()) return;
    int name = NONE(), kind = 0;
    std::array<int, 3> words{};
    std::array<int, 10> items{};
    std::array<float, 10> reals{};
    GSHPP(ISHAPE, name, kind, words, items, reals);
    if (kind == kLofted) {
        draw_lofted(name, words, items);
        return;
    }
    if (kind < kPlane || kind > kCone) return;
    begin_sketch(name);
    switch (kind) {
    case kPlane:
        draw_plane(items);
        break;
    case kSphere:
        draw_sphere(coordinates(items[0]), reals[0]);
        break;
    case kCylinder:
        draw_tube(coordinates(items[0]), coordinates(items[1]), reals[0], reals[0]);
        break;
    default:
        draw_tube(coordinates(items[0]), coordinates(items[1]), reals[0], reals[1]);
        break;
    }
    ENDLBL();
}

}  // namespace vantel
