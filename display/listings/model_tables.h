// Tables of the finite-element model and listings of its materials,
// sections, transformations, composites and sets, as PRINT NODE, ELEMENT,
// MATERIAL, SECTION, TRANSFORMATION, COMPOSITE, SET and PRINT ALL write them
// to the print file or the print window.
//
// Every routine follows the model table frame (display/listings/model_table.h)
// after INIPRI: ISCR 0 writes to the print file, anything else to the print
// window; FORM ("E" or "F") and NDEC are the real format of the values. The
// node and element tables list the current superelement's mesh (its
// selection current), visited in the order of the node or element number;
// TAGNO 0 lists every item, TAGNO 1 to 4 (5 for nodes) only the items whose
// tag digit TAGNO equals TAGVAL. Each routine returns when its table is done,
// when the user answers END at "CONTINUE or END", or on an interrupt (the
// caller checks CMDABT). An empty table shows its message on the screen and
// writes nothing to the print file.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// --- Element tables (IVAR 1; another variant stops the run) ------------------------------
// "BASIC ELEMENTS": number, type name, material, thickness (format FORM1,
// NDEC1, for a THICKNESS section at the first node) or section number, nodes.
void PRIELB(int IVAR, int ISCR, std::string_view FORM1, int NDEC1, std::string_view FORM2, int NDEC2, int TAGNO,
            int TAGVAL);
// "ELEMENT LOCAL COORD. SYSTEM": the transformation of one-node elements, the
// beam axes of types 15 and 23 (orthonormal within TOL), "NONE" for others.
void PRIELL(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL, float TOL);
// "ELEMENT ECCENTRICITY": the offsets at the element's nodes, two nodes a line.
void PRIELE(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL);
// "ELEMENT HINGE": the hinge values, system and kind at each node.
void PRIELH(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL);

// --- Node tables ---------------------------------------------------------------------------
// "NODE COORDINATES" (IVAR 2): MODE 1-3 cylindrical about X, Y or Z, 4 global
// through the transformation record TRANS (12 reals), else as stored; with
// the boundary mark and the number of degrees of freedom.
void PRINDC(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL, int MODE,
            std::span<const float> TRANS);
// "NODE BOUNDARY CONDITIONS" (LAYOUT 3): transformation and the six codes.
void PRINDB(int LAYOUT, int ISCR, int TAGNO, int TAGVAL);
// "LINEAR DEPENDENT NODES" (IVAR 3): each dependency record as six lines.
void PRINDL(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL);
// "INITIAL DISPLACEMENT", then "INITIAL VELOCITY" (IVAR 2).
void PRINDI(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL);
// "MASS ON NODES" (IVAR 2): translational, then rotational masses.
void PRINDM(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL);

// --- Materials and sections (MATERIAL or SECTION NONE: all, in number order) ----------------
// One block a material: name, number, type text, description and its
// property lines; the layers of a layered shell follow it. NAMES 1, SUMMARY 0.
void PRIMAT(int ISCR, std::string_view FORM, int NDEC, int MATERIAL, int NAMES, int SUMMARY);
// One block a section: name, number, type, description, dimensions and the
// general properties (IVAR 2, NAMES 1, SUMMARY 0).
void PRISCT(int IVAR, int ISCR, std::string_view FORM, int NDEC, int SECTION, int NAMES, int SUMMARY);

// --- Transformations, composites and sets (NONE: all) -------------------------------------
// One block a named transformation (unnamed ones are left out), in number
// order: IFORM 1 decodes the matrix (mirror, rotation angles in degrees
// within ANGTOL, translation; orthonormal within TOL), 2 shows its three rows.
// NAMES 1.
void PRITRN(int IFORM, int ISCR, std::string_view FORM, int NDEC, float TOL, float ANGTOL, int TRANSF, int NAMES);
// The composite ICOMP, or with NONE every composite (ICOMP is then the walk's
// position and NONE again on return): its name and layer count, then each
// plate or stiffener layer. Without composite data nothing is written.
void PRIGSW(int ISCR, std::string_view FORM, int NDEC, int& ICOMP);
// A table row a named set: name, write mode ("BOTH", "NODE", "ELEM") and its
// description lines. ITABLE 1.
void PRISET(int ISCR, int ISET, int ITABLE);

}  // namespace vantel
