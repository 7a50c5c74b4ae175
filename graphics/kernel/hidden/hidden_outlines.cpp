// Outlines against outlines in the screen plane: where a point lies against
// a polygon, the intersections of two outlines with the clean-up of
// intersections at vertices, and the subtraction of one polygon's area from
// a piece by tracing its outline outside the other and back along the
// other's outline (or, when the other lies wholly inside, by two horizontal
// cuts). Everything works in x and y of hidden-line coordinates; new
// vertices take their z from the piece (along its edges, or on its plane).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/kernel/hidden/hidden_store.h"

namespace vantel {

namespace {

constexpr float kNear = 0.05f;   // point location, ranges, boxes
constexpr float kHit = 0.01f;    // an intersection at a vertex
constexpr float kMerge = 0.03f;  // vertices that are one

// Turn from one direction code to another, by (second - first + 8) mod 8.
constexpr std::array<int, 8> kTurn{0, 1, 1, 1, 0, -1, -1, -1};

// How two edges meet, by q's code (row) and c's code (column):
// 0 parallel axes, 1 sloped alike, 2 sloped opposite, 3 q horizontal c sloped,
// 4 q vertical c sloped, 5 q sloped c horizontal, 6 q sloped c vertical,
// 7 q vertical c horizontal, 8 q horizontal c vertical.
constexpr std::array<std::array<int, 8>, 8> kCase{{
    {0, 3, 8, 3, 0, 3, 8, 3},
    {5, 1, 6, 2, 5, 1, 6, 2},
    {7, 4, 0, 4, 7, 4, 0, 4},
    {5, 2, 6, 1, 5, 2, 6, 1},
    {0, 3, 8, 3, 0, 3, 8, 3},
    {5, 1, 6, 2, 5, 1, 6, 2},
    {7, 4, 0, 4, 7, 4, 0, 4},
    {5, 2, 6, 1, 5, 2, 6, 1},
}};

HiddenLineStore& S() { return HIDSTO(); }
float X(int v) { return S().x[static_cast<std::size_t>(v)]; }
float Y(int v) { return S().y[static_cast<std::size_t>(v)]; }
float Z(int v) { return S().z[static_cast<std::size_t>(v)]; }
int code_of(int v) { return std::abs(S().code[static_cast<std::size_t>(v)]); }
bool sloped(int code) { return code % 2 == 0; }
bool horizontal(int code) { return code == 1 || code == 5; }
bool vertical(int code) { return code == 3 || code == 7; }
bool near(float ax, float ay, float bx, float by, float d) {
    return std::fabs(ax - bx) <= d && std::fabs(ay - by) <= d;
}
const HiddenSlot& slot(int k) { return S().slots[static_cast<std::size_t>(k)]; }

// Slope and intercept of the edge at V from its actual end points.
std::pair<float, float> actual_line(int v) {
    const float m = (Y(v + 1) - Y(v)) / (X(v + 1) - X(v));
    return {m, Y(v) - m * X(v)};
}

// The edge data of q's edge F traversed backwards.
struct EdgeData {
    float slope = 0.0f;
    float intercept = 0.0f;
    int code = 0;
};
EdgeData reversed(int f) {
    const HiddenLineStore& s = S();
    const std::size_t i = static_cast<std::size_t>(f);
    const int k = std::abs(s.code[i]);
    const int back = k < 5 ? k + 4 : k - 4;
    return {s.slope[i], s.intercept[i], s.code[i] > 0 ? -back : back};
}
EdgeData own(int v) {
    const HiddenLineStore& s = S();
    const std::size_t i = static_cast<std::size_t>(v);
    return {s.slope[i], s.intercept[i], s.code[i]};
}
constexpr EdgeData kBridgeEast{0.0f, 0.0f, -1};
constexpr EdgeData kBridgeWest{0.0f, 0.0f, -5};

float z_on_plane(const std::array<float, 4>& plane, float x, float y) {
    return -(plane[0] * x + plane[1] * y + plane[3]) / plane[2];
}

struct Point {
    float x = 0.0f, y = 0.0f;
};

// The point of an intersection, each coordinate from the edge that fixes it best.
Point crossing_point(const HiddenCrossing& e) {
    const int c = code_of(e.ce), q = code_of(e.qe);
    const Point pc{X(e.ce) + e.tc * (X(e.ce + 1) - X(e.ce)), Y(e.ce) + e.tc * (Y(e.ce + 1) - Y(e.ce))};
    const Point pq{X(e.qe) + e.tq * (X(e.qe + 1) - X(e.qe)), Y(e.qe) + e.tq * (Y(e.qe + 1) - Y(e.qe))};
    Point p = pc;
    if (vertical(c)) {
        p.x = X(e.ce);
    } else if (vertical(q)) {
        p.x = X(e.qe);
    } else if (horizontal(c)) {
        p.x = horizontal(q) ? pc.x : pq.x;
    } else if (!horizontal(q)) {
        // Two sloped edges: x from the steeper.
        p.x = std::fabs(actual_line(e.ce).first) >= std::fabs(actual_line(e.qe).first) ? pc.x : pq.x;
    }
    if (horizontal(c)) {
        p.y = Y(e.ce);
    } else if (horizontal(q)) {
        p.y = Y(e.qe);
    } else if (vertical(c)) {
        p.y = vertical(q) ? pc.y : pq.y;
    } else if (!vertical(q)) {
        p.y = std::fabs(actual_line(e.ce).first) <= std::fabs(actual_line(e.qe).first) ? pc.y : pq.y;
    }
    return p;
}

float z_along(int v, float t) { return Z(v) + t * (Z(v + 1) - Z(v)); }

int turn(int a, int b) {
    int t = 0;
    HIDTUR(a, b, t);
    return t;
}


// Drops the entries marked in GONE, keeping the order.
void compact(std::vector<HiddenCrossing>& list, std::vector<char>& gone) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (gone[i] == 0) list[k++] = list[i];
    }
    list.resize(k);
    gone.assign(k, 0);
}

