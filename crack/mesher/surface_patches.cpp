#include "crack/mesher/surface_patches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "crack/mesher/box_coordinates.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "crack/mesher/crack_line_nodes.h"
#include "crack/mesher/patch_nodes.h"
#include "crack/mesher/patch_vectors.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/swept_surfaces.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace patch_vectors;

constexpr int kTipRegion = 3;
constexpr int kStateTag = 3;
constexpr int kOnLine = 2;
constexpr int kOffLine = 1;
constexpr int kSweptKinds[] = {20, 21};
constexpr int kCorrectionRounds = 100;
constexpr int kLiftSteps = 8;
// How far a ring section may turn against its neighbour: this many radians
// per ring radius of front between them. The ring's outer points towards the
// crack faces then stay at least 0.6 of the front's length apart, and the
// crack-tip elements between two sections are twisted little.
constexpr float kSectionTurn = 0.4f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

Vec to_crack(const Vec& p, std::span<const float> csys, int vector) {
    Vec q{};
    TRFPNT(p, csys, vector, 1, q);
    return q;
}
Vec to_model(const Vec& p, std::span<const float> csys, int vector) {
    Vec q{};
    TRFPNT(p, csys, vector, 0, q);
    return q;
}

int curve_of(int line) {
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(line, segment, range);
    if (segment[0] == NONE()) SYSERR("GXZCRB");
    return segment[0];
}

// The corner parameter of node K of LINE (1-based).
float node_parameter(int line, int k) {
    int array = NONE();
    GLNPAR(line, array);
    float t = 0.0f;
    int ierr = 0;
    GNPCRC(array, k, t, ierr);
    if (ierr != 0) SYSERR("GXZCRB");
    return t;
}

int element_count(int line) {
    int nel = 0, idist = 0, ipdist = 0;
    float fact = 0.0f;
    GDVLIN(line, nel, idist, fact, ipdist);
    return nel;
}

// The point and first derivative of CURVE at T in the crack system.
void evaluate(int curve, float t, std::span<const float> csys, Vec& point, Vec& derivative) {
    Vec p{}, d{};
    BSPVAL(curve, t, 0, p);
    BSPVAL(curve, t, 1, d);
    point = to_crack(p, csys, 0);
    derivative = to_crack(d, csys, 1);
}

// The stations' boxes: key (3, sub-box, g, u) of station I of L with M rows on each end and N columns.
struct Place {
    int g, u;
};
Place place_of(int i, int m, int n) {
    if (i <= m + 1) return {1, m - i + 3};
    if (i < m + n) return {i - m, 1};
    return {n, i - n - m + 2};
}

int find_box(int part, int g, int u) {
    const std::array<int, 4> key{kTipRegion, part, g, u};
    int box = NONE();
    GIPACB(key, box);
    return box;
}

// The node list of box (3, PART, G, U) into LIST; its length (0: no box).
int box_nodes(int part, int g, int u, std::array<int, kPatchBoxNodes>& list) {
    list.fill(NONE());
    const int box = find_box(part, g, u);
    if (box == NONE()) return 0;
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(box, key, kind);
    std::array<int, 128> nodes{};
    int nn = 0;
    GCBARR(box, nodes, nn);
    if (nn > kPatchBoxNodes) SYSERR("PACOCT");
    for (int k = 0; k < nn; ++k) list[at(k)] = nodes[at(k)];
    return nn;
}

// Local nodes of a crack-face box (a twenty-node brick): the corners at the
// top of its two column edges, on the crack face and away from it. Sub-box 1
// runs with the stations from its low face, sub-box 2 against them.
struct EdgeCorners {
    int on_face, off_face;
};
constexpr EdgeCorners kLowEdgeTop{3, 8};
constexpr EdgeCorners kHighEdgeTop{15, 20};

void store(int node, const Vec& xyz, int state, int& status) {
    if (status != 0) return;
    if (node == NONE()) SYSERR("PACOCT");
    PNODXZ(node, xyz, status);
    if (status == 0) PNODTG(node, kStateTag, state);
}

