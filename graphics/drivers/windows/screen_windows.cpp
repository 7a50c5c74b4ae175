// The screen driver's device windows: the entry, the control interpreter,
// opening the display, creating, moving, resizing, clearing and releasing
// windows with their backing bitmaps and metafile recordings, and the window
// procedure that repaints, sizes and closes them.
#include <algorithm>
#include <string>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/real_display.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {

namespace {

// Both objects are replaced whole, upper by WSCOPN and WSCDEF, lower by gw_init_display. A value
// that must outlive such a reset has to be copied out first and put back afterwards, as those
// functions do.
ScreenUpper upper;
ScreenLower lower;

// The device window whose keys the graphics window takes: its drawing area.
constexpr int kKeyboardWindow = 3;

// Colours of the default table, palette entries 2 to 19.
constexpr std::array<std::array<int, 3>, 18> kDefaultColours{{
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0},
    {219, 147, 112}, {35, 107, 142}, {255, 127, 0}, {219, 112, 219}, {204, 127, 50}, {204, 50, 50},
    {142, 35, 107}, {165, 42, 42}, {0, 0, 0}, {192, 192, 192}, {128, 128, 128}, {255, 255, 255},
}};

// Red goes in the low byte, green in the next, blue in the third: rgb(255, 127, 0) gives 0x007FFF.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// The class name of window number N: one class a window number.
std::string class_name(int n) {
    // The twelve letters before the digits put the tens at index 12 and the units at 13, so window
    // 7 gets "tavo_windows07". Changing the prefix means changing both indices.
    std::string name = "tavo_windows00";
    name[12] = static_cast<char>('0' + n / 10);
    name[13] = static_cast<char>('0' + n % 10);
    return name;
}

// Adapts the window system's callback type to gw_window_proc, which takes plain integers.
std::intptr_t window_proc(WindowHandle window, WindowMessage message, std::intptr_t wparam, std::intptr_t lparam) {
    return gw_window_proc(window, static_cast<int>(message), wparam, lparam);
}

void register_classes() {
    // The window system may have been started afresh since the classes were registered.
    if (lower.classes != 0 && window_class_exists(class_name(1))) return;
    // The classes are registered together, so the test above needs to look at class 1 alone.
    for (int n = 1; n <= kScreenWindows; ++n) register_window_class(class_name(n), window_proc, "");
    lower.classes = 1;
}

// Integer device options 1..N from the kernel's option store.
std::array<int, 20> device_options(int n, std::array<std::string, 2>* texts = nullptr) {
    // Option k stands at index k - 1, and N may be at most 20, the size of the array. Entries
    // beyond N are not asked for.
    std::array<int, 20> ints{};
    std::array<float, 1> reals{};
    std::array<int, 2> lengths{};
    std::array<std::string, 2> t{std::string(40, ' '), std::string(40, ' ')};
    // Texts are requested only when the caller passes somewhere to put them. They come back in
    // 40-character blank-filled buffers and are cut to the reported lengths, clamped to 0..40 so
    // that substr stays within the buffer.
    INQKST(ints, n, reals, 0, lengths, t, texts ? 2 : 0);
    if (texts) {
        for (int i = 0; i < 2; ++i) {
            (*texts)[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i)].substr(
                0, static_cast<std::size_t>(std::clamp(lengths[static_cast<std::size_t>(i)], 0, 40)));
        }
    }
    return ints;
}

void paint(int handle) { send_message(handle, WindowMessage::Paint, 0, 0); }

// Releases the backing store and recording of window N; DESTROY also the window.
void release_window(int n, bool destroy) {
    const std::size_t i = static_cast<std::size_t>(n);
    // The bitmap and the recording go before the window itself, and their slots are zeroed so that
    // a Paint arriving later does not copy from a deleted surface.
    if (lower.backing[i] != 0) delete_surface(lower.backing[i]);
    lower.backing[i] = 0;
    lower.backing_w[i] = lower.backing_h[i] = 0;
    // A recording still open has to be ended first; end_metafile yields the finished one, which is
    // then deleted.
    if (lower.metafile[i] != 0) delete_metafile(end_metafile(lower.metafile[i]));
    lower.metafile[i] = 0;
    // The selected window keeps its own copies of these two handles, so they must be dropped too.
    // The comparison needs lower.handle still filled in, which is why the caller clears that slot
    // only afterwards.
    if (lower.cur_handle == lower.handle[i]) lower.cur_backing = lower.cur_metafile = 0;
    if (destroy && lower.handle[i] != 0) destroy_window(lower.handle[i]);
}

