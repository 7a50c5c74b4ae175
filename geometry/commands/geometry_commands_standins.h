// The geometry modelling commands, as far as the main command loop dispatches
// to them before the modelling subsystem is built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command. The
// commands already built are declared in geometry_commands.h, included here
// so that the main command loop finds every geometry command in one place.
#pragma once

#include "geometry/commands/geometry_commands.h"

namespace vantel {

// --- Top-level commands ----------------------------------------------------
// CUT.
void COMCUT();
// JOIN.
void JOICOM();
// EXTRUDE.
void COMEXT();

// --- DEFINE (MODE 1) and CHANGE (MODE 2) -----------------------------------

// --- DEFINE only -----------------------------------------------------------
// ROUNDED-CORNER.
void COMRCR();
// SECTOR-CORNER.
void COMSCR();

}  // namespace vantel
