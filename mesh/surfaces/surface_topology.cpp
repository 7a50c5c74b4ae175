// The surface topology builder, its classification of boundary lists, and
// the template layouts by the number of mesh corners.
#include "mesh/surfaces/surface_topology.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/boundary_treatments.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "mesh/surfaces/triangular_surfaces.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The corner code RDCCNR writes into a list entry to stop it counting as a mesh corner.
constexpr int kNotCorner = -1;
// These error values are matched by the literal case labels 2, 4 and 8 at the end of CRSTPO, which
// choose the message; change both together.
constexpr int kTooFew = 2;
constexpr int kTooMany = 4;
constexpr int kShortSide = 8;
// The most elements a surface's boundary may have: the templates count the
// nodes of the regions between its sides as products of side counts, which
// stay well inside an int below it.
constexpr int kMostBoundaryElements = 40000;


// A copy of one boundary list element, so changing it doesn't change the list.
struct Entry {
    int item = NONE(), type = 0, elements = 0, code = 0, dir = 0;
    float cosine = 0.0f;
};

Entry entry_of(int e) {
    Entry x;
    GTBLEN(e, x.item, x.type, x.cosine, x.elements, x.code, x.dir);
    return x;
}

}  // namespace

// Walks from mesh corner to mesh corner, so side[k] is the element count from corner[k] to the one
// after it. Callers pass a limit one above the count they expect; a surplus corner then shows up
// as a wrong size instead of being cut off unnoticed.
CornerRing mesh_corners(int IHEAD, int ILIST, int limit) {
    CornerRing r;
    int first = NONE();
    GTBLCR(IHEAD, ILIST, first);
    if (first == NONE()) return r;
    int at = first;
    for (int k = 0; k < limit; ++k) {
        int nel = 0, next = NONE();
        GTBLLN(at, nel, next);
        r.corner.push_back(at);
        r.side.push_back(nel);
        if (next == NONE()) {
            r.closed = false;
            return r;
        }
        if (next == first) return r;
        at = next;
    }
    // The limit ran out before the walk came back to the first corner, so the sides gathered are
    // only part of a ring.
    r.closed = false;
    return r;
}

namespace {

// The element count from entry FROM up to, not including, entry TO (a full turn when equal).
int count_between(int from, int to) {
    int n = 0;
    int at = from;
    // The body runs before the test, so equal ends count a full turn instead of 0. The second
    // condition stops the walk after one turn if TO is not on the ring.
    do {
        n += entry_of(at).elements;
        GTBLNX(at, at);
    } while (at != to && at != from);
    return n;
}

// With the same anchor entry in all four places, the offsets P.o alone tell where the template
// corners lie on the boundary. P is taken by value, so the caller's copy stays as it was.
TemplateParameters refs(int h, TemplateParameters P) {
    for (int& x : P.h) x = h;
    return P;
}

}  // namespace

void notice_lines(const char* first, const char* second, int severity) {
    MSGPUT(first);
    if (second != nullptr) MSGPUT(second);
    MSGUSE(severity);
}

// --- Classification -------------------------------------------------------------------------------

void CHSTBL(int IHEAD, int ILIST, int& ITRI, int& IRECT, int& IONE, int& IEVEN, int& ICONS, int& ICUT, int& IMARK) {
    // ILIST 0 classifies by the counts of the first list, any other value by those of the second.
    // All flags are cleared first, so a flag stays 0 wherever its test isn't reached.
    ITRI = IRECT = IONE = IEVEN = ICONS = ICUT = IMARK = 0;
    int nel1 = 0, nel2 = 0, corners1 = 0, corners2 = 0;
    GCNTBL(IHEAD, nel1, nel2, corners1, corners2);
    const int nel = ILIST == 0 ? nel1 : nel2;
    const int ncorn = ILIST == 0 ? corners1 : corners2;
    IEVEN = nel % 2 == 0 ? 1 : 0;

    // Sides between mesh corners.
    const CornerRing ring = mesh_corners(IHEAD, ILIST, std::max(ncorn, 1) + 1);
    // A ring that disagrees with the stored corner count is fatal for three or four corners. The
    // rectangle test below indexes side[0] to side[3] and relies on this.
    if ((ncorn == 3 || ncorn == 4) && (ring.corner.empty() || !ring.closed || static_cast<int>(ring.side.size()) != ncorn))
        stop_with_message("TBL DATA ERROR", "CHSTBL");
    const int nsides = ncorn > 0 && ring.closed ? static_cast<int>(ring.side.size()) : 0;
    int ones = 0;
    for (int k = 0; k < nsides; ++k) {
        const int s = ring.side[static_cast<std::size_t>(k)];
        if (s == 1) {
            IONE = 1;
            ++ones;
        }
        // The index wraps, so the last side is also compared with the first. With a single side it
        // would be compared with itself, hence the test for at least two.
        const int next = ring.side[static_cast<std::size_t>((k + 1) % nsides)];
        if (nsides >= 2 && s == 1 && next == 1) ICONS = 1;
    }
    // Sides of 1, 6 and 1 elements make a triangle case. They also set ICONS, which is why CRSTPO
    // looks at ITRI before it refuses consecutive one-element edges.
    if (ncorn == 3 && (ones == 2 || ones == 3)) ITRI = 1;
    // Opposite sides must match, as in 4, 6, 4, 6.
    if (ncorn == 4 && ring.side[0] == ring.side[2] && ring.side[1] == ring.side[3]) IRECT = 1;

    // With fewer than three mesh corners every special corner counts as a corner.
    int first = NONE(), code = kNotCorner;
    GFCTBL(IHEAD, ILIST, first, code);
    if (ncorn < 3 && first != NONE()) {
        std::vector<int> sides;
        int at = first;
        // Up to four sides are read although three are wanted: a ring with four or more corners
        // then gives a size of 4 and fails the test for exactly 3.
        for (int k = 0; k < 4; ++k) {
            int n = 0, next = NONE(), c = 0;
            GLCTBL(at, n, next, c);
            sides.push_back(n);
            if (next == NONE() || next == first) break;
            at = next;
        }
        const int one = static_cast<int>(std::count(sides.begin(), sides.end(), 1));
        if (sides.size() == 3 && (one == 2 || one == 3)) ITRI = 1;
    }

    // Cut corners among the special corners.
    int special = NONE();
    GFSTBL(IHEAD, ILIST, special, code);
    if (special != NONE()) {
        int cuts = 0;
        int at = special;
        do {
            const int c = entry_of(at).code;
            if (c >= -6 && c <= -4) {
                ICUT = 1;
                // Testing for exactly 2 gives the notice once, however many more cut corners
                // follow.
                if (++cuts == 2) notice_lines("MORE THAN ONE SMALL ANGLE CORNER.", "ONLY ONE IS USED.", -1);
            }
            int n = 0, next = NONE();
            GLSTBL(at, n, next);
            if (next == NONE()) break;
            at = next;
        } while (at != special);
    }

    // Side marks of list 2.
    int e = NONE();
    // The marks are read from the second list whichever list is being classified. The remembered
    // start ends the walk on a closed ring that carries no mark.
    GFETBL(IHEAD, 1, e);
    const int start = e;
    while (e != NONE()) {
        int mark = 0;
        GSMTBL(e, mark);
        if (mark != 0) {
            IMARK = 1;
            break;
        }
        GTBLNX(e, e);
        if (e == start) break;
    }
}

