// The section calculators. Every operation is in single precision, with the
// constants as single-precision literals, so that the stored section values
// come out the same on every machine.
#include "properties/section_calculators.h"

#include <algorithm>
#include <cmath>

namespace vantel {

namespace {

constexpr float PI = 3.1415927f;

// Positions of the section values 1 to 16 in the output.
enum Value : int {
    // The enumerators count from zero, so section value n sits at index n - 1: AREA is 0 and CZ is
    // 15. A calculator that fills all of them needs at least 16 elements in VALS, since nothing
    // here checks the span's length.
    AREA, IX, IY, IZ, IYZ, WXMIN, WYMIN, WZMIN, SHARY, SHARZ, SHCENY, SHCENZ, SY, SZ, CY, CZ
};

float sq(float x) { return x * x; }
float cube(float x) { return x * x * x; }
float max3(float a, float b, float c) { return std::max(std::max(a, b), c); }

// Torsion constant and modulus of a solid rectangle of sides a (along which
// IX and WXMIN scale with a) and b, the thinner side b <= a.
struct Torsion {
    float ix, wx;
};
// A correction k to the thin-strip torsion formula, which tends to 1/3 as the rectangle gets
// longer. For a = 2, b = 1, q is 2 and k is (0.685 + 0.0016) / 3 = 0.2289, giving ix 0.458 and wx
// 0.492. The caller must put the longer side first, because the series is written for q of at
// least 1.
Torsion thin_rectangle(float a, float b) {
    const float q = a / b;
    const float q5 = q * q * q * q * q;
    const float k = ((1.0f - 0.63f / q) + 0.052f / q5) / 3.0f;
    return {k * a * cube(b), k / (1.0f - 0.63f / (cube(q) + 1.0f)) * a * sq(b)};
}

}  // namespace

void SCPIPE(std::span<const float> DIMS, std::span<float> VALS) {
    const float D = DIMS[1], T = DIMS[2], SFY = DIMS[3], SFZ = DIMS[4];
    // The inner diameter is worked out again from D and T, so DIMS[0] has no influence on the
    // result. T must be above zero, or s becomes zero and the shear areas divide by it.
    const float d = D - 2.0f * T;
    const float ix = PI * (sq(sq(D)) - sq(sq(d))) / 32.0f;
    const float iy = ix / 2.0f;
    // First moment of half the ring about a diameter, the half disc of D less that of d. For D =
    // 10 and T = 1 it is (1000 - 512) / 12 = 40.67.
    const float s = (cube(D) - cube(d)) / 12.0f;
    VALS[AREA] = PI * (D - T) * T;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iy;
    VALS[IYZ] = 0.0f;
    VALS[WXMIN] = ix / (D / 2.0f);
    VALS[WYMIN] = iy / (D / 2.0f);
    VALS[WZMIN] = iy / (D / 2.0f);
    VALS[SY] = s;
    VALS[SZ] = s;
    // Shear areas here follow I * width / S, where the width is the material cut by the centroidal
    // axis. A diameter cuts the pipe wall twice, hence 2 * T. The caller's factor then scales the
    // result.
    VALS[SHARY] = 2.0f * iy * T / s * SFY;
    VALS[SHARZ] = 2.0f * iy * T / s * SFZ;
    VALS[SHCENY] = 0.0f;
    VALS[SHCENZ] = 0.0f;
}

void SCISYM(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], TY = DIMS[1], BT = DIMS[2], TT = DIMS[3], BB = DIMS[4], TB = DIMS[5];
    const float SFY = DIMS[6], SFZ = DIMS[7];
    const float hw = H - TT - TB;
    const float at = BT * TT, aw = TY * hw, ab = BB * TB;
    const float a = aw + at + ab;
    // Centroid height above the bottom face, from the first moments of bottom flange, top flange
    // and web. The later lever arms are measured from it, so it has to come first.
    const float zc = ((TB / 2.0f) * ab + (TB + hw + TT / 2.0f) * at + (hw / 2.0f + TB) * aw) / a;
    float ix = 0.0f, wx = 0.0f;
    // The comparison is exact, so thicknesses that differ only in the last bit take the other
    // branch. With hw = 8, both flanges 6 wide and every thickness 1, this branch gives 18.8 / 3 =
    // 6.27, the other 1.3 * 20 / 3 = 8.67.
    if (TT == TY && TT == TB) {
        const float t = TT;
        ix = (hw + BT + BB - 1.2f * t) * cube(t) / 3.0f;
        wx = ix / t;
    } else {
        ix = 1.3f * (cube(TY) * hw + BT * cube(TT) + BB * cube(TB)) / 3.0f;
        wx = ix / max3(TY, TB, TT);
    }
    const float iy = BT * cube(TT) / 12.0f + sq(H - TT / 2.0f - zc) * at + cube(hw) * TY / 12.0f +
                     sq(hw / 2.0f + TB - zc) * aw + BB * cube(TB) / 12.0f + sq(TB / 2.0f - zc) * ab;
    const float iz = (TB * cube(BB) + cube(TY) * hw + TT * cube(BT)) / 12.0f;
    const float sz = (hw * sq(TY) + TT * sq(BT) + TB * sq(BB)) * 0.125f;
    // The first moments of the parts above and below the centroid, averaged. They are equal in
    // exact arithmetic, and the split takes the centroid to lie within the web.
    const float sy = (sq(hw - zc + TB) * TY / 2.0f + (TB + hw + TT / 2.0f - zc) * at + (zc - TB / 2.0f) * ab +
                      sq(zc - TB) * TY / 2.0f) *
                     0.5f;
    VALS[AREA] = a;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = 0.0f;
    VALS[WXMIN] = wx;
    // The face farther from the centroid has the smaller modulus, and that one governs.
    VALS[WYMIN] = std::min(iy / (H - zc), iy / zc);
    VALS[WZMIN] = 2.0f * iz / std::max(BB, BT);
    // Shear along y is carried by the two flanges, which the z axis cuts over TT + TB; shear along
    // z is carried by the web alone.
    VALS[SHARY] = (TT + TB) * iz / sz * SFY;
    VALS[SHARZ] = iy * TY / sy * SFZ;
    VALS[SHCENY] = 0.0f;
    // The shear centre height is the mean of the flange mid-heights, weighted by thickness times
    // width cubed, then taken relative to the centroid. Two equal flanges give zero: for H = 10
    // and flanges 1 thick, (9.5 + 0.5) / 2 - 5.
    VALS[SHCENZ] =
        (TT * (H - TT / 2.0f) * cube(BT) + sq(TB) * cube(BB) / 2.0f) / (TT * cube(BT) + TB * cube(BB)) - zc;
    VALS[SY] = sy;
    VALS[SZ] = sz;
    VALS[CY] = BB / 2.0f;
    VALS[CZ] = zc;
}