// Orders the entries along c: by c's edge, then along it.
void order_along_c(std::vector<HiddenCrossing>& list) {
    std::stable_sort(list.begin(), list.end(), [](const HiddenCrossing& a, const HiddenCrossing& b) {
        return a.ce != b.ce ? a.ce < b.ce : a.tc < b.tc;
    });
}

// Whether C's outline runs from entry A straight along one edge to entry B,
// the next in order along c: both on one edge and B not reached by going
// round (entries at one point count as next to each other).
bool along_one_c_edge(const HiddenCrossing& a, const HiddenCrossing& b, bool wraps) {
    return a.ce == b.ce && (b.tc > a.tc || (b.tc == a.tc && !wraps));
}

// The test point for the course of c after entry E up to the next entry N:
// the first vertex of c on the way that is not at N and not on q's outline,
// else the midpoint of the last stretch (MIDPOINT tells which).
Point course_after(int c, int q, const HiddenCrossing& e, const HiddenCrossing& n, bool wraps, bool& midpoint) {
    const Point to = crossing_point(n);
    Point last = crossing_point(e);
    midpoint = true;
    if (!along_one_c_edge(e, n, wraps)) {
        int edge = e.ce;
        const int edges = slot(c).count - 1;
        for (int guard = 0; guard <= edges; ++guard) {
            edge = edge_after(c, edge);
            const Point v{X(edge), Y(edge)};
            if (near(v.x, v.y, to.x, to.y, kHit)) break;
            if (point_location(v.x, v.y, q) != 0) {
                midpoint = false;
                return v;
            }
            last = v;
            if (edge == n.ce) break;
        }
    }
    return {0.5f * (last.x + to.x), 0.5f * (last.y + to.y)};
}

// Whether edges A and B are one segment run in opposite directions.
bool opposite(int a, int b) {
    return near(X(a), Y(a), X(b + 1), Y(b + 1), kHit) && near(X(a + 1), Y(a + 1), X(b), Y(b), kHit);
}

// Whether entries A and B, next to each other along c, are where c's edge
// crosses a slit of q at one point.
bool slit_pair(const HiddenCrossing& a, const HiddenCrossing& b) {
    return a.ce == b.ce && std::fabs(a.tc - b.tc) <= 0.001f && opposite(a.qe, b.qe);
}

// Where c's edge crosses a slit of q (two edges of q along one segment, run
// in opposite directions), c's outline leaves q through one of them and at
// once enters again through the other: of two entries at one point of c's
// edge, the one where c leaves goes first (their edges of q change places).
void order_slit_crossings_along_c(std::vector<HiddenCrossing>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        HiddenCrossing& a = list[i];
        HiddenCrossing& b = list[i + 1];
        if (!slit_pair(a, b) || turn(a.ce, a.qe) == 1) continue;
        std::swap(a.qe, b.qe);
        std::swap(a.tq, b.tq);
        std::swap(a.status, b.status);
        const int qa = a.flags & 12, qb = b.flags & 12;
        a.flags = (a.flags & 3) | qb;
        b.flags = (b.flags & 3) | qa;
    }
}

// The same along q where q's edge crosses a slit of c: of two entries at one
// point of q's edge, the one whose edge of c turns left from q's goes first
// in the order along q.
void order_slit_crossings_along_q(HiddenCrossings& x) {
    std::vector<int>& order = x.along_q;
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        HiddenCrossing& a = x.list[static_cast<std::size_t>(order[k])];
        HiddenCrossing& b = x.list[static_cast<std::size_t>(order[k + 1])];
        if (a.qe != b.qe || std::fabs(a.tq - b.tq) > 0.001f || !opposite(a.ce, b.ce)) continue;
        if (turn(a.qe, a.ce) == 1) continue;
        std::swap(order[k], order[k + 1]);
        b.tq = a.tq;
    }
}

// Removes consecutive entries of one status until they alternate.
void alternate(std::vector<HiddenCrossing>& list) {
    bool changed = true;
    while (changed && list.size() > 2) {
        changed = false;
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            if (list[i].status != list[j].status) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(list[i].status > 0 ? i : j));
            changed = true;
            break;
        }
    }
    if (list.size() < 2 || (list.size() == 2 && list[0].status == list[1].status)) list.clear();
}

