// Tests of the symbols: the order of the symbol calls, and symbols placed,
// sized, turned and clipped in the four viewports of the four-viewport
// layout, as the screen's driver receives their strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/colour/symbols.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "graphics/drivers/windows/screen_state.h"
#include "picture/colour/colours.h"
#include "picture/core/pictures.h"
#include "support/messages.h"
#include "tests/picture/draw3d_fixture.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

using testing_support::device_answers;
using testing_support::Primitive;
using Vec = std::array<float, 3>;

// A drawn stroke: where it starts and ends (picture units, x and y).
struct Stroke {
    float x0, y0, x1, y1;
    float length() const { return std::hypot(x1 - x0, y1 - y0); }
};

// The four-viewport layout: viewports 4 to 7 active, each with its own eye.
void four_viewports() {
    const std::array<Vec, 4> eyes{{{1, 1, 1}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}}};
    const std::array<int, 4> up{3, 3, 2, 3};
    for (int v = 1; v <= 7; ++v) PUTVPF(v, 1, v >= 4 ? 1 : 0);
    for (int v = 4; v <= 7; ++v) PUTVEY(v, eyes[static_cast<std::size_t>(v - 4)], up[static_cast<std::size_t>(v - 4)]);
}

class Symbols : public testing_support::Draw3dFixture {
protected:
    void SetUp() override {
        Draw3dFixture::SetUp();
        // One picture unit is 30 mm: a symbol unit of 1.5 mm is 0.05 units.
        device_answers().unit = 0.03f;
        FRMLAY();
        SYMNIT();
        primitives().clear();
    }

    // Where DRWL3D puts the model point P in viewport V.
    static Vec projected(int v, const Vec& p) {
        std::array<float, 16> m{};
        viewport_transformation(v, m);
        Vec q{};
        TRNPNT(m, p, q);
        return q;
    }
    // The draws received, each from the position the moves and draws before it left.
    static std::vector<Stroke> strokes() {
        std::vector<Stroke> list;
        Vec at{};
        for (const Primitive& p : primitives()) {
            if (p.kind != "M" && p.kind != "D") continue;
            const Vec& to = p.points.front();
            if (p.kind == "D") list.push_back({at[0], at[1], to[0], to[1]});
            at = to;
        }
        return list;
    }
    static void cross() {
        SYMDRW(0.5f, 0.5f, 0);
        SYMDRW(-0.5f, -0.5f, 1);
        SYMDRW(-0.5f, 0.5f, 0);
        SYMDRW(0.5f, -0.5f, 1);
    }
    void expect_stop(const std::function<void()>& action, const std::string& routine, const std::string& text) {
        EXPECT_EQ(stop_status(action), 1) << routine;
        EXPECT_TRUE(log_mentions("SYSTEM ERROR IN ROUTINE: " + routine)) << routine;
        EXPECT_TRUE(log_mentions(text)) << text;
        CLRWDF();
        MSGCLR();
        SYMNIT();
    }
};

TEST_F(Symbols, CallsOutOfOrderStopTheRun) {
    const Vec p{0, 0, 0};
    const Vec d{1, 0, 0};
    // Calls: N SYMNIT, S SYMSTR, Z SYMSIZ, D SYMDIR, E SYMEND, W SYMDRW. An
    // empty routine: the whole sequence is accepted.
    struct Case {
        const char* calls;
        const char* routine;
        const char* text;
    };
    const Case cases[] = {
        {"NSZW", "", ""},
        {"NSZDDWW", "", ""},  // SYMDIR twice in a row
        {"NSEWW", "", ""},
        {"NSZWNSEW", "", ""},  // SYMNIT starts the next symbol
        {"NSS", "SYMSTR", "NOT CALLED SYMNIT"},
        {"NSZWS", "SYMSTR", "NOT CALLED SYMNIT"},
        {"NSW", "SYMDRW", "SYMDRW MUST ONLY BE CALLED AFTER:"},
        {"NW", "SYMDRW", "SYMDRW MUST ONLY BE CALLED AFTER:"},
        {"NZ", "SYMSIZ", "SYMSTR HAS NOT BEEN CALLED"},
        {"NSZZ", "SYMSIZ", "SYMEND MUST NOT BE CALLED AFTER:"},
        {"NSEZ", "SYMSIZ", "SYMEND MUST NOT BE CALLED AFTER:"},
        {"NSZE", "SYMEND", "SYMEND MUST NOT BE CALLED AFTER:"},
        {"NE", "SYMEND", "SYMSTR HAS NOT BEEN CALLED"},
        {"NSD", "SYMDIR", "NOT CALLED SYMSTR OR SYMSIZ"},
        {"NSED", "SYMDIR", "SYMDIR MUST NOT BE CALLED AFTER:"},
        {"NSZWD", "SYMDIR", "SYMDIR MUST NOT BE CALLED AFTER:"},
    };
    for (const Case& c : cases) {
        const auto run = [&] {
            for (const char* k = c.calls; *k != '\0'; ++k) {
                switch (*k) {
                case 'N': SYMNIT(); break;
                case 'S': SYMSTR(p); break;
                case 'Z': SYMSIZ(1.5f); break;
                case 'D': SYMDIR(d); break;
                case 'E': SYMEND(d); break;
                default: SYMDRW(0.5f, 0.5f, 1); break;
                }
            }
        };
        if (std::string(c.routine).empty()) {
            run();
        } else {
            expect_stop(run, c.routine, c.text);
        }
    }
}

