// Resolving one polygon against the polygons that may hide it: the piece
// being worked on is compared with each candidate by screen box, by depth
// and by plane; a candidate in front clips it, which may leave several
// pieces (the others wait on the piece stack with the candidate they have
// reached); a candidate passing through the piece's plane first has its
// parts behind that plane cut away. What is left at the end is drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

constexpr float kNear = 0.05f;  // boxes and planes
// HIDEDB widens its box by this much on all four sides, so an edge that only grazes the overlap
// still reaches the crossing search.
constexpr float kEdgeBox = 0.1f;
constexpr float kSliver = 0.03f;  // the area test of pieces

HiddenLineStore& S() { return HIDSTO(); }
// Fetch the slot again after a call that may push a piece, because the slot array can grow under a
// held reference.
HiddenSlot& slot(int k) { return S().slots[static_cast<std::size_t>(k)]; }
float X(int v) { return S().x[static_cast<std::size_t>(v)]; }
float Y(int v) { return S().y[static_cast<std::size_t>(v)]; }
float Z(int v) { return S().z[static_cast<std::size_t>(v)]; }

// One crossing of a candidate's outline with a plane.
struct PlaneCrossing {
    int edge = 0;
    bool entering = false;  // the edge runs to the front of the plane
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool used = false;
};

// State of the cut of one candidate along a plane, between HIDSPL calls.
struct SplitWork {
    int q = 0;
    std::vector<PlaneCrossing> crossings;  // in order along q's outline
    std::vector<int> sorted;               // crossing indices in order along the cut line
    // The inverse of sorted. Even positions hold entering crossings and odd ones leaving, so the
    // partner of a leaving crossing is one position lower.
    std::vector<int> place;                // position of each crossing in SORTED
    std::vector<float> keys;
    float cut_slope = 0.0f, cut_intercept = 0.0f;
    int cut_code = 0;
};
SplitWork split;

// Working lists of one HIDRES call.
struct ResolveWork {
    std::vector<int> candidates;
    std::vector<int> c_edges, q_edges;
    HiddenCrossings crossings;
};
ResolveWork work;

// Traces the next piece of the cut candidate into slot N + 3; false when none is left.
bool trace_split_piece() {
    const int n = static_cast<int>(split.crossings.size());
    const int q = split.q;
    const int edges = slot(q).count - 1;
    // Starts are taken at even positions only, where the outline comes to the front of the plane.
    // With sorted = 0, 1, 2, 3 the first call traces crossings 0 and 1 and the second 2 and 3.
    // With sorted = 0, 3, 2, 1 a single piece runs through 0, 1, 2, 3, because crossing 1 is
    // paired with 2 and crossing 3 with 0.
    for (int k = 0; k < n; k += 2) {
        const int start = split.sorted[static_cast<std::size_t>(k)];
        if (split.crossings[static_cast<std::size_t>(start)].used) continue;
        PieceWriter w;
        const auto put = [&](int i, float slope, float intercept, int code) {
            PlaneCrossing& c = split.crossings[static_cast<std::size_t>(i)];
            w.put(c.x, c.y, c.z, slope, intercept, code);
            c.used = true;
        };
        // An entering crossing lies partway along an edge of q, and the rest of that edge leaves
        // it, so it takes over the edge's line data.
        const auto own = [&](int i) {
            const std::size_t e = static_cast<std::size_t>(split.crossings[static_cast<std::size_t>(i)].edge);
            put(i, S().slope[e], S().intercept[e], S().code[e]);
        };
        int cur = start;
        own(cur);
        for (int guard = 0; guard < n; ++guard) {
            const int next = (cur + 1) % n;
            const int from = split.crossings[static_cast<std::size_t>(cur)].edge;
            const int to = split.crossings[static_cast<std::size_t>(next)].edge;
            // The vertices between two crossings are the start points of the edges after the first
            // crossing's edge, up to and including the second's. From edge 5 to edge 7, vertices 6
            // and 7 are copied.
            if (to != from || next <= cur) {
                int e = from;
                for (int g = 0; g < edges; ++g) {
                    e = edge_after(q, e);
                    w.copy(e);
                    if (e == to) break;
                }
            }
            // The outline goes behind the plane here, so the piece turns and follows the cut to
            // the partner, against the sorted order. The cut data was computed in that same
            // direction.
            put(next, split.cut_slope, split.cut_intercept, split.cut_code);
            const int partner = split.sorted[static_cast<std::size_t>(split.place[static_cast<std::size_t>(next)] - 1)];
            if (partner == start || split.crossings[static_cast<std::size_t>(partner)].used) break;
            own(partner);
            cur = partner;
        }
        const int count = w.close();
        // The count includes the closing vertex, so more than 3 means at least three distinct
        // corners. A smaller piece is passed over, its crossings stay used, and the search goes on
        // with the next start.
        if (count > 3) {
            place_piece(S().polygon_count + 3, w.first(), count, slot(q).plane);
            return true;
        }
    }
    return false;
}

