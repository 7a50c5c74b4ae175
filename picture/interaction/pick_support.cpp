// Item texts of hits, highlighting, the status line and the name lists.
#include "picture/interaction/pick_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/panel_table.h"
#include "support/fixed_texts.h"
#include "support/memory.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kCommandLineWindow = 2;
constexpr int kDrawingWindow = 3;
// Name list i lives in device window i + 7.
constexpr int kFirstListWindow = 8;
// The picture kind of the name lists (PICNUM). Pictures are known by their
// number on the whole device, so the second list takes a number of its own
// (12, which no other picture of the window uses); with one number for both,
// drawing the second list would delete the first one's picture.
constexpr int kListPictureKind = 7;
constexpr int kSecondListPicture = 12;
constexpr int kHighlightColour = 23;
constexpr std::size_t kStatusLength = 100;
// A pop-up window owned by the graphics window (the library's window kinds
// are 1 to 4; a higher kind is refused and no window is made).
constexpr int kPopUpWindow = 3;
constexpr int kGraphicsWindow = 1;
// The item kinds of elements and nodes (their record types).
constexpr int kElementKind = 20;
constexpr int kNodeKind = 10;

// Marker of a pick class as a name list.
constexpr int list_to_create = 1;
constexpr int list_hidden = 2;
constexpr int list_shown = 3;

struct NameList {
    int first_shown = 1;
    int shown_count = 0;
    std::array<std::string, kListRows> shown{};
};

struct PickSupport {
    std::array<NameList, kPickClasses> lists{};
};

PickSupport support;

int hit_word(std::span<const int> hit, int w) {
    return static_cast<std::size_t>(w) <= hit.size() ? hit[static_cast<std::size_t>(w - 1)] : 0;
}

PickClass& pick_class(int i) { return pick_state().classes[static_cast<std::size_t>(i - 1)]; }
NameList& name_list(int i) { return support.lists[static_cast<std::size_t>(i - 1)]; }
bool list_exists(int i) { return i >= 1 && i <= std::min(pick_state().class_count, kPickClasses); }
int list_window(int i) { return kFirstListWindow + i - 1; }


// The name as the pick tables keep it: two byte-reversed words, so that the
// most significant byte of each word is its first character.
std::string name_of_words(int first, int second) {
    std::string name(8, ' ');
    for (int w = 0; w < 2; ++w) {
        std::array<unsigned char, 4> bytes{};
        PUTBE4(w == 0 ? first : second, bytes);
        for (std::size_t b = 0; b < 4; ++b) name[static_cast<std::size_t>(4 * w) + b] = static_cast<char>(bytes[b]);
    }
    return name;
}

// The names of list I in their order, from the first shown, at most ten.
void take_shown_names(int i) {
    NameList& l = name_list(i);
    PickClass& c = pick_class(i);
    l.shown_count = 0;
    l.shown.fill(std::string(kPickNameLength, ' '));
    std::array<int, 2> key{};
    int selector = 0, found = 0;
    std::array<int, 1> none{};
    const std::span<int> no_data(none.data(), 0);
    int position = 1;
    for (BTMFST(c.tree, key, selector, no_data, found); found == 1 && l.shown_count < kListRows;
         BTMNXT(c.tree, key, selector, no_data, found), ++position) {
        if (position < l.first_shown) continue;
        l.shown[static_cast<std::size_t>(l.shown_count++)] = name_of_words(key[0], key[1]);
    }
}

void draw_box(float x0, float x1, float y0, float y1, int style) {
    DRWFRM(x0, x1, y0, y1, style, panel_background_colour, panel_light_colour, panel_dark_colour);
}

// An arrow in the box X0..X1 by Y0..Y1 pointing up (UP) or down.
void draw_arrow(float x0, float x1, float y0, float y1, bool up) {
    const float xm = 0.5f * (x0 + x1);
    const float dx = 0.3f * (x1 - x0);
    const float dy = 0.3f * (y1 - y0);
    const float ym = 0.5f * (y0 + y1);
    const float tip = up ? ym + dy : ym - dy;
    const float base = up ? ym - dy : ym + dy;
    SETCOL(panel_text_colour);
    const std::array<float, 3> x{xm - dx, xm + dx, xm};
    const std::array<float, 3> y{base, base, tip};
    POLY(x, y, 3, 1);
}

