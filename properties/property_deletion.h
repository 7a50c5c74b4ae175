// DELETE SHAPE, DELETE TRANSFORMATION and DELETE PROPERTY: taking back what
// the modelling and PROPERTY commands put on the model without leaving
// references to deleted records behind.
//
// A shape or transformation that something still uses (its referrer sequence,
// item 114, not empty) is refused and the name asked again. A named property
// record (section, material) is first taken off every item in its referrer
// sequence and off those items' elements, then deleted with its copy in the
// finite-element model and its name; one a layered composite's layer uses is
// refused. Properties held on the items themselves (thickness, beam axes,
// boundary conditions, linear dependencies, loads, point masses, initial
// conditions) are reset on the selected items.
#pragma once

namespace vantel {

// --- The commands ------------------------------------------------------------------------
// DELETE SHAPE: shapes by name until END; one a line or surface uses is refused.
void DLHSHP();
// DELETE TRANSFORMATION: transformations by name until END; one in use is refused.
void DLHTRN();
// DELETE PROPERTY: the kind of property (menu -302) and its handler, until END.
void DLHPRP();

// --- Referrers ---------------------------------------------------------------------------
// Empties the referrer sequence ISEQ (NONE when done), taking the property of
// item code ICODE (3 transformation, 7 material, 8 section) off every
// element, geometry item and spring/damper/mass in it (and off the elements of
// the items' own meshes); a load loses its transformation (code 3 only) and
// becomes global. Entries of other record types stay in the sequence.
void CLRREF(int& ISEQ, int ICODE);

// --- The DELETE PROPERTY handlers -------------------------------------------------------------
void DPRTHK();  // THICKNESS: all surfaces, or surfaces by name, back to 0
void DPRSCT();  // SECTION: sections by name
void DPRLCB();  // LOCAL-COORDINATE-BEAM: selected lines back to the default guiding plane
void DPRTRN();  // TRANSFORMATION: one transformation by name
void DPRMAT();  // MATERIAL: materials by name
void DPRBND();  // BOUNDARY-CONDITION: selected items free again
void DPRLDP();  // LINEAR-DEPENDENCY: dependent points and nodes, selection by selection
void DPRLOD();  // LOAD: loads of one load case by kind on selected items
void DPRPMS();  // POINT-MASS: selected points without masses

}  // namespace vantel
