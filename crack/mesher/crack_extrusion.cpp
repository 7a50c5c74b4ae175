#include "crack/mesher/crack_extrusion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/patch_nodes.h"
#include "geometry/kernel/bspline_curves.h"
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

using Point = std::array<float, 3>;

constexpr int kElementsItem = 22;     // node item: the k-th element of the node
constexpr int kElementCount = 202;    // node item: the number of elements at the node
constexpr int kChainItem = 120;       // node item: the next coincident node
constexpr int kMaterialItem = 7;
constexpr int kTypeWord = 207;
constexpr int kStateTag = 3;
constexpr int kFixedState = 2;
constexpr int kNumberInUse = -1020;
constexpr int kElementNumberInUse = -1001;
constexpr int kThroughThickness = 2;
constexpr int kCrackTipRegion = 3;
constexpr int kMaxBoxNodes = 69;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// --- Hexahedron tables ----------------------------------------------------------------------------
// The family's 20-node numbering (0-based here) on a 3 x 3 x 3 lattice: the
// bottom ring 0 to 7 (corners at even places), the half-way nodes 8 to 11
// over corners 0, 2, 4, 6, the top ring 12 to 19 over the bottom ring.
using Lattice = std::array<int, 3>;
constexpr std::array<std::array<int, 2>, 8> kRing{{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}};

Lattice lattice_of(int p) {
    if (p < 8) return {kRing[at(p)][0], kRing[at(p)][1], 0};
    if (p < 12) return {kRing[at(2 * (p - 8))][0], kRing[at(2 * (p - 8))][1], 1};
    return {kRing[at(p - 12)][0], kRing[at(p - 12)][1], 2};
}

// The positions of the eight nodes of side face S (0 to 3) of the numbering:
// bottom corner, middle, corner; top corner, middle, corner; the two half-way nodes.
std::array<int, 8> side_positions(int s) {
    const int a = 2 * s, b = 2 * s + 1, c = (2 * s + 2) % 8;
    return {a, b, c, 12 + a, 12 + b, 12 + c, 8 + s, 8 + (s + 1) % 4};
}

// One layered hexahedron of a box kind: for each position of the outer-face
// view, the box's local node there and the place of that node in the
// element's stored node list; for each side face, the box faces it lies on.
struct Hexahedron {
    std::array<int, 20> local{};
    std::array<int, 20> stored{};
    std::array<std::vector<int>, 4> box_faces;
};

struct KindTable {
    int kind = 0;
    std::vector<Hexahedron> hexahedra;
};

bool inside(std::span<const int> nodes, std::span<const int> list) {
    return std::all_of(nodes.begin(), nodes.end(),
                       [&](int n) { return std::find(list.begin(), list.end(), n) != list.end(); });
}

// The faces of the numbering as lattice planes: axis and value.
struct Plane {
    int axis, value;
};
constexpr std::array<Plane, 6> kPlanes{{{2, 0}, {2, 2}, {0, 0}, {0, 2}, {1, 0}, {1, 2}}};

std::vector<int> face_positions(const Plane& f) {
    std::vector<int> list;
    for (int p = 0; p < 20; ++p)
        if (lattice_of(p)[at(f.axis)] == f.value) list.push_back(p);
    return list;
}

