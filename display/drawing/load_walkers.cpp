// The load walkers: load heads of items, and the walks over the load records
// of one node or element in one load case.
#include "display/drawing/load_walkers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

// One load record as the walkers read it, where the reader keeps its words:
// its first integers and reals (as many as asked), zero beyond what the
// record holds.
struct MeshLoadWalker::Words {
    // Set by fetch.
    const std::int32_t* ints_ = nullptr;
    const std::int32_t* reals_ = nullptr;
    int ni_ = 0, nr_ = 0;  // the words there are to read
    int ni = 0;            // the number of integers stored
    // Integer K and real K (from 0).
    int word(int k) const { return k < ni_ ? ints_[k] : 0; }
    float real(int k) const { return k < nr_ ? std::bit_cast<float>(reals_[k]) : 0.0F; }
    bool complex() const { return word(0) == 1; }
    int sub_kind() const { return word(1); }
    int edge_word() const { return word(4); }
    int side_code() const { return word(5); }
};

namespace {

using Words = MeshLoadWalker::Words;

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kBeam2 = 15;  // the two-node beam, whose line loads are kept as beam loads

// Mesh load kinds (first index word of a record under a node's or element's head).
constexpr int kSideKind = 1;
constexpr int kPrescribedKind = 1;  // under a node's head
constexpr int kEdgeKind = 2;
constexpr int kForceKind = 3;
constexpr int kBeamKind = 4;
constexpr int kTemperatureKind = 5;

// Load sub-kinds (integer word 2).
constexpr int kNormal = 1, kComponent = 2, kHydro = 3;
constexpr int kDistributed = 1, kConcentrated = 2, kLineMoment = 3;

// The side of a side load (1 to 6) from its side code, with the number of
// its nodes in NN (1 to 9); 0 when the element type names no such side.
int side_of(int type, const Words& w, int& nn) {
    std::array<int, kSides> sides{};
    int n = 0, status = 0;
    ELBNEX(type, w.side_code(), n, sides, status);
    if (status != 0 || n < 1 || sides[0] < 1 || sides[0] > kSides) return 0;
    nn = 0;
    DTDEDG(type, sides[0], nn, status);
    if (status != 0 || nn < 1 || nn > kSideNodes) return 0;
    return sides[0];
}

// The edge of a line load (1 to 24) with the number of its nodes (1 to 3);
// 0 when the element type has no such edge.
int edge_of(int type, const Words& w, int& nn) {
    const int edge = type == kBeam2 ? 1 : w.edge_word();
    if (edge < 1 || edge > kEdges) return 0;
    int status = 0;
    nn = 0;
    DTDLSD(type, edge, nn, status);
    if (status != 0 || nn < 1 || nn > kEdgeNodes) return 0;
    return edge;
}

// Side-load walkers serve surfaces and solids only.
bool has_sides(int type) {
    int dim = 0, status = 0;
    DTDDIM(type, dim, status);
    return dim >= 2;
}

// Adds the vectors of an edge load record into the edge arrays; false when
// its edge is none of the element's.
bool add_edge_vectors(int type, const Words& w, int& ICMPLX, std::span<int, kEdges> NEDGE,
                      std::span<float, kEdgeVectors> VECTORS) {
    int nn = 0;
    const int e = edge_of(type, w, nn);
    if (e == 0) return false;
    const int o = type == kBeam2 ? 2 : 0;  // a beam load's two position reals come first
    NEDGE[static_cast<std::size_t>(e - 1)] += 1;
    for (int k = 1; k <= nn; ++k) {
        float* v = &VECTORS[static_cast<std::size_t>(((e - 1) * kEdgeNodes + (k - 1)) * 6)];
        for (int j = 0; j < 3; ++j) v[j] += w.real(o + 3 * (k - 1) + j);
        if (!w.complex()) continue;
        for (int j = 0; j < 3; ++j) v[3 + j] += w.real(o + 3 * nn + 3 * (k - 1) + j);
    }
    if (w.complex()) ICMPLX = 1;
    return true;
}

// Adds the values of side S (NN nodes, COMPS values a node) of side load W
// into the side arrays at OUT: per side node the real values, then the
// imaginary ones of a complex record (stored after all the real ones).
template <int Comps>
void add_side_values(const Words& w, int s, int nn, float* OUT) {
    float* side = OUT + ((s - 1) * kSideNodes) * 2 * Comps;
    const bool complex = w.complex();
    for (int k = 0; k < nn; ++k) {
        float* v = side + k * 2 * Comps;
        for (int j = 0; j < Comps; ++j) v[j] += w.real(Comps * k + j);
        if (!complex) continue;
        for (int j = 0; j < Comps; ++j) v[Comps + j] += w.real(Comps * nn + Comps * k + j);
    }
}

void copy_words(const Words& w, std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS) {
    for (int k = 0; k < kLoadInts; ++k) INTS[static_cast<std::size_t>(k)] = w.word(k);
    for (int k = 0; k < kLoadReals; ++k) REALS[static_cast<std::size_t>(k)] = w.real(k);
}

}  // namespace

