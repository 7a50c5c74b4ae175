// Fans of triangular surfaces and the triangular and line box writers.
#include "mesh/surfaces/triangular_surfaces.h"

#include <array>
#include <cstdlib>

#include "geometry/commands/meshing_services.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

// The kind passed to NWBTPO for a fan's box. NWLTPO compares the kind it gets back from GBHTPO
// with it to choose the payload reader and the rule for finding the host edge.
constexpr int kTriangleBox = 1;

// Steps are limited to one either way because NWLTPO multiplies them by element counts to reach
// the far end of a run of numbers.
bool unit(int d) { return d == 1 || d == -1; }

// The number of axes along which the two ends differ, and whether all six
// indices are 0 or more.
int spanned_axes(const std::array<int, 3>& a, const std::array<int, 3>& b, bool& non_negative) {
    int n = 0;
    non_negative = true;
    for (std::size_t k = 0; k < 3; ++k) {
        // Both box writers demand a count of exactly 1: 0 is a base or line without length, 2 or
        // more an oblique one.
        if (a[k] != b[k]) ++n;
        if (a[k] < 0 || b[k] < 0) non_negative = false;
    }
    return n;
}

// The four index lines of a line that does not match its host.
[[noreturn]] void not_matching(const std::array<int, 3>& s, const std::array<int, 3>& e,
                               const std::array<int, kSurfaceBoxWords>& host) {
    MSGPUT("TPO LINE NOT MATCHING TPO SURFACE");
    MSGPUT("I= $$$$, JS= $$$$, JE= $$$$, KS= $$$$, KE= $$$$,");
    // The values go out in the order of the $$$$ fields of the line before, so text and list must
    // be changed together.
    for (const int v : {s[0], s[1], e[1], s[2], e[2]}) MSGINT(v);
    MSGPUT("LS= $$$$, LE= $$$$");
    MSGINT(s[0]);
    MSGINT(e[0]);
    MSGPUT("SURFACE: JS= $$$$, JE= $$$$, KS= $$$$, KE= $$$$,");
    for (const int v : {host[kPayStart + 1], host[kPayEnd + 1], host[kPayStart + 2], host[kPayEnd + 2]}) MSGINT(v);
    MSGPUT("LS= $$$$, LE= $$$$");
    MSGINT(host[kPayStart]);
    MSGINT(host[kPayEnd]);
    // Control must not come back from here: NWLTPO calls this function where no host edge was
    // found and would go on with edge word 0.
    SYSERR("NWLTPO");
}

}  // namespace

// --- Box writers ------------------------------------------------------------------------------------