// The hexahedron of brick BRICK (stored node list) seen from the face
// opposite the one it shares with a crack-tip element of TIPS.
Hexahedron view_from_outside(int kind, const std::array<int, 20>& brick, std::span<const std::array<int, 20>> tips) {
    int inner = -1;
    for (int f = 0; f < 6; ++f) {
        std::vector<int> nodes;
        for (const int p : face_positions(kPlanes[at(f)])) nodes.push_back(brick[at(p)]);
        for (const auto& tip : tips)
            if (inside(nodes, tip)) {
                if (inner >= 0 && inner != f) SYSERR("CREXTR");
                inner = f;
            }
    }
    if (inner < 0) SYSERR("CREXTR");
    // Turn the lattice so that the outer face (the inner one's opposite) is the bottom.
    const Plane outer{kPlanes[at(inner)].axis, 2 - kPlanes[at(inner)].value};
    std::array<int, 3> axes{};
    int k = 0;
    for (int a = 0; a < 3; ++a)
        if (a != outer.axis) axes[at(k++)] = a;
    axes[2] = outer.axis;
    Hexahedron h;
    for (int q = 0; q < 20; ++q) {
        const Lattice want = lattice_of(q);
        for (int p = 0; p < 20; ++p) {
            const Lattice c = lattice_of(p);
            const int z = outer.value == 2 ? 2 - c[at(axes[2])] : c[at(axes[2])];
            if (c[at(axes[0])] == want[0] && c[at(axes[1])] == want[1] && z == want[2]) {
                h.local[at(q)] = brick[at(p)];
                h.stored[at(q)] = p;
            }
        }
    }
    std::array<int, 32> list{};
    for (int s = 0; s < 4; ++s) {
        std::array<int, 8> nodes{};
        const std::array<int, 8> places = side_positions(s);
        for (std::size_t i = 0; i < 8; ++i) nodes[i] = h.local[at(places[i])];
        for (int f = 1; f <= 6; ++f) {
            int count = 0;
            GINSCB(kind, f, 0, list, count);
            if (inside(nodes, std::span<const int>(list).first(at(count)))) h.box_faces[at(s)].push_back(f);
        }
    }
    return h;
}

// The hexahedra of a crack-tip box of KIND: every brick of the kind that is
// not a crack-tip element (kind 2 keeps its crack-tip element as its third brick).
KindTable make_table(int kind) {
    KindTable t;
    t.kind = kind;
    const std::span<const std::array<int, 20>> bricks = box_element_lists(kind);
    std::vector<std::array<int, 20>> tips(box_tip_bricks(kind).begin(), box_tip_bricks(kind).end());
    std::size_t layered = bricks.size();
    if (kind == 2) {
        tips.push_back(bricks.back());
        --layered;
    }
    for (std::size_t b = 0; b < layered; ++b) t.hexahedra.push_back(view_from_outside(kind, bricks[b], tips));
    return t;
}

const KindTable& table_of(int kind) {
    static const std::array<KindTable, 3> tables{make_table(2), make_table(10), make_table(11)};
    for (const KindTable& t : tables)
        if (t.kind == kind) return t;
    SYSERR("CREXTR");
}

// --- Node and element creation ------------------------------------------------------------------

// Makes a node at XYZ under IDENT, its third word raised past every number in use.
int make_node(std::span<int> ident, std::span<const float> xyz, int bnd, int& status) {
    int node = NONE();
    do {
        ++ident[2];
        for (int used = NONE(); (GIPNOD(ident[2], used), used) != NONE();) ++ident[2];
        NEWNOD(ident, xyz, node, status);
    } while (status == kNumberInUse);
    if (status != 0) return NONE();
    PNODTG(node, kStateTag, kFixedState);
    give_free_boundary(node, bnd, status);
    if (status != 0) return NONE();
    return node;
}

int chain_next(int node) {
    int next = NONE();
    GNODIP(node, 0, kChainItem, next);
    return next;
}

