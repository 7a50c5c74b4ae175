// The window start-up, the main window, the program's message box and the
// screen helpers.
#include "support/windows_startup.h"

#include <string>
#include <vector>

#include "platform/real_display.h"
#include "platform/scripted_input.h"
#include "support/arguments.h"
#include "support/nul_texts.h"
#include "support/owned_texts.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/text_windows.h"

namespace vantel {

namespace {

constexpr const char* kMainClass = "RumMainClass";

InstanceHandle& instance_handle() {
    static InstanceHandle instance = 0;
    return instance;
}

// Filled by wistart before it overwrites the argument INTERFACE, so asked_interface can still tell
// what was asked for once LINE or PICK has taken its place.
std::string& interface_asked() {
    static std::string asked;
    return asked;
}

// The interface keyword the argument INTERFACE names; blank when not given.
std::string interface_argument() {
    int status = 0;
    const OwnedText value = GetArgText("INTERFACE", status);
    if (status != arg_found || !value) return {};
    // The first keyword that txkeymatch accepts wins, in the order listed. A value that matches
    // none comes back trimmed and in upper case: " xyz " gives "XYZ", which wistart handles like
    // every request other than LINE.
    for (const std::string_view keyword : {"LINE", "WINDOWS", "PICK", "COMMAND"})
        if (txkeymatch(keyword, *value) != 0) return std::string(keyword);
    return upper(trimmed(*value));
}

}  // namespace

// --- Start-up -------------------------------------------------------------------------

int wistart(InstanceHandle INSTANCE, std::string_view PROGRAM, std::string_view ARGSTRING, int FLAG) {
    // The argument string goes in whole as the second element, after the program name. Parsing has
    // to come first because the interface choice below reads the arguments.
    const std::vector<std::string> argv{std::string(PROGRAM), std::string(ARGSTRING)};
    ParseCmdLine(PROGRAM, argv);

    // The graphics interface needs a display to show its window on, or the
    // scripted input of the virtual display; otherwise the line interface
    // serves. A line-interface run at a display still shows its pictures
    // there, but takes no input from them.
    interface_asked() = interface_argument();
    // When LINE was asked for, the test stops before real_display_open is called here.
    const bool display = interface_asked() != "LINE" && real_display_open();
    // With WINDOWS asked for and no display, scripted input still gives the graphics interface;
    // without scripted input the run falls back to LINE.
    const bool line = interface_asked() == "LINE" || !(display || scripted_input_given());
    // From here on INTERFACE reads only LINE or PICK, so a request for COMMAND or WINDOWS is no
    // longer visible in it.
    SetArg(std::string_view(line ? "LINE" : "PICK"), "INTERFACE");
    set_real_display_input(!line);
    // FORCED-EXIT minimises the anchor only in a line-interface run, while FLAG 1 does so in
    // either interface.
    const bool minimised = (line && ArgGiven("FORCED-EXIT") == 1) || FLAG == 1;

    // The reset comes before any text window is made, so that records from an earlier start are
    // forgotten. The echo setting follows at once because it affects only windows made after it.
    reset_text_windows();
    // Prompts, messages and listings stay on the terminal in either interface.
    set_text_window_echo(true);
    const WindowHandle main = Rummain(INSTANCE, PROGRAM, minimised);
    if (main == kNoWindow) return 1;

    SetIntArg("HWND", main);
    SetIntArg("HINST", INSTANCE);
    SetInstance(INSTANCE);
    // The handles are already stored at this point, so a FLAG 1 run has HWND and HINST although it
    // gets no text windows.
    if (FLAG == 1) return 0;

    std::string prefix = std::string(PROGRAM) + "  ";
    if (const OwnedText version = VERGET(std::string_view("Version_0"), std::string_view("Version"))) {
        prefix += *version;
    }
    // The message window is made before the print window, and StackTextWindows follows the order
    // of creation, so messages take the lowest place.
    wimsgwin(prefix, main);
    wiprtwin(prefix, main);
    StackTextWindows();
    if (!minimised) show_window(main, ShowState::Normal);
    return 0;
}

std::string asked_interface() { return interface_asked(); }

// The class is registered only if it does not exist yet, which lets a later start in the same
// process reuse it. A failed registration shows a box, but a failed window creation returns
// kNoWindow without one.
WindowHandle Rummain(InstanceHandle, std::string_view PROGRAM, bool MINIMISED) {
    if (!window_class_exists(kMainClass) && !register_window_class(kMainClass, wimainproc, "")) {
        message_box(kNoWindow, "Rummain: Could not register main window", "", BoxIcon::None);
        return kNoWindow;
    }
    const std::string title = std::string(PROGRAM) + ": System window";
    WindowRect screen;
    GetScreenRect(screen);
    // The anchor shows nothing: minimised, or placed just below the visible desktop.
    const WindowRect rect = MINIMISED ? WindowRect{0, 0, 500, 100}
                                      : WindowRect{0, screen.bottom, 100, screen.bottom + 500};
    const WindowHandle window = create_window(kMainClass, title, kNoWindow, rect);
    if (window == kNoWindow) return kNoWindow;
    show_window(window, MINIMISED ? ShowState::Minimised : ShowState::Normal);
    update_window(window);
    return window;
}

std::intptr_t wimainproc(WindowHandle WINDOW, WindowMessage MESSAGE, std::intptr_t WPARAM,
                         std::intptr_t LPARAM) {
    if (MESSAGE == WindowMessage::Destroy) {
        post_quit_message(0);
        return 0;
    }
    return default_window_proc(WINDOW, MESSAGE, WPARAM, LPARAM);
}

// --- Message box ---------------------------------------------------------------------

void wimsgbox(int KIND, std::string_view TEXT) {
    std::string text(trimmed(TEXT));
    cstrtrim(text);
    text += "\r\n";
    switch (KIND) {
        case 100: message_box(kNoWindow, text, "Information", BoxIcon::Information); break;
        case 101: message_box(kNoWindow, text, "Warning", BoxIcon::Exclamation); break;
        case 102:
            beep(440, 100);
            message_box(kNoWindow, text, "Error", BoxIcon::Stop);
            break;
        case 110: message_box(kNoWindow, text, "Help", BoxIcon::Question); break;
        default: message_box(kNoWindow, text, "", BoxIcon::Stop); break;
    }
}

// --- Screen helpers --------------------------------------------------------------------

void GetScreenRect(WindowRect& RECT) {
    if (!desktop_rect(RECT)) RECT = WindowRect{0, 0, 1024, 768};
}

void MoveRectTo(WindowRect& RECT, int X, int Y) {
    const int width = RECT.width();
    const int height = RECT.height();
    RECT = WindowRect{X, Y, X + width, Y + height};
}

void ClampRectToScreen(WindowRect& RECT) {
    WindowRect screen;
    GetScreenRect(screen);
    int x = RECT.left;
    int y = RECT.top;
    // On a desktop 1024 wide, a rectangle from 900 to 1100 is 76 too far right and moves to 824.
    // One from 0 to 1200 would move to -176, so the left-edge test brings it back to 0 and its
    // right side stays outside.
    if (RECT.right > screen.right) x -= RECT.right - screen.right;
    if (RECT.bottom > screen.bottom) y -= RECT.bottom - screen.bottom;
    // Left and top win where the rectangle is larger than the desktop.
    if (x < screen.left) x = screen.left;
    if (y < screen.top) y = screen.top;
    MoveRectTo(RECT, x, y);
}

void CentreRectOn(WindowRect& RECT, const WindowRect& OTHER) {
    MoveRectTo(RECT, OTHER.left + (OTHER.width() - RECT.width()) / 2,
               OTHER.top + (OTHER.height() - RECT.height()) / 2);
}

void SetInstance(InstanceHandle INSTANCE) { instance_handle() = INSTANCE; }

InstanceHandle GetInstance() { return instance_handle(); }

void StackTextWindows() {
    WindowRect screen;
    GetScreenRect(screen);
    int position = 0;
    for (TextWindow* w : text_window_table()) {
        // The first record without a window ends the stacking; windows after it in the table are
        // not moved.
        if (w->window == kNoWindow) break;
        ++position;
        int char_width = 0;
        int line_height = 0;
        CharSize(w->edit, char_width, line_height);
        // The client area is sized for the text grid plus scroll bars: 80 columns of 8 pixels and
        // a 17-pixel bar make 657.
        const WindowRect client{0, 0, vertical_scroll_width() + w->columns * char_width,
                                horizontal_scroll_arrow_width() + w->rows * line_height};
        const WindowRect outer = outer_rect_for_client(client);
        // With an outer height of 300 on a desktop ending at 768, the first window starts at 468
        // and the second at 168.
        const int top = screen.bottom - outer.height() * position;
        move_window(w->window, WindowRect{screen.left, top, screen.left + outer.width(), top + outer.height()});
        update_window(w->parent);
    }
}

}  // namespace vantel
