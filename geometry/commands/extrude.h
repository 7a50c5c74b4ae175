// EXTRUDE: geometry swept in steps. At each step every item of the front is
// copied by the step (the copy engine of copy.h) and the item and its copy
// are joined by an item one dimension higher: a line between a point and its
// copy, a surface between a line and its copy, a body between a surface and
// its copy. The copies are the front of the next step. A step is a
// translation (GLOBAL) or a rotation by an angle about the z axis of a local
// cylindrical system (CYLINDRICAL). A second selection, the COPY selection,
// is copied along at every step without being joined.
#pragma once

#include <span>

namespace vantel {

// --- The command ------------------------------------------------------------------------------
// EXTRUDE.
void COMEXT();

// --- Joining items ----------------------------------------------------------------------------
// The line between point POINT and its copy COPY (arguments as EXTSUR): a new
// straight line (GLOBAL), or the line about the system's axis, an existing
// equal one used (CYLINDRICAL); NONE when there is none (a point that does not
// move: no step, or a point on the axis).
int extrude_point(int POINT, int COPY, int KIND, int SYSTEM, std::span<const float> MATRIX, float ANGLE);
// The surface between line LINE and its copy COPY; SURFACE the surface or
// NONE. KIND 1 GLOBAL (STEP the translation; SYSTEM and MATRIX unused), 2
// CYLINDRICAL (SYSTEM the local cylindrical system, MATRIX its local-to-global
// matrix, ANGLE the step's angle in degrees).
void EXTSUR(int LINE, int COPY, int& SURFACE, int KIND, int SYSTEM, std::span<const float> MATRIX,
            std::span<const float> STEP, float ANGLE);
// The body between surface SURFACE and its copy COPY (arguments as EXTSUR);
// BODY the body or NONE.
void EXTBOD(int SURFACE, int COPY, int& BODY, int KIND, int SYSTEM, std::span<const float> MATRIX,
            std::span<const float> STEP, float ANGLE);
// For line LINE moved by the translation STEP: the coordinate system of the
// swept surface when that surface is a cylinder (the line an arc whose axis
// runs along STEP), found or made as a transformation of kind word 0;
// otherwise NONE.
void SWPCSY(int LINE, std::span<const float> STEP, int& SYSTEM);

// --- Angles of a sweep ------------------------------------------------------------------------
// PHI1 (the source point's angle) and PHI2 (its copy's), both in [0, 360) as
// PNTCYL gives them, made into the start and end angle of the sweep by the
// step angle DPHI: the end lies past the start in the direction of DPHI, a
// whole turn further when SAME (the copy is the source point itself) and
// |DPHI| is 360. For DPHI <= 0 both angles are taken below 0 (an angle of 0
// stays).
void sweep_angles(float DPHI, bool SAME, float& PHI1, float& PHI2);

}  // namespace vantel
