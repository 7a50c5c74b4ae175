// Cutting lines. A line never changes in place: a cut replaces it by new
// lines that run consecutively from its start point A to its end point B.
// CUTLNT finds where a tool (a point, a line or a plane shape) crosses a line
// and splits it there; CUTLIN makes one split at one parameter: two new lines
// with their names, curve pieces, element divisions, properties, references
// and node-per-side counters, put into every surface the old line bounded
// (SURRPL), after which the old line is deleted. The pieces join every named
// set that held the line.
//
// Parameters are those of the line's curve; the search tolerances are taken
// from the coordinate tolerance T (GCOTOL). Above 0.0 the snap tolerance
// (real setting 248) keeps more of the line's definition (its kind, point
// list and the local span of a line in a local system). With SET NAMING CUT
// MASK the new point and lines are named from the line's and its end points'
// names (cut_naming.h).
#pragma once

#include <span>
#include <vector>

namespace vantel {

// --- Cutting ---------------------------------------------------------------------------------------
// Cuts line ILIN with tool ITOOL of record type ITYPE (120 point, 130 line,
// 160 shape; only plane shapes cut). IPIECE receives the pieces in order from
// A to B, NCOUNT their number (0 when the line was not cut). WORK is the
// parameter table of MAX reals (MAX at least 3). ISTAT 0 or 1 normally,
// 2 when the table was full (the crossings found are cut). A meshed line, or
// one referred to by anything but surfaces, is not cut (message, count 0).
// A point tool at an end of the line, or within T of one, does not cut.
void CUTLNT(int ILIN, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAX, int& NCOUNT,
            int& ISTAT);

// Splits line ILIN at parameter U of its curve: ILIN1 the new line from A to
// the cut point, ILIN2 the one from there to B. IPNT is the point of the cut,
// or NONE to make a point at X (3 coordinates). Reports "CUT line ... into
// ... and ...", deletes ILIN and draws the pieces. Refused (its message
// issued, nothing changed, both pieces NONE) when ILIN is referred to by
// anything but surfaces; a scratch array that cannot be fixed also leaves
// both pieces NONE.
void CUTLIN(int ILIN, int IPNT, std::span<const float> X, float U, int& ILIN1, int& ILIN2);

// Replaces line IOLD in the boundary of surface ISUR by the N lines NEWL,
// given in order from IOLD's start; a new boundary position with corner flag
// -1 goes between each two of them. ISTAT 0, or the database status when a
// scratch array cannot be fixed. A boundary that does not fit the lines stops
// the run naming "SURRPL".
void SURRPL(int ISUR, int IOLD, std::span<const int> NEWL, int N, int& ISTAT);

// --- Crossings -------------------------------------------------------------------------------------
// ISTAT 0 and T the parameter on curve ICURV when the curve, between the
// parameters S1 and S2, comes within the coordinate tolerance of line ITOOL;
// else ISTAT 1.
void CRSLIN(int ICURV, float S1, float S2, int ITOOL, float& T, int& ISTAT);
// ISTAT 0 and T the parameter when shape ISHAPE is a plane crossing curve
// ICURV exactly once between S1 and S2; else ISTAT 1 (every shape that is not
// a plane).
void CRSPLN(int ICURV, float S1, float S2, int ISHAPE, float& T, int& ISTAT);
// T the parameter of the point of curve ICURV between T1 and T2 nearest to
// the coordinates P; ISTAT 0, or 1 when P lies farther than the coordinate
// tolerance from the curve.
void PNTONL(int ICURV, float T1, float T2, std::span<const float> P, float& T, int& ISTAT);

// --- Sets ------------------------------------------------------------------------------------------
// ISETS(1..NSETS) the named sets of which ITEM (record type ITYPE) is a member.
void ITMSTS(int ITYPE, int ITEM, std::vector<int>& ISETS, int& NSETS);
// ITEM (record type ITYPE) added to each of the NSETS sets ISETS.
void STSADD(int ITYPE, int ITEM, std::span<const int> ISETS, int NSETS);

// --- Local systems and counters --------------------------------------------------------------------
// R the cylindrical coordinates (radius, angle in degrees in [0, 360), z) of
// point P in the system of the 3 by 4 matrix A (rotation by columns, then the
// translation); P(4) is set to 1.0.
void LCLCYL(std::span<float> R, std::span<const float> A, std::span<float> P);
// The same with spherical coordinates (radius, angles in degrees).
void LCLSPH(std::span<float> R, std::span<const float> A, std::span<float> P);
// N36 and N35: line ILIN's users with 2 and with 3 nodes per element side
// (words 36 and 35).
void GLIN35(int ILIN, int& N36, int& N35);

}  // namespace vantel
