// The cut-off topologies (four-sided pieces, triangles, the triangle
// method's split) and the boundary treatments built on them.
#include "mesh/surfaces/boundary_treatments.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/edge_tables.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/surface_topology.h"
#include "mesh/surfaces/topology_object.h"
#include "mesh/surfaces/triangular_surfaces.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kMeshCorner = 1;
constexpr int kNotCorner = -1;


int elements(int entry) { return tbl_word(entry, kEntryElements); }
int code_of(int entry) { return tbl_word(entry, kEntryCorner); }
int next_of(int entry) { return tbl_word(entry, kEntryNext); }
int previous_of(int entry) { return tbl_word(entry, kEntryPrevious); }
bool unit(int code) { return code == 1 || code == -1; }

// The kinds of cut-off piece, for their messages and their layouts.
enum class Piece { rectangle, triangle };

// A failed check of a cut: the rectangle reports and fails, the triangle stops the run.
struct CutFailure {
    Piece piece;
    const char* routine;
    void operator()(const char* text, int& ISTAT) const {
        if (piece == Piece::triangle) stop_with_message(text, routine);
        notice_lines(text, "FAILED TO CREATE TOPOLOGY FOR CUT-OFF RECTANGLE", -1);
        ISTAT = -1;
    }
};

// The corner where a count ends exactly at the start of ENTRY takes CODE; a
// triangle tells that a special corner there is overruled.
void give_code(int entry, int code, Piece piece) {
    const int old = code_of(entry);
    if (piece == Piece::triangle && !unit(old)) {
        MSGPUT("Special mesh corner ignored");
        MSGUSE(1);
    }
    PCITBL(entry, code);
}

// The entries of list 2 with a code other than -1.
int corners_not_plain(int head) {
    int n = 0;
    const int first = tbl_word(head, kHeadFirst2);
    int e = first;
    do {
        if (code_of(e) != kNotCorner) ++n;
        e = next_of(e);
    } while (e != first);
    return n;
}

// Lays out a cut-off piece by its number of corners; false after a reported failure.
bool lay_out_piece(int head, int IBUF, int ncorn, Piece piece, int n1, int n2, int nedge) {
    const char* failed = piece == Piece::triangle ? "FAILED TO CREATE TOPOLOGY FOR CUT-OFF TRIANGLE"
                                                  : "FAILED TO CREATE TOPOLOGY FOR CUT-OFF RECTANGLE";
    int nel1 = 0, nel = 0, c1 = 0, c2 = 0;
    GCNTBL(head, nel1, nel, c1, c2);
    int err = 0;
    const int ones = (n1 == 1 ? 1 : 0) + (n2 == 1 ? 1 : 0) + (nedge == 1 ? 1 : 0);
    if (piece == Piece::triangle && ncorn == 3 && ones >= 2) {
        CTSTPO(head, IBUF, err);
    } else {
        switch (ncorn) {
        case 0: TS0MSH(head, IBUF, nel, err); break;
        case 1: TS1MSH(head, IBUF, nel, err); break;
        case 2: TS2MSH(head, IBUF, 0, err); break;
        case 3: TS3MSH(head, IBUF, 0, err); break;
        case 4: TS4MSH(head, IBUF, err); break;
        default: notice_lines("CUT-OFF TOPOLOGY CONTAINS TOO MANY MESH-CORNERS", nullptr, -1); return false;
        }
    }
    if (err != 0) {
        notice_lines(failed, nullptr, -1);
        return false;
    }
    return true;
}

