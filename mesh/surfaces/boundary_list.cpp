// The surface boundary list: building a surface's list, appending sides, and
// the small readers and writers of single fields that the topology builders
// share.
#include "mesh/surfaces/boundary_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "frame/settings.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/line_points.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
constexpr int kLineType = 130;
constexpr int kPointType = 120;
constexpr int kSurfaceType = 140;
constexpr int kSurfaceBound = 38;
constexpr int kSurfaceSideMarks = 37;  // file-format position in the surface record

constexpr int kMeshCorner = 1;
constexpr int kNotCorner = -1;

// NEWTBL sets this flag, and EXTTBL and GTBLIX read it later without asking the head which order
// it was built with. Before working on a list of another order than the last one made,
// set_boundary_list_order must restore the matching value, or the node numbers come out wrong.
struct BoundaryListState {
    int order = 0;
};

BoundaryListState state;

// A list's first-entry word: list 1 for ILIST 0, list 2 otherwise.
int first_word(int ILIST) { return ILIST == 0 ? kHeadFirst1 : kHeadFirst2; }

// The first entry of the ring from FIRST whose corner code passes STOPS, or NONE.
template <typename Stops>
void first_entry(int first, Stops stops, int& IENTRY, int& ICODE) {
    // Presetting the results covers both an empty ring and a full turn without a hit. The first
    // entry is itself tested, so it can be the answer.
    IENTRY = NONE();
    ICODE = kNotCorner;
    int entry = first;
    while (entry != NONE()) {
        const int code = tbl_word(entry, kEntryCorner);
        if (stops(code)) {
            IENTRY = entry;
            ICODE = code;
            return;
        }
        entry = tbl_word(entry, kEntryNext);
        if (entry == first) return;
    }
}

// The element count from IENTRY up to the next entry whose code passes
// STOPS; the walk ends after one turn of the ring (INEXT NONE, code -1).
template <typename Stops>
void count_to(int IENTRY, Stops stops, int& NEL, int& INEXT, int& ICODE) {
    // The code of IENTRY is not tested. With element counts 3, 2, 4 and codes 1, -1, 1, a walk
    // from the first entry gives NEL 5 and INEXT the third entry. If IENTRY is the one entry that
    // would stop the walk, the turn ends with INEXT NONE.
    NEL = tbl_word(IENTRY, kEntryElements);
    INEXT = NONE();
    ICODE = kNotCorner;
    for (int entry = tbl_word(IENTRY, kEntryNext); entry != NONE() && entry != IENTRY;
         entry = tbl_word(entry, kEntryNext)) {
        const int code = tbl_word(entry, kEntryCorner);
        if (stops(code)) {
            INEXT = entry;
            ICODE = code;
            return;
        }
        NEL += tbl_word(entry, kEntryElements);
    }
}

bool not_plain(int code) { return code != kNotCorner; }
// Ordinary mesh corners are passed over as well, so a walk with this test runs on to a cut,
// triangular or other special corner.
bool special(int code) { return code != kNotCorner && code != kMeshCorner; }

// Links ENTRY in at the end of the ring whose first and last entries were
// FIRST and LAST (NONE for an empty ring).
void link_last(int entry, int first, int last) {
    // A lone entry points to itself both ways, which is what lets the walks above detect a full
    // turn. When the second entry arrives, first and last are the same record, and the four writes
    // below still close a ring of two.
    if (first == NONE()) {
        put_tbl_word(entry, kEntryPrevious, entry);
        put_tbl_word(entry, kEntryNext, entry);
        return;
    }
    put_tbl_word(entry, kEntryPrevious, last);
    put_tbl_word(entry, kEntryNext, first);
    put_tbl_word(last, kEntryNext, entry);
    put_tbl_word(first, kEntryPrevious, entry);
}

// The surface's arrays fixed for the build; released in one place.
struct FixedArray {
    int array = NONE();
    int slot = 0;
    bool fixed = false;
};

// The flag records whether a release is owed: an array that was not fixed, or never tried, is
// passed over by release.
int fix(FixedArray& f) {
    int status = 0;
    FIXARR(kArrayType, f.array, f.slot, status);
    f.fixed = status == 0;
    return status;
}

int release(FixedArray& f) {
    if (!f.fixed) return 0;
    int status = 0;
    RELARR(f.array, f.slot, status);
    // Cleared even when RELARR reports a failure, so that a second call cannot release the array
    // again.
    f.fixed = false;
    return status;
}

// The traversal of a surface's boundary: step k uses point POINTS[k] and line
// LINES[k] (1-based indices into the surface's arrays); the line before the
// first step is BEFORE.
struct Traversal {
    std::vector<int> points;
    std::vector<int> lines;
    int before = 0;
};

