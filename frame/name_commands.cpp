/*
 * Renames picked items, builds, changes and deletes sets, and attaches description text, each as a
 * dialog on the command input. Each prompt is followed by a CMDABT check, and an interrupt ends
 * the command while the results of earlier rounds of its loop stay. CHANAM turns a selection into
 * a list of items and passes them one by one through rename_item and report_rename. CDFSET gathers
 * an operand set through read_operand and combines it with the named set. Selections and operands
 * are temporary sets that the code here deletes with DMDEL after use.
 */
#include "frame/name_commands.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kSetType = 170;
// rename_item reads an item's name record under this code and stores a new record under it, so
// both switches there must use the same value.
constexpr int kNameCode = 115;
// Passed to the name input by the commands that treat a nonzero answer as their end; read_operand
// passes -221 instead, whose answers run up to 9.
constexpr int kEndOnly = -204;

// The member kinds of a set, in their order, with their auxiliaries.
struct Kind {
    int type;
    int aux;
};
// Only kinds 20 and 10 carry auxiliary 1. read_operand repeats that rule when it adds a single
// member, so a change here has to be made there too.
constexpr std::array<Kind, 8> kSetKinds{
    {{170, 0}, {150, 0}, {140, 0}, {130, 0}, {120, 0}, {20, 1}, {10, 1}, {210, 0}}};

// Makes a set without a name, prepared for the eight member kinds. The caller either names it with
// DMPNAM or has to delete it.
int new_member_set() {
    int set = NONE();
    NEWSET(set);
    for (const Kind& k : kSetKinds) {
        int status = 0;
        ADTSET(set, k.aux, 0, k.type, status);
    }
    return set;
}

// A count beyond the end of the text gives the whole text, because substr cuts it to what is
// there.
std::string first(const std::string& text, int n) { return text.substr(0, static_cast<std::size_t>(n)); }

// The selections offered by the update menu: answer code, prompt, kinds mask
// and the kind that the selection keeps.
struct Update {
    int code;
    int prompt;
    int mask;
    int kept;
};
// Answers 0, 1 and 2 are handled before this table is searched, so it starts at 3. Answer 3, for
// example, selects with mask 2056 and prompt -124, and then UPDSET runs for the seven kinds other
// than 150. A new answer above 9 also needs the limit in read_operand raised.
constexpr std::array<Update, 7> kUpdates{{{3, -124, 2056, 150},
                                          {4, -125, 2060, 140},
                                          {5, -126, 2062, 130},
                                          {6, -127, 2063, 120},
                                          {7, -128, 2094, 20},
                                          {8, -129, 2079, 10},
                                          {9, -1911, 2176, 210}}};

// Reads the operand of one set operation until END: false on an interrupt.
bool read_operand(int operand, const std::string& name, int nchar) {
    const std::array<int, 8> types{170, 150, 140, 130, 120, 20, 10, 210};
    for (;;) {
        std::string given(8, ' ');
        int n = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(given, n, iref, itype, icode, -221, -1, -123, 6, types, static_cast<int>(types.size()));
        if (CMDABT() != 0) return false;
        int status = 0;
        if (icode > 9) {
            MSGPUT("UPDATE ANSWER $$$$$$ DOES NOT EXIST");
            MSGINT(icode);
            SYSERR("CDFSET");
        }
        // The operand holds what was gathered so far, which is nothing when this is the first
        // answer.
        if (icode == 1) return true;
        if (icode == 0) {
            if (itype == kSetType) {
                ADDSET(operand, iref, status);
                std::string text(8, ' ');
                int named = 0;
                DMGNAM(iref, text, named);
                // A named set belongs to the model and must stay; only one without a name is
                // deleted, once its members have been added to the operand.
                if (named == 0) DMDEL(iref);   // the set a mask made
            } else {
                ADMSET(operand, (itype == 10 || itype == 20) ? 1 : 0, 0, itype, iref, status);
            }
            continue;
        }
        if (icode == 2) {
            for (const Kind& k : kSetKinds) ADWSET(operand, k.aux, 0, k.type, status);
            PCKNAM("SET", name, nchar);
            continue;
        }
        for (const Update& u : kUpdates) {
            if (u.code != icode) continue;
            int selection = NONE();
            PF3GEO(u.mask, u.prompt, 1, selection, 0);
            if (CMDABT() != 0) return false;
            // Leaves only the search of the table: an empty selection adds nothing and the next
            // operand is asked for.
            if (selection == NONE()) break;
            for (const Kind& k : kSetKinds)
                if (k.type != u.kept) UPDSET(selection, k.aux, 0, k.type, status);
            PCKNAM("SET", name, nchar);
            ADDSET(operand, selection, status);
            DMDEL(selection);
        }
    }
}

