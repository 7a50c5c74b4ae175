// The body mesher: MSHBOD and the filling of the solid topology object.
#include "mesh/bodies/body_meshing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/item_names.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/bodies/body_geometry.h"
#include "mesh/bodies/face_expansion.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/lines/mesh_connections.h"
#include "mesh/production/cell_walk.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/production/node_element_production.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/node_coordinates.h"
#include "mesh/surfaces/surface_meshing.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "properties/connect_command.h"
#include "properties/transfer/boundary_transfer.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;
namespace mw = mesh_words;

using Vec = std::array<float, 3>;

struct SolidType {
    int type;
    int topology;
    int faces;  // element type of top and bottom
    int sides;  // element type of the side surfaces
};

constexpr std::array<SolidType, 5> kSolidTypes{{
    {20, 2, 8, 8},
    {21, 1, 9, 9},
    {30, 3, 6, 8},
    {32, 1, 3, 9},
    {100, 4, 8, 8},
}};

const SolidType* solid_type(int type) {
    const auto it = std::find_if(kSolidTypes.begin(), kSolidTypes.end(), [&](const SolidType& t) { return t.type == type; });
    return it == kSolidTypes.end() ? nullptr : &*it;
}

// The entries of list 1 of boundary list HEAD in ring order.
std::vector<int> list_entries(int head) {
    std::vector<int> entries;
    int first = NONE();
    GFETBL(head, 0, first);
    for (int e = first; e != NONE();) {
        entries.push_back(e);
        e = mw::tbl_word(e, mw::kEntryNext);
        if (e == first) break;
    }
    return entries;
}

struct Entry {
    int item = NONE(), type = 0, elements = 0, corner = 0, direction = 1;
};

Entry entry_fields(int entry) {
    Entry e;
    float value = 0.0f;
    GTBLEN(entry, e.item, e.type, value, e.elements, e.corner, e.direction);
    return e;
}

int start_node(int entry) {
    int ivs = 0, ins = 0, iv1 = 0, iv2 = 0, in1 = 0, in2 = 0;
    GTBLIX(entry, ivs, ins, iv1, iv2, in1, in2);
    return ins;
}

// The node numbers along ENTRY in ring order: its start corner, its inner
// nodes and the start corner of the entry after it.
std::vector<int> entry_numbers(int entry) {
    int ivs = 0, ins = 0, iv1 = 0, iv2 = 0, in1 = 0, in2 = 0;
    GTBLIX(entry, ivs, ins, iv1, iv2, in1, in2);
    std::vector<int> numbers{ins};
    if (in1 != 0) {
        const int step = in2 >= in1 ? 1 : -1;
        for (int k = in1;; k += step) {
            numbers.push_back(k);
            if (k == in2) break;
        }
    }
    numbers.push_back(start_node(mw::tbl_word(entry, mw::kEntryNext)));
    return numbers;
}

// Node records waiting for their mesh coordinates: read with the selection
// current in one go, then converted and stored in the solid in their order.
// Each conversion carries the angle reference of the mesh coordinate system
// on to the next; an entry with a reference number first takes the
// reference from the solid's coordinates stored at that number (a node
// already converted next to it), so that angles stay continuous.
struct Pending {
    std::vector<int> numbers;
    std::vector<int> nodes;
    std::vector<int> references;
    void add(int number, int node, int reference = 0) {
        numbers.push_back(number);
        nodes.push_back(node);
        references.push_back(reference);
    }
};

void store(int solid, int sel, Pending& pending, int& status) {
    std::vector<Vec> global(pending.nodes.size());
    CURSEL(sel, 0, status);
    if (status != 0) return;
    for (std::size_t k = 0; k < pending.nodes.size(); ++k)
        if (pending.nodes[k] != NONE()) GNODXZ(pending.nodes[k], global[k]);
    CURAUX(1, status);
    if (status != 0) return;
    for (std::size_t k = 0; k < pending.nodes.size(); ++k) {
        PNOTPO(solid, pending.numbers[k], pending.nodes[k], status);
        if (status != 0) return;
        if (pending.nodes[k] == NONE()) continue;
        if (pending.references[k] > 0) {
            Vec reference{};
            GBCTPO(solid, pending.references[k], reference);
            PANREF(1, reference);
        }
        Vec m{};
        XYZMCS(global[k], m);
        PBCTPO(solid, pending.numbers[k], m, status);
        if (status != 0) return;
    }
    pending = Pending{};
}

// The offset of the block of a doubled node set (multiplier M) that belongs to
// the body: 0 when the connection check gives the first block.
int block_offset(int body, int sel, int first_node, int block_size, int m) {
    if (m == 1) return 0;
    int answer = 0;
    CLYBOD(body, sel, first_node, answer);
    return answer == 1 ? 0 : block_size;
}

struct FaceSums {
    Vec centre{};
    float minimum = -1.0f;
    void add(int buffer) {
        Vec c{};
        GCNTPO(buffer, c);
        for (std::size_t k = 0; k < 3; ++k) centre[k] += c[k];
        float length = 0.0f;
        GMLTPO(buffer, length);
        if (minimum < 0.0f || length < minimum) minimum = length;
    }
};

