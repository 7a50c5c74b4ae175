/*
 * Issues numbered crack and connector messages from a fixed table, deletes a crack with its lines,
 * signs crack surfaces against the crack opening, and runs two menu dialogues. The routines hold
 * no state between calls: they look records up by item number and pass results back through
 * records or reference arguments. Deletion starts at the crack record and works out to its lines,
 * where DELPBS decides from the referrers what may go. Orientation works out every sign before it
 * writes any. A refused or interrupted request comes back in ISTAT or as a message, while a broken
 * internal condition goes to SYSERR.
 */
#include "crack/definitions/crack_helpers.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "crack/definitions/line_divisions.h"
#include "crack/mesher/crack_messages.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/commands/point_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

// These type codes select one kind of referrer in FNDSQM, so they must equal the codes under which
// records register themselves, such as the 130 that NEWCRL gives to ADRPNT for a line.
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kShapeType = 160;
// Points and lines both keep their referrer sequence under this item number, which is why one
// referred_by serves both.
constexpr int kReferrers = 114;

// --- The crack and connector message table --------------------------------------------

struct ConnectorMessage {
    int number;
    std::array<std::string_view, 5> lines;  // unused lines are empty
};

// Messages -126 and -127 share this text, so a change here alters both.
constexpr std::string_view kThreadTooShort[] = {"THE LENGTH OF THE THREADED PART MUST BE AT LEAST",
                                            "THE LENGTH OF THE AXIAL PROJECTION OF THE THREAD",
                                            "MULTIPLYED WITH THREE"};

