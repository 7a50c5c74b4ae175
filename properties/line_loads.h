// The line loads of PROPERTY LOAD: line loads and line moments along whole
// lines, a concentrated load at one place of a beam line, and a load over a
// stretch of a line. Components are given in the coordinate system chosen
// (cartesian, or in the cylindrical or spherical axes of a local coordinate
// system). Arguments as in properties/load_definition.h; LINE one line.
#pragma once

namespace vantel {

// LINE-LOAD (LCODE 10) and LINE-MOMENT (16) on the lines of SEL.
void PRLLEX(int MODE, int LCASE, int LCODE, int SEL, int SELTYP, int GCASE, int TOMASS);
// BEAM-CONCENTRATED (5) and PART-LINE (17) on LINE.
void PRLCBM(int MODE, int LCASE, int LCODE, int LINE, int GCASE, int TOMASS);
void PRLPLN(int MODE, int LCASE, int LCODE, int LINE, int GCASE, int TOMASS);

}  // namespace vantel
