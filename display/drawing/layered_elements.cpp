// Layered (composite) shell elements drawn by their plates and stiffeners.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>

#include "display/drawing/beam_sections.h"
#include "display/drawing/element_outlines.h"
#include "display/drawing/mesh_drawing_internal.h"
#include "display/drawing/node_symbols.h"
#include "frame/settings.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/composites.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Draws a shell element from the layers of its composite. DRWGSW filters the element, computes its
// node normals, reads its transformation and walks the layer list, handing each layer to plate or
// stiffener with one shared Layered record. Both first shift the nodes by the layer's
// eccentricities; a plate is then drawn as one or two shell surfaces, a stiffener as lines,
// section outlines or faces cut from the shell by parallel planes. Presentations outside 2 to 6,
// and elements without a composite, get the plain element instead.
constexpr int kMostNodes = 27;
constexpr int kMostLayers = 100;
constexpr int kSectionReals = 40;

using Vec = std::array<float, 3>;
using Points = std::array<float, 3 * kMostNodes>;

Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}

Vec unit(const Vec& a) {
    Vec u{};
    VUNITN(a, 3, u);
    return u;
}

Vec point(std::span<const float> X, int k) {
    const auto i = static_cast<std::size_t>(3 * k);
    return {X[i], X[i + 1], X[i + 2]};
}

// a + f·b; the factor lets callers step a distance along a unit vector.
Vec plus(const Vec& a, const Vec& b, float f = 1.0f) { return {a[0] + f * b[0], a[1] + f * b[1], a[2] + f * b[2]}; }

// The third offset component of eccentricity record ECC (0 for NONE).
float normal_offset(int ecc) {
    if (ecc == NONE()) return 0.0f;
    int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
    std::array<float, 6> reals{};
    GECCDT(ecc, number, integer, ref1, ref2, reals);
    return reals[2];
}

// X' := X moved along the normals by the layer's eccentricities: one for all
// nodes, or one a node when the layer lists two or more.
Points offset_nodes(std::span<const float> X, int N, std::span<const float> normals, std::span<const int> ecc,
                    int ne) {
    Points x{};
    std::copy_n(X.begin(), 3 * N, x.begin());
    if (ne < 1) return x;
    for (int k = 0; k < N; ++k) {
        // A short list repeats its last entry: with ne = 4 and 8 nodes, nodes 4 to 8 all use
        // ecc[3]; with ne = 1, every node uses ecc[0].
        const float e = normal_offset(ecc[static_cast<std::size_t>(ne < 2 ? 0 : std::min(k, ne - 1))]);
        for (std::size_t r = 0; r < 3; ++r) {
            const auto i = static_cast<std::size_t>(3 * k) + r;
            x[i] += e * normals[i];
        }
    }
    return x;
}

// What the layers of one element share. The normals are a view of DRWGSW's local array, so a
// Layered must not outlive that call, and the array must be filled before a layer is drawn.
struct Layered {
    int elem, type, mode, linecol, fillcol, fill, pres, n;
    float section_factor;
    std::span<const float> normals;
};

// The points come by value, so whatever DRWELM does to them, the caller's coordinates stay as they
// were.
void draw_shell(const Layered& l, Points x) {
    float size = GETPRR(18);
    DRWELM(l.elem, l.type, 1.0f, size, 1, l.fill, l.linecol, l.fillcol, l.mode, x, l.n);
}

// Presentations 2 and 3 draw one surface at the layer's offset position; 4 to 6 draw two, half the
// scaled thickness to either side of it.
void plate(const Layered& l, std::span<const float> X, int rec) {
    int material = NONE(), int2 = 0, ne = 0, nt = 0, last = NONE();
    float shear = 0.0f;
    std::array<int, kMostNodes> ecc{};
    std::array<float, 1> thickness{};
    GPLGSW(rec, material, shear, ecc, ne, int2, kMostNodes, thickness, nt, last, 1);
    const Points x = offset_nodes(X, l.n, l.normals, ecc, ne);
    if (l.pres <= 3) {
        draw_shell(l, x);
        return;
    }
    // The finite-element plate holds its thickness section in the thickness's place.
    float t = 0.0f;
    // The float's bits are reinterpreted, not converted, since they hold an integer section key.
    // Without a section t stays 0 and both faces fall on the offset surface.
    const int section = nt > 0 ? std::bit_cast<int>(thickness[0]) : NONE();
    if (section != NONE()) {
        std::array<float, kSectionReals> reals{};
        int number = 0, kind = 0, integer = 0, nr = kSectionReals;
        GSCTP(section, number, kind, integer, reals, nr);
        t = reals[0];
    }
    // With a factor of 1 and t = 0.2 the faces lie at -0.1 and +0.1 along the normals.
    const float h = l.section_factor * t / 2.0f;
    for (const float sign : {-1.0f, 1.0f}) {
        Points side = x;
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(l.n); ++i) side[i] += sign * h * l.normals[i];
        draw_shell(l, side);
    }
}

