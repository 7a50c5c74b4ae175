// The headless window system: window and control objects in one table,
// message boxes and printouts kept in lists, the console on standard output.
#include "platform/windows.h"

#include "platform/descriptor_io.h"
#include "platform/real_display.h"
#include "platform/units.h"
#include "platform/virtual_display.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace vantel {

namespace {

// Frame of a top-level window: a border of 4 pixels and a caption of 20.
constexpr int kFrameBorder = 4;
constexpr int kCaptionHeight = 20;
constexpr int kScrollBarWidth = 16;
constexpr InstanceHandle kInstance = 0x400000;

// A null procedure is allowed: send_message then answers through default_window_proc.
struct WindowClass {
    WindowProc procedure = nullptr;
    std::string icon;
};

// The selection is a pair of byte offsets into text with selection_first <= selection_end <=
// text.size(); the functions that change the text or the selection keep it so.
struct EditState {
    std::string text;
    int line_feeds = 0;  // the line feeds in text, kept as it changes
    int limit = 30000;  // the default of an edit control without a set limit
    std::size_t selection_first = 0;
    std::size_t selection_end = 0;
    int first_visible_line = 0;
    bool read_only = false;
    bool echo = false;
    bool ignore_enter = false;
};

// Windows and controls share this one record. The edit and tips members sit in every record, and
// the edit and tool-tip functions look a handle up without checking its class.
struct Window {
    std::string class_name;
    std::string title;
    WindowHandle parent = kNoWindow;
    int control_id = 0;
    // The outer rectangle, frame included; client_rect takes the frame off.
    WindowRect rect;
    ShowState show = ShowState::Hidden;
    int updates = 0;
    bool frameless = false;
    // 0 means no font was set, and window_font then gives the System stock font.
    FontHandle font = 0;
    EditState edit;
    std::map<WindowHandle, std::string> tips;  // tool-tip control: control -> text
};

struct Font {
    std::string face;
    int height = 0;
    bool fixed = true;
};

// One opened printer. It owns the raster in page, so each way of leaving a page (end, abort,
// close, or the start of another page) has to delete that surface and, where the record lives on,
// set page to 0 or to the new raster.
struct Printer {
    // A position rather than a pointer, because printouts may move its elements when it grows; the
    // 1 added leaves 0 free to mean that no document is open.
    std::size_t document = 0;  // index into printouts + 1 while a document is open
    // Counts the page starts asked for in the open document, a refused one included, so that it
    // can be compared with failing_page.
    int pages_started = 0;
    SurfaceHandle page = 0;    // the raster of the page being printed
    FontHandle font = 0;
};

// The virtual printer: A4 at 150 pixels an inch. Text pages hold 66 lines of
// 26 pixels on the printable height of 1716 pixels.
constexpr PrinterCapabilities kPrinter{1240, 1754, 210, 297, 8, true};
// A line is 24 pixels of glyph and 2 of leading; 66 such lines make 66 * 26 = 1716 pixels, which
// fits the 1754 of the page raster.
constexpr int kPrinterLine = 26;
constexpr int kPrinterLines = 66;
constexpr std::string_view kVirtualPrinter = "VANTEL Printer,vantel,PNG:";

// The state that reset_window_system throws away in one assignment. Anything that must outlive a
// reset belongs in TestSettings instead.
struct WindowSystem {
    std::map<std::string, WindowClass, std::less<>> classes;
    // The window of handle H at [H - 1]: handles are handed out in order
    // from 1 and never again, and a destroyed window leaves its place empty.
    // A look-up runs for every call on a window, ten for each line the
    // message window takes.
    std::vector<std::unique_ptr<Window>> windows;
    WindowHandle next_window = 1;
    // Clicks waiting for dispatch_pending_messages, in the order they were queued; destroy_window
    // takes its own handle out.
    std::vector<WindowHandle> pending_clicks;
    bool quit = false;
    std::map<FontHandle, Font> fonts;
    FontHandle next_font = 1;
    std::map<StockFont, FontHandle> stock_fonts;
    std::vector<CapturedBox> boxes;
    // Set by beep and used up by the next message box, which records whether a beep came before
    // it.
    bool beep_pending = false;
    std::map<PrinterHandle, Printer> printers;
    PrinterHandle next_printer = 1;
    std::vector<PrintedDocument> printouts;
    // Runs on across documents and printers, so that later pages do not overwrite the files of
    // earlier ones until a reset starts the count again.
    int pages_written = 0;  // page-NNN.png files of the run
    std::vector<std::string> console_lines;
    std::string console_partial;
};

// What tests set up. It is kept apart from WindowSystem, so reset_window_system leaves these
// values as they are.
struct TestSettings {
    std::optional<WindowRect> desktop;
    int ppi_x = 96;
    int ppi_y = 96;
    std::string failing_class;
    int failing_page = 0;
    std::string printer_entry;
    // An empty string here is not the same as nullopt: it hides VANTEL_PRINTER_DIR, while nullopt
    // lets the variable be read.
    std::optional<std::string> printer_dir;
    std::optional<PrinterCapabilities> printer_caps;
    bool capture_console = false;
};

// The object is built on first use and stays at one address; a reset assigns to it in place, so a
// reference to a member still refers to that member afterwards, with its new contents.
WindowSystem& sys() {
    static WindowSystem instance;
    return instance;
}

TestSettings& settings() {
    static TestSettings instance;
    return instance;
}

// These three classes exist without registration. Their names also decide that a window has no
// frame, starts visible and keeps its control identifier.
bool is_control_class(std::string_view name) {
    return name == "edit" || name == "button" || name == "tooltips_class32";
}

// Null for kNoWindow, for a handle not handed out and for a destroyed window. The pointer survives
// growth of the table, since the table moves only the owning pointers, but it ends with the
// window.
Window* find(WindowHandle handle) {
    const auto& table = sys().windows;
    if (handle < 1 || static_cast<std::size_t>(handle) > table.size()) return nullptr;
    return table[static_cast<std::size_t>(handle - 1)].get();
}

// Calls VISIT(handle, window) for each window, in the order of their handles.
template <typename Visit>
void each_window(Visit visit) {
    const auto& table = sys().windows;
    // Handle k + 1 lives at index k; the empty places of destroyed windows are passed over.
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (table[k]) visit(static_cast<WindowHandle>(k + 1), *table[k]);
    }
}

