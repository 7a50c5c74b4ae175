// Nearest points on triangles, quadrilaterals (flat, or warped bilinear
// patches) and tetrahedron surfaces, with the feature (inside, corner, edge,
// face) on which the nearest point lies, and the bilinear patch's parameters.
#include <algorithm>
#include <cmath>
#include <limits>

#include "support/math_internal.h"
#include "support/mathlib.h"

namespace vantel {

using math::point;

namespace {

using Vec3 = float[3];

void difference(std::span<const float> a, std::span<const float> b, Vec3& out) {
    for (int c = 0; c < 3; ++c) out[c] = a[c] - b[c];
}

float squared_distance(std::span<const float> a, std::span<const float> b) {
    float s = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const float d = a[c] - b[c];
        s += d * d;
    }
    return s;
}

// Coordinates (u, v) of the foot of P in the plane of corner C with edge
// vectors a and b, from the Gram values of a, b and P - C.
void planar_coordinates(std::span<const float> P, std::span<const float> C, const Vec3& a, const Vec3& b,
                        float& u, float& v) {
    Vec3 p;
    difference(P, C, p);
    float aa, ab, bb, pa, pb;
    VDOTN(a, a, 3, aa);
    VDOTN(a, b, 3, ab);
    VDOTN(b, b, 3, bb);
    VDOTN(a, p, 3, pa);
    VDOTN(b, p, 3, pb);
    const float det = aa * bb - ab * ab;
    u = (bb * pa - ab * pb) / det;
    v = (aa * pb - ab * pa) / det;
}

// The nearest foot of P on the closed chain of edges corner k -> corner k + 1
// (the last back to the first); of equal distances the first edge wins.
// EDGE is that edge (from 1) and STATUS 0 inside it, 1 at its start, 2 at its end.
void nearest_on_edges(std::span<const float> P, const std::span<const float>* corners, int n, Vec3& X,
                      int& edge, int& status, float& best) {
    best = std::numeric_limits<float>::infinity();
    edge = 1;
    status = 1;
    for (int k = 0; k < n; ++k) {
        const std::span<const float> from = corners[k];
        const std::span<const float> to = corners[(k + 1) % n];
        Vec3 foot;
        int st;
        VPRJMD(3, 3, P, from, to, foot, st);
        if (st == -1) {  // an edge of no length is its start corner
            for (int c = 0; c < 3; ++c) foot[c] = from[c];
            st = 1;
        }
        const float d = squared_distance(foot, P);
        if (d < best || k == 0) {
            best = d;
            edge = k + 1;
            status = st;
            for (int c = 0; c < 3; ++c) X[c] = foot[c];
        }
    }
}

// X = the nearest edge foot of the polygon of n corners; returns its feature
// code: n + k inside edge k, k at its start, the next corner at its end.
int nearest_edge_feature(std::span<const float> P, const std::span<const float>* corners, int n,
                         std::span<float> X) {
    Vec3 foot{};
    int edge = 0, status = 0;
    float distance = 0.0f;
    nearest_on_edges(P, corners, n, foot, edge, status, distance);
    for (int c = 0; c < 3; ++c) X[c] = foot[c];
    if (status == 0) return n + edge;
    if (status == 1) return edge;
    return edge % n + 1;
}

}  // namespace

void TRINRP(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<float> X, int& ICODE) {
    ICODE = 0;
    Vec3 a, b;
    difference(C2, C1, a);
    difference(C3, C1, b);
    float u, v;
    planar_coordinates(P, C1, a, b, u, v);
    // A foot on the edge line v = 0 is reported as an edge point, not inside.
    if (u >= 0.0f && v > 0.0f && u + v <= 1.0f) {
        for (int c = 0; c < 3; ++c) X[c] = C1[c] + u * a[c] + v * b[c];
        return;
    }
    const std::span<const float> corners[3] = {C1, C2, C3};
    ICODE = nearest_edge_feature(P, corners, 3, X);
}

