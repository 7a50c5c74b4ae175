// The template workspace: building a template's lines, cutting its regions
// into blocks and writing the blocks as boxes of a topology object.
#include "mesh/surfaces/triangle_templates.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "geometry/commands/meshing_services.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "mesh/surfaces/triangular_surfaces.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

// Table limits of the one workspace. When a table is full the builder sets ws.full and returns
// without adding; the drivers turn that into ISTAT -1, so a template that is too large is refused
// instead of stopping the run.
constexpr int kMaxLines = 100;
constexpr int kMaxPoints = 100;
constexpr int kMaxValues = 10;
constexpr int kMaxBlocks = 100;

// One straight side in index space, with start below end along the axis it runs on. A glued line
// names its partner in mate and its glued end in mate_dir (1 start, -1 end); equal values mean the
// two lines run the same way. A mate equal to the line's own number marks a cut line between two
// blocks.
struct TemplateLine {
    int region = 0;
    std::array<int, 3> start{};  // i, j, k
    std::array<int, 3> end{};
    int mate = -1;
    int mate_dir = 0;
    int ref = -1;  // boundary-list entry, NONE inside the surface
    // Offset of the line's start in element edges from the start of ref. With sense 1 the boundary
    // offsets rise towards the line's end, with -1 they fall.
    int offset = 0;
    int sense = 1;
    // Numbers of the first node and vertex inside the line next to its start; nsense is the step
    // from there towards the end, -1 when they come from a mate running the other way.
    int first_node = 0;
    int first_vertex = 0;
    int nsense = 1;
    bool numbered = false;
    int p_start = -1;
    int p_end = -1;
    int next = -1;  // next line of its chain
};

// A line end, identified by region and position. Node 0 means not numbered yet, so the node and
// not the vertex is tested: a numbered point may have vertex 0. The twin is the same mesh point
// seen from the glued line.
struct TemplatePoint {
    int region = 0;
    std::array<int, 3> at{};
    int interior = 0;
    int node = 0;
    int vertex = 0;
    int twin = -1;
};

// One coordinate's distinct start values of a region, each with its line chain.
struct ValueList {
    // The first count values are in use, in ascending order without duplicates; head is the first
    // line of the value's chain, -1 when the chain is empty.
    int count = 0;
    std::array<int, kMaxValues> value{};
    std::array<int, kMaxValues> head{};
};

// The lower (i1, j1) and upper (i2, j2) corners of one box, kept only for the queries at the end.
struct Block {
    int region, i1, j1, i2, j2;
};

// State shared by the routines below, so one template is worked on at a time: BEGTPL clears it,
// BLDTPL fills lines and points, ALLTPL rebuilds the value lists region by region and writes the
// boxes.
struct Workspace {
    int lines = 0;
    int points = 0;
    int regions = 0;
    int higher = 0;      // mid-side nodes: node numbers step 2 an element edge
    bool full = false;   // a table would have overflowed
    std::array<TemplateLine, kMaxLines + 1> line{};     // from 1
    std::array<TemplatePoint, kMaxPoints + 1> point{};  // from 1
    int region = 0;                                     // the region whose lists are built
    std::array<ValueList, 3> values{};                  // i, j, k
    int blocks = 0;
    std::array<Block, kMaxBlocks> block{};
    TemplateParameters last{};
};

Workspace ws;

// Unchecked access, numbers from 1. The tables are fixed arrays, so a reference to a line stays
// good while further lines are added.
TemplateLine& L(int n) { return ws.line[static_cast<std::size_t>(n)]; }
TemplatePoint& Pt(int n) { return ws.point[static_cast<std::size_t>(n)]; }
std::size_t u(int k) { return static_cast<std::size_t>(k); }

// The axis along which line N runs (0 i, 1 j, 2 k).
int running_axis(const TemplateLine& l) {
    // A line shortened to zero length has no differing coordinate and reports axis 0.
    for (int a = 0; a < 3; ++a)
        if (l.start[u(a)] != l.end[u(a)]) return a;
    return 0;
}
int length_of(const TemplateLine& l) {
    const int a = running_axis(l);
    return l.end[u(a)] - l.start[u(a)];
}
// The line's chain coordinate: 0 constant i, 1 constant j, 2 constant k.
int chain_axis(const TemplateLine& l) {
    // A line along i is chained by its j value, a line along j or k by its i value.
    if (l.start[0] == l.end[0]) return 0;
    if (l.start[1] == l.end[1]) return 1;
    return 2;
}

using Pos = std::array<int, 3>;

// --- Lines ------------------------------------------------------------------------------------

// LINTPL: a new line (0 when the table is full).
int LINTPL(int region, Pos a, Pos b) {
    // Exactly one coordinate may differ, which rules out slanted lines and lines of zero length.
    int differ = 0;
    for (std::size_t k = 0; k < 3; ++k) differ += a[k] != b[k] ? 1 : 0;
    if (differ != 1) stop_with_message("ILLEGAL TEMPLATE LINE", "LINTPL");
    if (ws.lines == kMaxLines) {
        ws.full = true;
        return 0;
    }
    const int n = ++ws.lines;
    TemplateLine l;
    l.region = region;
    // The ends are sorted here whatever order the caller gave; lengths, chain order and the range
    // tests below rely on start being the lower end.
    for (std::size_t k = 0; k < 3; ++k) {
        l.start[k] = std::min(a[k], b[k]);
        l.end[k] = std::max(a[k], b[k]);
    }
    L(n) = l;
    return n;
}

bool valid(int n) { return n >= 1 && n <= ws.lines; }