Font* find_font(FontHandle handle) {
    auto it = sys().fonts.find(handle);
    return it == sys().fonts.end() ? nullptr : &it->second;
}

// The glyph-cell model of a font: fixed-pitch cells three fifths of the height
// wide, variable-pitch glyphs two fifths on average and up to the full height.
FontMetrics metrics_of(const Font& font) {
    FontMetrics m;
    m.height = font.height;
    m.external_leading = 0;
    // The 2 added before dividing by 5 rounds to the nearest pixel. A fixed font of height 15 gets
    // (45 + 2) / 5 = 9, a variable one of height 16 gets (32 + 2) / 5 = 6. The lower bound of 1
    // keeps tiny fonts from having cells of no width.
    m.average_width = std::max(1, font.fixed ? (font.height * 3 + 2) / 5 : (font.height * 2 + 2) / 5);
    m.maximum_width = font.fixed ? m.average_width : std::max(1, font.height);
    return m;
}

void echo_text(std::string_view text) {
    // The text without its carriage returns, in a buffer kept from one echo
    // to the next: the console takes it at once.
    static std::string out;
    out.clear();
    for (std::size_t from = 0; from < text.size();) {
        // Without a further carriage return find gives npos, which min turns into the text's end,
        // so the rest is appended and the loop stops. For "ab", CR, LF, "cd" the first pass
        // appends "ab" and goes on at 3; the second appends LF and "cd" and leaves from at 7, past
        // the size of 6.
        const std::size_t cr = std::min(text.find('\r', from), text.size());
        out.append(text.substr(from, cr - from));
        from = cr + 1;
    }
    console_write(out);
}

}  // namespace

InstanceHandle program_instance() { return kInstance; }

// --- Classes and windows ---------------------------------------------------------

bool register_window_class(std::string_view name, WindowProc procedure, std::string_view icon) {
    // The name must be new: a second registration is refused and the first procedure stays, and
    // the built-in control names cannot be taken over.
    if (name.empty() || is_control_class(name) || window_class_exists(name)) return false;
    // Lets a test see the refusal of one chosen class; with an empty setting this check is
    // skipped.
    if (!settings().failing_class.empty() && name == settings().failing_class) return false;
    sys().classes.emplace(std::string(name), WindowClass{procedure, std::string(icon)});
    return true;
}

bool window_class_exists(std::string_view name) {
    return is_control_class(name) || sys().classes.find(name) != sys().classes.end();
}

std::string window_class_icon(std::string_view name) {
    auto it = sys().classes.find(name);
    return it == sys().classes.end() ? std::string() : it->second.icon;
}

