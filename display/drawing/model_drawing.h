// The model picture: DRWMDL draws the whole model from the display state,
// viewport by viewport, and the kind drawers draw one kind of item of the
// display selection each into the current picture and viewport.
//
// DRWMDL is the one routine that redraws the whole model (the redraw
// callback, RE-DISPLAY, ZOOM, PLOT, SET GRAPHICS and LABEL). It does nothing
// while no model picture exists (graphics on 0). What it draws follows the
// display mode: geometry (2), geometry and mesh (3), the thread profile of a
// connector (4), the mesh (1 and any other value). A viewport whose drawing
// overflows the graphics library's picture store is drawn again quadrant by
// quadrant along the zoom path (picture/core/zoom.h), each quadrant split
// again on overflow.
//
// The kind drawers walk the display selection (nothing while it is NONE),
// run the interrupt check after every item and end their walk on an
// interrupt; the next drawer still runs. Lines outside every viewport by
// their cached extent (picture/core/extent_cache.h) are skipped before any of
// their data is read. The display driver of the program frame (DSPDRV) draws
// through the same kind drawers.
#pragma once

#include <span>

namespace vantel {

// --- The whole model --------------------------------------------------------------------------
// Draws the model: NEWPICTURE 1 starts a new picture (viewport frames, label
// margins, axes), 0 draws into the current one.
void DRWMDL(int NEWPICTURE);

// --- Fitting the view to the model ------------------------------------------------------------------
// With automatic scale on: fits every viewport to the model extent when that
// needs a larger view than the view size (a view never shrinks here), then
// switches automatic scale off.
void FITVEW();
// With automatic scale on: fits every viewport to the model extent, larger or
// smaller (never below 0.1), switches automatic scale off and draws the
// geometry of the display selection in a new picture; graphics on.
void RSCVEW();
// The midpoint of the model extent (real settings 203-208) in CENTRE; returns
// the square of the extent's diagonal.
float model_extent(std::span<float, 3> CENTRE);
// Every viewport scaled to a window of SIZE about CENTRE; automatic scale off;
// the view size of the display state becomes SIZE.
void fit_viewports(float SIZE, std::span<const float, 3> CENTRE);
// The zoom path cleared and every viewport fitted to the model extent (1.1
// times its diagonal), whatever the automatic scale (ZOOM OFF, SET GRAPHICS
// SCALE AUTO). A model of one point, or of none, has no extent: it takes the
// size FITVEW gives it, with the coordinate tolerance, since no view can show
// a window of size 0.
void fit_views_to_model();

// --- Kind drawers (each into the current picture and viewport) ---------------------------------------
// The curves of the lines.
void DRWLNP();
// The points (symbols and names), then the kept selection's points on the
// screen, there invisible unless POINT-NAME is on; nothing while no point
// label or symbol is on.
void DRWPNS();
// The labels of the lines (names, divisions, section and material names);
// nothing while none of them is on.
void DRWLNS();
// Surfaces (names, material names, mesh corners; outlines for picking);
// nothing while none of these labels is on outside the pick mode.
void DRWSFS();
// The surfaces of the display selection as faces that hide what lies behind
// them, when MODE is a hidden-line drawing mode (4 or more); else nothing.
void hide_behind_surfaces(int MODE);
// Bodies (names, material names; outlines for picking); nothing while none
// of these labels is on outside the pick mode.
void DRWBDS();
// The shapes.
void DRWSHS();
// The node symbols and numbers by the node labels; plain symbols after
// DISPLAY NODE although no node label is on.
void DRWNDS();
// Draws nothing and returns NONE.
int DRWNUL();

}  // namespace vantel
