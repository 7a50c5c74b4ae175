// Splitting boundary-list entries, edge entries, the division of a ring
// along a new edge, and the numbering of an edge's inner nodes.
#include "mesh/surfaces/edge_tables.h"

#include <algorithm>

#include "mesh/mesh_record_layouts.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

// Edits rings of linked boundary-list entries, where an entry stands for a run of elements and
// carries the node and vertex numbers at its start and first inner point. cut_along_edge drives
// most of the code: it makes the two sides of a new edge with EDGTBL, finds or creates the cut
// points with STPTBL, separates the ring into two lists with DIVTBL, and numbers the edge last.
// Numbers come from counters held both in the list head and in the topology module, so GCTTBL must
// read them before NUMTBL and PCTTBL must store the result afterwards.
int new_record(int& ISTAT) { return NEWDAT(boundary_list_type(), boundary_list_length(), ISTAT); }

// The split of SPLTBL and SPETBL (EDGE true): entry E of list 2 keeps K
// elements, the new entry N takes the rest.
void split(int IHEAD, int E, int K, int ICODE, bool edge, const char* routine, int& N, int& ISTAT) {
    ISTAT = 0;
    N = NONE();
    if (!edge) {
        if (ICODE != 1 && ICODE != -1) stop_with_message("ILLEGAL CORNER TYPE", routine);
        N = new_record(ISTAT);
        if (ISTAT != 0) return;
    }
    // Both parts must keep at least one element, so K runs from 1 to n - 1; K equal to n stops the
    // run instead of making an empty entry.
    const int n = tbl_word(E, kEntryElements);
    if (K < 1 || K >= n) stop_with_message("NUMBER OF ELEMENTS NOT MATCHING", routine);
    // These words are read before E is changed, because the numbering of N needs E's old first
    // inner numbers, which may be zeroed below, and its old successor.
    const int item = tbl_word(E, kEntryItem);
    const int type = tbl_word(E, kEntryItemType);
    const int dir = tbl_word(E, kEntryDirection);
    const int b = tbl_word(E, kEntryFirstNode);
    const int w = tbl_word(E, kEntryFirstVertex);
    const int s = tbl_word(E, kEntrySide);
    const int X = tbl_word(E, kEntryNext);
    if (edge) {
        EDGTBL(N, item, type, dir, 0.0f, n - K, ICODE, ISTAT);
        if (ISTAT != 0) return;
    }

    const bool order = boundary_list_order() != 0;
    put_tbl_word(E, kEntryElements, K);
    // With one element left, E has no inner vertex, and no inner node either unless the elements
    // have midside nodes; zero stands for none.
    if (K == 1) {
        put_tbl_word(E, kEntryFirstVertex, 0);
        if (!order) put_tbl_word(E, kEntryFirstNode, 0);
    }
    put_tbl_word(E, kEntryNext, N);

    // The step s is +1 or -1, so the same formulas serve an entry whose numbers rise and one whose
    // numbers fall. With b = 11, K = 2 and s = 1, N starts at node 12 and its first inner node is
    // 13. With midside nodes it starts at 11 + 2 + 1 = 14 and goes on at 15. With b = 14 and s =
    // -1, without midside nodes, they are 13 and 12.
    const int h = (K - 1) * s;
    const int a = order ? b + 2 * h + s : b + h;
    const int v = w == 0 ? 0 : w + h;
    const int rest = n - K;
    put_tbl_word(N, kEntryItem, item);
    put_tbl_word(N, kEntryItemType, type);
    put_tbl_word(N, kEntryDirection, dir);
    put_tbl_word(N, kEntryStartNode, a);
    put_tbl_word(N, kEntryStartVertex, v);
    put_tbl_word(N, kEntryFirstNode, !order && rest < 2 ? 0 : a + s);
    put_tbl_word(N, kEntryFirstVertex, v == 0 || rest == 1 ? 0 : v + s);
    put_tbl_word(N, kEntrySide, s);
    put_tbl_real(N, kEntryCosine, 0.0f);
    put_tbl_word(N, kEntryElements, rest);
    put_tbl_word(N, kEntryCorner, ICODE);
    put_tbl_word(N, kEntryPrevious, E);
    put_tbl_word(N, kEntryNext, X);
    put_tbl_word(X, kEntryPrevious, N);

    // When E was the last entry, its successor is the head's first entry, so the stored end of the
    // list has to move to N.
    if (X == tbl_word(IHEAD, kHeadFirst2)) put_tbl_word(IHEAD, kHeadLast2, N);
    // Only code 1 counts as a mesh corner here; a split with code -1 leaves the count as it was.
    if (ICODE == 1) put_tbl_word(IHEAD, kHeadCorners2, tbl_word(IHEAD, kHeadCorners2) + 1);
}

}  // namespace