// Actual slopes and intercepts of q's edges for one intersection run.
struct OutlineWork {
    std::vector<float> q_slope, q_intercept;
    std::vector<std::array<int, 2>> touches;
    std::vector<int> keys;
    std::vector<float> tkeys;
    std::vector<int> index;
    std::vector<char> gone;
    std::vector<char> used;
    std::vector<int> q_place;
};
OutlineWork work;

}  // namespace

bool cross_edges(int E, const EdgeLine& EL, int F, const EdgeLine& FL, float& PX, float& PY, float& TE, float& TF) {
    const HiddenLineStore& s = S();
    const int ce = code_of(E), cf = code_of(F);
    int kase = kCase[static_cast<std::size_t>(cf - 1)][static_cast<std::size_t>(ce - 1)];
    const std::size_t ei = static_cast<std::size_t>(E), fi = static_cast<std::size_t>(F);
    const float ex0 = s.x[ei], ey0 = s.y[ei], ex1 = s.x[ei + 1], ey1 = s.y[ei + 1];
    const float fx0 = s.x[fi], fy0 = s.y[fi], fx1 = s.x[fi + 1], fy1 = s.y[fi + 1];
    const float me = EL.slope, be = EL.intercept, mf = FL.slope, bf = FL.intercept;
    if (kase == 1) {
        if (EL.actual == FL.actual || EL.stored == FL.stored) return false;
        kase = 2;
    }
    float px = 0.0f, py = 0.0f;
    switch (kase) {
        case 2:
            px = (be - bf) / (mf - me);
            py = std::fabs(me) < std::fabs(mf) ? me * px + be : mf * px + bf;
            break;
        case 3: py = fy0; px = (py - be) / me; break;
        case 8: py = fy0; px = ex0; break;
        case 4: px = fx0; py = me * px + be; break;
        case 7: px = fx0; py = ey0; break;
        case 5: py = ey0; px = (py - bf) / mf; break;
        case 6: px = ex0; py = mf * px + bf; break;
        default: return false;
    }
    const auto within = [&](float x0, float y0, float x1, float y1) {
        return px >= std::min(x0, x1) - kNear && px <= std::max(x0, x1) + kNear && py >= std::min(y0, y1) - kNear &&
               py <= std::max(y0, y1) + kNear;
    };
    if (!within(ex0, ey0, ex1, ey1) || !within(fx0, fy0, fx1, fy1)) return false;
    // Parameters, each edge on the axis that measures it best.
    const auto by_y = [](int own, int other, float actual) {
        if (horizontal(own)) return false;
        if (vertical(own)) return true;
        if (horizontal(other)) return true;
        if (vertical(other)) return false;
        return std::fabs(actual) > 1.0f;
    };
    const auto along = [&](bool y_axis, float x0, float y0, float x1, float y1) {
        return y_axis ? (py - y0) / (y1 - y0) : (px - x0) / (x1 - x0);
    };
    TE = along(by_y(ce, cf, EL.actual), ex0, ey0, ex1, ey1);
    TF = along(by_y(cf, ce, FL.actual), fx0, fy0, fx1, fy1);
    PX = px;
    PY = py;
    return true;
}

void HIDTUR(int A, int B, int& TURN) {
    const int a = code_of(A), b = code_of(B);
    TURN = kTurn[static_cast<std::size_t>((b - a + 8) % 8)];
    if (TURN == 0 && sloped(a)) {
        const float sa = S().slope[static_cast<std::size_t>(A)], sb = S().slope[static_cast<std::size_t>(B)];
        TURN = sb > sa ? 1 : (sb < sa ? -1 : 0);
        if (a != b) TURN = -TURN;
    }
}

void HIDPIP(float X_, float Y_, int P, int& RESULT) {
    const HiddenSlot& p = slot(P);
    RESULT = -1;
    if (X_ < p.box[0] - kNear || X_ > p.box[1] + kNear || Y_ < p.box[2] - kNear || Y_ > p.box[3] + kNear) return;
    const HiddenLineStore& s = S();
    bool odd = false;
    for (int v = p.first; v < p.first + p.count - 1; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        const float xi = s.x[i], yi = s.y[i], xj = s.x[i + 1], yj = s.y[i + 1];
        const int code = std::abs(s.code[i]);
        if (vertical(code)) {
            if (std::fabs(xi - X_) < kNear && Y_ >= std::min(yi, yj) - kNear && Y_ <= std::max(yi, yj) + kNear) {
                RESULT = 0;
                return;
            }
            continue;
        }
        const float lo = std::min(xi, xj), hi = std::max(xi, xj);
        if (X_ < lo - kNear || X_ > hi + kNear) continue;
        float ye = yi;
        if (sloped(code)) {
            ye = s.slope[i] * X_ + s.intercept[i];
            if (std::fabs(s.slope[i]) > 1.0f && std::fabs((Y_ - s.intercept[i]) / s.slope[i] - X_) < kNear) {
                RESULT = 0;
                return;
            }
        }
        if (std::fabs(ye - Y_) < kNear) {
            RESULT = 0;
            return;
        }
        if (ye < Y_ && lo <= X_ && X_ < hi) odd = !odd;
    }
    RESULT = odd ? 1 : -1;
}

