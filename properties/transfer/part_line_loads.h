// Concentrated beam loads and part-line loads onto the mesh: loads on part of
// a line only, positioned by parameter distances on the line's curve.
//
// A concentrated beam load (stored code 5) goes to the one two-node beam
// (type 15) that holds its position, as a beam-form record (key 4) with its
// distances a and b from the element's ends; a load that sits on a node is
// first moved into the element before it, for good. A part-line load
// (stored code 17) loads the stretch between its two positions: two-node
// beams get beam-form records with the unloaded lengths a and b at their
// ends; the elements with an edge on the line get edge-value records (key 2)
// of whole elements, the intensity rescaled so that the total stays that of
// the stretch. Entered and left with auxiliary 1 current.
#pragma once

namespace vantel {

// Concentrated beam load LOAD of line LINE in load case LC; MASSED becomes 1
// when a conversion into masses is due, then the result of LODMAS.
void XLLCBM(int LINE, int LOAD, int LC, int& MASSED);
// Part-line load LOAD of line LINE in load case LC; MASSED as for XLLCBM.
void XLLPLN(int LINE, int LOAD, int LC, int& MASSED);

}  // namespace vantel
