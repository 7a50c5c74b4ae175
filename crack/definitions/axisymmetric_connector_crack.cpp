// The crack of an axisymmetric connector model cut into the plane geometry
// of its pin or box: the crack-tip region, the mouth, the crack faces, the
// wall point, the divided radial lines and the surfaces that replace the two
// root surfaces of the pair of turns the crack lies in.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/definitions/line_divisions.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/crack_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

// kPin is compared with the kind that GCNKND reports, and kCut with the first of the pin's stored
// counts.
constexpr int kPin = 1;
constexpr int kCut = 2;
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140;
constexpr int kPointKind = 1, kLineKind = 2, kSurfaceKind = 3;
constexpr int kArrayType = -1;
constexpr int kRegionLevel = 3, kRegionSlots = 40;
constexpr int kCone = 4, kCylinder = 3;
constexpr int kReferrers = 114;
constexpr int kSetType = 170;

// Does not return, so the code after a failed check can rely on what was checked.
[[noreturn]] void fail() { SYSERR("AXCRGE"); }

// Digits needed to write n, with at least one: 9 gives 1, 12 gives 2, and 0 or less gives 1.
int width(int n) { return static_cast<int>(std::to_string(std::max(n, 1)).size()); }

// Pads on the left only: 7 in width 2 becomes "07", while 123 in width 2 stays "123".
std::string zero_filled(int n, int w) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < w) digits.insert(0, static_cast<std::size_t>(w) - digits.size(), '0');
    return digits;
}

// The item of record TYPE named PART ITEM and the three numbers N1 .. N3 in
// the widths W1 .. W3; a missing item or one of another type stops the run.
int named(char part, char item, std::array<int, 3> n, std::array<int, 3> w, int type) {
    std::string name{part, item};
    for (std::size_t k = 0; k < 3; ++k) name += zero_filled(n[k], w[k]);
    int found = NONE(), found_type = 0;
    FNDNAM(name, static_cast<int>(name.size()), found, found_type);
    if (found == NONE() || found_type != type) fail();
    return found;
}

using crack_lines::curve_point;

Vec point_of(int point) { return crack_lines::point_xyz(point); }

// A plain copy of CURVE.
int copy_of(int curve) {
    static constexpr Vec kNoMove{};
    static constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int copy = NONE(), status = 0;
    BSPCPM(curve, kNoMove, 1, kIdentity, copy, status);
    if (status != 0 || copy == NONE()) fail();
    return copy;
}

// The boundary lines and points of surface S.
struct Boundary {
    std::vector<int> lines, points;
    int line(int k) const { return lines.at(static_cast<std::size_t>(k - 1)); }
    int point(int k) const { return points.at(static_cast<std::size_t>(k - 1)); }
};

Boundary boundary_of(int surface) {
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
    GSURLN(surface, lines, points, marks, shape, ncorn, n);
    Boundary b{geometry_words::array_items(lines, n), geometry_words::array_items(points, n)};
    if (static_cast<int>(b.lines.size()) != n || static_cast<int>(b.points.size()) != n) fail();
    return b;
}

// What the generator knows of the crack and the connector part.
struct Crack {
    int con = NONE(), s = 1, n = 4, nh = 2, over = 0, under = 0, csys = NONE();
    bool pin = true;
    char letter = 'P', tube_letter = 'P';
    Matrix sys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float zs = 0, ze = 0, ext = 0, rem = 0, pitch = 1, t = 0.01f;
    int side = 1, radial = 1, cut = 1;
    std::array<int, 6> c{};  // C1 to C6 of the pin
    int turns = 0, nk = 1, part_nk = 1;
    int turn = 1, nb = 0, lo = 0;
    int curve = NONE(), copy = NONE();  // the crack line's curve and its plain copy
    float t0 = 0, t1 = 0;
    int mouth = NONE();

    // True when the mouth's turn is the upper one of the pair, false when it is the lower one.
    bool below() const { return nb < turn; }
    // Turns count from 1 at the end of the extension. With zs = 0, ext = 2 and pitch = 4, z = 13
    // gives trunc(2.75) + 1 = 3. The small addend keeps a z on the border between two turns from
    // dropping into the lower one through rounding: z = 10 gives 3, not 2.
    int turn_of(float z) const { return static_cast<int>(std::trunc((z - zs - ext) / pitch + 0.0001f)) + 1; }
    // In the part's own system the first coordinate is the radius and the second is z; the radius
    // and turn computations here work on that form, while point records hold global coordinates.
    Vec local(const Vec& p) const {
        Vec q{};
        TRFPNT(p, sys, 0, 1, q);
        return q;
    }
    Vec global(const Vec& p) const {
        Vec q{};
        TRFPNT(p, sys, 0, 0, q);
        return q;
    }
    // Items of the part by their generated names (the generator's layout).
    int part_item(char item, int slot, int k, int type, char part = 0) const {
        return named(part == 0 ? letter : part, item, {1, slot, k}, {1, 2, width(part_nk)}, type);
    }
    // Usable only after AXCRGE has settled tube_letter from the tube that touches the end of the
    // part.
    int tube_item(char item, int i, int j, int type) const {
        return named(tube_letter, item, {i, j, 1}, {1, 1, 1}, type);
    }
    int region(int j, int k, int kind) const { return crack_region_item(s, j, k, kind); }
    int c3(int j) const { return region(j, 3, kPointKind); }
    int ring(int j) const { return region(j, 3, kLineKind); }
};

