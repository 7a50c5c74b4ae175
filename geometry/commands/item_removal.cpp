// Releasing and removing geometry items.
#include "geometry/commands/item_removal.h"

#include <array>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/item_listings.h"
#include "frame/property_records.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/load_transfer.h"
#include "properties/orientation_properties.h"
#include "properties/property_bookkeeping.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Detaches a geometry item from everything that refers to it or is owned by it, and deletes its
// record. The releasing routines delete the item's properties and loads and take it off the user
// lists of shared records; they share helpers that reach any item type through a getter and a
// putter. They must run before the matching record deletion, because they find the chains and
// references in the item's own record. Membership in sets is separate: RMVSET and RMVDSP take the
// item out of them.
constexpr int kSetType = 170;
constexpr int kTransformationType = 70;
constexpr int kMaterialType = 40;
constexpr int kSectionType = 30;
// This and the codes below select an integer of the item's own record through its getter and
// putter, except kInitialConditionType, which is a record type like those above.
constexpr int kPropertyChain = 137;
constexpr int kTransformation = 3;
constexpr int kMaterial = 7;
constexpr int kSection = 8;
constexpr int kElementAtPoint = 134;
constexpr int kInitialConditionType = 250;
constexpr int kInitialDisplacement = 135;
constexpr int kInitialVelocity = 136;

using Getter = void (*)(int, int, int&);
using Putter = void (*)(int, int, int);

// ITEM (record type KIND) leaves the users of transformation TRN altogether.
void leave_transformation(int trn, int item, int kind) { FREPRP(trn, kTransformationType, item, kind); }

// Deletes every property record of ITEM's chain. The item first leaves the
// users of the coordinate systems and transformations its boundary-condition
// and hinge records name, so that none keeps a deleted item among them.
void release_properties(int item, int kind, Getter get, Putter put) {
    int head = NONE();
    get(item, kPropertyChain, head);
    if (head == NONE()) return;
    for (int p = head; p != NONE();) {
        int code = 0, next = NONE();
        // The link is read before anything is deleted; the walk only visits the chain, and DELGPR
        // removes it as a whole afterwards.
        property_record_link(p, code, next);
        // The coordinate system and the transformation: integers 1 and 2 of
        // a boundary condition, 9 and 10 of a hinge.
        const int first = code == kPropertyBoundary ? 0 : code == kPropertyHinge ? 8 : -1;
        if (first >= 0) {
            std::array<int, 10> v{};
            // Integers that GETGPR does not deliver stay NONE.
            v.fill(NONE());
            int nr = 0, ni = 0;
            GETGPR(p, code, 0, static_cast<int>(v.size()), {}, nr, v, ni);
            // Both integers must have been read: a boundary condition needs at least 2, a hinge 8
            // + 2 = 10, which is just the size of the buffer. A shorter record names no pair to
            // leave.
            if (ni >= first + 2) {
                leave_transformation(v[static_cast<std::size_t>(first)], item, kind);
                leave_transformation(v[static_cast<std::size_t>(first + 1)], item, kind);
            }
        }
        p = next;
    }
    DELGPR(head, -1);
    put(item, kPropertyChain, head);
}

// Drops ITEM's reference CODE to a shared record of TYPE.
void release_reference(int item, int kind, int code, int type, Getter get, Putter put) {
    // The reference is read first, since FREPRP needs it to find the shared record, and is cleared
    // last. A second call then finds NONE and does nothing, so the item is not taken off the same
    // list twice.
    int ref = NONE();
    get(item, code, ref);
    if (ref == NONE()) return;
    FREPRP(ref, type, item, kind);
    put(item, code, NONE());
}

// ITEM leaves the users of its initial displacement and velocity; a record
// left without users is deleted.
void release_initial_conditions(int item, int kind, Getter get, Putter put) {
    for (const int code : {kInitialDisplacement, kInitialVelocity})
        release_reference(item, kind, code, kInitialConditionType, get, put);
}

