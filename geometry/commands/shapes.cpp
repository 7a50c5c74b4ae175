/*
 * Creates, changes, compares and deletes the shape records of the model. CRESHP and CHASHP take
 * the same path: FRMSHP turns defining points and radii into fitted parameters, TSTSHP looks for a
 * stored shape with the same ones, and the record is written after both have passed. The points
 * and lines a shape stands on carry it in their user sequences, and definition_items is the common
 * list from which those entries are added and removed. Interpolation shapes go another way: FRMIPL
 * must have built their strip table before the shape is created or changed, and fitting and
 * comparison leave them alone.
 */
#include "geometry/commands/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/item_removal.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Points, lines and shapes all keep the head of their user sequence under this number.
constexpr int kUsers = 114;
constexpr int kPlane = 1;
constexpr int kSphere = 2;
constexpr int kCylinder = 3;
constexpr int kCone = 4;
constexpr int kInterpolation = 5;
constexpr int kConnector = 7;
constexpr int kBsplineSurface = 20;
// The name kind of automatic shape names.
constexpr int kShapeNames = 5;

using Vec = std::array<float, 3>;

Vec coordinates(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}

// P3 onwards set to 0 after a refused fit.
void clear_fitted(std::span<float> pars) {
    // Starts at index 2, so the radii given in P1 and P2 survive a refusal.
    for (std::size_t k = 2; k < 10; ++k) pars[k] = 0.0f;
}

void refuse(int message, std::string_view text) {
    if (message != 0) MESMSG(message);
    else MSGPUT(text);
    MSGUSE(1);
}

// The axis parameters P3-P10 of a cylinder or cone from its axis points A, B
// and the radii P1, P2; 0 or FRMSHP's status.
int fit_axis(int kind, std::span<const int> items, std::span<float> pars) {
    const Vec a = coordinates(items[0]);
    const Vec b = coordinates(items[1]);
    Vec d{};
    VSUBN(b, a, 3, d);
    // Two axis points closer than the tolerance give no usable direction.
    if (VLENGN(3, d) <= TOLSHP()) {
        refuse(kind == kCylinder ? -512 : -511, "");
        return -1;
    }
    const Vec origin{};
    Vec foot{};
    float dist = 0.0f, t = 0.0f;
    // The foot is the axis point nearest the global origin. It does not depend on which two points
    // fixed the axis, which makes it fit for comparing shapes; t is its position along the line, 0
    // at A and 1 at B.
    VPRJLN(origin, a, b, 3, foot, dist, t);
    // Makes the direction the same whether the axis points were given as A, B or as B, A.
    VECSGN(d);
    for (std::size_t i = 0; i < 3; ++i) {
        pars[2 + i] = foot[i];
        pars[5 + i] = d[i];
    }
    const float r1 = pars[0], r2 = pars[1];
    // Radius at the foot, which may lie outside A-B, so the value can be extrapolated: radii 2 and
    // 4 with t = -0.5 give 2 + 2 * -0.5 = 1.
    pars[8] = kind == kCylinder ? r1 : r1 + (r2 - r1) * t;
    // The foot of P3-P5 + P6-P8 must come back onto the axis: a check that
    // the single-precision fit is usable.
    Vec ahead{}, foot2{};
    VADDN(foot, d, 3, ahead);
    float dist2 = 0.0f, t2 = 0.0f;
    VPRJLN(ahead, a, b, 3, foot2, dist2, t2);
    if (dist2 > TOLSHP()) {
        MSGPUT("NUMERICAL ERROR DURING SHAPE CALCULATION");
        MSGPUT("PLEASE USE OTHER POINTS TO DEFINE SHAPE");
        MSGUSE(-1);
        return -2;
    }
    // Change of radius over one step of P6-P8. Continuing with radii 2 and 4, t2 = 0.5 gives a
    // radius of 3 there, and 3 - 1 = 2 is stored. If VECSGN turned the direction round, t2 lies
    // below t and the sign of the change follows.
    pars[9] = kind == kCylinder ? 0.0f : r1 + (r2 - r1) * t2 - pars[8];
    return 0;
}