// --- Splitting and edge entries ----------------------------------------------------------------

void SPLTBL(int IHEAD, int IENTRY, int K, int ICODE, int& INEW, int& ISTAT) {
    split(IHEAD, IENTRY, K, ICODE, false, "SPLTBL", INEW, ISTAT);
}

void SPETBL(int IHEAD, int IENTRY, int K, int ICODE, int& INEW, int& ISTAT) {
    split(IHEAD, IENTRY, K, ICODE, true, "SPETBL", INEW, ISTAT);
}

void EDGTBL(int& IENTRY, int ITEM, int ITYPE, int IDIR, float COSANG, int NEL, int ICORN, int& ISTAT) {
    // The record is created first and IENTRY is set by it; on a failed status nothing is written.
    IENTRY = new_record(ISTAT);
    if (ISTAT != 0) return;
    if (IDIR != 1 && IDIR != -1) stop_with_message("ILLEGAL DIRECTION OF BOUNDARY LINE", "EDGTBL");
    put_tbl_word(IENTRY, kEntryItem, ITEM);
    put_tbl_word(IENTRY, kEntryItemType, ITYPE);
    put_tbl_word(IENTRY, kEntryDirection, IDIR);
    put_tbl_real(IENTRY, kEntryCosine, COSANG);
    put_tbl_word(IENTRY, kEntryElements, NEL);
    put_tbl_word(IENTRY, kEntryCorner, ICORN);
    for (const int k : {kEntryStartNode, kEntryStartVertex, kEntryFirstNode, kEntryFirstVertex})
        put_tbl_word(IENTRY, k, 0);
    put_tbl_word(IENTRY, kEntrySide, IDIR == 1 ? 1 : -1);
    // The entry starts as a ring of one and as its own partner, so its links are valid until the
    // caller ties it in.
    for (const int k : {kEntryPrevious, kEntryNext, kEntryPartner}) put_tbl_word(IENTRY, k, IENTRY);
}

void PRTTBL(int IA, int IB) {
    put_tbl_word(IA, kEntryPartner, IB);
    put_tbl_word(IB, kEntryPartner, IA);
}

// Finds the entry that starts exactly K elements before IENTRY (IFLAG 0) or after it (otherwise),
// splitting an entry when the point falls inside one. A full turn with too few elements stops the
// run.
void STPTBL(int IHEAD, int IENTRY, int IFLAG, int /*IGNORE*/, int K, int& IRESULT, int& ISTAT) {
    ISTAT = 0;
    IRESULT = IENTRY;
    int sum = 0;
    if (IFLAG == 0) {
        int at = IENTRY;
        do {
            at = tbl_word(at, kEntryPrevious);
            sum += tbl_word(at, kEntryElements);
        } while (sum < K && at != IENTRY);
        if (sum == K) {
            IRESULT = at;
            return;
        }
        if (sum < K) stop_with_message("NUMBER OF ELEMENTS NOT MATCHING", "STPTBL");
        // The entry keeps the excess at its beginning, so the new one starts K before IENTRY.
        // Walking back over entries of 2 and 4 with K = 3 gives sum 6: the entry of 4 keeps 3, and
        // the new one has 1.
        SPETBL(IHEAD, at, sum - K, -1, IRESULT, ISTAT);
        return;
    }
    int at = IENTRY;
    for (;;) {
        sum += tbl_word(at, kEntryElements);
        if (sum >= K) break;
        at = tbl_word(at, kEntryNext);
        if (at == IENTRY) stop_with_message("NUMBER OF ELEMENTS NOT MATCHING", "STPTBL");
    }
    if (sum == K) {
        IRESULT = tbl_word(at, kEntryNext);
        return;
    }
    // Going forward, the entry keeps what is still needed to reach K. Over entries of 2 and 4 with
    // K = 3, the entry of 4 keeps 4 - (6 - 3) = 1 and the new one starts right after it.
    SPETBL(IHEAD, at, tbl_word(at, kEntryElements) - (sum - K), -1, IRESULT, ISTAT);
}

