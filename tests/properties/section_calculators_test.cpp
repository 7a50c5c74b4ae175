/*
 * Runs the section calculators on known shapes and compares area, inertias, moduli, shear areas,
 * shear centre and centroid with closed forms, tabulated constants or another calculator. Each
 * test passes the dimensions through run(), whose result is indexed by the enum. The order of the
 * dimensions belongs to each calculator, so a list cannot be moved from one to another. Where a
 * formula has several branches, the inputs are chosen to land on both sides of the switch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "properties/section_calculators.h"

namespace vantel {
namespace {

// Section values 1 to 16 (zero-based here).
enum : int { AREA, IX, IY, IZ, IYZ, WXMIN, WYMIN, WZMIN, SHARY, SHARZ, SHCENY, SHCENZ, SY, SZ, CY, CZ };

using Values = std::array<float, 16>;
using Calculator = void (*)(std::span<const float>, std::span<float>);

// The array is filled with -999 first, so a value that a calculator does not write can be told
// from a computed zero; the pipe test uses this for CY and CZ.
Values run(Calculator calc, std::vector<float> dims) {
    Values v;
    v.fill(-999.0f);
    calc(dims, v);
    return v;
}

// Single-precision results against closed forms worked in double.
void expect_close(double expected, float actual, const std::string& what, double rel = 1e-5) {
    // Below 1 the tolerance stops shrinking and acts as an absolute one, 1e-5 by default, which is
    // what makes an expected zero testable.
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected)) + 1e-12) << what;
}
void expect_rel(double expected, float actual, const std::string& what, double rel = 1e-5) {
    // Purely relative, for values far below 1: an inertia of 5.4e-5 is held to about 5.4e-10,
    // where expect_close would let through an error of 1e-5, nearly a fifth of it. An expected
    // zero would leave no tolerance at all.
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

constexpr double PI = 3.14159265358979;

TEST(SectionCalculators, PipeAgainstClosedForms) {
    struct Case {
        double d, t;
    };
    for (const Case c : {Case{0.2, 0.01}, Case{0.2, 0.1}, Case{3.0, 0.25}}) {
        const std::string name = "D " + std::to_string(c.d) + " T " + std::to_string(c.t);
        // The last two numbers are shear factors: the 1 goes with SHARY and the 0.5 halves SHARZ.
        const Values v = run(SCPIPE, {0.0f, float(c.d), float(c.t), 1.0f, 0.5f});
        const double inner = c.d - 2 * c.t;
        // Polar moment of the ring, twice IY. For D 0.2 and T 0.01 the inner diameter is 0.18 and
        // the result (0.0016 - 0.00104976) PI / 32 = 5.402e-5, the figure checked at the end of
        // this test.
        const double ix = PI * (std::pow(c.d, 4) - std::pow(inner, 4)) / 32;
        const double s = (std::pow(c.d, 3) - std::pow(inner, 3)) / 12;
        expect_rel(PI * (c.d - c.t) * c.t, v[AREA], name + " area");
        expect_rel(ix, v[IX], name + " IX");
        expect_rel(ix / 2, v[IY], name + " IY");
        expect_rel(ix / 2, v[IZ], name + " IZ");
        expect_rel(ix / (c.d / 2), v[WXMIN], name + " WX");
        expect_rel(s, v[SY], name + " SY");
        // Shear area is inertia times cut width over first moment. With inertia ix / 2 and two
        // walls cut, 2t, this reduces to ix t / s: for D 0.2 and T 0.01 about 2.99e-3, half the
        // area.
        expect_rel(ix * c.t / s, v[SHARY], name + " SHARY");
        expect_rel(ix * c.t / s * 0.5, v[SHARZ], name + " SHARZ (shear factor)");
        EXPECT_EQ(v[IYZ], 0.0f);
        EXPECT_EQ(v[SHCENY], 0.0f);
        EXPECT_EQ(v[SHCENZ], 0.0f);
        // The pipe leaves the centroid values alone.
        EXPECT_EQ(v[CY], -999.0f);
        EXPECT_EQ(v[CZ], -999.0f);
    }
    // The values a user reads for D 0.2, T 0.01.
    const Values v = run(SCTPIP, {0.0f, 0.2f, 0.01f, 1.0f, 1.0f});
    EXPECT_NEAR(v[AREA], 5.969e-3f, 0.0005e-3f);
    EXPECT_NEAR(v[IX], 5.402e-5f, 0.0005e-5f);
}

TEST(SectionCalculators, PipeWithHalfDiameterWallIsASolidBar) {
    for (const double d : {0.1, 1.0, 7.5}) {
        // A wall of d / 2 leaves no hole, and the ring area PI (d - t) t becomes PI d^2 / 4.
        const Values v = run(SCPIPE, {0.0f, float(d), float(d / 2), 1.0f, 1.0f});
        expect_rel(PI * d * d / 4, v[AREA], "area D " + std::to_string(d));
        expect_rel(PI * std::pow(d, 4) / 32, v[IX], "IX D " + std::to_string(d));
    }
}

TEST(SectionCalculators, BarOfARectangle) {
    struct Case {
        double h, b;
    };
    for (const Case c : {Case{2.0, 1.0}, Case{0.3, 0.9}, Case{1.5, 1.5}}) {
        const std::string name = "H " + std::to_string(c.h) + " B " + std::to_string(c.b);
        // The dimensions are height, bottom width and top width; equal widths make the trapezoid a
        // rectangle.
        const Values v = run(SCBAR, {float(c.h), float(c.b), float(c.b), 1.0f, 1.0f});
        expect_rel(c.b * c.h, v[AREA], name + " area");
        expect_rel(c.b * c.h * c.h * c.h / 12, v[IY], name + " IY");
        expect_rel(c.h * c.b * c.b * c.b / 12, v[IZ], name + " IZ");
        expect_rel(c.b * c.h * c.h / 6, v[WYMIN], name + " WY");
        expect_rel(c.h * c.b * c.b / 6, v[WZMIN], name + " WZ");
        expect_rel(c.h / 2, v[CZ], name + " zc");
        expect_rel(c.b / 2, v[CY], name + " CY");
        expect_close(0.0, v[SHCENZ], name + " SHCENZ");
        // Shear areas of a rectangle: 2/3 of the area in both directions.
        expect_rel(2 * c.b * c.h / 3, v[SHARY], name + " SHARY");
        expect_rel(2 * c.b * c.h / 3, v[SHARZ], name + " SHARZ");
    }
    // The square: the tabulated constants.
    const Values sq = run(SCTBAR, {2.0f, 2.0f, 2.0f, 1.0f, 1.0f});
    // The constants multiply the side to the fourth power for IX and to the third for WXMIN: 2^4 =
    // 16 and 2^3 = 8.
    EXPECT_FLOAT_EQ(sq[IX], 0.141f * 16.0f);
    EXPECT_FLOAT_EQ(sq[WXMIN], 0.208f * 8.0f);
    // Torsion of a rectangle does not depend on which side is the height, and
    // the thin-rectangle series reaches bt^3/3 for a long strip.
    const Values tall = run(SCBAR, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    const Values wide = run(SCBAR, {1.0f, 2.0f, 2.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(tall[IX], wide[IX]);
    EXPECT_FLOAT_EQ(tall[WXMIN], wide[WXMIN]);
    // 0.229 is the tabulated constant for sides 2 to 1, times long side and short side cubed. It
    // has three digits, hence the tolerance of one percent.
    expect_rel(0.229 * 2.0, tall[IX], "IX 2 by 1", 0.01);
    const Values strip = run(SCBAR, {100.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // The 0.63 is the end correction to the strip formula: 99.37 / 3 = 33.12 instead of 33.33.
    expect_rel((100.0 - 0.63) / 3, strip[IX], "strip IX");
}

TEST(SectionCalculators, TrapezoidBarCentroidAndArea) {
    // Bottom 1, top 3, height 2: area 4, centroid (b + 2a) h / (3 (a + b)) above the bottom.
    const Values v = run(SCBAR, {2.0f, 1.0f, 3.0f, 1.0f, 1.0f});
    expect_rel(4.0, v[AREA], "area");
    // With top a = 3 and bottom b = 1 this is 7 * 2 / 12 = 1.167, above mid-height because the
    // wider side is on top.
    expect_rel((1.0 + 2 * 3.0) * 2.0 / (3 * 4.0), v[CZ], "zc");
    // Second moment about the centroid: h^3 (a^2 + 4ab + b^2) / (36 (a + b)).
    expect_rel(8.0 * (1 + 12 + 9) / (36 * 4.0), v[IY], "IY");
}

// Height, web thickness, then width and thickness of the top flange and of the bottom flange, in
// the order SCISYM takes them.
struct ISection {
    double h, ty, bt, tt, bb, tb;
};

TEST(SectionCalculators, SymmetricIWithEqualFlanges) {
    for (const ISection c : {ISection{0.3, 0.01, 0.15, 0.01, 0.15, 0.01}, ISection{0.5, 0.008, 0.2, 0.016, 0.2, 0.016}}) {
        const std::string name = "H " + std::to_string(c.h) + " TT " + std::to_string(c.tt);
        const Values v = run(SCISYM, {float(c.h), float(c.ty), float(c.bt), float(c.tt), float(c.bb), float(c.tb), 1.0f, 1.0f});
        const double hw = c.h - c.tt - c.tb;
        expect_rel(2 * c.bt * c.tt + hw * c.ty, v[AREA], name + " area");
        expect_rel(c.h / 2, v[CZ], name + " zc");
        expect_close(0.0, v[SHCENZ], name + " SHCENZ", 1e-6);
        // The enclosing rectangle less the spaces beside the web. In the first case hw is 0.28,
        // which gives (0.00405 - 0.00307328) / 12 = 8.14e-5.
        expect_rel((c.bt * std::pow(c.h, 3) - (c.bt - c.ty) * std::pow(hw, 3)) / 12, v[IY], name + " IY");
        expect_rel((2 * c.tt * std::pow(c.bt, 3) + hw * std::pow(c.ty, 3)) / 12, v[IZ], name + " IZ");
        expect_rel(c.bb / 2, v[CY], name + " CY");
        EXPECT_EQ(v[SHCENY], 0.0f);
        EXPECT_EQ(v[IYZ], 0.0f);
    }
}

// The choice of torsion formula is an exact comparison of the thicknesses, not one within a
// tolerance, and the value jumps at the switch. Here IX goes from 1.89e-7 to 2.51e-7, about a
// third more, when one flange grows by a single float step.
TEST(SectionCalculators, TorsionFormOfIHangsOnEqualThicknesses) {
    const double h = 0.3, b = 0.15, t = 0.01, hw = h - 2 * t;
    const Values equal = run(SCISYM, {float(h), float(t), float(b), float(t), float(b), float(t), 1.0f, 1.0f});
    expect_rel((hw + 2 * b - 1.2 * t) * t * t * t / 3, equal[IX], "1.2 form");
    expect_rel((hw + 2 * b - 1.2 * t) * t * t / 3, equal[WXMIN], "1.2 form modulus");
    // One flange thicker by the least float step: the 1.3 form of the sum of the plates.
    const float tb = std::nextafter(float(t), 1.0f);
    const Values other = run(SCISYM, {float(h), float(t), float(b), float(t), float(b), tb, 1.0f, 1.0f});
    const double hw2 = h - t - double(tb);
    const double ix13 = 1.3 * (t * t * t * hw2 + b * t * t * t + b * std::pow(double(tb), 3)) / 3;
    expect_rel(ix13, other[IX], "1.3 form");
    // The modulus divides by the largest thickness, which is now tb by that one step.
    expect_rel(ix13 / tb, other[WXMIN], "1.3 form modulus");
    // Unsymmetrical I: the same switch between 2.6 and 1.1.
    const Values u_equal =
        run(SCIUNS, {float(h), float(t), float(b), float(b / 2), float(t), float(b), float(b / 2), float(t), 1.0f, 1.0f});
    expect_rel(t * t * t * (2 * b + hw - 2.6 * t) / 3, u_equal[IX], "2.6 form");
    const Values u_other =
        run(SCIUNS, {float(h), float(t), float(b), float(b / 2), float(t), float(b), float(b / 2), tb, 1.0f, 1.0f});
    expect_rel(1.1 * (std::pow(double(tb), 3) * b + t * t * t * b + t * t * t * hw2) / 3, u_other[IX], "1.1 form");
}

TEST(SectionCalculators, UnsymmetricalIOfSymmetricShapeAgreesWithI) {
    const ISection c{0.4, 0.008, 0.18, 0.012, 0.24, 0.02};
    // The unsymmetrical form also takes the part of each flange on the positive side of the web.
    // Half the width centres both flanges, so the two calls describe the same shape.
    const Values i = run(SCISYM, {float(c.h), float(c.ty), float(c.bt), float(c.tt), float(c.bb), float(c.tb), 1.0f, 1.0f});
    const Values u = run(SCIUNS, {float(c.h), float(c.ty), float(c.bt), float(c.bt / 2), float(c.tt), float(c.bb),
                                  float(c.bb / 2), float(c.tb), 1.0f, 1.0f});
    // IX is left out because the flange thicknesses differ and the two calculators then use
    // different factors, 1.3 and 1.1.
    for (const int k : {AREA, IY, IZ, WYMIN, CY, CZ}) expect_rel(i[k], u[k], "value " + std::to_string(k + 1));
    expect_close(0.0, u[IYZ], "IYZ", 1e-7);
    expect_close(0.0, u[SHCENY], "SHCENY", 1e-7);
    // The shear centre lies between the flanges, nearer the stiffer (lower) one;
    // the web's own bending stiffness makes the two forms differ slightly.
    EXPECT_LT(u[SHCENZ], 0.0f);
    EXPECT_NEAR(u[SHCENZ], i[SHCENZ], 0.01 * c.h);
}

TEST(SectionCalculators, UnsymmetricalIOffsetFlangesGiveAProductOfInertia) {
    // The upper flange wholly on the positive side of the web: the centroid
    // moves towards +y and the product of inertia is no longer zero.
    const Values u = run(SCIUNS, {0.3f, 0.01f, 0.1f, 0.1f, 0.01f, 0.1f, 0.05f, 0.02f, 1.0f, 1.0f});
    const double hw = 0.3 - 0.01 - 0.02, at = 0.1 * 0.01, ab = 0.1 * 0.02, aw = hw * 0.01;
    // Measured from the web's centre line: the upper flange centre is at +0.05 and the lower at 0,
    // so yc = 0.05 * 0.001 / 0.0057 = 0.0088.
    const double yc = ((0.05 - 0.05) * ab + (0.1 - 0.05) * at) / (at + ab + aw);
    expect_rel(at + ab + aw, u[AREA], "area");
    // CY counts from the outermost edge on the negative side. That is the lower flange's, 0.05
    // from the web, so CY is about 0.0588.
    expect_rel(yc + 0.1 - 0.05, u[CY], "CY");
    EXPECT_NE(u[IYZ], 0.0f);
}

TEST(SectionCalculators, DoubleBottomIsAnIPlusTheClosedCell) {
    const float h = 1.2f, ty = 0.012f, tb = 0.016f, tt = 0.014f, by = 0.8f;
    // SCDBOT takes the bottom thickness before the top one and a single plate width; the SCISYM
    // call below needs the same numbers rearranged.
    const Values d = run(SCDBOT, {h, ty, tb, tt, by, 1.0f, 0.8f});
    const Values i = run(SCISYM, {h, ty, by, tt, by, tb, 1.0f, 0.8f});
    for (int k = 0; k < 16; ++k) {
        if (k == IX || k == WXMIN) continue;
        EXPECT_EQ(d[k], i[k]) << "value " << k + 1;
    }
    // The cell adds 1.2^2 * 0.8 * 0.000224 / 0.03 = 0.0086 to the torsion constant of the I, which
    // is why IX and WXMIN are skipped in the loop above.
    expect_rel(double(i[IX]) + double(h) * h * by * tb * tt / (tb + tt), d[IX], "IX");
    expect_rel(double(d[IX]) / tb, d[WXMIN], "WX");
}

TEST(SectionCalculators, ChannelAndAngleMirrorWithTheWebLocation) {
    const std::vector<float> chan{0.3f, 0.01f, 0.1f, 0.015f, 1.0f, 1.0f, 0.0f, 0.0f};
    std::vector<float> chan_right = chan;
    // The channel reads its web location from the last place, the angle from the one before it, so
    // the two mirrored lists change different entries.
    chan_right[7] = 0.5f;
    const std::vector<float> angle{0.2f, 0.012f, 0.15f, 0.01f, 1.0f, 1.0f, 0.0f, 0.0f};
    std::vector<float> angle_right = angle;
    angle_right[6] = 1.0f;
    struct Case {
        const char* name;
        Calculator calc;
        std::vector<float> left, right;
        std::vector<int> mirrored;
    };
    // A channel is symmetric about its horizontal axis and has no product of inertia to turn
    // round; for the angle IYZ changes sign together with SHCENY.
    const Case cases[] = {{"channel", SCCHAN, chan, chan_right, {SHCENY}},
                          {"L", SCLSEC, angle, angle_right, {SHCENY, IYZ}}};
    for (const Case& c : cases) {
        const Values l = run(c.calc, c.left), r = run(c.calc, c.right);
        // CY is measured from the same side in both runs, so mirroring gives the flange width less
        // the old value: for the channel 0.1 - 0.0287 = 0.0713. Values that are neither mirrored
        // nor CY must match exactly.
        for (int k = 0; k < 16; ++k) {
            bool mirrored = false;
            for (const int m : c.mirrored) mirrored |= m == k;
            if (mirrored)
                EXPECT_EQ(r[k], -l[k]) << c.name << " value " << k + 1;
            else if (k == CY)
                EXPECT_FLOAT_EQ(r[k], c.left[2] - l[k]) << c.name << " CY";
            else
                EXPECT_EQ(r[k], l[k]) << c.name << " value " << k + 1;
        }
    }
}

TEST(SectionCalculators, ChannelAndAngleGeometry) {
    // Channel 0.3 x 0.1, web 0.01, flanges 0.015: area and centroid from the web's outer face.
    const Values c = run(SCTCHN, {0.3f, 0.01f, 0.1f, 0.015f, 1.0f, 1.0f, 0.0f, 0.0f});
    const double hw = 0.3 - 0.03, a = 2 * 0.015 * 0.1 + hw * 0.01;
    expect_rel(a, c[AREA], "channel area");
    // The web, area 0.0027, has its centre at 0.005 and the flanges, together 0.003, at 0.05,
    // which gives 0.0287.
    expect_rel((hw * 0.01 * 0.005 + 2 * 0.015 * 0.1 * 0.05) / a, c[CY], "channel yc");
    expect_rel((0.1 * std::pow(0.3, 3) - (0.1 - 0.01) * std::pow(hw, 3)) / 12, c[IY], "channel IY");
    expect_rel(0.15, c[CZ], "channel zc");
    // Equal-leg angle without a fillet: area t (2L - t), centroid on the diagonal.
    const Values l = run(SCTLSC, {0.1f, 0.01f, 0.1f, 0.01f, 1.0f, 1.0f, 0.0f, 0.0f});
    expect_rel(0.01 * (0.2 - 0.01), l[AREA], "angle area");
    expect_rel(l[CY], l[CZ], "angle centroid");
    // Equal legs can be swapped, so Y and Z must give the same inertia and the same centroid
    // distance.
    expect_rel(l[IY], l[IZ], "angle IY = IZ");
    EXPECT_GT(l[IX], 0.0f);
}

TEST(SectionCalculators, BoxOfEqualWalls) {
    const double h = 0.4, b = 0.4, t = 0.02, hw = h - 2 * t;
    const Values v = run(SCTBOX, {float(h), float(t), float(t), float(t), float(b), 1.0f, 1.0f});
    // The outer square less the hole: 0.16 - 0.36^2 = 0.0304.
    expect_rel(b * h - (b - 2 * t) * hw, v[AREA], "area");
    expect_rel((b * std::pow(h, 3) - (b - 2 * t) * std::pow(hw, 3)) / 12, v[IY], "IY");
    expect_rel((h * std::pow(b, 3) - hw * std::pow(b - 2 * t, 3)) / 12, v[IZ], "IZ");
    expect_rel(h / 2, v[CZ], "zc");
    expect_close(0.0, v[SHCENZ], "SHCENZ", 1e-6);
    // Thin-walled closed cell: 4 Am^2 / (perimeter / t) over the wall mid-lines.
    const double m = h - t;
    // With four equal walls this reduces to m^3 t: 0.38^3 * 0.02 = 0.001097.
    expect_rel(4 * m * m * m * m / (4 * m / t), v[IX], "IX");
}

}  // namespace
}  // namespace vantel
