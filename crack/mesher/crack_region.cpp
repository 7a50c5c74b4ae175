#include "crack/mesher/crack_region.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kRegion = 2;
constexpr int kRingRegion = 1;
constexpr int kMaxNodes = 69;
constexpr int kMaxParts = 6;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A rotation code reduced into 0 to 3.
int reduced(int code) { return ((code % 4) + 4) % 4; }

// The shape of one crack region: its counts and the kinds of its boxes.
struct Grid {
    int ncr, nunder, nover, ntip, t, p, k2, k3;

    Grid(int NCR, int NTIP, int NUNDER, int NOVER)
        : ncr(NCR), nunder(NUNDER), nover(NOVER), ntip(NTIP), t(NUNDER + NOVER + 2), p(NTIP == 6 ? 2 : 3),
          k2(NTIP == 6 ? 2 : 6), k3(NTIP == 6 ? 3 : 7) {}

    void check(std::string_view routine) const {
        if (ncr < 5 || nunder < 0 || nover < 0) SYSERR(routine);
    }
    int row_class(int r) const {
        if (r <= nunder) return 1;
        if (r == nunder + 1) return 2;
        if (r == nunder + 2) return 3;
        return 4;
    }
    int column_class(int c) const {
        if (c == 1) return 1;
        if (c == 2) return 2;
        if (c == ncr) return 5;
        if (c == ncr - 1) return 4;
        return 3;
    }
    // The kind of a box by column class and row class.
    int kind(int cc, int rc) const {
        if (rc == 1) return 1;
        const bool end = cc == 1 || cc == 5;
        if (rc == 2) return end ? 3 : 2;
        if (end) return 2;
        if (rc == 3) return cc == 3 ? k2 : k3;
        return cc == 3 ? 1 : k2;
    }
    // True where a side holds P boxes stacked towards the crack plane.
    bool stacked(int c, int r) const { return row_class(r) == 4 && column_class(c) == 3; }
    // The outermost box of side 1 (A) or 2 (B) at column c, row r.
    int outer_part(int side, int c, int r) const { return side == 1 ? 1 : (stacked(c, r) ? 2 * p : 2); }
};

// A box made or found, with its kind.
struct Box {
    int box = -1, kind = 0;
};

Box find(std::span<const int> key, std::string_view routine) {
    Box b;
    b.box = NONE();
    GIPACB(key, b.box);
    if (b.box == NONE()) SYSERR(routine);
    std::array<int, 4> k{};
    GTIDCB(b.box, k, b.kind);
    return b;
}

Box crack_box(int part, int c, int r, std::string_view routine) {
    const std::array<int, 4> key{kRegion, part, c, r};
    return find(key, routine);
}

void face(const Box& f, int ff, int rot, const Box& t, int ft) { TPSCCB(f.box, f.kind, ff, rot, t.box, t.kind, ft); }
void eface(const Box& f, int ef, int rot, const Box& t, int et) { CNCBEF(f.box, f.kind, ef, rot, t.box, t.kind, et); }

// The boxes of CRGBOX as they are made: (part, column, row) to box.
class Made {
public:
    Made(const Grid& g) : g_(g), boxes_(at(g.ncr * g.t)) {}
    Box& operator()(int part, int c, int r) {
        if (part < 1 || part > kMaxParts || c < 1 || c > g_.ncr || r < 1 || r > g_.t) SYSERR("CRGBOX");
        return boxes_[at((r - 1) * g_.ncr + c - 1)][at(part - 1)];
    }

private:
    const Grid& g_;
    std::vector<std::array<Box, kMaxParts>> boxes_;
};

// Element faces of the ring boxes on their face 6, by kind: the first and the count.
int ring_first(int kind) {
    switch (kind) {
        case 1: return 6;
        case 2: return 11;
        case 4: return 12;
        default: SYSERR("CNRFCR");
    }
}
int ring_count(int kind) {
    switch (kind) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        default: SYSERR("CNRFCR");
    }
}