void NSTTPO(int IBUF, int& IBOX, int I1, int J1, int K1, int I2, int J2, int K2, int IAPEX, int IFIRST, int ILAST,
            int ID, int JD, int KD, int& ISTAT) {
    ISTAT = 0;
    bool non_negative = true;
    if (spanned_axes({I1, J1, K1}, {I2, J2, K2}, non_negative) != 1 || !non_negative)
        stop_with_message("ILLEGAL DIMENSION FOR TPO TRIANGULAR SURFACE", "NSTTPO");
    if (!unit(ID) || !unit(JD) || !unit(KD)) stop_with_message("ILLEGAL NUMBERING FOR TPO TRIANGULAR SURFACE", "NSTTPO");
    const int dimension = tpo_word(IBUF, kTpoDimension);
    if (dimension != 2) SYSERR("NSTTPO");
    if (J1 != J2 && K1 != K2) stop_with_message("ILLEGAL 2-D TPO TRIANGULAR SURFACE", "NSTTPO");

    // Just one axis differs, so the sum is the base's length in elements, whichever way it runs,
    // and also the number of triangles: (0, 0, 0) to (5, 0, 0) gives 5.
    const int n = std::abs(I2 - I1) + std::abs(J2 - J1) + std::abs(K2 - K1);
    put_tpo_word(IBUF, kTpoClass, 1);
    int pos = 0;
    NWBTPO(IBUF, IBOX, pos, kTriangleBox, ISTAT);
    if (ISTAT != 0) return;
    const int slot = tpo_word(IBUF, kTpoBoxesSlot);
    const int payload = tpo_word(IBUF, kTpoFreeBox);
    // The payload goes to the first free position of the box array, and the new box's header
    // records where that is.
    PUIARR(slot, pos + 2, payload, ISTAT);
    if (ISTAT != 0) return;
    put_tpo_word(IBUF, kTpoElements, tpo_word(IBUF, kTpoElements) + n);
    put_tpo_word(IBUF, kTpoVertices, 0);
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    // Taken before the counter is raised, so this is the first number of the block reserved next.
    const int spoke = nodes + 1;
    // A fan of n triangles has n - 1 spokes inside it, each with one inner node unless the element
    // type is 1. The two outer spokes lie on the boundary and bring their nodes as IFIRST and
    // ILAST. With n = 5 and 100 nodes so far, 101 to 104 are reserved.
    if (tpo_word(IBUF, kTpoElementType) != 1) nodes += n - 1;
    set_topology_counters(nodes, vertices, type);
    put_tpo_word(IBUF, kTpoNodes, nodes);

    std::array<int, kSurfaceBoxWords - 1> words{};
    words[kPayNumber] = IBOX;
    words[kPayStart] = I1;
    words[kPayStart + 1] = J1;
    words[kPayStart + 2] = K1;
    words[kPayEnd] = I2;
    words[kPayEnd + 1] = J2;
    words[kPayEnd + 2] = K2;
    words[kPayVertex0] = IAPEX;
    words[kPayNode0] = spoke;
    words[kPaySteps] = ID;
    words[kPaySteps + 1] = JD;
    words[kPaySteps + 2] = KD;
    words[kPayLastSpoke] = ILAST;
    // 0 means that no line box hangs on the base yet; NWLTPO links them in from this word.
    words[kPayBase] = 0;
    words[kPayFirstSpoke] = IFIRST;
    for (std::size_t k = 0; k < words.size(); ++k) {
        PUIARR(slot, payload + static_cast<int>(k), words[k], ISTAT);
        if (ISTAT != 0) return;
    }
    // Moved only after every word has been written, and by the full box size, which is one word
    // more than the array above holds.
    put_tpo_word(IBUF, kTpoFreeBox, payload + kSurfaceBoxWords);
}

