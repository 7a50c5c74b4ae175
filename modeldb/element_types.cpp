// The element-type definitions: the constant tables of every element type and
// their read routines.
//
// The node lists are written below as texts ("7-8-1-9" a list, "; " or ", "
// between lists, stencil entries as node[/side]:q1,q2[,q3,q4] (kind)) and
// taken apart once, on the first query, into the run-wide table. Nothing
// changes them afterwards.
#include "modeldb/element_types.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modeldb/model_database_internal.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

// The variable family: types 100 to 163 share row 71, written below under type 100.
constexpr int kVariableFirst = 100;
// The offset TYPE - 100 is a six-bit mask of the face nodes an element has: 100 has none of them
// and 163 (offset 63, all bits set) has all six.
constexpr int kVariableLast = 163;
// Fixed types are stored at their own number, up to 70, so the shared row takes the next index. It
// also sets the size of the row array, and 71 itself is no valid type number.
constexpr int kVariableRow = 71;
constexpr int kVariableRowType = kVariableFirst;
constexpr int kFullNodes = 27;  // the full numbering: face node of side k = 20 + k, centre 27

// --- The tables as written -----------------------------------------------------------

// One row per type: name, dimension, nodes, non-corner nodes, sides, lines, family.
struct RowText {
    int type;
    std::string_view name;
    int dim;
    int nnod;
    // A hyphen here means an inclusive range, unlike in the node lists below, where it only
    // separates nodes: "6-9" marks nodes 6, 7, 8 and 9.
    std::string_view noncorner;  // "a-b" ranges and single nodes, comma-separated
    // For shells this count is larger than the number of stored lists: type 24 says 3 sides, yet
    // build_tables gives it one list that serves each of them.
    int nsides;
    int nlines;
    int family;
};

// The order of rows does not matter, because build_tables stores each one under its type number. A
// number left out, such as 4 or 7, keeps an empty row and is answered as an unknown type.
constexpr RowText kRows[] = {
    {2, "BEPS", 1, 2, "", 0, 0, 0},
    {3, "CSTA", 2, 3, "", 1, 3, 1},
    {5, "RPBQ", 2, 4, "", 0, 0, 0},
    {6, "ILST", 2, 6, "4-6", 1, 3, 1},
    {8, "IQQE", 2, 8, "5-8", 1, 6, 1},
    {9, "LQUA", 2, 4, "", 1, 4, 1},
    {10, "TESS", 1, 2, "", 0, 1, 8},
    {11, "GMAS", 0, 1, "", 0, 0, 10},
    {12, "GLMA", 1, 2, "", 0, 0, 10},
    {13, "GLDA", 1, 2, "", 0, 0, 12},
    {15, "BEAS", 1, 2, "", 0, 1, 9},
    {16, "AXIS", 1, 2, "", 0, 1, 0},
    {17, "AXDA", 1, 2, "", 0, 1, 0},
    {18, "GSPR", 0, 1, "", 0, 0, 11},
    {19, "GDAM", 0, 1, "", 0, 0, 12},
    {20, "IHEX", 3, 20, "2, 4, 6, 8-12, 14, 16, 18, 20", 6, 24, 5},
    {21, "LHEX", 3, 8, "", 6, 12, 5},
    {22, "  22", 3, 0, "", 0, 0, 0},
    {23, "SECB", 1, 3, "2", 0, 1, 9},
    {24, "FQUS", 2, 4, "", 3, 4, 2},
    {25, "FTRS", 2, 3, "", 3, 3, 2},
    {26, "SCTS", 2, 6, "4-6", 3, 3, 2},
    {27, "MCTS", 2, 6, "4-6", 3, 3, 3},
    {28, "SCQS", 2, 8, "2, 4, 6, 8", 3, 6, 2},
    {29, "MCQS", 2, 8, "2, 4, 6, 8", 3, 6, 3},
    {30, "IPRI", 3, 15, "2, 4, 6-9, 11, 13, 15", 5, 15, 5},
    {31, "ITET", 3, 10, "2, 4, 6-9", 4, 6, 5},
    {32, "TPRI", 3, 6, "", 5, 9, 5},
    {33, "TETR", 3, 4, "", 4, 6, 5},
    {34, "LCTS", 2, 6, "4-6", 3, 3, 13},
    {35, "LCQS", 2, 8, "2, 4, 6, 8", 3, 6, 13},
    {36, "TRS1", 3, 18, "2, 3, 5, 7, 8, 10, 11, 13, 14, 16, 18", 6, 24, 4},
    {37, "TRS2", 3, 15, "2, 3, 5, 6, 8, 10, 12, 13, 15", 6, 24, 4},
    {38, "TRS3", 3, 12, "2-4, 6, 8, 11, 12", 6, 24, 4},
    {40, "GLSH", 1, 2, "", 0, 0, 11},
    {41, "AXCS", 2, 3, "", 0, 0, 7},
    {42, "AXLQ", 2, 4, "", 0, 0, 7},
    {43, "AXLS", 2, 6, "4-6", 0, 0, 7},
    {44, "AXQQ", 2, 8, "5-8", 0, 0, 7},
    {45, "PILS", 1, 1, "", 0, 0, 0},
    {46, "PCAB", 1, 2, "", 0, 0, 0},
    {47, "PSPR", 1, 1, "", 0, 0, 0},
    {51, "CTPL", 1, 2, "", 0, 0, 0},
    {52, "CTLL", 1, 4, "", 0, 0, 0},
    {55, "CTAQ", 1, 6, "", 0, 0, 6},
    {56, "CTLQ", 2, 8, "", 2, 0, 6},
    {57, "CTCQ", 2, 16, "5-8, 13-16", 2, 0, 6},
    {58, "CTMQ", 2, 18, "5-8, 13-18", 2, 0, 6},
    {59, "FTAS", 2, 3, "", 3, 3, 2},
    {60, "FQAS", 2, 4, "", 3, 4, 2},
    {61, "HCQS", 2, 9, "2, 4, 6, 8, 9", 3, 6, 2},
    {70, "MATR", -1, -1, "", 0, 0, 14},
    // Row 71, the variable family 100 to 163, in the full numbering (27 nodes).
    {kVariableRowType, "GHEX", 3, 27, "2, 4, 6, 8-12, 14, 16, 18, 20-27", 6, 24, 5},
};

