/*
 * Creates, fills, matches and rebuilds the records that tie a model line to its points, its item
 * list and its curve. CRELIN is the main path: LINGEO builds the curve, a name record is found or
 * made, NEWLIN writes a record of start values, and then the curve, the parameters and the
 * references from points, shapes and transformation are filled in. The point references are what
 * MTCLIN and rebuild_lines_through walk later, so a line not entered in the user sequence of its
 * points is found by neither. A record holds just a curve's number, so whoever replaces or rejects
 * a curve has to delete it.
 */
#include "geometry/commands/line_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "crack/definitions/line_divisions.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/model_drawing.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/line_commands.h"
#include "geometry/commands/line_constructions.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "properties/beam_guiding_planes.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Words of the line record that the kernel's word table does not name.
constexpr int kLineVector = 6;            // 6-8, reals
// 1 when the curve runs with the line, -1 when it runs against it. CRELIN stores 1 because it
// exchanges the end points instead; -1 comes from rebuild_lines_through.
constexpr int kLineOrientation = 11;
constexpr int kLineWord12 = 12;
constexpr int kLineItem2 = 17;
constexpr int kLineLastReference = 30;    // words 19-30 start as NONE
// Words 35 and 36 are running counts, moved up and down by PNNLIN as element types with three or
// two nodes per side come and go.
constexpr int kLineThreeNodeUsers = 35;
constexpr int kLineTwoNodeUsers = 36;
constexpr int kLineGuidingCode = 37;
constexpr int kLineGuidingVector = 38;    // 38-40, reals
// The longest item list NEWLIN accepts, and the size of the arrays into which GLINDT reads a list
// back.
constexpr int kLineListRoom = 4;

constexpr int kLineNames = 2;
// The item GPNTIP is asked for to get the head of a point's user sequence; NONE means that nothing
// uses the point.
constexpr int kUsers = 114;

using Vec = std::array<float, 3>;

// The nodes an element side of line element type ITYPE has: 2, 3, or 0 for
// a type that counts in neither counter.
int nodes_per_side(int type) {
    switch (type) {
    case 10:
    case 15: return 2;
    case 23:
    case 55: return 3;
    default: return 0;
    }
}

// Puts line ILIN in the referrer sequences of the points that hold a line
// of KIND: its ends, the centre or near point, and the interior points of a
// point array.
void refer_points(int kind, int ips, int ipe, std::span<const int> items, int npnt, int ilin) {
    // A point array is read before any sequence changes.
    const std::vector<int> listed = kind == 4 || kind == 5 ? array_items(items[0], npnt) : std::vector<int>();
    ADRPNT(ips, ilin, kLineType);
    ADRPNT(ipe, ilin, kLineType);
    if (kind == 2 || kind == 3) ADRPNT(items[0], ilin, kLineType);
    // The first and last entries are the line's ends, entered above. Of four listed points k takes
    // 1 and 2. Writing k + 1 < size keeps an empty list from wrapping the unsigned count.
    for (std::size_t k = 1; k + 1 < listed.size(); ++k) ADRPNT(listed[k], ilin, kLineType);
}

// The piece of CURVE between its nearest points to IPS and IPE, located
// within the location tolerance; a point off the curve stops the run.
std::array<float, 2> piece_between(int curve, int ips, int ipe) {
    float first = 0.0f, last = 0.0f;
    BSPRNG(curve, first, last);
    std::array<float, 2> t{};
    for (std::size_t k = 0; k < 2; ++k) {
        Vec p{};
        GPNTCO(k == 0 ? ips : ipe, p);
        float dist = 0.0f;
        int status = 0;
        BSPLC2(curve, p, first, last, 0.1f * GCOTOL(), TOLZER(), t[k], dist, status);
        if (status != 0) {
            MSGPUT("A POINT CANNOT BE LOCATED ON THE CURVE OF A LINE");
            SYSERR("MTCLIN");
        }
    }
    // The order follows IPS and IPE, not the curve, so the first value may be the larger one;
    // same_piece accepts either direction.
    return t;
}