// MOVTPL: moves the end of line N at P by DELTA along the line.
void MOVTPL(int n, Pos p, int delta) {
    // DELTA is signed along the axis, not towards the inside. P must equal an end as it stands
    // now, so after one move a second call has to name the moved position.
    if (!valid(n)) SYSERR("MOVTPL");
    TemplateLine& l = L(n);
    const auto a = u(running_axis(l));
    if (l.start == p) l.start[a] += delta;
    else if (l.end == p) l.end[a] += delta;
    else SYSERR("MOVTPL");
}

// Shortens line N at its end P by G, towards its inside.
void shorten(int n, Pos p, int g) {
    if (!valid(n)) SYSERR("MOVTPL");
    // With G 3, a line from 0 to 10 becomes 3 to 10 when P is its start and 0 to 7 when P is its
    // end.
    MOVTPL(n, p, L(n).start == p ? g : -g);
}

// MCHTPL: glues line N1 at its end P1 to line N2 at its end P2.
void MCHTPL(int n1, Pos p1, int n2, Pos p2) {
    if (!valid(n1) || !valid(n2)) SYSERR("MCHTPL");
    const auto dir = [](const TemplateLine& l, const Pos& p) {
        if (l.start == p) return 1;
        if (l.end == p) return -1;
        SYSERR("MCHTPL");
    };
    // A new glue overwrites an earlier mate of these two lines, but a former partner keeps
    // pointing here.
    L(n1).mate_dir = dir(L(n1), p1);
    L(n2).mate_dir = dir(L(n2), p2);
    L(n1).mate = n2;
    L(n2).mate = n1;
}

void BNDTPL(int n, int ref, int offset, int sense) {
    if (!valid(n)) return;
    L(n).ref = ref;
    L(n).offset = offset;
    L(n).sense = sense;
}

// The line of REGION with an end at P running along AXIS (0 none).
int line_at(int region, Pos p, int axis) {
    // Compares the ends as they stand now, so a corner is found only until a cut or move has taken
    // the line away from it.
    for (int n = 1; n <= ws.lines; ++n) {
        const TemplateLine& l = L(n);
        if (l.region != region || running_axis(l) != axis) continue;
        if (l.start == p || l.end == p) return n;
    }
    return 0;
}

// A corner cut of size G at corner Q of REGION.
void corner_cut(int region, Pos q, int g) {
    // Removes the G by G square at the corner and glues its two inner edges together, so their
    // outer ends become one boundary point. With b 10, G 3 and corner (0, 10), the left side ends
    // at (0, 7), the top starts at (3, 10), and the new lines (0, 7)-(3, 7) and (3, 7)-(3, 10) are
    // glued at (3, 7), making (0, 7) and (3, 10) twins.
    const int v = line_at(region, q, 1);
    const int h = line_at(region, q, 0);
    if (v == 0 || h == 0) SYSERR("BLDTPL");
    const int sj = L(v).start == q ? 1 : -1;
    const int si = L(h).start == q ? 1 : -1;
    shorten(v, q, g);
    shorten(h, q, g);
    const Pos side_v{q[0], q[1] + sj * g, 0};
    const Pos side_h{q[0] + si * g, q[1], 0};
    const Pos inner{q[0] + si * g, q[1] + sj * g, 0};
    const int a = LINTPL(region, side_v, inner);
    const int b = LINTPL(region, side_h, inner);
    if (a != 0 && b != 0) MCHTPL(a, inner, b, inner);
}

// --- Points -----------------------------------------------------------------------------------
// A point is found by its place among the at most 100 points of the
// workspace; no chains of points by i value are kept.

// ADPTPL: the point of REGION at P, added when there is none (0 when full).
int ADPTPL(int region, Pos p, int interior) {
    // An existing point is returned unchanged, so INTERIOR takes effect only for a point that is
    // new.
    for (int n = 1; n <= ws.points; ++n)
        if (Pt(n).region == region && Pt(n).at == p) return n;
    if (ws.points == kMaxPoints) {
        ws.full = true;
        return 0;
    }
    const int n = ++ws.points;
    Pt(n) = TemplatePoint{region, p, interior, 0, 0, -1};
    return n;
}

int find_point(int region, Pos p) {
    for (int n = 1; n <= ws.points; ++n)
        if (Pt(n).region == region && Pt(n).at == p) return n;
    return 0;
}

// LPTTPL: the two points of line N, paired with the mate's as twins.
void LPTTPL(int n, int interior) {
    TemplateLine& l = L(n);
    l.p_start = ADPTPL(l.region, l.start, interior);
    l.p_end = ADPTPL(l.region, l.end, interior);
    if (l.p_start == 0 || l.p_end == 0) return;
    if (l.mate < 1) return;
    const TemplateLine& m = L(l.mate);
    // The first line of a pair finds its mate without points and leaves; the twins are set when
    // the second line comes through.
    if (m.p_start < 1 || m.p_end < 1) return;
    // Lines running the same way pair start with start; otherwise start pairs with end.
    const bool same = l.mate_dir == m.mate_dir;
    const int ms = same ? m.p_start : m.p_end;
    const int me = same ? m.p_end : m.p_start;
    Pt(l.p_start).twin = ms;
    Pt(ms).twin = l.p_start;
    Pt(l.p_end).twin = me;
    Pt(me).twin = l.p_end;
}

// PNTTPL: the points of every line.
void PNTTPL() {
    for (int n = 1; n <= ws.lines; ++n) LPTTPL(n, 0);
}

// NRGTPL: the number of regions.
void NRGTPL(int n) { ws.regions = n; }

// PNETPL: stores the numbers of the point at P of the current region.
void PNETPL(Pos p, int vertex, int node) {
    // The point must already exist in the region being built. Storing the same node again is
    // allowed, as neighbouring sides share corners, but a different node for a numbered point
    // stops the run.
    const int n = find_point(ws.region, p);
    if (n == 0) SYSERR("PNETPL");
    TemplatePoint& t = Pt(n);
    if (t.node != 0 && t.node != node) SYSERR("PNETPL");
    t.vertex = vertex;
    t.node = node;
}