// The class-2 orders: device windows.
void window_order(int n) {
    GraphicsOrderBlock& o = GORDER();
    // The subclass sits in bits 4 to 7 of the order word: a word ending in hexadecimal 72 has
    // subclass 7.
    const int subclass = (o.word >> 4) & 15;
    if (n < 1 || n > kScreenWindows) {
        screen_error(1051);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(n);
    // Subclass 0 creates a window and so is the one order allowed on an unused number.
    if (subclass != 0 && upper.kind[i] == 0) {
        screen_error(1001);
        return;
    }
    switch (subclass) {
        case 0: {
            if (upper.kind[i] != 0) {
                screen_error(1011);
                return;
            }
            const int kind = o.param(1), parent = o.param(2);
            if (kind < 1 || kind > 4) return;
            // Only kind 2 names its parent by device window number, so only there can the parent
            // be looked up in the table. For kinds 3 and 4 the second parameter is a window
            // handle, checked in gw_create_window.
            if (kind == 2 && (parent < 1 || parent > kScreenWindows || upper.kind[static_cast<std::size_t>(parent)] == 0)) {
                screen_error(1071);
                return;
            }
            WSCCRE(n, kind, parent);
            return;
        }
        case 2:
            // A window already marked stale is not erased again. The mark also makes WSCEXT
            // measure the window afresh instead of returning the stored size.
            if (upper.stale[i] == 0) gw_clear_window(n);
            upper.stale[i] = 1;
            return;
        case 3: upper.current = n; return;
        case 4: {
            const int visible = o.param(1);
            // The last argument makes a window of kind 1 minimise when it is made invisible; the
            // other kinds are hidden.
            gw_window_op(4, n, visible != 0 ? 1 : 0, upper.kind[i] == 1 ? 1 : 0);
            return;
        }
        case 7:
        case 8: {
            // Kind 4 is a window adopted from elsewhere, so its place and size are not changed
            // from here.
            if (upper.kind[i] == 4) {
                screen_error(1061);
                return;
            }
            int x = o.param(1), y = o.param(2);
            const int percent = o.param(3);
            // Corner 4 is the upper left, which the window system uses itself, so it needs no
            // conversion. A resize has no corner and is treated as 4.
            const int corner = subclass == 7 ? o.param(4) : 4;
            if (percent == 0 || corner != 4) {
                int w = 0, h = 0, px = 0, py = 0;
                // Called for its effect on upper.width and upper.height, which the corner
                // conversion below reads: for a stale window it measures and stores them anew. The
                // returned values are not used.
                if (subclass == 7) WSCEXT(n, 0, w, h, px, py);
                int pw = 0, ph = 0;
                // The parent's live extent: the screen for kind 1, otherwise whatever upper.parent
                // holds, a positive window number or a negated handle.
                WSCEXT(upper.kind[i] == 1 ? 0 : upper.parent[i], 1, pw, ph, px, py);
                if (percent == 0) {
                    // Percentages refer to the shorter side of the parent. With a parent extent of
                    // 1023 by 767, x = 25 becomes 25 * 767 / 100 = 191. The long long keeps the
                    // product from overflowing before it is clamped.
                    const long long m = std::min(pw, ph);
                    x = static_cast<int>(std::clamp(x * m / 100, -1000000LL, 1000000LL));
                    y = static_cast<int>(std::clamp(y * m / 100, -1000000LL, 1000000LL));
                }
                // Corners 1 and 2 count y upwards from the parent's lower edge, corners 2 and 3
                // count x leftwards from its right edge. With ph = 767, y = 100 and a window
                // height of 299, the upper edge lands at 767 - 100 - 299 = 368.
                if (corner == 1 || corner == 2) y = ph - y - upper.height[i];
                if (corner == 3 || corner == 2) x = pw - x - upper.width[i];
            }
            gw_window_op(subclass, n, x, y);
            return;
        }
        default: return;  // 5 (redraw) and the rest: nothing in this driver
    }
}

}  // namespace

ScreenUpper& screen_upper() { return upper; }
Rgb screen_colour(int index) { return drawing_colour(lower.colours, index); }
ScreenLower& screen_lower() { return lower; }

// There is one slot, so a later error replaces an earlier one that has not been read yet.
void screen_error(int code) { upper.pending = code; }

bool screen_window_ok(int n) {
    if (n < 1 || n > kScreenWindows) {
        screen_error(1051);
        return false;
    }
    if (upper.kind[static_cast<std::size_t>(n)] == 0) {
        screen_error(1001);
        return false;
    }
    return true;
}

int screen_window_number(int handle) {
    // Unused slots hold 0, so without this test a null handle would match the first free window
    // number.
    if (handle == 0) return 0;
    for (int n = 1; n <= kScreenWindows; ++n) {
        if (lower.handle[static_cast<std::size_t>(n)] == handle) return n;
    }
    return 0;
}

int screen_window_handle(int n) { return n >= 1 && n <= kScreenWindows ? lower.handle[static_cast<std::size_t>(n)] : 0; }
int screen_backing_surface(int n) { return n >= 1 && n <= kScreenWindows ? lower.backing[static_cast<std::size_t>(n)] : 0; }
// The units digit is 1 after a size change and 2 after a repaint that had no backing bitmap to
// restore the picture from. Ten is added once the user has asked to close the window, so 12 means
// both. An invalid number also gives 0.
int screen_window_state(int n) { return n >= 1 && n <= kScreenWindows ? lower.state[static_cast<std::size_t>(n)] : 0; }

// --- Entry and control codes -------------------------------------------------------------------

void DRVWSC(int& FUNCTION) {
    if (FUNCTION == 2) {
        WSCORD();
    } else if (FUNCTION == 4) {
        WSCCTL();
    }
}

