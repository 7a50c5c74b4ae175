// The sub-commands of SET on geometry and mesh that come with later parts of
// the frame.
//
// Each handler has its final name and arguments; until it is built it
// answers " COMMAND NOT YET IMPLEMENTED" and abandons the command, which
// ends SET.
#pragma once

namespace vantel {

// --- Meshing of lines and surfaces -----------------------------------------
// ELEMENT-LENGTH-RATIO.
void CSTELR();
// ELEMENT-TYPE.
void CSTETY();
// NUMBEROF-ELEMENTS.
void CSTNEL();
// MAX-ELEMENT-LENGTH.
void CSTMEL();
// PLANE-STRAIN (1) and PLANE-STRESS (0).
void CSTPLS(int ISTRESS);
// MESH.
void CSTMSH();
// MESH-CORNER (1) and NOT-MESH-CORNER (0).
void CSTMCR(int ICORNER);
// MESH-PARAMETERS.
void CSTMPR();
// OUTSIDE (1) and INSIDE (0).
void CSTOUT(int IOUT);

// --- Tolerances and projection ---------------------------------------------
// TOLERANCE.
void COSTOL();
// PROJECTION.
void CSTPRJ();

}  // namespace vantel