// --- The two-region split -----------------------------------------------------------------------------

void SPLQUA(int V1, int V2, int V3, int V4, int& E, int& C, int& F, int& D, int& A, int& B, int& IQ, int& IERR) {
    // Splits a four-sided region with unequal opposite sides. L is the longest side and s1, s2, s3
    // follow it round the ring. The results satisfy L = A + B - 2C, s1 = B - E + D, s2 = E + F and
    // s3 = A - F + D, which the callers use to place template corners. Sides 6, 3, 4, 3 give D =
    // 1, C = 1, E = 2, F = 2, A = 4, B = 4.
    IERR = 0;
    const std::array<int, 4> v{V1, V2, V3, V4};
    std::size_t q = 0;
    // The strict comparison keeps the first of several equally long sides. IQ is the 1-based
    // number of that side, and callers must turn their corners by it.
    for (std::size_t k = 1; k < 4; ++k)
        if (v[k] > v[q]) q = k;
    IQ = static_cast<int>(q) + 1;
    const int s1 = v[(q + 1) % 4], s2 = v[(q + 2) % 4], s3 = v[(q + 3) % 4];
    const int L = v[q], S = s1 + s2 + s3;
    // p starts at half the shorter neighbour of the long side, rounded up, and only goes down from
    // there.
    int p = (std::min(s1, s3) + 1) / 2;
    if (L >= S + 4) {
        IERR = kTooMany;
        return;
    }
    int t = S + 4 - 2 * p;
    for (;;) {
        while (L > t) {
            --p;
            t += 2;
        }
        if (p < 1) {
            IERR = kTooMany;
            return;
        }
        // The halving is exact only when S and L are both even or both odd, that is, when the four
        // sides add up to an even number. With an odd sum the relation for L no longer holds.
        C = (S - L - 2 * p) / 2;
        if (C >= p) break;
        --p;
    }
    // Shares s2 in the ratio (s3 - p) to (s1 - p), with at least 1 for E. The divisor can't be 0
    // here: that needs s1 = s3 = 1 with p = 1, where C = (s2 - L) / 2 isn't positive because L is
    // the longest side, so the search has already failed.
    E = std::max(((s3 - p) * s2) / (s1 + s3 - 2 * p), 1);
    F = s2 - E;
    // A side s2 of one element can't be shared: E takes it and F is 0.
    if (F <= 0) {
        IERR = kTooMany;
        return;
    }
    A = F + s3 - p;
    B = E + s1 - p;
    D = p;
}

// Common end of the layouts. The parameters must be complete, with sizes, cuts, anchors and
// offsets set, and ALLTPL runs only if the template could be built.
void RUNTPL(int IBUF, TemplateParameters P, int& ISTAT) {
    BEGTPL(IBUF);
    ROTTPL(P);
    BLDTPL(P, ISTAT);
    if (ISTAT == 0) ALLTPL(IBUF, ISTAT);
}

// --- Layouts --------------------------------------------------------------------------------------------