// Enters the window in the table and returns its handle, or kNoWindow for an unknown class or a
// parent that does not exist. No message goes to the window's procedure here.
WindowHandle create_window(std::string_view class_name, std::string_view title,
                           WindowHandle parent, WindowRect rect, int id) {
    if (!window_class_exists(class_name)) return kNoWindow;
    if (parent != kNoWindow && !window_exists(parent)) return kNoWindow;
    // Taken after the checks, so a refused window uses up no handle.
    const WindowHandle handle = sys().next_window++;
    Window w;
    w.class_name = std::string(class_name);
    w.title = std::string(title);
    w.parent = parent;
    // The identifier is kept for controls alone; for another window the argument is dropped and
    // control_id reports 0.
    w.control_id = is_control_class(class_name) ? id : 0;
    w.rect = rect;
    // Controls are created visible, as the window code always asks for them.
    w.show = is_control_class(class_name) ? ShowState::Normal : ShowState::Hidden;
    auto& table = sys().windows;
    // Handle H needs the place H - 1, so the table must have at least H places before the window
    // is stored.
    if (table.size() < static_cast<std::size_t>(handle)) table.resize(static_cast<std::size_t>(handle));
    table[static_cast<std::size_t>(handle - 1)] = std::make_unique<Window>(std::move(w));
    return handle;
}

// Takes a window down from the outside in: its procedure hears Destroy first, while the window and
// its controls can still be looked up, then the controls go the same way, and the table entry is
// cleared last.
void destroy_window(WindowHandle window) {
    if (!window_exists(window)) return;
    send_message(window, WindowMessage::Destroy, 0, 0);
    // The list is a copy, so clearing table entries in the recursion does not disturb the loop. It
    // holds controls alone: other windows that name this one as parent stay in the table.
    for (WindowHandle child : child_windows(window)) destroy_window(child);
    // A click still queued for the window must not outlive it.
    std::erase(sys().pending_clicks, window);
    forget_window_surface(window);
    forget_real_window(window);
    auto& table = sys().windows;
    // The place is emptied, not erased, because erasing it would shift the windows behind it to
    // the wrong handles.
    if (static_cast<std::size_t>(window) <= table.size()) table[static_cast<std::size_t>(window - 1)].reset();
}

bool window_exists(WindowHandle window) { return find(window) != nullptr; }

std::string window_class(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->class_name : std::string();
}

WindowHandle window_parent(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->parent : kNoWindow;
}

int control_id(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->control_id : 0;
}

// Controls alone, which is what destroy_window takes down with a window; windows_with_parent also
// gives the windows of registered classes.
std::vector<WindowHandle> child_windows(WindowHandle window) {
    std::vector<WindowHandle> out;
    each_window([&](WindowHandle handle, const Window& w) {
        if (w.parent == window && is_control_class(w.class_name)) out.push_back(handle);
    });
    return out;
}

std::vector<WindowHandle> windows_with_parent(WindowHandle window) {
    std::vector<WindowHandle> out;
    each_window([&](WindowHandle handle, const Window& w) {
        if (w.parent == window) out.push_back(handle);
    });
    return out;
}

// Handles rise with creation, so the list runs from the oldest window to the newest.
std::vector<WindowHandle> windows_of_class(std::string_view class_name) {
    std::vector<WindowHandle> out;
    each_window([&](WindowHandle handle, const Window& w) {
        if (w.class_name == class_name) out.push_back(handle);
    });
    return out;
}

// --- Titles, show state and geometry -----------------------------------------------

std::string window_title(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->title : std::string();
}

void set_window_title(WindowHandle window, std::string_view title) {
    if (Window* w = find(window)) w->title = std::string(title);
}

void show_window(WindowHandle window, ShowState state) {
    if (Window* w = find(window)) w->show = state;
}

ShowState window_show_state(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->show : ShowState::Hidden;
}

// Nothing is painted here; the count lets a caller see through window_update_count that an update
// was asked for.
void update_window(WindowHandle window) {
    if (Window* w = find(window)) ++w->updates;
}

int window_update_count(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->updates : 0;
}

WindowRect window_rect(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->rect : WindowRect{};
}

void move_window(WindowHandle window, WindowRect rect) {
    Window* w = find(window);
    if (!w) return;
    // The rectangle is stored before Size is sent, so a procedure that asks for client_rect during
    // the message gets the new size. The message carries no size itself and is sent even when the
    // rectangle has not changed.
    w->rect = rect;
    send_message(window, WindowMessage::Size, 0, 0);
}

// The client area in its own coordinates, with the origin at 0, 0. A framed window of 408 x 328
// loses 8 pixels of border each way and 20 of caption, which leaves 400 x 300; a window smaller
// than its frame gets 0 rather than a negative size. Controls and frameless windows use their
// whole rectangle.
WindowRect client_rect(WindowHandle window) {
    const Window* w = find(window);
    if (!w) return {};
    if (is_control_class(w->class_name) || w->frameless) return {0, 0, w->rect.width(), w->rect.height()};
    return {0, 0, std::max(0, w->rect.width() - 2 * kFrameBorder),
            std::max(0, w->rect.height() - 2 * kFrameBorder - kCaptionHeight)};
}

void set_window_frameless(WindowHandle window, bool frameless) {
    if (Window* w = find(window)) w->frameless = frameless;
}