// --- Load heads ------------------------------------------------------------------------

void LODTGT(int ITYPE, int& TARGET) {
    switch (ITYPE) {
    case 10: TARGET = 2; break;
    case 20: TARGET = 4; break;
    case 120: TARGET = 10; break;
    case 130: TARGET = 12; break;
    case 140: TARGET = 13; break;
    case 150: TARGET = 14; break;
    default: break;
    }
}

void GITLOD(int LC, int ITYPE, int IP, int& HEAD) { HEAD = MeshLoadWalker(LC).head(ITYPE, IP); }

// --- The walker ------------------------------------------------------------------------

namespace {
std::uint64_t walkers_made = 0;
}  // namespace

MeshLoadWalker::MeshLoadWalker(int LC) : lc_(LC), serial_(++walkers_made), loadcase_(NONE()), walked_head_(NONE()) {}

int MeshLoadWalker::head(int ITYPE, int IP) {
    int target = 0;  // stays 0 for a type that carries no loads
    LODTGT(ITYPE, target);
    if (IP == NONE() || target == 0) return NONE();
    // The load case is looked up on the first head asked for.
    if (!looked_up_) {
        GKYLOD(lc_, loadcase_);
        looked_up_ = true;
    }
    if (loadcase_ == NONE()) return NONE();
    // The steps of one walk (r, r + 1, ...) ask for the same item's head.
    if (target != headed_target_ || IP != headed_item_) {
        headed_ = ITYPE == kElementType && IP == hinted_item_ ? reader_.head_on_chain(loadcase_, hinted_first_)
                                                             : reader_.head(loadcase_, target, IP);
        headed_target_ = target;
        headed_item_ = IP;
    }
    return headed_;
}

// The element-type table is asked once for a run of elements of one type
// (and side code), the usual case in a walk over a mesh.
bool MeshLoadWalker::type_has_sides(int type) {
    if (type != dim_type_) {
        dim_type_ = type;
        dim_sides_ = has_sides(type);
    }
    return dim_sides_;
}

inline int MeshLoadWalker::side(int type, const Words& w, int& nn) {
    if (type != side_type_ || w.side_code() != side_code_) [[unlikely]]
        side_again(type, w);
    nn = side_nodes_;
    return side_;
}

void MeshLoadWalker::side_again(int type, const Words& w) {
    side_type_ = type;
    side_code_ = w.side_code();
    side_nodes_ = 0;
    side_ = side_of(type, w, side_nodes_);
}

int MeshLoadWalker::side_of_sub_kind(int sub, int type, const Words& w, int& nn) {
    return w.sub_kind() == sub ? side(type, w, nn) : 0;
}

