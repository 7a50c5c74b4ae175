#include "properties/transfer/dependency_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/item_names.h"
#include "frame/property_records.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/transfer_directories.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;
using transfer::to_geometry;
using transfer::to_selection;

namespace {

constexpr int kDofs = 6;
constexpr int kNodeType = 10;
constexpr int kBoundaryItem = 2;
constexpr int kNumberInUse = -1050;
constexpr int kDependent = 3;
constexpr int kSuperBase = 100;
// Kinds of the dependency records (integer 1).
constexpr int kIndependentPoint = 1, kTwoPoint = 2, kLineOnLines = 3, kRigid = 4;

using Codes = std::array<int, kDofs>;
using Xyz = std::array<float, 3>;

bool super_mode() { return GETI(192) == 1; }

// One use more of an independent degree of freedom: a plain code becomes the
// first super code, a super code counts one more.
int raised(int code) { return code < kSuperBase ? kSuperBase + 1 : code + 1; }

// A node's boundary record as read, to be written back with PBNDDT.
struct Boundary {
    int node = NONE();
    int record = NONE();
    int number = 0;
    Codes codes{};
    int chain = NONE();
};

// NODE's boundary record, made (number 0, CODES, no chain) when it has none.
// Current directory: the mesh selection.
bool read_or_make(int node, const Codes& codes, Boundary& b, int& status) {
    b = Boundary{};
    b.node = node;
    GNODIP(node, 0, kBoundaryItem, b.record);
    if (b.record != NONE()) {
        GBNDDT(b.record, b.number, b.codes, b.chain);
        return true;
    }
    b.codes = codes;
    NEWBND(0, codes, NONE(), b.record, status);
    if (status != 0) return false;
    PNODIP(node, 0, kBoundaryItem, b.record);
    return true;
}
constexpr Codes kNoFreedoms{-1, -1, -1, -1, -1, -1};

bool write(const Boundary& b, int& status) {
    PBNDDT(b.record, b.number, b.codes, b.chain, status);
    return status == 0;
}

// Coefficient (I, J) = VALUE of dependent D on independent node IND.
bool store(Boundary& d, int ind, int i, int j, float value, int& status) {
    const std::array<int, 1> refs{ind}, types{kNodeType};
    PDPRVA(d.chain, 1, d.node, kNodeType, refs, types, 1, value, i, j, status);
    return status == 0;
}

Xyz position(int node) {
    Xyz x{};
    GNODXZ(node, x);
    return x;
}

// The item's first dependency record: up to NR reals and 20 integers; false
// when the item has no property chain or the record no integers.
bool dependency_record(int chain, int nr, std::vector<float>& reals, std::array<int, 20>& ints) {
    if (chain == NONE()) return false;
    reals.assign(static_cast<std::size_t>(std::max(nr, 1)), 0.0f);
    int got_r = 0, got_i = 0;
    GETGPR(chain, kPropertyDependency, nr, 20, reals, got_r, ints, got_i);
    return got_i > 0;
}

// The flags of a kind-3 or kind-4 record: integer 4 the count, then the flags.
std::array<int, kDofs> flags_of(const std::array<int, 20>& ints) {
    std::array<int, kDofs> flags{};
    const int n = std::clamp(ints[3], 0, kDofs);
    for (int k = 0; k < n; ++k) flags[static_cast<std::size_t>(k)] = ints[static_cast<std::size_t>(4 + k)];
    return flags;
}

// Kind 4: every node of NODES rigidly on the first node of the set's first
// point. A dependent node that is the independent node itself is passed over.
void rigid(const std::vector<int>& nodes, const std::array<int, 20>& ints) {
    const std::array<int, kDofs> flags = flags_of(ints);
    const std::vector<int> points = set_members(ints[1], w::kPointType);
    if (points.empty()) return;
    const std::vector<int> independent = item_mesh_nodes(w::kPointType, points.front());
    if (independent.empty() || independent.front() == NONE()) return;
    const int ind = independent.front();
    const bool keep = !super_mode();
    if (!to_selection()) return;
    int status = 0;
    Boundary before;
    if (keep && !read_or_make(ind, kNoFreedoms, before, status)) {
        to_geometry();
        return;
    }
    for (const int node : nodes) {
        if (node == NONE() || node == ind) continue;
        RIGDEP(node, ind, flags, 2, status);
        if (status != 0) break;
    }
    // Without the super mode the independent node's codes are as they were.
    if (keep && status == 0) write(before, status);
    to_geometry();
}

// The messages of a two-point dependency on a point without a node record.
void not_super(int a, bool a_missing, int b, bool b_missing) {
    MSGPUT("LINEAR DEPENDENCY ONLY POSSIBLE WHEN THE INDEPENDENT");
    MSGPUT("NODE IS SUPER. SPECIFIED LINEAR DEPENDENCY IGNORED.");
    for (const auto& [p, missing] : {std::pair{a, a_missing}, std::pair{b, b_missing}}) {
        if (!missing) continue;
        std::string name(8, ' ');
        int nchar = 0;
        GPNTNM(p, name, nchar);
        MSGPUT("GIVE POINT $$$$$$$$ SUPER DOF.");
        MSGTXT(name);
    }
    MSGUSE(1);
}

// Kind 2: point P's node between the nodes of points A and B.
void two_point(int ipnt, const std::vector<float>& reals, const std::array<int, 20>& ints) {
    const int pa = ints[1], pb = ints[2];
    const std::vector<int> na_nodes = item_mesh_nodes(w::kPointType, pa);
    const std::vector<int> nb_nodes = item_mesh_nodes(w::kPointType, pb);
    if (na_nodes.empty() || nb_nodes.empty() || na_nodes.front() == NONE() || nb_nodes.front() == NONE()) {
        MSGPUT("ATTEMPT TO MAKE DEPENDENT ON POINT WITHOUT NODE");
        MSGUSE(1);
        return;
    }
    const int np = item_mesh_nodes(w::kPointType, ipnt).front();
    const int na = na_nodes.front(), nb = nb_nodes.front();
    if (!to_selection()) return;
    int ra = NONE(), rb = NONE();
    GNODIP(na, 0, kBoundaryItem, ra);
    GNODIP(nb, 0, kBoundaryItem, rb);
    if (ra == NONE() || rb == NONE()) {
        to_geometry();
        not_super(pa, ra == NONE(), pb, rb == NONE());
        return;
    }
    int status = 0;
    Boundary p, a, b;
    // A dependent node without a record gets one, its codes taken as six zeros.
    if (!read_or_make(np, Codes{}, p, status) || !read_or_make(na, kNoFreedoms, a, status) ||
        !read_or_make(nb, kNoFreedoms, b, status)) {
        to_geometry();
        return;
    }
    const bool super = super_mode();
    if (super) {
        for (std::size_t k = 0; k < kDofs; ++k) {
            if (p.codes[k] == -1) continue;
            for (const Boundary* ind : {&a, &b}) {
                if (ind->codes[k] >= 4) continue;
                MSGPUT("DEGREE OF FREEDOM IS NOT SUPER");
                MSGUSE(1);
            }
        }
    }
    float f = reals.empty() ? 0.0f : reals[0];
    if (ints[3] == 1) {
        const Xyz xp = position(np), xa = position(na), xb = position(nb);
        Xyz foot{};
        float dist = 0.0f, t = 0.0f;
        VPRJLN(xp, xa, xb, 3, foot, dist, t);
        f = 1.0f - t;
    }
    for (int k = 1; k <= kDofs && status == 0; ++k) {
        int& code = p.codes[static_cast<std::size_t>(k - 1)];
        if (code == -1) continue;
        code = kDependent;
        if (super) a.codes[static_cast<std::size_t>(k - 1)] = raised(a.codes[static_cast<std::size_t>(k - 1)]);
        store(p, na, k, k, f, status);
    }
    for (int k = 1; k <= kDofs && status == 0; ++k) {
        if (p.codes[static_cast<std::size_t>(k - 1)] != kDependent) continue;
        if (super) b.codes[static_cast<std::size_t>(k - 1)] = raised(b.codes[static_cast<std::size_t>(k - 1)]);
        store(p, nb, k, k, 1.0f - f, status);
    }
    if (status == 0 && write(a, status) && write(b, status)) write(p, status);
    to_geometry();
}

// --- Kind 3: a line on independent lines ---------------------------------------------------------

// A node located on the dependent line's curve.
struct Located {
    float t = 0.0f;
    float d = 0.0f;
};

// The curve of the dependent line and its parameter range.
struct Curve {
    int curve = NONE();
    float ts = 0.0f, te = 0.0f;
    float tol = 0.0f;

