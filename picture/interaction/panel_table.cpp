// The panel table of the toolbar and the button panel, and the registration
// of the program's three callbacks.
#include "picture/interaction/panel_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Keeps the toolbar and panel buttons in one fixed table and hands out their command lines. The
// adding routines first ask room_for, then let add_entry append the entry and copy its lines into
// the shared store, so entry numbers and line positions stay fixed until a reset. toolbar_end
// doubles as the phase switch: while it is 0 command buttons go to the toolbar and groups and
// toggles are ignored, afterwards they go to the panel. That makes the order REGRDW, REGPRT, then
// panel routines matter. Readers use entry numbers, and a press returns a view into the store.
struct PanelTable {
    int count = 0;
    int toolbar_end = 0;
    int lines_used = 0;
    int learn_index = 0;
    std::array<PanelEntry, kPanelEntries> entries{};
    std::array<std::string, kPanelLines> lines{};
};

PanelTable table;

// The severity of a refused panel request: a warning, the run goes on.
constexpr int kWarning = 3;

// Does no range check: callers must pass 1 to count, and number 1 is element 0.
PanelEntry& entry_at(int i) { return table.entries[static_cast<std::size_t>(i - 1)]; }

bool toolbar_open() { return table.toolbar_end == 0; }

// True when ENTRIES more entries and LINES more lines fit; otherwise the
// request for CAPTION is reported and refused.
bool room_for(int entries, int lines, std::string_view caption) {
    std::string bound;
    // Entries are tested before lines, so a request passing both bounds reports the buttons. With
    // 59 entries a toggle asks for 2, 61 passes 60, and neither half is added.
    if (table.count + entries > kPanelEntries) {
        bound = std::to_string(kPanelEntries) + " BUTTONS";
    } else if (table.lines_used + lines > kPanelLines) {
        bound = std::to_string(kPanelLines) + " COMMAND LINES";
    } else {
        return true;
    }
    const std::string_view name = trimmed(caption.substr(0, std::min(caption.size(), kPanelCaptionLength)));
    MSGPUT("BUTTON " + std::string(name) + " NOT ADDED: THE BUTTON PANEL HOLDS AT MOST " + bound);
    MSGUSE(kWarning);
    return false;
}

// Appends an entry (room checked by the caller); its lines are the first N of LINES.
int add_entry(int kind, int code, std::string_view caption, std::span<const std::string> lines = {}, int n = 0) {
    const int i = ++table.count;
    PanelEntry& e = entry_at(i);
    e = PanelEntry{};
    e.kind = kind;
    e.code = code;
    set_text(e.caption, caption);
    // Taken before the loop advances lines_used: with 3 lines stored and N = 2 the entry gets
    // first_line 4 and lines_used ends at 5.
    e.first_line = table.lines_used + 1;
    e.line_count = std::max(n, 0);
    for (int k = 0; k < e.line_count; ++k) {
        std::string& line = table.lines[static_cast<std::size_t>(table.lines_used++)];
        // Stored strings start empty, so each gets its 80 blanks first; when N exceeds the span
        // given, the surplus lines stay blank.
        line = std::string(kPanelLineLength, ' ');
        if (static_cast<std::size_t>(k) < lines.size()) set_text(line, lines[static_cast<std::size_t>(k)]);
    }
    return i;
}

// A negative N must count as no lines, or it would lower the demand that room_for checks.
int line_count(int n) { return std::max(n, 0); }

}  // namespace

// --- Callbacks and the toolbar -------------------------------------------------------------

void REGRDW(RedrawRoutine ROUTINE) {
    // On an empty table the nine view buttons become entries 1 to 9, LEARN 10 and the three
    // command buttons 11 to 13.
    put_redraw_routine(ROUTINE);
    PNLTBB("PAN", button_pan);
    PNLTBB("ROTATE", button_rotate);
    PNLTBB("X-AXIS", button_x_axis);
    PNLTBB("Y-AXIS", button_y_axis);
    PNLTBB("Z-AXIS", button_z_axis);
    PNLTBB("DEFAULT", button_default);
    PNLTBB("ZOOM IN", button_zoom_in);
    PNLTBB("ZOOM FR", button_zoom_frame);
    PNLTBB("REFRESH", button_refresh);
    PNLLRN();
}

void REGPRT(PickInfoRoutine ROUTINE) {
    put_pick_info_routine(ROUTINE);
    PNLTBB("INFO", button_info);
    // PNLLRN has already closed the toolbar; moving the end on takes INFO in, from 13 to 14 after
    // a REGRDW on an empty table.
    table.toolbar_end = table.count;
}

