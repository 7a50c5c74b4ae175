// The window system, headless: windows, controls, message boxes, fonts, the
// default printer and the console, with the calls the window code makes.
//
// Windows are objects with a class, a title, a parent, a rectangle and a show
// state; a class carries the window procedure that receives the messages of
// its windows (destroy, size, command, ...). Edit controls keep their text
// within their character limit (an append beyond it is cut) and may echo what
// is added to them to the console, where a line-interface user expects to see
// it. Buttons send a command to their parent when pressed; a click can be left
// pending so that code can peek at it without a message loop. Message boxes
// never block: they write caption and text to standard error, are kept in a
// list tests can read, and return the default button, which is the answer a
// batch run needs. Printed documents are kept as pages of lines. Nothing is
// drawn; sizes come from fixed screen metrics and a fixed-cell font model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

using WindowHandle = int;                   // 0: no window
inline constexpr WindowHandle kNoWindow = 0;
using InstanceHandle = int;                 // the program module; never 0
using FontHandle = int;                     // 0: no font
using PrinterHandle = int;                  // 0: no printer context

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

// Messages a window procedure receives. Command: wparam the control
// identifier, lparam the control's window. Colour messages: wparam unused,
// lparam the control; the procedure returns a brush number (0: default).
enum class WindowMessage {
    Destroy,
    Size,
    Command,
    InitDialog,
    ColourEdit,
    ColourButton,
    ColourDialog,
    ColourScrollBar,
    ColourStatic,
    ColourListBox,
    KeyDown,
    KeyUp,
    // The virtual display's messages (platform/virtual_display.h): painting,
    // the close box, characters, mouse, hot keys, a queued resize, palettes,
    // and the application's own messages User + 0 to 99 (wparam as posted).
    Paint,
    Close,
    Char,
    MouseMove,
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    MiddleDown,
    MiddleUp,
    HotKey,
    Resize,
    QueryNewPalette,
    PaletteChanged,
    User,
    User98,
    User99,
    Other,
};
using WindowProc = std::intptr_t (*)(WindowHandle window, WindowMessage message,
                                     std::intptr_t wparam, std::intptr_t lparam);

enum class ShowState { Hidden, Normal, Minimised };

// --- Program instance ---------------------------------------------------------
// The instance handle of the program module.
InstanceHandle program_instance();

// --- Classes and windows ---------------------------------------------------------
// Registers a window class; false when it exists already or registration fails.
bool register_window_class(std::string_view name, WindowProc procedure, std::string_view icon);
// True when a class of that name is registered (the built-in control classes
// "edit", "button" and "tooltips_class32" always are).
bool window_class_exists(std::string_view name);
// The icon name a class was registered with ("" for the system icon).
std::string window_class_icon(std::string_view name);
// Creates a window of a registered class; a control (parent given, class a
// control class) gets `control_id`. Returns kNoWindow when the class is unknown.
WindowHandle create_window(std::string_view class_name, std::string_view title,
                           WindowHandle parent, WindowRect rect, int control_id = 0);
// Destroys a window and its child controls; its procedure receives Destroy
// first. This is also what the user's closing of a window does.
void destroy_window(WindowHandle window);
bool window_exists(WindowHandle window);
std::string window_class(WindowHandle window);
WindowHandle window_parent(WindowHandle window);
int control_id(WindowHandle window);
// The child controls of a window, in order of creation.
std::vector<WindowHandle> child_windows(WindowHandle window);
// Every window whose parent is WINDOW (controls and child windows of any
// class), in order of creation.
std::vector<WindowHandle> windows_with_parent(WindowHandle window);
// The top-level windows (no parent control relation) of a class, in order of creation.
std::vector<WindowHandle> windows_of_class(std::string_view class_name);

// --- Titles, show state and geometry -----------------------------------------------
std::string window_title(WindowHandle window);
void set_window_title(WindowHandle window, std::string_view title);
void show_window(WindowHandle window, ShowState state);
ShowState window_show_state(WindowHandle window);
// Counts the repaints asked for; there is nothing to paint.
void update_window(WindowHandle window);
int window_update_count(WindowHandle window);
WindowRect window_rect(WindowHandle window);
// Moves and sizes a window; its procedure receives Size.
void move_window(WindowHandle window, WindowRect rect);
// The client area, at (0, 0): the window less its frame (and caption for a
// top-level window); the whole window for a frameless one.
WindowRect client_rect(WindowHandle window);
// A child window drawn without frame or caption (false gives them back).
void set_window_frameless(WindowHandle window, bool frameless);
// The outer rectangle of a top-level window without menu whose client area is `client`.
WindowRect outer_rect_for_client(WindowRect client);

