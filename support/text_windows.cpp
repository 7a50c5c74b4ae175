// The text-window facility and the message and print windows made with it.
#include "support/text_windows.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "support/owned_texts.h"
#include "support/text.h"
#include "support/windows_startup.h"

namespace vantel {

namespace {

// AddTextButton refuses further buttons once this many are waiting in the queue.
constexpr int kMaxButtons = 10;
// Windows made after the table is full still work and keep their records; they are just not listed
// in the table.
constexpr int kMaxTableWindows = 10;
constexpr int kFirstButtonId = 1000;
// Pixels kept above, below and to the left of the button row, and between neighbouring buttons.
constexpr int kMargin = 4;
constexpr int kButtonExtraWidth = 10;
constexpr int kButtonExtraHeight = 8;
// When the buttons would leave less height than this many lines of text, layout() hides them.
constexpr int kMinimumTextLines = 4;
// The light-grey brush (red, green and blue 192) the class paints with.
constexpr std::intptr_t kLightGreyBrush = 0xC0C0C0;
constexpr const char* kClassName = "TextWClass";
constexpr const char* kStopLabel = " Stop ";

// `records` owns the windows, while `table`, `message` and `print` only point into it. A record is
// therefore kept after its window is closed, and is released only when reset_text_windows()
// replaces the whole state. Holding the records by unique_ptr keeps their addresses fixed as more
// are added.
struct TextWindows {
    std::deque<std::unique_ptr<TextWindow>> records;  // every record made, for the run
    std::vector<TextWindow*> table;                   // the first 10, in order of creation
    // Buttons wait here for the next NewTextWindow call, which takes them all, whichever window it
    // makes.
    std::vector<TextButton> queued;
    TextWindow* message = nullptr;
    TextWindow* print = nullptr;
    // Set by the stop button or by a click still pending on it; cleared by ResetPrintWindow and
    // when the print window is first made.
    bool stop = false;     // the print window refuses text
    bool restore = true;   // the next accepted line restores the print window
    bool used = false;     // a line has been accepted by the print window
    bool echo = false;
    // Both fonts are made on first use and shared by the controls; they are made again if the
    // handle has gone dead.
    FontHandle text_font = 0;
    FontHandle button_font = 0;
};

TextWindows& state() {
    static TextWindows instance;
    return instance;
}

// Closed records hold kNoWindow, so without the first test that value would match one of them. The
// result is also null for messages that arrive before witextw has stored the new handle, which is
// why witextproc checks it.
TextWindow* record_of(WindowHandle window) {
    if (window == kNoWindow) return nullptr;
    for (auto& record : state().records) {
        if (record->window == window) return record.get();
    }
    return nullptr;
}

bool desktop_is_tall() {
    WindowRect screen;
    GetScreenRect(screen);
    return screen.height() > 1024;
}

// Converts points to pixels, 72 points to the inch, rounded to the nearest by adding half of 72: 8
// points at 96 pixels per inch give (768 + 36) / 72 = 11.
int font_height(int points) {
    int ppi_x = 0;
    int ppi_y = 0;
    screen_pixels_per_inch(ppi_x, ppi_y);
    return (points * ppi_y + 36) / 72;
}

// A handle counts as usable only while a face name can be read for it.
bool font_alive(FontHandle font) { return font != 0 && !font_face(font).empty(); }

// The size is chosen when the font is made, not at each call: 7 points on a tall desktop with
// large fonts, otherwise 8. Later controls share the result.
FontHandle text_font(WindowHandle control) {
    auto& s = state();
    if (!font_alive(s.text_font)) {
        const int points = (desktop_is_tall() && LargeFonts(control) == 1) ? 7 : 8;
        s.text_font = create_font("Courier New", font_height(points), true);
    }
    return s.text_font;
}

FontHandle button_font() {
    auto& s = state();
    if (!font_alive(s.button_font)) {
        s.button_font = create_font("MS Sans Serif", font_height(desktop_is_tall() ? 9 : 8), false);
    }
    return s.button_font;
}

// A line without its trailing white space (and NUL padding), ended by a
// carriage return and a line feed. Made in one buffer kept from line to
// line: the window copies the line before the next one is made.
std::string_view window_line(std::string_view text) {
    // The returned view points into this buffer and is good only until the next call.
    static std::string line;
    line.assign(trimmed(text));
    cstrtrim(line);
    line += "\r\n";
    return line;
}

// An empty text becomes a single line feed, so it still adds an empty line.
std::string with_line_feed(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '\n') out.push_back('\n');
    return out;
}

// Puts the buttons in a row along the bottom and gives the edit control the rest. With a client
// height of 200 and button text 13 high, the row is 21, the text gets 200 - 8 - 21 = 171, and the
// buttons run from 175 to 196, leaving the margin of 4 below.
void layout(TextWindow& w) {
    // A size message can come before the edit control exists or after the window has closed; there
    // is nothing to arrange then.
    if (w.window == kNoWindow || w.edit == kNoWindow) return;
    const WindowRect client = client_rect(w.window);
    const bool has_buttons = !w.buttons.empty();
    int char_width = 0;
    int line_height = 0;
    int text_line = 0;
    if (has_buttons) {
        // The first button stands for all of them, since witextw gives them the same font.
        CharSize(w.buttons.front().window, char_width, line_height);
        CharSize(w.edit, char_width, text_line);
    }
    const int row = line_height + kButtonExtraHeight;
    const int text_height = client.height() - 2 * kMargin - row;
    // Without buttons, or with too little height for them, the text takes the whole client area.
    if (!has_buttons || text_height < kMinimumTextLines * text_line) {
        move_window(w.edit, client);
        for (const TextButton& b : w.buttons) show_window(b.window, ShowState::Hidden);
        return;
    }
    move_window(w.edit, WindowRect{0, 0, client.width(), text_height});
    int x = kMargin;
    const int y = text_height + kMargin;
    for (const TextButton& b : w.buttons) {
        const int width = TextWidth(b.window, b.label) + kButtonExtraWidth;
        move_window(b.window, WindowRect{x, y, x + width, y + row});
        // Needed at each layout, because an earlier, smaller size may have hidden the button.
        show_window(b.window, ShowState::Normal);
        x += width + kMargin;
    }
}

void clear_callback(TextWindow& w) {
    if (w.edit != kNoWindow) edit_set_text(w.edit, "");
}

// Only raises the flag; text already in the window stays, and AddPrintText turns away what
// follows.
void stop_callback(TextWindow&) { state().stop = true; }

void print_all_callback(TextWindow& w) { PrintAllText(w); }

void print_selected_callback(TextWindow& w) { PrintSelectedText(w); }

// The print window's " Stop " takes effect even while no messages are dispatched.
void check_stop_click() {
    TextWindow* p = state().print;
    if (!p) return;
    // A closed print window has no button handles, so nothing is found and the flag stays as it
    // is.
    const WindowHandle stop = FindTextButton(*p, kStopLabel);
    if (stop != kNoWindow && ClickPending(stop) == 1) state().stop = true;
}

}  // namespace

