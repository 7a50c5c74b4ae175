// Node and element production: a topology object whose positions are known
// (boundary coordinates in the object, interior positions solved by the mesh
// equations) turned into finite-element records, cell by cell. Each cell makes
// the nodes it lacks and its elements; the new node pointers go back into the
// object's node table, so neighbouring cells, later items and later layers
// reuse them and no node is made twice.
//
// The requested element type decides the group (plane 3, 6, 8, 9; second
// plane 41-44; shell 24-29, 34, 35, 59-61; solid 20, 21, 30, 32, 100;
// two-layer 56-58), the node order handed to the cell walk and the element
// template; cells of the other kind than the requested one get the type's
// triangle twin. Nodes of every group but the shells get a boundary record
// (number 0, free translations, no rotations in the plane groups).
//
// Positions are worked out in the mesh coordinate system the caller set up
// and turned into global coordinates only when a node record is made.
//
// Inconsistencies stop the run naming the routine; database failures return
// their status.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// One template of the element tables: the cell kind it serves (0
// quadrilateral, 1 triangle), its cell-node entries (and the reversed ones of
// a left-handed solid) and its counts. A split cell's elements start at entry
// 1 for the first diagonal and at 2 * per_element + 1 for the second.
struct CellTemplate {
    int cell_kind = 0;
    std::vector<int> entries;
    std::vector<int> reversed;  // empty: the same as entries
    int per_element = 0;        // nodes per element and layer
    int elements = 1;           // elements per cell
    int corners = 0;
    int edges = 0;
    int faces = 0;              // face-or-centre nodes
    int cell_nodes = 0;         // cell nodes per layer
    bool split = false;
    int layers = 1;
};
// The templates of element type ITYPE for both cell kinds (a kind the type
// has no own template for is absent; none for a type not made by cells).
std::vector<CellTemplate> cell_templates(int ITYPE);

// --- Production of one item ------------------------------------------------------------------------
// Makes the nodes (and, with MKELEM not 0, the elements of type ITYPE) of
// topology object ITPO in selection ISEL. KIND the requested cell kind (0
// quadrilateral, 1 triangle). NNODES the nodes made (for the solid types the
// length of the node list), NELEM and NTWIN the elements made and the cells
// that got the twin type, IELLST the element list (NONE without elements),
// INDLST the node list. ITRN is accepted and not used.
void MSHPRD(int ITPO, int ITYPE, int ISEL, int MKELEM, int KIND, int& NNODES, int& NELEM, int& NTWIN, int& IELLST,
            int& INDLST, int ITRN, int& ISTAT);
// Sets the group of ITYPE, its codes, node order and nodes per layer for the open object IBUF.
void INPMSH(int IBUF, int ITYPE);
// Sets the current type, its twin, the template and its counts, and the last element number.
void IEPMSH(int ITYPE, int IORIEN, int& ISTAT);
// Stores the element template (30 cell-node indices).
void SEPMSH(std::span<const int> TEMPLATE);
// The orientation (+1 or -1) of the solid elements from one cell.
void SDRMSH(int IBUF, std::span<const int> IVERT, std::span<const int> INODE, int& IORIEN, int& ISTAT);

// --- One cell -------------------------------------------------------------------------------------------
// Makes the cell with corner vertex numbers IVERT and cell nodes INODE: NNEW
// the node records made, IELEMS the cell's elements in template order.
void CELPRD(int IBUF, std::span<const int> IVERT, std::span<const int> INODE, int& NNEW, std::span<int> IELEMS,
            int& ISTAT);
// The position of an edge node between A and B (mesh coordinates): the
// midpoint, or a quarter of the edge from an end that alone is a
// quarter-point node (flag 1).
void MSDNOD(std::span<const float> A, int IFLAGA, std::span<const float> B, int IFLAGB, std::span<float> RESULT);
// The element type and node list stored: type 100 keeps its nodes 1 to 20,
// the present ones of 21 to 26 (each adding its bit 1, 2, ..., 32 to the
// type) and node 27; any other type is stored as it is.
void CPRELB(int ITYPE, int& IFINAL, std::span<int> NODES, std::span<const int> PRESENT, int& NNOD);

// --- Start state ---------------------------------------------------------------------------------------
void reset_node_element_production();

}  // namespace vantel
