// The topology object: creation, opening and closing, the box chain, the
// running counters of the object being built, and the accessors of the node
// table, the boundary coordinates and the header fields.
#include "mesh/surfaces/topology_object.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/commands/mesh_coordinates.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/virtual_array_words.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
constexpr int kFirstBoxArrayWords = 500;

struct TopologyState {
    int nodes = 0;
    int vertices = 0;
    int type = 0;
};

TopologyState counters;

// The highest node number of the node table: the solid bound when set.
int node_bound(int IBUF) {
    const int bound = tpo_word(IBUF, kTpoNodeBound);
    return bound != 0 ? bound : tpo_word(IBUF, kTpoNodes);
}

// The highest boundary node number of the boundary coordinates.
int boundary_bound(int IBUF) {
    return tpo_word(IBUF, kTpoDimension) == 2 ? tpo_word(IBUF, kTpoBoundaryNodes) : tpo_word(IBUF, kTpoNodeBound);
}

void check_boundary_access(int IBUF, int I, const char* routine) {
    if (tpo_word(IBUF, kTpoInitialised) != 1) stop_with_message("TPO BOUNDARY COORDINATES NOT INITIALIZED", routine);
    if (I < 1 || I > boundary_bound(IBUF)) stop_with_message("ILLEGAL TPO BOUNDARY NODE NUMBER", routine);
}

// Releases the array of slot word SLOT_WORD into reference word REF_WORD.
int release_into(int IBUF, int slot_word, int ref_word) {
    int ptr = NONE(), status = 0;
    RELARR(ptr, tpo_word(IBUF, slot_word), status);
    if (status != 0) return status;
    put_tpo_word(IBUF, ref_word, ptr);
    return 0;
}

int fix_into(int IBUF, int ref_word, int slot_word) {
    int slot = 0, status = 0;
    FIXARR(kArrayType, tpo_word(IBUF, ref_word), slot, status);
    if (status == 0) put_tpo_word(IBUF, slot_word, slot);
    return status;
}

}  // namespace

// The node table and the boundary coordinates of an open object, held in
// memory from its opening to its closing: the loops over cells read them once
// per cell node and write a node pointer per new node, and every access
// through the virtual array would walk its tree (switching databases)
// whenever the index leaves the leaf last reached. Writes go to memory alone
// and mark a range; the closing writes that range back into the arrays, so
// that closed they hold what the one-at-a-time writes would have left there.
// An index outside what was read goes to the array at once.
struct HeldTopologyArrays {
    // A range of 1-based indices written since the last write-back; empty when first > last.
    struct Changed {
        int first = 1;
        int last = 0;
        void mark(int index) {
            if (first > last) {
                first = last = index;
                return;
            }
            first = std::min(first, index);
            last = std::max(last, index);
        }
    };

    int handle = 0;
    int record = 0;
    int openings = 0;
    std::int64_t database = 0;  // the database current at the opening, where the arrays live
    std::vector<int> nodes;        // node table entries 1..size
    std::vector<int> coordinates;  // boundary-coordinate entries 1..size, reals by their bits
    Changed changed_nodes;
    Changed changed_coordinates;
};

