// Stand-ins for the property services of the SET sub-commands on geometry and mesh.
#include "properties/set_geometry_services_standins.h"

#include "frame/referrer_sequences.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Writes the plane state of a surface, reads two words of a body and withdraws an item from the
// user sequence of a property record. The release picks a pair of accessors by record type, so one
// routine serves five types.
constexpr int kUsers = 114;
constexpr int kTransformation = 3;

}  // namespace

// --- Surfaces and bodies ----------------------------------------------------------------------

void PSSSUR(int ISUR, int IVAL) {
    if (IVAL < 0 || IVAL > 1) illegal_value("ISTRA", IVAL, "PSSSUR");
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfacePlaneState, IVAL);
}

void GBODNS(int IBOD, int& IVAL2, int& IVAL3) {
    IVAL2 = get_word(kBodyType, IBOD, kBodyWord2);
    IVAL3 = get_word(kBodyType, IBOD, kBodyWord3);
}

// --- References to property records -----------------------------------------------------------

void FREPRP(int& IREF, int ITYPE, int IITEM, int IKIND) {
    if (IREF == NONE()) return;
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
    // The sequence can be empty after the removal, so whatever REMSEQ leaves is stored back, NONE
    // included.
    if (users != NONE()) {
        REMSEQ(users, IITEM, IKIND);
        put(IREF, kUsers, users);
    }
    // Types 30, 40, 50 and 70 outlive their last user; a type 250 record without users goes on to
    // deletion.
    if (ITYPE != 250 || users != NONE()) return;
    // The record is itself a user of its transformation and must leave that sequence before
    // DELICO, or the sequence would name a deleted record.
    int transformation = NONE();
    GICOIP(IREF, kTransformation, transformation);
    if (transformation != NONE()) {
        int their_users = NONE();
        GTRNIP(transformation, kUsers, their_users);
        REMSEQ(their_users, IREF, 250);
        PTRNIP(transformation, kUsers, their_users);
    }
    DELICO(IREF);
    IREF = NONE();
}

}  // namespace vantel
