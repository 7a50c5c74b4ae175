// The DXF entity converters: the geometry call-backs that turn DXF entities
// into model items, and the small coordinate routines they share.
//
// A converter answers 0 done, 3 not supported (nothing made), 99 the item
// existed already, another positive value a warning, a negative value an error.
#pragma once
#include "dxf/reader/dxf_ocs.h"
#include "dxf/reader/dxf_reader.h"

namespace vantel {

// The point-making rule of every converter that makes more than one point:
// the point at P (rounded to single precision) is made, or the existing
// point there (result 99) taken; a new point is journalled when journalling
// is on. POINT and RESULT (0 or 99) are set; false when the converter must
// end with FAILURE (the builder's error or the journal writer's status).
bool dxf_take_point(const DxfPoint& p, int& point, int& result, int& failure);

// True when every coordinate of P, rounded to single precision, lies within
// the coordinate limit of the model's points (DEFINE POINT's); true when the
// value V (a thickness) is finite and within the range of a single-precision
// real.
bool dxf_in_model_range(const DxfPoint& p);
bool dxf_in_model_range(double v);
// The reason an entity with a value beyond that range is refused for.
inline constexpr const char* dxf_beyond_range = "A VALUE BEYOND THE RANGE OF THE MODEL";
// True when the thickness of ENTITY, when it is to be made, is in range.
bool dxf_thickness_in_range(const DxfEntity& entity);

// The object coordinate system of ENTITY: false when it is the world system
// (extrusion along +z); otherwise true with OCS the transform record of the
// extrusion direction, for dxf_ocs_to_world.
bool dxf_object_system(const DxfEntity& entity, DxfOcs& ocs);

// POINT: the point at the location (99 when one exists there, a warning).
int dxf_convert_point(DxfEntity& entity);
// LINE and 3DLINE: both end points and the straight line between them; 99
// when that line exists already, nothing more when both ends are one point.
int dxf_convert_line(DxfEntity& entity);

// ARC: centre, start and end point (object coordinates taken into world
// coordinates) and the arc; no arc when two of the three are one point. The
// model's arc through its end points takes a sweep below 180 degrees whose
// chord passes farther from the centre than the shape tolerance: an arc that
// is not such a sweep is made as the fewest arcs of equal sweep that are (at
// most four, each below 90 degrees); their split points are made in order
// between the start and the end point.
int dxf_convert_arc(DxfEntity& entity);

// The call-back of the kinds that make nothing (CIRCLE, TRACE, SOLID, TEXT,
// SHAPE, ATTDEF, ATTRIB, VERTEX, DIMENSION, VIEWPORT) and the journal
// call-back of every kind: 3.
int dxf_not_supported(DxfEntity& entity);

// POINT the point at ANGLE radians on the circle of RADIUS about CENTRE, in
// the plane z = centre z. An angle beyond one turn is first brought back into
// the first turn; a negative angle is used as it is. A coordinate within 1e-7
// of 0 becomes exactly 0.
void dxf_arc_point(const DxfPoint& centre, double radius, double angle, DxfPoint& point);

// WORLD the world point of the object point POINT of the OCS record.
void dxf_ocs_to_world(const DxfOcs& ocs, const DxfPoint& point, DxfPoint& world);

}  // namespace vantel