// The column edge at the station's start (EDGE 0) or end (EDGE 1) of the
// crack-face boxes of column G, row U: ON the point on the crack plane, A
// and B the points off it on the sides of sub-boxes 1 and 2.
void store_edge(int g, int u, int edge, const Vec& a, const Vec& on, const Vec& b, int state, int& status) {
    for (int part = 1; part <= 2 && status == 0; ++part) {
        std::array<int, kPatchBoxNodes> list{};
        if (box_nodes(part, g, u, list) != 20) SYSERR("PACOCT");
        // Sub-box 1's low face is at the station's start, sub-box 2's at its end.
        const bool low = (edge == 0) == (part == 1);
        const EdgeCorners c = low ? kLowEdgeTop : kHighEdgeTop;
        store(list[at(c.on_face - 1)], on, state, status);
        store(list[at(c.off_face - 1)], part == 1 ? a : b, state == kOnLine ? kOffLine : state, status);
    }
}

// Moves E, the in-plane direction at front point P, onto the crack surface:
// the point R along E is replaced by its nearest point of the surface until it
// moves no more than 10 PTOL.
void correct_direction(Vec& e, const Vec& p, float r, int surf, int profile, std::span<const float> csys,
                       float ptol) {
    for (int round = 0; round < kCorrectionRounds; ++round) {
        const Vec x = add(p, scale(r, e));
        Vec foot{};
        int status = 0;
        crack_surface_foot(surf, profile, csys, x, ptol, foot, status);
        if (status != 0) SYSERR("PACOCT");
        e = unit(sub(foot, p));
        const Vec moved = sub(foot, x);
        if (std::sqrt(dot(moved, moved)) <= 10.0f * ptol) return;
    }
    SYSERR("PACOCT");
}

float angle_between(const Vec& u, const Vec& v) { return std::acos(std::clamp(dot(u, v), -1.0f, 1.0f)); }

// U (unit) turned towards the unit vector V by at most ANGLE radians, in
// the plane of the two: V itself when it is nearer.
Vec turned_towards(const Vec& u, const Vec& v, float angle) {
    if (angle_between(u, v) <= angle) return v;
    const Vec w = unit(across(v, u));
    return add(scale(std::cos(angle), u), scale(std::sin(angle), w));
}

float distance(const Vec& a, const Vec& b) {
    const Vec d = sub(a, b);
    return std::sqrt(dot(d, d));
}

}  // namespace

std::vector<RingMiddle> steady_ring_sections(std::span<PatchFrame> FRAMES, float R) {
    const std::size_t L = FRAMES.size();
    std::vector<RingMiddle> middle(L, RingMiddle::round);
    if (L < 2 || !(R > 0.0f)) return middle;
    // Section k (0 to L) stands at front point P[k] with in-plane direction E[k].
    std::vector<Vec> p(L + 1), e(L + 1);
    p[0] = FRAMES[0][kFrameAnchor];
    e[0] = unit(sub(FRAMES[0][kFrameOpenFar], p[0]));
    for (std::size_t k = 1; k < L; ++k) {
        p[k] = FRAMES[k - 1][kFrameEnd];
        e[k] = FRAMES[k - 1][kFrameEndIn];
    }
    p[L] = FRAMES[L - 1][kFrameAnchor];
    e[L] = unit(sub(FRAMES[L - 1][kFrameOpenFar], p[L]));
    const auto turn = [&](std::size_t j, std::size_t k) { return kSectionTurn * distance(p[j], p[k]) / R; };
    // An anchor without a direction (its far point on it) holds nothing back.
    std::vector<Vec> ahead = e, back = e;
    if (dot(e[0], e[0]) > 0.5f)
        for (std::size_t k = 1; k < L; ++k) ahead[k] = turned_towards(ahead[k - 1], e[k], turn(k - 1, k));
    if (dot(e[L], e[L]) > 0.5f)
        for (std::size_t k = L - 1; k >= 1; --k) back[k] = turned_towards(back[k + 1], e[k], turn(k, k + 1));
    std::vector<bool> turned(L + 1, false);
    for (std::size_t k = 1; k < L; ++k) {
        const Vec& held = angle_between(ahead[k], e[k]) >= angle_between(back[k], e[k]) ? ahead[k] : back[k];
        if (held == e[k]) continue;
        turned[k] = true;
        e[k] = held;
        PatchFrame& f = FRAMES[k - 1];
        f[kFrameEndIn] = held;
        f[kFrameEndNormal] = unit(across(f[kFrameEndNormal], held));
    }
    for (std::size_t i = 1; i <= L; ++i) {
        if (!turned[i - 1] && !turned[i]) continue;
        PatchFrame& f = FRAMES[i - 1];
        f[kFrameMiddleIn] = unit(add(e[i - 1], e[i]));
        f[kFrameMiddleNormal] = unit(across(f[kFrameMiddleNormal], f[kFrameMiddleIn]));
        middle[i - 1] = RingMiddle::straight;
    }
    return middle;
}

