// Look-ups in AVL trees through an InstanceReader, for many look-ups in trees
// of one tree type in a row (a listing): the type is looked up once.
#pragma once

#include <span>

#include "modeldb/instances.h"

namespace vantel {

// As AVLFND in the tree of HEAD, through READER made for the tree type: the
// node whose key equals KEYS (NONE if none), DATA its first data word (NONE
// without a match).
int avl_find_read(InstanceReader& READER, std::span<const int> KEYS, int HEAD, int& DATA);

}  // namespace vantel
