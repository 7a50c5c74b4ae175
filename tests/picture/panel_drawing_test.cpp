// Tests of the rows, frames and separators of the graphics window's panels
// and menu, drawn into the menu window of the virtual display and read back
// from its image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/picture_core.h"
#include "picture/interaction/panel_drawing.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

class PanelDrawing : public testing_support::ScreenPictureFixture {
protected:
    static constexpr int kMenuWindow = 5;

    void SetUp() override {
        ScreenPictureFixture::SetUp();
        start_interactive();
        SELDWI(kMenuWindow);
        DWIDAT(width, height, metres, step_x, step_y);
        WINDW(0.0f, width, 0.0f, height);
        VPORT(0.0f, width, 0.0f, height);
        BGNPIC(5);
        CSIZMM(panel_text_mm);
        SOFCHA(1);
    }
    // Ends the picture and reads the window's image.
    void finish() {
        ENDPIC();
        show_screen();  // the pictures as a wait for input shows them
        ASSERT_TRUE(read_png(scratch.path("window-05.png"), image_width, image_height, image));
    }

    static Rgb colour_of(int n) { return screen_colour(colour_allocation(n)); }
    int column(float x) const { return static_cast<int>(std::floor(x / step_x)); }
    int row(float y) const { return image_height - 1 - static_cast<int>(std::floor(y / step_y)); }
    Rgb at(float x, float y) const {
        const int c = column(x), r = row(y);
        if (c < 0 || r < 0 || c >= image_width || r >= image_height) return {1, 2, 3};
        const std::size_t i = 3 * (static_cast<std::size_t>(r) * static_cast<std::size_t>(image_width) +
                                   static_cast<std::size_t>(c));
        return {static_cast<std::uint8_t>(image[i]), static_cast<std::uint8_t>(image[i + 1]),
                static_cast<std::uint8_t>(image[i + 2])};
    }
    // The colour of the first pixel of a colour other than the background
    // met going down column X from height Y0 to Y1.
    Rgb first_below(float x, float y0, float y1) const {
        for (float y = y0; y >= y1; y -= step_y) {
            const Rgb c = at(x, y);
            if (c != colour_of(panel_background_colour)) return c;
        }
        return colour_of(panel_background_colour);
    }
    // The first colour other than the background met from (X, Y) stepping
    // by (DX, DY) device steps, at most four steps: an edge seen from outside.
    Rgb edge(float x, float y, float dx, float dy) const {
        for (int i = 0; i <= 4; ++i) {
            const Rgb c = at(x + static_cast<float>(i) * dx * step_x, y + static_cast<float>(i) * dy * step_y);
            if (c != colour_of(panel_background_colour)) return c;
        }
        return colour_of(panel_background_colour);
    }

    float width = 0, height = 0, metres = 0, step_x = 0, step_y = 0;
    int image_width = 0, image_height = 0;
    std::string image;
};

TEST_F(PanelDrawing, FramesAreRaisedSunkOrFilledByStyle) {
    struct Case {
        const char* what;
        int style;
        int top_left, bottom_right, inside;  // colour numbers; 0: the window's background
    };
    const Case cases[] = {
        {"raised", frame_raised, 24, 22, 0},
        {"sunk", frame_sunk, 22, 24, 0},
        {"raised and filled", frame_raised_filled, 24, 22, 19},
        {"sunk and filled", frame_sunk_filled, 22, 24, 19},
        {"filled only", frame_filled, 19, 19, 19},
    };
    const float w = width / 6.0f;
    for (int i = 0; i < 5; ++i) {
        const float x0 = (static_cast<float>(i) + 0.5f) * w;
        DRWFRM(x0, x0 + 0.8f * w, 0.2f * height, 0.4f * height, cases[i].style, 19, 24, 22);
    }
    finish();
    const auto colour = [&](int n) { return colour_of(n == 0 ? panel_background_colour : n); };
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const float x0 = (static_cast<float>(i) + 0.5f) * w;
        const float xm = x0 + 0.4f * w;
        const float x1 = x0 + 0.8f * w;
        EXPECT_EQ(edge(xm, 0.4f * height + 2.0f * step_y, 0, -1), colour(c.top_left)) << c.what << ": top edge";
        EXPECT_EQ(edge(x0 - 2.0f * step_x, 0.3f * height, 1, 0), colour(c.top_left)) << c.what << ": left edge";
        EXPECT_EQ(edge(xm, 0.2f * height - 2.0f * step_y, 0, 1), colour(c.bottom_right)) << c.what << ": bottom edge";
        EXPECT_EQ(edge(x1 + 2.0f * step_x, 0.3f * height, -1, 0), colour(c.bottom_right)) << c.what << ": right edge";
        EXPECT_EQ(at(xm, 0.3f * height), colour(c.inside)) << c.what << ": inside";
    }
}

