#include "crack/mesher/refinement_region.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kRegion = 1;
constexpr int kMaxNodes = 69;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct Entry {
    int kind = 0, orient = 0, last = 0;
};

Entry entry_of(std::span<const int> pattern, int l) {
    const std::size_t b = at(3 * l);
    return {pattern[b], pattern[b + 1], pattern[b + 2]};
}

void put_entry(std::span<int> pattern, int l, const Entry& e) {
    const std::size_t b = at(3 * l);
    pattern[b] = e.kind;
    pattern[b + 1] = e.orient;
    pattern[b + 2] = e.last;
}

// Element rows (or columns) one box of KIND makes across its face 6.
int across(int kind, std::string_view routine) {
    switch (kind) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        default: SYSERR(routine);
    }
}

// A face number brought into 2 to 5.
int wrapped(int face) {
    if (face > 5) return face - 4;
    if (face < 2) return face + 4;
    return face;
}

// A rotation code reduced into 0 to 3.
int reduced(int code) { return ((code % 4) + 4) % 4; }

int box_with(int layer, int position, int j, std::string_view routine) {
    const std::array<int, 4> key{kRegion, layer, position, j};
    int box = NONE();
    GIPACB(key, box);
    if (box == NONE()) SYSERR(routine);
    return box;
}

// A box made for the ring: its record, kind and orientation face.
struct RingBox {
    int box = -1, kind = 0, orient = 0;
};

// The element faces on face 6 of the previous layer's boxes of one position,
// from the wall's second surface upwards: (box j, element face, orientation).
struct InnerFace {
    int j, kind, eface, orient;
};

std::vector<InnerFace> inner_faces(std::span<const int> prev) {
    std::vector<InnerFace> faces;
    for (int l = 0; l < kPatternEntries; ++l) {
        const Entry e = entry_of(prev, l);
        if (e.kind == 0) break;
        // A kind-2 box turned with face 4 down has its lower half at element face 12.
        const bool down = e.kind == 2 && e.orient == 5;
        int eface = e.kind == 1 ? 6 : (e.kind == 2 ? (down ? 12 : 11) : 12);
        for (int t = 0; t < across(e.kind, "RFRBOX"); ++t) {
            faces.push_back({l + 1, e.kind, eface, e.orient});
            eface += down ? -1 : 1;
        }
    }
    return faces;
}

// The kinds of the boxes of a second through-wall layer of K boxes per
// position (K the rows of the layer-1 kind) for T rows in all.
std::vector<Entry> second_layer(int k, int t, int first_kind, bool over_larger) {
    int others = 0, other_kind = 0;
    bool others_last = false;
    if (2 * k < t) {
        others = t - 2 * k;
        other_kind = 4;
        others_last = over_larger;
    } else {
        const int n = first_kind == 2 ? t - 1 : t - 2;
        others = k - n + 1;
        other_kind = 1;
        others_last = !over_larger;
    }
    const int pairs_of = k - others;
    if (others < 0 || pairs_of < 0) SYSERR("CTOPRF");
    // The kind-2 boxes in pairs, turned 5 then 3; one left over stands at the
    // end of the position away from the other kinds, its coarse face towards them.
    std::vector<Entry> twos;
    const bool single = pairs_of % 2 == 1;
    if (single && others_last) twos.push_back({2, 3, 0});
    for (int p = 0; p < pairs_of / 2; ++p) {
        twos.push_back({2, 5, 0});
        twos.push_back({2, 3, 0});
    }
    if (single && !others_last) twos.push_back({2, 5, 0});
    std::vector<Entry> all;
    if (!others_last) all.assign(at(others), Entry{other_kind, 5, 0});
    all.insert(all.end(), twos.begin(), twos.end());
    if (others_last) all.insert(all.end(), at(others), Entry{other_kind, 5, 0});
    return all;
}