// Node lists of several types: the types ("3, 25, 59") and their lists.
struct TableText {
    std::string_view types;
    // The separator depends on the table: build_tables splits side, face and stencil texts at
    // semicolons but line texts at commas, so an entry cannot move between tables unchanged.
    std::string_view lists;
};

// Shell types are left out because build_tables makes their list from the node count. Types 36 to
// 38 repeat a node where an edge has shrunk to a point, so each side still has eight entries:
// 4-10-15-14-9-9-9-3 has node 9 three times.
constexpr TableText kSideText[] = {
    {"3",
     "1-2-3"},
    {"6",
     "1-2-3-4-5-6"},
    {"8",
     "1-2-3-4-5-6-7-8"},
    {"9",
     "1-2-3-4"},
    {"20",
     "7-8-1-9-13-20-19-12; 5-11-17-16-15-10-3-4; 1-2-3-10-15-14-13-9; 7-12-19-18-17-11-5-6; 7-6-5-4-3-2-1-8; 19-20-13-14-15-16-17-18"},
    {"21",
     "5-6-7-8; 1-2-6-5; 2-3-7-6; 3-4-8-7; 4-1-5-8; 1-4-3-2"},
    {"30",
     "3-4-5-9-14-13-12-8; 5-6-1-7-10-15-14-9; 1-2-3-8-12-11-10-7; 1-2-3-4-5-6; 14-13-12-11-10-15"},
    {"31",
     "3-4-5-9-10-8; 5-6-1-7-10-9; 1-2-3-8-10-7; 1-6-5-4-3-2"},
    {"32",
     "2-3-6-5; 3-1-4-6; 1-2-5-4; 1-2-3; 6-5-4"},
    {"33",
     "3-2-4; 1-3-4; 2-1-4; 1-2-3"},
    {"36",
     "6-7-1-8-12-18-17-11; 4-10-15-14-9-9-9-3; 1-2-9-9-9-13-12-8; 6-11-17-16-15-10-4-5; 6-5-4-3-9-2-1-7; 17-18-12-13-9-14-15-16"},
    {"37",
     "4-5-1-6-11-15-14-10; 9-9-9-8-7-7-7-8; 1-2-7-7-7-12-11-6; 4-10-14-13-9-9-9-3; 4-3-9-8-7-2-1-5; 14-15-11-12-7-8-9-13"},
    {"38",
     "9-3-1-4-10-12-9-9; 7-7-7-6-5-5-5-6; 1-2-5-5-5-11-10-4; 9-9-9-8-7-7-7-8; 9-8-7-6-5-2-1-3; 9-12-10-11-5-6-7-8"},
    {"56",
     "1-2-3-4; 5-6-7-8"},
    {"57",
     "1-2-3-4-5-6-7-8; 9-10-11-12-13-14-15-16"},
    {"58",
     "1-2-3-4-5-6-7-8-9; 10-11-12-13-14-15-16-17-18"},
};

constexpr TableText kRealFaceText[] = {
    {"31",
     "3-4-5-9-10-8; 5-6-1-7-10-9; 1-2-3-8-10-7; 1-6-5-4-3-2"},
    {"36",
     "1-8-12-18-17-11-6-7; 4-10-15-14-9-3; 1-2-9-13-12-8; 4-5-6-11-17-16-15-10; 1-7-6-5-4-3-9-2; 9-14-15-16-17-18-12-13"},
    {"37",
     "1-6-11-15-14-10-4-5; 11-12-7-8-9-13-14-15; 1-2-7-12-11-6; 4-10-14-13-9-3; 4-3-9-8-7-2-1-5"},
    {"38",
     "1-4-10-12-9-3; 5-2-1-3-9-8-7-6; 1-2-5-11-10-4; 10-11-5-6-7-8-9-12"},
};

constexpr TableText kLineText[] = {
    {"3, 25, 59",
     "2-3, 1-3, 1-2"},
    {"6, 26, 27, 34",
     "2-5-3, 1-6-3, 1-4-2"},
    {"8",
     "2-6-3, 5-7, 1-8-4, 1-5-2, 8-6, 4-7-3"},
    {"9, 24, 60",
     "1-2, 2-3, 3-4, 4-1"},
    {"10, 15, 16, 17",
     "1-2"},
    {"23",
     "1-2-3"},
    {"28, 29, 35",
     "3-4-5, 2-6, 1-8-7, 7-6-5, 8-4, 1-2-3"},
    {"61",
     "3-4-5, 2-9-6, 1-8-7, 7-6-5, 8-9-4, 1-2-3"},
    {"20",
     "1-2-3, 3-4-5, 5-6-7, 7-8-1, 1-9-13, 3-10-15, 5-11-17, 7-12-19, 13-14-15, 15-16-17, 17-18-19, 19-20-13, 8-4, 6-2, 9-10, 2-14, 10-11, 4-16, 11-12, 6-18, 12-9, 8-20, 20-16, 14-18"},
    {"21",
     "1-2, 2-3, 3-4, 4-1, 1-5, 2-6, 3-7, 4-8, 5-6, 6-7, 7-8, 8-5"},
    {"30",
     "1-2-3, 3-4-5, 5-6-1, 1-7-10, 3-8-12, 5-9-14, 10-11-12, 12-13-14, 14-15-10, 7-8, 2-11, 8-9, 4-13, 9-7, 6-15"},
    {"31",
     "1-2-3, 3-4-5, 5-6-1, 1-7-10, 3-8-10, 4-9-10"},
    {"32",
     "1-2, 2-3, 3-1, 1-4, 2-5, 3-6, 4-5, 5-6, 6-4"},
    {"33",
     "1-2, 2-3, 3-1, 1-4, 2-4, 3-4"},
    {"36",
     "1-2-9, 9-3-4, 4-5-6, 6-7-1, 1-8-12, 9-9-9, 4-10-15, 6-11-17, 12-13-9, 9-14-15, 15-16-17, 17-18-12, 7-3, 5-2, 8-9, 2-13, 9-7, 3-14, 10-11, 5-16, 11-8, 7-18, 18-14, 13-16"},
    {"37",
     "1-2-7, 7-8-9, 9-3-4, 4-5-1, 1-6-11, 7-7-7, 9-9-9, 4-10-14, 11-12-7, 7-8-9, 9-13-14, 14-15-11, 5-8, 3-2, 6-7, 2-12, 7-9, 8-8, 9-10, 3-13, 10-6, 5-15, 15-8, 12-13"},
    {"38",
     "1-2-5, 5-6-7, 7-8-9, 9-3-1, 1-4-10, 5-5-5, 7-7-7, 9-9-9, 10-11-5, 5-6-7, 7-8-9, 9-12-10, 3-6, 8-2, 4-5, 2-11, 5-7, 6-6, 7-9, 8-8, 9-4, 3-12, 12-6, 11-8"},
};