bool crossings_left() {
    for (std::size_t k = 0; k < split.sorted.size(); k += 2) {
        if (!split.crossings[static_cast<std::size_t>(split.sorted[k])].used) return true;
    }
    return false;
}

// The area test: a piece wider than 0.03 with a vertex off the line through its leftmost and rightmost vertices.
bool more_than_a_sliver(int k) {
    const HiddenSlot& p = slot(k);
    if (p.box[1] - p.box[0] <= kSliver) return false;
    int left = 0, right = 0;
    for (int v = p.first; v < p.first + p.count - 1; ++v) {
        if (left == 0 && X(v) == p.box[0]) left = v;
        if (right == 0 && X(v) == p.box[1]) right = v;
    }
    const float dx = X(right) - X(left), dy = Y(right) - Y(left);
    const float length = std::hypot(dx, dy);
    for (int v = p.first; v < p.first + p.count - 1; ++v) {
        // The cross product divided by length is the distance from the line, so the test needs no
        // division. With left (0, 0) and right (10, 0), a vertex at (5, 0.02) gives 0.2 against a
        // limit of 0.3 and does not count, while one at (5, 0.05) gives 0.5 and does.
        if (std::fabs((X(v) - X(left)) * dy - (Y(v) - Y(left)) * dx) > kSliver * length) return true;
    }
    return false;
}

int side(int a, int b) {
    int code = 0;
    HIDSID(a, b, code);
    return code;
}


// What a comparison of the piece with a candidate came to.
enum class Outcome { kNoHiding, kNextCandidate, kDropped };

}  // namespace

// Lists the edges of slot K that may touch BOX, each by the position of its start vertex. The
// repeated closing vertex lets the last edge be read as v and v + 1 like the others.
void HIDEDB(int K, const std::array<float, 4>& BOX, std::vector<int>& LIST, int& COUNT) {
    const float x0 = BOX[0] - kEdgeBox, x1 = BOX[1] + kEdgeBox, y0 = BOX[2] - kEdgeBox, y1 = BOX[3] + kEdgeBox;
    const auto outcode = [&](int v) {
        return (X(v) < x0 ? 1 : 0) + (X(v) > x1 ? 2 : 0) + (Y(v) < y0 ? 4 : 0) + (Y(v) > y1 ? 8 : 0);
    };
    LIST.clear();
    const HiddenSlot& p = slot(K);
    const HiddenLineStore& s = S();
    for (int v = p.first; v < p.first + p.count - 1; ++v) {
        const int a = outcode(v), b = outcode(v + 1);
        bool listed = a == 0 || b == 0;
        // A shared bit means both ends lie beyond the same side, so the edge cannot reach the box.
        // Sums of 3 (left and right) and 12 (below and above) mean that it spans the box from side
        // to side.
        if (!listed && (a & b) == 0) {
            const int code = std::abs(s.code[static_cast<std::size_t>(v)]);
            if (a + b == 3 || a + b == 12) {
                listed = true;
            } else if (code % 2 == 0) {
                const float m = s.slope[static_cast<std::size_t>(v)], c = s.intercept[static_cast<std::size_t>(v)];
                const float at_left = m * x0 + c, at_right = m * x1 + c;
                listed = (code == 2 || code == 6) ? (at_left < y1 && at_right > y0) : (at_right < y1 && at_left > y0);
            }
        }
        if (listed) LIST.push_back(v);
    }
    COUNT = static_cast<int>(LIST.size());
}