// The inverse of client_rect for a framed window, and it has to change together with it. A client
// area of 0, 0, 400, 300 gives -4, -24, 404, 304, which is 408 x 328.
WindowRect outer_rect_for_client(WindowRect client) {
    return {client.left - kFrameBorder, client.top - kFrameBorder - kCaptionHeight,
            client.right + kFrameBorder, client.bottom + kFrameBorder};
}

// --- Messages ------------------------------------------------------------------------

std::intptr_t send_message(WindowHandle window, WindowMessage message, std::intptr_t wparam,
                           std::intptr_t lparam) {
    const Window* w = find(window);
    if (!w) return 0;
    auto it = sys().classes.find(w->class_name);
    // Control classes cannot be registered, so their messages end here, as do those of a class
    // with a null procedure.
    if (it == sys().classes.end() || it->second.procedure == nullptr) {
        return default_window_proc(window, message, wparam, lparam);
    }
    // A direct call: the message has been handled when this returns. The procedure may destroy the
    // window, so nothing of the window is used after it.
    return it->second.procedure(window, message, wparam, lparam);
}

std::intptr_t default_window_proc(WindowHandle, WindowMessage, std::intptr_t, std::intptr_t) {
    return 0;
}

// The exit code is not kept. The flag stays set until the window system is reset.
void post_quit_message(int) { sys().quit = true; }

bool quit_posted() { return sys().quit; }

// --- Screen --------------------------------------------------------------------------------

bool desktop_rect(WindowRect& rect) {
    // Without a desktop set by a test the caller's rectangle is left untouched.
    if (!settings().desktop) return false;
    rect = *settings().desktop;
    return true;
}

void screen_pixels_per_inch(int& horizontal, int& vertical) {
    horizontal = settings().ppi_x;
    vertical = settings().ppi_y;
}

int vertical_scroll_width() { return kScrollBarWidth; }

int horizontal_scroll_arrow_width() { return kScrollBarWidth; }

// --- Edit controls ------------------------------------------------------------------------

namespace {

// Each search passes over a whole line at once (the library's memchr).
int line_feeds_in(std::string_view text) {
    int n = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++n;
    return n;
}

}  // namespace

// A negative limit counts as 0. Text already longer than a new limit is kept; edit_append then
// finds no room.
void edit_set_limit(WindowHandle edit, int characters) {
    if (Window* w = find(edit)) w->edit.limit = std::max(0, characters);
}

int edit_limit(WindowHandle edit) {
    const Window* w = find(edit);
    return w ? w->edit.limit : 0;
}

// Returns the text itself, not a copy: later edits show through the reference, and it ends with
// the window. The static empty string gives a missing window something lasting to refer to.
const std::string& edit_text(WindowHandle edit) {
    static const std::string none;
    const Window* w = find(edit);
    return w ? w->edit.text : none;
}

// Replaces the whole text without applying the limit, which edit_append alone enforces. The
// selection collapses to the end of the text.
void edit_set_text(WindowHandle edit, std::string_view text) {
    Window* w = find(edit);
    if (!w) return;
    w->edit.text = std::string(text);
    w->edit.line_feeds = line_feeds_in(text);
    w->edit.selection_first = w->edit.selection_end = w->edit.text.size();
    w->edit.first_visible_line = 0;
    if (w->edit.echo) echo_text(text);
}

// Adds as much of the text as the limit allows and returns that number of bytes, so the caller can
// tell when the control is full. With a limit of 30000 and 29998 bytes held, "abcde" adds "ab" and
// returns 2.
std::size_t edit_append(WindowHandle edit, std::string_view text) {
    Window* w = find(edit);
    if (!w) return 0;
    const std::size_t limit = static_cast<std::size_t>(w->edit.limit);
    // The sizes are unsigned, so the comparison must come first: a text above its limit would
    // otherwise turn the difference into a huge room.
    const std::size_t room = w->edit.text.size() >= limit ? 0 : limit - w->edit.text.size();
    const std::string_view added = text.substr(0, std::min(room, text.size()));
    w->edit.text.append(added);
    // Counts just the part that was accepted; the cut-off rest must not enter the line count.
    w->edit.line_feeds += line_feeds_in(added);
    w->edit.selection_first = w->edit.selection_end = w->edit.text.size();
    if (w->edit.echo) echo_text(added);
    return added.size();
}

void edit_remove_front(WindowHandle edit, std::size_t count) {
    Window* w = find(edit);
    if (!w) return;
    count = std::min(count, w->edit.text.size());
    // The line feeds must be counted before the erase, while the bytes that go are still there.
    w->edit.line_feeds -= line_feeds_in(std::string_view(w->edit.text).substr(0, count));
    w->edit.text.erase(0, count);
    // Offsets move left with the text, and those inside the removed part land on 0: with 10 bytes
    // removed, 25 becomes 15 and 4 becomes 0.
    auto shift = [count](std::size_t p) { return p > count ? p - count : 0; };
    w->edit.selection_first = shift(w->edit.selection_first);
    w->edit.selection_end = shift(w->edit.selection_end);
}