// Deletes every load of ITEM's load chain CODE: the head is read again after
// each deletion, since deleting its last load removes it.
void release_loads(int item, int code, Getter get) {
    for (;;) {
        int head = NONE(), record = NONE();
        get(item, code, head);
        if (head == NONE()) return;
        GIPLDF(head, record);
        if (record == NONE()) return;
        // The load leaves the users of its transformations before it goes.
        RMILOD(record);
        // The loop ends only because DELLOD takes the record out of the chain; if it stayed, the
        // next pass would find the same one again.
        DELLOD(record);
    }
}

// These four have exactly the type Putter, which a function must match to be passed as one.
void put_point(int ip, int code, int value) { PPNTIP(ip, code, value); }
void put_line(int ip, int code, int value) { PIPLIN(ip, code, value); }
void put_surface(int ip, int code, int value) { PSURIP(ip, code, value); }
void put_body(int ip, int code, int value) { PBODIP(ip, code, value); }

}  // namespace

// --- Releasing ---------------------------------------------------------------------------------

void FRPPNT(int IPNT, int& ISTAT) {
    // Releases the point and, unlike the routines for lines, surfaces and bodies, also deletes
    // another item: the element attached to the point, which cannot outlive it. ISTAT is always 0.
    ISTAT = 0;
    release_properties(IPNT, kPointType, GPNTIP, put_point);
    release_reference(IPNT, kPointType, kTransformation, kTransformationType, GPNTIP, put_point);
    release_initial_conditions(IPNT, kPointType, GPNTIP, put_point);
    release_loads(IPNT, 60, GPNTIP);
    release_loads(IPNT, 61, GPNTIP);
    int element = NONE();
    GPNTIP(IPNT, kElementAtPoint, element);
    if (element == NONE()) return;
    int iw1 = 0, iname = NONE(), kind = 0, ip1 = NONE(), ip2 = NONE();
    GSDMDT(element, iw1, iname, kind, ip1, ip2);
    // The element's other end must not keep a reference to a deleted record.
    for (const int end : {ip1, ip2}) {
        // The point being released is passed over here; its own reference is cleared at the very
        // end.
        if (end == NONE() || end == IPNT) continue;
        int at = NONE();
        GPNTIP(end, kElementAtPoint, at);
        // The other end may by now refer to a different element, so its reference is cleared only
        // if it is this one.
        if (at == element) PPNTIP(end, kElementAtPoint, NONE());
    }
    int status = 0;
    // The element is released while its record still exists, then its name goes, then the record.
    // The name's record number was read beforehand by GSDMDT.
    FRPSDM(element, status);
    if (iname != NONE()) DELNAM(iname);
    RMVSDM(element);
    PPNTIP(IPNT, kElementAtPoint, NONE());
}

void FRPLIN(int ILIN, int& ISTAT) {
    ISTAT = 0;
    release_properties(ILIN, kLineType, GIPLIN, put_line);
    release_reference(ILIN, kLineType, kTransformation, kTransformationType, GIPLIN, put_line);
    release_initial_conditions(ILIN, kLineType, GIPLIN, put_line);
    release_reference(ILIN, kLineType, kMaterial, kMaterialType, GIPLIN, put_line);
    release_loads(ILIN, 62, GIPLIN);
    // Of the item types here only lines carry a section, so this step has no counterpart in the
    // other routines.
    release_reference(ILIN, kLineType, kSection, kSectionType, GIPLIN, put_line);
    PLINEL(ILIN, 0);
}

void FRPSUR(int ISUR, int& ISTAT) {
    ISTAT = 0;
    release_properties(ISUR, kSurfaceType, GSURIP, put_surface);
    release_reference(ISUR, kSurfaceType, kTransformation, kTransformationType, GSURIP, put_surface);
    release_initial_conditions(ISUR, kSurfaceType, GSURIP, put_surface);
    // The coordinate system of its layered shells.
    int system = NONE(), in_system = NONE();
    // Both systems are read before PSURCS overwrites them, because the surface has to be taken off
    // the users of each one first.
    surface_coordinate_system(ISUR, system, in_system);
    leave_transformation(system, ISUR, kSurfaceType);
    leave_transformation(in_system, ISUR, kSurfaceType);
    PSURCS(ISUR, NONE(), NONE());
    release_reference(ISUR, kSurfaceType, kMaterial, kMaterialType, GSURIP, put_surface);
    release_loads(ISUR, 63, GSURIP);
    PSUREL(ISUR, 0);
}