void SCIUNS(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], TY = DIMS[1], BT = DIMS[2], B1 = DIMS[3], TT = DIMS[4];
    const float BB = DIMS[5], B2 = DIMS[6], TB = DIMS[7], SFY = DIMS[8], SFZ = DIMS[9];
    const float hw = H - TB - TT;
    const float at = BT * TT, ab = BB * TB, aw = hw * TY;
    const float a = ab + at + aw;
    // The web's centre line is y = 0; B1 and B2 are the flange widths on its
    // positive side, so the flange centres lie at B - width/2.
    const float yc = ((B2 - BB / 2.0f) * ab + (B1 - BT / 2.0f) * at) / a;
    const float zc = ((H - TT / 2.0f) * at + (TB / 2.0f) * ab + (hw / 2.0f + TB) * aw) / a;
    float ix = 0.0f, wx = 0.0f;
    if (TT == TY && TT == TB) {
        const float t = TT;
        ix = cube(t) * (BT + hw + BB - 2.6f * t) / 3.0f;
        wx = ix / t;
    } else {
        ix = 1.1f * (cube(TB) * BB + cube(TT) * BT + cube(TY) * hw) / 3.0f;
        wx = ix / max3(TY, TB, TT);
    }
    const float iy = sq(hw / 2.0f + TB - zc) * aw + sq(zc - TB / 2.0f) * ab +
                     (cube(TB) * BB + cube(TT) * BT + cube(hw) * TY) / 12.0f + sq(H - zc - TT / 2.0f) * at;
    const float iz = sq(yc) * aw + sq(BB / 2.0f - B2 + yc) * ab + (cube(BB) * TB + cube(BT) * TT + cube(TY) * hw) / 12.0f +
                     sq(BT / 2.0f - B1 + yc) * at;
    // The brackets in y are centroid minus plate centre, so the leading minus turns the sum back
    // into area times y offset times z offset. The plates lie parallel to the axes and add no
    // product of inertia of their own.
    const float iyz = -((TB / 2.0f - zc) * ab * (BB / 2.0f - B2 + yc) +
                        at * (H - zc - TT / 2.0f) * (BT / 2.0f - B1 + yc) + yc * aw * (hw / 2.0f + TB - zc));
    // g is negative while the centroid lies within the web thickness and positive once it is
    // outside: with TY = 1 and yc = 0.75 it is 0.25. The sign of yc then tells on which side,
    // which decides how the web enters sz.
    const float g = std::fabs(yc) - TY / 2.0f;
    const float p1 = B1 - yc, p2 = B2 - yc;
    float sz = 0.0f;
    if (g >= 0.0f && yc >= 0.0f)
        sz = (sq(p1) * TT + sq(p2) * TB) / 2.0f;
    else if (g >= 0.0f)
        sz = g * aw + (sq(p1) * TT + sq(p2) * TB) / 2.0f;
    else
        sz = sq(g) * hw / 2.0f + sq(p1) * TT / 2.0f + sq(p2) * TB / 2.0f;
    const float sy = sq(H - TT - zc) * TY / 2.0f + at * (H - zc - TT / 2.0f);

    // Shear centre: c is half the distance between the flanges' mid-planes,
    // n1 and n2 the flange widths on the web's negative side.
    const float c = (H - (TT + TB) / 2.0f) / 2.0f;
    // Unequal flange halves make iyz nonzero, so bending about the two axes is coupled and both
    // shear centre offsets divide by this determinant. It is positive for a section with real area
    // in both directions.
    const float det = iy * iz - sq(iyz);
    const float n1 = BT - B1, n2 = BB - B2;
    const float u1 = B1 - yc, u2 = B2 - yc;
    // Moment of the bottom flange's shear flow about the top junction, which gives the offset from
    // the web's centre line; the closing - yc refers it to the centroid. When B2 equals n2 and iyz
    // is zero, the bracket vanishes.
    const float shceny = (TB * c / det) * (((cube(B2) + cube(n2)) / 3.0f - (u2 * sq(B2) + (BB - u2) * sq(n2))) * iyz -
                                           iz * (zc - TB / 2.0f) * (sq(B2) - sq(n2))) -
                         yc;
    // The same idea with the top flange's flow and the bottom flange's mid-plane as reference,
    // which is why the sum starts at TB / 2 - zc.
    const float shcenz = (TB / 2.0f - zc) - (TT * c / det) * (iyz * (H - TT - zc + TT / 2.0f) * (sq(B1) - sq(n1)) +
                                                              ((cube(B1) + cube(n1)) / 3.0f - (u1 * sq(B1) + (BT - u1) * sq(n1))) * iy);
    VALS[AREA] = a;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = iyz;
    VALS[WXMIN] = wx;
    VALS[WYMIN] = std::min(iy / (H - zc), iy / zc);
    // The outermost fibre on each side belongs to whichever flange reaches farther there, so both
    // sides are compared.
    VALS[WZMIN] = std::min(iz / (std::max(BT - B1, BB - B2) + yc), iz / (std::max(B1, B2) - yc));
    VALS[SHARY] = iz / sz * (TT + TB) * SFY;
    VALS[SHARZ] = iy / sy * TY * SFZ;
    VALS[SHCENY] = shceny;
    VALS[SHCENZ] = shcenz;
    VALS[SY] = sy;
    VALS[SZ] = sz;
    // Moves the origin from the web's centre line to the bottom flange's edge on the negative
    // side. With BB = 6, B2 = 4 and yc = 0.5 that edge is at -2, so CY is 2.5.
    VALS[CY] = yc + BB - B2;
    VALS[CZ] = zc;
}