// --- Angle continuity of a face ---------------------------------------------------------------------
// The mesh coordinates of a cylindrical or spherical mesh coordinate system
// hold an angle, which each conversion keeps continuous with the angle
// reference. A face's nodes are therefore converted in an order in which
// every node follows a neighbour converted before it: a start node on the
// face's boundary, and for every other node a predecessor in a cell it
// shares with it.
struct FaceOrder {
    int start = 0;
    std::vector<int> predecessor;  // by face node number, 0 for none
};

// The order over the cells of the open face FACE (COUNT nodes a block, its
// own nodes from OFFSET on) walked at node level T. Sweeps over the cells in
// walk order: in each cell the node with the lowest level (ties: the lowest
// number) becomes the predecessor of the cell's nodes without a level, which
// get its level (plus one when their number is below it). A cell that meets
// no node with a level yet calls for a further sweep; sweeping ends when one
// adds nothing.
FaceOrder order_face(int face, int t, int count, int offset, int sel) {
    int type = 0;
    GELTPO(face, type);
    const int midnod = std::max(1, std::min(t, type));
    const int quad = midnod == 1 ? 4 : (midnod == 2 ? 8 : 9);
    const int triangle = midnod == 1 ? 3 : 6;
    std::vector<std::array<int, 9>> cells;
    std::array<int, 8> vert{};
    std::array<int, 27> node{};
    int end = 0, kind = 0;
    GFETPO(face, midnod, vert, node, end, kind);
    for (;;) {
        std::array<int, 9> c{};
        const int length = kind == 0 ? quad : triangle;
        for (int k = 0; k < length; ++k) {
            const int n = node[static_cast<std::size_t>(k)];
            c[static_cast<std::size_t>(k)] = n >= 1 && n <= count ? n : 0;
        }
        cells.push_back(c);
        if (end == 1) break;
        GNETPO(face, midnod, vert, node, end, kind);
    }

    FaceOrder order;
    order.predecessor.assign(static_cast<std::size_t>(count) + 1, 0);
    int status = 0;
    CURSEL(sel, 0, status);
    for (int k = 0; k < 4 && order.start == 0 && status == 0; ++k) {
        const int n = cells.front()[static_cast<std::size_t>(k)];
        if (n == 0) continue;
        int record = NONE();
        GNOTPO(face, n + offset, record);
        int owner_kind = 0, owner = NONE();
        if (record != NONE()) GNODW2(record, owner_kind, owner);
        if (record == NONE() || owner_kind != w::kSurfaceType) order.start = n;
    }
    int back = 0;
    CURAUX(1, back);
    if (status != 0 || back != 0 || order.start == 0) SYSERR("CBNBOD");

    std::vector<int> level(static_cast<std::size_t>(count) + 1, 0);
    const auto at = [](int n) { return static_cast<std::size_t>(n); };
    level[at(order.start)] = 1;
    for (bool again = true, progress = true; again && progress;) {
        again = false;
        progress = false;
        for (const auto& c : cells) {
            int b = 0, lb = 0;
            for (const int n : c) {
                if (n == 0 || level[at(n)] == 0) continue;
                if (b == 0 || level[at(n)] < lb || (level[at(n)] == lb && n < b)) {
                    b = n;
                    lb = level[at(n)];
                }
            }
            if (b == 0) {
                again = true;
                continue;
            }
            for (const int n : c) {
                if (n == 0 || level[at(n)] != 0) continue;
                level[at(n)] = n < b ? lb + 1 : lb;
                order.predecessor[at(n)] = b;
                progress = true;
            }
        }
    }
    return order;
}

// Stores the face's nodes and their mesh coordinates at solid numbers FIRST
// on, each converted after its predecessor with the predecessor's
// coordinates as the angle reference. FROM_START: the reference starts at
// the start node's global position (else it is the one already set).
void convert_face(int solid, int face, int count, int offset, int first, const FaceOrder& order, bool from_start,
                  int sel, int& status) {
    const auto at = [](int n) { return static_cast<std::size_t>(n); };
    std::vector<int> nodes(at(count) + 1, NONE());
    std::vector<Vec> global(nodes.size()), mesh(nodes.size());
    for (int i = 1; i <= count; ++i) GNOTPO(face, i + offset, nodes[at(i)]);
    CURSEL(sel, 0, status);
    if (status != 0) return;
    for (int i = 1; i <= count; ++i)
        if (nodes[at(i)] != NONE()) GNODXZ(nodes[at(i)], global[at(i)]);
    CURAUX(1, status);
    if (status != 0) return;
    if (from_start && nodes[at(order.start)] != NONE()) PANREF(0, global[at(order.start)]);

    // Nodes whose predecessor is not converted yet wait for it.
    std::vector<int> waiting(nodes.size(), 0), next_waiting(nodes.size(), 0);
    std::vector<char> done(nodes.size(), 0);
    std::vector<int> ready;
    for (int i = 1; i <= count && status == 0; ++i) {
        if (done[at(i)] != 0) continue;
        const int p = order.predecessor[at(i)];
        if (p != 0 && done[at(p)] == 0) {
            next_waiting[at(i)] = waiting[at(p)];
            waiting[at(p)] = i;
            continue;
        }
        ready.push_back(i);
        while (!ready.empty() && status == 0) {
            const int j = ready.back();
            ready.pop_back();
            const int pj = order.predecessor[at(j)];
            if (pj != 0) PANREF(1, mesh[at(pj)]);
            PNOTPO(solid, first + j - 1, nodes[at(j)], status);
            if (status != 0) return;
            if (nodes[at(j)] != NONE()) {
                XYZMCS(global[at(j)], mesh[at(j)]);
                PBCTPO(solid, first + j - 1, mesh[at(j)], status);
            }
            done[at(j)] = 1;
            for (int k = waiting[at(j)]; k != 0; k = next_waiting[at(k)]) ready.push_back(k);
        }
    }
}