    bool locate(int node, Located& at) const {
        if (!to_selection()) return false;
        const Xyz x = position(node);
        if (!to_geometry()) return false;
        int status = 0;
        BSPLC2(curve, x, ts, te, tol / 10.0f, TOLZER(), at.t, at.d, status);
        return status >= 0;
    }
    // The window key of parameter T: the integer nearest to T / tol, halves away from zero.
    int key(float t) const { return static_cast<int>(std::lround(t / tol)); }
};

// The nearest node off one end of the curve: lateral and along distance from
// the curve's tangent line there.
struct EndCandidate {
    int node = NONE();
    float lateral = 0.0f;
    float along = 0.0f;

    void offer(int n, const Xyz& x, const Curve& c, float te) {
        Xyz end{}, g{};
        BSPVAL(c.curve, te, 0, end);
        BSPVAL(c.curve, te, 1, g);
        const Xyz ahead{x[0] + g[0], x[1] + g[1], x[2] + g[2]};
        Xyz foot{};
        float lat = 0.0f, t = 0.0f;
        VPRJLN(x, end, ahead, 3, foot, lat, t);
        const float alo = VDISTN(3, foot, end);
        bool take = node == NONE();
        if (!take) {
            if (lat < 10.0f * c.tol || lat <= 0.2f * alo) take = alo < along;
            else take = lat < lateral;
        }
        if (!take) return;
        node = n;
        lateral = lat;
        along = alo;
    }
};

// The independent nodes of set ISET: the nodes of its lines (but ILIN) and of
// its points, each once.
std::vector<int> independent_nodes(int iset, int ilin) {
    std::vector<int> nodes;
    std::unordered_set<int> seen;
    const auto add = [&](int node) {
        if (node != NONE() && seen.insert(node).second) nodes.push_back(node);
    };
    for (const int line : set_members(iset, w::kLineType)) {
        if (line == ilin) continue;
        for (const int node : item_mesh_nodes(w::kLineType, line)) add(node);
    }
    for (const int point : set_members(iset, w::kPointType))
        for (const int node : item_mesh_nodes(w::kPointType, point)) add(node);
    return nodes;
}

// One window of the walk: consecutive independent nodes N1, N2 in key order.
struct Entry {
    int key;
    int node;
};

// D inside the window (N1, N2): D's degrees of freedom of the flags onto the
// two nodes, weighted by D's distance from N1.
bool window(int dnode, const Entry& e1, const Entry& e2, const std::array<int, kDofs>& flags, int n, float tol,
            bool super, int& status) {
    Boundary d, b1, b2;
    if (!read_or_make(dnode, kNoFreedoms, d, status) || !read_or_make(e1.node, kNoFreedoms, b1, status) ||
        !read_or_make(e2.node, kNoFreedoms, b2, status))
        return false;
    if (dnode == e1.node || dnode == e2.node) {
        if (!super) return true;
        for (int k = 0; k < n; ++k) d.codes[static_cast<std::size_t>(k)] = raised(d.codes[static_cast<std::size_t>(k)]);
        return write(d, status);
    }
    const Xyz xd = position(dnode), x1 = position(e1.node), x2 = position(e2.node);
    const float d1 = VDISTN(3, xd, x1);
    const float length = VDISTN(3, x1, x2);
    // Two window nodes at one position: D depends on the first alone.
    const float f = length < tol ? 1.0f : (length - d1) / length;
    for (int k = 1; k <= n && status == 0; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int code = d.codes[i];
        if (flags[i] != 1 || code == -1 || code == 1 || code == 2 || code == kDependent) continue;
        if (super) {
            b1.codes[i] = raised(b1.codes[i]);
            b2.codes[i] = raised(b2.codes[i]);
        }
        d.codes[i] = kDependent;
        if (f >= tol) store(d, e1.node, k, k, f, status);
        if (status == 0 && 1.0f - f >= tol) store(d, e2.node, k, k, 1.0f - f, status);
    }
    return status == 0 && write(b1, status) && write(b2, status) && write(d, status);
}

void line_on_lines(int ilin, const std::vector<int>& line_nodes, const std::array<int, 20>& ints) {
    std::array<int, kDofs> flags{};
    const int n = std::clamp(ints[3], 0, kDofs);
    for (int k = 0; k < n; ++k) flags[static_cast<std::size_t>(k)] = ints[static_cast<std::size_t>(4 + k)];

    Curve c;
    int word = 0;
    GLINCV(ilin, c.curve, word, c.ts, c.te);
    c.tol = GETR(201);
    const std::vector<int> candidates = independent_nodes(ints[1], ilin);

    int tree = 0;
    if (BTMNEW(tree, 1, 1, 0, 0) != 0) return;
    bool any = false;
    EndCandidate start, end;
    for (const int node : candidates) {
        Located at;
        if (!c.locate(node, at)) {
            BTMFRE(tree);
            return;
        }
        const bool inside = c.ts < at.t && at.t < c.te;
        if (at.d <= c.tol) {
            const std::array<int, 1> key{c.key(at.t)}, data{node};
            int inserted = 0;
            BTMINS(tree, key, data, inserted);
            any = any || inserted == 1;
            continue;
        }
        if (inside) continue;
        if (!to_selection()) {
            BTMFRE(tree);
            return;
        }
        const Xyz x = position(node);
        if (!to_geometry()) {
            BTMFRE(tree);
            return;
        }
        Xyz xs{}, xe{};
        BSPVAL(c.curve, c.ts, 0, xs);
        BSPVAL(c.curve, c.te, 0, xe);
        if (VDISTN(3, x, xs) < VDISTN(3, x, xe)) start.offer(node, x, c, c.ts);
        else end.offer(node, x, c, c.te);
    }
    if (!any) {
        BTMFRE(tree);
        return;
    }
    for (const auto& [cand, t] : {std::pair{start.node, 0.5f * c.ts}, std::pair{end.node, 2.0f * c.te}}) {
        if (cand == NONE()) continue;
        const std::array<int, 1> key{c.key(t)}, data{cand};
        int inserted = 0;
        BTMINS(tree, key, data, inserted);
    }
    // The tree in key order; ties keep their order of insertion.
    std::vector<Entry> entries;
    std::array<int, 1> key{}, data{};
    int seq = 0, found = 0;
    for (BTMFST(tree, key, seq, data, found); found == 1; BTMNXT(tree, key, seq, data, found))
        entries.push_back({key[0], data[0]});
    BTMFRE(tree);
    if (entries.size() < 2) return;

    // Each node of the line is located once and goes into every window that
    // holds its parameter, both ends included, in key order.
    const bool super = super_mode();
    for (const int dnode : line_nodes) {
        if (dnode == NONE()) continue;
        Located at;
        if (!c.locate(dnode, at)) return;
        const auto first = std::lower_bound(entries.begin() + 1, entries.end(), at.t, [&](const Entry& e, float t) {
            return static_cast<float>(e.key) * c.tol < t;
        });
        for (auto it = first; it != entries.end(); ++it) {
            const Entry& e1 = *(it - 1);
            if (static_cast<float>(e1.key) * c.tol > at.t) break;
            if (!to_selection()) return;
            int status = 0;
            const bool ok = window(dnode, e1, *it, flags, n, c.tol, super, status);
            if (!to_geometry() || !ok) return;
        }
    }
}

// Kinds 4 of surfaces and bodies.
// The nodes are fetched only for a record to transfer.
void rigid_item(int type, int item, int chain) {
    std::vector<float> reals;
    std::array<int, 20> ints{};
    if (!dependency_record(chain, 40, reals, ints) || ints[0] != kRigid) return;
    const std::vector<int> nodes = item_mesh_nodes(type, item);
    if (nodes.empty()) return;
    rigid(nodes, ints);
}

}  // namespace