// Whether the piece T of CURVE and the piece of line CANDIDATE's curve are
// the same, in either direction, within the coordinate tolerance.
bool same_piece(int curve, const std::array<float, 2>& t, int candidate) {
    int ccurve = NONE(), orient = 0;
    std::array<float, 2> ct{};
    GLINCV(candidate, ccurve, orient, ct[0], ct[1]);
    // A line that has no curve yet matches nothing.
    if (ccurve == NONE()) return false;
    int ncoef = 0;
    BSPNCF(ccurve, ncoef);
    // Starts as "different", so that only an answer of 0 or 1 from BSPCMP counts as a match. The
    // count passed to it follows the candidate's coefficients but is at least 2.
    int result = 2;
    BSPCMP(ccurve, ct, curve, t, GCOTOL(), std::max(ncoef, 2), result);
    return result == 0 || result == 1;
}

// Compares two point arrays entry by entry, turning the candidate's round first when its line runs
// the other way: 5, 8, 9 equals 9, 8, 5 with REVERSED set. The same points in another order do not
// match.
bool same_points(int new_array, int npnt, int candidate_array, int cnpnt, bool reversed) {
    if (npnt != cnpnt) return false;
    const std::vector<int> a = array_items(new_array, npnt);
    std::vector<int> b = array_items(candidate_array, cnpnt);
    if (reversed) std::reverse(b.begin(), b.end());
    return a == b;
}

}  // namespace

// --- The record -------------------------------------------------------------------------------------

void NEWLIN(int IW1, int INAME, int IPS, int IPE, std::span<const int> ITEMS, int NITEM, int IORIEN, int NPNT,
            int KIND, int NEL, int& ILIN, int& ISTAT) {
    ILIN = NONE();
    ISTAT = 0;
    // Tested before anything is allocated, so a list that is too long leaves no record to undo.
    if (NITEM > kLineListRoom) {
        ISTAT = -999;
        return;
    }
    ILIN = NEWDAT(kLineType, kLineBound, ISTAT);
    CHKPGE(ISTAT, "NEWLIN");
    if (ISTAT != 0) {
        ILIN = NONE();
        return;
    }
    const Record r = bring(kLineType, ILIN, kLineBound);
    // Words 0 to 40 as a new line starts them, in one put.
    const int no_real = std::bit_cast<int>(0.0f);
    // Covers words 0 to 40, the last being the third component of the guiding vector. Reals go in
    // by their bit pattern, so that one integer put can write both sorts of word.
    std::array<int, kLineGuidingVector + 3> words{};
    words[kLineName] = INAME;
    words[kLineWord1] = IW1;
    words[kLineKind] = KIND;
    words[kLineWord3] = 0;
    words[kLineStart] = IPS;
    words[kLineEnd] = IPE;
    for (int k = 0; k < 3; ++k) words[static_cast<std::size_t>(kLineVector + k)] = no_real;
    // A negative count is stored as 0, in step with the test below that then writes no items.
    words[kLineReferenceCount] = std::max(NITEM, 0);
    words[kLineNodeCount] = NPNT;
    words[kLineOrientation] = IORIEN;
    words[kLineWord12] = 0;
    words[kLineCurve] = NONE();
    words[kLineFirstParameter] = no_real;
    words[kLineLastParameter] = no_real;
    words[kLineElements] = NEL;
    words[kLineItem2] = NONE();
    words[kLineWord18] = 0;
    for (int k = kLineWord18 + 1; k <= kLineLastReference; ++k) words[static_cast<std::size_t>(k)] = NONE();
    words[kLineMeshChain] = NONE();
    words[kLineDistribution] = 0;
    words[kLineDistributionRecord] = NONE();
    words[kLineDistributionFactor] = no_real;
    words[kLineThreeNodeUsers] = 0;
    words[kLineTwoNodeUsers] = 0;
    words[kLineGuidingCode] = 0;
    // The guiding vector starts as (0, 0, 1), with code 0.
    words[kLineGuidingVector] = no_real;
    words[kLineGuidingVector + 1] = no_real;
    words[kLineGuidingVector + 2] = std::bit_cast<int>(1.0f);
    PUINAR(r.a, 0, r.len, words, static_cast<int>(words.size()));
    // Has to follow the block put, which has just written start values over the item words, word
    // 17 among them.
    if (NITEM > 0) PUI4AR(r.a, kLineReferences, r.len, ITEMS, NITEM);
}

