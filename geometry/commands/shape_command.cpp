// DEFINE SHAPE and CHANGE SHAPE: the kind from menu -106, then shapes of that
// kind one after the other, each a name and its definition, until END.
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kEndOnly = -204;
constexpr int kShapeMenu = -106;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kShapeType = 160;
constexpr int kArrayType = 230;
constexpr int kInterpolation = 5;

// kAbort is passed straight up and ends the command. What kEnd means depends on the caller: ask
// again, finish a curve, or leave the current kind.
enum class Answer { kGiven, kEnd, kAbort };

// The name getters fill an eight-character field and report the used length, to which the result
// is cut. Types other than point and line are taken as shapes.
std::string name_of(int type, int item) {
    std::string name(8, ' ');
    int nchar = 0;
    if (item == NONE()) return "";
    if (type == kPointType) GPNTNM(item, name, nchar);
    else if (type == kLineType) GLINNM(item, name, nchar);
    else GSHPNM(item, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::max(nchar, 0)));
}

// An existing item of TYPE under PROMPT; the name of DEFAULT_ITEM (not NONE) is offered.
Answer ask_item(int prompt, int type, int default_item, int& item) {
    std::string name(8, ' ');
    int idef = -1;
    if (default_item != NONE()) {
        name = name_of(type, default_item);
        // Pads the trimmed name back to the full field that PFMNAM receives.
        name.resize(8, ' ');
        idef = 0;
    }
    int nchar = 0, ref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, ref, itype, icode, kEndOnly, idef, prompt, 3, types, 1);
    if (CMDABT() != 0) return Answer::kAbort;
    if (icode == 1) return Answer::kEnd;
    // Written on a given answer alone, so END or an abort leaves the caller's item as it was.
    item = ref;
    return Answer::kGiven;
}

// The old value is offered as the default and survives an abort, because the answer is read into a
// separate variable. The size of a radius is not judged here but later in FRMSHP.
Answer ask_radius(int prompt, float& value) {
    float r = value;
    ASKREA(r, value, prompt);
    if (CMDABT() != 0) return Answer::kAbort;
    value = r;
    return Answer::kGiven;
}

// A refused line of an interpolation curve: the message and the question again.
void refuse_line(std::string_view first, std::string_view second) {
    MSGPUT(first);
    MSGAPP(1, second);
    MSGUSE(1);
    NEWTRY(1);
}

// One interpolation curve: a start point and a chain of lines, stored as a
// new pointer array (ARRAY, COUNT entries). kEnd: the curve was ended without
// a line, which ends the command.
Answer read_curve(int start_prompt, int next_prompt, int& array, int& count) {
    int start = NONE();
    // END is no answer to the start prompt and brings the question again; an abort leaves the
    // loop.
    for (;;) {
        const Answer a = ask_item(start_prompt, kPointType, NONE(), start);
        if (a == Answer::kAbort) return a;
        if (a == Answer::kGiven) break;
    }
    std::vector<int> entries{start};
    int end = start;
    for (;;) {
        // The chain has come back to its start point, for example over P1-P2, P2-P3 and P3-P1. No
        // further line is asked for, and the menu call takes the closing END.
        if (entries.size() > 1 && end == start) {
            int code = 0;
            MENSEL(code, kEndOnly, -575, 1);
            if (CMDABT() != 0) return Answer::kAbort;
            break;
        }
        int line = NONE();
        const Answer a = ask_item(next_prompt, kLineType, NONE(), line);
        if (a == Answer::kAbort) return a;
        if (a == Answer::kEnd) {
            if (entries.size() > 1) break;
            MSGPUT("A single point does not suffice");
            MSGAPP(1, "for defining a line.");
            MSGUSE(1);
            return Answer::kEnd;
        }
        int ips = NONE(), ipe = NONE();
        GEPLIN(line, ips, ipe);
        // A line closed on itself would not move the free end of the chain, so it is refused
        // before the attachment test.
        if (ips == ipe) {
            refuse_line("Legal curves for interpolation", "have different end points.");
            continue;
        }
        if (ips != end && ipe != end) {
            MSGPUT("Line");
            MSGAPP(1, name_of(kLineType, line));
            MSGAPP(1, entries.size() == 1 ? "is not attached to previous point" : "is not attached to previous line");
            MSGUSE(1);
            NEWTRY(1);
            continue;
        }
        entries.push_back(line);
        // Lines may be picked against their own direction. With the free end at point 7, a line
        // from 9 to 7 moves the free end to 9.
        end = ips == end ? ipe : ips;
    }
    // The array is made after the chain is complete, so a curve given up halfway leaves nothing in
    // the database. Entry 1 is the start point and the rest are lines, the layout that chain_of
    // and definition_items rely on.
    int slot = 0, status = 0;
    FIXARR(kArrayType, NONE(), slot, status);
    count = static_cast<int>(entries.size());
    PARARR(slot, 1, entries, count, status);
    RELARR(array, slot, status);
    return Answer::kGiven;
}

