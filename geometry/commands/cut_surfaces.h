// Cutting surfaces: a surface is split with a tool (a point, a line or a
// plane shape). The boundary lines are cut where the tool crosses them (see
// cut_lines.h), cut lines are made inside the surface between consecutive
// crossing points, and the surface is split along them, piece after piece,
// until no cut line splits a piece any more. The pieces take the surface's
// properties and set memberships; the cut surface is deleted. A point tool
// only cuts the boundary lines through the point.
//
// The lists of one cut (crossings, crossing points, cut lines) hold at most
// kCutListSize entries; a cut that finds more returns status 2 and writes
// nothing past a list.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

inline constexpr int kCutListSize = 100;

// --- The surface cut --------------------------------------------------------------------------
// Cuts surface ISUR with tool ITOOL of type ITYPE (120 point, 130 line, 160
// shape). IPIECE receives the pieces (at most MAXPCS; the surface itself with
// NPIECE 1 when it was not split, NPIECE 0 when nothing was done); WORK is
// scratch for the crossing parameters (at least kCutListSize reals). ISTAT is
// not reset: 1 for a tool of another type, 2 when a list of the cut overflowed,
// else the status of a deletion that failed.
void CUTSFT(int ISUR, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAXPCS, int& NPIECE,
            int& ISTAT);
// Cuts each boundary line of surface ISUR that passes through point IPNT
// (away from its ends) at that point. The surface itself is not split.
void CUTSBP(int ISUR, int IPNT);
// Where point IPNT lies against line ILIN: PAR its parameter on the line's
// curve, DIST its distance from it, XYZ (3 reals) its coordinates. ISTAT 0 on
// the line away from its ends, 1 farther than the coordinate tolerance, 2 an
// end point or within the tolerance (in parameter) of an end, another value
// when the point cannot be located.
void PNTBLN(int ILIN, int IPNT, float& PAR, float& DIST, std::span<float> XYZ, int& ISTAT);

// --- Cutting with a line ----------------------------------------------------------------------
// The crossings of tool line ILIN with the boundary lines LINES (NLIN of
// them, in boundary order): PARS the parameters on the tool line, ascending,
// near duplicates (within the coordinate tolerance) merged, ICRSL the
// boundary line crossed at each, NCRS their number. The lists hold at most
// the smaller of the two spans' sizes; ISTAT 2 when there were more (the
// crossings kept are the lowest), else 0.
void SBLCRS(std::span<const int> LINES, int NLIN, int ILIN, std::span<float> PARS, std::span<int> ICRSL, int& NCRS,
            int& ISTAT);
// ILIN the cut line along the curve ICURV from parameter U1 to U2: an
// existing matching line between the end points, else a new straight-line
// record carrying the curve piece (a copy of the curve when ICOPY is 1).
// MODE the naming mode (1 names after the surface SURNAM of NCHAR
// characters through the cut naming mask; set to 0 when a name does not fit).
void CUTLNS(int ICURV, float U1, float U2, int ICOPY, int& MODE, std::string_view SURNAM, int NCHAR, int& ILIN);

// --- Cutting with a shape ---------------------------------------------------------------------
// The points where plane shape ISHP crosses the boundary of surface ISUR, in
// boundary order from the first position (IPNTS, at most MAXPNT, NPNT their
// number). A crossing within the coordinate tolerance of a line's end is that
// end point; elsewhere the boundary line is cut at a new point. Another shape
// kind has no crossings. ISTAT 2 when there were more points than MAXPNT
// (the boundary lines already cut stay cut), else 0.
void SHPCRS(int ISUR, int ISHP, std::span<int> IPNTS, int MAXPNT, int& NPNT, int& ISTAT);
// ILIN the cut line of surface ISUR along shape ISHP from point IPR to point
// IPS (NONE when none can be made); ILIN2 is always NONE.
void SHPSLN(int ISUR, int ISHP, int IPR, int IPS, int& ILIN, int& ILIN2);

// --- Splitting ----------------------------------------------------------------------------------
// Splits surface ISUR along cut line ICUT when both its end points are
// boundary vertices of the surface and it is not a boundary line already:
// IPC1 and IPC2 the two new surfaces, else both NONE. ISUR itself stays.
void SPLSUR(int ISUR, int ICUT, int& IPC1, int& IPC2);
// Makes the two surfaces that the cut lines ICUTS (NCUT of them, a chain from
// point IPA to point IPB) split surface ISUR into: IPC1 the piece that the
// walk of the boundary from its first position fills first, IPC2 the other. Names
// follow the cut naming mask or are automatic; reports the cut. ISUR stays.
void CUDSUR(int ISUR, std::span<const int> ICUTS, int NCUT, int IPA, int IPB, int& IPC1, int& IPC2);

}  // namespace vantel