void NWHTBL(int IHEAD, int& IHEAD2, int& ISTAT) {
    IHEAD2 = new_record(ISTAT);
    if (ISTAT != 0) return;
    // The new head goes directly behind IHEAD in the chain, so the old successor must be copied
    // before IHEAD is pointed at the new head.
    put_tbl_word(IHEAD2, kHeadNextHead, tbl_word(IHEAD, kHeadNextHead));
    put_tbl_word(IHEAD, kHeadNextHead, IHEAD2);
    for (const int k : {kHeadNodes, kHeadVertices, kHeadCorners1, kHeadElements1, kHeadCorners2, kHeadElements2,
                        kHeadBoundaryNodes, kHeadSpare})
        put_tbl_word(IHEAD2, k, 0);
    for (const int k : {kHeadFirst1, kHeadLast1, kHeadFirst2, kHeadLast2}) put_tbl_word(IHEAD2, k, NONE());
}

void DIVTBL(int IHEAD, int IA, int IB, int IC, int ID, int ICODEC, int ICODEA, int ICODEB, int ICODED, int& IHEAD2,
            int& ISTAT) {
    NWHTBL(IHEAD, IHEAD2, ISTAT);
    if (ISTAT != 0) return;
    // Both predecessors are taken before any link changes. Afterwards IHEAD holds IB up to a_prev,
    // closed by IC, and IHEAD2 holds IA up to b_prev, closed by ID.
    const int a_prev = tbl_word(IA, kEntryPrevious);
    const int b_prev = tbl_word(IB, kEntryPrevious);
    PNBTBL(IC, IB, a_prev);
    PNBTBL(ID, IA, b_prev);
    put_tbl_word(IA, kEntryPrevious, ID);
    put_tbl_word(IB, kEntryPrevious, IC);
    put_tbl_word(a_prev, kEntryNext, IC);
    put_tbl_word(b_prev, kEntryNext, ID);
    PCITBL(IA, ICODEA);
    PCITBL(IB, ICODEB);
    PCITBL(IC, ICODEC);
    PCITBL(ID, ICODED);
    PL2TBL(IHEAD, 1, IB, IC);
    PL2TBL(IHEAD2, 1, IA, ID);
    // The recounts come last, when the links, corner codes and list ends of both rings are in
    // place.
    RCNTBL(IHEAD);
    RCNTBL(IHEAD2);
}

// --- Readers and writers --------------------------------------------------------------------------

void GNBTBL(int IENTRY, int& INEXT, int& IPREV) {
    INEXT = tbl_word(IENTRY, kEntryNext);
    IPREV = tbl_word(IENTRY, kEntryPrevious);
}

void PNBTBL(int IENTRY, int INEXT, int IPREV) {
    // Only this entry's own links change; the caller has to set the matching links of the
    // neighbours, as DIVTBL does.
    put_tbl_word(IENTRY, kEntryNext, INEXT);
    put_tbl_word(IENTRY, kEntryPrevious, IPREV);
}

void PL2TBL(int IHEAD, int IFLAG, int IFIRST, int ILAST) {
    if (IFLAG == 0) return;
    put_tbl_word(IHEAD, kHeadFirst2, IFIRST);
    put_tbl_word(IHEAD, kHeadLast2, ILAST);
}

void GSNTBL(int IENTRY, int& INODE, int& IVERT) {
    INODE = tbl_word(IENTRY, kEntryStartNode);
    IVERT = tbl_word(IENTRY, kEntryStartVertex);
}

void PSNTBL(int IENTRY, int INODE, int IVERT) {
    put_tbl_word(IENTRY, kEntryStartNode, INODE);
    put_tbl_word(IENTRY, kEntryStartVertex, IVERT);
}