// --- Region lists -------------------------------------------------------------------------------

int value_index(int axis, int v) {
    const ValueList& list = ws.values[u(axis)];
    for (int k = 0; k < list.count; ++k)
        if (list.value[u(k)] == v) return k;
    return -1;
}

// Insertion in ascending order, moving the chain heads along with their values. It shifts list
// positions, so the values must be complete before a position is remembered.
void add_value(int axis, int v) {
    ValueList& list = ws.values[u(axis)];
    if (value_index(axis, v) >= 0) return;
    if (list.count == kMaxValues) {
        ws.full = true;
        return;
    }
    int k = list.count++;
    while (k > 0 && list.value[u(k - 1)] > v) {
        list.value[u(k)] = list.value[u(k - 1)];
        list.head[u(k)] = list.head[u(k - 1)];
        --k;
    }
    list.value[u(k)] = v;
    list.head[u(k)] = -1;
}

// The order of two lines in a chain of AXIS: by the start along the line, then by k.
bool before(int axis, const TemplateLine& a, const TemplateLine& b) {
    // Lines of constant i are ordered by j, the others by i.
    const std::size_t run = axis == 0 ? 1 : 0;
    if (a.start[run] != b.start[run]) return a.start[run] < b.start[run];
    return a.start[2] < b.start[2];
}

// Links line N into the chain of its coordinate value, in order.
void link(int n) {
    TemplateLine& l = L(n);
    const int axis = chain_axis(l);
    // The chain's value must already be in the list, hence REGTPL enters the values before it
    // links lines.
    const int at = value_index(axis, l.start[u(axis)]);
    if (at < 0) stop_with_message("TEMPLATE LINE OUTSIDE ITS REGION", "INSTPL");
    int& head = ws.values[u(axis)].head[u(at)];
    // The slot is either the chain head or the next field of the line before, so inserting at the
    // front needs no special case.
    int* slot = &head;
    while (*slot != -1 && before(axis, L(*slot), l)) slot = &L(*slot).next;
    if (*slot != -1 && !before(axis, l, L(*slot))) stop_with_message("TWO TEMPLATE LINES START AT ONE PLACE", "INSTPL");
    l.next = *slot;
    *slot = n;
}

void unlink(int axis, int at, int n) {
    int* slot = &ws.values[u(axis)].head[u(at)];
    while (*slot != -1 && *slot != n) slot = &L(*slot).next;
    if (*slot == n) *slot = L(n).next;
    // The link is cleared even when the line was not in the chain; a caller walking the chain must
    // read next beforehand.
    L(n).next = -1;
}

// --- The boundary list --------------------------------------------------------------------------

int node_step() { return boundary_list_order() != 0 ? 2 : 1; }

// Numbers of one boundary entry: its start corner, then the first (v1, n1) and last (v2, n2)
// numbers between its corners, with step the change from one to the next.
struct EntryNumbers {
    int start_vertex = 0, start_node = 0, v1 = 0, v2 = 0, n1 = 0, n2 = 0, elements = 0, step = 1, item = -1;
};

EntryNumbers entry_numbers(int entry) {
    EntryNumbers e;
    GTBLIX(entry, e.start_vertex, e.start_node, e.v1, e.v2, e.n1, e.n2);
    int type = 0, code = 0, dir = 0;
    float value = 0.0f;
    GTBLEN(entry, e.item, type, value, e.elements, code, dir);
    GSDTBL(entry, e.step);
    return e;
}

// The entry that holds the node OFFSET element edges from the start of REF,
// and the node's position P (0 to count - 1) inside it.
void walk_boundary(int ref, int offset, int& entry, int& p) {
    // A negative offset goes back through the preceding entries, adding their element counts:
    // offset -1 before an entry preceded by one of 4 elements gives position 3 in that one.
    // Running past the end goes forward: offset 7 in an entry of 5 gives position 2 in the next.
    entry = ref;
    p = offset;
    int guard = 0;
    while (p < 0) {
        GPRTBL(entry, entry);
        int type = 0, code = 0, dir = 0, item = 0, nel = 0;
        float value = 0.0f;
        GTBLEN(entry, item, type, value, nel, code, dir);
        p += nel;
        if (++guard > 1000000) SYSERR("NTLTPO");
    }
    for (;;) {
        int type = 0, code = 0, dir = 0, item = 0, nel = 0;
        float value = 0.0f;
        GTBLEN(entry, item, type, value, nel, code, dir);
        // A position equal to the element count moves on to the next entry, so a shared corner is
        // reported as position 0 of the entry it starts.
        if (p < nel) return;
        p -= nel;
        GTBLNX(entry, entry);
        if (++guard > 1000000) SYSERR("NTLTPO");
    }
}

// The numbers of the node at position P inside entry E (P 0: its start corner).
void numbers_at(const EntryNumbers& e, int p, int& vertex, int& node) {
    if (p == 0) {
        vertex = e.start_vertex;
        node = e.start_node;
        return;
    }
    // The corner P edges in is the P-th vertex, but with mid-side nodes the (2P - 1)-th node after
    // n1. For P 3, n1 20 and step 1 that is node 25, or 22 without mid-side nodes. A v1 of 0 means
    // no vertices and stays 0.
    vertex = e.v1 == 0 ? 0 : e.v1 + (p - 1) * e.step;
    node = e.n1 + (node_step() * p - 1) * e.step;
}