void edit_set_selection(WindowHandle edit, std::size_t first, std::size_t end) {
    Window* w = find(edit);
    if (!w) return;
    const std::size_t n = w->edit.text.size();
    w->edit.selection_first = std::min(first, n);
    // An end before the start is raised to the start, which gives an empty selection: in a text of
    // 10 bytes, 8 and 3 become 8 and 8, and 12 and 15 become 10 and 10.
    w->edit.selection_end = std::min(std::max(first, end), n);
}

void edit_selection(WindowHandle edit, std::size_t& first, std::size_t& end) {
    const Window* w = find(edit);
    first = w ? w->edit.selection_first : 0;
    end = w ? w->edit.selection_end : 0;
}

// An empty text has one line, and a text that ends in a line feed has an empty last line. The kept
// count saves a search through the text.
int edit_line_count(WindowHandle edit) {
    const Window* w = find(edit);
    if (!w) return 0;
    return 1 + w->edit.line_feeds;
}

int edit_first_visible_line(WindowHandle edit) {
    const Window* w = find(edit);
    return w ? w->edit.first_visible_line : 0;
}

void edit_scroll_to_line(WindowHandle edit, int line) {
    Window* w = find(edit);
    if (!w) return;
    // Lines are numbered from 0, so a text of 5 lines takes 0 to 4.
    w->edit.first_visible_line = std::clamp(line, 0, std::max(0, edit_line_count(edit) - 1));
}

void edit_set_read_only(WindowHandle edit, bool read_only) {
    if (Window* w = find(edit)) w->edit.read_only = read_only;
}

void edit_set_echo(WindowHandle edit, bool echo) {
    if (Window* w = find(edit)) w->edit.echo = echo;
}

void edit_ignore_enter(WindowHandle edit) {
    if (Window* w = find(edit)) w->edit.ignore_enter = true;
}

bool edit_ignores_enter(WindowHandle edit) {
    const Window* w = find(edit);
    return w && w->edit.ignore_enter;
}

// --- Buttons and clicks -----------------------------------------------------------------------

void press_button(WindowHandle button) {
    const Window* w = find(button);
    if (!w || w->class_name != "button") return;
    send_message(w->parent, WindowMessage::Command, w->control_id, button);
}

// Any existing window is accepted here; press_button ignores those that are not buttons when the
// click is delivered.
void queue_click(WindowHandle control) {
    if (window_exists(control)) sys().pending_clicks.push_back(control);
}

bool click_pending(WindowHandle control) {
    const auto& pending = sys().pending_clicks;
    return std::find(pending.begin(), pending.end(), control) != pending.end();
}

void dispatch_pending_messages() {
    std::vector<WindowHandle> pending;
    // The queue is emptied before the first handler runs, so a click queued by a handler waits for
    // the next call instead of lengthening this loop. A button that an earlier handler destroyed
    // is still in this list, and press_button skips it because its look-up fails.
    pending.swap(sys().pending_clicks);
    for (WindowHandle control : pending) press_button(control);
}

// --- Tool tips ------------------------------------------------------------------------------------

void tooltip_add(WindowHandle tips, WindowHandle control, std::string_view text, bool) {
    // A control has one text per tool-tip window: adding again replaces it.
    if (Window* w = find(tips)) w->tips[control] = std::string(text);
}

void tooltip_remove(WindowHandle tips, WindowHandle control) {
    if (Window* w = find(tips)) w->tips.erase(control);
}

std::string tooltip_text(WindowHandle tips, WindowHandle control) {
    const Window* w = find(tips);
    if (!w) return {};
    auto it = w->tips.find(control);
    return it == w->tips.end() ? std::string() : it->second;
}

// --- Fonts ----------------------------------------------------------------------------------------

FontHandle create_font(std::string_view face, int height, bool fixed_pitch) {
    const FontHandle handle = sys().next_font++;
    // A height below 1 is raised to 1, so the metrics derived from it stay positive.
    sys().fonts.emplace(handle, Font{std::string(face), std::max(1, height), fixed_pitch});
    return handle;
}

FontHandle stock_font(StockFont font) {
    // Stock fonts are made on first use and live until the window system is reset.
    auto& handles = sys().stock_fonts;
    auto it = handles.find(font);
    if (it != handles.end()) return it->second;
    FontHandle h = 0;
    switch (font) {
        case StockFont::System: h = create_font("System", 16, false); break;
        case StockFont::SystemFixed: h = create_font("Fixedsys", 15, true); break;
        case StockFont::AnsiFixed: h = create_font("Courier", 13, true); break;
        case StockFont::AnsiVariable: h = create_font("MS Sans Serif", 13, false); break;
    }
    // Remembered so that later calls give the same handle instead of making another font.
    handles[font] = h;
    return h;
}

