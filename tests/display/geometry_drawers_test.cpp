// Tests of the geometry item drawers: a line's curve in its three pickable
// pieces, its labels (name, divisions, section and material names) and none
// without a curve, the point cross, the body's and surface's names, and the
// mesh-corner marks of a surface.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/model_drawing.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/materials.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "support/text.h"
#include "tests/display/geometry_drawing_fixture.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

float distance(const Vec& a, const Vec& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

class GeometryDrawers : public testing_support::GeometryDrawingFixture {
protected:
    // The name text of an item's name record.
    static std::string name_of(int name) {
        std::string text(20, ' ');
        int nchar = 20;
        GDANAM(name, text, nchar);
        return text.substr(0, static_cast<std::size_t>(nchar));
    }
    static int named(const std::string& text) {
        int name = NONE(), flag = 0, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        EXPECT_EQ(status, 0);
        return name;
    }
    // A material, or a section, named TEXT (unnamed when TEXT is empty).
    static int material(const std::string& text) {
        int m = NONE(), status = 0;
        const std::array<float, 2> reals{2.1e5f, 0.3f};
        NEWMAT(0, 1, reals, 2, m, status);
        EXPECT_EQ(status, 0);
        if (!text.empty()) PMATIP(m, 115, named(text));
        return m;
    }
    static int section(const std::string& text) {
        int s = NONE(), status = 0;
        const std::array<float, 2> reals{0.1f, 0.01f};
        NEWSCT(0, 1, 0, reals, 2, s, status);
        EXPECT_EQ(status, 0);
        PSCTIP(s, 115, named(text));
        return s;
    }
    // Moves and draws since the last clear, as a string such as "MDMDMD".
    static std::string strokes() {
        std::string s;
        for (const auto& d : drawn()) {
            if (d.kind != "T") s += d.kind;
        }
        return s;
    }
};

TEST_F(GeometryDrawers, LineCurveInThreePiecesFromEndToEnd) {
    const int p1 = point(0, 0, 0), p2 = point(10, 0, 0);
    const int l = line(p1, p2);
    DRWLCV(l);
    // Three pieces: the first and last tenth and the middle, each a move and its draws.
    const auto s = segments();
    ASSERT_EQ(strokes(), "MDMDMD");
    EXPECT_NEAR(distance(drawn()[0].point, {0, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(s[0][1], {1, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(s[1][1], {9, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(s[2][1], {10, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(GeometryDrawers, LineWithoutCurveDrawsNothingLabelsIncluded) {
    const int l = line(point(0.1f, 0.5f, 0), point(0.9f, 0.5f, 0));
    PIPLIN(l, 8, section("PIPE"));
    PIPLIN(l, 7, material("STEEL"));
    set_display([](DisplayState& d) {
        d.automatic_drawing = 1;
        d.line_name = 1;
        d.line_divisions = 1;
        d.section_names = 1;
        d.material_names = 1;
    });
    DRWLIN(l);
    EXPECT_FALSE(drawn().empty());  // with its curve: the curve and four labels
    EXPECT_EQ(texts().size(), 4u);

    drawn().clear();
    geometry_words::put_word(130, l, geometry_words::kLineCurve, NONE());
    DRWLIN(l);
    DRWLCV(l);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(GeometryDrawers, DivisionNumbersShowTheDivisionsModulo100) {
    struct Case {
        int divisions;
        const char* shown;
    };
    const Case cases[] = {{125, "25"}, {-47, "47"}, {7, "7"}, {300, "0"}};
    const int a = point(0.1f, 0.5f, 0), b = point(0.9f, 0.5f, 0);
    set_display([](DisplayState& d) { d.line_divisions = 1; });
    for (const Case& c : cases) {
        const int l = line(a, b, 1);
        geometry_words::put_word(130, l, geometry_words::kLineElements, c.divisions);
        drawn().clear();
        DRWLIN(l);
        ASSERT_EQ(texts(), std::vector<std::string>{c.shown}) << c.divisions;
        // Without the name the number stands alone at the line's middle, one
        // text height (in millimetres; a picture unit is a metre) to the side.
        ASSERT_FALSE(drawn().empty());
        const float h = 0.001f * GETPRR(10);
        EXPECT_EQ(drawn().front().kind, "M") << c.divisions;
        EXPECT_NEAR(drawn().front().point[0], 0.5f + h, 1e-6f) << c.divisions;
        EXPECT_NEAR(drawn().front().point[1], 0.5f + 0.25f * h, 1e-6f) << c.divisions;
    }
}

TEST_F(GeometryDrawers, LineLabelsFollowOneAnother) {
    const int l = line(point(0.1f, 0.5f, 0), point(0.9f, 0.5f, 0), 125);
    PIPLIN(l, 8, section("PIPE"));
    PIPLIN(l, 7, material("STEEL"));
    int name = NONE();
    GIPLIN(l, 115, name);
    const std::string line_name = name_of(name);
    struct Case {
        const char* what;
        int names, divisions;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"section and material alone", 0, 0, {"PIPE", " STEEL"}},
        {"after the name", 1, 0, {line_name, " PIPE", " STEEL"}},
        {"after name and divisions", 1, 1, {line_name, "25", " PIPE", " STEEL"}},
    };
    for (const Case& c : cases) {
        set_display([&](DisplayState& d) {
            d.line_name = c.names;
            d.line_divisions = c.divisions;
            d.section_names = 1;
            d.material_names = 1;
        });
        drawn().clear();
        DRWLIN(l);
        EXPECT_EQ(texts(), c.shown) << c.what;
    }
    // A material without a name has no label.
    PIPLIN(l, 7, material(""));
    set_display([](DisplayState& d) {
        d.line_name = 0;
        d.line_divisions = 0;
    });
    drawn().clear();
    DRWLIN(l);
    EXPECT_EQ(texts(), std::vector<std::string>{"PIPE"});
}

TEST_F(GeometryDrawers, RecordedLinePicturesStayBitForBit) {
    // Every move, draw and text that the drawers send for a few kinds of line,
    // down to the bits of each coordinate, against digests recorded from a
    // drawing known to be right: a faster drawer must draw the same picture.
    const auto named_line = [](int a, int b, const std::string& name, int kind, int item, int npnt) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> items{item, NONE(), NONE(), NONE()};
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(text, 8, nchar, ips, ipe, items, 4, npnt, kind, 125, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0) << name;
        return made;
    };
    const auto point_array = [](const std::vector<int>& points) {
        int array = NONE(), status = 0;
        NWPARR(230, array, static_cast<int>(points.size()), points, status);
        EXPECT_EQ(status, 0);
        return array;
    };
    const int straight = line(point(0.1f, 0.2f, 0), point(0.9f, 0.2f, 0));
    const int arc = named_line(point(0.9f, 0.5f, 0), point(0.5f, 0.9f, 0), "ARC", 2, point(0.5f, 0.5f, 0), 0);
    const int a = point(0.1f, 0.3f, 0), b = point(0.85f, 0.7f, 0.1f);
    const int spline = named_line(
        a, b, "SPLINE", 4, point_array({a, point(0.3f, 0.6f, 0), point(0.6f, 0.35f, 0.05f), b}), 4);
    PIPLIN(spline, 8, section("PIPE"));
    PIPLIN(spline, 7, material(""));
    // A closed cubic curve through four points of the frame.
    int status = 0;
    int hdr = BSPNHD(false, 3, status);
    int prev = hdr;
    for (const Vec& p : {Vec{0.2f, 0.2f, 0}, Vec{0.7f, 0.25f, 0}, Vec{0.75f, 0.7f, 0}, Vec{0.3f, 0.6f, 0}}) {
        prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
    }
    BSPNAU(hdr, 4, 0);
    const int loop = NEWBSP(hdr, 1, 4, 0, status);
    ASSERT_EQ(status, 0);
    BSPDLC(hdr);
    bool closed = false;
    BSPCLO(loop, closed);
    ASSERT_TRUE(closed);
    float t0 = 0.0f, t1 = 0.0f;
    BSPRNG(loop, t0, t1);

    struct Case {
        const char* what;
        std::function<void()> draw;
        std::size_t orders;
        std::uint64_t digest;
    };
    const std::vector<Case> cases{
        {"straight line, unnamed, curve only", [&] { DRWLCV(straight); }, 6, 14739233300681444501ull},
        {"arc with its name and divisions",
         [&] {
             set_display([](DisplayState& d) {
                 d.automatic_drawing = 1;
                 d.line_name = 1;
                 d.line_divisions = 1;
             });
             DRWLIN(arc);
         },
         52, 11533288553327929329ull},
        {"B-spline with its section and an unnamed material",
         [&] {
             set_display([](DisplayState& d) {
                 d.automatic_drawing = 1;
                 d.section_names = 1;
                 d.material_names = 1;
             });
             DRWLIN(spline);
         },
         20, 18281525338219283315ull},
        {"closed B-spline, a piece round its end and one inside",
         [&] {
             BGNPIC(1);
             DRAWBS(loop, t0 + 0.8f * (t1 - t0), t0 + 0.3f * (t1 - t0), 1);
             DRAWBS(loop, t0 + 0.25f * (t1 - t0), t0 + 0.6f * (t1 - t0), 1);
             ENDPIC();
         },
         27, 362269100549238394ull},
    };
    for (const Case& k : cases) {
        set_display([](DisplayState& d) { d = start_display_state(); });
        drawn().clear();
        k.draw();
        std::ostringstream listing;
        std::uint64_t digest = 14695981039346656037ull;
        const auto mix = [&digest](std::uint32_t w) {
            for (int byte = 0; byte < 4; ++byte) {
                digest = (digest ^ ((w >> (8 * byte)) & 255u)) * 1099511628211ull;
            }
        };
        for (const testing_support::Received& r : drawn()) {
            mix(static_cast<std::uint32_t>(r.kind[0]));
            for (const float v : r.point) mix(std::bit_cast<std::uint32_t>(v));
            for (const char ch : r.text) mix(static_cast<std::uint32_t>(static_cast<unsigned char>(ch)));
            listing << r.kind << ' ' << r.point[0] << ' ' << r.point[1] << ' ' << r.point[2] << ' ' << r.text << '\n';
        }
        EXPECT_EQ(drawn().size(), k.orders) << k.what << '\n' << listing.str();
        EXPECT_EQ(digest, k.digest) << k.what << '\n' << listing.str();
    }
    // The curve keeps in its record the evaluation cache of the interval used
    // last: the drawing leaves the record as it always did.
    int at = 0, len = 0;
    BUFDAT(kBsplineCurveType, loop, at, len);
    std::uint64_t record = 14695981039346656037ull;
    for (int w = 0; w < len; ++w) {
        int v = 0;
        GEINVA(at, w, len, v);
        record = (record ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    }
    EXPECT_EQ(record, 3577732672315424911ull);
}

TEST_F(GeometryDrawers, LineKindDrawerDrawsTheMembersOfTheDisplaySelection) {
    // Five horizontal lines at heights 0.1, 0.3 to 0.9. The kind drawer draws the
    // lines of the display selection in the set's order, each as its three
    // pieces at its height: the whole line type but the ones taken out of
    // it, or the lines listed one by one.
    std::vector<int> lines;
    for (int k = 1; k <= 5; ++k) {
        const float y = 0.2f * static_cast<float>(k) - 0.1f;
        lines.push_back(line(point(0.1f, y, 0), point(0.9f, y, 0)));
    }
    const auto heights_drawn = [&] {
        drawn().clear();
        DRWLNP();
        std::vector<float> heights;
        std::size_t moves = 0;
        for (const testing_support::Received& r : drawn()) {
            const float h = std::round(10.0f * r.point[1]);
            if (r.kind == "M") ++moves;
            if (heights.empty() || heights.back() != h) heights.push_back(h);
        }
        EXPECT_EQ(moves, 3 * heights.size());
        return heights;
    };
    struct Case {
        const char* what;
        bool whole;
        std::vector<int> members;  // taken out of the whole type, or listed (indexes into lines)
        std::vector<float> heights;
    };
    const std::vector<Case> cases{
        {"whole type", true, {}, {1, 3, 5, 7, 9}},
        {"whole type but the second and the last", true, {1, 4}, {1, 5, 7}},
        {"whole type but all", true, {0, 1, 2, 3, 4}, {}},
        {"listed", false, {3, 0, 2}, {1, 5, 7}},
    };
    for (const Case& c : cases) {
        int set = NONE(), status = 0;
        NEWSET(set);
        ADTSET(set, 0, 0, 130, status);
        if (c.whole) ADWSET(set, 0, 0, 130, status);
        for (const int k : c.members) {
            if (c.whole) {
                RMMSET(set, 0, 0, 130, lines[static_cast<std::size_t>(k)], status);
            } else {
                ADMSET(set, 0, 0, 130, lines[static_cast<std::size_t>(k)], status);
            }
        }
        ASSERT_EQ(status, 0) << c.what;
        set_display([set](DisplayState& d) { d.display_set = set; });
        EXPECT_EQ(heights_drawn(), c.heights) << c.what;
        DMDEL(set);
    }
}

TEST_F(GeometryDrawers, PointCrossAndName) {
    const int p = point(0.5f, 0.5f, 0);
    int name = NONE();
    GPNTIP(p, 115, name);
    struct Case {
        int symbols, names;
        const char* strokes;
        std::size_t texts;
    };
    const Case cases[] = {{1, 0, "MDMD", 0}, {0, 1, "M", 1}, {1, 1, "MDMDM", 1}, {0, 0, "", 0}};
    for (const Case& c : cases) {
        set_display([&](DisplayState& d) {
            d.point_symbols = c.symbols;
            d.point_name = c.names;
        });
        drawn().clear();
        DRWPNT(p);
        EXPECT_EQ(strokes(), c.strokes) << c.symbols << c.names;
        ASSERT_EQ(texts().size(), c.texts) << c.symbols << c.names;
        if (c.texts == 1) {
            EXPECT_EQ(texts()[0], name_of(name));
        }
        // The two strokes of the cross cross at the point.
        for (const auto& s : segments()) {
            const Vec mid{(s[0][0] + s[1][0]) / 2, (s[0][1] + s[1][1]) / 2, (s[0][2] + s[1][2]) / 2};
            EXPECT_NEAR(distance(mid, {0.5f, 0.5f, 0}), 0.0f, 1e-5f);
            EXPECT_NEAR(std::fabs(s[1][0] - s[0][0]), std::fabs(s[1][1] - s[0][1]), 1e-5f);
        }
    }
}

TEST_F(GeometryDrawers, BodyAndSurfaceNamesWithTheirMaterials) {
    const int a = point(0.1f, 0.1f, 0), b = point(0.9f, 0.1f, 0), c = point(0.9f, 0.9f, 0),
              d = point(0.1f, 0.9f, 0);
    const int s = surface({a, b, c, d});
    const int body_ = body({s});
    const int steel = material("STEEL");
    PSURIP(s, 7, steel);
    PBODIP(body_, 7, steel);
    int sname = NONE(), bname = NONE();
    GSURIP(s, 115, sname);
    GBODIP(body_, 115, bname);
    set_display([](DisplayState& st) {
        st.body_name = 1;
        st.surface_name = 1;
        st.material_names = 1;
    });
    DRWBOD(body_, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{name_of(bname), " STEEL"}));
    drawn().clear();
    DRWSUR(s);
    EXPECT_EQ(texts(), (std::vector<std::string>{name_of(sname), " STEEL"}));
    // Written at the centre (the mean of the outline points), a quarter of the
    // text height to the right and up.
    ASSERT_FALSE(drawn().empty());
    const float q = 0.25f * 0.001f * GETPRR(11);
    EXPECT_NEAR(distance(drawn().front().point, {0.5f + q, 0.5f + q, 0}), 0.0f, 1e-6f);
    std::array<float, 3> centre{};
    SURCEN(s, centre);
    EXPECT_NEAR(distance(centre, {0.5f, 0.5f, 0}), 0.0f, 1e-6f);

    // The material name alone, without the body name.
    set_display([](DisplayState& st) { st.body_name = 0; });
    drawn().clear();
    DRWBOD(body_, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{"STEEL"});
}

TEST_F(GeometryDrawers, MeshCornerMarksPointIntoTheSurface) {
    // A square with a fifth outline point in the middle of its lower side: a
    // straight corner there, a right angle at (0, 0).
    const int a = point(0, 0, 0), m = point(5, 0, 0), b = point(10, 0, 0), c = point(10, 10, 0),
              d = point(0, 10, 0);
    const int s = surface({a, m, b, c, d}, {1, 1, 0, 0, 0});
    set_display([](DisplayState& st) { st.mesh_corners = 1; });
    DRWSUR(s);
    // Each mark: a move to a tenth along one line, a draw to the tip, a draw to a tenth along the other.
    ASSERT_EQ(strokes(), "MDDMDD");
    const auto& v = drawn();
    // Right angle at (0, 0): the tenths (0.5, 0) and (0, 1), the tip their sum.
    EXPECT_NEAR(distance(v[0].point, {0.5f, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(v[1].point, {0.5f, 1.0f, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(v[2].point, {0, 1.0f, 0}), 0.0f, 1e-3f);
    // Straight corner at (5, 0): the tip lies a quarter of the tenths' distance towards the centre.
    // The centre (the mean of the five outline points) is (5, 4); the tenths lie at 4.5 and 5.5.
    EXPECT_NEAR(distance(v[3].point, {5.5f, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(v[4].point, {5.0f, 0.25f, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(v[5].point, {4.5f, 0, 0}), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace vantel
