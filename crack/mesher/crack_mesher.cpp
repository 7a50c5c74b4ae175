// The crack mesh generator's driver: the block check, the element counts of
// the crack fitted to the block, the node index of the block, the crack
// lines and sides, and the region steps in their order.
#include "crack/mesher/crack_mesher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "crack/definitions/crack_helpers.h"
#include "crack/mesher/block_check.h"
#include "crack/mesher/block_geometry.h"
#include "crack/mesher/boundary_surfaces.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_extrusion.h"
#include "crack/mesher/crack_line_nodes.h"
#include "crack/mesher/crack_messages.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/crack_sets.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/element_jacobians.h"
#include "crack/mesher/refinement_region.h"
#include "crack/mesher/surface_patches.h"
#include "crack/mesher/through_patches.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using geometry_words::kArrayType;

constexpr int kThroughThickness = 2;
constexpr int kElementNumberWord = 206;  // element word: its number
constexpr int kInsideOut = -2;           // status of a mesh refused for an element turned inside out
constexpr int kContactKind = 33;
constexpr int kBoxListLength = 100;

// The working values of one crack mesh run.
struct CrackMeshRun {
    int sel = 0;
    int crk = -1;
    float crtol = 0.0f;
    // The block.
    int n1 = 0, n2 = 0, n3 = 0;
    std::array<int, 8> corner{};
    // The crack description.
    int kind = 0;
    float depth = 0.0f;
    std::array<int, 2> open{};
    std::array<int, 2> front{};
    std::array<int, 4> surf{};
    int prop = -1;
    std::array<int, 5> counts{};  // NOPEN, NFRONT, NLAYER, NOVER, NUNDER
    int tiptype = 0, ntip = 0;
    float tip = 0.0f, side = 0.0f, transition = 0.0f;
    int contact = 0, dkind = 0;
    float ratio = 0.0f;
    std::array<float, 12> csys{};
    // Derived.
    bool through() const { return kind == kThroughThickness; }
    int& nopen() { return counts[0]; }
    int& nfront() { return counts[1]; }
    int& nlayer() { return counts[2]; }
    int& nover() { return counts[3]; }
    int& nunder() { return counts[4]; }
    int ncr = 0, nfront1 = 0, ktip = 0, tt8 = 0, nrefl = 0;
    bool adj = false;
    std::vector<int> hcount = std::vector<int>(kBoxListLength, 0);
    std::vector<int> pattern = std::vector<int>(9, 0);
    std::vector<int> arr988 = std::vector<int>(988, 0);
    std::vector<float> fracs;
    int bnd = -1, mat = -1, cmat = -1;
    int sidea1 = -1, sideb1 = -1, sidea2 = -1, sideb2 = -1;
    int opendir = 1;
    float h = 0.0f;
    float room = 0.0f;  // from the crack plane out to the block boundary, at its shortest
    // The box list.
    std::array<int, 4> boxes{-1, -1, -1, -1};
    std::array<int, 4> slots{};
    std::array<bool, 4> fixed{};
    int nbox = 0;
    bool indexed = false;
};

void message(int number, int severity, std::initializer_list<int> fields = {}) {
    CRCMSG(number);
    for (const int f : fields) MSGINT(f);
    MSGUSE(severity);
}

int elements_of(int sel) {
    int status = 0;
    CURSEL(sel, 0, status);
    if (status != 0) SYSERR("CRACKM");
    int n = 0;
    NUMELM(n);
    return n;
}

// The global position of the block node with index TRIPLE (SEL current).
std::array<float, 3> indexed_position(const CrackMeshRun& r, std::array<int, 3> triple) {
    int node = NONE();
    GNODXT(triple, node);
    if (node == NONE()) SYSERR("CRACKM");
    return node_in_model(node, r.csys);
}

