// Loads on geometry: the store beneath every load command. A geometry load is
// a load record of the pre-processor's model (auxiliary 1) hung on a point,
// line, surface or body (load kinds 10, 12, 13, 14) in a load case, indexed by
// its stored load code and a running number among the loads of that code on
// the item. It holds integers, one expression reference per value (NONE for a
// plain value; where an expression is given the value word holds the factor
// 1.0) and reals, its load system code (1 global, 4 given in a coordinate
// system and/or a transformation) and the two transformations, each of which
// lists the load among its users (record type 113).
//
// Storing a load lets the immediate transfer carry it onto the mesh while
// integer setting 151 is 1; changing or deleting one sets 151 to 2, after
// which the mesh is brought up to date only by re-computing the load case.
#pragma once

#include <span>

namespace vantel {

// --- Storing and finding --------------------------------------------------------------
// Stores a load of stored code CODE in load case LC on every point, line,
// surface and body of SET, in that order, with NINT integers IARR, NPTR
// expression references PARR, NREAL reals RARR (max(NPTR, NREAL) reals are
// stored) and the coordinate system A and transformation B (NONE when
// absent); each new load goes to the immediate transfer, and LC to the list
// of load cases waiting for transfer. Nothing for SET NONE. Stops storing at a
// full model file (the loads stored so far stay).
void PLDSEL(int LC, int CODE, int SET, int A, int B, int NINT, int NPTR, int NREAL, std::span<const int> IARR,
            std::span<const int> PARR, std::span<const float> RARR);
// LOAD the first load of CODE in load case LC on the first item of SET (its
// first point, else line, surface, body), HEAD the item's load head, INDEX
// (CODE, 1) and NIDX 2 for stepping to the next load of the code. None:
// "NO LOAD APPLIED TO" the item's name (information) and LOAD NONE.
void FNDLOD(int LC, int CODE, int SET, int& LOAD, int& HEAD, std::span<int> INDEX, int& NIDX);

// --- Changing -----------------------------------------------------------------------------
// Rewrites the values of LOAD (the counts those it was made with) and, where
// they differ from the stored ones, its coordinate system A and
// transformation B with their user registrations; sets setting 151 to 2. LC
// and CODE are not used.
void CHGLOD(int LOAD, int LC, int CODE, int A, int B, int NINT, int NPTR, int NREAL, std::span<const int> IARR,
            std::span<const int> PARR, std::span<const float> RARR);

// The first of the load case's own loads (gravity 1, rigid-body acceleration
// 2 and velocity 3) of kind code KIND in load case number LC of the current
// database; NONE when there is none.
int case_load(int LC, int KIND);

// --- Deleting -----------------------------------------------------------------------------
// Deletes the gravity of load case LC, on geometry and in the finite-element
// model's load store; nothing when it has none.
void DELGRV(int LC);
// Deletes every load of stored code CODE (every code for 0) of load case LC
// from the points, lines, surfaces and bodies of SET; sets setting 151 to 2.
void DELLDS(int LC, int CODE, int SET);

// --- The names the load dialogues use for the same routines --------------------------------
void LODFND(int LC, int CODE, int SET, int& LOAD, int& HEAD, std::span<int> INDEX, int& NIDX);
void LODCHG(int LOAD, int LC, int CODE, int A, int B, int NINT, int NPTR, int NREAL, std::span<const int> IARR,
            std::span<const int> PARR, std::span<const float> RARR);
void DLLODS(int LC, int CODE, int SET);
void DLGRAV(int LC);

}  // namespace vantel
