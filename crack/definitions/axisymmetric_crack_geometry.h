// The building blocks of the crack in an axisymmetric connector model and of
// the axisymmetric connector generators: the points, lines and surfaces of
// the crack-tip region, the radial placement of a point between two cones,
// a named point made without a search, the reordering of boundary lists, a
// surface made from boundary lists (or the existing one on the same lines
// taken), and the replacement of a line by a chain of lines in the surfaces
// that use it.
//
// Boundary lists are parallel lists of equal length: the lines in order
// along the boundary, the start point of each line in that order, and a
// corner flag for each point (1 a corner of the mapped mesh, -1 an edge
// point, -7 and -8 the crack tip with quarter-point or midside side nodes).
//
// The crack-tip region lives in the connector work grid
// (crack/definitions/connector_generation.h), addressed by GENIDX (i, j, k,
// kind) with i the superelement number s, kind 1 point, 2 line, 3 surface:
// the tip at (1, 1, 1); the points of circle 2 (around the crack-tip
// elements) and circle 3 (around the transition layers) at (j, 2, 1) and
// (j, 3, 1), j = 1 .. n + 1, points 1 and n + 1 distinct but in one place,
// one on each crack face; the ring lines at (j, 2, 2) and (j, 3, 2); the crack
// faces at (1, 1, 2), (n + 1, 1, 2) (tip to circle 2) and (2, 1, 2),
// (n + 1, 2, 2) (circle 2 to circle 3); the tip and transition surfaces at
// (1, 1, 3) and (1, 2, 3).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vantel {

// --- Crack in a connector model ------------------------------------------------------------------
// Cuts the crack along propagation line IPRLIN (from its mouth on the thread
// profile to its tip in the wall) into the plane geometry of connector part
// ICON: the crack-tip region about the tip, the profile line split at the
// mouth into two lines ending in two mouth points, the crack faces carried
// to the region, a line from the region on to the wall, the two radial
// lines bounding the pair of turns divided, and the pair's root surfaces
// replaced by N surfaces around the region. ISRF the crack's four crack
// surface records (the second on the wall opposite the thread); N the
// crack-tip elements (4, 6, 8), TIPSIZ and TRSIZE the sizes of the
// crack-tip elements and transition layers (fractions of the crack line's
// parameter length), NLAYER the transition layers, NOVER and NUNDER the
// extra layers between the mouth and the region and between the region and
// the wall, ISUP the superelement, IQUART 1 for quarter-point side nodes,
// IAX the index of the axial coordinate (2: local y). ISTAT 0 done; 1
// refused with its message (a second crack surface on no cylinder or cone,
// a line so tilted that its wall point leaves the two turns): the model is
// then as before.
void AXCRGE(int ICON, int IPRLIN, std::span<const int> ISRF, int NTIP, float TIPSIZ, int NLAYER, float TRSIZE,
            int NOVER, int NUNDER, int ISUP, int IQUART, int IAX, int& ISTAT);

// --- Crack-tip region -----------------------------------------------------------------------
// The item of the crack-region grid at (I, J, K) of KIND.
int crack_region_item(int i, int j, int k, int kind);
// The generated name "C" LETTER (S, J, K) in the current name layout; NCHAR
// 0 when an item of that name exists.
std::string crack_item_name(char letter, int s, int j, int k, int& nchar);
// The points of the crack-tip region about the end of crack line ICRLIN, in
// the connector system SYSTEM (12 reals): N points a circle, circle 2 at
// TIPSIZ and circle 3 at TIPSIZ + NLAYER x TRSIZE of the line's parameter
// length before its end, named "CP" (ISUP, j, k). IAX the index (1 or 2) of
// the axial coordinate among the local y and z.
void AXCRPT(int ICRLIN, std::span<const float> SYSTEM, int N, float TIPSIZ, float TRSIZE, int NLAYER, int ISUP,
            int IAX);
// The ring lines "CJ" and the crack-face lines "CI" (on copies of ICURVE).
void AXCRLI(int ICURVE, int N, int NLAYER, int ISUP);
// The tip surface (the tip flagged -7 when IQUART is not 0, else -8) and the
// transition surface, "CS" (ISUP, 1, 1) and (ISUP, 1, 2).
void AXCRSU(int N, int ISUP, int IQUART);

// --- Points ----------------------------------------------------------------------------------
// FOOT = P moved radially from the axis through A and B onto the cone whose
// radius runs from RA at A to RB at B (N coordinates); DIST the distance of P
// from the axis. ISTAT 0; -1 when P lies within TOL of the axis; -2 for N
// above 3 (nothing done).
void PNTRAD(std::span<const float> P, std::span<const float> A, std::span<const float> B, float RA, float RB,
            int N, float TOL, std::span<float> FOOT, float& DIST, int& ISTAT);
// A new point at XYZ named by the first NCHAR of the NCAP characters of NAME
// (NCHAR 0 or less: the next automatic point name, written back), without
// looking for a point already there; the model extents take it in and it is
// drawn when automatic drawing is on. INAME its name record; ISTAT the status
// of the name or record creation (IPNT NONE then).
void MAKPNT(std::string& NAME, int NCAP, int& NCHAR, std::span<const float> XYZ, int& IPNT, int& INAME, int& ISTAT);

// --- Boundary lists and surfaces ------------------------------------------------------------------
// X(j) becomes X(Q(j)), j = 1 .. M; Q, a permutation of 1 .. M, is unchanged afterwards.
void PERMIA(std::span<int> X, std::span<int> Q, int M);
// The boundary lists run the other way round: the lines in reverse order,
// the points and flags keeping their first entry and reversing the rest, so
// that each point stays the start of its line.
void reverse_boundary(std::vector<int>& lines, std::vector<int>& points, std::vector<int>& flags);
// The surface on the M lines ILINS with start points IPNTS and flags IFLAGS:
// an existing surface on the same lines (in any order) is returned with
// IFOUND 1 and ISTAT 1; otherwise a new one named as MAKPNT names, on shape
// ISHAPE, its item 3 set to IVAL3 (IFOUND 0, ISTAT 0). When it cannot be made
// ISUR is NONE and ISTAT the failure.
void CRESFL(std::string& NAME, int NCAP, int& NCHAR, std::span<const int> ILINS, int M, std::span<const int> IPNTS,
            std::span<const int> IFLAGS, int ISHAPE, int& ISUR, int& IFOUND, int& ISTAT, int IVAL3);
// ISUR = the first surface among the users of ILINS(1) bounded by exactly the
// M lines ILINS, in any order; NONE when there is none.
void FNDSFL(std::span<const int> ILINS, int M, int& ISUR);

// --- Replacing a line by a chain -------------------------------------------------------------------
// Replaces line IOLD by the chain of NNEW lines INEW (from either end) in
// every surface that uses it and then deletes IOLD. A chain whose ends are
// not IOLD's ("END OF LINES TO BE CHANGED DOES NOT CORRESPOND") changes
// nothing; ISTAT is then left as it was.
void REPLIN(int IOLD, std::span<const int> INEW, int NNEW, int& ISTAT);
// Replaces line IOLD by the chain INEW in the boundary of surface ISUR, the
// inner points of the chain becoming edge points, and enters the surface
// with each new line. ISTAT 0; 2 for more than 20 lines ("TOO MANY LINES TO
// EXTEND SURFACE"); 1 when IOLD is not in the boundary.
void SUREXT(int ISUR, int IOLD, std::span<const int> INEW, int NNEW, int& ISTAT);

}  // namespace vantel
