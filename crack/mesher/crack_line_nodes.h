// The crack lines and crack sides as the crack mesher sees them: where the
// element corners of an opening or front line lie on its curve, which crack
// surface lies on which side of the crack plane, and which way the opening
// runs along the block.
//
// The corner parameters of a crack line are a virtual real array of n + 1
// values (n the line's number of elements) in auxiliary 1, from the line's
// start parameter to its end parameter. The mesher keeps these arrays in its
// working data for one crack mesh run, never in the line record (whose word
// for them is the line's load chain), and frees them at the end of the run.
#pragma once

#include <span>

namespace vantel {

// --- Crack lines ------------------------------------------------------------------------------
// Lays the corner nodes of crack line LN on its curve and keeps their
// parameters for the run: DKIND 1 uniform, 2 geometric, 3 arithmetic, 4
// logarithmic with the element-length ratio RATIO; on a line with fixed end
// elements (curve kind 10, or an opening line of any other kind) the tip
// size TIPSZ and the transition size TRSZ at each end. STATUS the database status.
void CNPRCR(int LN, int DKIND, float RATIO, float TIPSZ, float TRSZ, int& STATUS);
// N = the number of elements of line LN.
void GLNNEL(int LN, int& N);
// ARR = the corner-parameter array of line LN in this run, NONE when it has none.
void GLNPAR(int LN, int& ARR);

// The part a crack line plays in a run: the rule of a line whose curve is
// neither of kind 10 nor 11 follows from it.
enum class CrackLineRole { opening, front };
// Notes the part that line LN plays in the current run.
void crack_line_role(int LN, CrackLineRole ROLE);
// Deletes the corner-parameter arrays of the run and forgets its lines
// (auxiliary 1 is made current).
void free_crack_lines();

// --- Crack sides ------------------------------------------------------------------------------
// Assigns the crack's four surfaces SURF (first top, first bottom, second
// top, second bottom; the third must be given) to the two sides of the crack
// plane from PA and PB, the global positions of the nodes (1,1,3) and
// (5,1,3). LINES is not used.
void GSIDSR(std::span<const float> PA, std::span<const float> PB, std::span<const int> SURF,
            std::span<const int> LINES, int& SIDEA1, int& SIDEB1, int& SIDEA2, int& SIDEB2);
// DIR 1 when opening line LN runs from the global position PA of node
// (3,1,3) towards PB of node (3,2 N2 + 1,3), else 2 (auxiliary 1 current).
void OPNDIR(std::span<const float> PA, std::span<const float> PB, int LN, int& DIR);

}  // namespace vantel