// The points (120) and lines (130) of a definition, each once per place it
// takes there, with the record type to register the shape under.
std::vector<std::pair<int, int>> definition_items(int kind, std::span<const int> iw3, std::span<const int> items) {
    // Duplicates are kept on purpose: a point used in two places is registered twice and must be
    // removed twice. Kinds without a case give an empty list and so register no users.
    std::vector<std::pair<int, int>> out;
    switch (kind) {
    case kPlane:
        for (std::size_t k = 0; k < 3; ++k) out.emplace_back(items[k], kPointType);
        break;
    case kSphere:
        out.emplace_back(items[0], kPointType);
        break;
    case kCylinder:
    case kCone:
        out.emplace_back(items[0], kPointType);
        out.emplace_back(items[1], kPointType);
        break;
    case kInterpolation:
        for (std::size_t c = 0; c < 2; ++c) {
            // Reads the curve array from the database, so this must run before the array is
            // deleted. Its first entry is the start point, the others are lines.
            const std::vector<int> chain = array_items(items[c], iw3[c]);
            for (std::size_t k = 0; k < chain.size(); ++k) out.emplace_back(chain[k], k == 0 ? kPointType : kLineType);
        }
        break;
    default:
        break;
    }
    return out;
}

void add_users(int shape, const std::vector<std::pair<int, int>>& items) {
    for (const auto& [item, type] : items) {
        if (type == kPointType) ADRPNT(item, shape, kShapeType);
        else ADRLIN(item, shape, kShapeType);
    }
}

void remove_users(int shape, const std::vector<std::pair<int, int>>& items) {
    for (const auto& [item, type] : items) {
        if (item == NONE()) continue;
        // The head is fetched anew for each entry, because an earlier removal from the same item
        // may have changed it.
        int head = NONE();
        if (type == kPointType) GPNTIP(item, kUsers, head);
        else GIPLIN(item, kUsers, head);
        if (head == NONE()) continue;
        REMSEQ(head, shape, kShapeType);
        // Stores the head that is valid after the removal; otherwise the item could go on pointing
        // at a sequence entry that is gone.
        if (type == kPointType) PPNTIP(item, kUsers, head);
        else PIPLIN(item, kUsers, head);
    }
}

// How many fitted parameters (from P3) two shapes of KIND must share.
int compared_parameters(int kind) {
    // Plane: normal and distance. Sphere: centre and radius. Cylinder: foot, direction and radius,
    // 3 + 3 + 1 = 7; a cone adds the change of radius. The count 0 marks a kind that cannot be
    // compared.
    switch (kind) {
    case kPlane:
    case kSphere: return 4;
    case kCylinder: return 7;
    case kCone: return 8;
    default: return 0;
    }
}

// One curve of an interpolation shape: a start point and lines in chain
// order, each line a piece of its B-spline curve oriented along the chain.
struct Chain {
    struct Piece {
        int curve = NONE();
        float t_start = 0.0f;   // the parameter where the piece starts along the chain
        float span = 0.0f;      // signed parameter step from the start to the end
        // The absolute value of span, so the lengths of a chain are sums of parameter steps.
        float length = 0.0f;
    };
    std::vector<Piece> pieces;
    std::vector<float> cumulative;   // length up to each piece's start; one more entry at the end
    float length = 0.0f;
    Vec start{};
    Vec end{};

    // Turns a position s from 0 to 1 along the whole chain into a curve parameter on piece i. With
    // pieces of length 4 and 6, s = 0.7 on the second gives (7 - 4) / 6 = 0.5, halfway along it.
    // The clamp keeps rounding at a joint from leaving the piece, and a piece without length
    // yields its start.
    float parameter(std::size_t i, float s) const {
        const Piece& p = pieces[i];
        const float u = p.length > 0.0f ? (s * length - cumulative[i]) / p.length : 0.0f;
        return p.t_start + std::clamp(u, 0.0f, 1.0f) * p.span;
    }
    Vec at(std::size_t i, float s) const {
        Vec x{};
        BSPVAL(pieces[i].curve, parameter(i, s), 0, x);
        return x;
    }
    // The normalised position of the end of piece I.
    float end_of(std::size_t i) const { return length > 0.0f ? cumulative[i + 1] / length : 1.0f; }
};