int point_location(float X_, float Y_, int P) {
    int r = 0;
    HIDPIP(X_, Y_, P, r);
    return r;
}

void HIDINP(int P, float& X_, float& Y_, int& FOUND) {
    const HiddenSlot p = slot(P);
    const HiddenLineStore& s = S();
    FOUND = 0;
    for (int v = p.first; v < p.first + p.count - 1; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        const int code = std::abs(s.code[i]);
        float vx = 0.0f, vy = 0.0f;
        if (sloped(code)) {
            const float m = std::fabs(s.slope[i]);
            vx = m <= 1.0f ? m : 1.0f;
            vy = m <= 1.0f ? 1.0f : 1.0f / m;
        } else if (horizontal(code)) {
            vy = 1.0f;
        } else {
            vx = 1.0f;
        }
        if (code >= 2 && code <= 4) vx = -vx;
        if (code >= 4 && code <= 6) vy = -vy;
        const float mx = 0.5f * (s.x[i] + s.x[i + 1]), my = 0.5f * (s.y[i] + s.y[i + 1]);
        float factor = 4.0f;
        for (int k = 0; k < 8; ++k, factor *= 0.5f) {
            const float tx = mx + factor * vx, ty = my + factor * vy;
            if (point_location(tx, ty, P) == 1) {
                X_ = tx;
                Y_ = ty;
                FOUND = 1;
                return;
            }
        }
    }
}