// --- Messages ------------------------------------------------------------------------
std::intptr_t send_message(WindowHandle window, WindowMessage message, std::intptr_t wparam,
                           std::intptr_t lparam);
// What a procedure returns for messages it does not handle itself.
std::intptr_t default_window_proc(WindowHandle window, WindowMessage message,
                                  std::intptr_t wparam, std::intptr_t lparam);
void post_quit_message(int code);
bool quit_posted();

// --- Screen --------------------------------------------------------------------------------
// The desktop rectangle; false when it cannot be read (the headless default).
bool desktop_rect(WindowRect& rect);
// Pixels per logical inch of the screen, horizontally and vertically (96 by default).
void screen_pixels_per_inch(int& horizontal, int& vertical);
// Width of a vertical scroll bar and of a horizontal scroll-bar arrow, in pixels.
int vertical_scroll_width();
int horizontal_scroll_arrow_width();

// --- Edit controls ------------------------------------------------------------------------
void edit_set_limit(WindowHandle edit, int characters);
int edit_limit(WindowHandle edit);
const std::string& edit_text(WindowHandle edit);
// Replaces the whole text (not cut at the limit, as a program's own setting of
// a control's text is not).
void edit_set_text(WindowHandle edit, std::string_view text);
// Adds text at the end, cut where the limit is reached; returns what was added.
std::size_t edit_append(WindowHandle edit, std::string_view text);
// Removes the first `count` characters.
void edit_remove_front(WindowHandle edit, std::size_t count);
void edit_set_selection(WindowHandle edit, std::size_t first, std::size_t end);
void edit_selection(WindowHandle edit, std::size_t& first, std::size_t& end);
// Lines of the text (1 for an empty text); the first visible line (from 0).
int edit_line_count(WindowHandle edit);
int edit_first_visible_line(WindowHandle edit);
void edit_scroll_to_line(WindowHandle edit, int line);
void edit_set_read_only(WindowHandle edit, bool read_only);
// Echo of added text to the console (carriage returns dropped).
void edit_set_echo(WindowHandle edit, bool echo);
// Makes the control ignore the Enter key.
void edit_ignore_enter(WindowHandle edit);
bool edit_ignores_enter(WindowHandle edit);

// --- Buttons and clicks -----------------------------------------------------------------------
// Presses a button now: its parent's procedure receives Command.
void press_button(WindowHandle button);
// Leaves a click on a control pending, as a user's click that has not been dispatched yet.
void queue_click(WindowHandle control);
// True when a click on `control` is pending; the click stays pending.
bool click_pending(WindowHandle control);
// Dispatches every pending click (buttons are pressed).
void dispatch_pending_messages();

// --- Tool tips ------------------------------------------------------------------------------------
void tooltip_add(WindowHandle tips, WindowHandle control, std::string_view text, bool centred);
void tooltip_remove(WindowHandle tips, WindowHandle control);
// The tip of a control, "" when it has none.
std::string tooltip_text(WindowHandle tips, WindowHandle control);

// --- Fonts ----------------------------------------------------------------------------------------
enum class StockFont { System, SystemFixed, AnsiFixed, AnsiVariable };
// A font of `height` pixels; a cell model stands for its glyphs.
FontHandle create_font(std::string_view face, int height, bool fixed_pitch);
FontHandle stock_font(StockFont font);
std::string font_face(FontHandle font);
void set_window_font(WindowHandle window, FontHandle font);
FontHandle window_font(WindowHandle window);
struct FontMetrics {
    int height = 0;
    int external_leading = 0;
    int average_width = 0;
    int maximum_width = 0;
};
FontMetrics font_metrics(FontHandle font);
// Width and height of `text` in `font`, in pixels.
void text_extent(FontHandle font, std::string_view text, int& width, int& height);

