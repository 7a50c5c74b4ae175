// SET ELEMENT-LENGTH-RATIO, SET NUMBEROF-ELEMENTS and SET MAX-ELEMENT-LENGTH:
// the divisions of selected lines (number of elements and distribution of
// their lengths), and the re-mesh of what depended on lines that had a mesh.
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/line_divisions.h"
#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/set_geometry.h"
#include "frame/set_geometry_internal.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/set_geometry_services_standins.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/driver/mesh_command.h"
#include "mesh/commands/delete_mesh.h"
#include "mesh/driver/remesh.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using set_geometry::members;
using set_geometry::read_real;

constexpr int kPoint = 120, kLine = 130, kArray = 230;
// Distribution kinds of a line's division.
constexpr int kEqual = 0, kGiven = 1, kArithmetic = 3;
// Codes of menu -108.
constexpr int kEquallySpaced = 1, kGivenRelative = 2;

bool positive(float v) { return v > 0.0f; }

struct Division {
    int n = 0, kind = 0, lengths = NONE();
    float factor = 0.0f;
};
Division division_of(int line) {
    Division d;
    GDVLIN(line, d.n, d.kind, d.factor, d.lengths);
    return d;
}

// A relative length read until it is positive; false on an interrupt.
bool relative_length(float& value, int prompt) {
    return read_real(value, 1.0f, prompt, positive, {"LENGTH MUST BE POSITIVE", "PLEASE TRY AGAIN"}, -1);
}

// The start point of the single line LINE as the user names it: 1 its own
// start, -1 its end; 0 for END or an interrupt.
int direction_of(int line) {
    int start = NONE(), end = NONE();
    GEPLIN(line, start, end);
    const std::array<int, 1> points{kPoint};
    for (;;) {
        std::string name(10, ' ');
        int nchar = 0;
        GPNTNM(start, name, nchar);
        name.resize(10, ' ');
        int iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, -204, 0, -232, 3, points, 1);
        if (CMDABT() != 0 || icode != 0) return 0;
        if (iref == start) return 1;
        if (iref == end) return -1;
        MSGPUT("POINT MUST BE START OR END POINT OF LINE");
        MSGPUT("PLEASE TRY AGAIN");
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// GIVEN-RELATIVE on LINES, read from the start point of direction DIR. False
// when the handler ends.
bool given_relative(const std::vector<int>& lines, int dir) {
    const int n = division_of(lines.front()).n;
    for (const int line : lines) {
        if (division_of(line).n == n) continue;
        MSGPUT("LINES HAVE DIFFERENT NUMBER OF ELEMENTS");
        MSGPUT("NO MODIFICATION PERFORMED");
        MSGUSE(-1);
        return false;
    }
    std::vector<float> values(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        float value = 1.0f;
        if (!relative_length(value, i == 1 ? -233 : -235)) return false;
        values[static_cast<std::size_t>(dir == 1 ? i - 1 : n - i)] = value;
        sum += value;
    }
    for (const int line : lines) {
        int array = NONE(), status = 0, slot = 0;
        NWRARR(kArray, array, n, 0.0f, status);
        if (status == 0) FIXARR(kArray, array, slot, status);
        if (status == 0) {
            for (int i = 1; i <= n && status == 0; ++i) PURARR(slot, i, values[static_cast<std::size_t>(i - 1)], status);
            int released = 0;
            RELARR(array, slot, released);
            if (status == 0) status = released;
        }
        if (status != 0) {
            if (array != NONE()) DELARR(kArray, array);
            MSGPUT("FAILURE TO ALLOCATE SPACE FOR ELEMENT LENGTH INFO");
            MSGUSE(-1);
            return false;
        }
        PLINMP(line, n, kGiven, sum, array, 1);
    }
    return true;
}

// --- Re-mesh and redraw after a change of element counts ---------------------------------------

// The scratch set of what depends on the changed lines: geometry of the
// model and, from auxiliary 1, nodes and elements.
int scratch_set() {
    int set = NONE();
    NEWSET(set);
    int status = 0;
    for (const int type : {120, 130, 140, 150, 210}) ADTSET(set, 0, 0, type, status);
    for (const int type : {10, 20}) ADTSET(set, 1, 0, type, status);
    return set;
}

// Whether LINE has nodes in the model's own mesh.
bool has_nodes(int line) {
    int array = NONE(), n = 0;
    GNPLIN(line, 1, array, n);
    return array != NONE() || n > 0;
}

void remesh(const std::vector<int>& lines, bool had_nodes, int& selection, int& scratch) {
    if (GETI(191) == 1) {
        int tree = 0;
        if (BTMNEW(tree, 2, 1, 1, 0) == 0) {
            for (const int line : lines) {
                int added = 0;
                MSHAFL(line, tree, added);
            }
            REMESH(tree, had_nodes ? 1 : 0);
            BTMFRE(tree);
        }
    } else {
        for (const int line : lines) MSHMRK(line, scratch);
        EXPSET(scratch, 2047, 1, 1, 2, 1, 0);
        if (had_nodes) {
            if (all_of_kind_flag(2) != 0 || all_of_kind_flag(3) != 0) {
                DMSKND();
                MSHALL();
            } else {
                DMSSEL(scratch);
                MSHSEL(scratch);
            }
        }
    }
    DMDEL(selection);
    DMDEL(scratch);
    int status = 0;
    CURAUX(1, status);
}

// Changes the divisions of LINES (CHANGE on each) and re-meshes what
// depended on them, deleting SELECTION and SCRATCH. A model file that fills
// on the way takes all of it back, the old mesh and the old divisions
// included (the two sets then deleted here): false.
template <typename Change>
bool changed_and_remeshed(const std::vector<int>& lines, int& selection, int& scratch, Change change) {
    const int selection_record = selection, scratch_record = scratch;
    const bool kept = taken_back_when_full([&] {
        bool had_nodes = false;
        for (const int line : lines) {
            had_nodes = had_nodes || has_nodes(line);
            change(line);
        }
        remesh(lines, had_nodes, selection, scratch);
    });
    if (kept) return true;
    // Taken back, the model holds both sets again.
    selection = selection_record;
    scratch = scratch_record;
    DMDEL(selection);
    DMDEL(scratch);
    return false;
}

void redraw() {
    int graphics = 0;
    GRFACT(graphics);
    if (graphics == 0) return;
    const int mode = get_display_state().display_mode;
    if (mode == 1) return;
    DRWMDL(1);
    if (mode != 2) DSPMSH(1, 8);
}

}  // namespace

