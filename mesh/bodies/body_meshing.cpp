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
// current in one go, then converted and stored in the solid.
struct Pending {
    std::vector<int> numbers;
    std::vector<int> nodes;
    void add(int number, int node) {
        numbers.push_back(number);
        nodes.push_back(node);
    }
};

// Stores PENDING at its solid numbers with the mesh coordinates of the
// existing nodes; the angle reference follows from node to node.
void store(int solid, int sel, Pending& pending, int& status) {
    std::vector<Vec> global(pending.nodes.size());
    CURSEL(sel, 0, status);
    if (status != 0) return;
    for (std::size_t k = 0; k < pending.nodes.size(); ++k)
        if (pending.nodes[k] != NONE()) GNODXZ(pending.nodes[k], global[k]);
    CURAUX(1, status);
    if (status != 0) return;
    bool first = true;
    Vec previous{};
    for (std::size_t k = 0; k < pending.nodes.size(); ++k) {
        PNOTPO(solid, pending.numbers[k], pending.nodes[k], status);
        if (status != 0) return;
        if (pending.nodes[k] == NONE()) continue;
        if (first) PANREF(0, global[k]);
        else PANREF(1, previous);
        first = false;
        Vec m{};
        XYZMCS(global[k], m);
        PBCTPO(solid, pending.numbers[k], m, status);
        if (status != 0) return;
        previous = m;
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

// One face (bottom or top) copied into the solid from number FIRST on.
void copy_face(int body, int solid, int face_tpo, int first, int sel, FaceSums& sums, int& count, int& status) {
    int face = 0;
    OPNTPO(face_tpo, face, status);
    if (status != 0) return;
    int nodes = 0, m = 1;
    GNNTPO(face, nodes, m);
    sums.add(face);
    count = m != 1 ? nodes / m : nodes;
    int node1 = NONE();
    GNOTPO(face, 1, node1);
    const int offset = block_offset(body, sel, node1, count, m);
    Pending pending;
    for (int i = 1; i <= count; ++i) {
        int node = NONE();
        GNOTPO(face, i + offset, node);
        pending.add(first + i - 1, node);
    }
    store(solid, sel, pending, status);
    int closed = 0;
    CLSTPO(face_tpo, face, closed);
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

void CNCSID(int IBOD, int ISOLID, int ITOPO, int ISIDE, int ILINE, int IENTRY, int NB, int LAYERS, int ISEL,
            int& STATUS) {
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

    int buffer = 0;
    OPNTPO(topology, buffer, STATUS);
    if (STATUS != 0) return;
    int type = 0;
    GELTPO(buffer, type);
    if (type != 1 && type != 2 && ITOPO != 4) {
        stop_with_message("SIDE SURFACE NODES NOT MATCHING SOLID", "CNCSID");
    }
    const bool quadratic = type != 1;
    int nodes = 0, m = 1;
    GNNTPO(buffer, nodes, m);
    int node1 = NONE();
    GNOTPO(buffer, 1, node1);
    const int offset = block_offset(IBOD, ISEL, node1, m != 1 ? nodes / m : nodes, m);

    // The column at the entry's start corner is copied when the side's bottom
    // edge goes on before the line; the other corner columns are side edges.
    const Boundary sb = surface_boundary(ISIDE);
    const auto [la, lb] = line_ends(ILINE);
    const int start_point = bottom.direction > 0 ? la : lb;
    const auto pos = std::find(sb.points.begin(), sb.points.end(), start_point);
    const bool start_column =
        pos != sb.points.end() && !is_mesh_corner(sb, static_cast<int>(pos - sb.points.begin()) + 1);

    SideCells cells;
    cells.read(buffer, quadratic ? std::min(type, 3) : 1);
    const int step = quadratic ? 2 : 1;
    const int width = static_cast<int>(row.size());
    const auto wanted = [&](int col) { return (col > 0 && col < width - 1) || (col == 0 && start_column); };
    Pending pending;
    const auto take = [&](int col, int layer, int number) {
        if (!wanted(col) || number == 0) return;
        int node = NONE();
        GNOTPO(buffer, number + offset, node);
        pending.add(columns[static_cast<std::size_t>(col)] + layer * NB, node);
    };
    std::vector<int> below_cells(static_cast<std::size_t>(width / step), -1);
    for (int r = 1; r <= LAYERS; ++r) {
        std::vector<int> next(row.size(), 0), middle(row.size(), 0);
        for (int j = 0; j + step < width; j += step) {
            const int u = row[static_cast<std::size_t>(j)], v = row[static_cast<std::size_t>(j + step)];
            const auto found = cells.by_edge.find(SideCells::key(u, v));
            int cell = -1;
            if (found != cells.by_edge.end())
                for (const int c : found->second)
                    if (c != below_cells[static_cast<std::size_t>(j / step)]) cell = c;
            if (cell < 0) SYSERR("CNCSID");
            below_cells[static_cast<std::size_t>(j / step)] = cell;
            const auto& c = cells.cells[static_cast<std::size_t>(cell)];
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
                middle[static_cast<std::size_t>(j + 1)] = type == 3 ? c[8] : 0;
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
    int closed = 0;
    CLSTPO(topology, buffer, closed);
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

void CBNBOD(int IBOD, int ISOLID, int /*KIND*/, std::span<const int> SURFACES, int N, int LAYERS, int ITOPO,
            const BodyTables& TABLES, int ISEL, int& STATUS) {
    STATUS = 0;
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
    copy_face(IBOD, solid, bottom_tpo, 1, ISEL, sums, nb, STATUS);
    if (STATUS != 0) return finish(STATUS);

    int top_head = NONE();
    GTBSUR(SURFACES[0], top_head, top_tpo, start);
    {
        int face = 0, type = 0, nodes = 0, mult = 1;
        OPNTPO(top_tpo, face, STATUS);
        if (STATUS != 0) return finish(STATUS);
        GELTPO(face, type);
        GNNTPO(face, nodes, mult);
        CLSTPO(top_tpo, face, STATUS);
        if (STATUS != 0) return finish(STATUS);
        nt = mult != 1 ? nodes / mult : nodes;
        const int total = type == 1 ? solid_nodes : nt * (2 * LAYERS + 1);
        copy_face(IBOD, solid, top_tpo, total - nt + 1, ISEL, sums, nt, STATUS);
        if (STATUS != 0) return finish(STATUS);
    }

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
                if (at == la) {
                    for (int p = first ? 2 : 1; p <= n - 1; ++p)
                        pending.add(b0 + (++layer) * nb, nodes[static_cast<std::size_t>(p - 1)]);
                    at = lb;
                } else {
                    for (int p = first ? n - 1 : n; p >= 2; --p)
                        pending.add(b0 + (++layer) * nb, nodes[static_cast<std::size_t>(p - 1)]);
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
        CNCSID(IBOD, solid, ITOPO, side, e.item, entry, nb, LAYERS, ISEL, STATUS);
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
    // The 21- to 27-node solid takes its face nodes from 9-node grids of the
    // top and bottom, which the 8-node face meshes are not expanded into here:
    // it is refused rather than meshed with misplaced face nodes.
    if (solid_kind == nullptr || solid_kind->topology == 4) {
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
            if (STATUS != 0) return failed();
        }
        if (i == 2) {
            GTBSUR(s, head, bottom_face, count);
        }
    }

    int solid = NONE(), nodes = 0, elements = 0;
    NBDTPO(bottom_face, layers, solid_kind->topology, solid, nodes, elements, STATUS);
    if (STATUS != 0) return failed();
    const auto drop_solid = [&]() { DLTBLS(solid); };
    CBNBOD(IBOD, solid, kind, surfaces, n, layers, solid_kind->topology, tables, ISEL, STATUS);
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
    MSHPRD(solid, type, ISEL, 1, triangle, made, nelem, ntwin, element_list, node_list, transformation, STATUS);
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
    for (const int node : body_nodes) {
        if (node == NONE()) continue;
        int owner_kind = 0, owner = NONE();
        GNODW2(node, owner_kind, owner);
        if (owner == NONE()) PNODW2(node, w::kBodyType, IBOD);
    }
    for (const int element : body_elements) PELMW2(element, w::kBodyType, IBOD);
    CURAUX(1, STATUS);
    if (STATUS != 0) return failed();

    XFRBOD(IBOD);
    report("Mesh on ", " created");
}

}  // namespace vantel
