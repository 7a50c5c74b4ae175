// The interrupt check of long loops that poll once an item. Nearly every poll
// finds nothing: no hot key registered, no Control-C waiting, the counter
// short of its next look at the hot keys, the command not abandoned. That
// answer is given here in line, from the few words the check reads; every
// other poll is CMDABT's.
#pragma once

#include <atomic>

#include "cmdinput/command_input.h"

namespace vantel {

// Where the words the check reads lie; each keeps its place for the whole run.
struct InterruptPoll {
    int* counter;
    const int* interval;
    const int* hot_key;
    const std::atomic<int>* interrupts;
    const std::atomic<int>* input_end;  // a closed terminal or SIGTERM not yet taken
    const bool* status_ok;
    bool* check_done;
};

// The run's poll words.
const InterruptPoll& interrupt_poll();

// CMDABT's answer, the same words changed.
inline int poll_interrupt(const InterruptPoll& p) {
    if (*p.counter + 1 < *p.interval && *p.hot_key == 0 && p.interrupts->load(std::memory_order_relaxed) == 0 &&
        p.input_end->load(std::memory_order_relaxed) == 0 && *p.status_ok) {
        ++*p.counter;
        *p.check_done = true;
        return 0;
    }
    return CMDABT();
}

}  // namespace vantel
