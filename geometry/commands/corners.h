// Rounded and sector corners: DEFINE ROUNDED-CORNER replaces the sharp corner
// where two straight lines meet by a circular arc of a given radius tangent
// to both; DEFINE SECTOR-CORNER cuts a circular sector of a given radius out
// of a surface at one of its corner points. Both trim the lines at the arc's
// ends (the tangent points), make the arc as a line of kind 6 in a local
// cylindrical system of its own, split a surface that holds both lines along
// the chord between the tangent points, put the arc in place of the chord and
// delete the part the user names: CORNER (the sharp corner goes),
// CORNER-COMPLEMENT (the rest goes) or NONE.
//
// Every arc a corner command makes carries the corner-arc mark, which COPY
// and CUT pass on to copies and pieces of a kind-6 line and EXTRUDE reads.
// The mark is kept in word 12 of the line record (a reserved integer that
// every new line starts with 0), so that it never overwrites the guiding
// direction of a LOCAL-COORDINATE-BEAM property in words 38-40.
//
// The commands work quietly: messages of severities 0 to 2 and automatic
// drawing are off while they make their intermediate items, and integer
// setting 147 (the default number of elements) carries the element count of
// the chord while the surface is split; every way out puts all of them back.
#pragma once

#include <array>
#include <span>

namespace vantel {

// --- Commands (called by the main command loop) -----------------------------------------------------
// DEFINE ROUNDED-CORNER.
void COMRCR();
// DEFINE SECTOR-CORNER: radius, corner point, then surface after surface
// with the same radius and corner point until END.
void COMSCR();
// Reads two existing points (END at either: ISTAT -1) and gives their
// distance in DIST (ISTAT 0). On an interrupt ISTAT is 0 and DIST unchanged.
void PNTDST(float& DIST, int& ISTAT);

// --- Trees of a surface's boundary items ----------------------------------------------------------
// ITREE a new in-memory B-tree (keys: record type and item; one data word 0;
// unique) holding (120, p) for every boundary vertex p of surface ISUR up to
// the first NONE. The tree stays empty when the list cannot be read.
void SPTTRE(int ISUR, int& ITREE);
// The same with (130, l) for every boundary line l.
void SLNTRE(int ISUR, int& ITREE);

// --- The corner-arc mark ------------------------------------------------------------------------
// Whether line ILIN carries the corner-arc mark.
bool is_corner_arc(int ILIN);
// Sets (MARK 1) or clears (MARK 0) the corner-arc mark of line ILIN.
void mark_corner_arc(int ILIN, int MARK);

// --- Corner arithmetic ----------------------------------------------------------------------------
// D1 and D2 the directions from the corner point to the far ends of the two
// lines, LEN1 and LEN2 the lengths of the lines.
//
// tan(theta / 2) of the angle theta between D1 and D2, as |D1 x D2| /
// (|D1| |D2| + D1.D2), which keeps its precision at small and large angles.
// Negative when the directions are opposite (no corner).
double corner_half_angle_tangent(std::span<const float> D1, std::span<const float> D2);
// The radius offered for a rounded corner: the radius of the arc tangent to
// both lines at the far end of the shorter one, min(LEN1, LEN2) x tan(theta
// / 2), cut (not rounded) to three decimals. TANHALF from
// corner_half_angle_tangent.
float offered_corner_radius(float LEN1, float LEN2, double TANHALF);

// Where the arc of radius R touches the two lines.
struct CornerReach {
    float t = 0.0f;  // the distance from the corner point to each tangent point
    int k1 = 0;      // 1 when the first line is cut at its tangent point, 0 when it ends there
    int k2 = 0;
    bool fits = true;  // false: a tangent point lies beyond its line (0.01 % margin)
};
// The tangent distance of a rounded corner: the radius OFFERED taken as it is
// makes the shorter line end at its tangent point (both lines when they are
// equally long); any other radius gives t = R / TANHALF.
CornerReach rounded_corner_reach(float R, float OFFERED, float LEN1, float LEN2, double TANHALF);
// The tangent distance T of a sector corner (or of a rounded corner's radius
// that is not the offered one): a line is cut when 1.0001 T lies within it,
// and a tangent point farther than 0.9999 T beyond a line's end does not fit.
CornerReach corner_reach(float T, float LEN1, float LEN2);

}  // namespace vantel