// One face (bottom or top) copied into the solid: FIRST gives the solid
// number of its node 1 from the face's topology element type and node count
// (the count of one block of a doubled node set). For a solid of topology
// element type 4 an 8-node face is expanded first (EXPANDED the expanded
// object, NONE when none was made); the solid then takes the bottom's box
// array (TAKE_BOXES). CARRY, given the face's start node, sets the angle
// reference for the top; the bottom (no CARRY) starts from its start node.
// START the start node's record.
template <class First, class Carry>
void copy_face(int body, int solid, int face_tpo, int itopo, bool take_boxes, First first_number, Carry carry,
               int sel, FaceSums& sums, int& count, int& start, int& expanded, int& status) {
    expanded = NONE();
    start = NONE();
    int face = 0;
    OPNTPO(face_tpo, face, status);
    if (status != 0) return;
    int tpo = face_tpo;
    if (itopo == 4) {
        int made = 0;
        CXPTPO(face_tpo, face, expanded, made, status);
        if (status != 0) {
            int closed = 0;
            CLSTPO(face_tpo, face, closed);
            return;
        }
        if (made == 1) {
            tpo = expanded;
            if (take_boxes) CPBTPO(solid, face);
        }
    }
    int nodes = 0, m = 1, type = 0;
    GNNTPO(face, nodes, m);
    GELTPO(face, type);
    sums.add(face);
    count = m != 1 ? nodes / m : nodes;
    const int first = first_number(type, count);
    int node1 = NONE();
    GNOTPO(face, 1, node1);
    const int offset = block_offset(body, sel, node1, count, m);
    const FaceOrder order = order_face(face, itopo == 4 ? 3 : itopo, count, offset, sel);
    GNOTPO(face, order.start + offset, start);
    const bool carried = carry(start);
    convert_face(solid, face, count, offset, first, order, !carried, sel, status);
    int closed = 0;
    CLSTPO(tpo, face, closed);
    if (status == 0) status = closed;
}

}  // namespace

// --- Side edges and side surfaces --------------------------------------------------------------------

void CHKSST(int IPNT, int ITOPL, const BodyTables& TABLES, int K, int& IANSW) {
    std::vector<int> top_points;
    for (const int e : list_entries(ITOPL)) {
        const Entry f = entry_fields(e);
        if (f.type != w::kLineType) continue;
        const auto [a, b] = line_ends(f.item);
        top_points.push_back(a);
        top_points.push_back(b);
    }
    IANSW = 1;
    if (std::find(top_points.begin(), top_points.end(), IPNT) == top_points.end()) return;
    for (const int line : side_block_lines(TABLES, K, "CHKSST")) {
        const auto [a, b] = line_ends(line);
        for (const int p : {a, b})
            if (p != IPNT && std::find(top_points.begin(), top_points.end(), p) != top_points.end()) return;
    }
    IANSW = 0;
}