// Material kinds: the first contact material, and the first other material for the elements.
void materials(CrackMeshRun& r) {
    int count = 0;
    NUMMAT(count);
    std::vector<std::pair<int, int>> found;
    for (int i = 1; i <= count; ++i) {
        int material = NONE();
        GSQMAT(i, material);
        if (material == NONE()) continue;
        int number = 0, kind = 0, nr = 0;
        std::array<float, 1> reals{};
        GMATP(material, number, kind, reals, nr);
        found.emplace_back(material, kind);
    }
    for (const auto& [material, kind] : found)
        if (kind == kContactKind && r.cmat == NONE()) r.cmat = material;
    for (const auto& [material, kind] : found)
        if (material != r.cmat && r.mat == NONE()) r.mat = material;
}

void read_crack(CrackMeshRun& r) {
    G500DT(r.crk, r.kind, r.depth, r.open, r.front, r.surf);
    G500P1(r.crk, r.prop);
    // A propagation surface along a straight propagation line adds nothing.
    if (r.prop != NONE()) {
        int kind = 0, shape = NONE(), curve = NONE(), opening = NONE(), line = NONE(), sign = 0;
        GT510D(r.prop, kind, shape, curve, opening, line, sign);
        if (line != NONE()) {
            std::array<int, 2> segment{};
            std::array<float, 4> range{};
            GLINSG(line, segment, range);
            int order = 0;
            BSPORD(segment[0], order);
            if (order == 2) r.prop = NONE();
        }
    }
    G500CH(r.crk, r.counts);
    G500IR(r.crk, r.tiptype, r.ntip, r.tip, r.side, r.transition);
}

// Moves D, the excess of NOVER + NUNDER + 2 over N3, out of the two counts:
// both change by D / 2, the larger (NOVER when equal) by the odd rest, and
// what would fall below 0 moves to the other count.
void fit_layers(int& over, int& under, int d) {
    const int half = d / 2;
    over -= half;
    under -= half;
    if (d % 2 != 0) {
        const int step = d > 0 ? 1 : -1;
        if (over >= under) over -= step;
        else under -= step;
    }
    if (over < 0) {
        under += over;
        over = 0;
    }
    if (under < 0) {
        over += under;
        under = 0;
    }
}

// Steps 6 to 10: the counts fitted to the block and written back. False when refused.
bool reconcile(CrackMeshRun& r) {
    if (r.through()) {
        if (r.n3 == 1) {
            if (r.nopen() + 2 > 3 * r.n2) {
                message(-1070, 1);
                return false;
            }
            r.hcount[0] = r.nfront();
            r.nfront1 = r.nfront();
            r.adj = r.nopen() - 2 < r.n2 && r.nopen() > 0;
        } else {
            if (r.nfront() != r.n3) {
                r.nfront() = r.n3;
                message(-2103, 1, {r.nfront()});
            }
            if (r.nopen() - 2 != r.n2) {
                r.nopen() = r.n2 + 2;
                message(-2102, 1, {r.nopen()});
            }
        }
        r.ncr = std::max(r.n2, r.nopen() - 2);
    } else {
        if (r.n3 == 1) {
            if (r.nfront() - r.nover() > 3 * r.n2) {
                message(-1070, 1);
                return false;
            }
            r.hcount[0] = r.nover() + r.nfront() + 2;
            r.adj = r.nfront() - 2 * r.nover() < r.n2 && r.nfront() > 0;
        } else {
            const int d = r.nover() + r.nunder() + 2 - r.n3;
            if (d != 0) {
                fit_layers(r.nover(), r.nunder(), d);
                message(-2101, 1, {r.nover(), r.nunder()});
            }
            if (r.nfront() != r.n2) {
                if (r.nfront() > 0) message(-2103, 1, {r.n2});
                r.nfront() = r.n2;
            }
        }
        r.ncr = std::max(r.n2, r.nfront() - 2 * r.nover());
    }
    if (r.n3 == 1 && (r.ncr - r.n2) % 2 != 0) {
        ++r.ncr;
        r.adj = true;
    }
    r.tt8 = r.through() && r.ntip == 8 ? 2 : 0;

    if (r.through()) {
        if (r.ncr == r.n2 && r.ntip == 8) {
            r.ncr += 2;
            r.adj = true;
        }
        const int e = r.ncr - r.tt8;
        r.nopen() = e;
        for (const int line : r.open) PCRLMP(line, e + 2);
        for (const int line : r.front) PCRLMP(line, r.nfront());
    } else {
        r.nfront() = r.ncr + 2 * r.nover();
        PCRLMP(r.open[0], r.nfront() + 2);
        PCRLMP(r.front[0], r.nfront());
    }
    P500CH(r.crk, r.counts);
    if (r.adj) {
        if (r.through()) message(-1075, 1, {r.nopen()});
        else message(-1076, 1, {r.nfront()});
    }
    return true;
}