Traversal traversal(int start, int n) {
    const auto wrap = [n](int i) { return (i - 1 + n) % n + 1; };
    Traversal t;
    const int forward = start > 0 ? 1 : -1;
    const int s = std::abs(start);
    int p = s;
    int l = forward > 0 ? s : wrap(s - 1);
    t.before = forward > 0 ? wrap(s - 1) : s;
    for (int k = 0; k < n; ++k) {
        t.points.push_back(p);
        t.lines.push_back(l);
        p = wrap(p + forward);
        l = wrap(l + forward);
    }
    return t;
}

// The cosine of the angle at point IPNT between the line before and the line
// after; 0 when either direction has no length.
float corner_cosine(int before, int after, int point) {
    std::array<float, 3> u{}, v{};
    LINPTS(before, point, u);
    LINPTS(after, point, v);
    const float lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const float lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The early return also avoids a division by zero; the corner is then judged as if it were a
    // right angle.
    if (lu == 0.0f || lv == 0.0f) return 0.0f;
    const float dot = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv);
    // Rounding can push the quotient slightly past 1 or -1. Held at -1, a straight angle still
    // passes a limit of 180 degrees, whose cosine is -1.
    return std::clamp(dot, -1.0f, 1.0f);
}

int element_count(int line) {
    int nel = 0, idist = 0, ipdist = NONE();
    float fact = 0.0f;
    GDVLIN(line, nel, idist, fact, ipdist);
    return nel;
}

}  // namespace

// --- Order flag -----------------------------------------------------------------------------

int boundary_list_order() { return state.order; }
void set_boundary_list_order(int IORDER) { state.order = IORDER; }
void reset_boundary_lists() { state = BoundaryListState{}; }

// --- Making heads and sides ---------------------------------------------------------------

void NEWTBL(int& IHEAD, int IORDER, int& ISTAT) {
    state.order = IORDER;
    IHEAD = NEWDAT(boundary_list_type(), boundary_list_length(), ISTAT);
    if (IHEAD == NONE()) return;
    // The counters are not written here although EXTTBL adds to them, so the build relies on
    // NEWDAT handing out zeroed words.
    for (const int k : {kHeadFirst1, kHeadLast1, kHeadFirst2, kHeadLast2, kHeadNextHead}) put_tbl_word(IHEAD, k, NONE());
}

void EXTTBL(int IHEAD, int ITEM, int ITYPE, int IDIR, float COSANG, int NEL, int ICORN, int& IENT1, int& IENT2,
            int& ISTAT) {
    if (IHEAD == NONE()) stop_with_message("BOUNDARY LIST HEAD IS NONE", "EXTTBL");
    // Both records are obtained before the head is touched, so a database failure leaves the head
    // and its rings as they were.
    IENT1 = NEWDAT(boundary_list_type(), boundary_list_length(), ISTAT);
    if (ISTAT != 0) return;
    IENT2 = NEWDAT(boundary_list_type(), boundary_list_length(), ISTAT);
    if (ISTAT != 0) return;

    // The old ends must be read before the head is updated, because link_last needs them at the
    // bottom to join the new entries to the rings.
    const int first1 = tbl_word(IHEAD, kHeadFirst1);
    const int last1 = tbl_word(IHEAD, kHeadLast1);
    const int first2 = tbl_word(IHEAD, kHeadFirst2);
    const int last2 = tbl_word(IHEAD, kHeadLast2);
    if (first1 == NONE()) {
        put_tbl_word(IHEAD, kHeadFirst1, IENT1);
        put_tbl_word(IHEAD, kHeadFirst2, IENT2);
    }
    put_tbl_word(IHEAD, kHeadLast1, IENT1);
    put_tbl_word(IHEAD, kHeadLast2, IENT2);

    // List 1's counter is raised and written to both lists, which holds while the two are still
    // identical. Appending after list 2 has been cut and recounted by RCNTBL would overwrite that
    // recount.
    if (ICORN == kMeshCorner) {
        const int corners = tbl_word(IHEAD, kHeadCorners1) + 1;
        put_tbl_word(IHEAD, kHeadCorners1, corners);
        put_tbl_word(IHEAD, kHeadCorners2, corners);
    }
    if (NEL < 1) stop_with_message("ILLEGAL NUMBER OF ELEMENTS", "EXTTBL");
    const int elements = tbl_word(IHEAD, kHeadElements1) + NEL;
    put_tbl_word(IHEAD, kHeadElements1, elements);
    put_tbl_word(IHEAD, kHeadElements2, elements);
    // A side owns its start node and inner nodes; its end node is the start node of the next side,
    // or of the first side when the ring closes. Four elements thus take 4 numbers, or 8 with
    // mid-side nodes.
    const int steps = state.order != 0 ? 2 * NEL : NEL;
    put_tbl_word(IHEAD, kHeadBoundaryNodes, tbl_word(IHEAD, kHeadBoundaryNodes) + steps);

    if (IDIR != 1 && IDIR != -1) stop_with_message("ILLEGAL DIRECTION OF BOUNDARY LINE", "EXTTBL");
    const int nodes = tbl_word(IHEAD, kHeadNodes);
    for (const int entry : {IENT1, IENT2}) {
        put_tbl_word(entry, kEntryItem, ITEM);
        put_tbl_word(entry, kEntryItemType, ITYPE);
        put_tbl_word(entry, kEntryDirection, IDIR);
        put_tbl_real(entry, kEntryCosine, COSANG);
        put_tbl_word(entry, kEntryElements, NEL);
        put_tbl_word(entry, kEntryCorner, ICORN);
        // For a first side of 4 elements without mid-side nodes, the start node is 1 and the first
        // inner node 2; the head then stands at 4, so the next side starts at node 5.
        put_tbl_word(entry, kEntryStartNode, nodes + 1);
        put_tbl_word(entry, kEntryStartVertex, 0);
        // A one-element side without mid-side nodes has no inner node, and 0 marks that for
        // GTBLIX.
        put_tbl_word(entry, kEntryFirstNode, state.order != 0 || NEL > 1 ? nodes + 2 : 0);
        put_tbl_word(entry, kEntryFirstVertex, 0);
        put_tbl_word(entry, kEntrySide, 1);
        put_tbl_word(entry, kEntryPartner, NONE());
    }
    link_last(IENT1, first1, last1);
    link_last(IENT2, first2, last2);
    put_tbl_word(IHEAD, kHeadNodes, nodes + steps);
}

