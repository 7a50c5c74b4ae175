// The load walkers: the one way the load display, the load listings and the
// property code find the loads that one item carries in one load case and
// read or add up their values.
//
// The model database keeps the loads of the mesh under a load head per item
// (node, element) and load case; under the head each load record has a
// two-word index (mesh load kind, sequence number). A walker looks the head
// up, walks the records of its kind in sequence order, takes those that pass
// its filter and adds their values into small fixed-size result arrays:
//
//   ISEQ 0    every matching record, summed; INDEX = the number taken.
//   ISEQ r>0  the first matching record of sequence r or higher; INDEX = its
//             sequence number. A caller that steps through the records one
//             at a time calls with r = 1, 2, ... and stops at status -1.
//
// STATUS 0 when a record was taken, -1 when none was. Without a head (no
// such load case, item NONE, no loads there) the walker returns -1 at once,
// its outputs untouched; with a head the result arrays are cleared first.
// A record that names no side between 1 and 6 (a side code the element type
// refuses) or no edge between 1 and 24 is passed over as if absent, so that
// nothing is written outside the result arrays.
//
// Integer words of a mesh load record (from 1): 1 complex flag (the reals
// hold a real part, then an imaginary part), 2 load sub-kind, 5 edge number,
// 6 side code, 8 part-line (1) or whole-line (0) load.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "modeldb/load_reader.h"

namespace vantel {

// Sizes of the result arrays (single-precision reals, from index 0 here):
inline constexpr int kNodeSums = 12;        // force x, y, z, moment x, y, z, then the 6 imaginary parts
inline constexpr int kSides = 6;            // side counters, hydro signs and codes
inline constexpr int kSideNodes = 9;
inline constexpr int kSideValues = 108;     // side s, node k, part p (1 real, 2 imaginary): ((s-1)*9+(k-1))*2+p
inline constexpr int kSideVectors = 324;    // side s, node k: ((s-1)*9+(k-1))*6 + (real x,y,z, imaginary x,y,z)
inline constexpr int kEdges = 24;           // edge counters
inline constexpr int kEdgeNodes = 3;
inline constexpr int kEdgeVectors = 432;    // edge e, node k: ((e-1)*3+(k-1))*6 + (real x,y,z, imaginary x,y,z)
inline constexpr int kLoadInts = 7;         // the integer words a walker reads of a record
inline constexpr int kLoadReals = 99;       // the most reals a walker reads of a record

// --- Load heads ----------------------------------------------------------------------
// TARGET = the load target code of record type ITYPE: 10 node 2, 20 element
// 4, 120 point 10, 130 line 12, 140 surface 13, 150 body 14; any other type
// leaves TARGET as it was.
void LODTGT(int ITYPE, int& TARGET);
// HEAD the load head of item IP of record type ITYPE in load case number LC;
// NONE when the load case does not exist, IP is NONE, the type carries no
// loads or the item has no loads there.
void GITLOD(int LC, int ITYPE, int IP, int& HEAD);

// --- Node loads ----------------------------------------------------------------------
// Concentrated forces and moments of NODE (mesh load kind 3); the imaginary
// sums hold only the imaginary parts of complex records.
void NODCON(int LC, int NODE, int ISEQ, int IGNORE, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS,
            int& STATUS);

// --- Side loads of elements (kind 1; nothing for points and lines) -------------------
// Normal pressures (sub-kind 1): NSIDE per-side counts, VALUES per side node.
void ELMNPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideValues> VALUES, int& STATUS);
// Component pressures (sub-kind 2): vectors per side node.
void ELMCPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideVectors> VECTORS, int& STATUS);
// Hydro pressures (sub-kind 3): per side the sign of the first real (-1 or 1)
// and the side code; 0 for sides without.
void ELMHPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, std::span<int, kSides> SIGNS,
            std::span<int, kSides> CODES, int& STATUS);

// --- Temperatures (kind 5) -------------------------------------------------------------
// The words of the record taken are copied to INTS and REALS as stored (with
// ISEQ 0 the last record); nothing is cleared.
void ELMTMP(int LC, int ELEM, int IGNORE, int ISEQ, int IGNORE2, int& INDEX, std::span<int, kLoadInts> INTS,
            std::span<float, kLoadReals> REALS, int& STATUS);

// --- Line loads on edges (kind 4 on two-node beams, type 15; kind 2 on others) ----------
// Line loads: distributed loads (sub-kind 1) on two-node beams, every sub-kind
// but line moments (3) on other elements. On a beam the edge is 1 and the two
// position reals come before the vectors. INTS and REALS receive the words of
// every record read, taken or not, so they end holding the last one read.
void ELMLIN(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int IGNORE, std::span<int, kLoadInts> INTS,
            int IGNORE2, std::span<float, kLoadReals> REALS);
// Concentrated loads (sub-kind 2) the same way; INTS and REALS receive the
// words of the records taken only.
void ELMCBL(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int IGNORE, std::span<int, kLoadInts> INTS,
            int IGNORE2, std::span<float, kLoadReals> REALS);