void CRVCSY(int SURF, int& CURVE, int& STATUS) {
    CURVE = NONE();
    STATUS = 0;
    int kind = 0, shape = NONE(), path = NONE(), opening = NONE(), line = NONE(), sign = 0;
    GT510D(SURF, kind, shape, path, opening, line, sign);
    if (path == NONE() || line == NONE()) SYSERR("CRVCSY");
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(line, segment, range);
    const int curve = segment[0];
    if (curve == NONE()) SYSERR("CRVCSY");
    // The curve's start, located on the path it was placed along.
    float tfirst = 0.0f, tlast = 0.0f;
    BSPRNG(curve, tfirst, tlast);
    Vec start{};
    BSPVAL(curve, tfirst, 0, start);
    float t = 0.0f, dist = 0.0f;
    BSPLOC(path, start, 0.1f * GCOTOL(), TOLZER(), t, dist, STATUS);
    if (STATUS != 0) return;
    Vec p{}, tangent{}, normal{};
    BSPVAL(path, t, 0, p);
    BSPVAL(path, t, 1, tangent);
    SRFNRM(SURF, p, normal, STATUS);
    if (STATUS != 0) return;
    // The frame there: along the surface across the path, against the
    // normal, and along the path made square to both.
    const Vec y = unit(scale(-1.0f, normal));
    const Vec x = unit(cross(y, unit(tangent)));
    const Vec z = cross(x, y);
    std::array<float, 12> frame{x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2], p[0], p[1], p[2]};
    std::array<float, 12> inverse{};
    TRNINV(frame, inverse);
    BSPCPT(curve, inverse, CURVE, STATUS);
    if (STATUS != 0) CURVE = NONE();
}

void crack_surface_foot(int SURF, int PROFILE, std::span<const float> CSYS, std::span<const float> P, float TOL,
                        std::span<float> FOOT, int& STATUS) {
    int kind = 0, shape = NONE(), path = NONE(), opening = NONE(), line = NONE(), sign = 0;
    GT510D(SURF, kind, shape, path, opening, line, sign);
    const Vec pm = to_model({P[0], P[1], P[2]}, CSYS, 0);
    Vec foot{};
    float tp = 0.0f, dist = 0.0f;
    BSPCLP(SURF, path, PROFILE, pm, TOL, TOLZER(), tp, foot, dist, STATUS);
    const Vec fc = STATUS == 0 ? to_crack(foot, CSYS, 0) : Vec{P[0], P[1], P[2]};
    for (std::size_t c = 0; c < 3; ++c) FOOT[c] = fc[c];
}