void TS0MSH(int IHEAD, int IBUF, int NEL, int& IERR) {
    // Without mesh corners the boundary is treated as a rectangle with all four corners cut by 1.
    // Each cut hides two elements, so the rectangle has NEL + 8. NEL = 12 gives w = 20 and sides
    // of 5; each keeps 3 elements, which puts the corners at offsets 0, 3, 6 and 9.
    IERR = 0;
    if (NEL % 2 != 0) SYSERR("TS0MSH");
    if (NEL < 4) {
        IERR = kTooFew;
        return;
    }
    const int w = NEL + 8, Y = w / 4, Z = (w - 2 * Y) / 2, X = w - 2 * Y - Z;
    // The smallest permitted NEL, 4, gives w = 12 and sides of 3, which still keep one element
    // after losing two.
    if (X <= 2) stop_with_message("ERROR IN ALGORITHME", "TS0MSH");
    int first = NONE();
    // No corner fixes where the template begins, so the first entry of the list serves as anchor.
    GFETBL(IHEAD, 1, first);
    TemplateParameters P;
    P.a = X;
    P.b = Y;
    for (int& g : P.g) g = 1;
    P.o[0] = 0;
    P.o[1] = Y - 2;
    P.o[2] = X + Y - 4;
    P.o[3] = X + 2 * Y - 6;
    RUNTPL(IBUF, refs(first, P), IERR);
}

// The one mesh corner stays whole as template corner 1 and the other three are cut by 1, which
// adds 6 elements. NEL = 10 gives w = 16 and X = Y = Z = 4, with offsets 0, 3, 5 and 7; the last
// side keeps 3 elements and closes the ring at 10.
void TS1MSH(int IHEAD, int IBUF, int NEL, int& IERR) {
    IERR = 0;
    if (NEL < 5) {
        IERR = kTooFew;
        return;
    }
    const int w = NEL + 6, Y = w / 4, Z = (w - 2 * Y) / 2, X = w - 2 * Y - Z;
    if (X <= 1) stop_with_message("ERROR IN ALGORITHME", "TS1MSH");
    int corner = NONE();
    GTBLCR(IHEAD, 1, corner);
    TemplateParameters P;
    P.g[0] = 0;
    P.g[1] = P.g[2] = P.g[3] = 1;
    // An even w always ends here, since X and Z then share the remainder equally.
    if (X == Z) {
        P.a = Y;
        P.b = X;
        P.o[0] = 0;
        P.o[1] = X - 1;
        P.o[2] = Y + X - 3;
        P.o[3] = NEL - Y + 1;
    } else {
        int q = 0;
        SPLQUA(X, Y, Z, Y, P.e, P.c, P.f, P.d, P.a, P.b, q, IERR);
        if (IERR != 0) return;
        P.o[0] = 0;
        P.o[1] = X;
        P.o[2] = X + Y;
        P.o[3] = X + Y + Z;
    }
    RUNTPL(IBUF, refs(corner, P), IERR);
}

// All four corners are real, so nothing is cut and each template corner is anchored at its own
// list entry, without offsets.
void TS4MSH(int IHEAD, int IBUF, int& IERR) {
    IERR = 0;
    const CornerRing ring = mesh_corners(IHEAD, 1, 5);
    if (ring.corner.size() != 4 || !ring.closed) SYSERR("TS4MSH");
    const auto t = [&](int k) { return ring.side[static_cast<std::size_t>(k - 1)]; };
    TemplateParameters P;
    int q = 1;
    if (t(1) == t(3) && t(2) == t(4)) {
        P.a = t(2);
        P.b = t(1);
    } else {
        SPLQUA(t(1), t(2), t(3), t(4), P.e, P.c, P.f, P.d, P.a, P.b, q, IERR);
        if (IERR != 0) return;
    }
    // SPLQUA describes the region from its longest side, so the anchors are turned to begin there:
    // q = 3 gives corners 3, 4, 1, 2. For a rectangle q stays 1.
    for (int k = 0; k < 4; ++k) P.h[k] = ring.corner[static_cast<std::size_t>((q - 1 + k) % 4)];
    RUNTPL(IBUF, P, IERR);
}