// A corner of a solid has an entry for each side it lies on, while an entry without a side serves
// all sides. Kinds 1 and 2 list two neighbours, the higher kinds four. Under type 100 the
// neighbours are all nodes 1 to 20, whose numbers are the same in every variable type; DTDNDL
// relies on this when it returns them unconverted.
constexpr TableText kStencilText[] = {
    {"3, 25, 41",
     "1:2,3 (1); 2:3,1 (1); 3:1,2 (1)"},
    {"6, 26, 27, 34, 43",
     "1:4,2,6,3 (3); 2:5,3,4,1 (3); 3:6,1,5,2 (3); 4:1,2 (2); 5:2,3 (2); 6:3,1 (2)"},
    {"8, 44",
     "1:5,2,8,4 (3); 2:6,3,5,1 (3); 3:7,4,6,2 (3); 4:8,1,7,3 (3); 5:1,2 (2); 6:2,3 (2); 7:3,4 (2); 8:4,1 (2)"},
    {"9, 24, 42",
     "1:2,4 (1); 2:3,1 (1); 3:4,2 (1); 4:1,3 (1)"},
    {"20",
     "1/1:9,13,8,7 (3); 1/3:2,3,9,13 (3); 1/5:8,7,2,3 (3); 2:1,3 (2); 3/2:4,5,10,15 (3); 3/3:10,15,2,1 (3); 3/5:2,1,4,5 (3); 4:3,5 (2); 5/2:11,17,4,3 (3); 5/5:4,3,6,7 (3); 5/4:6,7,11,17 (3); 6:5,7 (2); 7/1:8,1,12,19 (3); 7/4:12,19,6,5 (3); 7/5:6,5,8,1 (3); 8:1,7 (2); 9:1,13 (2); 10:3,15 (2); 11:5,17 (2); 12:7,19 (2); 13/1:20,19,9,1 (3); 13/3:9,1,14,15 (3); 13/6:14,15,20,19 (3); 14:13,15 (2); 15/2:10,3,16,17 (3); 15/6:16,17,14,13 (3); 15/3:14,13,10,3 (3); 16:15,17 (2); 17/2:16,15,11,5 (3); 17/4:11,5,18,19 (3); 17/6:18,19,16,15 (3); 18:17,19 (2); 19/1:12,7,20,13 (3); 19/6:20,13,18,17 (3); 19/4:18,17,12,7 (3); 20:13,19 (2)"},
    {"21",
     "1/6:4,2 (1); 1/5:5,4 (1); 1/2:2,5 (1); 2/2:6,1 (1); 2/3:3,6 (1); 2/6:1,3 (1); 3/3:7,2 (1); 3/4:4,7 (1); 3/6:2,4 (1); 4/4:8,3 (1); 4/5:1,8 (1); 4/6:3,1 (1); 5/1:6,8 (1); 5/5:8,1 (1); 5/2:1,6 (1); 6/1:7,5 (1); 6/2:5,2 (1); 6/3:2,7 (1); 7/1:8,6 (1); 7/3:6,3 (1); 7/4:3,8 (1); 8/1:5,7 (1); 8/4:7,4 (1); 8/5:4,5 (1)"},
    {"28, 29, 35",
     "1:2,3,8,7 (3); 2:1,3 (2); 3:4,5,2,1 (3); 4:3,5 (2); 5:6,7,4,3 (3); 6:5,7 (2); 7:8,1,6,5 (3); 8:1,7 (2)"},
    {"30",
     "1/3:2,3,7,10 (3); 1/4:6,5,2,3 (3); 1/2:7,10,6,5 (3); 2:1,3 (2); 3/1:4,5,8,12 (3); 3/3:8,12,2,1 (3); 3/4:2,1,4,5 (3); 4:3,5 (2); 5/2:6,1,9,14 (3); 5/1:9,14,4,3 (3); 5/4:4,3,6,1 (3); 6:5,1 (2); 7:1,10 (2); 8:3,12 (2); 9:5,14 (2); 10/3:7,1,11,12 (3); 10/5:11,12,15,14 (3); 10/2:15,14,7,1 (3); 11:10,12 (2); 12/1:8,3,13,14 (3); 12/5:13,14,11,10 (3); 12/3:11,10,8,3 (3); 13:12,14 (2); 14/2:9,5,15,10 (3); 14/5:15,10,13,12 (3); 14/1:13,12,9,5 (3); 15:14,10 (2)"},
    {"31",
     "1/3:2,3,7,10 (3); 1/4:6,5,2,3 (3); 1/2:7,10,6,5 (3); 2:1,3 (2); 3/1:4,5,8,10 (3); 3/3:8,10,2,1 (3); 3/4:2,1,4,5 (3); 4:3,5 (2); 5/2:6,1,9,10 (3); 5/1:9,10,4,3 (3); 5/4:4,3,6,1 (3); 6:5,1 (2); 7:1,10 (2); 8:3,10 (2); 9:5,10 (2); 10/3:7,1,8,3 (3); 10/1:8,3,9,5 (3); 10/2:9,5,7,1 (3)"},
    {"32",
     "1/3:2,4 (1); 1/2:4,3 (1); 1/4:3,2 (1); 2/1:3,5 (1); 2/3:5,1 (1); 2/4:1,3 (1); 3/2:1,6 (1); 3/1:6,2 (1); 3/4:2,1 (1); 4/3:1,5 (1); 4/5:5,6 (1); 4/2:6,1 (1); 5/1:2,6 (1); 5/5:6,4 (1); 5/3:4,2 (1); 6/2:3,4 (1); 6/5:4,5 (1); 6/1:5,3 (1)"},
    {"33",
     "1/3:4,2 (1); 1/2:3,4 (1); 1/4:2,3 (1); 2/1:4,3 (1); 2/3:1,4 (1); 2/4:3,1 (1); 3/2:4,1 (1); 3/1:2,4 (1); 3/4:1,2 (1); 4/3:2,1 (1); 4/1:3,2 (1); 4/2:1,3 (1)"},
    {"36",
     "1/1:8,12,7,6 (3); 1/3:8,9,12,1 (5); 1/5:7,6,8,9 (6); 2:1,9 (2); 3:9,4 (2); 4/2:10,15,10,9 (6); 4/4:5,6,10,15 (3); 4/5:10,9,5,6 (5); 5:4,6 (2); 6/1:7,1,11,17 (3); 6/4:11,17,5,4 (3); 6/5:5,4,7,1 (3); 7:6,1 (2); 8:1,12 (2); 9/2:9,10,3,14 (4); 9/3:2,13,9,8 (4); 9/5:9,8,9,10 (4); 9/6:9,10,9,8 (4); 10:4,15 (2); 11:6,17 (2); 12/1:18,17,8,1 (3); 12/3:8,1,8,9 (6); 12/6:8,9,18,17 (5); 13:12,9 (2); 14:9,15 (2); 15/2:10,9,10,4 (5); 15/4:10,4,16,17 (3); 15/6:16,17,10,9 (6); 16:15,17 (2); 17/1:11,6,18,12 (3); 17/4:16,15,11,6 (3); 17/6:18,12,16,15 (3); 18:17,12 (2)"},
    {"37",
     "1/1:6,11,5,4 (3); 1/3:6,7,6,11 (5); 1/5:5,4,6,7 (6); 2:1,7 (2); 3:9,4 (2); 4/1:5,1,10,14 (3); 4/4:10,14,10,9 (6); 4/5:10,9,5,1 (5); 5:4,1 (2); 6:1,11 (2); 7/2:7,9,2,12 (4); 7/3:7,6,12,2 (4); 7/5:7,6,7,9 (4); 7/6:7,9,7,6 (4); 8:7,9 (2); 9/2:9,7,13,3 (4); 9/4:9,10,3,13 (4); 9/5:9,7,9,10 (4); 9/6:9,10,9,7 (4); 10:4,14 (2); 11/1:15,14,6,1 (3); 11/3:6,1,6,7 (6); 11/6:6,7,15,14 (5); 12:11,7 (2); 13:9,14 (2); 14/1:10,4,15,11 (3); 14/4:10,9,10,4 (5); 14/6:15,11,10,9 (6); 15:14,11 (2)"},
    {"38",
     "1/1:4,10,4,9 (6); 1/3:4,5,4,10 (5); 1/5:4,9,4,5 (4); 2:1,5 (2); 3:9,1 (2); 4:1,10 (2); 5/2:6,7,2,11 (6); 5/3:5,4,11,2 (4); 5/5:5,4,6,7 (5); 5/6:6,7,5,4 (6); 6:5,7 (2); 7/2:6,5,10,1 (6); 7/4:8,9,1,10 (6); 7/5:6,5,8,9 (3); 7/6:8,9,6,5 (3); 8:7,9 (2); 9/1:9,4,3,12 (4); 9/4:8,7,12,3 (6); 9/5:8,7,9,4 (6); 9/6:9,4,8,7 (5); 10/1:4,9,4,1 (5); 10/3:4,1,4,5 (6); 10/6:4,5,4,9 (4); 11:10,5 (2); 12:10,9 (2)"},
    {"56",
     "1/1:4,2 (1); 2/1:1,3 (1); 3/1:2,4 (1); 4/1:3,1 (1); 5/2:6,8 (1); 6/2:5,7 (1); 7/2:8,6 (1); 8/2:7,5 (1)"},
    {"57",
     "1/1:8,7,2,3 (3); 2/1:1,3 (2); 3/1:2,1,4,5 (3); 4/1:3,5 (2); 5/1:4,3,6,7 (3); 6/1:5,7 (2); 7/1:6,5,8,1 (3); 8/1:7,1 (2); 9/2:16,15,10,11 (3); 10/2:9,11 (2); 11/2:10,9,12,13 (3); 12/2:11,13 (2); 13/2:12,11,14,15 (3); 14/2:13,15 (2); 15/2:14,13,16,9 (3); 16/2:15,9 (2)"},
    {"58",
     "1/1:8,7,2,3 (3); 2/1:1,3 (2); 3/1:2,1,4,5 (3); 4/1:3,5 (2); 5/1:4,3,6,7 (3); 6/1:5,7 (2); 7/1:6,5,8,1 (3); 8/1:7,1 (2); 9/1:2,6,8,4 (4); 10/2:17,16,11,12 (3); 11/2:10,12 (2); 12/2:11,10,13,14 (3); 13/2:12,14 (2); 14/2:13,12,15,16 (3); 15/2:14,16 (2); 16/2:15,14,17,10 (3); 17/2:16,10 (2); 18/2:11,15,13,17 (4)"},
    {"100",
     "1/1:9,13,8,7 (3); 1/3:2,3,9,13 (3); 1/5:8,7,2,3 (3); 2:1,3 (2); 3/2:4,5,10,15 (3); 3/3:10,15,2,1 (3); 3/5:2,1,4,5 (3); 4:3,5 (2); 5/2:11,17,4,3 (3); 5/5:4,3,6,7 (3); 5/4:6,7,11,17 (3); 6:5,7 (2); 7/1:8,1,12,19 (3); 7/4:12,19,6,5 (3); 7/5:6,5,8,1 (3); 8:1,7 (2); 9:1,13 (2); 10:3,15 (2); 11:5,17 (2); 12:7,19 (2); 13/1:20,19,9,1 (3); 13/3:9,1,14,15 (3); 13/6:14,15,20,19 (3); 14:13,15 (2); 15/2:10,3,16,17 (3); 15/6:16,17,14,13 (3); 15/3:14,13,10,3 (3); 16:15,17 (2); 17/2:16,15,11,5 (3); 17/4:11,5,18,19 (3); 17/6:18,19,16,15 (3); 18:17,19 (2); 19/1:12,7,20,13 (3); 19/6:20,13,18,17 (3); 19/4:18,17,12,7 (3); 20:13,19 (2); 21/1:8,20,9,12 (4); 22/2:4,16,11,10 (4); 23/3:2,14,10,9 (4); 24/4:6,18,12,11 (4); 25/5:8,4,6,2 (4); 26/6:20,16,14,18 (4)"},
};


