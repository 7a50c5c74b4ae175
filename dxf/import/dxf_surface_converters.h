// The converters' surfaces: the 3DFACE converter, and the surface of a closed
// point loop with its thickness, which the 3DFACE and POLYLINE converters
// share.
#pragma once

#include <span>

#include "dxf/reader/dxf_reader.h"

namespace vantel {

// A closed loop of fewer distinct points than a surface needs: no surface is
// made and the entity counts as skipped.
inline constexpr int dxf_too_few_corners = 3;

// 3DFACE: the points of its four corners (world coordinates; a corner on a
// point the face took already is dropped) and, when at least three are
// distinct, the surface bounded by straight lines through them, with the
// entity's thickness when asked for. Fewer than three distinct corners make
// no surface: 3 (skipped).
int dxf_convert_3dface(DxfEntity& entity);

// The surface bounded by the closed loop POINTS (COUNT entries, last = first;
// the points exist) and then the thickness of ENTITY (below), each journalled
// when made and journalling is on. 3 and nothing made when the loop holds
// fewer than three distinct points; a loop of more edges than a surface takes
// makes no surface and is refused (dxf_refused). Otherwise the result of the
// last step: 0, or the first error.
int dxf_loop_surface(const DxfEntity& entity, std::span<const int> points, int count);

// With INCLUDE-THICKNESS on and the entity's thickness (group 39) above 0,
// stores the thickness in SURFACE and journals it: that step's result.
// Otherwise RESULT, the result of the step before.
int dxf_surface_thickness(const DxfEntity& entity, int surface, int result);

}  // namespace vantel
