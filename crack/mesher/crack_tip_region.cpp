#include "crack/mesher/crack_tip_region.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kRing = 1;
constexpr int kCrackRegion = 2;
constexpr int kTipRegion = 3;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A rotation code reduced into 0 to 3.
int reduced(int code) { return ((code % 4) + 4) % 4; }

// Creates box KEY of KIND and appends it to the box list; NONE when the
// creation fails (STATUS set).
int make_box(std::span<int> boxlist, std::span<const int> slots, int& nbox, const std::array<int, 4>& key, int kind,
             int& status, std::string_view routine) {
    NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), status);
    if (status != 0) return NONE();
    CBXARR(boxlist, slots, nbox, key);
    return find_box(key[0], key[1], key[2], key[3], routine);
}

// Joins element face EF of crack-region-side box BOX to element face EFT of
// box TO, with kinds read from the boxes.
void join(int box, int ef, int code, int to, int eft) { CNCBEF(box, kind_of_box(box), ef, code, to, kind_of_box(to), eft); }

// --- The crack-tip boxes of one front position, by NTIP -----------------------------------------

struct TipToY {
    int eface, code, ykind, yface;
};
struct ZToY {
    int code, ykind, yface;
};

struct TipLayout {
    int ntip, boxes, kind;
    // Element faces joined between boxes 1 and 2, and between boxes 3 and 4
    // (negative: across the crack faces), code 1.
    std::array<int, 4> pair12;
    int n12;
    std::array<int, 2> pair34;
    // Faces F1, F2 of the pairs (boxes 1, 2 and boxes 3, 4) along the front.
    std::array<std::array<int, 2>, 2> along;
    int to_x, to_z;
    // Element face of Z and its code, entries 1 to 3.
    std::array<std::array<int, 2>, 3> z;
    std::array<TipToY, 6> tip_y;
    std::array<ZToY, 5> z_y;
    // Element faces of a through-thickness tip box towards the refinement
    // ring, first and second (and a third for NTIP 8).
    std::array<int, 3> to_ring;
};

// With four crack-tip boxes, the second tip-to-Y entry (the boxes behind the
// front beside a kind-6 Y) is turned by a half turn: unturned, the corner of
// the tip box that the previous position shares would meet the opposite
// corner of Y, and the mesh stops on a disagreeing node.
constexpr TipLayout kLayouts[] = {
    {4, 4, 2, {12, 11, 0, 0}, 2, {-11, -12}, {{{3, 5}, {5, 3}}}, 7, 7,
     {{{3, 0}, {5, 1}, {4, 3}}},
     {{{1, 0, 6, 18}, {1, 2, 6, 17}, {1, 1, 7, 16}, {1, 3, 7, 15}, {1, 0, 7, 18}, {1, 2, 7, 17}}},
     {{{0, 6, 16}, {3, 6, 16}, {1, 6, 16}, {0, 7, 14}, {1, 7, 14}}},
     {7, 1, 0}},
    {6, 2, 10, {15, 16, -17, -18}, 4, {0, 0}, {{{4, 2}, {4, 2}}}, 1, 19,
     {{{3, 1}, {5, 0}, {4, 0}}},
     {{{8, 0, 2, 12}, {8, 0, 2, 12}, {8, 1, 3, 12}, {8, 1, 3, 12}, {8, 0, 3, 10}, {8, 0, 3, 10}}},
     {{{0, 2, 11}, {3, 2, 11}, {1, 2, 11}, {0, 3, 11}, {1, 3, 11}}},
     {1, 8, 0}},
    {8, 2, 11, {20, 21, -22, -23}, 4, {0, 0}, {{{4, 2}, {4, 2}}}, 1, 24,
     {{{3, 1}, {5, 0}, {4, 0}}},
     {{{10, 0, 6, 18}, {11, 0, 6, 17}, {10, 1, 7, 16}, {11, 1, 7, 15}, {10, 0, 7, 18}, {11, 0, 7, 17}}},
     {{{0, 6, 16}, {3, 6, 16}, {1, 6, 16}, {0, 7, 14}, {1, 7, 14}}},
     {1, 10, 11}},
};

const TipLayout& layout_of(int ntip, std::string_view routine) {
    for (const TipLayout& l : kLayouts) {
        if (l.ntip == ntip) return l;
    }
    SYSERR(routine);
}

