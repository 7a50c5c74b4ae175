// Text through a recording driver: escape sequences, chunks, justification,
// clipping of stroke and device characters, the change marks, the stroke
// fonts' geometry, and the text extent.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/text_output.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::text_output_test {
namespace {

using testing_support::DriverCall;
using testing_support::driver_record;
using testing_support::GraphicsFixture;

constexpr int kScreenSlot = 57;  // device type 72
constexpr float kWidth = 0.02f;  // character width
constexpr float kHeight = 0.04f;

float real_of(const DriverCall& c, int k) { return std::bit_cast<float>(c.params[static_cast<std::size_t>(k)]); }

// A device text: its characters and where it starts.
struct DeviceText {
    std::string chars;
    float x = 0.0f;
    float y = 0.0f;
};

// A straight stroke the device drew.
struct Segment {
    float x0, y0, x1, y1;
};

class TextOutput : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};
        NITDEV(72);
        BGNPIC(1);
        CSIZES(kWidth, kHeight);
        calls().clear();
    }

    // The device texts of the calls so far, each at the pen position where
    // its advance order (5/5) started.
    std::vector<DeviceText> device_texts() const {
        std::vector<DeviceText> out;
        float px = 0.0f, py = 0.0f, sx = 0.0f, sy = 0.0f;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(5, 1) || c.is_order(5, 3)) {
                px = real_of(c, 0);
                py = real_of(c, 1);
            } else if (c.is_order(5, 5)) {
                sx = px;
                sy = py;
                px = real_of(c, 0);
                py = real_of(c, 1);
            } else if (c.is_order(7, 1)) {
                DeviceText t{"", sx, sy};
                for (int i = 0; i < c.argument(); ++i) {
                    const int word = c.params[static_cast<std::size_t>(i / 2)];
                    t.chars.push_back(static_cast<char>(i % 2 == 0 ? word >> 8 : word & 255));
                }
                out.push_back(t);
            }
        }
        return out;
    }

    // The strokes drawn so far.
    std::vector<Segment> segments() const {
        std::vector<Segment> out;
        float px = 0.0f, py = 0.0f;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(5, 1)) {
                px = real_of(c, 0);
                py = real_of(c, 1);
            } else if (c.is_order(5, 3)) {
                out.push_back({px, py, real_of(c, 0), real_of(c, 1)});
                px = real_of(c, 0);
                py = real_of(c, 1);
            }
        }
        return out;
    }

    int count_of(int cls, int sub) const {
        int n = 0;
        for (const DriverCall& c : driver_record().calls) n += c.is_order(cls, sub) ? 1 : 0;
        return n;
    }
};

// --- Layout of device characters ---------------------------------------------------------------------

TEST_F(TextOutput, EscapeSequencesLayOutTheDeviceTexts) {
    struct Case {
        std::string text;
        std::vector<DeviceText> expected;
        std::vector<int> errors;
    };
    const float x = 0.3f, y = 0.5f;
    const std::vector<Case> cases{
        {"A*NB", {{"A", x, y}, {"B", x, y - kHeight}}, {}},
        {"A*LBC*UD", {{"AbcD", x, y}}, {}},
        {"**", {{"*", x, y}}, {}},
        {"X*CY", {{"X", x, y}, {"Y", x, y}}, {}},
        {"AB*.CD", {{"AB", x, y}}, {}},
        {"*Q", {}, {17}},
        {"AB*QCD", {{"AB", x, y}}, {17}},
    };
    SOFCHA(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        calls().clear();
        reports.clear();
        LINE(x, y, 0);
        CHARC(c.text);
        const std::vector<DeviceText> got = device_texts();
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].chars, c.expected[i].chars);
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-6f);
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-6f);
        }
        EXPECT_EQ(errors(), c.errors);
    }
}

TEST_F(TextOutput, ThreeNulCodesInARowStopTheText) {
    SOFCHA(0);
    LINE(0.3f, 0.5f, 0);
    const std::array<int, 6> codes{65, 0, 0, 0, 66, 67};
    CHARA(codes, 6);
    const std::vector<DeviceText> got = device_texts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].chars, "A  ");  // the two NULs before the third as blanks
    EXPECT_EQ(errors(), std::vector<int>{17});
    EXPECT_EQ(reports[0][3], 2);

    // The upper half through "S", and small letters through "L".
    calls().clear();
    CHARC("*S!*LAB");
    ASSERT_EQ(device_texts().size(), 1u);
    EXPECT_EQ(device_texts()[0].chars, "\xa1" "ab");
}