// --- Line routines ------------------------------------------------------------------

void wimsgline(std::string_view TEXT) {
    // Leaves before the line is built when there is no message window to take it.
    if (!state().message) return;
    AddMessageText(window_line(TEXT));
}

// Returns 0 whether or not the line was accepted; PrintWindowState tells a caller that the user
// has stopped the output.
int wiprtline(std::string_view TEXT) {
    AddPrintText(window_line(TEXT));
    return 0;
}

void EXMSGW(int& IFLAG) { IFLAG = state().message ? 1 : 0; }

// --- The two windows -------------------------------------------------------------------

void wimsgwin(std::string_view PREFIX, WindowHandle PARENT) {
    const std::string title = std::string(PREFIX) + "    Message";
    auto& s = state();
    if (s.message) {
        // Calling again only renames the window that exists; the empty name leaves the record's
        // name alone.
        SetTextWindowTitle(*s.message, "", title);
        return;
    }
    if (PARENT == kNoWindow) return;
    s.message = NewTextWindow(PARENT, "Message", title, "MSGWIN", 80, 8, 30000);
    // With keep_all off and trim on, AppendTextWindow holds this window to its limit of 30000
    // characters by dropping older text.
    s.message->keep_all = false;
    s.message->trim = true;
}

void wiprtwin(std::string_view PREFIX, WindowHandle PARENT) {
    const std::string title = std::string(PREFIX) + "    Print";
    auto& s = state();
    if (s.print) {
        SetTextWindowTitle(*s.print, "", title);
        return;
    }
    if (PARENT == kNoWindow) return;
    // The buttons have to be queued before NewTextWindow, which takes over the queue. Their order
    // here is their order from left to right.
    AddTextButton(" Clear ", "Remove all text from window", clear_callback);
    AddTextButton(kStopLabel, "Stop adding text to window", stop_callback);
    AddTextButton(" Print All ", "Hardcopy of all text", print_all_callback);
    AddTextButton(" Print Selected ", "Hardcopy of selected text", print_selected_callback);
    s.print = NewTextWindow(PARENT, "Print", title, "PRINTWIN", 80, 24, 30000);
    s.print->keep_all = false;
    s.stop = false;
    s.restore = true;
    s.used = false;
}

