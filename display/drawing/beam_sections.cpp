// Beam section outlines for the eleven section types.
#include "display/drawing/beam_sections.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "display/listing_frame.h"
#include "modeldb/materials.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The section's reals: 24 derived values, then the dimensions d1, d2, ...
constexpr int kSectionReals = 40;
// Indices from 0 into the section's reals. Dimension d1 stands at 24, which leaves room for 16
// dimensions.
constexpr std::size_t kIY = 2, kIZ = 3, kWYMIN = 6, kWZMIN = 7;
constexpr std::size_t kFirstDimension = 24;

// Builds the outline: P(1) the reference point, then the points of the variant.
class Outline {
public:
    // NP is held by reference, so each added point counts at once for the caller. Only x and the
    // pen words are preset here; y and z of unused points keep what the caller had.
    Outline(std::span<float> P, std::span<int> F, int& NP) : p_(P), f_(F), np_(NP) {
        np_ = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kMostOutlinePoints); ++i) {
            if (3 * i + 2 < p_.size()) p_[3 * i] = 0.0f;
            if (i < f_.size()) f_[i] = 1;
        }
    }
    // Writes slot 0 without counting it, so NP stays 0 when a variant stops after the reference
    // point.
    void reference(float y, float z) { set(0, y, z, 0); }
    void move(float y, float z) { add(y, z, 0); }
    void draw(float y, float z) { add(y, z, 1); }
    // A polygon at radius R from the angle 30 FIRST degrees to 30 LAST (a move to the first).
    void arc(float r, int first, int last) {
        for (int k = first; k <= last; ++k) {
            const double a = 30.0 * k * 3.14159265358979323846 / 180.0;
            add(r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a)), k == first ? 0 : 1);
        }
    }
    // Counts the reference point, so that the first move goes to slot 1 and does not overwrite it.
    // It must come before any move, draw or arc.
    void start() { np_ = 1; }

private:
    void set(int i, float y, float z, int pen) {
        const auto k = static_cast<std::size_t>(i);
        p_[3 * k] = 0.0f;
        p_[3 * k + 1] = y;
        p_[3 * k + 2] = z;
        f_[k] = pen;
    }
    void add(float y, float z, int pen) {
        // Stops the run before a point past the limit is written; P needs three reals and F one
        // word for each point up to it.
        if (np_ >= kMostOutlinePoints) SYSERR("GEOSCT");
        set(np_, y, z, pen);
        ++np_;
    }

    std::span<float> p_;
    std::span<int> f_;
    int& np_;
};

// An I section by its height, web thickness and both flanges (types 3 and 11).
void i_section(Outline& o, int variant, float H, float TY, float BT, float TT, float BB, float TB) {
    const float hw = H - TT - TB;
    const float Aw = TY * hw, At = BT * TT, Ab = BB * TB;
    // Height of the centroid above the bottom face, from the area moments of the lower flange, web
    // and upper flange. H 10, TY 1, BT 4, BB 8 and both flanges 1 thick give (4 + 40 + 38) / 20 =
    // 4.1, so the top lies at 5.9.
    const float zc = (Ab * TB / 2.0f + Aw * (TB + hw / 2.0f) + At * (TB + hw + TT / 2.0f)) / (Aw + At + Ab);
    const float top = H - zc;
    o.reference(0.0f, top);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        // Variant 1 draws the middle lines of the upper flange, web and lower flange as three
        // separate strokes.
        o.move(BT / 2.0f, top - TT / 2.0f);
        o.draw(-BT / 2.0f, top - TT / 2.0f);
        o.move(0.0f, top - TT / 2.0f);
        o.draw(0.0f, TB / 2.0f - zc);
        o.move(BB / 2.0f, TB / 2.0f - zc);
        o.draw(-BB / 2.0f, TB / 2.0f - zc);
        return;
    }
    o.move(BT / 2.0f, top);
    o.draw(BT / 2.0f, top - TT);
    o.draw(TY / 2.0f, top - TT);
    o.draw(TY / 2.0f, TB - zc);
    o.draw(BB / 2.0f, TB - zc);
    o.draw(BB / 2.0f, -zc);
    o.draw(-BB / 2.0f, -zc);
    o.draw(-BB / 2.0f, TB - zc);
    o.draw(-TY / 2.0f, TB - zc);
    o.draw(-TY / 2.0f, top - TT);
    o.draw(-BT / 2.0f, top - TT);
    o.draw(-BT / 2.0f, top);
    o.draw(BT / 2.0f, top);
}