void quad(const Vec& a, const Vec& b, const Vec& c, const Vec& d, const Layered& l) {
    const std::array<float, 12> q{a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], d[0], d[1], d[2]};
    // Set for this polygon alone and put back to 0 after it, so 0 is the state left behind
    // whatever it was before.
    BFACEV(1);
    DRAWPL(q, 4, 2, l.fillcol, l.linecol, 1, l.fill);
    BFACEV(0);
}

// By presentation: 2 draws each stiffener's line; 3 adds the section outline at both ends; 4 adds
// a second outline scaled in width; 5 draws outlines and faces at true width; 6 draws true
// outlines with scaled faces.
void stiffener(const Layered& l, std::span<const float> X, int rec, const std::array<float, 12>& R) {
    int material = NONE(), int2 = 0, ne = 0, ns = 0, spacing_key = -1;
    float shear = 0.0f, angle = 0.0f;
    std::array<int, kMostNodes> ecc{};
    std::array<int, 1> section{NONE()};
    GSTGSW(rec, material, shear, ecc, ne, int2, kMostNodes, section, ns, 1, spacing_key, angle);
    const Points x = offset_nodes(X, l.n, l.normals, ecc, ne);

    std::array<float, 3 * kMostOutlinePoints> P{};
    std::array<int, kMostOutlinePoints> f{};
    int np = 0;
    if (l.pres != 2 && ns > 0 && section[0] != NONE()) {
        int type = 0;
        GEOSCT(section[0], 2, P, f, np, type);
    }
    const int spacing = spacing_key >= 0 ? composite_record(kCompositeSeparation, spacing_key) : NONE();
    if (spacing == NONE()) SYSERR("DRWGSW");
    int integer = 0, nd = 0;
    std::array<float, 2> distances{};
    GSPGSW(spacing, 1, integer, nd, distances);
    const float sp = distances[1];

    const float a = angle * TOLPIV() / 180.0f;
    const Vec n1 = point(l.normals, 0);
    // q is perpendicular to the first node's normal and to R's first axis, so p is that axis
    // projected into the shell's plane there. Turning p and q by the layer's angle gives d along
    // the stiffeners and e across them: at 0 degrees d = p and e = q, at 90 degrees d = q and e =
    // -p.
    const Vec q = unit(cross(n1, {R[0], R[1], R[2]}));
    const Vec p = unit(cross(q, n1));
    const Vec d = plus(Vec{std::cos(a) * p[0], std::cos(a) * p[1], std::cos(a) * p[2]}, q, std::sin(a));
    const Vec e = plus(Vec{-std::sin(a) * p[0], -std::sin(a) * p[1], -std::sin(a) * p[2]}, q, std::cos(a));
    const Vec z = cross(d, e);

    const Vec x1 = point(x, 0);
    const Vec along = plus(x1, e);
    // Both start at 0 because the first node is the line's origin. As e has unit length, t is a
    // distance, and the range spans the element across the stiffeners.
    float tmin = 0.0f, tmax = 0.0f;
    for (int k = 1; k < l.n; ++k) {
        const Vec xk = point(x, k);
        std::array<float, 3> foot{};
        float dist = 0.0f, t = 0.0f;
        VPRJLN(xk, x1, along, 3, foot, dist, t);
        tmin = std::min(tmin, t);
        tmax = std::max(tmax, t);
    }
    const float w = tmax - tmin;
    // Whole spacings that fit, but at least one stiffener: a width of 10 at spacing 3 gives m = 3.
    const int m = (w <= sp || sp <= 0.0f) ? 1 : static_cast<int>(w / sp);
    // Widens or narrows the outline so that m spacings fill the width: 10 / (3 · 3) = 1.11 in the
    // example above.
    const float g = (l.pres == 4 || l.pres == 6) && sp > 0.0f ? w / (static_cast<float>(m) * sp) : 1.0f;
    const float tol226 = GETR(226), tol231 = GETR(231);

    for (int i = 1; i <= m; ++i) {
        // Centres the row on the element: for a range of 0 to 10, spacing 3 and m = 3, the
        // stiffeners stand at 2, 5 and 8.
        const float c = (tmin + tmax) / 2.0f - static_cast<float>(m - 1) * sp / 2.0f + static_cast<float>(i - 1) * sp;
        const Vec o = plus(x1, e, c);
        std::array<float, 4> plane{};
        int ok = 0;
        // The cutting plane holds the stiffener's direction d and the normal z.
        PLN3PT(o, plus(o, d), plus(o, z), tol231, tol231, ok, plane);
        if (ok != 1) continue;
        int hits = 0;
        Vec s1{}, s2{};
        for (int k = 0; k < l.n; ++k) {
            const Vec from = point(x, k), to = point(x, (k + 1) % l.n);
            int res = 0;
            std::array<float, 3> hit{};
            float t = 0.0f;
            LINPLN(plane, from, to, tol226, tol231, res, hit, t);
            // Only crossings strictly inside an edge count, so a node shared by two edges is not
            // taken twice.
            if (res != 1 || t <= 0.0f || t >= 1.0f) continue;
            if (hits++ == 0) s1 = {hit[0], hit[1], hit[2]};
            // Updated at every hit, so s1 and s2 end as the first and last crossings in edge
            // order; after a single hit they coincide.
            s2 = {hit[0], hit[1], hit[2]};
        }
        if (hits == 0) continue;
        if (l.pres >= 2 && l.pres <= 4) {
            DRWL3D(s1, 0);
            DRWL3D(s2, 4);
        }
        if (l.pres < 3 || np <= 1) continue;
        // Point j counts from 1. Its second coordinate runs across the stiffener and takes the
        // scale; its third runs along the normal and keeps its true size.
        const auto outline = [&](int j, float scale) {
            const auto at = static_cast<std::size_t>(3 * (j - 1));
            return plus(Vec{scale * P[at + 1] * e[0], scale * P[at + 1] * e[1], scale * P[at + 1] * e[2]}, z,
                        P[at + 2]);
        };
        const int pen = (l.pres == 4 || l.pres == 6) ? 4 : 1;
        for (const Vec& s : {s1, s2}) {
            for (int j = 2; j <= np; ++j) DRWL3D(plus(s, outline(j, 1.0f)), f[static_cast<std::size_t>(j - 1)] == 0 ? 0 : pen);
        }
        if (l.pres == 4) {
            for (const Vec& s : {s1, s2}) {
                for (int j = 2; j <= np; ++j) DRWL3D(plus(s, outline(j, g)), f[static_cast<std::size_t>(j - 1)]);
            }
        }
        if (l.pres == 5 || l.pres == 6) {
            const float scale = l.pres == 5 ? 1.0f : g;
            for (int j = 2; j <= np; ++j) {
                // A face spans points j - 1 and j only where the outline draws a line between
                // them; a move leaves a gap.
                if (f[static_cast<std::size_t>(j - 1)] != 1) continue;
                const Vec u = outline(j, scale), v = outline(j - 1, scale);
                quad(plus(s2, u), plus(s1, u), plus(s1, v), plus(s2, v), l);
            }
        }
    }
}

}  // namespace

