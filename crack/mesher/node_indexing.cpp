// The index triples of the uncracked block: the walk over its bricks in one
// fixed orientation, the lattice turns that keep neighbouring bricks aligned,
// and the removal of the triples at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "crack/mesher/block_check.h"
#include "crack/mesher/block_geometry.h"
#include "crack/mesher/crack_messages.h"
#include "crack/mesher/volume_sign.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kElementsAtNode = 202;
constexpr int kNodeInternalNumber = 201;
constexpr int kElementInternalNumber = 208;
constexpr int kNodeElements = 22;
constexpr int kCoordinateState = 3;
constexpr int kIdentificationInUse = -1020;

using Vec3 = std::array<float, 3>;
using Axes = std::array<std::array<int, 3>, 3>;  // a signed permutation matrix, by rows

// Centred lattice coordinates (-1, 0, 1) of a position, and back.
std::array<int, 3> centred(int pos) { return {pos % 3 - 1, pos / 3 % 3 - 1, pos / 9 - 1}; }
// Inverse of centred: (1, 0, -1) gives 2 + 3 * 1 + 9 * 0 = 5, and centred(5) gives (1, 0, -1)
// back.
int position(const std::array<int, 3>& u) { return (u[0] + 1) + 3 * (u[1] + 1) + 9 * (u[2] + 1); }