void GXZCRB(int OPEN, int FRONT, int D, std::span<const float> CSYS, int L, int I, std::span<Point3, 6> FRONTDATA,
            std::span<Point3, 6> OPENDATA, std::span<Point3, 3> EDGE) {
    if (L <= 2 || I < 1 || I > L || OPEN == NONE() || FRONT == NONE()) SYSERR("GXZCRB");
    // The front: the station's two corner nodes and the point equally far from both.
    const int front = curve_of(FRONT);
    const int k = D == 1 ? I : L - I + 1;
    float t1 = node_parameter(FRONT, k), t2 = node_parameter(FRONT, k + 1);
    const float d = BSPDPR(front, t1, t2);
    float tm = t1 + d / 2.0f;
    {
        Vec a{}, b{};
        BSPVAL(front, t1, 0, a);
        BSPVAL(front, t2, 0, b);
        int istat = 0;
        BSPEQD(a, b, front, d, 0.05f * std::fabs(d), tm, istat);
        if (istat != 0) tm = t1 + d / 2.0f;
    }
    if (D == 2) std::swap(t1, t2);
    const std::array<float, 3> ft{t1, tm, t2};
    for (std::size_t j = 0; j < 3; ++j) evaluate(front, ft[j], CSYS, FRONTDATA[j], FRONTDATA[j + 3]);

    // The opening line: its nodes facing the station, counted from its end for D = 2.
    const int opening = curve_of(OPEN);
    const int nodes = element_count(OPEN) + 1;
    const auto node = [&](int n) { return node_parameter(OPEN, D == 1 ? n : nodes - n + 1); };
    std::array<float, 3> ot{};
    if (I == 1) {
        ot = {node(1), node(2), node(3)};
    } else if (I == L) {
        ot = {node(I + 1), node(I + 2), node(I + 3)};
    } else {
        const float a = node(I + 1), b = node(I + 2);
        ot = {a, a + BSPDPR(opening, a, b) / 2.0f, b};
    }
    for (std::size_t j = 0; j < 3; ++j) evaluate(opening, ot[j], CSYS, OPENDATA[j], OPENDATA[j + 3]);
    if (D == 2) {
        for (std::size_t j = 3; j < 6; ++j) {
            FRONTDATA[j] = scale(-1.0f, FRONTDATA[j]);
            OPENDATA[j] = scale(-1.0f, OPENDATA[j]);
        }
    }

    // The edge points: the opening cut into 2L equal parts.
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(OPEN, segment, range);
    const float first = range[0], last = range[2];
    const float start = D == 1 ? first : last;
    const float step = (D == 1 ? 1.0f : -1.0f) * std::fabs(BSPDPR(opening, first, last)) / static_cast<float>(2 * L);
    const float t0 = start + static_cast<float>(2 * I - 2) * step;
    for (std::size_t j = 0; j < 3; ++j) {
        Vec p{};
        BSPVAL(opening, t0 + static_cast<float>(j) * step, 0, p);
        EDGE[j] = to_crack(p, CSYS, 0);
    }
}

void PATFRM(std::span<const Point3, 6> FRONTDATA, std::span<const Point3, 6> OPENDATA, std::span<const Point3, 3> EDGE,
            int L, int I, int SIDE1, int SIDE2, std::span<const float> CSYS, std::array<Point3, 12>& FRAME) {
    const Vec& p1 = FRONTDATA[0];
    const Vec& pm = FRONTDATA[1];
    const Vec& p2 = FRONTDATA[2];
    Vec tm = unit(FRONTDATA[4]);
    Vec te = unit(FRONTDATA[5]);
    if (dot(tm, sub(pm, p1)) < 0.0f) {
        tm = scale(-1.0f, tm);
        te = scale(-1.0f, te);
    }
    const Vec em = unit(across(sub(EDGE[1], pm), tm));
    const Vec nm = unit(cross(em, tm));
    const bool last = I == L;
    Vec ee = across(sub(EDGE[2], p2), te);
    Vec ne{};
    if (!last) {
        ee = unit(ee);
        ne = unit(cross(ee, te));
    }
    Vec p0 = p1, qm = OPENDATA[1], qf = OPENDATA[2];
    // The edge of the side surfaces at the anchor runs along the opening line.
    Vec edge = OPENDATA[3];
    if (last) {
        p0 = p2;
        qf = OPENDATA[0];
        edge = OPENDATA[5];
        te = unit(sub(p2, pm));
    }
    Vec v1{}, v2{};
    if (I == 1 || last) {
        const Vec p = to_model(p0, CSYS, 0);
        Vec t = to_model(edge, CSYS, 1);
        Vec a{}, b{};
        SRFTNG(SIDE1, SIDE2, p, t, a, b);
        v1 = to_crack(a, CSYS, 1);
        v2 = to_crack(b, CSYS, 1);
    }
    FRAME[kFrameMiddle] = pm;
    FRAME[kFrameMiddleIn] = em;
    FRAME[kFrameMiddleNormal] = nm;
    FRAME[kFrameEnd] = p2;
    FRAME[kFrameEndIn] = ee;
    FRAME[kFrameEndNormal] = ne;
    FRAME[kFrameAnchor] = p0;
    FRAME[kFrameOpenMiddle] = qm;
    FRAME[kFrameOpenFar] = qf;
    FRAME[kFrameSide1] = v1;
    FRAME[kFrameSide2] = v2;
    FRAME[kFrameTangent] = tm;
}