// The lines of the variable family beyond the first 12 of type 20; a line
// through an absent face node keeps only its two end nodes.
constexpr std::string_view kVariableExtraLines =
    "8-25-4, 6-25-2, 9-23-10, 2-23-14, 10-22-11, 4-22-16, 11-24-12, 6-24-18, 12-21-9, 8-21-20, "
    "20-26-16, 14-26-18";

// --- The table as read ---------------------------------------------------------------

using NodeList = std::vector<int>;

// One entry of kStencilText after parsing. For the variable family the node is a full number, so a
// query must convert its own node number before comparing.
struct Stencil {
    int node = 0;
    int side = 0;  // 0: any side
    // Entries with two neighbours leave the last two places 0, and DTDNDL passes those zeros on to
    // the caller.
    std::array<int, 4> q{};
    int kind = 0;
};

// Everything known about one type. The counts come from kRows and the lists from the other texts,
// so the two must be kept in step when a type is changed. In the variable row all node numbers are
// full numbers, from 1 to 27.
struct TypeRow {
    // Tells a listed type from a gap in the numbering; row_of returns nullptr for a gap, and the
    // queries turn that into their unknown-type answer.
    bool exists = false;
    std::string name;
    int dim = 0;
    int nnod = 0;
    int nsides = 0;
    int nlines = 0;
    int family = 0;
    bool shell = false;            // every side is the whole element
    std::vector<int> kinds;        // kind of local node k at k - 1
    std::vector<NodeList> sides;   // for a shell the one shared list
    std::vector<NodeList> lines;
    std::vector<NodeList> faces;   // real faces of a solid
    std::vector<Stencil> stencils;
};

