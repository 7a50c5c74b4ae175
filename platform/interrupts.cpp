// Control-C counting. The count is a lock-free atomic: the handler may run
// between any two instructions of the program's one thread, and an atomic
// exchange is the only way to take the count without losing an increment.
#include "platform/interrupts.h"

#include <signal.h>

#include <atomic>

namespace vantel {

namespace {

std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free count");

extern "C" void count_interrupt(int) { pending.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

bool install_interrupt_handler() {
    struct sigaction action {};
    action.sa_handler = count_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0;
}

int pending_interrupts() { return pending.load(std::memory_order_relaxed); }

// The plain load first: the interrupt check runs once a listed row, and the
// exchange, a locked instruction, is needed only when there is a count to take.
int take_interrupts() {
    if (pending.load(std::memory_order_relaxed) == 0) return 0;
    return pending.exchange(0, std::memory_order_relaxed);
}

const std::atomic<int>& interrupt_count() { return pending; }

void reset_interrupts() { pending.store(0, std::memory_order_relaxed); }

}  // namespace vantel
