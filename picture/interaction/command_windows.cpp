// The command-line window and the menu window: what the command input's
// hooks recorded, drawn for the user, with the menu's items pickable.
#include "picture/interaction/command_windows.h"

#include <algorithm>
#include <array>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/pick_support.h"
#include "picture/interaction/prompt_menu_state.h"
#include "support/fixed_texts.h"

namespace vantel {

namespace {

// The menu's rows are a 35th of its window's height.
constexpr float kMenuRows = 35.0f;
constexpr int kMenuPriority = 10;
// How a blank default is shown, so that it can be seen and picked.
constexpr std::string_view kBlankShown = "' '";

std::string_view without_trailing(std::string_view text) {
    return text.substr(0, static_cast<std::size_t>(ITXLEN(text)));
}

std::string_view from_first_nonblank(std::string_view text) {
    const std::string_view t = without_trailing(text);
    return t.substr(std::min(t.size(), static_cast<std::size_t>(IFNBLK(t) - 1)));
}

// --- Display order of the alternatives ---------------------------------------------------------------

// END, "#", DELETE and EXIT close a sorted list, in this order.
int weight(std::string_view name) {
    const std::string_view n = without_trailing(name);
    if (n == "END") return 1;
    if (n == "#") return 2;
    if (n == "DELETE") return 3;
    if (n == "EXIT") return 4;
    return 0;
}

bool greater(std::string_view a, std::string_view b) {
    const int wa = weight(a);
    const int wb = weight(b);
    if (wa != wb) return wa > wb;
    return wa == 0 && a > b;
}

// The positions (from 0) of the alternatives in the order they are shown.
std::vector<int> display_order(const PromptMenuState& s) {
    std::vector<int> order(static_cast<std::size_t>(s.count));
    for (int i = 0; i < s.count; ++i) order[static_cast<std::size_t>(i)] = i;
    if (s.sorted == 0) return order;
    const auto name = [&](int k) -> std::string_view { return s.alternatives[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]; };
    // An exchange sort from the last position down to the second, each pass
    // bringing the greatest remaining name to that position.
    for (int i = s.count - 1; i >= 1; --i) {
        for (int j = 0; j < i; ++j) {
            if (greater(name(j), name(i))) std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(i)]);
        }
    }
    return order;
}

// --- The command line ------------------------------------------------------------------------------------

void draw_command_line(std::string_view upper, std::string_view lower, std::string_view line, int p, int picno,
                       bool name_lists) {
    const WindowSurface surface = fit_device_window(kCommandLineWindow, true);
    const float w = surface.width, h = surface.height;
    RETAIN(1);
    BGNPIC(picno);
    CSIZMM(panel_text_mm);
    SOFCHA(1);
    const PickState& picks = pick_state();
    bool expected = false;
    for (int k = 0; k < picks.alternative_count; ++k) expected = expected || picks.alternatives[static_cast<std::size_t>(k)].flag != 0;

    SETCOL(panel_text_colour);
    LINE(0.0f, 0.5f * h, 0);
    const std::string_view top = without_trailing(upper);
    const std::string_view prompt = without_trailing(lower);
    std::string text = escaped_text(top.empty() ? std::string_view(" ") : top);
    text.back() = 'N';  // a new line instead of the end
    std::string second(prompt);
    const int typed = std::clamp(p, 0, static_cast<int>(line.size()));
    if (typed > 0) {
        second += ' ';
        second += line.substr(0, static_cast<std::size_t>(typed));
    }
    text += escaped_text(second);
    CHARC(text);

    if (typed == 0) {
        // The empty input field: from the end of the prompt to three
        // quarters of the width, sunk, as high as the prompt's line.
        float width = 0.0f;
        int lines = 0;
        const std::string measured = escaped_text(prompt);
        DATCXC(measured, static_cast<int>(measured.size()), width, lines);
        float xn = 0.0f, yn = 0.0f;
        std::array<float, 4> cx{}, cy{};
        DATCBX(0.0f, 0.5f * h, width, 1, xn, yn, cx, cy);
        const float line_box = cy[3] - cy[0];
        DATCBX(0.0f, 0.5f * h, width, 2, xn, yn, cx, cy);
        const float bottom = cy[0] + 0.1f * line_box;
        const float top_edge = cy[0] + 0.9f * line_box;
        DRWFRM(xn, 0.75f * w, bottom, top_edge, frame_sunk, panel_background_colour, panel_light_colour,
               panel_dark_colour);
    }
    ENDPIC();
    RETAIN(0);
    // The name lists go with the items the command expects.
    if (name_lists) {
        if (!expected) LSTHID();
        for (int k = 0; k < picks.alternative_count; ++k) {
            const PickAlternative& a = picks.alternatives[static_cast<std::size_t>(k)];
            if (a.flag != 0) LSTSHW(a.kind);
        }
    }
    SELDWI(kDrawingWindow);
    if (expected) {
        int istat = 0;
        BUFSEL(istat);
    }
}

}  // namespace

// --- Command line ------------------------------------------------------------------------------------------

void DRWCML(std::string_view LINE, int P, int PICNO) {
    const PromptMenuState& s = prompt_menu_state();
    draw_command_line(s.prompt2, s.prompt1, LINE, P, PICNO, true);
}

void DRWTYP(std::string_view TEXT1, std::string_view TEXT2, std::string_view LINE, int P, int PICNO) {
    draw_command_line(TEXT1, TEXT2, LINE, P, PICNO, false);
}

// --- Menu ------------------------------------------------------------------------------------------------------

