// Fuzz target of the command-line reader: arbitrary bytes as lines of typed
// input or of a command file, taken apart field by field with GETPAR while
// the journal line is rewritten (FULLOG), stepped back (NEWTRY, RUMRLG),
// extended (INSINP) and written with pending comment lines to a journal.
//
// The first byte chooses the set-up (bit 0: lines from a command file, else
// the primary input; bit 1: letter case kept as typed; bit 2: expression
// mode); the next four seed the choice of journal operations after each
// field; the rest are the lines. "!" lines would run shell commands, so every
// "!" is read as "?". After every operation the positions of the line, the
// field and the journal line must stay inside their 512 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "fuzz/command_input_harness.h"
#include "platform/units.h"
#include "support/messages.h"
#include "support/run_stop.h"

namespace {

using vantel::fuzzing::check_positions;
using vantel::fuzzing::Choices;

constexpr int kPrimary = 70;
constexpr int kCommands = 71;
constexpr int kTerminal = 72;
constexpr int kJournal = 73;

// One operation on the journal line after a field, as the readers do them.
void journal_operation(Choices& choices) {
    using namespace vantel;
    std::string text(current_field());
    switch (choices.next(8)) {
    case 0: {
        FULLOG(text);
        break;
    }
    case 1: {
        std::string keyword = "KEYWORD-" + std::string(static_cast<std::size_t>(choices.next(60)), 'K');
        FULLOG(keyword);
        break;
    }
    case 2: {
        std::string quoted = " '" + text + " x'";
        FULLOG(quoted);
        break;
    }
    case 3:
        INSINP(text);
        break;
    case 4:
        RUMRLG(text, 1 + choices.next(4));
        break;
    case 5:
        LOGMSG(1 + choices.next(2), text);
        break;
    case 6:
        if (command_input().field_read) NEWTRY(1 + choices.next(3));
        break;
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantel;
    const std::string& dir = vantel::fuzzing::workspace("vantel-command-fuzz");
    vantel::fuzzing::CommandInputRun run;
    if (!vantel::fuzzing::start_command_input(data, size, dir, {kPrimary, kCommands, kTerminal, kJournal}, run)) {
        return 0;
    }
    const std::uint8_t setup = run.setup;
    Choices& choices = run.choices;
    if (run.from_file) INPFIL(kCommands, 100000000);
    LOGOPN(kJournal);
    CommandInputState& s = command_input();
    try {
        // Every command starts on a new line and every field is bounded, so
        // the input's end is reached; the bounds guard against a reader that
        // would not get there.
        for (int command = 0; command < 2000 && !s.line_abandoned; ++command) {
            vantel::fuzzing::begin_command();
            s.expression_mode = (setup & 4) != 0;
            for (int field = 0; field < 40; ++field) {
                int iquest = 0;
                GETPAR("#", iquest);
                check_positions();
                if (s.field_length < 1 || s.field_length > cmdin::kLineLength) abort();
                if (iquest != 0 && iquest != 1) abort();
                if (!s.status_ok) break;
                s.read_mode = cmdin::kContinueLine;
                journal_operation(choices);
                check_positions();
                if (choices.next(16) == 0) SKPINP();
                CMDABT();
                if (!s.status_ok) break;
            }
            s.expression_mode = false;
        }
        WRILOG();
    } catch (const RunStop&) {
        // Only a misuse of the reader's protocol stops the run; the loop above keeps it.
        abort();
    }
    LOGCLS();
    reset_units();
    return 0;
}
