// PROPERTY LOAD and CHANGE PROPERTY LOAD: the loads of one load case on
// points, lines, surfaces and bodies (concentrated, prescribed, pressure and
// temperature loads here, the line loads in properties/line_loads.h), the
// load case's own gravity and rigid-body motions, and TO-MASS, which marks
// existing loads for conversion into masses and re-computes the load case.
//
// Handler arguments: MODE 1 define, 2 change; LCASE the load-case number;
// LCODE the stored load code; SEL a set when SELTYP is 170, else one item of
// record type SELTYP; GCASE and TOMASS serve TO-MASS (TOMASS not 0: the
// values are not asked, the loads are marked for conversion with the gravity
// of load case GCASE).
#pragma once

namespace vantel {

// --- The dialogue ----------------------------------------------------------------------------
// The load case, then load kinds (menu -425 defining, -407 changing) until END.
void PRPLOD(int& MODE);

// --- Item loads ---------------------------------------------------------------------------------
// Concentrated loads (LCODE 1, on the points of the selection's items),
// prescribed displacements (14) and accelerations (15).
void PRLCON(int MODE, int LCASE, int LCODE, int SEL, int SELTYP, int GCASE, int TOMASS);
// Normal (4), component (6) and hydro pressure (8) on surfaces; temperature
// (9) on lines, surfaces and bodies.
void PRLNPR(int MODE, int LCASE, int LCODE, int SEL);
void PRLCPR(int MODE, int LCASE, int LCODE, int SEL);
void PRLHPR(int MODE, int LCASE, int LCODE, int SEL);
void PRLTMP(int MODE, int LCASE, int LCODE, int SEL);

// --- Load-case loads ------------------------------------------------------------------------------
// Gravity; rigid-body acceleration (KIND 1) or velocity (KIND 2). At most one each.
void PRLGRV(int MODE, int LCASE);
void PRLRGD(int MODE, int LCASE, int KIND);

// --- TO-MASS --------------------------------------------------------------------------------------
void PRLMAS(int MODE, int LCASE);

}  // namespace vantel