void HIDXSC(int C, int Q, std::span<const int> CEDGES, std::span<const int> QEDGES, HiddenCrossings& X_) {
    X_.c = C;
    X_.q = Q;
    X_.list.clear();
    X_.along_q.clear();
    const HiddenLineStore& s = S();
    const std::size_t nq = QEDGES.size();
    work.q_slope.assign(nq, 0.0f);
    work.q_intercept.assign(nq, 0.0f);
    for (std::size_t k = 0; k < nq; ++k) {
        if (sloped(code_of(QEDGES[k]))) std::tie(work.q_slope[k], work.q_intercept[k]) = actual_line(QEDGES[k]);
    }
    work.touches.clear();
    std::vector<HiddenCrossing>& list = X_.list;

    for (const int e : CEDGES) {
        const int ce = code_of(e);
        const std::size_t ei = static_cast<std::size_t>(e);
        const float ex0 = s.x[ei], ey0 = s.y[ei], ex1 = s.x[ei + 1], ey1 = s.y[ei + 1];
        const EdgeLine el{s.slope[ei], s.intercept[ei], sloped(ce) ? actual_line(e).first : 0.0f, s.slope[ei]};
        const std::size_t from = list.size();
        for (std::size_t k = 0; k < nq; ++k) {
            const int f = QEDGES[k];
            if (std::find(work.touches.begin(), work.touches.end(), std::array<int, 2>{e, f}) != work.touches.end()) {
                continue;
            }
            const std::size_t fi = static_cast<std::size_t>(f);
            const float fx0 = s.x[fi], fy0 = s.y[fi], fx1 = s.x[fi + 1], fy1 = s.y[fi + 1];
            const EdgeLine fl{work.q_slope[k], work.q_intercept[k], work.q_slope[k], s.slope[fi]};
            float px = 0.0f, py = 0.0f;
            HiddenCrossing entry;
            if (!cross_edges(e, el, f, fl, px, py, entry.tc, entry.tq)) continue;
            entry.ce = e;
            entry.qe = f;
            const auto at_vertex = [&](float t, float x0, float y0, float x1, float y1, int start, int end, int& flag) {
                if (t <= 0.5f) {
                    if (near(px, py, x0, y0, kHit)) {
                        flag |= start;
                        return true;
                    }
                    return t > 0.0f;
                }
                if (near(px, py, x1, y1, kHit)) {
                    flag |= end;
                    return true;
                }
                return t < 1.0f;
            };
            if (!at_vertex(entry.tc, ex0, ey0, ex1, ey1, 1, 2, entry.flags)) continue;
            if (!at_vertex(entry.tq, fx0, fy0, fx1, fy1, 4, 8, entry.flags)) continue;

            if ((entry.flags & 3) != 0 && (entry.flags & 12) != 0) {
                // The same meeting of two vertices is not to be found again from the neighbouring edges.
                const int e2 = (entry.flags & 2) != 0 ? edge_after(C, e) : edge_before(C, e);
                const int f2 = (entry.flags & 4) != 0 ? edge_before(Q, f) : edge_after(Q, f);
                work.touches.push_back({e, f2});
                work.touches.push_back({e2, f2});
                work.touches.push_back({e2, f});
            }
            // Along c's edge by t; at one point, where q's outline arrives
            // (at the end of an edge of q) before where it goes on.
            const auto after = [&entry](const HiddenCrossing& o) {
                return o.tc > entry.tc || (o.tc == entry.tc && (o.flags & 4) != 0 && (entry.flags & 8) != 0);
            };
            std::size_t at = list.size();
            while (at > from && after(list[at - 1])) --at;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    }
    if (list.size() < 2) {
        list.clear();
        return;
    }
    const bool at_vertices = std::any_of(list.begin(), list.end(), [](const HiddenCrossing& c) { return c.flags != 0; });
    if (at_vertices) {
        HIDTCH(X_);
        order_slit_crossings_along_c(list);
    } else {
        for (HiddenCrossing& c : list) c.status = turn(c.ce, c.qe);
        order_slit_crossings_along_c(list);
        alternate(list);
    }
    if (list.size() < 2) return;
    HIDORQ(X_);
    order_slit_crossings_along_q(X_);
}

void HIDVTX(int A, int B, int A2, int B2, int& RESULT) {
    // Rows and columns in the order -1, 0, 1.
    static constexpr int T1[3][3] = {{1, 1, 1}, {1, 0, 0}, {1, 0, -1}};
    static constexpr int T2[3][3] = {{-1, 0, 1}, {0, 0, 1}, {1, 1, 1}};
    static constexpr int T3[3][3] = {{1, 0, -1}, {0, 2, -1}, {-1, -1, -1}};
    static constexpr int T4[3][3] = {{-1, -1, -1}, {-1, 2, 0}, {-1, 0, 1}};
    int s1 = turn(A, A2), s2 = turn(A, B2), s3 = turn(B, A2), s4 = turn(B, B2);
    const int s5 = turn(B2, A2);
    int u = 0, v = 0;
    if (s5 > 0) {
        u = T2[s2 + 1][s1 + 1];
        v = T1[s4 + 1][s3 + 1];
    } else {
        u = T4[s2 + 1][s1 + 1];
        v = T3[s4 + 1][s3 + 1];
        if (u == 2) {
            u = 0;
            if (code_of(A) == code_of(A2)) {
                s2 = 1;
            } else {
                s1 = 1;
            }
        }
        if (v == 2) {
            v = 0;
            if (code_of(B) == code_of(A2)) {
                s3 = 1;
            } else {
                s4 = 1;
            }
        }
    }
    RESULT = 0;
    if (u == 0) {
        if (v == -1 && s1 == 0) RESULT = B;
        if (v == 1 && s2 == 0) RESULT = A;
    } else if (u == -1) {
        if (v == 1 || (v == 0 && s4 == 0)) RESULT = A;
        if (v == -1) {
            const int n1 = -s1, n3 = -s3;
            const int s5b = turn(B, A);
            if ((s5b <= 0 && n1 + n3 == 2) || (s5b > 0 && n1 + n3 >= 0)) RESULT = -A;
        }
    } else {
        if (v == -1 || (v == 0 && s3 == 0)) RESULT = B;
    }
}

void HIDTCH(HiddenCrossings& X_) {
    std::vector<HiddenCrossing>& list = X_.list;
    const int C = X_.c, Q = X_.q;
    std::vector<char>& gone = work.gone;
    gone.assign(list.size(), 0);

    // 1. Meetings of a vertex of c with a vertex of q.
    std::vector<HiddenCrossing> made;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const HiddenCrossing e = list[i];
        if (gone[i] != 0 || (e.flags & 3) == 0 || (e.flags & 12) == 0) continue;
        const int a = (e.flags & 1) != 0 ? edge_before(C, e.ce) : e.ce;
        const int b = (e.flags & 1) != 0 ? e.ce : edge_after(C, e.ce);
        const int a2 = (e.flags & 4) != 0 ? edge_before(Q, e.qe) : e.qe;
        const int b2 = (e.flags & 4) != 0 ? e.qe : edge_after(Q, e.qe);
        int r = 0;
        HIDVTX(a, b, a2, b2, r);
        // A touch (r = 0) leaves no entry for the meeting.
        const Point meeting = crossing_point(e);
        gone[i] = 1;
        if (r == a || r < 0) made.push_back({1.0f, 1.0f, a, a2, 2 | 8, -1, 1});
        if (r == b || r < 0) made.push_back({0.0f, 0.0f, b, b2, 1 | 4, 1, 1});
        for (std::size_t j = 0; j < list.size(); ++j) {
            const HiddenCrossing& o = list[j];
            if (gone[j] != 0) continue;
            const bool same_pair = (o.ce == a || o.ce == b) && (o.qe == a2 || o.qe == b2);
            const bool at_c_vertex = (o.ce == a && (o.flags & 2) != 0) || (o.ce == b && (o.flags & 1) != 0);
            const bool at_q_vertex = (o.qe == a2 && (o.flags & 8) != 0) || (o.qe == b2 && (o.flags & 4) != 0);
            if (same_pair || at_c_vertex) {
                gone[j] = 1;
            } else if (at_q_vertex) {
                const Point p = crossing_point(o);
                if (near(p.x, p.y, meeting.x, meeting.y, 2.0f * kHit)) gone[j] = 1;
            }
        }
    }
    if (!made.empty()) {
        compact(list, gone);
        list.insert(list.end(), made.begin(), made.end());
        order_along_c(list);
        gone.assign(list.size(), 0);
    }
    if (list.size() < 2) {
        list.clear();
        return;
    }

    // 2. Of several entries at one vertex of only one outline, one keeps the flag.
    const auto one_outline = [](const HiddenCrossing& c) { return ((c.flags & 3) != 0) != ((c.flags & 12) != 0); };
    const bool single = std::any_of(list.begin(), list.end(), one_outline);
    if (single) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0 && list[i - 1].ce == list[i].ce) list[i].flags &= ~1;
            if (i + 1 < list.size() && list[i + 1].ce == list[i].ce) list[i].flags &= ~2;
            for (std::size_t j = 0; j < i; ++j) {
                if (list[j].qe != list[i].qe) continue;
                if ((list[i].flags & list[j].flags & 8) != 0) (list[i].tq > list[j].tq ? list[j] : list[i]).flags &= ~8;
                if ((list[i].flags & list[j].flags & 4) != 0) (list[i].tq < list[j].tq ? list[j] : list[i]).flags &= ~4;
            }
        }
    }

    // 3. Statuses; an entry along which the outlines run parallel neither enters nor leaves.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].met == 0) list[i].status = turn(list[i].ce, list[i].qe);
        if (list[i].status == 0) gone[i] = 1;
    }
    compact(list, gone);
    // Where c crosses a slit of q it leaves and enters at one point; the pair
    // is put in that order here so that the tests below keep it.
    order_slit_crossings_along_c(list);

    // 4. Entries at a vertex of one outline: pass-bys and touches go.
    if (single && list.size() >= 2) {
        if (list.size() > 2) {
            for (std::size_t i = 0; i + 1 < list.size(); ++i) {
                HiddenCrossing& a = list[i];
                HiddenCrossing& b = list[i + 1];
                if ((a.flags & 4) != 0 && b.ce == a.ce && (b.flags & 8) != 0 && b.qe == edge_before(Q, a.qe)) {
                    std::swap(a.qe, b.qe);
                    std::swap(a.status, b.status);
                    a.flags = (a.flags & 3) | 8;
                    a.tq = 1.0f;
                    b.flags = (b.flags & 3) | 4;
                    b.tq = 0.0f;
                }
            }
        }
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const HiddenCrossing& a = list[i];
            const HiddenCrossing& b = list[j];
            if (gone[i] != 0 || gone[j] != 0 || a.status != -1 || b.status != 1) continue;
            if ((a.flags & 2) == 0 || (b.flags & 1) == 0) continue;
            const int next = edge_after(C, a.ce);
            if (b.ce != next && b.ce != edge_after(C, next)) continue;
            const int qa = (a.flags & 4) != 0 ? edge_before(Q, a.qe) : a.qe;
            const int qb = (b.flags & 8) != 0 ? edge_after(Q, b.qe) : b.qe;
            if (qa == qb || qa == b.qe || a.qe == qb || a.qe == b.qe) {
                gone[i] = 1;
                gone[j] = 1;
            }
        }
        compact(list, gone);

        // The course of c after each entry must agree with its status.
        const std::size_t m = list.size();
        std::size_t start = 0;
        while (start < m && list[start].status != 1) ++start;
        if (m >= 2 && start < m) {
            for (std::size_t k = 0; k < m; ++k) {
                const std::size_t i = (start + k) % m;
                if (gone[i] != 0) continue;
                // The course is compared with the next entry still listed.
                std::size_t next = (i + 1) % m;
                while (next != i && gone[next] != 0) next = (next + 1) % m;
                if (next == i) break;
                if (slit_pair(list[i], list[next])) continue;
                bool midpoint = false;
                const Point t = course_after(C, Q, list[i], list[next], next < i, midpoint);
                const int where = point_location(t.x, t.y, Q);
                if (list[i].status == -1) {
                    if (where == -1) gone[i] = 1;
                } else if (where == 1 || (where == 0 && midpoint)) {
                    gone[i] = 1;
                    if (list[next].status == -1) gone[next] = 1;
                }
            }
            compact(list, gone);
        }
    }

    // 5. Entering and leaving alternate.
    alternate(list);
}

