// Transition layers of the crack-tip boxes: the twenty-node hexahedra that
// ring the crack-tip elements of each crack-tip box are cut into L layers
// between their outer face (on the box's boundary) and their inner face (on
// the crack-tip elements).
//
// Every hexahedron is seen from its outer face: its 20 nodes in the family's
// numbering with nodes 1 to 8 round the outer face, 9 to 12 half-way in and
// 13 to 20 round the inner face. A node position j of the outer face and the
// same position of the inner face span a radial line; the layers' nodes lie on
// these lines at equal steps. A radial line is layered once and its nodes are
// shared by every hexahedron that holds it (neighbouring hexahedra of a box,
// the same hexahedron of the next station, the boxes on the other side of the
// crack plane ahead of the front). The hexahedron's own node half-way along a
// corner line stays where it is and is the layer node there. New nodes on a
// box face that lies on a surface are moved onto that surface; new nodes on
// the crack faces are linked to their partners across the crack (node item
// 120), and the crack-face elements on layered faces are layered with them.
#pragma once

#include <span>

namespace vantel {

// Cuts the hexahedra of the crack-tip boxes of selection SEL into L layers (L
// of 1 or less: nothing to do). KIND the crack kind (2 through-thickness, any
// other a surface crack); N the box columns across the crack (NCR) of a
// surface crack, or the columns of a through-thickness crack, whose two
// fronts are columns 1 and N, each with NSTAT stations; K the crack-tip
// elements round the front (4, 6 or 8); PROP the crack's own crack surface
// record (NONE: none; else of shape kind 20 or 21); M the box rows over the
// front of a surface crack (NOVER); BND the boundary condition of the new
// nodes; CONTACT the contact word; CSYS the crack coordinate system; PTOL the
// point tolerance; MAT and CMAT the materials of the new elements and of the
// new crack-face elements (NONE: none given). The surfaces of the boxes' faces
// are read from the boxes, so SIDEA1 to SIDEB2 are not used. STATUS 0 or the
// status of a failing switch of the current database.
void CREXTR(int SEL, int L, int KIND, int N, int NSTAT, int K, int PROP, int SIDEA1, int SIDEB1, int SIDEA2,
            int SIDEB2, int M, int BND, int CONTACT, std::span<const float> CSYS, float PTOL, int MAT, int CMAT,
            int& STATUS);

// The place XYZ of node Q (1 to 20) of layer L at face position J (1 to 8)
// of a hexahedron with outer-face coordinates BOTTOM and steps STEP (8 points
// of three reals each): BOTTOM_J + m STEP_J with m = 2L - 2 for Q up to 8,
// 2L - 1 for Q from 9 to 12 and 2L for Q from 13. With CREATE not 0 a node is
// made there (current selection) under the identification IDENT, whose third
// word is raised first and again past every number in use; it gets
// coordinate state 2 and boundary condition BND (none when NONE). NODE the new
// node (NONE when CREATE is 0); STATUS 0 or the status of the node creation.
void EXTNOD(int L, int J, int Q, std::span<int> IDENT, std::span<const float> BOTTOM, std::span<const float> STEP,
            int BND, int CREATE, std::span<float> XYZ, int& NODE, int& STATUS);

}  // namespace vantel