// Indexed directly by type number, with no offset; element 0 is never filled. Types 100 to 163 all
// read the last element.
struct Tables {
    std::array<TypeRow, kVariableRow + 1> rows;  // rows 1 to 71
};

// Takes one number off the front of TEXT and leaves the rest, so callers can parse step by step.
// Blanks and commas are skipped first because from_chars accepts no leading space. If no digits
// follow, the result is 0 and nothing more is consumed.
int read_int(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ',')) text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return ec == std::errc() ? value : 0;
}

// "7-8-1-9" -> 7, 8, 1, 9.
NodeList parse_list(std::string_view text) {
    // Each pass must consume a number for the loop to end, so the text may hold only numbers with
    // hyphens, blanks or commas between them.
    NodeList list;
    while (true) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        if (text.empty()) break;
        list.push_back(read_int(text));
        // The hyphen has to go before the next read, since from_chars would take it as a minus
        // sign and turn "7-8" into 7 and -8.
        if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    }
    return list;
}

// Lists separated by SEPARATOR.
std::vector<NodeList> parse_lists(std::string_view text, char separator) {
    // Empty text gives no lists at all, and nothing is added after a trailing separator. Type rows
    // with an empty non-corner text therefore mark no nodes.
    std::vector<NodeList> lists;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        // Without a further separator AT is npos, and substr then takes the whole remainder as the
        // last list.
        lists.push_back(parse_list(text.substr(0, at)));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return lists;
}