// The search takes the first match from the top, so entries may stand in any order but a repeated
// number would never be reached. Numbers may have gaps: -120 has no entry and is reported as
// undefined.
constexpr ConnectorMessage kMessages[] = {
    {-111,
     {"DEFINE ONE WAVELENGTH OF THREAD PROFILE", "U IS IN THE THREAD LENGTH DIRECTION, V IN THE",
      "THREAD HEIGHT DIRECTION. FIRST POINT COORDINATES", "(0,0) ARE ALREADY DEFINED. GIVE NEXT POINT.", " "}},
    {-112, {"NUMBER OF ELEMENTS ALONG THREAD LINES."}},
    {-113, {"ALL NECESSARY INFORMATION IS GIVEN.", "GEOMETRY WILL BE CREATED."}},
    {-114,
     {"LENGTH OF CONNECTOR ALONG AXIS MUST BE A MULTIPLE", "OF THE PROJECTED THREAD PROFILE LENGTH. THEREFORE",
      "AN EXTRA TUBE IS ADDED AT CONNECTOR END, IN ORDER", "TO GIVE CONNECTOR CORRECT LENGTH."}},
    {-115,
     {"SINCE ACTUAL PIN/BOX IS THE SHORTER OF THE TWO", "CONNECTOR PARTS, AN EXTRA TUBE IS ADDED AT ",
      "PIN/BOX END IN ORDER TO GIVE PIN/BOX CORRECT", "LENGTH."}},
    {-116,
     {"SINCE ACTUAL PIN/BOX IS THE SHORTER OF THE TWO", "CONNECTOR PARTS, AN EXTRA TUBE IS ADDED AT ",
      "PIN/BOX START IN ORDER TO GIVE PIN/BOX CORRECT", "LENGTH."}},
    {-117, {"GIVE NUMBER OF ELEMENTS ALONG 360 DEGREES", "ROTATION OF THE CIRCUMFERENCIAL LINES.", " "}},
    {-118,
     {"IN ORDER TO GET OPTIMAL MESH ON THE END", "TRIANGULAR BODIES, THE SUM OF ELEMENTS ALONG",
      "FIRST THREAD LINE, THE SPLITLINE, AND THE LAST", "THREAD LINE SHOULD BE AN ODD NUMBER.", " "}},
    {-119,
     {"IN ORDER TO GET OPTIMAL MESH ON THE END", "TRIANGULAR BODIES, THE SUM OF ELEMENTS ALONG",
      "THE TWO FIRST THREAD LINES, THE TOPLINE, AND", "THE TWO LAST THREAD LINES SHOULD BE AN ODD NUMBER.", " "}},
    {-121,
     {"IN ORDER TO GET OPTIMAL MESH ON THE END", "TRIANGULAR BODIES, THE SUM OF ELEMENTS ALONG",
      "THE SIX THREAD LINES SHOULD BE AN ODD NUMBER.", " "}},
    {-122,
     {"THE NUMBER OF ELEMENTS AROUND THE THREAD ", "CROSSECTION IS AN ODD NUMBER. THE NUMBER",
      "OF ELEMENTS MUST BE CHANGED.", " "}},
    {-123, {"FIRST POINT IN A 2-D COORDINATE SYSTEM"}},
    {-124, {"NEXT POINT"}},
    {-125,
     {"IN ORDER TO BE ABLE TO MESH THREAD ENDINGS ", "PROPERLY THE NUMBER OF ELEMENTS GIVEN MUST BE",
      "AT LEAST FOUR TIMES THE NUMBER OF", "INDIVIDUAL THREADS."}},
    {-126, {kThreadTooShort[0], kThreadTooShort[1], kThreadTooShort[2]}},
    {-127, {kThreadTooShort[0], kThreadTooShort[1], kThreadTooShort[2]}},
    {-211, {"AXISYMMETRIC CRACK CAN NOT BE CHANGED", "IT MUST BE DELETED AND A NEW CRACK CREATED."}},
    {-212, {"AXISYMMETRIC CRACK IS ALREADY CREATED FOR THIS", "SUPERELEMENT. DELETE AND CREATE A NEW CRACK."}},
    {-213,
     {"NEW CRACK WILL LIE TOO CLOSE TO EXISTING CRACK.", "SINCE EXISTING CRACK LIE ON SAME CONNECTOR PART",
      "(PIN/BOX), TWO THREAD VALLEYS MUST BE BETWEEN", "THE TWO CRACKS. GIVE A NEW START POINT.",
      "EXISTING CRACK PROPAGATION START POINT :"}},
    {-214,
     {"NEW CRACK WILL LIE TOO CLOSE TO EXISTING CRACK.", "SINCE EXISTING CRACK LIE ON DIFFERENT CONNECTOR ",
      "PART (PIN/BOX), ONE THREAD VALLEY MUST BE BETWEEN", "THE TWO CRACKS. GIVE A NEW START POINT.",
      "EXISTING CRACK PROPAGATION START POINT :"}},
};

const ConnectorMessage* find_message(int number) {
    for (const ConnectorMessage& m : kMessages)
        if (m.number == number) return &m;
    // Null means the number has no entry; any other result points into the constant table and
    // stays valid for the whole run.
    return nullptr;
}

// --- Referrers -------------------------------------------------------------------------

// Whether a record of TYPE is among the referrers of ITEM (its item-114 sequence).
bool referred_by(void (*get)(int, int, int&), int item, int type) {
    // GET supplies the head of the sequence: GIPLIN when ITEM is a line, GPNTIP when it is a
    // point.
    int head = NONE(), member = NONE(), found = 0;
    get(item, kReferrers, head);
    FNDSQM(head, type, NONE(), member, found);
    return found != 0;
}

// --- Orientation -----------------------------------------------------------------------

using Vec = std::array<float, 3>;

float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// Zero counts as negative, so a point lying exactly on a surface gets -1 whichever way the normal
// runs.
int sign_of(float v) { return v > 0.0f ? 1 : -1; }

// FOOT = P projected onto crack surface ISRF; N its shape's normal there.
void foot_and_normal(int isrf, const Vec& p, Vec& foot, Vec& n) {
    foot = p;
    PROSRF(isrf, p, 0.0f, foot);
    int ierr = 0;
    // N is cleared first, so if SRFNRM leaves it untouched the dot product is 0 and sign_of gives
    // -1 instead of a random side.
    n = {0.0f, 0.0f, 0.0f};
    SRFNRM(isrf, foot, n, ierr);
}