// Overwrites the curve number without deleting the curve that was there. A caller replacing a
// curve must read the old number first, as rebuild_lines_through does.
void PLINGM(int ILIN, int ICRV, int IORIEN, float TFIRST, float TLAST) {
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUI4VA(r.a, kLineCurve, r.len, ICRV);
    PUINVA(r.a, kLineOrientation, r.len, IORIEN);
    PUREVA(r.a, kLineFirstParameter, r.len, TFIRST);
    PUREVA(r.a, kLineLastParameter, r.len, TLAST);
}

// Keeps the difference of the local end coordinates, not the ends themselves: A (2, 350, 0) and B
// (2, 370, 5) give (0, 20, 5). ITRN goes into the first item word, so this must come after NEWLIN
// has written the list.
void PLINDR(int ILIN, std::span<const float> A, std::span<const float> B, int ITRN, int& ISTAT) {
    const Record r = bring(kLineType, ILIN, kLineBound);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        PUREVA(r.a, kLineVector + k, r.len, B[i] - A[i]);
    }
    PUI4VA(r.a, kLineReferences, r.len, ITRN);
    ISTAT = 0;
}

// Gives the span and transformation only. The local start has to be worked out again from the
// start point's present coordinates.
void GLINDR(int ILIN, std::span<float> D, int& ITRN, int /*IUNUSED*/) {
    const Record r = bring(kLineType, ILIN, kLineBound);
    GEREAR(r.a, kLineVector, r.len, D, 3);
    GEI4VA(r.a, kLineReferences, r.len, ITRN);
}

// Writes both words and leaves the user counters alone; a change of element type should go through
// PLINEL, which keeps them in step.
void PLINET(int ILIN, int KIND, int ITYPE) {
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUINVA(r.a, kLineKind, r.len, KIND);
    PUINVA(r.a, kLineWord3, r.len, ITYPE);
}

// --- Element types and divisions --------------------------------------------------------------------

void PNNLIN(int ILIN, int NPS, int ICHG) {
    int word = 0;
    if (NPS == 2) word = kLineTwoNodeUsers;
    else if (NPS == 3) word = kLineThreeNodeUsers;
    else {
        MSGPUT("ILLEGAL PARAMETER TO PNNLIN");
        MSGUSE(-1);
        return;
    }
    // ICHG is signed: PLINEL passes -1 for the type given up and 1 for the type taken on.
    put_word(kLineType, ILIN, kLineBound, word, get_word(kLineType, ILIN, kLineBound, word) + ICHG);
}

void PLINEL(int ILIN, int ITYPE) {
    int kind = 0, old = 0;
    GLINET(ILIN, kind, old);
    // A line that carries a mesh chain keeps its type. An unchanged type also returns here, before
    // the counters are touched.
    if (old == ITYPE || get_word(kLineType, ILIN, kLineBound, kLineMeshChain) != NONE()) return;
    // The line keeps its kind: only the element type is written.
    PLINET(ILIN, kind, ITYPE);
    // From type 10 to 23, word 36 drops by one and word 35 rises by one. From 10 to 15, word 36
    // goes down and up again and ends unchanged. Types that give 0 move neither.
    if (const int n = nodes_per_side(old); n != 0) PNNLIN(ILIN, n, -1);
    if (const int n = nodes_per_side(ITYPE); n != 0) PNNLIN(ILIN, n, 1);
}

// Sets the number of divisions so that none is longer than ELMAX on average over the curve's
// length. It acts only when ISEL is NONE and ELMAX is positive; the negated comparison also turns
// away a NaN.
void LINNEL(int ILIN, float ELMAX, int ISEL) {
    if (ISEL != NONE() || ILIN == NONE() || !(ELMAX > 0.0f)) return;
    int curve = NONE(), orient = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, orient, t1, t2);
    // The absolute value is taken because the result may be negative for parameters that run
    // backwards. A line without a curve has length 0 and gets 0 divisions.
    const float length = curve == NONE() ? 0.0f : std::fabs(BSPWRP(curve, t1, t2));
    const float e = length / ELMAX;
    // Rounding to nearest and then adding one for a remainder amounts to rounding up: 2.25 gives 2
    // and then 3, 2.5 gives 3 at once, and 2.0 stays 2.
    int n = static_cast<int>(std::lround(e));
    if (e - static_cast<float>(n) > 0.0f) ++n;
    int nel = 0, code = 0, record = NONE();
    float factor = 0.0f;
    // Read so that the distribution code, factor and record can be written back unchanged with the
    // new count.
    GDVLIN(ILIN, nel, code, factor, record);
    PLINMP(ILIN, n, code, factor, record, 0);
}