// --- The crack region and the two refusals -----------------------------------------------------------

void make_region(const Crack& k, int iprlin, float tipsiz, float trsize, int nlayer, int iquart, int iax) {
    ConnectorGeneration& g = connector_generation();
    g.level = kRegionLevel;
    const std::array<int, 3> high{k.s, kRegionSlots, k.nk};
    set_generation_grid(kRegionLevel, high);
    int size = 0, status = 0;
    GENIDX(k.s, kRegionSlots, k.nk, kRegionLevel, size);
    NWIARR(kArrayType, g.items, size, NONE(), status);
    if (status == 0) FIXARR(kArrayType, g.items, g.item_slot, status);
    if (status != 0) fail();
    AXCRPT(iprlin, k.sys, k.n, tipsiz, trsize, nlayer, k.s, iax);
    AXCRLI(k.copy, k.n, nlayer, k.s);
    AXCRSU(k.n, k.s, iquart);
}

// A slot of 0 means the array is not fixed and needs no release. Both handles are reset so that no
// later step uses the deleted array.
void release_region_grid() {
    ConnectorGeneration& g = connector_generation();
    int status = 0;
    if (g.item_slot != 0) RELARR(g.items, g.item_slot, status);
    g.item_slot = 0;
    DELARR(kArrayType, g.items);
    g.items = NONE();
}

void delete_line_with_curve(int line) {
    if (line == NONE()) return;
    // The curve has to be read from the line while the line still exists; after the deletion
    // nothing would lead to it.
    int curve = NONE(), word = 0;
    float a = 0, b = 0;
    GLINCV(line, curve, word, a, b);
    int status = 0;
    DLMLIN(line, 1, status);
    if (status != 0) fail();
    // A crack-face line keeps its own copy of the crack curve.
    if (curve != NONE()) BSPDEL(curve);
}

// A refusal: the crack region goes again (its surfaces, lines and circle
// points; the tip is the crack line's own end point), with the work grid and
// the curve copy, so that the model is as before and the crack can be given
// again.
void remove_region(Crack& k) {
    int status = 0;
    for (int j = 1; j <= 2; ++j) {
        const int surface = k.region(1, j, kSurfaceKind);
        if (surface != NONE()) DLMSUR(surface, 1, status);
    }
    for (int j = 1; j <= k.n; ++j) {
        for (int c = 2; c <= 3; ++c) {
            const int line = k.region(j, c, kLineKind);
            if (line == NONE()) continue;
            DLMLIN(line, 1, status);
        }
    }
    for (const auto& [j, c] : {std::pair{1, 1}, std::pair{k.n + 1, 1}, std::pair{2, 1}, std::pair{k.n + 1, 2}})
        delete_line_with_curve(k.region(j, c, kLineKind));
    for (int j = 1; j <= k.n + 1; ++j) {
        for (int c = 2; c <= 3; ++c) {
            const int point = k.region(j, c, kPointKind);
            if (point != NONE()) DLMPNT(point, 1, status);
        }
    }
    release_region_grid();
    BSPDEL(k.copy);
}

void say(std::initializer_list<const char*> lines) {
    for (const char* line : lines) MSGPUT(line);
    MSGUSE(0);
}

// --- Lines ----------------------------------------------------------------------------------------------

int straight(char letter, int j, int k, int from, int to, int elements, const Crack& c) {
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    std::string name = crack_item_name(letter, c.s, j, k, nchar);
    CRESTL(name, 8, nchar, from, to, 0, std::max(elements, 1), line, f1, f2);
    if (line == NONE()) fail();
    return line;
}

// A line on CURVE (which the new line keeps) from FROM to TO.
int on_curve(char letter, int j, int k, int from, int to, int curve, int elements, const Crack& c) {
    int nchar = 0, line = NONE(), reused = 0, flag = 0, status = 0;
    std::string name = crack_item_name(letter, c.s, j, k, nchar);
    CRLINE(name, 8, nchar, from, to, 0, 8, curve, line, reused, flag, status);
    if (status != 0 || line == NONE()) fail();
    PLINMP(line, std::max(elements, 1), 0, 0.0f, NONE(), 0);
    return line;
}

int new_point(char letter, int j, int k, const Vec& at, const Crack& c) {
    int nchar = 0, point = NONE(), iname = NONE(), status = 0;
    std::string name = crack_item_name(letter, c.s, j, k, nchar);
    MAKPNT(name, 8, nchar, at, point, iname, status);
    if (status != 0 || point == NONE()) fail();
    return point;
}

// Whether anything but a set refers to LINE.
bool held_by_other_than_sets(int line) {
    int users = NONE();
    GIPLIN(line, kReferrers, users);
    if (users == NONE()) return false;
    int member = NONE();
    for (GSQNXT(users, member); member != NONE(); GSQNXT(member, member)) {
        int user = NONE(), type = 0;
        GSQDAT(member, user, type);
        if (type != kSetType) return true;
    }
    return false;
}