// Line moments (kind 2, sub-kind 3) on the edges of an element other than a
// two-node beam, added up as ELMLIN adds line loads; a two-node beam takes none.
void ELMLMO(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS);

// --- Load positions along two-node beams (type 15; any other type is a program error) ----------
// A position state starts at -1.0 (a value below minus the machine epsilon
// stands before the first position). A walk: FNLLPL moves POS to the next
// concentrated-load position, in increasing order, each distinct distance
// once (FOUND 0 when there is none left); CINLIL sums the concentrated loads
// at POS (within the machine epsilon) into edge 1 of the edge arrays.
void FNLLPL(int LC, int ELEM, int ITYPE, int ISEQ, float& POS, int& FOUND);
void CINLIL(int LC, int ELEM, int ITYPE, int ISEQ, float POS, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS);
// Distributed loads cover the stretch from D1 (from the first end) to D2
// (from the second end). FNLL2L moves (D1, D2) to the next stretch: one that
// starts further from the first end and ends nearer the second end than the
// stretch last found; CINLI2 sums the distributed loads covering (D1, D2).
void FNLL2L(int LC, int ELEM, int ITYPE, int ISEQ, float& D1, float& D2, int& FOUND);
// The same walk for line moments on beams: none are kept as such, so it never finds a stretch.
void FNLM2L(int LC, int ELEM, int ITYPE, int ISEQ, float& D1, float& D2, int& FOUND);
void CINLI2(int LC, int ELEM, int ITYPE, int ISEQ, float D1, float D2, int& INDEX, int& ICMPLX,
            std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS);

// --- Values of one side or edge out of the result arrays (PART 1 real, 2 imaginary) ----------
// OUT(k) = the value of node k of side ISIDE, k = 1..N.
void XTRSDV(std::span<float> OUT, std::span<const float, kSideValues> VALUES, int N, int PART, int ISIDE);
// OUT(3k-2..3k) = the vector of node k of edge IEDGE, k = 1..N.
void XTRLDV(std::span<float> OUT, std::span<const float, kEdgeVectors> VECTORS, int N, int PART, int IEDGE);
// OUT(3k-2..3k) = the vector of node k of side ISIDE, k = 1..N.
void XTRCPV(std::span<float> OUT, std::span<const float, kSideVectors> VECTORS, int N, int PART, int ISIDE);

// --- Line-load classes of an element ----------------------------------------------------
// Whether ELEM carries part-line (IPART 1) and whole-line (IWHOLE 1) line
// loads in load case number LC. Without a load head: both 0, STATUS 0; with a
// head but no line-load record: STATUS -1.
void CNTELD(int ELEM, int LC, int& IPART, int& IWHOLE, int& STATUS);

// --- Walks over many items of one load case ---------------------------------------------
// The walkers above for many nodes and elements of one load case in a row (a
// listing's walk over a group of members): the load case looked up once, the
// records read through one LoadRecordReader, and the records of the item and
// load kind walked last kept for the next step of that walk (r + 1). Each
// walker above makes one for its call; a walker made for a walk over many
// items lives while the database current at its making stays current and
// the loads stay as they are. Each member gives what its walker gives.
class MeshLoadWalker {
public:
    explicit MeshLoadWalker(int LC);
    int load_case_number() const { return lc_; }
    // A number no other walker of the run has: a drawing that keeps what it
    // read of one group's items knows from it when the group changes.
    std::uint64_t serial() const { return serial_; }
    // As GITLOD(LC, ITYPE, IP, HEAD) for this load case.
    int head(int ITYPE, int IP);
    // FIRST is the first load head on element ELEM, read by the caller with
    // the element (kind 2): the head of ELEM is found from it without reading
    // the element again.
    void element_heads(int ELEM, int FIRST);
    // True when the records of the item and load kind a walker step just
    // walked end at sequence number INDEX: a step from INDEX + 1 takes none.
    bool ends_at(int INDEX) const { return INDEX >= static_cast<int>(walked_.size()); }