// The element of TYPE among those at NODE whose first COUNT nodes are NODES (in any order).
int element_with(int node, int type, std::span<const int> nodes, std::size_t count) {
    std::vector<int> want(nodes.begin(), nodes.end());
    std::sort(want.begin(), want.end());
    int users = 0;
    GNODID(node, kElementCount, users);
    std::array<int, 32> list{};
    for (int k = 1; k <= users; ++k) {
        int element = NONE(), t = 0, nn = 0;
        GNODIP(node, k, kElementsItem, element);
        if (element == NONE()) continue;
        GELIDT(element, kTypeWord, t);
        if (t != type) continue;
        GELBIP(element, static_cast<int>(list.size()), list, nn);
        if (at(nn) < count) continue;
        std::vector<int> have(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
        std::sort(have.begin(), have.end());
        if (have == want) return element;
    }
    return NONE();
}

// --- The layering run ---------------------------------------------------------------------------------

// The nodes of one radial line at the steps 0 (outer end) to 2L (inner end);
// NONE where no node lies (the odd steps of a line from a face middle).
struct Line {
    int outer = -1, inner = -1;
    std::vector<int> nodes;
};

std::uint64_t key_of(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// A crack-face element on a layered face: its nodes, the hexahedron position
// of each of its first eight and the layered hexahedron's nodes layer by layer.
struct FaceElement {
    int element = -1;
    std::array<int, 16> nodes{};
    std::array<int, 8> position{};
    std::vector<std::array<int, 20>> layers;
};

class Layering {
public:
    Layering(int sel, int layers, int bnd, std::span<const float> csys, int kind)
        : sel_(sel), layers_(layers), bnd_(bnd), csys_(csys) {
        ident_[2] = box_nodes(kind);
        NUMELM(next_element_);
    }

    // New nodes on the crack faces go to their nearest point of the crack's
    // own surface SURF, swept by PROFILE, within TOL.
    void crack_surface(int surf, int profile, float tol) {
        surf_ = surf;
        profile_ = profile;
        tol_ = tol;
    }

    // Cuts the hexahedra of BOX (of KIND) into layers.
    int box(int box, int kind, int contact, int mat) {
        std::array<int, kMaxBoxNodes + 1> list{};
        list.fill(NONE());
        int nn = 0;
        GCBARR(box, std::span<int>(list).subspan(1), nn);
        if (nn != box_nodes(kind)) SYSERR("CREXTR");
        std::array<int, 7> surface{};
        for (int f = 1; f <= 6; ++f) GCBPTR(box, f, surface[at(f)]);
        for (const Hexahedron& h : table_of(kind).hexahedra) {
            std::array<int, 20> n{};
            for (std::size_t q = 0; q < 20; ++q) {
                n[q] = list[at(h.local[q])];
                if (n[q] == NONE()) SYSERR("CREXTR");
            }
            const int status = hexahedron(h, n, surface, contact, mat);
            if (status != 0) return status;
        }
        return 0;
    }

    // Layers the crack-face elements found on layered faces, once every
    // radial line and its partner across the crack exist.
    int face_elements(int cmat) {
        for (const FaceElement& f : faces_) {
            for (std::size_t l = 0; l < f.layers.size(); ++l) {
                std::array<int, 16> nodes{};
                for (std::size_t i = 0; i < 8; ++i) {
                    const int node = f.layers[l][at(f.position[i])];
                    nodes[i] = node;
                    const auto kept = std::find(f.nodes.begin(), f.nodes.begin() + 8, node);
                    nodes[i + 8] = kept != f.nodes.begin() + 8 ? f.nodes[at(kept - f.nodes.begin()) + 8] : chain_next(node);
                    if (nodes[i + 8] == NONE()) SYSERR("CREXTR");
                }
                if (l == 0) {
                    PELBIP(f.element, 0, nodes, 16);
                    continue;
                }
                int status = 0;
                new_element(kCrackFaceElementType, nodes, cmat, status);
                if (status != 0) return status;
            }
        }
        return 0;
    }

private:
    int hexahedron(const Hexahedron& h, const std::array<int, 20>& n, const std::array<int, 7>& surface, int contact,
                   int mat) {
        std::array<int, 20> stored{};
        for (std::size_t q = 0; q < 20; ++q) stored[at(h.stored[q])] = n[q];
        const int element = element_with(n[0], kBoxBrickType, stored, 20);
        if (element == NONE()) SYSERR("CREXTR");
        int type = 0;
        GELIDT(element, kTypeWord, type);

        // The radial lines: one from each outer-face position to the same inner one.
        std::array<std::size_t, 8> lines{};
        for (int j = 0; j < 8; ++j) {
            int on = NONE();
            for (const int s : {j / 2, (j % 2 == 0 ? j / 2 + 3 : j / 2) % 4})
                for (const int f : h.box_faces[at(s)])
                    if (surface[at(f)] != NONE()) on = surface[at(f)];
            int status = 0;
            lines[at(j)] = line(n[at(j)], n[at(12 + j)], j % 2 == 0 ? n[at(8 + j / 2)] : NONE(), on, status);
            if (status != 0) return status;
        }
        const auto node_at = [&](int j, int m) {
            const Line& l = lines_[lines[at(j)]];
            return l.outer == n[at(j)] ? l.nodes[at(m)] : l.nodes[at(2 * layers_ - m)];
        };
        std::vector<std::array<int, 20>> layered(at(layers_));
        for (int l = 1; l <= layers_; ++l) {
            std::array<int, 20>& x = layered[at(l - 1)];
            for (int j = 0; j < 8; ++j) {
                x[at(j)] = node_at(j, 2 * l - 2);
                x[at(12 + j)] = node_at(j, 2 * l);
            }
            for (int c = 0; c < 4; ++c) x[at(8 + c)] = node_at(2 * c, 2 * l - 1);
        }

        // The first layer is the element itself; the others are new.
        for (int l = 1; l <= layers_; ++l) {
            for (std::size_t q = 0; q < 20; ++q) stored[at(h.stored[q])] = layered[at(l - 1)][q];
            if (l == 1) {
                PELBIP(element, 0, stored, 20);
                continue;
            }
            int status = 0;
            new_element(type, stored, mat, status);
            if (status != 0) return status;
        }
        if (contact != 0) find_face_elements(n, layered);
        return 0;
    }

    void find_face_elements(const std::array<int, 20>& n, const std::vector<std::array<int, 20>>& layered) {
        for (int s = 0; s < 4; ++s) {
            const std::array<int, 8> places = side_positions(s);
            std::array<int, 8> nodes{};
            for (std::size_t i = 0; i < 8; ++i) nodes[i] = n[at(places[i])];
            const int element = element_with(nodes[0], kCrackFaceElementType, nodes, 8);
            if (element == NONE()) continue;
            FaceElement f;
            f.element = element;
            int nn = 0;
            GELBIP(element, 16, f.nodes, nn);
            if (nn != 16) SYSERR("CREXTR");
            for (std::size_t i = 0; i < 8; ++i)
                f.position[i] = static_cast<int>(std::find(n.begin(), n.end(), f.nodes[i]) - n.begin());
            f.layers = layered;
            faces_.push_back(std::move(f));
        }
    }

    // The radial line from OUTER to INNER, layered when it is new: MIDDLE the
    // node half-way along it (NONE for a line from a face middle), SURFACE
    // the surface its new nodes are moved onto (NONE: none).
    std::size_t line(int outer, int inner, int middle, int surface, int& status) {
        status = 0;
        const std::uint64_t key = key_of(outer, inner);
        if (const auto found = index_.find(key); found != index_.end()) return found->second;
        Line l;
        l.outer = outer;
        l.inner = inner;
        l.nodes.assign(at(2 * layers_ + 1), NONE());
        l.nodes.front() = outer;
        l.nodes.back() = inner;
        Point a{}, b{};
        GNODXZ(outer, a);
        GNODXZ(inner, b);
        std::array<float, 24> bottom{}, step{};
        for (std::size_t k = 0; k < 3; ++k) {
            bottom[k] = a[k];
            step[k] = (b[k] - a[k]) / static_cast<float>(2 * layers_);
        }
        // A line between nodes with partners across the crack, or whose
        // partner line waits for it, lies on a crack face.
        const bool crack_face = surf_ != NONE() && ((chain_next(outer) != NONE() && chain_next(inner) != NONE()) ||
                                                    waiting_.count(key) != 0);
        for (int m = 1; m < 2 * layers_; ++m) {
            if (middle == NONE() && m % 2 != 0) continue;
            if (m == layers_ && middle != NONE()) {
                l.nodes[at(m)] = middle;
                continue;
            }
            // Step m as the outer-face node of layer m / 2 + 1, or the half-way node of layer (m + 1) / 2.
            const int layer = m % 2 == 0 ? m / 2 + 1 : (m + 1) / 2;
            const int q = m % 2 == 0 ? 1 : 9;
            Point xyz{};
            int none = NONE();
            EXTNOD(layer, 1, q, ident_, bottom, step, bnd_, 0, xyz, none, status);
            if (surface != NONE()) status = onto(surface, xyz);
            if (status == 0 && crack_face) status = onto_crack_surface(xyz);
            if (status != 0) return 0;
            l.nodes[at(m)] = make_node(ident_, xyz, bnd_, status);
            if (status != 0) return 0;
        }
        index_.emplace(key, lines_.size());
        lines_.push_back(std::move(l));
        link_partners(lines_.size() - 1);
        return lines_.size() - 1;
    }

    // Moves XYZ onto SURFACE (a crack surface record of auxiliary 1) through the crack coordinate system.
    int onto(int surface, Point& xyz) {
        int status = 0;
        CURAUX(1, status);
        if (status != 0) return status;
        Point global{}, projected{};
        TRFPNT(xyz, csys_, 0, 0, global);
        PROSRF(surface, global, 0.0f, projected);
        TRFPNT(projected, csys_, 0, 1, xyz);
        CURSEL(sel_, 0, status);
        return status;
    }

    int onto_crack_surface(Point& xyz) {
        int status = 0;
        CURAUX(1, status);
        if (status != 0) return status;
        Point foot{};
        crack_surface_foot(surf_, profile_, csys_, xyz, tol_, foot, status);
        if (status != 0) SYSERR("CREXTR");
        xyz = foot;
        CURSEL(sel_, 0, status);
        return status;
    }

    // A line whose ends are linked to coincident partners across the crack
    // links its new nodes to the nodes of the partners' line, whichever of
    // the two was layered first.
    void link_partners(std::size_t made) {
        const Line& l = lines_[made];
        const int po = chain_next(l.outer), pi = chain_next(l.inner);
        if (po != NONE() && pi != NONE()) {
            if (const auto p = index_.find(key_of(po, pi)); p != index_.end()) link(made, po, p->second);
            else waiting_.emplace(key_of(po, pi), made);
        }
        const auto range = waiting_.equal_range(key_of(l.outer, l.inner));
        for (auto w = range.first; w != range.second; ++w) link(w->second, chain_next(lines_[w->second].outer), made);
        waiting_.erase(range.first, range.second);
    }

    // Links the new nodes of line FROM to those of line TO, whose end
    // TO_OUTER is the partner of FROM's outer end.
    void link(std::size_t from, int to_outer, std::size_t to) {
        const Line& a = lines_[from];
        const Line& b = lines_[to];
        const int last = 2 * layers_;
        for (int m = 1; m < last; ++m) {
            const int node = a.nodes[at(m)];
            const int partner = b.outer == to_outer ? b.nodes[at(m)] : b.nodes[at(last - m)];
            if (node == NONE() || partner == NONE() || node == partner || chain_next(node) != NONE()) continue;
            PNODIP(node, 0, kChainItem, partner);
        }
    }

    void new_element(int type, std::span<const int> nodes, int mat, int& status) {
        int element = NONE();
        do {
            ++next_element_;
            for (int used = NONE(); (GIPELB(next_element_, used), used) != NONE();) ++next_element_;
            NEWELB(type, next_element_, 1, nodes, static_cast<int>(nodes.size()), element, status);
        } while (status == kElementNumberInUse);
        if (status == 0 && mat != NONE()) PELIP(element, 0, kMaterialItem, mat);
    }

    int sel_;
    int layers_;
    int bnd_;
    std::span<const float> csys_;
    std::array<int, 3> ident_{};
    int next_element_ = 0;
    std::vector<Line> lines_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::unordered_multimap<std::uint64_t, std::size_t> waiting_;
    std::vector<FaceElement> faces_;
    int surf_ = NONE(), profile_ = NONE();
    float tol_ = 0.0f;
};

// Layers the crack-tip boxes of every station; KIND the crack kind, BOX_KIND
// and PARTS the kind and count of the crack-tip boxes of a station.
int layer_all(int SEL, int L, int KIND, int N, int NSTAT, int box_kind, int parts, int PROP, int profile, int M,
              int BND, int CONTACT, std::span<const float> CSYS, float PTOL, int MAT, int CMAT) {
    int STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return STATUS;

    // The stations: round the ring of a surface crack (down the first side,
    // along the bottom, up the second side), along both fronts of a
    // through-thickness crack.
    std::vector<std::array<int, 2>> stations;
    if (KIND == kThroughThickness) {
        for (const int column : {1, N})
            for (int row = 1; row <= NSTAT; ++row) stations.push_back({column, row});
    } else {
        for (int i = 1; i <= 2 * M + N; ++i) {
            if (i <= M + 1) stations.push_back({1, M - i + 3});
            else if (i < M + N) stations.push_back({i - M, 1});
            else stations.push_back({N, i - N - M + 2});
        }
    }

    Layering run(SEL, L, BND, CSYS, box_kind);
    if (PROP != NONE()) run.crack_surface(PROP, profile, PTOL);
    for (const auto& [column, row] : stations) {
        // Every crack-tip box of the station: the faces between the boxes
        // round the front are all layered, so all of them are cut.
        for (int part = 1; part <= parts; ++part) {
            const std::array<int, 4> key{kCrackTipRegion, part, column, row};
            int box = NONE();
            GIPACB(key, box);
            if (box == NONE()) SYSERR("CREXTR");
            std::array<int, 4> k{};
            int found = 0;
            GTIDCB(box, k, found);
            if (found != box_kind) SYSERR("CREXTR");
            STATUS = run.box(box, box_kind, CONTACT, MAT);
            if (STATUS != 0) return STATUS;
        }
    }
    return run.face_elements(CMAT);
}

}  // namespace

void EXTNOD(int L, int J, int Q, std::span<int> IDENT, std::span<const float> BOTTOM, std::span<const float> STEP,
            int BND, int CREATE, std::span<float> XYZ, int& NODE, int& STATUS) {
    STATUS = 0;
    NODE = NONE();
    const int m = Q <= 8 ? 2 * L - 2 : Q <= 12 ? 2 * L - 1 : 2 * L;
    const std::size_t j = at(3 * (J - 1));
    for (std::size_t k = 0; k < 3; ++k) XYZ[k] = BOTTOM[j + k] + static_cast<float>(m) * STEP[j + k];
    if (CREATE != 0) NODE = make_node(IDENT, XYZ, BND, STATUS);
}

void CREXTR(int SEL, int L, int KIND, int N, int NSTAT, int K, int PROP, int /*SIDEA1*/, int /*SIDEB1*/,
            int /*SIDEA2*/, int /*SIDEB2*/, int M, int BND, int CONTACT, std::span<const float> CSYS, float PTOL,
            int MAT, int CMAT, int& STATUS) {
    STATUS = 0;
    int kind = 0, parts = 2;
    switch (K) {
        case 4: kind = 2; parts = 4; break;
        case 6: kind = 10; break;
        case 8: kind = 11; break;
        default: SYSERR("CREXTR");
    }
    if (L <= 1) return;
    // The crack's own surface, its profile in the plane of its frame.
    int profile = NONE();
    if (PROP != NONE()) {
        CURAUX(1, STATUS);
        if (STATUS != 0) return;
        int shape = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
        GT510D(PROP, shape, r1, r2, r3, r4, sign);
        if (shape != 20 && shape != 21) SYSERR("CREXTR");
        CRVCSY(PROP, profile, STATUS);
        if (STATUS != 0) SYSERR("CREXTR");
    }
    STATUS = layer_all(SEL, L, KIND, N, NSTAT, kind, parts, PROP, profile, M, BND, CONTACT, CSYS, PTOL, MAT, CMAT);
    if (profile != NONE()) {
        int status = 0;
        CURAUX(1, status);
        BSPDEL(profile);
        if (STATUS == 0) STATUS = status;
    }
}

}  // namespace vantel