// Walks the chain from its start point, with at_point as the point reached so far. An empty list
// or a lone point gives a chain without pieces, which FRMIPL treats as a failure.
Chain chain_of(const std::vector<int>& entries) {
    Chain c;
    if (entries.empty()) return c;
    int at_point = entries[0];
    c.start = coordinates(at_point);
    c.cumulative.push_back(0.0f);
    for (std::size_t k = 1; k < entries.size(); ++k) {
        int ips = NONE(), ipe = NONE(), curve = NONE(), orient = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GEPLIN(entries[k], ips, ipe);
        GLINCV(entries[k], curve, orient, t1, t2);
        Chain::Piece p;
        p.curve = curve;
        const float forward = BSPDPR(curve, t1, t2);
        // The line end that meets the point reached decides the direction. A line from 7 to 9
        // entered at 9 starts at t2, has its step negated and leads on to 7. A line that meets at
        // neither end would be taken as reversed, so the entries must be connected.
        if (ips == at_point) {
            p.t_start = t1;
            p.span = forward;
            at_point = ipe;
        } else {
            p.t_start = t2;
            p.span = -forward;
            at_point = ips;
        }
        p.length = std::fabs(forward);
        c.length += p.length;
        c.pieces.push_back(p);
        // Keeps this list one longer than pieces: lengths 4 and 6 give 0, 4, 10. The end position
        // of piece i is read from entry i + 1.
        c.cumulative.push_back(c.length);
    }
    c.end = coordinates(at_point);
    return c;
}

// 1.0 when the four corners of a strip lie in one plane within 1.0E-5 times
// its shorter side, else 0.0.
float planar_flag(const Vec& a0, const Vec& a1, const Vec& b0, const Vec& b1) {
    const float shorter = std::min({VDISTN(3, a0, a1), VDISTN(3, b0, b1), VDISTN(3, a0, b0), VDISTN(3, a1, b1)});
    Vec u{}, v{}, w{}, n{};
    VSUBN(a1, a0, 3, u);
    VSUBN(b0, a0, 3, v);
    VSUBN(b1, a0, 3, w);
    VCROSS(u, v, n);
    float len = VLENGN(3, n);
    // The first chord and the cross edge are parallel, or one has no length, so they span no
    // plane. The diagonal is tried instead; if that fails too, the corners lie on one line and
    // count as flat.
    if (len <= TOLZER()) {
        VCROSS(u, w, n);
        len = VLENGN(3, n);
        if (len <= TOLZER()) return 1.0f;
        float off = 0.0f;
        VDOTN(n, v, 3, off);
        return std::fabs(off) / len <= 1.0e-5f * shorter ? 1.0f : 0.0f;
    }
    float off = 0.0f;
    VDOTN(n, w, 3, off);
    // The product divided by the normal's length is the distance of the fourth corner from the
    // plane of the other three. With a shorter side of 20, up to 0.0002 passes.
    return std::fabs(off) / len <= 1.0e-5f * shorter ? 1.0f : 0.0f;
}

// Distance of a curve's middle point from the line through A and B. The two must differ, which
// FRMIPL checks before it calls this.
float off_chord(const Vec& mid, const Vec& a, const Vec& b) {
    Vec foot{};
    float dist = 0.0f, t = 0.0f;
    VPRJLN(mid, a, b, 3, foot, dist, t);
    return dist;
}

}  // namespace

// --- Tolerances and sign normalisation ---------------------------------------------------------

float TOLSHP() { return GETR(201) * GETR(225); }

// Picks one of the two opposite directions: Z positive, or X positive when Z is 0, or Y positive
// when both are 0. So (1, 0, -2) becomes (-1, 0, 2) and (0, -1, 0) becomes (0, 1, 0). The tests
// against 0 are exact, without a tolerance.
void VECSGN(std::span<float> V) {
    const bool reverse = V[2] < 0.0f || (V[2] == 0.0f && (V[0] < 0.0f || (V[0] == 0.0f && V[1] < 0.0f)));
    if (!reverse) return;
    for (std::size_t i = 0; i < 3; ++i) V[i] = -V[i];
}

// --- Records ----------------------------------------------------------------------------------------

