// Tests of the beam section outlines and of layered elements drawn with
// their stiffeners.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "display/drawing/beam_sections.h"
#include "modeldb/composites.h"
#include "modeldb/elements.h"
#include "tests/display/mesh_drawing_fixture.h"
#include "tests/support/run_stops.h"

namespace vantel {
namespace {

struct Outline {
    std::vector<std::array<float, 2>> points;  // (y, z), the reference point first
    std::vector<int> pens;
    int type = 0;
};

class BeamSections : public testing_support::MeshDrawingFixture {
protected:
    static Outline outline(int section, int variant) {
        std::array<float, 3 * kMostOutlinePoints> p{};
        std::array<int, kMostOutlinePoints> f{};
        int np = -1;
        Outline o;
        GEOSCT(section, variant, p, f, np, o.type);
        for (int i = 0; i < std::max(np, variant == 0 ? 1 : 0); ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(p[3 * k], 0.0f) << "first coordinate of point " << i + 1;
            o.points.push_back({p[3 * k + 1], p[3 * k + 2]});
            o.pens.push_back(f[k]);
        }
        if (variant == 0) {
            EXPECT_EQ(np, 0);
        }
        return o;
    }

    // A layered quadrilateral 0.5 across y (corner and mid-side nodes in
    // turn, as kStrip) whose layer set holds one stiffener along x every 0.2,
    // of SECTION (NONE: without a section).
    static constexpr std::array<float, 24> kStrip{0.2f, 0.2f, 0, 0.4f, 0.2f, 0, 0.6f, 0.2f, 0, 0.6f, 0.45f, 0,
                                                  0.6f, 0.7f, 0, 0.4f, 0.7f, 0, 0.2f, 0.7f, 0, 0.2f, 0.45f, 0};
    static int stiffened_strip(int section) {
        std::vector<int> nodes;
        for (std::size_t k = 0; k < 8; ++k)
            nodes.push_back(node(static_cast<int>(k) + 1, kStrip[3 * k], kStrip[3 * k + 1]));
        const int e = element(35, 1, nodes);
        int status = 0;
        const std::array<float, 2> spacing{0.0f, 0.2f};
        NSPGSW(kCompositeSeparation, 1, 1, 2, 1, spacing, status);
        EXPECT_EQ(status, 0);
        const std::array<int, 1> no_ecc{NONE()};
        const std::array<int, 1> sections{section};
        NSTGSW(kCompositeStiffener, 1, NONE(), 1.0f, no_ecc, 0, 1, 1, sections, section == NONE() ? 0 : 1, 1, 1, 0.0f,
               status);
        EXPECT_EQ(status, 0);
        const std::array<int, 1> layers{1};
        NGSGSW(kCompositeLayerSet, 1, NONE(), layers, 1, 100, status);
        EXPECT_EQ(status, 0);
        SELIP(e, 0, 138, composite_record(kCompositeLayerSet, 1));
        return e;
    }
};

// A point (y, z) of an outline, from 1, within a hundredth.
void expect_point(const Outline& o, int i, float y, float z, const std::string& what) {
    ASSERT_LE(static_cast<std::size_t>(i), o.points.size()) << what;
    const auto& p = o.points[static_cast<std::size_t>(i - 1)];
    EXPECT_NEAR(p[0], y, 0.01f) << what << " point " << i;
    EXPECT_NEAR(p[1], z, 0.01f) << what << " point " << i;
}

TEST_F(BeamSections, OutlinesStandAboutTheCentroid) {
    // I: H 100, TY 8, BT 60, TT 12, BB 50, TB 10.
    const int i_beam = beam_section(1, 3, {100, 8, 60, 12, 50, 10});
    {
        const Outline o = outline(i_beam, 2);
        ASSERT_EQ(o.points.size(), 14u);
        expect_point(o, 1, 0, 45.36f, "I reference");
        expect_point(o, 2, 30, 45.36f, "I");
        expect_point(o, 4, 4, 33.36f, "I");
        expect_point(o, 8, -25, -54.64f, "I");
        expect_point(o, 14, 30, 45.36f, "I closed");
        EXPECT_EQ(o.pens[0], 0);
        EXPECT_EQ(o.pens[1], 0);
        EXPECT_EQ(o.pens[2], 1);
        const Outline simple = outline(i_beam, 1);
        EXPECT_EQ(simple.points.size(), 7u);
        const Outline reference = outline(i_beam, 0);
        expect_point(reference, 1, 0, 45.36f, "I variant 0");
        EXPECT_EQ(reference.type, 3);
    }
    // Pipe: DY 100, T 10.
    const int pipe = beam_section(2, 2, {0, 100, 10});
    {
        const Outline simple = outline(pipe, 1);
        ASSERT_EQ(simple.points.size(), 14u);
        expect_point(simple, 1, 0, 50, "pipe reference");
        expect_point(simple, 2, 45 * 0.5f, 45 * 0.8660254f, "pipe simple start at 60 degrees");
        for (std::size_t k = 1; k < simple.points.size(); ++k)
            EXPECT_NEAR(std::hypot(simple.points[k][0], simple.points[k][1]), 45.0f, 1e-3f) << k + 1;
        const Outline full = outline(pipe, 2);
        ASSERT_EQ(full.points.size(), 27u);
        for (std::size_t k = 1; k < 14; ++k) EXPECT_NEAR(std::hypot(full.points[k][0], full.points[k][1]), 50.0f, 1e-3f);
        expect_point(full, 15, 0, 40, "pipe inner start at 90 degrees");
        EXPECT_EQ(full.pens[14], 0);
        for (std::size_t k = 15; k < 27; ++k) EXPECT_NEAR(std::hypot(full.points[k][0], full.points[k][1]), 40.0f, 1e-3f);
    }
    // Channel: the web on the negative y side for K 0.4, on the positive for 0.6 and -0.6.
    int number = 3;
    for (const float k : {0.4f, 0.6f, -0.6f}) {
        const int channel = beam_section(number++, 5, {100, 8, 40, 10, 0, 0, 0, k});
        const Outline o = outline(channel, 2);
        ASSERT_EQ(o.points.size(), 10u) << k;
        const float web = o.points[0][0];  // the reference point lies on the web's outer face
        EXPECT_EQ(web < 0.0f, k == 0.4f) << k;
    }
    // Box: H 100, TY 8, TB 10, TT 12, BY 50.
    const int box = beam_section(number++, 6, {100, 8, 10, 12, 50});
    {
        const Outline simple = outline(box, 1);
        ASSERT_EQ(simple.points.size(), 6u);
        const float top = simple.points[0][1];
        expect_point(simple, 2, 21, top - 6, "box simple");
        const float bottom = top - 100;
        expect_point(simple, 3, 21, bottom + 5, "box simple");
        expect_point(simple, 4, -21, bottom + 5, "box simple");
        const Outline full = outline(box, 2);
        ASSERT_EQ(full.points.size(), 11u);
        expect_point(full, 7, 17, top - 12, "box inner");
        expect_point(full, 8, 17, bottom + 10, "box inner");
        expect_point(full, 9, -17, bottom + 10, "box inner");
        EXPECT_EQ(full.pens[6], 0);
    }
    // Bar with equal widths: the centroid at half the height.
    const int bar = beam_section(number++, 7, {80, 20, 20});
    expect_point(outline(bar, 0), 1, 0, 40, "bar");
    // GENERAL: IY 2000, WYMIN 100, IZ 500, WZMIN 50 make a rectangle 20 wide and 40 high.
    const int general = beam_section(number++, 1, {}, {0, 0, 2000, 500, 0, 0, 100, 50});
    {
        const Outline o = outline(general, 2);
        ASSERT_EQ(o.points.size(), 6u);
        expect_point(o, 2, 10, 20, "general");
        expect_point(o, 3, 10, -20, "general");
        expect_point(o, 4, -10, -20, "general");
        expect_point(o, 5, -10, 20, "general");
    }
    // A thickness gives no outline.
    EXPECT_TRUE(outline(thickness(number++, 5.0f), 2).points.empty());
}

TEST_F(BeamSections, AnUnknownSectionTypeStopsTheRun) {
    const int odd = section(1, 12, {1.0f});
    EXPECT_EQ(testing_support::stop_status([&] { outline(odd, 2); }), 1);
    EXPECT_TRUE(log_mentions("ILLEGAL VALUE OF SCTTYP"));
    EXPECT_TRUE(log_mentions("SYSTEM ERROR IN ROUTINE: GEOSCT"));
}

TEST_F(BeamSections, AStiffenerStripOfTwoAndAHalfSpacingsHoldsTwoStiffeners) {
    std::array<float, 24> x = kStrip;
    const int e = stiffened_strip(NONE());
    drawn().clear();
    DRWGSW(e, 0, 4, 25, 1, 2, x, 8);
    // Lines across the element, centred on the strip, one spacing apart.
    const auto got = segments();
    std::vector<float> at;
    for (const Segment& g : got) {
        if (std::fabs(g.y0 - g.y1) < 1e-4f && std::fabs(std::fabs(g.x1 - g.x0) - 0.4f) < 1e-3f) at.push_back(g.y0);
    }
    ASSERT_EQ(at.size(), 2u) << text(got);
    EXPECT_NEAR(at[0], 0.35f, 1e-4f);
    EXPECT_NEAR(at[1], 0.55f, 1e-4f);
}


// The same strip with a bar stiffener (H 0.05, BB and BT 0.04) and no plate,
// by presentation: only the shell-only presentation draws the element itself;
// the solid presentations fill the four sides of each stiffener's outline,
// SOLID-AREA widened across the strip by its width over the stiffeners'
// spacings (0.5 / 0.4).
TEST_F(BeamSections, LayeredElementsByPresentation) {
    std::vector<float> bar(24, 0.0f);
    bar.insert(bar.end(), {0.05f, 0.04f, 0.04f});
    const int e = stiffened_strip(section(1, 7, bar));
    struct Case {
        int presentation;
        bool element_drawn;
        int polygons;
        float across;  // the y-extent of the polygons
    };
    const Case cases[] = {
        {0, true, 0, 0.0f},  {3, false, 0, 0.0f},        {4, false, 0, 0.0f},
        {5, false, 8, 0.24f}, {6, false, 8, 0.25f},
    };
    for (const Case& c : cases) {
        std::array<float, 24> at = kStrip;
        drawn().clear();
        DRWGSW(e, 0, 4, 25, 1, c.presentation, at, 8);
        bool element_drawn = false;
        int polygons = 0;
        float low = 1e9f, high = -1e9f;
        for (const testing_support::Drawn& d : drawn()) {
            const auto& p = d.points.front();
            if (d.kind == "M" && std::fabs(p[0] - 0.2f) < 1e-5f && std::fabs(p[1] - 0.2f) < 1e-5f) element_drawn = true;
            if (d.kind != "P") continue;
            ++polygons;
            for (const auto& q : d.points) {
                low = std::min(low, q[1]);
                high = std::max(high, q[1]);
            }
        }
        EXPECT_EQ(element_drawn, c.element_drawn) << c.presentation;
        EXPECT_EQ(polygons, c.polygons) << c.presentation;
        if (c.polygons > 0) {
            EXPECT_NEAR(high - low, c.across, 1e-4f) << c.presentation;
        }
    }
}

}  // namespace
}  // namespace vantel