void NWLTPO(int IBUF, int IHOST, int I1, int J1, int K1, int I2, int J2, int K2, int IVS, int INS, int IVE, int INE,
            int IV1, int IN1, int ID, int JD, int KD, int ITEM, int& ISTAT) {
    ISTAT = 0;
    // Working copies, because the line may have to be turned round before it is stored.
    std::array<int, 3> s{I1, J1, K1}, e{I2, J2, K2}, step{ID, JD, KD};
    bool non_negative = true;
    if (spanned_axes(s, e, non_negative) != 1 || !non_negative) stop_with_message("ILLEGAL DIMENSION FOR TPO LINE", "NWLTPO");
    if (!unit(ID) || !unit(JD) || !unit(KD) || INS < 0 || INE < 0) stop_with_message("ILLEGAL NUMBERING FOR TPO LINE", "NWLTPO");
    if (IHOST < 1 || IHOST > tpo_word(IBUF, kTpoBoxCount)) stop_with_message("ATTEMPT TO ACCESS NON-EXISTING TPO BOX", "NWLTPO");

    // The host box, by the chain of boxes.
    const int slot = tpo_word(IBUF, kTpoBoxesSlot);
    int next = 0, number = 0, payload = 0, kind = 0;
    for (int pos = tpo_word(IBUF, kTpoFirstBox);; pos = next) {
        // IHOST has already been checked against the box count, so running off the end of the
        // chain means that the chain itself is broken.
        if (pos == 0) stop_with_message("INTERNAL ERROR IN TPO DATA HANDLER", "NWLTPO");
        GBHTPO(IBUF, pos, next, number, payload, kind);
        if (number == IHOST) break;
    }
    std::array<int, kSurfaceBoxWords> host{};
    if (kind == kTriangleBox) GTPTPO(IBUF, payload, host);
    else GRPTPO(IBUF, payload, host);

    const int dimension = tpo_word(IBUF, kTpoDimension);
    if (dimension == 3) stop_with_message("NEW TPO LINE INTERSECTS EXISTING TPO LINE", "NWLTPO");
    if (dimension != 2) SYSERR("NWLTPO");
    if (K1 != K2) stop_with_message("ILLEGAL 2-D LINE", "NWLTPO");

    // A host may run towards smaller indices, hence the ordering of its two ends before the
    // comparison.
    const auto within = [&](int axis, int v) {
        const int a = host[static_cast<std::size_t>(kPayStart + axis)];
        const int b = host[static_cast<std::size_t>(kPayEnd + axis)];
        return v >= std::min(a, b) && v <= std::max(a, b);
    };
    const int hk = host[kPayStart + 2];
    if (K1 != hk || !within(0, I1) || !within(0, I2) || !within(1, J1) || !within(1, J2)) not_matching(s, e, host);

    // The host edge: its slot word and the axis it runs along.
    int edge_word = 0, axis = 0;
    if (kind == kTriangleBox) {
        edge_word = kPayBase;
        axis = I1 != I2 ? 0 : 1;
        if (axis == 1 && J1 != host[kPayStart + 1]) stop_with_message("ILLEGAL BOUNDARY LINE FOR TRIANGLE", "NWLTPO");
    } else if (I1 == I2 && I1 == host[kPayStart]) {
        edge_word = kPayEdge1;
        axis = 1;
    } else if (I1 == I2 && I1 == host[kPayEnd]) {
        edge_word = kPayEdge2;
        axis = 1;
    } else if (J1 == J2 && J1 == host[kPayStart + 1]) {
        edge_word = kPayEdge3;
        axis = 0;
    } else if (J1 == J2 && J1 == host[kPayEnd + 1]) {
        edge_word = kPayEdge4;
        axis = 0;
    } else {
        not_matching(s, e, host);
    }
    const auto ax = static_cast<std::size_t>(axis);
    // Positions along the edge are compared as distances from this index, which also works for a
    // host that runs downwards.
    const int origin = host[kPayStart + ax];

    // Orientation: away from the host's start along the edge.
    int vs = IVS, ns = INS, ve = IVE, ne = INE, v1 = IV1, n1 = IN1;
    // When the end is nearer to the origin than the start, the ends change places, the step
    // changes sign and the first interior numbers become the former last ones.
    if (std::abs(e[ax] - origin) < std::abs(s[ax] - origin)) {
        const int n = std::abs(e[ax] - s[ax]);
        const int t = step[ax];
        std::swap(s, e);
        std::swap(vs, ve);
        std::swap(ns, ne);
        step[ax] = -t;
        // A line of n elements has n - 1 interior nodes for element type 1 and 2n - 1 otherwise.
        // With n = 3, first node 10 and step 1, the new first node is 11 or 14 respectively. One
        // element of type 1 has no interior node, hence 0.
        if (tpo_word(IBUF, kTpoElementType) == 1) n1 = n == 1 ? 0 : n1 + (n - 2) * t;
        else n1 = n1 + 2 * (n - 1) * t;
        // Interior vertices number n - 1 for either element type; 0 stands for none and must stay
        // 0.
        v1 = v1 == 0 || n < 2 ? 0 : v1 + (n - 2) * t;
    }

    // Insertion into the edge's chain, ordered by the start's distance from the host's start.
    const int new_start = std::abs(s[ax] - origin);
    const int new_end = std::abs(e[ax] - origin);
    // Starts at the host's edge word and moves on to the link word of each line passed, so that
    // one write below serves for insertion at the head, in the middle and at the end.
    int link_pos = payload + edge_word;  // the word that will point to the new line box
    int following = 0;
    GEIARR(slot, link_pos, following);
    while (following != 0) {
        int existing = 0;
        GEIARR(slot, following + kLineStart + static_cast<int>(ax), existing);
        const int old_start = std::abs(existing - origin);
        if (new_start < old_start) {
            // Lines may touch but not overlap: before a line starting at distance 4, a new one
            // from 2 to 4 is accepted and one from 2 to 5 stops the run.
            if (new_end > old_start) stop_with_message("NEW TPO LINE INTERSECTS EXISTING TPO LINE", "NWLTPO");
            break;
        }
        if (new_start == old_start) stop_with_message("NEW TPO LINE INTERSECTS EXISTING TPO LINE", "NWLTPO");
        link_pos = following + kLineNext;
        GEIARR(slot, link_pos, following);
    }

    const int at = tpo_word(IBUF, kTpoFreeBox);
    // The order is the layout of a line box and must agree with kLineStart and kLineNext, through
    // which the loop above reads earlier boxes. A following of 0 ends the chain.
    const std::array<int, kLineBoxWords> words{IHOST, s[0],    s[1],    s[2],    e[0],      e[1],
                                              e[2],  vs,      ns,      ve,      ne,        v1,
                                              n1,    step[0], step[1], step[2], following, ITEM};
    for (std::size_t k = 0; k < words.size(); ++k) {
        PUIARR(slot, at + static_cast<int>(k), words[k], ISTAT);
        if (ISTAT != 0) return;
    }
    // Linked only once the box is complete, so a failed write above leaves the chain as it was.
    PUIARR(slot, link_pos, at, ISTAT);
    if (ISTAT != 0) return;
    put_tpo_word(IBUF, kTpoFreeBox, at + kLineBoxWords);
}