// NTLTPO: the line boxes of block IBOX for the boundary piece from FROM to TO
// along AXIS, OFFSET edges from the start of REF; the end numbers out.
void NTLTPO(int IBUF, int IBOX, Pos from, Pos to, int axis, int ref, int offset, int& sv, int& sn, int& ev, int& en,
            int& ISTAT) {
    for (std::size_t k = 0; k < 3; ++k)
        if (static_cast<int>(k) != axis && from[k] != to[k]) SYSERR("NTLTPO");
    const int dir = to[u(axis)] > from[u(axis)] ? 1 : -1;
    int remaining = std::abs(to[u(axis)] - from[u(axis)]);
    int entry = NONE(), p = 0;
    walk_boundary(ref, offset, entry, p);
    const int s = node_step();
    Pos at = from;
    bool first = true;
    int guard = 0;
    while (remaining > 0) {
        const EntryNumbers e = entry_numbers(entry);
        // One line box is written per boundary entry touched. A piece of 6 edges starting at
        // position 3 of a 5-element entry gives a box of 2 edges and then one of 4 from position 0
        // of the next entry.
        const int k = std::min(remaining, e.elements - p);
        int vs = 0, ns = 0, ve = 0, ne = 0, fv = 0, fn = 0;
        numbers_at(e, p, vs, ns);
        if (p == 0) {
            fv = e.v1;
            fn = e.n1;
        } else {
            // Starting inside an entry, the first inner number follows the start corner. A single
            // edge has no inner vertex, and an inner node only when there are mid-side nodes.
            fv = k >= 2 && vs != 0 ? vs + e.step : 0;
            fn = k >= 2 || s == 2 ? ns + e.step : 0;
        }
        int next = NONE();
        GTBLNX(entry, next);
        // A box reaching the end of its entry takes its last corner from the next entry, which
        // owns it; otherwise the end is counted back from v2 and n2. With 5 elements, p 0 and k 3,
        // q is 2 and the end vertex v2 - step.
        if (p + k == e.elements) {
            const EntryNumbers n = entry_numbers(next);
            ve = n.start_vertex;
            ne = n.start_node;
        } else {
            const int q = e.elements - (p + k);
            ve = e.v2 == 0 ? 0 : e.v2 - (q - 1) * e.step;
            ne = e.n2 - (s * q - 1) * e.step;
        }
        Pos end = at;
        end[u(axis)] += dir * k;
        NWLTPO(IBUF, IBOX, at[0], at[1], at[2], end[0], end[1], end[2], vs, ns, ve, ne, fv, fn, e.step, e.step,
               e.step, e.item, ISTAT);
        if (ISTAT != 0) return;
        // The start numbers come from the first box alone, while the end numbers are overwritten
        // by each box so that the last one's remain.
        if (first) {
            sv = vs;
            sn = ns;
            first = false;
        }
        ev = ve;
        en = ne;
        remaining -= k;
        at = end;
        entry = next;
        p = 0;
        if (++guard > 1000000) SYSERR("NTLTPO");
    }
}

// --- Interior numbering ---------------------------------------------------------------------------

// Line N takes its mate's numbering when the mate is numbered and it is not.
void take_mate_numbers(int n) {
    TemplateLine& l = L(n);
    // A cut line is its own mate and has nothing to take.
    if (l.mate < 1 || l.mate == n || l.numbered) return;
    const TemplateLine& m = L(l.mate);
    if (!m.numbered) return;
    l.numbered = true;
    if (l.mate_dir == m.mate_dir) {
        l.first_node = m.first_node;
        l.first_vertex = m.first_vertex;
        return;
    }
    // In the opposite direction the first number is the mate's last. For length 4 the mate has 3
    // inner vertices, so first vertex 10 gives 12, 11, 10 here; with mid-side nodes there are 7
    // inner nodes, and first node 20 gives 26 downwards.
    const int len = length_of(l);
    l.first_vertex = m.first_vertex == 0 ? 0 : m.first_vertex + len - 2;
    l.first_node = m.first_node == 0 ? 0 : m.first_node + (ws.higher != 0 ? 2 * len - 2 : len - 2);
    l.nsense = -l.nsense;
}

// GNETPL: the numbers of the point at P of the current region.
void GNETPL(Pos p, int& vertex, int& node) {
    // Looks for numbers in three places: the point itself, for an end of a cut line the constant-j
    // line it falls inside, and otherwise the glued twin. Node 0 comes back when none has them
    // yet.
    const int n = find_point(ws.region, p);
    if (n == 0) SYSERR("GNETPL");
    TemplatePoint& t = Pt(n);
    vertex = t.vertex;
    node = t.node;
    if (node != 0) return;
    if (t.interior == 1) {
        // Inside a constant-j line: numbered from that line's own numbering.
        const int at = value_index(1, p[1]);
        int found = -1;
        if (at >= 0) {
            for (int c = ws.values[1].head[u(at)]; c != -1; c = L(c).next) {
                // Strictly inside: a point at the end of a line is not covered by that line's
                // inner numbering.
                if (L(c).start[0] < p[0] && p[0] < L(c).end[0]) {
                    found = c;
                    break;
                }
            }
        }
        if (found < 0) SYSERR("GNETPL");
        take_mate_numbers(found);
        const TemplateLine& l = L(found);
        const int s = ws.higher != 0 ? 2 : 1;
        // At distance 3 from the start, with first vertex 10, first node 20 and nsense 1, the
        // point gets vertex 12 and node 22, or 25 with mid-side nodes.
        const int d = p[0] - l.start[0];
        vertex = l.nsense * (d - 1) + l.first_vertex;
        node = (s * d - 1) * l.nsense + l.first_node;
        t.vertex = vertex;
        t.node = node;
        return;
    }
    if (t.twin > 0) {
        vertex = Pt(t.twin).vertex;
        node = Pt(t.twin).node;
    }
}

// Numbers for a point that has none yet.
void number_point(Pos p) {
    int vertex = 0, node = 0;
    GNETPL(p, vertex, node);
    if (node != 0) return;
    // A new number is reserved only after point, line and twin have been asked; otherwise two
    // glued points would end up with different nodes.
    NUMTPO(0, 0, 0, 1, vertex, node);
    PNETPL(p, vertex, node);
}