void SCCHAN(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], TY = DIMS[1], BY = DIMS[2], TZ = DIMS[3], SFY = DIMS[4], SFZ = DIMS[5];
    const float K = DIMS[7];
    const float hw = H - 2.0f * TZ;
    // y from the outer face of the web.
    const float a = 2.0f * TZ * BY + hw * TY;
    const float yc = (hw * sq(TY) + 2.0f * TZ * sq(BY)) / (2.0f * a);
    float ix = 0.0f, wx = 0.0f;
    if (TZ != TY) {
        ix = 1.12f * (hw * cube(TY) + 2.0f * BY * cube(TZ)) / 3.0f;
        wx = ix / std::max(TZ, TY);
    } else {
        ix = (hw + 2.0f * BY - 2.6f * TY) * cube(TY) / 3.0f;
        wx = ix / TY;
    }
    const float iy = cube(hw) * TY / 12.0f + 2.0f * (cube(TZ) * BY / 12.0f + BY * TZ * sq((hw + TZ) / 2.0f));
    const float iz = hw * cube(TY) / 12.0f + 2.0f * (cube(BY) * TZ / 12.0f + sq(BY / 2.0f - yc) * BY * TZ) +
                     sq(yc - TY / 2.0f) * hw * TY;
    // Both flange tips beyond the centroid, each with half of (BY - yc) squared times TZ, so the 2
    // cancels.
    const float sz = sq(BY - yc) * TZ;
    const float sy = (TZ + hw) * BY * TZ / 2.0f + TY * sq(hw) * 0.125f;
    const float bw = BY - TY / 2.0f;
    // Distance from the web's mid-line to the shear centre, on the side away from the flanges. For
    // bw = 5, TZ = 2, TY = 1 and H = 14 the first form gives 50 / (20 + 4) = 2.08. Equal
    // thicknesses use the form based on iy, so iy must be computed before this.
    const float e = TZ != TY ? sq(bw) * TZ / (2.0f * bw * TZ + (H - TZ) * TY / 3.0f)
                             : sq(bw) * sq(H - TZ) * TZ / (4.0f * iy);
    // The web on the other side (K at 0.5 or above) mirrors the section about z.
    const bool web_left = K < 0.5f;
    VALS[AREA] = a;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = 0.0f;
    VALS[WXMIN] = wx;
    VALS[WYMIN] = 2.0f * iy / H;
    VALS[WZMIN] = std::min(iz / (BY - yc), iz / yc);
    VALS[SHARY] = iz / sz * 2.0f * TZ * SFY;
    VALS[SHARZ] = iy / sy * TY * SFZ;
    // The centroid and the shear centre lie on opposite sides of the web, so the distance from
    // centroid to web mid-line adds to e. Mirroring only changes the sign.
    VALS[SHCENY] = web_left ? -(e + yc - TY / 2.0f) : e + yc - TY / 2.0f;
    VALS[SHCENZ] = 0.0f;
    VALS[SY] = sy;
    VALS[SZ] = sz;
    VALS[CY] = web_left ? yc : BY - yc;
    VALS[CZ] = H / 2.0f;
}

