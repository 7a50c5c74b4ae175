// DELETE SHAPE, DELETE TRANSFORMATION, the DELETE PROPERTY menu, the
// emptying of referrer sequences, and the deletion of named property records
// (sections, transformations, materials).
#include "properties/property_deletion.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "properties/initial_conditions.h"
#include "properties/layered_composites.h"
#include "properties/material_copies.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Removes records from the model while keeping the items that refer to them consistent. Each name
// dialogue asks for a record, looks at who uses it, and either refuses and asks again or goes on
// to delete it. Shapes and transformations in use are refused, while sections and materials are
// first taken off their users through CLRREF, unless a composite layer needs them. The property
// menu hands each choice to a handler; handlers return no status, so an interrupt reaches the menu
// loop through CMDABT.
constexpr int kUsers = 114;
constexpr int kEndOnlyMenu = -204;
constexpr int kNameLength = 10;

constexpr int kElementType = 20;
constexpr int kSectionType = 30;
constexpr int kMaterialType = 40;
constexpr int kTransformationType = 70;
constexpr int kLoadType = 113;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kShapeType = 160;
constexpr int kSpringType = 210;

constexpr int kTransformationCode = 3;
constexpr int kMaterialCode = 7;
constexpr int kSectionCode = 8;

constexpr int kPropertyMenu = -302;
constexpr int kPropertyPrompt = -116;      // "Property Kind"
constexpr int kShapePrompt = -312;         // " Name of Shape"
constexpr int kTransformationPrompt = -271;  // "Transformation Name"
constexpr int kSectionPrompt = -1021;      // " Cross section name"
constexpr int kMaterialPrompt = -601;      // "Material Name"
constexpr int kUsedGeometry = -216;        // " THE GEOMETRY ... CANNOT BE DELETED ..."
constexpr int kNotImplemented = -2;

bool abandoned() { return CMDABT() != 0; }

// A name of record type TYPE asked under PROMPT; NONE on END or an interrupt.
// NAME and NCHAR keep the answer.
int ask_name(int type, int prompt, std::string& name, int& nchar) {
    // The name starts as ten blanks so that the buffer has its full length when PFMNAM fills it;
    // used_part cuts the padding off again.
    name.assign(kNameLength, ' ');
    nchar = 0;
    int ref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, ref, itype, icode, kEndOnlyMenu, -1, prompt, 3, types, 1);
    // A nonzero icode is a menu choice in place of a name. Callers need only test for NONE, which
    // covers END and an interrupt alike.
    if (abandoned() || icode != 0) return NONE();
    return ref;
}

std::string_view used_part(const std::string& name, int nchar) {
    // The clamp keeps the count within the string: a negative nchar converted to size_t would
    // otherwise select the whole name. "ABC" padded to ten characters with nchar 3 gives "ABC".
    // The result is a view into name, so name must outlive it.
    return std::string_view(name).substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));
}

// Deletes the name record of the answer NAME.
void delete_name(const std::string& name, int nchar) {
    int record = NONE(), flag = 0;
    GPENAM(name, nchar, record, flag);
    if (record != NONE()) DELNAM(record);
}

// Issues the refusal lines with the name and steps back to the name.
void refuse(std::string_view line1, std::string_view line2, std::string_view name) {
    MSGPUT(line1);
    // The name fills the $ field of line1, so it has to follow that line and come before line2.
    MSGTXT(name);
    if (!line2.empty()) MSGPUT(line2);
    MSGUSE(-1);
    NEWTRY(1);
}

// True when the referrer sequence HEAD has any member (of record type TYPE, -1 any).
bool has_member(int head, int type) {
    // A head alone does not prove use: a sequence may have a head and no entries, so the entries
    // themselves are searched.
    if (head == NONE()) return false;
    int member = NONE(), found = 0;
    FNDSQM(head, type, NONE(), member, found);
    return found == 1;
}