struct Entry {
    int kind = 0, orient = 0, last = 0;
};
Entry entry_of(std::span<const int> pattern, int l) {
    const std::size_t b = at(3 * l);
    return {pattern[b], pattern[b + 1], pattern[b + 2]};
}

// Tables of the joins to the ring, by row class 1 to 4 (index 0 unused).
// End element faces: of an A box at column 1 (a B box at column NCR), of a B
// box at column 1 (an A box at column NCR).
constexpr int kEndFaceA[5] = {0, 3, 5, 7, 7};
constexpr int kEndFaceB[5] = {0, 5, 6, 7, 7};
// End rotation bases without along-crack layer, the same pairs of boxes.
constexpr int kEndBaseA[5] = {0, 1, 1, 0, 0};
constexpr int kEndBaseB[5] = {0, 2, 2, 2, 2};
// End rotation codes to the corner boxes of the along-crack layer.
constexpr int kEndCodeA[5] = {0, 0, 0, 3, 3};
constexpr int kEndCodeB[5] = {0, 3, 1, 1, 1};
// Side rotation bases S(column class, row class).
constexpr int kSideBase[6][5] = {{0, 0, 0, 0, 0}, {0, 5, 4, 4, 4}, {0, 5, 5, 4, 4},
                                 {0, 5, 5, 5, 5}, {0, 5, 5, 5, 2}, {0, 5, 5, 2, 2}};

// Nine tables of local node numbers by brick lattice position (a, b, c),
// entry (a - 1) + 3 (b - 1) + 9 (c - 1).
constexpr std::array<std::array<int, 27>, 9> kLattice{{
    {6, 4, 1, 11, 0, 9, 18, 16, 13, 7, 0, 2, 0, 0, 0, 19, 0, 14, 8, 5, 3, 12, 0, 10, 20, 17, 15},
    {14, 0, 0, 22, 0, 0, 37, 0, 0, 15, 0, 0, 0, 0, 0, 38, 0, 0, 16, 0, 0, 23, 0, 0, 39, 0, 0},
    {37, 31, 24, 38, 0, 0, 39, 0, 0, 22, 0, 17, 0, 0, 0, 23, 0, 0, 14, 8, 1, 15, 0, 0, 16, 0, 0},
    {6, 4, 1, 22, 0, 0, 41, 0, 0, 7, 0, 2, 0, 0, 0, 42, 0, 0, 8, 5, 3, 23, 0, 0, 43, 0, 0},
    {1, 4, 6, 0, 0, 7, 0, 0, 8, 13, 0, 22, 0, 0, 0, 0, 0, 23, 28, 35, 41, 0, 0, 42, 0, 0, 43},
    {22, 0, 0, 33, 0, 0, 56, 0, 0, 23, 0, 0, 0, 0, 0, 57, 0, 0, 24, 0, 0, 34, 0, 0, 58, 0, 0},
    {56, 0, 0, 57, 0, 0, 58, 0, 0, 33, 0, 0, 0, 0, 0, 34, 0, 0, 22, 0, 0, 23, 0, 0, 24, 0, 0},
    {6, 0, 0, 26, 0, 0, 64, 0, 0, 7, 0, 0, 0, 0, 0, 65, 0, 0, 8, 0, 0, 27, 0, 0, 66, 0, 0},
    {0, 0, 6, 0, 0, 7, 0, 0, 8, 0, 0, 26, 0, 0, 0, 0, 0, 27, 0, 0, 64, 0, 0, 65, 0, 0, 66},
}};

// How a part's lattice position is read: the table and which of a, b, c are turned (4 - v).
struct LatticeUse {
    int table;
    bool ta, tb, tc;
};

}  // namespace

void CRGBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NTIP, int NUNDER,
            int NOVER, int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS) {
    STATUS = 0;
    const Grid g(NCR, NTIP, NUNDER, NOVER);
    g.check("CRGBOX");
    Made made(g);
    const auto make = [&](int part, int c, int r) -> bool {
        const int kind = g.kind(g.column_class(c), g.row_class(r));
        const std::array<int, 4> key{kRegion, part, c, r};
        NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), STATUS);
        if (STATUS != 0) return false;
        made(part, c, r) = find(key, "CRGBOX");
        CBXARR(BOXLIST, SLOTS, NBOX, key);
        return true;
    };
    // Makes A and B of column c, row r, A first.
    const auto pair = [&](int c, int r) { return make(1, c, r) && make(2, c, r); };
    const int n = NCR, t = g.t;
    // The element faces of the transition boxes towards the box below (d of
    // K2) and towards the end columns (e and e - 1 of K3).
    const int d = g.k2 == 6 ? 10 : 7;
    const int e = g.k3 == 7 ? 8 : 6;
    // An end column over the row below the crack-tip boxes: its halves meet
    // at face 6, face FA of A stands on face GA of the A box below, and face
    // FB of B on face GB of the B box below.
    const auto end_column = [&](int c, int r, int fa, int ga, int fb, int gb) {
        const Box &a = made(1, c, r), &b = made(2, c, r);
        face(a, 6, 1, b, 6);
        face(a, fa, 0, made(1, c, r - 1), ga);
        face(b, fb, 0, made(2, c, r - 1), gb);
    };

    // Rows under the crack front: single bricks.
    for (int r = 1; r <= NUNDER; ++r) {
        for (int c = 1; c <= n; ++c) {
            if (!pair(c, r)) return;
            const Box &a = made(1, c, r), &b = made(2, c, r);
            eface(a, 6, 1, b, 6);
            if (r > 1) {
                eface(a, 4, 0, made(1, c, r - 1), 2);
                eface(b, 4, 0, made(2, c, r - 1), 2);
            } else {
                PCBPTR(a.box, 4, SIDEA2);
                PCBPTR(b.box, 4, SIDEB2);
            }
            if (c > 1) {
                eface(a, 3, 0, made(1, c - 1, r), 5);
                eface(b, 5, 0, made(2, c - 1, r), 3);
            }
        }
    }

    // The row below the crack-tip boxes.
    {
        const int r = NUNDER + 1;
        for (int c = 1; c <= n; ++c) {
            if (!pair(c, r)) return;
            const Box &a = made(1, c, r), &b = made(2, c, r);
            face(a, 6, a.kind == 3 ? 0 : 1, b, 6);
            if (NUNDER > 0) {
                const Box &xa = made(1, c, r - 1), &xb = made(2, c, r - 1);
                if (c == 1) {
                    eface(a, 6, 0, xa, 2);
                    eface(b, 5, 1, xb, 2);
                } else if (c == n) {
                    eface(a, 5, 1, xa, 2);
                    eface(b, 6, 0, xb, 2);
                } else {
                    eface(a, 7, 0, xa, 2);
                    eface(b, 7, 0, xb, 2);
                }
            } else if (c == 1) {
                PCBPTR(a.box, 4, SIDEA2);
                PCBPTR(b.box, 3, SIDEB2);
            } else if (c == n) {
                PCBPTR(a.box, 3, SIDEA2);
                PCBPTR(b.box, 4, SIDEB2);
            } else {
                PCBPTR(a.box, 4, SIDEA2);
                PCBPTR(b.box, 4, SIDEB2);
            }
            if (c == 1) continue;
            const Box &pa = made(1, c - 1, r), &pb = made(2, c - 1, r);
            if (c == 2) {
                face(a, 3, 0, pa, 5);
                face(b, 5, 0, pb, 2);
            } else if (c < n) {
                face(a, 3, 0, pa, 5);
                face(b, 5, 0, pb, 3);
            } else {
                face(a, 2, 0, pa, 5);
                face(b, 5, 0, pb, 3);
            }
        }
    }

    // The row beside the crack-tip boxes: A and B of the inner columns are
    // kept apart by them.
    {
        const int r = NUNDER + 2;
        for (int c = 1; c <= n; ++c) {
            if (!pair(c, r)) return;
            const Box &a = made(1, c, r), &b = made(2, c, r);
            const Box &xa = made(1, c, r - 1), &xb = made(2, c, r - 1);
            if (c == 1) {
                end_column(c, r, 5, 2, 3, 5);
            } else if (c == 2) {
                eface(a, e, 0, xa, 2);
                eface(b, e - 1, 1, xb, 2);
                eface(a, e - 1, 1, made(1, c - 1, r), 2);
                eface(b, e, 0, made(2, c - 1, r), 2);
            } else if (c < n - 1) {
                face(a, 3, 0, made(1, c - 1, r), 5);
                face(b, 5, 0, made(2, c - 1, r), c == 3 ? 2 : 3);
                eface(a, d, 0, xa, 2);
                eface(b, d, 0, xb, 2);
            } else if (c == n - 1) {
                eface(a, e - 1, 1, xa, 2);
                eface(b, e, 0, xb, 2);
                face(a, 2, 0, made(1, c - 1, r), 5);
                face(b, 5, 0, made(2, c - 1, r), 3);
            } else {
                end_column(c, r, 3, 5, 5, 2);
                eface(made(1, c - 1, r), e, 0, a, 2);
                eface(made(2, c - 1, r), e - 1, 1, b, 2);
            }
            if (NOVER > 0) continue;
            // The last row: its top faces lie on the first surfaces.
            int fa = 2, fb = 2;
            if (c == 1) fa = 3, fb = 5;
            else if (c == 2) fa = 2, fb = 5;
            else if (c == n - 1) fa = 5, fb = 2;
            else if (c == n) fa = 5, fb = 3;
            PCBPTR(a.box, fa, SIDEA1);
            PCBPTR(b.box, fb, SIDEB1);
        }
    }

    // The rows over the crack front, beside the crack faces: the end columns,
    // then the middle columns with P boxes a side.
    for (int r = NUNDER + 3; r <= t; ++r) {
        const bool first_over = r == NUNDER + 3;
        const bool top = r == t;
        for (const int c : {1, 2, n, n - 1}) {
            if (!pair(c, r)) return;
            const Box &a = made(1, c, r), &b = made(2, c, r);
            const Box &xa = made(1, c, r - 1), &xb = made(2, c, r - 1);
            if (c == 1) {
                end_column(c, r, 5, 3, 3, 5);
            } else if (c == n) {
                end_column(c, r, 3, 5, 5, 3);
            } else if (c == 2) {
                face(a, 5, 0, xa, first_over ? 2 : 3);
                face(b, 3, 0, xb, 5);
                eface(a, d, 0, made(1, 1, r), 2);
                eface(b, d, 0, made(2, 1, r), 2);
            } else {
                face(a, 3, 0, xa, 5);
                face(b, 5, 0, xb, first_over ? 2 : 3);
                eface(a, d, 0, made(1, n, r), 2);
                eface(b, d, 0, made(2, n, r), 2);
            }
            if (!top) continue;
            const bool low = c <= 2;
            PCBPTR(a.box, low ? 3 : 5, SIDEA1);
            PCBPTR(b.box, low ? 5 : 3, SIDEB1);
        }
        for (int c = 3; c <= n - 2; ++c) {
            for (int m = 1; m <= g.p; ++m) {
                const int pa = m, pb = 2 * g.p - m + 1;
                if (!make(pa, c, r) || !make(pb, c, r)) return;
                const Box &a = made(pa, c, r), &b = made(pb, c, r);
                if (first_over) {
                    eface(a, 4, 0, made(1, c, r - 1), m + 1);
                    eface(b, 4, 0, made(2, c, r - 1), m + 1);
                } else {
                    face(a, 4, 0, made(pa, c, r - 1), 2);
                    face(b, 4, 0, made(pb, c, r - 1), 2);
                }
                if (c == 3) {
                    eface(a, 3, 1, made(1, 2, r), m + 1);
                    eface(b, 5, 0, made(2, 2, r), m + 1);
                } else {
                    face(a, 3, 0, made(pa, c - 1, r), 5);
                    face(b, 5, 0, made(pb, c - 1, r), 3);
                }
                if (c == n - 2) {
                    eface(a, 5, 0, made(1, n - 1, r), m + 1);
                    eface(b, 3, 1, made(2, n - 1, r), m + 1);
                }
                if (m > 1) {
                    face(a, 1, 0, made(pa - 1, c, r), 6);
                    face(b, 1, 0, made(pb + 1, c, r), 6);
                }
                if (top) {
                    PCBPTR(a.box, 2, SIDEA1);
                    PCBPTR(b.box, 2, SIDEB1);
                }
            }
        }
    }
}

