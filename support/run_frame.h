// The run frame: the process entry, the fixed order in which a run starts and
// stops, and the start-up and close-down with which the main program brackets
// its work.
//
// The entry registers the identification routines, gives the window start-up
// the argument string (the defaults "/INTERFACE=PICK /STATUS=OLD /NAME=", the
// program name and the user's command line, joined without blanks, so that
// the user's arguments come later and win), starts the libraries, runs the
// main program and ends the process through the run stop with its status: 0
// after a normal run, 1 when the window start-up fails. RUNBEG reads the
// configuration, opens the run log and the input file, writes the banner page
// and stores the installation text; RUNEND closes the log and the input file.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Process entry -----------------------------------------------------------------
// The argument string for the window start-up: the three defaults, PROGRAM and
// COMMAND_LINE, joined without any blank.
std::string entry_argument_string(std::string_view PROGRAM, std::string_view COMMAND_LINE);
// The process entry for the command line COMMAND_LINE; ends the run through
// STPRUN (RunStop) with the exit status and never returns.
[[noreturn]] void vantel_entry(std::string_view COMMAND_LINE);

// --- Run start-up and close-down ---------------------------------------------------
// Start-up of a run for the program's six identification texts and the banner
// option HEADER; IOK 1 when the run may go on (a log or input file that cannot
// be opened stops the run instead).
void RUNBEG(std::string_view PRGNAM, std::string_view TITLE, std::string_view VERSIO,
            std::string_view TEXT4, std::string_view TEXT5, std::string_view PRGDAT,
            std::string_view HEADER, int& IOK);
// Close-down of a run: closes the log unit and, when INPFILE is named, the input unit.
void RUNEND(std::string_view PRGNAM);

// --- Identification of the utility module ------------------------------------------
void AUXIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Closing units -----------------------------------------------------------------
// Closes IUNIT; ISTAT the input/output status of the close.
void CLSFIL(int IUNIT, int& ISTAT);
// CLSFIL for IUNIT 0 or more; a negative unit (never opened) leaves ISTAT as it is.
void CLSOPT(int IUNIT, int& ISTAT);

// --- Copying a text file -----------------------------------------------------------
// Copies the text file PREFIX+NAME+EXT (opened on IUNIN) to IUNOUT, each record
// as a blank and 80 characters, upper-cased under the letter-case rule UPPER.
// A file that cannot be opened copies nothing, silently.
void CPYTXT(int IUNOUT, int IUNIN, std::string_view PREFIX, std::string_view NAME,
            std::string_view EXT);

}  // namespace vantel
