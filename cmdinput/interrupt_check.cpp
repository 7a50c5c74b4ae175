// The interrupt check: polled after every read and between the steps of long
// work, it says whether the current command must be abandoned.
//
// An interrupt is a confirmed Shift+Esc in the graphics window or a Control-C
// counted by the platform's handler. Either one abandons the current command
// and stops a command file; a command that a reader already marked for
// abandonment is reported the same way, without a message.
#include <algorithm>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/interrupt_poll.h"
#include "graphics/drivers/screen_abort_check.h"
#include "platform/interrupts.h"
#include "support/messages.h"
#include "support/run_hooks.h"

namespace vantel {

namespace {

// The words the check reads on every poll, reached without a call: each
// keeps its place for the whole run. Long loops poll once an item, and
// usually no hot key is registered and no Control-C is waiting.
CommandInputState& state = command_input();
const int& hot_key = abort_hot_key_word();
const std::atomic<int>& interrupts = interrupt_count();
const std::atomic<int>& input_end_untaken = input_end_waiting();

}  // namespace

int CMDABT() {
    CommandInputState& s = state;
    if (++s.poll_counter >= s.poll_interval) {
        s.poll_interval = std::min(2 * s.poll_interval, cmdin::kMaxPollInterval);
        s.poll_counter = 0;
        CHKHOK();
    }
    int code = 0;
    // gw_abort_check answers 0 without a hot key, take_interrupts 0 without a count.
    if (hot_key != 0) {
        int answer = 0;
        gw_abort_check(answer);
        code = answer;
    }
    // A burst of Control-C abandons one command, not the next few as well.
    if (interrupts.load(std::memory_order_relaxed) != 0 && take_interrupts() > 0) code = std::max(code, 1);
    // A closed terminal or SIGTERM abandons the command under way once; the
    // input then meets its end.
    const bool input_end = input_end_untaken.load(std::memory_order_relaxed) != 0 && take_input_end();
    if (code > 0 || input_end) {
        s.status_ok = false;
        // Whatever of the command the journal line holds stands there as a
        // comment: the model does not hold the whole command.
        s.command_abandoned = true;
        MSGPUT(input_end ? "TERMINATED BY A CLOSED TERMINAL OR A REQUEST TO END" : "TERMINATED BY CONTROL-C OR <SHIFT><ESC>");
        MSGUSE(1);
        if (s.current_unit != s.primary_unit) {
            MSGPUT("STOPPED READING FROM COMMAND INPUT FILE");
            MSGUSE(0);
            leave_failed_command_file();
        }
    }
    s.check_done = true;
    return s.status_ok ? 0 : 1;
}

const InterruptPoll& interrupt_poll() {
    // From the owners' accessors, not the references above: a caller may ask
    // while the program's objects are still being made.
    static const InterruptPoll words = [] {
        CommandInputState& s = command_input();
        return InterruptPoll{&s.poll_counter, &s.poll_interval, &abort_hot_key_word(),
                             &interrupt_count(), &input_end_waiting(), &s.status_ok, &s.check_done};
    }();
    return words;
}

void INTMOD(int MODE) {
    command_input().interrupt_mode = MODE;
    INTHOK();
}

void INTHOK() { install_interrupt_handler(); }

}  // namespace vantel
