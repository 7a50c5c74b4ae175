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
// As avl_first and AVLNXT through READER: the first node of the tree of HEAD
// and the node after NODE in key order (NONE when there is none); DATA the
// node's first data word (NONE without a node).
int avl_first_read(InstanceReader& READER, int HEAD, int& DATA);
int avl_next_read(InstanceReader& READER, int NODE, int& DATA);

}  // namespace vantel