TEST_F(TextOutput, LongTextGoesOutInChunksOfEighty) {
    SOFCHA(0);
    LINE(0.0f, 0.5f, 0);
    const std::string text(200, 'M');
    CHARC(text);
    const std::vector<DeviceText> got = device_texts();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].chars.size(), 80u);
    EXPECT_EQ(got[1].chars.size(), 80u);
    EXPECT_EQ(got[2].chars.size(), 40u);
    EXPECT_NEAR(got[1].x, 80 * kWidth, 1e-5f);
    EXPECT_NEAR(got[2].x, 160 * kWidth, 1e-5f);
    EXPECT_NEAR(GKSTAT().position[0], 200 * kWidth, 1e-5f);
}

TEST_F(TextOutput, CentredTextLeavesTheCurrentPositionWhereItWas) {
    SOFCHA(0);
    LINE(0.5f, 0.5f, 0);
    CJUST(0.5f, 0.0f);
    CHARC("ABCD");
    const std::vector<DeviceText> got = device_texts();
    ASSERT_EQ(got.size(), 1u);
    const float width = 4 * kWidth - (1.0f - 0.7f) * kWidth;  // less the gap after the last glyph
    EXPECT_NEAR(got[0].x, 0.5f - width / 2, 1e-6f);
    EXPECT_NEAR(got[0].y, 0.5f, 1e-6f);
    EXPECT_EQ(count_of(4, 4), 1);
    EXPECT_EQ(GKSTAT().position, (std::array<float, 3>{0.5f, 0.5f, 0.0f}));

    // The next line begins with a move to the reference point.
    calls().clear();
    LINE(0.6f, 0.5f, 1);
    ASSERT_EQ(trace(), (std::vector<std::string>{"o5/1", "o5/3"}));
    EXPECT_FLOAT_EQ(real_of(calls()[0], 0), 0.5f);

    // Justified upwards by one line the stroke text starts one line lower.
    calls().clear();
    SOFCHA(1);
    CJUST(0.0f, 1.0f);
    CHARC("I");
    const std::vector<Segment> s = segments();
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s[0].y0, 0.5f - kHeight, 1e-6f);
}

TEST_F(TextOutput, WhollyClippedStrokeTextSendsNothingAndStillAdvances) {
    CLICTL(1);
    LINE(1.5f, 0.5f, 0);
    CHARC("ABC");
    EXPECT_EQ(order_count(), 0);
    EXPECT_NEAR(GKSTAT().position[0], 1.5f + 3 * kWidth, 1e-6f);
    LINE(0.5f, 0.5f, 1);  // the position is right: the line starts there and is clipped at x = 1
    const std::vector<Segment> s = segments();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].x0, 1.0f);
}

TEST_F(TextOutput, DeviceCharactersStickingOutOnTheLeftAreLeftOut) {
    SOFCHA(0);
    CLICTL(1);
    const float x0 = -2 * kWidth + 0.01f * kWidth;
    LINE(x0, 0.5f, 0);
    CHARC("ABCDE");
    std::vector<std::string> t = trace();
    // The move of two characters, the up vector, the run's advance, the
    // changes marked by BGNPIC, and one text order.
    EXPECT_EQ(t, (std::vector<std::string>{"o8/12", "o8/13", "o5/1", "o5/9", "o5/5", "o4/7", "o4/4", "o7/1"}));
    EXPECT_NEAR(real_of(calls()[2], 0), x0 + 2 * kWidth, 1e-6f);
    EXPECT_NEAR(real_of(calls()[3], 1), 0.5f + kHeight, 1e-6f);  // up vector
    EXPECT_NEAR(real_of(calls()[4], 0), x0 + 5 * kWidth, 1e-6f);  // the run's end
    const std::vector<DeviceText> got = device_texts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].chars, "CDE");
    EXPECT_NEAR(GKSTAT().position[0], x0 + 5 * kWidth, 1e-6f);

    // Sticking out on the right: the run ends early and the rest is a move.
    calls().clear();
    LINE(1.0f - 2.5f * kWidth, 0.5f, 0);
    CHARC("ABCDE");
    ASSERT_EQ(device_texts().size(), 1u);
    EXPECT_EQ(device_texts()[0].chars, "AB");
    EXPECT_NEAR(GKSTAT().position[0], 1.0f + 2.5f * kWidth, 1e-6f);
}

