// Re-meshing after a change of element counts: the adjustment of surfaces
// and the re-mesh of what depends on the changed lines.
#include "mesh/driver/remesh.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

#include "crack/definitions/line_divisions.h"
#include "frame/selection_input.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/commands/check_topology.h"
#include "mesh/commands/delete_mesh.h"
#include "mesh/driver/mesh_command.h"
#include "mesh/surfaces/boundary_list.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kCurable = -1;  // the topology error that more elements cannot cure

// The messages of severity 0 to 2 are off while it lives.
class QuietMessages {
public:
    QuietMessages() { MSGLVL("OFF", 2); }
    ~QuietMessages() { MSGLVL("ON", 2); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
};

// A set with the member kinds of the re-meshing: geometry of the model and
// nodes and elements of the mesh.
int mesh_set() {
    int set = NONE(), status = 0;
    NEWSET(set);
    for (const int type : {w::kPointType, w::kLineType, w::kSurfaceType, w::kBodyType, w::kSpringType})
        ADTSET(set, 0, 0, type, status);
    for (const int type : {kNodeType, kElementType}) ADTSET(set, 1, 0, type, status);
    return set;
}

// The referrers (item, kind) of line ILIN.
std::vector<std::pair<int, int>> referrers(int ilin) {
    std::vector<std::pair<int, int>> found;
    int head = NONE();
    GIPLIN(ilin, 114, head);
    if (head == NONE()) return found;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE(), kind = 0;
        GSQDAT(member, item, kind);
        found.emplace_back(item, kind);
    }
    return found;
}

// The first entry of TREE of kind KIND, walking in key order; false when none.
bool first_of_kind(int tree, int kind, std::array<int, 2>& key) {
    std::array<int, 1> data{};
    int sequence = 0, found = 0;
    for (BTMFST(tree, key, sequence, data, found); found != 0; BTMNXT(tree, key, sequence, data, found))
        if (key[0] == kind) return true;
    return false;
}

// The surface's check; ERR the topology builder's code.
int check(int isur, int& err) {
    int object = NONE(), status = 0, nodes = 0, elements = 0;
    CHMSUR(isur, 1, 0, 0, object, status, err, nodes, elements);
    return status;
}

void forget_boundary(int isur) { PTBSUR(isur, NONE(), NONE(), 1); }

// The number of elements on the boundary lines of ISUR.
int boundary_elements(int isur) {
    int lines = NONE(), b2 = NONE(), b1 = NONE(), shape = NONE(), nb = 0, n = 0;
    GSURLN(isur, lines, b2, b1, shape, nb, n);
    int total = 0;
    for (const int line : w::array_items(lines, n)) {
        int nel = 0, kind = 0, array = NONE();
        float factor = 0.0f;
        if (line != NONE()) GDVLIN(line, nel, kind, factor, array);
        total += nel;
    }
    return total;
}

// The first line of the side with the fewest elements of boundary list
// HEAD (the first of equal sides); NONE when there is none.
int line_of_shortest_side(int head) {
    int first = NONE();
    GTBLCR(head, 0, first);
    if (first == NONE()) return NONE();
    int shortest = NONE(), fewest = 0;
    int corner = first;
    do {
        int nel = 0, next = NONE();
        GTBLLN(corner, nel, next);
        if (shortest == NONE() || nel < fewest) {
            shortest = corner;
            fewest = nel;
        }
        corner = next;
    } while (corner != NONE() && corner != first);
    // The side's first line: a collapsed side starts with a point.
    for (int entry = shortest;;) {
        int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
        float value = 0.0f;
        GTBLEN(entry, item, type, value, nel, code, dir);
        if (type == w::kLineType) return item;
        GTBLNX(entry, entry);
        if (entry == NONE() || entry == shortest) break;
        GTBLEN(entry, item, type, value, nel, code, dir);
        if (code == 1) break;
    }
    return NONE();
}

}  // namespace

// --- Re-meshing ------------------------------------------------------------------------------------