// The cut of CUTTOP (IR the entry after the boundary part from IQ) and of
// CTRTBL (IR = IQ, no boundary part): the piece from NA elements before IQ
// to NB elements from IR, closed by a new edge of NEDGE elements. Out: the
// edge entry E1 of list 2 and the entry after it.
void cut_piece(int IBUF, int IHEAD, int IQ, int IR, const std::array<int, 4>& code, int NA, int NB, int NEDGE,
               Piece piece, const CutFailure& fail, int& E1, int& after, int& ISTAT) {
    ISTAT = 0;
    E1 = after = NONE();
    const bool order = boundary_list_order() != 0;

    // The boundary part from IQ up to IR.
    int s = 0;
    if (piece == Piece::rectangle) {
        int e = IQ;
        do {
            s += elements(e);
            e = next_of(e);
            if (e == IQ) return fail("EDGE NOT FOUND", ISTAT);
        } while (e != IR);
    }

    // NA elements back from IQ.
    int y = previous_of(IQ);
    if (y == IR) return fail("TOO FEW ELEMENTS BETWEEN CORNERS", ISTAT);
    int sum = elements(y);
    while (sum < NA) {
        y = previous_of(y);
        if (y == IR) return fail("TOO FEW ELEMENTS BETWEEN CORNERS", ISTAT);
        sum += elements(y);
    }
    int start = y;
    if (sum == NA) {
        give_code(y, code[0], piece);
    } else {
        SPLTBL(IHEAD, y, sum - NA, code[0], start, ISTAT);
        if (ISTAT != 0) return;
    }
    const int before = previous_of(start);

    // The new edge's numbers from the running counters.
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    const int first_node = NEDGE == 1 && !order ? 0 : nodes + 1;
    const int first_vertex = NEDGE >= 2 ? vertices + 1 : 0;
    set_topology_counters(nodes + (order ? 2 * NEDGE - 1 : NEDGE - 1), vertices + NEDGE - 1, type);

    // NB elements on from IR, leaving the rest at least the entry before the piece.
    if (IR == start || IR == before) return fail("TOO FEW ELEMENTS BETWEEN CORNERS", ISTAT);
    int z = IR;
    sum = elements(z);
    while (sum < NB) {
        z = next_of(z);
        if (z == start || z == before) return fail("TOO FEW ELEMENTS BETWEEN CORNERS", ISTAT);
        sum += elements(z);
    }
    int next = NONE();
    if (sum == NB) {
        next = next_of(z);
        if (next == start) return fail("TOO FEW ELEMENTS BETWEEN CORNERS", ISTAT);
        give_code(next, code[3], piece);
    } else {
        SPLTBL(IHEAD, z, elements(z) - (sum - NB), code[3], next, ISTAT);
        if (ISTAT != 0) return;
    }
    const int last = previous_of(next);

    // The records of the two sides of the edge and of the piece's list,
    // made before the rings change.
    int edge = NONE(), e2 = NONE(), piece_head = NONE();
    NEWTBL(piece_head, order ? 1 : 0, ISTAT);
    if (ISTAT == 0) EDGTBL(edge, NONE(), -1, 1, 0.0f, NEDGE, code[2], ISTAT);
    if (ISTAT == 0) EDGTBL(e2, NONE(), -1, -1, 0.0f, NEDGE, code[1], ISTAT);
    if (ISTAT != 0) {
        for (const int r : {edge, e2})
            if (r != NONE()) DELDAT(boundary_list_type(), r);
        int err = 0;
        if (piece_head != NONE()) DELTBL(piece_head, err);
        return;
    }

    // The rest: ... before, E1, next ...
    int start_node = 0, start_vertex = 0;
    GSNTBL(start, start_node, start_vertex);
    PSNTBL(edge, start_node, start_vertex);
    put_tbl_word(edge, kEntryFirstNode, first_node);
    put_tbl_word(edge, kEntryFirstVertex, first_vertex);
    put_tbl_word(edge, kEntryPartner, NONE());
    PNBTBL(edge, next, before);
    put_tbl_word(before, kEntryNext, edge);
    put_tbl_word(next, kEntryPrevious, edge);
    PL2TBL(IHEAD, 1, next, edge);
    RCNTBL(IHEAD);
    E1 = edge;
    after = next;

    // The piece: start ... last, closed by E2 from the rest's next corner back to the start.
    put_tbl_word(e2, kEntryPartner, NONE());
    GSNTBL(next, start_node, start_vertex);
    PSNTBL(e2, start_node, start_vertex);
    int vs = 0, ns = 0, v1 = 0, v2 = 0, n1 = 0, n2 = 0;
    GTBLIX(edge, vs, ns, v1, v2, n1, n2);
    put_tbl_word(e2, kEntryFirstNode, n2);
    put_tbl_word(e2, kEntryFirstVertex, v2);
    PNBTBL(e2, start, last);
    put_tbl_word(last, kEntryNext, e2);
    put_tbl_word(start, kEntryPrevious, e2);
    PL2TBL(piece_head, 1, start, e2);
    RCNTBL(piece_head);
    const int total = NEDGE + s + NA + NB;
    put_tbl_word(piece_head, kHeadBoundaryNodes, order ? 2 * total : total);
    int ncorn = tbl_word(piece_head, kHeadCorners2);
    if (piece == Piece::triangle) {
        ncorn = corners_not_plain(piece_head);
        put_tbl_word(piece_head, kHeadCorners2, ncorn);
    }

    if (!lay_out_piece(piece_head, IBUF, ncorn, piece, NA, NB, NEDGE)) ISTAT = -1;
    int err = 0;
    DELTBL(piece_head, err);
    if (ISTAT == 0) ISTAT = err;
}

