// The uncracked block of a crack superelement: the check that it is a regular
// block of twenty-node bricks (2 across the crack plane, N2 along the crack,
// N3 through the wall), the walk that gives every node of the block its index
// triple (x, y, z) and its coordinate state and takes the bricks and inner
// nodes away, and the removal of the triples when the crack mesh is done.
//
// A brick is handled as a lattice of 3 x 3 x 3 positions (a, b, c), each 0 to
// 2, at position a + 3b + 9c; the seven positions with a 1 in two or three
// coordinates stay NONE. Faces: 1 c = 0, 2 b = 2, 3 a = 0, 4 b = 0, 5 a = 2,
// 6 c = 2. Directions: 1 a (across the crack plane), 2 b, 3 c.
// Index triples live in the node external-number tree with a first word of at
// least 1; tag 3 of a node is its coordinate state (2 fixed, 0 none yet).
#pragma once

#include <array>
#include <span>

namespace vantel {

using BrickLattice = std::array<int, 27>;

// --- Block check ----------------------------------------------------------------------------
// Proves that selection SEL holds a regular 2 x N2 x N3 block of twenty-node
// bricks (N2 >= N3): BLKOK 1 with the counts and the corner bricks (4 when N3
// is 1, else 8; the rest NONE), or BLKOK 0 with the refusal issued (-1002 to
// -1008, severity 2). STATUS the database status.
void CHKCSE(int SEL, std::span<int> CORNER, int& N1, int& N2, int& N3, int& BLKOK, int& STATUS);

// --- Node indexing ----------------------------------------------------------------------------
// Walks the block from its first brick (GBRECF) layer by layer, row by row,
// giving every node its triple and coordinate state (2 on the four side faces
// x = 1, 5, y = 1, 2 N2 + 1, else 0); then deletes every brick and every
// node of state 0. SURF2, SURF1 the crack's bottom and top surface records,
// CSYS the superelement's coordinate system (twelve reals).
void CAVLCR(int SEL, int SURF2, int SURF1, std::span<const float> CSYS, std::span<const int> CORNER, int N1,
            int N2, int N3, int& STATUS);
// The first brick of the walk and its lattice, turned so that position 0 is
// the block corner on the bottom surface's side, direction 1 crosses the crack
// plane and direction 3 runs from the bottom surface towards the top one.
// No corner brick like that: the block is refused with a message (its counts
// fitted a block of 2 x N2 x N3 bricks, its shape does not) and STATUS is -1.
// Nothing is changed.
void GBRECF(int SEL, int SURF2, int SURF1, std::span<const float> CSYS, std::span<const int> CORNER, int& BRICK,
            BrickLattice& LATTICE, int& STATUS);
// NEXT = the neighbour of BRICK across its high face in direction DIR (1 to 3),
// NONE when there is none; LATTICE (in: BRICK's) becomes the neighbour's,
// turned like BRICK's.
void GBRECN(int BRICK, int DIR, BrickLattice& LATTICE, int& NEXT);
// Files the triple (X0 + a, Y0 + b, Z0 + c) of every node of LATTICE outside
// the NFACES faces FACES and sets its coordinate state.
void PNTREL(const BrickLattice& LATTICE, int X0, int Y0, int Z0, std::span<const int> FACES, int NFACES, int N1,
            int N2, int N3, int& STATUS);
// Removes every index triple (external-number entry with a first word not 0) of SEL.
void DAVLCR(int SEL, int& STATUS);

// --- Lattice helpers -----------------------------------------------------------------------------
// The lattice of a twenty-node brick from its node list in element order.
void ELMLAT(std::span<const int> NODES, BrickLattice& LATTICE);
// The element other than ELEM that holds both NODEA and NODEB, NONE if none.
void NBRELM(int ELEM, int NODEA, int NODEB, int& NEXT);
// The turn (one of the 24 rotations of the lattice) that brings face IFACE to
// face JFACE with position IPOS at position 0; ROT -1 when there is none.
void FACROT(int IFACE, int JFACE, int IPOS, int& ROT);
// Turns LATTICE by ROT (from FACROT).
void RTNDCR(BrickLattice& LATTICE, int ROT);
// SIGN 1, 0 or -1: the sign of ((P1 - P0) x (P2 - P0)) . (P3 - P0).
void SGNTRP(std::span<const float> P0, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> P3, int& SIGN);

}  // namespace vantel
