/*
 * Answers whether a node already in a mesh lies on the same side of an interface as a given line,
 * surface or body, and lists a body's lines. A line passes the question to its first surface, and
 * a surface that bounds a body passes it to its first body. The elements at the node are copied
 * out first, then judged from the geometry: an element of a neighbour of the same kind by walking
 * the connections between the two, an interface element by comparing its node row with the side
 * the item lies on. The walks do not cross interface lines (type 55) or interface surfaces (types
 * 56 to 58), because those are what separate the two rows.
 */
#include "mesh/lines/mesh_connections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;

namespace {

using Vec = std::array<float, 3>;

constexpr int kJoined = 1;
constexpr int kNotJoined = 2;
// The start value in CTCSUR and CTCBOD. CLYSUR and CLYBOD take it as no answer and go on to the
// next element.
constexpr int kUndecided = 3;

bool contains(const std::vector<int>& list, int item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// The items of record type KIND in referrer sequence HEAD, in sequence order.
std::vector<int> referrers(int head, int kind) {
    std::vector<int> items;
    if (head == NONE()) return items;
    // The head only leads to the first entry and is not read as data itself; the walk ends when
    // GSQNXT gives NONE.
    for (int m = NONE(), at = head; (GSQNXT(at, m), m) != NONE(); at = m) {
        int item = NONE(), k = 0;
        GSQDAT(m, item, k);
        if (k == kind) items.push_back(item);
    }
    return items;
}
std::vector<int> referrers_of(int type, int item, int kind) {
    int head = NONE();
    switch (type) {
    case w::kPointType: GPNTIP(item, 114, head); break;
    case w::kLineType: GIPLIN(item, 114, head); break;
    // Any type other than point or line is read as a surface, so bodies must not be passed here.
    default: GSURIP(item, 114, head); break;
    }
    return referrers(head, kind);
}

std::vector<int> surface_lines(int isur) {
    int lines = NONE(), b2 = NONE(), b1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(isur, lines, b2, b1, proj, nb, nlin);
    return w::array_items(lines, nlin);
}
// The corner points come from the second array of GSURLN and are as many as the lines, so nlin
// serves as the count for both.
std::vector<int> surface_points(int isur) {
    int lines = NONE(), b2 = NONE(), b1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(isur, lines, b2, b1, proj, nb, nlin);
    return w::array_items(b2, nlin);
}
std::vector<int> body_surfaces(int ibod) {
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, array = NONE(), n = 0;
    GBODSF(ibod, name, w6, w2, w3, array, n);
    return w::array_items(array, n);
}
// Lines are gathered surface by surface and duplicates stay: a box with six four-sided faces gives
// 24 entries for its 12 edges.
std::vector<int> body_lines(int ibod) {
    std::vector<int> lines;
    for (const int s : body_surfaces(ibod)) {
        const std::vector<int> l = surface_lines(s);
        lines.insert(lines.end(), l.begin(), l.end());
    }
    return lines;
}
int surface_type(int isur) {
    int nlin = 0, type = 0;
    GSURMS(isur, nlin, type);
    return type;
}
int line_type(int ilin) {
    int kind = 0, type = 0;
    GLINET(ilin, kind, type);
    return type;
}
bool interface_surface_type(int type) { return type == 56 || type == 57 || type == 58; }

Vec tangent(int ilin, int ipnt) {
    Vec t{};
    LINTAN(ilin, ipnt, t);
    return t;
}
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}

// One element at a node of the current selection: owner, type and the side
// (1 or 2) of the node in the element's node list (first half row 1).
struct NodeElement {
    int element;
    // Kind of the owner, compared with the point, line, surface and body type constants; OWNER
    // means nothing without it.
    int kown;
    int owner;
    int type;
    // Counts from 1, while LINSID and BSISUR answer 0 or 1, so the two match when the geometric
    // side equals side - 1.
    int side;
};
std::vector<NodeElement> node_elements(int node) {
    std::vector<NodeElement> out;
    int count = 0;
    GNODID(node, 202, count);
    std::vector<int> list(64, NONE());
    for (int i = 1; i <= count; ++i) {
        NodeElement e{NONE(), 0, NONE(), 0, 1};
        GNODIP(node, i, 22, e.element);
        GELMW2(e.element, e.kown, e.owner);
        GELIDT(e.element, 207, e.type);
        int nnod = 0;
        GELIDT(e.element, 209, nnod);
        // The buffer must hold nnod entries before GELBIP fills it; it only grows and is reused
        // for the next element.
        if (static_cast<int>(list.size()) < nnod) list.resize(static_cast<std::size_t>(nnod));
        GELBIP(e.element, nnod, list, nnod);
        const auto at = std::find(list.begin(), list.begin() + nnod, node);
        // The first half of the node list is row 1. With four nodes, positions 0 and 1 give side 1
        // and positions 2 and 3 side 2. The value has meaning for interface elements only.
        e.side = (at - list.begin()) < nnod / 2 ? 1 : 2;
        out.push_back(e);
    }
    return out;
}

// The elements at NODE of selection KEY; false when the switch fails (the
// caller keeps the answer it has). Auxiliary 1 is current afterwards.
bool elements_at(int key, int node, std::vector<NodeElement>& out) {
    int status = 0;
    CURSEL(key, 0, status);
    if (status != 0) return false;
    out = node_elements(node);
    // Switched back before returning, because the callers go on to read geometry records, which
    // needs auxiliary 1.
    CURAUX(1, status);
    return status == 0;
}

// Walks the reached list from FIRST through the connectors round an item:
// each pass takes, for every connector, its first and last other neighbour;
// exactly one of them reached adds the other. kJoined when SECOND is
// reached, kNotJoined when a pass adds nothing.
template <typename Neighbours>
int reach(int first, int second, const std::vector<int>& connectors, Neighbours neighbours) {
    // SECOND is tested only when it is newly added, so the two items must differ. Each pass that
    // continues the loop has added an item, which bounds the number of passes.
    std::vector<int> reached{first};
    for (;;) {
        bool added = false;
        for (const int c : connectors) {
            const std::vector<int> around = neighbours(c);
            if (around.size() < 2) continue;
            const int a = around.front();
            int b = NONE();
            // Searching from the back for an item unlike the front one skips repeats: neighbours
            // 5, 7, 5 give a = 5 and b = 7. A connector with just one distinct neighbour links
            // nothing.
            for (auto it = around.rbegin(); it != around.rend(); ++it) {
                if (*it != a) {
                    b = *it;
                    break;
                }
            }
            if (b == NONE()) continue;
            const bool has_a = contains(reached, a), has_b = contains(reached, b);
            // With both reached there is nothing to add; with neither, the connector may become
            // useful in a later pass. For connectors B-C, A-B and a start at A, the first pass
            // adds B and the second adds C.
            if (has_a == has_b) continue;
            const int other = has_a ? b : a;
            reached.push_back(other);
            added = true;
            if (other == second) return kJoined;
        }
        if (!added) return kNotJoined;
    }
}

}  // namespace