void unsymmetric_i(Outline& o, int variant, const float* d) {
    const float H = d[0], TY = d[1], BT = d[2], B1 = d[3], TT = d[4], BB = d[5], B2 = d[6], TB = d[7];
    const float hw = H - TB - TT;
    const float Au = BT * TT, Al = BB * TB, Aw = TY * hw, A = Au + Al + Aw;
    float ymax = 0.0f, ubar = 0.0f;
    // B1 and B2 run from the web's middle line to the positive y edge of the upper and lower
    // flange. The flange that reaches further sets the edge from which ubar is measured, so no
    // lever arm depends on which flange is longer; for equal reaches both branches agree.
    if (B2 < B1) {
        ymax = B1;
        ubar = ((BB / 2.0f + B1 - B2) * Al + BT * Au / 2.0f + B1 * Aw) / A;
    } else {
        ymax = B2;
        ubar = ((BT / 2.0f + B2 - B1) * Au + BB * Al / 2.0f + B2 * Aw) / A;
    }
    // Moves the web's middle line into centroid axes. H 10, TY 1, BT 6, B1 4, BB 4, B2 2 and
    // flanges 1 thick give ubar 66 / 18 = 3.67 and yw -0.33.
    const float yw = ubar - ymax;
    const float zc = (BB * TB * TB / 2.0f + Aw * (TB + hw / 2.0f) + Au * (H - TT / 2.0f)) / A;
    const float top = H - zc;
    o.reference(yw, top);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        o.move(yw + B1, top - TT / 2.0f);
        o.draw(yw + B1 - BT, top - TT / 2.0f);
        o.move(yw, top - TT / 2.0f);
        o.draw(yw, TB / 2.0f - zc);
        o.move(yw + B2, TB / 2.0f - zc);
        o.draw(yw + B2 - BB, TB / 2.0f - zc);
        return;
    }
    o.move(yw + B1, top);
    o.draw(yw + B1, top - TT);
    o.draw(yw + TY / 2.0f, top - TT);
    o.draw(yw + TY / 2.0f, TB - zc);
    o.draw(yw + B2, TB - zc);
    o.draw(yw + B2, -zc);
    o.draw(yw + B2 - BB, -zc);
    o.draw(yw + B2 - BB, TB - zc);
    o.draw(yw - TY / 2.0f, TB - zc);
    o.draw(yw - TY / 2.0f, top - TT);
    o.draw(yw + B1 - BT, top - TT);
    o.draw(yw + B1 - BT, top);
    o.draw(yw + B1, top);
}

// The side of the web of channel and L sections: 1 (web on the negative y
// side) when K rounds to 0, else -1.
float web_side(float K) { return std::lround(K) == 0 ? 1.0f : -1.0f; }

