#include "interface/superelements/superelement_copy.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/element_tags_loads.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kBoundaryItem = 2;        // node item: boundary-condition record
constexpr int kTransformationItem = 3;  // node item: transformation
constexpr int kMaterialItem = 7;        // element item (index 0): material
constexpr int kSectionItem = 8;         // element item (index 1): cross-section
constexpr int kElementType = 207;       // element word: type
constexpr int kElementNodeCount = 209;  // element word: node count
constexpr int kNodeNumberInUse = -1020;
constexpr int kElementNumberInUse = -1001;
constexpr int kNodeUsedByElements = -1000;
constexpr int kSuperCode = 4;  // boundary code of a super degree of freedom
constexpr int kFixedCode = 1;
constexpr int kAbsentCode = -1;
constexpr int kEliminationTag = 4;  // destination node tag marking a received class-3 node
constexpr int kSectionRoom = 61;    // real words read of a cross-section; as many is too many
constexpr int kMaterialRoom = 200;  // data words read of a material; as many is too many
constexpr int kLoadIntegers = 7;    // words copied of a node load
constexpr int kLoadReals = 18;
constexpr int kNodeLoadIndex = 2;  // index level of node loads
constexpr int kLoadCaseItem = 15;
constexpr int kLoadCaseNumber = 218;
constexpr int kNextHeadOfTarget = 18;

// What the copies of the current source created, for remove_source_copies.
SourceCopies created;

// The copy memories of one pass: source record -> destination record. They
// keep every pair of the pass, so a record shared in the source is found
// again however many others were copied in between.
struct Memory {
    std::unordered_map<int, int> pairs;
    void clear() { pairs.clear(); }
    int find(int source) const {
        const auto it = pairs.find(source);
        return it == pairs.end() ? NONE() : it->second;
    }
};
Memory transformation_memory;
Memory section_memory;
// The destination material each source material of the COPELM call was
// given: found by number (or made) once, not again for every element. It also
// keeps elements that share a material without a number (which no search by
// number finds) sharing its copy.
Memory material_memory;

// The superelement these routines made current last; 0 when a routine of
// another part may have made another database current since. A move switches
// between source and destination several times for each node and element,
// so a switch to the superelement that is current already is left out.
int current = 0;

bool select(int SEL, int& ISTAT) {
    if (current == SEL) {
        ISTAT = 0;
        return true;
    }
    CURSEL(SEL, 0, ISTAT);
    current = ISTAT == 0 ? SEL : 0;
    return ISTAT == 0;
}
void forget_current() { current = 0; }

// The destination's placement inverted after the source's: what takes
// coordinates and matrices of the source into the destination.
void placement(int ISRC, int IDST, std::span<float> PLACE) {
    float source[12], destination[12], inverse[12];
    int status = 0;
    CPYT12(ISRC, source, status);
    CPYT12(IDST, destination, status);
    if (status != 0) SYSERR("COPNOD");
    TRNINV(destination, inverse);
    TRNCMB(inverse, source, PLACE);
}

// The number a copy of a record numbered S takes in the destination: S when
// no record there has it, else the highest number there plus one (1 for none).
template <typename ByNumber, typename Count, typename InKeyOrder, typename NumberOf>
int free_number(int S, ByNumber by_number, Count count, InKeyOrder in_key_order, NumberOf number_of) {
    int existing = NONE();
    by_number(S, existing);
    if (existing == NONE()) return S;
    int n = 0;
    count(n);
    if (n <= 0) return 1;
    int last = NONE();
    in_key_order(n, last);
    return number_of(last) + 1;
}

}  // namespace

// --- Node boundary data and coincidence ----------------------------------------------------

void GNODSP(int NODE, int& ISUPER, std::span<int> ICODE, int& NUMBER, int& IBND, int& ILINK) {
    GNODIP(NODE, 0, kBoundaryItem, IBND);
    ISUPER = 0;
    NUMBER = 0;
    ILINK = NONE();
    std::fill(ICODE.begin(), ICODE.begin() + 6, 0);
    if (IBND == NONE()) return;
    GBNDDT(IBND, NUMBER, ICODE, ILINK);
    for (int d = 0; d < 6; ++d) {
        if (ICODE[static_cast<std::size_t>(d)] >= kSuperCode) ISUPER = 1;
    }
}

void NDWTOL(std::span<const float> A, std::span<const float> B, float TOL, int& NEAR) {
    const float dx = A[0] - B[0];
    const float dy = A[1] - B[1];
    const float dz = A[2] - B[2];
    NEAR = 0;
    if (std::fabs(dx) > TOL || std::fabs(dy) > TOL || std::fabs(dz) > TOL) return;
    const float squared = dx * dx + dy * dy + dz * dz;
    if (squared <= TOL * TOL) NEAR = 1;
}

