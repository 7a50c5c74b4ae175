// CHECK MESH-TOPOLOGY: the surface and body checks.
#include "mesh/commands/check_topology.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/selection_input.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/bodies/body_checks.h"
#include "mesh/bodies/body_meshing.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/surface_meshing.h"
#include "mesh/surfaces/surface_topology.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;

// The four classes of surface element types: the topology element type, the
// boundary list's order flag and the elements a topology cell makes.
struct SurfaceClass {
    // Classes with fewer than seven types are filled up with zeros, which is why surface_class
    // refuses type 0 before it searches.
    std::array<int, 7> types;
    int topology;
    int order;
    // Multiplies the cells of the topology into the element count that CHMSUR reports; type 61 is
    // an exception made there.
    int per_cell;
};

// The first and third rows differ just in the elements per cell: 100 cells make 200 elements of
// type 3 but 100 of type 9.
constexpr std::array<SurfaceClass, 4> kSurfaceClasses{{
    {{3, 25, 41, 59}, 1, 0, 2},
    {{6, 26, 27, 34, 43, 58, 61}, 3, 1, 2},
    {{9, 24, 42, 56, 60}, 1, 0, 1},
    {{8, 28, 29, 35, 44, 57}, 2, 1, 1},
}};

// The pointer leads into the constant table, so it stays valid and is not to be deleted; a null
// pointer means that no class has the type.
const SurfaceClass* surface_class(int type) {
    for (const SurfaceClass& c : kSurfaceClasses)
        if (type > 0 && std::find(c.types.begin(), c.types.end(), type) != c.types.end()) return &c;
    return nullptr;
}

// Types whose mesh a triangle template may make: the triangle types themselves.
bool takes_triangle_template(int type) {
    // Types 27, 34, 58 and 61 are absent although their class makes two elements per cell, so
    // CHMSUR refuses them on a triangle template.
    static constexpr std::array<int, 7> kTypes{3, 6, 25, 26, 41, 43, 59};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// Interface types with two node rows.
bool two_rows(int type) { return type == 56 || type == 57 || type == 58; }

// The solid types of a body: topology element type, face element types of
// the bottom and top and of the sides, solids per cell.
struct SolidClass {
    int type;
    int topology;
    // CHKBMS gives this type to the first two surfaces of a body and the type in sides to the
    // others.
    int faces;
    int sides;
    int per_cell;
};

// Wedge-like rows 30 and 32 make two solids per cell and have different face types for ends and
// sides; these are also the two types that CHKBMS accepts on a triangular body.
constexpr std::array<SolidClass, 4> kSolidClasses{{
    {20, 2, 8, 8, 1},
    {21, 1, 9, 9, 1},
    {30, 3, 6, 8, 2},
    {32, 1, 3, 9, 2},
}};

// Returns nothing, so that a check can report and leave in one return statement.
void message(std::initializer_list<std::string_view> lines, int severity) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(severity);
}

void count_message(std::string_view text, int value) {
    MSGPUT(text);
    MSGINT(value);
    MSGUSE(0);
}

std::string surface_name(int isur) {
    std::string name(8, ' ');
    int nchar = 0;
    GSURNM(isur, name, nchar);
    return name;
}

// Deletes what a failed check left of its list and object.
void discard(int head, int object) {
    // Either argument may be NONE, so a check can hand over whatever it has at the point where it
    // stops.
    if (head != NONE()) {
        int err = 0;
        DELTBL(head, err);
    }
    if (object != NONE()) DLTBLS(object);
}

// Whether a body uses ISUR (a body among its referrers).
bool used_by_body(int isur) {
    int referrers = NONE();
    GSURIP(isur, 114, referrers);
    int member = NONE(), found = 0;
    FNDSQM(referrers, w::kBodyType, NONE(), member, found);
    return found != 0;
}

}  // namespace

// --- Commands ---------------------------------------------------------------------------------

void CHKTOP() {
    int set = NONE();
    PF3GEO(12, -134, 1, set, 0);
    if (set == NONE()) return;
    if (CMDABT() != 0) {
        DMDEL(set);
        return;
    }
    int faulty = 0;
    // Set by an abort; it holds back both the body loop and the closing verdict, as part of the
    // selection was not looked at.
    bool ended = false;
    for (const int isur : set_members(set, w::kSurfaceType)) {
        int nlin = 0, type = 0;
        GSURMS(isur, nlin, type);
        // A surface without an element type that a body uses is left to the body check, which
        // gives it a face type. One that no body uses is still checked, so that the missing type
        // is reported.
        if (type != 0 || !used_by_body(isur)) {
            int object = NONE(), status = 0, err = 0, nodes = 0, elements = 0;
            CHMSUR(isur, 1, 0, 0, object, status, err, nodes, elements);
            if (status != 0) ++faulty;
        }
        if (CMDABT() != 0) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        for (const int ibod : set_members(set, w::kBodyType)) {
            int status = 0;
            CHKBMS(ibod, 1, status);
            if (status != 0) ++faulty;
            if (CMDABT() != 0) {
                ended = true;
                break;
            }
        }
    }
    if (!ended && faulty == 0) message({"ALL SELECTED GEOMETRY CAN BE MESHED"}, 0);
    DMDEL(set);
}