// The room the refinement ring's layers share: the shortest way from the
// crack plane out to the block boundary, across the block (from each node of
// the crack plane to the side faces' nodes beside it) and along it (from the
// crack opening's ends to the block's ends). The working auxiliary is
// current on return.
void level_room(CrackMeshRun& r) {
    constexpr int top = 3;
    int status = 0;
    CURSEL(r.sel, 0, status);
    if (status != 0) SYSERR("CRACKM");
    float room = HUGE_VALF;
    for (int j = 1; j <= 2 * r.n2 + 1; ++j)
        for (const int k : {1, top}) {
            int middle = NONE();
            GNODXT(std::array<int, 3>{3, j, k}, middle);
            if (middle == NONE()) continue;
            const std::array<float, 3> m = node_in_model(middle, r.csys);
            for (const int i : {1, 5}) {
                int side = NONE();
                GNODXT(std::array<int, 3>{i, j, k}, side);
                if (side != NONE()) room = std::min(room, VDISTN(3, m, node_in_model(side, r.csys)));
            }
        }
    const std::array<float, 3> qa = indexed_position(r, {3, 1, top});
    const std::array<float, 3> qb = indexed_position(r, {3, 2 * r.n2 + 1, top});
    CURAUX(1, status);
    if (status != 0) SYSERR("CRACKM");
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(r.open[0], segment, range);
    std::array<float, 3> p0{}, p1{};
    BSPVAL(segment[0], range[0], 0, p0);
    BSPVAL(segment[0], range[2], 0, p1);
    for (const auto& end : {qa, qb}) room = std::min({room, VDISTN(3, end, p0), VDISTN(3, end, p1)});
    r.room = room;
}

// Steps 12 to 14: sides of the crack, the opening direction and the crack lines.
int crack_lines(CrackMeshRun& r) {
    int status = 0;
    CURSEL(r.sel, 0, status);
    if (status != 0) return status;
    constexpr int top = 3;
    const bool sides = r.surf[2] != NONE() || r.surf[3] != NONE();
    std::array<float, 3> pa{}, pb{};
    if (sides) {
        pa = indexed_position(r, {1, 1, top});
        pb = indexed_position(r, {5, 1, top});
    }
    const std::array<float, 3> qa = indexed_position(r, {3, 1, top});
    const std::array<float, 3> qb = indexed_position(r, {3, 2 * r.n2 + 1, top});
    CURAUX(1, status);
    if (status != 0) return status;
    if (sides) {
        const std::array<int, 2> lines{r.open[0], r.front[0]};
        GSIDSR(pa, pb, r.surf, lines, r.sidea1, r.sideb1, r.sidea2, r.sideb2);
    } else {
        r.sidea1 = r.sideb1 = r.surf[0];
        r.sidea2 = r.sideb2 = r.surf[1];
    }
    OPNDIR(qa, qb, r.open[0], r.opendir);
    level_room(r);

    G500I1(r.crk, r.contact);
    G500IA(r.crk, r.dkind, r.ratio);
    const int lines = r.through() ? 2 : 1;
    for (int k = 0; k < lines; ++k) {
        crack_line_role(r.open[static_cast<std::size_t>(k)], CrackLineRole::opening);
        crack_line_role(r.front[static_cast<std::size_t>(k)], CrackLineRole::front);
        for (const int line : {r.open[static_cast<std::size_t>(k)], r.front[static_cast<std::size_t>(k)]}) {
            CNPRCR(line, r.dkind, r.ratio, r.tip, r.transition, status);
            if (status != 0) return status;
        }
    }
    return 0;
}

