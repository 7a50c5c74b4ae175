// The order of the depth-sorted element drawing: each element's depth key
// with its place in the walk, sorted by key, elements of equal key in the
// order of the walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace vantel {

// A depth key and the place of its element in the walk.
struct DepthPlace {
    std::int64_t key;
    std::size_t place;
};

// The depth order of a drawing: a million elements' worth is a large block.
using DepthPlaces = LargeVector<DepthPlace>;

// Sorts PLACES by key, equal keys staying in the order they have (a stable
// sort). SPARE is work room: resized to PLACES' size where the keys are not
// all equal, its contents left undefined. Both keep their room, so a caller
// that keeps them sorts again without allocating.
void sort_by_depth(DepthPlaces& places, DepthPlaces& spare);

}  // namespace vantel
