// The refinement region of a crack mesh in a block one brick thick: a ring of
// boxes round the crack region, along the four side faces of the block, that
// refines the single brick layer at the block boundary inwards to the crack
// region's element rows through the wall, and along the crack to its columns.
//
// Ring positions 1 to 2 N2 + 4 follow the brick faces round the block:
// 1 to N2 + 2 on the side of SIDEB1/SIDEB2, the rest on the side of
// SIDEA1/SIDEA2. Layer p of the ring holds HCOUNT(p) boxes per position,
// box 1 on the wall's second surface. A box is keyed (1, p, position, j).
//
// A layer pattern holds up to three entries of three integers each: the box
// kind (1 one element to one, 2 one to two, 4 one to three), the orientation
// face (the face towards the previous ring position) and, in the along-crack
// layer, the last column of the entry. Entry L is at PATTERN(3L - 2 .. 3L);
// unused entries have kind 0.
#pragma once

#include <span>
#include <vector>

namespace vantel {

inline constexpr int kPatternEntries = 3;
inline constexpr int kPatternLength = 3 * kPatternEntries;

// Builds every layer of the refinement region: the through-wall layers for
// T = NOVER + NUNDER + 2 element rows and, when NCR > N2, the along-crack
// layer. HCOUNT(1) holds on entry the driver's count (NFRONT of a
// through-thickness crack, TTFLAG 1, from which NOVER and NUNDER are
// recomputed) and on return the boxes per position of each layer; PATTERN the
// pattern of the last layer; ARR988 the running sums of the element rows of
// the last through-wall layer's boxes; NREFL the number of layers. STATUS 0
// or the database status.
void CTOPRF(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int N2, int NCR, int TTFLAG, int SEL,
            std::span<int> HCOUNT, int& NOVER, int& NUNDER, std::span<int> PATTERN, std::span<int> ARR988, int& NREFL,
            int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1, int& STATUS);

// Builds layer LAYER with COUNT boxes per position: a through-wall layer with
// PATTERN when NCR equals N2, else the along-crack layer; PREV the pattern of
// the layer before (read from layer 2 on).
void RFRBOX(std::span<int> BOXLIST, std::span<const int> SLOTS, int& NBOX, int N2, int NCR, int COUNT, int LAYER,
            std::span<const int> PATTERN, std::span<const int> PREV, int SIDEA2, int SIDEB2, int SIDEA1, int SIDEB1,
            int& STATUS);

// The pattern of the along-crack layer (NCR > N2): N2 ring positions along
// each side whose element counts along the crack add up to NCR, a middle
// band of kind 2 between kinds 1 (or 4), all turned with face 4 backwards.
void along_crack_pattern(int N2, int NCR, std::span<int> PATTERN);
// Element rows (or columns) that a ring box of KIND 1, 2 or 4 makes across its
// face 6: 1, 2 or 3.
int ring_count_across(int KIND);

// Where the LEVELS boundaries between the refinement ring's layers sit, as
// fractions of the way from the crack plane (0) out to the block boundary
// (1), outermost first. RING is the half-width of the ring of crack-tip
// elements, ROOM the shortest way from the crack plane out to the block
// boundary. The even split 1 - j / (LEVELS + 1) where the room is small;
// where the room is many rings wide, geometric steps from the block
// boundary down towards a few ring widths, so that the boxes of the crack
// region round the ring do not widen from the ring to a large fraction of
// the block in one element. Never nearer the block boundary than the even
// split.
std::vector<float> level_fractions(int LEVELS, float RING, float ROOM);

// Puts the kept side-face nodes of the block (found by their node index) into
// the outer faces of the layer-1 boxes of selection SEL.
void RFBNOD(int N2, int N3, int SEL, int& STATUS);

// Meshes every refinement box, layer by layer, position by position, box by
// box; BND the boundary condition of the new nodes, MAT the elements' material.
void CMSHRF(int N2, int NREFL, std::span<const int> HCOUNT, int SEL, int BND, int MAT, int& STATUS);

}  // namespace vantel