namespace {

// Carries the angle reference from the bottom face's start node up to the
// top face's: from BOTTOM_START along the bottom's node-pointer entry (down
// to its first position, then up from the start) to the first node of a
// point that has a side edge, up that edge's lines in block order, and
// along the top's node-pointer entry from the edge's last node to
// TOP_START, converting every node on the way so that the reference
// follows. False when no side edge is reached (the top then starts afresh).
bool carry_reference(int bottom, int top, int top_head, int bottom_start, int top_start, const BodyTables& tables,
                     int sel) {
    const auto node_array = [&](int surface) {
        int array = NONE(), count = 0, rows = 1;
        GSURNP(surface, sel, array, count, rows);
        return w::array_items(array, count);
    };
    // The positions of NODES from the one of FROM down to the first, then up from it.
    const auto walk_order = [](const std::vector<int>& nodes, int from) {
        const auto it = std::find(nodes.begin(), nodes.end(), from);
        if (it == nodes.end()) SYSERR("CBNBOD");
        const auto pos = static_cast<std::size_t>(it - nodes.begin());
        std::vector<std::size_t> order;
        for (std::size_t k = pos + 1; k-- > 0;) order.push_back(k);
        for (std::size_t k = pos + 1; k < nodes.size(); ++k) order.push_back(k);
        return order;
    };
    int status = 0;
    const auto convert = [&](int node) {
        Vec x{}, m{};
        GNODXZ(node, x);
        XYZMCS(x, m);
    };
    const std::vector<int> bottom_nodes = node_array(bottom);
    const std::vector<int> top_nodes = node_array(top);

    // Along the bottom to a point node with a side edge.
    CURSEL(sel, 0, status);
    Vec x{};
    GNODXZ(bottom_start, x);
    PANREF(0, x);
    int block = 0, from = 0, point = NONE();
    for (const std::size_t k : walk_order(bottom_nodes, bottom_start)) {
        const int node = bottom_nodes[k];
        if (node == NONE()) continue;
        convert(node);
        int kind = 0, owner = NONE();
        GNODW2(node, kind, owner);
        if (kind != w::kPointType) continue;
        CURAUX(1, status);
        for (int b = 1; b <= tables.blocks && block == 0; ++b) {
            const std::vector<int> lines = side_block_lines(tables, b, "CBNBOD");
            for (std::size_t j = 0; j < lines.size(); ++j) {
                const auto [la, lb] = line_ends(lines[j]);
                if (la != owner && lb != owner) continue;
                int answer = 0;
                CHKSST(owner, top_head, tables, b, answer);
                if (answer == 1) {
                    block = b;
                    from = static_cast<int>(j);
                    point = owner;
                }
                break;
            }
        }
        CURSEL(sel, 0, status);
        if (block != 0) break;
    }
    CURAUX(1, status);
    if (block == 0) return false;

    // Up the side edge: towards the block's end, or its start from its last line.
    const std::vector<int> lines = side_block_lines(tables, block, "CBNBOD");
    const int step = from + 1 == static_cast<int>(lines.size()) && lines.size() > 1 ? -1 : 1;
    std::vector<int> path;
    for (int j = from; j >= 0 && j < static_cast<int>(lines.size()); j += step) {
        const int line = lines[static_cast<std::size_t>(j)];
        const auto [la, lb] = line_ends(line);
        if (point != la && point != lb) SYSERR("CBNBOD");
        int array = NONE(), count = 0, rows = 1;
        GLINNP(line, sel, array, count, rows);
        std::vector<int> nodes = w::array_items(array, count);
        if (point != la) std::reverse(nodes.begin(), nodes.end());
        path.insert(path.end(), nodes.begin(), nodes.end());
        point = point == la ? lb : la;
    }
    CURSEL(sel, 0, status);
    int last = NONE();
    for (const int node : path) {
        if (node == NONE()) continue;
        convert(node);
        last = node;
    }
    // Along the top to its start node.
    for (const std::size_t k : walk_order(top_nodes, last)) {
        const int node = top_nodes[k];
        if (node == NONE()) continue;
        convert(node);
        if (node == top_start) break;
    }
    CURAUX(1, status);
    return true;
}

// The cells of an open surface topology object: corner and cell-node numbers.
struct SideCells {
    std::vector<std::array<int, 9>> cells;
    std::unordered_map<std::int64_t, std::vector<int>> by_edge;
    static std::int64_t key(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::int64_t>(a) << 32) | static_cast<std::uint32_t>(b);
    }
    void read(int buffer, int midnod) {
        std::array<int, 8> vert{};
        std::array<int, 27> node{};
        int end = 0, kind = 0;
        GFETPO(buffer, midnod, vert, node, end, kind);
        for (;;) {
            if (kind != 0) SYSERR("CNCSID");
            std::array<int, 9> c{};
            std::copy_n(node.begin(), 9, c.begin());
            const int index = static_cast<int>(cells.size());
            cells.push_back(c);
            for (int k = 0; k < 4; ++k) by_edge[key(c[static_cast<std::size_t>(k)], c[static_cast<std::size_t>((k + 1) % 4)])].push_back(index);
            if (end == 1) break;
            GNETPO(buffer, midnod, vert, node, end, kind);
        }
    }
};

// The cell-node number of the edge node between corners A and B (0-based, adjacent).
int edge_node(const std::array<int, 9>& c, int a, int b) {
    const int low = ((b - a + 4) % 4 == 1) ? a : b;
    return c[static_cast<std::size_t>(4 + low)];
}

}  // namespace

namespace {

// The side surface whose grid CNCSID is walking: its open topology object,
// its cells and the offset of the body's block of a doubled node set.
struct SideGrid {
    int topology = NONE();
    int buffer = 0;
    int type = 0;
    int offset = 0;
    SideCells cells;

    void open(int body, int surface, int itopo, int sel, int& status) {
        int head = NONE(), count = 0;
        GTBSUR(surface, head, topology, count);
        if (topology == NONE()) stop_with_message("SIDE SURFACE NODES NOT MATCHING SOLID", "CNCSID");
        OPNTPO(topology, buffer, status);
        if (status != 0) return;
        GELTPO(buffer, type);
        if (type != 1 && type != 2 && itopo != 4) stop_with_message("SIDE SURFACE NODES NOT MATCHING SOLID", "CNCSID");
        int nodes = 0, m = 1;
        GNNTPO(buffer, nodes, m);
        int node1 = NONE();
        GNOTPO(buffer, 1, node1);
        offset = block_offset(body, sel, node1, m != 1 ? nodes / m : nodes, m);
        cells = SideCells{};
        cells.read(buffer, type == 1 ? 1 : std::min(type, 3));
    }
    int node(int number) const {
        int record = NONE();
        GNOTPO(buffer, number + offset, record);
        return record;
    }
    void close(int& status) {
        if (topology == NONE()) return;
        int closed = 0;
        CLSTPO(topology, buffer, closed);
        if (status == 0) status = closed;
        topology = NONE();
    }
};

// The side surface of a stacked body (kind 3) that goes on above the row of
// node records ROW of the side at position POSITION: the next side surface
// of the surface array (searched on round the side positions) whose mesh
// holds every node of the row. The run stops when there is none.
int continuing_side(std::span<const int> surfaces, int n, int position, const std::vector<int>& row, int sel) {
    for (int k = 1; k <= n - 3; ++k) {
        const int candidate_position = 3 + (position - 3 + k) % (n - 2);
        const int candidate = surfaces[static_cast<std::size_t>(candidate_position - 1)];
        int array = NONE(), count = 0, rows = 1;
        GSURNP(candidate, sel, array, count, rows);
        std::vector<int> nodes = w::array_items(array, count);
        std::sort(nodes.begin(), nodes.end());
        if (std::all_of(row.begin(), row.end(), [&](int r) { return std::binary_search(nodes.begin(), nodes.end(), r); }))
            return candidate_position;
    }
    stop_with_message("ERROR IN SURFACE DATA FOR SPECIAL BODY", "CNCSID");
}

}  // namespace

