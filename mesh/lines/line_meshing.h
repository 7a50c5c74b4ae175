// Line meshing: the nodes along a line and the truss and beam elements on it.
//
// CRNLMS makes the nodes of one line for one mesh key. At the end points it
// shares the nodes of the points (made once per key and found again by every
// line that ends there); in between it lays nodes along the line's curve by
// the line's division (uniform, given element weights, geometric ratio
// between neighbours, or a ratio of the last element to the first) or takes
// the points of a node-line. Interface lines (element type 55) carry two
// coincident node rows; a one-row user of a two-row item takes the row the
// connection checks choose. ELMLIN puts the line's own elements on those
// nodes, records them in a mesh-chain record of the line and transfers the
// line's supports, beam axes, hinges, section and material onto them.
//
// Node-pointer records (type 230, 5 words: count, key, next, node array,
// rows) list an item's nodes for one key, row after row: entry
// (r - 1) * n + i is the i-th node of row r. Points chain them from word 16,
// lines from word 30, surfaces from word 23.
//
// Every routine is entered and left with auxiliary 1 current; it makes the
// mesh selection current only around its reads and writes of nodes and
// elements. Nodes get their keys and elements their numbers through
// mesh/mesh_numbering.h.
#pragma once

#include <span>

namespace vantel {

// --- Node-pointer records ------------------------------------------------------------------------
// The record of KEY of a point, line or surface: node array, count and rows;
// NONE, 0 and 1 row (0 rows for a surface) when there is none.
void GPNTNP(int IPNT, int KEY, int& IARR, int& NCOUNT, int& NROWS);
void GLINNP(int ILIN, int KEY, int& IARR, int& NCOUNT, int& NROWS);
void GSURNP(int ISUR, int KEY, int& IARR, int& NCOUNT, int& NROWS);
// Stores the record of KEY: an existing one gets count, array and rows, else
// a new one is appended to the item's chain. STATUS -12 when the model file is full.
void PNOPNT(int IPNT, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS);
void PNOLIN(int ILIN, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS);
void PNOSUR(int ISUR, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS);

// --- Nodes of a line ------------------------------------------------------------------------------
// Makes and records the nodes of line ILIN for KEY (the mesh selection).
// IBND 1: new nodes get a boundary record with CODES (six); existing nodes
// with a boundary record take CODES where theirs are -1. NNEW the nodes made
// (-1 when the line had nodes already). ICOPY 1: every node put into the
// line's array is also written, with its coordinates, at its position in
// NODES, X, Y and Z. ISUR the surface being meshed (NONE from the line
// mesher) decides the row of a two-row line; NROWS the rows wanted; NCOUNT
// the line's node count; ISTRT 1 for a straight line or node-line. MIDKND: 0
// no middle nodes, 1 halfway, 2 the first a quarter of its element from the
// start, 3 the last a quarter from the end. LASTND 1 takes the last of
// several nodes of the start point. STATUS 0, -19 middle nodes that do not
// match the line's users, 1 a node-line that cannot carry middle nodes or a
// division of 0 elements, or the failing database status.
void CRNLMS(int ILIN, int IBND, std::span<const int> CODES, int KEY, int& NNEW, int ICOPY, std::span<int> NODES,
            std::span<float> X, std::span<float> Y, std::span<float> Z, int ISUR, int NROWS, int& NCOUNT,
            int& ISTRT, int MIDKND, int LASTND, int& STATUS);

// --- Elements of a line ---------------------------------------------------------------------------
// Meshes line ILIN for selection KEY with its element type (10, 15, 23 or
// 55; 0 does nothing) and closes with "Mesh on <name> created", " exist" or
// " failed". STATUS is set non-zero when the line was not meshed.
void ELMLIN(int ILIN, int KEY, int& STATUS);
// A new mesh-chain record appended to line ILIN's chain (IREC). STATUS -12
// when the model file is full.
void NEALIN(int ILIN, int& IREC, int& STATUS);
// The same for surface ISUR.
void NEASUR(int ISUR, int& IREC, int& STATUS);
// The same for body IBOD.
void NEABOD(int IBOD, int& IREC, int& STATUS);
// The same for spring/damper/mass ISDM.
void NEASDM(int ISDM, int& IREC, int& STATUS);
// The transfers onto a new line mesh: supports, beam axes, hinges, section
// and material.
void XFRLIN(int ILIN);

}  // namespace vantel
