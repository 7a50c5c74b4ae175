// Moving selected basic elements from the superelements that hold them (the
// sources) into one destination superelement, as CHANGE SUPERELEMENT does.
//
// Each source is handled in a fixed order: its nodes are classified, the
// tagged nodes and the selected elements are copied into the destination
// (interface/superelements/superelement_copy.h), and only then is anything
// removed from the source: the elements' loads and mesh references, the
// elements, the nodes' loads and mesh references, and the nodes whose
// elements all left. A node left with elements on both sides becomes a super
// node (code 4 on every degree of freedom it has) on both sides. A source
// whose copy fails (a refused record or a full model file) loses nothing, and
// what was copied for it is removed again; the sources before it stay moved.
// Loads that no step removed go with the node or element deleted.
//
// Node move classes, kept in the node tag position given to the move:
// 0 none of the node's elements is selected, 1 some but not all, 2 all and the
// node is not super, 3 all and the node is super.
#pragma once

namespace vantel {

// --- The move --------------------------------------------------------------------------
// Moves the elements whose element tag IETGPS is 1 out of every superelement
// other than IDST whose superelement tag ISTGPS is 2 into IDST. INTGPS the node
// tag position of the move classes, TOL the coordinate tolerance for matching
// super nodes, NCPITM and ECPITM the node and element items that hold a source
// record's copy (123 and 6), IELIM not 0 to turn super nodes of IDST that no
// longer touch another superelement back into ordinary nodes afterwards, ISEV
// the severity of the move's messages. IERR 0 or the error flag of the copy
// that failed (its message issued); ISTAT the last model-database status.
void SELEDT(int IDST, int ISTGPS, int IETGPS, int INTGPS, float TOL, int NCPITM, int ECPITM, int IELIM,
            int ISEV, int& IERR, int& ISTAT);

// --- Steps of the move -------------------------------------------------------------------
// Stores the move class of every node of the current superelement in node tag
// INTGPS, counting the node's elements whose element tag IETGPS is 1.
void TAGNOD(int INTGPS, int IETGPS);
// Removes the node loads and the mesh references of every node of superelement
// ISEL with a non-zero node tag INTGPS (of every node with IWHOLE not 0).
// IERR is 0; ISTAT the status of the last change of database.
void DLNSEL(int ISEL, int INTGPS, int IWHOLE, int& IERR, int& ISTAT);
// Turns every node of IDST with node tag INTGPS = 3 back into an ordinary node
// (super codes to 0) unless another superelement has a super node within TOL
// of it. NELIM the number turned back.
void ELMSUP(int IDST, int INTGPS, float TOL, int& NELIM, int& ISTAT);

// --- Messages ------------------------------------------------------------------------------
// Puts the lines of the move's message I (-1001 to -1027) into the message
// buffer; the caller fills its field and issues it.
void SELMSG(int I);

}  // namespace vantel
