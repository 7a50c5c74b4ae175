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
#include "graphics/drivers/screen_abort_check.h"
#include "platform/interrupts.h"
#include "support/messages.h"
#include "support/run_hooks.h"

namespace vantel {

int CMDABT() {
    CommandInputState& s = command_input();
    if (++s.poll_counter >= s.poll_interval) {
        s.poll_interval = std::min(2 * s.poll_interval, cmdin::kMaxPollInterval);
        s.poll_counter = 0;
        CHKHOK();
    }
    int code = 0;
    gw_abort_check(code);
    // A burst of Control-C abandons one command, not the next few as well.
    if (take_interrupts() > 0) code = std::max(code, 1);
    if (code > 0) {
        s.status_ok = false;
        MSGPUT("TERMINATED BY CONTROL-C OR <SHIFT><ESC>");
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

void INTMOD(int MODE) {
    command_input().interrupt_mode = MODE;
    INTHOK();
}

void INTHOK() { install_interrupt_handler(); }

}  // namespace vantel
