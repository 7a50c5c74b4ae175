#include "crack/mesher/through_patches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "crack/mesher/box_coordinates.h"
#include "crack/mesher/crack_line_nodes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kTipRegion = 3;
constexpr int kStateTag = 3;
constexpr int kChainItem = 120;
constexpr int kPlane = 1;
constexpr int kOnLine = 2;    // coordinate state of a point on a crack line
constexpr int kOffLine = 1;   // of a point offset from one

std::size_t at(int i) { return static_cast<std::size_t>(i); }

Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec scaled(const Vec& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec negated(const Vec& a) { return scaled(a, -1.0f); }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const float n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return n > 0.0f ? scaled(a, 1.0f / n) : a;
}

// Model coordinates to the crack coordinate system and back (IVEC 1: a direction).
Vec to_crack(const Vec& p, std::span<const float> csys, int ivec = 0) {
    Vec q{};
    TRFPNT(p, csys, ivec, 1, q);
    return q;
}
Vec to_model(const Vec& p, std::span<const float> csys, int ivec = 0) {
    Vec q{};
    TRFPNT(p, csys, ivec, 0, q);
    return q;
}

// A crack line as a piece of its curve.
struct Piece {
    int curve = -1;
    float t1 = 0.0f, t2 = 0.0f;
};
Piece piece_of(int line) {
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(line, segment, range);
    return {segment[0], range[0], range[2]};
}
Vec point(int curve, float t) {
    Vec p{};
    BSPVAL(curve, t, 0, p);
    return p;
}
Vec tangent(int curve, float t) {
    Vec p{};
    BSPVAL(curve, t, 1, p);
    return p;
}

float parameter(int line, int node) {
    NodeCursor c;
    float t = 0.0f;
    int status = 0;
    GNPRNM(line, node, t, c, status);
    if (status != 0) SYSERR("PACOTT");
    return t;
}

// Halfway along the curve from T1 to T2: the plain middle on an open curve,
// forwards from T1 round the end on a closed one.
float halfway(int curve, float t1, float t2) {
    bool open = true;
    BSPOPN(curve, open);
    return open ? (t1 + t2) / 2.0f : t1 + BSPDPR(curve, t1, t2) / 2.0f;
}

int shape_kind(int surface) {
    int kind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
    GT510D(surface, kind, r1, r2, r3, r4, sign);
    return kind;
}
int third_reference(int surface) {
    int kind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
    GT510D(surface, kind, r1, r2, r3, r4, sign);
    return r3;
}

// The side directions of the two surfaces S1 and S2 at point P (crack
// system) on an opening line with model tangent T.
std::pair<Vec, Vec> side_directions(int s1, int s2, const Vec& p, Vec t, std::span<const float> csys) {
    Vec v1{}, v2{};
    SRFTNG(s1, s2, to_model(p, csys), t, v1, v2);
    return {to_crack(v1, csys, 1), to_crack(v2, csys, 1)};
}

// The local nodes of a crack-face box (kind 1) at one corner of its crack face
// with the node across the box on its outer face.
constexpr std::array<std::pair<int, int>, 8> kAcross{
    {{1, 6}, {9, 11}, {13, 18}, {2, 7}, {14, 19}, {3, 8}, {10, 12}, {15, 20}}};
int across(int crack_local) {
    for (const auto& [crack, outer] : kAcross)
        if (crack == crack_local) return outer;
    SYSERR("PACOTT");
}

int box_at(int part, int column, int row) {
    const std::array<int, 4> key{kTipRegion, part, column, row};
    int box = NONE();
    GIPACB(key, box);
    return box;
}

int put(int node, const Vec& xyz, int state) {
    int status = 0;
    PNODXZ(node, xyz, status);
    if (status == 0) PNODTG(node, kStateTag, state);
    return status;
}

// The edge nodes of an inner column's crack-face boxes at one height: the
// first node's line and the middle line, each as the point offset to side A,
// the point on the crack and the point offset to side B.
struct ColumnRow {
    std::array<std::array<Vec, 3>, 2> lines;
};