// u1 is the side from K1 to K2 and u2 the way back. First a form is tried that takes two more
// boundary entries as corners; if it doesn't apply, or ICUT forbids it, a search over corner cuts
// follows.
void TS2MSH(int IHEAD, int IBUF, int ICUT, int& IERR) {
    IERR = 0;
    int k1 = NONE(), k2 = NONE(), back = NONE(), u1 = 0, u2 = 0;
    GTBLCR(IHEAD, 1, k1);
    GTBLLN(k1, u1, k2);
    GTBLLN(k2, u2, back);
    if (back != k1) SYSERR("TS2MSH");
    if (u1 + u2 < 4) {
        IERR = kTooFew;
        return;
    }
    const int version = GETI(194);

    // 1. A four-corner form through the two flattest other boundary corners.
    if (ICUT == 0) {
        int I = NONE(), G = NONE();
        // Both start above any possible absolute cosine, so the first entries met are accepted.
        float smallest = 1.1f, second = 1.1f;
        int at = NONE();
        GTBLNX(k1, at);
        for (; at != k1; GTBLNX(at, at)) {
            if (at == k2) continue;
            const float c = std::fabs(entry_of(at).cosine);
            if (c < smallest) {
                second = smallest;
                G = I;
                smallest = c;
                I = at;
            } else if (c < second) {
                second = c;
                G = at;
            }
        }
        if (I != NONE() && G != NONE() && (second < 0.5f || version >= 2)) {
            // The four corners in ring order from K1.
            std::vector<int> four{k1};
            for (GTBLNX(k1, at); at != k1; GTBLNX(at, at))
                if (at == k2 || at == I || at == G) four.push_back(at);
            std::array<int, 4> T{};
            int k2pos = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                // The last count wraps round to K1, so the four values add up to the whole
                // boundary.
                T[k] = count_between(four[k], four[(k + 1) % 4]);
                if (four[k] == k2) k2pos = static_cast<int>(k) + 1;
            }
            const int T1 = T[0], T2 = T[1], T3 = T[2], T4 = T[3];
            bool applies = false;
            int r = 0, cp = 0, ep = 0;
            // K1 is template corner 1 and isn't cut; r, cp and ep are the cuts at corners 2, 3 and
            // 4. K2 must stay whole too, so its place decides which of them is 0. The others
            // follow from T2 = a - r - cp and T3 = b - cp - ep. Counts 6, 4, 2, 4 with K2 second
            // give cp = 2, ep = 2 and a = b = 6.
            if (k2pos == 2) {
                r = 0;
                cp = (T1 + T4 - T2 - T3) / 2;
                ep = (T1 + T2 - T3 - T4) / 2;
                applies = cp > 0 && ep > 0;
            } else if (k2pos == 3) {
                // With the cut at corner 3 fixed at 0, only the difference of the other two is
                // determined, and both remaining equations must agree on it. The smaller cut is
                // then taken as 1.
                if (T3 - T1 == T4 - T2) {
                    applies = true;
                    cp = 0;
                    if (T3 < T1) {
                        r = 1;
                        ep = T1 - T3 + 1;
                    } else {
                        ep = 1;
                        r = T3 - T1 + 1;
                    }
                }
            } else if (k2pos == 4) {
                ep = 0;
                r = (T3 + T4 - T1 - T2) / 2;
                cp = (T1 + T4 - T2 - T3) / 2;
                applies = r > 0 && cp > 0;
            }
            if (applies) {
                TemplateParameters P;
                P.b = T1 + r;
                P.a = T4 + ep;
                P.g[0] = 0;
                P.g[1] = r;
                P.g[2] = cp;
                P.g[3] = ep;
                P.o[0] = 0;
                P.o[1] = P.b - r;
                P.o[2] = P.a + P.o[1] - r - cp;
                P.o[3] = P.b + P.o[2] - cp - ep;
                const int a = P.a, b = P.b;
                // The first four tests ask that each template side is longer than the cuts at its
                // two ends.
                bool fit = ep < a && ep + cp < b && r < b && cp + r < a && !(a <= r + ep && b <= r + ep);
                if (fit) fit = !(a <= cp && b <= cp);
                if (!fit && version >= 2) {
                    IERR = kTooMany;
                    return;
                }
                RUNTPL(IBUF, refs(k1, P), IERR);
                return;
            }
        }
    }

    // 2. Template search with corner cuts of size k.
    const int m1 = std::min(u1, u2), m2 = std::max(u1, u2);
    // The anchor is the corner where the longer side begins, because T1 and T2 below are laid
    // along that side first.
    const int ref = u1 < u2 ? k2 : k1;
    // When one side is more than twice the other, both cut corners go on the long side; otherwise
    // each side gets one. Sides 12 and 4 take the first way, giving T = 6, 4, 6, 4 and offsets 0,
    // 5, 7 and 12.
    const bool three = 2 * m1 < m2;
    int k = std::max(three ? m2 / 3 : m1 / 2, 1);
    const float factor = 1.59999f;
    while (k > 0) {
        int T1 = 0, T2 = 0, T3 = 0, T4 = 0;
        if (three) {
            const int E = std::max(m1, 3), F = (m2 - E + 4) / 2;
            T1 = m2 - E - F + 4;
            T2 = E;
            T3 = F;
            T4 = m1;
            // The uneven case has this one cut size, so any refusal below takes k to 0 and ends
            // the search.
            k = 1;
        } else {
            // Each side is lengthened by the two elements its cut hides and then shared out in
            // about 1.6 to 1. Two sides of 8 with k = 4 become 16 each, split into 10 and 6, which
            // is the rectangle case below with offsets 0, 6, 8 and 14.
            T3 = static_cast<int>(static_cast<float>(m1 + 2 * k) / factor);
            T1 = static_cast<int>(static_cast<float>(m2 + 2 * k) / factor);
            if (T3 < 2 || T1 < 2) {
                IERR = kTooMany;
                return;
            }
            T4 = m1 + 2 * k - T3;
            T2 = m2 + 2 * k - T1;
        }
        TemplateParameters P;
        if (T2 == T4 && T1 == T3) {
            P.a = T4;
            P.b = T1;
            P.g[0] = 0;
            P.g[1] = k;
            P.g[2] = three ? k : 0;
            P.g[3] = three ? 0 : k;
            P.o[0] = 0;
            P.o[1] = T1 - k;
            P.o[2] = P.o[1] + T4 - k - P.g[2];
            P.o[3] = P.o[2] + T1 - P.g[2] - P.g[3];
            RUNTPL(IBUF, refs(ref, P), IERR);
            return;
        }
        int q = 0, err = 0;
        SPLQUA(T1, T2, T3, T4, P.e, P.c, P.f, P.d, P.a, P.b, q, err);
        if (err != 0) {
            if (k < 2) {
                IERR = err;
                return;
            }
            --k;
            continue;
        }
        // q and r are the places of the two real mesh corners, which must stay uncut: neighbours
        // in the uneven case, opposite each other otherwise. With q = 1 they are 1 and 4, or 1 and
        // 3.
        const int r = three ? (q == 1 ? 4 : q - 1) : (q < 3 ? q + 2 : q - 2);
        const int a = P.a, b = P.b, c = P.c, d = P.d, e = P.e, f = P.f;
        const auto is = [&](int x) { return q == x || r == x; };
        bool fit = true;
        if (is(1)) fit = fit && k <= c && k <= a - f + 1 && k <= b - c + 1;
        if (is(2)) fit = fit && k <= b - e + 1 && k <= a - c + 1;
        if (is(3) || is(4)) fit = fit && k <= d && 2 * k <= T3;
        // A cut too large for the regions of the split is tried again one smaller, with new side
        // counts and a new split.
        if (!fit) {
            --k;
            continue;
        }
        for (int i = 1; i <= 4; ++i) P.g[i - 1] = i == q || i == r ? 0 : k;
        const int g1 = P.g[0], g2 = P.g[1], g3 = P.g[2], g4 = P.g[3];
        const bool refused = (a - f + 1 == g1 && g1 == std::min(b - c + 1, a - e + 1)) ||
                             (g2 == b - c + 1 && b - c + 1 == c) || (g2 == a - c && a - c == c && b - e > g2) ||
                             T3 == g3 + g4;
        if (refused) {
            --k;
            continue;
        }
        // The offsets add up the sides as SPLQUA relates them, a + b - 2c, then b - e + d, then e
        // + f, each less the cuts at its two ends.
        P.o[0] = 0;
        P.o[1] = a + b - 2 * c - g1 - g2;
        P.o[2] = b + P.o[1] - e - g2 + d - g3;
        P.o[3] = P.o[2] + e + f - g3 - g4;
        RUNTPL(IBUF, refs(ref, P), IERR);
        return;
    }
    IERR = kTooMany;
}

