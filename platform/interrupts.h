// Interrupts from the keyboard and the signals that end the input.
//
// The program never acts on a signal where it arrives. Once the handler is
// installed, each Control-C (SIGINT) only adds one to a count of pending
// interrupts; the command input's interrupt check takes the count between
// steps and abandons the current command. Blocking reads are restarted after
// the signal, so a read never fails because of it; a wait for a line of the
// standard input (wait_for_input) does end at it, so that the reader can
// throw away the line being typed.
//
// A closed terminal (SIGHUP) or a request to end (SIGTERM) ends the input:
// from then on every read of a command line meets its end, as at the end of
// a command file, so the run abandons the command in progress and closes the
// model in order. Further signals of either kind only count, so the close
// is never cut short. A SIGHUP ignored when the handler is installed (nohup)
// stays ignored.
#pragma once

#include <atomic>

namespace vantel {

// --- Handler --------------------------------------------------------------------
// Installs the counting SIGINT handler and the SIGHUP and SIGTERM handler
// (again is harmless); false when the system refuses one.
bool install_interrupt_handler();

// --- Pending interrupts ------------------------------------------------------------
// The interrupts counted since they were last taken.
int pending_interrupts();
// Takes every pending interrupt: returns their count and sets it to 0.
int take_interrupts();
// Sets the count to 0 and forgets an ending signal (start state).
void reset_interrupts();
// The count itself, for a check polled often that looks at it without a
// call (0: take_interrupts would take none); it keeps its place for the run.
const std::atomic<int>& interrupt_count();

// --- The end of the input -------------------------------------------------------------
// True once SIGHUP or SIGTERM came: the input has ended for good.
bool input_ended_by_signal();
// True the first time it is asked after the input ended by a signal: the
// command under way is abandoned once, not every command of the close.
bool take_input_end();
// Not 0 while an ending signal waits to be taken by take_input_end, for a
// check polled often; it keeps its place for the run.
const std::atomic<int>& input_end_waiting();
// Waits until FD has something to read or a signal came. 1: readable (or an
// error the read will report); 0: a Control-C is pending or the input ended
// by a signal, and nothing was read.
int wait_for_input(int fd);

}  // namespace vantel
