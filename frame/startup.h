// Start-up and close-down of the pre-processor: the order in which it comes
// up, runs and goes down, and how a run ends in order after a fatal error.
//
// REGLIB registers the identification routines (the program's own first, as
// "VERSION_0"); STARTP starts the libraries from the numbered settings;
// MAINPG brackets the run with RUNBEG and RUNEND around the model open, the
// command loop and the model close. WINDUP is the emergency save that every
// fatal stop runs: it counts the save in program variable 7, saves the kept
// state and closes the model in order; a fatal error during that save stops
// the run without a second attempt. GRAERR is the handler of graphics-library
// errors.
#pragma once

#include <array>
#include <span>
#include <string>

namespace vantel {

// --- Identification ------------------------------------------------------------
// The program's identification texts: "VANTEL", its title, "7.1-07", blank,
// blank, "18-JAN-2011", each blank-padded to its caller's size.
void PRGIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);
// Clears the wind-up flag and registers the identification routines, PRGIDT first.
void REGLIB();

// --- Start-up and main program -----------------------------------------------------
// The library start-up: default settings, message library, command input,
// record file system, record layouts, graphics library and plot options.
void STARTP();
// The main program: RUNBEG, the start-up notice, model open, command loop,
// model close, RUNEND. Stops with status 1 when the model cannot be opened.
void MAINPG();

// --- Fatal stops ------------------------------------------------------------------------
// The emergency save; returns after the save, stops the run (status 1) when a
// save is already under way.
void WINDUP();
// Handles graphics error IERR (error, routine, argument, severity, call,
// value, library version): errors 23, 91, 92, 93 and 96 come back with
// severity 1 (at most 3 before); others are counted and printed once per
// number; a severity of 3 or more ends the run after the emergency save.
void GRAERR(std::span<int, 7> IERR);
// The last graphics error handed back to the caller (its first six words).
const std::array<int, 6>& GERRST();
// Forgets the kept warning: the first word of the last error becomes 0.
void clear_kept_graphics_warning();
// Reports the kept warning (when there is one) as GRAERR reports a warning
// it does not keep: the library's report in the run log and the user told
// that the picture may be incomplete.
void report_kept_graphics_warning();

// --- Start state ------------------------------------------------------------------------
// Graphics error block and counters back to zero.
void reset_graphics_errors();

}  // namespace vantel
