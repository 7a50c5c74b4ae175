// The program frame's own commands that come with later parts of the frame:
// names, sets and descriptions, and LABEL.
//
// Each routine has its final name and arguments; until it is built it
// answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Names, sets and descriptions ------------------------------------------
// DEFINE (MODE 1) and CHANGE (MODE 2) SET.
void CDFSET(int MODE);
// CHANGE NAME.
void CHANAM();
// DELETE SET.
void DELSET();
// CREATE DESCRIPTION.
void CREDES();

// --- Labels ----------------------------------------------------------------
// LABEL.
void COMLBL();

}  // namespace vantel
