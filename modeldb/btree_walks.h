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

}  // namespace vantel