void PSMTBL(int IENTRY, int MARK) { put_tbl_word(IENTRY, kEntrySideMark, MARK); }

void GSMSUR(int ISUR, int& IARR) {
    int a = 0, len = 0;
    BUFDAT(kSurfaceType, ISUR, a, len);
    // A length that is negative or beyond the bound is replaced by the bound before it goes to
    // GEI4VA with the position to read.
    if (len < 0 || len > kSurfaceBound) len = kSurfaceBound;
    GEI4VA(a, kSurfaceSideMarks, len, IARR);
}

// --- Building a surface's list ---------------------------------------------------------------

void CRSTBL(int ISUR, int IORDER, int& IHEAD, int& NLIN, int& ISTAT) {
    ISTAT = 0;
    const float pi = 3.1415927f;
    // The setting is in degrees and is compared as a cosine, which falls as the angle grows: a
    // limit of 135 gives about -0.707, and a corner of 150 degrees, about -0.866, lies below it
    // and is too wide.
    const float limit = std::cos(GETR(247) * pi / 180.0f);

    int head = NONE(), topology = NONE(), start = 0;
    GTBSUR(ISUR, head, topology, start);
    if (head != NONE()) stop_with_message("BOUNDARY LIST ALREADY EXISTS FOR SURFACE", "CRSTBL");

    FixedArray lines, points, codes, marks;
    int proj = NONE(), nb = 0;
    GSURLN(ISUR, lines.array, points.array, codes.array, proj, nb, NLIN);
    if (lines.array == NONE() || points.array == NONE() || codes.array == NONE())
        stop_with_message("ERROR IN SURFACE DEFINITION.", "CRSTBL");
    GSMSUR(ISUR, marks.array);
    const bool have_marks = marks.array != NONE();

    const auto release_all = [&]() {
        int status = 0;
        // The loop goes on after a failed release so that the remaining arrays are still let go;
        // the first failure is the one returned.
        for (FixedArray* f : {&lines, &points, &codes, &marks}) {
            const int s = release(*f);
            if (status == 0) status = s;
        }
        return status;
    };
    for (FixedArray* f : {&lines, &points, &codes, &marks}) {
        if (f == &marks && !have_marks) continue;
        ISTAT = fix(*f);
        if (ISTAT != 0) {
            // The release status is dropped here so that ISTAT keeps the failure that ended the
            // build.
            release_all();
            return;
        }
    }

    NEWTBL(IHEAD, IORDER, ISTAT);
    if (ISTAT != 0) {
        release_all();
        return;
    }
    const int n = NLIN;
    // Zero is refused because the sign of the start index carries the direction, and a size above
    // n would point outside the arrays.
    if (start == 0 || std::abs(start) > n) stop_with_message("ILLEGAL START INDEX FOR TBL LIST", "CRSTBL");

    const Traversal t = traversal(start, n);
    const auto line_at = [&](int l) {
        int v = NONE();
        GEPARR(lines.slot, l, v);
        return v;
    };
    const auto point_at = [&](int p) {
        int v = NONE();
        GEPARR(points.slot, p, v);
        return v;
    };
    const auto code_at = [&](int p) {
        int v = 0;
        GEIARR(codes.slot, p, v);
        return v;
    };

    // On a closed line both end points are the same, so comparing the start point with the corner
    // cannot give a direction. Such lines take 1 and -1 in turn, starting with 1.
    int closed_turn = 1;
    int before = line_at(t.before);
    for (int k = 0; k < n && ISTAT == 0; ++k) {
        const int point = point_at(t.points[static_cast<std::size_t>(k)]);
        const int line = line_at(t.lines[static_cast<std::size_t>(k)]);
        int code = code_at(t.points[static_cast<std::size_t>(k)]);
        int mark = 0;
        if (have_marks) GEIARR(marks.slot, t.lines[static_cast<std::size_t>(k)], mark);

        const float cosine = corner_cosine(before, line, point);
        const int nel = element_count(line);
        int ips = NONE(), ipe = NONE();
        GEPLIN(line, ips, ipe);
        int direction = 0;
        if (ips == ipe) {
            direction = closed_turn;
            closed_turn = -closed_turn;
        } else {
            direction = ips == point ? 1 : -1;
        }

        // A code equal to the point's own record number means the same as code 1. Codes -7 and -8
        // are left out, so the angle limit never downgrades a collapsed corner.
        const bool corner = code == kMeshCorner || code == point;
        if (cosine < limit && corner) {
            code = kNotCorner;
            MSGPUT("ANGLE AT MESH-CORNER TOO LARGE - CHANGED TO NOT-MESH-CORNER.");
            MSGPUT("USE SET MESH-PARAMETERS MAX-MESH-CORNER-ANGLE <angle> COMMAND.");
            MSGPUT("<angle> = 180 WILL ALLOW ANY ANGLE AT MESH-CORNER.");
            MSGUSE(-1);
        }

        const bool collapsed = code == -7 || code == -8;
        int side_code = 0;
        // This test has to come before the one for negative codes, or -7 and -8 would be stored in
        // the entry as they are instead of as mesh corners.
        if (code == kMeshCorner || code == point || collapsed) {
            side_code = kMeshCorner;
        } else if (code <= -1) {
            side_code = code;
        } else {
            // Positive codes other than the point's own record number, and 0,
            // name no corner kind.
            stop_with_message("ERROR IN CORNER SPECIFICATION FOR SURFACE", "CRSTBL");
        }

        if (collapsed) {
            // The point side takes the element count of the side opposite the
            // collapse: every line but this one and those walked back against
            // the ring up to the first whose start point is not plain.
            int count = 0;
            // Take a triangle whose lines have 5, 4 and 5 elements in walking order, collapsed at
            // the start of the first. The total 14 less this line's 5 is 9; walking back over the
            // last line leaves 4, and its corner ends the walk. The point side gets 4 elements,
            // matching the middle line.
            for (int l = 1; l <= n; ++l) count += element_count(line_at(l));
            count -= nel;
            for (int back = 1; back < n; ++back) {
                const std::size_t j = static_cast<std::size_t>((k - back + n) % n);
                count -= element_count(line_at(t.lines[j]));
                if (code_at(t.points[j]) != kNotCorner) break;
            }
            // When no other corner stops the walk back, all other lines are subtracted and the
            // count ends at 0, which EXTTBL would refuse by stopping the run.
            if (count < 1) {
                MSGPUT("TOO FEW MESH CORNERS WHEN DEGENERATED LINE USED.");
                MSGUSE(-1);
                ISTAT = 1;
                release_all();
                return;
            }
            int e1 = NONE(), e2 = NONE();
            // The point side goes in ahead of the line that starts at the same point, so it lies
            // between the previous line and this one in both rings.
            EXTTBL(IHEAD, point, kPointType, direction, cosine, count, kMeshCorner, e1, e2, ISTAT);
            if (ISTAT != 0) break;
            // Side marks are stored per line, so the side made from a point gets 0.
            PSMTBL(e1, 0);
            PSMTBL(e2, 0);
        }

        int e1 = NONE(), e2 = NONE();
        EXTTBL(IHEAD, line, kLineType, direction, cosine, nel, side_code, e1, e2, ISTAT);
        if (ISTAT != 0) break;
        PSMTBL(e1, mark);
        PSMTBL(e2, mark);
        before = line;
    }
    const int status = release_all();
    // A release failure is reported when the build itself succeeded; otherwise the earlier status
    // stands.
    if (ISTAT == 0) ISTAT = status;
}

