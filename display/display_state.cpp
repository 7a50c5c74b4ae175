// The run's display state of the model picture.
#include "display/display_state.h"

#include <cstddef>

#include "support/messages.h"

namespace vantel {

namespace {

// Holds the one display state of the run, set to its start values before first use. Readers get a
// reference to it, and a put overwrites it in place, so references taken earlier show the new
// values.
DisplayState state = start_display_state();

// Turns a number counted from 1 into an index: flag 10 is index 9, while 0 or 21 stops the run.
std::size_t slot(int K, std::size_t size, std::string_view routine) {
    if (K < 1 || static_cast<std::size_t>(K) > size) {
        MSGPUT("DISPLAY STATE ENTRY OUT OF RANGE:");
        MSGIAP(1, K);
        SYSERR(routine);
    }
    return static_cast<std::size_t>(K - 1);
}

}  // namespace

int DisplayState::flag(int K) const { return flags[slot(K, flags.size(), "DSPFLG")]; }

void DisplayState::set_flag(int K, int VALUE) { flags[slot(K, flags.size(), "DSPFLG")] = VALUE; }

int DisplayState::value(int K) const { return values[slot(K, values.size(), "DSPVAL")]; }

void DisplayState::set_value(int K, int VALUE) { values[slot(K, values.size(), "DSPVAL")] = VALUE; }

const DisplayState& get_display_state() { return state; }

void put_display_state(const DisplayState& STATE) { state = STATE; }

DisplayState start_display_state() {
    DisplayState start;
    start.set_flag(10, 1);
    return start;
}

}  // namespace vantel