// Creates the crack-tip boxes of position (I, J) and joins them to each other.
bool make_tip_boxes(std::span<int> boxlist, std::span<const int> slots, int& nbox, const TipLayout& l, int i, int j,
                    std::array<int, 4>& tips, int& status, std::string_view routine) {
    for (int part = 1; part <= l.boxes; ++part) {
        tips[at(part - 1)] = make_box(boxlist, slots, nbox, {kTipRegion, part, i, j}, l.kind, status, routine);
        if (status != 0) return false;
    }
    for (int k = 0; k < l.n12; ++k) {
        const int e = l.pair12[at(k)];
        CNCBEF(tips[0], l.kind, e, 1, tips[1], l.kind, e);
    }
    if (l.boxes == 4) {
        for (const int e : l.pair34) CNCBEF(tips[2], l.kind, e, 1, tips[3], l.kind, e);
        TPSCCB(tips[0], l.kind, 2, 3, tips[2], l.kind, 2);
        TPSCCB(tips[1], l.kind, 2, 3, tips[3], l.kind, 2);
    }
    return true;
}

// --- Surface crack: the front path ---------------------------------------------------------------

enum class Segment { FirstEnd, Bottom, SecondEnd };

struct PathPosition {
    int i, j;
    Segment segment;
};

std::vector<PathPosition> front_path(int ncr, int nover) {
    std::vector<PathPosition> path;
    for (int j = nover + 2; j >= 2; --j) path.push_back({1, j, Segment::FirstEnd});
    for (int i = 2; i <= ncr - 1; ++i) path.push_back({i, 1, Segment::Bottom});
    for (int j = 2; j <= nover + 2; ++j) path.push_back({ncr, j, Segment::SecondEnd});
    return path;
}

// Entries of the join tables chosen by the place on the path (1-based): Z
// entries of the A and B side, the tip-to-Y start entries J and K, the
// Z-to-Y entries of the A and B side.
struct Entries {
    int za, zb, j, k, zya, zyb;
};

Entries entries_at(const PathPosition& p, int ncr) {
    switch (p.segment) {
        case Segment::FirstEnd: return p.j == 2 ? Entries{1, 2, 3, 5, 4, 5} : Entries{1, 2, 1, 1, 2, 3};
        case Segment::SecondEnd: return p.j == 2 ? Entries{2, 1, 5, 3, 5, 4} : Entries{2, 1, 1, 1, 3, 2};
        case Segment::Bottom:
            if (p.i == 2) return {3, 3, 5, 3, 4, 5};
            if (p.i == ncr - 1) return {3, 3, 3, 5, 5, 4};
            return {3, 3, 1, 1, 1, 1};
    }
    return {};
}

// The neighbours X (below the tube), Y (beside it) and Z (the crack-face box
// behind the front) of a path position on side PART (1 or 2).
struct Neighbours {
    int x, y, z;
};

Neighbours neighbours_of(const PathPosition& p, int part, int ncr, int nunder) {
    switch (p.segment) {
        case Segment::FirstEnd:
            return {find_box(kCrackRegion, part, 1, nunder + p.j, "CTPBOX"),
                    find_box(kCrackRegion, part, 2, nunder + p.j, "CTPBOX"),
                    find_box(kTipRegion, part, 2, p.j, "CTPBOX")};
        case Segment::Bottom:
            return {find_box(kCrackRegion, part, p.i, nunder + 1, "CTPBOX"),
                    find_box(kCrackRegion, part, p.i, nunder + 2, "CTPBOX"),
                    find_box(kTipRegion, part, p.i, 2, "CTPBOX")};
        case Segment::SecondEnd:
            return {find_box(kCrackRegion, part, ncr, nunder + p.j, "CTPBOX"),
                    find_box(kCrackRegion, part, ncr - 1, nunder + p.j, "CTPBOX"),
                    find_box(kTipRegion, part, ncr - 1, p.j, "CTPBOX")};
    }
    SYSERR("CTPBOX");
}

// A join to a crack-region box whose kind the tables name: another kind
// means the two regions were laid out for different crack-tip boxes.
void join_named(int box, int kind, int ef, int code, int to, int tokind, int eft, std::string_view routine) {
    if (kind_of_box(to) != tokind) SYSERR(routine);
    CNCBEF(box, kind, ef, code, to, tokind, eft);
}

