// The POLYLINE converters of the DXF import. A POLYLINE carries its vertices
// as VERTEX entities; by its flags and the polyline mode of READ DXF it
// becomes straight lines, one spline or one node-line through the vertices'
// points, the surface of a closed point loop, or, for a 3D polygon mesh of
// cubic B-spline type, the surface bounded by the four splines along the
// mesh's edges.
//
// Each converter collects the points it makes or finds in vertex order; a
// point is not entered again right after itself, so repeated vertices make
// one entry, while the closing vertex of a polyline that returns to its start
// is entered again (the list then begins and ends with the same point). A
// converter answers as every converter does (0 done, 3 skipped, 99 existing
// item, a negative value an error), with the result of its last step.
#pragma once

#include "dxf/reader/dxf_reader.h"

namespace vantel {

// POLYLINE, by its flags: 0 a 2D polyline and 8 a 3D polyline by the
// polyline mode (straight lines, spline, node-line), 16 a 3D polygon mesh;
// 1, 2, 4, 32, 64 and 128 are not supported (3); any other combination makes
// nothing (0). No data: 0. Both make nothing by a rule the summary names.
int dxf_convert_polyline(DxfEntity& entity);

// The converters of 2D (TWO_D true: vertices in the entity's object
// coordinates) and 3D polylines (world coordinates). With CLOSED-TO-SURFACE
// on, a point list that begins and ends with the same point becomes the
// surface of that loop (with the entity's thickness when asked for) and no
// curve; a loop of fewer than three distinct points makes no surface (3).
// Straight lines: the points, and a straight line between each two
// successive different points. Node-line, spline: the points and one curve
// through all entries of the list (none for a list of one point; a straight
// line through two, since the DEFINE commands that replay the journal make
// curves through three points or more).
int dxf_polyline_lines(DxfEntity& entity, bool two_d);
int dxf_polyline_nodeline(DxfEntity& entity, bool two_d);
int dxf_polyline_spline(DxfEntity& entity, bool two_d);

// 3D polygon mesh: a cubic B-spline surface mesh (smooth surface type 6)
// becomes its boundary surface; other types make nothing (0, skipped).
int dxf_convert_mesh(DxfEntity& entity);

// The boundary surface of a mesh of M × N vertices (the smooth surface
// densities, groups 73 and 74): the points of the grid's edge vertices, a
// spline along each of the four edges (a straight line along an edge of two
// vertices), the surface of the four edges and its thickness when asked for. Densities below 2, or fewer vertices than
// M × N (or an edge vertex without data), make nothing: the mesh is refused
// (dxf_refused).
int dxf_mesh_surface(DxfEntity& entity);

}  // namespace vantel