// The rows of names and, with more than ten, the scroll bar: the arrows take
// 22 device steps at the top and the bottom of the window, the bar the height
// between, its marked part the names shown in proportion to the count.
void draw_list_contents(int i, const WindowSurface& s) {
    NameList& l = name_list(i);
    const int count = pick_class(i).count;
    const bool scrolled = count > kListRows;
    const float bar_width = scrolled ? 20.0f * s.step_x : 0.0f;
    const float names_right = s.width - bar_width;
    const float row_height = s.height / static_cast<float>(kListRows);
    BGNNAM(button_name_list);
    BGNNAM(i);
    CSIZMM(panel_text_mm);
    SOFCHA(1);
    for (int r = 1; r <= l.shown_count; ++r) {
        const float top = s.height - static_cast<float>(r - 1) * row_height - s.step_y;
        const float bottom = top - row_height + 2.0f * s.step_y;
        BGNNAM(r);
        draw_box(2.0f * s.step_x, names_right - 2.0f * s.step_x, bottom, top, frame_raised_filled);
        SETCOL(panel_text_colour);
        CJUST(0.0f, 0.5f);
        LINE(5.0f * s.step_x, 0.5f * (top + bottom), 0);
        CHARC(escaped_text(l.shown[static_cast<std::size_t>(r - 1)]));
        CJUST(0.0f, 0.0f);
        ENDNAM();
    }
    if (scrolled) {
        const float x0 = names_right;
        const float x1 = s.width - s.step_x;
        const float arrow = 22.0f * s.step_y;
        BGNNAM(list_up);
        draw_box(x0, x1, s.height - arrow, s.height - s.step_y, frame_raised_filled);
        draw_arrow(x0, x1, s.height - arrow, s.height - s.step_y, true);
        ENDNAM();
        BGNNAM(list_down);
        draw_box(x0, x1, s.step_y, arrow, frame_raised_filled);
        draw_arrow(x0, x1, s.step_y, arrow, false);
        ENDNAM();
        BGNNAM(list_bar);
        const float bar_top = s.height - arrow;
        const float bar_height = bar_top - arrow;
        draw_box(x0, x1, arrow, bar_top, frame_sunk_filled);
        const float per_name = bar_height / static_cast<float>(count);
        const float mark_top = bar_top - static_cast<float>(l.first_shown - 1) * per_name;
        const float mark_bottom = mark_top - static_cast<float>(l.shown_count) * per_name;
        draw_box(x0 + s.step_x, x1 - s.step_x, mark_bottom, mark_top, frame_raised_filled);
        ENDNAM();
    }
    ENDNAM();
    ENDNAM();
}

void draw_list(int i) {
    if (!list_exists(i)) return;
    PickClass& c = pick_class(i);
    if (c.count == 0) return;
    const int window = list_window(i);
    if (c.list_state == list_to_create) {
        // A pop-up beside the graphics window, hidden until a command expects its names.
        const int background = allocation_entry(panel_background_colour);
        const std::array<int, 11> options{1, background, 100 + 25 * (i - 1), 125 + 25 * (i - 1), 20, 100, 0, 0, 0, 0, 1};
        const std::array<float, 1> none{};
        const std::array<std::string, 1> title{std::string(trimmed(c.name))};
        DEVOPT(options, static_cast<int>(options.size()), none, 0, title, 1);
        NITDWI(window, kPopUpWindow, kGraphicsWindow);
        VISDWI(window, 0);
        INPDWI(window, 1);
        c.list_state = list_hidden;
        name_list(i).first_shown = 1;
    }
    if (c.list_state == list_shown) {
        const WindowSurface s = fit_device_window(window, false);
        CLRDWI(window);
        int picture = 1;
        PICNUM(kListPictureKind, picture);
        if (picture != 1 && i == 2) picture = kSecondListPicture;
        if (picture != 1) {
            take_shown_names(i);
            RETAIN(1);
            BGNPIC(picture);
            draw_box(0.0f, s.width, 0.0f, s.height, frame_raised);
            draw_list_contents(i, s);
            ENDPIC();
            RETAIN(0);
            LPSPIC(picture, 1);
        }
    }
    int status = 0;
    BUFSEL(status);
}

void show_list(int i) {
    const int window = list_window(i);
    VISDWI(window, 1);
    INPDWI(window, 1);
    pick_class(i).list_state = list_shown;
}

}  // namespace

