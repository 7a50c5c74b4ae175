// Look-ups in AVL trees through an InstanceReader, for many look-ups in trees
// of one tree type in a row (a listing): the type is looked up once.
#pragma once

#include <span>

#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {

// As AVLFND in the tree of HEAD, through READER made for the tree type: the
// node whose key equals KEYS (NONE if none), DATA its first data word (NONE
// without a match).
int avl_find_read(InstanceReader& READER, std::span<const int> KEYS, int HEAD, int& DATA);
// The words of the node a walk found last, kept by avl_first_read and
// avl_next_read for the next look at the same node (a walk of loads reads the
// key of each node it finds, then steps on from it). A tree is not changed
// while it is walked.
struct AvlNodeSeen {
    int node = NONE();
    int length = 0;     // the node's record length
    int keys = 0;       // its key count
    int first_key = 0;  // its first key word, when it has one
    int right = NONE();
    int parent = NONE();
    int side = 0;
    bool key_sound = false;  // its key count fits its length
};

// As avl_first and AVLNXT through READER: the first node of the tree of HEAD
// and the node after NODE in key order (NONE when there is none); DATA the
// node's first data word (NONE without a node). With SEEN, the node found is
// kept there, and NODE's own words are taken from there when it is that node.
int avl_first_read(InstanceReader& READER, int HEAD, int& DATA, AvlNodeSeen* SEEN = nullptr);
int avl_next_read(InstanceReader& READER, int NODE, int& DATA, AvlNodeSeen* SEEN = nullptr);
// The first key word of NODE, 0 when it has no key: as avl_key_read(READER,
// NODE, KEYS, N) with N the size of KEYS gives it in KEYS[0], with the same
// checks and stops; taken from SEEN when it holds NODE (KEYS then untouched).
int avl_first_key_read(InstanceReader& READER, int NODE, std::span<int> KEYS, const AvlNodeSeen& SEEN);
// The same, the usual case (NODE kept in SEEN, its key sound and not longer
// than KEYS) without the call.
inline int avl_first_key_seen(InstanceReader& READER, int NODE, std::span<int> KEYS, const AvlNodeSeen& SEEN) {
    if (SEEN.node == NODE && SEEN.key_sound && SEEN.keys <= static_cast<int>(KEYS.size()))
        return SEEN.keys >= 1 ? SEEN.first_key : 0;
    return avl_first_key_read(READER, NODE, KEYS, SEEN);
}

}  // namespace vantel
