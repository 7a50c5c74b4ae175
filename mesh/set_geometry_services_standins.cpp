// Stand-ins for the meshing services of the SET sub-commands on geometry and mesh.
#include "mesh/set_geometry_services_standins.h"

#include <array>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/memory.h"

namespace vantel {

namespace {

using namespace geometry_words;

// The list is a function-local static, built on first use, and the recording routines, the reader
// and the reset below all work on this one object.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

// The surfaces (record type 140) in the referrer sequence of line ILIN.
std::vector<int> surfaces_of(int ILIN) {
    std::vector<int> found;
    int head = NONE();
    GIPLIN(ILIN, 114, head);
    if (head == NONE()) return found;
    int member = NONE();
    GSQNXT(head, member);
    // NONE ends the sequence. Referrers of another type than a surface are stepped over, so a line
    // without surfaces gives an empty list.
    while (member != NONE()) {
        int item = NONE(), kind = 0;
        GSQDAT(member, item, kind);
        if (kind == kSurfaceType) found.push_back(item);
        GSQNXT(member, member);
    }
    return found;
}

}  // namespace

// --- Re-mesh after a change of divisions ---------------------------------------------------

void MSHAFL(int ILIN, int TREE, int& ISTAT) {
    ISTAT = 0;
    // Recorded before the test for NONE, so the call shows up even when there is no line to look
    // at.
    calls().push_back("MSHAFL");
    if (ILIN == NONE()) return;
    for (const int surface : surfaces_of(ILIN)) {
        const std::array<int, 2> key{kSurfaceType, surface};
        const std::array<int, 1> data{0};
        int inserted = 0;
        BTMINS(TREE, key, data, inserted);
        // Counts new keys only: with three surfaces on the line, one of them already in TREE from
        // an earlier line, ISTAT becomes 2.
        if (inserted == 1) ++ISTAT;
    }
}

void REMESH(int /*TREE*/, int IFLAG) { calls().push_back("REMESH " + std::to_string(IFLAG)); }

void MSHMRK(int IREF, int ISET) {
    calls().push_back("MSHMRK");
    for (const int surface : surfaces_of(IREF)) {
        // The status is local to the pass and not looked at, so a surface that could not be added
        // does not keep the next ones out of the set.
        int status = 0;
        ADMSET(ISET, 0, 0, kSurfaceType, surface, status);
    }
}

void DMSKND() { calls().push_back("DMSKND"); }

void DMSSEL(int /*ISET*/) { calls().push_back("DMSSEL"); }

// --- Calls so far -----------------------------------------------------------------------------

const std::vector<std::string>& remesh_calls() { return calls(); }

void reset_remesh_calls() { calls().clear(); }

}  // namespace vantel