// --- Crack-face boxes ------------------------------------------------------------------------------

// Creates the A and B crack-face boxes of (I, J), joins them across the crack
// faces and to the boxes before them along the crack.
bool make_face_pair(std::span<int> boxlist, std::span<const int> slots, int& nbox, int i, int j, bool has_before,
                    std::array<int, 2>& pair, int& status, std::string_view routine) {
    for (int part = 1; part <= 2; ++part) {
        pair[at(part - 1)] = make_box(boxlist, slots, nbox, {kTipRegion, part, i, j}, 1, status, routine);
        if (status != 0) return false;
    }
    CNCBEF(pair[0], 1, -6, 1, pair[1], 1, -6);
    if (has_before) {
        CNCBEF(pair[0], 1, 3, 0, find_box(kTipRegion, 1, i - 1, j, routine), 1, 5);
        CNCBEF(pair[1], 1, 5, 0, find_box(kTipRegion, 2, i - 1, j, routine), 1, 3);
    }
    return true;
}

}  // namespace

void CTPBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NOVER, int NUNDER,
            int NTIP, int /*NLAYER*/, int /*SIDEA2*/, int /*SIDEB2*/, int SIDEA1, int SIDEB1, int& STATUS) {
    STATUS = 0;
    const TipLayout& l = layout_of(NTIP, "CTPBOX");
    if (NCR < 5 || NOVER < 0 || NUNDER < 0) SYSERR("CTPBOX");
    const int top = NOVER + 2;
    // The innermost boxes of the crack region beside the crack faces.
    const int p = NTIP == 6 ? 2 : 3;

    // 1. Crack-face boxes, from the first surface down.
    for (int j = top; j >= 2; --j) {
        for (int i = 2; i <= NCR - 1; ++i) {
            std::array<int, 2> pair{};
            if (!make_face_pair(BOXLIST, SLOTS, NBOX, i, j, i > 2, pair, STATUS, "CTPBOX")) return;
            if (j == top) {
                PCBPTR(pair[0], 2, SIDEA1);
                PCBPTR(pair[1], 2, SIDEB1);
            } else {
                for (int part = 1; part <= 2; ++part)
                    CNCBEF(pair[at(part - 1)], 1, 2, 0, find_box(kTipRegion, part, i, j + 1, "CTPBOX"), 1, 4);
            }
            if (i >= 3 && i <= NCR - 2 && j >= 3) {
                join(pair[0], 1, 0, find_box(kCrackRegion, p, i, NUNDER + j, "CTPBOX"), 6);
                join(pair[1], 1, 0, find_box(kCrackRegion, p + 1, i, NUNDER + j, "CTPBOX"), 6);
            }
        }
    }

    // 2. and 3. Crack-tip boxes along the front path, joined to the boxes round them.
    const std::vector<PathPosition> path = front_path(NCR, NOVER);
    std::array<int, 4> previous{}, tips{};
    for (std::size_t k = 0; k < path.size(); ++k) {
        const PathPosition& pos = path[k];
        if (!make_tip_boxes(BOXLIST, SLOTS, NBOX, l, pos.i, pos.j, tips, STATUS, "CTPBOX")) return;
        for (int q = 0; q < l.boxes / 2; ++q) {
            const int odd = tips[at(2 * q)], even = tips[at(2 * q + 1)];
            const int f1 = l.along[at(q)][0], f2 = l.along[at(q)][1];
            if (k == 0) {
                PCBPTR(odd, f1, SIDEA1);
                PCBPTR(even, f2, SIDEB1);
            } else {
                TPSCCB(odd, l.kind, f1, 0, previous[at(2 * q)], l.kind, f2);
                TPSCCB(even, l.kind, f2, 0, previous[at(2 * q + 1)], l.kind, f1);
            }
        }

        const Entries e = entries_at(pos, NCR);
        const Neighbours a = neighbours_of(pos, 1, NCR, NUNDER);
        const Neighbours b = neighbours_of(pos, 2, NCR, NUNDER);
        // Below the tube.
        join_named(tips[0], l.kind, l.to_x, 0, a.x, 2, 3, "CTPBOX");
        join_named(tips[1], l.kind, l.to_x, 0, b.x, 2, 3, "CTPBOX");
        // Behind the front: the crack-face boxes.
        const int zodd = l.boxes == 4 ? tips[2] : tips[0], zeven = l.boxes == 4 ? tips[3] : tips[1];
        const auto& za = l.z[at(e.za - 1)];
        const auto& zb = l.z[at(e.zb - 1)];
        CNCBEF(a.z, 1, za[0], za[1], zodd, l.kind, l.to_z);
        CNCBEF(b.z, 1, zb[0], zb[1], zeven, l.kind, l.to_z);
        // Beside the tube.
        const auto tip_to_y = [&](int tip, int entry, int y) {
            const TipToY& t = l.tip_y[at(entry - 1)];
            join_named(tip, l.kind, t.eface, t.code, y, t.ykind, t.yface, "CTPBOX");
        };
        if (NTIP == 4) {
            tip_to_y(tips[0], e.j, a.y);
            tip_to_y(tips[2], e.j + 1, a.y);
            tip_to_y(tips[1], e.k, b.y);
            tip_to_y(tips[3], e.k + 1, b.y);
        } else {
            tip_to_y(tips[0], e.j, a.y);
            tip_to_y(tips[1], e.k, b.y);
            if (NTIP == 8) {
                tip_to_y(tips[0], e.j + 1, a.y);
                tip_to_y(tips[1], e.k + 1, b.y);
            }
        }
        const ZToY& zya = l.z_y[at(e.zya - 1)];
        const ZToY& zyb = l.z_y[at(e.zyb - 1)];
        join_named(a.z, 1, 1, zya.code, a.y, zya.ykind, zya.yface, "CTPBOX");
        join_named(b.z, 1, 1, zyb.code, b.y, zyb.ykind, zyb.yface, "CTPBOX");
        previous = tips;
    }

    // 4. The last position reaches the first surfaces with its other face.
    for (int q = 0; q < l.boxes / 2; ++q) {
        PCBPTR(previous[at(2 * q)], l.along[at(q)][1], SIDEA1);
        PCBPTR(previous[at(2 * q + 1)], l.along[at(q)][0], SIDEB1);
    }
}