// --- Block sides ----------------------------------------------------------------------------------

void SIDTPL(int IBUF, int IBOX, int n, int axis, int low, int high, int pass, int& ISTAT) {
    // Writes the part LOW to HIGH of line N as a side of box IBOX. Pass 1 handles boundary lines
    // only and pass 0 the others, so a call in the wrong pass does nothing.
    ISTAT = 0;
    TemplateLine& l = L(n);
    const auto ax = u(axis);
    Pos lo = l.start, hi = l.start;
    lo[ax] = low;
    hi[ax] = high;
    if (pass == 1) {
        if (l.ref == NONE()) return;
        // The piece is walked in the direction of rising boundary offset. For sense -1 it
        // therefore begins at HIGH: with start 0, offset 10, LOW 1 and HIGH 3 the offset is 10 - 1
        // - 2 = 7.
        const int offset = l.sense == 1 ? l.offset + (low - l.start[ax]) : l.offset - (low - l.start[ax]) - (high - low);
        const Pos from = l.sense == 1 ? lo : hi;
        const Pos to = l.sense == 1 ? hi : lo;
        int sv = 0, sn = 0, ev = 0, en = 0;
        NTLTPO(IBUF, IBOX, from, to, axis, l.ref, offset, sv, sn, ev, en, ISTAT);
        if (ISTAT != 0) return;
        // Stores the corners where a block ends in the middle of a boundary line, which the lines
        // of pass 0 then find already numbered.
        PNETPL(from, sv, sn);
        PNETPL(to, ev, en);
        return;
    }
    if (l.ref != NONE()) return;
    take_mate_numbers(n);
    // The whole line is numbered at the first use, not just this piece, so that later blocks and
    // the mate share the numbers. With 50 nodes counted, length 4 and no mid-side nodes, new ends
    // and inside take 51, 52 to 54 and 55.
    if (!l.numbered) {
        number_point(l.start);
        const int len = length_of(l);
        const int a = running_axis(l);
        NUMTPO(a == 0 ? len : 0, a == 1 ? len : 0, a == 2 ? len : 0, 1, l.first_vertex, l.first_node);
        l.numbered = true;
        number_point(l.end);
    }
    int sv = 0, sn = 0, ev = 0, en = 0;
    GNETPL(lo, sv, sn);
    GNETPL(hi, ev, en);
    int fv = l.first_vertex;
    int fn = l.first_node;
    // A piece beginning further along the line continues from its own start corner; a corner
    // without a vertex gives no inner vertices.
    if (low != l.start[ax]) {
        fv = sv == 0 ? 0 : sv + l.nsense;
        fn = sn + l.nsense;
    }
    NWLTPO(IBUF, IBOX, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], sv, sn, ev, en, fv, fn, l.nsense, l.nsense, l.nsense,
           NONE(), ISTAT);
}

// --- Regions --------------------------------------------------------------------------------------

// INSTPL: ties line N's points to the boundary and links it into its chain.
void INSTPL(int n) {
    TemplateLine& l = L(n);
    // The points must exist already. Both ends get their boundary numbers, then ref and offset are
    // replaced by the entry that holds the start, so later walks begin nearby; with sense -1 they
    // may still step back from there.
    if (l.ref != NONE()) {
        int entry = NONE(), p = 0, vertex = 0, node = 0;
        OFSTBL(l.ref, l.offset, vertex, node);
        PNETPL(l.start, vertex, node);
        OFSTBL(l.ref, l.offset + l.sense * length_of(l), vertex, node);
        PNETPL(l.end, vertex, node);
        walk_boundary(l.ref, l.offset, entry, p);
        l.ref = entry;
        l.offset = p;
    }
    link(n);
}

void REGTPL(int region) {
    ws.region = region;
    ws.values = {};
    // First pass: the distinct start values of the region's lines. Linking waits for the second
    // loop because it needs the finished lists.
    for (int n = 1; n <= ws.lines; ++n) {
        TemplateLine& l = L(n);
        l.next = -1;
        if (l.region != region) continue;
        for (int a = 0; a < 3; ++a) add_value(a, l.start[u(a)]);
    }
    if (ws.full) return;
    for (int n = 1; n <= ws.lines; ++n)
        if (L(n).region == region) INSTPL(n);
}

// The end of the run of lines of a chain (AXIS, value VALUE) from the first
// line whose range contains AT, extended while another line starts where it ends.
int run_end(int axis, int value, int at) {
    const int k = value_index(axis, value);
    if (k < 0) SYSERR("INITPL");
    const std::size_t run = axis == 0 ? 1 : 0;
    int c = ws.values[u(axis)].head[u(k)];
    while (c != -1 && !(L(c).start[run] <= at && at < L(c).end[run])) c = L(c).next;
    if (c == -1) SYSERR("INITPL");
    int end = L(c).end[run];
    for (int d = L(c).next; d != -1; d = L(d).next)
        if (L(d).start[run] == end) end = L(d).end[run];
    return end;
}