std::string font_face(FontHandle font) {
    const Font* f = find_font(font);
    return f ? f->face : std::string();
}

void set_window_font(WindowHandle window, FontHandle font) {
    if (Window* w = find(window)) w->font = font;
}

FontHandle window_font(WindowHandle window) {
    const Window* w = find(window);
    if (!w) return 0;
    // A window without a font of its own reports the System font, which the first such call
    // creates; 0 is the answer for a missing window alone.
    return w->font != 0 ? w->font : stock_font(StockFont::System);
}

FontMetrics font_metrics(FontHandle font) {
    const Font* f = find_font(font);
    return f ? metrics_of(*f) : FontMetrics{};
}

void text_extent(FontHandle font, std::string_view text, int& width, int& height) {
    const FontMetrics m = font_metrics(font);
    // The width counts bytes times the average cell, also for variable-pitch fonts: 5 bytes in the
    // SystemFixed font of height 15 are 5 * 9 = 45 pixels.
    width = m.average_width * static_cast<int>(text.size());
    height = m.height;
}

// --- Message boxes and sound ------------------------------------------------------------------------

int message_box(WindowHandle, std::string_view text, std::string_view caption, BoxIcon icon,
                BoxButtons buttons, int default_button) {
    // The trailing line ends are stripped from the copy for standard error; the captured box keeps
    // the text as it was passed.
    std::string shown(text);
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    console_release();  // what the console wrote before the box comes before it
    std::cerr << "[" << caption << "] " << shown << '\n';
    sys().boxes.push_back(CapturedBox{std::string(caption), std::string(text), icon, sys().beep_pending});
    sys().beep_pending = false;
    std::vector<int> ids;
    switch (buttons) {
        case BoxButtons::Ok: ids = {kBoxOk}; break;
        case BoxButtons::OkCancel: ids = {kBoxOk, kBoxCancel}; break;
        case BoxButtons::YesNo: ids = {kBoxYes, kBoxNo}; break;
        case BoxButtons::YesNoCancel: ids = {kBoxYes, kBoxNo, kBoxCancel}; break;
    }
    // The default button is counted from 1 and stands for the user's answer, as nobody is asked.
    // Out-of-range values go to the nearest button: for YesNo, 2 answers No, 0 answers Yes and 3
    // answers No.
    const int index = std::clamp(default_button, 1, static_cast<int>(ids.size())) - 1;
    return ids[static_cast<std::size_t>(index)];
}

void beep(int, int) { sys().beep_pending = true; }

const std::vector<CapturedBox>& captured_message_boxes() { return sys().boxes; }

void clear_captured_message_boxes() {
    sys().boxes.clear();
    sys().beep_pending = false;
}

// --- Default printer -------------------------------------------------------------------------------

std::string default_printer_entry() {
    // An entry set by a test wins; otherwise the virtual printer is offered when there is a
    // directory to write its pages to, and an empty entry means no default printer.
    if (!settings().printer_entry.empty()) return settings().printer_entry;
    return printer_output_directory().empty() ? std::string() : std::string(kVirtualPrinter);
}

void set_default_printer_entry(std::string_view entry) { settings().printer_entry = std::string(entry); }

std::string printer_output_directory() {
    if (settings().printer_dir) return *settings().printer_dir;
    const char* dir = std::getenv("VANTEL_PRINTER_DIR");
    return dir == nullptr ? std::string() : std::string(dir);
}

void set_printer_output_directory(std::optional<std::string> dir) { settings().printer_dir = std::move(dir); }

PrinterHandle printer_open(std::string_view name, std::string_view driver, std::string_view port) {
    if (name.empty() || driver.empty() || port.empty()) return 0;
    const PrinterHandle handle = sys().next_printer++;
    Printer printer;
    // The glyphs are 24 pixels high, which leaves 2 of the 26-pixel line as leading. The width of
    // such a cell is (72 + 2) / 5 = 14, the figure printer_font_metrics reports; the two must
    // change together.
    printer.font = create_font("Courier New", kPrinterLine - 2, true);
    sys().printers.emplace(handle, printer);
    return handle;
}

int printer_page_height(PrinterHandle printer) {
    return sys().printers.count(printer) ? kPrinterLines * kPrinterLine : 0;
}

FontMetrics printer_font_metrics(PrinterHandle printer) {
    if (!sys().printers.count(printer)) return {};
    return FontMetrics{kPrinterLine - 2, 2, 14, 14};
}

bool printer_capabilities(PrinterHandle printer, PrinterCapabilities& caps) {
    if (!sys().printers.count(printer)) return false;
    // Capabilities set by a test replace the built-in ones as a whole; printer_start_page sizes
    // its raster by the same choice.
    caps = settings().printer_caps.value_or(kPrinter);
    return true;
}