// The outward normal of face 1 to 6 in centred coordinates.
std::array<int, 3> face_normal(int face) {
    // Faces 3, 4 and 1 are the low sides of directions 1, 2 and 3; faces 5, 2 and 6 are the high
    // sides.
    static constexpr std::array<std::array<int, 3>, 6> kNormals{
        {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    return kNormals[static_cast<std::size_t>(face - 1)];
}

// Only the coordinate the normal points along is compared, so an edge or corner position lies on
// several faces: position 5, centred (1, 0, -1), is on faces 1 and 5.
bool on_face(int pos, int face) {
    const std::array<int, 3> u = centred(pos);
    const std::array<int, 3> n = face_normal(face);
    for (int i = 0; i < 3; ++i)
        if (n[i] != 0 && u[i] != n[i]) return false;
    return true;
}

std::array<int, 3> apply(const Axes& m, const std::array<int, 3>& u) {
    std::array<int, 3> o{};
    for (int i = 0; i < 3; ++i) o[i] = m[i][0] * u[0] + m[i][1] * u[1] + m[i][2] * u[2];
    return o;
}

// The 24 turns of the lattice: each maps new centred coordinates to old ones
// (a signed permutation of determinant 1), with its position table.
struct Turns {
    std::array<Axes, 24> axes{};
    std::array<std::array<int, 27>, 24> from{};  // new position -> old position
};

// Built once, on the first call. A ROT number is an index into this table, so FACROT, which
// returns one, and RTNDCR, which uses it, depend on the same order.
const Turns& turns() {
    static const Turns t = [] {
        Turns r;
        static constexpr std::array<std::array<int, 3>, 6> kPermutations{
            {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
        std::size_t count = 0;
        for (const auto& p : kPermutations) {
            for (int signs = 0; signs < 8; ++signs) {
                Axes m{};
                // Old coordinate i is new coordinate p[i], with its sign reversed where bit i of
                // signs is set: signs 5 reverses rows 0 and 2.
                for (int i = 0; i < 3; ++i) m[i][p[i]] = (signs >> i & 1) != 0 ? -1 : 1;
                const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
                // Of the 6 * 8 = 48 signed permutations half have determinant -1. Those would
                // mirror the brick, and leaving them out also keeps count within the 24 places.
                if (det != 1) continue;
                r.axes[count] = m;
                for (int pos = 0; pos < 27; ++pos) r.from[count][pos] = position(apply(m, centred(pos)));
                ++count;
            }
        }
        return r;
    }();
    return t;
}

// The block corners of a lattice (positions with a 0 or a 2 in every coordinate).
constexpr std::array<int, 8> kCorners{0, 2, 6, 8, 18, 20, 24, 26};

// The four mid-side positions of face 1 to 6.
std::array<int, 4> face_midsides(int face) {
    std::array<int, 4> m{};
    int k = 0;
    for (int pos = 0; pos < 27; ++pos) {
        const std::array<int, 3> u = centred(pos);
        const int zeros = (u[0] == 0) + (u[1] == 0) + (u[2] == 0);
        // One zero coordinate marks an edge midpoint; the face centre has two and is passed over.
        // Face 1 gives positions 1, 3, 5 and 7.
        if (zeros == 1 && on_face(pos, face)) m[static_cast<std::size_t>(k++)] = pos;
    }
    return m;
}

int elements_at(int node) {
    int count = 0;
    GNODID(node, kElementsAtNode, count);
    return count;
}

BrickLattice lattice_of(int element) {
    std::array<int, 27> nodes{};
    int nn = 0;
    GELBIP(element, static_cast<int>(nodes.size()), nodes, nn);
    BrickLattice lattice{};
    ELMLAT(std::span<const int>(nodes.data(), static_cast<std::size_t>(nn)), lattice);
    return lattice;
}

// The position of NODE in LATTICE, -1 when it is not there.
int position_of(const BrickLattice& lattice, int node) {
    const auto it = std::find(lattice.begin(), lattice.end(), node);
    return it == lattice.end() ? -1 : static_cast<int>(it - lattice.begin());
}

float distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Brings a global point onto surface record SURF (auxiliary 1 current).
Vec3 projected(int surf, const Vec3& p) {
    Vec3 q = p;
    PROSRF(surf, p, 0.0f, q);
    return q;
}

// GBRECF works in two settings: bricks and their nodes are read with selection SEL current, the
// crack's surfaces with auxiliary 1 current. Each to_model there is followed by a to_selection
// before the next node is read.
void to_selection(int sel) {
    int status = 0;
    CURSEL(sel, 0, status);
    if (status != 0) SYSERR("GBRECF");
}
void to_model() {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) SYSERR("GBRECF");
}

// True when the elements at NODE include a corner brick other than BRICK.
bool meets_other_corner(int node, int brick, std::span<const int> corners) {
    const int count = elements_at(node);
    for (int k = 1; k <= count; ++k) {
        int element = NONE();
        GNODIP(node, k, kNodeElements, element);
        if (element == brick) continue;
        if (std::find(corners.begin(), corners.end(), element) != corners.end()) return true;
    }
    return false;
}

}  // namespace

// --- Lattice helpers -----------------------------------------------------------------------------

void ELMLAT(std::span<const int> NODES, BrickLattice& LATTICE) {
    // Entry k is the lattice position of the brick's node k + 1: the fourth node goes to position
    // 5. The seven positions not in the table, the six face centres and the brick's centre, stay
    // NONE, as do those of nodes the list lacks.
    static constexpr std::array<int, 20> kPositions{0, 1, 2, 5, 8, 7, 6, 3, 9, 11, 17, 15,
                                                    18, 19, 20, 23, 26, 25, 24, 21};
    LATTICE.fill(NONE());
    const std::size_t n = std::min(NODES.size(), kPositions.size());
    for (std::size_t k = 0; k < n; ++k) LATTICE[static_cast<std::size_t>(kPositions[k])] = NODES[k];
}

void NBRELM(int ELEM, int NODEA, int NODEB, int& NEXT) {
    NEXT = NONE();
    const int count_a = elements_at(NODEA);
    const int count_b = elements_at(NODEB);
    if (count_a <= 1 || count_b <= 1) return;
    std::vector<int> at_b(static_cast<std::size_t>(count_b));
    for (int k = 1; k <= count_b; ++k) GNODIP(NODEB, k, kNodeElements, at_b[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= count_a; ++k) {
        int element = NONE();
        GNODIP(NODEA, k, kNodeElements, element);
        if (element == ELEM) continue;
        // The first element other than ELEM that holds both nodes is taken, so the caller must
        // choose two nodes that at most one other brick shares.
        if (std::find(at_b.begin(), at_b.end(), element) != at_b.end()) {
            NEXT = element;
            return;
        }
    }
}

void FACROT(int IFACE, int JFACE, int IPOS, int& ROT) {
    ROT = -1;
    const Turns& t = turns();
    const std::array<int, 3> corner = centred(IPOS);
    // Four turns carry face JFACE onto IFACE, and each puts the new corner 0 on a different corner
    // of IFACE, so the two tests leave at most one. If IPOS is not a corner of IFACE, ROT stays
    // -1. JFACE has to be a low face (1, 3 or 4), because corner 0 lies on no other.
    for (std::size_t r = 0; r < t.axes.size(); ++r) {
        if (apply(t.axes[r], face_normal(JFACE)) != face_normal(IFACE)) continue;
        if (apply(t.axes[r], {-1, -1, -1}) != corner) continue;
        ROT = static_cast<int>(r);
        return;
    }
}

void RTNDCR(BrickLattice& LATTICE, int ROT) {
    const std::array<int, 27>& from = turns().from[static_cast<std::size_t>(ROT)];
    // The copy is needed because places are read after others have been overwritten. ROT must be a
    // turn that was found: the -1 of FACROT is no valid index.
    const BrickLattice old = LATTICE;
    for (std::size_t p = 0; p < LATTICE.size(); ++p) LATTICE[p] = old[static_cast<std::size_t>(from[p])];
}

void SGNTRP(std::span<const float> P0, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> P3, int& SIGN) {
    VOLSGN(P0, P1, P2, P3, SIGN);
}

// --- The first brick -------------------------------------------------------------------------------

void GBRECF(int SEL, int SURF2, int SURF1, std::span<const float> CSYS, std::span<const int> CORNER, int& BRICK,
            BrickLattice& LATTICE, int& STATUS) {
    STATUS = 0;
    BRICK = NONE();
    // Four corner bricks mean a block one layer thick, in which each of them holds two block
    // corners, one towards either crack surface; with eight, each holds one.
    const int ncorner = CORNER[4] == NONE() ? 4 : 8;
    const std::span<const int> corners = CORNER.first(static_cast<std::size_t>(ncorner));
    int sign2 = 0;
    {
        to_model();
        int kind = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0;
        GT510D(SURF2, kind, r1, r2, r3, r4, sign2);
        to_selection(SEL);
    }
    for (const int brick : corners) {
        BrickLattice lattice = lattice_of(brick);
        std::vector<int> block_corners;
        for (const int pos : kCorners)
            if (elements_at(lattice[static_cast<std::size_t>(pos)]) == 1) block_corners.push_back(pos);
        if (block_corners.size() != (ncorner == 8 ? 1U : 2U)) SYSERR("GBRECF");

        // The block corner on the bottom surface's side.
        std::vector<Vec3> at(block_corners.size());
        for (std::size_t k = 0; k < at.size(); ++k)
            at[k] = node_in_model(lattice[static_cast<std::size_t>(block_corners[k])], CSYS);
        to_model();
        int corner = block_corners[0];
        if (ncorner == 8) {
            const float d1 = distance(at[0], projected(SURF1, at[0]));
            const float d2 = distance(at[0], projected(SURF2, at[0]));
            // A brick nearer to SURF1 is passed over, so the walk starts at SURF2 and direction 3
            // leads away from it.
            if (d1 < d2) {
                to_selection(SEL);
                continue;
            }
        } else if (distance(at[1], projected(SURF2, at[1])) < distance(at[0], projected(SURF2, at[0]))) {
            corner = block_corners[1];
        }
        to_selection(SEL);

        // The outer faces: their mid-side nodes belong to few elements.
        const int outer_sum = ncorner == 4 ? 5 : 6;
        std::vector<int> outer;
        for (int face = 1; face <= 6; ++face) {
            int sum = 0;
            for (const int pos : face_midsides(face)) sum += elements_at(lattice[static_cast<std::size_t>(pos)]);
            if (sum == outer_sum) outer.push_back(face);
        }
        if (outer.size() != 2 && outer.size() != 3) SYSERR("GBRECF");

        for (const int face : outer) {
            int rot = -1;
            // Makes the outer face the low side of direction 2 and the block corner position 0;
            // the checks below then decide whether directions 1 and 3 run the right way.
            FACROT(face, 4, corner, rot);
            if (rot < 0) SYSERR("GBRECF");
            BrickLattice turned = lattice;
            RTNDCR(turned, rot);
            if (ncorner == 8) {
                // Direction 3 must run along the bottom surface's normal.
                const Vec3 p0 = node_in_model(turned[0], CSYS);
                const Vec3 p18 = node_in_model(turned[18], CSYS);
                to_model();
                std::array<float, 3> normal{};
                int ierr = 0;
                SRFNRM(SURF2, projected(SURF2, p0), normal, ierr);
                to_selection(SEL);
                const float length = distance(p0, p18);
                float dot = 0.0f;
                for (int i = 0; i < 3; ++i) dot += normal[i] * (p18[i] - p0[i]);
                if (sign2 == -1) dot = -dot;
                // For a unit normal 0.5 is the cosine of 60 degrees: an edge lying along the
                // surface gives about 0 and one running the opposite way a negative value, so both
                // are refused. The length is tested first so that a zero length is never divided
                // by.
                if (!(length > 0.0f) || !(dot / length > 0.5f)) continue;
            }
            // Direction 1 must cross the crack plane to the other corner brick.
            if (!meets_other_corner(turned[5], brick, corners)) continue;
            // The points are position 0 and the ends of directions 1, 2 and 3 from it. Since the
            // turns do not mirror, a negative sign comes from the brick's own node order, not from
            // the turn.
            std::array<Vec3, 4> p{};
            for (std::size_t k = 0; k < 4; ++k) GNODXZ(turned[static_cast<std::size_t>(std::array{0, 2, 6, 18}[k])], p[k]);
            int sign = 0;
            SGNTRP(p[0], p[1], p[2], p[3], sign);
            if (sign < 0) SYSERR("GBRECF");
            BRICK = brick;
            LATTICE = turned;
            return;
        }
    }
    // No corner brick meets another across the crack plane with its layers
    // between the crack's surfaces: the counts fit a block of 2 x N2 x N3
    // bricks, the block is not one (4 x 12 x 2 bricks have the counts of
    // 2 x 12 x 4). It is refused, before anything of it is changed.
    MSGPUT("THE CRACK SUPERELEMENT IS NOT A BLOCK OF 2 BRICKS");
    MSGPUT("ACROSS THE CRACK PLANE WITH ITS LAYERS BETWEEN");
    MSGPUT("THE CRACK'S SURFACES. IT IS NOT MESHED.");
    MSGUSE(1);
    STATUS = -1;
}

// --- The next brick ----------------------------------------------------------------------------------

void GBRECN(int BRICK, int DIR, BrickLattice& LATTICE, int& NEXT) {
    // Midpoints of two opposite edges of the high face: for direction 1 positions 5 and 23,
    // centred (1, 0, -1) and (1, 0, 1). In a block of bricks only the two bricks meeting at that
    // face hold both.
    static constexpr std::array<std::array<int, 2>, 3> kProbe{{{5, 23}, {7, 25}, {19, 25}}};
    static constexpr std::array<int, 3> kLowFace{3, 4, 1};
    // The position in the current brick that becomes position 0 of the next: for direction 1 it is
    // position 2, centred (1, -1, -1).
    static constexpr std::array<int, 3> kStart{2, 6, 18};
    const auto d = static_cast<std::size_t>(DIR - 1);
    NBRELM(BRICK, LATTICE[static_cast<std::size_t>(kProbe[d][0])], LATTICE[static_cast<std::size_t>(kProbe[d][1])],
           NEXT);
    if (NEXT == NONE()) return;

    // The corners of the shared face, as the current brick has them.
    std::array<int, 4> shared{};
    std::size_t k = 0;
    for (const int pos : kCorners)
        if (centred(pos)[d] == 1) shared[k++] = pos;
    BrickLattice next = lattice_of(NEXT);
    std::array<int, 4> found{};
    for (k = 0; k < 4; ++k) {
        found[k] = position_of(next, LATTICE[static_cast<std::size_t>(shared[k])]);
        if (found[k] < 0) {
            CRCMSG(-1025);
            SYSERR("GBRECN");
        }
    }
    int face = 0;
    for (int f = 1; f <= 6 && face == 0; ++f)
        if (std::all_of(found.begin(), found.end(), [f](int pos) { return on_face(pos, f); })) face = f;
    int rot = -1;
    if (face != 0) FACROT(face, kLowFace[d], position_of(next, LATTICE[static_cast<std::size_t>(kStart[d])]), rot);
    if (rot >= 0) {
        RTNDCR(next, rot);
        // Every corner of the face must meet its partner (a mirrored brick does not).
        for (k = 0; k < 4 && rot >= 0; ++k) {
            // The partner has the same place across the face but on the low side: in direction 1,
            // position 8, centred (1, 1, -1), must be position 6, centred (-1, 1, -1), of the next
            // brick.
            std::array<int, 3> u = centred(shared[k]);
            u[d] = -1;
            if (next[static_cast<std::size_t>(position(u))] != LATTICE[static_cast<std::size_t>(shared[k])]) rot = -1;
        }
    }
    if (rot < 0) {
        CRCMSG(-1026);
        SYSERR("GBRECN");
    }
    // Replaced only after all four corners agree, so the next step starts from an aligned brick.
    LATTICE = next;
}

// --- Indices of one brick --------------------------------------------------------------------------

void PNTREL(const BrickLattice& LATTICE, int X0, int Y0, int Z0, std::span<const int> FACES, int NFACES, int N1,
            int N2, int N3, int& STATUS) {
    (void)N3;
    STATUS = 0;
    for (int pos = 0; pos < 27; ++pos) {
        const int node = LATTICE[static_cast<std::size_t>(pos)];
        if (node == NONE()) continue;
        bool shared = false;
        // A node on a listed face already got its triple from the neighbour behind that face.
        for (int f = 0; f < NFACES && !shared; ++f) shared = on_face(pos, FACES[static_cast<std::size_t>(f)]);
        if (shared) continue;
        // Neighbouring bricks overlap by one index: the second brick in direction 1 has X0 = 3, so
        // its position 0 gets first index 3, the last one of the first brick, and its position 5
        // gets 3 + 2 = 5.
        const std::array<int, 3> triple{X0 + pos % 3, Y0 + pos / 3 % 3, Z0 + pos / 9};
        NEWNTP(triple, node, STATUS);
        if (STATUS == kIdentificationInUse) SYSERR("PNTREL");
        if (STATUS != 0) return;
        // Side faces are the ends of directions 1 and 2; lying on the top or bottom does not
        // count. With N1 = 2 the first index runs from 1 to 5.
        const bool side = triple[0] == 1 || triple[0] == 2 * N1 + 1 || triple[1] == 1 || triple[1] == 2 * N2 + 1;
        PNODTG(node, kCoordinateState, side ? 2 : 0);
    }
}

// --- The walk ----------------------------------------------------------------------------------------

void CAVLCR(int SEL, int SURF2, int SURF1, std::span<const float> CSYS, std::span<const int> CORNER, int N1,
            int N2, int N3, int& STATUS) {
    // Finds the first brick, then walks layer by layer, row by row and brick by brick, giving the
    // nodes their index triples through PNTREL. The walk must be complete before the first
    // deletion, since it finds each neighbour through the elements at the nodes.
    int layer_first = NONE();
    BrickLattice layer_lattice{};
    GBRECF(SEL, SURF2, SURF1, CSYS, CORNER, layer_first, layer_lattice, STATUS);
    if (STATUS != 0) return;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;

    auto neighbour = [](int brick, int dir, BrickLattice& lattice) {
        int next = NONE();
        GBRECN(brick, dir, lattice, next);
        if (next == NONE()) SYSERR("CAVLCR");
        return next;
    };
    std::array<int, 3> faces{};
    for (int k = 1; k <= N3; ++k) {
        if (k > 1) layer_first = neighbour(layer_first, 3, layer_lattice);
        // Each level steps from its own saved lattice, rows from the layer's first brick and
        // bricks from the row's first, so GBRECN has an aligned neighbour to start from each time.
        int row_first = layer_first;
        BrickLattice row_lattice = layer_lattice;
        for (int j = 1; j <= N2; ++j) {
            if (j > 1) row_first = neighbour(row_first, 2, row_lattice);
            int brick = row_first;
            BrickLattice lattice = row_lattice;
            for (int i = 1; i <= N1; ++i) {
                if (i > 1) brick = neighbour(brick, 1, lattice);
                int nfaces = 0;
                // The low faces in directions 3, 2 and 1 were met by the brick before in that
                // direction. The first brick passes none, an inner one all three, which is the
                // size of faces.
                if (k > 1) faces[static_cast<std::size_t>(nfaces++)] = 1;
                if (j > 1) faces[static_cast<std::size_t>(nfaces++)] = 4;
                if (i > 1) faces[static_cast<std::size_t>(nfaces++)] = 3;
                PNTREL(lattice, 2 * i - 1, 2 * j - 1, 2 * k - 1, faces, nfaces, N1, N2, N3, STATUS);
                if (STATUS != 0) return;
            }
        }
    }

    // The bricks go, and with them every node that is not on a side face,
    // in the order of their internal numbers (which a deletion renumbers),
    // not of their places in the model file: the same block meshed again
    // gives the same crack mesh.
    const auto in_number_order = [](std::vector<int>& items, auto number_of) {
        std::vector<std::pair<int, int>> numbered;
        for (const int item : items) numbered.emplace_back(number_of(item), item);
        std::sort(numbered.begin(), numbered.end());
        for (std::size_t k = 0; k < items.size(); ++k) items[k] = numbered[k].second;
    };
    std::vector<int> doomed;
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) doomed.push_back(element);
    in_number_order(doomed, [](int e) {
        int number = 0;
        GELIDT(e, kElementInternalNumber, number);
        return number;
    });
    for (const int e : doomed) {
        DELEL(e, STATUS);
        if (STATUS != 0 && STATUS != -1003) return;
    }
    // A -1003 let through by the loop may still be in STATUS and must not reach the caller as a
    // failure.
    STATUS = 0;
    doomed.clear();
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int state = 0;
        // PNTREL set this state during the walk: 0 for a node off the side faces, which goes, and
        // 2 for a side node, which stays.
        GNODTG(node, kCoordinateState, state);
        if (state == 0) doomed.push_back(node);
    }
    in_number_order(doomed, [](int n) {
        int number = 0;
        GNODID(n, kNodeInternalNumber, number);
        return number;
    });
    for (const int n : doomed) {
        int status = 0;
        DELNOD(n, status);
        if (status != 0 && status != -1001) SYSERR("CAVLCR");
    }
}

// --- Removal of the triples ------------------------------------------------------------------------

void DAVLCR(int SEL, int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    // The entries are collected first and deleted afterwards, so the scan does not have to step on
    // from an entry that is gone.
    std::vector<int> triples;
    std::array<int, 3> ident{};
    int entry = NONE();
    for (GIPNDF(entry); entry != NONE(); GIPNPN(entry, entry)) {
        GNDXT3(entry, ident);
        // The triples given by PNTREL have a first index of 1 or more, so an entry with 0 there is
        // not one of them and stays.
        if (ident[0] != 0) triples.push_back(entry);
    }
    for (const int e : triples) {
        DELNPT(e, STATUS);
        if (STATUS == -1002) SYSERR("DAVLCR");
        if (STATUS != 0) return;
    }
}

}  // namespace vantel