// --- Checks of one item ---------------------------------------------------------------------------

void CHMSUR(int ISUR, int IALONE, int IKEEP, int ITYPE, int& IOBJ, int& ISTAT, int& IERR, int& NNODES, int& NELEM) {
    // Makes or takes over the boundary list of the surface, lets CRSTPO build a trial topology
    // from it, reports the counts and deletes list and topology again, unless the caller keeps the
    // topology through IKEEP. The outputs are cleared first because several ways out return early.
    IOBJ = NONE();
    ISTAT = 0;
    IERR = 0;
    NNODES = 0;
    NELEM = 0;
    MSGPUT(IALONE == 1 ? "CHECK MESH SURFACE $$$$$$$$$" : "CHECK MESH BODY SURFACE $$$$$$$$$");
    MSGTXT(surface_name(ISUR));
    MSGUSE(0);

    int chain = NONE();
    GMCSUR(ISUR, NONE(), chain);
    // A surface that is already meshed counts as good: ISTAT stays 0, and IOBJ stays NONE even
    // when the caller asked to keep the object.
    if (chain != NONE()) return message({"MESH EXISTS."}, 0);

    int method = 1;
    GSURMM(ISUR, method);
    int type = ITYPE;
    // Checked alone, a surface is judged by its own element type; as the face of a body it takes
    // the type the caller gives.
    if (IALONE == 1) {
        int nlin = 0;
        GSURMS(ISUR, nlin, type);
    }
    if (type == 0) return message({"NO ELEMENT TYPE DEFINED."}, 1);
    const SurfaceClass* kind = surface_class(type);
    if (kind == nullptr) {
        MSGPUT("ELEMENT TYPE $$ IS NOT IMPLEMENTED");
        MSGINT(type);
        MSGUSE(1);
        return;
    }

    int head = NONE(), object = NONE(), start = 0;
    // A list already attached to the surface is used again; CRSTBL makes one just when there is
    // none.
    GTBSUR(ISUR, head, object, start);
    if (head == NONE()) {
        int nlin = 0;
        CRSTBL(ISUR, kind->order, head, nlin, ISTAT);
        if (ISTAT != 0) {
            // The surface gives up its reference before the list is deleted, or it would point to
            // something that no longer exists.
            PTBSUR(ISUR, NONE(), NONE(), start);
            return discard(head, NONE());
        }
    }
    // A list made earlier (by the body test) is numbered for this class too.
    set_boundary_list_order(kind->order);
    int triangle = 0, rectangle = 0, nodes = 0, cells = 0;
    CRSTPO(head, kind->topology, method, object, triangle, rectangle, nodes, cells, ISTAT, IERR);
    // Done whether or not the topology succeeded: the list is deleted on every path below,
    // including one that was attached before the call.
    PTBSUR(ISUR, NONE(), NONE(), start);

    if (ISTAT == 0 && IERR == 0) {
        if (triangle != 0 && !takes_triangle_template(type)) {
            message({"NON TRIANGULAR ELEMENTS ON TRIANGULAR SURFACE", "WITH 1,1,N ELEMENTS ON THE BOUNDARY",
                     "IS NOT IMPLEMENTED."},
                    2);
            ISTAT = -1;
            return discard(head, object);
        }
        // A two-row interface type has a second row of nodes: 50 nodes of the topology are
        // reported as 100.
        NNODES = two_rows(type) ? 2 * nodes : nodes;
        // Type 61 makes one element per cell although its class says two, so 40 cells give 40
        // elements.
        NELEM = cells * (type == 61 ? 1 : kind->per_cell);
        count_message("$$$$$ NODES", NNODES);
        if (IALONE == 1) count_message("$$$$$ BASIC ELEMENTS", NELEM);
        // The topology passes to the caller, who then has to delete it. Setting object to NONE
        // keeps the discard below from deleting it here.
        if (IKEEP == 1) {
            IOBJ = object;
            object = NONE();
        }
        return discard(head, object);
    }
    // A failure told by IERR alone is turned into a status, so that callers need to test just
    // ISTAT.
    if (ISTAT == 0) ISTAT = 1;
    discard(head, object);
}