void MeshLoadWalker::element_heads(int ELEM, int FIRST) {
    hinted_item_ = ELEM;
    hinted_first_ = FIRST;
}

bool MeshLoadWalker::fetch(int head, int kind, int seq, int ni, int nr, Words& w) {
    if (head != walked_head_ || kind != walked_kind_) {
        reader_.records(head, kind, walked_);
        walked_head_ = head;
        walked_kind_ = kind;
    }
    if (seq < 1 || seq > static_cast<int>(walked_.size())) return false;
    const LoadRecordReader::Kept kept = reader_.gathered(static_cast<std::size_t>(seq - 1));
    w.ints_ = kept.ints;
    w.reals_ = kept.reals;
    w.ni_ = std::clamp(kept.ni, 0, ni);
    w.nr_ = std::clamp(kept.nr, 0, nr);
    w.ni = kept.ni;
    return true;
}

// The common walk over the records of mesh load kind KIND under HEAD: TAKE(w)
// takes a record that passes the walker's filter and says whether it did.
template <class Take>
void MeshLoadWalker::walk(int head, int kind, int ISEQ, int& INDEX, int& STATUS, Take take) {
    int count = 0;
    int seq = std::max(ISEQ - 1, 0);
    Words w;
    do {
        ++seq;
        if (!fetch(head, kind, seq, kLoadInts, kLoadReals, w)) break;
        if (!take(w)) continue;
        ++count;
        INDEX = seq;
    } while (count == 0 || ISEQ == 0);
    if (count == 0) return;
    STATUS = 0;
    if (ISEQ == 0) INDEX = count;
}

// --- Node loads ------------------------------------------------------------------------

void MeshLoadWalker::node_forces(int NODE, int ISEQ, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS,
                                 int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    const int h = head(kNodeType, NODE);
    if (h == NONE()) return;
    std::fill(SUMS.begin(), SUMS.end(), 0.0F);
    walk(h, kForceKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        for (std::size_t j = 0; j < 6; ++j) SUMS[j] += w.real(static_cast<int>(j));
        if (w.complex()) {
            for (std::size_t j = 6; j < 12; ++j) SUMS[j] += w.real(static_cast<int>(j));
            ICMPLX = 1;
        }
        return true;
    });
}

void MeshLoadWalker::prescribed_motions(int NODE, int ISEQ, int SUB, int& INDEX, int& ICMPLX,
                                        std::span<float, kNodeSums> SUMS, int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    const int h = head(kNodeType, NODE);
    if (h == NONE()) return;
    std::fill(SUMS.begin(), SUMS.end(), 0.0F);
    walk(h, kPrescribedKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        if (w.ni < 2 || w.sub_kind() != SUB) return false;
        for (std::size_t k = 0; k < 6; ++k) SUMS[k] += w.real(static_cast<int>(k));
        if (w.complex()) {
            ICMPLX = 1;
            for (std::size_t k = 6; k < 12; ++k) SUMS[k] += w.real(static_cast<int>(k));
        }
        return true;
    });
}

void NODCON(int LC, int NODE, int ISEQ, int, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS,
            int& STATUS) {
    MeshLoadWalker(LC).node_forces(NODE, ISEQ, INDEX, ICMPLX, SUMS, STATUS);
}

// --- Side loads ------------------------------------------------------------------------