void channel(Outline& o, int variant, const float* d) {
    const float H = d[0], TY = d[1], BY = d[2], TZ = d[3], s = web_side(d[7]);
    const float hw = H - 2.0f * TZ;
    // Distance of the centroid from the outer web face; in z it lies at half height by symmetry. H
    // 10, TY 1, BY 4 and TZ 1 give 40 / 32 = 1.25, so with s = 1 the web face is at y -1.25 and
    // the flange tips at 2.75.
    const float yc = (TY * TY * hw + 2.0f * BY * BY * TZ) / (2.0f * (2.0f * BY * TZ + hw * TY));
    const float h = H / 2.0f, g = H / 2.0f - TZ;
    o.reference(-s * yc, h);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        o.move(s * (BY - yc), h - TZ / 2.0f);
        o.draw(s * (TY / 2.0f - yc), h - TZ / 2.0f);
        o.draw(s * (TY / 2.0f - yc), -(h - TZ / 2.0f));
        o.draw(s * (BY - yc), -(h - TZ / 2.0f));
        return;
    }
    const float a = s * (BY - yc), w = s * (TY - yc);
    o.move(a, h);
    o.draw(a, g);
    o.draw(w, g);
    o.draw(w, -g);
    o.draw(a, -g);
    o.draw(a, -h);
    o.draw(-s * yc, -h);
    o.draw(-s * yc, h);
    o.draw(a, h);
}

void box(Outline& o, int variant, const float* d) {
    const float H = d[0], TY = d[1], TB = d[2], TT = d[3], BY = d[4];
    const float hw = H - TT - TB;
    const float zc = (BY * TT * (H - TT / 2.0f) + BY * TB * TB / 2.0f + 2.0f * TY * hw * (TB + hw / 2.0f)) /
                     (BY * TT + BY * TB + 2.0f * TY * hw);
    const float top = H - zc;
    o.reference(0.0f, top);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        // Half the distance between the middle lines of the two side walls, each TY thick.
        const float e = (BY - TY) / 2.0f;
        o.move(e, top - TT / 2.0f);
        o.draw(e, TB / 2.0f - zc);
        o.draw(-e, TB / 2.0f - zc);
        o.draw(-e, top - TT / 2.0f);
        o.draw(e, top - TT / 2.0f);
        return;
    }
    o.move(BY / 2.0f, top);
    o.draw(BY / 2.0f, -zc);
    o.draw(-BY / 2.0f, -zc);
    o.draw(-BY / 2.0f, top);
    o.draw(BY / 2.0f, top);
    const float i = BY / 2.0f - TY;
    // The move lifts the pen, so no line joins the outer contour to the inner one.
    o.move(i, top - TT);
    o.draw(i, TB - zc);
    o.draw(-i, TB - zc);
    o.draw(-i, top - TT);
    o.draw(i, top - TT);
}

void bar(Outline& o, int variant, const float* d) {
    const float H = d[0], BB = d[1], BT = d[2];
    // Centroid height of a trapezoid with bottom width BB and top width BT. BB 2, BT 4 and H 9
    // give 5 from the bottom, and equal widths give H / 2.
    const float zc = ((BT - BB) / 2.0f * 4.0f / 3.0f + BB) * H / (BB + BT);
    const float top = H - zc;
    o.reference(0.0f, top);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        o.move(0.0f, top);
        o.draw(0.0f, -zc);
        return;
    }
    o.move(BT / 2.0f, top);
    o.draw(BB / 2.0f, -zc);
    o.draw(-BB / 2.0f, -zc);
    o.draw(-BT / 2.0f, top);
    o.draw(BT / 2.0f, top);
}

void l_section(Outline& o, int variant, const float* d) {
    const float H = d[0], TY = d[1], BY = d[2], TZ = d[3], s = web_side(d[6]);
    // The web area stops at the top of the flange, so the shared corner counts once, in the
    // flange.
    const float Aw = TY * (H - TZ), Af = BY * TZ;
    const float zc = (Aw * (TZ + (H - TZ) / 2.0f) + Af * TZ / 2.0f) / (Aw + Af);
    const float yc = (Aw * TY / 2.0f + Af * BY / 2.0f) / (Aw + Af);
    const float top = H - zc;
    // The reference point lies on the web's middle line, not on its outer face as for the channel.
    o.reference(-s * (yc - TY / 2.0f), top);
    if (variant == 0) return;
    o.start();
    if (variant == 1) {
        o.move(-s * (yc - TY / 2.0f), top);
        o.draw(-s * (yc - TY / 2.0f), TZ - zc);
        o.draw(s * (BY - yc), TZ - zc);
        return;
    }
    o.move(-s * (yc - TY), top);
    o.draw(-s * (yc - TY), TZ - zc);
    o.draw(s * (BY - yc), TZ - zc);
    o.draw(s * (BY - yc), -zc);
    o.draw(-s * yc, -zc);
    o.draw(-s * yc, top);
    o.draw(-s * (yc - TY), top);
}