bool printer_start_document(PrinterHandle printer, std::string_view name) {
    auto it = sys().printers.find(printer);
    // One document at a time: the open one has to be ended or aborted before the next can start.
    if (it == sys().printers.end() || it->second.document != 0) return false;
    sys().printouts.push_back(PrintedDocument{std::string(name), {}, false});
    it->second.document = sys().printouts.size();
    it->second.pages_started = 0;
    return true;
}

bool printer_start_page(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end() || it->second.document == 0) return false;
    ++it->second.pages_started;
    // The refused start has been counted but leaves no page in the printout. With failing_page at
    // 2 the second call fails, and a third in the same document succeeds because the count is then
    // 3.
    if (settings().failing_page > 0 && it->second.pages_started == settings().failing_page) return false;
    sys().printouts[it->second.document - 1].pages.emplace_back();
    // A page that was not ended is dropped without being written to a file.
    if (it->second.page != 0) delete_surface(it->second.page);
    const PrinterCapabilities paper = settings().printer_caps.value_or(kPrinter);
    it->second.page = create_bitmap(paper.width, paper.height);
    // A new bitmap is black, so the paper has to be painted white before black text can show on
    // it.
    fill_rect(it->second.page, WindowRect{0, 0, paper.width, paper.height}, Rgb{255, 255, 255});
    return true;
}

int printer_page_surface(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    return it == sys().printers.end() ? 0 : it->second.page;
}

// Text goes two ways: as a string into the last page of the printout, where tests can read it, and
// as glyphs into the raster while a page is open.
void printer_text(PrinterHandle printer, int x, int y, std::string_view text) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end() || it->second.document == 0) return;
    auto& pages = sys().printouts[it->second.document - 1].pages;
    if (!pages.empty()) pages.back().emplace_back(text);
    if (it->second.page != 0) draw_text(it->second.page, x, y, text, it->second.font, 0, Rgb{0, 0, 0});
}

void printer_end_page(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end() || it->second.page == 0) return;
    const std::string dir = printer_output_directory();
    if (!dir.empty()) {
        // The number is taken just when a file is to be written, so pages printed without a
        // directory leave no gap. It is padded to three digits: 7 gives page-007.png, and 1000 is
        // used as it is.
        std::string number = std::to_string(++sys().pages_written);
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        write_png(it->second.page, dir + "/page-" + number + ".png");
    }
    delete_surface(it->second.page);
    it->second.page = 0;
}

void printer_end_document(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end() || it->second.document == 0) return;
    // This is the one place that marks a printout completed; an aborted document stays in the list
    // with the mark false.
    sys().printouts[it->second.document - 1].completed = true;
    it->second.document = 0;
    if (it->second.page != 0) delete_surface(it->second.page);  // a page never ended is not printed
    it->second.page = 0;
}

void printer_abort_document(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end()) return;
    it->second.document = 0;
    if (it->second.page != 0) delete_surface(it->second.page);
    it->second.page = 0;
}

// Closing does not complete an open document: its printout stays in the list, not marked as
// completed.
void printer_close(PrinterHandle printer) {
    auto it = sys().printers.find(printer);
    if (it == sys().printers.end()) return;
    if (it->second.page != 0) delete_surface(it->second.page);
    sys().printers.erase(it);
}

const std::vector<PrintedDocument>& printed_documents() { return sys().printouts; }

// --- Console ----------------------------------------------------------------------------------------

