// CHECK NON-REGULAR-NODES, CLUSTERED-POINTS and CLUSTERED-NODES: places
// where a mesh or its geometry is suspicious. Interior nodes of
// quadrilateral surface meshes that do not have four elements around them;
// points within a tolerance of each other (gathered in a named set); pairs
// of nodes within a tolerance of each other (reported pair by pair). None of
// them changes the mesh or the geometry.
//
// The clustering checks find close pairs through a grid of cells twice the
// tolerance wide, so that their time grows with the number of points and not
// with its square; they report the pairs in the order of a walk over all
// pairs (by the first item, then by the second, in key order).
#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace vantel {

// --- Commands ---------------------------------------------------------------------------------
// CHECK NON-REGULAR-NODES.
void CHKNRN();
// CHECK CLUSTERED-POINTS.
void CHKCPT();
// CHECK CLUSTERED-NODES.
void CHKCND();

// --- Services ----------------------------------------------------------------------------------
// Adds the non-regular nodes of surface ISUR's mesh to NTOTAL and its
// elements with more than one of them to NELEM (and reports the latter).
void NRNSUR(int ISUR, int& NTOTAL, int& NELEM);
// ITREE a new memory B-tree of the distinct nodes of the geometry of ISET
// (key 10, node; one data word), N their number.
void CNDNOD(int& ITREE, int ISET, int& N);
// The coordinates and external numbers of the nodes of ITREE (made by
// CNDNOD, N nodes) in key order, read once with the mesh selection current;
// false when a switch of database failed.
bool tree_nodes(int ITREE, int N, std::vector<std::array<float, 3>>& XYZ, std::vector<int>& NUMBERS);

// The pairs (i, j), i < j, of the points XYZ whose distance is at most TOL,
// ordered by i and then by j (0-based indices).
std::vector<std::pair<int, int>> close_pairs(std::span<const std::array<float, 3>> XYZ, float TOL);

}  // namespace vantel
