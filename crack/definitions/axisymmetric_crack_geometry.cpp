// The crack-tip region of an axisymmetric connector crack, and the point,
// surface and line-replacement builders shared with the axisymmetric
// connector generators.
#include "crack/definitions/axisymmetric_crack_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "crack/definitions/connector_generation.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/model_extents.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

// Builds a fan of points, lines and two surfaces around the end of a crack line, and offers
// general routines for points, boundary lists, surfaces and line replacement. The region's items
// sit in one indexed array reached through connector_generation().item_slot, filed by i, j, k and
// kind. AXCRPT files the points, AXCRLI joins them into lines, and AXCRSU reads both to close the
// surfaces, so they run in that order with the same N and ISUP. CRESFL reuses a surface already
// bounded by the same lines, while REPLIN moves a line's surfaces over to a chain through SUREXT.
constexpr int kPointType = 120, kSurfaceType = 140;
constexpr int kUsers = 114;   // item code of the referrer sequence
constexpr int kItem3 = 3;
constexpr int kMostNewLines = 20;
// The kind is part of the index, so a point, a line and a surface can share the same i, j, k; the
// point and the ring line at (1, 2) do.
constexpr int kPointKind = 1, kLineKind = 2, kSurfaceKind = 3;

// The index must come from the same four values that crack_region_item uses, or later steps would
// fetch another item. A failed store is reported under the caller's routine name.
void enter(int i, int j, int k, int kind, int item, const char* routine) {
    int index = 0, status = 0;
    GENIDX(i, j, k, kind, index);
    PUPARR(connector_generation().item_slot, index, item, status);
    if (status != 0) SYSERR(routine);
}

Vec curve_point(int curve, float t) {
    Vec p{};
    BSPVAL(curve, t, 0, p);
    return p;
}

}  // namespace

// --- Crack-tip region -----------------------------------------------------------------------

int crack_region_item(int i, int j, int k, int kind) {
    int index = 0, item = NONE();
    GENIDX(i, j, k, kind, index);
    GEPARR(connector_generation().item_slot, index, item);
    return item;
}

std::string crack_item_name(char letter, int s, int j, int k, int& nchar) {
    std::string name(8, ' ');
    const std::string prefix{'C', letter};
    GCNNAM(name, 8, nchar, prefix, 2, s, j, k);
    return name;
}

// Puts N + 1 points on each of the rings k = 2 and k = 3 around the curve's point at t1. Point N +
// 1 is turned a full 360 degrees, so it falls on point 1 yet is an item of its own; that gives the
// two crack faces separate points. N must be positive because it divides the angle.
void AXCRPT(int ICRLIN, std::span<const float> SYSTEM, int N, float TIPSIZ, float TRSIZE, int NLAYER, int ISUP,
            int IAX) {
    int curve = NONE(), word = 0;
    float t0 = 0.0f, t1 = 0.0f;
    GLINCV(ICRLIN, curve, word, t0, t1);
    const float d = BSPDPR(curve, t0, t1);
    Vec tip{};
    TRFPNT(curve_point(curve, t1), SYSTEM, 0, 1, tip);
    for (int k = 2; k <= 3; ++k) {
        // Distance back from the tip as a fraction of d. With TIPSIZ 0.1, TRSIZE 0.05 and NLAYER
        // 4, ring 2 lies at 0.1 and ring 3 at 0.1 + 4 * 0.05 = 0.3.
        const float fraction = k == 2 ? TIPSIZ : TIPSIZ + static_cast<float>(NLAYER) * TRSIZE;
        Vec q{};
        TRFPNT(curve_point(curve, t1 - d * fraction), SYSTEM, 0, 1, q);
        Vec b = tip;
        // Third point for the frame, one unit from the tip towards negative z when IAX is 2 and
        // negative y otherwise. Tip and q alone would leave the turn about their common line open.
        b[IAX == 2 ? 2 : 1] -= 1.0f;
        std::array<float, 12> frame{};
        AXITRN(tip, q, b, frame);
        Vec in_frame{}, cyl{};
        TRFPNT(q, frame, 0, 1, in_frame);
        CARCYL(in_frame, cyl);
        for (int j = 1; j <= N + 1; ++j) {
            // Radius and height stay those of q and the angle alone grows, by 360 / N a step. With
            // N = 8 the offsets are 0, 45, 90 and so on up to 360 degrees.
            const Vec turned{cyl[0], cyl[1] + static_cast<float>(j - 1) * 360.0f / static_cast<float>(N), cyl[2]};
            Vec local{}, framed{}, global{};
            CYLCAR(turned, framed);
            // Goes back through the two frames in the opposite order, first out of the tip frame
            // and then out of SYSTEM, to get the coordinates MAKPNT is given.
            TRFPNT(framed, frame, 0, 0, local);
            TRFPNT(local, SYSTEM, 0, 0, global);
            int nchar = 0, point = NONE(), iname = NONE(), status = 0;
            std::string name = crack_item_name('P', ISUP, j, k, nchar);
            MAKPNT(name, 8, nchar, global, point, iname, status);
            if (status != 0 || point == NONE()) SYSERR("AXCRPT");
            enter(ISUP, j, k, kPointKind, point, "AXCRPT");
        }
    }
    // The tip is not created anew: the crack line's own end point is filed at (1, 1), so the
    // region stays attached to that line.
    int start = NONE(), end = NONE();
    GEPLIN(ICRLIN, start, end);
    enter(ISUP, 1, 1, kPointKind, end, "AXCRPT");
}