namespace {

std::vector<std::unique_ptr<HeldTopologyArrays>> open_arrays;

HeldTopologyArrays* arrays_of(int IBUF) {
    for (const auto& o : open_arrays)
        if (o->handle == IBUF) return o.get();
    return nullptr;
}

std::size_t coordinate_count(int IBUF) {
    const int per_node = tpo_word(IBUF, kTpoDimension) == 2 ? tpo_word(IBUF, kTpoCoordsPerNode) : 3;
    return static_cast<std::size_t>(std::max(0, per_node * boundary_bound(IBUF)));
}

// Reads the arrays of the open object IBUF (fixed in their slots) into O.
void read_arrays(int IBUF, HeldTopologyArrays& o) {
    o.nodes.clear();
    o.coordinates.clear();
    o.changed_nodes = {};
    o.changed_coordinates = {};
    o.database = database_identity();
    if (tpo_word(IBUF, kTpoInitialised) == 0) return;
    const int n = std::max(0, node_bound(IBUF));
    o.nodes.assign(static_cast<std::size_t>(n), NONE());
    // Only arrays whose every leaf exists are held: a write into a missing
    // leaf makes records, and those must be made when the write is made.
    int status = 0;
    if (n > 0 && !get_array_words(tpo_word(IBUF, kTpoNodeTableSlot), 1, o.nodes, n, NONE(), status)) o.nodes.clear();
    if (status != 0) o.nodes.clear();
    const int count = static_cast<int>(coordinate_count(IBUF));
    o.coordinates.assign(static_cast<std::size_t>(count), 0);
    if (count > 0 && !get_array_words(tpo_word(IBUF, kTpoCoordinatesSlot), 1, o.coordinates, count, 0, status))
        o.coordinates.clear();
    if (status != 0) o.coordinates.clear();
}

// Writes the changed ranges of O back into the arrays of the open object IBUF.
int write_back(int IBUF, HeldTopologyArrays& o) {
    const auto put = [&](int slot_word, const std::vector<int>& words, HeldTopologyArrays::Changed& changed,
                         int fill) {
        if (changed.first > changed.last) return 0;
        // The arrays live in the database that was current at the opening;
        // a walk of their trees in another one would reach other records.
        if (database_identity() != o.database) SYSERR("CLSTPO");
        int status = 0;
        put_array_words(tpo_word(IBUF, slot_word), changed.first,
                        std::span<const int>(words).subspan(static_cast<std::size_t>(changed.first - 1)),
                        changed.last - changed.first + 1, fill, status);
        if (status == 0) changed = {};
        return status;
    };
    const int status = put(kTpoNodeTableSlot, o.nodes, o.changed_nodes, NONE());
    if (status != 0) return status;
    return put(kTpoCoordinatesSlot, o.coordinates, o.changed_coordinates, 0);
}

float coordinate(int IBUF, int slot, int index) {
    if (const HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr && index <= static_cast<int>(o->coordinates.size()))
        return std::bit_cast<float>(o->coordinates[static_cast<std::size_t>(index - 1)]);
    float value = 0.0f;
    GERARR(slot, index, value);
    return value;
}

void put_coordinate(int IBUF, int slot, int index, float value, int& ISTAT) {
    if (HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr && index <= static_cast<int>(o->coordinates.size())) {
        o->coordinates[static_cast<std::size_t>(index - 1)] = std::bit_cast<int>(value);
        o->changed_coordinates.mark(index);
        ISTAT = 0;
        return;
    }
    PURARR(slot, index, value, ISTAT);
}

}  // namespace

// --- Running counters ------------------------------------------------------------------------------

void topology_counters(int& NODES, int& VERTICES, int& ITYPE) {
    NODES = counters.nodes;
    VERTICES = counters.vertices;
    ITYPE = counters.type;
}

void set_topology_counters(int NODES, int VERTICES, int ITYPE) { counters = {NODES, VERTICES, ITYPE}; }

void reset_topology_objects() {
    counters = TopologyState{};
    open_arrays.clear();
}

// --- Creating, opening and closing -----------------------------------------------------------------

