// The 3-D drawing helpers: the one road from the model's drawers to the
// graphics library.
//
// Drawers move and draw in model space; these routines transform every point
// with the current viewport's full transformation, keep the picture extent
// (the model-space box of everything drawn since the picture was started) and
// the item-extent cache up to date, clip against the viewport's frame after a
// zoom (the viewport's unclipped flag 0), lift element outlines slightly
// towards the viewer, and place texts, numbers and value labels at the pen
// position of every active viewport only where they fit inside its frame.
// Text sizes are millimetres on the device. A face with a point count the
// fill cannot take, or a number format other than 1 (E) or 2 (F), stops the
// run with the routine's name.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vantel {

struct FacePicture;

// --- Lines and the picture extent ----------------------------------------------------------
// Moves (PEN 0) or draws with line style PEN to the model point P (3 reals).
void DRWL3D(std::span<const float> P, int PEN);
// DRWL3D to each point of P (3 reals a point) in turn with the pen PENS[k] of
// point k: the same moves and lines, the picture state looked up once.
void draw_lines3d(std::span<const float> P, std::span<const int> PENS);
// draw_lines3d of points whose box the caller found: BOX their largest x,
// y, z, then their smallest, each the first point to reach it (not read
// where the first point's coordinates are not all numbers).
void draw_boxed_lines3d(std::span<const float> P, std::span<const int> PENS, std::span<const float, 6> BOX);
// Widens the picture extent by the point and hands it to the item-extent cache.
void EXTPNT(float X, float Y, float Z);
// Widens the picture extent alone by the box's largest corner, then by its
// smallest (6 reals), as EXTPNT does (EXTBOX also hands them to the cache).
void widen_picture_extent(std::span<const float> BOX);
// The picture extent as its largest and smallest corner; false while it is empty.
bool picture_extent(std::span<float> LARGEST, std::span<float> SMALLEST);
// A new picture: the picture extent becomes empty.
void clear_picture_extent();

// --- Clipping at a frame -----------------------------------------------------------------------
// Clips the segment A..B (picture units) at the frame outline BOX (8 points
// of 3 reals): A becomes the visible start, OUT the visible end; ISTAT 0 when
// something is visible, -1 when nothing is. A point on the frame's edge
// counts as outside.
void CLIPSG(std::span<float> A, std::span<const float> B, std::span<const float> BOX, float TOL,
            std::span<float> OUT, int& ISTAT);
// FLAGS(1..5): P left of or on the left edge, below or on the bottom, right
// of or on the right, above or on the top, and 1 when none of these holds.
void OUTCOD(std::span<const float> BOX, std::span<const float> P, std::span<int> FLAGS);

// --- Texts and numbers at the pen positions ---------------------------------------------------------
// Up to NCHAR characters of TEXT, offset by (DX, DY, DZ) millimetres; a text
// that would pass the frame's right edge is shortened.
void DRWT3D(float DX, float DY, float DZ, std::string_view TEXT, int NCHAR);
// The offset (x, y millimetres) at which a label of text height H written at
// the pen position of the current viewport stays clear of a line through the
// pen towards the model point TOWARD: a quarter of H right of and above the
// pen, which clears a line that falls to the right or runs level or upright;
// for a line that rises to the right, below and right of it, the text's box
// half H away from the line.
std::array<float, 2> label_offset_beside(std::span<const float> TOWARD, float H);
// The integer IVAL in NDIG digits.
void DRWINT(int IVAL, int NDIG);
// N characters given by their codes.
void DRWCHA(std::span<const int> CODES, int N);
// Labels N model points (PTS, 3 reals each) with VALUES coloured by the
// colour scale: one label at their mean when all values lie within TOL of the
// first. FORMAT 1 exponent form, 2 fixed point, NDEC decimals.
void DRWVAL(std::span<const float> PTS, std::span<const float> VALUES, int N, float DX, float DY, float DZ,
            int NDEC, int FORMAT, float TOL);
