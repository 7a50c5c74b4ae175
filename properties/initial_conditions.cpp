// PROPERTY INITIAL-DISPLACEMENT and INITIAL-VELOCITY, the references of the
// geometry items to their shared initial-condition record, and the
// initial-condition values of the finite-element nodes.
#include "properties/initial_conditions.h"

#include <array>
#include <cstddef>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "properties/property_bookkeeping.h"
#include "properties/transfer/initial_condition_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kInitialConditionType = 250;
constexpr int kPointsLinesSurfacesBodies = 15;  // selection kinds mask

constexpr int kDofs = 6;
constexpr int kBoundaryItem = 2;  // node item: the boundary record
constexpr int kTransformationItem = 3;
constexpr int kNoDof = -1;        // boundary code of a degree of freedom the node does not have
constexpr int kDelete = 5;

// The members of record type TYPE of closed set ISET, in the set's order.
std::vector<int> members_of(int iset, int type) {
    std::vector<int> found;
    int status = 0;
    OPNSET(iset, status);
    // A set that cannot be opened gives an empty list, so the caller's loop does nothing.
    if (status != 0) return found;
    RWDSET(iset, type);
    int aux = 0, sel = 0, t = 0, member = NONE();
    for (NXMSET(iset, aux, sel, t, member); member != NONE(); NXMSET(iset, aux, sel, t, member)) {
        if (t == type) found.push_back(member);
    }
    // The set is closed before the caller sees the members, so records are changed and deleted
    // only after the walk has ended.
    CLOSET(iset);
    return found;
}

// Item ICODE of ITEM (record type TYPE) := IREC, the item leaving the users
// of the record it had and joining those of IREC. An item given the record
// it already has stays among its users as it is: dropping it first could
// leave the record without users for a moment, and so delete it.
void refer_to(int type, int item, int irec, int icode) {
    // The old reference is read before it is overwritten, because FREPRP needs it to take the item
    // off the users of the right record.
    int old = NONE();
    switch (type) {
    case kPointType: GPNTIP(item, icode, old); PPNTIW(item, icode, irec); break;
    case kLineType: GIPLIN(item, icode, old); PIPLIN(item, icode, irec); break;
    case kSurfaceType: GSURIP(item, icode, old); PSURIP(item, icode, irec); break;
    default: GBODIP(item, icode, old); PBODIL(item, icode, irec); break;
    }
    if (old == irec) return;
    FREPRP(old, kInitialConditionType, item, type);
    ICOREF(irec, item, type);
}

// The six values of the command, each under the same prompt with default 0;
// false on an interrupt.
bool six_values(int kind, std::array<float, kDofs>& values) {
    const int prompt = kind == 1 ? -1115 : -1116;  // "Initial displacement", "Initial velocity"
    for (float& v : values) {
        ASKREA(v, 0.0F, prompt);
        // Checked after each answer; on an interrupt the caller drops the values read so far,
        // since no record exists yet.
        if (CMDABT() != 0) return false;
    }
    return true;
}

}  // namespace

// --- The command -------------------------------------------------------------------------------

void PRPICO(int& MODE, int KIND) {
    if (MODE != 1 && MODE != 2 && MODE != kDelete) {
        MSGPUT("ILLEGAL MODE $$$$$$$$");
        MSGINT(MODE);
        SYSERR("PRPICO");
    }
    int set = NONE();
    PF3GEO(kPointsLinesSurfacesBodies, 0, 1, set, 0);
    if (CMDABT() != 0 || set == NONE()) {
        // The selection can leave a set behind even when interrupted. From here on each return
        // deletes it.
        if (set != NONE()) DMDEL(set);
        return;
    }
    if (KIND != 1 && KIND != 2) {
        DMDEL(set);
        return;
    }
    const int icode = KIND == 1 ? 135 : 136;

    // Stays NONE in mode 5, and the ICO routines take NONE as removal, so the loops below serve
    // both giving and deleting.
    int record = NONE();
    if (MODE != kDelete) {
        std::array<float, kDofs> values{};
        if (!six_values(KIND, values)) {
            DMDEL(set);
            return;
        }
        int status = 0;
        NEWICO(0, KIND, values, record, status);
        if (status != 0 || record == NONE()) {
            DMDEL(set);
            return;
        }
        WRILOG();
        SKPINP();
        int transformation = NONE();
        ASKCHN(transformation);
        if (CMDABT() != 0) {
            // The record stays, used by no item.
            DMDEL(set);
            return;
        }
        // The transformation goes into the record before any item refers to it, because ICOPNT and
        // the others start the transfer to the mesh as soon as the reference is set.
        PICOIP(record, kTransformationItem, transformation);
        CNTTRN(transformation, record, kInitialConditionType);
    }

    // An item can be reached twice, for example a selected line that also bounds a selected
    // surface. The second visit finds the reference already equal and leaves the users alone.
    for (const int point : members_of(set, kPointType)) ICOPNT(point, record, icode);
    for (const int line : members_of(set, kLineType)) ICOLIN(line, record, icode);
    for (const int surface : members_of(set, kSurfaceType)) ICOSUR(surface, record, icode);
    for (const int body : members_of(set, kBodyType)) ICOBOD(body, record, icode);
    DMDEL(set);
    // An interrupt noticed here does not undo the references already set; it only skips the
    // closing WRILOG.
    if (CMDABT() != 0) return;
    WRILOG();
}

// --- References on geometry items ---------------------------------------------------------------

void ICOPNT(int IPNT, int IREC, int ICODE) {
    refer_to(kPointType, IPNT, IREC, ICODE);
    if (IREC == NONE()) {
        RNAPNT(IPNT, ICODE);
    } else {
        XICPNT(IPNT);
    }
}