void PATSID(std::span<const Point3, 6> OPENDATA, int SIDE1, int SIDE2, float H, std::span<const float> CSYS,
            std::span<std::array<Point3, 3>, 2> SIDES) {
    for (std::size_t j = 0; j < 2; ++j) {
        const std::size_t k = j == 0 ? 0 : 2;
        const Vec& o = OPENDATA[k];
        const Vec p = to_model(o, CSYS, 0);
        Vec t = to_model(OPENDATA[k + 3], CSYS, 1);
        Vec a{}, b{};
        SRFTNG(SIDE1, SIDE2, p, t, a, b);
        SIDES[j][0] = add(o, scale(H, to_crack(a, CSYS, 1)));
        SIDES[j][1] = o;
        SIDES[j][2] = add(o, scale(H, to_crack(b, CSYS, 1)));
    }
}

void LFTBSP(std::span<const float> A, std::span<const float> B, int SURF, int PROFILE, std::span<const float> CSYS,
            float PTOL, int& CURVE) {
    CURVE = NONE();
    std::vector<float> points;
    Vec kept{};
    for (int k = 0; k <= kLiftSteps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(kLiftSteps);
        Vec x{};
        for (std::size_t c = 0; c < 3; ++c) x[c] = A[c] + (B[c] - A[c]) * f;
        Vec foot{};
        int status = 0;
        crack_surface_foot(SURF, PROFILE, CSYS, x, PTOL, foot, status);
        if (status != 0) SYSERR("LFTBSP");
        if (k > 0) {
            const Vec step = sub(foot, kept);
            if (std::sqrt(dot(step, step)) < PTOL) continue;
        }
        const Vec m = to_model(foot, CSYS, 0);
        points.insert(points.end(), m.begin(), m.end());
        kept = foot;
    }
    const int n = static_cast<int>(points.size() / 3);
    if (n < 2) SYSERR("LFTBSP");
    int istat = 0;
    int hdr = BSPNHD(true, 3, istat);
    if (istat != 0) SYSERR("LFTBSP");
    int prev = hdr;
    for (int k = 0; k < n && istat == 0; ++k)
        prev = BSPNDT(std::span<const float>(points).subspan(at(3 * k), 3), 3, 0, std::span<const int>(), prev, istat);
    if (istat == 0) {
        BSPNAU(hdr, n, 0);
        CURVE = NEWBSP(hdr, 1, n == 2 ? 2 : 4, 1, istat);
    }
    BSPDLC(hdr);
    if (istat != 0 || CURVE == NONE()) SYSERR("LFTBSP");
}

void PATCRV(int CURVE, float T, std::span<const float> NA, std::span<const float> NB, float D,
            std::span<const float> CSYS, std::span<Point3, 3> OUT) {
    float first = 0.0f, last = 0.0f;
    BSPRNG(CURVE, first, last);
    const float t = first + T * (last - first);
    Vec x{}, tangent{};
    evaluate(CURVE, t, CSYS, x, tangent);
    tangent = unit(tangent);
    Vec blend{};
    for (std::size_t c = 0; c < 3; ++c) blend[c] = NA[c] * (1.0f - T) + NB[c] * T;
    const Vec v = unit(cross(cross(tangent, blend), tangent));
    OUT[0] = add(x, scale(D, v));
    OUT[1] = x;
    OUT[2] = sub(x, scale(D, v));
}