void store_sums(std::span<const int> pattern, std::span<int> sums) {
    int sum = 0;
    for (int l = 0; l < kPatternEntries; ++l) {
        const Entry e = entry_of(pattern, l);
        if (e.kind == 0) break;
        sum += across(e.kind, "CTOPRF");
        if (at(l) < sums.size()) sums[at(l)] = sum;
    }
}

}  // namespace

void RFRBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int N2, int NCR, int COUNT, int LAYER,
            std::span<const int> PATTERN, std::span<const int> PREV, int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1,
            int& STATUS) {
    STATUS = 0;
    if (PATTERN.size() < at(kPatternLength) || COUNT < 1) SYSERR("RFRBOX");
    const bool along = NCR != N2;
    const int positions = 2 * N2 + 4;
    std::vector<InnerFace> inner;
    if (LAYER >= 2) {
        if (PREV.size() < at(kPatternLength)) SYSERR("RFRBOX");
        inner = inner_faces(PREV);
        if (static_cast<int>(inner.size()) != COUNT) SYSERR("RFRBOX");
    }

    std::vector<RingBox> first, previous, current;
    for (int pos = 1; pos <= positions; ++pos) {
        const bool bside = pos <= N2 + 2;
        const int first_surface = bside ? SIDEB1 : SIDEA1;
        const int second_surface = bside ? SIDEB2 : SIDEA2;
        current.clear();
        for (int m = 1; m <= COUNT; ++m) {
            Entry e;
            if (!along) {
                e = entry_of(PATTERN, m - 1);
            } else {
                // One box per element row; the kind is that of the column band.
                const int s = bside ? pos : 2 * N2 + 5 - pos;
                if (s == 1 || s == N2 + 2) {
                    e = {1, 4, 0};
                } else {
                    int l = 0;
                    while (l < kPatternEntries - 1 && s > entry_of(PATTERN, l).last) ++l;
                    e = entry_of(PATTERN, l);
                    // Kind-2 columns alternate so that they refine in pairs.
                    if (e.kind == 2 && ((e.last - s) % 2 == 0) == bside) e.orient = wrapped(e.orient + 2);
                }
            }
            const int kind = e.kind, o = e.orient;
            const std::array<int, 4> key{kRegion, LAYER, pos, m};
            NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), STATUS);
            if (STATUS != 0) return;
            const int box = box_with(LAYER, pos, m, "RFRBOX");
            CBXARR(BOXLIST, SLOTS, NBOX, key);

            if (LAYER >= 2) {
                const InnerFace& f = inner[at(m - 1)];
                CNCBEF(box, kind, 1, reduced(o - f.orient), box_with(LAYER - 1, pos, f.j, "RFRBOX"), f.kind,
                       f.eface);
            }
            const int down = wrapped(o - 1);
            if (m == 1) {
                PCBPTR(box, down, second_surface);
            } else {
                const RingBox& below = current.back();
                const int up = wrapped(below.orient + 1);
                TPSCCB(box, kind, down, down == up ? 3 : 0, below.box, below.kind, up);
            }
            if (pos > 1) {
                const RingBox& before = previous[at(m - 1)];
                TPSCCB(box, kind, o, o != before.orient ? 3 : 0, before.box, before.kind, wrapped(before.orient + 2));
            }
            if (m == COUNT) PCBPTR(box, wrapped(o + 1), first_surface);
            current.push_back({box, kind, o});
        }
        if (pos == 1) first = current;
        previous.swap(current);
    }
    // Close the ring: the first position meets the last.
    for (int m = 1; m <= COUNT; ++m) {
        const RingBox& a = first[at(m - 1)];
        const RingBox& b = previous[at(m - 1)];
        if (along) CNCBEF(a.box, a.kind, 4, 0, b.box, b.kind, 2);
        else TPSCCB(a.box, a.kind, a.orient, 0, b.box, b.kind, wrapped(b.orient + 2));
    }
}