TEST_F(Symbols, ACrossHasTheSameSizeUprightInEveryViewport) {
    four_viewports();
    const Vec p{0.01f, 0.02f, 0.03f};
    SYMSTR(p);
    SYMSIZ(1.5f);
    cross();
    const std::vector<Stroke> s = strokes();
    ASSERT_EQ(s.size(), 8u);  // two strokes in each of the four viewports
    const float half = 0.5f * 0.05f;
    for (int v = 4; v <= 7; ++v) {
        const Vec at = projected(v, p);
        std::array<float, 4> frame{};
        FRMRCT(v, frame);
        EXPECT_TRUE(frame[0] < at[0] && at[0] < frame[1] && frame[2] < at[1] && at[1] < frame[3]) << v;
        const Stroke& first = s[static_cast<std::size_t>(v - 4)];
        const Stroke& second = s[static_cast<std::size_t>(v)];
        const std::array<float, 4> want1{at[0] + half, at[1] + half, at[0] - half, at[1] - half};
        const std::array<float, 4> want2{at[0] - half, at[1] + half, at[0] + half, at[1] - half};
        const std::array<float, 4> got1{first.x0, first.y0, first.x1, first.y1};
        const std::array<float, 4> got2{second.x0, second.y0, second.x1, second.y1};
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_NEAR(got1[c], want1[c], 1e-5f) << "viewport " << v << " first stroke " << c;
            EXPECT_NEAR(got2[c], want2[c], 1e-5f) << "viewport " << v << " second stroke " << c;
        }
    }
}

TEST_F(Symbols, ADirectionAlongTheLineOfSightVanishesInThatViewportOnly) {
    four_viewports();
    const Vec p{0, 0, 0};
    const Vec along{0, 2, 0};  // viewport 5 looks along -y
    SYMSTR(p);
    SYMSIZ(1.5f);
    SYMDIR(along);
    SYMDRW(1.0f, 0.0f, 1);
    const std::vector<Stroke> s = strokes();
    ASSERT_EQ(s.size(), 4u);
    for (int v = 4; v <= 7; ++v) {
        const Stroke& t = s[static_cast<std::size_t>(v - 4)];
        const Vec at = projected(v, p);
        EXPECT_NEAR(t.x0, at[0], 1e-6f) << v;
        EXPECT_NEAR(t.y0, at[1], 1e-6f) << v;
        if (v == 5) {
            EXPECT_NEAR(t.length(), 0.0f, 1e-7f);
            continue;
        }
        EXPECT_NEAR(t.length(), 0.05f, 1e-6f) << v;
        // The stroke follows the projection of the direction.
        const Vec tip = projected(v, along);
        const float dx = tip[0] - at[0], dy = tip[1] - at[1];
        const float l = std::hypot(dx, dy);
        EXPECT_NEAR((t.x1 - t.x0) / 0.05f, dx / l, 1e-4f) << v;
        EXPECT_NEAR((t.y1 - t.y0) / 0.05f, dy / l, 1e-4f) << v;
    }
}