// Item code CODE of ITEM (record type TYPE) := NONE, and the same attribute on
// the elements of the item's own mesh.
void clear_item(int type, int item, int code) {
    switch (type) {
    case kPointType: PPNTIW(item, code, NONE()); break;
    case kLineType:
        PIPLIN(item, code, NONE());
        CLRELN(item, code);
        break;
    case kSurfaceType:
        PSURIP(item, code, NONE());
        CLRESU(item, code);
        break;
    case kBodyType:
        PBODIP(item, code, NONE());
        CLREBO(item, code);
        break;
    default:
        // CLRREF passes only the four geometry types and springs (210), so this branch stands for
        // springs. A further type let through there needs its own case here.
        PIPSDM(item, code, NONE());
        CLRESD(item, code);
        break;
    }
}

// Asks one transformation and deletes it unless something uses it; false on
// END or an interrupt.
bool delete_one_transformation() {
    for (;;) {
        std::string name;
        int nchar = 0;
        const int trn = ask_name(kTransformationType, kTransformationPrompt, name, nchar);
        if (trn == NONE()) return false;
        int users = NONE();
        GTRNIP(trn, kUsers, users);
        // The refusal comes before any change, so asking for another name leaves this
        // transformation and its users untouched.
        if (has_member(users, -1)) {
            MSGPUT("ILLEGAL TO DELETE THIS TRANSFORMATION");
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        // No member was found above, so at most a bare head is left, and CLRREF does no more than
        // delete it.
        CLRREF(users, kTransformationCode);
        DELTRN(trn);
        delete_name(name, nchar);
        return true;
    }
}

// True (after the refusal) when a layer of a layered composite uses the
// material or section REF of record type TYPE.
bool refused_for_composite(int type, int ref, const std::string& name, int nchar) {
    if (!used_by_composite_layer(type, ref)) return false;
    refuse(type == kMaterialType ? "MATERIAL $$$$$$$$$$ IS USED BY A LAYERED COMPOSITE"
                                 : "SECTION $$$$$$$$$$ IS USED BY A LAYERED COMPOSITE",
           "AND CANNOT BE DELETED", used_part(name, nchar));
    return true;
}

}  // namespace

// --- The commands ------------------------------------------------------------------------