// The checks of CTRTBL and ctqtbl: counts of at least 1, codes +1 or -1.
void check_triangle(const std::array<int, 4>& code, int N1, int N2, int NEDGE, const char* routine) {
    if (N1 < 1 || N2 < 1 || NEDGE < 1) stop_with_message("ILLEGAL NUMBER OF ELEMENTS", routine);
    for (const int c : code)
        if (!unit(c)) stop_with_message("ILLEGAL CORNER TYPE", routine);
}

bool triangular_code(int code) { return code == -3 || (code <= -9 && code >= -17); }

// The first entry of list 2 with a special triangular corner code, or NONE.
int first_triangular_corner(int IHEAD) {
    const int first = tbl_word(IHEAD, kHeadFirst2);
    int e = first;
    do {
        if (triangular_code(code_of(e))) return e;
        e = next_of(e);
    } while (e != first);
    return NONE();
}

// The element count from the last entry before E with a code other than -1 up to E.
int count_back_to_corner(int E) {
    int n = 0;
    for (int e = previous_of(E); e != E; e = previous_of(e)) {
        n += elements(e);
        if (code_of(e) != kNotCorner) break;
    }
    return n;
}

// One ring of the radial layout about a cut corner: the elements across it
// (M) and along the two sides (A, B), and the corner codes C1-C4.
struct Ring {
    int M = 0, A = 0, B = 0;
    std::array<int, 4> C{};
};

// The rings 1 to R of a cut corner of CODE with sides of LS elements at the
// corner, LM elements between the mesh corners and step T (V = T - 2).
std::vector<Ring> radial_rings(int code, int LS, int LM, int T, int V, int R) {
    std::vector<Ring> ring(static_cast<std::size_t>(R) + 1);
    const auto at = [&](int r) -> Ring& { return ring[static_cast<std::size_t>(r)]; };
    at(1).M = at(1).A = at(1).B = T;
    at(1).C = {1, 1, 0, 0};
    const bool wide = 3 * ((LM - 1) / 2) + V <= LS - T;
    int spread = 0;
    int c = LM;
    for (int r = R; r >= 2; --r, c -= 2) {
        Ring& g = at(r);
        if (c < T) SYSERR("CSPTPO");
        g.M = c;
        if (c > 2) {
            if (wide) {
                g.A = g.B = c == 3 ? V + 3 : 3;
                g.C = {c == 3 ? -1 : 1, 1, 1, 1};
            } else {
                g.A = g.B = 1;
                g.C = {-1, -1, 1, 1};
            }
            continue;
        }
        if (r != 2) SYSERR("CSPTPO");
        g.C = {1, 1, 1, 1};
        const int x = wide ? LS - T - 3 * R + 6 : LS - T - R + 2;
        if (R == 2 || code == -4) {
            g.A = g.B = x;
        } else if (code == -5) {
            spread = x;
        } else if (wide) {
            if (x < 3) {
                g.A = g.B = x;
            } else {
                g.A = g.B = 3;
                spread = LS - T - 3 * R + 3;
            }
        } else if (x >= 1) {
            g.A = g.B = 1;
            spread = LS - T - R + 1;
        }
    }
    // The elements left over go one by one to the outer rings.
    const int lowest = code == -6 ? 2 : 3;
    bool any = false;
    for (int r = R; r >= lowest; --r) any = any || !(wide && r == 3);
    while (spread > 0 && any) {
        for (int r = R; r >= lowest && spread > 0; --r) {
            if (wide && r == 3) continue;
            ++at(r).A;
            ++at(r).B;
            --spread;
        }
    }
    return ring;
}

}  // namespace