void REMESH(int TREE, int IFLAG) {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    int unmeshed = 0;
    {
        const QuietMessages quiet;
        int adjusted = mesh_set();
        // A surface that its adjustment could not cure is not adjusted again
        // when a neighbour's change brings it back: its counts would rise
        // without end.
        std::unordered_set<int> given_up;
        std::array<int, 2> key{};
        while (first_of_kind(TREE, w::kSurfaceType, key)) {
            const int surface = key[1];
            int one = mesh_set();
            ADMSET(one, 0, 0, w::kSurfaceType, surface, status);
            EXPSET(one, 2047, 1, 1, 2, 1, 0);
            DMSSEL(one);
            DMDEL(one);
            ADMSET(adjusted, 0, 0, w::kSurfaceType, surface, status);
            BTMDEL(TREE, key, 0);
            if (given_up.count(surface) != 0) continue;
            int added = 0, result = 0;
            ADJSUR(surface, TREE, added, result);
            if (result != 0) given_up.insert(surface);
            // The other surfaces on every line just raised are checked too.
            std::array<int, 1> data{};
            int sequence = 0, found = 0;
            for (BTMFST(TREE, key, sequence, data, found); found != 0 && key[0] == w::kLineType;
                 BTMFST(TREE, key, sequence, data, found)) {
                BTMDEL(TREE, key, 0);
                int inserted = 0;
                MSHAFL(key[1], TREE, inserted);
            }
        }
        if (IFLAG == 0) {
            DMDEL(adjusted);
            return;
        }
        int again = mesh_set();
        EXPSET(adjusted, 7, 1, 1, 2, 1, 0);
        for (const int line : set_members(adjusted, w::kLineType)) MSHMRK(line, again);
        EXPSET(again, 2047, 1, 1, 2, 1, 0);
        DMDEL(adjusted);
        if (all_of_kind_flag(2) != 0 || all_of_kind_flag(3) != 0) {
            DMSKND();
            MSHALL();
        } else {
            DMSSEL(again);
            MSHSEL(again);
        }
        DMDEL(again);
        unmeshed = meshing_failures();
    }
    if (unmeshed > 0) {
        MSGPUT("MESH NOT CREATED FOR $$$$ GEOMETRIES.");
        MSGINT(unmeshed);
        MSGUSE(1);
    }
}

void ADJSUR(int ISUR, int TREE, int& ICOUNT, int& ISTAT) {
    ICOUNT = 0;
    ISTAT = 0;
    if (ISUR == NONE()) return;
    int err = 0;
    ISTAT = check(ISUR, err);
    if (ISTAT == 0) return;
    int lines = NONE(), b2 = NONE(), b1 = NONE(), shape = NONE(), corners = 0, nlin = 0;
    GSURLN(ISUR, lines, b2, b1, shape, corners, nlin);
    forget_boundary(ISUR);
    const int passes = std::max(10, boundary_elements(ISUR));
    for (int pass = 0; pass < passes && ISTAT != 0; ++pass) {
        if (err == kCurable || corners == 0) return;
        int head = NONE(), n = 0, status = 0;
        CRSTBL(ISUR, 0, head, n, status);
        if (status != 0) {
            forget_boundary(ISUR);
            if (head != NONE()) {
                int e = 0;
                DELTBL(head, e);
            }
            return;
        }
        const int line = line_of_shortest_side(head);
        int e = 0;
        DELTBL(head, e);
        forget_boundary(ISUR);
        if (line == NONE()) return;
        int nel = 0, kind = 0, array = NONE();
        float factor = 0.0f;
        GDVLIN(line, nel, kind, factor, array);
        PLINMP(line, nel + 2, kind, factor, array, 1);
        const std::array<int, 2> key{w::kLineType, line};
        const std::array<int, 1> data{0};
        int inserted = 0;
        BTMINS(TREE, key, data, inserted);
        if (inserted == 1) ++ICOUNT;
        ISTAT = check(ISUR, err);
        forget_boundary(ISUR);
    }
}

// --- Filling the tree and the re-mesh set -----------------------------------------------------------

void MSHAFL(int ILIN, int TREE, int& ISTAT) {
    ISTAT = 0;
    if (ILIN == NONE()) return;
    for (const auto& [item, kind] : referrers(ILIN)) {
        if (kind != w::kSurfaceType) continue;
        const std::array<int, 2> key{w::kSurfaceType, item};
        const std::array<int, 1> data{0};
        int inserted = 0;
        BTMINS(TREE, key, data, inserted);
        if (inserted == 1) ++ISTAT;
    }
}

void MSHMRK(int IREF, int ISET) {
    if (IREF == NONE()) return;
    for (const auto& [item, kind] : referrers(IREF)) {
        int status = 0;
        switch (kind) {
        case w::kPointType:
        case w::kLineType:
        case w::kSurfaceType:
        case w::kBodyType:
        case w::kSpringType: ADMSET(ISET, 0, 0, kind, item, status); break;
        case kNodeType:
        case kElementType: ADMSET(ISET, 1, 0, kind, item, status); break;
        default: break;
        }
    }
}

}  // namespace vantel