void AXCRLI(int ICURVE, int N, int NLAYER, int ISUP) {
    for (int k = 2; k <= 3; ++k) {
        for (int j = 1; j <= N; ++j) {
            int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
            std::string name = crack_item_name('J', ISUP, j, k, nchar);
            CRESTL(name, 8, nchar, crack_region_item(ISUP, j, k, kPointKind), crack_region_item(ISUP, j + 1, k, kPointKind), 1, 1,
                   line, f1, f2);
            if (line == NONE()) SYSERR("AXCRLI");
            enter(ISUP, j, k, kLineKind, line, "AXCRLI");
        }
    }
    struct Face {
        int n2, n3;        // name numbers
        int from_j, from_k;  // start point in the grid
        int to_j, to_k;      // end point
        int elements;
        int at_j, at_k;      // grid entry of the line
    };
    const int tip_j = 1, tip_k = 1;
    // Ring lines already occupy (j, 2) and (j, 3) for j = 1 to N, so the second line of the first
    // face, from (1, 2) to (1, 3), is filed at (2, 1) although its name uses 1, 2. With N = 8 the
    // four entries are (1, 1), (9, 1), (2, 1) and (9, 2). N must be at least 2, or (2, 1) and (N +
    // 1, 1) would be the same entry.
    const std::array<Face, 4> faces{{
        {1, 1, tip_j, tip_k, 1, 2, 1, 1, 1},
        {N + 1, 1, tip_j, tip_k, N + 1, 2, 1, N + 1, 1},
        {1, 2, 1, 2, 1, 3, NLAYER, 2, 1},
        {N + 1, 2, N + 1, 2, N + 1, 3, NLAYER, N + 1, 2},
    }};
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (const Face& f : faces) {
        int copy = NONE(), status = 0;
        // Each face line gets its own copy of the curve, left in place by the identity
        // transformation, so that no two new lines share one curve record.
        BSPCPT(ICURVE, identity, copy, status);
        if (status != 0 || copy == NONE()) SYSERR("AXCRLI");
        int nchar = 0, line = NONE(), reused = 0, flag = 0;
        std::string name = crack_item_name('I', ISUP, f.n2, f.n3, nchar);
        CRLINE(name, 8, nchar, crack_region_item(ISUP, f.from_j, f.from_k, kPointKind),
               crack_region_item(ISUP, f.to_j, f.to_k, kPointKind), 1, 0, copy, line, reused, flag, status);
        if (status != 0 || line == NONE()) SYSERR("AXCRLI");
        // A reused line already has its curve, so the copy would be left without an owner and is
        // deleted. Its element count is also left as it was; PCRLMP is applied to new lines alone.
        if (reused != 0) {
            BSPDEL(copy);
        } else {
            PCRLMP(line, f.elements);
        }
        enter(ISUP, f.at_j, f.at_k, kLineKind, line, "AXCRLI");
    }
}