// --- Row of an item at a node -----------------------------------------------------------------------

void CLYSUR(int ISUR, int KEY, int NODE, int& IANS) {
    // 0 also stands when the selection switch fails or no element at the node gives an answer.
    IANS = 0;
    // A surface of a body must take the same row as the body, so the first body decides alone.
    if (const std::vector<int> bodies = referrers_of(w::kSurfaceType, ISUR, w::kBodyType); !bodies.empty()) {
        CLYBOD(bodies.front(), KEY, NODE, IANS);
        return;
    }
    std::vector<NodeElement> at;
    if (!elements_at(KEY, NODE, at)) return;
    for (const NodeElement& e : at) {
        if (e.kown != w::kSurfaceType) continue;
        // The surface must not have elements of its own at this node yet; the question is asked
        // before they are made.
        if (e.owner == ISUR) SYSERR("CLYSUR");
        int joined = kUndecided;
        CTCSUR(ISUR, e.owner, joined);
        if (joined == kJoined || joined == kNotJoined) {
            IANS = joined == kJoined ? 1 : 0;
            return;
        }
    }
    // No neighbouring surface settled it, so an interface element on one of the surface's own
    // lines decides: the node fits when its row is the one on this surface's side of the line.
    const std::vector<int> own_lines = surface_lines(ISUR);
    for (const NodeElement& e : at) {
        if (e.type != 55) continue;
        if (e.kown != w::kLineType) SYSERR("CLYSUR");
        if (!contains(own_lines, e.owner)) continue;
        int side = 0;
        LINSID(e.owner, ISUR, side);
        IANS = (side == 0 && e.side == 1) || (side == 1 && e.side == 2) ? 1 : 0;
        return;
    }
    // Last resort: interface lines that merely touch the node. Only surfaces on the node's side of
    // such a line count, so for side 2 those with LINSID 1. One joined to ISUR settles the answer
    // as 1; a surface that is not joined leaves the search running.
    for (const NodeElement& e : at) {
        if (e.type != 55 || e.kown != w::kLineType) continue;
        for (const int s : referrers_of(w::kLineType, e.owner, w::kSurfaceType)) {
            int side = 0;
            LINSID(e.owner, s, side);
            if (side != e.side - 1) continue;
            int joined = kUndecided;
            CTCSUR(ISUR, s, joined);
            if (joined == kJoined) {
                IANS = 1;
                return;
            }
            if (joined == kNotJoined) IANS = 0;
        }
    }
}

