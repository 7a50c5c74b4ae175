// The SET handlers that change how the program works without touching the
// geometry: the menus offered (TASK), what reaches the journal (JOURNALLING),
// how CUT and new items are named (NAMING, PREFIX-NAME) and the defaults that
// new lines, surfaces and bodies take (DEFAULT).
//
// Each handler reads its own answers and stores them at once, so an interrupt
// ends it with the changes made before it kept. Settings live where the
// numbered settings keep them (and, for those kept with the model, in the
// model file at its close); the menu-state masks last for the run. ON/OFF
// questions offer the opposite of the current value as their default.
#pragma once

namespace vantel {

// --- Menus --------------------------------------------------------------------------
// SET TASK: short or long menus, and ON, OFF or ONLY for each modelling task
// and element kind on the three menu-state masks.
void CSTTSK();

// --- Journal and names --------------------------------------------------------------
// SET JOURNALLING: graphics commands (integer setting 180) and PRINT (181).
void CSTJRN();
// SET NAMING: default naming of CUT's pieces, or naming by a mask.
void CSTNAM();
// SET PREFIX-NAME: the common name prefix of new items (text setting 35,
// integer setting 197) on with a prefix, or off.
void CSTPFX();

// --- Defaults -----------------------------------------------------------------------
// SET DEFAULT: number of elements, material, section, element types, eye
// direction, local system of beams, thickness, copy element type, maximum
// element length, adjust mesh, linear-dependency mode, automatic naming.
void CSTDFL();

}  // namespace vantel