void NEWTPO(int ITYPE, int NDIM, int NSTART, int IBASE, int NLAYER, int& ITPO, int& ISTAT) {
    if (ITYPE < 1 || ITYPE > 4) stop_with_message("ILLEGAL TOPOLOGY ELEMENT TYPE", "NEWTPO");
    if (NDIM != 2 && NDIM != 3) stop_with_message("ILLEGAL TOPOLOGY DIMENSION", "NEWTPO");
    if (NDIM == 3 && NLAYER < 1) stop_with_message("ILLEGAL THICKNESS OF SOLID TOPOLOGY", "NEWTPO");

    const int type = topology_object_type();
    const int length = topology_object_length();
    if (NDIM == 2) counters = {NSTART, 0, ITYPE};
    ITPO = NEWDAT(type, length, ISTAT);
    if (ITPO == NONE()) return;
    int a = 0, len = 0;
    BUFDAT(type, ITPO, a, len);
    FIXBUF(a, len);
    for (const int k : {kTpoNodeTable, kTpoQuarterPoints, kTpoCoordinates}) put_tpo_word(a, k, NONE());
    put_tpo_word(a, kTpoMultiplier, 1);
    put_tpo_word(a, kTpoDimension, NDIM);
    put_tpo_word(a, kTpoElementType, ITYPE);
    if (NDIM == 2) {
        put_tpo_word(a, kTpoRowFactor, 5);
        put_tpo_word(a, kTpoBoxes, NONE());
        put_tpo_word(a, kTpoFirstBox, 1);
        put_tpo_word(a, kTpoFreeBox, 1);
        RELBUF(a, len);
        return;
    }

    int base = 0;
    OPNTPO(IBASE, base, ISTAT);
    if (ISTAT != 0) {
        RELBUF(a, len);
        return;
    }
    const int L = NLAYER;
    const int b = tpo_word(base, kTpoBoundaryNodes);
    const int v = tpo_word(base, kTpoVertices);
    int m = tpo_word(base, kTpoNodes) / tpo_word(base, kTpoMultiplier);
    if (ITYPE == 4 && tpo_word(base, kTpoElementType) != 3) m += tpo_word(base, kTpoElements);
    int x = 0, y = 0, c = 0, d = 0;
    if (ITYPE == 4) {
        x = y = m;
        c = d = b;
    } else if (ITYPE != 1) {
        x = b / 2 + v;
        y = m;
        c = b / 2;
        d = b;
    }
    put_tpo_word(a, kTpoClass, tpo_word(base, kTpoClass));
    put_tpo_word(a, kTpoElements, tpo_word(base, kTpoElements) * L);
    put_tpo_word(a, kTpoVertices, (L - 1) * v);
    put_tpo_word(a, kTpoNodes, (L + 1) * m + L * x);
    put_tpo_word(a, kTpoRowFactor, 10);
    put_tpo_word(a, kTpoCoordsPerNode, 3);
    put_tpo_word(a, kTpoBoxes, tpo_word(base, kTpoBoxes));
    put_tpo_word(a, kTpoBoxCount, tpo_word(base, kTpoBoxCount));
    put_tpo_word(a, kTpoFirstBox, tpo_word(base, kTpoFirstBox));
    put_tpo_word(a, kTpoFreeBox, tpo_word(base, kTpoFreeBox));
    put_tpo_word(a, kTpoBoundaryNodes, (L - 1) * b + 2 * m + L * c);
    put_tpo_word(a, kTpoLayers, L);
    put_tpo_word(a, kTpoNodeBound, (L + 1) * m + L * y);
    put_tpo_word(a, kTpoBoundaryBound, (L - 1) * b + 2 * m + L * d);
    put_tpo_word(a, kTpoLayerNodes, m);
    put_tpo_word(a, kTpoLayerVertices, v);
    RELBUF(a, len);
    CLSTPO(IBASE, base, ISTAT);
}

void OPNTPO(int ITPO, int& IBUF, int& ISTAT) {
    ISTAT = 0;
    int len = 0;
    BUFDAT(topology_object_type(), ITPO, IBUF, len);
    FIXBUF(IBUF, len);
    // Opened again while open: the arrays are read afresh below, so what
    // memory holds for them goes back first.
    if (HeldTopologyArrays* o = arrays_of(IBUF);
        o != nullptr && o->record == ITPO && o->database == database_identity() && o->openings > 0) {
        ISTAT = write_back(IBUF, *o);
        if (ISTAT != 0) return;
    }
    if (tpo_word(IBUF, kTpoBoxes) == NONE()) {
        int boxes = NONE();
        NWNARR(kArrayType, boxes, kFirstBoxArrayWords, 0, ISTAT);
        if (ISTAT != 0) return;
        put_tpo_word(IBUF, kTpoBoxes, boxes);
    }
    ISTAT = fix_into(IBUF, kTpoBoxes, kTpoBoxesSlot);
    if (ISTAT != 0) return;
    if (tpo_word(IBUF, kTpoInitialised) != 0) {
        ISTAT = fix_into(IBUF, kTpoNodeTable, kTpoNodeTableSlot);
        if (ISTAT != 0) return;
        ISTAT = fix_into(IBUF, kTpoCoordinates, kTpoCoordinatesSlot);
        if (ISTAT != 0) return;
    }
    if (tpo_word(IBUF, kTpoQuarterPoints) != NONE()) ISTAT = fix_into(IBUF, kTpoQuarterPoints, kTpoQuarterPointsSlot);
    if (ISTAT != 0) return;
    HeldTopologyArrays* o = arrays_of(IBUF);
    if (o != nullptr && (o->record != ITPO || o->database != database_identity())) {
        // What a record no longer open (or of another model) left at this pool address.
        std::erase_if(open_arrays, [o](const auto& a) { return a.get() == o; });
        o = nullptr;
    }
    if (o == nullptr) {
        o = open_arrays.emplace_back(std::make_unique<HeldTopologyArrays>()).get();
        o->handle = IBUF;
        o->record = ITPO;
    }
    ++o->openings;
    read_arrays(IBUF, *o);
}