// --- Super nodes found by position -----------------------------------------------------------

void SuperNodeIndex::start(float TOL) {
    tol_ = TOL;
    entries_.clear();
    grid_.reset(TOL);
}

void SuperNodeIndex::build(float TOL) {
    start(TOL);
    int node = NONE();
    GFSNOD(node);
    while (node != NONE()) {
        int super = 0, number = 0, record = NONE(), link = NONE();
        int codes[6];
        GNODSP(node, super, codes, number, record, link);
        if (super != 0) {
            float xyz[3];
            GNODXZ(node, xyz);
            add(node, xyz);
        }
        int next = NONE();
        GNXNOD(node, next);
        node = next;
    }
}

void SuperNodeIndex::add(int NODE, std::span<const float> XYZ) {
    const std::size_t order = entries_.size();
    entries_.push_back(Entry{NODE, {XYZ[0], XYZ[1], XYZ[2]}});
    grid_.add(XYZ, order);
}

int SuperNodeIndex::find(std::span<const float> XYZ) const {
    std::size_t best = entries_.size();
    grid_.visit_near(XYZ, [&](std::size_t order) {
        if (order >= best) return true;
        int near = 0;
        NDWTOL(XYZ, entries_[order].xyz, tol_, near);
        if (near != 0) best = order;
        return true;
    });
    return best < entries_.size() ? entries_[best].node : NONE();
}

// --- Copying -------------------------------------------------------------------------------

namespace {

// COPNTR once the source transformation ITRSRC is known; K counts the pass.
void copy_transformation(int ISRC, int IDST, std::span<const float> PLACE, int ITRSRC, int NODDST, int& K,
                         int& IERR, int& ISTAT) {
    int copy = transformation_memory.find(ITRSRC);
    if (copy == NONE()) {
        if (!select(ISRC, ISTAT)) return;
        int S = 0;
        float matrix[12], placed[12];
        GTRNMX(ITRSRC, S, matrix);
        if (!select(IDST, ISTAT)) return;
        const int number = free_number(S, GKYTRN, NUMTRN, GSQTRN, [](int t) {
            int n = 0;
            float m[12];
            GTRNMX(t, n, m);
            return n;
        });
        ++K;
        TRNCMB(PLACE, matrix, placed);
        NEWTRN(number, placed, copy, ISTAT);
        if (ISTAT != 0) {
            if (ISTAT < 0) IERR = kCopyTransformationFailed;
            return;
        }
        transformation_memory.pairs.emplace(ITRSRC, copy);
        created.transformations.push_back(copy);
    }
    if (!select(IDST, ISTAT)) return;
    PNODIP(NODDST, 0, kTransformationItem, copy);
}

// COPSCT once the element's cross-section SECTION (not NONE) is known.
void copy_section(int ISRC, int IDST, int SECTION, int IELCPY, int& K, int& IERR, int& ISTAT) {
    int copy = section_memory.find(SECTION);
    if (copy == NONE()) {
        if (!select(ISRC, ISTAT)) return;
        int S = 0, kind = 0, integer = 0, count = kSectionRoom;
        float reals[kSectionRoom];
        GSCTP(SECTION, S, kind, integer, reals, count);
        if (count >= kSectionRoom) {
            IERR = kCopySectionTooLarge;
            return;
        }
        if (!select(IDST, ISTAT)) return;
        const int number = free_number(S, GKYSCT, NUMSCT, GSQSCT, section_number);
        ++K;
        NEWSCT(number, kind, integer, reals, count, copy, ISTAT);
        if (ISTAT != 0) {
            if (ISTAT < 0) IERR = kCopySectionFailed;
            return;
        }
        section_memory.pairs.emplace(SECTION, copy);
        created.sections.push_back(copy);
    }
    if (!select(IDST, ISTAT)) return;
    PELIP(IELCPY, 1, kSectionItem, copy);
}

// COPMAT once the element's material MATERIAL (not NONE) is known.
void copy_material(int ISRC, int IDST, int MATERIAL, int IELCPY, int& IERR, int& ISTAT) {
    int copy = material_memory.find(MATERIAL);
    if (copy == NONE()) {
        if (!select(ISRC, ISTAT)) return;
        int S = 0, kind = 0, count = kMaterialRoom;
        std::vector<float> reals(kMaterialRoom);
        GMATP(MATERIAL, S, kind, reals, count);
        if (count >= kMaterialRoom) {
            IERR = kCopyMaterialTooLarge;
            return;
        }
        if (!select(IDST, ISTAT)) return;
        if (S != 0) GKYMAT(S, copy);
        if (copy == NONE()) {
            NEWMAT(S, kind, reals, count, copy, ISTAT);
            if (ISTAT != 0) {
                if (ISTAT < 0) IERR = kCopyMaterialFailed;
                return;
            }
            created.materials.push_back(copy);
        }
        material_memory.pairs.emplace(MATERIAL, copy);
    }
    if (!select(IDST, ISTAT)) return;
    PELIP(IELCPY, 0, kMaterialItem, copy);
}

// CPNLOD with the source current: the destination is made current only for
// a node that has loads.
void copy_node_loads(int ISRC, int IDST, int NODSRC, int NODDST, int& ISTAT) {
    for (const int item : {52, 53}) {
        const int kind = item - 50;
        if (!select(ISRC, ISTAT)) return;
        int head = NONE();
        GNODIP(NODSRC, 0, item, head);
        while (head != NONE()) {
            int record = NONE();
            GIPLDF(head, record);
            while (record != NONE()) {
                int loadcase = NONE(), number = 0;
                GLODIP(record, kLoadCaseItem, loadcase);
                GLCADT(loadcase, kLoadCaseNumber, number);
                int index[kNodeLoadIndex] = {};
                GLODIX(record, kNodeLoadIndex, index);
                int integers[kLoadIntegers] = {};
                float reals[kLoadReals] = {};
                int ni = kLoadIntegers, nr = kLoadReals;
                GLODAR(record, ni, integers, nr, reals);
                ni = std::min(ni, kLoadIntegers);
                nr = std::min(nr, kLoadReals);
                int next = NONE();
                GLDLNK(record, next);
                if (!select(IDST, ISTAT)) return;
                int copy = NONE();
                NEWLOD(number, kind, NODDST, kNodeLoadIndex, index, ni, nr, copy, ISTAT);
                if (ISTAT != 0) return;
                created.loads.push_back(copy);
                PLODAR(copy, ni, integers, nr, reals);
                if (!select(ISRC, ISTAT)) return;
                record = next;
            }
            GLHDIP(head, kNextHeadOfTarget, head);
        }
    }
}

}  // namespace

