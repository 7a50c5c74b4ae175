// Body mesh pre-checks: whether a body's surfaces can carry a solid mesh
// between its top (surface 1) and its bottom (surface 2), and what the body
// mesher needs from them: the number of element layers, the side-line table
// (the lines of every side edge from the bottom to the top), the line-to-side
// table (which side surface stands on each bottom line), the top and bottom
// boundary lists aligned to start on the same side edge and run the same way
// round, and the bottom's triangle flag.
//
// Every fault is reported with its message and refuses the body; the tests go
// on so that one run reports all faults of a body. Inconsistent stored data
// stops the run naming the routine; a database failure is returned.
//
// Side-line table: blocks of 51 words, block k from word 51k - 50 (1-based);
// word 1 of a block is minus the number m of its lines, words 2 to m + 1 the
// lines of one side edge (at most 50). Line-to-side table: by position in the
// bottom's boundary line array, the position of the side surface standing on
// that line in the body's surface array.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// The tables the pre-checks hand to the body mesher.
struct BodyTables {
    std::vector<int> side_lines;    // the side-line table (1-based word k at [k - 1])
    std::vector<int> line_to_side;  // by bottom line position (1-based at [k - 1])
    int blocks = 0;
};

// --- The checks --------------------------------------------------------------------------------
// Tests the N surfaces SURFACES of a body of kind KIND (3: the array carries the
// collapsed-side entries after them) for a solid of topology element type
// ITOPO. LAYERS the element layers, ITRI the bottom's triangle flag, TABLES the
// tables, IREFUS 1 when the body must not be meshed; ISTAT a database status.
void TSTBMS(std::span<const int> SURFACES, int KIND, int N, int ITOPO, int& LAYERS, int& ITRI, BodyTables& TABLES,
            int& IREFUS, int& ISTAT);
// The five connection counts of surface ISUR (words 4 to 8): the geometry
// items using it with 3, 4, 6, 8 and 9 nodes per face.
void GSURCN(int ISUR, std::span<int> COUNTS);
// IANSW 1 when block K already runs from the bottom (points BOTPTS) to the top (TOPPTS).
void CHCSMD(std::span<const int> BOTPTS, std::span<const int> TOPPTS, const BodyTables& TABLES, int K, int& IANSW);
// IBLOCK the first block holding a line that ends at IPNT; 0 when none.
void FNDSED(int IPNT, const BodyTables& TABLES, int& IBLOCK);
// Aligns the start indices of the top (ITOP) and bottom (IBOT) boundary lists.
// ISTAT -1 when the existing meshes of both cannot be aligned (reported).
void STBLTB(int KIND, int N, std::span<const int> SURFACES, int ITOP, int IBOT, const BodyTables& TABLES,
            int& ISTAT);
// Compares the top list ITOPL with the bottom list IBOTL; IREFUS 1 on a mismatch (reported).
void CMPTBL(int ITOPL, int IBOTL, int& IREFUS);

// --- Table access -----------------------------------------------------------------------------------
// The lines of block K (the block's first word checked to be negative, else the
// run stops naming ROUTINE).
std::vector<int> side_block_lines(const BodyTables& TABLES, int K, const char* ROUTINE);

}  // namespace vantel
