// Scripted input of the virtual display: with no display to type into, the
// file named by VANTEL_SCREEN_INPUT supplies the events a user would give the
// graphics windows, one a line:
//   type TEXT                     the characters of TEXT, typed
//   key NAME                      RETURN, BACKSPACE, DELETE, TAB, ESCAPE, F1-F12 or one character
//   char N                        the character of code N (0-255)
//   click W X Y [B] [SHIFT]       button B (1 left, 2 right, 3 middle; 1 when not given)
//                                 pressed and released in device window W (1-30) at the
//                                 fractions X, Y (0-1) of its client area from the lower left
//   drag W X0 Y0 X1 Y1 [B] [SHIFT] pressed at the first point, moved to the second and released
//   move W X Y                    the pointer moved there, no button down
//   close                         the close box of the graphics window
// Words are separated by blanks; names and words are read in any case. The
// screen driver takes one event each time its wait finds the queue empty, so
// the events arrive as the program asks for input; a used-up file leaves the
// queue empty. A malformed line is reported on standard error with its
// number and skipped; a blank line is skipped silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantel {

struct ScriptedEvent {
    enum class Kind { Type, Key, Char, Click, Drag, Move, Close };
    Kind kind = Kind::Close;
    std::string text;  // Type: the characters
    int key = 0;       // Key: the virtual key (13, 8, 46, 9, 27, F1-F12 112-123), 0 for a character;
                       // Char: the character's code
    int character = 0; // Key: the character of a one-character NAME, or the character
                       // the named key types (13, 8, 9, 27; 0 for DELETE and F1-F12)
    int window = 0;    // device window 1-30
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    int button = 1;
    bool shift = false;
};

// Reads one line. False, with the reason, when it is malformed (a window or
// a fraction out of range included).
bool parse_scripted_event(std::string_view line, ScriptedEvent& event, std::string& reason);

// True when VANTEL_SCREEN_INPUT (or a test's setting) names a file.
bool scripted_input_given();
// The next event of the file; false when the file is used up or none is named.
bool next_scripted_event(ScriptedEvent& event);
// Reports on standard error that the event of the line last read cannot be
// given (its window does not exist), with the line's number.
void report_scripted_event(std::string_view reason);
// A file in place of VANTEL_SCREEN_INPUT (tests); nullopt reads the variable
// again. Either way the next event is read from the file's first line.
void set_scripted_input_file(std::optional<std::string> path);

}  // namespace vantel
