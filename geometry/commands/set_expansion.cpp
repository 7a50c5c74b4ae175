/*
 * Puts the parts of a geometry item into an open set and keeps three stacks of items waiting for
 * work. Each expansion routine turns its level into reads of the item's records and hands the
 * results to add_geometry one by one, or to add_mesh as a batch. The stacks share one static
 * block, reached through ESTADD, CPYSTK and CPRSTK, and the expansion routines do not touch it.
 * Array slots kept in that block belong to the open model database, so they must be freed or reset
 * before another one takes over.
 */
#include "geometry/commands/set_expansion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry/commands/containment.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// --- Item stacks ----------------------------------------------------------------------------------

struct StackEntry {
    int type = 0;
    int item = 0;
    int level = 0;
};

// One stack: the top entry, the count, and the slots of the three arrays
// that hold entries 1 .. count - 1 at their indices.
struct ItemStack {
    // Valid while count is above 0; popping the last entry leaves its old values here.
    StackEntry top;
    int count = 0;
    bool arrays = false;
    int items = 0;
    int types = 0;
    int levels = 0;
};

// The expansion stack and COPY's two stacks.
struct ItemStacks {
    std::array<ItemStack, 3> stacks;
};

ItemStacks& stacks() {
    static ItemStacks block;
    return block;
}

constexpr int kExpansionStack = 0;

// All or nothing: the stack's slot fields and its arrays flag are set after the third array is
// obtained, so a failure leaves the stack as it was.
bool make_arrays(ItemStack& s) {
    int status = 0;
    std::array<int, 3> slots{};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        FIXARR(kArrayType, NONE(), slots[k], status);
        CHKPGE(status, "ESTADD");
        if (status != 0) {
            for (std::size_t j = 0; j < k; ++j) {
                int ptr = NONE();
                RELARR(ptr, slots[j], status);
            }
            return false;
        }
    }
    s.items = slots[0];
    s.types = slots[1];
    s.levels = slots[2];
    s.arrays = true;
    return true;
}

// The old top moves down to index count before the new entry replaces it. Pushing A, B, C keeps A
// in memory, then writes A at index 1, then B at index 2, leaving C on top with count 3.
void push(ItemStack& s, const StackEntry& e) {
    if (s.count == 0) {
        s.top = e;
        s.count = 1;
        return;
    }
    if (!s.arrays && !make_arrays(s)) return;
    int status = 0;
    // Count and top change after all three writes succeed. A failed push therefore drops the new
    // entry and keeps the stack, and the next push writes over the same index.
    PUPARR(s.items, s.count, s.top.item, status);
    if (status == 0) PUIARR(s.types, s.count, s.top.type, status);
    if (status == 0) PUIARR(s.levels, s.count, s.top.level, status);
    CHKPGE(status, "ESTADD");
    if (status != 0) return;
    ++s.count;
    s.top = e;
}

// Mirrors push: with A, B, C stacked it returns C, lowers count to 2 and reads B back from index
// 2. At count 0 no array is read, so a stack of one entry needs none.
bool pop(ItemStack& s, StackEntry& e) {
    if (s.count == 0) return false;
    e = s.top;
    --s.count;
    if (s.count > 0) {
        GEPARR(s.items, s.count, s.top.item);
        GEIARR(s.types, s.count, s.top.type);
        GEIARR(s.levels, s.count, s.top.level);
    }
    return true;
}

// --- Set members --------------------------------------------------------------------------------

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kModelKey = 1;  // the node-pointer key and selection of the model's own mesh

// The status is not handed on, so a caller goes on to its next item whatever ADMSET reports.
void add_geometry(int set, int type, int item) {
    if (item == NONE()) return;
    int status = 0;
    ADMSET(set, 0, 0, type, item, status);
}

// The nodes or elements MEMBERS (NONE skipped) into the set, in one pass
// over the group's member tree rather than one descent each.
void add_mesh(int set, int type, const std::vector<int>& members) {
    std::vector<int> present;
    present.reserve(members.size());
    for (const int member : members) {
        if (member != NONE()) present.push_back(member);
    }
    if (present.empty()) return;
    int status = 0;
    add_members(set, 1, 0, type, present, status);
}

// The elements of mesh-chain record REC, with its owner kind and owner.
std::vector<int> record_elements(int rec, int& kown, int& ipown) {
    int array = NONE(), key = 0, count2 = 0, n = 0;
    GMCREC(rec, array, key, kown, ipown, count2, n);
    return array_items(array, n);
}