// Gives a new line the current default properties. Material and section are left as they are when
// their setting is NONE, and the guiding direction when its code is 0, while the element type is
// set in every case, through PLINEL so that the counters follow.
void DFLLIN(int ILIN) {
    if (const int material = GETI(186); material != NONE()) PIPLIN(ILIN, 7, material);
    if (const int section = GETI(187); section != NONE()) PIPLIN(ILIN, 8, section);
    PLINEL(ILIN, GETI(183));
    if (const int code = GETI(188); code != 0) {
        const std::array<float, 3> direction{GETR(242), GETR(243), GETR(244)};
        PLCBLN(ILIN, code, direction);
    }
}

// --- Making lines -----------------------------------------------------------------------------------

void CRELIN(std::string& NAME, int NCAP, int& NCHAR, int& IPS, int& IPE, std::span<const int> ITEMS, int NITEM,
            int NPNT, int KIND, int NEL, int& ILIN, int& IW1, int& ISTAT, std::span<const float> A,
            std::span<const float> B, std::span<const float> SYSTEM, int ITRN) {
    ILIN = NONE();
    IW1 = 0;
    int irep = 0, curve = NONE(), same = 1;
    float t1 = 0.0f, t2 = 0.0f;
    // The curve comes before the name and the record, so a line whose geometry fails has neither
    // of them to take back.
    LINGEO(KIND, IPS, IPE, ITEMS, NPNT, irep, curve, t1, t2, same, ISTAT, A, B, SYSTEM);
    if (ISTAT != 0) return;
    // A code other than 5 can come with status 0 and even with a curve, so the curve is deleted
    // here and the failure turned into ISTAT -1.
    if (irep != 5) {
        if (curve != NONE()) BSPDEL(curve);
        ISTAT = -1;
        return;
    }
    // A length of 0 or less asks for a generated name, written into a blank buffer of NCAP
    // characters, or one if NCAP is smaller.
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(std::max(NCAP, 1)), ' ');
        CRENAM(kLineNames, NAME, NCHAR);
    }
    // NEWNAM gives the name record of the text, made when there was none:
    // a name made counts as a change of the names.
    int iname = NONE(), flag = 0;
    const std::uint64_t changes = name_changes();
    NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    const bool made = name_changes() != changes;
    if (ISTAT == 0 && iname != NONE()) {
        NEWLIN(IW1, iname, IPS, IPE, ITEMS, NITEM, 1, NPNT, KIND, NEL, ILIN, ISTAT);
    }
    if (ISTAT != 0 || ILIN == NONE()) {
        // Nothing of the line is kept: its curve, and a name record made for it.
        BSPDEL(curve);
        // A name record that was there before may serve something else, so only one made by this
        // call is deleted.
        if (iname != NONE() && made) DELNAM(iname);
        ILIN = NONE();
        // NEWNAM may give no name with status 0; the caller must still see a failure.
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    // Reached only once the record exists, so a failed creation does not get this far with its
    // generated name.
    if (automatic) CREXNM(iname);
    // The curve runs from the end point to the start point, so the line is turned to follow it.
    // NEWLIN has already stored the old order, hence the two puts; IPS and IPE are references, so
    // the caller sees the exchange too.
    if (same == 0) {
        std::swap(IPS, IPE);
        put_word(kLineType, ILIN, kLineBound, kLineStart, IPS);
        put_word(kLineType, ILIN, kLineBound, kLineEnd, IPE);
    }
    int status = 0;
    if (KIND == 6 || KIND == 7) PLINDR(ILIN, A, B, ITRN, status);
    PLINGM(ILIN, curve, 1, t1, t2);
    PNAMP(iname, kLineType, ILIN);
    refer_points(KIND, IPS, IPE, ITEMS, NPNT, ILIN);
    if (KIND == 3) {
        ADRSHP(ITEMS[1], ILIN, kLineType);
        ADRSHP(ITEMS[2], ILIN, kLineType);
    }
    if (KIND == 6 || KIND == 7) CNTTRN(ITRN, ILIN, kLineType);
    // A positive element size setting overrides NEL. LINNEL measures the curve through the record,
    // so PLINGM must have run before this.
    if (const float elmax = GETR(246); elmax > 0.0f) LINNEL(ILIN, elmax, NONE());
    SHWLIN(ILIN);
}