void WSCCTL() {
    GraphicsOrderBlock& o = GORDER();
    // Only the low six bits select the function; codes without a case are ignored.
    switch (o.control & 63) {
        case 0: WSCOPN(); return;
        case 1: WSCINQ(); return;
        case 3:
            // Reading the error also clears it, so each one is reported once.
            o.control_param(1) = upper.pending;
            upper.pending = 0;
            return;
        case 6: WSCLOC(); return;
        case 7: screen_update(); return;
        case 8: WSCRTL(); return;
        case 9: WSCWTL(); return;
        case 10: WSCTXW(); return;
        default: return;
    }
}

void screen_window_order(int n) { window_order(n); }

// --- Opening the display --------------------------------------------------------------------------

void WSCOPN() {
    GraphicsOrderBlock& o = GORDER();
    upper = ScreenUpper{};
    // Must follow the reset above, which would wipe it. WSCDEF later carries it over.
    upper.char_set = o.control_param(3) & 255;
    o.control_param(4) = 4;
    // Capability bits 0, 7 and 8: the driver cannot erase one retained
    // picture in place without cutting the pictures it crosses, so the
    // recorder erases by clearing the window and drawing the others again.
    o.control_param(5) = 385;
    o.control_param(6) = 35;
    const std::array<int, 20> options = device_options(16);
    // The handles have to be stored before gw_init_display, which carries them across its reset of
    // the lower layer.
    gw_set_handles(options[13], options[14]);
    std::array<int, 5> answer{};
    int status = 0;
    gw_init_display(o.control_param(16), o.control_param(15), answer, status);
    // On failure the display stays without any window and the caller finds error 234 pending.
    if (status != 0) {
        upper.pending = 234;
        return;
    }
    upper.screen_width = answer[0];
    upper.screen_height = answer[1];
    upper.screen_mm = answer[2];
    upper.highest = answer[3];
    upper.colour_display = upper.highest > 1 ? 1 : 0;
    // The index is capped at 26, so 256 colours, with highest index 255, give 26 * 27 / 2 * 24 =
    // 8424.
    const int k = std::min(upper.highest, 26);
    upper.pattern_limit = k * (k + 1) / 2 * 24;
    // Has to come before window 1 is created, because it empties the window table.
    WSCDEF();
    // The waits for input and the end of the run show what was drawn.
    set_screen_show(gw_show_pictures);
    // With option 16 set, window 1 becomes a child of the window whose handle is in option 14;
    // otherwise it is a top-level window of its own.
    if (options[15] != 0) {
        WSCCRE(1, 3, options[13]);
    } else {
        WSCCRE(1, 1, 0);
    }
    upper.current = 1;
    // Must come after gw_init_display, whose reset replaces the font held in the lower layer.
    gw_init_font();
    if (upper.colour_display != 0) {
        // The table covers indices 2 to 19, so entry c is at c - 2. With highest index 15 the loop
        // collects 14 colours as 42 words, and the count passed on is last - 1 = 14.
        const int last = std::min(upper.highest, 19);
        std::vector<int> words;
        for (int c = 2; c <= last; ++c) {
            for (int v : kDefaultColours[static_cast<std::size_t>(c - 2)]) words.push_back(v);
        }
        if (last >= 2) gw_set_colours(2, words, last - 1);
    }
}

// Returns the upper layer to its defaults but keeps what describes the display and the character
// set. The seven values are copied out first because the assignment overwrites the whole
// structure; a new field that must survive needs adding in both places. Window 1 is left as the
// only entry of the input list.
void WSCDEF() {
    const int highest = upper.highest, sw = upper.screen_width, sh = upper.screen_height, mm = upper.screen_mm;
    const int colour_display = upper.colour_display, limit = upper.pattern_limit, set = upper.char_set;
    upper = ScreenUpper{};
    upper.highest = highest;
    upper.screen_width = sw;
    upper.screen_height = sh;
    upper.screen_mm = mm;
    upper.colour_display = colour_display;
    upper.pattern_limit = limit;
    upper.char_set = set;
    upper.list[0] = 1;
    upper.list_count = 1;
}

void gw_set_handles(int MAIN, int INSTANCE) {
    lower.main_handle = MAIN;
    lower.instance = INSTANCE;
    // Forgets the selected window, so gw_select_window or a new top-level window has to set it
    // again.
    lower.cur_handle = lower.cur_backing = lower.cur_metafile = 0;
    lower.text_colour = -1;
}

