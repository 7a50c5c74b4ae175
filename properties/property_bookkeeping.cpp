// Property record bookkeeping: property chains, shared-record users, body
// and surface fields, the unit normal of two vectors and set additions.
#include "properties/property_bookkeeping.h"

#include <array>

#include "frame/property_records.h"
#include "frame/record_layouts.h"
#include "frame/referrer_sequences.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Edits the links between model items and property records. A property chain is a one-way list
// whose head is item 137 of a point, line, surface or body, so a caller that deletes from it must
// store the returned head back in the item. Shared records work the other way round: they keep a
// sequence of their users in item 114, and a user is taken out of it when it drops its reference.
// The remaining routines are small helpers for surface and body words, vectors and sets.
constexpr int kPropertyType = 270;
constexpr int kUsers = 114;
constexpr int kTransformation = 3;
constexpr int kChain = 137;

// Word K of property record P.
int property_word(int p, int k) {
    // The record is located anew on each call, so no buffer address is carried over a deletion or
    // another database call.
    int a = 0, len = 0, v = 0;
    BUFDAT(kPropertyType, p, a, len);
    GEINVA(a, k, len, v);
    return v;
}

void set_property_link(int p, int link) {
    int a = 0, len = 0;
    BUFDAT(kPropertyType, p, a, len);
    PUI4VA(a, property_record_layout().link, len, link);
}

}  // namespace

// --- Property chains ---------------------------------------------------------------------------

void DELGPR(int& IHEAD, int ICODE) {
    if (IHEAD == NONE()) return;
    const PropertyRecordLayout& l = property_record_layout();
    if (ICODE == -1) {
        for (int p = IHEAD; p != NONE();) {
            // The link is read before DELDAT, because the record that holds it is gone afterwards.
            const int link = property_word(p, l.link);
            DELDAT(kPropertyType, p);
            p = link;
        }
        IHEAD = NONE();
        return;
    }
    // previous trails p by one record, since the links run one way and closing the gap needs the
    // record in front. In a chain A, B, C with B matching, A gets C as its link; with A matching,
    // IHEAD becomes B. A code that is not in the chain changes nothing.
    for (int previous = NONE(), p = IHEAD; p != NONE(); previous = p, p = property_word(p, l.link)) {
        if (property_word(p, l.code) != ICODE) continue;
        const int link = property_word(p, l.link);
        DELDAT(kPropertyType, p);
        if (previous == NONE()) IHEAD = link;
        else set_property_link(previous, link);
        return;
    }
}

int property_chain(int ITEM, int ITYPE) {
    int head = NONE();
    switch (ITYPE) {
    case kPointType: GPNTIP(ITEM, kChain, head); break;
    case kLineType: GIPLIN(ITEM, kChain, head); break;
    case kSurfaceType: GSURIP(ITEM, kChain, head); break;
    case kBodyType: GBODIP(ITEM, kChain, head); break;
    default: illegal_value("ITYPE", ITYPE, "property_chain");
    }
    return head;
}

void set_property_chain(int ITEM, int ITYPE, int IHEAD) {
    switch (ITYPE) {
    case kPointType: PPNTIW(ITEM, kChain, IHEAD); break;
    case kLineType: PIPLIN(ITEM, kChain, IHEAD); break;
    case kSurfaceType: PSURIP(ITEM, kChain, IHEAD); break;
    case kBodyType: PBODIP(ITEM, kChain, IHEAD); break;
    default: illegal_value("ITYPE", ITYPE, "set_property_chain");
    }
}

void add_property_record(int ITEM, int ITYPE, int ICODE, std::span<const float> RVALS, int NR,
                         std::span<const int> IVALS, int NI, int& IERR) {
    int record = NONE();
    // NEWGPR gets the old head for the new record to link to. The item takes the new head only
    // after success, so a failure leaves its chain as it was.
    NEWGPR(ICODE, RVALS, NR, IVALS, NI, property_chain(ITEM, ITYPE), record, IERR);
    if (IERR == 0 && record != NONE()) set_property_chain(ITEM, ITYPE, record);
}

// --- References to property records -----------------------------------------------------------

void FREPRP(int& IREF, int ITYPE, int IITEM, int IKIND) {
    if (IREF == NONE()) return;
    // Both accessors are chosen together, so the users are written back to the kind of record they
    // were read from. The default branch relies on SYSERR not returning, since get would still be
    // null.
    void (*get)(int, int, int&) = nullptr;
    void (*put)(int, int, int) = nullptr;
    switch (ITYPE) {
    case 30: get = GSCTIP; put = PSCTIP; break;
    case 40: get = GMATIP; put = PMATIP; break;
    case 50: get = GBNDIP; put = PBNDIP; break;
    case 70: get = GTRNIP; put = PTRNIP; break;
    case 250: get = GICOIP; put = PICOIP; break;
    default:
        MSGPUT("ILLEGAL RECORD TYPE $$$$$$$$");
        MSGINT(ITYPE);
        SYSERR("FREPRP");
    }
    int users = NONE();
    get(IREF, kUsers, users);
    if (users != NONE()) {
        // The head is written back because removing the last user can turn it into NONE, which is
        // what the test for deletion below looks at.
        REMSEQ(users, IITEM, IKIND);
        put(IREF, kUsers, users);
    }
    if (ITYPE != 250 || users != NONE()) return;
    int transformation = NONE();
    GICOIP(IREF, kTransformation, transformation);
    // The transformation must forget the initial condition before DELICO, or its users would still
    // name a deleted record.
    if (transformation != NONE()) {
        int their_users = NONE();
        GTRNIP(transformation, kUsers, their_users);
        REMSEQ(their_users, IREF, 250);
        PTRNIP(transformation, kUsers, their_users);
    }
    DELICO(IREF);
    IREF = NONE();
}

// --- Surfaces and bodies ----------------------------------------------------------------------

void PSSSUR(int ISUR, int IVAL) {
    if (IVAL < 0 || IVAL > 1) illegal_value("ISTRA", IVAL, "PSSSUR");
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfacePlaneState, IVAL);
}

void GBODNS(int IBOD, int& IVAL2, int& IVAL3) {
    IVAL2 = get_word(kBodyType, IBOD, kBodyWord2);
    IVAL3 = get_word(kBodyType, IBOD, kBodyWord3);
}

// --- Vectors and sets --------------------------------------------------------------------------

void UNTCRS(std::span<const float> A, std::span<const float> B, float TOL, std::span<float> N, int& IOK) {
    IOK = 0;
    // Written as "not greater than" so that a NaN length is turned away along with a zero one.
    if (!(VLENGN(3, A) > 0.0f) || !(VLENGN(3, B) > 0.0f)) return;
    std::array<float, 3> ua{}, ub{}, c{};
    VUNITN(A, 3, ua);
    VUNITN(B, 3, ub);
    VCROSS(ua, ub, c);
    // The length of c is the sine of the angle between A and B, so TOL limits the angle whatever
    // their lengths. (2,0,0) and (0,3,0) give c = (0,0,1) of length 1; parallel vectors give 0 and
    // fail a positive TOL.
    if (VLENGN(3, c) >= TOL) {
        VUNITN(c, 3, N);
        IOK = 1;
    } else {
        VCOPYN(std::span<const float>(c), 3, N);
    }
}

void SETADD(int ISET, int ITYPE, int ISEL, std::span<const int> ITEMS, int N) {
    for (int k = 0; k < N; ++k) {
        int status = 0;
        ADMSET(ISET, 0, ISEL, ITYPE, ITEMS[static_cast<std::size_t>(k)], status);
    }
}

}  // namespace vantel