void CNRFCR(int N2, int NREFL, std::span<const int> PATTERN, int NCR, int NUNDER, int NOVER, int NTIP) {
    const Grid g(NCR, NTIP, NUNDER, NOVER);
    g.check("CNRFCR");
    if (NREFL < 1 || N2 < 1 || NCR < N2 || PATTERN.size() < at(kPatternLength)) SYSERR("CNRFCR");
    const int last_position = 2 * N2 + 4;
    const auto ring = [&](int position, int j) {
        const std::array<int, 4> key{kRingRegion, NREFL, position, j};
        return find(key, "CNRFCR");
    };
    // The A and B boxes whose outer faces meet the ring.
    const auto side = [&](int s, int c, int r) { return crack_box(g.outer_part(s, c, r), c, r, "CNRFCR"); };

    if (NCR == N2) {
        // The ring boxes of a position are the pattern entries; the rows
        // take their element faces on face 6 from the second surface up.
        int l = 0, used = 0, counter = 0, step = 1;
        Entry e;
        const auto start = [&] {
            e = entry_of(PATTERN, l);
            if (e.kind == 2 && e.orient == 5) {
                counter = 12;
                step = -1;
            } else {
                counter = ring_first(e.kind);
                step = 1;
            }
            used = 0;
        };
        start();
        for (int r = 1; r <= g.t; ++r) {
            const int rc = g.row_class(r), o = e.orient;
            const Box a1 = side(1, 1, r), b1 = side(2, 1, r);
            eface(a1, kEndFaceA[rc], reduced(kEndBaseA[rc] - o + 3), ring(last_position, l + 1), counter);
            eface(b1, kEndFaceB[rc], reduced(kEndBaseB[rc] - o + 3), ring(1, l + 1), counter);
            for (int c = 1; c <= NCR; ++c) {
                const int cc = g.column_class(c);
                eface(side(2, c, r), 1, reduced(kSideBase[cc][rc] - o), ring(c + 1, l + 1), counter);
                eface(side(1, c, r), 1, reduced(kSideBase[6 - cc][rc] - o), ring(last_position - c, l + 1), counter);
            }
            const Box an = side(1, NCR, r), bn = side(2, NCR, r);
            eface(an, kEndFaceB[rc], reduced(kEndBaseB[rc] - o + 3), ring(N2 + 3, l + 1), counter);
            eface(bn, kEndFaceA[rc], reduced(kEndBaseA[rc] - o + 3), ring(N2 + 2, l + 1), counter);
            if (++used < ring_count(e.kind)) {
                counter += step;
            } else if (r < g.t) {
                if (++l >= kPatternEntries) SYSERR("CNRFCR");
                start();
            }
        }
        return;
    }

    // The along-crack layer: box r of each position holds row r, and the
    // columns take the element faces along the crack.
    const auto entry_at = [&](int s) {
        int l = 0;
        while (l < kPatternEntries - 1 && s > entry_of(PATTERN, l).last) ++l;
        return entry_of(PATTERN, l);
    };
    for (int r = 1; r <= g.t; ++r) {
        const int rc = g.row_class(r);
        eface(side(1, 1, r), kEndFaceA[rc], kEndCodeA[rc], ring(last_position, r), 6);
        eface(side(2, 1, r), kEndFaceB[rc], kEndCodeB[rc], ring(1, r), 6);
        int s = 2, used = 0, counter = 0, step = 1, xa = 0, xb = 0;
        Entry e;
        // The counter of the ring boxes at position s; a kind-2 box is walked
        // by the side its refined half faces, which alternates along the band.
        const auto start = [&](bool first) {
            e = entry_at(s);
            used = 0;
            xa = xb = 0;
            step = 1;
            counter = ring_first(e.kind);
            if (e.kind != 2) return;
            if (first || (e.last - s) % 2 != 0) {
                counter = 12;
                step = -1;
                xa = 2;
            } else {
                xb = 2;
            }
        };
        start(true);
        for (int c = 1; c <= NCR; ++c) {
            if (s > N2 + 1) SYSERR("CNRFCR");
            const int cc = g.column_class(c), o = e.orient;
            ++used;
            eface(side(2, c, r), 1, reduced(kSideBase[cc][rc] - o + xb), ring(s, r), counter);
            eface(side(1, c, r), 1, reduced(kSideBase[6 - cc][rc] - o + xa), ring(2 * N2 + 5 - s, r),
                  e.kind == 4 ? 15 - used : counter);
            if (used < ring_count(e.kind)) {
                counter += step;
            } else {
                ++s;
                if (s <= N2 + 1) start(false);
            }
        }
        if (s != N2 + 2) SYSERR("CNRFCR");
        eface(side(1, NCR, r), kEndFaceB[rc], kEndCodeB[rc], ring(N2 + 3, r), 6);
        eface(side(2, NCR, r), kEndFaceA[rc], kEndCodeA[rc], ring(N2 + 2, r), 6);
    }
}