// Gives the straight line between two points, taking an existing one, in either direction, when
// IREUSE is not 0. The flags are 1 for a line found and 0 for a line made; on failure ILIN is NONE
// and they keep the caller's values. A line found keeps its own properties, since DFLLIN is run
// only on a new one.
void CRESTL(std::string& NAME, int NCAP, int& NCHAR, int IPS, int IPE, int IREUSE, int NEL, int& ILIN, int& IFLAG1,
            int& IFLAG2) {
    std::array<int, 4> items{NONE(), NONE(), NONE(), NONE()};
    if (IREUSE != 0) {
        const std::array<float, 3> none{};
        MTCLIN(IPS, IPE, items, 1, 0, ILIN, none, NONE());
        if (ILIN != NONE()) {
            IFLAG1 = 1;
            IFLAG2 = 1;
            return;
        }
    }
    // Copies, because CRELIN may exchange the ends it is given.
    int ips = IPS, ipe = IPE, iw1 = 0, status = 0;
    const std::array<float, 3> none{};
    const std::array<float, 12> system{};
    CRELIN(NAME, NCAP, NCHAR, ips, ipe, items, 4, 0, 1, NEL, ILIN, iw1, status, none, none, system, NONE());
    if (ILIN == NONE()) return;
    IFLAG1 = 0;
    IFLAG2 = 0;
    DFLLIN(ILIN);
}

