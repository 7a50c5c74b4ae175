// Lines of the geometric model: the line record (type 130, 46 words) that
// joins two points along a piece of a B-spline curve, and the one road by
// which every command and subsystem makes a line (CRELIN), with the straight
// shortcut that may reuse an existing line (CRESTL), the search for a line of
// the same geometry (MTCLIN), the defaults of a new line, its element count
// from a maximum element length and its element type.
//
// A line keeps its kind (1 straight, 2 arc, 3 intersection, 4 spline,
// 5 node-line, 6 and 7 straight in a local cylindrical or spherical system,
// 8 on a given curve), its end points, the items of its definition (words
// 42-45: the centre of an arc; the near point and two shapes of an
// intersection; the point array of a spline or node-line; the transformation
// of kinds 6 and 7), its curve and parameters, its mesh division and element
// type. Words 4 and 5 are the points at the parameters in words 14 and 15.
// Every point and shape of a definition has the line in its referrer
// sequence; a transformation counts it among its users.
//
// The node-per-side counters (words 35 and 36) count the users of a line
// that need 3 or 2 nodes on an element side: its own element type once, and
// each surface with an element type once on each of its boundary lines.
// Records live in the current database (auxiliary 1 for the model).
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- The record -------------------------------------------------------------------------------------
// A new line record written as a new line starts: creator word IW1, name
// record INAME, end points IPS and IPE, the first NITEM (at most 4) entries of
// ITEMS, orientation IORIEN, point count NPNT, KIND and NEL elements; no curve
// yet. NITEM above 4: ISTAT -999 and nothing made; a full model file -12
// (ILIN NONE); other database failures stop the run naming "NEWLIN".
void NEWLIN(int IW1, int INAME, int IPS, int IPE, std::span<const int> ITEMS, int NITEM, int IORIEN, int NPNT,
            int KIND, int NEL, int& ILIN, int& ISTAT);
// Words 13, 11, 14 and 15: the curve, the orientation and the two parameters.
void PLINGM(int ILIN, int ICRV, int IORIEN, float TFIRST, float TLAST);
// Words 6-8 = B - A (local coordinates of the end minus the start) and word 42
// the transformation of a line of kind 6 or 7; ISTAT 0.
void PLINDR(int ILIN, std::span<const float> A, std::span<const float> B, int ITRN, int& ISTAT);
// Reads them back (IUNUSED is not used).
void GLINDR(int ILIN, std::span<float> D, int& ITRN, int IUNUSED);
// Words 2 (kind) and 3 (element type).
void PLINET(int ILIN, int KIND, int ITYPE);

// --- Element types and divisions --------------------------------------------------------------------
// Adds ICHG (+1 or -1) to the users needing NPS (2 or 3) nodes per element
// side; another NPS: "ILLEGAL PARAMETER TO PNNLIN", nothing changed.
void PNNLIN(int ILIN, int NPS, int ICHG);
// Sets the element type of ILIN and moves its own count between the
// node-per-side counters; nothing on a meshed line or for the same type.
void PLINEL(int ILIN, int ITYPE);
// With ISEL NONE: the element count of ILIN becomes its length along the
// curve divided by ELMAX, rounded up (0 for a line of zero length); the
// distribution stays.
void LINNEL(int ILIN, float ELMAX, int ISEL);
// The default material, section, element type and guiding plane of SET DEFAULT.
void DFLLIN(int ILIN);

// --- Making lines -----------------------------------------------------------------------------------
// A named line of KIND from IPS to IPE (see LINGEO for ITEMS, NPNT, A, B and
// SYSTEM; ITRN the transformation of kinds 6 and 7). NAME holds NCAP
// characters, NCHAR used (0 or less: the next automatic line name, written
// back, with its automatic external name). IPS and IPE are exchanged when
// the line runs the other way on its curve. IW1 becomes the creator word (0).
// ISTAT -1 when the geometry cannot be built (its message issued), else the
// status of the curve, name or record creation; ILIN NONE then, with nothing
// left behind.
void CRELIN(std::string& NAME, int NCAP, int& NCHAR, int& IPS, int& IPE, std::span<const int> ITEMS, int NITEM,
            int NPNT, int KIND, int NEL, int& ILIN, int& IW1, int& ISTAT, std::span<const float> A,
            std::span<const float> B, std::span<const float> SYSTEM, int ITRN);
// A straight line from IPS to IPE. With IREUSE not 0 an existing straight
// line between the two points is returned with both flags 1; otherwise a new
// one gets the defaults and both flags 0. ILIN NONE (flags untouched) when it
// cannot be made.
void CRESTL(std::string& NAME, int NCAP, int& NCHAR, int IPS, int IPE, int IREUSE, int NEL, int& ILIN, int& IFLAG1,
            int& IFLAG2);
// The first existing line from IPS to IPE (either way round) with the
// geometry a new line of KIND would have: ITEMS its item list (for kind 8 the
// curve as ITEMS(1)); OFFSET the local end-minus-start of kinds 6 and 7 in
// the system of ITRN. NONE when there is none.
void MTCLIN(int IPS, int IPE, std::span<const int> ITEMS, int KIND, int NPNT, int& ILIN,
            std::span<const float> OFFSET, int ITRN);
// Draws a new or changed line when automatic drawing is on.
void SHWLIN(int ILIN);

// --- Moving a point -------------------------------------------------------------------------------
// The curves of the lines through point IPNT are built for the position the
// point has now (OLD its position before the move). When every one can be
// built, each line takes its new curve (a line of kind 6 or 7 its new local
// span), its old curve is deleted and the line is drawn, and the result is
// true; when one cannot (its message issued), the new curves are deleted,
// the lines stay as they were, and the result is false.
bool rebuild_lines_through(int IPNT, std::span<const float> OLD);

}  // namespace vantel