// The crack mesh blocks an earlier mesh of the superelement left in its
// tree (its mesh deleted since): every block of this run is made anew.
void drop_old_blocks() {
    constexpr int kBlockType = 520;
    int count = 0;
    ANTDAT(kBlockType, count);
    if (count < 2) return;
    const int head = GPTNXT(kBlockType, 1);
    std::vector<int> blocks;
    for (int p = avl_first(kBlockType, head); p != NONE(); AVLNXT(kBlockType, p, p)) blocks.push_back(p);
    for (int block : blocks) {
        AVLREM(kBlockType, block, head);
        AVLDEL(kBlockType, block);
    }
}

int make_box_list(CrackMeshRun& r) {
    int status = 0;
    CURSEL(r.sel, 0, status);
    if (status == 0) drop_old_blocks();
    for (std::size_t k = 0; k < 4 && status == 0; ++k) {
        NWNARR(kArrayType, r.boxes[k], kBoxListLength, 0, status);
        if (status == 0) FIXARR(kArrayType, r.boxes[k], r.slots[k], status);
        r.fixed[k] = status == 0;
    }
    return status;
}

void release_box_list(CrackMeshRun& r) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (!r.fixed[k]) continue;
        int status = 0;
        RELARR(r.boxes[k], r.slots[k], status);
        r.fixed[k] = false;
    }
}

// Steps 16 to 24: the region steps in their order.
int regions(CrackMeshRun& r) {
    int status = make_box_list(r);
    if (status != 0) return status;
    const int before = elements_of(r.sel);
    int refined = before;
    if (r.n3 == 1) {
        CTOPRF(r.boxes, r.slots, r.nbox, r.n2, r.ncr, r.through() ? 1 : 0, r.sel, r.hcount, r.nover(), r.nunder(),
               r.pattern, r.arr988, r.nrefl, r.sidea2, r.sideb2, r.sidea1, r.sideb1, status);
        if (status == 0) RFBNOD(r.n2, r.n3, r.sel, status);
        if (status == 0) CMSHRF(r.n2, r.nrefl, r.hcount, r.sel, r.bnd, r.mat, status);
        if (status != 0) return status;
        refined = elements_of(r.sel);
        message(-2104, 0, {refined});
    } else {
        r.nrefl = 0;
    }
    int cracked = refined;
    if (r.through()) {
        TTPBOX(r.boxes, r.slots, r.nbox, r.ncr, r.nfront(), r.ntip, r.sidea2, r.sideb2, r.sidea1, r.sideb1, status);
        if (status != 0) return status;
        CNRFTT(r.n2, r.nrefl, r.pattern, r.ncr, r.nfront(), r.ntip);
        CMSHTT(r.ncr - r.tt8, r.nfront(), r.tiptype, r.contact, r.sel, r.bnd, r.mat, r.cmat, status);
        if (status != 0) return status;
    } else {
        CRGBOX(r.boxes, r.slots, r.nbox, r.ncr, r.ntip, r.nunder(), r.nover(), r.sidea2, r.sideb2, r.sidea1,
               r.sideb1, status);
        if (status != 0) return status;
        if (r.n3 == 1) CNRFCR(r.n2, r.nrefl, r.pattern, r.ncr, r.nunder(), r.nover(), r.ntip);
        else CRGNOD(r.sel, r.ncr, r.nunder(), r.nover(), r.ntip, status);
        if (status == 0)
            CMSHCR(r.ncr, r.nover() + r.nunder() + 2, r.nover(), r.ktip, r.sel, r.bnd, r.mat, status);
        if (status != 0) return status;
        cracked = elements_of(r.sel);
        message(-2105, 0, {cracked - refined});
        CTPBOX(r.boxes, r.slots, r.nbox, r.ncr, r.nover(), r.nunder(), r.ntip, r.nlayer(), r.sidea2, r.sideb2,
               r.sidea1, r.sideb1, status);
        if (status == 0)
            CMSHCT(r.ncr, r.nover(), r.ntip, r.tiptype, r.contact, r.sel, r.bnd, r.mat, r.cmat, status);
        if (status != 0) return status;
    }
    release_box_list(r);

    const int count = r.through() ? r.ncr - r.tt8 : r.ncr;
    const int rows = r.through() ? r.nfront1 : r.nover();
    if (r.through())
        PACOTT(r.crk, count, rows, r.ntip, r.open, r.front, r.sidea1, r.sideb1, r.sidea2, r.sideb2, r.opendir, r.sel,
               r.tip, r.transition, r.h, r.side, r.csys, r.prop, r.crtol, status);
    else
        PACOCT(r.crk, count, rows, r.ntip, r.open, r.front, r.sidea1, r.sideb1, r.opendir, r.sel, r.tip, r.transition,
               r.h, r.side, r.csys, r.prop, r.crtol, status);
    if (status != 0) return status;
    if (r.nlayer() > 1) {
        CREXTR(r.sel, r.nlayer(), r.kind, count, r.nfront1, r.ntip, r.prop, r.sidea1, r.sideb1, r.sidea2, r.sideb2,
               r.nover(), r.bnd, r.contact, r.csys, r.crtol, r.mat, r.cmat, status);
        if (status != 0) return status;
    }
    message(-2106, 0, {elements_of(r.sel) - (r.through() ? refined : cracked)});

    r.fracs = level_fractions(r.nrefl, r.h, r.room);
    if (r.through())
        BNDTTC(r.n2, r.ncr - r.tt8, r.nover(), r.nunder(), r.ntip, r.nrefl, r.fracs, r.hcount, r.h, r.sidea1,
               r.sideb1, r.sidea2, r.sideb2, r.open[0], r.sel, r.csys, status);
    else
        BNDSFC(r.n2, r.ncr, r.nover(), r.nunder(), r.ntip, r.nrefl, r.fracs, r.h, r.sidea1, r.sideb1, r.sidea2,
               r.sideb2, r.open[0], r.sel, r.csys, status);
    if (status != 0) return status;
    CRCSET(r.sel, r.crk, r.boxes, r.nbox, status);
    if (status != 0) return status;
    DAVLCR(r.sel, status);
    if (status != 0) return status;
    r.indexed = false;
    return 0;
}

