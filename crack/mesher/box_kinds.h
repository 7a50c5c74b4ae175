// The kinds of chinese boxes of the crack mesh and the joins between them.
//
// Every face of a box is a square lattice of n x n positions (n = 5 for kinds
// 1 to 3, 7 for the others) read row by row; a position holds a local node
// number of the kind or is empty. The element faces of a kind are 3 x 3
// lattices of one brick face each (centre empty). Rotation codes 0 to 3 turn
// a lattice by that many quarter turns; a mirrored code (-4 to -1) turns the
// lattice like its plain code (code + 4) and then transposes it. A join
// between two low faces (1, 3, 4) or two high faces (2, 5, 6) is mirrored.
//
// Faces 2, 4 and 5 of kinds 10 and 11 are plain lists, only read unturned.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// --- Box list ------------------------------------------------------------------------------------
// Appends KEY (four integers) to the box list held in the fixed virtual
// integer arrays of SLOTS and raises NBOX; BOXLIST the arrays themselves.
void CBXARR(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, std::span<const int> KEY);

// --- Joins -----------------------------------------------------------------------------------------
// Joins face FACEF of box BOXF (kind KINDF) to face |FACET| of box BOXT (kind
// KINDT) with rotation code ROT (0 to 3), stored in both boxes; a FACET of 0
// or less marks a join across the crack faces and is stored negative on both
// sides. A code the kinds' join table does not allow stops the run.
void TPSCCB(int BOXF, int KINDF, int FACEF, int ROT, int BOXT, int KINDT, int FACET);
// The same for element faces |EFACEF| and |EFACET|, without a table check;
// the signed element-face numbers are stored unchanged.
void CNCBEF(int BOXF, int KINDF, int EFACEF, int ROT, int BOXT, int KINDT, int EFACET);
// INV 1 when the two box faces are both low or both high faces, else 0.
void GINVCB(int FACEF, int FACET, int& INV);

// --- Node lists --------------------------------------------------------------------------------------
// The local nodes of box face FACE of KIND in lattice order after turning the
// lattice by ROT; COUNT their number (LIST must hold it: at most 29).
void GINSCB(int KIND, int FACE, int ROT, std::span<int> LIST, int& COUNT);
// The same for element face EFACE; COUNT is 8.
void GINECB(int KIND, int EFACE, int ROT, std::span<int> LIST, int& COUNT);

// --- Kind tables ---------------------------------------------------------------------------------------
// The number of element faces and of nodes of KIND; 0 for a kind that does not exist.
int box_element_faces(int KIND);
int box_nodes(int KIND);
// The box face that element face EFACE (1 to c) of KIND lies on; 0 when none.
int box_element_face_side(int KIND, int EFACE);
// The class (1 to 16) of a join of face FACEF of KINDF with face FACET of
// KINDT, the pair ordered by kind and, for equal kinds, by face.
int box_join_class(int KINDF, int FACEF, int KINDT, int FACET);
// True when rotation code ROT (0 to 3) belongs to class CLASS.
bool box_class_allows(int CLASS, int ROT);

// --- Boxes by key --------------------------------------------------------------------------------------
// The box keyed (REGION, PART, I, J) of the current selection; a missing box
// stops the run naming ROUTINE.
int find_box(int REGION, int PART, int I, int J, std::string_view ROUTINE);
// The kind of BOX.
int kind_of_box(int BOX);

}  // namespace vantel