void SCBOX(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], TY = DIMS[1], TB = DIMS[2], TT = DIMS[3], BY = DIMS[4];
    const float SFY = DIMS[5], SFZ = DIMS[6];
    const float hw = H - TB - TT;
    const float ab = BY * TB, at = BY * TT, aw = TY * hw;  // aw: one side wall
    const float zw = (H + TB - TT) / 2.0f;
    const float a = ab + at + 2.0f * aw;
    const float zc = (2.0f * zw * aw + ab * TB / 2.0f + at * (H - TT / 2.0f)) / a;
    // Closed thin-walled cell over the walls' mid-lines.
    const float hm = H - (TB + TT) / 2.0f, bm = BY - TY;
    // Four times the enclosed area squared, divided by the sum of wall length over thickness. With
    // hm = 10, bm = 5 and walls of 1 it is 10000 / 30 = 333.3.
    const float ix = 4.0f * sq(hm * bm) / (bm / TB + bm / TT + 2.0f * hm / TY);
    const float iy = 2.0f * sq(zw - zc) * aw + sq(H - TT / 2.0f - zc) * at + sq(zc - TB / 2.0f) * ab +
                     ((cube(TB) + cube(TT)) * BY + 2.0f * TY * cube(hw)) / 12.0f;
    const float iz = sq(bm) * aw / 2.0f + (cube(BY) * (TB + TT) + 2.0f * hw * cube(TY)) / 12.0f;
    const float sy = ab * (zc - TB / 2.0f) + sq(zc - TB) * TY;
    const float sz = (TB + TT) * sq(BY) * 0.125f + aw * bm / 2.0f;
    VALS[AREA] = a;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = 0.0f;
    // For walls of one thickness t this reduces to 2 * hm * bm * t, so the example above gives
    // 100.
    VALS[WXMIN] = (bm + hm) * ix / (hm * bm);
    VALS[WYMIN] = std::min(iy / (H - zc), iy / zc);
    VALS[WZMIN] = 2.0f * iz / BY;
    VALS[SHARY] = iz / sz * (TB + TT) * SFY;
    VALS[SHARZ] = iy / sy * 2.0f * TY * SFZ;
    VALS[SHCENY] = 0.0f;
    VALS[SHCENZ] = (H - TT / 2.0f - zc) - TB * hm / (TB + TT);
    VALS[SY] = sy;
    VALS[SZ] = sz;
    VALS[CY] = BY / 2.0f;
    VALS[CZ] = zc;
}