// --- Cuts ------------------------------------------------------------------------------------------

void CUTTOP(int IBUF, int IHEAD, int IQ, int IR, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int NA, int NB,
            int NEDGE, int& INEW, int& ISTAT) {
    INEW = NONE();
    ISTAT = 0;
    const CutFailure fail{Piece::rectangle, "CUTTOP"};
    if (NEDGE < 1 || NA < 1 || NB < 1) return fail("ILLEGAL NUMBER OF ELEMENTS", ISTAT);
    for (const int c : {ICODE1, ICODE2, ICODE3, ICODE4})
        if (!unit(c)) return fail("ILLEGAL CORNER TYPE", ISTAT);
    int e1 = NONE();
    cut_piece(IBUF, IHEAD, IQ, IR, {ICODE1, ICODE2, ICODE3, ICODE4}, NA, NB, NEDGE, Piece::rectangle, fail, e1, INEW,
              ISTAT);
}

void CTRTBL(int IBUF, int IHEAD, int ICORN, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int N1, int N2, int NEDGE,
            int& INEW, int& ISTAT) {
    INEW = NONE();
    const std::array<int, 4> code{ICODE1, ICODE2, ICODE3, ICODE4};
    check_triangle(code, N1, N2, NEDGE, "CTRTBL");
    int after = NONE();
    cut_piece(IBUF, IHEAD, ICORN, ICORN, code, N1, N2, NEDGE, Piece::triangle, CutFailure{Piece::triangle, "CTRTBL"},
              INEW, after, ISTAT);
}

void ctqtbl(int /*IBUF*/, int IHEAD, int ICORN, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int N1, int N2,
            int NEDGE, int& INEW, int& ISTAT) {
    INEW = NONE();
    check_triangle({ICODE1, ICODE2, ICODE3, ICODE4}, N1, N2, NEDGE, "ctqtbl");
    int e2 = NONE(), head2 = NONE();
    cut_along_edge(IHEAD, ICORN, N1, N2, NEDGE, ICODE1, ICODE2, ICODE3, ICODE4, INEW, e2, head2, ISTAT);
}

void CUTTRI(int /*IBUF*/, int IHEAD, int ICORN, int N1, int N2, int& ISTAT) {
    int e1 = NONE(), e2 = NONE(), head2 = NONE();
    cut_along_edge(IHEAD, ICORN, N1, N2, N1 + N2, 1, 1, 1, 1, e1, e2, head2, ISTAT);
    if (ISTAT != 0) return;
    // The piece's side of the edge turns where its two parts meet: from
    // the rest's corner it runs as far as the side opposite it.
    int middle = NONE();
    SPETBL(head2, e2, N1, 1, middle, ISTAT);
}

// --- Treatments ------------------------------------------------------------------------------------