TEST_F(PanelDrawing, RowsAreFramedByStyleAndDimmedTextIsGrey) {
    // Rows of a tenth of the window: the button box of row r lies within
    // that row, inset by a device step and a tenth of its height.
    const float rowh = height / 10.0f;
    struct Case {
        const char* what;
        int row;
        int style;
        int top_edge;  // colour number of the box's top edge; 0 none
        int text;      // colour number of the text
    };
    const Case cases[] = {
        {"default choice", 1, style_default, 24, 21},
        {"button", 3, style_button, 24, 21},
        {"pressed button", 5, style_pressed, 22, 21},
        {"heading", 7, style_plain, 0, 21},
        {"dimmed button", 9, style_button + style_dimmed, 24, 22},
    };
    for (const Case& c : cases) DRWMNI(c.row, "WWWWWW", c.style, rowh, 0.0f);
    finish();
    const float x = width / 2.0f;
    for (const Case& c : cases) {
        const float top = height - static_cast<float>(c.row - 1) * rowh;
        const float box_top = top - step_y - 0.1f * (rowh - 2.0f * step_y);
        // Going down the middle of the row from its top: the outer frame of
        // the default choice, then the box's top edge.
        const Rgb first = first_below(x, top - 0.5f * step_y, top - 0.5f * rowh);
        if (c.top_edge == 0) {
            EXPECT_EQ(first, colour_of(panel_background_colour)) << c.what << ": no frame";
        } else {
            EXPECT_EQ(first, colour_of(c.top_edge)) << c.what;
            EXPECT_EQ(edge(x, box_top + 2.0f * step_y, 0, -1), colour_of(c.top_edge)) << c.what;
        }
        // Text pixels lie in the box's left half, in the text colour only.
        bool text_seen = false;
        for (float y = top - 0.3f * rowh; y > top - 0.8f * rowh; y -= step_y) {
            for (float xx = 10.0f * step_x; xx < 0.4f * width; xx += step_x) {
                const Rgb p = at(xx, y);
                if (p == colour_of(panel_background_colour)) continue;
                EXPECT_EQ(p, colour_of(c.text)) << c.what;
                text_seen = true;
            }
        }
        EXPECT_TRUE(text_seen) << c.what;
    }
}

TEST_F(PanelDrawing, ASeparatorIsTwoLinesHalfARowBelowAndPushesTheRowsDown) {
    const float rowh = height / 10.0f;
    float top = 0.0f;
    DRWSEP(2, rowh, top);
    EXPECT_FLOAT_EQ(top, 5.0f * panel_text_mm * 0.001f / metres);
    finish();
    const float y = height - 2.5f * rowh;
    const float x = width / 2.0f;
    EXPECT_EQ(edge(x, y + 2.0f * step_y, 0, -1), colour_of(panel_dark_colour));
    EXPECT_EQ(edge(x, y - 4.0f * step_y, 0, 1), colour_of(panel_light_colour));
}

TEST_F(PanelDrawing, EscapedTextsShowTheEscapeCharacterLiterally) {
    EXPECT_EQ(escaped_text("A@B  "), "A@@B@.");
    EXPECT_EQ(escaped_text(""), "@.");
}

}  // namespace
}  // namespace vantel