TEST_F(Symbols, AnEndPointStretchesTheSymbolAndStrokesAreCutAtTheFrame) {
    four_viewports();
    for (int v = 5; v <= 7; ++v) PUTVPF(v, 1, 0);
    const Vec p{0, 0, 0};
    const Vec e{0.1f, 0, 0};
    std::array<float, 4> frame{};
    FRMRCT(4, frame);
    SYMSTR(p);
    SYMEND(e);
    SYMDRW(0.5f, 0.0f, 1);  // half-way to the end point
    SYMDRW(40.0f, 0.0f, 1);  // far past the frame's edge
    const std::vector<Stroke> s = strokes();
    ASSERT_EQ(s.size(), 2u);
    const Vec at = projected(4, p);
    const Vec end = projected(4, e);
    EXPECT_NEAR(s[0].x1, (at[0] + end[0]) / 2.0f, 1e-6f);
    EXPECT_NEAR(s[0].y1, (at[1] + end[1]) / 2.0f, 1e-6f);
    // The second stroke starts where the first ended and stops at the frame.
    EXPECT_NEAR(s[1].x0, s[0].x1, 1e-6f);
    const bool on_edge = std::fabs(s[1].x1 - frame[0]) < 1e-5f || std::fabs(s[1].x1 - frame[1]) < 1e-5f ||
                         std::fabs(s[1].y1 - frame[2]) < 1e-5f || std::fabs(s[1].y1 - frame[3]) < 1e-5f;
    EXPECT_TRUE(on_edge) << s[1].x1 << "," << s[1].y1;
}

// --- On the virtual display ---------------------------------------------------------------------------

class SymbolsOnScreen : public testing_support::ScreenPictureFixture {};

TEST_F(SymbolsOnScreen, APointCrossShowsInAllFourFramesOfEqualSize) {
    start_interactive();
    FRMLAY();  // the frames of the drawing window
    SYMNIT();
    four_viewports();
    std::array<float, 4> r{};
    DEVRDT(r);
    // A symbol unit of a tenth of the drawing window.
    const float mm = 0.1f * r[3] / (0.001f * text_scale_ratio());
    constexpr int kRed = 17;
    BGNMPC();
    SETCOL(kRed);
    const Vec p{0, 0, 0};
    SYMSTR(p);
    SYMSIZ(mm);
    SYMDRW(0.5f, 0.5f, 0);
    SYMDRW(-0.5f, -0.5f, 1);
    SYMDRW(-0.5f, 0.5f, 0);
    SYMDRW(0.5f, -0.5f, 1);
    ENDMPC();

    const Rgb red = screen_colour(colour_allocation(kRed));
    const DeviceWindowPlace w = placed(3);
    const int size = w.x1 - w.x0;
    ASSERT_GT(size, 40);
    // The box of the red pixels in each quarter of the window.
    struct Box {
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    };
    std::array<Box, 4> boxes{};
    int w_png = 0, h_png = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    ASSERT_TRUE(read_png(scratch.path("window-03.png"), w_png, h_png, rgb));
    ASSERT_GE(w_png, size);
    ASSERT_GE(h_png, size);
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            const std::size_t at = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w_png) +
                                        static_cast<std::size_t>(x));
            const Rgb c{static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                        static_cast<std::uint8_t>(rgb[at + 2])};
            if (c != red) continue;
            Box& b = boxes[static_cast<std::size_t>((row < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1))];
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, row);
            b.y1 = std::max(b.y1, row);
        }
    }
    for (std::size_t q = 0; q < 4; ++q) {
        ASSERT_GE(boxes[q].x1, 0) << "no cross in quarter " << q;
        const int width = boxes[q].x1 - boxes[q].x0;
        const int height = boxes[q].y1 - boxes[q].y0;
        EXPECT_NEAR(width, size / 10, 2) << q;
        EXPECT_NEAR(height, size / 10, 2) << q;
        // Centred in its quarter.
        const int cx = (boxes[q].x0 + boxes[q].x1) / 2;
        const int cy = (boxes[q].y0 + boxes[q].y1) / 2;
        EXPECT_NEAR(cx, (q % 2 == 0 ? 1 : 3) * size / 4, 2) << q;
        EXPECT_NEAR(cy, (q < 2 ? 1 : 3) * size / 4, 2) << q;
    }
}

}  // namespace
}  // namespace vantel