// Works on three corners K and side counts Ls, where side k starts at corner k. The longest side
// is folded into two, so that a triangle can use the four-sided templates. IMETH 1 first evens out
// the two shorter sides, and setting 194 may choose a division into three pieces instead.
void TS3MSH(int IHEAD, int IBUF, int IMETH, int& IERR) {
    IERR = 0;
    std::array<int, 3> K{};
    std::array<int, 3> Ls{};
    const auto measure = [&]() {
        int code = 0;
        GFCTBL(IHEAD, 1, K[0], code);
        if (K[0] == NONE()) SYSERR("TS3MSH");
        int at = K[0];
        for (std::size_t k = 0; k < 3; ++k) {
            int next = NONE();
            GLCTBL(at, Ls[k], next, code);
            // The ring must come back to its first corner after exactly three sides, neither
            // sooner nor later.
            if (next == NONE() || (k < 2 && next == K[0]) || (k == 2 && next != K[0])) SYSERR("TS3MSH");
            if (k < 2) K[k + 1] = next;
            at = next;
        }
    };
    const auto Lx = [&](int k) { return Ls[static_cast<std::size_t>(k - 1)]; };
    int method = IMETH;
    int M = 1, S = 1, T = 1;
    for (;;) {
        // Measured again on each pass because CUTTOP changes the boundary the counts come from.
        measure();
        IERR = 0;
        for (const int x : Ls)
            if (x < 2) IERR = kShortSide;
        M = 1;
        S = 1;
        // M is the longest side, S the shortest and T the remaining one. Sides 5, 9, 7 give M = 2,
        // S = 1, T = 3. With three equal sides M and S are both 1 and T becomes 2.
        for (int k = 2; k <= 3; ++k) {
            if (Lx(k) > Lx(M)) M = k;
            if (Lx(k) < Lx(S)) S = k;
        }
        if (M == 1) T = S == 2 ? 3 : 2;
        else if (M == 2) T = S == 1 ? 3 : 1;
        else T = S == 1 ? 2 : 1;
        const int o1 = M % 3 + 1, o2 = (M + 1) % 3 + 1;
        if (Lx(o1) == 1 && Lx(o2) == 1) {
            IERR = 0;
            if (method == 0) return;
        } else if (IERR == kShortSide) {
            return;
        }
        if (method == 0 || Lx(S) == Lx(T)) break;
        // The triangle method: a rectangle off the shortest side first.
        int made = NONE(), status = 0;
        CUTTOP(IBUF, IHEAD, K[static_cast<std::size_t>(S - 1)], K[static_cast<std::size_t>(S % 3)], 1, 1, 1, 1,
               Lx(T) - Lx(S), Lx(T) - Lx(S), Lx(S), made, status);
        if (status != 0) {
            IERR = -1;
            return;
        }
        // Clearing the method limits the loop to two passes, since the test above then always
        // leaves it.
        method = 0;
    }
    if (GETI(194) >= 2 && Lx(S) + Lx(T) - 2 >= Lx(M)) {
        notice_lines("Triangle mesh method used", nullptr, 0);
        const int P = M == 1 ? 3 : M - 1;
        const int N = M == 3 ? 1 : M + 1;
        // Shares the three sides among the pieces so that (Lx(P) - h) + (Lx(M) - h) equals Lx(N)
        // when the total is even. Sides 4, 6, 8 give M = 3, P = 2, N = 1 and h = 5, so the shares
        // are 1 and 3. The test on S + T above keeps both shares at 1 or more.
        const int h = (Lx(M) + Lx(P) - Lx(N)) / 2;
        int status = 0;
        CUTTRI(IBUF, IHEAD, K[static_cast<std::size_t>(M - 1)], Lx(P) - h, Lx(M) - h, status);
        if (status != 0) {
            IERR = -1;
            return;
        }
        // Goes along the chain of lists by their heads. Each of them must have exactly four mesh
        // corners, or TS4MSH stops the run.
        for (int head = IHEAD; head != NONE();) {
            int err = 0;
            TS4MSH(head, IBUF, err);
            GNHTBL(head, head);
        }
        return;
    }

    const bool equal = Lx(1) == Lx(2) && Lx(2) == Lx(3);
    // i is the cut at the fold of the longest side. Equal sides try sizes from half a side
    // downwards; unequal sides try only 1.
    for (int i = equal ? (Lx(1) + 1) / 2 : 1; i >= 1; --i) {
        std::vector<int> V;
        for (int k = 1; k <= 3; ++k) {
            if (k != M) {
                V.push_back(Lx(k));
                continue;
            }
            // The cut hides two elements for each unit of i, so they are added before the side is
            // halved. Sides 4, 4, 4 with i = 2 make 8, so V is 4, 4, 4, 4 and the template is a 4
            // by 4 rectangle with one corner cut by 2.
            const int whole = Lx(M) + 2 * i;
            V.push_back(whole / 2);
            V.push_back(whole - whole / 2);
        }
        TemplateParameters P;
        for (int& h : P.h) h = K[0];
        if (V[1] == V[3] && V[0] == V[2]) {
            P.a = V[1];
            P.b = V[0];
            // The fold is the corner after corner M, which has index M when counting from 0.
            P.g[M % 4] = i;
            P.o[0] = 0;
            P.o[1] = V[0] - P.g[0] - P.g[1];
            P.o[2] = V[1] + P.o[1] - P.g[1] - P.g[2];
            P.o[3] = V[0] + P.o[2] - P.g[2] - P.g[3];
            RUNTPL(IBUF, P, IERR);
            return;
        }
        int q = 0, err = 0;
        SPLQUA(V[0], V[1], V[2], V[3], P.e, P.c, P.f, P.d, P.a, P.b, q, err);
        if (err != 0) {
            if (i < 2) {
                IERR = err;
                return;
            }
            continue;
        }
        // Place of the fold in the template, which starts at side q instead of side 1: M = 1 with
        // q = 3 gives 0, which wraps to 4.
        int w = M - q + 2;
        if (w < 1) w += 4;
        const int a = P.a, b = P.b, c = P.c, d = P.d, e = P.e, f = P.f;
        bool fit = false;
        if (w == 1) {
            fit = i <= c && i <= a - f && i <= b - c && (i == c || i != b - c);
        } else if (w == 2) {
            fit = !(b - e < i || a - c < i || (i != f && i == a - c) ||
                    (i == f && f == a - c && (i != b - e || (f != c && i == b - e))));
        } else {
            fit = i <= d && i < V[2];
        }
        // The next smaller cut is tried; the halves of the long side and the split are worked out
        // afresh for it.
        if (!fit) continue;
        P.g[w - 1] = i;
        const int g1 = P.g[0], g2 = P.g[1], g3 = P.g[2], g4 = P.g[3];
        int* o = P.o;
        // Offsets count from K[0], but template corner 1 lies at the start of side q. So the 0
        // goes to the template corner that falls on K[0], o[0] for q = 1, o[3] for 2, o[2] for 3,
        // o[1] for 4, and the others add up the sides from there round the ring.
        switch (q) {
        case 1:
            o[0] = 0;
            o[1] = b + a - 2 * c - g1 - g2;
            o[2] = b + o[1] - e - g2 + d - g3;
            o[3] = e + o[2] + f - g3 - g4;
            break;
        case 2:
            o[0] = a - f + d - g4 - g1;
            o[1] = b + o[0] + a - 2 * c - g1 - g2;
            o[2] = b + o[1] - e - g2 + d - g3;
            o[3] = 0;
            break;
        case 3:
            o[3] = f + e - g3 - g4;
            o[2] = 0;
            o[0] = a + o[3] - f + d - g4 - g1;
            o[1] = b + o[0] + a - 2 * c - g1 - g2;
            break;
        default:
            o[1] = 0;
            o[2] = b - e - g2 + d - g3;
            o[3] = e + o[2] + f - g3 - g4;
            o[0] = a + o[3] - f + d - g4 - g1;
            break;
        }
        RUNTPL(IBUF, P, IERR);
        return;
    }
    IERR = kTooMany;
}