void COPNOD(int ISRC, int IDST, int ITAGPS, float TOL, int ICPITM, int IELIM, int& NNEW, int& NNEWSU,
            int& NMISM, int& IERR, int& ISTAT) {
    forget_current();
    created = SourceCopies{};
    created.destination = IDST;
    transformation_memory.clear();
    NNEW = 0;
    NNEWSU = 0;
    NMISM = 0;
    IERR = 0;
    ISTAT = 0;
    float place[12];
    placement(ISRC, IDST, place);
    int k = 0;
    // The destination's super nodes, filed when the first super node of the source looks for one.
    SuperNodeIndex supers;
    bool filed = false;
    // New nodes are numbered upward from the node count plus one; numbers
    // found taken stay taken during the call, so the search goes on above the
    // last number given.
    int last_number = 0;
    if (!select(ISRC, ISTAT)) return;
    int node = NONE();
    GFSNOD(node);
    while (node != NONE()) {
        int next = NONE();
        GNXNOD(node, next);
        int move_class = 0;
        GNODTG(node, ITAGPS, move_class);
        if (move_class != 0) {
            float xyz[4], at[3];
            GNODXZ(node, std::span<float>(xyz, 3));
            xyz[3] = 1.0f;
            MATMUL(place, xyz, at, 3, 4, 1);
            int super = 0, number = 0, record = NONE(), link = NONE(), transformation = NONE();
            int codes[6];
            GNODSP(node, super, codes, number, record, link);
            GNODIP(node, 0, kTransformationItem, transformation);
            if (!select(IDST, ISTAT)) return;
            int copy = NONE();
            if (super != 0) {
                if (!filed) {
                    supers.build(TOL);
                    filed = true;
                }
                copy = supers.find(at);
            }
            const bool counterpart = copy != NONE();
            if (copy == NONE()) {
                int count = 0, identifications = 0;
                NUMNOD(count, identifications);
                int n = std::max(count + 1, last_number + 1);
                for (;;) {
                    const int ident[3] = {0, 0, n};
                    NEWNOD(ident, at, copy, ISTAT);
                    if (ISTAT != kNodeNumberInUse) break;
                    ++n;
                }
                if (ISTAT != 0) return;
                last_number = n;
                created.nodes.push_back(copy);
                ++NNEW;
                int made[6];
                bool made_super = false;
                for (int d = 0; d < 6; ++d) {
                    if (codes[d] == kAbsentCode) {
                        made[d] = kAbsentCode;
                    } else if (move_class == 1 || codes[d] >= kSuperCode) {
                        made[d] = kSuperCode;
                        made_super = true;
                    } else {
                        made[d] = codes[d] == kFixedCode ? kFixedCode : 0;
                    }
                }
                if (made_super) {
                    ++NNEWSU;
                    if (filed) supers.add(copy, at);
                }
                int boundary = NONE();
                NEWBND(0, made, NONE(), boundary, ISTAT);
                if (ISTAT != 0) return;
                PNODIP(copy, 0, kBoundaryItem, boundary);
            } else {
                int csuper = 0, cnumber = 0, crecord = NONE(), clink = NONE();
                int ccodes[6];
                GNODSP(copy, csuper, ccodes, cnumber, crecord, clink);
                const auto existing = [](const int* c, int first) {
                    int n = 0;
                    for (int d = first; d < first + 3; ++d) n += c[d] != kAbsentCode ? 1 : 0;
                    return n;
                };
                if (existing(codes, 0) != existing(ccodes, 0) || existing(codes, 3) != existing(ccodes, 3)) ++NMISM;
                SourceCopies::Rewrite before{crecord, cnumber, {}, clink};
                std::copy(ccodes, ccodes + 6, before.codes);
                bool changed = false;
                for (int d = 0; d < 6; ++d) {
                    if (ccodes[d] <= 3 && codes[d] == kFixedCode && ccodes[d] != kFixedCode) {
                        ccodes[d] = kFixedCode;
                        changed = true;
                    }
                }
                // A counterpart is a super node, so it has its record.
                if (changed) {
                    created.rewrites.push_back(before);
                    PBNDDT(crecord, cnumber, ccodes, clink, ISTAT);
                    if (ISTAT != 0) return;
                }
            }
            if (counterpart && (transformation != NONE() || (IELIM != 0 && move_class == 3))) {
                // What a failed move must give the counterpart back.
                SourceCopies::Counterpart before{copy, NONE(), 0};
                GNODIP(copy, 0, kTransformationItem, before.transformation);
                GNODTG(copy, kEliminationTag, before.tag);
                created.counterparts.push_back(before);
            }
            if (transformation != NONE()) {
                copy_transformation(ISRC, IDST, place, transformation, copy, k, IERR, ISTAT);
                if (IERR != 0 || ISTAT != 0) return;
                if (!select(IDST, ISTAT)) return;
            }
            if (IELIM != 0 && move_class == 3) PNODTG(copy, kEliminationTag, 3);
            if (!select(ISRC, ISTAT)) return;
            PNODIP(node, 0, ICPITM, copy);
            copy_node_loads(ISRC, IDST, node, copy, ISTAT);
            if (ISTAT != 0) return;
            if (!select(ISRC, ISTAT)) return;
        }
        node = next;
    }
}

