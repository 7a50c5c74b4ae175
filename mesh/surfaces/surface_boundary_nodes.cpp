// The boundary nodes of a surface's topology object: meshing the boundary
// lines and collapsed corners in boundary order and storing their nodes and
// mesh coordinates.
#include "mesh/surfaces/surface_boundary_nodes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "crack/definitions/crack_helpers.h"
#include "frame/settings.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/mesh_numbering.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/nodes.h"
#include "support/mathlib.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;
namespace w = geometry_words;

constexpr int kArrayType = 230;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kInterpolationShape = 5;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The boundary storing between IPBTPO and EPBTPO.
struct BoundaryStore {
    int ibuf = 0;
    int ncoord = 3;
    // Entry of the boundary list where the next search starts. PBSTPO moves it past each side it
    // stores, while the extra look-ups in CBNSUR leave it alone.
    int cursor = -1;
    // Running totals of the mesh coordinates of the boundary nodes, kept in double so that long
    // boundaries lose little to rounding before EPBTPO divides them.
    std::array<double, 3> sums{};
};

// One store serves the whole module, so only one boundary can be in progress: IPBTPO resets it and
// opens the object, PBSTPO runs once for each side, and EPBTPO or a plain CLSTPO closes the
// object.
BoundaryStore store;

// Advances the cursor ring-wise to the entry of ITEM of record type ITYPE.
int find_entry(int from, int item, int type) {
    // The test comes before the step, so the starting entry itself can match. One full turn
    // without a match gives NONE. The cursor is not changed here; a caller that wants to advance
    // assigns the result.
    int e = from;
    do {
        int it = NONE(), ty = 0, nel = 0, code = 0, dir = 0;
        float cosine = 0.0f;
        GTBLEN(e, it, ty, cosine, nel, code, dir);
        if (it == item && ty == type) return e;
        GTBLNX(e, e);
    } while (e != from);
    return NONE();
}

// The surface's three arrays, fixed for the boundary walk.
struct SurfaceArrays {
    std::array<int, 3> array{};
    std::array<int, 3> slot{};
    // Number of arrays fixed so far. It is raised after each successful FIXARR, so a release after
    // a partial failure undoes only what was done.
    int fixed = 0;
    int release() {
        int status = 0;
        // Released in the reverse order of fixing. The first failure is the status kept, but the
        // remaining arrays are still released, and the reset of the count makes a second call do
        // nothing.
        for (int k = fixed - 1; k >= 0; --k) {
            int s = 0;
            RELARR(array[at(k)], slot[at(k)], s);
            if (status == 0) status = s;
        }
        fixed = 0;
        return status;
    }
};

}  // namespace

// --- Fields --------------------------------------------------------------------------------------------

void PNQTPO(int IBUF, int K) {
    const int n = tpo_word(IBUF, kTpoNodes);
    if (K < 1 || K > n) stop_with_message("ILLEGAL TPO NODE NUMBER", "PNQTPO");
    int status = 0;
    // The marker array is created at the first quarter point, so surfaces without any carry none.
    // It takes the node count of that moment and PMUTPO does not resize it, so the multiplier has
    // to be set before the first mark.
    if (tpo_word(IBUF, kTpoQuarterPoints) == NONE()) {
        int array = NONE(), slot = 0;
        NWNARR(kArrayType, array, n, 0, status);
        if (status == 0) FIXARR(kArrayType, array, slot, status);
        if (status != 0) stop_with_message("ILLEGAL TPO NODE NUMBER", "PNQTPO");
        put_tpo_word(IBUF, kTpoQuarterPoints, array);
        put_tpo_word(IBUF, kTpoQuarterPointsSlot, slot);
    }
    PUIARR(tpo_word(IBUF, kTpoQuarterPointsSlot), K, 1, status);
}

