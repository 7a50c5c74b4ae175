// The crack-tip region of a crack mesh: the tube of crack-tip boxes along the
// crack front and the crack-face boxes behind it, whose two halves meet only
// across the crack faces, so that the crack opens between them.
//
// A box of the region is keyed (3, part, column i, row j). Part 1 (and the
// odd parts of a crack-tip position) lies on the side of SIDEA1/SIDEA2, part
// 2 (the even parts) on the side of SIDEB1/SIDEB2. NTIP, the crack-tip
// elements round the front, chooses the crack-tip boxes: 4 boxes of kind 2,
// or 2 boxes of kind 10 (NTIP 6) or of kind 11 (NTIP 8).
//
// A surface crack: columns 1 to NCR, rows 1 to NOVER + 2 at the heights of
// crack-region rows NUNDER + 1 to NUNDER + NOVER + 2. The front runs down
// column 1 from row NOVER + 2 to row 2, along row 1 from column 2 to NCR - 1
// and up column NCR again; the crack-face boxes fill columns 2 to NCR - 1 of
// rows 2 to NOVER + 2; the corners (1, 1) and (NCR, 1) hold no box.
//
// A through-thickness crack: columns 1 to E, rows 1 to NFRONT through the
// wall; the two fronts are columns 1 and E, the crack-face boxes fill the
// columns between, and the region is joined to the refinement ring directly.
#pragma once

#include <span>

namespace vantel {

// --- Surface crack ----------------------------------------------------------------------------------
// Creates the crack-face and crack-tip boxes, appends them to the box list
// (the virtual integer arrays BOXLIST fixed in SLOTS, count NBOX) and joins
// them to each other and to the crack region's boxes. NLAYER, SIDEA2 and
// SIDEB2 are not used. STATUS 0 or the status of a failed box creation.
void CTPBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NOVER, int NUNDER,
            int NTIP, int NLAYER, int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS);
// Meshes the region column by column, row by row, parts in order, and closes
// the crack faces of each position (CONTACT the contact word, CMAT the
// contact material); BND the boundary condition of the new nodes, MAT the
// elements' material.
void CMSHCT(int NCR, int NOVER, int NTIP, int TIPTYPE, int CONTACT, int SEL, int BND, int MAT, int CMAT,
            int& STATUS);

// --- Through-thickness crack (NTIP 6 or 8) ---------------------------------------------------------
// Creates and joins the crack-face boxes and the two stacks of crack-tip boxes.
void TTPBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int NCR, int NFRONT, int NTIP,
            int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS);
// Joins the region's outer faces to layer NREFL of the refinement ring of a
// block of N2 bricks along the crack; PATTERN that layer's pattern.
void CNRFTT(int N2, int NREFL, std::span<const int> PATTERN, int NCR, int NFRONT, int NTIP);
// Meshes the E columns and NFRONT rows and closes the crack faces.
void CMSHTT(int E, int NFRONT, int TIPTYPE, int CONTACT, int SEL, int BND, int MAT, int CMAT, int& STATUS);

}  // namespace vantel