void ADJCNR(int IHEAD, int /*IBUF*/, int& ISTAT) {
    ISTAT = 1;
    if (GETI(194) < 2) return;
    const CornerRing sides = mesh_corners(IHEAD, 1, 5);
    if (sides.corner.size() != 4 || !sides.closed) return;
    const auto L = [&](int k) { return sides.side[static_cast<std::size_t>(k % 4)]; };
    const auto C = [&](int k) { return sides.corner[static_cast<std::size_t>(k % 4)]; };
    if (L(0) == L(2) && L(1) == L(3)) return;

    const bool differ13 = L(0) != L(2), differ24 = L(1) != L(3);
    if (differ13 != differ24) {
        const int X = differ13 ? (L(0) > L(2) ? 0 : 2) : (L(1) > L(3) ? 1 : 3);
        if (L(X + 1) <= 2) {
            if (!(GETI(195) > 0 && L(X) > 4)) {
                PCCTBL(C(X + 2), kNotCorner);
                PCCTBL(C(X + 3), kNotCorner);
                RCNTBL(IHEAD);
            }
            return;
        }
    }

    bool one = false;
    for (int k = 0; k < 4; ++k) one = one || L(k) == 1;
    if (!one || GETI(195) > 0) return;
    int m = 0;
    for (int k = 1; k < 4; ++k)
        if (L(k) < L(m)) m = k;
    const int n = m + 1, o = m + 2, p = m + 3;
    const int N = L(0) + L(1) + L(2) + L(3);
    if (N % 2 != 0) {
        if (L(o) == 2 && L(p) == L(n)) PCCTBL(C(p), -10);
        else if (L(p) <= L(n)) PCCTBL(C(m), -9);
        else PCCTBL(C(n), -10);
    } else if (L(o) % 2 == 0) {
        PCCTBL(L(p) > L(n) ? C(n) : C(m), kNotCorner);
    } else {
        PCCTBL(C(m), kNotCorner);
        PCCTBL(C(n), kNotCorner);
    }
    RCNTBL(IHEAD);
}

void CUTSMK(int IHEAD, int IBUF, int& ISTAT) {
    ISTAT = 0;
    const int first = tbl_word(IHEAD, kHeadFirst2);
    int marked = NONE(), mark = 0;
    int e = first;
    do {
        GSMTBL(e, mark);
        if (mark != 0) {
            marked = e;
            break;
        }
        e = next_of(e);
    } while (e != first);
    if (marked == NONE()) return;

    // The mesh corners about the marked side: Q the last one up to it, R the next one after it.
    int Q = marked;
    while (code_of(Q) != kMeshCorner) {
        Q = previous_of(Q);
        if (Q == marked) return;
    }
    int R = next_of(marked);
    while (code_of(R) != kMeshCorner) R = next_of(R);
    int count = 0;
    for (int x = Q; x != R; x = next_of(x)) count += elements(x);
    int made = NONE();
    CUTTOP(IBUF, IHEAD, Q, R, 1, 1, 1, 1, mark, mark, count, made, ISTAT);
}