bool has_level(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Adds the solid elements that touch NODES and belong to a body whose surface
// array holds surface IP.
void add_adjoining_solids(int set, int ip, const std::vector<int>& nodes) {
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) SYSERR("ESTSUR");
    // The set is left alone while selection 1 is current; elements are gathered first and added
    // once CURAUX has brought auxiliary 1 back. An element touching several of the nodes is
    // gathered once for each.
    std::vector<std::pair<int, int>> candidates;  // element, body
    for (const int node : nodes) {
        if (node == NONE()) continue;
        int count = 0;
        GNODID(node, 202, count);
        for (int k = 1; k <= count; ++k) {
            int element = NONE();
            GNODIP(node, k, 22, element);
            if (element == NONE()) continue;
            int kown = 0;
            int ipown = NONE();
            GELMW2(element, kown, ipown);
            // Elements owned by anything but a body, such as the surface's own, are dropped here.
            if (kown == kBodyType && ipown != NONE()) candidates.emplace_back(element, ipown);
        }
    }
    CURAUX(1, status);
    if (status != 0) return;
    // Remembers the answer for each body, so 500 elements of one body cost a single BODHAS call.
    std::vector<std::pair<int, int>> bodies;  // body, 1 when it is bounded by the surface
    for (const auto& [element, body] : candidates) {
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        auto known = std::find_if(bodies.begin(), bodies.end(), [b = body](const auto& p) { return p.first == b; });
        if (known == bodies.end()) {
            int found = 0;
            BODHAS(kSurfaceType, ip, body, found);
            bodies.emplace_back(body, found);
            // The insertion may have moved the vector's storage, so the iterator is taken anew.
            known = bodies.end() - 1;
        }
        if (known->second == 1) add_mesh(set, kElementType, {element});
    }
}

// The reference arguments are inputs on a push and outputs on a pop. The stack number is not
// checked and must be 0 to 2.
void push_or_pop(int stack, int IOPER, int& ITYPE, int& IPTR, int& LEVEL) {
    ItemStack& s = stacks().stacks[static_cast<std::size_t>(stack)];
    if (IOPER != 0) {
        push(s, StackEntry{ITYPE, IPTR, LEVEL});
        return;
    }
    StackEntry e;
    if (!pop(s, e)) return;
    ITYPE = e.type;
    IPTR = e.item;
    LEVEL = e.level;
}

}  // namespace

// --- Item stack -------------------------------------------------------------------------------------

void ESTADD(int IOPER, int& ITYPE, int& IPTR, int& LEVEL) {
    push_or_pop(kExpansionStack, IOPER, ITYPE, IPTR, LEVEL);
}

void CPYSTK(int IOPER, int& ITYPE, int& IPTR, int& LEVEL) { push_or_pop(1, IOPER, ITYPE, IPTR, LEVEL); }

// The flag travels in the level field of the entry.
void CPRSTK(int IOPER, int& ITYPE, int& IPTR, int& IFLAG) { push_or_pop(2, IOPER, ITYPE, IPTR, IFLAG); }

int item_stack_depth(int STACK) { return stacks().stacks[static_cast<std::size_t>(STACK)].count; }

void empty_item_stacks() {
    for (ItemStack& s : stacks().stacks) {
        StackEntry e;
        // Draining has to come before ESTFRE, since pop reads the deeper entries from the arrays
        // that ESTFRE deletes.
        while (pop(s, e)) {
        }
    }
    ESTFRE();
}

void ESTFRE() {
    for (ItemStack& s : stacks().stacks) {
        if (!s.arrays) continue;
        int status = 0;
        DELVAR(s.items, status);
        DELVAR(s.types, status);
        DELVAR(s.levels, status);
        s.arrays = false;
    }
}

// Clearing the arrays flag matters as much as the counts: with it set, the next deeper push would
// write through slots of the old database.
void reset_item_stacks() { stacks() = ItemStacks{}; }

// --- Expansion --------------------------------------------------------------------------------------

void ESTBOD(int ISET, int IP, int LEVEL) {
    if (LEVEL == 1) {
        int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), nsurf = 0;
        GBODSF(IP, name, w6, w2, w3, surfaces, nsurf);
        for (const int surface : array_items(surfaces, nsurf)) add_geometry(ISET, kSurfaceType, surface);
        return;
    }
    // Level 2 is level 3 followed by level 4. A body without nodes ends here, and its elements are
    // not looked for.
    if (LEVEL == 2 || LEVEL == 3) {
        int array = NONE(), n = 0;
        GNPBOD(IP, kModelKey, array, n);
        if (n < 1) return;
        add_mesh(ISET, kNodeType, array_items(array, n));
        if (LEVEL == 3) return;
    }
    if (LEVEL == 2 || LEVEL == 4) {
        int rec = NONE();
        // Passing NONE asks for the first record of the chain, passing a record asks for its
        // successor. Owners are not compared here, unlike for surfaces and lines.
        for (GMCBOD(IP, NONE(), rec); rec != NONE(); GMCBOD(IP, rec, rec)) {
            int kown = 0, ipown = NONE();
            const std::vector<int> elements = record_elements(rec, kown, ipown);
            if (elements.empty()) break;
            add_mesh(ISET, kElementType, elements);
        }
    }
}

