// Set expansion of geometry: putting the parts of a geometry item into an
// open set, level by level, and the item stack the expansion and the COPY
// command collect items on.
//
// Levels: 1 the geometric items an item is built from (a body's surfaces, a
// surface's boundary lines, a line's end and defining points); 2 nodes and
// elements; 3 nodes; 4 elements; 5 (surfaces) nodes, elements and the solid
// elements of bodies bounded by the surface that touch its nodes; 6 nothing;
// 7 (surfaces) elements and those solid elements. Other levels add nothing.
// Geometry items go into the set with the qualifiers 0 and 0, nodes (type
// 10) and elements (type 20) with 1 and 0 (selection 1, the model's mesh).
// The routines are called with auxiliary 1 current and leave it current.
//
// The item stack keeps its top entry in memory and deeper entries in three
// virtual arrays of the model database (item, record type, level), made on
// the first push that needs them and kept until ESTFRE. A push that cannot
// get its arrays or write its entry goes to the database's page check under
// "ESTADD", which stops the run for every failure but a full directory.
#pragma once

namespace vantel {

// --- Item stack -----------------------------------------------------------------------------
// IOPER non-zero pushes (ITYPE, IPTR, LEVEL); 0 pops the top entry into them
// (an empty stack leaves them as they are).
void ESTADD(int IOPER, int& ITYPE, int& IPTR, int& LEVEL);
// COPY's copy stack (items expanded and waiting to be copied, LEVEL their
// position among their parent's sub-items) and result stack (copies made,
// IFLAG 1 for an existing item standing for the copy): IOPER as for ESTADD.
void CPYSTK(int IOPER, int& ITYPE, int& IPTR, int& LEVEL);
void CPRSTK(int IOPER, int& ITYPE, int& IPTR, int& IFLAG);
// The number of entries on stack STACK: 0 the expansion stack, 1 the copy
// stack, 2 the result stack.
int item_stack_depth(int STACK);
// Pops every entry of the three stacks and frees their arrays (ESTFRE).
void empty_item_stacks();
// Frees the virtual arrays of the expansion stack and of COPY's two stacks;
// their counts stay.
void ESTFRE();
// Brings the stacks back to their start state (no entries, no arrays), for a
// new model database; the arrays of the old one are not touched.
void reset_item_stacks();

// --- Expansion into the open set ISET -------------------------------------------------------
void ESTBOD(int ISET, int IP, int LEVEL);
void ESTSUR(int ISET, int IP, int LEVEL);
void ESTLIN(int ISET, int IP, int LEVEL);
void ESTPNT(int ISET, int IP, int LEVEL);
void ESTELM(int ISET, int IP, int LEVEL);

}  // namespace vantel