// Lists each boundary as a closed loop in which points[i] is the start of lines[i] and flags[i]
// belongs to that point. Flag 1 marks a corner and -1 a point along an edge.
void AXCRSU(int N, int ISUP, int IQUART) {
    for (int surface = 1; surface <= 2; ++surface) {
        std::vector<int> lines, points, flags;
        const auto add = [&](int line, int point, int flag) {
            lines.push_back(line);
            points.push_back(point);
            flags.push_back(flag);
        };
        const auto p = [&](int j, int k) { return crack_region_item(ISUP, j, k, kPointKind); };
        const auto l = [&](int j, int k) { return crack_region_item(ISUP, j, k, kLineKind); };
        if (surface == 1) {
            // The inner surface runs from the tip along the first face, round ring 2 and back
            // along the second face, N + 2 lines in all. The tip carries its own flag, which
            // depends on IQUART.
            add(l(1, 1), p(1, 1), IQUART != 0 ? -7 : -8);
            for (int j = 1; j <= N; ++j) add(l(j, 2), p(j, 2), j == 1 ? 1 : -1);
            add(l(N + 1, 1), p(N + 1, 2), 1);
        } else {
            // The outer surface goes out along the first face, round ring 3, in along the second
            // face and back round ring 2, 2N + 2 lines in all, or 18 for N = 8. On the way back
            // line j is walked from its far end, so its start point is j + 1.
            add(l(2, 1), p(1, 2), 1);
            for (int j = 1; j <= N; ++j) add(l(j, 3), p(j, 3), j == 1 ? 1 : -1);
            add(l(N + 1, 2), p(N + 1, 3), 1);
            for (int j = N; j >= 1; --j) add(l(j, 2), p(j + 1, 2), j == N ? 1 : -1);
        }
        reverse_boundary(lines, points, flags);
        const int m = static_cast<int>(lines.size());
        int nchar = 0, made = NONE(), found = 0, status = 0;
        std::string name = crack_item_name('S', ISUP, 1, surface, nchar);
        CRESFL(name, 8, nchar, lines, m, points, flags, NONE(), made, found, status, NONE());
        // The test is on the surface and not on status, because CRESFL returns status 1 for a
        // reused surface, which is accepted here.
        if (made == NONE()) SYSERR("AXCRSU");
        enter(ISUP, 1, surface, kSurfaceKind, made, "AXCRSU");
    }
}

// --- Points ----------------------------------------------------------------------------------

void PNTRAD(std::span<const float> P, std::span<const float> A, std::span<const float> B, float RA, float RB,
            int N, float TOL, std::span<float> FOOT, float& DIST, int& ISTAT) {
    // FOOT has room for at most three coordinates in the local copy. On -2 neither FOOT nor DIST
    // is set; on -1 DIST is set but FOOT is not.
    if (N > 3) {
        ISTAT = -2;
        return;
    }
    std::array<float, 3> foot{};
    float t = 0.0f;
    VPRJLN(P, A, B, N, foot, DIST, t);
    // A point on the axis gives no direction to move along, and with TOL not negative this return
    // also keeps DIST from being a zero divisor below.
    if (DIST <= TOL) {
        ISTAT = -1;
        return;
    }
    ISTAT = 0;
    // The radius varies linearly along the axis from A to B, and the point is moved along its own
    // perpendicular to that radius. With RA 2, RB 4 and t 0.5 the radius is 3, so a point at
    // distance 6 moves halfway to the foot.
    const float radius = RA + t * (RB - RA);
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) FOOT[i] = foot[i] + (P[i] - foot[i]) * radius / DIST;
}

// NCHAR of zero or less asks for a generated name, and NAME and NCHAR then return it. The name is
// registered first because the point record takes INAME; extents, the name's link to the point and
// the display follow once the point exists.
void MAKPNT(std::string& NAME, int NCAP, int& NCHAR, std::span<const float> XYZ, int& IPNT, int& INAME, int& ISTAT) {
    ISTAT = 0;
    IPNT = NONE();
    INAME = NONE();
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(NCAP), ' ');
        CRENAM(1, NAME, NCHAR);
    }
    int flag = 0;
    NEWNAM(NAME, NCHAR, INAME, flag, ISTAT);
    if (ISTAT != 0) return;
    NEWPNT(INAME, XYZ, IPNT, ISTAT);
    if (ISTAT != 0) return;
    if (automatic) CREXNM(INAME);
    UPDEXT(XYZ);
    PNAMP(INAME, kPointType, IPNT);
    SHWPNT(IPNT);
}