// Finds a line that already has the wanted definition, or gives NONE. Searching the users of IPS
// alone is enough, since a line is entered with both its ends. The first match in sequence order
// is taken.
void MTCLIN(int IPS, int IPE, std::span<const int> ITEMS, int KIND, int NPNT, int& ILIN,
            std::span<const float> OFFSET, int ITRN) {
    ILIN = NONE();
    int head = NONE();
    GPNTIP(IPS, kUsers, head);
    if (head == NONE()) return;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int candidate = NONE(), type = 0;
        GSQDAT(member, candidate, type);
        if (type != kLineType) continue;
        int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, iw3 = 0, cps = NONE(), cpe = NONE(), npnt = 0, nel = 0;
        std::array<int, kLineListRoom> citems{NONE(), NONE(), NONE(), NONE()};
        int nitems = kLineListRoom;
        GLINDT(candidate, iw1, iname, iw18, kind, iw3, cps, cpe, citems, nitems, npnt, nel);
        // Kinds 6 and 7 are compared by the shape of their curves, not by their definitions, so a
        // line of another kind may turn out to be the same one: a cylindrical line at constant
        // radius and height, for instance, is an arc.
        const bool kinds = kind == KIND || (KIND == 6 && (kind == 2 || kind == 7)) ||
                           ((KIND == 2 || KIND == 7) && kind == 6);
        if (!kinds) continue;
        if (!((cpe == IPE || cps == IPE) && (cps == IPS || cpe == IPS))) continue;
        // Matters only for point arrays, whose order has a direction; the curve comparisons take
        // both directions by themselves.
        const bool reversed = cps != IPS;
        bool match = false;
        switch (KIND) {
        case 1: match = true; break;
        // The ends and the centre settle an arc, as ARCBSP goes the shorter way round.
        case 2: match = citems[0] == ITEMS[0]; break;
        // Compared place by place: the same two shapes named in the other order are not a match.
        case 3: match = citems[0] == ITEMS[0] && citems[1] == ITEMS[1] && citems[2] == ITEMS[2]; break;
        case 4:
        case 5: match = same_points(ITEMS[0], NPNT, citems[0], npnt, reversed); break;
        case 8:
            if (ITEMS[0] != NONE()) {
                match = same_piece(ITEMS[0], piece_between(ITEMS[0], IPS, IPE), candidate);
            } else {
                // No curve given (a copy of a line on a given curve): the new
                // line would get the straight curve between its end points.
                int straight = NONE(), status = 0;
                std::array<float, 2> t{};
                Vec ps{}, pe{};
                GPNTCO(IPS, ps);
                GPNTCO(IPE, pe);
                LINBSP(ps, pe, straight, t[0], t[1], status);
                // Points too close together give no straight curve, and then the candidate does
                // not match.
                if (straight != NONE()) {
                    match = status == 0 && same_piece(straight, t, candidate);
                    BSPDEL(straight);
                }
            }
            break;
        case 6:
        case 7: {
            int number = 0;
            std::array<float, 12> system{};
            GTRNMX(ITRN, number, system);
            Vec a{}, b{};
            if (KIND == 6) {
                PNTCYL(IPS, system, a);
                // The end comes from the offset and not from the end point, whose angle alone
                // cannot tell which way round the line goes. From 350 degrees with an offset of 20
                // it is 370; an end angle of 10 would lead back through 340 degrees.
                VADDN(a, OFFSET, 3, b);
            } else {
                PNTSPH(IPS, system, a);
                PNTSPH(IPE, system, b);
                // The end nearer to a pole has an ill-defined angle: derive it from the other.
                if (std::fabs(std::fabs(b[2]) - 90.0f) < std::fabs(std::fabs(a[2]) - 90.0f)) VADDN(a, OFFSET, 3, b);
                else VSUBN(b, OFFSET, 3, a);
            }
            int irep = 0, curve = NONE(), same = 1, status = 0;
            float t1 = 0.0f, t2 = 0.0f;
            const std::array<int, 4> items{ITRN, NONE(), NONE(), NONE()};
            LINGEO(KIND, IPS, IPE, items, 0, irep, curve, t1, t2, same, status, a, b, system);
            if (status != 0 || irep != 5 || curve == NONE()) {
                MSGPUT("THE CURVE OF A LINE CANNOT BE BUILT FOR COMPARISON");
                SYSERR("MTCLIN");
            }
            match = same_piece(curve, {t1, t2}, candidate);
            // The curve was built only for this comparison and is deleted whether it matched or
            // not; the next candidate builds its own.
            BSPDEL(curve);
            break;
        }
        default: break;
        }
        if (match) {
            ILIN = candidate;
            return;
        }
    }
}

void SHWLIN(int ILIN) {
    // With automatic drawing off the line is not added to the display set either.
    if (automatic_drawing() == 0) return;
    const int set = get_display_state().display_set;
    if (set != NONE()) {
        int status = 0;
        OPNSET(set, status);
        ADMSET(set, 0, 0, kLineType, ILIN, status);
        CLOSET(set);
    }
    RSCVEW();
    DRWLIN(ILIN);
    ENDDRW();
}

// --- Moving a point -------------------------------------------------------------------------------

namespace {

// A line's new curve while a moved point's lines are rebuilt.
struct Rebuilt {
    int line = NONE();
    int curve = NONE();
    float t1 = 0.0f;
    float t2 = 0.0f;
    int same = 1;
    int kind = 0;
    // Set for kinds 6 and 7 only; the other kinds leave the span at zero and the transformation at
    // NONE.
    Vec span{};
    int transformation = NONE();
};

// The local span of a line of kind 6 or 7 after its point IPNT moved from
// OLD: the difference between the moved end's new and old local
// coordinates, with the angles taken the short way round, added at the end
// or taken off at the start.
Vec moved_span(int kind, int line, int ipnt, std::span<const float> old, const std::array<float, 12>& system,
               const Vec& span) {
    int ips = NONE(), ipe = NONE();
    GEPLIN(line, ips, ipe);
    Vec now{}, before{}, local{};
    // The point's record already holds the new position, which PNTCYL and PNTSPH read; the old one
    // exists only in OLD and is taken to local coordinates here.
    TRFPNT(old, system, 0, 1, local);
    if (kind == 6) {
        PNTCYL(ipnt, system, now);
        CARCYL(local, before);
    } else {
        PNTSPH(ipnt, system, now);
        XYZSPH(local, before);
    }
    // The loop starts at 1 to skip the radius. A cylindrical system has one angle, at index 1, and
    // a spherical one has two, at 1 and 2.
    const std::size_t angles = kind == 6 ? 2 : 3;
    for (std::size_t i = 1; i < angles; ++i) {
        // From 350 to 10 degrees the plain difference is -340, so the new angle becomes 370 and
        // the change is 20.
        if (now[i] - before[i] > 180.0f) before[i] += 360.0f;
        else if (now[i] - before[i] < -180.0f) now[i] += 360.0f;
    }
    Vec k{}, out{};
    VSUBN(now, before, 3, k);
    // Moving the start forward shortens the span: with 90 degrees and a start going from 10 to 30,
    // k is 20 and 70 remain. The same move at the end gives 110.
    if (ipnt == ips) VSUBN(span, k, 3, out);
    else VADDN(span, k, 3, out);
    return out;
}

}  // namespace