void SCBAR(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], BB = DIMS[1], BT = DIMS[2], SFY = DIMS[3], SFZ = DIMS[4];
    // Negative when the bottom is the wider side. The sign is kept on purpose in the formulas
    // below, where the side triangles are then subtracted from the rectangle of width BB.
    const float d = (BT - BB) / 2.0f;  // overhang of the top on each side
    const float s = BB + BT;
    const float zc = (4.0f * d / 3.0f + BB) * H / s;
    const float w = BT / 2.0f - d * (H - zc) / H;  // half width at the centroid
    // Width at the centroid reduced by the squared cosine of the side slope. For H = 6, BB = 2 and
    // BT = 4, zc is 3.33, w is 1.56 and te is 3.03.
    const float te = 2.0f * w * sq(H) / (sq(H) + sq(d));
    const float iy = sq(2.0f * H / 3.0f - zc) * d * H + BB * cube(H) / 12.0f + H * BB * sq(H / 2.0f - zc) +
                     2.0f * d * cube(H) / 36.0f;
    const float iz = cube(BB) * H / 12.0f + cube(d) * H / 18.0f + sq(BB / 2.0f + d / 3.0f) * d * H;
    // Torsion of the equivalent rectangle H by te.
    Torsion t{};
    // The exact square has its own coefficients; thin_rectangle at a ratio of 1 would give nearly
    // the same, 0.1407 and 0.2054. The other branches order the sides so that the longer one goes
    // first.
    if (te == H)
        t = {0.141f * sq(sq(H)), 0.208f * cube(H)};
    else if (te <= H)
        t = thin_rectangle(H, te);
    else
        t = thin_rectangle(te, H);
    const float sy = BB * sq(zc) / 2.0f + (w - BB / 2.0f) * sq(zc) / 3.0f;
    const float sz = (sq(BB) * 0.125f + (0.25f * BB + d / 6.0f) * d) * H;
    VALS[AREA] = H * s / 2.0f;
    VALS[IX] = t.ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = 0.0f;
    VALS[WXMIN] = t.wx;
    VALS[WYMIN] = iy / std::max(zc, H - zc);
    VALS[WZMIN] = 2.0f * iz / std::max(BT, BB);
    VALS[SHARY] = iz * H * SFY / sz;
    VALS[SHARZ] = 2.0f * iy * w * SFZ / sy;
    VALS[SHCENY] = 0.0f;
    VALS[SHCENZ] = 0.354f * (BT - BB) * H / s + H / 2.0f - zc;
    VALS[SY] = sy;
    VALS[SZ] = sz;
    VALS[CY] = BB / 2.0f;
    VALS[CZ] = zc;
}