void INITPL(int IBUF, int region, int& ISTAT) {
    ISTAT = 0;
    // Sweeps the i values from left to right and opens a block at each one whose chain still holds
    // a line. A 12 by 10 region with a cut of 3 at (0, 10) gives i 0 to 3 by j 0 to 7, then i 3 to
    // 12 by j 0 to 10.
    ValueList& iv = ws.values[0];
    for (int x = 0; x + 1 < iv.count; ++x) {
        const int ia = iv.value[u(x)];
        int first = iv.head[u(x)];
        if (first == -1) continue;
        // The left side is the first unbroken run of lines at this i value.
        int jlo = L(first).start[1], jhi = L(first).end[1];
        for (int c = L(first).next; c != -1; c = L(c).next)
            if (L(c).start[1] == jhi) jhi = L(c).end[1];
        if (value_index(1, jlo) < 0 || value_index(1, jhi) < 0) stop_with_message("ILLEGAL TEMPLATE BLOCK", "INITPL");
        // The block reaches as far as both its lower and upper lines go: in the example the lower
        // runs to 12 and the upper to 3, so ib is 3.
        const int ib = std::min(run_end(1, jlo, ia), run_end(1, jhi, ia));
        const int xb = value_index(0, ib);
        if (xb <= x) stop_with_message("ILLEGAL TEMPLATE BLOCK", "INITPL");

        // Closing the right side with cut lines over its gaps.
        int covered = jlo;
        std::array<std::array<int, 2>, kMaxValues> gaps{};
        int ngaps = 0;
        for (int c = iv.head[u(xb)]; c != -1; c = L(c).next) {
            // COVERED rises through the chain, and whatever a line's start leaves open above it is
            // a gap. The gaps are collected first because linking the cut lines changes the chain
            // being read.
            if (L(c).end[1] <= covered) continue;
            if (L(c).start[1] >= jhi) break;
            if (L(c).start[1] > covered && ngaps < kMaxValues) gaps[u(ngaps++)] = {covered, L(c).start[1]};
            covered = std::max(covered, L(c).end[1]);
        }
        if (covered < jhi && ngaps < kMaxValues) gaps[u(ngaps++)] = {covered, jhi};
        for (int g = 0; g < ngaps; ++g) {
            const int n = LINTPL(region, {ib, gaps[u(g)][0], 0}, {ib, gaps[u(g)][1], 0});
            if (n == 0) {
                ISTAT = -1;
                return;
            }
            // The new ends are marked interior, so GNETPL can number them from the constant-j line
            // they cut. This comes before the line is made its own mate, which would otherwise
            // twin its points with themselves.
            LPTTPL(n, 1);
            if (ws.full) {
                ISTAT = -1;
                return;
            }
            L(n).mate = n;
            link(n);
        }

        int vertex = 0, node = 0, box = 0;
        // Reserves the nodes inside the box; those on its sides are numbered by SIDTPL.
        NUMTPO(ib - ia, jhi - jlo, 0, 1, vertex, node);
        NWSTPO(IBUF, box, ia, jlo, 0, ib, jhi, 0, vertex, node, 1, 1, 1, ISTAT);
        if (ISTAT != 0) return;
        if (ws.blocks < kMaxBlocks) ws.block[u(ws.blocks++)] = {region, ia, jlo, ib, jhi};

        // Boundary pieces come first so that inner lines ending on them pick up boundary numbers
        // instead of reserving new ones. Within a pass the constant-j sides precede the constant-i
        // sides, because the ends of a cut line may take their numbers from them.
        for (int pass = 1; pass >= 0; --pass) {
            for (const int jv : {jlo, jhi}) {
                const int k = value_index(1, jv);
                for (int c = ws.values[1].head[u(k)]; c != -1; c = L(c).next) {
                    // Only the part of the line along this block is written; a bottom line from 0
                    // to 12 serves a block 0 to 3 and another 3 to 12.
                    const int lo = std::max(L(c).start[0], ia), hi = std::min(L(c).end[0], ib);
                    if (lo >= hi) continue;
                    SIDTPL(IBUF, box, c, 0, lo, hi, pass, ISTAT);
                    if (ISTAT != 0) return;
                }
            }
            for (const int xv : {x, xb}) {
                for (int c = iv.head[u(xv)]; c != -1; c = L(c).next) {
                    const int lo = std::max(L(c).start[1], jlo), hi = std::min(L(c).end[1], jhi);
                    if (lo >= hi) continue;
                    SIDTPL(IBUF, box, c, 1, lo, hi, pass, ISTAT);
                    if (ISTAT != 0) return;
                }
            }
        }

        // Lines that closed this block on the right have no mesh beyond them here and leave the
        // chain, or they would open a block of their own. Cut lines stay, as the left side of the
        // next block.
        if (xb == iv.count - 1) continue;
        for (int c = iv.head[u(xb)]; c != -1;) {
            const int next = L(c).next;
            if (L(c).mate != c && L(c).start[1] < jhi && jlo < L(c).end[1]) unlink(0, xb, c);
            c = next;
        }
    }
}

}  // namespace

// --- Running a template ----------------------------------------------------------------------------

void BEGTPL(int IBUF) {
    // To be called before BLDTPL, with the object open: it empties the tables and reads the
    // element type that decides whether inner lines have mid-side nodes.
    ws.lines = 0;
    ws.points = 0;
    ws.regions = 0;
    ws.blocks = 0;
    ws.full = false;
    int type = 1;
    GELTPO(IBUF, type);
    ws.higher = type != 1 ? 1 : 0;
}

void ROTTPL(TemplateParameters& P) {
    // Applies only when notch and corner cut use up the whole bottom of region 1; the template is
    // then restated as a single region without a notch. With b 8, g[0] 3 and d 4 the new height is
    // 9.
    if (P.d == 0 || P.f + P.g[0] != P.a) return;
    // The fields are overwritten in place while others still need their old values, hence the
    // copy.
    const TemplateParameters q = P;
    P.b = q.b - q.g[0] + q.d;
    P.c = P.d = P.e = P.f = 0;
    P.g[0] = q.g[3];
    P.g[1] = q.c;
    P.g[2] = q.g[1];
    P.g[3] = q.g[2];
    P.h[0] = q.h[3];
    P.h[1] = q.h[1];
    P.h[2] = q.h[1];
    P.h[3] = q.h[2];
    P.o[0] = q.o[3];
    P.o[1] = q.o[1] - q.a + P.b;
    P.o[2] = q.o[1];
    P.o[3] = q.o[2];
}

