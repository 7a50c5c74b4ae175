// The INSERT converter of the DXF import: an INSERT places the entities of
// its block in the drawing. Every point p of the block's entities becomes
//
//     O · (insertion point + R · (i · column spacing, j · row spacing, 0)
//          + R · S · (p - block base point))
//
// for each of the columns × rows copies (i, j), with R the rotation about the
// INSERT's z axis, S its x, y and z scale factors and O the mapping of the
// INSERT's object coordinates into world coordinates. The block's entities
// are converted, placed, by the geometry converters of their kinds, so they
// make the same items with the same journal lines as entities of the drawing.
//
// Placement keeps what the converters build from points: points, lines,
// faces, polylines and meshes are placed point by point. An ARC stays an arc
// only when the placement keeps its circle a circle (equal scale factors in
// its plane); otherwise it is not converted (3, logged). An INSERT inside a
// block is not followed (logged, counted as done).
#pragma once

#include <array>
#include <memory>

#include "dxf/reader/dxf_reader.h"

namespace vantel {

// More copies than this for one INSERT make nothing: the INSERT is refused.
inline constexpr long dxf_insert_max_copies = 10000;
// A placed copy of a block entity could not be made.
inline constexpr int dxf_insert_no_memory = -5;

// A placement: world = linear · p + offset, LINEAR row by row.
struct DxfPlacement {
    std::array<double, 9> linear{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    DxfPoint offset;
};

// --- Placement ----------------------------------------------------------------------
// The placement of copy (COLUMN, ROW), counted from 0, of the block with base
// point BASE that the INSERT entity ENTITY with the data DATA places.
DxfPlacement dxf_insert_placement(const DxfEntity& entity, const DxfInsertData& data, const DxfPoint& base,
                                  int column, int row);
// OUT = PLACEMENT applied to P.
void dxf_place_point(const DxfPlacement& placement, const DxfPoint& p, DxfPoint& out);
// True when PLACEMENT leaves every point where it is.
bool dxf_placement_is_identity(const DxfPlacement& placement);

// PLACED a copy of ENTITY with its geometry placed (POINT, LINE, 3DLINE,
// 3DFACE, ARC, POLYLINE with its vertices): 0. PLACED is none for the kinds
// that make no geometry and for an entity without data, whose converters
// take the entity as it is. 3 (none) for an ARC whose circle the placement
// does not keep a circle; dxf_insert_no_memory when the copy cannot be made.
int dxf_placed_entity(const DxfEntity& entity, const DxfPlacement& placement, std::unique_ptr<DxfEntity>& placed);

// --- Converter ----------------------------------------------------------------------
// INSERT (the geometry call-back of its kind): converts and counts every
// entity of every block of the INSERT's block name, placed, for each copy.
// 0, or the first error of a block entity; the call-back table's status when
// it is not usable; -2 without data area or INSERT data; -3 without block
// list. An INSERT without block name or of more copies than
// dxf_insert_max_copies is refused (dxf_refused) and makes nothing. The
// entities of the block's kinds not read are tallied once for every copy.
int dxf_convert_insert(DxfEntity& entity, DxfDataArea* area);

}  // namespace vantel