void SCLSEC(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], tw = DIMS[1], b = DIMS[2], tf = DIMS[3], SFY = DIMS[4], SFZ = DIMS[5];
    // The section command's dialogue asks for no fillet, and compute zeroes value 32, so r arrives
    // here as 0 from that path and the corner is sharp.
    const float K = DIMS[6], r = DIMS[7];
    const float hw = H - tf, zw = hw / 2.0f + tf;
    const float af = b * tf, aw = tw * hw;
    const float a = 0.21460181f * sq(r) + aw + af;  // 0.2146 r^2: the fillet, 1 - pi/4
    const float yc = (hw * sq(tw) + tf * sq(b)) / (2.0f * a);
    const float zc = (hw * zw * tw + (tf / 2.0f) * af) / a;
    // Diameter of the circle inscribed in the corner.
    const float D = 6.0f * r + 2.0f * ((tw + tf) - std::sqrt(2.0f * tw * tf + 4.0f * r * (2.0f * r + tw + tf)));
    // The thicker leg runs through the corner at full length and the thinner one stops against it,
    // so the corner is not counted twice. For H = 10, b = 6, tw = 2 and tf = 1, the legs are 10 by
    // 2 and 4 by 1.
    const bool flange_thinner = tf <= tw;
    const float t1 = flange_thinner ? tw : tf, L1 = flange_thinner ? H : b;
    const float t2 = flange_thinner ? tf : tw, L2 = flange_thinner ? b - tw : hw;
    // A corner term plus one strip per leg. The thinner leg ends against the other, so its end
    // correction is half as large, 0.315 instead of 0.63.
    const float ix = sq(sq(D)) * (0.07f + 0.076f * r / t1) * t2 / t1 +
                     cube(t1) * (L1 - 0.63f * t1 * (1.0f - sq(sq(t1 / L1)) / 12.0f)) / 3.0f +
                     cube(t2) * (L2 - 0.315f * t2 * (1.0f - sq(sq(t2 / L2)) / 192.0f)) / 3.0f;
    const float iy = sq(zc - tf / 2.0f) * af + (cube(hw) * tw + cube(tf) * b) / 12.0f + sq(zw - zc) * aw;
    const float iz = sq(b / 2.0f - yc) * af + (cube(tw) * hw + cube(b) * tf) / 12.0f + sq(yc - tw / 2.0f) * aw;
    // Product of inertia with the web on the left, each leg integrated along its length at its
    // mid-line's distance from the centroid. Mirroring reverses y, so only the sign changes when
    // it is stored.
    const float p = (zc - tf / 2.0f) * tf / 2.0f * (sq(yc) - sq(b - yc)) -
                    (yc - tw / 2.0f) * tw / 2.0f * (sq(H - zc) - sq(zc - tf));
    const float sy = tw * sq(H - zc) / 2.0f;
    const float sz = tf * sq(b - yc) / 2.0f;
    // The web on the other side (K at 0.5 or above) mirrors the section about z.
    const bool web_left = K < 0.5f;
    VALS[AREA] = a;
    VALS[IX] = ix;
    VALS[IY] = iy;
    VALS[IZ] = iz;
    VALS[IYZ] = web_left ? p : -p;
    VALS[WXMIN] = ix / D;
    VALS[WYMIN] = iy / std::max(H - zc, zc);
    VALS[WZMIN] = iz / std::max(yc, b - yc);
    VALS[SHARY] = iz * tf / sz * SFY;
    VALS[SHARZ] = iy * tw / sy * SFZ;
    // The shear centre is placed where the mid-lines of the two legs cross, since the shear flow
    // of both legs passes through that point.
    VALS[SHCENY] = web_left ? -(yc - tw / 2.0f) : yc - tw / 2.0f;
    VALS[SHCENZ] = -(zc - tf / 2.0f);
    VALS[SY] = sy;
    VALS[SZ] = sz;
    VALS[CY] = web_left ? yc : b - yc;
    VALS[CZ] = zc;
}

void SCDBOT(std::span<const float> DIMS, std::span<float> VALS) {
    const float H = DIMS[0], TY = DIMS[1], TB = DIMS[2], TT = DIMS[3], BY = DIMS[4];
    // Reorders the dimensions for SCISYM, giving BY to both flanges and moving the shear factors
    // from positions 5 and 6 to 6 and 7.
    const float as_i[8] = {H, TY, BY, TT, BY, TB, DIMS[5], DIMS[6]};
    SCISYM(as_i, VALS);
    // The two plates and the web close a cell: add its torsion.
    VALS[IX] = VALS[IX] + sq(H) * BY * TB * TT / (TB + TT);
    // Replaces the modulus SCISYM wrote, which belonged to the smaller IX.
    VALS[WXMIN] = VALS[IX] / max3(TY, TB, TT);
}

// The compute function in sections.cpp picks one of these by stored kind. The spans pass through
// unchanged, so DIMS[0] is section value 25 in every calculator.
void SCTPIP(std::span<const float> DIMS, std::span<float> VALS) { SCPIPE(DIMS, VALS); }
void SCTIBM(std::span<const float> DIMS, std::span<float> VALS) { SCISYM(DIMS, VALS); }
void SCTUSI(std::span<const float> DIMS, std::span<float> VALS) { SCIUNS(DIMS, VALS); }
void SCTCHN(std::span<const float> DIMS, std::span<float> VALS) { SCCHAN(DIMS, VALS); }
void SCTBOX(std::span<const float> DIMS, std::span<float> VALS) { SCBOX(DIMS, VALS); }
void SCTBAR(std::span<const float> DIMS, std::span<float> VALS) { SCBAR(DIMS, VALS); }
void SCTLSC(std::span<const float> DIMS, std::span<float> VALS) { SCLSEC(DIMS, VALS); }
void SCTDBT(std::span<const float> DIMS, std::span<float> VALS) { SCDBOT(DIMS, VALS); }

}  // namespace vantel