void CTOPRF(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int N2, int NCR, int TTFLAG, int SEL,
            std::span<int> HCOUNT, int& NOVER, int& NUNDER, std::span<int> PATTERN, std::span<int> ARR988, int& NREFL,
            int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS) {
    STATUS = 0;
    if (PATTERN.size() < at(kPatternLength) || HCOUNT.size() < 3) SYSERR("CTOPRF");
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    if (TTFLAG != 0) {
        const int h = HCOUNT[0];
        NOVER = (h - 2) / 2;
        NUNDER = h - NOVER - 2;
    }
    const int t = NOVER + NUNDER + 2;
    // Three layers of boxes refine at most nine-fold through the wall.
    if (t < 1 || t > 9) SYSERR("CTOPRF");

    std::array<int, kPatternLength> layer{}, prev{};
    const int first_kind = t == 1 ? 1 : ((t == 2 || (NOVER == 1 && NUNDER == 1)) ? 2 : 4);
    put_entry(layer, 0, {first_kind, 5, 0});
    NREFL = 1;
    HCOUNT[0] = 1;
    RFRBOX(BOXLIST, SLOTS, NBOX, N2, N2, 1, 1, layer, prev, SIDEA2, SIDEB2, SIDEA1, SIDEB1, STATUS);
    if (STATUS != 0) return;
    store_sums(layer, ARR988);

    if (t > 3) {
        const int k = across(first_kind, "CTOPRF");
        prev = layer;
        layer.fill(0);
        const std::vector<Entry> entries = second_layer(k, t, first_kind, NUNDER < NOVER);
        for (std::size_t l = 0; l < entries.size(); ++l) put_entry(layer, static_cast<int>(l), entries[l]);
        NREFL = 2;
        HCOUNT[1] = k;
        RFRBOX(BOXLIST, SLOTS, NBOX, N2, N2, k, 2, layer, prev, SIDEA2, SIDEB2, SIDEA1, SIDEB1, STATUS);
        if (STATUS != 0) return;
        store_sums(layer, ARR988);
    }

    if (N2 < NCR) {
        prev = layer;
        along_crack_pattern(N2, NCR, layer);
        ++NREFL;
        if (at(NREFL) > HCOUNT.size()) SYSERR("CTOPRF");
        HCOUNT[at(NREFL - 1)] = t;
        RFRBOX(BOXLIST, SLOTS, NBOX, N2, NCR, t, NREFL, layer, prev, SIDEA2, SIDEB2, SIDEA1, SIDEB1, STATUS);
        if (STATUS != 0) return;
    }
    std::copy(layer.begin(), layer.end(), PATTERN.begin());
}

void along_crack_pattern(int N2, int NCR, std::span<int> PATTERN) {
    if (NCR > 3 * N2 || (NCR - N2) % 2 != 0 || PATTERN.size() < at(kPatternLength)) SYSERR("CTOPRF");
    // The middle band of kind 2, the rest of kind 1 (or 4 beyond twice
    // N2), split about the band with the larger half before it.
    const bool fine = NCR < 2 * N2;
    const int band = fine ? NCR - N2 : 3 * N2 - NCR;
    const int outside = N2 - band;
    const int before = (outside + 1) / 2;
    const int outer_kind = fine ? 1 : 4;
    std::fill(PATTERN.begin(), PATTERN.end(), 0);
    put_entry(PATTERN, 0, {outer_kind, 4, 1 + before});
    put_entry(PATTERN, 1, {2, 4, 1 + before + band});
    put_entry(PATTERN, 2, {outer_kind, 4, N2 + 1});
}

int ring_count_across(int KIND) { return across(KIND, "CTOPRF"); }

std::vector<float> level_fractions(int LEVELS, float RING, float ROOM) {
    // The boundaries step geometrically from the room (j = 0) down to this
    // many ring half-widths (j = LEVELS + 1, where the even split reaches the
    // crack plane). On a block 80 wide one level sits about 10 from the crack
    // plane instead of 20, and the bricks under the front keep a Jacobian
    // ratio of 0.2 or more.
    constexpr float kRingWidths = 3.0f;
    std::vector<float> fracs(static_cast<std::size_t>(std::max(LEVELS, 0)));
    const bool sized = RING > 0.0f && ROOM > 0.0f && std::isfinite(ROOM);
    const float g = sized ? std::min(1.0f, kRingWidths * RING / ROOM) : 1.0f;
    // The even split, each boundary a step of 1 / (LEVELS + 1) below the one
    // before it: the fractions a small room keeps, to the bit.
    const float step = 1.0f / static_cast<float>(LEVELS + 1);
    float even = 1.0f;
    for (int j = 1; j <= LEVELS; ++j) {
        even -= step;
        const float x = static_cast<float>(j) / static_cast<float>(LEVELS + 1);
        fracs[at(j - 1)] = std::min(even, std::pow(g, x));
    }
    return fracs;
}