namespace {

// Standard output's buffer: everything the process writes there goes through
// it, in order. A terminal takes each write at once (held text excepted);
// anything else (a file, a pipe) gets the buffer when it is full or released:
// before the program waits for input, starts another process or writes to
// standard error, at the end of the run and when a signal ends it.
constexpr std::size_t kConsoleBytes = 65536;
char console_bytes[kConsoleBytes];
// Read by the signal flush, which may come between any two instructions.
std::atomic<std::size_t> console_used{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the signal flush reads the count");
// ConsoleWritesHeld that live.
int console_holds = 0;

bool console_is_terminal() {
    // Asked once and remembered, so a later redirection of standard output does not change how
    // writes are flushed.
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal;
}

// Writes the buffer; 0 or the errno of the failure (its bytes are dropped then).
int console_flush() {
    const std::size_t used = console_used.load(std::memory_order_relaxed);
    if (used == 0) return 0;
    const int error = platform_detail::write_all(STDOUT_FILENO, console_bytes, used);
    // The count is cleared after a failed write too; otherwise an output that keeps failing would
    // leave the buffer full.
    console_used.store(0, std::memory_order_relaxed);
    return error;
}

// Appends TEXT to the buffer; 0 or the errno of a write it made room with.
int console_append(std::string_view text) {
    // The initialiser of a static runs once, so the flush at exit is registered by the first
    // append and not again.
    static const bool flushed_at_exit = [] { return std::atexit([] { (void)console_flush(); }) == 0; }();
    (void)flushed_at_exit;
    keep_waiting_output_on_signals();
    int error = 0;
    std::size_t used = console_used.load(std::memory_order_relaxed);
    // Text that does not fit makes the buffer go out first, which keeps the order of the output.
    // With 65000 bytes held and 1000 to add there is room for 536, so the 65000 are written and
    // the 1000 start an empty buffer.
    if (text.size() > kConsoleBytes - used) {
        error = console_flush();
        used = 0;
        // Text as large as the whole buffer would gain nothing from a copy, so it is written
        // directly, after the older bytes. Of two failures the first is reported.
        if (text.size() >= kConsoleBytes) {
            const int direct = platform_detail::write_all(STDOUT_FILENO, text.data(), text.size());
            return error != 0 ? error : direct;
        }
    }
    std::memcpy(console_bytes + used, text.data(), text.size());
    // Raised after the copy, since console_flush takes this count as the number of bytes ready to
    // write.
    console_used.store(used + text.size(), std::memory_order_relaxed);
    return error;
}

void capture_text(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            // A line is complete at its line feed; until then its start waits in console_partial,
            // also from one call to the next. "ab", LF, "cd" adds the line "ab" and leaves "cd"
            // waiting.
            sys().console_lines.push_back(std::move(sys().console_partial));
            sys().console_partial.clear();
        } else {
            sys().console_partial.push_back(c);
        }
    }
}

// Appends TEXT and, on a terminal with nothing held, writes it out.
int console_put(std::string_view text) {
    const int error = console_append(text);
    // Off a terminal, or while a hold lives, the text stays in the buffer for a later flush.
    if (console_holds > 0 || !console_is_terminal()) return error;
    const int flushed = console_flush();
    return error != 0 ? error : flushed;
}

}  // namespace

// A count rather than a flag, so holds can be nested: writes go out at once again when the last
// one ends.
ConsoleWritesHeld::ConsoleWritesHeld() { ++console_holds; }
// Ending a hold writes nothing by itself; the held bytes go out with the next flush.
ConsoleWritesHeld::~ConsoleWritesHeld() { --console_holds; }

void console_write(std::string_view text) {
    if (settings().capture_console) {
        capture_text(text);
        return;
    }
    (void)console_put(text);
}

// Leaves the text in the buffer even on a terminal without a hold; a later console_write or
// console_release brings it out.
void console_write_held(std::string_view text) {
    if (settings().capture_console) {
        capture_text(text);
        return;
    }
    (void)console_append(text);
}

void console_release() { (void)console_flush(); }

int console_write_line(std::string_view line) {
    if (settings().capture_console) {
        capture_text(line);
        capture_text("\n");
        return 0;
    }
    // The line is appended without a flush and the line feed goes through console_put, so a
    // terminal normally gets both in one write. The result is 0 or the first errno met, which may
    // belong to older bytes flushed to make room.
    const int error = console_append(line);
    const int ended = console_put("\n");
    return error != 0 ? error : ended;
}

// Goes straight to the buffer and its count and does not touch sys() or settings(), which a signal
// may have interrupted in mid-change.
void console_flush_at_signal() {
    (void)console_flush();
}

// --- Start state and test settings ----------------------------------------------------------------

void reset_window_system() {
    // The handles come from the table, so the real windows must be forgotten before the next line
    // empties it.
    each_window([](WindowHandle handle, const Window&) { forget_real_window(handle); });
    // Handles start from 1 again, so one kept from before the reset may name a new and different
    // window.
    sys() = WindowSystem{};
    reset_virtual_display();  // its rasters and queue belong to the windows just forgotten
}

void set_desktop_rect(std::optional<WindowRect> rect) { settings().desktop = rect; }

void set_screen_pixels_per_inch(int horizontal, int vertical) {
    settings().ppi_x = horizontal;
    settings().ppi_y = vertical;
}

void set_printer_capabilities(std::optional<PrinterCapabilities> caps) { settings().printer_caps = caps; }

// An empty name ends the failing.
void fail_class_registration(std::string_view name) { settings().failing_class = std::string(name); }

// Page starts are counted from 1 within each document; 0 or less ends the failing.
void fail_printer_page(int nth) { settings().failing_page = nth; }

// Switching capture on does not take back text already in the output buffer; that still goes to
// standard output.
void capture_console(bool capture) { settings().capture_console = capture; }

// Holds finished lines; text after the last line feed is not in it yet. A reset of the window
// system empties the list.
const std::vector<std::string>& captured_console_lines() { return sys().console_lines; }

}  // namespace vantel
