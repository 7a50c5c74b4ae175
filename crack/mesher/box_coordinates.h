// Coordinates of the nodes of a chinese box of the crack mesh.
//
// The patch and boundary steps place the corners of a box and the nodes that
// follow from the crack front; CCOCBX places the others from a fixed list of
// rules per kind and face (averages, thirds, steps of the crack-tip element
// size, the side-node fraction, points on arcs round the front, the fourth
// corner of a parallelogram) and keeps the nodes of a face that lies on a
// crack surface on that surface. Node tag 3 is the coordinate state: 0 no
// coordinates, P - 1 provisional, P or more final for a call with stage P.
#pragma once

#include <array>
#include <span>

namespace vantel {

// Rule codes: the last entry of a rule when it is no node number.
inline constexpr int kRuleThird = -1;     // t = 2/3 A + 1/3 B
inline constexpr int kRuleStep = -2;      // t = A + S (B - A) / |B - A|
inline constexpr int kRuleFraction = -3;  // t = (1 - F) A + F B
inline constexpr int kRuleArcA = -4;      // on the bisector of B1, B2 at S * sqrt 2 + W from M
inline constexpr int kRuleArcB = -5;      // the same at S + W
inline constexpr int kRuleArcC = -6;      // the same at S * sqrt 2
inline constexpr int kRuleParallel = -7;  // t = B + D - A

// Completes the coordinates of every node of box BOX of selection SEL with
// crack-tip element size S, transition element size W, side-node fraction F
// and stage P; CSYS the twelve reals of the crack coordinate system. STATUS 0
// or the status of a failing switch of the current database.
void CCOCBX(int BOX, int SEL, float S, float W, float F, int P, std::span<const float> CSYS, int& STATUS);

// Places the target of one rule of N entries RULE in the box's coordinate
// table XYZ (indexed by local node number).
void CMCOCB(float S, float W, float F, std::span<std::array<float, 3>> XYZ, int N, std::span<const int> RULE);

// The rules of KIND for face FACE (1 to 6, 7 the inside; kind 2 by F), each a
// list of local node numbers ending in its target or a code; the corners of
// the face. For tables that must name the same nodes as the other box tables.
struct BoxRule {
    std::array<int, 5> entries;
    int n;
    int target() const { return entries[static_cast<std::size_t>(entries[static_cast<std::size_t>(n - 1)] < 0 ? n - 2 : n - 1)]; }
};
std::span<const BoxRule> box_face_rules(int KIND, int FACE, float F);
std::span<const int> box_face_corners(int KIND, int FACE);

}  // namespace vantel