void CLSTPO(int /*ITPO*/, int IBUF, int& ISTAT) {
    if (HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr) {
        ISTAT = write_back(IBUF, *o);
        // The copy ends with its last opening, whatever the closing meets.
        if (--o->openings <= 0) std::erase_if(open_arrays, [o](const auto& a) { return a.get() == o; });
        if (ISTAT != 0) return;
    }
    ISTAT = release_into(IBUF, kTpoBoxesSlot, kTpoBoxes);
    if (ISTAT != 0) return;
    if (tpo_word(IBUF, kTpoInitialised) != 0) {
        ISTAT = release_into(IBUF, kTpoNodeTableSlot, kTpoNodeTable);
        if (ISTAT != 0) return;
        ISTAT = release_into(IBUF, kTpoCoordinatesSlot, kTpoCoordinates);
        if (ISTAT != 0) return;
    }
    if (tpo_word(IBUF, kTpoQuarterPoints) != NONE()) {
        ISTAT = release_into(IBUF, kTpoQuarterPointsSlot, kTpoQuarterPoints);
        if (ISTAT != 0) return;
    }
    RELBUF(IBUF, topology_object_length());
}

void NWBTPO(int IBUF, int& IBOX, int& IPOS, int KIND, int& ISTAT) {
    ISTAT = 0;
    const int slot = tpo_word(IBUF, kTpoBoxesSlot);
    const int count = tpo_word(IBUF, kTpoBoxCount);
    IBOX = count + 1;
    IPOS = tpo_word(IBUF, kTpoFreeBox);
    if (count == 0) {
        put_tpo_word(IBUF, kTpoFirstBox, IPOS);
    } else {
        // The chain's last box points on to the new one.
        int last = tpo_word(IBUF, kTpoFirstBox);
        for (int next = 0;; last = next) {
            GEIARR(slot, last, next);
            if (next == 0) break;
        }
        PUIARR(slot, last, IPOS, ISTAT);
        if (ISTAT != 0) return;
    }
    const std::array<int, 4> header{0, IBOX, 0, KIND};
    for (int k = 0; k < 4; ++k) {
        if (k == 2) continue;  // the payload writer sets the payload position
        PUIARR(slot, IPOS + k, header[static_cast<std::size_t>(k)], ISTAT);
        if (ISTAT != 0) return;
    }
    put_tpo_word(IBUF, kTpoBoxCount, IBOX);
    put_tpo_word(IBUF, kTpoFreeBox, IPOS + kBoxHeaderWords);
}

// --- Counts and fields ------------------------------------------------------------------------------

void GNNTPO(int IBUF, int& NNODES, int& MULT) {
    NNODES = tpo_word(IBUF, kTpoNodes);
    MULT = tpo_word(IBUF, kTpoMultiplier);
}

void GNMTPO(int IBUF, int& NELEM) { NELEM = tpo_word(IBUF, kTpoElements); }

void GELTPO(int IBUF, int& ITYPE) { ITYPE = tpo_word(IBUF, kTpoElementType); }

void GCNTPO(int IBUF, std::span<float> CENTRE) {
    for (int k = 0; k < 3; ++k) CENTRE[static_cast<std::size_t>(k)] = tpo_real(IBUF, kTpoCentre + k);
}

void PCNTPO(int IBUF, std::span<const float> CENTRE) {
    for (int k = 0; k < 3; ++k) put_tpo_real(IBUF, kTpoCentre + k, CENTRE[static_cast<std::size_t>(k)]);
}

void PMLTPO(int IBUF, float ELMIN) { put_tpo_real(IBUF, kTpoMinLength, ELMIN); }

