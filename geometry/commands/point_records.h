// Points of the geometric model: the point record (type 120), the one road by
// which every command and subsystem makes a point, the coincidence search that
// keeps two points from sharing a position, the automatic external names of
// automatically named items and the referrer sequences in which points,
// lines, shapes, surfaces and bodies record the items that use them.
//
// Every point carries search key 1, its shell number: the distance from the
// reference point (31.4 c, 0, 0) in units of the coordinate tolerance c (real
// setting 201), truncated. Two points closer than c lie in shells at most one
// apart, so a coincidence search walks three shells. The keys are valid for
// the tolerance they were computed with: a change of the tolerance must be
// followed by REKPNT. A position too far away to be numbered in 32 bits is
// kept in the last shell, where the search looks at every such point.
// Records live in the current database (auxiliary 1 for the model).
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Making points ----------------------------------------------------------------------------
// True when every coordinate of XYZ is a number within the coordinate limit
// (COOLIM): a point beyond it, at Infinity or NaN never enters the model.
bool within_coordinate_limit(std::span<const float> XYZ);
// Positions refused by the coordinate limit so far in this run: a command
// that silences its messages while it makes points reports a refusal after.
int refused_positions();
// A point at XYZ unless one exists within the coordinate tolerance. NAME holds
// NCAP characters; NCHAR its used length, 0 or less for the next automatic
// point name (written into NAME and NCHAR, and given an automatic external
// name). IREP not 0 reports an existing point ("THIS POINT ALREADY DEFINED
// AS ..."). IPNT the new or the existing point; IAUX 0; IEXIST 1 when the
// point existed; ISTAT 0 or the status of the name or record creation (then
// nothing was drawn, widened or named). A position outside the coordinate
// limit makes nothing: "TOO LARGE COORDINATE VALUE.", the command is
// abandoned, IPNT NONE and ISTAT kOutsideCoordinateLimit.
inline constexpr int kOutsideCoordinateLimit = -3;
void CREPNT(std::string& NAME, int NCAP, int& NCHAR, std::span<const float> XYZ, int IREP, int& IPNT,
            int& IAUX, int& IEXIST, int& ISTAT);
// The point record of name record INAME at XYZ with its search key; ISTAT the
// record creation's status (a full model file, -12, comes back with IPNT NONE;
// other failures stop the run naming "NEWPNT").
void NEWPNT(int INAME, std::span<const float> XYZ, int& IPNT, int& ISTAT);
// Makes the next automatic external name ("X000", "X001", ...; "X1000" on)
// for the item whose name record is INAME, and counts it (program variable 1).
void CREXNM(int INAME);
// Draws a new or moved point when automatic drawing is on.
void SHWPNT(int IPNT);
// Words 2-4 of point IPNT become XYZ and its search key is computed again.
void PPNTCO(int IPNT, std::span<const float> XYZ);
// Moves point IPNT to XYZ, widening the model extents, unless a point lies
// within the coordinate tolerance of XYZ (the point itself after a shorter
// move): then "THIS POINT ALREADY DEFINED AS ..." and nothing moves; nor
// does it to a place outside the coordinate limit (the message of CREPNT, the
// command abandoned, ISTAT kOutsideCoordinateLimit). The lines through the
// point are rebuilt for its new place; when one of them cannot be (its
// message issued), nothing moves either. ISTAT 0 but for the limit.
void CHGPNT(int IPNT, std::span<const float> XYZ, int& ISTAT);

// --- Coincidence search -----------------------------------------------------------------------
// IPNT the existing point nearest to XYZ within the coordinate tolerance (the
// first found of equally near ones), NONE when none; IAUX set to 0 only when
// a point is found.
void FNDPNT(std::span<const float> XYZ, int& IPNT, int& IAUX);
// The candidates of a search: every point whose key lies in the shells
// LOWER..UPPER around XYZ, from the upper end down. FSTCPT gives the first
// (NONE when there is none) and the walk state IPOS and LOWER; NXTCPT the
// candidate after the one at IPOS (NONE at the end).
void FSTCPT(std::span<const float> XYZ, int& IPNT, int& IPOS, int& LOWER);
void NXTCPT(int& IPOS, int LOWER, int& IPNT);
// The point-matching tolerance: real setting 201 times real setting 227.
float TOLGEO();
// Computes the search key of every point again for the current tolerance.
void REKPNT();
// Point IPNT is about to be deleted: the coincidence search forgets it
// (otherwise its index of positions would be made again from every point).
void forget_point_position(int IPNT);
// Words 0 (the name record) and 6 of point IPNT; ISTAT 0.
void GPNTHD(int IPNT, int& ISTAT, int& INAME, int& IW6);

// --- Referrer sequences (item 114) ------------------------------------------------------------
// Records user IUSER of record type ITYPE in the referrer sequence of the
// point, line, shape, surface or body ITEM; the first user makes the
// sequence. Nothing for ITEM NONE, nothing when the sequence cannot be made.
void ADRPNT(int ITEM, int IUSER, int ITYPE);
void ADRLIN(int ITEM, int IUSER, int ITYPE);
void ADRSHP(int ITEM, int IUSER, int ITYPE);
void ADRSUR(int ITEM, int IUSER, int ITYPE);
void ADRBOD(int ITEM, int IUSER, int ITYPE);
// IMEMB the first member of the sequence IHEAD that matches and IFOUND 1;
// ITYPE -1 matches any member, ITEM NONE any member of record type ITYPE,
// else the member must hold ITEM with ITYPE. No match: NONE and 0.
void FNDSQM(int IHEAD, int ITYPE, int ITEM, int& IMEMB, int& IFOUND);

}  // namespace vantel