void REGDRU(DrawRoutine ROUTINE) { put_draw_routine(ROUTINE); }

void PNLTBB(std::string_view CAPTION, int CODE) {
    if (room_for(1, 0, CAPTION)) add_entry(panel_toolbar_button, CODE, CAPTION);
}

void PNLLRN() {
    // Read before LEARN is added, so LEARN itself is entry learn_index + 1.
    table.learn_index = table.count;
    PNLTBB("LEARN", button_learn);
    const std::array<std::string, 3> lines{";", "..", " "};
    PNLBTN(";", std::span(lines).subspan(0, 1), 1);
    PNLBTN("..", std::span(lines).subspan(1, 1), 1);
    PNLBTN("//", std::span(lines).subspan(2, 1), 1);
    // Must follow the PNLBTN calls, which choose the toolbar kind while toolbar_end is still 0.
    table.toolbar_end = table.count;
}

void PNLDRW(std::string_view CAPTION, int VALUE) {
    if (!room_for(1, 0, CAPTION)) return;
    entry_at(add_entry(panel_draw, button_draw, CAPTION)).value = VALUE;
}

// --- The button panel ---------------------------------------------------------------------------

void PNLGRP(std::string_view CAPTION, int N) {
    if (toolbar_open()) return;
    switch (N) {
        case panel_group_separator:
            if (room_for(1, 0, "")) add_entry(panel_separator, 0, "");
            break;
        case panel_group_separated_heading:
            if (room_for(1, 0, CAPTION)) add_entry(panel_separator_heading, 0, CAPTION);
            break;
        case panel_group_heading:
            if (room_for(1, 0, CAPTION)) add_entry(panel_heading, 0, CAPTION);
            break;
        default:
            break;
    }
}

void PNLBTN(std::string_view CAPTION, std::span<const std::string> LINES, int N) {
    if (!room_for(1, line_count(N), CAPTION)) return;
    add_entry(toolbar_open() ? panel_toolbar_command : panel_command, button_command, CAPTION, LINES, N);
}

void PNLTGL(std::string_view CAPTION1, std::span<const std::string> LINES1, int N1, std::string_view CAPTION2,
            std::span<const std::string> LINES2, int N2, int STATE) {
    if (toolbar_open()) return;
    if (!room_for(2, line_count(N1) + line_count(N2), CAPTION1)) return;
    // The hidden half gets the negative kind: STATE 0 stores 5 and -6, another STATE -5 and 6.
    const int first = add_entry(STATE != 0 ? -panel_toggle_first : panel_toggle_first, button_toggle, CAPTION1,
                                LINES1, N1);
    const int second = add_entry(STATE != 0 ? panel_toggle_second : -panel_toggle_second, button_toggle, CAPTION2,
                                 LINES2, N2);
    // Linked once both numbers are known, so that a press on either half can find the other.
    entry_at(first).partner = second;
    entry_at(second).partner = first;
}

// --- Reading and pressing -------------------------------------------------------------------------

int panel_entry_count() { return table.count; }

int panel_toolbar_end() { return table.toolbar_end; }

int panel_learn_index() { return table.learn_index; }

const PanelEntry& panel_entry(int I) {
    static const PanelEntry none{};
    return I >= 1 && I <= table.count ? entry_at(I) : none;
}

const std::string& panel_line(int N) {
    static const std::string blank(kPanelLineLength, ' ');
    return N >= 1 && N <= table.lines_used ? table.lines[static_cast<std::size_t>(N - 1)] : blank;
}

std::span<const std::string> press_panel_entry(int K) {
    if (K < 1 || K > table.count) return {};
    PanelEntry& e = entry_at(K);
    if (e.code != button_command && e.code != button_toggle) return {};
    if (e.code == button_toggle) {
        e.kind = -e.kind;
        // Both signs flip together, keeping one half shown: 5 and -6 become -5 and 6.
        if (e.partner >= 1 && e.partner <= table.count) entry_at(e.partner).kind *= -1;
    }
    // A toggle without lines has already changed state by this point.
    if (e.line_count == 0) return {};
    // The span views the table's own store rather than a copy, so a reset changes what it shows.
    return std::span<const std::string>(table.lines).subspan(static_cast<std::size_t>(e.first_line - 1),
                                                             static_cast<std::size_t>(e.line_count));
}

void invert_panel_entry(int I) {
    if (I >= 1 && I <= table.count) entry_at(I).kind = -entry_at(I).kind;
}

void reset_panel_table() { table = PanelTable{}; }

}  // namespace vantel