void FRPBOD(int IBOD, int& ISTAT) {
    ISTAT = 0;
    release_properties(IBOD, kBodyType, GBODIP, put_body);
    release_reference(IBOD, kBodyType, kTransformation, kTransformationType, GBODIP, put_body);
    release_initial_conditions(IBOD, kBodyType, GBODIP, PBODIL);
    release_reference(IBOD, kBodyType, kMaterial, kMaterialType, GBODIP, put_body);
    release_loads(IBOD, 64, GBODIP);
    PBODEL(IBOD, 0);
}

// Releases the element's properties and references only. Its name and the references held by its
// end points are left to the caller, as FRPPNT shows.
void FRPSDM(int ISDM, int& ISTAT) {
    ISTAT = 0;
    release_properties(ISDM, kSpringType, GIPSDM, PIPSDM);
    release_reference(ISDM, kSpringType, kTransformation, kTransformationType, GIPSDM, PIPSDM);
    release_reference(ISDM, kSpringType, kMaterial, kMaterialType, GIPSDM, PIPSDM);
}

// --- Deleting the record -----------------------------------------------------------------------

void RMVPNT(int IPNT) {
    // A point is the one type with something besides its record to drop: its position must be
    // forgotten too, or it would outlast the point.
    forget_point_position(IPNT);
    DELDAT(kPointType, IPNT);
}
void RMVLIN(int ILIN) { DELDAT(kLineType, ILIN); }
void RMVSUR(int ISUR) { DELDAT(kSurfaceType, ISUR); }
void RMVBOD(int IBOD) { DELDAT(kBodyType, IBOD); }
void RMVSHP(int ISHP) { DELDAT(kShapeType, ISHP); }
void RMVSDM(int ISDM) { DELDAT(kSpringType, ISDM); }

// --- Sets --------------------------------------------------------------------------------------

void RMVSET(int ITYPE, int IITEM) {
    // Collects every set through a temporary set that matches all names, then removes the item
    // from each one in turn.
    const std::array<int, 1> types{kSetType};
    int all = NONE(), found = 0;
    MSKSET("*", 1, types, 1, all, found);
    if (all == NONE()) return;
    // The numbers are copied out and the temporary set is closed before any other set is opened,
    // so no set is changed while the walk is under way.
    std::vector<int> sets;
    int status = 0;
    OPNSET(all, status);
    if (status == 0) {
        RWDSET(all, kSetType);
        int aux = 0, sel = 0, type = 0, member = NONE();
        for (NXMSET(all, aux, sel, type, member); member != NONE(); NXMSET(all, aux, sel, type, member))
            if (type == kSetType) sets.push_back(member);
        CLOSET(all);
    }
    for (const int set : sets) {
        OPNSET(set, status);
        // A set that cannot be opened is passed over and the rest are still treated.
        if (status != 0) continue;
        RMMSET(set, 0, 0, ITYPE, IITEM, status);
        CLOSET(set);
    }
    // The temporary set is deleted even if it could not be opened; only the return above, where
    // none was made, skips this.
    DMDEL(all);
}

// Takes the item out of the current display set alone. Without such a set, or if it does not open,
// nothing happens.
void RMVDSP(int ITYPE, int IITEM) {
    const int set = get_display_state().display_set;
    if (set == NONE()) return;
    int status = 0;
    OPNSET(set, status);
    if (status != 0) return;
    RMMSET(set, 0, 0, ITYPE, IITEM, status);
    CLOSET(set);
}

}  // namespace vantel