void CMSHCT(int NCR, int NOVER, int NTIP, int TIPTYPE, int CONTACT, int SEL, int BND, int MAT, int CMAT,
            int& STATUS) {
    // The boxes hand out numbers one after another: each goes on where the last stopped.
    const BoxNumberingRun run;
    STATUS = 0;
    int boxes = 0;
    switch (NTIP) {
        case 4: boxes = 4; break;
        case 6:
        case 8: boxes = 2; break;
        default: SYSERR("CMSHCT");
    }
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int top = NOVER + 2;
    for (int i = 1; i <= NCR; ++i) {
        for (int j = 1; j <= top; ++j) {
            const bool end = i == 1 || i == NCR;
            if (end && j == 1) continue;  // the corners hold no box
            const bool tip = end || j == 1;
            const int parts = tip ? boxes : 2;
            for (int part = 1; part <= parts; ++part) {
                CMSHCB(find_box(kTipRegion, part, i, j, "CMSHCT"), SEL, TIPTYPE, BND, part % 2, MAT, STATUS);
                if (STATUS != 0) return;
            }
            const int first = tip && boxes == 4 ? 3 : 1;
            CNELCR(find_box(kTipRegion, first, i, j, "CMSHCT"), TIPTYPE, CONTACT, CMAT, STATUS);
            if (STATUS != 0) return;
        }
    }
}

// --- Through-thickness crack ------------------------------------------------------------------------

namespace {

// The columns of a through-thickness crack: E = NCR less 2 for NTIP 8.
int columns_of(int ncr, int ntip) { return ntip == 8 ? ncr - 2 : ncr; }

// Rotation bases of the tip columns towards the refinement ring.
struct RingBases {
    int u1a, u2a, u1b, u2b;
};

// Base of a crack-face column towards the ring: 5 on both sides for NTIP 6 and 8.
constexpr int kFaceColumnBase = 5;

}  // namespace

void TTPBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NFRONT, int NTIP,
            int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS) {
    STATUS = 0;
    // Four crack-tip elements are refused before any brick is deleted.
    if (NTIP != 6 && NTIP != 8) SYSERR("TTPBOX");
    const TipLayout& l = layout_of(NTIP, "TTPBOX");
    const int e = columns_of(NCR, NTIP);
    if (e < 3 || NFRONT < 1) SYSERR("TTPBOX");

    // 1. Crack-face boxes, row by row from the second surface.
    for (int j = 1; j <= NFRONT; ++j) {
        for (int i = 2; i <= e - 1; ++i) {
            std::array<int, 2> pair{};
            if (!make_face_pair(BOXLIST, SLOTS, NBOX, i, j, i > 2, pair, STATUS, "TTPBOX")) return;
            if (j == 1) {
                PCBPTR(pair[0], 4, SIDEA2);
                PCBPTR(pair[1], 4, SIDEB2);
            } else {
                for (int part = 1; part <= 2; ++part)
                    CNCBEF(pair[at(part - 1)], 1, 4, 0, find_box(kTipRegion, part, i, j - 1, "TTPBOX"), 1, 2);
            }
            if (j == NFRONT) {
                PCBPTR(pair[0], 2, SIDEA1);
                PCBPTR(pair[1], 2, SIDEB1);
            }
        }
    }

    // 2. and 3. The two stacks of crack-tip boxes, first front then second.
    for (const int i : {1, e}) {
        const bool first = i == 1;
        const int g1 = first ? 4 : 2, g2 = first ? 2 : 4;
        std::array<int, 4> previous{}, tips{};
        for (int j = 1; j <= NFRONT; ++j) {
            if (!make_tip_boxes(BOXLIST, SLOTS, NBOX, l, i, j, tips, STATUS, "TTPBOX")) return;
            if (j == 1) {
                PCBPTR(tips[0], g2, SIDEA2);
                PCBPTR(tips[1], g1, SIDEB2);
            } else {
                TPSCCB(tips[0], l.kind, g2, 0, previous[0], l.kind, g1);
                TPSCCB(tips[1], l.kind, g1, 0, previous[1], l.kind, g2);
            }
            if (j == NFRONT) {
                PCBPTR(tips[0], g1, SIDEA1);
                PCBPTR(tips[1], g2, SIDEB1);
            }
            // The crack-face boxes of the same row next to the front.
            const int column = first ? 2 : e - 1;
            const int fa = find_box(kTipRegion, 1, column, j, "TTPBOX");
            const int fb = find_box(kTipRegion, 2, column, j, "TTPBOX");
            constexpr int ra = 0, rb = 1;
            CNCBEF(fa, 1, first ? 3 : 5, first ? rb : ra, tips[0], l.kind, l.to_z);
            CNCBEF(fb, 1, first ? 5 : 3, first ? ra : rb, tips[1], l.kind, l.to_z);
            previous = tips;
        }
    }
}