void gw_init_display(int COLOURS, int BACKGROUND, std::span<int, 5> ANSWER, int& STATUS) {
    // The two handles come from gw_set_handles, called just before. The classes flag is kept
    // because registered classes outlive this reset, and register_classes checks it against the
    // window system.
    const int main = lower.main_handle, instance = lower.instance, classes = lower.classes;
    lower = ScreenLower{};
    lower.main_handle = main;
    lower.instance = instance;
    lower.classes = classes;
    lower.cursor.fill(-1);
    ScreenCapabilities caps;
    if (!screen_capabilities(caps)) {
        STATUS = 1;
        return;
    }
    // Depth is capped at 8 bits, so a display with 32 bits in one plane counts as 256 colours and
    // reports 255 as its highest index.
    lower.bits = std::min(caps.bits_per_pixel, 8);
    const int colours = 1 << (lower.bits * std::max(1, caps.planes) > 8 ? 8 : lower.bits);
    lower.light_on_dark = 1;
    // The meaning of BACKGROUND depends on the display: 0 and 3 ask for dark on light with two
    // colours, 1 and 2 with more. Other values leave light on dark.
    if ((colours <= 2 && (BACKGROUND == 0 || BACKGROUND == 3)) || (colours > 2 && (BACKGROUND == 1 || BACKGROUND == 2))) {
        lower.light_on_dark = 0;
    }
    const std::uint32_t black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    lower.palette = COLOURS >= 0 && colours > 2 ? 1 : 0;
    lower.colours.fill(white);
    // Entries 3 and 4 trade black and white with light_on_dark, while entries 0 to 2 are the same
    // either way.
    lower.colours[3] = lower.light_on_dark ? black : white;
    lower.colours[4] = lower.light_on_dark ? white : black;
    lower.colours[2] = black;
    lower.colours[1] = white;
    lower.colours[0] = rgb(192, 192, 192);
    // The sizes are highest coordinates, not counts: a screen 1024 pixels wide answers 1023. The
    // same goes for the colours, where the answer is the highest index.
    ANSWER[0] = caps.width - 1;
    ANSWER[1] = caps.height - 1;
    ANSWER[2] = caps.width_mm;
    ANSWER[3] = colours - 1;
    ANSWER[4] = 235;
    STATUS = 0;
}

// --- Creating windows -------------------------------------------------------------------------------

void WSCCRE(int N, int KIND, int PARENT) {
    // Reads the window's options, turns its rectangle into pixels with y downwards and has
    // gw_create_window make it. The upper tables are filled in only once a handle exists, so a
    // failed creation leaves the number free.
    const std::size_t i = static_cast<std::size_t>(N);
    ScreenWindowData data;
    std::array<std::string, 2> texts;
    int parent_code = 0;
    // Kind 4 adopts an existing window whose handle is in PARENT, so only the background is taken
    // from the options and no rectangle is worked out.
    if (KIND == 4) {
        const std::array<int, 20> options = device_options(7);
        data.background = options[1];
        parent_code = -PARENT;
    } else {
        // The sign tells WSCEXT what the code means: 0 is the screen, a positive value a device
        // window number, a negative one a negated window handle.
        parent_code = KIND == 1 ? 0 : KIND == 2 ? PARENT : -PARENT;
        int pw = 0, ph = 0, px = 0, py = 0;
        WSCEXT(KIND == 1 ? 0 : parent_code, 1, pw, ph, px, py);
        const std::array<int, 20> options = device_options(13, &texts);
        data.hidden = options[0];
        // An index above the display's highest falls back to 0; negative indices pass through.
        data.background = options[1] > upper.highest ? 0 : options[1];
        // The edges are given with y pointing up, so top must exceed bottom for a usable
        // rectangle.
        long long left = options[2], right = options[3], bottom = options[4], top = options[5];
        const long long m = std::min(pw, ph);
        // A last digit of 0 means the edges are percentages of the parent's shorter side,
        // otherwise they are pixels already.
        if (options[6] % 10 == 0) {
            left = left * m / 100;
            right = right * m / 100;
            bottom = bottom * m / 100;
            top = top * m / 100;
        }
        // An empty or reversed rectangle gets a default. For m = 767 a window of kind 1 runs from
        // 306 to 920 across and 0 to 460 up, the other kinds from 153 to 613 and 191 to 575.
        if (top <= bottom || right <= left) {
            if (KIND == 1) {
                left = m * 40 / 100, right = m * 120 / 100, bottom = 0, top = m * 60 / 100;
            } else {
                left = m * 20 / 100, right = m * 80 / 100, bottom = m * 25 / 100, top = m * 75 / 100;
            }
        }
        const auto fit = [](long long v) { return static_cast<int>(std::clamp(v, -100000LL, 100000LL)); };
        data.x = fit(left);
        // Turns the upward top edge into the window system's downward y: with ph = 767 and top =
        // 460 the window starts at 307.
        data.y = fit(ph - top);
        data.width = fit(right - left);
        data.height = fit(top - bottom);
        // A negative digit means no backing bitmap, 0 a bitmap, 1 or more a bitmap and a
        // recording. The remainder keeps the sign, so -1 stays -1.
        data.backing = options[7] % 10;
        data.border = options[10];
    }
    std::string title = texts[0];
    if (title.empty()) {
        title = "TAVO-F 00";
        // The two digits stand at indices 7 and 8, so window 12 is titled "TAVO-F 12".
        title[7] = static_cast<char>('0' + N / 10);
        title[8] = static_cast<char>('0' + N % 10);
    }
    gw_create_window(N, KIND, KIND == 2 ? PARENT : KIND == 1 ? 0 : PARENT, data, title,
                     static_cast<int>(title.size()), texts[1], static_cast<int>(texts[1].size()));
    // The handle slot is how gw_create_window reports failure. For kind 2 the error blames the
    // parent, for the others the window.
    if (lower.handle[i] == 0) {
        screen_error(KIND == 2 ? 1071 : 1001);
        return;
    }
    upper.current = N;
    upper.kind[i] = KIND;
    upper.parent[i] = parent_code;
    upper.stale[i] = 1;
    upper.background[i] = data.background;
    int x = 0, y = 0;
    // Measures the real client area, which may differ from the size asked for, and stores it in
    // both layers. The unit is the shorter side.
    gw_client_size(0, N, 1, upper.width[i], upper.height[i], x, y);
    upper.unit[i] = static_cast<float>(std::min(upper.width[i], upper.height[i]));
}