// "3, 25, 59" -> the rows of those types (100 stands for the variable row).
std::vector<int> parse_rows(std::string_view text) {
    std::vector<int> rows;
    while (!text.empty()) {
        const int type = read_int(text);
        rows.push_back(type == kVariableRowType ? kVariableRow : type);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return rows;
}

// "2, 4, 6-9" -> a node-kind vector of NNOD entries with 1 at those nodes.
std::vector<int> parse_kinds(std::string_view text, int nnod) {
    // Type 70 is written with -1 nodes; without the clamp the cast to an unsigned size would ask
    // for an enormous vector.
    std::vector<int> kinds(static_cast<std::size_t>(std::max(nnod, 0)), 0);
    for (const NodeList& range : parse_lists(text, ',')) {
        if (range.empty()) continue;
        // parse_list has turned "6-9" into the two entries 6 and 9, so the loop fills in 7 and 8;
        // a single node is both front and back. The at() call throws if a text names a node beyond
        // NNOD, instead of writing past the vector.
        for (int k = range.front(); k <= range.back(); ++k) kinds.at(static_cast<std::size_t>(k - 1)) = 1;
    }
    return kinds;
}

// "1/3:2,3,7,10 (3); 2:1,3 (2)" -> the entries in table order.
std::vector<Stencil> parse_stencils(std::string_view text) {
    std::vector<Stencil> entries;
    while (!text.empty()) {
        const std::size_t at = text.find(';');
        std::string_view entry = text.substr(0, at);
        Stencil s;
        // For "1/3:2,3,7,10 (3)" this reads node 1 and stops at the slash, after which side 3 is
        // read. For "2:1,3 (2)" it stops at the colon and the side stays 0.
        s.node = read_int(entry);
        if (!entry.empty() && entry.front() == '/') {
            entry.remove_prefix(1);
            s.side = read_int(entry);
        }
        entry.remove_prefix(1);  // ':'
        const std::size_t open = entry.find('(');
        NodeList q;
        // Splitting at commas yields lists of one node each, which are joined again here:
        // "2,3,7,10" becomes four lists and then one list of four nodes.
        for (const NodeList& one : parse_lists(entry.substr(0, open), ',')) q.insert(q.end(), one.begin(), one.end());
        for (std::size_t i = 0; i < q.size() && i < s.q.size(); ++i) s.q[i] = q[i];
        std::string_view kind = entry.substr(open + 1);
        s.kind = read_int(kind);
        entries.push_back(s);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return entries;
}

// The order of the steps matters. The rows come first, then the parsed texts, and only then the
// variable family, which copies the sides and lines of type 20. Faces come last because most are
// copied from finished sides.
Tables build_tables() {
    Tables t;
    for (const RowText& r : kRows) {
        const int index = r.type == kVariableRowType ? kVariableRow : r.type;
        TypeRow& row = t.rows[static_cast<std::size_t>(index)];
        row.exists = true;
        row.name = std::string(r.name);
        row.dim = r.dim;
        row.nnod = r.nnod;
        row.nsides = r.nsides;
        row.nlines = r.nlines;
        row.family = r.family;
        row.kinds = parse_kinds(r.noncorner, r.nnod);
        // Types 24 to 29, 34, 35 and 59 to 61. Marking a type as a shell makes side_list ignore
        // the side number, so a type with different lists per side must not be added here.
        row.shell = (index >= 24 && index <= 29) || index == 34 || index == 35 || (index >= 59 && index <= 61);
        if (row.shell) {
            NodeList whole;
            for (int k = 1; k <= r.nnod; ++k) whole.push_back(k);
            row.sides.push_back(whole);
        }
    }
    // Assignment replaces whatever list is there, so an entry for a shell type in kSideText would
    // displace the shared list made above.
    for (const TableText& s : kSideText)
        for (int index : parse_rows(s.types)) t.rows[static_cast<std::size_t>(index)].sides = parse_lists(s.lists, ';');
    for (const TableText& s : kLineText)
        for (int index : parse_rows(s.types)) t.rows[static_cast<std::size_t>(index)].lines = parse_lists(s.lists, ',');
    for (const TableText& s : kStencilText)
        for (int index : parse_rows(s.types)) t.rows[static_cast<std::size_t>(index)].stencils = parse_stencils(s.lists);

    // The variable family: the sides of type 20 each followed by its face
    // node, the first 12 lines of type 20 and the lines through face nodes.
    TypeRow& variable = t.rows[kVariableRow];
    // Taking a reference is fine because the rows lie in a fixed array that never reallocates, and
    // the code below writes to row 71 while reading row 20.
    const TypeRow& hex20 = t.rows[20];
    for (std::size_t k = 0; k < hex20.sides.size(); ++k) {
        NodeList side = hex20.sides[k];
        // Side k + 1 gets face node 21 + k, so the first side ends in node 21 and the sixth in 26.
        // Every variable type stores all six; hand_out drops those a given type does not have.
        side.push_back(20 + static_cast<int>(k) + 1);
        variable.sides.push_back(side);
    }
    // The first 12 lines of type 20 are its three-node edges. Its other 12 join midside nodes
    // directly and are replaced by lines passing through the face nodes, which brings the total
    // back to the 24 given in kRows.
    variable.lines.assign(hex20.lines.begin(), hex20.lines.begin() + 12);
    for (const NodeList& line : parse_lists(kVariableExtraLines, ',')) variable.lines.push_back(line);

    // Real faces: the sides themselves where no node repeats, else the table.
    for (int index : {20, 21, 30, 32, 33}) t.rows[static_cast<std::size_t>(index)].faces = t.rows[static_cast<std::size_t>(index)].sides;
    // Copied from type 20 and not from the sides just built, so ELBNSD returns eight nodes for a
    // face of a variable type, while DTDSND adds the face node when it is present.
    variable.faces = hex20.sides;
    for (const TableText& s : kRealFaceText)
        for (int index : parse_rows(s.types)) t.rows[static_cast<std::size_t>(index)].faces = parse_lists(s.lists, ';');
    return t;
}

// A function-local static is built on the first call, and the language guarantees that this
// happens once even with several threads. Later calls read a constant table, so the row pointers
// given out stay valid.
const Tables& tables() {
    static const Tables t = build_tables();
    return t;
}

// --- Row lookup and the variable family's numbering --------------------------------------

// The row of TYPE, or nullptr for an unknown type.
const TypeRow* row_of(int TYPE) {
    // Rejects zero, negative numbers, the gaps below 70, 71 to 99 and everything above 163.
    // Callers have to test for nullptr before using the row.
    if (TYPE <= 0) return nullptr;
    if (TYPE <= 70) {
        const TypeRow& row = tables().rows[static_cast<std::size_t>(TYPE)];
        return row.exists ? &row : nullptr;
    }
    if (TYPE >= kVariableFirst && TYPE <= kVariableLast) return &tables().rows[kVariableRow];
    return nullptr;
}

bool variable(int TYPE) { return TYPE >= kVariableFirst && TYPE <= kVariableLast; }

// Own number of full node F (1..27) of variable type TYPE, 0 when absent.
int own_number(int TYPE, int F) {
    // Nodes 1 to 20 exist in every variable type and keep their number. Only the face nodes and
    // the centre are renumbered, closing the gaps left by absent faces.
    if (F <= 20) return F;
    // Bit k - 1 stands for face node 20 + k. Type 105 has offset 5, bits 0 and 2, and so face
    // nodes 21 and 23: full 21 stays 21, 22 gives 0, 23 becomes 22 and the centre 27 becomes 23.
    const unsigned mask = static_cast<unsigned>(TYPE - kVariableFirst);
    int own = 20;
    for (int k = 1; k <= 6; ++k) {
        const bool present = (mask >> (k - 1)) & 1U;
        if (present) ++own;
        if (F == 20 + k) return present ? own : 0;
    }
    // The centre node is present in every variable type and always comes last, right after the
    // face nodes counted in the loop.
    return F == kFullNodes ? own + 1 : 0;
}

// Full number of own node N of variable type TYPE, 0 outside the element.
int full_number(int TYPE, int N) {
    // Finds the inverse by trying all full numbers, so own_number remains the single place that
    // defines the numbering. In type 105 own node 22 leads back to 23, while 24 matches nothing
    // and gives 0.
    for (int f = 1; f <= kFullNodes; ++f)
        if (own_number(TYPE, f) == N) return f;
    return 0;
}

int node_count(const TypeRow& row, int TYPE) {
    // 20 edge and corner nodes, the centre, and one node per set bit: 21 for type 100, 23 for type
    // 105 and 27 for type 163. The 27 stored in the shared row is right for the last of these
    // only.
    if (variable(TYPE)) return 21 + std::popcount(static_cast<unsigned>(TYPE - kVariableFirst));
    return row.nnod;
}

// Copies LIST (converted for the variable family) into NODES; NN the whole count.
void hand_out(int TYPE, const NodeList& list, int& NN, std::span<int> NODES) {
    NN = 0;
    for (int node : list) {
        const int own = variable(TYPE) ? own_number(TYPE, node) : node;
        // Only a face node missing from a variable type gives 0 here. The first side of type 100
        // is stored with nine nodes and comes out with eight, because node 21 is absent.
        if (own == 0) continue;
        // A span that is too short gets the leading nodes while NN still counts them all, so a
        // caller can compare NN with its size. An empty span makes this a pure count, as DTDEDG
        // and DTDLSD use it.
        if (static_cast<std::size_t>(NN) < NODES.size()) NODES[static_cast<std::size_t>(NN)] = own;
        ++NN;
    }
}

// The list of side ISIDE (shells: the shared one), with the status of the lookup.
const NodeList* side_list(const TypeRow& row, int ISIDE, int& STATUS) {
    // Status -2 means the type has no side lists at all, -3 that it has some but not this one.
    // Either way the result is nullptr, and callers must skip hand_out.
    if (row.sides.empty()) {
        STATUS = -2;
        return nullptr;
    }
    // The side number is not checked for a shell: whatever ISIDE is, the one stored list is the
    // answer.
    if (row.shell) {
        STATUS = 0;
        return &row.sides.front();
    }
    if (ISIDE < 1 || ISIDE > static_cast<int>(row.sides.size())) {
        STATUS = -3;
        return nullptr;
    }
    STATUS = 0;
    return &row.sides[static_cast<std::size_t>(ISIDE - 1)];
}

const NodeList* line_list(const TypeRow& row, int ILINE, int& STATUS) {
    // Uses the same status values as side_list, but shells get no special treatment: their lines
    // are stored one by one and ILINE is always checked.
    if (row.lines.empty()) {
        STATUS = -2;
        return nullptr;
    }
    if (ILINE < 1 || ILINE > static_cast<int>(row.lines.size())) {
        STATUS = -3;
        return nullptr;
    }
    STATUS = 0;
    return &row.lines[static_cast<std::size_t>(ILINE - 1)];
}

}  // namespace

// --- Identification --------------------------------------------------------------------

void DTDIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"DATDEF", "ORBIK data definitions", "5.5-03", " ", " ", "10-FEB-2004"});
}