void BLDTPL(const TemplateParameters& P, int& ISTAT) {
    ISTAT = 0;
    // Kept even when the cuts are refused below. ISTAT -1 means cuts that do not fit or a full
    // table.
    ws.last = P;
    const int a = P.a, b = P.b, c = P.c, d = P.d, e = P.e, f = P.f;
    const int g1 = P.g[0], g2 = P.g[1], g3 = P.g[2], g4 = P.g[3];
    // The two combinations of cuts that leave region 2 without a closed
    // outline glued along the notch are refused like cuts that do not fit.
    if (d != 0 && ((d == g3 && g3 == f) || (g3 == g4 && g4 == d && d == e && f > g3))) {
        ISTAT = -1;
        return;
    }
    NRGTPL(1);
    const int bottom = LINTPL(1, {0, 0, 0}, {a, 0, 0});
    const int left = LINTPL(1, {0, 0, 0}, {0, b, 0});
    const int top = LINTPL(1, {0, b, 0}, {a, b, 0});
    const int right = LINTPL(1, {a, 0, 0}, {a, b, 0});
    int r2_bottom = 0, r2_top_left = 0, r2_top_right = 0, r2_left = 0, r2_right = 0;
    int notch_v = 0, notch_t = 0;
    // Region 2, e + f wide and d high, is glued along its top to a notch f wide and e high in
    // region 1's lower right corner. With a 10, f 4 and e 3 the bottom ends at 6, the right side
    // starts at j 3 and the notch corner is (6, 3).
    if (d != 0) {
        NRGTPL(2);
        r2_bottom = LINTPL(2, {0, 0, 0}, {e + f, 0, 0});
        if (!(f == g3 && g3 == d)) r2_top_left = LINTPL(2, {0, d, 0}, {e, d, 0});
        if (!(d == g4 && e == g3)) r2_top_right = LINTPL(2, {e, d, 0}, {e + f, d, 0});
        // A cut as high as the region leaves nothing of that side, so the line is not made.
        if (g4 < d) r2_left = LINTPL(2, {0, 0, 0}, {0, d, 0});
        if (g3 < d) r2_right = LINTPL(2, {e + f, 0, 0}, {e + f, d, 0});
        // Done before the corner cuts, since both calls look for the ends at their uncut position
        // (a, 0).
        shorten(bottom, {a, 0, 0}, f);
        MOVTPL(right, {a, 0, 0}, e);
        notch_v = LINTPL(1, {a - f, 0, 0}, {a - f, e, 0});
        notch_t = LINTPL(1, {a - f, e, 0}, {a, e, 0});
        if (r2_top_left != 0) MCHTPL(notch_v, {a - f, 0, 0}, r2_top_left, {0, d, 0});
        if (r2_top_right != 0) MCHTPL(notch_t, {a - f, e, 0}, r2_top_right, {e, d, 0});
    }
    if (c != 0) corner_cut(1, {0, b, 0}, c);
    if (g1 != 0) corner_cut(1, {0, 0, 0}, g1);
    // Without a notch g2 takes the same corner as c, so only one of them may be non-zero: the
    // second cut would find no line ending there and stop the run.
    if (g2 != 0) corner_cut(1, d == 0 ? Pos{0, b, 0} : Pos{a, b, 0}, g2);
    if (g3 != 0) {
        if (d == 0) {
            corner_cut(1, {a, b, 0}, g3);
        } else if (g3 < d) {
            corner_cut(2, {e + f, 0, 0}, g3);
        } else if (g3 > d || g3 > f) {
            ISTAT = -1;
            return;
        } else {  // g3 = d < f: region 2's right strip goes
            // The cut is as high as region 2 and takes its whole end strip. Both glued partners
            // are shortened by g3 to keep equal lengths, and the freed piece of the notch is glued
            // to the new side in the opposite direction.
            shorten(r2_bottom, {e + f, 0, 0}, g3);
            if (r2_top_right != 0) shorten(r2_top_right, {e + f, d, 0}, g3);
            r2_right = 0;
            const int side = LINTPL(2, {e + f - g3, 0, 0}, {e + f - g3, d, 0});
            shorten(notch_t, {a, e, 0}, g3);
            const int piece = LINTPL(1, {a - g3, e, 0}, {a, e, 0});
            if (side != 0 && piece != 0) MCHTPL(piece, {a, e, 0}, side, {e + f - g3, 0, 0});
        }
    }
    if (g4 != 0) {
        if (d == 0) {
            corner_cut(1, {a, 0, 0}, g4);
        } else if (g4 < d) {
            corner_cut(2, {0, 0, 0}, g4);
        } else if (g4 > d || g4 > e) {
            ISTAT = -1;
            return;
        } else if (g4 == e) {  // d = g4 = e
            // Here the cut uses up the whole of region 2's left top, so the notch side is glued
            // again, to the new side instead.
            shorten(r2_bottom, {0, 0, 0}, g4);
            const int side = LINTPL(2, {g4, 0, 0}, {g4, d, 0});
            if (side != 0) MCHTPL(side, {g4, 0, 0}, notch_v, {a - f, 0, 0});
        } else {  // g4 = d < e: region 2's left strip goes
            shorten(r2_bottom, {0, 0, 0}, g4);
            if (r2_top_left != 0) shorten(r2_top_left, {0, d, 0}, g4);
            const int side = LINTPL(2, {g4, 0, 0}, {g4, d, 0});
            // The notch side now begins at j = g4, and its lower part becomes a line of its own,
            // glued to region 2's new left side.
            shorten(notch_v, {a - f, 0, 0}, g4);
            const int piece = LINTPL(1, {a - f, 0, 0}, {a - f, g4, 0});
            if (side != 0 && piece != 0) MCHTPL(piece, {a - f, 0, 0}, side, {g4, 0, 0});
        }
    }
    if (ws.full) {
        ISTAT = -1;
        return;
    }

    if (d == 0) {
        // Offsets belong to the line starts after the cuts. They rise up the left side and along
        // the top, then down the right side and back along the bottom, hence sense -1 for the last
        // two. Left and bottom share one offset because a cut at their corner joins their starts.
        BNDTPL(left, P.h[0], P.o[0], 1);
        BNDTPL(top, P.h[1], P.o[1], 1);
        BNDTPL(right, P.h[3], P.o[3], -1);
        BNDTPL(bottom, P.h[0], P.o[0], -1);
    } else {
        BNDTPL(left, P.h[0], P.o[0], 1);
        // The top starts where the left side ends, b - c - g1 edges on: with b 10, c 3, g1 0 and
        // offset 0 that is 7.
        BNDTPL(top, P.h[0], b + P.o[0] - c - g1, 1);
        // Region 1's right side starts where region 2's ends, d - g3 edges back: with d 5, g3 2
        // and offset 20 that is 17.
        BNDTPL(right, P.h[2], g3 + P.o[2] - d, -1);
        if (r2_right != 0) BNDTPL(r2_right, P.h[2], P.o[2], -1);
        BNDTPL(r2_bottom, P.h[3], P.o[3], -1);
        if (r2_left != 0) BNDTPL(r2_left, P.h[3], P.o[3], 1);
        BNDTPL(bottom, P.h[0], P.o[0], -1);
    }
    // Comes last, because points are made from the line ends as they stand and do not follow a
    // later move.
    PNTTPL();
    if (ws.full) ISTAT = -1;
}