// The digit of the node tag word that the mesh steps keep their coordinate
// states in. It is the user's: a node the mesh keeps gets its own digit back
// at the end, a new node none.
constexpr int kStateDigit = 3;

struct KeptDigit {
    int node;
    int digit;
    std::array<float, 3> at;
};

std::vector<KeptDigit> state_digits(int sel) {
    std::vector<KeptDigit> kept;
    int status = 0;
    CURSEL(sel, 0, status);
    if (status != 0) return kept;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        KeptDigit k{node, 0, {}};
        GNODTG(node, kStateDigit, k.digit);
        GNODXZ(node, k.at);
        kept.push_back(k);
    }
    return kept;
}

// A node of the same record and place as before is one the mesh kept.
void restore_state_digits(int sel, const std::vector<KeptDigit>& before) {
    int status = 0;
    CURSEL(sel, 0, status);
    if (status != 0) return;
    std::unordered_map<int, const KeptDigit*> by_node;
    for (const KeptDigit& k : before) by_node.emplace(k.node, &k);
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        std::array<float, 3> at{};
        GNODXZ(node, at);
        const auto found = by_node.find(node);
        const bool kept = found != by_node.end() && found->second->at == at;
        PNODTG(node, kStateDigit, kept ? found->second->digit : 0);
    }
}

