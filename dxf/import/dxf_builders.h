// The builders of the DXF import: every model item an imported drawing makes
// comes through them. Each gives a new item an automatic name, hands back an
// existing point, line or surface where the modelling services find one, and
// applies the line and surface defaults to new items.
//
// Result: 0 a new item, 99 an existing item handed back, otherwise the
// failing service's status (negative).
#pragma once

#include <span>

namespace vantel {

inline constexpr int dxf_existing = 99;
// A loop of more edges than the corner tables hold.
inline constexpr int dxf_loop_too_long = -500;
inline constexpr int dxf_loop_max_edges = 500;
// The most points one node-line or spline takes: its curve must fit one
// record of the model file.
inline constexpr int dxf_nodeline_max_points = 4089;
inline constexpr int dxf_spline_max_points = 4087;

// A point at (X, Y, Z); an existing point within the coordinate tolerance is
// handed back.
int dxf_make_point(float x, float y, float z, int& point);
// A straight line between two points; an existing one is handed back.
int dxf_make_line(int start, int end, int& line);
// A spline (node-line) through the COUNT points of POINTS, first to last.
int dxf_make_spline(std::span<const int> points, int count, int& line);
int dxf_make_nodeline(std::span<const int> points, int count, int& line);
// An arc from START to END about CENTRE.
int dxf_make_arc(int centre, int start, int end, int& line);
// A surface of four lines and their four corner points.
int dxf_make_surface4(std::span<const int> lines, std::span<const int> points, int& surface);
// A surface bounded by the closed loop of COUNT points (last = first): the
// straight edges between them, found or made, and the mesh corners chosen
// from the angles at which the edges meet.
int dxf_make_surface(std::span<const int> points, int count, int& surface);
// The thickness of SURFACE, a constant; 0.
int dxf_set_thickness(int surface, float thickness);

// The mesh-corner marks (+1 or -1) of corners with the cosines COSINES (of
// the angle between the two edges at each corner, in loop order), and the
// number of mesh corners.
int dxf_mesh_corners(std::span<const float> cosines, std::span<int> marks, float pi);

}  // namespace vantel
