// The recording of learned buttons and the naming of a new one.
#include "picture/interaction/learned_buttons.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "picture/interaction/command_hooks.h"
#include "picture/interaction/command_windows.h"
#include "picture/interaction/event_loop.h"
#include "picture/interaction/input_event.h"
#include "picture/interaction/panel_table.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// One recording of a learned button. It is filled from the moment a name is accepted until the
// next press of LEARN, and its contents stay readable after that, because ending a recording
// clears only the learning flag.
struct LearnState {
    bool learning = false;
    std::string name = std::string(kLearnNameLength, ' ');
    std::array<std::string, kLearnLines> lines{};
    int line = 0;    // the current learn line, 1..20 (0 before the first)
    int column = 1;  // where the next text goes in it
    bool full = false;  // the buffer's lines are used up: nothing more is recorded
};

LearnState learn;

// The severity of the note that the recording is full: a warning, the run goes on.
constexpr int kWarning = 3;

constexpr char kNamingUpper[] = "Learn - Name - Sequence of commands - Learn";
constexpr char kNamingPrompt[] = "Give button name";

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kBackspace = 8;
constexpr int kDelete = 127;

std::string& line_at(int n) { return learn.lines[static_cast<std::size_t>(n - 1)]; }

// Begins the next learn line; at the buffer's end the recording stops, said once.
void begin_line() {
    // Once the recording is full this returns at once, so the message appears a single time. Only
    // a newly accepted name or a reset clears the flag.
    if (learn.full) return;
    if (learn.line >= kLearnLines) {
        learn.full = true;
        MSGPUT("LEARN RECORDS AT MOST " + std::to_string(kLearnLines) +
               " COMMAND LINES: THE FOLLOWING COMMANDS ARE NOT RECORDED");
        MSGUSE(kWarning);
        return;
    }
    ++learn.line;
    learn.column = 1;
    line_at(learn.line).assign(kLearnLineLength, ' ');
}

// LEARN is shown pressed while learning and normal otherwise.
void invert_learn_buttons() {
    // Called once when learning starts and once when it ends, so the two calls must stay paired.
    for (int i = 1; i <= panel_entry_count(); ++i) {
        if (panel_entry(i).code == button_learn) invert_panel_entry(i);
    }
}

// The second press: the recorded lines become a button at the end of the panel.
void end_learning() {
    int n = learn.line;
    if (n > 0 && learn.column == 1) --n;
    if (n > 0) {
        const std::vector<std::string> lines(learn.lines.begin(), learn.lines.begin() + n);
        PNLBTN(learn.name, lines, n);
    }
    learn.learning = false;
    invert_learn_buttons();
}

void accept_name(const std::string& LINE, int P) {
    learn.name = padded(std::string_view(LINE).substr(0, static_cast<std::size_t>(std::min(P, kLearnNameLength))),
                        kLearnNameLength);
    learn.line = 1;
    learn.column = 1;
    learn.full = false;
    line_at(1).assign(kLearnLineLength, ' ');
    learn.learning = true;
    invert_learn_buttons();
}

}  // namespace

void learn_entry_step() {
    if (!learn.learning) return;
    std::string prompt1, prompt2;
    prompt_texts(prompt1, prompt2);
    // A first prompt that starts with # opens a new learn line; at other prompts the text
    // continues on the current one.
    if (!prompt1.empty() && prompt1[0] == '#') begin_line();
}

// The same call ends a running recording or asks for the name of a new one. While naming, P counts
// the typed characters and LINE holds them; both are cleared on return, except when the window is
// closed.
LearnOutcome learn_button_steps(std::string& LINE, int& P) {
    if (learn.learning) {
        end_learning();
        return LearnOutcome::Redraw;
    }
    P = 0;
    const int most = static_cast<int>(LINE.size());
    InputEvent event;
    for (;;) {
        DRWTYP(kNamingUpper, kNamingPrompt, LINE, P, kCommandLinePicture);
        if (wait_for_input(event) == 0) {
            P = 0;
            LINE.assign(LINE.size(), ' ');
            return LearnOutcome::NoInput;
        }
        // Must be tested before the next check, which skips press, release, motion and all higher
        // kinds, the close among them.
        if (event.kind() == kEventClosed) return LearnOutcome::Closed;
        if (event.kind() >= kEventPress) continue;
        const int code = event.code() & 127;
        // Button 1 accepts the name when it goes up, so its going down is passed over.
        if (event.kind() == kEventButton && event.state() == 1 && code == 1) continue;
        if (code == 1) {
            accept_name(LINE, P);
            break;
        }
        if (code == 2) {
            P = 0;
            continue;
        }
        if (code == 3) {
            P = 0;
            break;
        }
        if (code == kLineFeed) continue;
        if (code == kCarriageReturn) {
            accept_name(LINE, P);
            break;
        }
        if (code == kBackspace || code == kDelete) {
            // Only the count shrinks: after AB, P goes from 2 to 1 and the next character
            // overwrites the B.
            P = std::max(P - 1, 0);
            continue;
        }
        if (P < most) LINE[static_cast<std::size_t>(P++)] = static_cast<char>(code);
    }
    P = 0;
    LINE.assign(LINE.size(), ' ');
    return LearnOutcome::Redraw;
}

void learn_recording_step(const std::string& LINE, int P) {
    if (!learn.learning || learn.full || learn.line < 1) return;
    // Text that would reach the end of the line starts a new one, so an entry is split only if it
    // is too long for a line of its own.
    if (learn.column + P >= kLearnLineLength) {
        begin_line();
        if (learn.full) return;
    }
    std::string& line = line_at(learn.line);
    const std::string_view text = trimmed(LINE);
    const int room = kLearnLineLength - learn.column + 1;
    const int n = std::min(static_cast<int>(text.size()), std::max(room, 0));
    line.replace(static_cast<std::size_t>(learn.column - 1), static_cast<std::size_t>(n), text.substr(0, static_cast<std::size_t>(n)));
    // Leaves one blank between entries: 5 characters written at column 1 put the next text at
    // column 7. The cap keeps the room computed above from going negative.
    learn.column = std::min(learn.column + static_cast<int>(text.size()) + 1, kLearnLineLength + 1);
}

bool learning() { return learn.learning; }

const std::string& learn_name() { return learn.name; }

const std::string& learn_line(int N) {
    // Numbers outside the lines begun so far give a blank line of full length, so callers need no
    // range check.
    static const std::string blank(kLearnLineLength, ' ');
    return N >= 1 && N <= learn.line ? line_at(N) : blank;
}

int learn_line_number() { return learn.line; }

// Drops a recording in progress without making a button of it.
void reset_learned_buttons() { learn = LearnState{}; }

}  // namespace vantel
