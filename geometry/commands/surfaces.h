// Surfaces of the geometric model: the surface record (type 140, 38 words)
// bounded by a closed chain of lines, with the mesh-corner flags of its
// vertices, an optional shape it lies on, an element type, a thickness and
// the counters of its users that need elements of 3, 4, 6, 8 or 9 nodes.
//
// Every boundary line has the surface in its referrer sequence, and so has
// the shape it lies on. The element type of a surface puts its node-per-side
// demand on each boundary line (PNNLIN) and its node-per-element demand on
// the surface itself (PNNSUR).
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- The record -------------------------------------------------------------------------------------
// A new surface record: creator word IW1, name record INAME, the boundary
// arrays of lines IPLINS, vertices IPNTS and corner flags IMARKS, shape
// ISHAPE, NCORN mesh corners and NLIN lines; the rest at its start values.
// A full model file gives ISTAT -12 and ISUR NONE; other database failures
// stop the run naming "NEWSUR".
void NEWSUR(int IW1, int INAME, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN, int& ISUR,
            int& ISTAT);
// A named surface. NAME holds NCAP characters, NCHAR used (0 or less: the
// next automatic surface name, written back, with its automatic external
// name). The surface joins the referrer sequences of its lines and shape and
// is drawn. When the name or the record cannot be made nothing is left: no
// record, no name, and the three arrays are deleted (ISUR NONE, ISTAT the
// failure).
void CRESUR(std::string& NAME, int NCAP, int& NCHAR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN,
            int NLIN, int& ISUR, int IW1, int& ISTAT);
// The default material, element type and thickness of SET DEFAULT.
void DFLSUR(int ISUR);
// Words 2 and 3.
void PSURET(int ISUR, int IW2, int ITYPE);
// Word 25 (the thickness) and word 15 (its expression, NONE for a constant).
void PSURTK(int ISUR, float THICK, int ITHK);
// Writes the boundary of surface ISUR: the line array (word 29), the vertex
// array (28), the corner flags (27), the shape (16), the corner count (30)
// and the number of lines (2), GSURLN's words in its order.
void PSURNO(int ISUR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN);
// Words 2 and 3 of body IBOD.
void PBODET(int IBOD, int IW2, int IW3);

// --- Element types --------------------------------------------------------------------------
// Adds ICHG (+1 or -1) to the users of ISUR needing NPE (3, 4, 6, 8 or 9)
// nodes per element; another NPE: "ILLEGAL PARAMETER TO PNNSUR", nothing changed.
void PNNSUR(int ISUR, int NPE, int ICHG);
// Sets the element type of ISUR (word 2 kept) and moves its demands: nodes
// per element on the surface, nodes per side on each boundary line when they
// differ. Nothing on a meshed surface or for the same type.
void PSUREL(int ISUR, int ITYPE);
// The nodes per element and per side of surface element type ITYPE (0 and 0
// for a type that demands none).
void surface_type_nodes(int ITYPE, int& NPE, int& NPS);

// --- Changing and drawing ---------------------------------------------------------------------
// Gives ISUR a new boundary: it leaves the referrer sequences (and the
// node-per-side counters) of its old lines and shape and joins the new ones;
// the old arrays are deleted. ISTAT 0.
void CHASUR(int ISUR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN, int& ISTAT);
// Whether name record INAME (NONE: no such name) already names an item; when
// it does, "THE NAME ... IS ALREADY DEFINED" is issued with NAME's first NCHAR
// characters. A creator given such a name makes nothing: the name stays with
// its item. This happens when a command asks for its name first and then makes
// other items with automatic names, one of which takes the name given.
bool name_names_an_item(int INAME, const std::string& NAME, int NCHAR);
// New virtual arrays of a boundary: the lines and vertices as pointers, the
// corner flags as integers. False (all three NONE, nothing kept) when one
// cannot be made.
bool make_boundary_arrays(std::span<const int> lines, std::span<const int> vertices, std::span<const int> flags,
                          int& iplins, int& ipnts, int& imarks);
// Draws a new or changed surface when automatic drawing is on.
void SHWSUR(int ISUR);

}  // namespace vantel
