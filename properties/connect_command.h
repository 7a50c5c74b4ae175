// CONNECT: puts a material, a beam cross-section or a layered composite on
// geometry items and carries it at once onto the elements already meshed on
// them.
//
// The item keeps the reference (material: item 7 of lines, surfaces and
// bodies; section: item 8 of lines; composite: item 138 of surfaces) and is
// entered into the material's or section's referrer sequence; the elements of
// the item's own mesh get the property's copy in selection 1, the database
// part the elements use. The per-item transfers are also what meshing runs
// after it has meshed an item, and the eccentricity transfer what the beam
// property commands run after a change. Each transfer starts and ends with
// auxiliary 1 current; a switch to selection 1 that fails ends it with the
// elements done so far.
#pragma once

namespace vantel {

// --- The command ---------------------------------------------------------------------------
// CONNECT: MATERIAL, SECTION or LAYERED (menu -201) until END or an interrupt,
// one journal line for each finished choice.
void CONNECT();

// --- Transfers onto an item's own mesh ----------------------------------------------------------
// The material (item 7) of a line, surface, body onto the elements' item 7.
void CNCMLN(int ILIN);
void CNCMSU(int ISUR);
void CNCMBO(int IBOD);
// The section (item 8) of a line onto its beam elements (types 10, 15, 23).
void CNCSCT(int ILIN);
// The eccentricity records of a line onto the nodes of its beam elements
// (types 15 and 23): each element node's eccentricity record (item 9), made
// when the node has none.
void CNCECC(int ILIN);
// The composite (item 138) of a surface onto its layered shell elements (types 34 and 35).
void CNCGSW(int ISUR);

// --- Element types ---------------------------------------------------------------------------------
// Whether an element or surface of element type ELTYPE may take a material of
// stored type TYPE: the anisotropic 2D membrane material (24) needs a
// membrane type, the anisotropic shell material (26) a shell type; the
// others take any.
bool accepts_material(int type, int eltype);

// --- Referrer sequences -------------------------------------------------------------------------
// Enters item ITEM of record type ITYPE into the referrer sequence (item 114)
// of section ISECT, making the sequence when the section has none; nothing
// for ISECT NONE.
void SCTREF(int ISECT, int ITEM, int ITYPE);

}  // namespace vantel