// The side of P against surface ISRF: +1 along its normal, -1 otherwise.
int side_of(int isrf, const Vec& p) {
    Vec foot{}, n{};
    foot_and_normal(isrf, p, foot, n);
    // With the foot at (0,0,0), the normal (0,0,1) and P at (0,0,2) the product is 2 and the side
    // +1; P at (0,0,-2) gives -1.
    return sign_of(dot(minus(p, foot), n));
}

void set_sign(int isrf, int sign) {
    int kind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), old = 0;
    // PT510D writes the whole record, so the other words are read first and put back as they were;
    // only the sign changes.
    GT510D(isrf, kind, r1, r2, r3, r4, old);
    PT510D(isrf, kind, r1, r2, r3, r4, sign);
}

}  // namespace

// --- Messages ---------------------------------------------------------------------------

void CCNMSG(int NUMBER) {
    // Numbers from -9999 to -1 go on to the table search; zero is refused along with the positive
    // ones.
    if (NUMBER >= 0 || NUMBER < -9999) {
        MSGPUT("PARAMETER MUST BE NEGATIVE");
        MSGUSE(0);
        return;
    }
    const ConnectorMessage* message = find_message(NUMBER);
    if (message == nullptr) {
        MSGPUT("MESSAGE $$$$$ IS UNDEFINED");
        MSGINT(NUMBER);
        MSGUSE(-1);
        return;
    }
    for (std::string_view line : message->lines) {
        // Only truly empty lines are skipped. An entry holding a single blank passes this test and
        // is put out as a line of its own.
        if (!line.empty()) MSGPUT(line);
    }
    MSGUSE(0);
}

// --- Deleting a crack ---------------------------------------------------------------------

void DLCREC(int ISUP, int& ISTAT) {
    ISTAT = 0;
    int crack = NONE();
    FND500(ISUP, crack);
    int kind = 0;
    float depth = -1.0f;
    std::array<int, 2> opening{NONE(), NONE()}, front{NONE(), NONE()};
    std::array<int, 4> surfaces{NONE(), NONE(), NONE(), NONE()};
    if (crack != NONE()) G500DT(crack, kind, depth, opening, front, surfaces);
    // Written as a negated comparison so that a depth that is not a number is refused along with
    // zero and negative ones.
    if (crack == NONE() || !(depth > 0.0f)) {
        CRCMSG(-1015);
        MSGUSE(0);
        NEWTRY(3);
        return;
    }
    int exists = 0;
    // This look-up has to stay ahead of the first deletion, because its failure return promises
    // that the crack is still whole.
    EXSSEL(ISUP, 1, exists, ISTAT);
    if (ISTAT != 0) return;

    for (const int line : {opening[0], opening[1], front[0], front[1]}) {
        if (line == NONE()) continue;
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        // DELPBS does not touch the curve, so the curve must be found through the line record
        // while that record still exists.
        GLINCV(line, curve, word, t1, t2);
        if (curve != NONE()) BSPDEL(curve);
        DELPBS(line);
    }
    int propagation = NONE();
    G500P1(crack, propagation);
    if (propagation != NONE()) {
        int skind = 0, shape = NONE(), pcurve = NONE(), pline1 = NONE(), pline = NONE(), sign = 0;
        // The propagation line is reached through the surface record, so the line and its curve
        // are dealt with before DEL510 removes that record.
        GT510D(propagation, skind, shape, pcurve, pline1, pline, sign);
        if (pline != NONE()) {
            int curve = NONE(), word = 0;
            float t1 = 0.0f, t2 = 0.0f;
            GLINCV(pline, curve, word, t1, t2);
            if (curve != NONE()) BSPDEL(curve);
            DELPBS(pline);
        }
        DEL510(propagation);
        // Clears the link so that the crack record no longer names the deleted surface when DEL500
        // runs.
        P500P1(crack, NONE());
    }
    DEL500(crack);
}