void HIDORQ(HiddenCrossings& X_) {
    const int n = X_.count();
    work.keys.resize(static_cast<std::size_t>(n));
    work.tkeys.resize(static_cast<std::size_t>(n));
    X_.along_q.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        work.keys[static_cast<std::size_t>(i)] = X_.list[static_cast<std::size_t>(i)].qe;
        work.tkeys[static_cast<std::size_t>(i)] = X_.list[static_cast<std::size_t>(i)].tq;
        X_.along_q[static_cast<std::size_t>(i)] = i + 1;
    }
    HIDSRI(work.keys, X_.along_q, n);
    for (int i = 0; i < n;) {
        int j = i + 1;
        const int edge = work.keys[static_cast<std::size_t>(X_.along_q[static_cast<std::size_t>(i)] - 1)];
        while (j < n && work.keys[static_cast<std::size_t>(X_.along_q[static_cast<std::size_t>(j)] - 1)] == edge) ++j;
        if (j - i >= 2) HIDSRT(work.tkeys, std::span<int>(X_.along_q).subspan(static_cast<std::size_t>(i)), j - i);
        i = j;
    }
    for (int& k : X_.along_q) --k;
}

void HIDCLP(int RESUME, const HiddenCrossings& X_, int OUT, int& PUSHED) {
    PUSHED = 0;
    const int C = X_.c, Q = X_.q;
    const std::vector<HiddenCrossing>& list = X_.list;
    const std::size_t n = list.size();
    const std::array<float, 4> plane = slot(C).plane;
    const int edges_c = slot(C).count - 1, edges_q = slot(Q).count - 1;
    std::vector<int>& place = work.q_place;
    place.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) place[static_cast<std::size_t>(X_.along_q[k])] = static_cast<int>(k);
    std::vector<char>& used = work.used;
    used.assign(n, 0);

    int at = free_position();
    int first_at = 0, first_count = 0;
    for (std::size_t start = list[0].status == 1 ? 0 : 1; start < n; ++start) {
        if (used[start] != 0 || list[start].status != 1) continue;
        PieceWriter w(at);
        const auto put_entry = [&](std::size_t i, const EdgeData& d) {
            const Point p = crossing_point(list[i]);
            w.put(p.x, p.y, z_along(list[i].ce, list[i].tc), d.slope, d.intercept, d.code);
            used[i] = 1;
        };
        std::size_t cur = start;
        put_entry(cur, own(list[cur].ce));
        for (std::size_t guard = 0; guard < n; ++guard) {
            // Along c, outside q, to where c enters q.
            const std::size_t next = (cur + 1) % n;
            if (!along_one_c_edge(list[cur], list[next], next < cur)) {
                int e = list[cur].ce;
                for (int g = 0; g < edges_c; ++g) {
                    e = edge_after(C, e);
                    w.copy(e);
                    if (e == list[next].ce) break;
                }
            }
            put_entry(next, reversed(list[next].qe));
            // Back along q's outline to where c leaves q.
            const std::size_t back =
                static_cast<std::size_t>(X_.along_q[(static_cast<std::size_t>(place[next]) + n - 1) % n]);
            // Straight along one edge of q unless the way back goes round q.
            if (!(list[back].qe == list[next].qe && place[next] > 0)) {
                int f = list[next].qe;
                for (int g = 0; g < edges_q; ++g) {
                    const int before = edge_before(Q, f);
                    const EdgeData d = reversed(before);
                    w.put(X(f), Y(f), z_on_plane(plane, X(f), Y(f)), d.slope, d.intercept, d.code);
                    f = before;
                    if (f == list[back].qe) break;
                }
            }
            if (back == start || used[back] != 0) break;
            put_entry(back, own(list[back].ce));
            cur = back;
        }
        const int count = w.close();
        if (first_count == 0) {
            first_at = at;
            first_count = count;
        } else {
            push_piece(at, count, plane, RESUME);
            PUSHED = 1;
        }
        at += count;
    }
    if (first_count == 0) {
        HIDSTO().slots[static_cast<std::size_t>(OUT)].count = 0;
        return;
    }
    place_piece(OUT, first_at, first_count, plane);
}