void CNCSID(int IBOD, int ISOLID, std::span<const int> SURFACES, int KIND, int ITOPO, int ISIDE, int ILINE,
            int IENTRY, int NB, int IPOS, int N, int LAYERS, int ISEL, int& STATUS) {
    STATUS = 0;
    int head = NONE(), topology = NONE(), count = 0;
    GTBSUR(ISIDE, head, topology, count);
    if (head == NONE() || topology == NONE()) {
        stop_with_message("BOTTOM LINE NOT FOUND IN SIDE SURFACE TBL LIST", "CNCSID");
    }
    int side_entry = NONE();
    for (const int e : list_entries(head))
        if (entry_fields(e).item == ILINE && entry_fields(e).type == w::kLineType) side_entry = e;
    if (side_entry == NONE()) {
        stop_with_message("BOTTOM LINE NOT FOUND IN SIDE SURFACE TBL LIST", "CNCSID");
    }
    const Entry bottom = entry_fields(IENTRY);
    const Entry side = entry_fields(side_entry);
    const std::vector<int> columns = entry_numbers(IENTRY);
    std::vector<int> row = entry_numbers(side_entry);
    if (row.size() != columns.size()) {
        stop_with_message("SIDE SURFACE NODES NOT MATCHING SOLID", "CNCSID");
    }
    // The side's row in the bottom entry's order.
    if (side.direction != bottom.direction) std::reverse(row.begin(), row.end());

    SideGrid grid;
    grid.open(IBOD, ISIDE, ITOPO, ISEL, STATUS);
    if (STATUS != 0) return;
    const bool quadratic = grid.type != 1;
    int position = IPOS;

    // The column at the entry's start corner is copied when the side's bottom
    // edge goes on before the line; the other corner columns are side edges.
    const Boundary sb = surface_boundary(ISIDE);
    const auto [la, lb] = line_ends(ILINE);
    const int start_point = bottom.direction > 0 ? la : lb;
    const auto pos = std::find(sb.points.begin(), sb.points.end(), start_point);
    const bool start_column =
        pos != sb.points.end() && !is_mesh_corner(sb, static_cast<int>(pos - sb.points.begin()) + 1);

    const int step = quadratic ? 2 : 1;
    const int width = static_cast<int>(row.size());
    const auto wanted = [&](int col) { return (col > 0 && col < width - 1) || (col == 0 && start_column); };
    Pending pending;
    const auto take = [&](int col, int layer, int number) {
        if (!wanted(col) || number == 0) return;
        // The node below, converted before, gives the angle reference.
        const int below = columns[static_cast<std::size_t>(col)];
        pending.add(below + layer * NB, grid.node(number), below + (layer - 1) * NB);
    };
    std::vector<int> below_cells(static_cast<std::size_t>(width / step), -1);
    // The cell above the row's edge U-V, not the one below it; -1 for none.
    const auto cell_above = [&](int u, int v, int below) {
        const auto found = grid.cells.by_edge.find(SideCells::key(u, v));
        int cell = -1;
        if (found != grid.cells.by_edge.end())
            for (const int c : found->second)
                if (c != below) cell = c;
        return cell;
    };
    for (int r = 1; r <= LAYERS; ++r) {
        // A stacked body's side goes on on the next surface above the row
        // where this one ends.
        if (KIND == 3 && width > step && cell_above(row[0], row[static_cast<std::size_t>(step)], below_cells[0]) < 0) {
            std::vector<int> records;
            for (const int number : row) records.push_back(grid.node(number));
            position = continuing_side(SURFACES, N, position, records, ISEL);
            grid.close(STATUS);
            if (STATUS != 0) return;
            grid.open(IBOD, SURFACES[static_cast<std::size_t>(position - 1)], ITOPO, ISEL, STATUS);
            if (STATUS != 0) return;
            // The row in the new side's own numbers.
            std::unordered_map<int, int> number_of;
            int nodes = 0, m = 1;
            GNNTPO(grid.buffer, nodes, m);
            const int block = m != 1 ? nodes / m : nodes;
            for (int i = 1; i <= block; ++i) number_of[grid.node(i)] = i;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const auto it = number_of.find(records[k]);
                if (it == number_of.end()) stop_with_message("ERROR IN SURFACE DATA FOR SPECIAL BODY", "CNCSID");
                row[k] = it->second;
            }
            std::fill(below_cells.begin(), below_cells.end(), -1);
        }
        std::vector<int> next(row.size(), 0), middle(row.size(), 0);
        for (int j = 0; j + step < width; j += step) {
            const int u = row[static_cast<std::size_t>(j)], v = row[static_cast<std::size_t>(j + step)];
            const int cell = cell_above(u, v, below_cells[static_cast<std::size_t>(j / step)]);
            if (cell < 0) SYSERR("CNCSID");
            below_cells[static_cast<std::size_t>(j / step)] = cell;
            const auto& c = grid.cells.cells[static_cast<std::size_t>(cell)];
            int iu = 0, iv = 0;
            for (int k = 0; k < 4; ++k) {
                if (c[static_cast<std::size_t>(k)] == u) iu = k;
                if (c[static_cast<std::size_t>(k)] == v) iv = k;
            }
            const int d = (iv - iu + 4) % 4 == 1 ? 1 : -1;
            const int iu2 = (iu - d + 4) % 4, iv2 = (iv + d + 4) % 4;
            next[static_cast<std::size_t>(j)] = c[static_cast<std::size_t>(iu2)];
            next[static_cast<std::size_t>(j + step)] = c[static_cast<std::size_t>(iv2)];
            if (quadratic) {
                next[static_cast<std::size_t>(j + 1)] = edge_node(c, iu2, iv2);
                middle[static_cast<std::size_t>(j)] = edge_node(c, iu, iu2);
                middle[static_cast<std::size_t>(j + 2)] = edge_node(c, iv, iv2);
                middle[static_cast<std::size_t>(j + 1)] = grid.type == 3 ? c[8] : 0;
            }
        }
        if (quadratic) {
            for (int col = 0; col < width; ++col) take(col, 2 * r - 1, middle[static_cast<std::size_t>(col)]);
            if (r < LAYERS)
                for (int col = 0; col < width; ++col) take(col, 2 * r, next[static_cast<std::size_t>(col)]);
        } else if (r < LAYERS) {
            for (int col = 0; col < width; ++col) take(col, r, next[static_cast<std::size_t>(col)]);
        }
        row = next;
    }
    grid.close(STATUS);
    const int closed = STATUS;
    store(ISOLID, ISEL, pending, STATUS);
    if (STATUS == 0) STATUS = closed;
}

