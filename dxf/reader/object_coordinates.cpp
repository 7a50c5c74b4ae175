// The object coordinate system of a DXF entity and its vector and matrix routines.
#include <cmath>

#include "dxf/reader/dxf_ocs.h"

namespace vantel {
namespace {

constexpr double kTolerance = 1e-7;
constexpr double kPi = 3.1415926536;
constexpr double kHalfPi = 1.5707963268;
constexpr double kThreeHalfPi = 4.7123889804;
constexpr double kTwoPi = 6.2831853072;
constexpr double kDegrees = 57.2957795131;      // per radian
constexpr double kRadians = 0.01745329252;      // per degree
// Below this the extrusion direction is "near the z axis" (1/64, with the
// format's allowance for rounding).
constexpr double kArbitraryAxis = 0.015625 - 1.015625e-7;

bool small(double x) { return std::fabs(x) <= kTolerance; }

// The azimuth of (x, y) when neither is small, in [0, 2π).
double azimuth(double x, double y) {
    // atan2 gives -π to π, and a negative angle is raised by a full turn: (1, -1) gives -0.785,
    // then 5.498.
    double theta = std::atan2(y, x);
    if (theta < -kTolerance) theta += kTwoPi;
    return theta;
}

DxfDirection direction_of(const DxfVector& v) {
    DxfDirection d;
    d.v = v;
    return d;
}

}  // namespace

// Points are row vectors: the translation sits in elements 12 to 14. The sum is built in a local,
// so P and RESULT may be the same object.
void tg_transform_point(const DxfMatrix& m, const DxfVector& p, DxfVector& result) {
    DxfVector r{};
    for (int j = 0; j < 3; ++j) r[j] = p[0] * m[0 + j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
    result = r;
}

void tg_identity_matrix(DxfMatrix& matrix) {
    matrix.fill(0.0);
    for (int i = 0; i < 4; ++i) matrix[i * 5] = 1.0;
}

// Replaces MATRIX by MATRIX times R. With row vectors, R therefore acts after the transformations
// already in MATRIX. The copy is needed because the product overwrites its own left factor.
void tg_multiply_matrix(const DxfMatrix& r, DxfMatrix& matrix) {
    const DxfMatrix old = matrix;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += old[i * 4 + k] * r[k * 4 + j];
            matrix[i * 4 + j] = sum;
        }
    }
}

// Appends a turn of ANGLE degrees about y (axis 1) or z (axis 2); another axis leaves the matrix
// as it was. A turn of 90 about z takes (1, 0, 0) to (0, 1, 0), and one about y takes the z axis
// to the x axis.
int tg_rotate_matrix(int axis, double angle, const std::array<DxfVector, 2>&, DxfMatrix& matrix) {
    const double a = angle * kRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    DxfMatrix r{};
    tg_identity_matrix(r);
    if (axis == 1) {
        r[0] = c;
        r[2] = -s;
        r[8] = s;
        r[10] = c;
    } else if (axis == 2) {
        r[0] = c;
        r[1] = s;
        r[4] = -s;
        r[5] = c;
    } else {
        return 0;
    }
    tg_multiply_matrix(r, matrix);
    return 0;
}