// Gives the lines that use IPNT new curves after the point has moved from OLD. It works in two
// passes: the first builds the curves and changes no record, the second stores them. If one curve
// fails, those built are deleted, the result is false and the lines keep their old curves and
// spans. A point without lines gives true.
bool rebuild_lines_through(int IPNT, std::span<const float> OLD) {
    std::vector<Rebuilt> rebuilt;
    int head = NONE();
    GPNTIP(IPNT, kUsers, head);
    bool failed = false;
    int member = NONE();
    if (head != NONE()) GSQNXT(head, member);
    for (; member != NONE() && !failed; GSQNXT(member, member)) {
        Rebuilt r;
        int type = 0;
        GSQDAT(member, r.line, type);
        if (type != kLineType) continue;
        int iw1 = 0, iname = NONE(), iw18 = 0, itype = 0, ips = NONE(), ipe = NONE(), npnt = 0, nel = 0;
        std::array<int, kLineListRoom> items{NONE(), NONE(), NONE(), NONE()};
        int nitems = kLineListRoom;
        GLINDT(r.line, iw1, iname, iw18, r.kind, itype, ips, ipe, items, nitems, npnt, nel);
        std::array<float, 12> system{};
        Vec a{}, b{};
        if (r.kind == 6 || r.kind == 7) {
            Vec span{};
            GLINDR(r.line, span, r.transformation, 0);
            int number = 0;
            GTRNMX(r.transformation, number, system);
            r.span = moved_span(r.kind, r.line, IPNT, OLD, system, span);
            if (r.kind == 6) PNTCYL(ips, system, a);
            else PNTSPH(ips, system, a);
            // The end follows from the start's present local coordinates and the corrected span,
            // whichever end was moved.
            VADDN(a, r.span, 3, b);
        }
        int irep = 0, status = 0;
        LINGEO(r.kind, ips, ipe, items, npnt, irep, r.curve, r.t1, r.t2, r.same, status, a, b, system);
        failed = status != 0 || irep != 5;
        // A failed entry is kept as well, so that a curve that came with an unusable code is
        // deleted with the others.
        rebuilt.push_back(r);
    }
    if (failed) {
        for (Rebuilt& r : rebuilt) {
            if (r.curve != NONE()) BSPDEL(r.curve);
        }
        return false;
    }
    for (const Rebuilt& r : rebuilt) {
        int status = 0;
        if (r.kind == 6 || r.kind == 7) {
            // PLINDR stores B less A, so a zero A stores the span as it is.
            const Vec zero{};
            PLINDR(r.line, zero, r.span, r.transformation, status);
        }
        if (r.same == 0) {
            MSGPUT("STRANGE LINE DETECTED");
            MSGPUT("MAY CAUSE MESH PROBLEMS");
            MSGUSE(0);
        }
        // The old curve's number must be read before PLINGM overwrites it, or the curve could no
        // longer be deleted.
        int old_curve = NONE(), orient = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(r.line, old_curve, orient, t1, t2);
        // Unlike CRELIN, this leaves the end points in place and records a reversed curve as
        // orientation -1.
        PLINGM(r.line, r.curve, r.same == 0 ? -1 : 1, r.t1, r.t2);
        if (old_curve != NONE()) BSPDEL(old_curve);
        SHWLIN(r.line);
    }
    return true;
}

}  // namespace vantel
