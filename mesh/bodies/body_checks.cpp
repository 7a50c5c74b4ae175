// The body mesh pre-checks and the alignment of top and bottom.
#include "mesh/bodies/body_checks.h"

#include <algorithm>
#include <array>
#include <string>

#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/bodies/body_geometry.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/surface_topology.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;

constexpr int kBlockWords = 51;
constexpr int kMaxBlockLines = 50;

// A message of LINES whose "$" fields take NAME (and VALUE when not 0), issued with SEVERITY.
void report(std::initializer_list<const char*> lines, const std::string& name, int severity, int value = 0,
            bool with_value = false) {
    for (const char* line : lines) MSGPUT(line);
    if (!name.empty()) MSGTXT(name);
    if (with_value) MSGINT(value);
    MSGUSE(severity);
}

void not_correctly_positioned(const std::string& name) {
    report({"MESH-CORNERS ON SIDE SURFACE $$$$$$$$ ", "IS NOT CORRECTLY POSITIONED"}, name, 2);
}

bool contains(const std::vector<int>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// 1-based position of ITEM in ITEMS; 0 when absent.
int position_of(const std::vector<int>& items, int item) {
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? 0 : static_cast<int>(it - items.begin()) + 1;
}

int& table_word(BodyTables& t, int k) { return t.side_lines[static_cast<std::size_t>(k - 1)]; }
int table_word(const BodyTables& t, int k) { return t.side_lines[static_cast<std::size_t>(k - 1)]; }

int new_block(BodyTables& t) {
    t.blocks += 1;
    t.side_lines.resize(static_cast<std::size_t>(kBlockWords * t.blocks), 0);
    return t.blocks;
}

bool block_holds(const BodyTables& t, int k, int line) {
    const int m = -table_word(t, kBlockWords * k - 50);
    for (int j = 1; j <= m; ++j)
        if (table_word(t, kBlockWords * k - 50 + j) == line) return true;
    return false;
}

// Appends the lines of EDGE that block K does not hold yet. False when the
// block would get more than 50 lines.
bool append_edge(BodyTables& t, int k, const std::vector<int>& edge) {
    const int base = kBlockWords * k - 50;
    if (table_word(t, base) > 0) SYSERR("TSTBMS");
    for (const int line : edge) {
        if (block_holds(t, k, line)) continue;
        const int m = -table_word(t, base);
        if (m >= kMaxBlockLines) return false;
        table_word(t, base + m + 1) = line;
        table_word(t, base) = -(m + 1);
    }
    return true;
}

// The per-side corner slots.
struct Corner {
    int position = 0;  // in the side's point array
    int place = 0;     // 1 top, 2 bottom, 0 neither
    bool both = false;
};

// The boundary list of surface S for a check: its own, or one built with ORDER
// (OWNED then true: the caller deletes it).
int list_for_check(int s, int order, bool& owned, int& status) {
    int head = NONE(), topology = NONE(), count = 0, nlin = 0;
    GTBSUR(s, head, topology, count);
    owned = false;
    if (head != NONE()) return head;
    CRSTBL(s, order, head, nlin, status);
    owned = head != NONE();
    return head;
}

void drop_list(int head) {
    int err = 0;
    if (head != NONE()) DELTBL(head, err);
}

}  // namespace

// --- Table access -------------------------------------------------------------------------------

std::vector<int> side_block_lines(const BodyTables& TABLES, int K, const char* ROUTINE) {
    const int base = kBlockWords * K - 50;
    const int first = table_word(TABLES, base);
    if (first >= 0) SYSERR(ROUTINE);
    std::vector<int> lines;
    for (int j = 1; j <= -first; ++j) lines.push_back(table_word(TABLES, base + j));
    return lines;
}

void GSURCN(int ISUR, std::span<int> COUNTS) {
    for (int k = 0; k < 5; ++k)
        COUNTS[static_cast<std::size_t>(k)] = w::get_word(w::kSurfaceType, ISUR, w::kSurfaceBound, 4 + k);
}

void FNDSED(int IPNT, const BodyTables& TABLES, int& IBLOCK) {
    IBLOCK = 0;
    for (int k = 1; k <= TABLES.blocks; ++k) {
        for (const int line : side_block_lines(TABLES, k, "FNDSED")) {
            const auto [a, b] = line_ends(line);
            if (a == IPNT || b == IPNT) {
                IBLOCK = k;
                return;
            }
        }
    }
}