TEST_F(TextOutput, FontChangeGoesWithTheFirstDeviceTextOnly) {
    SOFCHA(0);
    LINE(0.1f, 0.5f, 0);
    CHARC("A");  // the marks of BGNPIC
    calls().clear();
    CFONT(12);
    CHARC("B");
    CHARC("C");
    EXPECT_EQ(count_of(8, 12), 1);
    ASSERT_EQ(count_of(8, 13), 1);
    const std::vector<std::string> t = trace();
    EXPECT_EQ(t[0], "o8/12");
    EXPECT_EQ(calls()[1].argument(), 12);
    EXPECT_EQ(count_of(4, 7), 0);
    EXPECT_EQ(count_of(7, 1), 2);

    // Sent while the device is not drawn through: only a recorded picture has it.
    GKSTAT().draw_through = 0;
    CSIZEL(0.6f, 0.5f);
    CHARC("E");
    EXPECT_EQ(GKSTAT().glyph_changed, 2);
    GKSTAT().draw_through = 1;
    calls().clear();
    CHARC("F");
    EXPECT_EQ(count_of(4, 7), 0);  // a device text sends only marks of 1

    // Stroke characters send no changes.
    calls().clear();
    SOFCHA(1);
    CLANG(3);
    CHARC("D");
    EXPECT_EQ(count_of(8, 12), 0);
    EXPECT_EQ(GKSTAT().set_font_changed, 1);
}

TEST_F(TextOutput, AttributeCallsCheckTheirRanges) {
    CESCAP(31);
    CFONT(128);
    CLANG(-1);
    SOFCHA(2);
    EXPECT_EQ(errors(), (std::vector<int>{11, 11, 11, 11}));
    EXPECT_EQ(GKSTAT().escape_char, 42);
    CESCAP(256 + 64);  // its low byte
    EXPECT_EQ(GKSTAT().escape_char, 64);
    CLANG(0);
    EXPECT_EQ(GKSTAT().char_set, 2);
}

TEST_F(TextOutput, ExtentOfATextIsItsWidestLine) {
    float width = 0.0f;
    int lines = 0;
    DATCXC("AB*NCDE", 7, width, lines);
    EXPECT_NEAR(width, 3 * kWidth - 0.3f * kWidth, 1e-6f);
    EXPECT_EQ(lines, 2);
    DATCXC("AB*NCDE", 2, width, lines);  // only as far as the length
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(order_count(), 0);
}

TEST_F(TextOutput, DeviceMeasuresTheExtentWhenItCan) {
    ENDPIC();
    CLSALL();
    driver_record() = testing_support::DriverRecord{};
    testing_support::record_slot(kScreenSlot);
    driver_record().open_answer = {4, 256, 1};
    NITDEV(72);
    BGNPIC(1);
    CSIZES(kWidth, kHeight);
    SOFCHA(0);
    calls().clear();
    float width = 0.0f;
    int lines = 0;
    DATCXC("ABC", 3, width, lines);
    // The changes first, then the chunk; the recorder answers nothing, so the
    // vector sent comes back as the extent.
    EXPECT_EQ(trace(), (std::vector<std::string>{"o8/12", "o8/13", "o4/7", "o4/4", "c74"}));
    const DriverCall& c = calls().back();
    EXPECT_EQ(c.control_params[0], -3);
    EXPECT_NEAR(width, 3 * kWidth - 0.3f * kWidth, 1e-6f);
    EXPECT_EQ(GKSTAT().justify_changed, 0);
}

// --- Stroke fonts ----------------------------------------------------------------------------------------