void NEWSHP(int INAME, std::span<const int> IW3, std::span<const int> ITEMS, std::span<const float> PARS,
            int KIND, int& ISHP, int& ISTAT) {
    ISTAT = 0;
    ISHP = NEWDAT(kShapeType, kShapeBound, ISTAT);
    CHKPGE(ISTAT, "NEWSHP");
    if (ISTAT != 0) {
        ISHP = NONE();
        return;
    }
    PSHPP(ISHP, INAME, KIND, IW3, ITEMS, PARS);
    // PSHPP does not write the user word, so that a change keeps the shape's users. A new record
    // therefore has to start it off as empty here.
    put_word(kShapeType, ISHP, kShapeBound, kShapeUsers, NONE());
}

void PSHPP(int ISHP, int INAME, int KIND, std::span<const int> IW3, std::span<const int> ITEMS,
           std::span<const float> PARS) {
    int a = 0, len = 0;
    BUFDAT(kShapeType, ISHP, a, len);
    // The writes below go to fixed positions in the buffered record; a shorter one would be
    // overrun.
    if (len < kShapeBound) SYSERR("PSHPP");
    PUI4VA(a, kShapeName, len, INAME);
    PUINVA(a, kShapeKind, len, KIND);
    PUINAR(a, kShapePoints, len, IW3, 3);
    PUINAR(a, kShapeIntegers, len, ITEMS, 10);
    PUREAR(a, kShapeReals, len, PARS, 10);
}

void FSTSHP(int& IREF) { IREF = GPTNXT(kShapeType, 1); }

// The previous shape comes in by value, so a caller may pass the same variable for both arguments,
// as TSTSHP does.
void NXTSHP(int IPREV, int& IREF) { IREF = GPTNXT(kShapeType, IPREV); }

// --- Fitting and comparison -------------------------------------------------------------------------

void FRMSHP(int KIND, std::span<const int> ITEMS, std::span<float> PARS, int& ISTAT) {
    // The first two parameters are inputs; the results go from index 2 on. On a refusal the
    // message is issued here, so callers just pass the status up.
    ISTAT = 0;
    const float tol = TOLSHP();
    switch (KIND) {
    case kPlane: {
        const Vec p1 = coordinates(ITEMS[0]), p2 = coordinates(ITEMS[1]), p3 = coordinates(ITEMS[2]);
        std::array<float, 4> plane{};
        int ok = 0;
        PLN3PT(p1, p2, p3, tol, TOLREL(), ok, plane);
        if (ok == 0) {
            refuse(-502, "");
            clear_fitted(PARS);
            ISTAT = -1;
            return;
        }
        Vec n{plane[0], plane[1], plane[2]};
        VECSGN(n);
        float d = 0.0f;
        // The distance is worked out again from the turned normal, so both have matching signs.
        // For points at Z = 5 and a normal of (0, 0, -1), the turned normal (0, 0, 1) gives 5.
        VDOTN(n, p1, 3, d);
        for (std::size_t i = 0; i < 3; ++i) PARS[2 + i] = n[i];
        PARS[5] = d;
        return;
    }
    case kSphere: {
        if (PARS[0] < tol) {
            refuse(-506, "");
            clear_fitted(PARS);
            ISTAT = -1;
            return;
        }
        const Vec c = coordinates(ITEMS[0]);
        for (std::size_t i = 0; i < 3; ++i) PARS[2 + i] = c[i];
        // The radius is repeated among the fitted parameters because TSTSHP compares from index 2
        // and would not see P1.
        PARS[5] = PARS[0];
        return;
    }
    case kCylinder:
    case kCone: {
        if (KIND == kCylinder) {
            if (PARS[0] < tol) {
                refuse(0, "CYLINDER HAS TOO SMALL RADIUS");
                ISTAT = -1;
            } else {
                // A cylinder has one radius; the second is zeroed so that no leftover value
                // reaches the record.
                PARS[1] = 0.0f;
            }
        } else if (PARS[0] < 0.0f) {
            refuse(0, "FIRST RADIUS ON CONE IS TOO SMALL");
            ISTAT = -1;
        } else if (PARS[1] < 0.0f) {
            refuse(0, "SECOND RADIUS ON CONE IS TOO SMALL");
            ISTAT = -1;
        } else if (PARS[0] < tol && PARS[1] < tol) {
            refuse(0, "CONE RADIUS TOO SMALL TO COMPUTE SHAPE");
            ISTAT = -1;
        }
        // The axis is fitted after the radii have passed, and the clearing below serves both sorts
        // of failure.
        if (ISTAT == 0) ISTAT = fit_axis(KIND, ITEMS, PARS);
        if (ISTAT != 0) clear_fitted(PARS);
        return;
    }
    case kInterpolation:
        return;
    default:
        MSGPUT("ILLEGAL SHAPE IDENTIFICATION NUMBER");
        SYSERR("FRMSHP");
    }
}

