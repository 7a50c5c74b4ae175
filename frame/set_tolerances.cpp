// SET TOLERANCE and SET PROJECTION: the tolerances of geometry, loads and the
// picture, with the structures that depend on the coordinate tolerance kept
// in step, and the projection shapes of surfaces with their shapes' referrer
// sequences.
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "frame/set_geometry.h"
#include "frame/set_geometry_internal.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using set_geometry::read_real;

constexpr int kSurface = 140, kShape = 160;
// Codes of menu -117.
constexpr int kCoordinates = 1, kLoadDifference = 2, kUnitVector = 5, kSnap = 6;
bool unit_vector_tolerance(float v) { return v >= 0.0f && v < 0.5f; }
bool not_negative(float v) { return v >= 0.0f; }

// Reads a tolerance that may not be negative: a negative coordinate
// tolerance would make two points at one place two items, and nodes at one
// place unconnected. False on an interrupt.
bool read_tolerance(float& value, float current, int prompt) {
    return read_real(value, current, prompt, not_negative, {"ILLEGAL TOLERANCE", "A TOLERANCE MAY NOT BE NEGATIVE"}, 1);
}

// The coordinate tolerance: every structure that depends on it follows it.
// When the nodes cannot be filed under the new value, the old one is kept.
void coordinate_tolerance() {
    const float old = GETR(201);
    float value = old;
    if (!read_tolerance(value, old, -522)) return;
    if (!take_coordinate_tolerance(value)) return;
    int status = 0;
    if (refile_nodes(status)) return;
    take_coordinate_tolerance(old);
    std::string given(24, ' ');
    REATXT(given, value);
    MSGPUT("COORDINATE TOLERANCE NOT CHANGED: THE NODES CANNOT BE FOUND UNDER " + std::string(trimmed(given)));
    MSGUSE(1);
}

}  // namespace

// The model file's real program variable that keeps the coordinate tolerance.
constexpr int kToleranceVariable = 1;

bool take_coordinate_tolerance(float VALUE) {
    PUTR(201, VALUE);
    int status = 0;
    PDBVDT(0, 0, VALUE, kToleranceVariable, status);
    if (status != 0) return false;
    BSPTOL(VALUE);
    REKPNT();
    return true;
}

bool refile_nodes(int& STATUS) {
    STATUS = 0;
    int distance = 0;
    GNODST(distance);
    if (distance == 0) return true;
    CURSEL(1, 0, STATUS);
    bool refused = false;
    if (STATUS == 0) {
        int nodes = 0, idents = 0;
        NUMNOD(nodes, idents);
        NTRBLD(STATUS);
        // Without nodes any value is taken: nothing needs to be found under it.
        refused = STATUS != 0 && nodes > 0;
    }
    // The points and the commands that follow are in the model's geometry.
    CURAUX(1, STATUS);
    return !refused;
}

void COSTOL() {
    int code = -1;
    MENSEL(code, -117, -525, -1);
    if (CMDABT() != 0) return;
    float value = 0.0f;
    switch (code) {
    case kCoordinates: coordinate_tolerance(); break;
    case kLoadDifference:
        if (!read_tolerance(value, GETR(240), -568)) return;
        PUTR(240, value);
        break;
    case kUnitVector:
        if (!read_real(value, GETR(202), -526, unit_vector_tolerance, {"ILLEGAL TOLERANCE"}, 1)) return;
        PUTR(202, value);
        SKPINP();
        break;
    case kSnap:
        if (!read_tolerance(value, GETR(248), -527)) return;
        PUTR(248, value);
        break;
    default: break;
    }
}

void CSTPRJ() {
    int set = NONE();
    SELGEO(0, 0, 1, 0, 0, 0, 1, set);
    if (CMDABT() != 0 || set == NONE()) return;
    std::string name(10, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> shapes{kShape};
    PFMNAM(name, nchar, iref, itype, icode, -109, -1, -312, 3, shapes, 1);
    if (CMDABT() != 0 || icode == 1) {
        DMDEL(set);
        return;
    }
    const int shape = icode == 2 ? NONE() : iref;
    for (const int surface : set_geometry::members(set, kSurface)) {
        int old = NONE();
        GSURIP(surface, 102, old);
        if (old != NONE()) {
            int users = NONE();
            GSHPIP(old, 114, users);
            REMSEQ(users, surface, kSurface);
            PSHPIP(old, 114, users);
        }
        PSURIP(surface, 102, shape);
        ADRSHP(shape, surface, kSurface);
    }
    DMDEL(set);
}

}  // namespace vantel
