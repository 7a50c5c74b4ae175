// The sub-commands of SET that come with later parts of the frame.
//
// Each handler has its final name and arguments; until it is built it
// answers " COMMAND NOT YET IMPLEMENTED" and abandons the command, which
// ends SET.
#pragma once

namespace vantel {

// --- Command input file ----------------------------------------------------
// SET COMMAND-INPUT-FILE (MODE 2) and "#" (MODE 3); "#" read from a command file returns to the primary input.
void COMFIL(int MODE);

// --- Output, journal and names ---------------------------------------------
// WRITE-MODE.
void CSTWRM();
// PRINT.
void CSTPRI();
// PLOT.
void CSTPLO();
// JOURNALLING.
void CSTJRN();
// NAMING.
void CSTNAM();
// PREFIX-NAME.
void CSTPFX();

// --- Menus, defaults and graphics ------------------------------------------
// TASK.
void CSTTSK();
// DEFAULT.
void CSTDFL();
// GRAPHICS.
void COMSGR();

}  // namespace vantel