    void node_forces(int NODE, int ISEQ, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS, int& STATUS);
    // The prescribed motions of NODE of sub-kind SUB (mesh load kind 1): the
    // six real sums, then the six imaginary ones of complex records.
    void prescribed_motions(int NODE, int ISEQ, int SUB, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS,
                            int& STATUS);
    void normal_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
                          std::span<float, kSideValues> VALUES, int& STATUS);
    // The record a step of normal_pressures (ISEQ from 1) takes, seen where
    // the reader keeps it instead of added into cleared arrays: its side,
    // that side's node count and ICMPLX, and the values the arrays would
    // hold for the side (good until the walker's next step).
    struct SidePressure {
        int side = 0;     // 1 to kSides
        int nodes = 0;    // 1 to kSideNodes
        int complex = 0;  // ICMPLX
        const std::int32_t* reals = nullptr;
        int nr = 0;
        // VALUES(((side-1)*9+K)*2+PART) of normal_pressures: K the side node
        // (from 0), PART 0 real, 1 imaginary; 0 past the side's nodes.
        float value(int K, int PART) const {
            if (K < 0 || K >= nodes || PART < 0 || PART > complex) return 0.0F;
            const int at = PART * nodes + K;
            // Added to a cleared value, as the arrays take it (a stored -0 gives +0).
            return 0.0F + (at < nr ? std::bit_cast<float>(reals[at]) : 0.0F);
        }
        // value(K, PART) for every K of OUT (K from 0) in one pass.
        void values(int PART, std::span<float, kSideNodes> OUT) const {
            const bool part = PART >= 0 && PART <= complex;
            // The side nodes whose values the record holds; 0 for the others.
            const int held = part ? std::clamp(nr - PART * nodes, 0, nodes) : 0;
            const std::int32_t* from = reals + (held > 0 ? PART * nodes : 0);
            for (int k = 0; k < kSideNodes; ++k)
                OUT[static_cast<std::size_t>(k)] = 0.0F + (k < held ? std::bit_cast<float>(from[k]) : 0.0F);
        }
    };
    void normal_pressure(int ELEM, int ITYPE, int ISEQ, int& INDEX, SidePressure& LOAD, int& STATUS);
    // The real parts of normal_pressures(ELEM, ITYPE, 0, ...) summed where
    // the reader keeps the records, in one pass over them: SUMS((side-1)*9+K)
    // for side node K (from 0) of the sides set in LOADED (bit side - 1),
    // each cleared at its side's first record; a node past a record's values
    // adds 0. The same sums, the same bits; false (LOADED 0) where that walk
    // gives STATUS -1.
    bool normal_pressure_sums(int ELEM, int ITYPE, std::span<float, kSides * kSideNodes> SUMS, unsigned& LOADED);
    void component_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
                             std::span<float, kSideVectors> VECTORS, int& STATUS);
    void hydro_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, std::span<int, kSides> SIGNS,
                         std::span<int, kSides> CODES, int& STATUS);
    void temperatures(int ELEM, int ISEQ, int& INDEX, std::span<int, kLoadInts> INTS,
                      std::span<float, kLoadReals> REALS, int& STATUS);
    void line_loads(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
                    std::span<float, kEdgeVectors> VECTORS, int& STATUS, std::span<int, kLoadInts> INTS,
                    std::span<float, kLoadReals> REALS);
    void beam_point_loads(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
                          std::span<float, kEdgeVectors> VECTORS, int& STATUS, std::span<int, kLoadInts> INTS,
                          std::span<float, kLoadReals> REALS);
    void line_classes(int ELEM, int& IPART, int& IWHOLE, int& STATUS);
    void line_moments(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
                      std::span<float, kEdgeVectors> VECTORS, int& STATUS);
    // The beam position walks (FNLLPL, CINLIL, FNLL2L, CINLI2); ITYPE must be 15.
    void next_point_position(int ELEM, int ITYPE, int ISEQ, float& POS, int& FOUND);
    void point_loads_at(int ELEM, int ITYPE, int ISEQ, float POS, int& INDEX, int& ICMPLX,
                        std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS);
    void next_stretch(int ELEM, int ITYPE, int ISEQ, float& D1, float& D2, int& FOUND);
    void loads_over(int ELEM, int ITYPE, int ISEQ, float D1, float D2, int& INDEX, int& ICMPLX,
                    std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS);

    struct Words;

private:
    // The record of sequence number SEQ (from 1) of load kind KIND under HEAD,
    // read into W (NI integers, NR reals); false when there is none.
    bool fetch(int head, int kind, int seq, int ni, int nr, Words& w);
    template <class Take>
    void walk(int head, int kind, int ISEQ, int& INDEX, int& STATUS, Take take);
    void pressure_walk(int sub, int comps, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                       std::span<int, kSides> NSIDE, std::span<float> OUT, int& STATUS);
    // has_sides and side_of, kept for the type (and side code) asked last.
    bool type_has_sides(int type);
    inline int side(int type, const Words& w, int& nn);
    // side() for a type or side code other than the last.
    void side_again(int type, const Words& w);
    // side() of a record of sub-kind SUB; 0 for a record of another sub-kind.
    int side_of_sub_kind(int sub, int type, const Words& w, int& nn);
    int edge_sums_head(int ELEM, int& ICMPLX, std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS,
                       int& STATUS);
    enum class EdgeLoads { lines, points, moments };
    void edge_walk(EdgeLoads which, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                   std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS,
                   std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS);

    int lc_;
    std::uint64_t serial_;
    bool looked_up_ = false;
    int loadcase_;
    LoadRecordReader reader_;
    // The element and first head element_heads() gave.
    int hinted_item_ = 0;
    int hinted_first_ = 0;
    // The head of the item asked for last.
    int headed_target_ = 0;
    int headed_item_ = 0;
    int headed_ = 0;
    // What the element-type table said last.
    int dim_type_ = -1;
    bool dim_sides_ = false;
    int side_type_ = -1;
    int side_code_ = 0;
    int side_ = 0;
    int side_nodes_ = 0;
    // The records of the head and kind walked last.
    int walked_head_;
    int walked_kind_ = 0;
    std::vector<int> walked_;
};

}  // namespace vantel
