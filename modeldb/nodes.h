// Finite-element nodes of the model database, their external numbers and the
// node search tree, in the current auxiliary or selection.
//
// A node (record type 10) holds its position, its internal number (1 to N,
// dense across deletions), a tag word, the list of elements that use it and
// pointer words that the property and load routines fill. Users and interface
// files know a node by its identification, three integers whose third is the
// external number, kept in an AVL tree (type 11); one node may carry several.
// The node search tree (type 14) files every node under a cell number computed
// in single precision from its position and the coordinate tolerance, so a
// node near a point is found by looking at three cells; the cell numbers are
// part of the model file and come out bit for bit as they always have.
// Statuses: 0, -1000 a node used by elements, -1001 a node that carried loads
// (deleted with them), -1002 a node's only identification, -1020 an
// identification already filed, -1010 a tolerance of 0 or less or a position
// too far away to be filed under it, -12 a full model file.
#pragma once

#include <span>

#include "modeldb/instances.h"

namespace vantel {

// Refusal: the coordinate tolerance is not above 0, or the distance of the
// position from the tree's reference point, in tolerances, overflows a cell number.
inline constexpr int kNodeOutOfReach = -1010;

// --- Nodes ------------------------------------------------------------------------
// A node at XYZ with identification IDENT(1..3) (filed in the search tree when
// it is kept). No coincidence test: search first with FNDNOD.
void NEWNOD(std::span<const int> IDENT, std::span<const float> XYZ, int& NODE, int& STATUS);
// NEWNOD with NUMBER the node's internal number (GNODID item 201). TREE: the
// head of the node number tree as GNPTR gives it, or NONE to have it looked
// up and set where the node goes into the tree (a maker of many nodes then
// looks it up once).
void new_node_in_tree(std::span<const int> IDENT, std::span<const float> XYZ, int& TREE, int& NODE, int& NUMBER,
                      int& STATUS);
// Deletes NODE with its records, identifications and loads; the node with the
// highest internal number takes its number. -1000 (used by elements): nothing changes.
void DELNOD(int NODE, int& STATUS);
// The number of nodes N and of identifications M.
void NUMNOD(int& N, int& M);
// The node with external number NUMBER (identification 0, 0, NUMBER), NONE if none.
void GIPNOD(int NUMBER, int& NODE);
// A count that moves on whenever a node or an element is made or deleted, a
// node identification given or taken, or an element number changed, in any
// database. Code that hands out free numbers one after another may keep its
// place from one call to the next only while this count stands still.
unsigned number_changes();
// The first node and the node after NODE in storage order; NONE at the end.
void GFSNOD(int& NODE);
void GNXNOD(int NODE, int& NEXT);

// --- Fields ----------------------------------------------------------------------------
// One pointer field by item code: 1 the first identification (get only), 2, 3, 4,
// 52, 53, 55, 56 (load chains, get only), 120, 122, 123, 124, 135, 136; item 22
// with INDEX k >= 1 the k-th element of the node's element list.
void GNODIP(int NODE, int INDEX, int ITEM, int& VALUE);
// Puts items 2, 3, 4, 120, 122, 123, 124, 135, 136 (INDEX not used).
void PNODIP(int NODE, int INDEX, int ITEM, int VALUE);
// Items 200 (tag word), 201 (internal number), 202 (number of elements using it).
void GNODID(int NODE, int ITEM, int& VALUE);
// Item 200 only.
void PNODID(int NODE, int ITEM, int VALUE);
// Tag digit DIGIT (1 the units .. 5) of the tag word; VALUE 0 to 9. A put
// of the value the digit holds does not change the node's page.
void GNODTG(int NODE, int DIGIT, int& VALUE);
void PNODTG(int NODE, int DIGIT, int VALUE);
// The coordinates.
void GNODXZ(int NODE, std::span<float> XYZ);
// Moves NODE to XYZ and files it again in the search tree; STATUS kNodeOutOfReach
// (nothing changed) when the new position cannot be filed.
void PNODXZ(int NODE, std::span<const float> XYZ, int& STATUS);
// The six reals of the node's coordinate record.
void GNODXY(int NODE, std::span<float> V);
void PNODXY(int NODE, std::span<const float> V);
// The two words kept for the mesher (owner kind and item).
void GNODW2(int NODE, int& A, int& B);
void PNODW2(int NODE, int A, int B);
// Vector WHICH (1 or 2) of another program's node layout; this program's nodes
// have none, so any call stops the run.
void GNODXD(int NODE, int WHICH, std::span<float> V);

// --- Listings --------------------------------------------------------------------------
// What the node tables print of many nodes in a row: each node's record and
// its external-number entry brought in once, their types looked up once for
// the whole walk, instead of once for every field.
class NodeTableReader {
public:
    NodeTableReader();
    // XYZ, the printed NUMBER (the external number, else the node's own, as
    // GNODEX gives it) and the boundary condition BOUNDARY (item 2) of NODE.
    void read(int NODE, std::span<float> XYZ, int& NUMBER, int& BOUNDARY);
    // The printed number alone, as read gives it (for tables that print no
    // coordinates or boundary conditions).
    int number(int NODE);
    // As GNODXZ(NODE, XYZ), for a reader of many nodes (the drawings).
    void position(int NODE, std::span<float> XYZ);
    // As GNODTG(NODE, DIGIT, VALUE): VALUE, for a walk that picks nodes by a tag.
    int tag(int NODE, int DIGIT);
    // The live node after NODE (NONE: the first), as GNXNOD gives it, for a
    // walk over every node: NODE is the node the walk handed out last, and
    // it is stepped past without checking it again.
    int next(int NODE);

private:
    InstanceReader nodes_;
    InstanceReader entries_;
};

// --- Node search tree ---------------------------------------------------------------------
// Cells of XYZ for cell size D: CENTER the node's own, LOWER and UPPER the range
// holding every position within D. STATUS kNodeOutOfReach when D <= 0 or the cell overflows.
void NODCEL(std::span<const float> XYZ, float D, int& LOWER, int& CENTER, int& UPPER, int& STATUS);
// DIST = |P2 - P1|; WITHIN 1 when DIST <= TOL.
void PTDIST(std::span<const float> P1, std::span<const float> P2, float TOL, float& DIST, int& WITHIN);
// The first node within the tolerance of XYZ (NONE if none) and the search state.
void FNDNOD(std::span<const float> XYZ, int& NODE, float& DIST, int& KEY, int& LOWER, int& UPPER, int& TIE);
// The next one, from a state the caller has stepped (TIE - 1; KEY - 1 when TIE falls below 1).
void NXNNOD(std::span<const float> XYZ, int& KEY, int LOWER, int UPPER, int& TIE, float& DIST, int& NODE);
// Files every node again under the current tolerance and turns the tree's upkeep
// on. STATUS kNodeOutOfReach (nothing changed) when some node cannot be filed.
void NTRBLD(int& STATUS);
// Sets the node-distance value: 0 stops the tree's upkeep (switch 1 must be on).
void NODDST(int VALUE);
// The node-distance value, 0 when this program keeps no search tree.
void GNODST(int& VALUE);
// Looks the search tree's head up again in the current database.
void NTRHED();

// --- External numbers (identifications) ------------------------------------------------------
// The head of the identification tree.
void GNPTR(int& HEAD);
// The entry filed under IDENT, NONE if none.
void FNDNPT(std::span<const int> IDENT, int& ENTRY);
// The node filed under IDENT, NONE if none.
void GNODXT(std::span<const int> IDENT, int& NODE);
// The node's identification (its first entry's key; 0, 0, internal number without one).
void GNODEX(int NODE, std::span<int> IDENT);
// The key of an entry, and its third word (the external number).
void GNDXT3(int ENTRY, std::span<int> IDENT);
void GNDXT2(int ENTRY, int& NUMBER);
// Item 23 the next entry of the same node, 24 the previous one, 5 the node.
void GNPTIP(int ENTRY, int ITEM, int& VALUE);
// The first entry in key order, and the entry after ENTRY (NONE at the end).
void GIPNDF(int& ENTRY);
void GIPNPN(int ENTRY, int& NEXT);
// Gives NODE a further identification IDENT (-1020 when it is filed already; NODE unchanged).
void NEWNTP(std::span<const int> IDENT, int NODE, int& STATUS);
// Removes one identification of a node (-1002 for its only one).
void DELNPT(int ENTRY, int& STATUS);

// --- Start state --------------------------------------------------------------------------------
// The node-distance value back to 0 (for test scenarios).
void reset_nodes();
// The side indexes of the node search trees go (made again at their next
// use); the node-distance value stays.
void forget_node_side_indexes();

}  // namespace vantel