void CHKBMS(int IBOD, int KEY, int& ISTAT) {
    ISTAT = 0;
    std::string name(8, ' ');
    int nchar = 0;
    GBODNM(IBOD, name, nchar);
    MSGPUT("PROCESSING BODY $$$$$$$$:");
    MSGTXT(name);
    MSGPUT(" ");
    MSGUSE(0);

    // Each step asks GMCBOD for the record after r, starting from NONE, until NONE comes back. A
    // mesh under another key does not end the check.
    for (int r = NONE(); (GMCBOD(IBOD, r, r), r) != NONE();) {
        int array = NONE(), key = 0, kind = 0, owner = NONE(), etype = 0, count = 0;
        GMCREC(r, array, key, kind, owner, etype, count);
        if (array != NONE() && key == KEY) return message({"MESH ALREADY EXISTS."}, 0);
    }

    int iname = NONE(), iw6 = 0, kind = 0, type = 0, array = NONE(), n = 0;
    GBODSF(IBOD, iname, iw6, kind, type, array, n);
    if (type == 0) return message({"NO ELEMENT TYPE DEFINED"}, 0);
    const auto solid = std::find_if(kSolidClasses.begin(), kSolidClasses.end(),
                                    [&](const SolidClass& c) { return c.type == type; });
    if (solid == kSolidClasses.end()) {
        MSGPUT("ELEMENT TYPE $$ IS NOT IMPLEMENTED");
        MSGINT(type);
        MSGUSE(2);
        return;
    }
    // For kind 3 the array is read with 2n + 1 items, of which the loops below use the first n as
    // faces.
    const std::vector<int> surfaces = w::array_items(array, kind == 3 ? 2 * n + 1 : n);
    // The first two surfaces are addressed directly further down, so this test has to come before
    // them.
    if (static_cast<int>(surfaces.size()) < n || n < 3) {
        ISTAT = 1;
        return message({"NOT ABLE TO CREATE SOLID MESH."}, 2);
    }

    // The body test may leave boundary lists on the top and the bottom; what
    // it left on faces that had none goes again at the end.
    std::array<int, 2> had{NONE(), NONE()};
    // Notes which of the first two surfaces had a list beforehand, so that restore can tell the
    // lists of the user's model from those the test adds.
    for (std::size_t k = 0; k < 2; ++k) {
        int object = NONE(), start = 0;
        GTBSUR(surfaces[k], had[k], object, start);
    }
    const auto restore = [&] {
        for (std::size_t k = 0; k < 2; ++k) {
            int head = NONE(), object = NONE(), start = 0;
            GTBSUR(surfaces[k], head, object, start);
            // Deletes a list that was not there before the test and has no topology object with
            // it; anything older is left alone.
            if (had[k] == NONE() && head != NONE() && object == NONE()) {
                PTBSUR(surfaces[k], NONE(), NONE(), start);
                discard(head, NONE());
            }
        }
    };

    int layers = 0, triangle = 0, refused = 0;
    BodyTables tables;
    // Tests how the faces fit together and answers the number of layers and whether the body is
    // triangular. The layers go into NBDTPO at the end.
    TSTBMS(surfaces, kind, n, solid->topology, layers, triangle, tables, refused, ISTAT);
    if (refused != 0 || ISTAT != 0) {
        // The test has told why; the body cannot be meshed as it is.
        if (ISTAT == 0) ISTAT = 1;
        return restore();
    }
    if (triangle != 0 && type != 30 && type != 32) {
        message({"NON TRIANGULAR SOLID ELEMENTS ON TRIANGULAR", "BODY WITH 1,1,N ELEMENTS ON BOUNDARY OF TOP",
                 "AND BOTTOM SURFACE IS NOT IMPLEMENTED.", "SOLID PRISM ELEMENTS SHOULD BE USED."},
                2);
        ISTAT = -1;
        return restore();
    }

    // The topology of the second surface is the base for the solid count. own_bottom tells whether
    // it was made here and must be deleted here, or was found on the surface and must stay.
    int bottom = NONE();
    bool own_bottom = false;
    for (int i = 1; i <= n; ++i) {
        const int s = surfaces[static_cast<std::size_t>(i - 1)];
        int head = NONE(), object = NONE(), start = 0;
        GTBSUR(s, head, object, start);
        // A face that already has a topology object is not checked again.
        if (object == NONE()) {
            const int face_type = i <= 2 ? solid->faces : solid->sides;
            int err = 0, nodes = 0, elements = 0;
            // Keeps the object of the second face alone; for the other faces the answer of the
            // check is enough.
            CHMSUR(s, 0, i == 2 ? 1 : 0, face_type, object, ISTAT, err, nodes, elements);
            // The first face that fails ends the body check, and its status becomes the status of
            // the body.
            if (ISTAT != 0) {
                if (bottom != NONE() && own_bottom) DLTBLS(bottom);
                return restore();
            }
            if (i == 2) own_bottom = true;
        }
        if (i == 2) bottom = object;
    }
    restore();
    // No topology was kept, as happens when the second face is already meshed; the solids are then
    // not counted and ISTAT stays 0.
    if (bottom == NONE()) return;

    int solid_object = NONE(), nodes = 0, cells = 0;
    NBDTPO(bottom, layers, solid->topology, solid_object, nodes, cells, ISTAT);
    if (ISTAT == 0) {
        count_message("$$$$$$ NODES", nodes);
        // With type 30 and 100 cells this reports 200 solids, with type 20 it reports 100.
        count_message("$$$$$$ BASIC SOLID ELEMENTS", cells * solid->per_cell);
    }
    // The solid topology was needed just for the counts; it goes even when NBDTPO failed after
    // making it.
    if (solid_object != NONE()) DLTBLS(solid_object);
    if (own_bottom) DLTBLS(bottom);
}

}  // namespace vantel