// --- Boundary lists and surfaces ------------------------------------------------------------------

void reverse_boundary(std::vector<int>& lines, std::vector<int>& points, std::vector<int>& flags) {
    const int m = static_cast<int>(lines.size());
    std::vector<int> reversed(static_cast<std::size_t>(m)), kept(static_cast<std::size_t>(m));
    for (int j = 1; j <= m; ++j) {
        reversed[static_cast<std::size_t>(j - 1)] = m + 1 - j;
        kept[static_cast<std::size_t>(j - 1)] = j == 1 ? 1 : m + 2 - j;
    }
    PERMIA(lines, reversed, m);
    PERMIA(points, kept, m);
    PERMIA(flags, kept, m);
}

// Permutes in place so that new X(j) is old X(Q(j)); X = a b c with Q = 3 1 2 gives c a b. Q must
// hold each number from 1 to M once, since a cycle ends only on coming back to its start.
void PERMIA(std::span<int> X, std::span<int> Q, int M) {
    const auto at = [](std::span<int> v, int j) -> int& { return v[static_cast<std::size_t>(j - 1)]; };
    for (int j = 1; j <= M; ++j) {
        if (at(Q, j) < 0) continue;
        // Follow the cycle through j once, marking each visited entry.
        const int first = at(X, j);
        int k = j;
        for (;;) {
            const int next = at(Q, k);
            at(Q, k) = -next;
            if (next == j) {
                at(X, k) = first;
                break;
            }
            at(X, k) = at(X, next);
            k = next;
        }
    }
    // The negative signs served as visited marks. Removing them restores Q, which reverse_boundary
    // relies on when it applies the same order to points and then to flags.
    for (int j = 1; j <= M; ++j) at(Q, j) = std::abs(at(Q, j));
}

// Any surface bounded by all the lines must be among the users of the first one, so only that
// sequence is searched. Equal counts plus membership decide the match; order and sense of the
// lines play no part.
void FNDSFL(std::span<const int> ILINS, int M, int& ISUR) {
    ISUR = NONE();
    if (M < 1) return;
    int head = NONE();
    GIPLIN(ILINS[0], kUsers, head);
    if (head == NONE()) return;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE(), type = 0;
        GSQDAT(member, item, type);
        if (type != kSurfaceType) continue;
        int array = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(item, array, points, marks, shape, ncorn, n);
        if (n != M) continue;
        const std::vector<int> bounded = geometry_words::array_items(array, n);
        if (std::all_of(ILINS.begin(), ILINS.begin() + M,
                        [&](int l) { return std::find(bounded.begin(), bounded.end(), l) != bounded.end(); })) {
            ISUR = item;
            return;
        }
    }
}