std::vector<MenuRow> menu_rows() {
    const PromptMenuState& s = prompt_menu_state();
    std::vector<MenuRow> rows;
    if (s.alternatives_active == 0 && s.value_prompt_active == 0) return rows;
    if (s.value_kinds_present != 0) {
        for (int k = 0; k < s.value_kind_count; ++k) {
            std::string text(k == 0 ? "Give " : "or ");
            text += from_first_nonblank(s.value_kinds[static_cast<std::size_t>(k)]);
            // Says what may be typed; the text itself is no answer the read accepts.
            rows.push_back({text, style_plain, false, {}});
        }
    } else if (s.value_prompt_active != 0) {
        rows.push_back({"Give " + std::string(from_first_nonblank(s.kind_word)), style_plain, false, {}});
    }
    if (s.value_prompt_active != 0 && s.default_index == 0) {
        const std::string_view def = without_trailing(s.default_text);
        rows.push_back({def.empty() ? std::string(kBlankShown) : std::string(def), style_default + style_keep_case, true,
                        std::string(def)});
    }
    const bool has_default_alternative = s.default_index >= 1 && s.default_index <= s.count;
    if (s.alternatives_active != 0) {
        const std::string head(without_trailing(s.head));
        if (s.show_head != 0) {
            rows.push_back({head, (has_default_alternative ? style_button : style_default) + style_keep_case, true, head});
        }
        for (const int i : display_order(s)) {
            const std::string name(without_trailing(s.alternatives[static_cast<std::size_t>(i)]));
            const int style = i + 1 == s.default_index ? style_default : style_button;
            if (s.flags[static_cast<std::size_t>(i)] == 0) {
                rows.push_back({name, style, true, name});
            } else {
                rows.push_back({name, style + style_dimmed, false, {}});
            }
        }
    }
    // The blank button standing for the default.
    MenuRow last{" ", style_button, false, {}};
    if (s.alternatives_active != 0 && has_default_alternative) {
        last.pickable = true;
        last.returns = without_trailing(s.alternatives[static_cast<std::size_t>(s.default_index - 1)]);
    } else if (s.alternatives_active != 0 && s.show_head != 0 && s.default_index == 0) {
        last.pickable = true;
        last.returns = without_trailing(s.head);
    }
    rows.push_back(last);
    return rows;
}

void DRWMNU() {
    PromptMenuState& s = prompt_menu_state();
    // A hidden-line drawing clears the screen's stored pictures, the menu's
    // among them.
    if (s.menu_picture != 0) {
        if (picture_stored(kMenuPicture)) DELPIC(kMenuPicture);
        s.menu_picture = 0;
    }
    if ((s.alternatives_active == 0 && s.value_prompt_active == 0) || graphics_window_state() < 1) return;
    const std::vector<MenuRow> rows = menu_rows();

    if (panels_buffer() != 0) SELBUF(panels_buffer());
    const WindowSurface surface = fit_device_window(kMenuWindow, true);
    const float w = surface.width, h = surface.height;
    const float rowh = h / kMenuRows;
    MNUBGN();
    BGNTRN();
    IDEN();
    DRWFRM(0.0f, w, 0.0f, h, frame_raised, panel_background_colour, panel_light_colour, panel_dark_colour);
    SETCOL(panel_text_colour);
    SOFCHA(1);
    CSIZMM(panel_text_mm);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const MenuRow& r = rows[k];
        int row = static_cast<int>(k) + 1;
        const bool last = k + 1 == rows.size();
        // The last button reaches down to the window's bottom, when there is room for it.
        if (last) {
            if (static_cast<float>(row - 1) * rowh >= h) break;
            row = -row;
        }
        if (r.pickable) MNUITM(r.returns, static_cast<int>(r.returns.size()));
        DRWMNI(row, r.text, r.style, rowh, 0.0f);
        if (r.pickable) MNUIEN();
    }
    ENDTRN();
    MNUEND();
    MNUVIS(1);
    SELDWI(kDrawingWindow);
    int istat = 0;
    BUFSEL(istat);
}

// --- The menu picture --------------------------------------------------------------------------------------------

void MNUBGN() {
    if (graphics_window_state() < 1) return;
    PromptMenuState& s = prompt_menu_state();
    if (s.menu_picture != 0 && picture_stored(kMenuPicture)) DELPIC(kMenuPicture);
    put_graphics_window_state(2);
    RETAIN(1);
    BGNPIC(kMenuPicture);
    VISPIC(kMenuPicture, 1);
    s.items.clear();
    s.menu_picture = 1;
}

void MNUITM(std::string_view TEXT, int N) {
    if (graphics_window_state() < 1) return;
    PromptMenuState& s = prompt_menu_state();
    s.items.emplace_back(TEXT.substr(0, static_cast<std::size_t>(std::clamp(N, 0, static_cast<int>(TEXT.size())))));
    BGNNAM(kMenuItemCode);
    BGNNAM(static_cast<int>(s.items.size()));
}

void MNUIEN() {
    ENDNAM();
    ENDNAM();
}

void MNUEND() {
    // The retain switch changes only outside a picture.
    ENDPIC();
    RETAIN(0);
    PRIPIC(kMenuPicture, kMenuPriority);
}

void MNUVIS(int IVAL) { LPSPIC(kMenuPicture, IVAL); }

std::string menu_item_text(int N) {
    const PromptMenuState& s = prompt_menu_state();
    if (N < 1 || N > static_cast<int>(s.items.size())) return {};
    return s.items[static_cast<std::size_t>(N - 1)];
}

void forget_menu_picture() { prompt_menu_state().menu_picture = 0; }

}  // namespace vantel