void AddMessageText(std::string_view TEXT) {
    TextWindow* m = state().message;
    if (!m) return;
    // Text that already ends in a line feed, as wimsgline's does, goes on without a copy.
    if (!TEXT.empty() && TEXT.back() == '\n') {
        AppendTextWindow(*m, TEXT);
        return;
    }
    AppendTextWindow(*m, with_line_feed(TEXT));
}

// Returns 0 without a print window, 2 when the user has stopped it and 1 when the text was passed
// on. The pending click is looked at before the flag, so a stop takes effect on this very line.
int AddPrintText(std::string_view TEXT) {
    auto& s = state();
    if (!s.print) return 0;
    check_stop_click();
    if (s.stop) return 2;
    AppendTextWindow(*s.print, with_line_feed(TEXT));
    // Done for the first line after a reset only, so a window the user minimises later is not
    // opened again by each new line.
    if (s.restore) {
        RestoreTextWindow(*s.print);
        s.restore = false;
    }
    s.used = true;
    return 1;
}

int PrintWindowState() {
    auto& s = state();
    if (!s.print) return 0;
    check_stop_click();
    return s.stop ? 2 : 1;
}

// Makes the print window ready for new output: text is accepted again after a stop, and the next
// line brings the window up. Text already shown is kept.
void ResetPrintWindow() {
    auto& s = state();
    if (!s.print) return;
    SetTrim(*s.print);
    s.stop = false;
    s.restore = true;
}

TextWindow* message_window() { return state().message; }

TextWindow* print_window() { return state().print; }

// --- Text windows ---------------------------------------------------------------------------

bool AddTextButton(std::string_view LABEL, std::string_view TIP, TextButtonCallback CALLBACK) {
    auto& queued = state().queued;
    // False for an eleventh waiting button, an empty label or a null callback; the queue is then
    // unchanged.
    if (static_cast<int>(queued.size()) >= kMaxButtons || LABEL.empty() || CALLBACK == nullptr) {
        return false;
    }
    // The handle and the id are placeholders: NewTextWindow numbers the button and witextw creates
    // its control.
    queued.push_back(TextButton{kNoWindow, std::string(LABEL), std::string(TIP), 0, CALLBACK});
    return true;
}

WindowHandle FindTextButton(const TextWindow& WINDOW, std::string_view LABEL) {
    for (const TextButton& b : WINDOW.buttons) {
        // Case is ignored but blanks count, so " Stop " is not found as "Stop". A button whose
        // control does not exist at the moment is passed over.
        if (b.window != kNoWindow && upper(b.label) == upper(LABEL)) return b.window;
    }
    return kNoWindow;
}

TextWindow* NewTextWindow(WindowHandle PARENT, std::string_view NAME, std::string_view TITLE,
                          std::string_view ICONNAME, int COLUMNS, int ROWS, int LIMIT) {
    auto& s = state();
    auto record = std::make_unique<TextWindow>();
    record->parent = PARENT;
    record->name = std::string(NAME);
    record->title = std::string(TITLE);
    record->icon_name = std::string(ICONNAME);
    // Zero or a negative number keeps the default already in the record, here and in the next two
    // lines.
    if (COLUMNS > 0) record->columns = COLUMNS;
    if (ROWS > 0) record->rows = ROWS;
    if (LIMIT > 0) record->text_limit = LIMIT;
    record->buttons = std::move(s.queued);
    // A vector that has been moved from may hold anything valid, so it is cleared to make sure the
    // next window starts without buttons.
    s.queued.clear();
    for (std::size_t i = 0; i < record->buttons.size(); ++i) {
        record->buttons[i].id = kFirstButtonId + static_cast<int>(i);
    }
    // Taken before the record is moved into the list, after which `record` is null.
    TextWindow* made = record.get();
    s.records.push_back(std::move(record));
    if (static_cast<int>(s.table.size()) < kMaxTableWindows) s.table.push_back(made);
    // A failure here is not reported: the record is returned all the same, and AppendTextWindow
    // tries again to create the window.
    witextw(*made);
    return made;
}