void COPELM(int ISRC, int IDST, int ITAGPS, int NCPITM, int ECPITM, int& NCOPY, int& IERR, int& ISTAT) {
    forget_current();
    NCOPY = 0;
    IERR = 0;
    ISTAT = 0;
    int k = 0;
    section_memory.clear();
    material_memory.clear();
    // Copies are numbered upward from the element count plus one, as new nodes are.
    int last_number = 0;
    std::vector<int> nodes;
    if (!select(ISRC, ISTAT)) return;
    int element = NONE();
    GFSELM(element);
    while (element != NONE()) {
        int next = NONE();
        GNXELM(element, next);
        int tag = 0;
        GELTG(element, ITAGPS, tag);
        if (tag != 0) {
            int count = 0, type = 0, section = NONE(), material = NONE();
            GELIDT(element, kElementNodeCount, count);
            GELIDT(element, kElementType, type);
            nodes.assign(static_cast<std::size_t>(std::max(count, 0)), NONE());
            GELBIP(element, count, nodes, count);
            for (int& n : nodes) {
                int copy = NONE();
                GNODIP(n, 0, NCPITM, copy);
                n = copy;
            }
            GELIP(element, 1, kSectionItem, section);
            GELIP(element, 0, kMaterialItem, material);
            if (!select(IDST, ISTAT)) return;
            int elements = 0;
            NUMELM(elements);
            int n = std::max(elements + 1, last_number + 1);
            int copy = NONE();
            for (;;) {
                NEWELB(type, n, 1, nodes, count, copy, ISTAT);
                if (ISTAT != kElementNumberInUse) break;
                ++n;
            }
            if (ISTAT != 0) return;
            last_number = n;
            created.elements.push_back(copy);
            ++NCOPY;
            if (section != NONE()) {
                copy_section(ISRC, IDST, section, copy, k, IERR, ISTAT);
                if (IERR != 0 || ISTAT != 0) return;
            }
            if (material != NONE()) {
                copy_material(ISRC, IDST, material, copy, IERR, ISTAT);
                if (IERR != 0 || ISTAT != 0) return;
            }
            if (!select(ISRC, ISTAT)) return;
            PELIP(element, 0, ECPITM, copy);
            int out = 0;
            CPLELM(ISRC, IDST, element, copy, out, ISTAT);
            forget_current();
            if (ISTAT != 0) return;
            if (!select(ISRC, ISTAT)) return;
        }
        element = next;
    }
}