// --- Item texts of a hit ------------------------------------------------------------------------

void HITTXT(std::span<const int> HIT, std::string& LINE) {
    HTXNAM(HIT, LINE);
    // Elements and nodes have no names: they are named by their external
    // numbers, which the selection input takes after its number keywords.
    int entry = 0;
    PCKITM(hit_word(HIT, 1), hit_word(HIT, 3), entry);
    std::array<int, kPickEntryWords> record{};
    if (entry == 0 || !read_pick_entry(entry, record)) return;
    const int kind = record[entry_kind - 1];
    if (kind != kElementKind && kind != kNodeKind) return;
    const std::string number(trimmed(LINE));
    std::fill(LINE.begin(), LINE.end(), ' ');
    put_text(LINE, 1, (kind == kElementKind ? "ELEMENT-NUMBER " : "NODE-NUMBER ") + number + " END");
}

void HTXNAM(std::span<const int> HIT, std::string& LINE) {
    std::fill(LINE.begin(), LINE.end(), ' ');
    int entry = 0;
    PCKITM(hit_word(HIT, 1), hit_word(HIT, 3), entry);
    if (entry == 0) return;
    std::array<int, kPickEntryWords> record{};
    read_pick_entry(entry, record);
    put_text(LINE, 1, name_of_words(record[entry_name_first - 1], record[entry_name_second - 1]));
}

void PCKITM(int PICTURE, int NAME, int& ENTRY) {
    ENTRY = 0;
    const int table = pick_state().name_table;
    if (table == 0) return;
    const std::array<int, 2> key{PICTURE, NAME};
    std::array<int, 1> data{};
    int selector = 0, found = 0;
    BTMGET(table, key, selector, data, found);
    if (found == 1) ENTRY = data[0];
}

void HITKEY(std::span<const int> HIT, int NAME, int& PIC) {
    PIC = 0;
    int entry = 0;
    PCKITM(hit_word(HIT, 1), NAME, entry);
    std::array<int, kPickEntryWords> record{};
    if (!read_pick_entry(entry, record)) return;
    int own = 0;
    FINDIP(record[entry_kind - 1], record[entry_number - 1], 0, own);
    if (!read_pick_entry(own, record)) return;
    PIC = record[entry_picture - 1];
}

// --- Highlighting --------------------------------------------------------------------------------

void HILITM(int PIC) {
    VISPIC(PIC, 1);
    std::array<int, 2> colours{kHighlightColour, kHighlightColour};
    int entry = 0;
    PCKITM(PIC, 1, entry);
    std::array<int, kPickEntryWords> record{};
    if (read_pick_entry(entry, record)) colours = {record[entry_colour - 1], record[entry_standard_colour - 1]};
    for (const int colour : colours) {
        int index = 0;
        HILCOL(colour, index);
        HGHPIC(PIC, index);
    }
}

void HILCOL(int NUMBER, int& INDEX) {
    const PictureState& p = picture_state();
    const int offered = p.current_slot != 0 ? device_slot(p.current_slot).colours : p.allocated;
    const bool known = NUMBER >= 1 && NUMBER <= kColourNumbers;
    if (known && allocation_entry(NUMBER) >= 0) {
        INDEX = allocation_entry(NUMBER);
        return;
    }
    if (p.allocated < offered) {
        INDEX = p.allocated;
        return;
    }
    if (known) {
        const int first = 3 * ((NUMBER - 1) / 3) + 1;
        for (int k = first; k < first + 3 && k <= kColourNumbers; ++k) {
            if (allocation_entry(k) >= 0) {
                INDEX = allocation_entry(k);
                return;
            }
        }
    }
    INDEX = offered;
}

// The priority table (key the picture, data the priority it was given) is
// made by the graphics window's set-up.
void HILLST(int PIC, int PRIO) {
    const int table = pick_state().priority_table;
    if (PIC > 0) {
        PRIPIC(PIC, PRIO);
        if (table == 0) return;
        const std::array<int, 1> key{PIC};
        const std::array<int, 1> data{PRIO};
        int inserted = 0;
        BTMINS(table, key, data, inserted);
    } else if (PIC == -1 && table != 0) {
        std::array<int, 1> key{};
        std::array<int, 1> data{};
        int selector = 0, found = 0;
        for (BTMFST(table, key, selector, data, found); found == 1; BTMFST(table, key, selector, data, found)) {
            // A picture cleared away since it was given its priority has none to change.
            if (picture_stored(key[0])) PRIPIC(key[0], PRIO);
            BTMDEL(table, key, 0);
        }
    }
}