void DELPBS(int ILIN) {
    if (ILIN == NONE()) return;
    // A line still used by a surface is kept together with both of its end points.
    if (referred_by(GIPLIN, ILIN, kSurfaceType)) return;
    int start = NONE(), end = NONE();
    // The end points are read now because the line record that names them is deleted next.
    GEPLIN(ILIN, start, end);
    int status = 0;
    DLMLIN(ILIN, 1, status);
    if (status != 0) SYSERR("DELPBS");
    for (const int point : {start, end}) {
        if (point == NONE()) continue;
        // Tested after the line is deleted; before that, the line itself would count as a user of
        // its own end points and keep them.
        if (referred_by(GPNTIP, point, kLineType) || referred_by(GPNTIP, point, kShapeType)) continue;
        DLMPNT(point, 1, status);
        if (status != 0) SYSERR("DELPBS");
        // On a closed line both ends are the same point, which must not be deleted a second time.
        if (end == start) break;
    }
}

// --- Shapes, connector walls, line divisions --------------------------------------------

void GSHPFL(int ISHP, int& KIND) {
    int name = NONE();
    std::array<int, 3> points{};
    std::array<int, 10> integers{};
    std::array<float, 10> reals{};
    GSHPP(ISHP, name, KIND, points, integers, reals);
}

void GCOTHI(int ICON, int IOPT, float H, float& THICK) {
    if (ICON == NONE()) SYSERR("GCOTHI");
    std::string code(1, ' ');
    int part = 0, transformation = NONE();
    std::array<int, 2> shapes{};
    float z5 = 0.0f, z6 = 0.0f, r7 = 0.0f, r8 = 0.0f, r9 = 0.0f, r10 = 0.0f;
    GCNDAT(ICON, code, part, z5, z6, r7, r8, r9, r10, transformation, shapes);
    if (IOPT != 0) {
        // The absolute values make the order of the two wall radii irrelevant. With 100 and 120 at
        // the start, 100 and 110 at the end, the walls are 20 and 10 and THICK is 10.
        THICK = std::fmin(std::fabs(r8 - r7), std::fabs(r10 - r9));
        return;
    }
    const float length = z6 - z5;
    // A part of zero length has no slope to follow, so the wall at its start is used.
    const float f = length != 0.0f ? H / length : 0.0f;
    // Both sides of the wall are interpolated linearly between the ends. With the radii 100, 120
    // and 100, 110, a length of 200 and H of 50, f is 0.25 and THICK is 117.5 - 100 = 17.5. H is
    // not limited to the part, so a value outside it extrapolates.
    THICK = std::fabs((r8 + (r10 - r8) * f) - (r7 + (r9 - r7) * f));
}

void PCRLMP(int ILIN, int N) { PLINMP(ILIN, N, 0, 0.0f, NONE(), 0); }

// --- Orientation of the crack surfaces ----------------------------------------------------

