// Interrupts from the keyboard: Control-C, counted for the interrupt check.
//
// The program never acts on a signal where it arrives. Once the handler is
// installed, each Control-C (SIGINT) only adds one to a count of pending
// interrupts; the command input's interrupt check takes the count between
// steps and abandons the current command. Blocking reads are restarted after
// the signal, so a read never fails because of it.
#pragma once

#include <atomic>

namespace vantel {

// --- Handler --------------------------------------------------------------------
// Installs the counting SIGINT handler (again is harmless); false when the
// system refuses it.
bool install_interrupt_handler();

// --- Pending interrupts ------------------------------------------------------------
// The interrupts counted since they were last taken.
int pending_interrupts();
// Takes every pending interrupt: returns their count and sets it to 0.
int take_interrupts();
// Sets the count to 0 (start state).
void reset_interrupts();
// The count itself, for a check polled often that looks at it without a
// call (0: take_interrupts would take none); it keeps its place for the run.
const std::atomic<int>& interrupt_count();

}  // namespace vantel