// Two different records within the tolerance count as one point, because the mouth can lie on a
// profile end without being the same record.
bool same_point(int a, int b, float tol) {
    return a == b || VDISTN(3, point_of(a), point_of(b)) <= tol;
}

// --- The mouth ------------------------------------------------------------------------------------------

struct Mouth {
    int lower = NONE(), upper = NONE();        // the mouth points of the lower and upper crack face
    int lower_piece = NONE(), upper_piece = NONE();
    char kind = 'i';
    std::vector<int> split;                    // the profile lines the pieces take the place of
};

// The profile line that holds the mouth and, for a mouth at its start with
// the neighbour below, the line before it (slot 0: none), by name.
struct MouthLines {
    int l1 = NONE();
    int slot2 = 0, turn2 = 0;
    char part2 = 'P';
};

// The choice depends on the part, the side of the neighbour and the cut. A pin, or a box with a
// cut profile, has its own lines in slots 12 and 17. An uncut box mostly uses the pin's lines in
// slots 14 and 15, whose turn number depends on whether there is a start extension longer than
// k.t. slot2 stays 0 when there is no whole turn below.
MouthLines mouth_lines(const Crack& k) {
    const auto line = [&](int slot, int turn, char part) { return k.part_item('J', slot, turn, kLineType, part); };
    const char own = k.letter;
    const bool cut = k.cut == kCut;
    const bool long_start = k.ext > k.t;
    const bool before = k.nb >= 1;
    if (k.pin) {
        if (k.below()) return {line(12, k.turn, own), before ? 17 : 0, k.nb, own};
        return {line(17, k.turn, own)};
    }
    if (k.below()) {
        if (cut) return {line(12, k.turn, own), before ? 17 : 0, k.nb, own};
        // For an uncut box with the mouth in turn 3 and the neighbour 2, a start extension leads
        // to slot 15 of the pin's turn 3; without one it is slot 15 of turn 2.
        if (long_start) return {line(15, k.turn, 'P'), before ? 14 : 0, k.turn, 'P'};
        if (before) return {line(15, k.nb, 'P'), 14, k.nb, 'P'};
        return {line(12, k.turn, own)};
    }
    if (cut || (!long_start && k.turn == k.turns)) return {line(17, k.turn, own)};
    if (long_start) return {line(14, k.nb, 'P')};
    return {line(14, k.turn, 'P')};
}

// Replaces the profile at the mouth by pieces that end in two separate points, one for each crack
// face, at the same place. The old lines are only noted in split: the root surfaces still use
// them, so AXCRGE deletes them after those surfaces.
Mouth cut_mouth(Crack& k) {
    Mouth m;
    const MouthLines lines = mouth_lines(k);
    const int l1 = lines.l1;
    m.split.push_back(l1);
    int a1 = NONE(), b1 = NONE();
    GEPLIN(l1, a1, b1);
    int curve1 = NONE(), word = 0;
    float u0 = 0, u1 = 0;
    GLINCV(l1, curve1, word, u0, u1);
    if (curve1 == NONE()) fail();
    const float tol = GCOTOL();
    const bool at_start = same_point(k.mouth, a1, tol);
    const bool at_end = same_point(k.mouth, b1, tol);
    int a = k.mouth;
    // At an end of the line the existing end point is taken in place of the mouth's record, so
    // that the pieces stay joined to the neighbouring profile line.
    if (at_end && k.below()) {
        m.kind = 'b';  // (ii)
        a = b1;
    } else if (at_start) {
        m.kind = k.below() ? 'c' : 'd';  // (iii), (iv)
        a = a1;
    }
    // The second mouth point has its own record at the start of the crack curve. With one shared
    // point the two crack faces would stay tied together at the mouth.
    const int r = new_point('R', 3, k.turn, curve_point(k.curve, k.t0), k);
    // At the line's end the old point belongs to the profile above, so the new one goes to the
    // lower face; in the other cases the old point stays with the lower face.
    if (m.kind == 'b') {
        m.lower = r;
        m.upper = a;
    } else {
        m.lower = a;
        m.upper = r;
    }
    // The profile line takes its element count from the pin's counts: C1 or C6 for a pin, C4 or C3
    // for a box, the first of each pair when the neighbour is below.
    const int nl = k.pin ? (k.below() ? k.c[0] : k.c[5]) : (k.below() ? k.c[3] : k.c[2]);
    switch (m.kind) {
    case 'i': {
        const int copy = copy_of(curve1);
        float ta = u0, dist = 0;
        int status = 0;
        BSPLC2(copy, point_of(k.mouth), u0, u1, k.t, TOLZER(), ta, dist, status);
        if (status != 0) fail();
        // Shares the nl elements between the pieces in proportion to their part of the curve, with
        // at least one each. For nl = 5 and a mouth at 0.3 of the curve, 1.5 is cut to 1 and the
        // upper piece gets 4. For nl = 1 both get 1, so the total grows to 2. A curve with no
        // extent gives k1 = 1 instead of a division by zero.
        const float whole = BSPDPR(copy, u0, u1);
        int k1 = whole != 0.0f ? static_cast<int>(std::trunc(static_cast<float>(nl) * BSPDPR(copy, u0, ta) / whole +
                                                               0.00001f))
                               : 1;
        if (k1 < 1) k1 = 1;
        int k2 = nl - k1;
        if (k2 < 1) k2 = 1;
        m.lower_piece = on_curve('J', 12, k.turn, a1, a, copy, k1, k);
        m.upper_piece = on_curve('J', 13, k.turn, r, b1, copy_of(curve1), k2, k);
        break;
    }
    case 'b': m.lower_piece = on_curve('J', 12, k.turn, a1, r, copy_of(curve1), nl, k); break;
    case 'c': {
        // With the mouth at the start of l1, the lower piece lies on the line before it, so that
        // line is replaced as well and joins split. When no whole turn lies below, there is no
        // lower piece.
        if (lines.slot2 != 0) {
            const int l2 = k.part_item('J', lines.slot2, lines.turn2, kLineType, lines.part2);
            int a2 = NONE(), b2 = NONE(), curve2 = NONE();
            float v0 = 0, v1 = 0;
            GEPLIN(l2, a2, b2);
            GLINCV(l2, curve2, word, v0, v1);
            if (curve2 == NONE()) fail();
            m.lower_piece = on_curve('J', 17, k.nb, a2, a, copy_of(curve2), k.c[0], k);
            m.split.push_back(l2);
        }
        m.upper_piece = on_curve('J', 12, k.turn, r, b1, copy_of(curve1), k.c[0], k);
        break;
    }
    default: m.upper_piece = on_curve('J', 12, k.turn, r, b1, copy_of(curve1), nl, k); break;
    }
    return m;
}