void PMUTPO(int IBUF, int MULT) {
    const int c = tpo_word(IBUF, kTpoNodes);
    const int m = tpo_word(IBUF, kTpoMultiplier);
    // The count already contains the old multiplier, so it is scaled by MULT / m, multiplying
    // first to keep the integer division exact: 20 nodes at multiplier 1 become 40 at multiplier
    // 2.
    const int count = c * MULT / m;
    put_tpo_word(IBUF, kTpoNodes, count);
    put_tpo_word(IBUF, kTpoMultiplier, MULT);
    // An object whose node table is not yet initialised needs only the new count. Otherwise the
    // added numbers, 21 to 40 in that example, are set to NONE until nodes are stored; a lower
    // count leaves the loop empty.
    if (tpo_word(IBUF, kTpoInitialised) == 0) return;
    for (int k = c + 1; k <= count; ++k) {
        int status = 0;
        PNOTPO(IBUF, k, NONE(), status);
        if (status != 0) return;
    }
}

void PCNMCS(std::span<const float> POINT) { set_mesh_origin(POINT); }

// --- Storing the boundary ------------------------------------------------------------------------------

void IPBTPO(int IHEAD, int ITPO, int NCOORD, int& ISTAT) {
    // Clears the totals and cursor of the previous boundary; leftover sums would shift the centre
    // EPBTPO computes.
    store = BoundaryStore{};
    store.ncoord = NCOORD;
    OPNTPO(ITPO, store.ibuf, ISTAT);
    if (ISTAT != 0) return;
    int nb = 0;
    GNNTBL(IHEAD, nb);
    IBCTPO(store.ibuf, NCOORD, nb, ISTAT);
    if (ISTAT != 0) return;
    GFETBL(IHEAD, 0, store.cursor);
}

void PBSTPO(int ITEM, int ITYPE, int N, int IQUART, int NROWS, int NPER, std::span<const int> NODES,
            std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int& ISTAT) {
    ISTAT = 0;
    // The search starts at the cursor, not at the head of the list, so an item that occurs twice
    // on the boundary is matched to its next occurrence.
    const int entry = find_entry(store.cursor, ITEM, ITYPE);
    if (entry == NONE()) stop_with_message("NO EDGE IN BOUNDARY LIST MATCHING LINE", "PBSTPO");
    store.cursor = entry;
    int vs = 0, a = 0, v1 = 0, v2 = 0, b = 0, e = 0;
    // Node numbers of the side: a is its first node, b to e are its inner nodes. The node at its
    // far end is numbered as the first node of the following side.
    GTBLIX(entry, vs, a, v1, v2, b, e);
    int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
    float cosine = 0.0f;
    GTBLEN(entry, item, type, cosine, nel, code, dir);

    const int ibuf = store.ibuf;
    // NODES holds the rows one after another, r nodes in each; X, Y and Z are read for the first
    // row only.
    const int r = N / NROWS;
    const auto coords = [&](int pos) {
        const auto k = at(pos - 1);
        return std::array<float, 3>{X[k], Y[k], Z[k]};
    };
    // Position of the k-th node of the side in boundary order (k from 1).
    const auto position = [&](int k) { return dir == 1 ? k : r + 1 - k; };
    const auto lower_min = [&](const std::array<float, 3>& p, const std::array<float, 3>& q) {
        // Collapsed corners are left out because their nodes start from a single point, and a
        // spacing of zero would become the minimum length.
        if (ITYPE != kLineType) return;
        const float d = VDISTN(store.ncoord, p, q);
        float current = 0.0f;
        GMLTPO(ibuf, current);
        // A negative stored length means none has been recorded yet, so the first spacing is taken
        // whatever its size.
        if (current < 0.0f || current > d) PMLTPO(ibuf, d);
    };
    for (int l = 1; l <= NROWS; ++l) {
        const int shift = (l - 1) * r;
        // Two different steps separate the rows: r in the input arrays, NPER in the object's
        // numbering. With r = 5 and NPER = 20, the second row reads from position 6 and its node
        // number 3 is stored as 23.
        const int nshift = (l - 1) * NPER;
        const auto put = [&](int number, int pos) {
            PNOTPO(ibuf, number + nshift, NODES[at(pos + shift - 1)], ISTAT);
            if (ISTAT != 0) return;
            if (IQUART != 0) PNQTPO(ibuf, number + nshift);
            // Further rows share the boundary coordinates of the first, so coordinates and sums
            // are taken once for each boundary number.
            if (l != 1) return;
            const auto p = coords(pos);
            PBCTPO(ibuf, number, p, ISTAT);
            for (std::size_t c = 0; c < 3; ++c) store.sums[c] += p[c];
        };
        put(a, position(1));
        if (ISTAT != 0) return;
        // Starting at b - 1 makes the check below fail for a side of several elements that brought
        // no inner nodes.
        int number = b - 1;
        // The last node, k = r, is not stored, since the next side stores it as its own first
        // node. With r = 5 the numbers are a, b, b + 1 and b + 2, and e must equal b + 2.
        for (int k = 2; k <= r - 1; ++k) {
            number = b + (k - 2);
            put(number, position(k));
            if (ISTAT != 0) return;
            if (l == 1) lower_min(coords(position(k - 1)), coords(position(k)));
        }
        if (l == 1 && nel > 1 && number != e) stop_with_message("NODES ON BOUNDARY NOT MATCHING TOPOLOGY", "PBSTPO");
        // The loop stops one node short, so the spacing up to the far corner is compared
        // separately.
        if (l == 1 && r >= 2) lower_min(coords(position(r - 1)), coords(position(r)));
    }
    // Stepping past the stored entry lets a second use of the same line find its own entry.
    GTBLNX(entry, store.cursor);
}