// Creates the controls for a record, both the first time and after the user has closed the window.
// A window already open is left alone and counts as success.
bool witextw(TextWindow& WINDOW) {
    if (WINDOW.window != kNoWindow) return true;
    // The class is shared by all text windows and registered once, so it carries the icon name of
    // whichever window comes first.
    if (!window_class_exists(kClassName) &&
        !register_window_class(kClassName, witextproc, WINDOW.icon_name)) {
        message_box(kNoWindow, "witextw:Could not register window!", "", BoxIcon::None);
        return false;
    }
    // Opens at the stored position, which the Destroy message updates, so a closed window comes
    // back where it was.
    WINDOW.window = create_window(kClassName, WINDOW.title, kNoWindow, WINDOW.position);
    if (WINDOW.window == kNoWindow) return false;
    WINDOW.edit = create_window("edit", "", WINDOW.window, client_rect(WINDOW.window), WINDOW.edit_id);
    edit_set_read_only(WINDOW.edit, true);
    edit_set_echo(WINDOW.edit, state().echo);
    WINDOW.tool_tips = NewToolTips(GetInstance(), WINDOW.window);
    edit_set_limit(WINDOW.edit, WINDOW.text_limit);
    for (TextButton& b : WINDOW.buttons) {
        // Created with an empty rectangle; the layout() call at the end gives the button its
        // place.
        b.window = create_window("button", b.label, WINDOW.window, WindowRect{}, b.id);
        SetButtonFont(b.window, 'V');
        if (!b.tip.empty()) AddToolTip(WINDOW.tool_tips, WINDOW.window, b.window, b.tip, false);
    }
    // The fonts must be set before layout(), which measures lines and labels in the font of each
    // control.
    SetTextFont(WINDOW.edit, 'C');
    SubclassNoEnter(WINDOW.edit);
    layout(WINDOW);
    return true;
}

std::intptr_t witextproc(WindowHandle WINDOW, WindowMessage MESSAGE, std::intptr_t WPARAM,
                         std::intptr_t LPARAM) {
    TextWindow* w = record_of(WINDOW);
    switch (MESSAGE) {
        case WindowMessage::Destroy:
            // Notes the position and forgets the handles, but keeps the record. With `window` and
            // `shown` cleared, the next AppendTextWindow creates and shows the window anew.
            if (w) {
                w->position = window_rect(WINDOW);
                w->window = kNoWindow;
                w->edit = kNoWindow;
                w->tool_tips = kNoWindow;
                for (TextButton& b : w->buttons) b.window = kNoWindow;
                w->shown = false;
            }
            return 0;
        case WindowMessage::Size:
            if (w) layout(*w);
            return 0;
        case WindowMessage::InitDialog:
            return 0;
        case WindowMessage::Command:
            if (w) {
                for (TextButton& b : w->buttons) {
                    // For a command from a control LPARAM carries the control's handle, which
                    // identifies the button; the ids are not consulted.
                    if (b.window != kNoWindow && b.window == static_cast<WindowHandle>(LPARAM)) {
                        if (b.callback) b.callback(*w);
                        return 0;
                    }
                }
            }
            return default_window_proc(WINDOW, MESSAGE, WPARAM, LPARAM);
        case WindowMessage::ColourEdit:
        case WindowMessage::ColourButton:
        case WindowMessage::ColourDialog:
        case WindowMessage::ColourScrollBar:
            // All control colour messages get the same brush, so the edit control and the buttons
            // match the window.
            return kLightGreyBrush;
        default:
            return default_window_proc(WINDOW, MESSAGE, WPARAM, LPARAM);
    }
}