TEST_F(TextOutput, SimpleFontLetterAAndPlusAreTheirPrograms) {
    LINE(0.5f, 0.5f, 0);
    CHARC("A+");
    const float xu = 0.7f * kWidth / 4, yu = 0.5f * kHeight / 6;
    const float x0 = 0.5f, y0 = 0.5f, x1 = 0.5f + kWidth;
    const std::vector<Segment> expected{
        {x0, y0, x0 + 2 * xu, y0 + 6 * yu},      {x0 + 2 * xu, y0 + 6 * yu, x0 + 4 * xu, y0},
        {x0 + 3 * xu, y0 + 3 * yu, x0 + xu, y0 + 3 * yu}, {x1, y0 + 3 * yu, x1 + 4 * xu, y0 + 3 * yu},
        {x1 + 2 * xu, y0 + 5 * yu, x1 + 2 * xu, y0 + yu},
    };
    const std::vector<Segment> s = segments();
    ASSERT_EQ(s.size(), expected.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s[i].x0, expected[i].x0, 1e-6f);
        EXPECT_NEAR(s[i].y0, expected[i].y0, 1e-6f);
        EXPECT_NEAR(s[i].x1, expected[i].x1, 1e-6f);
        EXPECT_NEAR(s[i].y1, expected[i].y1, 1e-6f);
    }
    EXPECT_NEAR(GKSTAT().position[0], 0.5f + 2 * kWidth, 1e-6f);
}

// A screen pen leaves the last point of each line unset, so a point of a
// glyph shows at a small size only where some drawn line starts or passes.
// The foot of "1" is its lowest horizontal line: both its ends must be the
// start of a drawn line in every font, or at one pixel a grid step the "1"
// loses half its foot and reads as "]".
TEST_F(TextOutput, TheFootOfTheOneKeepsBothEndsOnAScreen) {
    struct Point {
        float x, y;
        bool draw;
    };
    const auto foot_ends_start_lines = [](const std::vector<Point>& points) {
        float low = points.front().y;
        for (const Point& p : points) low = std::min(low, p.y);
        float left = 0.0f, right = 0.0f;
        bool found = false;
        std::vector<Point> starts;  // points a drawn line starts from
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (!points[i].draw) continue;
            starts.push_back(points[i - 1]);
            if (points[i - 1].y != low || points[i].y != low) continue;
            const float a = std::min(points[i - 1].x, points[i].x), b = std::max(points[i - 1].x, points[i].x);
            left = found ? std::min(left, a) : a;
            right = found ? std::max(right, b) : b;
            found = true;
        }
        const auto starts_at = [&](float x) {
            return std::any_of(starts.begin(), starts.end(), [&](const Point& p) { return p.x == x && p.y == low; });
        };
        return found && left < right && starts_at(left) && starts_at(right);
    };
    std::vector<Point> simple;
    SimpleGlyph glyph('1', 2);
    int x = 0, y = 0;
    bool draw = false;
    while (glyph.next(x, y, draw)) simple.push_back({static_cast<float>(x), static_cast<float>(y), draw});
    ASSERT_FALSE(simple.empty());
    EXPECT_TRUE(foot_ends_start_lines(simple)) << "simple font";
    for (int font = 1; font <= 7; ++font) {
        CFONT(font);
        std::array<float, 64> xs{}, ys{};
        std::array<int, 64> pens{};
        int count = 0;
        float advance = 0.0f;
        PROPGL('1', 0, xs, ys, pens, count, advance);
        ASSERT_GT(count, 0) << "font " << font;
        std::vector<Point> points;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) points.push_back({xs[i], ys[i], pens[i] == 1});
        EXPECT_TRUE(foot_ends_start_lines(points)) << "font " << font;
    }
}

TEST_F(TextOutput, RotationAndShearMoveTheGlyphPoints) {
    const float xu = 0.7f * kWidth / 4, yu = 0.5f * kHeight / 6;
    CROTAD(90.0f);
    LINE(0.5f, 0.5f, 0);
    CHARC("A");
    std::vector<Segment> s = segments();
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s[0].x1 - 0.5f, -6 * yu, 1e-6f);
    EXPECT_NEAR(s[0].y1 - 0.5f, 2 * xu, 1e-6f);
    EXPECT_NEAR(GKSTAT().position[1], 0.5f + kWidth, 1e-6f);

    calls().clear();
    CROTAD(0.0f);
    CSHEA(0.5f);
    LINE(0.5f, 0.5f, 0);
    CHARC("A");
    s = segments();
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s[0].x1 - 0.5f, 2 * xu + 3 * yu, 1e-6f);
    EXPECT_NEAR(s[0].y1 - 0.5f, 6 * yu, 1e-6f);
}

