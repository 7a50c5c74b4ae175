// The rotation mapping of rotation surfaces.
#include "mesh/surfaces/rotation_surfaces.h"

#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/mesh_numbering.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/node_coordinates.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Point3 = std::array<float, 3>;

constexpr int kMeshSelection = 1;

// The first corner point, mapped to global and then cylindrical coordinates.
Point3 cylindrical(const Point3& mesh_point) {
    Point3 xyz{}, rtz{};
    MCSXYZ(mesh_point, xyz);
    CARCYL(xyz, rtz);
    return rtz;
}

// Makes the nodes at XYZ with their boundary records, in the mesh selection
// made current once for the row, and stores them as topology nodes from NUMBER on.
void place_nodes(int IBUF, int& number, const std::vector<Point3>& xyz, std::vector<int>& nodes, int& ISTAT) {
    static constexpr std::array<int, 6> kCodes{0, 0, 0, -1, -1, -1};
    nodes.clear();
    CURSEL(kMeshSelection, 0, ISTAT);
    if (ISTAT != 0) return;
    for (const Point3& p : xyz) {
        int node = NONE();
        create_mesh_node(p, node, ISTAT);
        if (ISTAT == 0) add_node_boundary(node, kCodes, ISTAT);
        if (ISTAT != 0) break;
        nodes.push_back(node);
    }
    int back = 0;
    CURAUX(1, back);
    if (back != 0) {
        ISTAT = back;
        return;
    }
    // The nodes made before a failure are stored too.
    const int failure = ISTAT;
    ISTAT = 0;
    for (const int node : nodes) {
        PNOTPO(IBUF, number++, node, ISTAT);
        if (ISTAT != 0) return;
    }
    ISTAT = failure;
}

// The interior rows once the preparation is done.
void sweep(int IBUF, int IHEAD, int curve, const Point3& first, int A, int B, int& ISTAT) {
    int T = 1;
    GELTPO(IBUF, T);
    if ((A == 1 && B == 1) || (T == 1 && (A == 1 || B == 1))) return;
    float t0 = 0.0f, t1 = 0.0f;
    BSPRNG(curve, t0, t1);
    const Point3 reference = cylindrical(first);
    int nb = 0;
    GNNTBL(IHEAD, nb);
    int sweep_node = nb;
    int number = nb + 1;
    static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    std::vector<Point3> points;
    std::vector<int> nodes;
    const int rows = T == 1 ? B - 1 : B;
    for (int r = 1; r <= rows; ++r) {
        const int subrows = T == 1 || r == rows ? 1 : 2;
        for (int sub = 1; sub <= subrows; ++sub) {
            Point3 here{};
            GBCTPO(IBUF, sweep_node, here);
            const Point3 rtz = cylindrical(here);
            const Point3 offset{rtz[0] - reference[0], rtz[1] - reference[1], rtz[2] - reference[2]};
            int copy = NONE();
            BSPCPM(curve, offset, 2, kIdentity, copy, ISTAT);
            if (ISTAT != 0) return;
            float s0 = 0.0f, s1 = 0.0f;
            BSPRNG(copy, s0, s1);
            const bool reversed = (t1 - t0 > 0.0f && s1 - s0 < 0.0f) || (t1 - t0 < 0.0f && s1 - s0 > 0.0f);
            // Positions along the generating side: all inner ones, or only the
            // corner positions on the mid-side row of eight-node elements.
            int from = 2, to = A, step = 1;
            if (T != 1) to = 2 * A;
            if (T == 2 && sub == 1) {
                from = 3;
                to = 2 * A - 1;
                step = 2;
            }
            points.clear();
            for (int p = from; p <= to; p += step) {
                const float w = GBPCON(p);
                const float s = reversed ? (s1 + t1) - w : w + (s0 - t0);
                Point3 xyz{};
                BSPVAL(copy, s, 0, xyz);
                points.push_back(xyz);
            }
            BSPDEL(copy);
            place_nodes(IBUF, number, points, nodes, ISTAT);
            if (ISTAT != 0) return;
            --sweep_node;
        }
    }
}

}  // namespace

void INICRS(int IHEAD, int IBUF, int& ICURVE, std::span<float> P1, int& A, int& B, int& ISTAT) {
    ISTAT = 0;
    ICURVE = NONE();
    A = B = 0;
    if (IHEAD == NONE()) {
        MSGPUT("ILLEGAL BOUNDARY LIST");
        SYSERR("INICRS");
    }
    int nelem = 0;
    GNMTPO(IBUF, nelem);
    const float tolerance = GCOTOL() * std::sqrt(1.0f / static_cast<float>(std::max(nelem, 1)));
    const float zero = TOLZER();
    int c1 = NONE(), c2 = NONE(), c3 = NONE();
    GTBLCR(IHEAD, 0, c1);
    GTBLLN(c1, A, c2);
    GTBLLN(c2, B, c3);
    Point3 first{};
    GBCTPO(IBUF, 1, first);
    for (std::size_t k = 0; k < 3; ++k) P1[k] = first[k];

    // The generating side must be one line: its nodes are located on that line's curve.
    int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
    float cosine = 0.0f;
    GTBLEN(c1, item, type, cosine, nel, code, dir);
    if (nel != A) {
        MSGPUT("ILLEGAL ROTATION SURFACE");
        MSGUSE(-1);
        ISTAT = 1;
        return;
    }
    int iword = 0;
    float ta = 0.0f, tb = 0.0f;
    GLINCV(item, ICURVE, iword, ta, tb);
    int T = 1;
    GELTPO(IBUF, T);
    const int k = T == 1 ? A : 2 * A;
    for (int p = 2; p <= k; ++p) {
        Point3 xyz{};
        GBCTPO(IBUF, p, xyz);
        float t = 0.0f, dist = 0.0f;
        BSPLOC(ICURVE, xyz, tolerance, zero, t, dist, ISTAT);
        if (ISTAT != 0) return;
        PBPCON(p, t, ISTAT);
        if (ISTAT != 0) return;
    }
}

void CONROT(int IBUF, int IHEAD, int NCOORD, int& ISTAT) {
    int nvert = 0;
    GNVTPO(IBUF, nvert);
    ISOEQU(nvert, NCOORD, ISTAT);
    if (ISTAT == 0) CBPCON(IBUF, ISTAT);
    int curve = NONE(), A = 0, B = 0;
    Point3 first{};
    if (ISTAT == 0) {
        INICRS(IHEAD, IBUF, curve, first, A, B, ISTAT);
        // A surface that cannot be mapped fails: status 1 would only close the object.
        if (ISTAT == 1) ISTAT = -1;
    }
    if (ISTAT == 0) sweep(IBUF, IHEAD, curve, first, A, B, ISTAT);
    int status = 0;
    DBPCON(status);
    if (ISTAT == 0) ISTAT = status;
}

}  // namespace vantel
