// The picture directory: a B+-tree of picture keys and record positions that
// lives in the top words of its own buffer, so a buffer is self-contained.
//
// Everything is addressed by signed offsets from the anchor word A: A[0] the
// offset of the header node (-9), A[1] the free-list head, A[2] the
// allocation top. The header node's last word is the anchor itself; its word
// 0 and word 1 are the last and first node of the node list (every node in
// use, in allocation order, closed through the header), word 5 the root.
// A node is 53 words: previous and next on the node list, level (1 leaf),
// entry count, then 24 pairs of key and data word (a leaf's data word is the
// record position, an interior node's the child's offset). Nodes are split
// when full and freed when empty, never merged.
#include <array>

#include "graphics/kernel/store/store_internal.h"

namespace vantel {

namespace {

constexpr int kHeaderNodeWords = 10;
constexpr int kEntries = 24;
constexpr int kHalf = 12;
constexpr int kLevels = 20;

// The path of the last search, root first: node, entry count and entry at each level.
struct SearchPath {
    std::array<int, kLevels> node{};
    std::array<int, kLevels> count{};
    std::array<int, kLevels> entry{};
    int depth = 0;
    int leaf_position = 0;  // found: the entry; else the entry after which K would go
    bool found = false;
};
SearchPath path;

int header_node(const std::int32_t* A) { return A[0]; }
int root_node(const std::int32_t* A) { return A[header_node(A) + 5]; }
std::int32_t& level(std::int32_t* A, int node) { return A[node + 2]; }
std::int32_t& count(std::int32_t* A, int node) { return A[node + 3]; }
std::int32_t& key(std::int32_t* A, int node, int j) { return A[node + 4 + 2 * (j - 1)]; }
std::int32_t& datum(std::int32_t* A, int node, int j) { return A[node + 5 + 2 * (j - 1)]; }

int allocate(std::int32_t* A, int words) {
    if (A[1] != 0) {
        const int node = A[1];
        A[1] = A[node + 1];
        return node;
    }
    const int top = A[2];
    A[2] = top - words;
    return top - words + 1;
}

// A fresh tree node of LEVEL with no entries, appended to the node list.
int new_node(std::int32_t* A, int node_level) {
    const int node = allocate(A, kDirectoryNodeWords);
    for (int i = 0; i < kDirectoryNodeWords; ++i) A[node + i] = 0;
    level(A, node) = node_level;
    const int header = header_node(A);
    const int last = A[header + 0];
    A[node + 0] = last;
    A[node + 1] = header;
    A[last + 1] = node;
    A[header + 0] = node;
    return node;
}

void unlink(std::int32_t* A, int node) {
    const int previous = A[node + 0];
    const int next = A[node + 1];
    A[previous + 1] = next;
    A[next + 0] = previous;
}

// Copies N entries of FROM starting at entry F to TO starting at entry T.
void copy_entries(std::int32_t* A, int from, int f, int to, int t, int n) {
    for (int i = 0; i < n; ++i) {
        key(A, to, t + i) = key(A, from, f + i);
        datum(A, to, t + i) = datum(A, from, f + i);
    }
}

// Opens a gap at entry J of NODE (entries J.. move up one) and fills it.
void put_entry(std::int32_t* A, int node, int j, int k, int d) {
    const int n = count(A, node);
    for (int i = n; i >= j; --i) {
        key(A, node, i + 1) = key(A, node, i);
        datum(A, node, i + 1) = datum(A, node, i);
    }
    key(A, node, j) = k;
    datum(A, node, j) = d;
    count(A, node) = n + 1;
}

bool search(std::int32_t* A, int K) {
    int node = root_node(A);
    path.depth = 0;
    for (;;) {
        const int n = count(A, node);
        // An interior node's first child takes every key below its second
        // key, so its first key is never compared: it may lie above the keys
        // of that child (a deletion raises it to the child's new first key,
        // and smaller keys may arrive after), and a later split of that child
        // puts a smaller second key behind it.
        int j = 1, low = level(A, node) > 1 ? 2 : 1, high = n;
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (key(A, node, middle) <= K) {
                j = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        const std::size_t d = static_cast<std::size_t>(path.depth);
        path.node[d] = node;
        path.count[d] = n;
        path.entry[d] = j;
        ++path.depth;
        if (level(A, node) > 1 && n > 0 && path.depth < kLevels) {
            node = datum(A, node, j);
            continue;
        }
        if (n == 0) {
            path.found = false;
            path.leaf_position = 0;
        } else if (key(A, node, j) == K) {
            path.found = true;
            path.leaf_position = j;
        } else {
            path.found = false;
            path.leaf_position = K < key(A, node, j) ? j - 1 : j;
        }
        return path.found;
    }
}

// Splits the full node at path level I (0 the root), from the leaf upward.
void split(std::int32_t* A, int i) {
    const int node = path.node[static_cast<std::size_t>(i)];
    const int node_level = level(A, node);
    if (i == 0) {
        const int first = new_node(A, node_level);
        const int second = new_node(A, node_level);
        copy_entries(A, node, 1, first, 1, kHalf);
        copy_entries(A, node, kHalf + 1, second, 1, kHalf);
        count(A, first) = kHalf;
        count(A, second) = kHalf;
        level(A, node) = node_level + 1;
        count(A, node) = 2;
        key(A, node, 1) = -1;
        datum(A, node, 1) = first;
        key(A, node, 2) = key(A, second, 1);
        datum(A, node, 2) = second;
        return;
    }
    const int added = new_node(A, node_level);
    copy_entries(A, node, kHalf + 1, added, 1, kHalf);
    count(A, added) = kHalf;
    count(A, node) = kHalf;
    const int parent = path.node[static_cast<std::size_t>(i - 1)];
    put_entry(A, parent, path.entry[static_cast<std::size_t>(i - 1)] + 1, key(A, added, 1), added);
    if (count(A, parent) >= kEntries) split(A, i - 1);
}

// Removes entry J of the node at path level I; an emptied node goes to the
// free list and its own entry leaves its parent.
void remove_entry(std::int32_t* A, int i, int j) {
    const int node = path.node[static_cast<std::size_t>(i)];
    const int n = count(A, node);
    for (int e = j; e < n; ++e) {
        key(A, node, e) = key(A, node, e + 1);
        datum(A, node, e) = datum(A, node, e + 1);
    }
    count(A, node) = n - 1;
    if (n - 1 == 0) {
        if (i == 0) {
            level(A, node) = 1;
            return;
        }
        unlink(A, node);
        A[node + 1] = A[1];
        A[1] = node;
        remove_entry(A, i - 1, path.entry[static_cast<std::size_t>(i - 1)]);
        return;
    }
    if (j != 1) return;
    const int first_key = key(A, node, 1);
    for (int up = i - 1; up >= 0; --up) {
        const std::size_t u = static_cast<std::size_t>(up);
        key(A, path.node[u], path.entry[u]) = first_key;
        if (path.entry[u] != 1) break;
    }
}

}  // namespace

void dir_initialise(std::int32_t* A) {
    A[1] = 0;
    A[2] = 0;
    const int header = allocate(A, kHeaderNodeWords);
    for (int i = 0; i < kHeaderNodeWords; ++i) A[header + i] = 0;
    A[0] = header;  // the header node's last word is the anchor
    const int root = allocate(A, kDirectoryNodeWords);
    for (int i = 0; i < kDirectoryNodeWords; ++i) A[root + i] = 0;
    level(A, root) = 1;
    A[header + 5] = root;
    A[header + 0] = root;
    A[header + 1] = root;
    A[root + 0] = header;
    A[root + 1] = header;
    A[header + 3] = 1;  // entry size: one key word and one data word
    A[header + 4] = 1;
}

bool dir_lookup(std::int32_t* A, int K, int& D, int DIRECTION) {
    if (!search(A, K)) return false;
    const int leaf = path.node[static_cast<std::size_t>(path.depth - 1)];
    if (DIRECTION == 0) {
        D = datum(A, leaf, path.leaf_position);
    } else {
        datum(A, leaf, path.leaf_position) = D;
    }
    return true;
}

void dir_insert(std::int32_t* A, int K, int D) {
    for (;;) {
        const bool found = search(A, K);
        const int leaf = path.node[static_cast<std::size_t>(path.depth - 1)];
        if (found) {
            datum(A, leaf, path.leaf_position) = D;
            return;
        }
        if (count(A, leaf) < kEntries) {
            put_entry(A, leaf, path.leaf_position + 1, K, D);
            return;
        }
        // After a split the key is placed by a fresh search, so it lands in
        // the right half.
        split(A, path.depth - 1);
    }
}

bool dir_delete(std::int32_t* A, int K) {
    if (!search(A, K)) return false;
    remove_entry(A, path.depth - 1, path.leaf_position);
    return true;
}

bool dir_next(std::int32_t* A, int& K, int& D, bool FIRST) {
    if (FIRST) search(A, K);
    const int leaf_level = path.depth - 1;
    const std::size_t l = static_cast<std::size_t>(leaf_level);
    int position = path.leaf_position + 1;
    if (position <= count(A, path.node[l])) {
        path.leaf_position = position;
        path.entry[l] = position;
    } else {
        int up = leaf_level - 1;
        while (up >= 0 && path.entry[static_cast<std::size_t>(up)] >= count(A, path.node[static_cast<std::size_t>(up)])) --up;
        if (up < 0) return false;
        ++path.entry[static_cast<std::size_t>(up)];
        for (int down = up + 1; down <= leaf_level; ++down) {
            const std::size_t a = static_cast<std::size_t>(down - 1);
            const std::size_t b = static_cast<std::size_t>(down);
            path.node[b] = datum(A, path.node[a], path.entry[a]);
            path.count[b] = count(A, path.node[b]);
            path.entry[b] = 1;
        }
        position = 1;
        path.leaf_position = 1;
    }
    K = key(A, path.node[l], position);
    D = datum(A, path.node[l], position);
    return true;
}

int dir_reserve(const std::int32_t* A) {
    const int h = A[A[A[0] + 5] + 2];
    int f = 0;
    for (int node = A[1]; node != 0 && f <= h; node = A[node + 1]) ++f;
    return f > h ? 0 : (h - f + 1) * kDirectoryNodeWords;
}

}  // namespace vantel
