// The load walkers: load heads of items, and the walks over the load records
// of one node or element in one load case.
#include "display/drawing/load_walkers.h"

#include <algorithm>
#include <array>

#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kBeam2 = 15;  // the two-node beam, whose line loads are kept as beam loads

// Mesh load kinds (first index word of a record under a node's or element's head).
constexpr int kSideKind = 1;
constexpr int kEdgeKind = 2;
constexpr int kForceKind = 3;
constexpr int kBeamKind = 4;
constexpr int kTemperatureKind = 5;

// Load sub-kinds (integer word 2).
constexpr int kNormal = 1, kComponent = 2, kHydro = 3;
constexpr int kDistributed = 1, kConcentrated = 2, kLineMoment = 3;

// One load record as the walkers read it: its first integers and reals,
// zero beyond what the record holds.
struct Words {
    std::array<int, 8> ints{};
    std::array<float, kLoadReals> reals{};
    bool complex() const { return ints[0] == 1; }
    int sub_kind() const { return ints[1]; }
    int edge_word() const { return ints[4]; }
    int side_code() const { return ints[5]; }
};

// The record of index (KIND, SEQ) under HEAD, read into W (NI integers, NR
// reals); false when there is none.
bool fetch(int head, int kind, int seq, int ni, int nr, Words& w) {
    const std::array<int, 2> index{kind, seq};
    int record = NONE();
    GIPLDI(head, 2, index, record);
    if (record == NONE()) return false;
    w = Words{};
    GLODAR(record, ni, std::span<int>(w.ints).first(static_cast<std::size_t>(ni)), nr,
           std::span<float>(w.reals).first(static_cast<std::size_t>(nr)));
    return true;
}

// The common walk over the records of mesh load kind KIND under HEAD: TAKE(w)
// takes a record that passes the walker's filter and says whether it did.
template <class Take>
void walk(int head, int kind, int ISEQ, int& INDEX, int& STATUS, Take take) {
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

// The pressure walks of ELMNPR (SUB normal, one value a node) and ELMCPR
// (SUB component, three): OUT holds per side node the real components, then
// the imaginary ones.
void pressure_walk(int sub, int comps, int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
                   std::span<int, kSides> NSIDE, std::span<float> OUT, int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    if (!has_sides(ITYPE)) return;
    int head = NONE();
    GITLOD(LC, kElementType, ELEM, head);
    if (head == NONE()) return;
    IFILLN(kSides, 0, NSIDE);
    RFILLN(static_cast<int>(OUT.size()), 0.0F, OUT);
    walk(head, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        int nn = 0;
        const int s = w.sub_kind() == sub ? side_of(ITYPE, w, nn) : 0;
        if (s == 0) return false;
        NSIDE[static_cast<std::size_t>(s - 1)] += 1;
        for (int k = 1; k <= nn; ++k) {
            float* v = &OUT[static_cast<std::size_t>(((s - 1) * kSideNodes + (k - 1)) * 2 * comps)];
            for (int j = 0; j < comps; ++j) v[j] += w.reals[static_cast<std::size_t>(comps * (k - 1) + j)];
            if (!w.complex()) continue;
            for (int j = 0; j < comps; ++j)
                v[comps + j] += w.reals[static_cast<std::size_t>(comps * nn + comps * (k - 1) + j)];
        }
        if (w.complex()) ICMPLX = 1;
        return true;
    });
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
        for (int j = 0; j < 3; ++j) v[j] += w.reals[static_cast<std::size_t>(o + 3 * (k - 1) + j)];
        if (!w.complex()) continue;
        for (int j = 0; j < 3; ++j) v[3 + j] += w.reals[static_cast<std::size_t>(o + 3 * nn + 3 * (k - 1) + j)];
    }
    if (w.complex()) ICMPLX = 1;
    return true;
}

void copy_words(const Words& w, std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS) {
    std::copy_n(w.ints.begin(), kLoadInts, INTS.begin());
    std::copy(w.reals.begin(), w.reals.end(), REALS.begin());
}

// The line-load walks of ELMLIN (CONCENTRATED false) and ELMCBL (true).
void edge_walk(bool concentrated, int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX,
               std::span<int, kEdges> NEDGE, std::span<float, kEdgeVectors> VECTORS, int& STATUS,
               std::span<int, kLoadInts> INTS, std::span<float, kLoadReals> REALS) {
    STATUS = -1;
    ICMPLX = 0;
    int head = NONE();
    GITLOD(LC, kElementType, ELEM, head);
    if (head == NONE()) return;
    IFILLN(kEdges, 0, NEDGE);
    RFILLN(kEdgeVectors, 0.0F, VECTORS);
    const bool beam = ITYPE == kBeam2;
    walk(head, beam ? kBeamKind : kEdgeKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        if (concentrated) {
            if (w.sub_kind() != kConcentrated) return false;
        } else {
            copy_words(w, INTS, REALS);
            if (beam ? w.sub_kind() != kDistributed : w.sub_kind() == kLineMoment) return false;
        }
        if (!add_edge_vectors(ITYPE, w, ICMPLX, NEDGE, VECTORS)) return false;
        if (concentrated) copy_words(w, INTS, REALS);
        return true;
    });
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

