// The crack-tip boxes of a surface crack given their nodes: the ring of boxes
// round the front is walked station by station from one end of the crack
// opening down along the front and up to the other end. Each station's
// geometry (its front points, the opening line's points facing it, the
// directions across the front) places the ring nodes of its boxes; below the
// crack opening the columns of crack-face boxes between the ring and the
// opening get their edges; last every box is completed.
//
// Stations: the ring has L = 2M + N stations; station i lies in box column g
// and row u: g = 1 and u = M - i + 3 for i up to M + 1, u = 1 and g = i - M
// along the bottom, g = N and u = i - N - M + 2 up the second end. Points and
// vectors are three reals in the crack coordinate system.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "crack/mesher/patch_nodes.h"

namespace vantel {

using Point3 = std::array<float, 3>;

// The patches of a surface crack: CRK the crack record; N the box columns
// across the bottom of the ring (the crack region's columns), M the box rows
// on each end (the extra layers over the front), K the crack-tip elements
// round the front; OPEN, FRONT the opening and front lines; SIDEA1, SIDEB1
// the surfaces on the two sides of the crack plane; D the opening direction
// (1 or 2); SEL the superelement; S, W, F the tip size, the transition size
// and the side-node position; H (out) the ring's half-width; CSYS the crack
// coordinate system; PROP the crack's own crack surface record (NONE: none);
// PTOL the point tolerance. The first front node is stored in words 29 and 30
// of the crack record. STATUS 0 or the status of a failing database step.
void PACOCT(int CRK, int N, int M, int K, std::span<const int> OPEN, std::span<const int> FRONT, int SIDEA1,
            int SIDEB1, int D, int SEL, float S, float W, float& H, float F, std::span<const float> CSYS, int PROP,
            float PTOL, int& STATUS);

// The geometry of station I of L (working auxiliary current): FRONTDATA the
// front points at the station's start, middle and end and the front's first
// derivatives there; OPENDATA three points of the opening line facing the
// station (three consecutive nodes at the first and last station, else two
// nodes with the point halfway between) and their derivatives; EDGE three
// points of the opening line cut into 2L equal parts, from part 2I - 1 on.
// For D = 2 the front and the opening are walked from their ends.
void GXZCRB(int OPEN, int FRONT, int D, std::span<const float> CSYS, int L, int I, std::span<Point3, 6> FRONTDATA,
            std::span<Point3, 6> OPENDATA, std::span<Point3, 3> EDGE);

// The frame of station I of L from its geometry (see patch_nodes.h); at the
// first and last station the side-surface directions of SIDE1 and SIDE2 at
// the anchor. Working auxiliary current.
void PATFRM(std::span<const Point3, 6> FRONTDATA, std::span<const Point3, 6> OPENDATA, std::span<const Point3, 3> EDGE,
            int L, int I, int SIDE1, int SIDE2, std::span<const float> CSYS, std::array<Point3, 12>& FRAME);

// The side points of the two opening-line nodes of a station: for each, the
// node moved H along the side-surface direction of SIDE1, the node itself,
// and the node moved H along that of SIDE2. Working auxiliary current.
void PATSID(std::span<const Point3, 6> OPENDATA, int SIDE1, int SIDE2, float H, std::span<const float> CSYS,
            std::span<std::array<Point3, 3>, 2> SIDES);

// A curve from A to B over the crack surface SURF (PROFILE its profile,
// CRVCSY): eight equal steps each moved onto the surface, points closer than
// PTOL to the last kept one skipped, interpolated. CURVE (out) in the working
// auxiliary, the caller's to delete.
void LFTBSP(std::span<const float> A, std::span<const float> B, int SURF, int PROFILE, std::span<const float> CSYS,
            float PTOL, int& CURVE);

// The three points of a column edge at the fraction T of CURVE's parameter
// range: the curve point X, and X moved D either way along the direction
// across the curve that blends the end normals NA and NB by the fraction.
void PATCRV(int CURVE, float T, std::span<const float> NA, std::span<const float> NB, float D,
            std::span<const float> CSYS, std::span<Point3, 3> OUT);

// Turns the cross sections of the ring round the front where the front bends
// more tightly than the ring is wide. FRAMES are the frames of the stations
// in their order (PATFRM); the sections are the first ring at the anchor of
// the first station (towards the opening line's far point), the end rings of
// the stations between and the last ring at the anchor of the last station.
// From each anchor on, a section turns against its neighbour by at most 0.4
// of the front's length between them over the ring radius R (an angle in
// radians): so the ring's outer points keep most of that length apart and no
// two sections cross, where the natural sections (square to the front) would
// reach beyond the crack's surface or through each other. A front whose
// radius of curvature is 2.5 R or more keeps its natural sections. A section held back from both anchors
// takes the larger turn back, so that a symmetric front keeps symmetric
// sections. The in-plane
// directions of the turned sections change in FRAMES, their normals are made
// square to them again, and a station with a turned end section gets the
// middle direction halfway between its two end sections. Returned: per
// station, where its middle ring nodes go (straight for those stations).
std::vector<RingMiddle> steady_ring_sections(std::span<PatchFrame> FRAMES, float R);

}  // namespace vantel