// PARS must already have been through FRMSHP, since fitted values are compared and not the
// defining points. Shapes built from different points can thus be found equal.
void TSTSHP(int KIND, std::span<const float> PARS, int& ISHP) {
    ISHP = NONE();
    if (KIND == kInterpolation) return;
    const int n = compared_parameters(KIND);
    if (n == 0) SYSERR("TSTSHP");
    const float zero = TOLZER();
    std::array<int, 3> iw3{};
    std::array<int, 10> items{};
    std::array<float, 10> pars{};
    int shape = NONE();
    for (FSTSHP(shape); shape != NONE(); NXTSHP(shape, shape)) {
        int name = NONE(), kind = 0;
        GSHPP(shape, name, kind, iw3, items, pars);
        if (kind != KIND) continue;
        bool same = true;
        // Covers n values from index 2, for a plane indices 2 to 5, each within the absolute
        // tolerance.
        for (int k = 2; k < 2 + n && same; ++k) {
            same = std::fabs(pars[static_cast<std::size_t>(k)] - PARS[static_cast<std::size_t>(k)]) <= zero;
        }
        // The search goes on after a match, so with several equal shapes the last one is reported.
        if (same) ISHP = shape;
    }
}

// --- Creation and change ------------------------------------------------------------------------------

void CRESHP(std::string& NAME, int NCAP, int& NCHAR, int KIND, std::span<const int> IW3,
            std::span<const int> ITEMS, std::span<float> PARS, int& IEQUAL, int& ISHP, int& ISTAT) {
    ISTAT = 0;
    ISHP = NONE();
    IEQUAL = 0;
    // Connectors and B-spline surfaces are stored with their parameters as given, neither fitted
    // nor compared.
    if (KIND != kConnector && KIND != kBsplineSurface) {
        if (KIND < kPlane || KIND > kInterpolation) SYSERR("CRESHP");
        FRMSHP(KIND, ITEMS, PARS, ISTAT);
        if (ISTAT != 0) return;
        int equal = NONE();
        TSTSHP(KIND, PARS, equal);
        // The existing shape is handed back. This comes before any naming, so an ignored
        // definition uses up no name.
        if (equal != NONE()) {
            ISHP = equal;
            IEQUAL = 1;
            return;
        }
    }
    // A name length of 0 or less asks for an automatic name, built in a blank field of NCAP
    // characters and returned to the caller in NAME and NCHAR.
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(std::max(NCAP, 1)), ' ');
        CRENAM(kShapeNames, NAME, NCHAR);
    }
    int iname = NONE(), flag = 0;
    NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    if (ISTAT != 0) return;
    if (automatic) CREXNM(iname);
    NEWSHP(iname, IW3, ITEMS, PARS, KIND, ISHP, ISTAT);
    if (ISTAT != 0) return;
    // Name and record point at each other, so this link has to wait until the record exists.
    PNAMP(iname, kShapeType, ISHP);
    add_users(ISHP, definition_items(KIND, IW3, ITEMS));
}