// --- Rows and classification -------------------------------------------------------------

void DTDROW(int TYPE, int& ROW, int& STATUS) {
    // ROW is left as it was for an unknown type, so callers have to look at STATUS first.
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    ROW = variable(TYPE) ? kVariableRow : TYPE;
    STATUS = 0;
}

void DTDCHK(int TYPE, int& STATUS) { STATUS = row_of(TYPE) == nullptr ? -1 : 0; }

// There is no status, and ROWTYPE stays untouched for 71 to 99 and above 163. A caller should
// preset it, as ELBNSD does.
void DTDTYP(int TYPE, int& ROWTYPE) {
    if (TYPE <= 70) ROWTYPE = TYPE;
    else if (variable(TYPE)) ROWTYPE = kVariableFirst;
}

void DTDDIM(int TYPE, int& DIM, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    // A dimension of 0 does not mean failure: types 11, 18 and 19 have it as their real value, and
    // type 70 has -1. Only STATUS tells an unknown type apart.
    DIM = row == nullptr ? 0 : row->dim;
    STATUS = row == nullptr ? -1 : 0;
}

void DTDNNO(int TYPE, int& NNOD, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    NNOD = row == nullptr ? 0 : node_count(*row, TYPE);
    STATUS = row == nullptr ? -1 : 0;
}

// RESULT doubles as the status: 0 or 1 is the kind of the node, -1 an unknown type and -2 a node
// number outside the element.
void DTDNKD(int TYPE, int INODE, int& RESULT) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        RESULT = -1;
        return;
    }
    // Must come before the lookup, which subtracts 1 and indexes without a check. The limit is the
    // count of the actual variable type, not the 27 of the shared row; for type 70 the count is
    // -1, so every node is refused.
    if (INODE < 1 || INODE > node_count(*row, TYPE)) {
        MSGPUT("ILLEGAL NODE NUMBER $$$$$$ ");
        MSGINT(INODE);
        MSGUSE(0);
        RESULT = -2;
        return;
    }
    // The kinds of the variable row are stored by full number. Without the conversion own node 22
    // of type 105 would be looked up as face node 22, which that type does not have.
    const int node = variable(TYPE) ? full_number(TYPE, INODE) : INODE;
    RESULT = row->kinds[static_cast<std::size_t>(node - 1)];
}

void DTDNSF(int TYPE, int& CODE, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    CODE = row == nullptr ? 0 : row->family;
    STATUS = row == nullptr ? -1 : 0;
}

void DTDNAM(int TYPE, std::string& NAME, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    set_text(NAME, row == nullptr ? "NONE" : row->name);
    STATUS = row == nullptr ? -1 : 0;
}

float DTDONE() { return 1.0f; }

// --- Sides and faces -------------------------------------------------------------------------

void DTDNSD(int TYPE, int& NSIDE, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        NSIDE = 0;
        STATUS = -1;
        return;
    }
    NSIDE = row->nsides;
    // Status -2 marks a known type without sides, as opposed to -1 for an unknown type; NSIDE is 0
    // in both cases.
    STATUS = NSIDE == 0 ? -2 : 0;
}

void DTDSND(int TYPE, int ISIDE, int& NN, std::span<int> NODES, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    // When the lookup fails, NN and NODES keep their old contents and only STATUS is set. Repeated
    // nodes of types 36 to 38 are passed on and counted, so NN can exceed the number of distinct
    // nodes.
    const NodeList* list = side_list(*row, ISIDE, STATUS);
    if (list != nullptr) hand_out(TYPE, *list, NN, NODES);
}

void DTDEDG(int TYPE, int ISIDE, int& NN, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    const NodeList* list = side_list(*row, ISIDE, STATUS);
    if (list != nullptr) hand_out(TYPE, *list, NN, std::span<int>());
}

// Counts the real faces, which can be fewer than the sides: types 37 and 38 have 6 sides but 5 and
// 4 faces. An unknown type gives 0 without a status.
void DTDNFC(int TYPE, int& NFACE) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr || row->dim < 2) {
        NFACE = 0;
    } else if (row->dim == 2) {
        // Types 56 to 58 store two separate node lists, one per side; other two-dimensional types
        // count as a single face.
        NFACE = (TYPE >= 56 && TYPE <= 58) ? 2 : 1;
    } else if (TYPE == 36) {
        NFACE = 6;
    } else if (TYPE == 37) {
        NFACE = 5;
    } else if (TYPE == 38) {
        NFACE = 4;
    } else {
        NFACE = row->nsides;
    }
}

