/*
 * Walks, reads and rewrites the stored records of bodies, surfaces, lines, points, shapes and
 * springs by word number. A fixed-word reader brings the record within reach once and then copies
 * its words out one after another. The routines by item code first turn the code into a word
 * number, so a rejected code stops the run before any word is touched. NEWSDM makes a record and
 * fills all its words, which PSDMFD and PIPSDM can later change. Nothing is kept between calls, so
 * a walk's position lives in the caller's reference.
 */
#include "geometry/kernel/geometry_accessors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// The record of TYPE after PREV in storage order (PREV 1: the first).
int next_record(int type, int prev) { return GPTNXT(type, prev); }

// The word of CODE when CODES accepts it: the word the get routines of TYPE
// read for it. Any other code is the illegal-code stop naming ROUTINE.
int accepted_word(int type, std::span<const int> codes, int code, std::string_view routine) {
    // The list decides which codes a routine takes, and item_code_word decides where the value
    // lies. Code 138 is in the surface list but not in the line list, so PSURIP takes it and
    // PIPLIN stops.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) illegal_value("LIP", code, routine);
    return item_code_word(type, code);
}

// The order within these three lists carries no meaning, since they are only searched for
// membership.
constexpr std::array<int, 12> kLinePutCodes{2, 3, 7, 8, 10, 137, 113, 100, 114, 135, 136, 115};
constexpr std::array<int, 12> kSurfacePutCodes{137, 3, 7, 138, 8, 102, 113, 100, 114, 135, 136, 115};
constexpr std::array<int, 7> kBodyPutCodes{137, 3, 7, 113, 100, 114, 115};

// The word of a shape's or spring's item code; the illegal-code stop otherwise.
int shape_word(int code, std::string_view routine) {
    // No return follows illegal_value, so this function relies on that call never coming back.
    if (code == 115) return kShapeName;
    if (code == 114) return kShapeUsers;
    illegal_value("LIP", code, routine);
}

int spring_word(int code, std::string_view routine) {
    switch (code) {
    case 7: return kSpringMaterial;
    case 3: return kSpringTransformation;
    case 137: return kSpringProperties;
    default: illegal_value("LIP", code, routine);
    }
}

}  // namespace

// --- Iterators ---------------------------------------------------------------------------------

void FSTBOD(int& IREF) { IREF = next_record(kBodyType, 1); }
// A walk starts with the FST routine and passes each result back to the NXT routine until it gives
// NONE. IPREV is taken by value, so the same variable may serve as both arguments.
void NXTBOD(int IPREV, int& IREF) { IREF = next_record(kBodyType, IPREV); }
void FSTSUR(int& IREF) { IREF = next_record(kSurfaceType, 1); }
void NXTSUR(int IPREV, int& IREF) { IREF = next_record(kSurfaceType, IPREV); }
void FSTLIN(int& IREF) { IREF = next_record(kLineType, 1); }
void NXTLIN(int IPREV, int& IREF) { IREF = next_record(kLineType, IPREV); }
void FSTPNT(int& IREF) { IREF = next_record(kPointType, 1); }
void NXTPNT(int IPREV, int& IREF) { IREF = next_record(kPointType, IPREV); }
void FSTSDM(int& IREF) { IREF = next_record(kSpringType, 1); }
void NXTSDM(int IPREV, int& IREF) { IREF = next_record(kSpringType, IPREV); }

// --- Readers of fixed words ----------------------------------------------------------------------

