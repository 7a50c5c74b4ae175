// Surface topology by mesh corners: from a surface's boundary list the
// builder makes its topology object. It classifies the boundary, lets the
// boundary treatments cut off what a mapped grid cannot take, hands a
// triangle-like boundary to the fan builder, and lays the rest out as one
// template chosen by the number of mesh corners (0 to 4; more are reduced to
// four).
//
// Error codes (the builder's last argument): 0 success; -1 failure already
// reported (the surface is not meshed); -2 two consecutive one-element
// sides; 1 odd element count, 2 too few elements, 4 too many elements on one
// side, 8 a one-element side next to a short side, 10 silent; 3, 5, 6, 7, 9
// and 11 stop the run. The layouts set them; the builder issues their
// messages.
#pragma once

#include <vector>

#include "mesh/surfaces/triangle_templates.h"

namespace vantel {

// --- Walking the mesh corners -----------------------------------------------------------------------
// The mesh corners of list ILIST (0 list 1, else list 2) of IHEAD from its
// first one and the element counts of the sides between them, for at most
// LIMIT sides; empty without a mesh corner, CLOSED false when the walk does
// not come back to the first.
struct CornerRing {
    std::vector<int> corner;
    std::vector<int> side;
    bool closed = true;
};
CornerRing mesh_corners(int IHEAD, int ILIST, int limit);

// --- Messages ------------------------------------------------------------------------------------
// Issues a message of the line FIRST and, unless null, the line SECOND with SEVERITY.
void notice_lines(const char* first, const char* second, int severity);

// --- The builder ---------------------------------------------------------------------------------
// Builds the topology object IOBJ (topology element type ITYPE) of boundary
// list IHEAD with meshing method METHOD (3001 asks for the triangle method of
// three corners). Out: the triangle and rectangle flags, the node and element
// counts. On an error code other than 0 and -2 the list and the object are
// deleted and IHEAD and IOBJ become NONE. ISTAT a database status of the
// object's creation or opening.
void CRSTPO(int& IHEAD, int ITYPE, int METHOD, int& IOBJ, int& ITRI, int& IRECT, int& NNODES, int& NELEM, int& ISTAT,
            int& IERR);
// The classification of list 1 (ILIST 0) or list 2 of IHEAD.
void CHSTBL(int IHEAD, int ILIST, int& ITRI, int& IRECT, int& IONE, int& IEVEN, int& ICONS, int& ICUT, int& IMARK);

// --- Layouts by the number of mesh corners of list 2 -----------------------------------------------
void TS0MSH(int IHEAD, int IBUF, int NEL, int& IERR);
void TS1MSH(int IHEAD, int IBUF, int NEL, int& IERR);
// ICUT the one-element cut flag of the builder.
void TS2MSH(int IHEAD, int IBUF, int ICUT, int& IERR);
// IMETH 1 asks for the triangle method.
void TS3MSH(int IHEAD, int IBUF, int IMETH, int& IERR);
void TS4MSH(int IHEAD, int IBUF, int& IERR);
// Reduces more than four mesh corners of list 2 to four (NCORN in/out; NWANT 4).
void RDCCNR(int IHEAD, int& NCORN, int NWANT, int& IERR);
// The two-region split of a four-sided boundary with sides V1-V4 in ring
// order: the template's e, c, f, d, a, b, the index IQ of the longest side;
// IERR 4 when no split fits.
void SPLQUA(int V1, int V2, int V3, int V4, int& E, int& C, int& F, int& D, int& A, int& B, int& IQ, int& IERR);
// Runs the template of P into the open object IBUF.
void RUNTPL(int IBUF, TemplateParameters P, int& ISTAT);

}  // namespace vantel