// Giving a record runs from the line down to its points, while removal clears the line's own mesh
// last, after its points. ICOSUR and ICOBOD keep the same order.
void ICOLIN(int ILIN, int IREC, int ICODE) {
    refer_to(kLineType, ILIN, IREC, ICODE);
    if (IREC != NONE()) XICLIN(ILIN);
    int w1 = 0, name = NONE(), w18 = 0, kind = 0, w3 = 0, start = NONE(), end = NONE(), w10 = 0, nel = 0;
    std::array<int, 1> refs{NONE()};
    int nrefs = static_cast<int>(refs.size());
    GLINDT(ILIN, w1, name, w18, kind, w3, start, end, refs, nrefs, w10, nel);
    // A line of this kind keeps its points in an array, with w10 as the count; other kinds pass
    // the reference on to their start and end points only.
    if (kind == geometry_words::kNodeLineKind) {
        const std::vector<int> points = nrefs >= 1 ? geometry_words::array_items(refs[0], w10) : std::vector<int>{};
        for (const int point : points) {
            if (point != NONE()) ICOPNT(point, IREC, ICODE);
        }
    } else {
        if (start != NONE()) ICOPNT(start, IREC, ICODE);
        if (end != NONE()) ICOPNT(end, IREC, ICODE);
    }
    if (IREC == NONE()) RNALIN(ILIN, ICODE);
}

// Neighbouring lines share corners, so points are visited repeatedly: four ordinary lines make 4 x
// 2 = 8 ICOPNT calls for 4 corners. Only the first visit to a corner changes the users.
void ICOSUR(int ISUR, int IREC, int ICODE) {
    refer_to(kSurfaceType, ISUR, IREC, ICODE);
    if (IREC != NONE()) XICSUR(ISUR);
    int lines = NONE(), ib2 = NONE(), ib1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(ISUR, lines, ib2, ib1, proj, nb, nlin);
    for (const int line : geometry_words::array_items(lines, nlin)) {
        if (line != NONE()) ICOLIN(line, IREC, ICODE);
    }
    if (IREC == NONE()) RNASUR(ISUR, ICODE);
}

void ICOBOD(int IBOD, int IREC, int ICODE) {
    refer_to(kBodyType, IBOD, IREC, ICODE);
    if (IREC != NONE()) XICBOD(IBOD);
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), nsurf = 0;
    GBODSF(IBOD, name, w6, w2, w3, surfaces, nsurf);
    // Empty entries are skipped. An edge shared by two surfaces passes through ICOLIN twice, which
    // refer_to tolerates.
    for (const int surface : geometry_words::array_items(surfaces, nsurf)) {
        if (surface != NONE()) ICOSUR(surface, IREC, ICODE);
    }
    if (IREC == NONE()) RNABOD(IBOD, ICODE);
}

// Hands over this record type's item getter and setter, through which the shared routine reaches
// the user sequence.
void ICOREF(int IREC, int IITEM, int ITYPE) { add_referrer(IREC, IITEM, ITYPE, GICOIP, PICOIP); }

// --- Node values ------------------------------------------------------------------------------

void NODBCV(int NODE, int KIND, std::span<const float> VALUES, int ITEM) {
    int boundary = NONE();
    GNODIP(NODE, 0, kBoundaryItem, boundary);
    // The boundary record holds the codes the values are checked against, so without one nothing
    // is stored.
    if (boundary == NONE()) return;
    std::array<int, kDofs> codes{};
    int number = 0, reference = NONE();
    GBNDDT(boundary, number, codes, reference);
    for (int dof = 1; dof <= kDofs; ++dof) {
        const auto k = static_cast<std::size_t>(dof - 1);
        // The check comes before any write, so a refused call leaves the node's earlier values
        // intact. With VALUES[3] = 0.5 and codes[3] = -1, degree of freedom 4 is reported; a value
        // of exactly 0 passes. VALUES must hold six entries, as the span is not checked.
        if (VALUES[k] != 0.0F && codes[k] == kNoDof) {
            MESMSG(-258);
            MSGINT(dof);
            MSGINT(NODE);
            MSGUSE(1);
            return;
        }
    }

    int record = NONE();
    GNODIP(NODE, 0, ITEM, record);
    if (record != NONE()) {
        int kept = 0, kind = 0;
        std::array<float, kDofs> old{};
        // Read only for the record's number, which is written back unchanged while KIND and the
        // values are replaced.
        GICODT(record, kept, kind, old);
        PICODT(record, kept, KIND, VALUES);
        return;
    }
    int count = 0;
    NUMICO(count);
    int next = 1;
    if (count > 0) {
        int last = NONE(), kind = 0;
        std::array<float, kDofs> old{};
        GSQICO(count, last);
        if (last != NONE()) {
            // Puts the last record's number in next, to be raised by one. With three records of
            // which the last has number 7, the new one gets 8, not 4; with no records the number
            // is 1.
            GICODT(last, next, kind, old);
            ++next;
        }
    }
    int status = 0;
    NEWICO(next, KIND, VALUES, record, status);
    // The node is given its reference only once the record exists, so a failed creation leaves it
    // at NONE.
    if (status != 0 || record == NONE()) return;
    PNODIP(NODE, 0, ITEM, record);
}

void RELNDP(int NODE, int ITEM) {
    int record = NONE();
    GNODIP(NODE, 0, ITEM, record);
    // The node lets go of the record before it is deleted, so it never refers to a deleted one.
    // The deletion does not look for other users and relies on each node having a record of its
    // own, as NODBCV makes them.
    PNODIP(NODE, 0, ITEM, NONE());
    if (record != NONE()) DELICO(record);
}

}  // namespace vantel