// Character size for a text height of MM millimetres on the current device.
void TXTSIZ(float MM);
// Thick line pattern FLAG with width and stroke spacing of MM millimetres.
void LPSIZE(int FLAG, float MM);

// --- Faces and circles ----------------------------------------------------------------------------
// A face of N model points in the current viewport, filled and outlined.
// MODE / 2: 0 no fill, 1 one polygon, 2 or more triangles; an odd MODE means
// the points alternate corner and mid-side point (corner first). A face of 9
// points is the 8-point face of its first eight (the middle point left out).
void DRAWPL(std::span<const float> PTS, int N, int MODE, int FILLCOL, int LINECOL, int LSTYLE, int FILLSTYLE);
// Most points of a face (a 9-point face draws as its first eight).
inline constexpr int kFacePoints = 8;
// A face of N model points (3 to kFacePoints) in the current viewport that
// hides what lies behind it from the hidden-line drawing and is not drawn
// itself: a hollow polygon for the hidden-line module's capture, called only
// while hidden lines are on.
void hide_behind_face(std::span<const float> PTS, int N);
// DRAWPL of a face without fill (MODE 0 or 1) with the library calls it makes
// noted in FACE instead of made (from its clipping on to its clipping off);
// false, and nothing done, where DRAWPL must draw the face itself (with fill,
// or where its line colour would define a device entry first).
bool gather_face_outline(std::span<const float> PTS, int N, int MODE, int LINECOL, int LSTYLE, FacePicture& FACE);
// The matrix (4 x 4 by columns) through which DRAWPL sees a face's points in
// the current viewport; nullptr where that viewport is not shown (DRAWPL
// draws nothing there).
const std::array<float, 16>* face_view_matrix();
// The matrix through which PNTDEP finds a point's depth (the current viewport's view).
const std::array<float, 16>& depth_view_matrix();
// Model point P seen through M as DRAWPL sees a face's point: x, y, z into Q.
void see_face_point(const std::array<float, 16>& M, std::span<const float> P, std::span<float> Q);
// gather_face_outline of a face of N points (1 to kFacePoints) without fill
// (MODE 0 or 1) in a shown viewport, whose points SEEN (x, y, z each) are
// already seen through face_view_matrix(); BOX is the box of its model points
// (largest x, y, z, then smallest, each the first point to reach it; the
// first point's coordinates are numbers), empty where the picture extent
// holds the points already, and OUTLINE_COLOUR the line colour's index.
// FACE's outline is given by its face (FACE_POINTS refers to SEEN, which
// must stay until the face's picture is drawn).
void gather_seen_face_outline(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int LSTYLE,
                              int OUTLINE_COLOUR, FacePicture& FACE);
// draw_seen_face's calls, from its CLICTL(1) on, for face_picture: where
// the face is filled as one polygon (MODE 2 or 3, or 3 points in MODE 4 or
// 5) and FILLCOL (unless 0) and LINECOL have device indices, FACE gets its
// fill, outline and clipping switch (its colour left to the caller) and the
// picture extent is widened by BOX; false, with nothing done, elsewhere.
bool gather_seen_face(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int FILLCOL,
                      int LINECOL, int LSTYLE, int FILLSTYLE, FacePicture& FACE);
// DRAWPL of a face of N points (1 to kFacePoints) in a shown viewport, whose
// points SEEN (x, y, z each) are already seen through face_view_matrix();
// BOX as gather_seen_face_outline takes it.
void draw_seen_face(std::span<const float> SEEN, std::span<const float> BOX, int N, int MODE, int FILLCOL, int LINECOL,
                    int LSTYLE, int FILLSTYLE);
// The library's 3-D circle (CIRD3 with R and K) around the model point P in
// the plane through Q, in the current viewport.
void DRWC3D(std::span<const float> P, std::span<const float> Q, float R, int K);

}  // namespace vantel
