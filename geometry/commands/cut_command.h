// CUT: splits the selected lines and surfaces where a tool crosses them. The
// tool is an existing line, shape or point, a plane through three points
// (GENERAL-PLANE), a plane parallel to two global axes (PREDEFINED-PLANE,
// optionally asked again and again with REPEAT) or a cut line dragged in the
// graphics window (GRAPHICS, cut_graphics.h). One line or surface is cut by
// the cut of its kind (cut_lines.h, cut_surfaces.h), several through CUTSET.
//
// A constructed plane is the temporary plane shape "LEFCJELW" through three
// temporary points: with the snap tolerance (real setting 248) above 0.0 the
// points are named "9FCJ1" to "9FCJ3" and an existing point at the place is
// reused quietly; otherwise they get automatic names and a reused point is
// reported. The points are deleted as soon as the plane is made (before the
// cut, so that no cut reuses them) unless they existed before; the plane is
// deleted after the cut unless an equal shape existed before. Every way out
// of the command removes what it made for the tool and puts back automatic
// drawing as it found it.
#pragma once

#include <span>

namespace vantel {

// --- The command ----------------------------------------------------------------------------
// CUT: the selection, the tool, the cut and its report.
void COMCUT();

// --- Cutting a set --------------------------------------------------------------------------
// Cuts every line and then every surface of set ISET (in order of record
// pointer) with tool ITOOL of type ITYPE (a tool line of the set is not cut
// by itself). A cut item leaves the set and its
// pieces join it. IPIECE receives the pieces of all items cut (at most
// MAXPCS; NPIECE counts them all, and ISTAT becomes 2 when they did not fit).
// WORK is the line cut's parameter table. ISTAT is what the last item cut
// left; a status other than 0, 1 or 2, or an interrupt, stops the walk.
void CUTSET(int ISET, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAXPCS,
            int& NPIECE, int& ISTAT);

// --- Temporary tool items (CUT and the graphical cut) ------------------------------------------
// Q: the distance of the second and third point of a predefined plane from
// the first: 5 times the coordinate tolerance with snap on, else 1.2 times.
float predefined_plane_offset();
// XYZ (9 reals): the three points of the predefined plane KIND (2 XY-PLANE
// z = C, 3 XZ-PLANE y = C, 4 YZ-PLANE x = C) with offset Q.
void predefined_plane_points(int KIND, float C, float Q, std::span<float> XYZ);
// Temporary point K (1 to 3) of a cutting plane at XYZ: "9FCJ" and K quietly
// with SNAP, else an automatic name with the point-creation message. IEXIST 1
// when an existing point was reused; ISTAT the creation status.
void make_cut_point(int K, std::span<const float> XYZ, bool SNAP, int& IPNT, int& IEXIST, int& ISTAT);
// Deletes the points of IPNTS(1..3) whose IEXIST is 0 and that are not NONE,
// and sets each of IPNTS to NONE.
void delete_cut_points(std::span<int> IPNTS, std::span<const int> IEXIST);
// The temporary cutting plane "LEFCJELW" through the points IPNTS(1..3);
// IEXIST 1 when an equal shape existed (it is used and kept). The points
// that did not exist before are then deleted (IPNTS become NONE). ISHP NONE
// and ISTAT not 0 when no plane could be made, also when another item of the
// model holds the name (said; that item keeps it).
void make_cut_plane(std::span<int> IPNTS, std::span<const int> IEXIST, int& ISHP, int& IEXIST_SHAPE, int& ISTAT);
// Deletes a temporary cutting plane with its name; ISHP becomes NONE.
void delete_cut_plane(int& ISHP);
// ITEM (record type ITYPE) leaves set ISET and the first N of PIECES join it.
void replace_in_set(int ISET, int ITYPE, int ITEM, std::span<const int> PIECES, int N);

}  // namespace vantel