void ELBNSD(int TYPE, int ISIDE, int& NN, std::span<int> NODES, int& STATUS) {
    int rowtype = TYPE;
    DTDTYP(TYPE, rowtype);
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    STATUS = 0;
    // Type 70 has dimension -1 and node count -1, so it would fall into the next branch and return
    // NN = -1; it is answered with no nodes instead.
    if (rowtype == 70) {
        NN = 0;
        return;
    }
    // Points and bars come this way as well as shells, and ISIDE plays no part for any of them.
    if (row->dim <= 2) {
        // The one face of a shell is its node list in order.
        const int count = node_count(*row, TYPE);
        for (int k = 1; k <= count; ++k) {
            if (static_cast<std::size_t>(k - 1) < NODES.size()) NODES[static_cast<std::size_t>(k - 1)] = k;
        }
        NN = count;
        return;
    }
    int nface = 0;
    DTDNFC(TYPE, nface);
    if (ISIDE < 1 || ISIDE > nface) {
        STATUS = -3;
        return;
    }
    // The face counts are written into DTDNFC while the lists come from the texts. This check
    // catches a mismatch between the two before the list is indexed below.
    if (row->faces.size() < static_cast<std::size_t>(nface)) {
        MSGPUT("DATDEF INCONSISTENT - ELEMENT TYPE $$$$$$");
        MSGINT(TYPE);
        SYSERR("ELBNSD");
    }
    hand_out(TYPE, row->faces[static_cast<std::size_t>(ISIDE - 1)], NN, NODES);
}

void ELBNEX(int TYPE, int SIDECODE, int& N, std::span<int> SIDES, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    N = 0;
    // Counts every side but stores only those that fit, so N may be larger than the span, as with
    // NN in hand_out.
    auto put = [&](int side) {
        if (static_cast<std::size_t>(N) < SIDES.size()) SIDES[static_cast<std::size_t>(N)] = side;
        ++N;
    };
    if (row->dim <= 2) {
        put(SIDECODE);
        STATUS = 0;
        return;
    }
    // One decimal digit per side, side 1 the leftmost of NSIDE digits.
    const int nside = row->nsides;
    // Becomes 10 to the power of the side count, which refuses codes with too many digits: 10000
    // for the four sides of type 33. With no sides, as in type 22, it stays 1 and every positive
    // code is refused.
    int limit = 1;
    for (int k = 0; k < nside; ++k) limit *= 10;
    if (SIDECODE <= 0 || SIDECODE > 111111 || SIDECODE >= limit) {
        STATUS = -2;
        return;
    }
    // Six places are enough because no solid in kRows has more than six sides.
    int digits[6] = {};
    int code = SIDECODE;
    // Digits come off from the right, so the last side is filled first and missing leading digits
    // read as 0. For a type with four sides, code 10 gives 0, 0, 1, 0 and therefore side 3.
    for (int k = nside; k >= 1; --k) {
        digits[k - 1] = code % 10;
        code /= 10;
    }
    // All digits are checked before any side is stored, so a refused code leaves N at 0 and SIDES
    // unchanged.
    for (int k = 0; k < nside; ++k) {
        if (digits[k] > 1) {
            STATUS = -2;
            return;
        }
    }
    for (int k = 1; k <= nside; ++k) {
        if (digits[k - 1] == 0) continue;
        // Several sides only cause a message; they are all still returned with status 0. Code 1100
        // for four sides gives sides 1 and 2.
        if (N > 0) {
            MSGPUT("ELBNEX MORE THAN ONE SIDE SPECIFIED");
            MSGUSE(3);
        }
        put(k);
    }
    STATUS = 0;
}

// --- Drawing lines ------------------------------------------------------------------------------

void DTDNCR(int TYPE, int& NLINE, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        NLINE = 0;
        STATUS = -1;
        return;
    }
    NLINE = row->nlines;
    STATUS = NLINE == 0 ? -2 : 0;
}

void DTDSDN(int TYPE, int ILINE, int& NN, std::span<int> NODES, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    const NodeList* list = line_list(*row, ILINE, STATUS);
    if (list != nullptr) hand_out(TYPE, *list, NN, NODES);
}

void DTDLSD(int TYPE, int ILINE, int& NN, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    const NodeList* list = line_list(*row, ILINE, STATUS);
    if (list != nullptr) hand_out(TYPE, *list, NN, std::span<int>());
}

// --- Node stencils -----------------------------------------------------------------------------

void DTDNDL(int TYPE, int ISIDE, int INODE, std::span<int> NODES, int& KIND, int& STATUS) {
    const TypeRow* row = row_of(TYPE);
    if (row == nullptr) {
        STATUS = -1;
        return;
    }
    // Stands unless an entry matches below. It covers points and bars, nodes without a stencil
    // such as the centre of the variable family, and corners asked for with a side they do not lie
    // on; NODES and KIND are then unchanged.
    STATUS = 1;
    if (row->dim < 2) return;
    const int node = variable(TYPE) ? full_number(TYPE, INODE) : INODE;
    for (const Stencil& s : row->stencils) {
        // The first matching entry wins. A corner such as node 1 of type 20 matches only with side
        // 1, 3 or 5, while midside node 2 matches whatever ISIDE is.
        if (s.node != node || (s.side != 0 && s.side != ISIDE)) continue;
        for (std::size_t i = 0; i < s.q.size() && i < NODES.size(); ++i) NODES[i] = s.q[i];
        KIND = s.kind;
        STATUS = 0;
        return;
    }
}

// Converts a list of full numbers to the type's own numbers in place; NN is the length on entry
// and the number kept on return. For other types nothing changes. In type 105 the list 21, 22, 23,
// 27 becomes 21, 22, 23 with NN = 3.
void DTDVNM(int TYPE, int& NN, std::span<int> NODES) {
    if (!variable(TYPE)) return;
    const int n = std::min(NN, static_cast<int>(NODES.size()));
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const int node = NODES[static_cast<std::size_t>(i)];
        // The lower bound is needed because own_number returns any number up to 20 unchanged,
        // including negative ones.
        const int own = node >= 1 && node <= kFullNodes ? own_number(TYPE, node) : 0;
        // KEPT never runs ahead of I, so the write cannot overwrite an entry that has not been
        // read yet.
        if (own != 0) NODES[static_cast<std::size_t>(kept++)] = own;
    }
    NN = kept;
}

}  // namespace vantel