namespace {

// The element faces of ring layer NREFL that face the region, in order from
// one end of a side to the other, for one row.
struct RingSlot {
    int box_b, box_a;    // ring boxes on the B and the A side
    int ef_b, ef_a;      // their element faces
    int orient, xa, xb;  // the pattern entry's orientation face and the offsets of the two sides
};

// Without along-crack layer: the slots of row r are one per ring position,
// each on the ring box (pattern entry) and element face that row r meets.
// Returns, for positions 1 to N2 + 2 on the B side (and 2 N2 + 4 down to N2 + 3
// on the A side), the slot of row R.
std::vector<RingSlot> wall_slots(int n2, int nrefl, std::span<const int> pattern, int row) {
    // Walk the pattern entries from the second surface to row R.
    int entry = 0, eface = 0, step = 1, used = 0;
    const auto start = [&](int l) {
        const int kind = pattern[at(3 * l)], orient = pattern[at(3 * l + 1)];
        if (kind == 0) SYSERR("CNRFTT");
        step = 1;
        used = 0;
        if (kind == 1) eface = 6;
        else if (kind == 2) {
            eface = orient == 5 ? 12 : 11;
            step = orient == 5 ? -1 : 1;
        } else eface = 12;
    };
    start(0);
    for (int r = 1; r < row; ++r) {
        const int kind = pattern[at(3 * entry)];
        const int faces = kind == 1 ? 1 : (kind == 2 ? 2 : 3);
        if (++used < faces) {
            eface += step;
        } else {
            if (++entry >= kPatternEntries) SYSERR("CNRFTT");
            start(entry);
        }
    }
    const int orient = pattern[at(3 * entry + 1)];
    std::vector<RingSlot> slots;
    for (int pos = 1; pos <= n2 + 2; ++pos) {
        slots.push_back({find_box(kRing, nrefl, pos, entry + 1, "CNRFTT"),
                         find_box(kRing, nrefl, 2 * n2 + 5 - pos, entry + 1, "CNRFTT"), eface, eface, orient, 0, 0});
    }
    return slots;
}

// With the along-crack layer: the slots of row R along the crack between the
// corners, position by position and element face by element face. The
// kind-2 ring boxes alternate in pairs, so their element faces are walked
// from 12 down or from 11 up, and the offsets XA and XB turn the codes of the
// two sides by the box's own turn; kind-4 boxes are walked from 14 down on the
// A side, where the ring runs against the crack's columns.
std::vector<RingSlot> along_slots(int n2, int nrefl, std::span<const int> pattern, int row) {
    std::vector<RingSlot> slots;
    int entry = 0;
    for (int s = 2; s <= n2 + 1; ++s) {
        while (entry < kPatternEntries - 1 && s > pattern[at(3 * entry + 2)]) ++entry;
        const int kind = pattern[at(3 * entry)], orient = pattern[at(3 * entry + 1)], last = pattern[at(3 * entry + 2)];
        const int bbox = find_box(kRing, nrefl, s, row, "CNRFTT");
        const int abox = find_box(kRing, nrefl, 2 * n2 + 5 - s, row, "CNRFTT");
        std::vector<std::array<int, 2>> faces;  // (B, A)
        int xa = 0, xb = 0;
        switch (kind) {
            case 1: faces = {{6, 6}}; break;
            case 2:
                if ((last - s) % 2 != 0) {
                    faces = {{12, 12}, {11, 11}};
                    xa = 2;
                } else {
                    faces = {{11, 11}, {12, 12}};
                    xb = 2;
                }
                break;
            case 4: faces = {{12, 14}, {13, 13}, {14, 12}}; break;
            default: SYSERR("CNRFTT");
        }
        for (const auto& f : faces) slots.push_back({bbox, abox, f[0], f[1], orient, xa, xb});
    }
    return slots;
}

}  // namespace