// --- Fans ---------------------------------------------------------------------------------------------

void CTSTPO(int IHEAD, int IBUF, int& ISTAT) {
    ISTAT = 0;
    int nel1 = 0, nel2 = 0, corners1 = 0, corners2 = 0;
    GCNTBL(IHEAD, nel1, nel2, corners1, corners2);

    // The three corners of list 2 (codes other than -1) and the sides between them.
    std::array<int, 3> corner{};
    std::array<int, 3> side{};
    int code = 0;
    GFCTBL(IHEAD, 1, corner[0], code);
    if (corner[0] == NONE()) SYSERR("CTSTPO");
    int entry = corner[0];
    // Side k runs from corner k to the next one. The third step must lead back to the first corner
    // and no earlier step may, so a list with more or fewer than three corners stops the run.
    for (std::size_t k = 0; k < 3; ++k) {
        int next = NONE();
        GLCTBL(entry, side[k], next, code);
        if (next == NONE()) SYSERR("CTSTPO");
        if (k < 2) {
            corner[k + 1] = next;
            if (next == corner[0]) SYSERR("CTSTPO");
        } else if (next != corner[0]) {
            SYSERR("CTSTPO");
        }
        entry = next;
    }
    // The base: the side of more than one element (the first with all of one).
    int long_sides = 0;
    // With all sides of one element this stays 0 and the fan is a single triangle. Sides 1, 4, 1
    // give base 1: it runs from corner 1 to corner 2, and corner 0 is the apex.
    std::size_t base = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        if (side[k] == 1) continue;
        if (side[k] < 1) SYSERR("CTSTPO");
        ++long_sides;
        base = k;
    }
    // Two long sides cannot be meshed from one apex with single-element spokes.
    if (long_sides > 1) SYSERR("CTSTPO");
    const int n = side[base];
    const int base_start = corner[base];
    const int base_end = corner[(base + 1) % 3];
    const int apex_entry = corner[(base + 2) % 3];

    int vs = 0, ns = 0, v1 = 0, v2 = 0, in1 = 0, in2 = 0;
    GTBLIX(apex_entry, vs, ns, v1, v2, in1, in2);
    const int apex = ns;
    const int last_spoke = in1;  // the short side that ends at the base's start corner
    GTBLIX(base_end, vs, ns, v1, v2, in1, in2);
    const int first_spoke = in1;  // the short side that starts at the base's end corner

    int box = 0;
    // Index 0 is the base's end corner and index n its start corner, which is why the first spoke
    // is the side leaving the end corner. The walk below must keep to this direction.
    NSTTPO(IBUF, box, 0, 0, 0, n, 0, 0, apex, first_spoke, last_spoke, 1, 1, 1, ISTAT);
    if (ISTAT != 0) return;

    // The base, walked backwards from its end corner: one line box an entry.
    int current = base_end;
    int s = 0;
    while (s < n) {
        int prev = NONE();
        GPRTBL(current, prev);
        int item = NONE(), type = 0, m = 0, c = 0, dir = 0, d = 0;
        float value = 0.0f;
        GTBLEN(prev, item, type, value, m, c, dir);
        GSDTBL(prev, d);
        int cvs = 0, cns = 0, pvs = 0, pns = 0, pv1 = 0, pv2 = 0, pn1 = 0, pn2 = 0, x = 0;
        GTBLIX(current, cvs, cns, x, x, x, x);
        GTBLIX(prev, pvs, pns, pv1, pv2, pn1, pn2);
        // The entry runs from prev to current but its box from current to prev, so current's
        // numbers come first, the interior ones begin with the entry's second pair and the steps
        // are negated. Entries of 2 and then 3 elements give boxes from 0 to 3 and from 3 to 5.
        NWLTPO(IBUF, box, s, 0, 0, s + m, 0, 0, cvs, cns, pvs, pns, pv2, pn2, -d, -d, -d, item, ISTAT);
        if (ISTAT != 0) return;
        s += m;
        current = prev;
    }
    // The entries must fill the base exactly; one reaching past its start corner would leave s
    // above n.
    if (s != n || current != base_start) SYSERR("CTSTPO");
}

}  // namespace vantel