void CHCSMD(std::span<const int> BOTPTS, std::span<const int> TOPPTS, const BodyTables& TABLES, int K, int& IANSW) {
    std::vector<int> points;
    for (const int line : side_block_lines(TABLES, K, "CHCSMD")) {
        const auto [a, b] = line_ends(line);
        for (const int p : {a, b})
            if (!contains(points, p)) points.push_back(p);
    }
    int top = 0, bottom = 0, top_point = NONE(), bottom_point = NONE();
    for (const int p : points) {
        if (std::find(TOPPTS.begin(), TOPPTS.end(), p) != TOPPTS.end()) {
            ++top;
            top_point = p;
        }
        if (std::find(BOTPTS.begin(), BOTPTS.end(), p) != BOTPTS.end()) {
            ++bottom;
            bottom_point = p;
        }
    }
    if (top > 2 || bottom > 2) SYSERR("CHCSMD");
    if (top == 0 || bottom == 0) IANSW = 0;
    else if ((top == 2 && bottom == 1) || (top == 1 && bottom == 2)) IANSW = 1;
    else if (top == 1 && bottom == 1) IANSW = top_point != bottom_point ? 1 : 0;
    else SYSERR("CHCSMD");
}

// --- Alignment -----------------------------------------------------------------------------------

namespace {

// One of top and bottom as the alignment sees it.
struct Face {
    int surface = NONE();
    Boundary boundary;
    int start = 0;  // start index (word 34)
    bool meshed = false;
};

// The block of the side edge at the point of position POS (1-based), 0 when none.
int edge_at(const Face& f, const BodyTables& t, int pos) {
    int block = 0;
    FNDSED(f.boundary.points[static_cast<std::size_t>(pos - 1)], t, block);
    return block;
}

// From the start position, the next position (in the list's direction) whose
// point has a side edge; the start itself when the walk comes round.
int next_with_edge(const Face& f, const BodyTables& t) {
    const int n = static_cast<int>(f.boundary.points.size());
    const int from = std::abs(f.start);
    const int step = f.start < 0 ? -1 : 1;
    for (int k = 1; k < n; ++k) {
        const int pos = ((from - 1 + step * k) % n + n) % n + 1;
        if (edge_at(f, t, pos) != 0) return pos;
    }
    return from;
}

// The first position of F whose point lies on side edge BLOCK; 0 when none.
int first_on_edge(const Face& f, const BodyTables& t, int block) {
    for (int pos = 1; pos <= static_cast<int>(f.boundary.points.size()); ++pos)
        if (edge_at(f, t, pos) == block) return pos;
    return 0;
}

// Moves the start of MOVING to match FIXED (FIXED's start on a side edge).
void follow(int kind, int n, std::span<const int> surfaces, const Face& fixed, Face& moving, const BodyTables& t) {
    const int block = edge_at(fixed, t, std::abs(fixed.start));
    if (block == 0) return;
    const int pos = first_on_edge(moving, t, block);
    if (pos == 0) return;
    const int sign = fixed.start < 0 ? -1 : 1;
    int direction = sign;
    if (n > 3) {
        const int fixed_line = fixed.boundary.lines[static_cast<std::size_t>(std::abs(fixed.start) - 1)];
        int chosen = 0;
        for (int i = 3; i <= n && chosen == 0; ++i)
            if (contains(surface_boundary(surfaces[static_cast<std::size_t>(i - 1)]).lines, fixed_line)) chosen = i;
        if (chosen == 0) SYSERR("STBLTB");
        if (kind == 3) {
            const auto extra = [&](int i) { return surfaces[static_cast<std::size_t>(i + n - 1)]; };
            if (extra(chosen) != NONE()) {
                int stand_in = 0;
                for (int i = chosen - 1; i >= 3 && stand_in == 0; --i)
                    if (extra(i) == NONE()) stand_in = i;
                if (stand_in == 0) SYSERR("STBLTB");
                chosen = stand_in;
            }
        }
        const int moving_line = moving.boundary.lines[static_cast<std::size_t>(pos - 1)];
        const bool same = contains(surface_boundary(surfaces[static_cast<std::size_t>(chosen - 1)]).lines, moving_line);
        direction = same ? sign : -sign;
    } else {
        const int next = next_with_edge(fixed, t);
        const int q = first_on_edge(moving, t, edge_at(fixed, t, next));
        if (q == 0) SYSERR("STBLTB");
        const int count = static_cast<int>(moving.boundary.points.size());
        const int forward = ((q - pos) % count + count) % count;
        const int backward = ((pos - q) % count + count) % count;
        direction = forward <= backward ? 1 : -1;
    }
    moving.start = direction * pos;
    PTBSUR(moving.surface, NONE(), NONE(), moving.start);
}

}  // namespace