void GITLOD(int LC, int ITYPE, int IP, int& HEAD) {
    HEAD = NONE();
    int target = 0;  // stays 0 for a type that carries no loads
    LODTGT(ITYPE, target);
    if (IP == NONE() || target == 0) return;
    int loadcase = NONE();
    GKYLOD(LC, loadcase);
    if (loadcase == NONE()) return;
    GIPLHH(loadcase, target, IP, HEAD);
}

// --- Node loads ------------------------------------------------------------------------

void NODCON(int LC, int NODE, int ISEQ, int, int& INDEX, int& ICMPLX, std::span<float, kNodeSums> SUMS,
            int& STATUS) {
    STATUS = -1;
    ICMPLX = 0;
    int head = NONE();
    GITLOD(LC, kNodeType, NODE, head);
    if (head == NONE()) return;
    RFILLN(kNodeSums, 0.0F, SUMS);
    walk(head, kForceKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        for (std::size_t j = 0; j < 6; ++j) SUMS[j] += w.reals[j];
        if (w.complex()) {
            for (std::size_t j = 6; j < 12; ++j) SUMS[j] += w.reals[j];
            ICMPLX = 1;
        }
        return true;
    });
}

// --- Side loads ------------------------------------------------------------------------

void ELMNPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideValues> VALUES, int& STATUS) {
    pressure_walk(kNormal, 1, LC, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VALUES, STATUS);
}

void ELMCPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kSides> NSIDE,
            std::span<float, kSideVectors> VECTORS, int& STATUS) {
    pressure_walk(kComponent, 3, LC, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NSIDE, VECTORS, STATUS);
}

void ELMHPR(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, std::span<int, kSides> SIGNS,
            std::span<int, kSides> CODES, int& STATUS) {
    STATUS = -1;
    if (!has_sides(ITYPE)) return;
    int head = NONE();
    GITLOD(LC, kElementType, ELEM, head);
    if (head == NONE()) return;
    IFILLN(kSides, 0, SIGNS);
    IFILLN(kSides, 0, CODES);
    walk(head, kSideKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        int nn = 0;
        const int s = w.sub_kind() == kHydro ? side_of(ITYPE, w, nn) : 0;
        if (s == 0) return false;
        SIGNS[static_cast<std::size_t>(s - 1)] = w.reals[0] < 0.0F ? -1 : 1;
        CODES[static_cast<std::size_t>(s - 1)] = w.side_code();
        return true;
    });
}

// --- Temperatures ----------------------------------------------------------------------

void ELMTMP(int LC, int ELEM, int, int ISEQ, int, int& INDEX, std::span<int, kLoadInts> INTS,
            std::span<float, kLoadReals> REALS, int& STATUS) {
    STATUS = -1;
    int head = NONE();
    GITLOD(LC, kElementType, ELEM, head);
    if (head == NONE()) return;
    walk(head, kTemperatureKind, ISEQ, INDEX, STATUS, [&](const Words& w) {
        copy_words(w, INTS, REALS);
        return true;
    });
}

// --- Line loads on edges -----------------------------------------------------------------

void ELMLIN(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int, std::span<int, kLoadInts> INTS, int,
            std::span<float, kLoadReals> REALS) {
    edge_walk(false, LC, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

void ELMCBL(int LC, int ELEM, int ITYPE, int ISEQ, int& INDEX, int& ICMPLX, std::span<int, kEdges> NEDGE,
            std::span<float, kEdgeVectors> VECTORS, int& STATUS, int, std::span<int, kLoadInts> INTS, int,
            std::span<float, kLoadReals> REALS) {
    edge_walk(true, LC, ELEM, ITYPE, ISEQ, INDEX, ICMPLX, NEDGE, VECTORS, STATUS, INTS, REALS);
}

// --- Line-load classes ---------------------------------------------------------------------

void CNTELD(int ELEM, int LC, int& IPART, int& IWHOLE, int& STATUS) {
    IPART = 0;
    IWHOLE = 0;
    STATUS = 0;
    int type = 0;
    GELIDT(ELEM, 207, type);
    const int kind = type == kBeam2 ? kBeamKind : kEdgeKind;
    int head = NONE();
    GITLOD(LC, kElementType, ELEM, head);
    if (head == NONE()) return;
    Words w;
    int seq = 0;
    while (fetch(head, kind, seq + 1, 8, 14, w)) {
        ++seq;
        if (w.ints[7] == 1) IPART = 1;
        if (w.ints[7] == 0) IWHOLE = 1;
    }
    if (seq == 0) STATUS = -1;
}

}  // namespace vantel