void CRLNOD(int PART, int CCLASS, int RCLASS, std::span<const int> POS, int NTIP, int& LOCAL) {
    if (POS.size() < 3 || PART < 1 || PART > 2 || CCLASS < 1 || CCLASS > 5 || RCLASS < 1 || RCLASS > 4)
        SYSERR("CRLNOD");
    const bool six = NTIP == 6;
    const bool a_side = PART == 1;
    // Part 1 and part 2 uses, by row class and column class.
    LatticeUse use{};
    const auto pick = [&](LatticeUse u1, LatticeUse u2) { use = a_side ? u1 : u2; };
    if (RCLASS == 1 || (RCLASS == 4 && CCLASS == 3)) {
        pick({1, false, false, false}, {1, true, true, false});
    } else if (RCLASS == 2) {
        if (CCLASS == 1) pick({4, false, false, false}, {5, false, false, false});
        else if (CCLASS == 5) pick({5, true, true, false}, {4, true, true, false});
        else pick({2, false, false, false}, {2, true, true, false});
    } else if (RCLASS == 3) {
        switch (CCLASS) {
            case 1: pick({3, false, false, false}, {3, true, false, true}); break;
            case 5: pick({3, false, true, true}, {3, true, true, false}); break;
            case 2:
                pick({six ? 4 : 8, false, false, false}, {six ? 5 : 9, false, false, false});
                break;
            case 4: pick({six ? 5 : 9, true, true, false}, {six ? 4 : 8, true, true, false}); break;
            default: pick({six ? 2 : 6, false, false, false}, {six ? 2 : 6, true, true, false}); break;
        }
    } else {
        switch (CCLASS) {
            case 1: pick({3, false, false, false}, {3, true, false, true}); break;
            case 2: pick({six ? 3 : 7, false, false, false}, {six ? 3 : 7, true, false, true}); break;
            case 4: pick({six ? 3 : 7, false, true, true}, {six ? 3 : 7, true, true, false}); break;
            default: pick({3, false, true, true}, {3, true, true, false}); break;
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (POS[k] < 1 || POS[k] > 3) SYSERR("CRLNOD");
    }
    const int a = use.ta ? 4 - POS[0] : POS[0];
    const int b = use.tb ? 4 - POS[1] : POS[1];
    const int c = use.tc ? 4 - POS[2] : POS[2];
    LOCAL = kLattice[at(use.table - 1)][at((a - 1) + 3 * (b - 1) + 9 * (c - 1))];
}

void CRGNOD(int SEL, int NCR, int NUNDER, int NOVER, int NTIP, int& STATUS) {
    STATUS = 0;
    const Grid g(NCR, NTIP, NUNDER, NOVER);
    g.check("CRGNOD");
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    for (int r = 1; r <= g.t; ++r) {
        const int rc = g.row_class(r);
        for (int c = 1; c <= NCR; ++c) {
            const int cc = g.column_class(c);
            const bool end = c == 1 || c == NCR;
            for (int p = 1; p <= 2; ++p) {
                const Box box = crack_box(g.outer_part(p, c, r), c, r, "CRGNOD");
                std::array<int, kMaxNodes> nodes{};
                int nn = 0;
                GCBARR(box.box, nodes, nn);
                if (nn != box_nodes(box.kind)) SYSERR("CRGNOD");
                // The brick's lattice positions on the block's outer faces:
                // the whole end face at the first and last column, else the
                // face on the box's side of the crack plane.
                const int a_low = end ? (p == 1 ? 1 : 2) : (p == 1 ? 1 : 3);
                const int a_high = end ? 3 : a_low;
                for (int c3 = r == 1 ? 1 : 2; c3 <= 3; ++c3) {
                    for (int b = c == 1 ? 1 : 2; b <= 3; ++b) {
                        for (int a = a_low; a <= a_high; ++a) {
                            const std::array<int, 3> pos{a, b, c3};
                            int local = 0;
                            CRLNOD(p, cc, rc, pos, NTIP, local);
                            if (local == 0) continue;
                            if (local > nn) SYSERR("CRGNOD");
                            const std::array<int, 3> ident{2 * p - 1 + a - 1, 2 * c - 1 + b - 1, 2 * r - 1 + c3 - 1};
                            int node = NONE();
                            GNODXT(ident, node);
                            nodes[at(local - 1)] = node;
                        }
                    }
                }
                PNODCB(box.box, std::span<const int>(nodes).first(at(nn)), nn);
            }
        }
    }
}

void CMSHCR(int NCR, int T, int NOVER, int KTIP, int SEL, int BND, int MAT, int& STATUS) {
    // The boxes hand out numbers one after another: each goes on where the last stopped.
    const BoxNumberingRun run;
    STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    if (NCR < 5 || T < 2 || NOVER < 0 || NOVER > T - 2 || KTIP < 2 || KTIP > 3) SYSERR("CMSHCR");
    const auto mesh = [&](int part, int c, int r) {
        CMSHCB(crack_box(part, c, r, "CMSHCR").box, SEL, -1, BND, 1, MAT, STATUS);
        return STATUS == 0;
    };
    for (int r = 1; r <= T; ++r) {
        for (int part = 1; part <= 2; ++part) {
            for (int c = 1; c <= NCR; ++c) {
                if (!mesh(part, c, r)) return;
            }
        }
    }
    // The inner boxes of the middle columns over the crack front.
    for (int r = T - NOVER + 1; r <= T; ++r) {
        for (int part = 3; part <= 2 * KTIP; ++part) {
            for (int c = 3; c <= NCR - 2; ++c) {
                if (!mesh(part, c, r)) return;
            }
        }
    }
}

}  // namespace vantel
