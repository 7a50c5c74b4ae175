/*
 * Carries initial displacements, velocities and point masses from geometry items to the nodes of
 * their mesh, and takes nodal conditions off again. The entry points only supply an item type; the
 * work is done in one shared routine per task. Item data and node lists are read with the geometry
 * directory current, and the mesh selection is made current for a single node write and left again
 * at once. That order matters because the next read of the item needs the geometry directory back.
 * When a directory change fails the routine returns, and nodes already written keep their values.
 */
#include "properties/transfer/initial_condition_transfer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/initial_conditions.h"
#include "properties/orientation_properties.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/transfer_directories.h"

namespace vantel {

namespace w = geometry_words;

namespace {

constexpr int kDisplacement = 135;
constexpr int kVelocity = 136;
constexpr int kTransformationItem = 3;

using transfer::to_geometry;
using transfer::to_selection;

// A type other than point, line or surface is read as a body. The result starts as NONE, which
// callers take as "no such record".
int item_code(int type, int item, int code) {
    int value = NONE();
    switch (type) {
    case w::kPointType: GPNTIP(item, code, value); break;
    case w::kLineType: GIPLIN(item, code, value); break;
    case w::kSurfaceType: GSURIP(item, code, value); break;
    default: GBODIP(item, code, value); break;
    }
    return value;
}

// The six values turned by the rotation of transformation ITRN (columns of
// its first nine reals); the translation is left out.
void rotate(int itrn, std::array<float, 6>& values) {
    std::array<float, 12> t{};
    int number = 0;
    GTRNMX(itrn, number, t);
    // Places 0 to 2 and 3 to 5 are turned as two separate vectors.
    for (std::size_t v = 0; v < 6; v += 3) {
        // The old triple is copied first because the loop below overwrites it in place.
        const std::array<float, 3> x{values[v], values[v + 1], values[v + 2]};
        // With columns (0,1,0), (-1,0,0), (0,0,1) the vector (1,0,0) becomes (0,1,0).
        for (std::size_t i = 0; i < 3; ++i) values[v + i] = t[i] * x[0] + t[3 + i] * x[1] + t[6 + i] * x[2];
    }
}

// The nodes are fetched only for a condition to transfer.
void initial_conditions(int type, int item) {
    constexpr std::array<int, 2> kCodes{kDisplacement, kVelocity};
    if (std::none_of(kCodes.begin(), kCodes.end(), [&](int code) { return item_code(type, item, code) != NONE(); }))
        return;
    const std::vector<int> nodes = item_mesh_nodes(type, item);
    if (nodes.empty()) return;
    for (const int code : kCodes) {
        // The test above passes when just one of the two codes has a record, so each is checked
        // again here.
        const int record = item_code(type, item, code);
        if (record == NONE()) continue;
        int number = 0, kind = 0, trn = NONE();
        // Fresh values for each code keep one condition's rotation from acting on the other.
        std::array<float, 6> values{};
        GICODT(record, number, kind, values);
        GICOIP(record, kTransformationItem, trn);
        // The rotation does not depend on the node: the values are turned once.
        if (trn != NONE()) rotate(trn, values);
        for (const int node : nodes) {
            if (node == NONE()) continue;
            if (!to_selection()) return;
            NODBCV(node, kind, values, code);
            if (!to_geometry()) return;
        }
    }
}

// The item's own record is not consulted: its nodes are released even when the item no longer has
// a condition.
void release(int type, int item, int code) {
    for (const int node : item_mesh_nodes(type, item)) {
        if (node == NONE()) continue;
        if (!to_selection()) return;
        RELNDP(node, code);
        if (!to_geometry()) return;
    }
}

}  // namespace

// --- Initial conditions onto the nodes -------------------------------------------------------------

void XICPNT(int IPNT) { initial_conditions(w::kPointType, IPNT); }
void XICLIN(int ILIN) { initial_conditions(w::kLineType, ILIN); }
void XICSUR(int ISUR) { initial_conditions(w::kSurfaceType, ISUR); }
void XICBOD(int IBOD) { initial_conditions(w::kBodyType, IBOD); }

// --- Initial conditions off the nodes --------------------------------------------------------------

void DLICPT(int IPNT, int ICODE) { release(w::kPointType, IPNT, ICODE); }
void DLICLN(int ILIN, int ICODE) { release(w::kLineType, ILIN, ICODE); }
void DLICSR(int ISUR, int ICODE) { release(w::kSurfaceType, ISUR, ICODE); }
void DLICBD(int IBOD, int ICODE) { release(w::kBodyType, IBOD, ICODE); }
void RNAPNT(int IPNT, int ICODE) { DLICPT(IPNT, ICODE); }
void RNALIN(int ILIN, int ICODE) { DLICLN(ILIN, ICODE); }
void RNASUR(int ISUR, int ICODE) { DLICSR(ISUR, ICODE); }
void RNABOD(int IBOD, int ICODE) { DLICBD(IBOD, ICODE); }

// --- Users of an initial-condition record --------------------------------------------------------

void ICOSEQ(int IREC, int IITEM, int IKIND) { ICOREF(IREC, IITEM, IKIND); }

// --- Point masses --------------------------------------------------------------------------------

void PMSNOD(int IPNT) {
    for (const int node : item_mesh_nodes(w::kPointType, IPNT)) {
        if (node == NONE()) continue;
        std::array<float, 6> mass{};
        int flag = 0;
        // The masses are read before the switch to the selection, while the point's record is
        // still in the current directory.
        GPNTMS(IPNT, mass, flag);
        if (flag != 1) continue;
        if (!to_selection()) return;
        PNODXY(node, mass);
        if (!to_geometry()) return;
    }
}

void XMSPNT(int IPNT) { PMSNOD(IPNT); }
void XFRPMS(int IPNT) { PMSNOD(IPNT); }

void PPNTMS(int IPNT, std::span<const float> RMASS) { PUTPMS(IPNT, RMASS); }

}  // namespace vantel