// Stores a row of inner column J at row I, on the boxes' top edge (TOP) or
// bottom edge. Box A (part 1) has the column's first node at its low a
// side; box B (part 2) takes the partners of A's crack-face nodes.
int store_column_row(int j, int i, bool top, const ColumnRow& r) {
    const int a = box_at(1, j, i), b = box_at(2, j, i);
    if (a == NONE() || b == NONE()) SYSERR("PACOTT");
    std::array<int, 20> na{}, nb{};
    int ca = 0, cb = 0;
    GCBARR(a, na, ca);
    GCBARR(b, nb, cb);
    if (ca != 20 || cb != 20) SYSERR("PACOTT");
    // Crack-face corners of A: first line then middle line, top or bottom edge.
    const std::array<int, 2> crack_local = top ? std::array<int, 2>{3, 10} : std::array<int, 2>{1, 9};
    for (std::size_t l = 0; l < 2; ++l) {
        const int ac = na[at(crack_local[l] - 1)];
        int bc = NONE();
        GNODIP(ac, 0, kChainItem, bc);
        const auto inb = std::find(nb.begin(), nb.end(), bc);
        if (bc == NONE() || inb == nb.end()) SYSERR("PACOTT");
        const int b_local = static_cast<int>(inb - nb.begin()) + 1;
        int status = put(ac, r.lines[l][1], kOnLine);
        if (status == 0) status = put(na[at(across(crack_local[l]) - 1)], r.lines[l][0], kOffLine);
        if (status == 0) status = put(bc, r.lines[l][1], kOnLine);
        if (status == 0) status = put(nb[at(across(b_local) - 1)], r.lines[l][2], kOffLine);
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

void GNPRNM(int LN, int K, float& T, NodeCursor& CURSOR, int& STATUS) {
    CURSOR.array = NONE();
    GLNPAR(LN, CURSOR.array);
    GETNPR(K, T, CURSOR, STATUS);
}

void GETNPR(int K, float& T, NodeCursor& CURSOR, int& STATUS) {
    GNPCRC(CURSOR.array, K, T, STATUS);
    CURSOR.next = K + 1;
    CURSOR.previous = K - 1;
}

void COMCTT(std::span<const int> OPEN, int OPP, std::span<const int> FRONT, int D, std::span<const float> CSYS, int M,
            int K, int SIDE, int FIRST, int SURF1, int SURF2, PatchFrame& FRAME) {
    if (M < 1 || K < 1 || K > M || (SIDE != 1 && SIDE != 2)) SYSERR("COMCTT");
    const int line = FRONT[at(SIDE - 1)];
    if (OPEN[0] == NONE() || OPEN[1] == NONE() || line == NONE()) SYSERR("COMCTT");
    const Piece a = piece_of(OPEN[0]), b = piece_of(OPEN[1]), f = piece_of(line);

    // The station's two nodes on the front, in the walking direction.
    NodeCursor cursor;
    float t1 = 0.0f, t2 = 0.0f;
    int status = 0;
    GNPRNM(line, D == 1 ? K : K + 1, t1, cursor, status);
    if (status == 0) GETNPR(D == 1 ? cursor.next : cursor.previous, t2, cursor, status);
    if (status != 0) SYSERR("COMCTT");
    const float tm = t1 + BSPDPR(f.curve, t1, t2) / 2.0f;
    Vec p1 = to_crack(point(f.curve, t1), CSYS);
    const Vec p2 = to_crack(point(f.curve, t2), CSYS), pm = to_crack(point(f.curve, tm), CSYS);
    const Vec tmid = to_crack(tangent(f.curve, tm), CSYS, 1), tend = to_crack(tangent(f.curve, t2), CSYS, 1);

    // The opening lines' end directions blended along the front.
    const Vec u = SIDE == 1 ? tangent(a.curve, a.t1) : negated(tangent(b.curve, b.t2));
    const Vec v = SIDE == 1 ? tangent(b.curve, b.t1) : negated(tangent(a.curve, a.t2));
    const float fm = static_cast<float>(M), fk = static_cast<float>(K);
    Vec em = to_crack(unit(scaled(add(scaled(u, fm + 0.5f - fk), scaled(v, fk - 0.5f)), 1.0f / fm)), CSYS, 1);
    Vec e2 = to_crack(unit(scaled(add(scaled(u, fm - fk), scaled(v, fk)), 1.0f / fm)), CSYS, 1);
    em = unit(cross(cross(tmid, em), tmid));
    e2 = unit(cross(cross(tend, e2), tend));
    Vec nm = unit(cross(em, tmid)), n2 = unit(cross(e2, tmid));
    if (D == 2) {
        nm = negated(nm);
        n2 = negated(n2);
    }

    // At the ends of the front the station is tied to the end element of an opening line.
    Vec qm{}, qf{}, v1{}, v2{};
    const bool first = FIRST != 0 && K == 1, last = !first && K == M;
    if (first || last) {
        const int tied = last == (SIDE == 1) ? OPEN[1] : OPEN[0];
        const bool turned = SIDE == 2 || (last && SIDE == 1 && OPP != 0);
        int n = 0;
        GLNNEL(tied, n);
        std::array<float, 3> q{};
        NodeCursor c;
        GNPRNM(tied, turned ? n - 1 : 1, q[0], c, status);
        if (status == 0) GETNPR(c.next, q[1], c, status);
        if (status == 0) GETNPR(c.next, q[2], c, status);
        if (status != 0) SYSERR("COMCTT");
        if (turned) std::swap(q[0], q[2]);
        const int curve = piece_of(tied).curve;
        qm = to_crack(point(curve, q[1]), CSYS);
        qf = to_crack(point(curve, q[2]), CSYS);
        Vec ne = unit(cross(sub(qf, last ? p2 : p1), tmid));
        if (D == 2) ne = negated(ne);
        if ((last && D == 1) || (first && D == 2)) p1 = p2;
        v1 = ne;
        v2 = negated(ne);
        if ((SIDE == 2 && last) || (SIDE == 1 && first)) {
            Vec t = tangent(f.curve, t1);
            if (D == 2) t = negated(t);
            std::tie(v1, v2) = side_directions(SURF1, SURF2, p1, t, CSYS);
        }
    }
    FRAME = {pm, em, nm, p2, e2, n2, p1, qm, qf, v1, v2, tmid};
}

void COMGTT(std::span<const int> OPEN, int OPP, int SURF1, int SURF2, int J, int D, std::span<const float> CSYS,
            std::array<std::array<float, 3>, 4>& POINTS, std::array<std::array<float, 3>, 4>& DIRS) {
    int n = 0;
    GLNNEL(OPEN[0], n);
    std::array<int, 2> on_a = D == 1 ? std::array<int, 2>{J + 1, J + 2} : std::array<int, 2>{n - J + 1, n - J};
    std::array<int, 2> on_b = on_a;
    if ((D == 1 && OPP != 0) || (D == 2 && OPP == 0)) std::swap(on_b[0], on_b[1]);
    const Piece a = piece_of(OPEN[0]), b = piece_of(OPEN[1]);
    const float ta = parameter(OPEN[0], on_a[0]), tb = parameter(OPEN[1], on_b[0]);
    const float ma = halfway(a.curve, ta, parameter(OPEN[0], on_a[1]));
    const float mb = halfway(b.curve, tb, parameter(OPEN[1], on_b[1]));

    // B's first node, A's first node, B's middle, A's middle.
    const std::array<std::pair<const Piece*, float>, 4> at_{{{&b, tb}, {&a, ta}, {&b, mb}, {&a, ma}}};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& [p, t] = at_[k];
        const bool on_b_line = p == &b;
        const Vec x = point(p->curve, t);
        Vec tg = tangent(p->curve, t);
        if (on_b_line && OPP != 0) tg = negated(tg);
        Vec normal{};
        int ierr = 0;
        SRFNRM(on_b_line ? SURF2 : SURF1, x, normal, ierr);
        if (ierr != 0) SYSERR("COMGTT");
        const bool normal_first = (D == 1) != (k == 2);
        const Vec d = unit(normal_first ? cross(normal, tg) : cross(tg, normal));
        POINTS[k] = to_crack(x, CSYS);
        DIRS[k] = to_crack(d, CSYS, 1);
    }
}

void PACOTT(int CRK, int N, int M, int K, std::span<const int> OPEN, std::span<const int> FRONT, int SIDEA1,
            int SIDEB1, int SIDEA2, int SIDEB2, int D, int SEL, float S, float W, float& H, float F,
            std::span<const float> CSYS, [[maybe_unused]] int PROP, float PTOL, int& STATUS) {
    STATUS = 0;
    PatchRadii radii;
    if (!patch_radii(K, S, W, radii)) SYSERR("PACOTT");
    CURAUX(1, STATUS);
    if (STATUS != 0) return;

    // Which way the first front runs between the opening lines.
    const Piece a = piece_of(OPEN[0]), b = piece_of(OPEN[1]), f = piece_of(FRONT[0]);
    const auto end_near = [&](const Piece& line, const Vec& p) {
        float t = 0.0f, dist = 0.0f;
        int status = 0, end = 0;
        BSPLOC(line.curve, p, PTOL, 0.0f, t, dist, status);
        BSPEND(line.curve, line.t1, line.t2, t, 0.01f * std::fabs(line.t2 - line.t1), end);
        return end;
    };
    const int opp = end_near(a, point(f.curve, f.t1)) != end_near(b, point(f.curve, f.t2)) ? 1 : 0;

    // The side surfaces: at A the first surfaces (the one beside A's side
    // taken when A's own runs on), at B the second ones.
    int second = SIDEA2;
    if (SIDEA2 != SIDEB2 && shape_kind(SIDEA2) != kPlane) second = SIDEB2;
    const bool two_surfaces = SIDEA1 != SIDEB1;
    int first = SIDEA1;
    bool turned = false;
    if (two_surfaces && third_reference(SIDEA1) != NONE()) {
        first = SIDEB1;
        turned = true;
    }
    H = radii.h;

    // Outer columns: the crack-tip boxes of both fronts, station by station.
    const int parts = K == 4 ? 4 : 2;
    std::array<int, 2> front_node{NONE(), NONE()};
    for (int side = 1; side <= 2; ++side) {
        const int column = side == D ? 1 : N;
        for (int step = 1; step <= M; ++step) {
            const int k = D == 2 ? M - step + 1 : step;
            const int row = side == 1 ? M - k + 1 : k;
            CURSEL(SEL, 0, STATUS);
            if (STATUS != 0) return;
            PatchBoxNodes nodes{};
            int nn = 0;
            for (int part = 1; part <= parts; ++part) {
                const int box = box_at(part, column, row);
                if (box == NONE()) SYSERR("PACOTT");
                int count = 0;
                GCBARR(box, nodes[at(part - 1)], count);
                if (part > 1 && count != nn) SYSERR("PACOTT");
                nn = count;
            }
            // A single station is placed as the first of two and then as the last.
            for (int pass = 0; pass < (M == 1 ? 2 : 1); ++pass) {
                CURAUX(1, STATUS);
                if (STATUS != 0) return;
                PatchFrame frame{};
                COMCTT(OPEN, opp, FRONT, D, CSYS, M, k, side, pass == 0 ? 1 : 0, first, SIDEB1, frame);
                const int station = M == 1 ? pass + 1 : k, stations = M == 1 ? 2 : M;
                int node0 = NONE();
                switch (K) {
                    case 4: PATND4(SEL, nodes, nn, radii, FRONT, stations, station, frame, node0, STATUS); break;
                    case 6: PATND6(SEL, nodes, nn, radii, FRONT, stations, station, frame, node0, STATUS); break;
                    default: PATND8(SEL, nodes, nn, radii, FRONT, stations, station, frame, node0, STATUS); break;
                }
                if (STATUS != 0) return;
                if (station == 1) front_node[at(side - 1)] = node0;
            }
        }
    }
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    P500PP(CRK, front_node[0], front_node[1]);

    // Inner columns: the crack-face boxes' edges between the opening lines.
    const int low = K == 4 ? 3 : 2, high = K == 4 ? N - 2 : N - 1;
    for (int j = low; j <= high; ++j) {
        CURAUX(1, STATUS);
        if (STATUS != 0) return;
        std::array<Vec, 4> points{}, dirs{};
        COMGTT(OPEN, opp, first, second, j, D, CSYS, points, dirs);
        for (int i = 1; i <= M; ++i) {
            // The first row also gives the edge at the second surfaces.
            const std::vector<int> fractions = i == 1 ? std::vector<int>{0, 1} : std::vector<int>{i};
            for (const int fraction : fractions) {
                ColumnRow r;
                for (std::size_t l = 0; l < 2; ++l) {
                    PATINT(points[2 * l], points[2 * l + 1], M, fraction, dirs[2 * l], dirs[2 * l + 1], H,
                           r.lines[l]);
                    if (!(two_surfaces && fraction == M)) continue;
                    // At the first surfaces the offsets follow the two surfaces either side of A.
                    CURAUX(1, STATUS);
                    if (STATUS != 0) return;
                    const Vec q = r.lines[l][1];
                    float t = 0.0f, dist = 0.0f;
                    int located = 0;
                    BSPLOC(a.curve, to_model(q, CSYS), PTOL, 0.0f, t, dist, located);
                    Vec tg = tangent(a.curve, t);
                    if (D == 2) tg = negated(tg);
                    auto [v1, v2] = side_directions(SIDEA1, SIDEB1, q, tg, CSYS);
                    if (turned) std::swap(v1, v2);
                    r.lines[l][0] = add(q, scaled(v1, H));
                    r.lines[l][2] = add(q, scaled(v2, H));
                }
                CURSEL(SEL, 0, STATUS);
                if (STATUS != 0) return;
                STATUS = store_column_row(j, i, fraction == i, r);
                if (STATUS != 0) return;
            }
        }
    }

    // Completion: every node of every patch box.
    for (int i = 1; i <= M; ++i) {
        for (int j = 1; j <= N; ++j) {
            const int boxes = K == 4 && (j == 1 || j == N) ? 4 : 2;
            for (int part = 1; part <= boxes; ++part) {
                CURSEL(SEL, 0, STATUS);
                if (STATUS != 0) return;
                const int box = box_at(part, j, i);
                if (box == NONE()) continue;
                CCOCBX(box, SEL, S, W, F, 2, CSYS, STATUS);
                if (STATUS != 0) return;
            }
        }
    }
}

}  // namespace vantel