// An empty argument leaves that text as it is. A title set while the window is closed is used when
// it is next created.
void SetTextWindowTitle(TextWindow& WINDOW, std::string_view NAME, std::string_view TITLE) {
    if (!NAME.empty()) WINDOW.name = std::string(NAME);
    if (!TITLE.empty()) WINDOW.title = std::string(TITLE);
    if (WINDOW.window != kNoWindow) set_window_title(WINDOW.window, WINDOW.title);
}

void ShowTextWindow(TextWindow& WINDOW) {
    // `shown` stays set until the window is destroyed, so calling this again does not bring back a
    // minimised window; RestoreTextWindow does that.
    if (WINDOW.window == kNoWindow || WINDOW.shown) return;
    show_window(WINDOW.window, ShowState::Normal);
    update_window(WINDOW.window);
    WINDOW.shown = true;
}

void MinimiseTextWindow(TextWindow& WINDOW) {
    if (WINDOW.window != kNoWindow) show_window(WINDOW.window, ShowState::Minimised);
}

void RestoreTextWindow(TextWindow& WINDOW) {
    if (WINDOW.window != kNoWindow) show_window(WINDOW.window, ShowState::Normal);
}

void SetKeepAll(TextWindow& WINDOW, bool FLAG) {
    // Takes effect only while the edit control exists; otherwise the record keeps its old setting.
    if (WINDOW.edit != kNoWindow) WINDOW.keep_all = FLAG;
}

void SetTrim(TextWindow& WINDOW) {
    if (WINDOW.edit != kNoWindow) WINDOW.trim = true;
}

void AppendTextWindow(TextWindow& WINDOW, std::string_view TEXT) {
    // Opens the window again if the user has closed it; when that fails the text is dropped.
    if (WINDOW.window == kNoWindow && !witextw(WINDOW)) return;
    if (!WINDOW.shown) ShowTextWindow(WINDOW);
    // keep_all overrides trim. A limit of 0 tells AppendText not to drop anything.
    AppendText(WINDOW.edit, TEXT, (WINDOW.trim && !WINDOW.keep_all) ? WINDOW.text_limit : 0);
}

// POSITION counts from 0 in the order the buttons were added; a position outside the list does
// nothing.
void PressTextButton(TextWindow& WINDOW, int POSITION) {
    if (POSITION < 0 || POSITION >= static_cast<int>(WINDOW.buttons.size())) return;
    TextButtonCallback callback = WINDOW.buttons[static_cast<std::size_t>(POSITION)].callback;
    if (callback) callback(WINDOW);
}

const std::vector<TextWindow*>& text_window_table() { return state().table; }

// --- Hardcopy --------------------------------------------------------------------------------

