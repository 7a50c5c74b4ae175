// DEFINE POINT and CHANGE POINT, and the coordinate dialogue through which
// they (and CUT) read a position.
//
// A position is given as three numbers, or as a bracketed option dialogue
// ("<" ... ">") that builds it step by step: coordinates and increments in the
// global cartesian system or in a local cylindrical (R, PHI, Z) or spherical
// (R, PHI, THETA) system, the position of a named point, the intersection
// point of three shapes, an interpolation between two points and a move by a
// transformation. The steps are recorded as an edit (codes in the integer
// list, values in the real list) that CHANGE POINT replays on every selected
// point, each from its own position. Angles are in degrees. The last
// position entered is kept for the run and offered by the next DEFINE POINT.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// --- Commands --------------------------------------------------------------------------------
// DEFINE POINT (MODE 1) and CHANGE POINT (MODE 2), one point or one selection
// a pass, until END or an interrupt.
void COMPNT(int MODE);

// --- The coordinate dialogue -------------------------------------------------------------------
// Reads one position into XYZ (in: the defaults) through menu MENU (-111:
// "<" -1, END 1) with the first prompt IPROMPT. ISTAT 1 for END, else 0;
// ISTAT2 -1 when a shape intersection failed. IEDIT and REDIT receive the
// recorded edit of an option dialogue, empty without one. The caller runs
// CMDABT after it.
void RDPNTC(std::span<float> XYZ, int& ISTAT, int MENU, int IPROMPT, std::vector<int>& IEDIT,
            std::vector<float>& REDIT, int& ISTAT2);
// The same for several points, through menu MENU (-149: "<" 2, END 1) with
// IDEF its default entry.
void RDPNTM(std::span<float> XYZ, int& ISTAT, int MENU, int IPROMPT, std::vector<int>& IEDIT,
            std::vector<float>& REDIT, int& ISTAT2, int IDEF);
// Replays the recorded edit on XYZ; ISTAT -1 (XYZ unchanged) when a step
// fails or the edit was left unfinished.
void RPTPNT(std::span<float> XYZ, std::span<const int> IEDIT, std::span<const float> REDIT, int& ISTAT);

// --- Constructions ------------------------------------------------------------
// The intersection point of the shapes ISHP(1..3) nearest XYZ, found from XYZ
// by alternate projections. ISTAT -1 and message -517 (XYZ unchanged) when
// they do not converge in 152 passes or a projection cannot be made.
void CONPNT(std::span<const int> ISHP, std::span<float> XYZ, int& ISTAT);
// The coordinate limit (real setting 239).
float COOLIM();

// --- Start state -------------------------------------------------------------------------------
// The last position back to (0, 0, 0), as at the start of a run.
void reset_point_commands();

}  // namespace vantel