// The pressure walks of normal_pressures (SUB normal, one value a node) and
// component_pressures (SUB component, three): OUT holds per side node the
// real components, then the imaginary ones.
void MeshLoadWalker::pressure_walk(int sub, int comps, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                                   std::span<int, kSides> NSIDE, std::span<float> OUT, int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    if (!type_has_sides(ITYPE)) return;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    std::fill(NSIDE.begin(), NSIDE.end(), 0);
    const auto take = [&]<int Comps>(const Words& w) {
        int nn = 0;
        const int s = side_of_sub_kind(sub, ITYPE, w, nn);
        if (s == 0) return false;
        NSIDE[static_cast<std::size_t>(s - 1)] += 1;
        add_side_values<Comps>(w, s, nn, OUT.data());
        if (w.complex()) ICMPLX = 1;
        return true;
    };
    // The number of components fixed at compile time: the array cleared and
    // the values added without a loop over them.
    if (comps == 1) {
        std::memset(OUT.data(), 0, sizeof(float) * kSideValues);
        walk(h, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) { return take.template operator()<1>(w); });
    } else {
        std::memset(OUT.data(), 0, sizeof(float) * kSideVectors);
        walk(h, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) { return take.template operator()<3>(w); });
    }
}

void MeshLoadWalker::normal_pressure(int ELEM, int ITYPE, int ISEQ, int& INDEX, SidePressure& LOAD, int& STATUS) {
    STATUS = -1;
    if (ISEQ < 1 || !type_has_sides(ITYPE)) return;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    walk(h, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        int nn = 0;
        const int s = side_of_sub_kind(kNormal, ITYPE, w, nn);
        if (s == 0) return false;
        LOAD = SidePressure{s, nn, w.complex() ? 1 : 0, w.reals_, w.nr_};
        return true;
    });
}

bool MeshLoadWalker::normal_pressure_sums(int ELEM, int ITYPE, std::span<float, kSides * kSideNodes> SUMS,
                                          unsigned& LOADED) {
    LOADED = 0;
    if (!type_has_sides(ITYPE)) return false;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return false;
    bool taken = false;
    Words w;
    // The first fetch reads the records in; the walk ends at the last of them.
    for (int seq = 1; fetch(h, kSideKind, seq, kLoadInts, kLoadReals, w); ++seq) {
        int nn = 0;
        const int s = side_of_sub_kind(kNormal, ITYPE, w, nn);
        if (s != 0) {
            taken = true;
            float* side = &SUMS[static_cast<std::size_t>((s - 1) * kSideNodes)];
            const unsigned bit = 1U << (s - 1);
            if ((LOADED & bit) == 0) {
                std::fill_n(side, kSideNodes, 0.0F);
                LOADED |= bit;
            }
            // A sum begun at +0 is never -0: adding the 0 of a node past the
            // record's values would change nothing.
            const int held = std::clamp(w.nr_, 0, nn);
            for (int k = 0; k < held; ++k) side[k] += std::bit_cast<float>(w.reals_[k]);
        }
        if (ends_at(seq)) break;
    }
    return taken;
}

void MeshLoadWalker::normal_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                                      std::span<int, kSides> NSIDE, std::span<float, kSideValues> VALUES,
                                      int& STATUS) {
    pressure_walk(kNormal, 1, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VALUES, STATUS);
}

void MeshLoadWalker::component_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                                         std::span<int, kSides> NSIDE, std::span<float, kSideVectors> VECTORS,
                                         int& STATUS) {
    pressure_walk(kComponent, 3, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VECTORS, STATUS);
}

void MeshLoadWalker::hydro_pressures(int ELEM, int ITYPE, int ISEQ, int& INDEX, std::span<int, kSides> SIGNS,
                                     std::span<int, kSides> CODES, int& STATUS) {
    STATUS = -1;
    if (!type_has_sides(ITYPE)) return;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    std::fill(SIGNS.begin(), SIGNS.end(), 0);
    std::fill(CODES.begin(), CODES.end(), 0);
    walk(h, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        int nn = 0;
        const int s = side_of_sub_kind(kHydro, ITYPE, w, nn);
        if (s == 0) return false;
        SIGNS[static_cast<std::size_t>(s - 1)] = w.real(0) < 0.0F ? -1 : 1;
        CODES[static_cast<std::size_t>(s - 1)] = w.side_code();
        return true;
    });
}

void ELMNPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideValues> VALUES, int& STATUS) {
    MeshLoadWalker(LC).normal_pressures(ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VALUES, STATUS);
}

void ELMCPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideVectors> VECTORS, int& STATUS) {
    MeshLoadWalker(LC).component_pressures(ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VECTORS, STATUS);
}

void ELMHPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, std::span<int, kSides> SIGNS,
            std::span<int, kSides> CODES, int& STATUS) {
    MeshLoadWalker(LC).hydro_pressures(ELEM, ITYPE, ISEQ, INDEX, SIGNS, CODES, STATUS);
}

// --- Temperatures ----------------------------------------------------------------------

void MeshLoadWalker::temperatures(int ELEM, int ISEQ, int& INDEX, std::span<int, kLoadInts> INTS,
                                  std::span<float, kLoadReals> REALS, int& STATUS) {
    STATUS = -1;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    walk(h, kTemperatureKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        copy_words(w, INTS, REALS);
        return true;
    });
}

void ELMTMP(int LC, int ELEM, int, int ISEQ, int, int& INDEX, std::span<int, kLoadInts> INTS,
            std::span<float, kLoadReals> REALS, int& STATUS) {
    MeshLoadWalker(LC).temperatures(ELEM, ISEQ, INDEX, INTS, REALS, STATUS);
}

// --- Line loads on edges -----------------------------------------------------------------

// The start of every walk into the edge arrays: STATUS -1 and no complex
// record yet; with a load head on ELEM the arrays cleared. Returns the head.
int MeshLoadWalker::edge_sums_head(int ELEM, int& ICMPLX, std::span<int, kEdges> NEDGE,
                                   std::span<float, kEdgeVectors> VECTORS, int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return h;
    std::fill(NEDGE.begin(), NEDGE.end(), 0);
    std::fill(VECTORS.begin(), VECTORS.end(), 0.0F);
    return h;
}

// The edge-load walks of line_loads, beam_point_loads and line_moments.
void MeshLoadWalker::edge_walk(EdgeLoads which, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                               std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS,
                               std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS) {
    const int h = edge_sums_head(ELEM, ICMPLX, NEDGE, VECTORS, STATUS);
    if (h == NONE()) return;
    const bool beam = ITYPE == kBeam2;
    // Line moments are edge loads of other elements; a beam keeps none under kind 2.
    if (which == EdgeLoads::moments && beam) return;
    const int kind = beam && which != EdgeLoads::moments ? kBeamKind : kEdgeKind;
    walk(h, kind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        switch (which) {
        case EdgeLoads::points:
            if (w.sub_kind() != kConcentrated) return false;
            break;
        case EdgeLoads::moments:
            if (w.sub_kind() != kLineMoment) return false;
            break;
        case EdgeLoads::lines:
            copy_words(w, INTS, REALS);
            if (beam ? w.sub_kind() != kDistributed : w.sub_kind() == kLineMoment) return false;
            break;
        }
        if (!add_edge_vectors(ITYPE, w, ICMPLX, NEDGE, VECTORS)) return false;
        if (which == EdgeLoads::points) copy_words(w, INTS, REALS);
        return true;
    });
}