void EPBTPO(int IHEAD, int ITPO, int& ISTAT) {
    int nb = 0;
    GNNTBL(IHEAD, nb);
    std::array<float, 3> centre{};
    // Each side leaves out its far corner, so every boundary node entered the sums once and
    // dividing by nb gives their mean. An empty boundary gets the origin.
    for (std::size_t c = 0; c < 3; ++c)
        centre[c] = nb > 0 ? static_cast<float>(store.sums[c] / static_cast<double>(nb)) : 0.0f;
    PCNTPO(store.ibuf, centre);
    CLSTPO(ITPO, store.ibuf, ISTAT);
}

// --- Collapsed corners ------------------------------------------------------------------------------------

void CRPMSH(int IPNT, int IBND, std::span<const int> CODES, int KEY, std::span<int> NODES, std::span<float> X,
            std::span<float> Y, std::span<float> Z, int NEL, int NROWS, int IQUAD, int& NCOUNT, int& NNEW, int& ISTAT) {
    ISTAT = 0;
    if (NROWS != 1) SYSERR("CRPMSH");
    if (NEL < 1) SYSERR("CRPMSH");
    // NEL elements need NEL + 1 nodes, or 2 * NEL + 1 with mid-side nodes: three elements give 4
    // or 7, all starting at the point's position.
    const int c = IQUAD != 0 ? 2 * NEL + 1 : NEL + 1;
    int array = NONE(), count = 0, rows = 1;
    GPNTNP(IPNT, KEY, array, count, rows);
    std::vector<int> have = w::array_items(array, count);
    std::array<float, 3> xyz{};
    GPNTCO(IPNT, xyz);
    CURSEL(KEY, 0, ISTAT);
    if (ISTAT != 0) return;
    // Nodes the point already carries are reused; a point that got fewer
    // nodes (its node as the end of the line before it) gets the rest.
    const int existing = std::min(static_cast<int>(have.size()), c);
    int made = 0;
    for (int k = 0; k < c; ++k) {
        int node = NONE();
        std::array<float, 3> p = xyz;
        if (k < existing) {
            node = have[at(k)];
            // A reused node reports its own stored position, which need not equal that of the
            // point.
            GNODXZ(node, p);
        } else {
            create_mesh_node(xyz, node, ISTAT);
            if (ISTAT != 0) break;
            PNODW2(node, kPointType, IPNT);
            // Listed before its boundary record is attempted, so a node whose record fails still
            // reaches the point's array.
            have.push_back(node);
            ++made;
            if (IBND != 0) add_node_boundary(node, CODES, ISTAT);
            if (ISTAT != 0) break;
        }
        NODES[at(k)] = node;
        X[at(k)] = p[0];
        Y[at(k)] = p[1];
        Z[at(k)] = p[2];
    }
    int back = 0;
    CURAUX(1, back);
    // The nodes made belong to the point: they go into its node array also
    // when a later node could not be made, so that none is left unlisted.
    const int failure = ISTAT != 0 ? ISTAT : back;
    ISTAT = failure;
    // With no new node there is nothing to save after a failure. If the selection could not be
    // restored, nothing more is written either.
    if (back != 0 || (failure != 0 && made == 0)) return;
    // Cleared so that the database calls below can report their own status; the earlier failure is
    // put back at the end.
    ISTAT = 0;
    if (made > 0) {
        int slot = 0;
        if (array == NONE()) NWIARR(kArrayType, array, c, NONE(), ISTAT);
        if (ISTAT == 0) FIXARR(kArrayType, array, slot, ISTAT);
        if (ISTAT != 0) return;
        PARARR(slot, 1, have, static_cast<int>(have.size()), ISTAT);
        int released = 0;
        RELARR(array, slot, released);
        if (ISTAT == 0) ISTAT = released;
        if (ISTAT != 0) return;
    }
    // After a failure the count covers only the nodes that exist: with 7 wanted, 2 present and 3
    // made, it is 5. A point that already had 9 keeps 9.
    PNOPNT(IPNT, KEY, array, std::max(failure != 0 ? 0 : c, static_cast<int>(have.size())), 1, ISTAT);
    if (failure != 0) ISTAT = failure;
    if (ISTAT != 0) return;
    NCOUNT = c;
    // -1 reports that every node was reused.
    NNEW = made > 0 ? made : -1;
}

