// Buttons, frames and separators of the graphics window's panels and menu.
#include "picture/interaction/panel_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/fixed_texts.h"

namespace vantel {

namespace {

constexpr std::size_t kRowTextLength = 50;
constexpr int kRowTextShort = 18;
// Where a row's text stands in its box: from the left, and the top of the text.
constexpr float kTextInset = 0.01f;
constexpr float kTextTop = 0.85f;
constexpr float kDefaultSlant = 0.5f;

// The text as a row shows it: cut, shortened by abbreviating its words and,
// unless its case is kept, in initial capitals with blanks for hyphens.
std::string row_text(std::string_view text, bool keep_case) {
    std::string t(text.substr(0, std::min(text.size(), kRowTextLength)));
    ABBREV(t, kRowTextShort);
    if (!keep_case) {
        CASCNV(t, "I");
        std::replace(t.begin(), t.end(), '-', ' ');
    }
    return t;
}

}  // namespace

WindowSurface window_surface() {
    WindowSurface s;
    DWIDAT(s.width, s.height, s.metres, s.step_x, s.step_y);
    return s;
}

WindowSurface fit_device_window(int W, bool CLEAR) {
    SELDWI(W);
    if (CLEAR) CLRDWI(W);
    const WindowSurface s = window_surface();
    WINDW(0.0f, s.width, 0.0f, s.height);
    VPORT(0.0f, s.width, 0.0f, s.height);
    return s;
}

void begin_picture_anew(int NUMBER) {
    if (picture_stored(NUMBER)) DELPIC(NUMBER);
    RETAIN(1);
    BGNPIC(NUMBER);
}

std::string escaped_text(std::string_view TEXT) {
    const char escape = static_cast<char>(kTextEscape);
    std::string out;
    out.reserve(TEXT.size() + 2);
    for (const char c : TEXT.substr(0, static_cast<std::size_t>(ITXLEN(TEXT)))) {
        out += c;
        if (c == escape) out += escape;
    }
    out += escape;
    out += '.';
    return out;
}

void DRWFRM(float X1, float X2, float Y1, float Y2, int STYLE, int COLFILL, int COLLIGHT, int COLDARK) {
    if (STYLE == frame_raised_filled || STYLE == frame_sunk_filled || STYLE == frame_filled) {
        SETCOL(COLFILL);
        const std::array<float, 4> x{X1, X2, X2, X1};
        const std::array<float, 4> y{Y1, Y1, Y2, Y2};
        POLY(x, y, 4, 1);
    }
    const bool raised = STYLE == frame_raised || STYLE == frame_raised_filled;
    const bool sunk = STYLE == frame_sunk || STYLE == frame_sunk_filled;
    if (!raised && !sunk) return;
    SETCOL(raised ? COLLIGHT : COLDARK);
    LINE(X1, Y1, 0);
    LINE(X1, Y2, 1);
    LINE(X2, Y2, 1);
    SETCOL(raised ? COLDARK : COLLIGHT);
    LINE(X2, Y1, 1);
    LINE(X1, Y1, 1);
}

void DRWMNI(int ROW, std::string_view TEXT, int STYLE, float ROWH, float TOP) {
    int style = STYLE;
    int text_colour = panel_text_colour;
    if (style >= style_dimmed) {
        text_colour = panel_dark_colour;
        style -= style_dimmed;
    }
    const bool keep_case = style >= style_keep_case;
    if (keep_case) style -= style_keep_case;

    const WindowSurface s = window_surface();
    const int row = std::abs(ROW);
    float top = s.height - TOP - static_cast<float>(row - 1) * ROWH;
    float bottom = ROW < 0 ? 0.0f : top - ROWH;
    top -= s.step_y;
    bottom += s.step_y;
    const float left = 5.0f * s.step_x;
    const float right = s.width - 5.0f * s.step_x;
    const float shrink = 0.1f * (top - bottom);
    top -= shrink;
    bottom += shrink;

    const auto frame = [&](float grow, int frame_style) {
        DRWFRM(left - grow * s.step_x, right + grow * s.step_x, bottom - grow * s.step_y, top + grow * s.step_y,
               frame_style, panel_background_colour, panel_light_colour, panel_dark_colour);
    };
    // A button's box is filled in the panel colour, the colour it stands on,
    // so that a click anywhere inside it hits the button, not only its edges
    // and its text.
    if (style == style_default) {
        frame(2.0f, frame_raised);
        frame(0.0f, frame_raised_filled);
    } else if (style == style_button) {
        frame(0.0f, frame_raised_filled);
    } else if (style == style_pressed) {
        frame(0.0f, frame_sunk_filled);
    }

    const std::string text = row_text(TEXT, keep_case);
    SETCOL(text_colour);
    if (style == style_default) CSHEA(kDefaultSlant);
    // The position is the top of the text's line, so the text hangs inside the box.
    CJUST(0.0f, 1.0f);
    LINE(left + kTextInset * (right - left), bottom + kTextTop * (top - bottom), 0);
    CHARC(escaped_text(text));
    CJUST(0.0f, 0.0f);
    if (style == style_default) CSHEA(0.0f);
}

void DRWSEP(int ROW, float ROWH, float& TOP) {
    const WindowSurface s = window_surface();
    const float y = s.height - TOP - (static_cast<float>(ROW) + 0.5f) * ROWH;
    const float left = 5.0f * s.step_x;
    const float right = s.width - 5.0f * s.step_x;
    SETCOL(panel_dark_colour);
    LINE(left, y, 0);
    LINE(right, y, 1);
    SETCOL(panel_light_colour);
    LINE(left, y - 2.0f * s.step_y, 0);
    LINE(right, y - 2.0f * s.step_y, 1);
    TOP += 5.0f * panel_text_mm * 0.001f / s.metres;
}

}  // namespace vantel