void HIDHOL(int RESUME, int C, int Q, int OUT) {
    const HiddenSlot c = slot(C);
    const HiddenSlot q = slot(Q);
    const int qn = q.count - 1, cn = c.count - 1;
    int left = q.first, right = q.first;
    for (int v = q.first + 1; v < q.first + qn; ++v) {
        if (X(v) < X(left)) left = v;
        if (X(v) > X(right)) right = v;
    }
    int anchor = 0;
    for (int v = q.first; v < q.first + qn && anchor == 0; ++v) {
        if (v == left || v == right) continue;
        for (int w = c.first; w < c.first + cn; ++w) {
            if (near(X(v), Y(v), X(w), Y(w), kMerge)) {
                left = v;
                anchor = w;
                break;
            }
        }
    }
    const float yl = Y(left), yr = Y(right), xl = X(left), xr = X(right);

    // The cut edges of c to the right of R and to the left of L.
    int right_edge = 0, left_edge = anchor;
    float right_x = 0.0f, left_x = 0.0f;
    for (int e = c.first; e < c.first + cn; ++e) {
        const int code = code_of(e);
        const float x0 = X(e), y0 = Y(e), x1 = X(e + 1), y1 = Y(e + 1);
        const std::size_t i = static_cast<std::size_t>(e);
        if (code >= 2 && code <= 4 && y0 - kNear <= yr && yr <= y1 + kNear) {
            const bool reaches = code == 3 || std::max(x0, x1) >= xr - kNear;
            const float x = code == 3 ? x0 : (yr - S().intercept[i]) / S().slope[i];
            if (reaches && x >= xr - kNear && (right_edge == 0 || x < right_x)) {
                right_edge = e;
                right_x = x;
            }
        }
        if (anchor == 0 && code >= 6 && code <= 8 && y1 - kNear <= yl && yl <= y0 + kNear) {
            const bool reaches = code == 7 || std::min(x0, x1) <= xl + kNear;
            const float x = code == 7 ? x0 : (yl - S().intercept[i]) / S().slope[i];
            if (reaches && x <= xl + kNear && (left_edge == 0 || x > left_x)) {
                left_edge = e;
                left_x = x;
            }
        }
    }
    if (right_edge == 0 || left_edge == 0) {
        HIDSTO().slots[static_cast<std::size_t>(OUT)].count = 0;
        return;
    }
    const auto cut_x = [](int e, float y) {
        const float y0 = Y(e), y1 = Y(e + 1);
        return y1 == y0 ? X(e) : X(e) + (y - y0) * (X(e + 1) - X(e)) / (y1 - y0);
    };
    const Point rc{cut_x(right_edge, yr), yr};
    const Point lc = anchor != 0 ? Point{X(anchor), yl} : Point{cut_x(left_edge, yl), yl};
    const float rz = z_on_plane(c.plane, rc.x, rc.y);
    const float lz = anchor != 0 ? Z(anchor) : z_on_plane(c.plane, lc.x, lc.y);
    const bool left_bridge = xl - lc.x > kMerge;
    const bool right_bridge = rc.x - xr > kMerge;

    // No vertex of c is repeated next to a cut point.
    const auto at = [](const Point& p, int v) { return near(p.x, p.y, X(v), Y(v), kMerge); };
    const int left1 = at(lc, left_edge) ? edge_before(C, left_edge) : left_edge;
    const int right1 = at(rc, right_edge + 1) ? edge_after(C, right_edge) : right_edge;
    const int left2 = at(lc, left_edge + 1) ? edge_after(C, left_edge) : left_edge;
    const int right2 = at(rc, right_edge) ? edge_before(C, right_edge) : right_edge;

    const auto put_q = [&](PieceWriter& w, int v, const EdgeData& d) {
        w.put(X(v), Y(v), z_on_plane(c.plane, X(v), Y(v)), d.slope, d.intercept, d.code);
    };
    // c's vertices after edge AFTER up to the start of edge LAST, from cut
    // point FROM to cut point TO: none when both cut the same edge in that order.
    const auto put_c_run = [&](PieceWriter& w, int after, int last, const Point& from, const Point& to) {
        if (after == last) {
            const float dx = X(after + 1) - X(after), dy = Y(after + 1) - Y(after);
            if ((to.x - from.x) * dx + (to.y - from.y) * dy >= 0.0f) return;
        }
        int e = after;
        for (int g = 0; g < cn; ++g) {
            e = edge_after(C, e);
            w.copy(e);
            if (e == last) break;
        }
    };
    const auto put_point = [&](PieceWriter& w, const Point& p, float z, const EdgeData& d) {
        w.put(p.x, p.y, z, d.slope, d.intercept, d.code);
    };

    // The upper piece: over the bridges and q's upper chain.
    int place_at = free_position();
    PieceWriter upper(place_at);
    std::vector<int> fresh;  // offsets of edges that need fresh data
    put_point(upper, lc, lz, left_bridge ? kBridgeEast : reversed(edge_before(Q, left)));
    if (!left_bridge) fresh.push_back(upper.written() - 1);
    if (left_bridge) put_q(upper, left, reversed(edge_before(Q, left)));
    for (int v = edge_before(Q, left), g = 0; v != right && g < qn; v = edge_before(Q, v), ++g) {
        put_q(upper, v, reversed(edge_before(Q, v)));
    }
    if (right_bridge) {
        put_q(upper, right, kBridgeEast);
    } else {
        fresh.push_back(upper.written() - 1);
    }
    put_point(upper, rc, rz, own(right1));
    put_c_run(upper, right1, left1, rc, lc);
    const int upper_count = upper.close();
    for (const int k : fresh) {
        if (k >= 0 && k < upper_count - 1) refresh_edge(place_at + k);
    }

    // The lower piece: under q's lower chain.
    const int lower_at = place_at + upper_count;
    PieceWriter lower(lower_at);
    fresh.clear();
    put_point(lower, lc, lz, own(left2));
    put_c_run(lower, left2, right2, lc, rc);
    put_point(lower, rc, rz, right_bridge ? kBridgeWest : reversed(edge_before(Q, right)));
    if (!right_bridge) fresh.push_back(lower.written() - 1);
    if (right_bridge) put_q(lower, right, reversed(edge_before(Q, right)));
    for (int v = edge_before(Q, right), g = 0; v != left && g < qn; v = edge_before(Q, v), ++g) {
        put_q(lower, v, reversed(edge_before(Q, v)));
    }
    if (left_bridge) {
        put_q(lower, left, kBridgeWest);
    } else {
        fresh.push_back(lower.written() - 1);
    }
    const int lower_count = lower.close();
    for (const int k : fresh) {
        if (k >= 0 && k < lower_count - 1) refresh_edge(lower_at + k);
    }
    push_piece(lower_at, lower_count, c.plane, RESUME);
    place_piece(OUT, place_at, upper_count, c.plane);
}

}  // namespace vantel