// CODE tells how the screen boxes lie: 0 apart, 1 C within Q, 2 Q within C, 3 each reaching beyond
// the other, -1 equal to within 0.05. For C from 0 to 10 both ways, a Q from 2 to 8 both ways
// gives 2, and a Q from 5 to 15 in x and 2 to 8 in y gives 3. With 0 both edge lists come back
// empty.
void HIDBOX(int C, int Q, int& CODE, std::vector<int>& CEDGES, std::vector<int>& QEDGES) {
    const std::array<float, 6> c = slot(C).box;
    const std::array<float, 6> q = slot(Q).box;
    std::array<float, 4> overlap{c[0], c[1], c[2], c[3]};
    bool c_out = false, q_out = false;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const std::size_t lo = 2 * axis, hi = lo + 1;
        if (q[lo] > c[lo] + kNear) {
            overlap[lo] = q[lo];
            c_out = true;
        }
        if (q[hi] < c[hi] - kNear) {
            overlap[hi] = q[hi];
            c_out = true;
        }
        if (q[lo] < c[lo] - kNear || q[hi] > c[hi] + kNear) q_out = true;
    }
    CEDGES.clear();
    QEDGES.clear();
    CODE = 0;
    if (overlap[1] < overlap[0] || overlap[3] < overlap[2]) return;
    // A slot with two positions is a single line, whose own box may have no width or height, so a
    // flat overlap still counts for it.
    if (slot(C).count != 2 && (overlap[1] == overlap[0] || overlap[3] == overlap[2])) return;
    CODE = c_out ? (q_out ? 3 : 2) : (q_out ? 1 : -1);
    int count = 0;
    const auto all = [](int k, std::vector<int>& list) {
        list.clear();
        for (int v = slot(k).first; v < slot(k).first + slot(k).count - 1; ++v) list.push_back(v);
    };
    // A box that does not reach beyond the other lies wholly in the overlap, so all its edges are
    // taken without testing.
    if (c_out) {
        HIDEDB(C, overlap, CEDGES, count);
    } else {
        all(C, CEDGES);
    }
    if (q_out) {
        HIDEDB(Q, overlap, QEDGES, count);
    } else {
        all(Q, QEDGES);
    }
}

// Tells where A lies against the plane of B: -1 in front, -2 behind, 0 on both sides, -3 in the
// plane to within 0.05. The distance is measured along z, larger z being in front, so plane[2]
// must not be zero. Against the plane z = 5, a vertex at 5.2 is in front and one at 5.03 counts as
// neither.
void HIDSID(int A, int B, int& CODE) {
    const std::array<float, 4> plane = slot(B).plane;
    const HiddenSlot& a = slot(A);
    bool front = false, behind = false;
    for (int v = a.first; v < a.first + a.count - 1 && !(front && behind); ++v) {
        const float d = Z(v) + (plane[0] * X(v) + plane[1] * Y(v) + plane[3]) / plane[2];
        if (d < -kNear) behind = true;
        if (d > kNear) front = true;
    }
    CODE = front ? (behind ? 0 : -1) : (behind ? -2 : -3);
}

