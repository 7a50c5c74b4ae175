// The surface meshing driver and its bookkeeping on the surface.
#include "mesh/surfaces/surface_meshing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/production/node_element_production.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/node_coordinates.h"
#include "mesh/surfaces/surface_boundary_nodes.h"
#include "mesh/surfaces/surface_topology.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "properties/connect_command.h"
#include "properties/thickness.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/shell_systems_hinges.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;

// Goes into the owner words of new nodes and elements and into the mesh-chain records; the owner
// pass of ELMSUR later compares it with a record's kind to find the surface's own record.
constexpr int kSurfaceType = 140;
constexpr int kRotationSurface = 3;
// Unlike a twin of 0, which lets a triangular type keep its own number, this value makes ELMSUR
// fail when the topology comes out as triangles.
constexpr int kNoTwin = -1;

struct SurfaceType {
    int type;
    int topology;
    int group;
    int twin;  // 0: a triangle type itself; -1: no triangle twin
};

// Searched by element type, so the order of the rows is free. Row {9, 1, 1, 3} reads: type 9 uses
// topology element 1 in group 1, and a triangular topology is filled with type 3 instead.
constexpr std::array<SurfaceType, 22> kSurfaceTypes{{
    {3, 1, 1, 0},   {9, 1, 1, 3},   {6, 3, 1, 0},   {8, 2, 1, 6},   {41, 1, 2, 0},  {42, 1, 2, 41},
    {43, 3, 2, 0},  {44, 2, 2, 43}, {25, 1, 3, 0},  {59, 1, 3, 0},  {24, 1, 3, 25}, {60, 1, 3, 59},
    {26, 3, 3, 0},  {27, 3, 3, 0},  {34, 3, 3, 0},  {61, 3, 3, 26}, {28, 2, 3, 26}, {29, 2, 3, 27},
    {35, 2, 3, 34}, {56, 1, 4, 25}, {57, 2, 4, kNoTwin}, {58, 3, 4, 26},
}};

void report(const std::string& name, const char* suffix, int severity) {
    MSGPUT("Mesh on " + name + suffix);
    MSGUSE(severity);
}

// Deletes a boundary list and a topology object that no surface refers to any more.
void discard(int head, int topology) {
    // Either argument may be NONE. CRSTPO sets both to NONE when it has deleted them itself, so
    // this test keeps them from being deleted twice.
    if (head != NONE()) {
        int err = 0;
        DELTBL(head, err);
    }
    if (topology != NONE()) DLTBLS(topology);
}

}  // namespace

bool surface_element_type(int ITYPE, int& ITOPO, int& IGROUP, int& ITWIN) {
    const auto it = std::find_if(kSurfaceTypes.begin(), kSurfaceTypes.end(),
                                 [&](const SurfaceType& t) { return t.type == ITYPE; });
    // The three outputs keep their old values when the type is not in the table.
    if (it == kSurfaceTypes.end()) return false;
    ITOPO = it->topology;
    IGROUP = it->group;
    ITWIN = it->twin;
    return true;
}

void GSURMM(int ISUR, int& METHOD) { METHOD = w::get_word(kSurfaceType, ISUR, w::kSurfaceBound, w::kSurfaceMeshMethod); }

void XFRSUR(int ISUR) {
    XBNSUR(ISUR);
    XFRTHK(ISUR);
    CNCMSU(ISUR);
    CNCGSW(ISUR);
    XFRLCS(ISUR);
}