// Follows the steps of CLYSUR one dimension up: bodies in place of surfaces, interface surfaces in
// place of interface lines, and BSISUR and CTCBOD in place of LINSID and CTCSUR.
void CLYBOD(int IBOD, int KEY, int NODE, int& IANS) {
    IANS = 0;
    std::vector<NodeElement> at;
    if (!elements_at(KEY, NODE, at)) return;
    for (const NodeElement& e : at) {
        if (e.kown != w::kBodyType) continue;
        if (e.owner == IBOD) SYSERR("CLYBOD");
        int joined = kUndecided;
        CTCBOD(IBOD, e.owner, joined);
        if (joined == kJoined || joined == kNotJoined) {
            IANS = joined == kJoined ? 1 : 0;
            return;
        }
    }
    const std::vector<int> own_surfaces = body_surfaces(IBOD);
    for (const NodeElement& e : at) {
        if (!interface_surface_type(e.type)) continue;
        if (e.kown != w::kSurfaceType) SYSERR("CLYBOD");
        if (!contains(own_surfaces, e.owner)) continue;
        int side = 0;
        BSISUR(e.owner, IBOD, side);
        IANS = (side == 0 && e.side == 1) || (side == 1 && e.side == 2) ? 1 : 0;
        return;
    }
    for (const NodeElement& e : at) {
        if (!interface_surface_type(e.type) || e.kown != w::kSurfaceType) continue;
        for (const int b : referrers_of(w::kSurfaceType, e.owner, w::kBodyType)) {
            int side = 0;
            BSISUR(e.owner, b, side);
            if (side != e.side - 1) continue;
            int joined = kUndecided;
            CTCBOD(IBOD, b, joined);
            if (joined == kJoined) {
                IANS = 1;
                return;
            }
            if (joined == kNotJoined) IANS = 0;
        }
    }
}

// The first surface on the line speaks for it; a line that bounds no surface gets 0.
void CLYLIN(int ILIN, int KEY, int NODE, int& IANS) {
    IANS = 0;
    const std::vector<int> surfaces = referrers_of(w::kLineType, ILIN, w::kSurfaceType);
    if (!surfaces.empty()) CLYSUR(surfaces.front(), KEY, NODE, IANS);
}