void ESTSUR(int ISET, int IP, int LEVEL) {
    if (LEVEL == 1) {
        int lines = NONE(), ib2 = NONE(), ib1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
        GSURLN(IP, lines, ib2, ib1, proj, nb, nlin);
        for (const int line : array_items(lines, nlin)) add_geometry(ISET, kLineType, line);
        return;
    }
    if (!has_level(LEVEL, {2, 3, 4, 5, 7})) return;
    std::vector<int> nodes;
    // Level 7 reads the nodes without adding them; they serve to find the adjoining solids below.
    // Level 4 needs none.
    if (has_level(LEVEL, {2, 3, 5, 7})) {
        int array = NONE(), n = 0;
        GNPSUR(IP, kModelKey, array, n);
        nodes = array_items(array, n);
    }
    if (has_level(LEVEL, {2, 3, 5})) {
        if (nodes.empty()) return;
        add_mesh(ISET, kNodeType, nodes);
        if (LEVEL == 3) return;
    }
    int rec = NONE();
    for (GMCSUR(IP, NONE(), rec); rec != NONE(); GMCSUR(IP, rec, rec)) {
        int kown = 0, ipown = NONE();
        const std::vector<int> elements = record_elements(rec, kown, ipown);
        // Records in the chain that name another owner are passed over.
        if (kown == kSurfaceType && ipown == IP) add_mesh(ISET, kElementType, elements);
    }
    if ((LEVEL == 5 || LEVEL == 7) && !nodes.empty()) add_adjoining_solids(ISET, IP, nodes);
}

void ESTLIN(int ISET, int IP, int LEVEL) {
    if (LEVEL == 1) {
        int w1 = 0, name = NONE(), w18 = 0, kind = 0, w3 = 0, start = NONE(), end = NONE(), w10 = 0, nel = 0;
        // The array's size goes in as the capacity, and nrefs is tested afterwards before refs[0]
        // is used.
        std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
        int nrefs = static_cast<int>(refs.size());
        GLINDT(IP, w1, name, w18, kind, w3, start, end, refs, nrefs, w10, nel);
        add_geometry(ISET, kPointType, start);
        add_geometry(ISET, kPointType, end);
        // For these kinds refs[0] is itself a point; for the kinds in the next test it is an array
        // of w10 points.
        if ((kind == 2 || kind == 3) && nrefs >= 1) add_geometry(ISET, kPointType, refs[0]);
        if ((kind == 4 || kind == kNodeLineKind) && nrefs >= 1) {
            for (const int point : array_items(refs[0], w10)) add_geometry(ISET, kPointType, point);
        }
        return;
    }
    if (LEVEL == 2 || LEVEL == 3) {
        int array = NONE(), n = 0;
        GNPLIN(IP, kModelKey, array, n);
        if (n < 1) return;
        add_mesh(ISET, kNodeType, array_items(array, n));
        if (LEVEL == 3) return;
    }
    if (LEVEL == 2 || LEVEL == 4) {
        int rec = NONE();
        for (GMCLIN(IP, NONE(), rec); rec != NONE(); GMCLIN(IP, rec, rec)) {
            int kown = 0, ipown = NONE();
            const std::vector<int> elements = record_elements(rec, kown, ipown);
            // The owner test comes first, so a foreign record is skipped while an empty record of
            // this line ends the search.
            if (kown != kLineType || ipown != IP) continue;
            if (elements.empty()) return;
            add_mesh(ISET, kElementType, elements);
        }
    }
}

// A point brings at most one node, as the one-slot array below shows; levels other than 3 add
// nothing.
void ESTPNT(int ISET, int IP, int LEVEL) {
    if (LEVEL != 3) return;
    int n = 0;
    GNPPNT(IP, kModelKey, n);
    if (n < 1) return;
    std::array<int, 1> node{NONE()};
    GNAPNT(IP, kModelKey, 1, 1, node);
    add_mesh(ISET, kNodeType, {node[0]});
}

void ESTELM(int ISET, int IP, int LEVEL) {
    if (LEVEL != 3) return;
    int status = 0;
    CURSEL(1, 0, status);
    std::vector<int> nodes;
    if (status == 0) {
        int count = 0;
        GELIDT(IP, 209, count);
        // The count sizes the buffer, GELBIP reports how many entries it filled, and the surplus
        // is cut off.
        nodes.assign(static_cast<std::size_t>(std::max(count, 0)), NONE());
        int nnod = 0;
        GELBIP(IP, count, nodes, nnod);
        nodes.resize(static_cast<std::size_t>(std::clamp(nnod, 0, count)));
    }
    // Runs even when CURSEL failed, so the caller gets auxiliary 1 back; the node list is then
    // empty and add_mesh does nothing.
    CURAUX(1, status);
    add_mesh(ISET, kNodeType, nodes);
    CURAUX(1, status);
}

}  // namespace vantel