// --- The solid topology object -----------------------------------------------------------------------

void NBDTPO(int IFACE, int LAYERS, int ITOPO, int& ISOLID, int& NNODES, int& NELEM, int& STATUS) {
    NEWTPO(ITOPO, 3, 0, IFACE, LAYERS, ISOLID, STATUS);
    if (STATUS != 0) return;
    int buffer = 0, m = 0;
    OPNTPO(ISOLID, buffer, STATUS);
    if (STATUS != 0) return;
    GNNTPO(buffer, NNODES, m);
    GNMTPO(buffer, NELEM);
    CLSTPO(ISOLID, buffer, STATUS);
}

void CBNBOD(int IBOD, int ISOLID, int KIND, std::span<const int> SURFACES, int N, int LAYERS, int ITOPO,
            const BodyTables& TABLES, int ISEL, int& IEXPND, int& STATUS) {
    STATUS = 0;
    IEXPND = NONE();
    int transformation = NONE();
    GBODIP(IBOD, 3, transformation);
    INIMCS(transformation);
    int solid = 0;
    OPNTPO(ISOLID, solid, STATUS);
    if (STATUS != 0) return;
    const auto finish = [&](int status) {
        int closed = 0;
        CLSTPO(ISOLID, solid, closed);
        STATUS = status != 0 ? status : closed;
    };
    int solid_nodes = 0, m = 0;
    GNNTPO(solid, solid_nodes, m);
    IBCTPO(solid, 3, solid_nodes, STATUS);
    if (STATUS != 0) return finish(STATUS);

    FaceSums sums;
    int head = NONE(), bottom_tpo = NONE(), top_tpo = NONE(), start = 0, nb = 0, nt = 0;
    GTBSUR(SURFACES[1], head, bottom_tpo, start);
    const int bottom_head = head;
    int bottom_start = NONE(), top_start = NONE();
    copy_face(IBOD, solid, bottom_tpo, ITOPO, true, [](int, int) { return 1; }, [](int) { return false; }, ISEL, sums,
              nb, bottom_start, IEXPND, STATUS);
    if (STATUS != 0) return finish(STATUS);

    int top_head = NONE(), top_expanded = NONE();
    GTBSUR(SURFACES[0], top_head, top_tpo, start);
    // The top face ends at the solid's last node (linear faces) or after
    // 2L + 1 half layers of the top's own node count.
    const auto top_first = [&](int type, int count) {
        const int total = type == 1 ? solid_nodes : count * (2 * LAYERS + 1);
        return total - count + 1;
    };
    const auto carry = [&](int start_node) {
        if (bottom_start == NONE() || start_node == NONE()) return false;
        return carry_reference(SURFACES[1], SURFACES[0], top_head, bottom_start, start_node, TABLES, ISEL);
    };
    copy_face(IBOD, solid, top_tpo, ITOPO, false, top_first, carry, ISEL, sums, nt, top_start, top_expanded, STATUS);
    if (top_expanded != NONE()) DLTBLS(top_expanded);
    if (STATUS != 0) return finish(STATUS);

    // Side edges: the nodes of the lines from each bottom corner up to the top.
    const std::vector<int> bottom_entries = list_entries(bottom_head);
    Pending pending;
    for (std::size_t k = 0; k < bottom_entries.size(); ++k) {
        const Entry e = entry_fields(bottom_entries[k]);
        if (e.type != w::kLineType) continue;
        const auto [a, b] = line_ends(e.item);
        for (const int corner : {a, b}) {
            int block = 0, first_line = NONE();
            for (int kb = 1; kb <= TABLES.blocks && block == 0; ++kb) {
                for (const int line : side_block_lines(TABLES, kb, "CBNBOD")) {
                    const auto [la, lb] = line_ends(line);
                    if (la != corner && lb != corner) continue;
                    int ok = 0;
                    CHKSST(corner, top_head, TABLES, kb, ok);
                    if (ok == 1) {
                        block = kb;
                        first_line = line;
                    }
                    break;
                }
            }
            if (block == 0) continue;
            const bool starts_here = (corner == a) == (e.direction > 0);
            const int b0 = starts_here ? start_node(bottom_entries[k])
                                       : start_node(bottom_entries[(k + 1) % bottom_entries.size()]);
            const std::vector<int> lines = side_block_lines(TABLES, block, "CBNBOD");
            std::vector<bool> used(lines.size(), false);
            int line = first_line, at = corner, layer = 0;
            bool first = true;
            for (;;) {
                const auto index = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
                used[index] = true;
                int array = NONE(), n = 0, rows = 1;
                GLINNP(line, ISEL, array, n, rows);
                std::vector<int> nodes = w::array_items(array, n);
                if (rows > 1) {
                    const int half = n / rows;
                    const int offset = block_offset(IBOD, ISEL, nodes.empty() ? NONE() : nodes[0], half, rows);
                    nodes = std::vector<int>(nodes.begin() + offset, nodes.begin() + offset + half);
                    n = half;
                }
                const auto [la, lb] = line_ends(line);
                // The edge's first node takes the angle reference from the
                // bottom corner; each later one follows the one before.
                const auto add = [&](int p) {
                    pending.add(b0 + (layer + 1) * nb, nodes[static_cast<std::size_t>(p - 1)], layer == 0 ? b0 : 0);
                    ++layer;
                };
                if (at == la) {
                    for (int p = first ? 2 : 1; p <= n - 1; ++p) add(p);
                    at = lb;
                } else {
                    for (int p = first ? n - 1 : n; p >= 2; --p) add(p);
                    at = la;
                }
                first = false;
                if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) break;
                line = NONE();
                for (std::size_t j = 0; j < lines.size() && line == NONE(); ++j) {
                    if (used[j]) continue;
                    const auto [ja, jb] = line_ends(lines[j]);
                    if (ja == at || jb == at) line = lines[j];
                }
                if (line == NONE()) {
                    stop_with_message("INTERNAL DATA ERROR SIDE EDGE OF BODY", "CBNBOD");
                }
            }
        }
    }
    store(solid, ISEL, pending, STATUS);
    if (STATUS != 0) return finish(STATUS);

    // Side surfaces: each one's nodes over each bottom line.
    const Boundary bottom = surface_boundary(SURFACES[1]);
    for (const int entry : bottom_entries) {
        const Entry e = entry_fields(entry);
        if (e.type != w::kLineType) continue;
        const auto at = std::find(bottom.lines.begin(), bottom.lines.end(), e.item);
        if (at == bottom.lines.end()) {
            stop_with_message("TBL LIST NOT MATCHING BOTTOM LINES", "CBNBOD");
        }
        const int position = TABLES.line_to_side[static_cast<std::size_t>(at - bottom.lines.begin())];
        if (position < 3 || position > static_cast<int>(SURFACES.size())) SYSERR("CBNBOD");
        const int side = SURFACES[static_cast<std::size_t>(position - 1)];
        CNCSID(IBOD, solid, SURFACES, KIND, ITOPO, side, e.item, entry, nb, position, N, LAYERS, ISEL, STATUS);
        if (STATUS != 0) return finish(STATUS);
        int side_head = NONE(), side_tpo = NONE(), side_start = 0, buffer = 0;
        GTBSUR(side, side_head, side_tpo, side_start);
        OPNTPO(side_tpo, buffer, STATUS);
        if (STATUS != 0) return finish(STATUS);
        sums.add(buffer);
        CLSTPO(side_tpo, buffer, STATUS);
        if (STATUS != 0) return finish(STATUS);
    }

    PMLTPO(solid, sums.minimum);
    Vec centre{};
    for (std::size_t k = 0; k < 3; ++k) centre[k] = sums.centre[k] / static_cast<float>(N);
    PCNTPO(solid, centre);
    finish(0);
}