// --- Orientation --------------------------------------------------------------------------------------

void LINSID(int ILIN, int ISUR, int& IANS) {
    const float tol = GETR(228);
    int line = ILIN, start = NONE(), end = NONE();
    GEPLIN(line, start, end);
    int point = start;
    // Once round the boundary at most; a boundary without a corner sharper
    // than the tolerance is decided by its sharpest corner.
    const int corners = std::max(1, static_cast<int>(surface_lines(ISUR).size()));
    // Below any possible |d|, so the first corner visited sets a fallback answer even when its
    // tangents are parallel.
    float best = -1.0f;
    IANS = 1;
    for (int visit = 0; visit < corners && line != NONE(); ++visit) {
        const Vec t1 = tangent(line, point);
        int l1 = NONE(), l2 = NONE();
        SURLNP(ISUR, point, l1, l2);
        const int other = l1 == line ? l2 : (l2 == line ? l1 : NONE());
        const Vec t2 = other == NONE() ? Vec{} : tangent(other, point);
        // Picks the axis along which both tangents are smallest, the one nearest the corner's
        // normal. On a tie the later axis wins: tangents along x and y give maxima 1, 1, 0 and so
        // z.
        std::size_t k = 0;
        float smallest = std::max(std::fabs(t1[0]), std::fabs(t2[0]));
        for (std::size_t j = 1; j < 3; ++j) {
            const float v = std::max(std::fabs(t1[j]), std::fabs(t2[j]));
            if (v <= smallest) {
                smallest = v;
                k = j;
            }
        }
        Vec e{};
        e[k] = 1.0f;
        // The component of t1 x t2 along the chosen axis. For t1 = (1,0,0) and t2 = (0,1,0) it is
        // 1 and the answer 1; with the tangents exchanged it is -1 and the answer 0. A missing
        // second line leaves t2 zero and d = 0.
        const float d = dot(cross(e, t1), t2);
        if (std::fabs(d) > tol) {
            IANS = d >= 0.0f ? 1 : 0;
            return;
        }
        if (std::fabs(d) > best) {
            best = std::fabs(d);
            IANS = d >= 0.0f ? 1 : 0;
        }
        int s = NONE(), t = NONE();
        GEPLIN(line, s, t);
        const int next_point = point == s ? t : s;
        int n1 = NONE(), n2 = NONE();
        SURLNP(ISUR, next_point, n1, n2);
        point = next_point;
        // Moving on to the other line at the far point keeps t1 on the line ahead and t2 on the
        // line just walked. At the start corner t1 was likewise the line ahead, so the signs of
        // different corners are comparable.
        line = n1 == line ? n2 : n1;
    }
}

// Tells on which side of surface ISUR the body lies, from one corner: the normal there is compared
// with an edge of the body that leaves the surface. The normal depends only on ISUR, so bodies on
// opposite sides get opposite answers.
void BSISUR(int ISUR, int IBOD, int& IANS) {
    const std::vector<int> points = surface_points(ISUR);
    if (points.empty()) SYSERR("BSISUR");
    const int p = points.front();
    int a = NONE(), b = NONE();
    SURLNP(ISUR, p, a, b);
    // The order b, then a fixes the sign: a along x and b along y give n = (0,0,-1), so an edge
    // along +z answers 0 and one along -z answers 1.
    const Vec n = cross(tangent(b, p), tangent(a, p));
    int face = NONE();
    for (const int s : body_surfaces(IBOD)) {
        if (s != ISUR && contains(surface_points(s), p)) {
            face = s;
            break;
        }
    }
    if (face == NONE()) SYSERR("BSISUR");
    int c = NONE(), d = NONE();
    SURLNP(face, p, c, d);
    // The neighbouring face may share a or b with the surface; only a line that is neither can
    // point off it. Without one, t stays zero and the answer is 1.
    const int other = c != a && c != b ? c : (d != a && d != b ? d : NONE());
    const Vec t = other == NONE() ? Vec{} : tangent(other, p);
    IANS = dot(n, t) >= 0.0f ? 1 : 0;
}