// The definition of a shape of KIND into the working values; defaults from
// the items and parameters already there when DEFAULTS is set.
Answer read_definition(int kind, bool defaults, std::array<int, 3>& iw3, std::array<int, 10>& items,
                       std::array<float, 10>& pars) {
    // The same slot supplies the default and takes the answer, so pressing on through a change
    // keeps the old points.
    const auto point = [&](std::size_t k, int prompt) {
        return ask_item(prompt, kPointType, defaults ? items[k] : NONE(), items[k]);
    };
    Answer a = Answer::kGiven;
    switch (kind) {
    case 1:
        if ((a = point(0, -313)) != Answer::kGiven) return a;
        if ((a = point(1, -314)) != Answer::kGiven) return a;
        return point(2, -315);
    case 2:
        if ((a = point(0, -316)) != Answer::kGiven) return a;
        return ask_radius(-317, pars[0]);
    case 3:
        if ((a = point(0, -318)) != Answer::kGiven) return a;
        if ((a = point(1, -319)) != Answer::kGiven) return a;
        return ask_radius(-317, pars[0]);
    case 4:
        if ((a = point(0, -318)) != Answer::kGiven) return a;
        if ((a = point(1, -319)) != Answer::kGiven) return a;
        if ((a = ask_radius(-321, pars[0])) != Answer::kGiven) return a;
        return ask_radius(-322, pars[1]);
    // COMSHP lets through kinds 1 to 5, so this branch is the interpolation shape.
    default: {
        std::array<int, 2> arrays{NONE(), NONE()};
        std::array<int, 2> counts{0, 0};
        a = read_curve(-571, -572, arrays[0], counts[0]);
        if (a == Answer::kGiven) a = read_curve(-573, -574, arrays[1], counts[1]);
        // When the second curve is given up, the array of the first already exists and no record
        // points to it yet, so it has to be deleted here.
        if (a != Answer::kGiven) {
            DELARR(kArrayType, arrays[0]);
            DELARR(kArrayType, arrays[1]);
            return a;
        }
        std::array<int, 3> iarr{arrays[0], arrays[1], NONE()};
        std::array<int, 3> nval{counts[0], counts[1], 0};
        int status = 0;
        FRMIPL(iarr, nval, status);
        // FRMIPL has already deleted both curve arrays when it fails, so there is nothing left to
        // free.
        if (status != 0) return Answer::kAbort;
        for (std::size_t k = 0; k < 3; ++k) {
            items[k] = iarr[k];
            iw3[k] = nval[k];
        }
        return Answer::kGiven;
    }
    }
}

// For the other kinds these slots hold points of the model, which must not be deleted as arrays.
void delete_interpolation_arrays(int kind, const std::array<int, 10>& items) {
    if (kind != kInterpolation) return;
    for (std::size_t k = 0; k < 3; ++k) DELARR(kArrayType, items[k]);
}

}  // namespace

// The outer loop picks a kind, the inner one handles shapes of that kind. MODE 1 creates; MODE 2
// changes an existing shape and loads its old definition first.
void COMSHP(int MODE) {
    const std::array<int, 1> shapes{kShapeType};
    for (;;) {
        int code = 0;
        MENSEL(code, kShapeMenu, -311, -1);
        // Menu codes and record kinds differ: code 5 leaves the command, and code 7 stands for
        // kind 5.
        if (CMDABT() != 0 || code == 5) return;
        const int kind = code == 7 ? kInterpolation : code;
        if (kind < 1 || kind > kInterpolation) return;
        for (;;) {
            std::string name(8, ' ');
            int nchar = 0, shape = NONE(), itype = 0, icode = 0;
            PFMNAM(name, nchar, shape, itype, icode, kEndOnly, -1, -312, MODE, shapes, 1);
            if (CMDABT() != 0) return;
            if (icode == 1) break;

            std::array<int, 3> iw3{0, 0, 0};
            std::array<int, 10> items{};
            items.fill(NONE());
            std::array<float, 10> pars{};
            bool defaults = false;
            if (MODE == 2) {
                int iname = NONE(), old_kind = 0;
                GSHPP(shape, iname, old_kind, iw3, items, pars);
                // Old values are offered when the kind stays the same. After a change of kind the
                // slots mean something else, so they are cleared.
                defaults = old_kind == kind && kind != kInterpolation;
                if (!defaults) {
                    iw3.fill(0);
                    items.fill(NONE());
                    pars.fill(0.0f);
                }
            }
            const Answer a = read_definition(kind, defaults, iw3, items, pars);
            if (a == Answer::kAbort) return;
            // END inside an interpolation definition leaves the command; for the other kinds it
            // returns to the kind menu.
            if (a == Answer::kEnd) {
                if (kind == kInterpolation) return;
                break;
            }

            int status = 0;
            if (MODE == 1) {
                int equal = 0, made = NONE();
                CRESHP(name, 8, nchar, kind, iw3, items, pars, equal, made, status);
                if (status != 0) {
                    // No shape record took over the curve arrays and the table, so they are
                    // deleted here.
                    delete_interpolation_arrays(kind, items);
                    return;
                }
                // Cannot happen for an interpolation shape, since TSTSHP finds no equal for that
                // kind; no arrays are left over on this path.
                if (equal == 1) {
                    MSGPUT("GIVEN SHAPE DEFINITION IDENTICAL TO $$$$$$$$");
                    MSGTXT(name_of(kShapeType, made));
                    MSGPUT("DEFINED PREVIOUSLY. DEFINITION IGNORED");
                    MSGUSE(1);
                }
            } else {
                CHASHP(shape, kind, iw3, items, pars, status);
                // A change turned down because it equals another shape comes back with status 0,
                // so the loop goes on to the next name.
                if (status != 0) return;
            }
            WRILOG();
        }
    }
}

}  // namespace vantel