void CPBTPO(int ITRG, int ISRC) {
    const int boxes = tpo_word(ISRC, kTpoBoxes);
    put_tpo_word(ITRG, kTpoBoxes, boxes);
    const int old_slot = tpo_word(ITRG, kTpoBoxesSlot);
    if (old_slot != 0) {
        // A failing release or fix ends the copy.
        int old = NONE(), status = 0;
        RELARR(old, old_slot, status);
        if (status != 0) return;
        int slot = 0;
        FIXARR(kArrayType, boxes, slot, status);
        if (status != 0) return;
        put_tpo_word(ITRG, kTpoBoxesSlot, slot);
    }
    for (const int k : {kTpoBoxCount, kTpoFirstBox, kTpoFreeBox}) put_tpo_word(ITRG, k, tpo_word(ISRC, k));
}

// --- Node table and boundary coordinates ----------------------------------------------------------------

void IBCTPO(int IBUF, int NCOORD, int NBND, int& ISTAT) {
    // New arrays replace the object's: what memory holds goes to the old ones first.
    if (HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr) {
        ISTAT = write_back(IBUF, *o);
        if (ISTAT != 0) return;
    }
    const bool surface = tpo_word(IBUF, kTpoDimension) == 2;
    const int n = surface ? tpo_word(IBUF, kTpoNodes) : tpo_word(IBUF, kTpoNodeBound);
    const int reals = surface ? NCOORD * NBND + 1 : 3 * n + 1;
    int table = NONE(), coordinates = NONE(), slot = 0;
    NWIARR(kArrayType, table, n + 1, NONE(), ISTAT);
    if (ISTAT != 0) return;
    NWRARR(kArrayType, coordinates, reals, 0.0f, ISTAT);
    if (ISTAT != 0) return;
    FIXARR(kArrayType, table, slot, ISTAT);
    if (ISTAT != 0) return;
    put_tpo_word(IBUF, kTpoNodeTable, table);
    put_tpo_word(IBUF, kTpoNodeTableSlot, slot);
    FIXARR(kArrayType, coordinates, slot, ISTAT);
    if (ISTAT != 0) return;
    put_tpo_word(IBUF, kTpoCoordinates, coordinates);
    put_tpo_word(IBUF, kTpoCoordinatesSlot, slot);
    if (surface) {
        put_tpo_word(IBUF, kTpoCoordsPerNode, NCOORD);
        put_tpo_word(IBUF, kTpoBoundaryNodes, NBND);
    }
    put_tpo_real(IBUF, kTpoMinLength, -1.0f);
    put_tpo_word(IBUF, kTpoInitialised, 1);
    if (HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr) read_arrays(IBUF, *o);
}

void GNOTPO(int IBUF, int I, int& NODE) {
    if (tpo_word(IBUF, kTpoInitialised) != 1) stop_with_message("TPO BOUNDARY COORDINATES NOT INITIALIZED", "GNOTPO");
    if (I < 1 || I > node_bound(IBUF)) stop_with_message("ILLEGAL TPO NODE NUMBER", "GNOTPO");
    if (const HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr && I <= static_cast<int>(o->nodes.size())) {
        NODE = o->nodes[static_cast<std::size_t>(I - 1)];
        return;
    }
    GEPARR(tpo_word(IBUF, kTpoNodeTableSlot), I, NODE);
}

void PNOTPO(int IBUF, int I, int NODE, int& ISTAT) {
    const char* fault = nullptr;
    if (tpo_word(IBUF, kTpoInitialised) != 1) fault = "TPO BOUNDARY COORDINATES NOT INITIALIZED";
    else if (I < 1 || I > node_bound(IBUF)) fault = "ILLEGAL TPO NODE NUMBER";
    if (fault != nullptr) {
        MSGPUT(fault);
        MSGUSE(2);
        ISTAT = 1;
        return;
    }
    if (HeldTopologyArrays* o = arrays_of(IBUF); o != nullptr && I <= static_cast<int>(o->nodes.size())) {
        o->nodes[static_cast<std::size_t>(I - 1)] = NODE;
        o->changed_nodes.mark(I);
        ISTAT = 0;
        return;
    }
    PUPARR(tpo_word(IBUF, kTpoNodeTableSlot), I, NODE, ISTAT);
}