// ISTAT is 1 with IFOUND 1 for a reused surface, 0 for a new one and negative when the boundary
// arrays or the surface could not be made. IVAL3 is written to new surfaces only, and NAME is not
// used when one is reused.
void CRESFL(std::string& NAME, int NCAP, int& NCHAR, std::span<const int> ILINS, int M, std::span<const int> IPNTS,
            std::span<const int> IFLAGS, int ISHAPE, int& ISUR, int& IFOUND, int& ISTAT, int IVAL3) {
    IFOUND = 0;
    FNDSFL(ILINS, M, ISUR);
    if (ISUR != NONE()) {
        IFOUND = 1;
        ISTAT = 1;
        return;
    }
    const std::size_t m = static_cast<std::size_t>(M);
    int iplins = NONE(), ipnts = NONE(), imarks = NONE();
    if (!make_boundary_arrays(ILINS.first(m), IPNTS.first(m), IFLAGS.first(m), iplins, ipnts, imarks)) {
        ISTAT = -1;
        return;
    }
    ISTAT = 0;
    CRESUR(NAME, NCAP, NCHAR, iplins, ipnts, imarks, ISHAPE, M, M, ISUR, 0, ISTAT);
    if (ISUR == NONE()) {
        // A surface that was not made is never reported as made.
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    PSURIP(ISUR, kItem3, IVAL3);
}

// --- Replacing a line by a chain -------------------------------------------------------------------

void REPLIN(int IOLD, std::span<const int> INEW, int NNEW, int& ISTAT) {
    // ISTAT is set to 0 only after the old line has been deleted. Every earlier return leaves the
    // caller's value, so it should be preset.
    if (NNEW < 1) return;
    int w1 = NONE(), w2 = NONE();
    GEPLIN(IOLD, w1, w2);
    const auto end_of_old = [&](int p) { return p == w1 || p == w2; };
    const auto ends = [](int line) {
        std::array<int, 2> e{NONE(), NONE()};
        GEPLIN(line, e[0], e[1]);
        return e;
    };
    const std::array<int, 2> first = ends(INEW[0]);
    const std::array<int, 2> last = ends(INEW[static_cast<std::size_t>(NNEW - 1)]);
    // A single new line must have both ends on the old line's ends, in either direction. For a
    // longer chain the first and the last line must each touch one of them.
    const bool fits = NNEW == 1 ? end_of_old(first[0]) && end_of_old(first[1])
                                : (end_of_old(first[0]) || end_of_old(first[1])) &&
                                      (end_of_old(last[0]) || end_of_old(last[1]));
    if (!fits) {
        MSGPUT("END OF LINES TO BE CHANGED DOES NOT CORRESPOND");
        MSGUSE(0);
        return;
    }
    bool changed = false;
    for (;;) {
        int head = NONE(), member = NONE(), found = 0;
        // The head is read afresh on each pass because removing a member can change it, hence also
        // the write back through PIPLIN. Taking the surface out before SUREXT is what lets the
        // loop run out of surfaces.
        GIPLIN(IOLD, kUsers, head);
        FNDSQM(head, kSurfaceType, NONE(), member, found);
        if (found == 0) break;
        int surface = NONE(), type = 0;
        GSQDAT(member, surface, type);
        REMSEQ(head, surface, kSurfaceType);
        PIPLIN(IOLD, kUsers, head);
        int status = 0;
        SUREXT(surface, IOLD, INEW, NNEW, status);
        if (status != 0) SYSERR("REPLIN");
        changed = true;
    }
    // A line that bounds no surface is kept, since nothing was moved to the new lines.
    if (!changed) return;
    int status = 0;
    DLMLIN(IOLD, 1, status);
    if (status != 0) SYSERR("REPLIN");
    ISTAT = 0;
}

// Both refusals, status 2 for more than 20 lines and status 1 when IOLD is not in the boundary,
// come before any change to the surface. IOLD's own user sequence is left to the caller, as REPLIN
// does.
void SUREXT(int ISUR, int IOLD, std::span<const int> INEW, int NNEW, int& ISTAT) {
    if (NNEW > kMostNewLines) {
        MSGPUT("TOO MANY LINES TO EXTEND SURFACE");
        MSGUSE(0);
        ISTAT = 2;
        return;
    }
    int array = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
    GSURLN(ISUR, array, points, marks, shape, ncorn, n);
    const std::vector<int> lines = geometry_words::array_items(array, n);
    if (std::find(lines.begin(), lines.end(), IOLD) == lines.end()) {
        MSGPUT("ARRAY TO BE EXTENDED DOES NOT CONTAIN");
        MSGPUT("CORRECT INFORMATION");
        MSGUSE(0);
        ISTAT = 1;
        return;
    }
    // The chain runs in the surface's sense from where IOLD starts in the
    // boundary; its inner points become edge points (flag -1).
    SURRPL(ISUR, IOLD, INEW, NNEW, ISTAT);
    if (ISTAT != 0) SYSERR("ROUT");
    // Each new line must list the surface as a user, otherwise FNDSFL and a later REPLIN on that
    // line would not find it.
    for (int k = 0; k < NNEW; ++k) ADRLIN(INEW[static_cast<std::size_t>(k)], ISUR, kSurfaceType);
}

}  // namespace vantel
