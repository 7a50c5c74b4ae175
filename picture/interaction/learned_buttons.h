// Learned buttons: the LEARN button of the toolbar records the command lines
// the event loop returns and keeps them as a new button of the button panel.
//
// A first press of LEARN asks for the button's name in the command-line
// window; from the accepted name on, every line the event loop returns is
// recorded, one learn line per command given at the top-level prompt (the
// answers to its prompts follow on the same line, separated by blanks). A
// second press adds a command button of that name with the recorded lines at
// the end of the panel; clicking it replays them one per call. The recording
// holds 20 lines of 80 characters: what would pass them is not recorded and
// is reported once. The button lasts for the run.
#pragma once

#include <string>

namespace vantel {

inline constexpr int kLearnLines = 20;
inline constexpr int kLearnLineLength = 80;
inline constexpr int kLearnNameLength = 8;

// --- The three points of the event loop -----------------------------------------------------------
// At every call of the loop: a command given at the top-level prompt begins a learn line.
void learn_entry_step();
// How the loop goes on after the LEARN button.
enum class LearnOutcome {
    Redraw,   // redraw the toolbar and panels and wait again
    NoInput,  // no input answered while the name was typed: the caller reads its unit
    Closed,   // the window was closed while the name was typed
};
// A press of LEARN: names a new recording (with its own wait, LINE and P
// serving as the typing buffer) or ends the running one and adds its button.
LearnOutcome learn_button_steps(std::string& LINE, int& P);
// At every return of the loop with a line: LINE (its typed length P) is recorded while learning.
void learn_recording_step(const std::string& LINE, int P);

// --- What a recording holds --------------------------------------------------------------------------
bool learning();
// The name of the button being recorded (8 characters) and learn line N (1..20, 80 characters).
const std::string& learn_name();
const std::string& learn_line(int N);
// The current learn line number (0 before the first).
int learn_line_number();

// --- Start state -------------------------------------------------------------------------------------
void reset_learned_buttons();

}  // namespace vantel