// --- The old radial lines ----------------------------------------------------------------------------------

struct Side {
    int old = NONE();       // the old radial line
    int wall = NONE();      // its wall-side end W_A
    int thread = NONE();    // its thread-side end W_B
    std::vector<int> m;     // the new points M(1) .. M(nh - 1)
    std::vector<int> a;     // the connecting lines "A" (s, N, k1)
    std::vector<int> r;     // the pieces "R" (s, 1 .. nh, k1) from the wall
};

// Divides the old radial line OLD of side SIDE (1 lower, 2 upper).
Side divide(const Crack& k, int old, int side, bool tube_line) {
    Side out;
    out.old = old;
    // The middle number lo + 1 is left out because the lower and upper radial lines of the pair
    // carry lo and lo + 2.
    const int k1 = side == 1 ? k.lo : k.lo + 2;
    int ps = NONE(), pe = NONE(), curve = NONE(), word = 0;
    float ts = 0, te = 0;
    GEPLIN(old, ps, pe);
    GLINCV(old, curve, word, ts, te);
    if (curve == NONE()) fail();
    float ta = ts, tb = te;
    out.wall = ps;
    out.thread = pe;
    // The radial line of a box's end tube runs from the thread to the wall. Ends and curve
    // parameters are swapped together, so that ta belongs to the wall and tb to the thread in what
    // follows.
    if (tube_line && !k.pin) {
        std::swap(out.wall, out.thread);
        std::swap(ta, tb);
    }
    const Vec wall = k.local(point_of(out.wall));
    const float zw = wall[1];
    float ra_w = 0, rb_w = 0;
    int ierr = 0;
    GCORAD(k.con, zw - k.zs, ra_w, rb_w, ierr);
    if (ierr != 0) fail();
    // Circle 3 runs round from the lower crack face; the pin's lower side
    // and the box's upper side meet its points 2, 3, ..., the others n, n - 1, ...
    const bool ascending = (side == 1) == k.pin;
    const int nh = k.nh;
    float q = 0.0f;
    int remainder = k.radial;
    out.m.assign(static_cast<std::size_t>(nh), NONE());
    out.a.assign(static_cast<std::size_t>(nh), NONE());
    out.r.assign(static_cast<std::size_t>(nh + 1), NONE());
    for (int n = 1; n <= nh - 1; ++n) {
        const int c = k.c3(ascending ? n + 1 : k.n - n + 1);
        const Vec lc = k.local(point_of(c));
        float ra = 0, rb = 0;
        GCORAD(k.con, lc[1] - k.zs, ra, rb, ierr);
        if (ierr != 0) fail();
        // The share of the way from one wall radius to the other at the circle point's own height;
        // the same share is then applied at the height of the old line.
        const float f = (lc[0] - ra) / (rb - ra);
        // The correction is fixed at the first point, the one next to the thread, and used for the
        // others too. For a pin with f = 1.0 there, q = 0.95 puts it at 0.95, and a next point at
        // 0.8 moves to 0.76, so the points keep their order. The box gets a shift added instead of
        // a factor.
        if (n == 1) {
            if (k.pin) q = f <= 0.95f ? 1.0f : 0.95f / f;
            else q = f >= 0.05f ? 0.0f : 0.05f - f;
        }
        const float g = k.pin ? f * q : f + q;
        // The guide lies at the height of the line's wall end, which need not be on the curve; the
        // search below finds the matching place on it. The limits are sorted because a swap may
        // have left ta above tb.
        const Vec guide = k.global({ra_w + (rb_w - ra_w) * g, zw, lc[2]});
        float tn = tb, dist = 0;
        int status = 0;
        BSPLC2(curve, guide, std::min(ta, tb), std::max(ta, tb), k.t, TOLZER(), tn, dist, status);
        if (status != 0) fail();
        int nchar = 0, point = NONE(), aux = 0, existed = 0;
        std::string name = crack_item_name('P', k.s, n, k1, nchar);
        CREPNT(name, 8, nchar, curve_point(curve, tn), 0, point, aux, existed, status);
        if (status != 0 || point == NONE()) fail();
        out.m[static_cast<std::size_t>(n)] = point;
        out.a[static_cast<std::size_t>(n)] = straight('A', n, k1, c, point, k.side - 1, k);
        if (n == 1) {
            // The piece at the thread gets its share of the radial count, measured from the thread
            // end, the middle pieces get one element each and the wall piece takes the rest. For 8
            // elements, nh = 4 and a share of 0.3, 2.4 is cut to 2, two pieces get 1 and the wall
            // piece gets 4. With too few elements each piece still has one, so the sum then
            // exceeds the old count.
            const float whole = std::fabs(BSPDPR(curve, tb, ta));
            int pieces = whole != 0.0f ? static_cast<int>(std::trunc(static_cast<float>(k.radial) *
                                                                     std::fabs(BSPDPR(curve, tb, tn)) / whole))
                                       : 1;
            pieces = std::max(pieces, 1);
            remainder = k.radial - pieces;
            out.r[static_cast<std::size_t>(nh)] = straight('R', nh, k1, point, out.thread, pieces, k);
        } else {
            out.r[static_cast<std::size_t>(nh - n + 1)] =
                straight('R', nh - n + 1, k1, point, out.m[static_cast<std::size_t>(n - 1)], 1, k);
            --remainder;
        }
    }
    out.r[1] = straight('R', 1, k1, out.wall, out.m[static_cast<std::size_t>(nh - 1)], std::max(remainder, 1), k);
    return out;
}

}  // namespace