void CNRFTT(int N2, int NREFL, std::span<const int> PATTERN, int NCR, int NFRONT, int NTIP) {
    if (NTIP != 6 && NTIP != 8) SYSERR("CNRFTT");
    if (NREFL < 1 || PATTERN.size() < at(kPatternLength)) SYSERR("CNRFTT");
    const TipLayout& l = layout_of(NTIP, "CNRFTT");
    const int e = columns_of(NCR, NTIP);
    const bool along = e != N2 || NTIP == 8;
    const RingBases u = along ? RingBases{0, 2, 2, 0} : RingBases{0, 3, 2, 1};
    const int positions = 2 * N2 + 4;

    for (int j = 1; j <= NFRONT; ++j) {
        const int tip_a1 = find_box(kTipRegion, 1, 1, j, "CNRFTT"), tip_b1 = find_box(kTipRegion, 2, 1, j, "CNRFTT");
        const int tip_ae = find_box(kTipRegion, 1, e, j, "CNRFTT"), tip_be = find_box(kTipRegion, 2, e, j, "CNRFTT");
        if (!along) {
            const std::vector<RingSlot> s = wall_slots(N2, NREFL, PATTERN, j);
            const int o = s[0].orient;
            // The ring box of slot K (position K + 1 on the B side) on either side.
            const auto ring = [&](int k, bool aside) { return aside ? s[at(k)].box_a : s[at(k)].box_b; };
            const int ef = s[0].ef_b;
            // Column 1 takes the first two positions of each side.
            join(tip_a1, l.to_ring[0], reduced(u.u1a - o + 3), ring(0, true), ef);
            join(tip_a1, l.to_ring[1], reduced(u.u2a - o + 3), ring(1, true), ef);
            join(tip_b1, l.to_ring[0], reduced(u.u1b - o + 3), ring(0, false), ef);
            join(tip_b1, l.to_ring[1], reduced(u.u2b - o + 3), ring(1, false), ef);
            for (int c = 2; c <= e - 1; ++c) {
                join(find_box(kTipRegion, 1, c, j, "CNRFTT"), 1, reduced(kFaceColumnBase - o), ring(c, true), ef);
                join(find_box(kTipRegion, 2, c, j, "CNRFTT"), 1, reduced(kFaceColumnBase - o), ring(c, false), ef);
            }
            // Column E takes the last two, its second element face first.
            join(tip_ae, l.to_ring[1], reduced(u.u2b - o + 3), ring(e, true), ef);
            join(tip_ae, l.to_ring[0], reduced(u.u1b - o + 3), ring(e + 1, true), ef);
            join(tip_be, l.to_ring[1], reduced(u.u2a - o + 3), ring(e, false), ef);
            join(tip_be, l.to_ring[0], reduced(u.u1a - o + 3), ring(e + 1, false), ef);
            continue;
        }
        const std::vector<RingSlot> s = along_slots(N2, NREFL, PATTERN, j);
        const int needed = e + (NTIP == 8 ? 2 : 0);
        if (static_cast<int>(s.size()) != needed) SYSERR("CNRFTT");
        const int corner_b1 = find_box(kRing, NREFL, 1, j, "CNRFTT");
        const int corner_a1 = find_box(kRing, NREFL, positions, j, "CNRFTT");
        const int corner_b2 = find_box(kRing, NREFL, N2 + 2, j, "CNRFTT");
        const int corner_a2 = find_box(kRing, NREFL, N2 + 3, j, "CNRFTT");
        std::size_t k = 0;
        const auto to_slot = [&](int a, int efa, int ba, int b, int efb, int bb) {
            const RingSlot& r = s[k++];
            join(a, efa, reduced(ba - r.orient + r.xa), r.box_a, r.ef_a);
            join(b, efb, reduced(bb - r.orient + r.xb), r.box_b, r.ef_b);
        };
        // Column 1: the corners, then the first slots along the crack.
        join(tip_a1, l.to_ring[0], reduced(u.u1a - 1), corner_a1, 6);
        join(tip_b1, l.to_ring[0], reduced(u.u1b - 1), corner_b1, 6);
        to_slot(tip_a1, l.to_ring[1], u.u2a, tip_b1, l.to_ring[1], u.u2b);
        if (NTIP == 8) to_slot(tip_a1, l.to_ring[2], u.u2a, tip_b1, l.to_ring[2], u.u2b);
        for (int c = 2; c <= e - 1; ++c) {
            const int a = find_box(kTipRegion, 1, c, j, "CNRFTT"), b = find_box(kTipRegion, 2, c, j, "CNRFTT");
            to_slot(a, 1, kFaceColumnBase, b, 1, kFaceColumnBase);
        }
        // Column E: the last slots, then the corners.
        if (NTIP == 8) to_slot(tip_ae, l.to_ring[2], u.u2b, tip_be, l.to_ring[2], u.u2a);
        to_slot(tip_ae, l.to_ring[1], u.u2b, tip_be, l.to_ring[1], u.u2a);
        join(tip_ae, l.to_ring[0], reduced(u.u1b - 1), corner_a2, 6);
        join(tip_be, l.to_ring[0], reduced(u.u1a - 1), corner_b2, 6);
    }
}

void CMSHTT(int E, int NFRONT, int TIPTYPE, int CONTACT, int SEL, int BND, int MAT, int CMAT, int& STATUS) {
    // The boxes hand out numbers one after another: each goes on where the last stopped.
    const BoxNumberingRun run;
    STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    for (int i = 1; i <= E; ++i) {
        for (int j = 1; j <= NFRONT; ++j) {
            int first = NONE();
            for (int part = 1; part <= 2; ++part) {
                const int box = find_box(kTipRegion, part, i, j, "CMSHTT");
                if (part == 1) first = box;
                CMSHCB(box, SEL, TIPTYPE, BND, part == 1 ? 1 : 0, MAT, STATUS);
                if (STATUS != 0) return;
            }
            // A kind-2 box makes crack-face elements only between the fronts.
            if (kind_of_box(first) != 2 || (i > 1 && i < E)) {
                CNELCR(first, TIPTYPE, CONTACT, CMAT, STATUS);
                if (STATUS != 0) return;
            }
        }
    }
}

}  // namespace vantel