TEST_F(TextOutput, NationalVariantsOfTheSimpleFont) {
    const auto strokes_of = [&](int set) {
        calls().clear();
        CLANG(set);
        LINE(0.5f, 0.5f, 0);
        const std::array<int, 1> code{35};
        CHARA(code, 1);
        std::vector<float> out;
        for (const Segment& s : segments()) out.insert(out.end(), {s.x0, s.y0, s.x1, s.y1});
        return out;
    };
    const std::vector<float> set2 = strokes_of(2);
    EXPECT_FALSE(set2.empty());
    EXPECT_EQ(strokes_of(0), set2);
    EXPECT_EQ(strokes_of(40), set2);
    EXPECT_NE(strokes_of(1), set2);
}

TEST_F(TextOutput, ProportionalFontsAdvanceByTheirOwnWidths) {
    CFONT(5);
    LINE(0.5f, 0.5f, 0);
    const std::array<int, 1> code{200};  // beyond font 5's last code
    CHARA(code, 1);
    EXPECT_TRUE(segments().empty());
    int count = 0;
    float blank = 0.0f;
    PROPGL(32, 1, {}, {}, {}, count, blank);
    EXPECT_GT(blank, 0.0f);
    EXPECT_NEAR(GKSTAT().position[0], 0.5f + blank, 1e-6f);

    // A narrow glyph is centred in the full width when proportional spacing is off.
    CFONT(1);
    std::array<float, 64> xs{}, ys{};
    std::array<int, 64> pens{};
    float advance = 0.0f;
    PROPGL('i', 0, xs, ys, pens, count, advance);
    ASSERT_GT(count, 0);
    EXPECT_LT(xs[0], 0.3f * kWidth);
    EXPECT_LT(advance, 0.5f * kWidth);
    GKSTAT().proportional = 0;
    PROPGL('i', 0, xs, ys, pens, count, advance);
    EXPECT_NEAR(xs[0], 0.5f * kWidth, 0.1f * kWidth);
    EXPECT_FLOAT_EQ(advance, kWidth);
}

TEST_F(TextOutput, AccentedLettersCallTheirBaseLetterInEveryFont) {
    // The strokes of CODES relative to the text's start, in character set SET.
    const auto strokes_of = [&](int set, std::vector<int> codes) {
        calls().clear();
        CLANG(set);
        LINE(0.5f, 0.5f, 0);
        CHARA(codes, static_cast<int>(codes.size()));
        std::vector<float> out;
        for (const Segment& g : segments()) out.insert(out.end(), {g.x0, g.y0, g.x1, g.y1});
        return out;
    };
    for (const int font : {0, 1, 4}) {
        SCOPED_TRACE(font);
        CFONT(font);
        const std::vector<float> umlaut = strokes_of(2, {196});  // A with diaeresis, from the upper half
        const std::vector<float> a = strokes_of(2, {65});
        ASSERT_GT(umlaut.size(), a.size());
        EXPECT_TRUE(std::equal(a.begin(), a.end(), umlaut.begin()));
        // German: the left bracket's place holds the same letter.
        EXPECT_EQ(strokes_of(4, {91}), umlaut);
        EXPECT_NE(strokes_of(2, {91}), umlaut);
        EXPECT_EQ(strokes_of(2, {42, 83, 68}), umlaut);  // "*SD"
    }
}

TEST_F(TextOutput, EveryPrintableCodeIsDrawnInEveryFont) {
    CESCAP(127);  // the star is a glyph here
    for (int font = 0; font <= 7; ++font) {
        CFONT(font);
        for (int code = 33; code <= 126; ++code) {
            calls().clear();
            LINE(0.5f, 0.5f, 0);
            const std::array<int, 1> c{code};
            CHARA(c, 1);
            const std::vector<Segment> s = segments();
            ASSERT_FALSE(s.empty()) << "font " << font << " code " << code;
            for (const Segment& g : s) {
                // Within the character cell, descenders and accents included.
                EXPECT_GE(g.x1, 0.5f - 0.01f * kWidth) << font << " " << code;
                EXPECT_LE(g.x1, 0.5f + 1.5f * kWidth) << font << " " << code;
                EXPECT_GE(g.y1, 0.5f - 0.5f * kHeight) << font << " " << code;
                EXPECT_LE(g.y1, 0.5f + kHeight) << font << " " << code;
            }
        }
    }
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace vantel::text_output_test
