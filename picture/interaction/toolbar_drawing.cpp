// The toolbar (device window 6) and the button panel (device window 7)
// drawn from the panel table: one retained picture each, every button under
// the pick names of its code and its entry (or value, or kind).
#include <string>
#include <string_view>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/panel_table.h"
#include "picture/interaction/panel_window_seams.h"

namespace vantel {

namespace {

constexpr int kToolbarWindow = 6;
constexpr int kPanelWindow = 7;
constexpr int kDrawing = 3;
// Picture kinds of the toolbar and the panel (PICNUM).
constexpr int kToolbarPictureKind = 8;
constexpr int kPanelPictureKind = 9;
// Rows per window height.
constexpr float kRowsPerWindow = 35.0f;
constexpr int kPanelPriority = 10;
constexpr int style_heading = style_plain + style_dimmed;

// One window's picture in the making: its row height, the rows used and how
// far separators have moved the rows down.
struct Column {
    int picture = 0;
    float row_height = 0.0f;
    int row = 0;
    float top = 0.0f;

    void text(std::string_view caption, int style) { DRWMNI(++row, caption, style, row_height, top); }
    void button(std::string_view caption, int style, int code, int second) {
        BGNNAM(code);
        BGNNAM(second);
        text(caption, style);
        ENDNAM();
        ENDNAM();
    }
    void separator() { DRWSEP(row, row_height, top); }
};

// Selects window W on the panels' buffer, clears it and begins its retained
// picture of KIND inside the window's frame.
Column begin_column(int w, int kind) {
    select_panels_buffer(true);
    const WindowSurface surface = fit_device_window(w, true);
    const float width = surface.width, height = surface.height;
    Column c;
    PICNUM(kind, c.picture);
    RETAIN(1);
    BGNPIC(c.picture);
    DRWFRM(0.0f, width, 0.0f, height, frame_raised, panel_background_colour, panel_light_colour, panel_dark_colour);
    SETCOL(panel_text_colour);
    c.row_height = height / kRowsPerWindow;
    CSIZMM(panel_text_mm);
    SOFCHA(1);
    VISPIC(c.picture, 1);
    return c;
}

void end_column(const Column& c) {
    ENDPIC();
    RETAIN(0);
    LPSPIC(c.picture, 1);
    PRIPIC(c.picture, kPanelPriority);
}

std::string caption_of(int i) { return panel_entry(i).caption; }

void draw_toolbar() {
    Column c = begin_column(kToolbarWindow, kToolbarPictureKind);
    const int count = panel_entry_count();
    c.text("View:", style_heading);
    for (int i = 1; i <= count; ++i) {
        const PanelEntry& e = panel_entry(i);
        if (e.code == button_learn) {
            c.separator();
            c.text("Misc:", style_heading);
        }
        if (e.kind == panel_toolbar_button || e.kind == -panel_toolbar_button)
            c.button(caption_of(i), e.kind > 0 ? style_button : style_pressed, e.code, i);
    }
    for (int i = 1; i <= count; ++i) {
        const PanelEntry& e = panel_entry(i);
        if (e.kind == panel_toolbar_command) c.button(caption_of(i), style_button, e.code, i);
    }
    const PickState& picks = pick_state();
    if (picks.alternative_count > 0) {
        c.separator();
        c.text("Select:", style_heading);
        for (int i = 1; i <= count; ++i) {
            const PanelEntry& e = panel_entry(i);
            if (e.kind == panel_draw) c.button(caption_of(i), style_button, e.code, e.value);
        }
        for (int k = 1; k <= picks.alternative_count && k <= kPickAlternatives; ++k) {
            const PickAlternative& a = picks.alternatives[static_cast<std::size_t>(k - 1)];
            const int style = (a.state != 0 ? style_pressed : style_button) + (a.flag == 0 ? style_dimmed : 0);
            c.button(a.text, style, button_pick_alternative, k);
        }
    }
    end_column(c);
}

void draw_panel() {
    Column c = begin_column(kPanelWindow, kPanelPictureKind);
    const int dimmed = at_top_level_prompt() ? 0 : style_dimmed;
    for (int i = 1; i <= panel_entry_count(); ++i) {
        const PanelEntry& e = panel_entry(i);
        switch (e.kind) {
            case panel_command:
            case panel_toggle_first:
                c.button(caption_of(i), style_button + dimmed, e.code, i);
                break;
            case panel_toggle_second:
                c.button(caption_of(i), style_pressed + dimmed, e.code, i);
                break;
            case panel_separator:
                c.separator();
                break;
            case panel_separator_heading:
                c.separator();
                c.text(caption_of(i), style_heading);
                break;
            case panel_heading:
                c.text(caption_of(i), style_heading);
                break;
            default:
                break;
        }
    }
    end_column(c);
    select_panels_buffer(false);
    SELDWI(kDrawing);
}

}  // namespace

void DRWTBR() {
    draw_toolbar();
    draw_panel();
}

}  // namespace vantel