void MeshLoadWalker::line_loads(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
                                std::span<float, kEdgeVectors> VECTORS, int& STATUS, std::span<int, kLoadInts> INTS,
                                std::span<float, kLoadReals> REALS) {
    edge_walk(EdgeLoads::lines, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

void MeshLoadWalker::beam_point_loads(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                                      std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS,
                                      int& STATUS, std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS) {
    edge_walk(EdgeLoads::points, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

void ELMLIN(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int, std::span<int, kLoadInts> INTS, int,
            std::span<float, kLoadReals> REALS) {
    MeshLoadWalker(LC).line_loads(ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

void ELMCBL(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int, std::span<int, kLoadInts> INTS, int,
            std::span<float, kLoadReals> REALS) {
    MeshLoadWalker(LC).beam_point_loads(ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

void MeshLoadWalker::line_moments(int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                                  std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS,
                                  int& STATUS) {
    std::array<int, kLoadInts> ints{};
    std::array<float, kLoadReals> reals{};
    edge_walk(EdgeLoads::moments, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, ints, reals);
}

void ELMLMO(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS) {
    MeshLoadWalker(LC).line_moments(ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS);
}

// --- Load positions along two-node beams -------------------------------------------------------

namespace {

// The beam walks serve two-node beams only: any other type is a programming error.
void require_beam(int ITYPE, std::string_view NAME) {
    if (ITYPE != kBeam2) SYSERR(NAME);
}

// A beam load record that the position walks look at: the sub-kind asked for,
// and not one of the records (integer word 4 equal to 3) they leave out.
bool walked_beam_load(const Words& w, int sub) { return w.sub_kind() == sub && w.word(3) != 3; }

}  // namespace

void MeshLoadWalker::next_point_position(int ELEM, int ITYPE, int ISEQ, float& POS, int& FOUND) {
    require_beam(ITYPE, "FNLLPL");
    FOUND = 0;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    const float eps = EPSMCH();
    const float from = POS;
    int index = 0, status = -1;
    walk(h, kBeamKind, ISEQ, index, status, [&](const Words& w) {
        if (!walked_beam_load(w, kConcentrated)) return false;
        const float d = w.real(0);
        if (!(from < -eps || d > from)) return false;
        if (FOUND == 0 || d < POS) POS = d;
        FOUND = 1;
        return true;
    });
}

void MeshLoadWalker::point_loads_at(int ELEM, int ITYPE, int ISEQ, float POS, int& INDEX, int& ICMPLX,
                                    std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS,
                                    int& STATUS) {
    require_beam(ITYPE, "CINLIL");
    const int h = edge_sums_head(ELEM, ICMPLX, NEDGE, VECTORS, STATUS);
    if (h == NONE()) return;
    const float eps = EPSMCH();
    walk(h, kBeamKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        if (w.sub_kind() != kConcentrated || w.real(0) < POS - eps || w.real(0) > POS + eps) return false;
        return add_edge_vectors(ITYPE, w, ICMPLX, NEDGE, VECTORS);
    });
}

void MeshLoadWalker::next_stretch(int ELEM, int ITYPE, int ISEQ, float& D1, float& D2, int& FOUND) {
    require_beam(ITYPE, "FNLL2L");
    FOUND = 0;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    const float eps = EPSMCH();
    float best1 = -1.0F, best2 = -1.0F;
    int index = 0, status = -1;
    walk(h, kBeamKind, ISEQ, index, status, [&](const Words& w) {
        if (!walked_beam_load(w, kDistributed)) return false;
        const float d1 = w.real(0), d2 = w.real(1);
        if (!(D2 < -eps || D1 < -eps || (d1 > D1 && d2 < D2))) return false;
        if (best1 < -eps || best2 < -eps || best1 > d1 || best2 < d2) {
            best1 = d1;
            best2 = d2;
        }
        FOUND = 1;
        return true;
    });
    if (FOUND == 0) return;
    D1 = best1;
    D2 = best2;
}

void MeshLoadWalker::loads_over(int ELEM, int ITYPE, int ISEQ, float D1, float D2, int& INDEX, int& ICMPLX,
                                std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS) {
    require_beam(ITYPE, "CINLIL");
    const int h = edge_sums_head(ELEM, ICMPLX, NEDGE, VECTORS, STATUS);
    if (h == NONE()) return;
    walk(h, kBeamKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        if (w.sub_kind() != kDistributed || w.real(0) > D1 || w.real(1) > D2) return false;
        return add_edge_vectors(ITYPE, w, ICMPLX, NEDGE, VECTORS);
    });
}

void FNLLPL(int LC, int ELEM, int ITYPE, int ISEQ, float& POS, int& FOUND) {
    MeshLoadWalker(LC).next_point_position(ELEM, ITYPE, ISEQ, POS, FOUND);
}

void CINLIL(int LC, int ELEM, int ITYPE, int ISEQ, float POS, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS) {
    MeshLoadWalker(LC).point_loads_at(ELEM, ITYPE, ISEQ, POS, INDEX, ICMPLX, NEDGE, VECTORS, STATUS);
}

void FNLL2L(int LC, int ELEM, int ITYPE, int ISEQ, float& D1, float& D2, int& FOUND) {
    MeshLoadWalker(LC).next_stretch(ELEM, ITYPE, ISEQ, D1, D2, FOUND);
}

void FNLM2L(int /*LC*/, int /*ELEM*/, int ITYPE, int /*ISEQ*/, float& /*D1*/, float& /*D2*/, int& FOUND) {
    // Beam loads hold no line moments the collector CINLI2 could sum: no stretch.
    require_beam(ITYPE, "FNLL2L");
    FOUND = 0;
}

void CINLI2(int LC, int ELEM, int ITYPE, int ISEQ, float D1, float D2, int& INDEX, int& ICMPLX,
            std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS) {
    MeshLoadWalker(LC).loads_over(ELEM, ITYPE, ISEQ, D1, D2, INDEX, ICMPLX, NEDGE, VECTORS, STATUS);
}

// --- Values of one side or edge -----------------------------------------------------------------

void XTRSDV(std::span<float> OUT, std::span<const float, kSideValues> VALUES, int N, int PART, int ISIDE) {
    for (int k = 1; k <= N; ++k)
        OUT[static_cast<std::size_t>(k - 1)] =
            VALUES[static_cast<std::size_t>(((ISIDE - 1) * kSideNodes + (k - 1)) * 2 + PART - 1)];
}

namespace {

// Triples of nodes 1..N, each node's entry 6 reals from FIRST on, PART choosing its half.
void extract_triples(std::span<float> OUT, std::span<const float> VECTORS, int N, int PART, int first) {
    for (int k = 1; k <= N; ++k)
        for (int j = 0; j < 3; ++j)
            OUT[static_cast<std::size_t>(3 * (k - 1) + j)] =
                VECTORS[static_cast<std::size_t>(first + (k - 1) * 6 + (PART - 1) * 3 + j)];
}

}  // namespace

void XTRLDV(std::span<float> OUT, std::span<const float, kEdgeVectors> VECTORS, int N, int PART, int IEDGE) {
    extract_triples(OUT, VECTORS, N, PART, (IEDGE - 1) * kEdgeNodes * 6);
}

void XTRCPV(std::span<float> OUT, std::span<const float, kSideVectors> VECTORS, int N, int PART, int ISIDE) {
    extract_triples(OUT, VECTORS, N, PART, (ISIDE - 1) * kSideNodes * 6);
}

// --- Line-load classes ---------------------------------------------------------------------

void MeshLoadWalker::line_classes(int ELEM, int& IPART, int& IWHOLE, int& STATUS) {
    IPART = 0;
    IWHOLE = 0;
    STATUS = 0;
    int type = 0;
    GELIDT(ELEM, 207, type);
    const int kind = type == kBeam2 ? kBeamKind : kEdgeKind;
    const int h = head(kElementType, ELEM);
    if (h == NONE()) return;
    Words w;
    int seq = 0;
    while (fetch(h, kind, seq + 1, 8, 14, w)) {
        ++seq;
        if (w.word(7) == 1) IPART = 1;
        if (w.word(7) == 0) IWHOLE = 1;
    }
    if (seq == 0) STATUS = -1;
}

void CNTELD(int ELEM, int LC, int& IPART, int& IWHOLE, int& STATUS) {
    MeshLoadWalker(LC).line_classes(ELEM, IPART, IWHOLE, STATUS);
}

}  // namespace vantel