void ALLTPL(int IBUF, int& ISTAT) {
    ISTAT = 0;
    // Region 1 goes first; region 2 then takes the numbers along the glued notch from its mates
    // and twins.
    for (int region = 1; region <= ws.regions; ++region) {
        REGTPL(region);
        if (ws.full) {
            ISTAT = -1;
            return;
        }
        INITPL(IBUF, region, ISTAT);
        if (ISTAT != 0) return;
    }
    // The numbers reserved for the sides of the last block reach the header too.
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    put_tpo_word(IBUF, kTpoNodes, nodes);
    put_tpo_word(IBUF, kTpoVertices, vertices);
}

// --- Numbers ---------------------------------------------------------------------------------------------

void NUMTPO(int NI, int NJ, int NK, int IWANT, int& IVERT, int& INODE) {
    // Reserves a run of consecutive numbers for what lies strictly inside a point, line or face,
    // told apart by how many lengths are zero, and returns the first of each. A solid with three
    // non-zero lengths reserves none.
    if (NI < 0 || NJ < 0 || NK < 0) stop_with_message("ILLEGAL DIMENSIONS FOR TPO OBJECT", "NUMTPO");
    int nodes = 0, vertices = 0, order = 0;
    topology_counters(nodes, vertices, order);
    const int zeros = (NI == 0 ? 1 : 0) + (NJ == 0 ? 1 : 0) + (NK == 0 ? 1 : 0);
    int new_nodes = 0, new_vertices = 0;
    if (zeros == 3) {
        new_nodes = 1;
        new_vertices = IWANT != 0 ? 1 : 0;
    } else if (zeros == 2) {
        const int n = NI + NJ + NK;
        // A line of 4 elements has 3 inner nodes in type 1 and 7 with mid-side nodes.
        new_nodes = order == 1 ? (n < 2 ? 0 : n - 1) : 2 * n - 1;
        new_vertices = IWANT != 0 && n > 1 ? n - 1 : 0;
    } else if (zeros == 1) {
        // The two non-zero lengths, whichever axes they are on.
        const int a = NI != 0 ? NI : NJ;
        const int b = NI != 0 ? (NJ != 0 ? NJ : NK) : NK;
        switch (order) {
        case 1: new_nodes = a == 1 || b == 1 ? 0 : (a - 1) * (b - 1); break;
        // For 3 by 2 elements type 1 gives 2 nodes, type 2 gives 3 * 2 + 1 * 3 = 9 and type 3
        // gives 5 * 3 = 15, the 6 more being one for each element.
        case 2: new_nodes = a == 1 && b == 1 ? 0 : (2 * b - 1) * (a - 1) + (b - 1) * a; break;
        case 3: new_nodes = (2 * a - 1) * (2 * b - 1); break;
        default: SYSERR("NUMTPO");
        }
        new_vertices = IWANT != 0 && a != 1 && b != 1 ? (a - 1) * (b - 1) : 0;
    }
    // 0 tells the caller that nothing was reserved; the counters then stay as they were.
    INODE = new_nodes > 0 ? nodes + 1 : 0;
    IVERT = new_vertices > 0 ? vertices + 1 : 0;
    set_topology_counters(nodes + new_nodes, vertices + new_vertices, order);
}

void OFSTBL(int IREF, int IOFF, int& IVERT, int& INODE) {
    // IOFF may be negative or run past the entry IREF; the walk finds the entry that holds the
    // node.
    int entry = NONE(), p = 0;
    walk_boundary(IREF, IOFF, entry, p);
    numbers_at(entry_numbers(entry), p, IVERT, INODE);
}

// --- For tests ---------------------------------------------------------------------------------------------

TemplateParameters template_parameters() { return ws.last; }

int template_block_count() { return ws.blocks; }

// K counts from 1 to template_block_count() and is not checked.
void template_block(int K, int& IREG, int& I1, int& J1, int& I2, int& J2) {
    const Block& b = ws.block[u(K - 1)];
    IREG = b.region;
    I1 = b.i1;
    J1 = b.j1;
    I2 = b.i2;
    J2 = b.j2;
}

}  // namespace vantel