// Cuts Q along the plane of C and puts one part lying in front into slot N + 3 per call. RESULT is
// 1 when crossings are left for another call, 0 after the last, -1 when the whole of Q is to be
// used and -2 when there is nothing to use. With FIRST zero, Q and C are not read and the stored
// cut is continued.
void HIDSPL(int Q, int C, int FIRST, int& RESULT) {
    if (FIRST != 0) {
        split.q = Q;
        split.crossings.clear();
        const std::array<float, 4> plane = slot(C).plane;
        const HiddenSlot& q = slot(Q);
        const auto s_at = [&](int v) { return plane[0] * X(v) + plane[1] * Y(v) + plane[2] * Z(v) + plane[3]; };
        for (int v = q.first; v < q.first + q.count - 1; ++v) {
            const float s0 = s_at(v), s1 = s_at(v + 1);
            // A vertex exactly on the plane counts as not in front, so each edge has at most one
            // crossing and the divisor below is never zero. Values of -2 and 6 give t = 0.25, a
            // crossing a quarter of the way along, entering.
            if ((s0 > 0.0f) == (s1 > 0.0f)) continue;
            const float t = s0 / (s0 - s1);
            split.crossings.push_back({v, s1 > 0.0f, X(v) + t * (X(v + 1) - X(v)), Y(v) + t * (Y(v + 1) - Y(v)),
                                       Z(v) + t * (Z(v + 1) - Z(v)), false});
        }
        const int n = static_cast<int>(split.crossings.size());
        const int in_front = s_at(q.first) > 0.0f ? -1 : -2;
        if (n == 0) {
            RESULT = in_front;
            return;
        }
        // A closed outline changes sides an even number of times. An odd count means the ends do
        // not meet in sign, and no pairing is possible.
        if (n % 2 != 0) {
            report_error(952, n);
            RESULT = -2;
            return;
        }
        float xmin = split.crossings[0].x, xmax = xmin, ymin = split.crossings[0].y, ymax = ymin;
        for (const PlaneCrossing& c : split.crossings) {
            xmin = std::min(xmin, c.x);
            xmax = std::max(xmax, c.x);
            ymin = std::min(ymin, c.y);
            ymax = std::max(ymax, c.y);
        }
        // The crossings lie on one straight line on the screen, so either coordinate orders them.
        // The one with the larger spread keeps them best apart on a steep or flat cut.
        const bool by_x = xmax - xmin > ymax - ymin;
        split.keys.resize(static_cast<std::size_t>(n));
        split.sorted.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            split.keys[static_cast<std::size_t>(i)] = by_x ? split.crossings[static_cast<std::size_t>(i)].x
                                                           : split.crossings[static_cast<std::size_t>(i)].y;
            // HIDSRT is handed indices counted from 1, and the loop after it brings them back to
            // 0.
            split.sorted[static_cast<std::size_t>(i)] = i + 1;
        }
        HIDSRT(split.keys, split.sorted, n);
        for (int& k : split.sorted) --k;
        // Tracing needs entering crossings at even positions. As the count is even, reversing an
        // alternating order that starts with a leaving crossing gives one that starts with an
        // entering one.
        if (!split.crossings[static_cast<std::size_t>(split.sorted[0])].entering) {
            std::reverse(split.sorted.begin(), split.sorted.end());
        }
        split.place.assign(static_cast<std::size_t>(n), 0);
        for (int k = 0; k < n; ++k) {
            const PlaneCrossing& c = split.crossings[static_cast<std::size_t>(split.sorted[static_cast<std::size_t>(k)])];
            // Without strict alternation the partner lookup would join the wrong crossings, so the
            // cut is given up and the first vertex of Q decides for the whole polygon.
            if (c.entering != (k % 2 == 0)) {
                report_error(952, 0);
                RESULT = in_front;
                return;
            }
            split.place[static_cast<std::size_t>(split.sorted[static_cast<std::size_t>(k)])] = k;
        }
        // The data of the cut, from the last crossing along it to the first.
        const PlaneCrossing& a = split.crossings[static_cast<std::size_t>(split.sorted.back())];
        const PlaneCrossing& b = split.crossings[static_cast<std::size_t>(split.sorted.front())];
        HiddenLineStore& s = S();
        // The two cut ends are written at the free position only as scratch for HIDEDG. The space
        // is not claimed, and the piece writer overwrites it.
        const int at = free_position();
        reserve_vertices(at + 2);
        s.x[static_cast<std::size_t>(at)] = a.x;
        s.y[static_cast<std::size_t>(at)] = a.y;
        s.x[static_cast<std::size_t>(at) + 1] = b.x;
        s.y[static_cast<std::size_t>(at) + 1] = b.y;
        HIDEDG(-at);
        split.cut_slope = s.slope[static_cast<std::size_t>(at)];
        split.cut_intercept = s.intercept[static_cast<std::size_t>(at)];
        split.cut_code = s.intersections != 0 ? -s.code[static_cast<std::size_t>(at)] : s.code[static_cast<std::size_t>(at)];
    }
    if (!trace_split_piece()) {
        RESULT = -2;
        return;
    }
    RESULT = crossings_left() ? 1 : 0;
}