// --- Field readers and writers ------------------------------------------------------------------

void GNNTBL(int IHEAD, int& NNODES) { NNODES = tbl_word(IHEAD, kHeadBoundaryNodes); }

void GCNTBL(int IHEAD, int& NEL1, int& NEL2, int& NCORN1, int& NCORN2) {
    NEL1 = tbl_word(IHEAD, kHeadElements1);
    NEL2 = tbl_word(IHEAD, kHeadElements2);
    NCORN1 = tbl_word(IHEAD, kHeadCorners1);
    NCORN2 = tbl_word(IHEAD, kHeadCorners2);
}

void GNHTBL(int IHEAD, int& INEXT) { INEXT = tbl_word(IHEAD, kHeadNextHead); }
void GFETBL(int IHEAD, int ILIST, int& IENTRY) { IENTRY = tbl_word(IHEAD, first_word(ILIST)); }

// EXTTBL's running totals no longer describe list 2 once its entries or corner codes change, so
// this must be called before GCNTBL is trusted for that list. List 1's counters and the boundary
// node count stay untouched, and an empty ring gives zeros.
void RCNTBL(int IHEAD) {
    int corners = 0, elements = 0;
    const int first = tbl_word(IHEAD, kHeadFirst2);
    int entry = first;
    while (entry != NONE()) {
        if (tbl_word(entry, kEntryCorner) == kMeshCorner) ++corners;
        elements += tbl_word(entry, kEntryElements);
        entry = tbl_word(entry, kEntryNext);
        if (entry == first) break;
    }
    put_tbl_word(IHEAD, kHeadCorners2, corners);
    put_tbl_word(IHEAD, kHeadElements2, elements);
}

