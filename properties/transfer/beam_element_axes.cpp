/*
 * Builds the local axes of beam elements, one set x, y, z per system, with x along the element.
 * GLCELM drives the work: for two nodes it takes the ends from ELMEND, which applies the
 * eccentricities, and for three it uses tangents of the quadratic curve through the nodes. The
 * direction across comes from the caller's vector G or from vectors stored with the element; where
 * that is missing or parallel to x, PRPDIR supplies a default. Cross products complete the set,
 * and put writes it into the flat output array.
 */
#include "properties/transfer/beam_element_axes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "modeldb/elements.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}
float length(const Vec& v) { return VLENGN(3, v); }
Vec unit(const Vec& v) {
    Vec u{};
    VUNITN(v, 3, u);
    return u;
}
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// V, or the default direction perpendicular to X when V is shorter than TOL;
// false when no default exists.
bool or_default(Vec& v, Vec& x, float tol) {
    // An accepted v keeps its length, so callers normalise it afterwards; the fallback also
    // normalises x in place.
    if (length(v) >= tol) return true;
    int status = 0;
    PRPDIR(x, tol, v, status);
    return status == 0;
}

void put(std::span<float> axes, int system, const Vec& x, const Vec& y, const Vec& z) {
    // A system takes nine floats, so system 2 starts at index 9 and system 3 fills 18 to 26.
    const auto at = static_cast<std::size_t>(9 * (system - 1));
    for (std::size_t k = 0; k < 3; ++k) {
        axes[at + k] = x[k];
        axes[at + 3 + k] = y[k];
        axes[at + 6 + k] = z[k];
    }
}

// The eccentricity offset of element node INODE: the first three reals of a
// kind-1 record, 0 without one; false for another kind.
bool offset(int element, int inode, Vec& e) {
    e = {};
    int record = NONE();
    GELIP(element, inode, 9, record);
    if (record == NONE()) return true;
    int number = 0, kind = 0, ref1 = NONE(), ref2 = NONE();
    std::array<float, 12> reals{};
    GECCDT(record, number, kind, ref1, ref2, reals);
    if (kind != 1) return false;
    e = {reals[0], reals[1], reals[2]};
    return true;
}

}  // namespace

// Normalises X in place and returns in D the part of global Z perpendicular to it, or of global Y
// when Z is parallel within TOL. X = (2, 0, 0) gives D = (0, 0, 1); X along Z gives (0, 1, 0). On
// ISTAT -1, D stays unwritten.
void PRPDIR(std::span<float> X, float TOL, std::span<float> D, int& ISTAT) {
    Vec x{X[0], X[1], X[2]};
    x = unit(x);
    std::copy(x.begin(), x.end(), X.begin());
    ISTAT = 0;
    for (const Vec& a : {Vec{0.0f, 0.0f, 1.0f}, Vec{0.0f, 1.0f, 0.0f}}) {
        const Vec ax = cross(a, x);
        if (length(ax) <= TOL) continue;
        const Vec d = unit(cross(x, ax));
        std::copy(d.begin(), d.end(), D.begin());
        return;
    }
    ISTAT = -1;
}

void DEFZAX(std::span<float> X, float TOL, std::span<float> Z, int& ISTAT) { PRPDIR(X, TOL, Z, ISTAT); }

// IOPT 0 gives the nodes moved by their eccentricities, 1 the nodes projected onto the line
// through those moved ends, 2 the bare nodes. On a nonzero IERR, X1 and X2 stay unwritten.
void ELMEND(int IPEL, int IOPT, std::span<float> X1, std::span<float> X2, int& IERR) {
    IERR = -1;
    if (IPEL == NONE()) return;
    int kind = 0, count = 0;
    GELIDT(IPEL, 203, kind);
    if (kind != 2) return;
    GELIDT(IPEL, 209, count);
    if (count != 2) return;
    std::array<int, 2> nodes{};
    GELBIP(IPEL, 2, nodes, count);
    Vec p1{}, p2{};
    GNODXZ(nodes[0], p1);
    GNODXZ(nodes[1], p2);
    IERR = 0;
    const auto out = [&] {
        std::copy(p1.begin(), p1.end(), X1.begin());
        std::copy(p2.begin(), p2.end(), X2.begin());
    };
    // Leaving before the eccentricities are read means their kind cannot cause an error here.
    if (IOPT == 2) return out();
    int ecc1 = NONE(), ecc2 = NONE();
    GELIP(IPEL, 1, 9, ecc1);
    GELIP(IPEL, 2, 9, ecc2);
    if (ecc1 == NONE() && ecc2 == NONE()) return out();
    Vec e1{}, e2{};
    if (!offset(IPEL, 1, e1) || !offset(IPEL, 2, e2)) {
        IERR = -2;
        return;
    }
    if (IOPT == 0) {
        for (std::size_t k = 0; k < 3; ++k) {
            p1[k] += e1[k];
            p2[k] += e2[k];
        }
        return out();
    }
    if (IOPT != 1) {
        IERR = -3;
        return;
    }
    // The line is fixed before the loop overwrites p1 and p2. With nodes (0, 0, 0) and (10, 0, 0)
    // and offsets (1, 0, 2) and (0, 0, 2), the first end becomes (0, 0, 2), where IOPT 0 gives (1,
    // 0, 2).
    const Vec q1{p1[0] + e1[0], p1[1] + e1[1], p1[2] + e1[2]};
    const Vec q2{p2[0] + e2[0], p2[1] + e2[1], p2[2] + e2[2]};
    for (Vec* p : {&p1, &p2}) {
        Vec foot{};
        float distance = 0.0f, t = 0.0f;
        VPRJLN(*p, q1, q2, 3, foot, distance, t);
        *p = foot;
    }
    out();
}