// Reads the connector data, finds the pair of turns, builds the crack region, links it to mouth,
// wall and radial lines, and then removes what the new surfaces replace. ISTAT is 0 on success and
// 1 when the crack is refused; an inconsistency in the model goes to fail() instead. Each refusal
// comes before the wall point is made, because remove_region can undo no more than the region.
// NTIP has to be even and at least 4, since half of it numbers the divisions on each side.
void AXCRGE(int ICON, int IPRLIN, std::span<const int> ISRF, int NTIP, float TIPSIZ, int NLAYER, float TRSIZE,
            int NOVER, int NUNDER, int ISUP, int IQUART, int IAX, int& ISTAT) {
    ISTAT = 0;
    Crack k;
    k.con = ICON;
    k.s = ISUP;
    k.n = NTIP;
    k.nh = NTIP / 2;
    k.over = NOVER;
    k.under = NUNDER;
    k.t = GCOTOL() / 10.0f;

    // The connector part, and the pin's cut choice and counts.
    std::string code;
    int model = 0, kind = 0;
    float ras = 0, rbs = 0, rae = 0, rbe = 0;
    std::array<int, 2> shapes{};
    GCNDAT(ICON, code, model, k.zs, k.ze, ras, rbs, rae, rbe, k.csys, shapes);
    GCNKND(ICON, kind);
    k.pin = kind == kPin;
    k.letter = code.empty() ? ' ' : code[0];
    if (k.csys != NONE()) {
        int number = 0;
        GTRNMX(k.csys, number, k.sys);
    }
    int thread = NONE(), threads = 0, end_shape = 0;
    float plen = 0;
    std::array<int, 30> placed{};
    GCNPAR(ICON, k.ext, k.rem, thread, plen, threads, end_shape, placed);
    int circumferential = 0;
    GCNGRD(ICON, k.side, circumferential, k.radial);
    int pin = ICON;
    // Cut choice and profile counts are read from the pin even when the crack is in the box, so a
    // box without its pin stops the run.
    if (!k.pin) FNDCNC(kPin, 2, pin);
    if (pin == NONE()) fail();
    std::array<int, 9> counts{};
    GCNNUM(pin, counts);
    k.cut = counts[0];
    std::copy_n(counts.begin() + 1, 6, k.c.begin());

    // The mouth A, its turn and the neighbour turn.
    int tip = NONE();
    // The propagation line has to run from the mouth to the tip: its first end is taken as the
    // mouth, and the start of its curve gives the mouth's height.
    GEPLIN(IPRLIN, k.mouth, tip);
    int word = 0;
    GLINCV(IPRLIN, k.curve, word, k.t0, k.t1);
    if (k.curve == NONE()) fail();
    const float za = k.local(curve_point(k.curve, k.t0))[1];
    // This working copy belongs to AXCRGE and is deleted on each way out, by remove_region in the
    // two later refusals.
    k.copy = copy_of(k.curve);
    const float length = k.ze - k.zs;
    const float slant = std::sqrt(length * length + (rbe - rbs) * (rbe - rbs));
    // The profile length is measured along the slope, the pitch along z. With length 40 and a rise
    // of 30 the slope is 50, so a profile length of 5 gives a pitch of 4. With ext = rem = 2 there
    // are 36 / 4 = 9 whole turns, nk is 40 / 4 + 1 = 11 and part_nk is 10.
    k.pitch = length * plen / slant;
    k.turns = static_cast<int>(std::trunc((length - k.ext - k.rem) / k.pitch + 0.0001f));
    k.nk = static_cast<int>(std::trunc(length / k.pitch + 0.00001f)) + 1;
    k.part_nk = k.turns + 1;
    k.turn = k.turn_of(za);
    // The neighbour is the turn on the nearer side of the mouth. With zs = 0, ext = 2 and pitch =
    // 4, turn 3 runs from 10 to 14: a mouth at 13 gives neighbour 4 and lo = 3, one at 11 gives
    // neighbour 2 and lo = 2. A mouth exactly in the middle takes the turn below.
    k.nb = za > k.zs + k.ext + (static_cast<float>(k.turn) - 0.5f) * k.pitch ? k.turn + 1 : k.turn - 1;
    k.lo = std::min(k.turn, k.nb);
    {
        const int w = width(k.nk);
        // The three numbers of a crack item's name stand in character 3, characters 4 to 5 and
        // from 6 on; with nk = 11 the last takes characters 6 to 7. This is set before the region
        // is made, as its items are the first to be named.
        const std::array<int, 3> first{3, 4, 6}, last{3, 5, 5 + w};
        set_generated_name_layout("C", 3, first, last);
    }

    // The end tube next to the pair of turns. A part without a tube at that
    // end has nothing beyond its first or last whole turn to take the other
    // side of the crack region: the crack is refused before anything is
    // made, and can be given again.
    k.tube_letter = k.letter;
    // Neighbour 0 or turns + 1 is no whole turn, so an end tube has to supply the surface and the
    // radial line on that side.
    if (k.nb == 0 || k.nb == k.turns + 1) {
        const float end = k.nb == 0 ? k.zs : k.ze;
        int count = 0, newest = NONE();
        GCNCTB(ICON, count, newest);
        bool found = false;
        for (int s = 1; s <= count && !found; ++s) {
            int tube = NONE(), tube_model = 0, tube_csys = NONE();
            GTUBSQ(ICON, s, tube);
            std::string id;
            float z1 = 0, z2 = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0;
            std::array<int, 2> tube_shapes{};
            GCNDAT(tube, id, tube_model, z1, z2, r1, r2, r3, r4, tube_csys, tube_shapes);
            // The tube counts as adjoining when either of its ends lies at the part's end, so the
            // direction in which it was given does not matter.
            if (std::fabs(z1 - end) <= k.t || std::fabs(z2 - end) <= k.t) {
                k.tube_letter = id.empty() ? ' ' : id[0];
                found = true;
            }
        }
        if (!found) {
            say({"NO END TUBE NEXT TO THE TURN OF THE CRACK MOUTH.", "DEFINE NEW CRACK PROPAGATION LINE."});
            BSPDEL(k.copy);
            ISTAT = 1;
            return;
        }
    }

    // The crack region, and the point Q ahead of the tip moved onto the wall.
    make_region(k, IPRLIN, TIPSIZ, TRSIZE, NLAYER, IQUART, IAX);
    // Halfway round circle 3, straight ahead of the tip: with NTIP = 8 it is point 5 of 9.
    const int q = k.c3(k.nh + 1);
    int surface_kind = 0, shape = NONE(), r2 = 0, r3 = 0, r4 = 0, sign = 0;
    GT510D(ISRF[1], surface_kind, shape, r2, r3, r4, sign);
    if (surface_kind != kCylinder && surface_kind != kCone) {
        say({"CRACK ON CONE SURFACE NOT IMPLEMENTED"});
        remove_region(k);
        ISTAT = 1;
        return;
    }
    int shape_name = NONE(), shape_kind = 0;
    std::array<int, 3> defining{};
    std::array<int, 10> axis{};
    std::array<float, 10> reals{};
    GSHPP(shape, shape_name, shape_kind, defining, axis, reals);
    // A cylinder has one radius, which is used at both axis points, so that the search below
    // handles both shapes alike.
    const float radius2 = shape_kind == kCone ? reals[1] : reals[0];
    Vec e{};
    float dist = 0;
    int status = 0;
    PNTRAD(k.local(point_of(q)), k.local(point_of(axis[0])), k.local(point_of(axis[1])), reals[0], radius2, 3, k.t, e,
           dist, status);
    if (status != 0) fail();
    const int e_turn = k.turn_of(e[1]);
    // Only the root surfaces of these two turns are replaced, so a wall point in any other turn
    // would lie outside the area that is rebuilt.
    if (e_turn != k.turn && e_turn != k.nb) {
        say({"ILLEGAL VALUE OF CRACK PROPAGATION LINE", "END COORDINATE.TOO MUCH TILTED.",
             "DEFINE NEW CRACK PROPAGATION LINE."});
        remove_region(k);
        ISTAT = 1;
        return;
    }
    const int wall_point = new_point('C', 1, k.lo + 1, k.global(e), k);
    const int beyond = straight('J', 11, k.lo + 1, q, wall_point, k.under + 1, k);

    // The two root surfaces of the pair of turns and the wall-side ends of
    // its radial lines.
    const bool lower_tube = k.lo == 0, upper_tube = k.nb == k.turns + 1;
    const int s_hi = upper_tube ? k.tube_item('U', 1, 1, kSurfaceType) : k.part_item('G', 40, k.lo + 1, kSurfaceType);
    const int s_lo = lower_tube ? k.tube_item('U', 1, 1, kSurfaceType) : k.part_item('G', 40, k.lo, kSurfaceType);
    const Boundary lo_b = boundary_of(s_lo), hi_b = boundary_of(s_hi);
    // pa and pb are the wall ends of the lower and upper radial lines. A tube numbers its points
    // differently from a whole turn, and a box differently from a pin, hence the separate cases.
    int pa = NONE(), pb = NONE();
    if (lower_tube) {
        pa = k.pin ? k.tube_item('P', 1, 1, kPointType) : lo_b.point(2);
        pb = k.pin ? k.part_item('P', 1, k.lo + 2, kPointType) : hi_b.point(2);
    } else if (upper_tube) {
        pa = k.part_item('P', 1, k.lo, kPointType);
        pb = k.pin ? k.tube_item('P', 2, 1, kPointType) : hi_b.point(3);
    } else {
        pa = k.part_item('P', 1, k.lo, kPointType);
        pb = k.part_item('P', 1, k.lo + 2, kPointType);
    }
    // The wall between the two radial lines is rebuilt as two lines that meet in the wall point,
    // one for each of the two wall-side surfaces.
    const int wall_lo = straight('I', 10, k.lo, pa, wall_point, k.side, k);
    const int wall_hi = straight('I', 10, k.lo + 1, wall_point, pb, k.side, k);

    // The old radial lines, the mouth, the crack faces.
    const int ol1 = lower_tube ? k.tube_item('J', 1, 1, kLineType) : k.part_item('J', 11, k.lo, kLineType);
    const int ol2 = upper_tube ? k.tube_item('J', 2, 1, kLineType) : k.part_item('J', 11, k.lo + 2, kLineType);
    // The mouth is cut first because the crack faces start at its two points, and the surfaces on
    // the thread side need its pieces.
    const Mouth m = cut_mouth(k);
    // With NTIP = 8 the lower face of a pin meets circle 3 at point 1 and the upper face at point
    // 9; for a box it is the other way round.
    const int face_lo_point = k.c3(k.pin ? 1 : k.n + 1);
    const int face_hi_point = k.c3(k.pin ? k.n + 1 : 1);
    const int face_lo = on_curve('I', 13, k.lo, m.lower, face_lo_point, copy_of(k.curve), k.over + 1, k);
    const int face_hi = on_curve('I', 13, k.lo + 1, m.upper, face_hi_point, copy_of(k.curve), k.over + 1, k);
    const Side side1 = divide(k, ol1, 1, lower_tube);
    const Side side2 = divide(k, ol2, 2, upper_tube);

    // The surfaces around the region.
    const auto surface = [&](int j, int kk, std::vector<int> lines, std::vector<int> points, std::vector<int> flags,
                             bool reversed) {
        if (reversed) reverse_boundary(lines, points, flags);
        int nchar = 0, result = 0;
        std::string name = crack_item_name('T', k.s, j, kk, nchar);
        const int made =
            connector_grid::boundary_surface(name, nchar, lines, points, flags, NONE(), k.csys, result);
        if (made == NONE()) fail();
    };
    const int n = k.n, nh = k.nh;
    const auto at = [](const std::vector<int>& v, int i) { return v.at(static_cast<std::size_t>(i)); };
    {
        // The lower thread side.
        std::vector<int> lines{face_lo, k.ring(k.pin ? 1 : n), at(side1.a, 1), at(side1.r, nh)};
        std::vector<int> points{m.lower, face_lo_point, k.c3(k.pin ? 2 : n), at(side1.m, 1)};
        if (lower_tube) {
            points.push_back(lo_b.point(k.pin ? 2 : 1));
            lines.push_back(lo_b.line(k.pin ? 2 : 4));
            const int slot2 = lo_b.point(k.pin ? 3 : 4);
            if (m.lower_piece != NONE()) {
                points.push_back(slot2);
                lines.push_back(m.lower_piece);
            }
        } else {
            points.push_back(lo_b.point(k.pin ? 2 : 6));
            lines.push_back(lo_b.line(k.pin ? 2 : 5));
            points.push_back(lo_b.point(k.pin ? 3 : 5));
            lines.push_back(lo_b.line(k.pin ? 3 : 4));
            points.push_back(lo_b.point(4));
            // With the neighbour below, the mouth lies in the upper turn, so the lower side also
            // takes in a further profile line of the lower turn. In case 'c' the lower piece
            // already stands in for that line.
            if (k.below() && m.kind != 'c') {
                points.push_back(lo_b.point(k.pin ? 5 : 3));
                lines.push_back(lo_b.line(k.pin ? 4 : 3));
            }
            // Without a lower piece the last point collected is the place of the mouth itself,
            // which is already the first point of the boundary, so it is dropped and the last line
            // closes onto the mouth.
            if (m.lower_piece != NONE()) lines.push_back(m.lower_piece);
            else points.pop_back();
        }
        std::vector<int> flags{1, 1, -1, 1, 1};
        // The starting list has four entries of 1, and added points get -1, so that number stays
        // four however many profile points the boundary has.
        flags.resize(points.size(), -1);
        surface(1, k.lo, lines, points, flags, !k.pin);
    }
    {
        // The upper thread side.
        std::vector<int> lines{face_hi, k.ring(k.pin ? n : 1), at(side2.a, 1), at(side2.r, nh)};
        std::vector<int> points{m.upper, face_hi_point, k.c3(k.pin ? n : 2), at(side2.m, 1)};
        if (upper_tube) {
            points.push_back(hi_b.point(k.pin ? 3 : 4));
            lines.push_back(hi_b.line(k.pin ? 2 : 4));
            const int slot2 = lo_b.point(k.pin ? 5 : 3);
            if (m.upper_piece != NONE()) {
                points.push_back(slot2);
                lines.push_back(m.upper_piece);
            }
        } else {
            points.push_back(hi_b.point(k.pin ? 5 : 3));
            lines.push_back(hi_b.line(k.pin ? 4 : 3));
            points.push_back(hi_b.point(4));
            lines.push_back(hi_b.line(k.pin ? 3 : 4));
            points.push_back(hi_b.point(k.pin ? 3 : 5));
            // The mirror of the lower side: with the neighbour above, the mouth lies in the lower
            // turn, and the upper turn adds one more profile line here.
            if (!k.below()) {
                points.push_back(hi_b.point(k.pin ? 2 : 6));
                lines.push_back(hi_b.line(k.pin ? 2 : 5));
            }
            if (m.upper_piece != NONE()) lines.push_back(m.upper_piece);
            else points.pop_back();
        }
        std::vector<int> flags{1, 1, -1, 1, 1};
        flags.resize(points.size(), -1);
        surface(1, k.lo + 1, lines, points, flags, k.pin);
    }
    // The quadrilaterals between circle 3 and the divided radial lines.
    for (int side = 1; side <= 2; ++side) {
        const Side& d = side == 1 ? side1 : side2;
        const bool ascending = (side == 1) == k.pin;
        // Fills the numbers between the thread-side surface 1 and the wall-side surface nh. With
        // nh = 4 this gives j = 2 and 3 on each side; with nh = 2 there is none.
        for (int j = 2; j <= nh - 1; ++j) {
            const std::vector<int> points =
                ascending ? std::vector<int>{k.c3(j), k.c3(j + 1), at(d.m, j), at(d.m, j - 1)}
                          : std::vector<int>{k.c3(n - j + 2), k.c3(n - j + 1), at(d.m, j), at(d.m, j - 1)};
            const std::vector<int> lines{k.ring(ascending ? j : n - j + 1), at(d.a, j), at(d.r, nh - j + 1),
                                         at(d.a, j - 1)};
            surface(j, side == 1 ? k.lo : k.lo + 1, lines, points, {1, 1, 1, 1}, !ascending);
        }
    }
    // The wall sides.
    surface(nh, k.lo, {k.ring(k.pin ? nh : nh + 1), beyond, wall_lo, at(side1.r, 1), at(side1.a, nh - 1)},
            {k.c3(k.pin ? nh : nh + 2), q, wall_point, pa, at(side1.m, nh - 1)}, {-1, 1, 1, 1, 1}, !k.pin);
    surface(nh, k.lo + 1, {k.ring(k.pin ? nh + 1 : nh), beyond, wall_hi, at(side2.r, 1), at(side2.a, nh - 1)},
            {k.c3(k.pin ? nh + 2 : nh), q, wall_point, pb, at(side2.m, nh - 1)}, {-1, 1, 1, 1, 1}, k.pin);

    // The old root surfaces go; the old radial lines become the chains of
    // their pieces in the surfaces beside them.
    status = 0;
    // The root surfaces go before the line replacement and the profile deletion, because they
    // still refer to the old radial and profile lines.
    DLMSUR(s_lo, 1, status);
    if (status != 0) fail();
    DLMSUR(s_hi, 1, status);
    if (status != 0) fail();
    // Both chains skip the unused entry 0. For nh = 4 the lower one runs R1 to R4, from wall to
    // thread, and the upper one R4 to R1, from thread to wall.
    std::vector<int> chain1(side1.r.begin() + 1, side1.r.end());
    std::vector<int> chain2(side2.r.rbegin(), side2.r.rend() - 1);
    status = 0;
    REPLIN(ol1, chain1, nh, status);
    if (status != 0) fail();
    REPLIN(ol2, chain2, nh, status);
    if (status != 0) fail();
    // The profile lines split at the mouth go with the root surfaces, unless
    // something else still holds them (the other part's tooth surface of a
    // pin and box that share their profile); the sets they are in let go.
    for (const int line : m.split) {
        if (!held_by_other_than_sets(line)) {
            DLMLIN(line, 1, status);
            if (status != 0) fail();
        }
    }
    // From here on no region item is looked up, and the new lines have curves of their own, so the
    // grid and the working copy can go.
    release_region_grid();
    BSPDEL(k.copy);
}

}  // namespace vantel
