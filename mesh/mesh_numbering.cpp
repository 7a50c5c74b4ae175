// Node keys and element numbers of the meshers.
#include "mesh/mesh_numbering.h"

#include <array>

#include "frame/settings.h"
#include "modeldb/elements.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

constexpr int kKeyInUse = -1020;
constexpr int kNumberInUse = -1001;

// The node-key generator of the current meshing run.
struct NodeKeyState {
    std::array<int, 3> key{0, 0, 1};
};
NodeKeyState g_keys;

}  // namespace

void NDKINI() {
    int count = 0;
    int identifications = 0;
    NUMNOD(count, identifications);
    g_keys.key = {0, 0, count + 1};
}

void NDKNXT(std::span<int> KEY) {
    KEY[0] = g_keys.key[0];
    KEY[1] = g_keys.key[1];
    KEY[2] = g_keys.key[2];
    ++g_keys.key[2];
}

void create_mesh_node(std::span<const float> XYZ, int& NODE, int& STATUS) {
    std::array<int, 3> key{};
    do {
        NDKNXT(key);
        NEWNOD(key, XYZ, NODE, STATUS);
    } while (STATUS == kKeyInUse);
    if (STATUS != 0) NODE = NONE();
}

void add_node_boundary(int NODE, std::span<const int> CODES, int& STATUS) {
    int record = NONE();
    NEWBND(0, CODES, NONE(), record, STATUS);
    if (STATUS == 0) PNODIP(NODE, 1, 2, record);
}

void create_mesh_element(int ITYPE, int& NUMBER, std::span<const int> NODES, int NNOD, int& ELEMENT, int& STATUS) {
    const int limit = GETI(118);
    ELEMENT = NONE();
    for (;;) {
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