void CSPTPO(int IHEAD, int IBUF, int& ISTAT) {
    ISTAT = 0;
    const auto failure = [&](const char* first, const char* second) {
        notice_lines(first, second, -1);
        ISTAT = -1;
    };
    int nel1 = 0, nel = 0, c1 = 0, corners = 0;
    GCNTBL(IHEAD, nel1, nel, c1, corners);
    int cut = NONE(), cuts = 0, code = 0;
    int special = NONE();
    GFSTBL(IHEAD, 1, special, code);
    for (int at = special; at != NONE();) {
        const int c = code_of(at);
        if (c >= -6 && c <= -4) {
            if (cut == NONE()) cut = at;
            ++cuts;
        }
        int n = 0, next = NONE();
        GLSTBL(at, n, next);
        if (next == special) break;
        at = next;
    }
    if (corners != 2) {
        MSGPUT("There must be 2 mesh corners together with");
        MSGPUT("cut corners. There are $$$$$");
        MSGINT(corners);
        MSGUSE(-1);
        ISTAT = -1;
        return;
    }
    if (cuts != 1) {
        MSGPUT("Only one CUT-CORNER allowed. There are $$$$$");
        MSGINT(cuts);
        MSGUSE(-1);
        ISTAT = -1;
        return;
    }
    code = code_of(cut);

    // The cut corner X, then the mesh corners M1 and M2, and back to X.
    std::array<int, 3> side{};
    int at = cut;
    for (std::size_t k = 0; k < 3; ++k) {
        int next = NONE(), next_code = 0;
        GLCTBL(at, side[k], next, next_code);
        if (k < 2 && next_code != kMeshCorner) return failure("EXPECTED MESH CORNER", nullptr);
        if (k == 2 && next != cut) return failure("ILLEGAL TPO DATA", nullptr);
        at = next;
    }
    if (side[0] != side[2])
        return failure("SURFACE DOES NOT HAVE THE SAME NUMBER OF ELEMENTS", "ON EACH SIDE OF CUT CORNER");
    const int LS = side[0], LM = side[1];
    if (LS == 1) {
        CTSTPO(IHEAD, IBUF, ISTAT);
        if (ISTAT != 0) failure("FAILED TO CREATE RADIAL MESH", nullptr);
        return;
    }

    const int T = nel % 2 == 0 ? 2 : 1;
    const int V = T - 2;
    if (2 * (LS - T) + 1 < LM)
        return failure("TRIANGULAR SURFACE HAS TOO FEW ELEMENTS", "BETWEEN CUT CORNER AND MESH-CORNERS");
    const int R = (LM - 1) / 2 + 2;
    if (R > 99) return failure("TRIANGULAR SURFACE HAS TOO MANY ELEMENTS", nullptr);
    const std::vector<Ring> rings = radial_rings(code, LS, LM, T, V, R);
    const auto ring = [&](int r) -> const Ring& { return rings[static_cast<std::size_t>(std::min(r, R))]; };

    // The corner triangle.
    const int p = ring(2).A != 0 && ring(2).B != 0 ? 2 : 3;
    int last = NONE();
    if (GETI(194) < 2 || T == 1) {
        CTRTBL(IBUF, IHEAD, cut, 1, 1, ring(p).C[0], ring(p).C[1], T, T, T, last, ISTAT);
        if (ISTAT != 0) return;
    } else {
        ctqtbl(IBUF, IHEAD, cut, 1, 1, ring(p).C[0], ring(p).C[1], T, T, T, last, ISTAT);
        if (ISTAT != 0) return;
        PCITBL(cut, kMeshCorner);
        int triangle = NONE(), err = 0;
        GNHTBL(IHEAD, triangle);
        if (triangle != NONE()) TS3MSH(triangle, IBUF, 0, err);
    }

    // The rings outward, each from the edge the one inside it left.
    for (int r = p; r <= R - 1; ++r) {
        const Ring& g = ring(r);
        const Ring& outer = ring(r + 1);
        int after = NONE();
        CUTTOP(IBUF, IHEAD, last, next_of(last), g.C[2], g.C[3], outer.C[0], outer.C[1], g.A, g.B, g.M, after,
               ISTAT);
        if (ISTAT != 0) return;
        last = previous_of(after);
    }

    // The outermost ring is what remains.
    int err = 0;
    GCNTBL(IHEAD, nel1, nel, c1, corners);
    switch (corners) {
    case 2: TS2MSH(IHEAD, IBUF, 0, err); break;
    case 3: TS3MSH(IHEAD, IBUF, 0, err); break;
    case 4: TS4MSH(IHEAD, IBUF, err); break;
    default: err = -1; break;
    }
    ISTAT = err;
    if (err != 0) notice_lines("NOT ABLE TO CREATE MESH FOR CUT-OFF GEOMETRY", nullptr, -1);
}