void DRWGSW(int ELEM, int MODE, int LINECOL, int FILLCOL, int FILL, int PRES, std::span<const float> X, int N) {
    const float s = GETPRR(19);
    const float length = GETPRR(21);
    int kind = 0, type = 0;
    GELIDT(ELEM, 203, kind);
    if (kind != 2) return;
    GELIDT(ELEM, 207, type);
    if (type != 34 && type != 35) return;
    N = std::clamp(N, 0, kMostNodes);

    Points normals{};
    std::array<float, kMostNodes> ones{};
    std::fill_n(ones.begin(), N, 1.0f);
    // Called only on the paths that need normals; until then the array holds zeros.
    const auto unit_normals = [&] {
        ELSNRM(type, 0, X.first(3 * static_cast<std::size_t>(N)), std::span<const float>(ones).first(N), normals);
    };
    // The unit matrix stands in when the element has no transformation, so stiffener angles are
    // then measured from the global first axis.
    std::array<float, 12> R = kUnitTransformation;
    int transformation = NONE();
    GELIP(ELEM, 0, kTransformationItem, transformation);
    if (transformation != NONE()) {
        int number = 0;
        GTRNMX(transformation, number, R);
    }

    if (PRES >= 2 && PRES <= 6) {
        unit_normals();
        int composite = NONE();
        GELIP(ELEM, 0, kCompositeItem, composite);
        if (composite != NONE()) {
            const Layered l{ELEM, type, MODE, LINECOL, FILLCOL, FILL, PRES, N, s, normals};
            int key1 = 0, key2 = 0;
            GGSWW2(composite, key1, key2);
            // A composite that is not a layer set draws nothing, not even the plain element.
            if (key1 != kCompositeLayerSet) return;
            int length_words = 0, integer = 0, count = 0;
            std::array<int, kMostLayers> layers{};
            GGSGSW(composite, length_words, integer, layers, count, kMostLayers);
            for (int k = 0; k < count; ++k) {
                const int key = layers[static_cast<std::size_t>(k)];
                // The key is tried as a plate first and as a stiffener only if that fails; a layer
                // that is neither is skipped.
                const int as_plate = composite_record(kCompositePlate, key);
                if (as_plate != NONE()) {
                    plate(l, X, as_plate);
                    continue;
                }
                const int as_stiffener = composite_record(kCompositeStiffener, key);
                if (as_stiffener != NONE()) stiffener(l, X, as_stiffener, R);
            }
            return;
        }
        // No composite: falls through to the plain element, and 0 also keeps the arrows below from
        // being drawn.
        PRES = 0;
    }

    Points x{};
    std::copy_n(X.begin(), 3 * N, x.begin());
    float size = 1.0f;
    DRWELM(ELEM, type, 1.0f, size, 1, FILL, LINECOL, FILLCOL, MODE, x, N);
    if (PRES != 1) return;
    unit_normals();
    SETCOL(GETPRI(24));
    DRWARW(X.first(3), std::span<const float>(normals).first(3), 1, length, 1, 1);
    // Shows the axis that stiffener angles start from, before its projection into the shell's
    // plane.
    if (transformation != NONE()) DRWARW(X.first(3), std::span<const float>(R).first(3), 1, length, 1, 1);
}

}  // namespace vantel
