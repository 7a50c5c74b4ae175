// Geometry of one finite element: normals at its nodes, the corner angles of
// its faces, and the centre points of quadratic quadrilaterals and hexahedra.
// Which nodes form a face and how tangents are taken at a node come from the
// element-type definitions, reached through ElementTypeAnswers.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "support/float_lanes.h"
#include "support/math_internal.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using math::point;

namespace {

// The most nodes a face or an element lists (a 27-node solid).
constexpr int kMaxNodes = 27;

// The nodes a routine works on: all of a surface element, or one face's.
struct NodeList {
    int count = 0;
    int nodes[kMaxNodes] = {};
};

// Tangent construction of a node: kind 1 to 6 and its neighbours q1 to q4.
using Stencil = ElementNormalNodes::Stencil;
static_assert(ElementNormalNodes::kMost == kMaxNodes);

bool stencil_of(const ElementTypeAnswers& types, int type, int side, int node, Stencil& stencil) {
    int status;
    types.DTDNDL(type, side, node, std::span<int>(stencil.q), stencil.kind, status);
    return status == 0;
}

// e(qa, qb) = (3·(X0 - X(qa)) + (X(qb) - X(qa)))/2: minus half the derivative
// at X0 of the quadratic edge running from X0 through qa to qb.
void quadratic_tangent(std::span<const float> X, std::span<const float> x0, int qa, int qb, float t[3]) {
    const std::span<const float> xa = point(X, qa), xb = point(X, qb);
    for (int c = 0; c < 3; ++c) t[c] = (3.0f * (x0[c] - xa[c]) + (xb[c] - xa[c])) / 2.0f;
}

void straight_tangent(std::span<const float> X, int qa, int qb, float t[3]) {
    const std::span<const float> xa = point(X, qa), xb = point(X, qb);
    for (int c = 0; c < 3; ++c) t[c] = xa[c] - xb[c];
}

// The two tangents at `node` by its construction kind; false for kind 2 (the
// mean of two neighbours' normals) and for kinds outside 1 to 6.
bool tangents(std::span<const float> X, int node, const Stencil& s, float t1[3], float t2[3]) {
    const std::span<const float> x0 = point(X, node);
    switch (s.kind) {
        case 1: {
            // Every coordinate read before a tangent is written: nothing then
            // asks whether T1 or T2 lie in X.
            const std::span<const float> xa = point(X, s.q[0]), xb = point(X, s.q[1]);
            const float a[3] = {xa[0] - x0[0], xa[1] - x0[1], xa[2] - x0[2]};
            const float b[3] = {xb[0] - x0[0], xb[1] - x0[1], xb[2] - x0[2]};
            for (int c = 0; c < 3; ++c) {
                t1[c] = a[c];
                t2[c] = b[c];
            }
            return true;
        }
        case 3:
            quadratic_tangent(X, x0, s.q[0], s.q[1], t1);
            quadratic_tangent(X, x0, s.q[2], s.q[3], t2);
            return true;
        case 4:
            straight_tangent(X, s.q[0], s.q[1], t1);
            straight_tangent(X, s.q[2], s.q[3], t2);
            return true;
        case 5:
            straight_tangent(X, s.q[0], s.q[1], t1);
            quadratic_tangent(X, x0, s.q[2], s.q[3], t2);
            return true;
        case 6:
            quadratic_tangent(X, x0, s.q[0], s.q[1], t1);
            straight_tangent(X, s.q[2], s.q[3], t2);
            return true;
        default:
            return false;
    }
}

// Nodes 1 ... NNO of a surface element.
bool all_nodes(const ElementTypeAnswers& types, int type, NodeList& list) {
    int status;
    types.DTDNNO(type, list.count, status);
    if (status != 0 || list.count < 0 || list.count > kMaxNodes) return false;
    for (int k = 0; k < list.count; ++k) list.nodes[k] = k + 1;
    return true;
}

bool side_nodes(const ElementTypeAnswers& types, int type, int side, NodeList& list) {
    int status;
    types.DTDSND(type, side, list.count, std::span<int>(list.nodes), status);
    return status == 0 && list.count >= 0 && list.count <= kMaxNodes;
}

}  // namespace

bool element_normal_nodes(const ElementTypeAnswers& types, int ITYPE, int ISIDE, ElementNormalNodes& N) {
    int dim, status;
    types.DTDDIM(ITYPE, dim, status);
    if (status != 0) return false;
    NodeList list;
    if (!(dim == 2 ? all_nodes(types, ITYPE, list) : side_nodes(types, ITYPE, ISIDE, list))) return false;
    N.count = list.count;
    for (int k = 0; k < list.count; ++k) {
        N.nodes[k] = list.nodes[k];
        // Each node's stencil is asked for once.
        if (!stencil_of(types, ITYPE, ISIDE, list.nodes[k], N.stencils[k])) N.stencils[k] = Stencil{};
    }
    return true;
}

void unit_normals(const ElementNormalNodes& N, std::span<const float> X, std::span<float> XN) {
    // Normals where two tangents exist, then the in-between nodes as the mean
    // of their neighbours'.
    for (int k = 0; k < N.count; ++k) {
        const int node = N.nodes[k];
        const Stencil& s = N.stencils[k];
        if (s.kind == 1) {
            // The two differences, their cross product and its unit vector,
            // each lane with the scalar arithmetic of tangents, VCROSS and VUNITN.
            const Lanes x0 = point_lanes(&point(X, node)[0]);
            const Lanes a = point_lanes(&point(X, s.q[0])[0]) - x0, b = point_lanes(&point(X, s.q[1])[0]) - x0;
            store_point(&point(XN, node)[0], unit_lanes(cross_lanes(a, b)));
            continue;
        }
        float t1[3], t2[3];
        if (!tangents(X, node, s, t1, t2)) continue;
        float n[3];
        VCROSS(t1, t2, n);
        VUNITN(n, 3, point(XN, node));
    }
    for (int k = 0; k < N.count; ++k) {
        const int node = N.nodes[k];
        const Stencil& s = N.stencils[k];
        if (s.kind != 2) continue;
        const std::span<float> xn = point(XN, node);
        for (int c = 0; c < 3; ++c) xn[c] = (point(XN, s.q[0])[c] + point(XN, s.q[1])[c]) / 2.0f;
    }
}