void GLINDT(int IP, int& IW1, int& INAME, int& IW18, int& KIND, int& IW3, int& IPS, int& IPE,
            std::span<int> IREFS, int& NREFS, int& IW10, int& NEL) {
    // NREFS must be set before the call, because it is read as the room available and then
    // overwritten. IREFS may be shorter than NREFS says; the smaller of the two limits the copy.
    const Record r = bring(kLineType, IP, 0);
    GEI4VA(r.a, kLineWord1, r.len, IW1);
    GEI4VA(r.a, kLineName, r.len, INAME);
    GEINVA(r.a, kLineWord18, r.len, IW18);
    GEINVA(r.a, kLineKind, r.len, KIND);
    GEINVA(r.a, kLineWord3, r.len, IW3);
    GEI4VA(r.a, kLineStart, r.len, IPS);
    GEI4VA(r.a, kLineEnd, r.len, IPE);
    int count = 0;
    GEINVA(r.a, kLineReferenceCount, r.len, count);
    // The count is checked against the record before anything is copied: a
    // line whose array would pass its end is a damaged model file.
    if (count < 0 || (r.len >= 0 && count > r.len - kLineReferences)) {
        SPGMSG(-8);
        MSGTXT("NREFS");
        // The two numbers printed are the length the record would need for its count and the
        // length it has.
        MSGINT(kLineReferences + count);
        MSGINT(r.len);
        SYSERR("GLINDT");
    }
    // With room for 3 and a count of 5, three references are copied and NREFS comes back as 3, so
    // a full array may mean that more exist. A negative NREFS on entry counts as no room.
    const int room = std::min(NREFS, static_cast<int>(IREFS.size()));
    NREFS = std::max(0, std::min(room, count));
    if (NREFS > 0) GEI4AR(r.a, kLineReferences, r.len, IREFS, NREFS);
    GEINVA(r.a, kLineNodeCount, r.len, IW10);
    // GDVLIN also returns these three values, but GLINDT passes on just the number of elements.
    int idist = 0;
    int ipdist = 0;
    float fact = 0.0f;
    GDVLIN(IP, NEL, idist, fact, ipdist);
}

void GSURDT(int IP, int& IW1, int& INAME, int& IW10, int& NLIN, int& IW3, int& IPLINS, int& IPROJ) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    GEI4VA(r.a, kSurfaceWord1, r.len, IW1);
    GEI4VA(r.a, kSurfaceName, r.len, INAME);
    GEINVA(r.a, kSurfaceWord10, r.len, IW10);
    GEINVA(r.a, kSurfaceLineCount, r.len, NLIN);
    GEINVA(r.a, kSurfaceWord3, r.len, IW3);
    GEI4VA(r.a, kSurfaceLines, r.len, IPLINS);
    GEI4VA(r.a, kSurfaceProjection, r.len, IPROJ);
}

// Both words are read whatever kind of thickness the surface has, so the caller must look at ITHK
// to know whether THICK applies.
void GSURTK(int IP, float& THICK, int& ITHK) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    GEREVA(r.a, kSurfaceThickness, r.len, THICK);
    GEI4VA(r.a, kSurfaceThicknessRecord, r.len, ITHK);
}

void GSURMS(int IP, int& NLIN, int& IW3) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    GEINVA(r.a, kSurfaceLineCount, r.len, NLIN);
    GEINVA(r.a, kSurfaceWord3, r.len, IW3);
}

void GLINET(int IP, int& IW2, int& ITYPE) {
    const Record r = bring(kLineType, IP, kLineBound);
    GEINVA(r.a, kLineKind, r.len, IW2);
    GEINVA(r.a, kLineWord3, r.len, ITYPE);
}

void GPNTMS(int IP, std::span<float> RMASS, int& IFLAG) {
    const Record r = bring(kPointType, IP, kPointBound);
    // The flag has to be read first because it decides whether the masses are read. RMASS needs
    // room for six reals when it is 1, and otherwise keeps the caller's earlier values.
    GEINVA(r.a, kPointMassFlag, r.len, IFLAG);
    if (IFLAG == 1) GEREAR(r.a, kPointMass, r.len, RMASS, 6);
}

void GSDMDT(int IP, int& IW1, int& INAME, int& KIND, int& IP1, int& IP2) {
    const Record r = bring(kSpringType, IP, 0);
    GEI4VA(r.a, kSpringWord1, r.len, IW1);
    GEI4VA(r.a, kSpringName, r.len, INAME);
    GEINVA(r.a, kSpringKind, r.len, KIND);
    GEI4VA(r.a, kSpringStart, r.len, IP1);
    GEI4VA(r.a, kSpringEnd, r.len, IP2);
}

