// Control-C counting and the signals that end the input. The count and the
// flags are lock-free atomics: a handler may run between any two instructions
// of the program's one thread, and an atomic exchange is the only way to take
// the count without losing an increment.
#include "platform/interrupts.h"

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>

namespace vantel {

namespace {

std::atomic<int> pending{0};
std::atomic<int> ending{0};   // SIGHUP or SIGTERM came
std::atomic<int> untaken{0};  // and no command has been abandoned for it yet
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free count");

extern "C" void count_interrupt(int) { pending.fetch_add(1, std::memory_order_relaxed); }

extern "C" void end_input(int) {
    if (ending.exchange(1, std::memory_order_relaxed) == 0) untaken.store(1, std::memory_order_relaxed);
}

bool install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

bool install_interrupt_handler() {
    bool ok = install(SIGINT, count_interrupt);
    struct sigaction earlier {};
    if (::sigaction(SIGHUP, nullptr, &earlier) == 0 && (earlier.sa_flags & SA_SIGINFO) == 0 &&
        earlier.sa_handler == SIG_IGN) {
        // Started under nohup: a closed terminal is not the end of the run.
    } else {
        ok = install(SIGHUP, end_input) && ok;
    }
    return install(SIGTERM, end_input) && ok;
}

int pending_interrupts() { return pending.load(std::memory_order_relaxed); }

// The plain load first: the interrupt check runs once a listed row, and the
// exchange, a locked instruction, is needed only when there is a count to take.
int take_interrupts() {
    if (pending.load(std::memory_order_relaxed) == 0) return 0;
    return pending.exchange(0, std::memory_order_relaxed);
}

const std::atomic<int>& interrupt_count() { return pending; }

void reset_interrupts() {
    pending.store(0, std::memory_order_relaxed);
    ending.store(0, std::memory_order_relaxed);
    untaken.store(0, std::memory_order_relaxed);
}

bool input_ended_by_signal() { return ending.load(std::memory_order_relaxed) != 0; }

bool take_input_end() {
    if (untaken.load(std::memory_order_relaxed) == 0) return false;
    return untaken.exchange(0, std::memory_order_relaxed) != 0;
}

const std::atomic<int>& input_end_waiting() { return untaken; }

int wait_for_input(int fd) {
    // The signals stay blocked between the look at the counts and the wait,
    // and ppoll lets them in only while it waits: one that comes in between
    // ends the wait instead of waiting for the next line.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&blocked, signal);
    sigset_t before;
    if (::sigprocmask(SIG_BLOCK, &blocked, &before) != 0) return 1;
    int result = 1;
    for (;;) {
        if (pending_interrupts() > 0 || input_ended_by_signal()) {
            result = 0;
            break;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = ::ppoll(&p, 1, nullptr, &before);
        if (r > 0 || (r < 0 && errno != EINTR)) break;
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return result;
}

}  // namespace vantel