void STBLTB(int KIND, int N, std::span<const int> SURFACES, int ITOP, int IBOT, const BodyTables& TABLES,
            int& ISTAT) {
    ISTAT = 0;
    Face top, bottom;
    for (Face* f : {&top, &bottom}) {
        f->surface = f == &top ? ITOP : IBOT;
        f->boundary = surface_boundary(f->surface);
        int head = NONE(), topology = NONE();
        GTBSUR(f->surface, head, topology, f->start);
        f->meshed = topology != NONE();
        if (f->start == 0) f->start = 1;
    }
    if (top.boundary.points.empty() || bottom.boundary.points.empty()) return;
    if (top.meshed && bottom.meshed) {
        const int bt = edge_at(top, TABLES, std::abs(top.start));
        const int bb = edge_at(bottom, TABLES, std::abs(bottom.start));
        if (bt == 0 || bb == 0) return;
        const bool differ = bt != bb || edge_at(top, TABLES, next_with_edge(top, TABLES)) !=
                                            edge_at(bottom, TABLES, next_with_edge(bottom, TABLES));
        if (!differ) return;
        ISTAT = -1;
        for (const char* line :
             {"Nodenumbering for existing nodes on TOP", "and BOTTOM surface are not matching.",
              "Please delete mesh and try again,", "preferably in another order.",
              "Another alternative is to align surface", "normals of defining surfaces by command:",
              "CHANGE NORMAL-OF-SURFACE +X/+Y/+Z-", "GLOBAL-INFINITY ALL-SURFACES-INCLUDED"})
            MSGPUT(line);
        MSGUSE(-1);
        return;
    }
    if (top.meshed) return follow(KIND, N, SURFACES, top, bottom, TABLES);
    if (bottom.meshed) return follow(KIND, N, SURFACES, bottom, top, TABLES);
    // Neither is meshed: the bottom starts at its first point on a side edge.
    int pos = 0;
    for (int k = 1; k <= static_cast<int>(bottom.boundary.points.size()) && pos == 0; ++k)
        if (edge_at(bottom, TABLES, k) != 0) pos = k;
    if (pos == 0) return;
    bottom.start = pos;
    PTBSUR(bottom.surface, NONE(), NONE(), bottom.start);
    follow(KIND, N, SURFACES, bottom, top, TABLES);
}

void CMPTBL(int ITOPL, int IBOTL, int& IREFUS) {
    int top_elements = 0, top_elements2 = 0, top_corners = 0, top_corners2 = 0;
    int bottom_elements = 0, bottom_elements2 = 0, bottom_corners = 0, bottom_corners2 = 0;
    GCNTBL(ITOPL, top_elements, top_elements2, top_corners, top_corners2);
    GCNTBL(IBOTL, bottom_elements, bottom_elements2, bottom_corners, bottom_corners2);
    if (top_elements != bottom_elements) {
        report({"NOT SAME NUMBER OF ELEMENTS ON BOUNDARY", "OF TOP AND BOTTOM SURFACE"}, "", 2);
        IREFUS = 1;
    }
    if (top_corners != bottom_corners) {
        report({"NOT SAME NUMBER OF MESH-CORNES ON TOP AND BOTTOM"}, "", 2);
        IREFUS = 1;
    }
    int top_first = NONE(), bottom_first = NONE();
    GTBLCR(ITOPL, 0, top_first);
    GTBLCR(IBOTL, 0, bottom_first);
    if (top_first == NONE() || bottom_first == NONE()) return;
    int top_at = top_first, bottom_at = bottom_first;
    for (int k = 0; k < top_corners; ++k) {
        int top_count = 0, bottom_count = 0, top_next = NONE(), bottom_next = NONE();
        GTBLLN(top_at, top_count, top_next);
        GTBLLN(bottom_at, bottom_count, bottom_next);
        if (top_count != bottom_count) {
            report({"NOT SAME NUMBER OF ELEMENTS BETWEEN", "CORRESPONDING MESH-CORNERS ON TOP AND",
                    "BOTTOM SURFACE OF SOLID"},
                   "", 2);
            IREFUS = 1;
            return;
        }
        top_at = top_next;
        bottom_at = bottom_next;
        if (top_at == NONE() || bottom_at == NONE()) break;
    }
    if (top_at != top_first && bottom_at != bottom_first) {
        stop_with_message("INTERNAL DATA ERROR IN SURFACE BOUNDARY LIST", "CMPTBL");
    }
}