void CRSORI(std::span<const int> ISRF, std::span<const float> E1, std::span<const float> E2, int& ISTAT) {
    // The first top and first bottom surfaces are used without a test for NONE and must exist;
    // only the second pair may be missing. ISRF needs four entries, E1 and E2 three each.
    ISTAT = 0;
    const std::array<Vec, 2> ends{Vec{E1[0], E1[1], E1[2]}, Vec{E2[0], E2[1], E2[2]}};
    std::array<int, 4> signs{1, 1, 1, 1};
    bool agree = true;
    // The ends seen from the first bottom surface, and the feet on it seen from the first top surface.
    std::array<Vec, 2> bottom_feet{};
    std::array<int, 2> a{}, b{};
    for (std::size_t i = 0; i < 2; ++i) {
        Vec n{};
        foot_and_normal(ISRF[1], ends[i], bottom_feet[i], n);
        a[i] = sign_of(dot(minus(ends[i], bottom_feet[i]), n));
        b[i] = side_of(ISRF[0], bottom_feet[i]);
    }
    // Different signs at the two ends mean that the opening line passes from one side of a surface
    // to the other, so no single sign would hold along it.
    agree = a[0] == a[1] && b[0] == b[1];
    // Each sign turns its normal towards the other surface of the pair. With both normals (0,0,1),
    // the end point at z = 0 on the top and its foot at z = -5 on the bottom, the bottom sign is
    // +1 (towards the end point) and the top sign is -1 (towards the foot).
    signs[0] = b[0];
    signs[1] = a[0];
    // The second pair repeats the pattern, the top judged from the bottom feet and the bottom from
    // the end points; both are skipped once a disagreement is known.
    if (agree && ISRF[2] != NONE()) {
        const int s0 = side_of(ISRF[2], bottom_feet[0]), s1 = side_of(ISRF[2], bottom_feet[1]);
        agree = s0 == s1;
        signs[2] = s0;
    }
    if (agree && ISRF[3] != NONE()) {
        const int s0 = side_of(ISRF[3], ends[0]), s1 = side_of(ISRF[3], ends[1]);
        agree = s0 == s1;
        signs[3] = s0;
    }
    if (!agree) {
        MSGPUT("THE CRACK OPENING CROSSES AND INTERSECTION OF THE SHAPES.");
        MSGPUT("IT MUST BE REDEFINED");
        MSGUSE(1);
        ISTAT = -1;
        return;
    }
    // Records are first written here, after all surfaces have agreed, so a refused opening leaves
    // every old sign in place.
    for (std::size_t k = 0; k < 4; ++k)
        if (ISRF[k] != NONE()) set_sign(ISRF[k], signs[k]);
}

// --- Dialogues ----------------------------------------------------------------------------

void CRRATI(float& RATIO, int& METHOD, int& ISTAT) {
    ISTAT = 0;
    // The answer goes into a copy, so METHOD keeps the caller's value if either question is
    // interrupted.
    int code = METHOD;
    MENSEL(code, -143, -1448, METHOD);
    if (CMDABT() != 0) {
        ISTAT = -1;
        return;
    }
    // Equal spacing fixes the ratio at 1.0, so the second question is not asked.
    if (code == 1) {
        METHOD = code;
        RATIO = 1.0f;
        return;
    }
    for (;;) {
        float value = RATIO;
        ASKREA(value, RATIO, -1449);
        if (CMDABT() != 0) {
            ISTAT = -1;
            return;
        }
        // Both results are stored together, and only for a positive ratio; zero or less is
        // reported and asked again.
        if (value > 0.0f) {
            METHOD = code;
            RATIO = value;
            return;
        }
        CRCMSG(-1049);
        MSGUSE(0);
        NEWTRY(1);
    }
}

void CRPERT(int& NODES, int& IDIR, int& ISTAT) {
    ISTAT = 0;
    for (;;) {
        // Set afresh in each round, so the preset choice is always the one that ends the dialogue.
        int code = 3;
        MENSEL(code, -124, -1417, -1);
        if (CMDABT() != 0) {
            ISTAT = -1;
            return;
        }
        if (code == 1) {
            // The current value is turned into a menu choice and back again, so accepting the
            // preset changes nothing: NODES 0 offers 2, and 2 stores 0.
            int which = NODES == -1 ? 1 : 2;
            MENSEL(which, -125, -1418, which);
            if (CMDABT() != 0) {
                ISTAT = -1;
                return;
            }
            NODES = which == 1 ? -1 : 0;
        } else if (code == 2) {
            // Any IDIR other than 1 is offered as choice 2, which stores -3.
            int which = IDIR == 1 ? 1 : 2;
            MENSEL(which, -126, -1419, which);
            if (CMDABT() != 0) {
                ISTAT = -1;
                return;
            }
            IDIR = which == 1 ? 1 : -3;
        } else {
            return;
        }
    }
}

}  // namespace vantel