void RFBNOD(int N2, int /*N3*/, int SEL, int& STATUS) {
    STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    // Local numbers of the outer face by kind: three rows, each at z = 1, 2, 3;
    // the middle of row 2 is the face centre, where the block has no node.
    struct Places {
        int kind;
        std::array<std::array<int, 3>, 3> rows;
    };
    static constexpr Places kPlaces[] = {{1, {{{18, 19, 20}, {11, 0, 12}, {6, 7, 8}}}},
                                         {2, {{{37, 38, 39}, {22, 0, 23}, {14, 15, 16}}}},
                                         {4, {{{44, 45, 46}, {26, 0, 27}, {17, 18, 19}}}}};
    const int top = 2 * N2 + 1;
    const int positions = 2 * N2 + 4;
    for (int pos = 1; pos <= positions; ++pos) {
        // (x, y) of the three rows of the position's brick face.
        std::array<std::array<int, 2>, 3> xy{};
        if (pos == 1) xy = {{{3, 1}, {4, 1}, {5, 1}}};
        else if (pos <= N2 + 1) xy = {{{5, 2 * pos - 3}, {5, 2 * pos - 2}, {5, 2 * pos - 1}}};
        else if (pos == N2 + 2) xy = {{{5, top}, {4, top}, {3, top}}};
        else if (pos == N2 + 3) xy = {{{3, top}, {2, top}, {1, top}}};
        else if (pos <= 2 * N2 + 3) {
            const int y = 4 * N2 + 9 - 2 * pos;
            xy = {{{1, y}, {1, y - 1}, {1, y - 2}}};
        } else xy = {{{1, 1}, {2, 1}, {3, 1}}};

        const int box = box_with(1, pos, 1, "RFBNOD");
        std::array<int, 4> key{};
        int kind = 0;
        GTIDCB(box, key, kind);
        const Places* places = nullptr;
        for (const Places& p : kPlaces) {
            if (p.kind == kind) places = &p;
        }
        if (places == nullptr) SYSERR("RFBNOD");
        std::array<int, kMaxNodes> nodes{};
        int nn = 0;
        GCBARR(box, nodes, nn);
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t z = 0; z < 3; ++z) {
                const int local = places->rows[r][z];
                if (local == 0) continue;
                const std::array<int, 3> triple{xy[r][0], xy[r][1], static_cast<int>(z) + 1};
                int node = NONE();
                GNODXT(triple, node);
                // The block check and the node index keep every side-face node.
                if (node == NONE()) SYSERR("RFBNOD");
                nodes[at(local - 1)] = node;
            }
        }
        PNODCB(box, std::span<const int>(nodes).first(at(nn)), nn);
    }
}

void CMSHRF(int N2, int NREFL, std::span<const int> HCOUNT, int SEL, int BND, int MAT, int& STATUS) {
    // The boxes hand out numbers one after another: each goes on where the last stopped.
    const BoxNumberingRun run;
    STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int positions = 2 * N2 + 4;
    for (int p = 1; p <= NREFL; ++p) {
        for (int pos = 1; pos <= positions; ++pos) {
            for (int j = 1; j <= HCOUNT[at(p - 1)]; ++j) {
                CMSHCB(box_with(p, pos, j, "CMSHRF"), SEL, -1, BND, 1, MAT, STATUS);
                if (STATUS != 0) return;
            }
        }
    }
}

}  // namespace vantel