void CHASHP(int ISHP, int KIND, std::span<const int> IW3, std::span<const int> ITEMS, std::span<float> PARS,
            int& ISTAT) {
    ISTAT = 0;
    // Fitting and comparison come before the first change to the database, so a refused change
    // leaves the old shape whole.
    FRMSHP(KIND, ITEMS, PARS, ISTAT);
    if (ISTAT != 0) return;
    int equal = NONE();
    TSTSHP(KIND, PARS, equal);
    if (equal != NONE()) {
        std::string name(8, ' ');
        int nchar = 0;
        GSHPNM(equal, name, nchar);
        MSGPUT("CHANGE MAKES SHAPE EQUAL TO SHAPE $$$$$$$$$$$");
        MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
        MSGPUT("CHANGE NOT DONE.");
        MSGUSE(0);
        // ISTAT is still 0 here: the caller is not told by status that the old definition stays.
        return;
    }
    int name = NONE(), old_kind = 0;
    std::array<int, 3> old_iw3{};
    std::array<int, 10> old_items{};
    std::array<float, 10> old_pars{};
    GSHPP(ISHP, name, old_kind, old_iw3, old_items, old_pars);
    // The old users are taken off while the old curve arrays still exist, because definition_items
    // reads the lines from them.
    remove_users(ISHP, definition_items(old_kind, old_iw3, old_items));
    add_users(ISHP, definition_items(KIND, IW3, ITEMS));
    if (old_kind == kInterpolation) {
        // The old curve arrays and table belong to the shape alone.
        for (std::size_t k = 0; k < 3; ++k) {
            // An array passed in again at the same position stays, since the rewritten record goes
            // on pointing to it.
            const bool kept = KIND == kInterpolation && ITEMS[k] == old_items[k];
            if (!kept) DELARR(kArrayType, old_items[k]);
        }
    }
    // The record is overwritten last, with its old name put back; its own user sequence is not
    // touched.
    PSHPP(ISHP, name, KIND, IW3, ITEMS, PARS);
}

// --- Deletion --------------------------------------------------------------------------------------------

void DELSHP(int ISHP, int& ISTAT) {
    ISTAT = 0;
    int name = NONE(), kind = 0;
    std::array<int, 3> iw3{};
    std::array<int, 10> items{};
    std::array<float, 10> pars{};
    GSHPP(ISHP, name, kind, iw3, items, pars);
    // Has to come before the curve arrays are deleted, as they list the points and lines to be
    // released.
    remove_users(ISHP, definition_items(kind, iw3, items));
    if (kind == kInterpolation) {
        // The curve arrays and the table belong to the shape alone.
        for (std::size_t k = 0; k < 3; ++k) DELARR(kArrayType, items[k]);
    }
    int users = NONE();
    GSHPIP(ISHP, kUsers, users);
    if (users != NONE()) {
        int member = NONE();
        GSQNXT(users, member);
        while (member != NONE()) {
            int next = NONE();
            // The successor is read before the member is deleted, since the link to it goes with
            // the member.
            GSQNXT(member, next);
            RMSEQL(member);
            DELSEQ(member);
            member = next;
        }
        DELSEQ(users);
    }
    if (name != NONE()) DELNAM(name);
    // The record goes last, because the user sequence above is still read from it.
    RMVSHP(ISHP);
}

// --- Interpolation shapes -------------------------------------------------------------------------------