// 2 A / W, or 0 for a modulus of 0 (a section without its derived values).
float extent(float a, float w) { return w != 0.0f ? 2.0f * a / w : 0.0f; }

}  // namespace

// GSCTP supplies the type and the reals, and the type picks the builder. Each builder puts the
// centroid at the origin and sets the reference point; variant 0 ends there, 1 adds middle lines,
// and any other value adds the full contour.
void GEOSCT(int SECT, int VARIANT, std::span<float> P, std::span<int> F, int& NP, int& TYPE) {
    std::array<float, kSectionReals> v{};
    int number = 0, integer = 0, nr = kSectionReals;
    GSCTP(SECT, number, TYPE, integer, v, nr);
    const float* d = v.data() + kFirstDimension;
    Outline o(P, F, NP);
    switch (TYPE) {
        case 1: {
            // Type 1 gets its size from inertia and modulus, as 2 I / W. A rectangle 6 high and 4
            // wide has I 72 and W 24, which gives back 6; a modulus of 0 shrinks that side to 0.
            const float H = extent(v[kIY], v[kWYMIN]), B = extent(v[kIZ], v[kWZMIN]);
            o.reference(0.0f, H / 2.0f);
            if (VARIANT == 0) break;
            o.start();
            if (VARIANT == 1) {
                o.move(0.0f, H / 2.0f);
                o.draw(0.0f, -H / 2.0f);
                break;
            }
            o.move(B / 2.0f, H / 2.0f);
            o.draw(B / 2.0f, -H / 2.0f);
            o.draw(-B / 2.0f, -H / 2.0f);
            o.draw(-B / 2.0f, H / 2.0f);
            o.draw(B / 2.0f, H / 2.0f);
            break;
        }
        case 2: {
            const float DY = d[1], T = d[2];
            o.reference(0.0f, DY / 2.0f);
            if (VARIANT == 0) break;
            o.start();
            if (VARIANT == 1) {
                // Steps 2 to 14 run from 60 to 420 degrees: 13 points, the last on the first, at
                // the middle of the wall.
                o.arc((DY - T) / 2.0f, 2, 14);
                break;
            }
            o.arc(DY / 2.0f, 2, 14);
            // The inner circle runs from 450 to 810 degrees, a full turn that starts at the top.
            // Its first point is a move, so the circles stay unconnected; with the reference point
            // NP becomes 27.
            o.arc(DY / 2.0f - T, 15, 27);
            break;
        }
        case 3: i_section(o, VARIANT, d[0], d[1], d[2], d[3], d[4], d[5]); break;
        case 4: unsymmetric_i(o, VARIANT, d); break;
        case 5: channel(o, VARIANT, d); break;
        case 6: box(o, VARIANT, d); break;
        case 7: bar(o, VARIANT, d); break;
        case 8:
        // These types get no points: NP stays 0 and the reference point is not set.
        case 9: break;
        case 10: l_section(o, VARIANT, d); break;
        // Type 11 keeps its dimensions in another order: d[4] is the width of both flanges, d[3]
        // the upper and d[2] the lower thickness.
        case 11: i_section(o, VARIANT, d[0], d[1], d[4], d[3], d[4], d[2]); break;
        default:
            PRIMSG(-509);
            MSGTXT("SCTTYP");
            MSGINT(TYPE);
            SYSERR("GEOSCT");
    }
}

}  // namespace vantel
