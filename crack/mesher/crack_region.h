// The crack region of a surface crack: a grid of boxes round the crack-tip
// region, NCR columns along the crack and T = NUNDER + NOVER + 2 rows through
// the wall (row 1 on the wall's second surface, row T on the first, the one
// the crack opens on), in two halves on the two sides of the crack plane.
//
// A box is keyed (2, part, column, row). Part 1 is the box on the side of
// SIDEA1/SIDEA2 (A), part 2 the one on the side of SIDEB1/SIDEB2 (B). In the
// middle columns (3 to NCR - 2) of the rows over the crack front each side
// holds P boxes stacked from the outside towards the crack plane (P = 2 for 6
// crack-tip elements, else 3): A boxes 1 to P, B boxes 2P down to P + 1.
//
// Row classes: 1 the rows under the front (r <= NUNDER), 2 the row below the
// crack-tip boxes, 3 the row beside them, 4 the rows over the front. Column
// classes: 1 the first column, 2 the second, 3 the middle ones, 4 the last
// but one, 5 the last.
#pragma once

#include <span>

namespace vantel {

// Creates the boxes of the crack region, joins them to each other and puts
// the faces on the wall's surfaces; appends them to the box list (BOXLIST,
// fixed in SLOTS, NBOX boxes). STATUS 0 or the status of a failing NEWCBX.
void CRGBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NTIP, int NUNDER,
            int NOVER, int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS);

// Joins the outer faces of the crack region to the inner faces of ring layer
// NREFL of the refinement region, whose pattern is PATTERN (a block one brick
// thick): through the wall when NCR equals N2, else to the along-crack layer.
void CNRFCR(int N2, int NREFL, std::span<const int> PATTERN, int NCR, int NUNDER, int NOVER, int NTIP);

// Puts the kept nodes of a block more than one brick thick into the outer
// faces of the crack region of selection SEL (NCR = N2 columns, one box per
// brick). STATUS 0 or the status of a failing selection switch.
void CRGNOD(int SEL, int NCR, int NUNDER, int NOVER, int NTIP, int& STATUS);

// The local node of the box of PART (1 A, 2 B), column class CCLASS and row
// class RCLASS at lattice position POS (three values 1 to 3) of the brick the
// box replaces; 0 when the box has no node there.
void CRLNOD(int PART, int CCLASS, int RCLASS, std::span<const int> POS, int NTIP, int& LOCAL);

// Meshes every crack-region box: row by row, part 1 then part 2, column by
// column, then the inner boxes (parts 3 to 2 KTIP) of the rows over the
// front. T the rows, BND the boundary condition of the new nodes, MAT the
// elements' material. STATUS 0 or the database status.
void CMSHCR(int NCR, int T, int NOVER, int KTIP, int SEL, int BND, int MAT, int& STATUS);

}  // namespace vantel