int run(CrackMeshRun& r) {
    int status = 0;
    CURSEL(r.sel, 0, status);
    if (status != 0) return status;
    int ok = 0;
    CHKCSE(r.sel, r.corner, r.n1, r.n2, r.n3, ok, status);
    if (status != 0) return status;
    if (ok == 0) return -1;
    if (r.n1 != 2 || r.n3 < 1 || r.n2 < 5) {
        message(-1048, 1, {r.n1, r.n2, r.n3});
        return -1;
    }
    CURAUX(1, status);
    if (status != 0) return status;
    read_crack(r);
    // Through-thickness cracks are built only in a block one brick thick, with 6 or 8 tip elements.
    if (r.through() && (r.n3 > 1 || r.ntip == 4)) {
        message(-1081, 1);
        return -1;
    }
    // The block must be one the walk can index, which its counts alone do not prove.
    G500RA(r.crk, r.csys);
    {
        int brick = NONE();
        BrickLattice lattice{};
        GBRECF(r.sel, r.surf[1], r.surf[0], r.csys, r.corner, brick, lattice, status);
        if (status != 0) return status;
    }
    CURAUX(1, status);
    if (status != 0) return status;
    if (!reconcile(r)) return -1;
    switch (r.ntip) {
        case 4:
        case 8: r.ktip = 3; break;
        case 6: r.ktip = 2; break;
        default: SYSERR("CRACKM");
    }

    // Past the refusals: the free boundary condition of the new nodes.
    CURSEL(r.sel, 0, status);
    if (status != 0) return status;
    static constexpr std::array<int, 6> kFree{0, 0, 0, -1, -1, -1};
    NEWBND(0, kFree, NONE(), r.bnd, status);
    if (status != 0) return status;
    start_free_boundaries(r.bnd);
    materials(r);
    CURAUX(1, status);
    if (status != 0) return status;

    BlockGeometry geometry;
    block_geometry_before(r.sel, r.csys, r.surf, geometry);
    const std::vector<KeptDigit> digits = state_digits(r.sel);
    CURSEL(r.sel, 0, status);
    if (status != 0) return status;
    r.indexed = true;
    CAVLCR(r.sel, r.surf[1], r.surf[0], r.csys, r.corner, r.n1, r.n2, r.n3, status);
    if (status != 0) return status;
    status = crack_lines(r);
    if (status != 0) return status;
    status = regions(r);
    if (status != 0) return status;
    block_geometry_after(r.sel, r.csys, geometry, status);
    if (status != 0) return status;
    restore_state_digits(r.sel, digits);
    // A mesh with an element turned inside out is of no use to an analysis:
    // refused, naming the element, before success is reported. An element
    // turned only by middle nodes away from the middle of their edges (short
    // stations of a graded front) is mended first by moving them there.
    CURSEL(r.sel, 0, status);
    if (status != 0) return status;
    straighten_inverted_edges(r.side);
    int inverted = NONE();
    float detj = 0.0f;
    inverted_crack_element(inverted, detj);
    if (inverted != NONE()) {
        int number = 0;
        GELIDT(inverted, kElementNumberWord, number);
        MSGPUT("ELEMENT $$$$$$$$ OF THE CRACK MESH IS TURNED INSIDE OUT: ITS JACOBIAN");
        MSGINT(number);
        MSGPUT("DETERMINANT IS $$$$$$.$$$$$$ AT A GAUSS POINT. THE CRACK IS NOT MESHED");
        MSGREA(detj);
        MSGUSE(1);
        return kInsideOut;
    }

    const int elements = elements_of(r.sel);
    int nodes = 0, highest = 0;
    NUMNOD(nodes, highest);
    message(-1045, 0, {elements});
    message(-1046, 0, {nodes});
    return 0;
}

}  // namespace

void CRACKM(int SEL, int CRK, float CRTOL, int& STATUS) {
    CrackMeshRun r;
    r.sel = SEL;
    r.crk = CRK;
    r.crtol = CRTOL;
    r.corner.fill(NONE());
    STATUS = run(r);
    // A run that stops leaves the crack unmeshed: the first front node that
    // the patches keep in the crack record marks a meshed crack.
    if (STATUS != 0) {
        int status = 0;
        CURAUX(1, status);
        if (status == 0) P500MF(CRK, 0);
    }
    // What the run leaves behind is only its mesh: the box list, the crack
    // lines' corner parameters and, after a failed step, the node index go.
    release_box_list(r);
    int status = 0;
    CURSEL(SEL, 0, status);
    for (int& box : r.boxes)
        if (box != NONE()) DELARR(kArrayType, box);
    if (r.indexed) DAVLCR(SEL, status);
    free_crack_lines();
}

}  // namespace vantel