// --- Reducing corners -------------------------------------------------------------------------------------

void RDCCNR(int IHEAD, int& NCORN, int /*NWANT*/, int& IERR) {
    // Chooses four of five or more mesh corners to keep. IERR stays 1 until a choice has been
    // made, and until then the list is not touched.
    IERR = 1;
    int nel1 = 0, N = 0, c1 = 0, c2 = 0;
    GCNTBL(IHEAD, nel1, N, c1, c2);
    const CornerRing ring = mesh_corners(IHEAD, 1, NCORN + 1);
    const int n = static_cast<int>(ring.corner.size());
    if (n < 5 || !ring.closed) return;
    // Element counts between corner positions x < y (unwrapped indices).
    const auto count = [&](int x, int y) {
        // Corner p1 on its next turn is written p1 + n, so a stretch past the end of the ring can
        // be summed without a special case.
        int s = 0;
        for (int k = x; k < y; ++k) s += ring.side[static_cast<std::size_t>(k % n)];
        return s;
    };
    int p1 = 0, p3 = 2;
    // Moves p3 on while that brings the stretch from p1 nearer to half the boundary. Six sides of
    // 2 start with 4 of 12 elements, and p3 goes from 2 to 3, which gives 6.
    while (p3 + 2 < n && std::abs(N - 2 * count(p1, p3) - 2 * count(p3, p3 + 1)) < std::abs(N - 2 * count(p1, p3)))
        ++p3;
    const int p3_first = p3;
    std::array<int, 4> best{};
    int best_score = -1;
    for (int guard = 0; guard < 4 * n * n; ++guard) {
        int p2 = p1 + 1, p4 = p3 + 1;
        for (int inner = 0; inner < 2 * n; ++inner) {
            const int S1 = count(p1, p2), S2 = count(p2, p3), S3 = count(p3, p4), S4 = count(p4, p1 + n);
            int e = 0, c = 0, f = 0, d = 0, a = 0, b = 0, q = 0, err = 0;
            // A choice counts only if a template can take it: either opposite sides match or
            // SPLQUA finds a split.
            bool ok = S1 == S3 && S2 == S4;
            if (!ok) {
                SPLQUA(S1, S2, S3, S4, e, c, f, d, a, b, q, err);
                ok = err == 0;
            }
            if (ok) {
                // The score is how far the best of the four sides is from a quarter of the
                // boundary, so 0 means one side has exactly N / 4. On equal scores the earlier
                // choice stays.
                const int score = std::min({std::abs(N - 4 * S1), std::abs(N - 4 * S2), std::abs(N - 4 * S3),
                                            std::abs(N - 4 * S4)});
                if (best_score < 0 || score < best_score) {
                    best_score = score;
                    best = {p1, p2, p3, p4};
                }
            }
            // The shorter of the two opposite sides grows: p2 moves towards p3 or p4 towards the
            // next p1, and the search ends when a side between them would vanish.
            if (S1 < S3) {
                if (p2 + 1 >= p3) break;
                ++p2;
            } else {
                if (p4 + 1 >= p1 + n) break;
                ++p4;
            }
        }
        // The half that holds more elements gives up a side, by moving p3 or p1 forward.
        if (count(p3, p1 + n) >= count(p1, p3)) {
            if (p3 + 1 >= n || p3 + 2 >= p1 + n) break;
            ++p3;
        } else {
            if (p1 + 1 >= p3_first || p1 + 2 >= p3) break;
            ++p1;
        }
    }
    if (best_score < 0) return;
    for (int k = 0; k < n; ++k) {
        bool keep = false;
        // p4 may lie beyond the end of the ring, so it is reduced by n before the comparison.
        for (const int p : best) keep = keep || p % n == k;
        if (!keep) PCCTBL(ring.corner[static_cast<std::size_t>(k)], kNotCorner);
    }
    // The counts stored in the list head are made again after the codes change; CHSTBL and the
    // layouts read them.
    RCNTBL(IHEAD);
    NCORN = 4;
    IERR = 0;
}