// --- The checks ------------------------------------------------------------------------------------

namespace {

// Side surface I: its corners tested and its edges entered in the tables.
// False when the tests must end at once (a block of more than 50 lines).
bool test_side(int i, int kind, int n, std::span<const int> surfaces, const Boundary& top, const Boundary& bottom,
               int order, BodyTables& t, bool& refused, bool& corner_on_both, int& status) {
    const int s = surfaces[static_cast<std::size_t>(i - 1)];
    const std::string name = surface_name(s);
    int expect_top = 2, expect_bottom = 2;
    if (kind == 3) {
        const int e1 = surfaces[static_cast<std::size_t>(i + n - 1)];
        const int e2 = i + n < static_cast<int>(surfaces.size()) ? surfaces[static_cast<std::size_t>(i + n)] : NONE();
        if (e1 == NONE() && e2 == s && i < n) {
            expect_top = 0;
        } else if (e1 != NONE() && e2 == s) {
            expect_top = expect_bottom = 0;
        } else if (e1 != NONE() && e2 == NONE()) {
            expect_bottom = 0;
        } else if (e1 != NONE()) {
            stop_with_message("ERROR IN BONDARY SURFACE DATA FOR SOLID", "TSTBMS");
        }
    }
    bool owned = false;
    const int head = list_for_check(s, order, owned, status);
    if (status != 0) {
        if (owned) drop_list(head);
        return false;
    }
    int itri = 0, irect = 0, ione = 0, ieven = 0, icons = 0, icut = 0, imark = 0;
    CHSTBL(head, 0, itri, irect, ione, ieven, icons, icut, imark);
    if (owned) drop_list(head);
    if (irect == 0) {
        report({"SIDE SURFACE $$$$$$$$ WILL NOT GET", "REGULAR RECTANGULAR MESH. CHANGE",
                "MESH-CORNERS OR NUMBER OF ELEMENTS"},
               name, 2);
        refused = true;
        return true;
    }

    const Boundary side = surface_boundary(s);
    const int count = static_cast<int>(side.points.size());
    std::vector<Corner> corners;
    int on_top = 0, on_bottom = 0;
    for (int k = 1; k <= count && corners.size() < 4; ++k) {
        const int p = side.points[static_cast<std::size_t>(k - 1)];
        if (!is_mesh_corner(side, k)) continue;
        Corner c;
        c.position = k;
        if (contains(top.points, p)) {
            c.place = 1;
            ++on_top;
        }
        if (contains(bottom.points, p)) {
            if (c.place == 1) {
                c.both = true;
                corner_on_both = true;
            } else {
                c.place = 2;
                ++on_bottom;
            }
        }
        if (c.place == 0 && expect_top == 2 && expect_bottom == 2) {
            report({"MESH-CORNER ON SIDE SURFACE $$$$$$$$", "IS NOT ON TOP OR BOTTOM LINES OF SOLID"}, name, 2);
            refused = true;
            return true;
        }
        corners.push_back(c);
    }
    for (Corner& c : corners) {
        if (c.both && c.place == 1 && on_bottom < expect_bottom) {
            c.place = 2;
            --on_top;
            ++on_bottom;
        }
    }
    if (on_top != expect_top || on_bottom != expect_bottom || corners.size() != 4) {
        not_correctly_positioned(name);
        refused = true;
        return true;
    }

    int last_block = 0;
    for (std::size_t x = 0; x < 4; ++x) {
        const Corner& a = corners[x];
        const Corner& b = corners[(x + 1) % 4];
        std::vector<int> edge;
        for (int k = a.position; k != b.position; k = k % count + 1)
            edge.push_back(side.lines[static_cast<std::size_t>(k - 1)]);
        bool side_edge = a.place != b.place;
        if (a.place == 2 && b.place == 2) {
            for (const int line : edge) {
                const int pos = position_of(bottom.lines, line);
                if (pos == 0) {
                    MSGPUT("NOT ABLE TO FIND LINES AT");
                    stop_with_message("BOTTOM MATCHING SIDE SURFACE", "TSTBMS");
                }
                t.line_to_side[static_cast<std::size_t>(pos - 1)] = i;
            }
            continue;
        }
        if (a.place == 0 && b.place == 0 && kind == 3) {
            const int other = surfaces[static_cast<std::size_t>(i + n - 1)];
            if (other != NONE()) {
                const Boundary ob = surface_boundary(other);
                const int pa = side.points[static_cast<std::size_t>(a.position - 1)];
                const int pb = side.points[static_cast<std::size_t>(b.position - 1)];
                side_edge = (contains(ob.points, pa) ? 1 : 0) + (contains(ob.points, pb) ? 1 : 0) == 1;
            }
        }
        if (!side_edge) continue;
        const bool touches = std::any_of(edge.begin(), edge.end(), [&](int line) {
            return contains(top.lines, line) || contains(bottom.lines, line);
        });
        if (touches) {
            not_correctly_positioned(name);
            refused = true;
            return true;
        }
        int block = 0;
        if (a.place != 0 && b.place != 0) {
            for (int k = 1; k <= t.blocks && block == 0; ++k) {
                if (k == last_block) continue;
                for (const int line : edge)
                    if (block_holds(t, k, line)) block = k;
            }
        } else {
            // An edge with a corner on neither boundary joins a block it
            // continues, unless that block already runs from bottom to top.
            int candidate = 0;
            for (int k = 1; k <= t.blocks && block == 0; ++k) {
                if (k == last_block) continue;
                bool shares = false;
                for (const int held : side_block_lines(t, k, "TSTBMS")) {
                    const auto [h1, h2] = line_ends(held);
                    for (const int line : edge) {
                        const auto [e1, e2] = line_ends(line);
                        if (h1 == e1 || h1 == e2 || h2 == e1 || h2 == e2) shares = true;
                    }
                }
                if (!shares) continue;
                int complete = 0;
                CHCSMD(bottom.points, top.points, t, k, complete);
                if (complete == 0) block = k;
                else if (candidate == 0) candidate = k;
            }
            if (block == 0 && candidate != 0 &&
                std::all_of(edge.begin(), edge.end(), [&](int line) { return block_holds(t, candidate, line); }))
                block = candidate;
        }
        if (block == 0) block = new_block(t);
        last_block = block;
        if (!append_edge(t, block, edge)) {
            report({"TOO MANY LINES BETWEEN TOP AND", "BOTTOM SURFACE OF SOLID"}, "", 2);
            refused = true;
            return false;
        }
    }
    return true;
}

}  // namespace