// N below 0 is a negated window handle, 0 or a number above the range is the screen, and the rest
// are device windows. MODE matters only for a window that is not stale: 1 measures it now, other
// values return the stored size. Sizes are highest coordinates, and X and Y come back as 0.
void WSCEXT(int N, int MODE, int& WIDTH, int& HEIGHT, int& X, int& Y) {
    X = Y = 0;
    if (N < 0) {
        gw_client_size(3, -N, 0, WIDTH, HEIGHT, X, Y);
        return;
    }
    if (N == 0 || N > kScreenWindows) {
        WIDTH = upper.screen_width;
        HEIGHT = upper.screen_height;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(N);
    if (upper.stale[i] == 0) {
        if (MODE == 1) {
            gw_client_size(0, N, 0, WIDTH, HEIGHT, X, Y);
        } else {
            WIDTH = upper.width[i];
            HEIGHT = upper.height[i];
        }
        return;
    }
    // A stale window is measured whatever the mode, and both layers take the new size. The mark
    // itself stays set.
    gw_client_size(0, N, 1, WIDTH, HEIGHT, X, Y);
    upper.width[i] = WIDTH;
    upper.height[i] = HEIGHT;
    upper.unit[i] = static_cast<float>(std::min(WIDTH, HEIGHT));
}

void gw_create_window(int N, int KIND, int PARENT, const ScreenWindowData& DATA, const std::string& TITLE,
                      int TITLE_LENGTH, const std::string&, int) {
    const std::size_t i = static_cast<std::size_t>(N);
    register_classes();
    // The length is clamped to the string, so too large or negative a TITLE_LENGTH does no harm.
    const std::string title = TITLE.substr(0, static_cast<std::size_t>(std::clamp(TITLE_LENGTH, 0, static_cast<int>(TITLE.size()))));
    int handle = 0;
    int w = DATA.width, h = DATA.height;
    if (KIND == 4) {
        // An adopted window must exist already; if not, the handle stays 0 and WSCCRE reports the
        // error.
        handle = window_exists(PARENT) ? PARENT : 0;
        const WindowRect c = handle ? client_rect(handle) : WindowRect{};
        w = c.width();
        h = c.height();
    } else if (KIND == 1) {
        // DATA holds the size of the client area, so the frame and caption are added to get the
        // outer size. The backing bitmap below uses this larger size and so covers the client
        // area.
        const int f = frame_width();
        w += 2 * f;
        h += caption_height() + 2 * f;
        handle = create_window(class_name(N), title, kNoWindow, {DATA.x, DATA.y, DATA.x + w, DATA.y + h});
        if (handle != 0) {
            lower.cur_handle = handle;
            if (register_hot_key(handle, 27, 4, 27)) lower.hot_key = 1;
        }
    } else {
        // For kind 2 PARENT is a window number to look up, for kind 3 it is already a handle.
        const int parent_handle = KIND == 2 ? lower.handle[static_cast<std::size_t>(PARENT)] : PARENT;
        if (DATA.border != 0) {
            w += border_width();
            h += border_width();
        }
        handle = window_exists(parent_handle)
                     ? create_window(class_name(N), title, parent_handle, {DATA.x, DATA.y, DATA.x + w, DATA.y + h})
                     : 0;
        if (handle != 0) set_window_frameless(handle, true);
    }
    // Until this line gw_window_proc cannot find the window's number, so Paint and Size messages
    // during creation are ignored.
    lower.handle[i] = handle;
    lower.pictures_changed = 1;
    if (handle == 0) return;
    lower.background[i] = std::clamp(DATA.background, -3, 256);
    lower.state[i] = 0;
    // The bitmap is filled with the background before the window is shown, because the first Paint
    // copies it to the window as it is.
    if (DATA.backing >= 0) {
        lower.backing[i] = create_bitmap(w, h);
        lower.backing_w[i] = w;
        lower.backing_h[i] = h;
        fill_rect(lower.backing[i], {0, 0, w, h}, screen_colour(lower.background[i]));
        if (DATA.backing >= 1) gw_begin_metafile(handle, lower.metafile[i], "");
    }
    if (KIND != 4) {
        // Tells the owner about the new window, passing its handle: the program's main window for
        // kind 1, the actual parent for kinds 2 and 3.
        const int notify = KIND == 1 ? lower.main_handle : window_parent(handle);
        if (notify != 0) send_message(notify, WindowMessage::User, handle, 0);
        if (DATA.hidden != 0) {
            show_window(handle, ShowState::Hidden);
        } else {
            show_window(handle, ShowState::Normal);
            update_window(handle);
            paint(handle);
            if (KIND == 1) show_on_real_display(handle);
        }
        // The drawing area of the graphics window takes the keys typed into it.
        if (N == kKeyboardWindow && KIND == 2) set_keyboard_window(lower.handle[1], handle);
    }
    // Showing a window without a backing bitmap can set the state to 1 or 2 through Size and
    // Paint. Resetting it keeps the creation from looking like a change made by the user.
    lower.state[i] = 0;
}

// --- Window operations ---------------------------------------------------------------------------------

void gw_window_op(int CODE, int N, int A, int B) {
    if (N < 1 || N > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(N);
    const int h = lower.handle[i];
    lower.pictures_changed = 1;
    switch (CODE) {
        // With A = 0 only the bitmap and the recording go, and the window and its handle stay in
        // use.
        case 1: release_window(N, A != 0); if (A != 0) lower.handle[i] = 0; return;
        case 4:
            if (A != 0) {
                show_window(h, ShowState::Normal);
                paint(h);
            } else {
                show_window(h, B == 1 ? ShowState::Minimised : ShowState::Hidden);
            }
            return;
        case 7:
        case 8: {
            const WindowRect r = window_rect(h), c = client_rect(h);
            A = std::clamp(A, -100000, 100000);
            B = std::clamp(B, -100000, 100000);
            if (CODE == 7) {
                // A move keeps the outer size and changes only the position.
                move_window(h, {A, B, A + r.width(), B + r.height()});
            } else {
                // A and B are the wanted client size, so the difference between outer and client
                // size is added back. With an outer width of 310, a client width of 300 and A =
                // 500, the window becomes 510 wide.
                const int w = std::clamp(A, 0, 30000) + r.width() - c.width();
                const int ht = std::clamp(B, 0, 30000) + r.height() - c.height();
                move_window(h, {r.left, r.top, r.left + w, r.top + ht});
            }
            // A Size message caused by this call would leave 1 or 11. Dropping the units digit
            // hides the program's own resize, while a close request, 10, is kept.
            lower.state[i] = lower.state[i] >= 10 ? 10 : 0;
            return;
        }
        default: return;
    }
}

// In mode 3 N is a window handle, otherwise a device window number. Results are highest
// coordinates, so a client area 300 pixels wide gives 299. STORE keeps them in the lower layer
// too, which mode 3 does not allow for lack of a window number.
void gw_client_size(int MODE, int N, int STORE, int& WIDTH, int& HEIGHT, int& X, int& Y) {
    int handle = MODE == 3 ? N : (N >= 1 && N <= kScreenWindows ? lower.handle[static_cast<std::size_t>(N)] : 0);
    const WindowRect c = client_rect(handle);
    WIDTH = c.right - 1;
    HEIGHT = c.bottom - 1;
    X = Y = 0;
    if (STORE != 0 && MODE != 3 && N >= 1 && N <= kScreenWindows) {
        lower.client_w[static_cast<std::size_t>(N)] = WIDTH;
        lower.client_h[static_cast<std::size_t>(N)] = HEIGHT;
    }
}

void gw_window_handle(int N, int& HANDLE) { HANDLE = screen_window_handle(N); }

// Copies the window's handles into the cur_ fields. Whatever later replaces a bitmap or recording
// has to renew these copies as well, as the Size message and gw_clear_window do.
void gw_select_window(int N) {
    if (N < 1 || N > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(N);
    lower.cur_handle = lower.handle[i];
    lower.cur_backing = lower.backing[i];
    lower.cur_metafile = lower.metafile[i];
    lower.cur_height = client_rect(lower.cur_handle).bottom - 1;
    bring_to_top(lower.cur_handle);
}

void gw_clear_window(int N) {
    if (N < 1 || N > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(N);
    const int h = lower.handle[i];
    // Lets an outstanding repaint happen before the erase, not after it.
    update_window(h);
    const Rgb bg = screen_colour(lower.background[i]);
    const WindowRect c = client_rect(h);
    fill_rect(window_surface(h), c, bg);
    // The bitmap has to be erased along with the window, or the next Paint would bring the old
    // picture back.
    if (lower.backing[i] != 0) fill_rect(lower.backing[i], {0, 0, lower.backing_w[i], lower.backing_h[i]}, bg);
    if (lower.metafile[i] != 0) {
        // The recording starts again from nothing, so that playing it later does not redraw what
        // was cleared.
        delete_metafile(end_metafile(lower.metafile[i]));
        lower.metafile[i] = 0;
        gw_begin_metafile(h, lower.metafile[i], "");
        if (lower.cur_handle == h) lower.cur_metafile = lower.metafile[i];
    }
    // The window is in order again after a clear, so 2 becomes 0 and 12 becomes 10, which keeps
    // the close request. A size change, 1 or 11, stays noted.
    if (lower.state[i] == 2 || lower.state[i] == 12) lower.state[i] -= 2;
}

void gw_begin_metafile(int WINDOW, int& METAFILE, const std::string&) {
    const WindowRect c = client_rect(WINDOW);
    METAFILE = begin_metafile(c.width(), c.height());
}

// Hands the caller the finished recording and goes on with a new one that holds the same picture,
// because the old one is played into it. The finished recording is not deleted here, so that is
// left to the caller. METAFILE is 0 when the window has no recording.
void gw_restart_metafile(int N, int& METAFILE) {
    METAFILE = 0;
    if (N < 1 || N > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(N);
    if (lower.metafile[i] == 0) return;
    // The old recording must be ended before the next line, which overwrites its slot.
    METAFILE = end_metafile(lower.metafile[i]);
    gw_begin_metafile(lower.handle[i], lower.metafile[i], "");
    play_metafile(lower.metafile[i], METAFILE, 0, 0);
    if (lower.cur_handle == lower.handle[i]) lower.cur_metafile = lower.metafile[i];
}

// --- The window procedure --------------------------------------------------------------------------

namespace {

// The input messages (the event record, hot key, clipboard); true when handled.
bool input_message(int n, int window, WindowMessage m, std::intptr_t wparam, std::intptr_t lparam) {
    // There is a single event record, so a new message overwrites the one before, and fields a
    // message does not set keep their earlier values.
    ScreenEvent& e = lower.event;
    const auto position = [&] {
        // The coordinates are signed 16-bit halves, x in the low one and y in the high one. A
        // pointer left of or above the window gives negative values: 0xFFFF reads as -1.
        e.x = static_cast<std::int16_t>(lparam & 0xFFFF);
        e.y = static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
        e.window = window;
        if (n != 0) e.number = n;
        e.shift = (wparam & kMouseShift) ? 1 : 0;
    };
    switch (m) {
        case WindowMessage::KeyDown:
            // The function key codes 112 to 127 become 1 to 16, so F1 is reported as 1.
            if (wparam >= 112 && wparam <= 127) {
                e.kind = 9;
                e.value = static_cast<int>(wparam) - 111;
            } else if (wparam >= 33 && wparam <= 47) {
                e.kind = 10;
                e.value = static_cast<int>(wparam);
            } else {
                // Other keys are swallowed without touching the event record; those that produce
                // text arrive as Char messages.
                return true;
            }
            e.window = window;
            if (n != 0) e.number = n;
            e.shift = 0;
            return true;
        case WindowMessage::Char:
            // Code 22 is Ctrl+V. The clipboard text is posted back one character at a time, so
            // pasted text reaches the program as if it had been typed.
            if (wparam == 22) {
                if (const std::optional<std::string> text = clipboard_text()) {
                    for (char c : *text) {
                        if (c == '\0') break;
                        // The cast keeps bytes above 127 positive: 0xE9 is sent as 233, not as
                        // -23.
                        post_message(window, WindowMessage::Char, static_cast<unsigned char>(c), 0);
                    }
                }
                return true;
            }
            e.kind = 7;
            e.value = static_cast<int>(wparam);
            e.window = window;
            if (n != 0) e.number = n;
            e.shift = 0;  // the Shift of a pointer event before is not this key's
            return true;
        case WindowMessage::MouseMove:
            e.kind = 5;
            position();
            e.left = (wparam & kMouseLeft) ? 1 : 0;
            e.right = (wparam & kMouseRight) ? 1 : 0;
            return true;
        case WindowMessage::LeftDown:
        case WindowMessage::LeftUp:
            e.kind = m == WindowMessage::LeftDown ? 3 : 4;
            e.value = 1;
            position();
            // Only the button that changed is updated; the other keeps its last known state.
            e.left = m == WindowMessage::LeftDown ? 1 : 0;
            return true;
        case WindowMessage::RightDown:
        case WindowMessage::RightUp:
            e.kind = m == WindowMessage::RightDown ? 3 : 4;
            e.value = 2;
            position();
            e.right = m == WindowMessage::RightDown ? 1 : 0;
            return true;
        case WindowMessage::MiddleDown:
        case WindowMessage::MiddleUp:
            e.kind = m == WindowMessage::MiddleDown ? 3 : 4;
            e.value = 3;
            position();
            return true;
        // The hot key has its own field, so it does not disturb an input event waiting in the
        // record.
        case WindowMessage::HotKey: lower.hot_pending = static_cast<int>(wparam); return true;
        case WindowMessage::User98:
        case WindowMessage::User99:
            // These are the messages posted by Close and Destroy below: wparam carries the event
            // kind, 98 or 99, and lparam the window number.
            e.kind = static_cast<int>(wparam);
            e.value = static_cast<int>(lparam);
            return true;
        default: return false;
    }
}

}  // namespace

std::intptr_t gw_window_proc(int WINDOW, int MESSAGE, std::intptr_t WPARAM, std::intptr_t LPARAM) {
    const WindowMessage m = static_cast<WindowMessage>(MESSAGE);
    const int n = screen_window_number(WINDOW);
    const std::size_t i = static_cast<std::size_t>(n);
    switch (m) {
        case WindowMessage::Paint: {
            // Number 0 means a window not in the table, and index 0 of the arrays is unused.
            if (n == 0) return 0;
            const SurfaceHandle s = window_surface(WINDOW);
            if (lower.backing[i] != 0) {
                copy_pixels(s, 0, 0, lower.backing[i], 0, 0, lower.backing_w[i], lower.backing_h[i]);
            } else {
                fill_rect(s, client_rect(WINDOW), screen_colour(lower.background[i]));
                // Without a bitmap the picture is lost, and the state says so. A window already
                // marked as resized, 1 or 11, keeps that mark.
                if (lower.state[i] == 0) lower.state[i] = 2;
                if (lower.state[i] == 10) lower.state[i] = 12;
            }
            return 0;
        }
        case WindowMessage::Size: {
            if (n == 0) return 0;
            const WindowRect c = client_rect(WINDOW);
            if (lower.backing[i] == 0) {
                lower.state[i] = lower.state[i] >= 10 ? 11 : 1;
                paint(WINDOW);
                return 0;
            }
            // Minimising is not a real change of size, so neither the bitmap nor the state is
            // touched.
            if (window_show_state(WINDOW) == ShowState::Minimised) return 0;
            if (c.width() == lower.backing_w[i] && c.height() == lower.backing_h[i]) return 0;
            lower.state[i] = lower.state[i] >= 10 ? 11 : 1;
            // The bitmap grows but does not shrink: 640 by 480 with a client area of 800 by 400
            // becomes 800 by 480. A window made smaller and then larger again therefore still has
            // its picture.
            if (c.width() >= lower.backing_w[i] || c.height() >= lower.backing_h[i]) {
                const int w = std::max(c.width(), lower.backing_w[i]), h = std::max(c.height(), lower.backing_h[i]);
                const SurfaceHandle bigger = create_bitmap(w, h);
                fill_rect(bigger, {0, 0, w, h}, screen_colour(lower.background[i]));
                copy_pixels(bigger, 0, 0, lower.backing[i], 0, 0, lower.backing_w[i], lower.backing_h[i]);
                delete_surface(lower.backing[i]);
                // The selected copy must be compared before the slot is overwritten, or drawing
                // would go on into the deleted bitmap.
                if (lower.cur_backing == lower.backing[i]) lower.cur_backing = bigger;
                lower.backing[i] = bigger;
                lower.backing_w[i] = w;
                lower.backing_h[i] = h;
            }
            paint(WINDOW);
            return 0;
        }
        case WindowMessage::Close:
            // The window is not closed here; the program learns of the request through event 98
            // and decides. The test lets only the first request add 10 and post the event.
            if (n != 0 && lower.state[i] < 10) {
                lower.state[i] += 10;
                post_message(WINDOW, WindowMessage::User98, 98, n);
            }
            return 0;
        case WindowMessage::Destroy:
            // The palette flag lasts until the final window goes. The count is taken while this
            // window's handle is still in the table, so more than 1 means that another remains.
            lower.palette = lower.palette != 0 && std::count_if(lower.handle.begin(), lower.handle.end(),
                                                                 [](int h) { return h != 0; }) > 1
                                ? lower.palette
                                : 0;
            if (n != 0) {
                post_message(WINDOW, WindowMessage::User99, 99, n);
                lower.handle[i] = 0;
            }
            return 0;
        case WindowMessage::QueryNewPalette:
        case WindowMessage::PaletteChanged: return lower.palette;
        default:
            if (input_message(n, WINDOW, m, WPARAM, LPARAM)) return 0;
            return default_window_proc(WINDOW, m, WPARAM, LPARAM);
    }
}

// --- Release and the PNG files ------------------------------------------------------------------------

void screen_release() {
    for (int n = 1; n <= kScreenWindows; ++n) {
        const int kind = upper.kind[static_cast<std::size_t>(n)];
        // Only the bitmaps and recordings of these kinds are released; passing 0 leaves the
        // windows themselves open.
        if (kind == 1 || kind == 3) gw_window_op(1, n, 0, 0);
    }
    gw_release_font();
}

void gw_pictures_changed() { lower.pictures_changed = 1; }

void gw_show_pictures() {
    // Lines still collected are drawn before the windows are shown.
    WSCFLS();
    // Nothing is shown or written again unless something changed since the last call.
    if (lower.pictures_changed == 0) return;
    lower.pictures_changed = 0;
    present_real_windows();
    const std::string dir = screen_output_directory();
    // Without an output directory the windows are only shown and no picture files are written.
    if (dir.empty()) return;
    for (int n = 1; n <= kScreenWindows; ++n) {
        const int h = lower.handle[static_cast<std::size_t>(n)];
        if (h == 0) continue;
        std::string name = dir + "/window-00.png";
        // The name ends in "00.png", so the digits are the sixth and fifth characters from the
        // end: window 5 is written to window-05.png, in place of its earlier picture.
        name[name.size() - 6] = static_cast<char>('0' + n / 10);
        name[name.size() - 5] = static_cast<char>('0' + n % 10);
        write_png(window_surface(h), name);
    }
}

}  // namespace vantel