// --- The builder ---------------------------------------------------------------------------------------------

void CRSTPO(int& IHEAD, int ITYPE, int METHOD, int& IOBJ, int& ITRI, int& IRECT, int& NNODES, int& NELEM, int& ISTAT,
            int& IERR) {
    // Classifies the list, cuts off special pieces, lays a template over the rest and counts the
    // result. On success the caller owns the list and the object. After a failed build both are
    // deleted and returned as NONE. A refusal for consecutive one-element edges or a database
    // status returns earlier and leaves the caller to delete what it holds.
    IERR = 0;
    ISTAT = 0;
    int ntri = 0;
    IOBJ = NONE();
    ITRI = IRECT = 0;
    {
        int nel1 = 0, nel2 = 0, c1 = 0, c2 = 0;
        GCNTBL(IHEAD, nel1, nel2, c1, c2);
        // Tested before anything is built, so the products of side counts in the templates can't
        // overflow an int.
        if (nel1 > kMostBoundaryElements) {
            notice_lines("TOO MANY ELEMENTS ON ONE SIDE.", nullptr, 2);
            int err = 0;
            DELTBL(IHEAD, err);
            IHEAD = NONE();
            IERR = -1;
            return;
        }
    }
    int one = 0, even = 0, cons = 0, cut = 0, mark = 0;
    CHSTBL(IHEAD, 0, ITRI, IRECT, one, even, cons, cut, mark);
    if (IRECT == 0 && ITRI == 0 && cons != 0) {
        notice_lines("TWO CONSECUTIVE ONE ELEMENT EDGES DETECTED", "UNABLE TO CREATE MESH TOPOLOGY", -1);
        IERR = -2;
        return;
    }
    int nb = 0;
    GNNTBL(IHEAD, nb);
    NEWTPO(ITYPE, 2, nb, NONE(), 0, IOBJ, ISTAT);
    if (ISTAT != 0) return;
    int ibuf = 0;
    OPNTPO(IOBJ, ibuf, ISTAT);
    if (ISTAT != 0) return;

    // finish reads the counts and looks at IERR, fail closes the object and sets -1, and clean is
    // for a branch that has already closed it. The last two, and finish with an error, end in the
    // deletion below.
    enum class Next { finish, fail, clean };
    const auto build = [&]() -> Next {
        int status = 0;
        // The four-corner adjustment only changes corner codes; its status is
        // always 1 and tells nothing.
        ADJCNR(IHEAD, ibuf, status);
        if (mark != 0) {
            CUTSMK(IHEAD, ibuf, status);
            if (status != 0) return Next::fail;
            int t = 0, r = 0, o = 0, ev = 0, cs = 0, m = 0;
            // Only the cut flag is taken over from the second look. ITRI and the parity keep the
            // values of the untouched boundary.
            CHSTBL(IHEAD, 1, t, r, o, ev, cs, cut, m);
        }
        if (cut != 0) {
            CSPTPO(IHEAD, ibuf, status);
            return status != 0 ? Next::fail : Next::finish;
        }
        if (ITRI != 0) {
            CTSTPO(IHEAD, ibuf, status);
            return status != 0 ? Next::fail : Next::finish;
        }
        CSTCNR(IHEAD, ibuf, ntri, status);
        if (status != 0) return Next::fail;
        // Each corner triangle changes the remaining count by one, and the templates need an even
        // rest. With 13 elements even is 0, so 2 triangles are one short and a third is added;
        // with 12 elements 2 are right.
        if (ntri % 2 == even) {
            ADDTRI(IHEAD, ibuf, status);
            if (status != 0) return Next::fail;
            ++ntri;
        }
        int t2 = 0, one2 = 0, even2 = 0, cons2 = 0, cut2 = 0, mark2 = 0, cutflag = 0;
        // The cuts have changed the sides, so the one-element and rectangle flags are found again
        // on the second list.
        CHSTBL(IHEAD, 1, t2, IRECT, one2, even2, cons2, cut2, mark2);
        if (one2 != 0 && IRECT == 0) {
            CUTONE(IHEAD, ibuf, cutflag, status);
            if (status != 0) {
                int closed = 0;
                CLSTPO(IOBJ, ibuf, closed);
                if (GETI(195) > 0) {
                    IERR = 1;
                } else {
                    notice_lines("NOT ABLE TO CUT OFF ONE-ELEMENT EDGES.", "MESH-CORNERS MAY HAVE TO BE CHANGED.", -1);
                    IERR = -1;
                }
                return Next::clean;
            }
        }
        int nel1 = 0, nel2 = 0, c1 = 0, c2 = 0;
        GCNTBL(IHEAD, nel1, nel2, c1, c2);
        // Success shows in c2, which becomes 4. If no choice was found it stays above 4 and the
        // switch takes its default branch, so IERR can be cleared right after.
        if (c2 > 4) RDCCNR(IHEAD, c2, 4, IERR);
        IERR = 0;
        switch (c2) {
        case 0: TS0MSH(IHEAD, ibuf, nel2, IERR); break;
        case 1: TS1MSH(IHEAD, ibuf, nel2, IERR); break;
        // A nonzero flag from CUTONE makes TS2MSH skip its four-corner form and go straight to the
        // search.
        case 2: TS2MSH(IHEAD, ibuf, cutflag, IERR); break;
        case 3: TS3MSH(IHEAD, ibuf, METHOD == 3001 ? 1 : 0, IERR); break;
        case 4: TS4MSH(IHEAD, ibuf, IERR); break;
        default:
            notice_lines("SURFACE HAS TOO MANY MESH CORNERS.", "SOME MESH-CORNER(S) HAVE TO BE REMOVED.", -1);
            return Next::fail;
        }
        return Next::finish;
    };

    const Next next = build();
    // A layout that failed comes here too, with its reason in IERR, so the object is closed in the
    // same way for both outcomes.
    if (next == Next::finish) {
        ISTAT = 0;
        int mult = 1;
        GNNTPO(ibuf, NNODES, mult);
        GNMTPO(ibuf, NELEM);
        // The Coons patch takes a one-box object only: once pieces were cut
        // off, the rest's rectangle is one box among others.
        if (mesh_words::tpo_word(ibuf, mesh_words::kTpoBoxCount) != 1) IRECT = 0;
        CLSTPO(IOBJ, ibuf, ISTAT);
        if (IERR == 0) {
            if (cut == 0 && ITRI == 0 && ntri > 0) {
                MSGPUT("$$$$ triangular elements inserted at corners");
                MSGINT(ntri);
                MSGUSE(0);
            }
            return;
        }
        // Values without a case, such as the -1 TS3MSH sets when a cut fails, pass without a
        // message here and go on to the deletion.
        switch (IERR) {
        case 1: notice_lines("ODD NUMBER OF ELEMENTS ALONG SURFACE EDGE.", nullptr, 2); break;
        case 2: notice_lines("TOO FEW ELEMENTS", nullptr, 2); break;
        case 3:
        case 5:
        case 6: stop_with_message("ERROR IN ERROR HANDLING", "CRSTPO");
        case 4: notice_lines("TOO MANY ELEMENTS ON ONE SIDE.", nullptr, 2); break;
        case 7:
        case 9: SYSERR("CRSTPO");
        case 8: notice_lines("EDGE WITH 1 ELEMENT ADJACENT TO EDGE", "WITH LESS THAN 3 ELEMENTS NOT IMPLEMENTED.", 2); break;
        case 11:
            MSGPUT("GENERAL ERROR.");
            stop_with_message("SHOULD NOT EXIST.", "CRSTPO");
        default: break;
        }
    } else if (next == Next::fail) {
        int closed = 0;
        CLSTPO(IOBJ, ibuf, closed);
        IERR = -1;
    }
    // Clean-up: the list and the object go.
    if (IHEAD != NONE()) {
        int err = 0;
        DELTBL(IHEAD, err);
    }
    if (IOBJ != NONE()) DLTBLS(IOBJ);
    // Setting both to NONE tells ELMSUR that nothing is left for it to discard.
    IHEAD = NONE();
    IOBJ = NONE();
}

}  // namespace vantel