// --- Status line ------------------------------------------------------------------------------------

void SHWSTA(std::string_view TEXT, int N) {
    const std::string_view text =
        trimmed(TEXT.substr(0, std::min({TEXT.size(), kStatusLength, static_cast<std::size_t>(std::max(N, 0))})));
    const WindowSurface s = fit_device_window(kCommandLineWindow, false);
    begin_picture_anew(1);
    const float x0 = 0.75f * s.width;
    SETCOL(panel_background_colour);
    const std::array<float, 4> x{x0 + 2.0f * s.step_x, s.width, s.width, x0 + 2.0f * s.step_x};
    const std::array<float, 4> y{0.0f, 0.0f, s.height, s.height};
    POLY(x, y, 4, 1);
    SETCOL(panel_text_colour);
    CSIZMM(panel_text_mm);
    SOFCHA(1);
    LINE(x0, 0.5f * s.height, 0);
    CHARC(escaped_text(text));
    ENDPIC();
    RETAIN(0);
    SELDWI(kDrawingWindow);
}

// --- Name lists ---------------------------------------------------------------------------------------

void DRWLST(int I) {
    if (I == 0) {
        for (int i = 1; i <= kPickClasses; ++i) draw_list(i);
    } else {
        draw_list(I);
    }
}

void LSTHIT(int, std::span<const int> HIT, int, float, float Y, int& CHOSEN, std::string& NAME) {
    CHOSEN = 0;
    NAME = std::string(kPickNameLength, ' ');
    const int i = hit_word(HIT, 3);
    const int e = hit_word(HIT, 4);
    if (!list_exists(i)) {
        SELDWI(kDrawingWindow);
        return;
    }
    PickClass& c = pick_class(i);
    NameList& l = name_list(i);
    const int last_first = std::max(c.count - (kListRows - 1), 1);
    if (c.list_state == list_hidden) {
        show_list(i);
        l.first_shown = 1;
        draw_list(i);
    } else if (c.list_state == list_shown) {
        if (e >= 1 && e < list_bar) {
            if (e <= l.shown_count) {
                NAME = l.shown[static_cast<std::size_t>(e - 1)];
                CHOSEN = 1;
            }
        } else if (e == list_bar) {
            const WindowSurface s = fit_device_window(list_window(i), false);
            const float fraction = 1.0f - (Y - 22.0f * s.step_y) / (s.height - 44.0f * s.step_y);
            const int first = static_cast<int>(std::lround(static_cast<float>(c.count) * fraction)) - 4;
            l.first_shown = std::clamp(first, 1, last_first);
            draw_list(i);
        } else if (e == list_up || e == list_down) {
            l.first_shown = std::clamp(l.first_shown + (e == list_up ? -1 : 1), 1, last_first);
            draw_list(i);
        }
    }
    SELDWI(kDrawingWindow);
}

void LSTHID() {
    for (int i = 1; list_exists(i); ++i) {
        PickClass& c = pick_class(i);
        if (c.list_state != list_shown) continue;
        VISDWI(list_window(i), 0);
        INPDWI(list_window(i), 0);
        c.list_state = list_hidden;
    }
    SELDWI(kDrawingWindow);
}

void LSTSHW(int KIND) {
    for (int i = 1; list_exists(i); ++i) {
        PickClass& c = pick_class(i);
        if (c.list_state != list_hidden || (c.value2 != -1 && c.value2 != KIND)) continue;
        show_list(i);
        draw_list(i);
    }
    SELDWI(kDrawingWindow);
}

int list_first_shown(int I) { return I >= 1 && I <= kPickClasses ? name_list(I).first_shown : 1; }

std::span<const std::string> list_names_shown(int I) {
    if (I < 1 || I > kPickClasses) return {};
    const NameList& l = name_list(I);
    return std::span<const std::string>(l.shown).first(static_cast<std::size_t>(l.shown_count));
}

void reset_pick_support() { support = PickSupport{}; }

}  // namespace vantel
