// Inside the node and element records: what the node, search-tree,
// external-number and element files share. Only the model database's own
// files include this header.
#pragma once

#include <span>
#include <string_view>

namespace vantel {
namespace pg {

// --- Words of a node record (offsets from the layout table) ------------------------
int node_word(int node, int offset);
void put_node_word(int node, int offset, int value);
// The node's coordinates.
void node_position(int node, std::span<float> xyz);

// --- Node search tree ----------------------------------------------------------------
// True while the tree is kept up (node-distance value not 0, switch 1 on).
bool search_tree_kept();
// The tree's head in the current database, looked up again.
int search_tree_head();
// Files NODE, at XYZ, under the cell CENTER; the status of the insertion (-12: not filed).
int file_node(int head, int center, int node, std::span<const float> xyz);
// Removes the entry (KEY, TIE) of NODE, at XYZ.
void unfile_node(int head, int key, int tie, int node, std::span<const float> xyz);
// Takes NODE's entry out of the tree where the side index holds it as the
// only entry of NODE, filed at XYZ, and the tree agrees: what locate_node
// with tolerance D and unfile_node of its answer do, in one descent of the
// tree. False, nothing changed, otherwise.
bool unfile_own_entry(int head, int node, std::span<const float> xyz, float d);
// Tells the search's side index that a node was made (+1) or deleted (-1).
void count_node(int change);
// Where the words of NODE, just made, and of its element list LIST, still
// empty, lie: NODE_LEN data words from NODE_A and LIST_LEN from LIST_A, while
// no page has moved. The element that takes the node first then links into
// the list without fetching either again.
void note_new_element_list(int node, int node_a, int node_len, int list, int list_a, int list_len);
// As note_new_element_list for NODE, whose NODE_LEN data words were just
// fetched to NODE_A, where no element links it yet and its list's page is at
// hand (nothing noted otherwise, nothing reported): for a node whose first
// element comes next.
void note_unlinked_node(int node, int node_a, int node_len);
// Moves number_changes() on: called by every routine that makes or deletes a
// node or an element or changes the numbers they are found by.
void note_number_change();
// Forgets the side index of the current database: a node moved or went while
// the tree was not kept up, so the index is made from the tree again.
void drop_search_index();
// Finds NODE's entry, searching from POSITION with tolerance D: KEY and TIE of
// the entry, false when the node is not filed there.
bool locate_node(int head, int node, std::span<const float> position, float d, int& key, int& tie);
// The tolerance and cells of XYZ; false when they cannot be computed.
bool tolerance_cells(std::span<const float> xyz, float& d, int& center);

// --- Element lists of nodes -------------------------------------------------------------
// Removes every element-list record of NODE, its head included.
void delete_element_list(int node);

// --- Loads on a node or an element ---------------------------------------------------------
// Deletes every load on the chains that GET reads for TARGET (item codes ITEMS);
// the load store writes each chain's new first head back as it deletes.
// ROUTINE names the caller in a stop.
void delete_target_loads(int target, std::span<const int> items, void (*get)(int target, int item, int& head),
                         std::string_view routine);

}  // namespace pg
}  // namespace vantel