// --- Items ------------------------------------------------------------------------------------------

void XLDBOD(int IBOD) {
    int chain = NONE();
    GBODIP(IBOD, 137, chain);
    rigid_item(w::kBodyType, IBOD, chain);
}

void XLDSUR(int ISUR) {
    int chain = NONE();
    GSURIP(ISUR, 137, chain);
    rigid_item(w::kSurfaceType, ISUR, chain);
}

void XLDPNT(int IPNT) {
    const std::vector<int> nodes = item_mesh_nodes(w::kPointType, IPNT);
    if (nodes.empty() || nodes.front() == NONE()) return;
    int chain = NONE();
    GPNTIP(IPNT, 137, chain);
    std::vector<float> reals;
    std::array<int, 20> ints{};
    if (!dependency_record(chain, 1, reals, ints) || ints[0] == kIndependentPoint) return;
    if (ints[0] == kRigid) rigid({nodes.front()}, ints);
    else if (ints[0] == kTwoPoint) two_point(IPNT, reals, ints);
}

void XLDLIN(int ILIN, int KEY) {
    int array = NONE(), count = 0;
    GNPLIN(ILIN, KEY, array, count);
    if (count < 1) return;
    int chain = NONE();
    GIPLIN(ILIN, 137, chain);
    std::vector<float> reals;
    std::array<int, 20> ints{};
    if (!dependency_record(chain, 40, reals, ints)) return;
    const std::vector<int> nodes = w::array_items(array, count);
    if (ints[0] == kRigid) rigid(nodes, ints);
    else if (ints[0] == kLineOnLines) line_on_lines(ILIN, nodes, ints);
}