void GSMTBL(int IENTRY, int& MARK) { MARK = tbl_word(IENTRY, kEntrySideMark); }
void GPRTBL(int IENTRY, int& IPREV) { IPREV = tbl_word(IENTRY, kEntryPrevious); }
void GSDTBL(int IENTRY, int& IVAL) { IVAL = tbl_word(IENTRY, kEntrySide); }
void PCCTBL(int IENTRY, int ICODE) { put_tbl_word(IENTRY, kEntryCorner, ICODE); }
void PCITBL(int IENTRY, int ICODE) { PCCTBL(IENTRY, ICODE); }

void GFCTBL(int IHEAD, int ILIST, int& IENTRY, int& ICODE) {
    first_entry(tbl_word(IHEAD, first_word(ILIST)), not_plain, IENTRY, ICODE);
}

void GFSTBL(int IHEAD, int ILIST, int& IENTRY, int& ICODE) {
    first_entry(tbl_word(IHEAD, first_word(ILIST)), special, IENTRY, ICODE);
}

void GLCTBL(int IENTRY, int& NEL, int& INEXT, int& ICODE) { count_to(IENTRY, not_plain, NEL, INEXT, ICODE); }

void GLSTBL(int IENTRY, int& NEL, int& INEXT) {
    int code = 0;
    count_to(IENTRY, special, NEL, INEXT, code);
}

void GTBLIX(int IENTRY, int& IVSTRT, int& INSTRT, int& IV1, int& IV2, int& IN1, int& IN2) {
    INSTRT = tbl_word(IENTRY, kEntryStartNode);
    IVSTRT = tbl_word(IENTRY, kEntryStartVertex);
    IN1 = tbl_word(IENTRY, kEntryFirstNode);
    IV1 = tbl_word(IENTRY, kEntryFirstVertex);
    // The side word sets the direction of numbering: with -1 the numbers fall from the first inner
    // node to the last.
    const int d = tbl_word(IENTRY, kEntrySide);
    const int m = tbl_word(IENTRY, kEntryElements);
    // With first inner node 2, 4 elements and side 1, the last inner node is 4, or 8 when mid-side
    // nodes are counted. A single element with mid-side nodes has one inner node, so IN2 equals
    // IN1.
    if (IN1 == 0) IN2 = 0;
    else if (state.order != 0) IN2 = IN1 + 2 * d * (m - 1);
    else IN2 = IN1 + d * (m - 2);
    // Vertices lie at element ends whatever the order, so m elements have m - 1 inner ones and the
    // order flag plays no part.
    IV2 = IV1 == 0 ? 0 : IV1 + d * (m - 2);
}

}  // namespace vantel