void FRMIPL(std::span<int> IARR, std::span<int> NVAL, int& ISTAT) {
    // The first two entries of IARR and NVAL give the curves and their counts; the third receives
    // the table. The table has 10 leading values and then 14 for each strip, so three strips make
    // 10 + 3 * 14 = 52.
    ISTAT = 0;
    const Chain first = chain_of(array_items(IARR[0], NVAL[0]));
    const Chain second = chain_of(array_items(IARR[1], NVAL[1]));
    const float c = GETR(201);
    const float zero = TOLZER();
    const float mean = 0.5f * (first.length + second.length);

    int table = NONE(), slot = 0, status = 0;
    FIXARR(kArrayType, NONE(), slot, status);
    int count = 0;
    const auto put = [&](float value) {
        ++count;
        PURARR(slot, count, value, status);
    };
    put(mean);
    put(0.5f * (VDISTN(3, first.start, second.start) + VDISTN(3, first.end, second.end)));
    put(14.0f);
    for (const float x : first.start) put(x);
    for (const float x : second.start) put(x);
    put(0.0f);

    // A curve without lines or without length cannot be divided by its length below, so it fails
    // at once.
    bool failed = first.pieces.empty() || second.pieces.empty() || first.length <= zero || second.length <= zero;
    float station = 0.0f;
    std::size_t i1 = 0, i2 = 0;
    float s1 = 0.0f, s2 = 0.0f;
    while (!failed) {
        const std::size_t n1 = first.pieces.size(), n2 = second.pieces.size();
        // Once one chain has run out, its index stays on the last piece while the other chain
        // catches up.
        i1 = std::min(i1, n1 - 1);
        i2 = std::min(i2, n2 - 1);
        const float end1 = first.end_of(i1), end2 = second.end_of(i2);
        float e1 = end1, e2 = end2;
        bool next1 = true, next2 = true;
        // Steps end at the nearer piece end of the two chains. If the first chain has a joint at
        // 0.5 and the second is one piece, the steps are 0 to 0.5 and 0.5 to 1, and just the first
        // chain moves on after the first step. Ends closer than the margin, 0.00005 for c = 0.01
        // and length 100, count as met together, which avoids sliver strips.
        if (end1 <= end2 - 0.5f * c / first.length) {
            e2 = std::max(end1, s2);
            next2 = false;
        } else if (end2 <= end1 - 0.5f * c / second.length) {
            e1 = std::max(end2, s1);
            next1 = false;
        }
        // The step from (s1, s2) to (e1, e2), laid out in strips by halving.
        float f0 = 0.0f;
        // Each round tries the whole rest of the step and halves it until it fits. If 0 to 1 bends
        // too much and 0 to 0.5 passes, the next try is 0.5 to 1.
        while (f0 < 1.0f && !failed) {
            float f1 = 1.0f;
            for (;;) {
                const float fm = 0.5f * (f0 + f1);
                const auto pos1 = [&](float f) { return s1 + f * (e1 - s1); };
                const auto pos2 = [&](float f) { return s2 + f * (e2 - s2); };
                const Vec a0 = first.at(i1, pos1(f0)), a1 = first.at(i1, pos1(f1)), am = first.at(i1, pos1(fm));
                const Vec b0 = second.at(i2, pos2(f0)), b1 = second.at(i2, pos2(f1)), bm = second.at(i2, pos2(fm));
                // Checked before the chord test, which needs a chord with a direction; it also
                // ends the halving when a strip shrinks to nothing.
                if (VDISTN(3, a0, a1) <= zero || VDISTN(3, b0, b1) <= zero) {
                    failed = true;
                    break;
                }
                if (off_chord(am, a0, a1) > 0.5f * c || off_chord(bm, b0, b1) > 0.5f * c) {
                    f1 = fm;
                    continue;
                }
                // Just the far corners are written: the near ones are those of the strip before,
                // or the start points at the head of the table.
                for (const float x : a1) put(x);
                for (const float x : b1) put(x);
                put(planar_flag(a0, a1, b0, b1));
                // The share of the first chain covered by the strip, scaled to the mean length, so
                // a complete table ends at about that mean.
                station += (pos1(f1) - pos1(f0)) * mean;
                put(station);
                put(static_cast<float>(first.pieces[i1].curve));
                put(first.parameter(i1, pos1(f0)));
                put(first.parameter(i1, pos1(fm)));
                put(static_cast<float>(second.pieces[i2].curve));
                put(second.parameter(i2, pos2(f0)));
                put(second.parameter(i2, pos2(fm)));
                break;
            }
            f0 = failed ? f0 : f1;
            if (f1 >= 1.0f) break;
        }
        s1 = e1;
        s2 = e2;
        // Taken before the indices move on, when both chains still stand on the pieces just
        // handled.
        const bool last = i1 + 1 >= n1 && i2 + 1 >= n2;
        if (next1) ++i1;
        if (next2) ++i2;
        if (last && next1 && next2) break;
        if (i1 >= n1 && i2 >= n2) break;
    }
    // Done on success and failure alike, since both the result and the deletion below need the
    // table's pointer and not its slot.
    RELARR(table, slot, status);
    if (failed) {
        DELARR(kArrayType, table);
        // On failure the caller's curve arrays are deleted as well and their pointers set to NONE,
        // so the caller must not free them again.
        DELARR(kArrayType, IARR[0]);
        DELARR(kArrayType, IARR[1]);
        IARR[0] = IARR[1] = IARR[2] = NONE();
        NVAL[2] = 0;
        ISTAT = 1;
        return;
    }
    IARR[2] = table;
    NVAL[2] = count;
}

}  // namespace vantel
