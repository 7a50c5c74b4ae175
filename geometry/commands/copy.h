// COPY: transformed copies of points, lines, surfaces and bodies, or of a set
// of them, together with everything they are built from (a body's surfaces, a
// surface's vertices, shape and boundary lines, a line's end points and
// defining items, a shape's defining points, the coordinate system of a line
// given in local coordinates).
//
// The copy engine walks the structure with three stacks (set_expansion.h):
// the expansion stack holds items still to be expanded, the copy stack items
// expanded and waiting to be copied, the result stack the copies made. Each
// entry's integer is the item's position among its parent's sub-items (1 for
// the selection itself); an item is copied after all its sub-items, and its
// copier pops their copies from the result stack in position order. Lines,
// surfaces and transformations already copied in the current copy are kept
// in the copy map (a B-tree of record type 220 keyed by record type and
// source item), emptied at the end of each copy. Copies that land on an
// existing equal point, line, shape, surface or transformation reuse it.
//
// EXTRUDE drives the same engine with its own maps (mode 2) and collects the
// copies in a set.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- The command ------------------------------------------------------------------------------
// COPY (declared with the other geometry commands in geometry_commands.h).

// --- The engine -----------------------------------------------------------------------------------
// Copies ITEM of record type ITYPE (120 to 150, or 170 for a set) with
// transformation ITRN (NONE for a translation vector) and MATRIX (12 reals:
// the rotation by columns, then the translation). MODE 1 applies the matrix;
// MODE 2 adds the matrix's translation part as increments (r, angle in
// degrees, z) of cylindrical coordinates in system ICSYS. PATTERN (LEN
// characters, NPAT used) names the copies: a mask names every copy from its
// source item, another text only the copy of the selection's type (the rest
// get automatic names). ICOLL, when not NONE, receives every copy, reused
// ones included. ICOPY the copy of ITEM (NONE when it could not be made or an
// interrupt came first); IREUSE 1 when it is an existing item.
void CPYITM(int ITYPE, int ITEM, int ITRN, std::span<const float> MATRIX, int MODE, int ICSYS,
            const std::string& PATTERN, int LEN, int NPAT, int ICOLL, int& ICOPY, int& IREUSE);
// ISET a new set of the member types 170, 150, 140, 130, 120, 160, 70 and 20
// holding every entry of LIST (a member list from SETLST).
void CPYSET(int LIST, int& ISET);

// --- Expanders ------------------------------------------------------------------------------------
// Each pushes the sub-items of IP (record type by routine) on the expansion
// stack in increasing position and IP itself on the copy stack with its
// position IPOS; IPUSH the number of sub-items pushed.
void CPXPNT(int IP, int IPOS, int& IPUSH);
void CPXLIN(int IP, int IPOS, int& IPUSH);
void CPXSHP(int IP, int IPOS, int& IPUSH);
void CPXSUR(int IP, int IPOS, int& IPUSH);
void CPXBOD(int IP, int IPOS, int& IPUSH);
void CPXSET(int IP, int IPOS, int& IPUSH);
void CPXTRN(int IP, int IPOS, int& IPUSH);

// --- Copiers --------------------------------------------------------------------------------------
// Each pops the copies of the sub-items of IP (NSUB of them; 0 when IP was
// expanded without sub-items) from the result stack, makes or finds IP's copy
// and pushes it with its reuse flag. A shape without defining points (kinds
// other than plane, sphere, cylinder and cone) has no copy (NONE): the
// surface copied with it has no shape. NAME (LEN characters, NCHAR used; 0 an
// automatic name) is the copy name pattern when MASK is 1, else the name.
void CP2PNT(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);
void CP2LIN(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);
void CP2SHP(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);
void CP2SUR(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);
void CP2BOD(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);
void CP2TRN(int IP, int NSUB, const std::string& NAME, int LEN, int NCHAR, int MASK);

// --- Carried words and properties -----------------------------------------------------------------
// The load LOAD of load case number LC (a load of ISRC, record type ITYPE)
// stored again, with its values, code, coordinate system and transformation,
// on the items of set ISET.
void CPYLOD(int ITYPE, int ISRC, int ISET, int LC, int LOAD);
// Every eccentricity record of line ILIN copied, with its reals and integers,
// onto the chain of ICOPY, in the same order; stops at the first failure.
void CPYECC(int ILIN, int ICOPY);
// The corner-arc mark of a line of kind 6 is set on its copy ICOPY.
void CPLFLG(int ILIN, int ICOPY);
// ISIDE the side indicator of surface ISUR (word 11: -1, 0 or 1).
void GSISUR(int ISUR, int& ISIDE);
// Word 11 of surface ISUR becomes the side indicator ISIDE (-1, 0 or 1);
// another value is an inconsistency and stops the run naming "PSISUR".
void PSISUR(int ISUR, int ISIDE);
// The properties of ISRC (record type ITYPE) chosen by the bits of MASK put
// on ICOPY: 1 material; 2 section (lines) or thickness (surfaces); 8 the mesh
// division of a line; 16 the element type; 32 the boundary condition (points,
// surfaces, bodies) or the eccentricities (lines); 128 the boundary condition
// of a line, the loads of the others; 256 the loads of a line.
void CPYPRO(int ITYPE, int ISRC, int ICOPY, int MASK);

}  // namespace vantel
