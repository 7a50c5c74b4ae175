// Numbers of new mesh nodes and elements: the one place where every mesher
// (lines, surfaces, bodies, springs/dampers, crack elements) gets the node
// key and the element number of what it makes.
//
// Node keys. A meshing run starts the node-key generator with NDKINI (with
// the mesh selection current): keys (0, 0, n) with n from the number of
// nodes + 1 upwards, continued over every mesher of the run. create_mesh_node
// takes the next key while NEWNOD reports the key in use (-1020); any other
// refusal is returned to the mesher, which then fails the item: a retry can
// only help with a key in use, so the loop always ends.
//
// Element numbers. A mesher passes the number one above its last element;
// create_mesh_element takes the next number while NEWELB reports the number
// in use (-1001), so a gap left by a deleted mesh never fails an item. A
// number at or above the element-number limit (integer setting 118) is never
// handed to NEWELB, which would stop the run: the message " ELEMENT NUMBER
// LIMIT $$$$$$$$ REACHED" (with the limit) is given and the status is
// kElementNumberLimit; the mesher ends its item with " failed" and keeps what
// it made so far.
//
// Both creators work in the current directory: the caller makes the mesh
// selection current around them.
//
// Boundary records as made. The boundary pass at the end of a meshing command
// (XBNALL) merges the codes 0 into the boundary record of every node, which
// leaves the record a mesher has just made with most element types as it is.
// The run notes those nodes, in the order made, so that the pass need not read
// them again; a mesher that changes such a record afterwards says so. The
// notes are given only while the mesh holds the nodes the run started with
// and those it made: a node deleted or made otherwise meanwhile could hold
// another record under the same pointer.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// Status of create_mesh_element when the next free number is not below the
// element-number limit (integer setting 118).
inline constexpr int kElementNumberLimit = -1118;

// --- Node keys ------------------------------------------------------------------------------
// Starts the generator of a meshing run: (0, 0, number of nodes + 1) in the current directory.
void NDKINI();
// KEY (three words) = the current key; the running number goes up by 1.
void NDKNXT(std::span<int> KEY);

// --- Boundary records as made ----------------------------------------------------------------
// NODE's boundary record was changed after add_node_boundary made it.
void boundary_record_changed(int NODE);
// The nodes of this run, in the order made, whose boundary record is as
// add_node_boundary made it with codes the pass leaves as they are; empty
// unless the mesh holds NODES = the nodes at NDKINI + those made since. The
// notes are gone afterwards.
std::vector<int> boundary_records_as_made(int NODES);

// --- Creating nodes and elements --------------------------------------------------------------
// A node at XYZ (three global coordinates) with the next free node key.
// STATUS 0, or NEWNOD's refusal other than a key in use (NODE NONE then).
void create_mesh_node(std::span<const float> XYZ, int& NODE, int& STATUS);
// A new boundary record (number 0, the six CODES, no dependency) as NODE's
// item 2. STATUS 0 or NEWBND's refusal (nothing attached then).
void add_node_boundary(int NODE, std::span<const int> CODES, int& STATUS);
// An element of type ITYPE with NNOD nodes (the list is stored). NUMBER in:
// the first number to try; out: the number the element got. STATUS 0, NEWELB's
// refusal other than a number in use, or kElementNumberLimit (with the
// message issued, severity -1); ELEMENT NONE on a failure.
void create_mesh_element(int ITYPE, int& NUMBER, std::span<const int> NODES, int NNOD, int& ELEMENT, int& STATUS);

}  // namespace vantel
