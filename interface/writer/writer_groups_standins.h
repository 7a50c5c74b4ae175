// The crack-front neighbour search of the interface writer, which comes with
// the crack mesh generator whose meshes it reads.
//
// Stand-in with its final name and arguments: it finds nothing and says so
// with kFrontNodesUnknown, and the crack-front records of such a crack are
// left out (reported by the writer).
#pragma once

#include <span>

namespace vantel {

// FPTNDS could not find the neighbours of a front node.
inline constexpr int kFrontNodesUnknown = 1;

// For crack-front NODE of a crack of kind K with E elements at a front node:
// its NN neighbour nodes, its NP point nodes and the front's DIRECTION there,
// from the elements around it. ISTAT 0, or kFrontNodesUnknown.
void FPTNDS(int NODE, int K, int E, std::span<int> NEIGHBOURS, int& NN, std::span<int> POINTS, int& NP,
            std::span<float> DIRECTION, int& ISTAT);

}  // namespace vantel