void QUADNR(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<const float> C4, std::span<float> X, int& ICODE) {
    ICODE = 0;
    Vec3 a, b;
    difference(C2, C1, a);
    difference(C4, C1, b);
    float u, v;
    planar_coordinates(P, C1, a, b, u, v);
    if (u >= 0.0f && v >= 0.0f) {
        // Seen from corner 3 the foot must lie inside too.
        Vec3 a3, b3;
        difference(C4, C3, a3);
        difference(C2, C3, b3);
        float u3, v3;
        planar_coordinates(P, C3, a3, b3, u3, v3);
        if (u3 >= 0.0f && v3 >= 0.0f) {
            for (int c = 0; c < 3; ++c) X[c] = C1[c] + u * a[c] + v * b[c];
            return;
        }
    }
    const std::span<const float> corners[4] = {C1, C2, C3, C4};
    ICODE = nearest_edge_feature(P, corners, 4, X);
}

void TETVOL(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<const float> C4, std::span<float> X, int& ICODE) {
    // Faces, their corners as tetrahedron corners, and their edges (triangle
    // edges 1-2, 2-3, 3-1) as tetrahedron edges C1C2, C1C3, C1C4, C2C3, C2C4, C3C4.
    static constexpr int kFaceCorners[4][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    static constexpr int kFaceEdges[4][3] = {{1, 4, 2}, {1, 5, 3}, {2, 6, 3}, {4, 6, 5}};
    const std::span<const float> corners[4] = {C1, C2, C3, C4};
    float best = std::numeric_limits<float>::infinity();
    Vec3 nearest = {0.0f, 0.0f, 0.0f};
    int code = 1;
    for (int f = 0; f < 4; ++f) {
        Vec3 x;
        int icode;
        TRINRP(P, corners[kFaceCorners[f][0] - 1], corners[kFaceCorners[f][1] - 1],
               corners[kFaceCorners[f][2] - 1], x, icode);
        const float d = squared_distance(x, P);
        if (d < best || f == 0) {
            best = d;
            for (int c = 0; c < 3; ++c) nearest[c] = x[c];
            if (icode == 0) {
                code = f + 1;
            } else if (icode <= 3) {
                code = 4 + kFaceCorners[f][icode - 1];
            } else {
                code = 8 + kFaceEdges[f][icode - 4];
            }
        }
    }
    for (int c = 0; c < 3; ++c) X[c] = nearest[c];
    ICODE = code;
}

void QUADFL(std::span<const float> Q, float TOL, int& IFLAT) {
    Vec3 e1, e4, n, w;
    difference(point(Q, 2), point(Q, 1), e1);
    difference(point(Q, 4), point(Q, 1), e4);
    VCROSS(e1, e4, n);
    for (int c = 0; c < 3; ++c) w[c] = e1[c] - Q[6 + c] + Q[9 + c];
    const float ln = VLENGN(3, n);
    if (!(ln > 0.0f)) {  // first two edges parallel: no plane to be flat in
        IFLAT = 0;
        return;
    }
    float nw;
    VDOTN(n, w, 3, nw);
    const float h = std::fabs(nw) / ln;
    IFLAT = h <= TOL * std::min(VLENGN(3, e1), VLENGN(3, e4)) ? 1 : 0;
}

void QUADPT(std::span<const float> Q, std::span<const float> UV, std::span<float> X) {
    const float u = UV[0], v = UV[1];
    for (int c = 0; c < 3; ++c) {
        const float c1 = Q[c], c2 = Q[3 + c], c3 = Q[6 + c], c4 = Q[9 + c];
        const float w = c1 - c2 + c3 - c4;
        X[c] = c1 + u * (c2 - c1) + v * (c4 - c1) + u * v * w;
    }
}

void QUADPR(std::span<const float> Q, std::span<const float> R, std::span<float> UV, int& ISTAT) {
    QUADAP(Q, R, UV, ISTAT);
}

void QUADIP(std::span<const float> Q, std::span<const float> UV, std::span<float> X) { QUADPT(Q, UV, X); }

namespace {

// Product of two polynomials given by their coefficients from the constant up.
template <int NA, int NB>
void multiply(const float (&a)[NA], const float (&b)[NB], float (&out)[NA + NB - 1]) {
    for (float& o : out) o = 0.0f;
    for (int i = 0; i < NA; ++i) {
        for (int j = 0; j < NB; ++j) out[i + j] += a[i] * b[j];
    }
}

}  // namespace

void QUADIT(std::span<const float> Q, std::span<const float> P, std::span<float> X, int& IERR) {
    // Scale by the largest corner coordinate so the degree-5 products stay in
    // range; when no coordinate is positive, by the largest magnitude.
    float s = 0.0f;
    for (int k = 0; k < 12; ++k) s = std::max(s, Q[k]);
    if (!(s > 0.0f)) {
        for (int k = 0; k < 12; ++k) s = std::max(s, std::fabs(Q[k]));
        if (!(s > 0.0f)) s = 1.0f;
    }
    float q[12], p[3];
    for (int k = 0; k < 12; ++k) q[k] = Q[k] / s;
    for (int c = 0; c < 3; ++c) p[c] = P[c] / s;
    const std::span<const float> qs(q);

    IERR = 0;
    Vec3 d, a, b, w;
    for (int c = 0; c < 3; ++c) {
        d[c] = q[c] - p[c];
        a[c] = q[3 + c] - q[c];
        b[c] = q[9 + c] - q[c];
        w[c] = q[c] - q[3 + c] + q[6 + c] - q[9 + c];
    }
    float aa, bb;
    VDOTN(a, a, 3, aa);
    VDOTN(b, b, 3, bb);
    if (!(aa > 0.0f) || !(bb > 0.0f)) {
        IERR = 1;
        return;
    }

    Vec3 x;
    int iflat;
    QUADFL(qs, 1e-05f, iflat);
    if (iflat == 1) {
        int icode;
        QUADNR(p, point(qs, 1), point(qs, 2), point(qs, 3), point(qs, 4), x, icode);
        for (int c = 0; c < 3; ++c) X[c] = x[c] * s;
        return;
    }

    float da, db, dw, ab, aw, bw, ww;
    VDOTN(d, a, 3, da);
    VDOTN(d, b, 3, db);
    VDOTN(d, w, 3, dw);
    VDOTN(a, b, 3, ab);
    VDOTN(a, w, 3, aw);
    VDOTN(b, w, 3, bw);
    VDOTN(w, w, 3, ww);

    // For fixed u the distance is least at v(u) = N(u)/D(u); the u-derivative
    // condition times D² is D²·(da + u·aa) + N·D·(dw + ab + 2u·aw) + N²·(bw + u·ww).
    const float dpoly[3] = {bb, 2.0f * bw, ww};
    const float npoly[3] = {-db, -(dw + ab), -aw};
    const float e1[2] = {da, aa};
    const float e2[2] = {dw + ab, 2.0f * aw};
    const float e3[2] = {bw, ww};
    float d2[5], nd[5], n2[5], t1[6], t2[6], t3[6];
    multiply(dpoly, dpoly, d2);
    multiply(npoly, dpoly, nd);
    multiply(npoly, npoly, n2);
    multiply(d2, e1, t1);
    multiply(nd, e2, t2);
    multiply(n2, e3, t3);
    float poly[6];
    for (int k = 0; k < 6; ++k) poly[k] = t1[k] + t2[k] + t3[k];

    int degree = 5;
    while (degree > 0 && poly[degree] == 0.0f) --degree;
    float roots[5];
    int nroots = 0;
    if (degree > 0) {
        float c[5];
        for (int k = 0; k < degree; ++k) c[k] = poly[k] / poly[degree];
        float z[5][2];
        switch (degree) {
            case 1: z[0][0] = -c[0]; break;
            case 2: POLY2R(c[1], c[0], z[0], z[1]); break;
            case 3: POLY3R(c[2], c[1], c[0], z[0], z[1], z[2]); break;
            case 4: POLY4R(c[3], c[2], c[1], c[0], z[0], z[1], z[2], z[3]); break;
            default: {
                float all[10];
                int nreal;
                POLY5R(c, nreal, all);
                for (int k = 0; k < 5; ++k) z[k][0] = all[2 * k];
            }
        }
        nroots = degree;
        for (int k = 0; k < nroots; ++k) roots[k] = z[k][0];  // imaginary parts are ignored
    }

    // The nearest of the candidate points (u, v(u)) with u in [0, 1].
    bool outside = false;
    float best = std::numeric_limits<float>::infinity();
    Vec3 candidate_point = {0.0f, 0.0f, 0.0f};
    bool have_candidate = false;
    for (int k = 0; k < nroots; ++k) {
        const float u = roots[k];
        if (!(u >= 0.0f && u <= 1.0f)) {
            outside = true;
            continue;
        }
        const float num = db + u * (dw + ab) + u * u * aw;
        const float den = bb + 2.0f * u * bw + u * u * ww;
        const float v = std::clamp(-num / den, 0.0f, 1.0f);
        const float uv[2] = {u, v};
        Vec3 y;
        QUADPT(qs, uv, y);
        const float dist = squared_distance(y, p);
        if (dist < best) {
            best = dist;
            have_candidate = true;
            for (int c = 0; c < 3; ++c) candidate_point[c] = y[c];
        }
    }
    if (have_candidate) {
        for (int c = 0; c < 3; ++c) x[c] = candidate_point[c];
    }
    // The boundary competes when a root fell outside, and stands alone when
    // no candidate is left.
    if (outside || !have_candidate) {
        const std::span<const float> corners[4] = {point(qs, 1), point(qs, 2), point(qs, 3), point(qs, 4)};
        Vec3 edge_point;
        int edge, status;
        float edge_distance;
        nearest_on_edges(p, corners, 4, edge_point, edge, status, edge_distance);
        if (!have_candidate || edge_distance < best) {
            for (int c = 0; c < 3; ++c) x[c] = edge_point[c];
        }
    }
    for (int c = 0; c < 3; ++c) X[c] = x[c] * s;
}

void QUADAP(std::span<const float> Q, std::span<const float> P, std::span<float> UV, int& IERR) {
    Vec3 d, a, b, w;
    for (int c = 0; c < 3; ++c) {
        d[c] = Q[c] - P[c];
        a[c] = Q[3 + c] - Q[c];
        b[c] = Q[9 + c] - Q[c];
        w[c] = Q[c] - Q[3 + c] + Q[6 + c] - Q[9 + c];
    }
    float da, db, aa, ab, aw, bb, bw;
    VDOTN(d, a, 3, da);
    VDOTN(d, b, 3, db);
    VDOTN(a, a, 3, aa);
    VDOTN(a, b, 3, ab);
    VDOTN(a, w, 3, aw);
    VDOTN(b, b, 3, bb);
    VDOTN(b, w, 3, bw);

    // The residual normal to a and to b, v eliminated: A·u² + B·u + C = 0.
    float A = ab * aw - aa * bw;
    float B = ab * ab + db * aw - aa * bb - da * bw;
    float C = db * ab - da * bb;
    const float largest = std::max({std::fabs(A), std::fabs(B), std::fabs(C)});
    float u = 0.0f;
    if (largest > 0.0f) {
        A = A / largest;
        B = B / largest;
        C = C / largest;
        if (B == 0.0f) {
            // Roots ±sqrt(-C/A); none real (or no equation) gives the real part 0.
            u = A != 0.0f && -C / A >= 0.0f ? std::sqrt(-C / A) : 0.0f;
        } else {
            const float r = 4.0f * A * C / (B * B);
            float x;
            if (r > 1.0f) {
                x = B / (2.0f * A);  // complex pair: its real part
            } else if (std::fabs(r) > 0.001f) {
                x = (1.0f - std::sqrt(1.0f - r)) * B / (2.0f * A);
            } else if (A == 0.0f) {
                x = C / B;
            } else {
                // (1 - sqrt(1 - r)) / r by its binomial series, without cancellation.
                float sum = 0.5f, term = 0.5f;
                for (int k = 1; k < 100; ++k) {
                    term = term * r * float(2 * k - 1) / float(2 * k + 2);
                    const float next = sum + term;
                    if (next == sum) break;
                    sum = next;
                }
                x = (2.0f * C / B) * sum;
            }
            u = -x;  // the root nearer to zero
        }
    }
    const float den = bw * u + bb;
    float v = den != 0.0f ? -(ab * u + db) / den : 0.0f;
    u = std::clamp(u, -1.0f, 1.0f);
    v = std::clamp(v, -1.0f, 1.0f);
    UV[0] = u;
    UV[1] = v;
    IERR = 0;
}

}  // namespace vantel
