// The element-type definitions (the data-definitions library "DATDEF"):
// constant tables that describe every finite-element type a model can hold.
//
// Types 1 to 70 each have their own row (when they exist at all); types 100 to
// 163 are one family of 20-node solids with optional face nodes and a centre
// node, sharing one row whose node lists are kept in the full numbering and
// converted to the element's own numbering on the way out. The read routines
// answer with a status: 0 success, -1 unknown type, -2 no such feature (no
// sides, no lines, bad node number), -3 an index beyond the type's sides or
// lines. Node arrays are filled from their first element; a caller's array
// shorter than the list receives only what fits, the count tells the whole.
#pragma once

#include <span>
#include <string>

namespace vantel {

struct ElementTypeAnswers;

// --- Identification -------------------------------------------------------------
// "DATDEF", "ORBIK data definitions", "5.5-03", blank, blank, "10-FEB-2004".
void DTDIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Rows and classification ------------------------------------------------------
// ROW = the table row of TYPE (TYPE itself up to 70, 71 for 100 to 163); STATUS 0 or -1.
void DTDROW(int TYPE, int& ROW, int& STATUS);
// Only the row lookup: STATUS 0 or -1.
void DTDCHK(int TYPE, int& STATUS);
// ROWTYPE = TYPE for TYPE <= 70, 100 for 100 to 163; untouched for any other type.
void DTDTYP(int TYPE, int& ROWTYPE);
// Dimension class: 0 point, 1 line, 2 surface, 3 solid, -1 variable; 0 and -1 when unknown.
void DTDDIM(int TYPE, int& DIM, int& STATUS);
// Number of nodes (21 + the bits set in TYPE - 100 for the variable family); 0 when unknown.
void DTDNNO(int TYPE, int& NNOD, int& STATUS);
// RESULT = 0 for a corner node, 1 for any other; -2 (after a message) for a
// node number outside 1..NNOD; -1 for an unknown type.
void DTDNKD(int TYPE, int INODE, int& RESULT);
// Family code 0 to 14; 0 and -1 when unknown.
void DTDNSF(int TYPE, int& CODE, int& STATUS);
// NAME (its size set by the caller) = the four-character name, "NONE" when unknown.
void DTDNAM(int TYPE, std::string& NAME, int& STATUS);
// The real constant 1.0.
float DTDONE();

// --- Sides and faces ----------------------------------------------------------------
// Number of sides; 0 and -2 when the type has none.
void DTDNSD(int TYPE, int& NSIDE, int& STATUS);
// NODES = the node list of side ISIDE (for shells the whole element, ISIDE not looked at).
void DTDSND(int TYPE, int ISIDE, int& NN, std::span<int> NODES, int& STATUS);
// NN = the number of nodes of side ISIDE.
void DTDEDG(int TYPE, int ISIDE, int& NN, int& STATUS);
// NFACE = the number of real faces (a solid's faces without repeated nodes); 0 when unknown.
void DTDNFC(int TYPE, int& NFACE);
// NODES = real face ISIDE of a solid; for dimension 2 or less the whole element.
void ELBNSD(int TYPE, int ISIDE, int& NN, std::span<int> NODES, int& STATUS);
// SIDES(1..N) = the sides named by SIDECODE: the side itself for dimension 2 or
// less; for a solid one decimal digit per side from the left, 1 meaning the
// side (a message of severity 3 for each side beyond the first). -2 for a code
// that names no side or is not such a number.
void ELBNEX(int TYPE, int SIDECODE, int& N, std::span<int> SIDES, int& STATUS);

// --- Drawing lines --------------------------------------------------------------------
// Number of drawing lines; 0 and -2 when the type has none.
void DTDNCR(int TYPE, int& NLINE, int& STATUS);
// NODES = the node list of line ILINE.
void DTDSDN(int TYPE, int ILINE, int& NN, std::span<int> NODES, int& STATUS);
// NN = the number of nodes of line ILINE.
void DTDLSD(int TYPE, int ILINE, int& NN, int& STATUS);

// --- Node stencils (tangent constructions of the element geometry routines) ----------
// NODES(1..4) = q1..q4 and KIND (1 to 6) of the first stencil entry of local
// node INODE whose side is ISIDE or any side; STATUS 1 when there is none (and
// for types of dimension below 2, where nothing is returned), -1 for an unknown type.
void DTDNDL(int TYPE, int ISIDE, int INODE, std::span<int> NODES, int& KIND, int& STATUS);
// Converts NODES(1..NN) from the full numbering of the variable family (face
// node of side k = 20 + k, centre 27) to the element's own numbering, dropping
// absent nodes; NN becomes the new count. Identity for types up to 70.
void DTDVNM(int TYPE, int& NN, std::span<int> NODES);

// --- Element geometry with these definitions ------------------------------------------
// The table of the read routines above, for the mathematical library's element geometry.
const ElementTypeAnswers& element_type_answers();
// Unit normals at the nodes of a surface element or of face ISIDE of a solid, times SCALE.
void ELSNRM(int ITYPE, int ISIDE, std::span<const float> X, std::span<const float> SCALE,
            std::span<float> XN);
// Corner angles in degrees, face by face.
void ELANGL(int ITYPE, std::span<const float> X, std::span<float> ANG, int& NANG);

}  // namespace vantel