// --- Nodes -------------------------------------------------------------------------------------------

void RIGDEP(int IDEP, int IIND, std::span<const int> FLAGS, int MODE, int& STATUS) {
    STATUS = 0;
    std::array<Boundary, 2> b{};  // 0 the independent node, 1 the dependent
    const std::array<int, 2> nodes{IIND, IDEP};
    for (std::size_t s = 0; s < 2; ++s) {
        Boundary& r = b[s];
        r.node = nodes[s];
        GNODIP(r.node, 0, kBoundaryItem, r.record);
        if (r.record != NONE() && MODE != 1) {
            GBNDDT(r.record, r.number, r.codes, r.chain);
            continue;
        }
        r.codes = kNoFreedoms;
        r.chain = NONE();
        NUMBND(r.number);
        for (STATUS = kNumberInUse; STATUS == kNumberInUse;) {
            ++r.number;
            NEWBND(r.number, r.codes, NONE(), r.record, STATUS);
        }
        if (STATUS != 0) return;
        PNODIP(r.node, 0, kBoundaryItem, r.record);
    }
    Boundary& ind = b[0];
    Boundary& dep = b[1];
    const Xyz xd = position(IDEP), xi = position(IIND);
    const float dx = xi[0] - xd[0], dy = xi[1] - xd[1], dz = xi[2] - xd[2];
    // Translation k: 1.0 on the same translation and the offset's share on two rotations.
    struct Term {
        int j;
        float value;
    };
    const std::array<std::array<Term, 3>, 3> translation{{
        {{{1, 1.0f}, {6, dy}, {5, -dz}}},
        {{{2, 1.0f}, {4, dz}, {6, -dx}}},
        {{{3, 1.0f}, {5, dx}, {4, -dy}}},
    }};
    const auto dependent = [&](int k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int code = dep.codes[i];
        return FLAGS[i] == -1 || (FLAGS[i] == 1 && code != -1 && code != 1 && code != 2 && code != kDependent);
    };
    for (int k = 1; k <= 3; ++k) {
        if (!dependent(k)) continue;
        for (const Term& t : translation[static_cast<std::size_t>(k - 1)])
            if (!store(dep, IIND, k, t.j, t.value, STATUS)) return;
        ind.codes[static_cast<std::size_t>(k - 1)] = raised(ind.codes[static_cast<std::size_t>(k - 1)]);
        dep.codes[static_cast<std::size_t>(k - 1)] = kDependent;
    }
    for (int k = 4; k <= kDofs; ++k) {
        if (dependent(k)) {
            ind.codes[static_cast<std::size_t>(k - 1)] = raised(ind.codes[static_cast<std::size_t>(k - 1)]);
            dep.codes[static_cast<std::size_t>(k - 1)] = kDependent;
            if (!store(dep, IIND, k, k, 1.0f, STATUS)) return;
        }
        if (!write(ind, STATUS) || !write(dep, STATUS)) return;
    }
}

}  // namespace vantel