void TSTBMS(std::span<const int> SURFACES, int KIND, int N, int ITOPO, int& LAYERS, int& ITRI, BodyTables& TABLES,
            int& IREFUS, int& ISTAT) {
    IREFUS = 0;
    ISTAT = 0;
    LAYERS = 0;
    ITRI = 0;
    TABLES = BodyTables{};
    const int order = ITOPO != 1 ? 1 : 0;
    bool refused = false;

    for (int i = 1; i <= N; ++i) {
        const int s = SURFACES[static_cast<std::size_t>(i - 1)];
        const std::string name = surface_name(s);
        int head = NONE(), topology = NONE(), count = 0;
        GTBSUR(s, head, topology, count);
        if (topology != NONE()) {
            int buffer = 0, nodes = 0, mult = 0;
            OPNTPO(topology, buffer, ISTAT);
            if (ISTAT != 0) return;
            GNNTPO(buffer, nodes, mult);
            CLSTPO(topology, buffer, ISTAT);
            if (ISTAT != 0) return;
            int array = NONE(), pointers = 0;
            GNPSUR(s, 1, array, pointers);
            if (pointers != nodes) {
                report({"SURFACE $$$$$$$$ CAN NOT BE MESHED.", "NEIGHBOURING MESH MUST BE DELETED FIRST."}, name, 2);
                refused = true;
            }
        }
        int nlin = 0, type = 0;
        GSURMS(s, nlin, type);
        std::array<int, 5> c{};
        GSURCN(s, c);
        const auto [c3, c4, c6, c8, c9] = c;
        const bool inconsistent = (c3 != 0 && (c4 != 0 || c6 != 0 || c8 != 0 || c9 != 0)) ||
                                  (c4 != 0 && (c6 != 0 || c8 != 0 || c9 != 0)) || (c6 != 0 && (c8 != 0 || c9 != 0)) ||
                                  (c8 != 0 && c9 != 0 && ITOPO != 4);
        if (inconsistent) {
            report({"SURFACE $$$$$$$$ IS CONNECTED TO GEOMETRIES", "WITH INCONSISTENT ELEMENT TYPES"}, name, 2);
            refused = true;
        }
        if (type == 3 || type == 6 || type == 8 || type == 9)
            report({"WARNING : SURFACE $$$$$$$$ HAS MEMBRANE ELEMENT TYPE"}, name, 1);
        else if (type != 0 && type != 56 && type != 57 && type != 58)
            report({"SURFACE $$$$$$$$ HAS ELEMENT TYPE $$"}, name, 1, type, true);
    }

    const Boundary top = surface_boundary(SURFACES[0]);
    const Boundary bottom = surface_boundary(SURFACES[1]);
    TABLES.line_to_side.assign(bottom.lines.size(), 0);
    bool corner_on_both = false;
    bool ended = false;
    for (int i = 3; i <= N && !ended; ++i) {
        ended = !test_side(i, KIND, N, SURFACES, top, bottom, order, TABLES, refused, corner_on_both, ISTAT);
        if (ISTAT != 0) return;
    }

    if (!ended) {
        if (!refused && TABLES.blocks > 0) {
            for (const int line : side_block_lines(TABLES, 1, "TSTBMS")) {
                int nel = 0, idist = 0, ipdist = NONE();
                float fact = 0.0f;
                GDVLIN(line, nel, idist, fact, ipdist);
                LAYERS += nel;
            }
        }
        if (!corner_on_both) {
            int aligned = 0;
            STBLTB(KIND, N, SURFACES, SURFACES[0], SURFACES[1], TABLES, aligned);
            if (aligned == -1) refused = true;
        }
        std::array<int, 2> heads{NONE(), NONE()}, topologies{NONE(), NONE()}, starts{0, 0};
        std::array<bool, 2> built{false, false};
        for (std::size_t k = 0; k < 2 && ISTAT == 0; ++k) {
            const int s = SURFACES[k];
            GTBSUR(s, heads[k], topologies[k], starts[k]);
            if (heads[k] == NONE()) {
                int nlin = 0;
                CRSTBL(s, order, heads[k], nlin, ISTAT);
                built[k] = heads[k] != NONE();
            }
        }
        if (ISTAT == 0) {
            int mismatch = 0;
            CMPTBL(heads[0], heads[1], mismatch);
            if (mismatch == 0) {
                for (std::size_t k = 0; k < 2; ++k) PTBSUR(SURFACES[k], heads[k], topologies[k], starts[k]);
            } else {
                refused = true;
            }
            int irect = 0, ione = 0, ieven = 0, icons = 0, icut = 0, imark = 0;
            CHSTBL(heads[1], 0, ITRI, irect, ione, ieven, icons, icut, imark);
            if (mismatch != 0)
                for (std::size_t k = 0; k < 2; ++k)
                    if (built[k]) drop_list(heads[k]);
        } else {
            for (std::size_t k = 0; k < 2; ++k)
                if (built[k]) drop_list(heads[k]);
        }
    }
    if (refused) {
        MSGPUT("NOT ABLE TO CREATE SOLID MESH.");
        MSGUSE(2);
        IREFUS = 1;
    }
}

}  // namespace vantel
