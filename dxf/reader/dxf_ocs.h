// The object coordinate system of a planar DXF entity, derived from its
// extrusion direction by the DXF format's arbitrary axis algorithm, and the
// small vector and matrix routines it is built with.
//
// All reals are double precision. A matrix is 16 reals row by row and acts
// on row vectors: a point p becomes (p, 1) · M, so a translation stands in
// the fourth row. Of the OCS transform, p · M1 gives the object coordinates
// of a world point p and q · M2 the world coordinates of an object point q;
// M1 applied to a column vector (M1 · q) gives the same world point, which is
// how the converters use it (q.x · Ax + q.y · Ay + q.z · Az).
#pragma once

#include <array>

namespace vantel {

using DxfVector = std::array<double, 3>;
using DxfMatrix = std::array<double, 16>;

// A direction with two leading reals (always 0 here) before it; the cross
// product and unit vector read and write only the direction.
struct DxfDirection {
    double lead[2] = {0.0, 0.0};
    DxfVector v{};
};

// The OCS of one extrusion direction.
struct DxfOcs {
    DxfVector base{};       // the base point, copied
    DxfVector direction{};  // the extrusion direction, copied
    DxfVector ax{}, ay{}, az{};
    DxfMatrix m1{};  // world to object coordinates
    DxfMatrix m2{};  // object to world coordinates
};

// --- The object coordinate system -------------------------------------------------
// Builds the axes and both matrices of DIRECTION's OCS into OCS; 0. A zero
// direction gives zero axes and identity matrices.
int tg_ocs_matrices(const DxfVector& base, const DxfVector& direction, DxfOcs& ocs);

// --- Matrices ---------------------------------------------------------------------
// RESULT = (POINT, 1) · MATRIX, its first three components.
void tg_transform_point(const DxfMatrix& matrix, const DxfVector& point, DxfVector& result);
// MATRIX := MATRIX · R, R the rotation by ANGLE degrees about y (AXIS 1) or z
// (AXIS 2); another axis leaves MATRIX as it is. The pair of points is not
// used by these rotations. 0.
int tg_rotate_matrix(int axis, double angle, const std::array<DxfVector, 2>& pair, DxfMatrix& matrix);
void tg_identity_matrix(DxfMatrix& matrix);
// MATRIX := MATRIX · R.
void tg_multiply_matrix(const DxfMatrix& r, DxfMatrix& matrix);

// --- Vectors ----------------------------------------------------------------------
// RESULT = A x B.
void tg_cross_product(const DxfDirection& a, const DxfDirection& b, DxfDirection& result);
// RESULT = V / |V|, or zero when |V|² is 1e-7 or less.
void tg_unit_vector(const DxfDirection& v, DxfDirection& result);
// 1/X, or 0 when |X| is 1e-7 or less.
double tg_reciprocal(double x);
// The distance of A and B; 0 when each coordinate differs by 1e-7 or less.
double tg_distance(const DxfVector& a, const DxfVector& b);
// RESULT = (length, azimuth in [0, 2π), polar angle from the z axis) of V.
void tg_spherical_angles(const DxfVector& v, DxfVector& result);

// --- Setters ----------------------------------------------------------------------
void tg_set_point(DxfVector& point, double x, double y, double z);
void tg_set_point_pair(std::array<DxfVector, 2>& pair, double x1, double y1, double z1, double x2, double y2,
                       double z2);
void tg_set_direction(DxfDirection& direction, double x, double y, double z);
void tg_set_two_reals(std::array<double, 2>& reals, double a, double b);
void tg_set_box(std::array<DxfVector, 2>& box, double x1, double y1, double z1, double x2, double y2, double z2);

}  // namespace vantel