void HIDRES(int P) {
    HiddenLineStore& s = S();
    const int n = s.polygon_count;
    const int piece = n + 3;  // the cut candidate's slot
    const bool nearest_first = s.mode == 0;
    // The stack must be empty here, or pieces left from another polygon would be popped and drawn
    // as parts of P.
    empty_piece_stack();
    s.source = P;
    // c is the slot being worked on. It starts as P itself, whose stored vertices stay untouched,
    // and moves to N + 1 or N + 2 once something has been clipped.
    int c = P;
    int split_flag = 0;
    bool drawn = false;
    std::vector<int>& list = work.candidates;
    list.resize(static_cast<std::size_t>(n));
    int m = 0;
    HIDCND(P, list, m);
    const int p_rank = s.orders[static_cast<std::size_t>(P)].depth_rank;

    int k = 1;
    for (;;) {
        bool dropped = false;
        for (; k <= m && !dropped; ++k) {
            const int q0 = list[static_cast<std::size_t>(k - 1)];
            // A negative entry was settled as coplanar with P and not hiding it. That holds for
            // every piece of P, as they share its plane.
            if (q0 < 0) continue;
            int q = q0;
            bool more = false;
            for (;;) {
                const bool is_piece = q == piece;
                int r = 0;
                HIDBOX(c, q, r, work.c_edges, work.q_edges);
                // The rank is read through q0, since q may be the work slot of a cut piece.
                const int q_rank = s.orders[static_cast<std::size_t>(q0)].depth_rank;
                // Once P is in several pieces, a finding about c covers only a part of P, so the
                // pair may no longer go to HIDEXC. The flag is never cleared within the call.
                const bool later = split_flag == 0 && !is_piece && (nearest_first ? q_rank > p_rank : q_rank < p_rank);
                int e = 0;
                bool compare = false;
                bool next_candidate = false;
                const int edges = static_cast<int>(work.c_edges.size() + work.q_edges.size());
                if (r == 0 || (r == 3 && (work.c_edges.empty() || work.q_edges.empty() || edges <= 2))) {
                    e = 1;
                } else if (is_piece || slot(q).box[4] >= slot(c).box[5]) {
                    compare = true;
                } else {
                    const int sd = side(q, c);
                    if (sd == -1) {
                        compare = true;
                        e = 1;
                    } else if (sd == -2) {
                        e = later && side(c, q) == -2 ? 1 : 0;
                    } else if (sd == -3) {
                        // Of two polygons in one plane the one with the higher number hides the
                        // other. The tie must fall one way only, or each would remove the other
                        // where they overlap.
                        if (q > P) {
                            compare = true;
                            e = 1;
                        } else {
                            list[static_cast<std::size_t>(k - 1)] = -q0;
                            next_candidate = true;
                        }
                    } else {
                        // The candidate lies on both sides of the plane of c, so the question is
                        // turned round: c in front of the candidate's plane is not hidden, c
                        // behind it is. Only when each passes through the other's plane is the
                        // candidate cut.
                        const int t = side(c, q);
                        if (t == -1) {
                            next_candidate = true;
                        } else if (t == -2 || (t == -3 && q > P)) {
                            compare = true;
                            e = 1;
                        } else if (t == -3) {
                            next_candidate = true;
                        } else {
                            int result = 0;
                            HIDSPL(q, c, 1, result);
                            if (result >= 0) {
                                q = piece;
                                more = result == 1;
                                // The comparison starts again with the cut piece, whose box and
                                // edges differ from those of q0.
                                continue;
                            }
                            if (result == -2) {
                                next_candidate = true;
                            } else {
                                compare = true;
                            }
                        }
                    }
                }
                if (next_candidate) break;

                if (compare) {
                    // q hides what of c lies inside q's outline.
                    HiddenCrossings& x = work.crossings;
                    x.list.clear();
                    if (!work.c_edges.empty() && !work.q_edges.empty()) HIDXSC(c, q, work.c_edges, work.q_edges, x);
                    // The result goes to the work slot that c does not occupy, so clipping never
                    // overwrites its own input.
                    const int out = c == n + 1 ? n + 2 : n + 1;
                    if (x.count() == 0) {
                        e = 1;
                        // Without crossings and with c's box inside q's, c is wholly inside or
                        // wholly outside q. The first vertex of c that is not undecided settles
                        // it, then an inner point. If no inner point is found, c counts as hidden.
                        if (r == 1 || r == -1) {
                            int where = 0;
                            for (int v = slot(c).first; v < slot(c).first + slot(c).count - 1 && where == 0; ++v) {
                                where = point_location(X(v), Y(v), q);
                            }
                            if (where == 0) {
                                float px = 0.0f, py = 0.0f;
                                int found = 0;
                                HIDINP(c, px, py, found);
                                where = found != 0 && point_location(px, py, q) == -1 ? -1 : 1;
                            }
                            dropped = where == 1;
                        } else if (r == 2) {
                            int where = 0;
                            for (int v = slot(q).first; v < slot(q).first + slot(q).count - 1 && where == 0; ++v) {
                                where = point_location(X(v), Y(v), c);
                            }
                            if (where == 1) {
                                // The resume number is the last candidate finished, and a popped
                                // piece goes on with the one after it. While cut parts of
                                // candidate 4 remain, 3 is passed, so a waiting piece meets
                                // candidate 4 again from its first part.
                                HIDHOL(more ? k - 1 : k, c, q, out);
                                c = out;
                                split_flag = 1;
                                // Fewer than four positions, the closing vertex included, is no
                                // polygon any more.
                                dropped = slot(c).count < 4;
                            } else if (where == 0) {
                                // All vertices of q are undecided against c, so an inner point of
                                // q decides: if it lies inside c, q is taken to cover c and the
                                // piece is dropped.
                                float px = 0.0f, py = 0.0f;
                                int found = 0;
                                HIDINP(q, px, py, found);
                                dropped = found != 0 && point_location(px, py, c) == 1;
                            }
                        }
                    } else {
                        int pushed = 0;
                        HIDCLP(more ? k - 1 : k, x, out, pushed);
                        c = out;
                        if (pushed != 0) split_flag = 1;
                        dropped = slot(c).count < 4;
                    }
                }
                if (dropped) break;
                if (more) {
                    int result = 0;
                    // c may have been clipped since the cut was made, but it keeps the plane of P,
                    // so the stored crossings still hold.
                    HIDSPL(q0, c, 0, result);
                    if (result >= 0) {
                        q = piece;
                        more = result == 1;
                        continue;
                    }
                    break;
                }
                if (e == 1 && later) HIDEXC(q0, P);
                break;
            }
        }
        // P itself is drawn without the area test, which is meant for the remains of clipping.
        if (!dropped && (c == P || more_than_a_sliver(c))) {
            HIDOUT(c);
            drawn = true;
        }
        // The next piece waiting on the stack.
        int resume = -1;
        // Resume numbers are never negative, since k starts at 1, so -1 can only mean an empty
        // stack. Popped pieces without three distinct corners are skipped.
        while ((resume = pop_piece()) >= 0 && slot(n + 1).count <= 3) {
        }
        if (resume < 0) break;
        c = n + 1;
        k = resume + 1;
    }
    // Reached with nothing drawn when each piece was hidden or too thin to draw.
    if (!drawn) s.orders[static_cast<std::size_t>(P)].exclusion = -1;
}

}  // namespace vantel