void tg_cross_product(const DxfDirection& a, const DxfDirection& b, DxfDirection& result) {
    const DxfVector& u = a.v;
    const DxfVector& w = b.v;
    result.v = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

double tg_reciprocal(double x) { return std::fabs(x) > kTolerance ? 1.0 / x : 0.0; }

void tg_unit_vector(const DxfDirection& v, DxfDirection& result) {
    const DxfVector& p = v.v;
    const double s = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    // The squared length is what is compared, so a vector shorter than about 0.00032 becomes the
    // zero vector.
    if (s > kTolerance) {
        const double f = tg_reciprocal(std::sqrt(s));
        result.v = {p[0] * f, p[1] * f, p[2] * f};
    } else {
        result.v = {0.0, 0.0, 0.0};
    }
}

double tg_distance(const DxfVector& a, const DxfVector& b) {
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    if (small(dx) && small(dy) && small(dz)) return 0.0;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Gives length, azimuth from the x axis and angle from the z axis, both angles in radians.
// Components within the tolerance count as zero, which snaps the angles to exact axis values: (0,
// -2, 0) gives 2, 3π/2 and π/2.
void tg_spherical_angles(const DxfVector& v, DxfVector& result) {
    const double x = v[0], y = v[1], z = v[2];
    const DxfVector origin{};
    double r = 0.0, theta = 0.0, phi = 0.0;
    if (small(x) && small(y) && small(z)) {
        // the origin: all zero
    } else if (small(z)) {
        phi = kHalfPi;
        if (small(x)) {
            theta = y < -kTolerance ? kThreeHalfPi : kHalfPi;
            r = std::fabs(y);
        } else if (small(y)) {
            theta = x < -kTolerance ? kPi : 0.0;
            r = std::fabs(x);
        } else {
            r = tg_distance(origin, v);
            theta = azimuth(x, y);
        }
    } else if (small(x) && small(y)) {
        theta = 0.0;
        if (z < -kTolerance) {
            r = -z;
            phi = kPi;
        } else {
            r = z;
            phi = 0.0;
        }
    } else {
        r = tg_distance(origin, v);
        phi = std::acos(z / r);
        if (small(x)) {
            theta = y < -kTolerance ? kThreeHalfPi : kHalfPi;
        } else if (small(y)) {
            theta = x < -kTolerance ? kPi : 0.0;
        } else {
            theta = azimuth(x, y);
            if (r <= kTolerance) phi = 0.0;
        }
    }
    result = {r, theta, phi};
}

// Derives the axes from the extrusion direction by the DXF arbitrary axis rule, then builds M1
// from world to object directions and M2 back again. Both are pure rotations; the base is stored
// but not worked into them. A direction that tg_unit_vector reduces to zero gives zero axes and
// identity matrices.
int tg_ocs_matrices(const DxfVector& base, const DxfVector& direction, DxfOcs& ocs) {
    DxfDirection az;
    tg_unit_vector(direction_of(direction), az);
    const bool near_z = std::fabs(az.v[0]) < kArbitraryAxis && std::fabs(az.v[1]) < kArbitraryAxis;
    // Crossing world z with a direction close to it would give a vector near zero, so world y
    // stands in there. For (0, 0, 1) this makes Ax (1, 0, 0) and Ay (0, 1, 0).
    const DxfDirection w = direction_of(near_z ? DxfVector{0.0, 1.0, 0.0} : DxfVector{0.0, 0.0, 1.0});
    DxfDirection cross, ax, ay;
    tg_cross_product(w, az, cross);
    tg_unit_vector(cross, ax);
    tg_cross_product(az, ax, cross);
    tg_unit_vector(cross, ay);

    ocs.base = base;
    ocs.direction = direction;
    ocs.ax = ax.v;
    ocs.ay = ay.v;
    ocs.az = az.v;
    tg_identity_matrix(ocs.m1);
    tg_identity_matrix(ocs.m2);

    const std::array<DxfVector, 2> unused{};
    DxfVector angles{};
    tg_spherical_angles(az.v, angles);
    const double theta = angles[1] * kDegrees;
    const double phi = angles[2] * kDegrees;
    // Az onto the z axis, then Ax onto the x axis.
    tg_rotate_matrix(2, -theta, unused, ocs.m1);
    tg_rotate_matrix(1, -phi, unused, ocs.m1);
    // The last angle can be measured only now: with Az on the z axis, Ax lies in the xy plane and
    // one more turn about z finishes the job. For direction (1, 0, 0), Ax is (0, 1, 0), the
    // measured angle is 90 and the turn is -90.
    DxfVector rotated_ax{};
    tg_transform_point(ocs.m1, ax.v, rotated_ax);
    tg_spherical_angles(rotated_ax, angles);
    const double theta_x = angles[1] * kDegrees;
    tg_rotate_matrix(2, -theta_x, unused, ocs.m1);

    // The inverse takes the same three turns in reverse order with opposite signs; a change to the
    // turns of M1 must be mirrored here.
    tg_rotate_matrix(2, theta_x, unused, ocs.m2);
    tg_rotate_matrix(1, phi, unused, ocs.m2);
    tg_rotate_matrix(2, theta, unused, ocs.m2);
    return 0;
}

void tg_set_point(DxfVector& point, double x, double y, double z) { point = {x, y, z}; }

void tg_set_point_pair(std::array<DxfVector, 2>& pair, double x1, double y1, double z1, double x2, double y2,
                       double z2) {
    pair = {DxfVector{x1, y1, z1}, DxfVector{x2, y2, z2}};
}

void tg_set_direction(DxfDirection& direction, double x, double y, double z) {
    direction.lead[0] = direction.lead[1] = 0.0;
    direction.v = {x, y, z};
}

void tg_set_two_reals(std::array<double, 2>& reals, double a, double b) { reals = {a, b}; }

// The corners are stored as given, without sorting them into lowest and highest.
void tg_set_box(std::array<DxfVector, 2>& box, double x1, double y1, double z1, double x2, double y2, double z2) {
    tg_set_point_pair(box, x1, y1, z1, x2, y2, z2);
}

}  // namespace vantel
