// Walks over many entries of a B-tree of the model database (modeldb/btrees.cpp)
// in one call, for readers of whole sets.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// The keys of the entries that steps of NXTBTR from (KEY, 0) give, in turn,
// at most MAX of them (KEYLEN words each), into KEYS: the tree's nodes are
// read once each instead of once a step.
void keys_after(int TYPE, int HEAD, std::span<const int> KEY, int MAX, std::vector<int>& KEYS);

// The entries filed under KEY, in the order of their ties: the tie and the
// first integer value of each, into TIES and VALUES. One descent and a walk
// along the leaves they lie in, where GVARDT would descend once a tie; a
// damaged tree stops the run naming GVARDT.
void entries_of(int TYPE, int HEAD, std::span<const int> KEY, std::vector<int>& TIES, std::vector<int>& VALUES);

}  // namespace vantel