// --- The mesher ----------------------------------------------------------------------------------------

void XFRBOD(int IBOD) {
    XBNBOD(IBOD);
    CNCMBO(IBOD);
}

void MSHBOD(int IBOD, int ISEL, int& STATUS) {
    STATUS = 0;
    if (IBOD == NONE()) return;
    std::string name(8, ' ');
    int nchar = 0;
    GBODNM(IBOD, name, nchar);
    name.resize(static_cast<std::size_t>(std::clamp(nchar, 0, 8)));
    const auto report = [&](const char* prefix, const char* suffix) {
        MSGPUT(std::string(prefix) + name + suffix);
        MSGUSE(0);
    };
    const auto failed = [&]() { report("Mesh on ", " failed"); };

    for (int r = NONE(); (GMCBOD(IBOD, r, r), r) != NONE();) {
        int array = NONE(), key = 0, kind = 0, owner = NONE(), etype = 0, count = 0;
        GMCREC(r, array, key, kind, owner, etype, count);
        if (array != NONE() && key == ISEL) return report("Mesh on ", " exist");
    }

    int iname = NONE(), iw6 = 0, kind = 0, type = 0, array = NONE(), n = 0;
    GBODSF(IBOD, iname, iw6, kind, type, array, n);
    if (type == 0) return report("        ", " has no element type");
    const SolidType* solid_kind = solid_type(type);
    if (solid_kind == nullptr) {
        STATUS = 1;
        return failed();
    }
    const std::vector<int> surfaces = w::array_items(array, kind == 3 ? 2 * n + 1 : n);
    if (static_cast<int>(surfaces.size()) < n || n < 3) {
        STATUS = 1;
        return failed();
    }

    int layers = 0, triangle = 0, refused = 0;
    BodyTables tables;
    TSTBMS(surfaces, kind, n, solid_kind->topology, layers, triangle, tables, refused, STATUS);
    if (refused != 0 || STATUS != 0) return failed();
    if (triangle != 0 && type != 30 && type != 32) {
        STATUS = -1;
        return failed();
    }

    int bottom_face = NONE();
    for (int i = 1; i <= n; ++i) {
        const int s = surfaces[static_cast<std::size_t>(i - 1)];
        int head = NONE(), topology = NONE(), count = 0;
        GTBSUR(s, head, topology, count);
        if (topology == NONE()) {
            int face_type = i <= 2 ? solid_kind->faces : solid_kind->sides, flag = 0;
            ELMSUR(s, 0, face_type, flag, ISEL, STATUS);
            if (STATUS != 0) {
                // The surface's own messages say why; this one says that it
                // is what the body failed on.
                std::string face = surface_name(s);
                face.erase(face.find_last_not_of(' ') + 1);
                MSGPUT("SURFACE " + face + " OF BODY " + name + " COULD NOT BE MESHED.");
                MSGUSE(0);
                return failed();
            }
        }
        if (i == 2) {
            GTBSUR(s, head, bottom_face, count);
        }
    }

    int solid = NONE(), nodes = 0, elements = 0;
    NBDTPO(bottom_face, layers, solid_kind->topology, solid, nodes, elements, STATUS);
    if (STATUS != 0) return failed();
    // The solid shares the box array of the expanded bottom face (type 4),
    // which goes with it.
    int expanded = NONE();
    const auto drop_solid = [&]() {
        DLTBLS(solid);
        if (expanded != NONE()) DLTBLS(expanded);
    };
    CBNBOD(IBOD, solid, kind, surfaces, n, layers, solid_kind->topology, tables, ISEL, expanded, STATUS);
    if (STATUS != 0) {
        drop_solid();
        return failed();
    }
    CCACON(solid, 0, 3, 0, 0, 0, 0, STATUS);
    if (STATUS != 0) {
        drop_solid();
        return failed();
    }
    int transformation = NONE();
    GBODIP(IBOD, 3, transformation);
    // The mesh-chain record comes before the elements, so that no element is
    // ever left without one.
    int record = NONE();
    NEABOD(IBOD, record, STATUS);
    if (STATUS != 0) {
        drop_solid();
        return failed();
    }
    int made = 0, nelem = 0, ntwin = 0, element_list = NONE(), node_list = NONE();
    // The nodes and elements made hold the owner words the owner passes
    // below give them.
    node_owner_forecast().accept_values(w::kBodyType, IBOD);
    element_owner_forecast().accept_values(w::kBodyType, IBOD);
    MSHPRD(solid, type, ISEL, 1, triangle, made, nelem, ntwin, element_list, node_list, transformation, STATUS);
    element_owner_forecast().accept(false);
    node_owner_forecast().accept(false);
    drop_solid();
    if (STATUS != 0) {
        DMCBOD(IBOD, record);
        return failed();
    }
    PMCREC(record, element_list, ISEL, w::kBodyType, IBOD, type, nelem);
    PNPBOD(IBOD, ISEL, node_list, made, STATUS);
    if (STATUS != 0) return failed();

    for (int i = 1; i <= n; ++i) {
        int surface_record = NONE();
        NEASUR(surfaces[static_cast<std::size_t>(i - 1)], surface_record, STATUS);
        if (STATUS != 0) return failed();
        PMCREC(surface_record, NONE(), ISEL, w::kBodyType, IBOD, type, 0);
    }

    int node_array = NONE(), count = 0;
    GNPBOD(IBOD, ISEL, node_array, count);
    const std::vector<int> body_nodes = w::array_items(node_array, count);
    const std::vector<int> body_elements = w::array_items(element_list, nelem);
    CURSEL(ISEL, 0, STATUS);
    if (STATUS != 0) return failed();
    pass_owners(node_owner_forecast(), body_nodes, [&](int node) {
        int owner_kind = 0, owner = NONE();
        GNODW2(node, owner_kind, owner);
        if (owner == NONE()) PNODW2(node, w::kBodyType, IBOD);
    });
    pass_owners(element_owner_forecast(), body_elements, [&](int element) { PELMW2(element, w::kBodyType, IBOD); });
    CURAUX(1, STATUS);
    if (STATUS != 0) return failed();

    XFRBOD(IBOD);
    report("Mesh on ", " created");
}

}  // namespace vantel