void CSTELR() {
    for (;;) {
        int set = NONE();
        PF3GEO(2 | 4 | 8, -263, 1, set, 0);
        if (CMDABT() != 0 || set == NONE()) return;
        int method = kEquallySpaced;
        MENSEL(method, -108, -231, -1);
        const std::vector<int> lines = members(set, kLine);
        if (CMDABT() != 0 || lines.empty()) {
            DMDEL(set);
            return;
        }
        if (method == kEquallySpaced) {
            for (const int line : lines) PLINMP(line, division_of(line).n, kEqual, 0.0f, NONE(), 1);
            DMDEL(set);
            continue;
        }
        const int dir = lines.size() == 1 ? direction_of(lines.front()) : 1;
        bool go_on = dir != 0;
        if (go_on && method == kGivenRelative) {
            go_on = given_relative(lines, dir);
        } else if (go_on) {
            float first = 1.0f, last = 1.0f;
            go_on = relative_length(first, -233) && relative_length(last, -234);
            const float factor = dir == 1 ? last / first : first / last;
            if (go_on) {
                for (const int line : lines) PLINMP(line, division_of(line).n, kArithmetic, factor, NONE(), 1);
            }
        }
        DMDEL(set);
        if (!go_on) return;
    }
}

void CSTNEL() {
    for (;;) {
        int scratch = scratch_set();
        int status = 0;
        CURAUX(1, status);
        if (status != 0) {
            DMDEL(scratch);
            return;
        }
        int set = NONE();
        PF3GEO(2 | 4, 0, 1, set, 0);
        const bool chosen = CMDABT() == 0 && set != NONE();
        const std::vector<int> lines = chosen ? members(set, kLine) : std::vector<int>();
        if (lines.empty()) {
            DMDEL(set);
            DMDEL(scratch);
            return;
        }
        const int idef = lines.size() == 1 ? division_of(lines.front()).n : GETI(147);
        int n = idef;
        for (;;) {
            ASKINT(n, idef, -291);
            if (CMDABT() != 0) {
                DMDEL(set);
                DMDEL(scratch);
                return;
            }
            if (n >= 1) break;
            MESMSG(-240);
            MSGINT(n);
            MSGUSE(-1);
            NEWTRY(1);
        }
        const bool kept = changed_and_remeshed(lines, set, scratch, [&](int line) {
            const Division d = division_of(line);
            PLINMP(line, n, d.kind, d.factor, d.lengths, 0);
        });
        if (!kept) return;
        redraw();
    }
}

void CSTMEL() {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    int set = NONE();
    PF3GEO(2 | 4, 0, 1, set, 0);
    if (CMDABT() != 0 || set == NONE()) return;
    int scratch = scratch_set();
    float length = GETR(246);
    if (!read_real(length, GETR(246), -1821, positive, {"ILLEGAL VALUE. CANNOT BE ZERO OR NEGATIVE"}, -1)) {
        DMDEL(set);
        DMDEL(scratch);
        return;
    }
    const std::vector<int> lines = members(set, kLine);
    if (!changed_and_remeshed(lines, set, scratch, [&](int line) { LINNEL(line, length, NONE()); })) return;
    redraw();
}

}  // namespace vantel
