// What each viewport shows and how large: the window (a model-space centre
// and size) and scale of every viewport, the zoom by two positions that
// multiplies a viewport's full transformation, the zoom path that splits a
// drawing into quadrants, and the rotation of the views.
//
// Viewports 1, 3 and 7 (the single viewport, the right one of two and the
// lower right one of four) are twins: they are zoomed together and made
// unclipped again together. Positions are in picture units; matrices are
// 4 x 4 reals stored by columns, rotations 3 x 3 reals stored by columns.
#pragma once

#include <array>
#include <span>

namespace vantel {

// --- Windows and scales -----------------------------------------------------------------------
// Sets viewport V's window and scale and rebuilds its transformation: viewport
// 1 takes SIZE and CENTRE (and, when unclipped, the scale that fits its
// frame); any other viewport takes viewport 1's window. A window of size 0
// stops the run.
void SCLTRN(float SIZE, std::span<const float> CENTRE, int V);
// Scale of V := M / window size of V, then the picture-unit length again.
void CMPSCL(float M, int V);
// S := scale of V.
void GETSCL(int V, float& S);
// Fits the whole picture drawn so far into every viewport; automatic scale off.
void FITALL();
// Multiplies the scales of the twins 1, 3 and 7 by R and rebuilds their
// transformations; they are left clipped, as after a zoom, until the next
// automatic scaling of viewport 1.
void scale_twins(float R);

// --- Zoom by two positions ---------------------------------------------------------------------
// MODE 1 and 3 zoom in, 2 and 4 out; 3 and 4 point at the positions with the
// input tool, 1 and 2 read them through the command input (pointed at, and
// added to the input line, while the primary input is read in the
// interactive mode). ISTAT 0, or -4 no display, -1 a position outside every
// viewport, -2 positions in different viewports, -3 positions too close.
void ZOOM2P(int MODE, int& ISTAT);
// The corners P and Q of a zoom rectangle, dragged in one stroke or given as
// two inputs; false when the display had no input to give.
bool RDPOS(std::span<float> P, std::span<float> Q);
// For P1 and P2: the first active viewport whose frame holds it (0 none) and
// its place in that frame as fractions of the width and height.
void VPTHIT(std::span<const float> P1, std::span<const float> P2, int& V1, std::span<float> R1, int& V2,
            std::span<float> R2);
// DX = DY := the larger distance of P1 and P2 in x and y; ISTAT -3 (message
// -1006 issued) when both are within the absolute tolerance.
void ZMSIZE(std::span<const float> P1, std::span<const float> P2, float& DX, float& DY, int& ISTAT);
// Magnify (ZOOMIN) or reduce (ZOOMOT) viewport V and its twins so that an
// area of DX by DY about the place M (fractions of the frame) fills the frame.
void ZOOMIN(float DX, float DY, int V, std::span<const float> M);
void ZOOMOT(float DX, float DY, int V, std::span<const float> M);

// --- Zoom path ------------------------------------------------------------------------------------
// RESET not 0: path 0. Else ZOOMIN not 0: one level down, quadrant 1 (at the
// deepest of 13 levels the path stays and NOMORE is 1). Else the next
// quadrant, going up past exhausted levels; NOMORE 1 when none is left.
void ZOMQUA(int RESET, int ZOOMIN, int& NOMORE);
// The zoom path (0 not zoomed); its base-5 digits name the quadrants.
int zoom_path();
// The library's window, viewport, clipping and fill settings for viewport V
// and the zoom path.
void PICWIN(int V);
// The window (x min, x max, y min, y max) of quadrant DIGIT (1 to 4, one
// base-5 digit of a zoom path) of window W, as PICWIN sets it a level down.
std::array<float, 4> quadrant_window(std::array<float, 4> W, int DIGIT);
// The drawing of a kind drawer set: WHAT (a display mode or a drawing kind)
// and the two drawing-mode codes, passed through unchanged.
using QuadrantDrawer = void (*)(int WHAT, int MODE, int FILL);
// Draws viewport V with DRAW(WHAT, MODE, FILL) and hidden-line switch HIDDEN,
// releasing the stored model pictures after each pass; while a pass leaves a
// graphics warning (the picture store overflowed) the viewport is drawn again
// quadrant by quadrant along the zoom path, down to a fixed deepest level.
// With hidden lines, OVERLAY (when given) draws what goes over the
// hidden-line picture after each pass's removal: with the removal and the
// hidden-line switch off, so that nothing of it is hidden, in the colours
// and widths of the wire drawing.
void draw_viewport_by_quadrants(int V, int HIDDEN, QuadrantDrawer DRAW, int WHAT, int MODE, int FILL,
                                QuadrantDrawer OVERLAY = nullptr);
// Where draw_viewport_by_quadrants is: DRAWING changes with every call and
// PASS with every pass (both 0 outside it). A quadrant's window lies inside
// the window of the quadrant it was split from, and the view stays the
// same, so an item outside the one is outside the other: a drawer that walks
// many items may keep, from a quadrant's pass, the items it found inside and
// walk only those for the quadrants split from it.
struct QuadrantPass {
    long drawing = 0;
    long pass = 0;
};
QuadrantPass quadrant_pass();
// The end of a model drawing: every viewport shown draws by quadrants as
// above, then the zoom frame; the input tool goes back to POSITION (lowered
// by one 21st of frame 1), hidden-line removal stops and the hidden-line
// switch is SWITCH_AT_ENTRY again.
void draw_shown_viewports(int HIDDEN, QuadrantDrawer DRAW, int WHAT, int MODE, int FILL, std::span<float> POSITION,
                          int SWITCH_AT_ENTRY, QuadrantDrawer OVERLAY = nullptr);

// --- Rotation -------------------------------------------------------------------------------------
// R := the rotation by ANGLE degrees about AXIS (2 y, 3 z, any other x);
// ANGLE becomes radians.
void ROTMAT(int AXIS, float& ANGLE, std::span<float> R);
// Viewport V's view matrix := view x R (PRE not 0) or R x view; the
// transformation is rebuilt.
void ROTVEW(int V, std::span<const float> R, int PRE);

}  // namespace vantel
