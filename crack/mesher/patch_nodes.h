// The nodes of the crack-tip boxes round the crack front, one station of the
// front at a time, shared by the surface crack and the through-thickness
// crack.
//
// A station is one element division of the front. Its crack-tip boxes (two
// of kind 10 for 6 crack-tip elements round the front, two of kind 11 for 8,
// four of kind 2 for 4) are given their ring nodes in the station's cross
// sections: the front point, the ring at radius r (tip size + transition
// size) on the crack plane's axes and the ring's diagonal nodes, at the end
// of the station and, at the first station, at its start; the nodes halfway
// along the station are placed between the start and end rings. The box
// coordinate step places the rest of each box later.
//
// All points and vectors are in the crack coordinate system (the
// superelement's coordinates), three reals each.
#pragma once

#include <array>
#include <span>

namespace vantel {

// The ring radii for K crack-tip elements round the front: r the radius on
// the axes of the cross section; h, h2 the two offsets of the diagonal ring
// nodes (h along the in-plane direction and the normal for K = 4 and 8; h2
// along the in-plane direction and h along the normal for K = 6); hd the
// radius of the diagonal middle nodes for K = 4 (r for 6 and 8).
struct PatchRadii {
    float r = 0.0f, h = 0.0f, h2 = 0.0f, hd = 0.0f;
};
// The radii for K with tip size S and transition size W; false for a K other
// than 4, 6 or 8 (the caller stops with its own name).
bool patch_radii(int K, float S, float W, PatchRadii& R);

// The geometry of one station, in this order: the front point halfway along
// the station Pm, the in-plane direction there Em (in the crack plane,
// perpendicular to the front, towards the crack faces) and the normal Nm;
// the station's end point P with its in-plane direction E and normal N; the
// anchor P0 (the start point at the first station, the end point at the
// last) with the middle and far points Qm and Qf of the opening line's end
// element there and the two side-surface directions V1 and V2 at P0; and the
// front tangent T halfway along the station.
enum PatchFrameVector : int {
    kFrameMiddle,
    kFrameMiddleIn,
    kFrameMiddleNormal,
    kFrameEnd,
    kFrameEndIn,
    kFrameEndNormal,
    kFrameAnchor,
    kFrameOpenMiddle,
    kFrameOpenFar,
    kFrameSide1,
    kFrameSide2,
    kFrameTangent,
    kFrameVectors
};
using PatchFrame = std::array<std::array<float, 3>, kFrameVectors>;

// The node lists of the crack-tip boxes of one station: local node n of
// sub-box b at [b - 1][n - 1]; sub-boxes 1 and 2 (and 3 and 4 for K = 4).
inline constexpr int kPatchBoxNodes = 69;
using PatchBoxNodes = std::array<std::array<int, kPatchBoxNodes>, 4>;

// Node generators for K = 4, 6 and 8: place the ring nodes of station I of L
// into the nodes of the station's sub-boxes NODES (each NNODE long: 39, 55 or
// 69) from the station frame FRAME and the radii R; SEL the mesh selection
// (the superelement's number, current on return); FRONT the crack front
// lines, whose curves serve when a middle node cannot be found on its sphere.
// Station 1 also places its first ring (at the anchor) and station L its last
// ring (at the anchor) in place of the end ring; I = L = 1 does both.
// Positions on the crack lines (front points, opening-line points) get
// coordinate state 2, the others 1. A front node heading a chain of
// coincident nodes (node item 120) passes its coordinates and state 2 down
// the whole chain; the three front nodes of the station are linked along the
// front (node item 122: start to middle, middle to end). NODE0 (out) is the
// node placed at the anchor of the first ring (NONE after another station);
// STATUS 0 or the status of a failing database switch or node store.
// MIDDLE says where the ring nodes halfway along the station go: round, on
// the ring about the middle front point (MDCREL); straight, for a station
// whose sections were turned against the front (steady_ring_sections): the
// rows out towards the crack faces (along the in-plane direction and its two
// diagonals) halfway between the start and end rings' nodes of the row, so
// that the ring does not bulge into the crack-face boxes beside it, the
// others round.
enum class RingMiddle { round, straight };
void PATND4(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE = RingMiddle::round);
void PATND6(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE = RingMiddle::round);
void PATND8(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE = RingMiddle::round);

// The node between ring points A and B of one row, in the plane through the
// front point Z spanned by the row's direction D and the front tangent T, as
// far from A as from B, at distance R1 from Z (of two points the one farther
// along D) into X1; with COUNT 2 also the point at distance R2 into X2. When
// the sphere misses, the point is taken R1 along that line from where a front
// line of FRONT crosses the bisector plane of A and B nearest to Z, in the
// crack coordinate system of superelement SEL's crack. No point, or no plane
// through Z, stops the run (MDCREL).
void MDCREL(int SEL, std::span<const float> Z, std::span<const float> D, std::span<const float> T,
            std::span<const float> A, std::span<const float> B, int COUNT, float R1, float R2,
            std::span<const int> FRONT, std::span<float> X1, std::span<float> X2);

// The three points of a column edge at fraction I / N between PA and PB:
// Q = PA + (PB - PA) I / N and V = unit(VA (N - I) / N + VB I / N); OUT gets
// Q + D V, Q and Q - D V.
void PATINT(std::span<const float> PA, std::span<const float> PB, int N, int I, std::span<const float> VA,
            std::span<const float> VB, float D, std::span<std::array<float, 3>, 3> OUT);

// The profile of the crack's own crack surface record SURF (a surface swept
// by a curve, shape kind 20 or 21): the surface's curve, placed at a point of
// the surface's path, copied back into the plane of its frame there (along
// the surface across the path, against the surface normal), the form the
// closest-point search of the swept surface takes. CURVE (out) the new curve
// in the working auxiliary, the caller's to delete (BSPDEL); STATUS 0, or the
// status of a failing location, normal or copy (CURVE NONE then).
void CRVCSY(int SURF, int& CURVE, int& STATUS);
// FOOT = the point of the surface SURF swept by PROFILE (of CRVCSY) nearest to
// P, both in the crack coordinate system CSYS; TOL the distance tolerance.
// STATUS 0, or the search's status (FOOT = P then). The working auxiliary is
// current.
void crack_surface_foot(int SURF, int PROFILE, std::span<const float> CSYS, std::span<const float> P, float TOL,
                        std::span<float> FOOT, int& STATUS);

}  // namespace vantel
