// The mesh coordinate state: the system a surface or body is meshed in.
// Either the shape of the item (a plane, sphere, cylinder, cone or
// interpolation surface, onto which generated points are projected) or the
// local system of a transformation (cartesian, cylindrical or spherical). One
// state serves the run: each user sets it up for the item it works on, then
// maps points into mesh coordinates and back.
//
// Modes: 0 nothing (points as they are), 1 plane, 2 sphere, 3 cylinder,
// 4 cone, 5 interpolation shape, 10 a transformation's local system.
// Cylindrical mesh coordinates are (r, angle in degrees, z), spherical ones
// (R, azimuth, elevation) in degrees; consecutive angles are kept within 180
// degrees of each other, so 350 then 10 maps to 350 and 370.
#pragma once

#include <span>

namespace vantel {

// --- Set-up -------------------------------------------------------------------------------------
// Sets the state up from shape ISHP (NONE: mode 0) with option word IOPT;
// NDIM 3, or 2 for an interpolation shape. The origin offset becomes 0. A
// shape kind other than 1 to 5, or a plane whose first two points coincide,
// stops the run naming "INISHP".
void INISHP(int ISHP, int IOPT, int& NDIM);
// Sets the state up from transformation ITRN (NONE: mode 0).
void INIMCS(int ITRN);
// The origin offset of modes 0 to 4 (the mesh generator's own origin).
void set_mesh_origin(std::span<const float> OFFSET);
// The state back to its start: mode 0, nothing set up.
void reset_mesh_coordinates();

// --- Mappings -------------------------------------------------------------------------------------
// XMCS (3) the mesh coordinates of the global point X.
void XYZMCS(std::span<const float> X, std::span<float> XMCS);
// X (3) the global point of the mesh coordinates XMCS.
void MCSXYZ(std::span<const float> XMCS, std::span<float> X);
// Q (3) the projection of P onto the current shape; P itself in mode 0 and
// where the shape gives no projection (a point at a sphere's centre or on an
// axis). Another mode stops the run naming "PONSHP".
void PONSHP(std::span<const float> P, std::span<float> Q);

// --- Angle reference -------------------------------------------------------------------------------
// The angle of MESH (mesh coordinates) becomes the reference that the next
// mapped point's angle is brought within 180 degrees of.
void set_angle_reference(std::span<const float> MESH);
// M (3) the mesh coordinates of the global point X in a cylindrical or
// spherical local system, its angle brought into -180 to 180 degrees with no
// reference; X itself in every other mode.
void unreferenced_mesh_coordinates(std::span<const float> X, std::span<float> M);

// --- For the kernel's point-in-surface test -------------------------------------------------------
// The current shape as an axis: KIND the mode, AXIS1 and AXIS2 two points of
// its axis (a sphere: the centre twice; a plane: the foot of the origin and
// that plus the normal) and the radii R1, R2 at them.
void shape_axis(int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2);

// --- Command ------------------------------------------------------------------------------------------
// CHANGE MESH.
void CHAMSH();

}  // namespace vantel