void CSTCNR(int IHEAD, int IBUF, int& NTRI, int& ISTAT) {
    ISTAT = 0;
    struct Row {
        int code, third, fourth, width, piece3, piece4;
    };
    static constexpr std::array<Row, 10> table{{
        {-9, -1, 1, 0, 0, 0},
        {-10, 1, -1, 0, 0, 0},
        {-11, -1, -1, 0, 0, 0},
        {-12, 1, 1, 1, -1, 1},
        {-13, 1, 1, 1, 1, -1},
        {-14, 1, 1, 1, -1, -1},
        {-15, 1, 1, 2, -1, 1},
        {-16, 1, 1, 2, 1, -1},
        {-17, 1, 1, 2, -1, -1},
        {-3, -1, 1, 0, 0, 0},
    }};
    for (int corner = first_triangular_corner(IHEAD); corner != NONE(); corner = first_triangular_corner(IHEAD)) {
        const int code = code_of(corner);
        Row row{};
        for (const Row& r : table)
            if (r.code == code) row = r;
        if (code == -3) {
            // A sharp corner between long sides gets a strip behind its triangle.
            const float cosine = tbl_real(corner, kEntryCosine);
            int ahead = 0, next = NONE(), next_code = 0;
            GLCTBL(corner, ahead, next, next_code);
            const int back = count_back_to_corner(corner);
            int width = 0;
            if (back > 5 && ahead > 5 && cosine > 0.98080468f) width = 2;
            else if (back > 4 && ahead > 4 && cosine > 0.92395568f) width = 1;
            if (width > 0) row = {-3, 1, 1, width, -1, 1};
        }
        int edge = NONE();
        if (GETI(194) >= 3) {
            ctqtbl(IBUF, IHEAD, corner, 1, 1, row.third, row.fourth, 1, 1, 1, edge, ISTAT);
            if (ISTAT != 0) return;
            int triangle = NONE(), err = 0;
            GNHTBL(IHEAD, triangle);
            TS3MSH(triangle, IBUF, 0, err);
            if (err != 0) {
                ISTAT = -1;
                return;
            }
        } else {
            CTRTBL(IBUF, IHEAD, corner, 1, 1, row.third, row.fourth, 1, 1, 1, edge, ISTAT);
            if (ISTAT != 0) return;
        }
        ++NTRI;
        if (row.width > 0) {
            int made = NONE();
            CUTTOP(IBUF, IHEAD, edge, next_of(edge), 1, 1, row.piece3, row.piece4, row.width, row.width, 1, made,
                   ISTAT);
            if (ISTAT != 0) return;
        }
    }
}

void ADDTRI(int IHEAD, int IBUF, int& ISTAT) {
    ISTAT = 0;
    int first = NONE();
    GTBLCR(IHEAD, 1, first);
    if (first == NONE()) {
        notice_lines("Odd number of elements and no mesh corner", "Unable to add a triangular element", 1);
        ISTAT = 1;
        return;
    }
    // The longest side between mesh corners, the first of equal ones.
    int start = NONE(), end = NONE(), longest = 0;
    int at = first;
    do {
        int nel = 0, next = NONE();
        GTBLLN(at, nel, next);
        if (next == NONE()) break;
        if (nel > longest) {
            longest = nel;
            start = at;
            end = next;
        }
        at = next;
    } while (at != first);
    int edge = NONE();
    if (tbl_real(start, kEntryCosine) > tbl_real(end, kEntryCosine))
        CTRTBL(IBUF, IHEAD, start, 1, 1, -1, 1, 1, 1, 1, edge, ISTAT);
    else
        CTRTBL(IBUF, IHEAD, end, 1, 1, 1, -1, 1, 1, 1, edge, ISTAT);
}

void CUTONE(int IHEAD, int IBUF, int& ICUT, int& ISTAT) {
    ICUT = 0;
    ISTAT = 0;
    if (GETI(195) > 0 && GETI(194) > 1) {
        ISTAT = 1;
        return;
    }
    // Each cut takes two mesh corners off the ring, so the walk ends.
    for (;;) {
        const CornerRing sides = mesh_corners(IHEAD, 1, tbl_word(IHEAD, kHeadCorners2) + 1);
        if (sides.corner.empty() || !sides.closed) return;
        int corner = NONE(), next = NONE();
        const std::size_t n = sides.corner.size();
        for (std::size_t k = 0; k < n && corner == NONE(); ++k) {
            if (sides.side[k] != 1 || n < 2) continue;
            corner = sides.corner[k];
            next = sides.corner[(k + 1) % n];
        }
        if (corner == NONE()) return;
        // The piece keeps the side's two corners and gets two more; its
        // ends are no corners of the rest.
        int made = NONE();
        CUTTOP(IBUF, IHEAD, corner, next, 1, 1, -1, -1, 1, 1, 1, made, ISTAT);
        if (ISTAT != 0) return;
        ICUT = 1;
    }
}

}  // namespace vantel