// --- Connectivity -------------------------------------------------------------------------------------

void CTCSUR(int ISUR1, int ISUR2, int& IANS) {
    IANS = kUndecided;
    const std::vector<int> second = surface_points(ISUR2);
    int common = NONE();
    for (const int p : surface_points(ISUR1)) {
        if (contains(second, p)) {
            common = p;
            break;
        }
    }
    if (common == NONE()) SYSERR("CTCSUR");
    // Interface lines are left out, since crossing one would join the two sides it keeps apart.
    std::vector<int> lines;
    for (const int l : referrers_of(w::kPointType, common, w::kLineType))
        if (line_type(l) != 55) lines.push_back(l);
    IANS = reach(ISUR1, ISUR2, lines, [](int l) { return referrers_of(w::kLineType, l, w::kSurfaceType); });
}

void CTCBOD(int IBOD1, int IBOD2, int& IANS) {
    IANS = kUndecided;
    const std::vector<int> second_surfaces = body_surfaces(IBOD2);
    // A shared surface settles the matter without a walk, and the first one found decides.
    for (const int s : body_surfaces(IBOD1)) {
        if (contains(second_surfaces, s)) {
            IANS = interface_surface_type(surface_type(s)) ? kNotJoined : kJoined;
            return;
        }
    }
    const std::vector<int> first = body_lines(IBOD1), second = body_lines(IBOD2);
    int common_line = NONE(), common_point = NONE();
    for (const int l1 : first) {
        int s1 = NONE(), e1 = NONE();
        GEPLIN(l1, s1, e1);
        for (const int l2 : second) {
            if (l1 == l2) {
                common_line = l1;
                break;
            }
            int s2 = NONE(), e2 = NONE();
            GEPLIN(l2, s2, e2);
            // The NONE test keeps two lines without end points from matching each other. A common
            // point is only noted while the search for a common line goes on, because a line is
            // preferred.
            for (const int p : {s1, e1})
                if (p != NONE() && (p == s2 || p == e2)) common_point = p;
        }
        if (common_line != NONE()) break;
    }
    if (common_line == NONE() && common_point == NONE()) SYSERR("CTCBOD");
    std::vector<int> surfaces;
    if (common_line != NONE()) {
        surfaces = referrers_of(w::kLineType, common_line, w::kSurfaceType);
    } else {
        // Two lines of one surface can meet at the point, so each surface is taken once.
        for (const int l : referrers_of(w::kPointType, common_point, w::kLineType))
            for (const int s : referrers_of(w::kLineType, l, w::kSurfaceType))
                if (!contains(surfaces, s)) surfaces.push_back(s);
    }
    std::vector<int> connectors;
    for (const int s : surfaces)
        if (!interface_surface_type(surface_type(s))) connectors.push_back(s);
    IANS = reach(IBOD1, IBOD2, connectors, [](int s) { return referrers_of(w::kSurfaceType, s, w::kBodyType); });
}

// Returns the body's lines in a new array. N counts a line once for each surface that holds it, so
// it can exceed the number of distinct lines; a body without lines gives NONE and 0.
void GBODLN(int IBOD, int& IARR, int& N) {
    const std::vector<int> lines = body_lines(IBOD);
    N = static_cast<int>(lines.size());
    IARR = NONE();
    if (N == 0) return;
    int slot = 0, status = 0;
    FIXARR(w::kArrayType, IARR, slot, status);
    if (status != 0) return;
    PARARR(slot, 1, lines, N, status);
    // Pairs with FIXARR above: the slot is held only while the items are written.
    RELARR(IARR, slot, status);
}

}  // namespace vantel