void PACOCT(int CRK, int N, int M, int K, std::span<const int> OPEN, std::span<const int> FRONT, int SIDEA1,
            int SIDEB1, int D, int SEL, float S, float W, float& H, float F, std::span<const float> CSYS, int PROP,
            float PTOL, int& STATUS) {
    STATUS = 0;
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    // 1. The side surfaces and the ring radii.
    int side1 = SIDEA1;
    if (SIDEA1 != SIDEB1) {
        int kind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
        GT510D(SIDEA1, kind, r1, r2, r3, r4, sign);
        if (r3 != NONE()) side1 = SIDEB1;
    }
    const int side2 = SIDEB1;
    PatchRadii radii;
    if (!patch_radii(K, S, W, radii)) SYSERR("PACOCT");
    H = radii.h;

    // 2. The crack's own surface, its profile for the closest-point searches.
    int profile = NONE();
    if (PROP != NONE()) {
        int kind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
        GT510D(PROP, kind, r1, r2, r3, r4, sign);
        if (kind != kSweptKinds[0] && kind != kSweptKinds[1]) SYSERR("PACOCT");
        CRVCSY(PROP, profile, STATUS);
        if (STATUS != 0) return;
    }
    const auto done = [&] {
        if (profile == NONE()) return;
        int status = 0;
        CURAUX(1, status);
        BSPDEL(profile);
    };

    // 3. and 4. Station by station.
    const int L = 2 * M + N;
    const int boxes = K == 4 ? 4 : 2;
    Vec previous_normal{};
    // The first column's first edge and the last column's second edge are
    // the crack-tip boxes' own, up the two sides of the ring: the node
    // generators place their rows below the opening, and at the opening they
    // stand on the anchors' far points (the third opening node from either
    // end), not on the opening nodes the columns between them face.
    std::array<Point3, 6> first_open{}, last_open{};
    {
        std::array<Point3, 6> front{};
        std::array<Point3, 3> edge{};
        GXZCRB(OPEN[0], FRONT[0], D, CSYS, L, 1, front, first_open, edge);
        GXZCRB(OPEN[0], FRONT[0], D, CSYS, L, L, front, last_open, edge);
    }
    // The frames of all stations first: where the front bends more tightly
    // than the ring is wide, the sections are turned against their neighbours.
    std::vector<PatchFrame> frames(at(L));
    std::vector<std::array<Point3, 6>> opening(at(L));
    const auto on_surface = [&](PatchFrame& frame, bool end) {
        if (profile == NONE()) return;
        correct_direction(frame[kFrameMiddleIn], frame[kFrameMiddle], radii.r, PROP, profile, CSYS, PTOL);
        frame[kFrameMiddleNormal] = unit(across(frame[kFrameMiddleNormal], frame[kFrameMiddleIn]));
        if (end) {
            correct_direction(frame[kFrameEndIn], frame[kFrameEnd], radii.r, PROP, profile, CSYS, PTOL);
            frame[kFrameEndNormal] = unit(across(frame[kFrameEndNormal], frame[kFrameEndIn]));
        }
    };
    for (int i = 1; i <= L; ++i) {
        std::array<Point3, 6> frontdata{};
        std::array<Point3, 3> edge{};
        GXZCRB(OPEN[0], FRONT[0], D, CSYS, L, i, frontdata, opening[at(i - 1)], edge);
        PATFRM(frontdata, opening[at(i - 1)], edge, L, i, side1, side2, CSYS, frames[at(i - 1)]);
        on_surface(frames[at(i - 1)], i < L);
    }
    const std::vector<RingMiddle> middle = steady_ring_sections(frames, radii.r);
    for (int i = 1; i <= L; ++i)
        if (middle[at(i - 1)] == RingMiddle::straight) on_surface(frames[at(i - 1)], i < L);

    for (int i = 1; i <= L; ++i) {
        const Place pl = place_of(i, M, N);
        PatchBoxNodes nodes{};
        CURSEL(SEL, 0, STATUS);
        if (STATUS != 0) return done();
        int nnode = 0;
        for (int b = 1; b <= boxes; ++b) {
            const int n = box_nodes(b, pl.g, pl.u, nodes[at(b - 1)]);
            if (b == 1) nnode = n;
            else if (n != nnode || (b == 2 && n == 0)) SYSERR("PACOCT");
        }
        if (nnode == 0) SYSERR("PACOCT");
        CURAUX(1, STATUS);
        if (STATUS != 0) return done();
        std::array<Point3, 6> opendata = opening[at(i - 1)];
        const PatchFrame& frame = frames[at(i - 1)];
        int node0 = NONE();
        switch (K) {
            case 4: PATND4(SEL, nodes, nnode, radii, FRONT, L, i, frame, node0, STATUS, middle[at(i - 1)]); break;
            case 6: PATND6(SEL, nodes, nnode, radii, FRONT, L, i, frame, node0, STATUS, middle[at(i - 1)]); break;
            default: PATND8(SEL, nodes, nnode, radii, FRONT, L, i, frame, node0, STATUS, middle[at(i - 1)]); break;
        }
        if (STATUS != 0) return done();
        if (i == 1) {
            CURAUX(1, STATUS);
            if (STATUS != 0) return done();
            P500PP(CRK, node0, NONE());
        }

        // The columns of crack-face boxes between the ring and the opening.
        if (pl.u == 1 && pl.g > 1 && pl.g < N) {
            CURAUX(1, STATUS);
            if (STATUS != 0) return done();
            const bool shares_first = pl.g == 2, shares_second = pl.g == N - 1;
            if (shares_first) {
                opendata[0] = first_open[2];
                opendata[3] = first_open[5];
            }
            if (shares_second) {
                opendata[2] = last_open[0];
                opendata[5] = last_open[3];
            }
            std::array<std::array<Point3, 3>, 2> sides{};
            PATSID(opendata, side1, side2, H, CSYS, sides);
            CURSEL(SEL, 0, STATUS);
            if (STATUS != 0) return done();
            // The ring's points on the crack plane at the station's two ends,
            // as the node generator stored them, and its normals there.
            const std::array<Vec, 2> ring_normal{previous_normal, frame[kFrameEndNormal]};
            std::array<Vec, 2> ring_point{};
            for (int edge_end = 0; edge_end < 2 && STATUS == 0; ++edge_end) {
                // The ring point on the crack plane: the bottom corner of the
                // column edge, shared with the crack-tip box.
                std::array<int, kPatchBoxNodes> list{};
                box_nodes(1, pl.g, 2, list);
                const int bottom = list[at((edge_end == 0 ? 1 : 13) - 1)];
                if (bottom == NONE()) SYSERR("PACOCT");
                GNODXZ(bottom, ring_point[at(edge_end)]);
                const std::array<Point3, 3>& side = sides[at(edge_end)];
                const bool shared = edge_end == 0 ? shares_first : shares_second;
                if (shared) {
                    // Rows 2 to M + 1 are the crack-tip boxes' end rings.
                } else if (profile == NONE()) {
                    for (int u = 2; u <= M + 1 && STATUS == 0; ++u) {
                        std::array<Point3, 3> p{};
                        PATINT(ring_point[at(edge_end)], side[1], M + 1, u - 1, ring_normal[at(edge_end)],
                               unit(sub(side[0], side[1])), radii.r, p);
                        store_edge(pl.g, u, edge_end, p[0], p[1], p[2], kOffLine, STATUS);
                    }
                } else {
                    CURAUX(1, STATUS);
                    if (STATUS != 0) return done();
                    int curve = NONE();
                    LFTBSP(ring_point[at(edge_end)], side[1], PROP, profile, CSYS, PTOL, curve);
                    std::vector<std::array<Point3, 3>> rows;
                    for (int u = 2; u <= M + 1; ++u) {
                        std::array<Point3, 3> p{};
                        PATCRV(curve, static_cast<float>(u - 1) / static_cast<float>(M + 1),
                               ring_normal[at(edge_end)], unit(sub(side[0], side[1])), radii.r, CSYS, p);
                        rows.push_back(p);
                    }
                    BSPDEL(curve);
                    CURSEL(SEL, 0, STATUS);
                    for (int u = 2; u <= M + 1 && STATUS == 0; ++u) {
                        const std::array<Point3, 3>& p = rows[at(u - 2)];
                        store_edge(pl.g, u, edge_end, p[0], p[1], p[2], kOffLine, STATUS);
                    }
                }
                store_edge(pl.g, M + 2, edge_end, side[0], side[1], side[2], kOnLine, STATUS);
            }
            if (STATUS != 0) return done();
        }
        previous_normal = frame[kFrameEndNormal];
    }

    // 5. Every box completed.
    CURSEL(SEL, 0, STATUS);
    for (int u = 1; u <= M + 2 && STATUS == 0; ++u) {
        for (int g = 1; g <= N && STATUS == 0; ++g) {
            const int parts = K == 4 && (g == 1 || g == N || u == 1) ? 4 : 2;
            for (int part = 1; part <= parts && STATUS == 0; ++part) {
                const int box = find_box(part, g, u);
                if (box != NONE()) CCOCBX(box, SEL, S, W, F, 2, CSYS, STATUS);
            }
        }
    }
    done();
    if (STATUS == 0) CURSEL(SEL, 0, STATUS);
}

}  // namespace vantel