void COPNTR(int ISRC, int IDST, std::span<const float> PLACE, int ITRSRC, int /*NCPITM*/, int /*NODSRC*/,
            int NODDST, int& K, int& IERR, int& ISTAT) {
    forget_current();
    IERR = 0;
    ISTAT = 0;
    if (K == 0) transformation_memory.clear();
    copy_transformation(ISRC, IDST, PLACE, ITRSRC, NODDST, K, IERR, ISTAT);
}

void COPSCT(int ISRC, int IDST, int /*ITAGPS*/, int /*ECPITM*/, int IELSRC, int IELCPY, int& K, int& IERR,
            int& ISTAT) {
    forget_current();
    IERR = 0;
    if (K == 0) section_memory.clear();
    if (!select(ISRC, ISTAT)) return;
    int section = NONE();
    GELIP(IELSRC, 1, kSectionItem, section);
    if (section == NONE()) return;
    copy_section(ISRC, IDST, section, IELCPY, K, IERR, ISTAT);
}

void COPMAT(int ISRC, int IDST, int IELSRC, int IELCPY, int& /*K*/, int& IERR, int& ISTAT) {
    forget_current();
    IERR = 0;
    // Called alone, the material is looked up afresh: no pass is known.
    material_memory.clear();
    if (!select(ISRC, ISTAT)) return;
    int material = NONE();
    GELIP(IELSRC, 0, kMaterialItem, material);
    if (material == NONE()) return;
    copy_material(ISRC, IDST, material, IELCPY, IERR, ISTAT);
}

void CPNLOD(int ISRC, int IDST, int NODSRC, int NODDST, int& IERR, int& ISTAT) {
    forget_current();
    IERR = 0;
    copy_node_loads(ISRC, IDST, NODSRC, NODDST, ISTAT);
}

// --- Undoing one source's copies --------------------------------------------------------------

const SourceCopies& copies_of_source() { return created; }

void remove_source_copies(int& STATUS) {
    forget_current();
    STATUS = 0;
    SourceCopies gone = std::move(created);
    created = SourceCopies{};
    section_memory.clear();
    transformation_memory.clear();
    material_memory.clear();
    if (gone.destination == 0) return;
    if (!select(gone.destination, STATUS)) return;
    // Elements first (their loads go with them), then the node loads and the nodes they used.
    for (auto e = gone.elements.rbegin(); e != gone.elements.rend(); ++e) {
        int status = 0;
        DELEL(*e, status);
    }
    for (auto l = gone.loads.rbegin(); l != gone.loads.rend(); ++l) DELLOD(*l);
    for (auto n = gone.nodes.rbegin(); n != gone.nodes.rend(); ++n) {
        int status = 0;
        DELNOD(*n, status);
        if (status == kNodeUsedByElements) {
            STATUS = status;
            return;
        }
    }
    for (auto r = gone.rewrites.rbegin(); r != gone.rewrites.rend(); ++r) {
        PBNDDT(r->record, r->number, r->codes, r->link, STATUS);
        if (STATUS != 0) return;
    }
    for (auto c = gone.counterparts.rbegin(); c != gone.counterparts.rend(); ++c) {
        PNODIP(c->node, 0, kTransformationItem, c->transformation);
        PNODTG(c->node, kEliminationTag, c->tag);
    }
    for (const int t : gone.transformations) DELTRN(t);
    for (const int s : gone.sections) DELSCT(s);
    for (int m : gone.materials) DELMCH(m);
}

void reset_superelement_copy() {
    created = SourceCopies{};
    transformation_memory.clear();
    section_memory.clear();
    material_memory.clear();
    forget_current();
}

}  // namespace vantel