// There are two regimes of failure. Until the mesh is produced, the list and the topology object
// belong to this routine and failed() deletes them; once PTBSUR has stored them on the surface, a
// failure is reported and everything already recorded stays.
void ELMSUR(int ISUR, int MODE, int& ITYPE, int& /*IFLAG*/, int KEY, int& STATUS) {
    STATUS = 0;
    if (ISUR == NONE()) return;
    int name_record = NONE();
    GSURIP(ISUR, 115, name_record);
    std::string name(8, ' ');
    int nchar = 8;
    if (name_record != NONE()) GDANAM(name_record, name, nchar);
    else nchar = 0;
    // The clamp keeps the resize within the eight characters that were allotted, whatever length
    // comes back.
    name.resize(static_cast<std::size_t>(std::clamp(nchar, 0, 8)));

    int first = NONE();
    GMCSUR(ISUR, NONE(), first);
    // One mesh-chain record of any kind is enough to refuse a second mesh. STATUS stays 0, so a
    // caller can't tell this case from a new mesh by the status.
    if (first != NONE()) return report(name, " exist", 0);

    int method = 1;
    GSURMM(ISUR, method);
    int type = ITYPE, nlin = 0;
    // The type goes into a local copy, so ITYPE is left as the caller gave it. In mode 0 the line
    // count passed to CRSTBL stays 0.
    if (MODE == 1) GSURMS(ISUR, nlin, type);
    if (type == 0) return report(name, " has no element type", 1);

    int topology_type = 0, group = 0, twin = 0;
    if (!surface_element_type(type, topology_type, group, twin)) {
        STATUS = 1;
        return report(name, " failed", 1);
    }
    // Order 1 asks for mid-side nodes and is handed on to CBNSUR as IQUAD. Type 42 has topology 1
    // and gets 0, type 44 has topology 2 and gets 1.
    const int order = topology_type == 1 ? 0 : 1;
    const int rows = group == 4 ? 2 : 1;

    int head = NONE(), topology = NONE(), count = 0;
    GTBSUR(ISUR, head, topology, count);
    if (head == NONE()) {
        CRSTBL(ISUR, order, head, nlin, STATUS);
        if (STATUS != 0) return report(name, " failed", 1);
    }
    // A list made earlier (for a check) is numbered for this element type too.
    set_boundary_list_order(order);

    int triangle = 0, rectangle = 0, nodes = 0, elements = 0, err = 0;
    CRSTPO(head, topology_type, method, topology, triangle, rectangle, nodes, elements, STATUS, err);
    // The surface lets go of its list and object before any result is tested, because failed() may
    // delete them and the surface would then point at deleted records.
    PTBSUR(ISUR, NONE(), NONE(), count);
    // Until the mesh is made a failure leaves the list and the object (what the
    // builder kept of them) to no surface: they go.
    const auto failed = [&](int status) {
        // The lambda captures by reference, so it sees head and topology as CRSTPO left them, NONE
        // included.
        STATUS = status;
        discard(head, topology);
        report(name, " failed", 1);
    };
    if (STATUS != 0) return failed(STATUS);
    if (err != 0) return failed(MODE == 1 ? -1 : -5);

    // The triangle flag comes from the topology, not from the requested type. A surface asked for
    // type 42 whose boundary gives triangles is meshed with 41; type 41 has twin 0 and stays.
    if (triangle != 0 && twin != 0) {
        if (twin == kNoTwin) return failed(-1);
        type = twin;
    }

    const int rotation = method == kRotationSurface ? 1 : 0;
    int straight = 0, ncoord = 3, status = 0;
    // Must run before CCACON, which takes the rectangle flag, the straight flag and the coordinate
    // count that this call may change.
    CBNSUR(ISUR, head, topology, rectangle, rotation, KEY, straight, group, ncoord, order, status);
    if (status != 0) return failed(status);
    CCACON(topology, head, ncoord, rectangle, rotation, straight, 0, status);
    if (status != 0) return failed(status);

    // The mesh-chain record is made before the elements, so that elements
    // never exist without one: a failure after them leaves them recorded (as a
    // line's meshing does), a failure before them leaves nothing.
    int record = NONE();
    if (MODE == 1) {
        NEASUR(ISUR, record, status);
        if (status != 0) return failed(status);
    }
    int transformation = NONE();
    GSURIP(ISUR, 3, transformation);
    int made = 0, nelem = 0, ntwin = 0, element_list = NONE(), node_list = NONE();
    // The nodes and elements made hold the owner words the owner pass below
    // gives them, and the elements the pointers of the thickness attribute
    // records XFRSUR's transfer makes for them.
    node_owner_forecast().accept_values(kSurfaceType, ISUR);
    if (MODE == 1) element_owner_forecast().accept_values(kSurfaceType, ISUR);
    thickness_forecast().accept(MODE == 1);
    MSHPRD(topology, type, KEY, MODE, triangle, made, nelem, ntwin, element_list, node_list, transformation, status);
    // The forecasts are switched off before the status is tested, so that a failed production
    // doesn't leave them active for later, unrelated records.
    thickness_forecast().accept(false);
    element_owner_forecast().accept(false);
    node_owner_forecast().accept(false);
    if (status != 0) {
        if (record != NONE()) DMCSRF(ISUR, 0, 1);  // the surface had no other record
        return failed(status);
    }
    // CRSTPO counts one row of nodes. Group 4 has two rows, so 25 topology nodes become 50 mesh
    // nodes.
    nodes *= rows;
    // From here the surface owns the list and the object, so the later error exits must not call
    // failed().
    PTBSUR(ISUR, head, topology, count);
    // Fills the record NEASUR made before production, now that the element list and its length are
    // known.
    if (MODE == 1) PMCREC(record, element_list, KEY, kSurfaceType, ISUR, type, nelem);

    PNOSUR(ISUR, KEY, node_list, nodes, rows, STATUS);
    if (STATUS != 0) return report(name, " failed", 1);

    if (MODE == 1) {
        int lines = NONE(), points = NONE(), codes = NONE(), shape = NONE(), nb = 0, n = 0;
        GSURLN(ISUR, lines, points, codes, shape, nb, n);
        const std::vector<int> boundary = w::array_items(lines, n);
        for (const int line : boundary) {
            int line_record = NONE();
            NEALIN(line, line_record, STATUS);
            if (STATUS != 0) return report(name, " failed", 1);
            // A boundary line gets a record with no element list and a count of 0; it names the
            // surface as owner without claiming elements.
            PMCREC(line_record, NONE(), KEY, kSurfaceType, ISUR, type, 0);
        }
    }

    // Owners: nodes taken over from lines and points keep theirs.
    int node_array = NONE(), n = 0;
    GNPSUR(ISUR, KEY, node_array, n);
    const std::vector<int> surface_nodes = w::array_items(node_array, n);
    // Node records are read and written under the mesh selection, so KEY is made current for the
    // pass and auxiliary 1 is brought back after it.
    CURSEL(KEY, 0, STATUS);
    if (STATUS != 0) return report(name, " failed", 1);
    pass_owners(node_owner_forecast(), surface_nodes, [&](int node) {
        int kind = 0, owner = NONE();
        GNODW2(node, kind, owner);
        if (owner == NONE()) PNODW2(node, kSurfaceType, ISUR);
    });
    CURAUX(1, STATUS);
    if (STATUS != 0) return report(name, " failed", 1);

    if (MODE == 1) {
        // The comma expression steps from record r to the next one and then tests it, starting
        // from NONE. Records of another kind are skipped, and the loop ends at the first one of
        // surface kind.
        for (int r = NONE(); (GMCSUR(ISUR, r, r), r) != NONE();) {
            int array = NONE(), key = 0, kind = 0, owner = NONE(), etype = 0, ecount = 0;
            GMCREC(r, array, key, kind, owner, etype, ecount);
            if (kind != kSurfaceType) continue;
            if (ecount > 0) {
                const std::vector<int> made_elements = w::array_items(array, ecount);
                CURSEL(KEY, 0, STATUS);
                if (STATUS != 0) return report(name, " failed", 1);
                pass_owners(element_owner_forecast(), made_elements, [&](int e) { PELMW2(e, kSurfaceType, ISUR); });
                CURAUX(1, STATUS);
                if (STATUS != 0) return report(name, " failed", 1);
            }
            break;
        }
        // Comes last because the transfer works on the finished mesh, with its elements chained to
        // the surface and their owners set.
        XFRSUR(ISUR);
        report(name, " created", 0);
    }
}

}  // namespace vantel