// --- A surface's boundary -------------------------------------------------------------------------------

void CBNSUR(int ISUR, int IHEAD, int ITPO, int& IRECT, int IROT, int KEY, int& ISTRT, int IGROUP, int& NCOORD,
            int IQUAD, int& ISTAT) {
    ISTAT = 0;
    const int version = GETI(194);
    int ibuf = 0;
    OPNTPO(ITPO, ibuf, ISTAT);
    if (ISTAT != 0) SYSERR("CBNSUR");
    int per_row = 0, mult = 1;
    GNNTPO(ibuf, per_row, mult);

    // The group chooses the number of node rows and the boundary records. Group 4 needs two rows,
    // which CRPMSH does not accept, so such a surface cannot have collapsed corners. Group 3
    // creates no boundary records at collapsed corners.
    int bnd = 1, rows = 1;
    std::array<int, 6> codes{0, 0, 0, -1, -1, -1};
    switch (IGROUP) {
    case 1: break;
    case 4: rows = 2; break;
    case 2: codes = {0, -1, 0, -1, -1, -1}; break;
    case 3: bnd = 0; break;
    default: stop_with_message("ILLEGAL ELEMENT TYPE", "CBNSUR");
    }
    // The multiplier must be set before nodes are stored, because second-row numbers lie beyond
    // the single-row count. The object is then closed, as IPBTPO opens it again.
    PMUTPO(ibuf, rows);
    CLSTPO(ITPO, ibuf, ISTAT);
    if (ISTAT != 0) return;

    ISTRT = 1;
    SurfaceArrays arrays;
    int shape = NONE(), nb = 0, n = 0;
    GSURLN(ISUR, arrays.array[0], arrays.array[1], arrays.array[2], shape, nb, n);
    for (const int a : arrays.array)
        if (a == NONE()) stop_with_message("ERROR IN SURFACE DEFINITION.", "CBNSUR");
    int kind = 0;
    if (shape != NONE()) GSHPFL(shape, kind);
    for (int k = 0; k < 3; ++k) {
        FIXARR(kArrayType, arrays.array[at(k)], arrays.slot[at(k)], ISTAT);
        if (ISTAT != 0) {
            arrays.release();
            return;
        }
        arrays.fixed = k + 1;
    }
    const auto line_at = [&](int i) {
        int v = NONE();
        GEPARR(arrays.slot[0], i, v);
        return v;
    };
    const auto point_at = [&](int i) {
        int v = NONE();
        GEPARR(arrays.slot[1], i, v);
        return v;
    };
    const auto code_at = [&](int i) {
        int v = 0;
        GEIARR(arrays.slot[2], i, v);
        return v;
    };

    // The boundary lines must carry the nodes the element type asks for.
    for (int i = 1; i <= n; ++i) {
        int n36 = 0, n35 = 0;
        GLIN35(line_at(i), n36, n35);
        // Checked for the whole boundary before any node is made, so a mismatch leaves no
        // half-meshed surface. Elements with mid-side nodes need n35 above zero and others need it
        // zero; with setting 194 above 1, a line having both counts is refused too.
        if ((IQUAD != 0) != (n35 > 0) || (version > 1 && n35 > 0 && n36 > 0)) {
            MSGPUT("NODES ON BOUNDARY LINES DOES NOT MATCH");
            MSGPUT("GIVEN ELEMENT TYPE FOR SURFACE.");
            MSGUSE(-1);
            ISTAT = -19;
            arrays.release();
            return;
        }
    }

    // The mesh coordinate system of the surface.
    INISHP(shape, 0, NCOORD);
    int transformation = NONE();
    GSURIP(ISUR, 3, transformation);
    // The surface's own transformation is tried only without a shape and outside rotation
    // surfaces. One corner point whose first mesh coordinate is zero or negative brings back the
    // system set before, but IRECT stays 0.
    if (shape == NONE() && transformation != NONE() && IROT == 0) {
        IRECT = 0;
        INIMCS(transformation);
        for (int i = 1; i <= n; ++i) {
            std::array<float, 3> g{}, m{};
            GPNTCO(point_at(i), g);
            XYZMCS(g, m);
            if (m[0] <= 0.0f) {
                INISHP(shape, 0, NCOORD);
                break;
            }
        }
    }
    // The origin is the mean of the corner points in global coordinates. It has to be set before
    // the first node is converted, or nodes of one boundary would refer to different origins.
    if (IRECT == 0) {
        std::array<double, 3> sum{};
        for (int i = 1; i <= n; ++i) {
            std::array<float, 3> g{};
            GPNTCO(point_at(i), g);
            for (std::size_t c = 0; c < 3; ++c) sum[c] += g[c];
        }
        std::array<float, 3> origin{};
        for (std::size_t c = 0; c < 3; ++c) origin[c] = static_cast<float>(sum[c] / n);
        PCNMCS(origin);
    }

    IPBTPO(IHEAD, ITPO, NCOORD, ISTAT);
    if (ISTAT != 0) {
        arrays.release();
        return;
    }
    int nel1 = 0, nel2 = 0, c1 = 0, c2 = 0;
    GCNTBL(IHEAD, nel1, nel2, c1, c2);
    // Room for a side of nel1 elements with mid-side nodes: for nel1 = 10 and two rows, 42 nodes
    // are needed and 46 places are made. The buffers are reused from side to side.
    const std::size_t capacity = at(rows * (2 * nel1 + 2) + 2);
    std::vector<int> nodes(capacity, NONE());
    std::vector<float> x(capacity), y(capacity), z(capacity);
    std::array<float, 3> previous{};
    int last_node_flag = 0;

    for (int i = 1; i <= n && ISTAT == 0; ++i) {
        const int line = line_at(i);
        const int point = point_at(i);
        const int next_point = point_at(i == n ? 1 : i + 1);
        const int c = code_at(i);
        const int cn = code_at(i == n ? 1 : i + 1);

        // A collapsed corner comes before the line that starts at it, matching the order of the
        // boundary list. Code -7 also marks its nodes as quarter points.
        if (c == -8 || c == -7) {
            const int entry = find_entry(store.cursor, point, kPointType);
            if (entry == NONE()) SYSERR("CBNSUR");
            int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
            float cosine = 0.0f;
            GTBLEN(entry, item, type, cosine, nel, code, dir);
            int count = 0, made = 0;
            CRPMSH(point, bnd, codes, KEY, nodes, x, y, z, nel, rows, IQUAD, count, made, ISTAT);
            if (ISTAT != 0) break;
            for (int k = 0; k < count; ++k) {
                const std::array<float, 3> g{x[at(k)], y[at(k)], z[at(k)]};
                std::array<float, 3> m{};
                XYZMCS(g, m);
                x[at(k)] = m[0];
                y[at(k)] = m[1];
                if (NCOORD == 3) z[at(k)] = m[2];
            }
            PBSTPO(point, kPointType, count, c == -7 ? 1 : 0, rows, per_row, nodes, x, y, z, ISTAT);
            if (ISTAT != 0) break;
            // Tells CRNLMS that this line follows a collapsed corner; it is cleared again after
            // that one call.
            last_node_flag = 1;
        }

        int ips = NONE(), ipe = NONE();
        GEPLIN(line, ips, ipe);
        int middle = IQUAD != 0 ? 1 : 0;
        if (IQUAD != 0 && (c == -7 || cn == -7)) {
            const int corner = c == -7 ? point : next_point;
            // The end is named in the line's own direction, not that of the boundary: 2 when the
            // -7 corner is the line's first point, 3 when it is its last.
            if (corner == ips) middle = 2;
            else if (corner == ipe) middle = 3;
            else SYSERR("CBNSUR");
        }
        int made = 0, count = 0, straight = 0;
        CRNLMS(line, bnd, codes, KEY, made, 1, nodes, x, y, z, ISUR, rows, count, straight, middle, last_node_flag,
               ISTAT);
        last_node_flag = 0;
        if (ISTAT != 0) break;

        const int entry = find_entry(store.cursor, line, kLineType);
        if (entry == NONE()) stop_with_message("NO EDGE IN BOUNDARY LIST MATCHING LINE", "PBSTPO");
        int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
        float cosine = 0.0f;
        GTBLEN(entry, item, type, cosine, nel, code, dir);
        // One line that is not straight clears the flag for the whole surface. Shapes of kind 5
        // leave it at 1 whatever their lines report.
        if (kind != kInterpolationShape && ISTRT == 1) ISTRT = straight;

        // Mesh coordinates in boundary order, the angle kept continuous from side to side.
        const int r = count / rows;
        const auto index = [&](int k) { return dir == 1 ? k : r + 1 - k; };
        const auto convert = [&](int pos) {
            const auto k = at(pos - 1);
            const std::array<float, 3> g{x[k], y[k], z[k]};
            std::array<float, 3> m{};
            XYZMCS(g, m);
            x[k] = m[0];
            y[k] = m[1];
            z[k] = NCOORD == 3 ? m[2] : 0.0f;
            return m;
        };
        if (i == 1) {
            // For the first line the reference is its second node in boundary order, or its only
            // one. It is still in global coordinates here, so this must precede the conversion.
            const auto k = at(index(std::min(2, r)) - 1);
            PANREF(0, std::array<float, 3>{x[k], y[k], z[k]});
        } else {
            PANREF(1, previous);
        }
        for (int l = 0; l < rows; ++l)
            for (int k = 1; k <= r; ++k) {
                // Conversion overwrites the arrays in place, and runs in boundary order because
                // each angle is continued from the one before. The first row's last node becomes
                // the reference for the next line.
                const auto m = convert(index(k) + l * r);
                if (l == 0 && k == r) previous = m;
            }
        PBSTPO(line, kLineType, count, 0, rows, per_row, nodes, x, y, z, ISTAT);
    }
    int status = 0;
    // Both branches close the object, but the centre is stored only for a complete boundary.
    if (ISTAT == 0) {
        EPBTPO(IHEAD, ITPO, status);
    } else {
        CLSTPO(ITPO, store.ibuf, status);
    }
    if (ISTAT == 0) ISTAT = status;
    // The arrays are released on success and failure alike, and an earlier error takes precedence
    // over the release status.
    status = arrays.release();
    if (ISTAT == 0) ISTAT = status;
}

}  // namespace vantel