void GCTTBL(int IHEAD, int& NNODE, int& NVERT) {
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    // Taking the larger of the head's and the module's counters keeps new numbers above both.
    NNODE = std::max(tbl_word(IHEAD, kHeadNodes), nodes);
    NVERT = std::max(tbl_word(IHEAD, kHeadVertices), vertices);
}

void PCTTBL(int IHEAD, int NNODE, int NVERT) {
    put_tbl_word(IHEAD, kHeadNodes, NNODE);
    put_tbl_word(IHEAD, kHeadVertices, NVERT);
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    // The module's counters move along with the head's, while the type stays as it was.
    set_topology_counters(NNODE, NVERT, type);
}

// --- Numbering -----------------------------------------------------------------------------------

void NUMTBL(int IENTRY, int NC, int NU, int& NC2, int& NU2) {
    const int n = tbl_word(IENTRY, kEntryElements);
    const int s = tbl_word(IENTRY, kEntrySide);
    NU2 = n >= 2 ? NU + n - 1 : NU;
    // An edge of n elements has n - 1 inner nodes, or 2n - 1 with midside nodes. For n = 3 and NC
    // = 10, NC2 becomes 12 or 15.
    NC2 = boundary_list_order() != 0 ? NC + 2 * n - 1 : NC + n - 1;
    // An edge of one element has no inner vertex; its first inner node
    // number is only read together with the element count.
    if (s == -1) {
        // The reversed side begins at the highest number and counts down, so it meets the same
        // nodes as its partner in opposite order.
        put_tbl_word(IENTRY, kEntryFirstNode, NC2);
        put_tbl_word(IENTRY, kEntryFirstVertex, n >= 2 ? NU2 : 0);
    } else {
        put_tbl_word(IENTRY, kEntryFirstNode, NC + 1);
        put_tbl_word(IENTRY, kEntryFirstVertex, n >= 2 ? NU + 1 : 0);
    }
}

// --- Cutting along a new edge --------------------------------------------------------------------

void cut_along_edge(int IHEAD, int IQ, int N1, int N2, int NEDGE, int ICODE1, int ICODE2, int ICODE3, int ICODE4,
                    int& IE1, int& IE2, int& IHEAD2, int& ISTAT) {
    IHEAD2 = NONE();
    // Both edge entries are made before the ring is touched, so a failure here leaves the list
    // unchanged.
    EDGTBL(IE1, NONE(), -1, 1, 0.0f, NEDGE, -1, ISTAT);
    if (ISTAT != 0) return;
    EDGTBL(IE2, NONE(), -1, -1, 0.0f, NEDGE, -1, ISTAT);
    if (ISTAT != 0) return;
    PRTTBL(IE1, IE2);
    int x1 = NONE(), x2 = NONE();
    STPTBL(IHEAD, IQ, 0, 0, N1, x1, ISTAT);
    if (ISTAT != 0) return;
    STPTBL(IHEAD, IQ, 1, 0, N2, x2, ISTAT);
    if (ISTAT != 0) return;
    // The codes are passed in DIVTBL's own order: ICODE1 and ICODE2 go to x1 and IE2 in the piece,
    // ICODE3 and ICODE4 to IE1 and x2 in the rest.
    DIVTBL(IHEAD, x1, x2, IE1, IE2, ICODE3, ICODE1, ICODE4, ICODE2, IHEAD2, ISTAT);
    if (ISTAT != 0) return;
    int node = 0, vertex = 0;
    // IE1 takes the place of the piece and so starts where x1 starts; IE2 runs back from the start
    // of x2.
    GSNTBL(x1, node, vertex);
    PSNTBL(IE1, node, vertex);
    GSNTBL(x2, node, vertex);
    PSNTBL(IE2, node, vertex);
    int nc = 0, nu = 0, nc2 = 0, nu2 = 0;
    GCTTBL(IHEAD, nc, nu);
    // Both calls get the same starting counters, which gives the two sides the same numbers;
    // advancing the counters between them would tear the edge apart.
    NUMTBL(IE1, nc, nu, nc2, nu2);
    NUMTBL(IE2, nc, nu, nc2, nu2);
    PCTTBL(IHEAD, nc2, nu2);
}

}  // namespace vantel
