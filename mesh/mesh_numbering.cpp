// Node keys and element numbers of the meshers.
#include "mesh/mesh_numbering.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "frame/settings.h"
#include "modeldb/elements.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/boundary_transfer.h"
#include "support/messages.h"

namespace vantel {
namespace {

constexpr int kKeyInUse = -1020;
constexpr int kNumberInUse = -1001;

// The node-key generator of the current meshing run, and the nodes it made.
struct NodeKeyState {
    std::array<int, 3> key{0, 0, 1};
    int start_count = 0;
    int made = 0;
    std::vector<int> as_made;
    std::unordered_set<int> changed;
};
NodeKeyState g_keys;

}  // namespace

void NDKINI() {
    int count = 0;
    int identifications = 0;
    NUMNOD(count, identifications);
    // A fresh state also drops boundary notes left over from an earlier run.
    g_keys = NodeKeyState{};
    g_keys.key = {0, 0, count + 1};
    g_keys.start_count = count;
}

void NDKNXT(std::span<int> KEY) {
    KEY[0] = g_keys.key[0];
    KEY[1] = g_keys.key[1];
    KEY[2] = g_keys.key[2];
    ++g_keys.key[2];
}

void create_mesh_node(std::span<const float> XYZ, int& NODE, int& STATUS) {
    std::array<int, 3> key{};
    // Each refused key is used up, so a retry always has a new one: with 40 nodes the first key is
    // (0, 0, 41), and if that is in use, (0, 0, 42) follows.
    do {
        NDKNXT(key);
        NEWNOD(key, XYZ, NODE, STATUS);
    } while (STATUS == kKeyInUse);
    if (STATUS != 0) NODE = NONE();
    else ++g_keys.made;
}

void add_node_boundary(int NODE, std::span<const int> CODES, int& STATUS) {
    int record = NONE();
    NEWBND(0, CODES, NONE(), record, STATUS);
    if (STATUS != 0) return;
    PNODIP(NODE, 1, 2, record);
    static constexpr std::array<int, 6> kPassCodes{};
    // Merging six zero codes is what the boundary pass does; NODE is noted only if that gives
    // CODES back unchanged, otherwise the pass has to read its record.
    const std::array<int, 6> merged = merged_boundary_codes(CODES, kPassCodes);
    if (std::equal(merged.begin(), merged.end(), CODES.begin())) g_keys.as_made.push_back(NODE);
}

void boundary_record_changed(int NODE) { g_keys.changed.insert(NODE); }

std::vector<int> boundary_records_as_made(int NODES) {
    // Both notes are emptied before the count is checked, so they are gone even when nothing is
    // returned.
    std::vector<int> nodes = std::exchange(g_keys.as_made, {});
    const std::unordered_set<int> changed = std::exchange(g_keys.changed, {});
    // With 40 nodes at the start and 10 made here, NODES must be 50.
    if (NODES != g_keys.start_count + g_keys.made) return {};
    if (!changed.empty())
        std::erase_if(nodes, [&changed](int node) { return changed.contains(node); });
    return nodes;
}

void create_mesh_element(int ITYPE, int& NUMBER, std::span<const int> NODES, int NNOD, int& ELEMENT, int& STATUS) {
    const int limit = GETI(118);
    ELEMENT = NONE();
    for (;;) {
        // Tested again after each number in use, since NUMBER has risen; with a limit of 1000 the
        // last number tried is 999. The caller's NUMBER is left at the last value reached, also on
        // a failure.
        if (NUMBER >= limit) {
            MSGPUT(" ELEMENT NUMBER LIMIT $$$$$$$$ REACHED");
            MSGINT(limit);
            MSGUSE(-1);
            STATUS = kElementNumberLimit;
            return;
        }
        NEWELB(ITYPE, NUMBER, 1, NODES, NNOD, ELEMENT, STATUS);
        if (STATUS != kNumberInUse) break;
        ++NUMBER;
    }
    if (STATUS != 0) ELEMENT = NONE();
}

}  // namespace vantel
