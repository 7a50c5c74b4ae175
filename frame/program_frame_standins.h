// The program frame's start-up routines, as far as the run-time support needs
// them before the model, the command loop and the graphics exist.
//
// REGLIB registers the identification routines of the program (first, so it
// is "VERSION_0") and of the libraries present; STARTP sets the numbered
// settings to their defaults and from them starts the message library, the
// command input, the record file system and the record layouts; MAINPG
// brackets the run with RUNBEG and RUNEND, copies the start-up notice file to
// the log and sets up the print pages. There is no model to open and no
// command loop to run yet.
#pragma once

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
// The library start-up: default settings, then message library, command
// input, record file system and record layouts from the integer settings.
void STARTP();
// The main program: RUNBEG with the banner option HEADER ("SHORT" when blank),
// the start-up notice, the print pages, RUNEND.
void MAINPG();

}  // namespace vantel