// --- Message boxes and sound ------------------------------------------------------------------------
enum class BoxIcon { None, Information, Exclamation, Stop, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
inline constexpr int kBoxOk = 1, kBoxCancel = 2, kBoxYes = 6, kBoxNo = 7;
// Shows a box without blocking; returns the identifier of its default button
// (`default_button` counts from 1 in the order of the buttons).
int message_box(WindowHandle owner, std::string_view text, std::string_view caption, BoxIcon icon,
                BoxButtons buttons = BoxButtons::Ok, int default_button = 1);
void beep(int frequency, int milliseconds);
struct CapturedBox {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    bool beep_before = false;  // a beep sounded since the box before
};
const std::vector<CapturedBox>& captured_message_boxes();
void clear_captured_message_boxes();

// --- Default printer -------------------------------------------------------------------------------
// Printers print on pages that are rasters of the virtual display
// (platform/virtual_display.h): white sheets of A4, 210 x 297 mm, 1240 x 1754
// pixels, 8 bits per pixel, drawn on by the raster routines between the
// start and the end of a page. With an output directory set (the environment
// variable VANTEL_PRINTER_DIR, or a test's setting) every page ended is
// written there as page-NNN.png, numbered from 001 in the run.
//
// The "device" entry of the "windows" profile section: "name,driver,port".
// An entry set by set_default_printer_entry is the one; without one it names
// the virtual printer when an output directory is set, and is empty when
// there is no default printer (the headless default).
std::string default_printer_entry();
void set_default_printer_entry(std::string_view entry);
// The directory pages are written to, empty when none.
std::string printer_output_directory();
// A directory in place of VANTEL_PRINTER_DIR (tests); nullopt reads the variable again.
void set_printer_output_directory(std::optional<std::string> dir);
// A device context on a printer; 0 when it cannot be opened.
PrinterHandle printer_open(std::string_view name, std::string_view driver, std::string_view port);
// Printable height in pixels and the printer font's metrics.
int printer_page_height(PrinterHandle printer);
FontMetrics printer_font_metrics(PrinterHandle printer);
// The device capabilities of a printer context (HORZRES, VERTRES, HORZSIZE,
// VERTSIZE, BITSPIXEL and whether it is a raster printer); false when the
// context is not open.
struct PrinterCapabilities {
    int width = 0;      // pixels
    int height = 0;
    int width_mm = 0;
    int height_mm = 0;
    int bits_per_pixel = 0;
    bool raster = false;
};
bool printer_capabilities(PrinterHandle printer, PrinterCapabilities& caps);
// Document and page brackets; false when the printer refuses.
bool printer_start_document(PrinterHandle printer, std::string_view name);
bool printer_start_page(PrinterHandle printer);
// The raster of the page being printed (a surface of the virtual display),
// 0 outside a page.
int printer_page_surface(PrinterHandle printer);
// A line of text with its cell's top left at (x, y) of the page, in the printer font.
void printer_text(PrinterHandle printer, int x, int y, std::string_view text);
void printer_end_page(PrinterHandle printer);
void printer_end_document(PrinterHandle printer);
void printer_abort_document(PrinterHandle printer);
void printer_close(PrinterHandle printer);
struct PrintedDocument {
    std::string name;
    std::vector<std::vector<std::string>> pages;
    bool completed = false;
};
const std::vector<PrintedDocument>& printed_documents();

// --- Console ----------------------------------------------------------------------------------------
// Standard output, through one buffer that keeps the order of everything
// written there. A terminal takes each write at once; a file or pipe gets
// the buffer when it fills or is released (console_release): before the
// program waits for input, starts another process or writes to standard
// error, at the end of the run and when a signal ends it.
// Writes one line to the process's standard output (a record of a unit
// connected there too); 0 or the errno of a write it made that failed.
int console_write_line(std::string_view line);
// Writes text as it stands (line feeds included) to standard output.
void console_write(std::string_view text);
// The same, but the text waits in the buffer even on a terminal and goes out
// with the next console_write, in one system call: for a prompt whose answer
// is read from a file at once and echoed after it.
void console_write_held(std::string_view text);
// Sends whatever waits in the buffer.
void console_release();
// For a signal handler: writes what waits in the buffer with no more than
// write calls.
void console_flush_at_signal();
// While one lives, console_write holds its text as console_write_held does.
class ConsoleWritesHeld {
public:
    ConsoleWritesHeld();
    ~ConsoleWritesHeld();
    ConsoleWritesHeld(const ConsoleWritesHeld&) = delete;
    ConsoleWritesHeld& operator=(const ConsoleWritesHeld&) = delete;
};

// --- Start state and test settings ----------------------------------------------------------------
// Destroys every window and class, forgets pending clicks, the quit message,
// fonts, captured boxes, printouts and the virtual display's rasters and
// queue; the test settings below are kept.
void reset_window_system();
// A desktop rectangle in place of the headless "cannot be read"; nullopt restores it.
void set_desktop_rect(std::optional<WindowRect> rect);
void set_screen_pixels_per_inch(int horizontal, int vertical);
// A printer of other pages in place of the virtual A4 one (its capabilities
// and the size of its page rasters; the text hardcopy's lines stay as they
// are); nullopt restores the A4 printer.
void set_printer_capabilities(std::optional<PrinterCapabilities> caps);
// Makes the registration of the named class fail ("" cancels).
void fail_class_registration(std::string_view name);
// Makes the printer refuse its `nth` page from the next document on (0 cancels).
void fail_printer_page(int nth);
// Keeps the console's output in a list instead of writing it (false writes again).
void capture_console(bool capture);
const std::vector<std::string>& captured_console_lines();

}  // namespace vantel