void DLHSHP() {
    for (;;) {
        std::string name;
        int nchar = 0;
        const int shape = ask_name(kShapeType, kShapePrompt, name, nchar);
        if (shape == NONE()) return;
        int users = NONE();
        GSHPIP(shape, kUsers, users);
        // Only lines and surfaces block the deletion; an entry of another record type in the users
        // does not.
        if (has_member(users, kLineType) || has_member(users, kSurfaceType)) {
            MESMSG(kUsedGeometry);
            MSGTXT("SHAPE");
            MSGTXT(used_part(name, nchar));
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        int status = 0;
        DELSHP(shape, status);
        if (status != 0) SYSERR("DLHSHP");
        WRILOG();
    }
}

// The journal line is written once for each transformation deleted; END or an interrupt ends the
// loop without one.
void DLHTRN() {
    while (delete_one_transformation()) WRILOG();
}

void DLHPRP() {
    for (;;) {
        int code = -1;
        MENSEL(code, kPropertyMenu, kPropertyPrompt, -1);
        if (abandoned()) return;
        if (code < 1 || code > 14) {
            MESMSG(kNotImplemented);
            MSGUSE(-1);
            return;
        }
        // PRPICO takes the mode by reference, so it is set afresh in each round. 5 is neither of
        // the levels PROPERTY itself passes, 1 for define and 2 for change.
        int mode = 5;
        switch (code) {
        case 1: return;
        case 3: DPRTHK(); break;
        case 4: DPRSCT(); break;
        case 5: DPRLCB(); break;
        case 6: DPRTRN(); break;
        case 7: DPRMAT(); break;
        case 8: PRPICO(mode, 1); break;
        case 9: PRPICO(mode, 2); break;
        case 10: DPRBND(); break;
        case 11: DPRLDP(); break;
        case 13: DPRLOD(); break;
        case 14: DPRPMS(); break;
        default: break;
        }
        if (abandoned()) return;
        WRILOG();
    }
}

// --- Referrers ---------------------------------------------------------------------------

void CLRREF(int& ISEQ, int ICODE) {
    if (ISEQ == NONE()) return;
    const int index = ICODE == kSectionCode ? 1 : 0;
    int member = NONE();
    GSQNXT(ISEQ, member);
    while (member != NONE()) {
        int next = NONE();
        // The successor is fetched first, because this entry may be deleted before the loop moves
        // on.
        GSQNXT(member, next);
        int item = NONE(), type = 0;
        GSQDAT(member, item, type);
        bool handled = true;
        switch (type) {
        case kElementType:
            // Elements are reached with the mesh selection current, so the switch is made around
            // this one call and the geometry cases below run in the caller's selection.
            in_mesh_selection([&] { PELIP(item, index, ICODE, NONE()); });
            break;
        case kLoadType:
            // The load loses its transformations and becomes global.
            if (ICODE == kTransformationCode) PLODIT(item, 1, NONE(), NONE());
            else handled = false;
            break;
        case kPointType:
        case kLineType:
        case kSurfaceType:
        case kBodyType:
        case kSpringType:
            clear_item(type, item, ICODE);
            break;
        default:
            handled = false;
            break;
        }
        // Only a user that was really cleared leaves the sequence, and its entry is unlinked
        // before it is deleted so that its neighbours stay joined. With ICODE 7 and a sequence of
        // one line and one load, the line loses its material and its entry goes, while the load's
        // entry stays.
        if (handled) {
            RMSEQL(member);
            DELSEQ(member);
        }
        member = next;
    }
    // The head is deleted only when no entry is left; otherwise it is still needed to reach the
    // entries that stayed.
    int first = NONE();
    GSQNXT(ISEQ, first);
    if (first == NONE()) DELSEQ(ISEQ);
}

// --- Named property records ----------------------------------------------------------------

void DPRSCT() {
    for (;;) {
        std::string name;
        int nchar = 0;
        const int section = ask_name(kSectionType, kSectionPrompt, name, nchar);
        if (section == NONE()) return;
        // Asked before CLRREF, so that a refused section is still on all its users.
        if (refused_for_composite(kSectionType, section, name, nchar)) continue;
        int users = NONE();
        GSCTIP(section, kUsers, users);
        CLRREF(users, kSectionCode);
        int number = 0, kind = 0, integer = 0, nr = 0;
        // Only the number is wanted, hence the empty value array. It must be read before DELSCT,
        // as the mesh copy and the composite default are both found by it.
        GSCTP(section, number, kind, integer, std::span<float>{}, nr);
        in_mesh_selection([&] {
            // The copy is a record of its own with its own reference, so it is looked up by number
            // inside the mesh selection. There may be none.
            int copy = NONE();
            GKYSCT(number, copy);
            if (copy != NONE()) DELSCT(copy);
        });
        forget_composite_default(kSectionType, number);
        DELSCT(section);
        delete_name(name, nchar);
        WRILOG();
    }
}

// Handles a single transformation for each menu choice and leaves the journal line to DLHPRP,
// unlike the loop in DLHTRN.
void DPRTRN() { delete_one_transformation(); }

void DPRMAT() {
    for (;;) {
        std::string name;
        int nchar = 0;
        int material = ask_name(kMaterialType, kMaterialPrompt, name, nchar);
        if (material == NONE()) return;
        if (refused_for_composite(kMaterialType, material, name, nchar)) continue;
        int users = NONE();
        // The users hang on the material record, so they are fetched and cleared while it still
        // exists; after DELMCH there would be no way to find them.
        GMATIP(material, kUsers, users);
        CLRREF(users, kMaterialCode);
        int number = 0, kind = 0, nr = 0;
        GMATP(material, number, kind, std::span<float>{}, nr);
        in_mesh_selection([&] {
            int copy = NONE();
            GKYMAT(number, copy);
            if (copy != NONE()) DELMCH(copy);
        });
        forget_composite_default(kMaterialType, number);
        DELMCH(material);
        // The name record is found by the text typed, not through the material, so it can go last.
        delete_name(name, nchar);
        WRILOG();
    }
}

}  // namespace vantel