// MODE 1 turns y towards G, MODE 2 turns z towards G, and otherwise the stored vector serves as z.
// AXES needs room for 27 floats even for one system. ISTAT is -1 without a default direction, -2
// for coincident ends, -3 for a node count other than 2 or 3.
void GLCELM(int IEL, float TOL, std::span<float> G, int MODE, std::span<float> AXES, int& NSYS, int& NOVEC,
            int& ISTAT) {
    if (IEL == NONE()) SYSERR("GLCELM");
    ISTAT = 0;
    NSYS = 0;
    int nnod = 0;
    GELIDT(IEL, 209, nnod);
    if (nnod < 2 || nnod > 3) {
        ISTAT = -3;
        return;
    }
    std::fill(AXES.begin(), AXES.begin() + 27, 0.0f);
    Vec stored{};
    GELZVC(IEL, 1, stored);
    NOVEC = std::fabs(length(stored) - 1.0f) >= TOL ? 1 : 0;
    Vec g{G[0], G[1], G[2]};
    if (MODE == 1 || MODE == 2) {
        g = unit(g);
        std::copy(g.begin(), g.end(), G.begin());
    }

    if (nnod == 2) {
        NSYS = 1;
        Vec p1{}, p2{};
        int ierr = 0;
        ELMEND(IEL, 0, p1, p2, ierr);
        if (ierr != 0) SYSERR("GLCELM");
        Vec d = minus(p2, p1);
        if (length(d) <= TOL) {
            ISTAT = -2;
            return;
        }
        Vec x = unit(d), y{}, z{};
        if (MODE == 2) {
            y = cross(g, x);
            if (!or_default(y, x, TOL)) return void(ISTAT = -1);
            y = unit(y);
            z = unit(cross(x, y));
        } else {
            if (MODE == 1) {
                z = cross(x, g);
            } else if (NOVEC == 0) {
                // A stored unit vector stays z as it is, unless it lies along
                // the element: then it gives no axis and counts as absent.
                z = stored;
                // Both vectors are unit length, so this compares the sine of their angle with TOL;
                // clearing z sends it to the default below.
                if (length(cross(z, x)) < TOL) z = {};
            }
            if (MODE == 1 || length(z) < TOL) {
                if (!or_default(z, x, TOL)) return void(ISTAT = -1);
                z = unit(z);
            }
            y = unit(cross(z, x));
        }
        put(AXES, 1, x, y, z);
        return;
    }

    std::array<int, 3> nodes{};
    GELBIP(IEL, 3, nodes, nnod);
    std::array<Vec, 3> p{};
    for (std::size_t k = 0; k < 3; ++k) GNODXZ(nodes[k], p[k]);
    std::array<Vec, 3> x{};
    for (std::size_t k = 0; k < 3; ++k) {
        // Derivatives of the quadratic curve at its start, middle and end. Nodes at 0, 1 and 2 on
        // a line give 1 at all three.
        x[0][k] = (4.0f * p[1][k] - 3.0f * p[0][k] - p[2][k]) / 2.0f;
        x[1][k] = (p[2][k] - p[0][k]) / 2.0f;
        x[2][k] = (p[0][k] - 4.0f * p[1][k] + 3.0f * p[2][k]) / 2.0f;
    }
    Vec z2{};
    NSYS = 3;
    if (NOVEC == 0 && MODE == 0) {
        GELZVC(IEL, 2, z2);
        if (length(z2) <= TOL) NSYS = 1;
    }
    x[1] = unit(x[1]);
    Vec y2{};
    if (MODE == 1) {
        z2 = cross(x[1], g);
        if (!or_default(z2, x[1], TOL)) return void(ISTAT = -1);
        z2 = unit(z2);
    } else if (MODE == 2) {
        y2 = cross(g, x[1]);
        if (!or_default(y2, x[1], TOL)) return void(ISTAT = -1);
        y2 = unit(y2);
    } else if (NOVEC == 1 || length(cross(z2, x[1])) < TOL) {
        z2 = {};
        if (!or_default(z2, x[1], TOL)) return void(ISTAT = -1);
        z2 = unit(z2);
    }
    if (MODE == 2) z2 = unit(cross(x[1], y2));
    else y2 = unit(cross(z2, x[1]));
    put(AXES, 2, x[1], y2, z2);
    // The ends reuse the middle z, so the middle system must be finished first; z is then rebuilt
    // perpendicular to each end's own tangent.
    for (int k : {1, 3}) {
        if (k == 3 && NSYS != 3) continue;
        Vec& xk = x[static_cast<std::size_t>(k - 1)];
        xk = unit(xk);
        Vec yk = cross(unit(z2), xk);
        if (!or_default(yk, xk, TOL)) return void(ISTAT = -1);
        yk = unit(yk);
        put(AXES, k, xk, yk, unit(cross(xk, yk)));
    }
}

}  // namespace vantel