void HardcopyText(const TextWindow& WINDOW, std::string_view TEXT) {
    // "name,driver,port"; nothing is printed when any of the three is missing.
    const std::string entry = default_printer_entry();
    const std::size_t c1 = entry.find(',');
    // The test for a missing first comma is needed because npos + 1 wraps to 0 and the search
    // would start over. For "A,B,C" the commas are at 1 and 3, giving "A", "B" and "C".
    const std::size_t c2 = c1 == std::string::npos ? std::string::npos : entry.find(',', c1 + 1);
    if (c2 == std::string::npos) return;
    const std::string name = entry.substr(0, c1);
    const std::string driver = entry.substr(c1 + 1, c2 - c1 - 1);
    const std::string port = entry.substr(c2 + 1);
    if (name.empty() || driver.empty() || port.empty()) return;
    const PrinterHandle printer = printer_open(name, driver, port);
    if (printer == 0) return;
    const FontMetrics metrics = printer_font_metrics(printer);
    // At least 1, since the page height is divided by it on the next line; a page likewise holds
    // at least one line.
    const int line_height = std::max(1, metrics.height + metrics.external_leading);
    const int lines_per_page = std::max(1, printer_page_height(printer) / line_height);
    if (!printer_start_document(printer, WINDOW.name.empty() ? "Hardcopy" : WINDOW.name)) {
        printer_close(printer);
        return;
    }
    int on_page = 0;
    auto print_line = [&](std::string_view line) {
        // A page is started only when there is a line to put on it, so a text that ends exactly at
        // the foot of a page is not followed by an empty one.
        if (on_page == 0 && !printer_start_page(printer)) return false;
        printer_text(printer, 0, on_page * line_height, line);
        if (++on_page == lines_per_page) {
            printer_end_page(printer);
            on_page = 0;
        }
        return true;
    };
    std::size_t start = 0;
    bool ok = true;
    for (std::size_t i = 0; ok && i < TEXT.size(); ++i) {
        // Lines end at a carriage return, with or without a line feed after it. In "AB\r\nCD" the
        // return at 2 prints "AB", the line feed is skipped, and `start` becomes 4.
        if (TEXT[i] != '\r') continue;
        ok = print_line(TEXT.substr(start, i - start));
        if (i + 1 < TEXT.size() && TEXT[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The last line may have no line end; it is still printed.
    if (ok && start < TEXT.size()) ok = print_line(TEXT.substr(start));
    if (!ok) {
        // A page that could not be started gives up the whole document rather than ending it as if
        // complete.
        printer_abort_document(printer);
        printer_close(printer);
        return;
    }
    // A full page was already ended in print_line; only a partly filled one is still open.
    if (on_page > 0) printer_end_page(printer);
    printer_end_document(printer);
    printer_close(printer);
}

void PrintAllText(const TextWindow& WINDOW) {
    const std::string text = GetAllText(WINDOW.edit);
    // An empty text starts no print job.
    if (!text.empty()) HardcopyText(WINDOW, text);
}

void PrintSelectedText(const TextWindow& WINDOW) {
    const std::string text = GetSelectedText(WINDOW.edit);
    if (!text.empty()) HardcopyText(WINDOW, text);
}

// --- Edit-control helpers ----------------------------------------------------------------------

void AppendText(WindowHandle EDIT, std::string_view TEXT, int LIMIT) {
    if (!window_exists(EDIT)) return;
    // A text whose line feeds all follow a carriage return goes in as it is.
    bool bare_line_feed = false;
    for (std::size_t i = TEXT.find('\n'); i != std::string_view::npos; i = TEXT.find('\n', i + 1)) {
        if (i == 0 || TEXT[i - 1] != '\r') {
            bare_line_feed = true;
            break;
        }
    }
    std::string converted;
    if (bare_line_feed) converted = ToCrLf(TEXT);
    const std::string_view added = bare_line_feed ? std::string_view(converted) : TEXT;
    const std::size_t old_size = edit_text(EDIT).size();
    const std::size_t limit = LIMIT > 0 ? static_cast<std::size_t>(LIMIT) : 0;
    // An empty control has nothing to keep, and a text as long as the limit leaves no room for
    // older lines, so in both cases it becomes the whole content.
    if (old_size == 0 || (limit > 0 && added.size() >= limit)) {
        edit_set_text(EDIT, added);
    } else {
        if (limit > 0 && old_size + added.size() > limit) {
            // Drop the older half, cut just after a line end.
            const std::string& old = edit_text(EDIT);
            // With a limit of 30000, 29990 characters present and 20 to add, the search starts at
            // 14995 and the cut falls after the next line feed, so the remaining text begins with
            // a whole line. Without a line feed in that half everything old goes.
            const std::size_t line_end = old.find('\n', old_size / 2);
            edit_remove_front(EDIT, line_end == std::string::npos ? old_size : line_end + 1);
        }
        edit_append(EDIT, added);
    }
    const WindowHandle window = window_parent(EDIT);
    if (window_show_state(window) == ShowState::Hidden) show_window(window, ShowState::Normal);
    // Brings the last line to the bottom: with 100 lines and 24 visible the top line becomes 76.
    // When all lines fit the result is held at 0.
    ScrollToLine(EDIT, std::max(0, LineCount(EDIT) - VisibleLines(EDIT)));
}

std::string ToCrLf(std::string_view TEXT) {
    std::string out;
    // Allows for one added carriage return in 40 characters; more of them only make the string
    // grow.
    out.reserve(TEXT.size() + TEXT.size() / 40 + 2);
    for (std::size_t i = 0; i < TEXT.size(); ++i) {
        // Line feeds that already follow a carriage return are left alone, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and converting twice changes nothing more.
        if (TEXT[i] == '\n' && (i == 0 || TEXT[i - 1] != '\r')) out.push_back('\r');
        out.push_back(TEXT[i]);
    }
    return out;
}

std::string GetAllText(WindowHandle EDIT) { return edit_text(EDIT); }

std::string GetSelectedText(WindowHandle EDIT) {
    std::size_t first = 0;
    std::size_t end = 0;
    edit_selection(EDIT, first, end);
    // Nothing selected gives an empty text, which PrintSelectedText does not print.
    if (end <= first) return {};
    return edit_text(EDIT).substr(first, end - first);
}

int LineCount(WindowHandle EDIT) { return edit_line_count(EDIT); }

int VisibleLines(WindowHandle EDIT) {
    int width = 0;
    int height = 0;
    CharSize(EDIT, width, height);
    // Whole lines only; a partly visible one is not counted. A character height of 0 gives 0
    // instead of a division by zero.
    return height > 0 ? window_rect(EDIT).height() / height : 0;
}

void ScrollToLine(WindowHandle EDIT, int LINE) { edit_scroll_to_line(EDIT, LINE); }

void SubclassNoEnter(WindowHandle EDIT) { edit_ignore_enter(EDIT); }

// --- Fonts and measuring -------------------------------------------------------------------------

void SetTextFont(WindowHandle CONTROL, char LETTER) {
    // A letter not listed leaves the control's font unchanged.
    switch (LETTER) {
        case 'C': set_window_font(CONTROL, text_font(CONTROL)); break;
        case 'S': set_window_font(CONTROL, stock_font(StockFont::SystemFixed)); break;
        case 'A': set_window_font(CONTROL, stock_font(StockFont::AnsiFixed)); break;
        default: break;
    }
}

void SetButtonFont(WindowHandle CONTROL, char LETTER) {
    switch (LETTER) {
        case 'V': set_window_font(CONTROL, button_font()); break;
        case 'S': set_window_font(CONTROL, stock_font(StockFont::System)); break;
        case 'A': set_window_font(CONTROL, stock_font(StockFont::AnsiVariable)); break;
        default: break;
    }
}

void CharSize(WindowHandle CONTROL, int& WIDTH, int& HEIGHT) {
    const FontHandle font = window_font(CONTROL);
    int width = 0;
    int height = 0;
    text_extent(font, "abcdefghIJKLMNOP", width, height);
    if (width > 0 && height > 0) {
        // The sample has 16 characters, so this is their mean width, rounded down.
        WIDTH = width / 16;
        HEIGHT = height;
        return;
    }
    const FontMetrics m = font_metrics(font);
    // Used when the sample cannot be measured. If average and maximum differ, the font is
    // proportional and a tenth is added, rounded: 7 becomes (77 + 5) / 10 = 8. A fixed-width font
    // keeps its average.
    WIDTH = m.average_width != m.maximum_width ? (m.average_width * 11 + 5) / 10 : m.average_width;
    HEIGHT = m.height + m.external_leading;
}

int TextWidth(WindowHandle CONTROL, std::string_view TEXT) {
    int width = 0;
    int height = 0;
    text_extent(window_font(CONTROL), TEXT, width, height);
    return width;
}

int LargeFonts(WindowHandle) {
    int x = 0;
    int y = 0;
    screen_pixels_per_inch(x, y);
    // Only exactly 120 pixels per inch in both directions counts as large fonts; higher values
    // give 0.
    return (x == 120 && y == 120) ? 1 : 0;
}

// --- Tool tips and clicks --------------------------------------------------------------------------

WindowHandle NewToolTips(InstanceHandle, WindowHandle OWNER) {
    return create_window("tooltips_class32", "", OWNER, WindowRect{});
}

void AddToolTip(WindowHandle TIPS, WindowHandle, WindowHandle CONTROL, std::string_view TEXT,
                bool CENTRED) {
    tooltip_add(TIPS, CONTROL, TEXT, CENTRED);
}

void DeleteToolTip(WindowHandle TIPS, WindowHandle, WindowHandle CONTROL) {
    tooltip_remove(TIPS, CONTROL);
}

int ClickPending(WindowHandle CONTROL) { return click_pending(CONTROL) ? 1 : 0; }

// --- Start state ----------------------------------------------------------------------------------------

void reset_text_windows() { state() = TextWindows{}; }

// Read by witextw when it creates an edit control, so windows already open keep their setting.
void set_text_window_echo(bool echo) { state().echo = echo; }

}  // namespace vantel