// Reports one renamed item, or one left as it was.
void report_rename(const std::string& old_name, const std::string& new_name, bool used) {
    // Each value call follows the message whose dollar field it fills, so the order matters: a
    // refusal names the wanted name first and then the item's present one. MSGUSE gets -1 for a
    // refusal and 0 for a change.
    if (used) {
        MSGPUT("$$$$$$$$ ALREADY USED AS NAME");
        MSGTXT(new_name);
        MSGPUT("$$$$$$$$ NOT CHANGED NAME");
        MSGTXT(old_name);
        MSGUSE(-1);
        return;
    }
    MSGPUT("$$$$$$$$ CHANGED NAME TO $$$$$$$$");
    MSGTXT(old_name);
    MSGTXT(new_name);
    MSGUSE(0);
}

// Gives ITEM of TYPE the new name; false when the name is in use.
bool rename_item(int type, int item, const std::string& text, int n) {
    // Refused before a record is read or changed.
    if (n < 1) return false;
    int record = NONE();
    switch (type) {
    case 120: GPNTIP(item, kNameCode, record); break;
    case 130: GIPLIN(item, kNameCode, record); break;
    case 140: GSURIP(item, kNameCode, record); break;
    // Bodies, type 150; CHANAM collects only the types 120, 130, 140 and 150.
    default: GBODIP(item, kNameCode, record); break;
    }
    int status = 0;
    // An item that has a name record first tries to take the new text in that record. Status 0
    // means done, -2 goes on to make a longer record, and other values refuse the name.
    if (record != NONE()) {
        PDANAM(record, text, n, status);
        if (status != -2) return status == 0;
    }
    int found = NONE(), flag = 0;
    // Must come before NEWNAM: it refuses a text that a name record already has, and NEWNAM needs
    // the flag it returns.
    GPENAM(text, n, found, flag);
    if (found != NONE()) return false;
    // NEWNAM returns the new record in the same variable, so the old one is kept here for moving
    // its descriptions and deleting it.
    const int old = record;
    status = 0;
    NEWNAM(text, n, record, flag, status);
    if (status != 0 || record == NONE()) return false;
    PNAMP(record, type, item);
    if (old != NONE()) {
        // The old record is too short for the new name: the item's
        // descriptions move to the new record and the old one goes.
        int desc = NONE();
        GNMDES(old, desc);
        PNMDES(record, desc);
        DELNAM(old);
    }
    // The item is tied to its new record last; the refusals above return earlier and leave its
    // link as it was.
    switch (type) {
    case 120: PPNTIW(item, kNameCode, record); break;
    case 130: PIPLIN(item, kNameCode, record); break;
    case 140: PSURIP(item, kNameCode, record); break;
    default: PBODIP(item, kNameCode, record); break;
    }
    return true;
}

void item_name(int type, int item, std::string& name, int& n) {
    switch (type) {
    case 120: GPNTNM(item, name, n); break;
    case 130: GLINNM(item, name, n); break;
    case 140: GSURNM(item, name, n); break;
    default: GBODNM(item, name, n); break;
    }
}

}  // namespace

void CHANAM() {
    int selection = NONE();
    PF3GEO(15, -137, 1, selection, 0);
    if (CMDABT() != 0 || selection == NONE()) return;
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const std::array<int, 4> types{120, 130, 140, 150};
    PFMNAM(name, nchar, iref, itype, icode, kEndOnly, 0, -138, 4, types, static_cast<int>(types.size()));
    if (CMDABT() != 0 || icode != 0) {
        // The selection exists by now, so leaving at the name prompt has to delete it as well.
        DMDEL(selection);
        return;
    }
    int mask = 0;
    MSKCHR(name, nchar, mask);
    const std::string given = first(name, nchar);

    int status = 0;
    OPNSET(selection, status);
    // The set is read to its end and closed before the first rename, so no renaming happens while
    // the set is being walked.
    std::vector<std::pair<int, int>> items;
    for (const int type : types) {
        RWDSET(selection, type);
        for (;;) {
            int aux = 0, sel = 0, t = 0, member = NONE();
            NXMSET(selection, aux, sel, t, member);
            if (member == NONE()) break;
            // The walk may run on into members of other kinds; the test lists each item under its
            // own type, which rename_item and item_name use to choose their calls.
            if (t == type) items.emplace_back(type, member);
        }
    }
    CLOSET(selection);
    for (const auto& [type, item] : items) {
        std::string old_name(8, ' ');
        int nold = 0;
        item_name(type, item, old_name, nold);
        std::string made(8, ' ');
        // Stays at the length typed for a plain name; with a mask, CPYNAM sets it for each item,
        // and 0 means that no name could be given.
        int nnew = nchar;
        if (mask == 1) {
            // The name the pattern makes is reported even when it is in use.
            PATNAM(old_name, nold, name, nchar, made, nnew);
            const std::string shown = made;
            CPYNAM(old_name, nold, name, nchar, made, nnew);
            if (nnew == 0) {
                report_rename(first(old_name, nold), std::string(trimmed(shown)), true);
                continue;
            }
        } else {
            set_text(made, given);
        }
        const std::string text = first(made, nnew);
        report_rename(first(old_name, nold), text, !rename_item(type, item, text, nnew));
    }
    DMDEL(selection);
}