// Writes the same five words GSDMDT reads, so a caller can read them, change one and put all five
// back. Material, chains, transformation and properties stay as they were, and no point record is
// updated here for a changed end.
void PSDMFD(int SDM, int IW1, int INAME, int KIND, int IP1, int IP2) {
    const Record r = bring(kSpringType, SDM, 0);
    PUI4VA(r.a, kSpringWord1, r.len, IW1);
    PUI4VA(r.a, kSpringName, r.len, INAME);
    PUINVA(r.a, kSpringKind, r.len, KIND);
    PUI4VA(r.a, kSpringStart, r.len, IP1);
    PUI4VA(r.a, kSpringEnd, r.len, IP2);
}

// --- Put and get by item code ----------------------------------------------------------------------

void PIPLIN(int IP, int ICODE, int IVAL) {
    put_word(kLineType, IP, 0, accepted_word(kLineType, kLinePutCodes, ICODE, "PIPLIN"), IVAL);
}

void PSURIP(int IP, int ICODE, int IVAL) {
    put_word(kSurfaceType, IP, kSurfaceBound, accepted_word(kSurfaceType, kSurfacePutCodes, ICODE, "PSURIP"),
             IVAL);
}

// METHOD is stored as given, without a check against the known methods, so the caller must pass a
// valid one.
void PSURMM(int ISUR, int METHOD) { put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceMeshMethod, METHOD); }

void PBODIP(int IP, int ICODE, int IVAL) {
    put_word(kBodyType, IP, 0, accepted_word(kBodyType, kBodyPutCodes, ICODE, "PBODIP"), IVAL);
}

// An unaccepted code is reported under the name PPNTIP, not PPNTIW, because the check happens in
// the routine called.
void PPNTIW(int IP, int ICODE, int IVAL) { PPNTIP(IP, ICODE, IVAL); }

// Get and put share shape_word, so a code reads back from the word it was written to; the name
// passed along only serves the error stop.
void GSHPIP(int IP, int ICODE, int& IVAL) { IVAL = get_word(kShapeType, IP, kShapeBound, shape_word(ICODE, "GSHPIP")); }

void PSHPIP(int IP, int ICODE, int IVAL) { put_word(kShapeType, IP, kShapeBound, shape_word(ICODE, "PSHPIP"), IVAL); }

void GIPSDM(int IP, int ICODE, int& IVAL) { IVAL = get_word(kSpringType, IP, spring_word(ICODE, "GIPSDM")); }

void PIPSDM(int IP, int ICODE, int IVAL) { put_word(kSpringType, IP, spring_word(ICODE, "PIPSDM"), IVAL); }

// --- Springs, dampers and masses, and meshes of points ---------------------------------------------

void NEWSDM(int IW1, int INAME, int KIND, int IP1, int IP2, int& IREF, int& IERR) {
    IERR = 0;
    IREF = NEWDAT(kSpringType, kSpringLength, IERR);
    // CHKPGE gets the status before it is tested here, so the branch below handles a failure that
    // CHKPGE let return, such as a full directory. IREF is then NONE and no word is written.
    CHKPGE(IERR, "NEWSDM");
    if (IERR != 0) {
        IREF = NONE();
        return;
    }
    const Record r = bring(kSpringType, IREF, 0);
    PUI4VA(r.a, kSpringWord1, r.len, IW1);
    PUI4VA(r.a, kSpringName, r.len, INAME);
    PUINVA(r.a, kSpringKind, r.len, KIND);
    PUI4VA(r.a, kSpringStart, r.len, IP1);
    PUI4VA(r.a, kSpringEnd, r.len, IP2);
    // These five references and the five words above make up the whole 10-word record. A reader of
    // a new record therefore finds NONE for what has not been assigned yet, instead of whatever
    // the storage held.
    for (const int word : {kSpringMaterial, kSpringNodeChain, kSpringMeshChain, kSpringTransformation,
                           kSpringProperties}) {
        PUI4VA(r.a, word, r.len, NONE());
    }
}

void PNPMSH(int IP) { DNPPNT(IP, 1); }

}  // namespace vantel