void GBCTPO(int IBUF, int I, std::span<float> XYZ) {
    check_boundary_access(IBUF, I, "GBCTPO");
    const int c = tpo_word(IBUF, kTpoCoordsPerNode);
    const int slot = tpo_word(IBUF, kTpoCoordinatesSlot);
    const int at = (I - 1) * c;
    XYZ[0] = coordinate(IBUF, slot, at + 1);
    XYZ[1] = coordinate(IBUF, slot, at + 2);
    XYZ[2] = c == 3 ? coordinate(IBUF, slot, at + 3) : 0.0f;
}

void PBCTPO(int IBUF, int I, std::span<const float> XYZ, int& ISTAT) {
    check_boundary_access(IBUF, I, "PBCTPO");
    const int c = tpo_word(IBUF, kTpoCoordsPerNode);
    const int slot = tpo_word(IBUF, kTpoCoordinatesSlot);
    const int at = (I - 1) * c;
    put_coordinate(IBUF, slot, at + 1, XYZ[0], ISTAT);
    put_coordinate(IBUF, slot, at + 2, XYZ[1], ISTAT);
    if (c == 3) put_coordinate(IBUF, slot, at + 3, XYZ[2], ISTAT);
}

void GNQTPO(int IBUF, int I, int& FLAG) {
    if (tpo_word(IBUF, kTpoInitialised) != 1) stop_with_message("TPO BOUNDARY COORDINATES NOT INITIALIZED", "GNQTPO");
    if (I < 1 || I > node_bound(IBUF)) stop_with_message("ILLEGAL TPO NODE NUMBER", "GNQTPO");
    FLAG = 0;
    if (tpo_word(IBUF, kTpoQuarterPoints) == NONE()) return;
    int v = 0;
    GEIARR(tpo_word(IBUF, kTpoQuarterPointsSlot), I, v);
    FLAG = v == 1 ? 1 : 0;
}

// --- The view of the loops over cells ----------------------------------------------------------------------

TopologyView::TopologyView(int IBUF)
    : handle_(IBUF),
      held_(arrays_of(IBUF)),
      initialised_(tpo_word(IBUF, kTpoInitialised) == 1),
      quarter_points_(tpo_word(IBUF, kTpoQuarterPoints) != NONE()),
      node_bound_(node_bound(IBUF)),
      boundary_bound_(boundary_bound(IBUF)),
      per_node_(tpo_word(IBUF, kTpoCoordsPerNode)) {
    if (initialised_ && held_ != nullptr) nodes_ = &held_->nodes;
}

int TopologyView::node_from_object(int I) const {
    int node = NONE();
    GNOTPO(handle_, I, node);
    return node;
}

void TopologyView::put_node(int I, int NODE, int& ISTAT) {
    if (!initialised_ || I < 1 || I > node_bound_ || held_ == nullptr || I > static_cast<int>(held_->nodes.size())) {
        PNOTPO(handle_, I, NODE, ISTAT);
        return;
    }
    held_->nodes[static_cast<std::size_t>(I - 1)] = NODE;
    held_->changed_nodes.mark(I);
    ISTAT = 0;
}

void TopologyView::boundary(int I, std::span<float> XYZ) const {
    const auto at = static_cast<std::size_t>((I - 1) * per_node_);
    if (!initialised_ || I < 1 || I > boundary_bound_ || held_ == nullptr ||
        at + static_cast<std::size_t>(per_node_) > held_->coordinates.size() || (per_node_ != 2 && per_node_ != 3)) {
        GBCTPO(handle_, I, XYZ);
        return;
    }
    const std::vector<int>& c = held_->coordinates;
    XYZ[0] = std::bit_cast<float>(c[at]);
    XYZ[1] = std::bit_cast<float>(c[at + 1]);
    XYZ[2] = per_node_ == 3 ? std::bit_cast<float>(c[at + 2]) : 0.0f;
}

int TopologyView::quarter_from_object(int I) const {
    int flag = 0;
    GNQTPO(handle_, I, flag);
    return flag;
}

// --- Mesh coordinates -----------------------------------------------------------------------------------------

void PANREF(int IFLAG, std::span<const float> POINT) {
    if (IFLAG != 0) {
        set_angle_reference(POINT);
        return;
    }
    std::array<float, 3> mesh{};
    unreferenced_mesh_coordinates(POINT, mesh);
    set_angle_reference(mesh);
}

}  // namespace vantel