void CDFSET(int MODE) {
    if (MODE != 1 && MODE != 2) {
        MSGPUT("SET COMMAND MODE $$$$$$ DOES NOT EXIST");
        MSGINT(MODE);
        SYSERR("CDFSET");
    }
    const std::array<int, 1> sets{kSetType};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, kEndOnly, 0, -121, MODE == 1 ? 1 : 3, sets, 1);
        if (CMDABT() != 0 || icode != 0) return;
        int set = iref;
        const bool made = MODE == 1;
        if (made) {
            // The new set is made and named before the first operation, so the operations below
            // work alike on new and existing sets.
            set = new_member_set();
            int status = 0;
            DMPNAM(set, name, nchar, status);
        }
        // The first menu is given 2, the union, which is the natural start for a set that is still
        // empty; later menus are given -1.
        int idef = 2;
        for (;;) {
            int operation = 0;
            MENSEL(operation, -220, -122, idef);
            if (CMDABT() != 0) return;
            idef = -1;
            if (operation == 1) {
                if (made) PCKNAM("SET", name, nchar);
                WRILOG();
                break;
            }
            int operand = new_member_set();
            // An interrupt drops only this operand; operations already completed remain in the
            // set.
            if (!read_operand(operand, name, nchar)) {
                DMDEL(operand);
                return;
            }
            int status = 0;
            // With points A and B in the set and B and C in the operand, 2 leaves A, B and C, 3
            // leaves A, and 4 leaves B.
            if (operation == 2) ADDSET(set, operand, status);
            else if (operation == 3) SUBSET(set, operand, status);
            else if (operation == 4) ISCSET(set, operand, 0, status);
            DMDEL(operand);
            WRILOG();
        }
    }
}

void DELSET() {
    const std::array<int, 1> sets{kSetType};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, kEndOnly, 0, -121, 3, sets, 1);
        if (CMDABT() != 0 || icode != 0) return;
        DMDEL(iref);
        // Works from the text that was read, so it can follow the deletion of the set itself.
        PCKDEL("SET", name, nchar);
    }
}

void CREDES() {
    const std::array<int, 3> kinds{kSetType, 40, 30};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, kEndOnly, 0, -1013, 3, kinds, static_cast<int>(kinds.size()));
        if (CMDABT() != 0 || icode != 0) return;
        std::vector<std::string> lines;
        // Lines are only collected here and no record is made yet, so an interrupt while typing
        // stores nothing of this description.
        while (lines.size() < 4) {
            std::string line(64, ' ');
            int n = 0;
            ASKTXT(line, n, "END", -1543);
            if (CMDABT() != 0) return;
            if (same_text(first(line, n), "END")) break;
            lines.push_back(first(line, n));
        }
        // Answering END at the first line ends the whole command, not just this item.
        if (lines.empty()) return;
        int record = NONE(), flag = 0;
        // Descriptions hang on the name record, not on the item, so the record is looked up by the
        // name's text.
        GPENAM(name, nchar, record, flag);
        if (record == NONE()) return;
        int previous = NONE();
        // Builds a chain: for lines A, B and C the name record leads to A, A to B and B to C. If a
        // record cannot be made, the chain ends with the lines stored before it.
        for (const std::string& line : lines) {
            int desc = NONE(), status = 0;
            NEWDES(line, static_cast<int>(line.size()), desc, status);
            if (status != 0 || desc == NONE()) break;
            if (previous == NONE()) PNMDES(record, desc);
            else PNXDES(previous, desc);
            previous = desc;
        }
    }
}

}  // namespace vantel
