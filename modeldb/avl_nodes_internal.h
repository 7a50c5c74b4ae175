// The words of an AVL tree node as the model file holds them, and the read of
// a node's key through an InstanceReader, compiled into the walks that read a
// key for every item (the node identifications of a written model).
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel::avl_node {

// Node data words. Part of the model file format.
inline constexpr int kParent = 0;
inline constexpr int kSide = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;
inline constexpr int kLeftHeight = 4;
inline constexpr int kRightHeight = 5;
inline constexpr int kKeyCount = 6;
inline constexpr int kDataCount = 7;
inline constexpr int kFirstKey = 8;
inline constexpr int kLinkWords = 6;  // words 0..5 change as the tree changes
inline constexpr int kHandleOffset = 8;

// The instance of a node handle (its pointer + 8). A handle too small to be
// one (a damaged link) gives pointer 0, which the instance routines refuse
// as they refuse any bad pointer.
inline int instance_of(int handle) { return handle < INT_MIN + kHandleOffset ? 0 : handle - kHandleOffset; }

// The key words of NODE brought in through READER, as AVLKEY reads them for
// ROOM words of room, with its checks and stops; good until the next fetch.
inline std::span<const std::int32_t> key_read(InstanceReader& READER, int NODE, int ROOM) {
    int A = 0;
    int LEN = 0;
    fetch_in_line(READER, instance_of(NODE), A, LEN);
    if (LEN < kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLDAT");
    }
    const std::int32_t* words = &filsys::pool_word(A);
    const int nk = words[kKeyCount];
    if (nk < 0 || nk > LEN - kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLKEY");
    }
    if (ROOM < nk) {
        AVLMSG(-4);
        SYSERR("AVLKEY");
    }
    return {words + kFirstKey, static_cast<std::size_t>(nk)};
}

}  // namespace vantel::avl_node