void element_normals(const ElementNormalNodes& N, std::span<const float> X, std::span<const float> SCALE,
                     std::span<float> XN) {
    unit_normals(N, X, XN);
    // A collapsed face lists a node more than once; it is scaled once.
    bool scaled[kMaxNodes + 1] = {};
    for (int k = 0; k < N.count; ++k) {
        const int node = N.nodes[k];
        if (node < 1 || node > kMaxNodes || scaled[node]) continue;
        scaled[node] = true;
        const std::span<float> xn = point(XN, node);
        VSCALE(xn, SCALE[node - 1], 3, xn);
    }
}

void ELSNRM(const ElementTypeAnswers& types, int ITYPE, int ISIDE, std::span<const float> X,
            std::span<const float> SCALE, std::span<float> XN) {
    ElementNormalNodes nodes;
    if (element_normal_nodes(types, ITYPE, ISIDE, nodes)) element_normals(nodes, X, SCALE, XN);
}

void ELANGL(const ElementTypeAnswers& types, int ITYPE, std::span<const float> X, std::span<float> ANG,
            int& NANG) {
    int dim, status;
    types.DTDDIM(ITYPE, dim, status);
    if (status != 0 || (dim != 2 && dim != 3)) return;
    int nface = 1;
    if (dim == 3) {
        types.DTDNSD(ITYPE, nface, status);
        if (status != 0) return;
    }
    NANG = 0;
    for (int face = 1; face <= nface; ++face) {
        NodeList list;
        if (!(dim == 2 ? all_nodes(types, ITYPE, list) : side_nodes(types, ITYPE, face, list))) continue;
        const int first = NANG;  // angles of this face are ANG(first + 1 ... NANG)
        int turned = 0;
        float reference[3] = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < list.count; ++k) {
            const int node = list.nodes[k];
            int kind;
            types.DTDNKD(ITYPE, node, kind);
            if (kind != 0) continue;  // corners only
            Stencil s;
            float t1[3], t2[3], n[3];
            if (!stencil_of(types, ITYPE, face, node, s) || !tangents(X, node, s, t1, t2)) continue;
            VUNITN(t1, 3, t1);
            VUNITN(t2, 3, t2);
            VCROSS(t1, t2, n);
            float cosine;
            VDOTN(t1, t2, 3, cosine);
            float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / math::kPi;
            if (NANG == first) {
                VUNITN(n, 3, reference);  // the face's first corner sets the sense
            } else {
                float along;
                VDOTN(n, reference, 3, along);
                if (along < 0.0f) {
                    ++turned;
                    angle = 360.0f - angle;
                }
            }
            ANG[NANG] = angle;
            ++NANG;
        }
        // More than one corner turning against the first: the first is the re-entrant one.
        if (turned > 1) {
            for (int k = first; k < NANG; ++k) ANG[k] = 360.0f - ANG[k];
        }
    }
}

void MIDELM(int KIND, std::span<const float> X, int NNODE, std::span<float> XMID, int NCENT, int& IERR) {
    const bool quadrilateral = KIND == 1 && NNODE >= 8 && NCENT >= 0 && NCENT <= 1;
    const bool hexahedron = KIND == 2 && NNODE >= 20 && NCENT >= 0 && NCENT <= 7;
    if (!quadrilateral && !hexahedron) SYSERR("MIDELM");

    // Face centres: (2·(sum of the mid-side nodes) - (sum of the corners))/4,
    // the 8-node quadrilateral's shape functions at its centre. Row 0 is the
    // 8-node quadrilateral, rows 1 to 6 the hexahedron's faces.
    static constexpr int kFaces[7][8] = {
        {1, 2, 3, 4, 5, 6, 7, 8},     {1, 2, 3, 4, 9, 10, 11, 12},  {5, 6, 7, 8, 17, 18, 19, 20},
        {1, 4, 8, 5, 12, 16, 20, 13}, {2, 3, 7, 6, 10, 15, 18, 14}, {1, 2, 6, 5, 9, 14, 17, 13},
        {3, 4, 8, 7, 11, 16, 19, 15}};
    const int first_row = quadrilateral ? 0 : 1;
    for (int k = 0; k < NCENT; ++k) {
        const int row = first_row + k;
        const std::span<float> centre = point(XMID, k + 1);
        if (row == 7) {
            // The body centre of the 20-node hexahedron: ((nodes 9 to 20) - (nodes 1 to 8))/4.
            for (int c = 0; c < 3; ++c) {
                float mids = 0.0f, corners = 0.0f;
                for (int node = 9; node <= 20; ++node) mids += point(X, node)[c];
                for (int node = 1; node <= 8; ++node) corners += point(X, node)[c];
                centre[c] = (mids - corners) / 4.0f;
            }
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            float mids = 0.0f, corners = 0.0f;
            for (int m = 0; m < 4; ++m) corners += point(X, kFaces[row][m])[c];
            for (int m = 4; m < 8; ++m) mids += point(X, kFaces[row][m])[c];
            centre[c] = (2.0f * mids - corners) / 4.0f;
        }
    }
    IERR = 0;
}

}  // namespace vantel
