// Services beside the listings: the recompute pass over queued load cases
// that runs before a load transfer once the mesh was deleted, the name order
// of geometry items in a set for PRINT, and the shape count of the status
// listing.
#pragma once

#include <string>

namespace vantel {

// --- Load-case recompute pass --------------------------------------------------------------
// For each load case waiting in the recompute queue (integer setting 165; IALL
// not 0 all of them in queue order, else only load case number ILC if it
// waits): its first gravity load becomes the load case's global acceleration
// (a further one is reported and left), and each point or line load of it that
// was converted to masses (state 2) is set to be converted again (state 1).
// The load cases done leave the queue; one that no longer exists leaves it
// silently. Auxiliary 1 is current on entry and on return.
void RCLLTM(int ILC, int IALL);

// --- Name order ------------------------------------------------------------------------------
// Makes the closed set ISET yield its members of record type ITYPE (points
// 120, lines 130, surfaces 140, bodies 150, shapes 160, springs, dampers and
// masses 210) in name order: a stable sort on the eight blank-padded
// characters, blank first, then any character other than a digit or capital
// letter, digits, capitals. Nothing happens for NONE or another type.
void SRTNAM(int ISET, int ITYPE);
// TEXT (its size) = the eight-character name of item IP of record type ITYPE
// (one of SRTNAM's), blank-filled or cut; untouched for NONE or another type.
void GITMNM(int IP, int ITYPE, std::string& TEXT);

// --- Counts ----------------------------------------------------------------------------------
// N = the number of shape records (type 160) of the model.
void CNTSHP(int& N);

}  // namespace vantel
