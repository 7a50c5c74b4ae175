// Message and print windows: the scrolling text windows of an interactive run.
//
// One small text-window facility makes both: a top-level window of the class
// "TextWClass" holding a read-only edit control and a row of up to ten push
// buttons with tool tips. The message window receives every issued message
// line and drops its older half when it passes its 30000-character limit; the
// print window receives every printed line, keeps what its limit allows, and
// refuses text after its " Stop " button until it is reset. A window the user
// closes is made again, where it was, by the next text. In a run without text
// windows (line interface with forced exit) the line routines do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"

namespace vantel {

struct TextWindow;
using TextButtonCallback = void (*)(TextWindow& window);

struct TextButton {
    WindowHandle window = kNoWindow;
    std::string label;
    std::string tip;
    int id = 0;  // 1000 + position
    TextButtonCallback callback = nullptr;
};

// One text window; the record lives for the run, its window may come and go.
struct TextWindow {
    std::string name;       // short name, also the document name of hardcopies
    std::string title;      // caption
    std::string icon_name;  // icon resource for the class; "" the system icon
    WindowHandle parent = kNoWindow;
    WindowHandle window = kNoWindow;
    WindowHandle edit = kNoWindow;
    int edit_id = 900;
    WindowHandle tool_tips = kNoWindow;
    std::vector<TextButton> buttons;  // at most 10
    int text_limit = 10000;
    int rows = 24;
    int columns = 80;
    bool keep_all = false;  // never drop old text
    bool trim = false;      // drop the older half when the limit is passed
    bool shown = false;
    WindowRect position{10, 10, 10, 10};  // remembered when the window is closed
};

// --- Line routines ------------------------------------------------------------------
// Appends one line (trailing white space removed) to the message window.
void wimsgline(std::string_view TEXT);
// Appends one line to the print window; returns 0.
int wiprtline(std::string_view TEXT);
// IFLAG = 1 when the message window exists, else 0.
void EXMSGW(int& IFLAG);

// --- The two windows -------------------------------------------------------------------
// Makes the message window (or renames it when it exists); PARENT none: not made.
void wimsgwin(std::string_view PREFIX, WindowHandle PARENT);
// Makes the print window with its four buttons (or renames it).
void wiprtwin(std::string_view PREFIX, WindowHandle PARENT);
// Appends a text (a line feed added when missing) to the message window.
void AddMessageText(std::string_view TEXT);
// Appends a text to the print window: 1 added, 2 refused (stopped), 0 no window.
int AddPrintText(std::string_view TEXT);
// The code AddPrintText would return, without adding text.
int PrintWindowState();
// Sets trim mode, clears the stop mark and sets the restore mark of the print window.
void ResetPrintWindow();
TextWindow* message_window();
TextWindow* print_window();

// --- Text windows ---------------------------------------------------------------------------
// Queues a button for the next window made; false when refused.
bool AddTextButton(std::string_view LABEL, std::string_view TIP, TextButtonCallback CALLBACK);
// The button window whose label equals LABEL (case-insensitive); none when absent.
WindowHandle FindTextButton(const TextWindow& WINDOW, std::string_view LABEL);
// Makes a record with its defaults and the queued buttons, enters it in the
// table (of at most 10) and creates its window.
TextWindow* NewTextWindow(WindowHandle PARENT, std::string_view NAME, std::string_view TITLE,
                          std::string_view ICONNAME, int COLUMNS, int ROWS, int LIMIT);
// Creates the window of a record that has none; false when it cannot.
bool witextw(TextWindow& WINDOW);
// Window procedure of the class "TextWClass".
std::intptr_t witextproc(WindowHandle WINDOW, WindowMessage MESSAGE, std::intptr_t WPARAM,
                         std::intptr_t LPARAM);
// Replaces the name and/or the title (an empty text keeps the old one).
void SetTextWindowTitle(TextWindow& WINDOW, std::string_view NAME, std::string_view TITLE);
void ShowTextWindow(TextWindow& WINDOW);
void MinimiseTextWindow(TextWindow& WINDOW);
void RestoreTextWindow(TextWindow& WINDOW);
void SetKeepAll(TextWindow& WINDOW, bool FLAG);
void SetTrim(TextWindow& WINDOW);
// Re-creates a closed window, shows it once, and appends TEXT.
void AppendTextWindow(TextWindow& WINDOW, std::string_view TEXT);
// Calls the callback of the button at POSITION 0 to 9.
void PressTextButton(TextWindow& WINDOW, int POSITION);
// The text windows in order of creation (at most 10).
const std::vector<TextWindow*>& text_window_table();

// --- Hardcopy --------------------------------------------------------------------------------
// Prints TEXT on the default printer, a document named after the window.
void HardcopyText(const TextWindow& WINDOW, std::string_view TEXT);
void PrintAllText(const TextWindow& WINDOW);
void PrintSelectedText(const TextWindow& WINDOW);

// --- Edit-control helpers ----------------------------------------------------------------------
// Appends TEXT (carriage returns added); LIMIT above 0 drops the older half first when needed.
void AppendText(WindowHandle EDIT, std::string_view TEXT, int LIMIT);
// A copy in which every line feed not preceded by a carriage return gets one.
std::string ToCrLf(std::string_view TEXT);
// The whole text / the selection ("" when empty).
std::string GetAllText(WindowHandle EDIT);
std::string GetSelectedText(WindowHandle EDIT);
int LineCount(WindowHandle EDIT);
// Window height divided by line height.
int VisibleLines(WindowHandle EDIT);
// Scrolls so that LINE is the first visible line.
void ScrollToLine(WindowHandle EDIT, int LINE);
// Makes the edit control ignore the Enter key.
void SubclassNoEnter(WindowHandle EDIT);

// --- Fonts and measuring -------------------------------------------------------------------------
// "C" the text font, "S" the system fixed font, "A" the fixed-pitch stock font.
void SetTextFont(WindowHandle CONTROL, char LETTER);
// "V" the button font, "S" the system font, "A" the variable-pitch stock font.
void SetButtonFont(WindowHandle CONTROL, char LETTER);
// Character width and line height of the control's font.
void CharSize(WindowHandle CONTROL, int& WIDTH, int& HEIGHT);
int TextWidth(WindowHandle CONTROL, std::string_view TEXT);
// 1 when the screen has 120 pixels per inch both ways.
int LargeFonts(WindowHandle CONTROL);

// --- Tool tips and clicks --------------------------------------------------------------------------
WindowHandle NewToolTips(InstanceHandle INSTANCE, WindowHandle OWNER);
void AddToolTip(WindowHandle TIPS, WindowHandle OWNER, WindowHandle CONTROL, std::string_view TEXT,
                bool CENTRED);
void DeleteToolTip(WindowHandle TIPS, WindowHandle OWNER, WindowHandle CONTROL);
// 1 when a click on CONTROL waits to be dispatched (it stays waiting).
int ClickPending(WindowHandle CONTROL);

// --- Start state ----------------------------------------------------------------------------------------
// Forgets every text window, the queued buttons and the print-window state.
void reset_text_windows();
// Text added to windows made from now on is echoed to the console (line interface).
void set_text_window_echo(bool echo);

}  // namespace vantel
