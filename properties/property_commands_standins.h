// The properties and loads commands, as far as the main command loop
// dispatches to them before the properties subsystem is built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- DEFINE and CHANGE -----------------------------------------------------
// DEFINE (1) or CHANGE (2) of a spring (KIND 1), damper (2) or mass element (3).
void DEFSDM(int MODE, int KIND);
// CHANGE ELEMENT-ATTRIBUTE.
void CHELAT();

// --- DELETE ----------------------------------------------------------------
// DELETE SHAPE.
void DLHSHP();
// DELETE TRANSFORMATION.
void DLHTRN();
// DELETE PROPERTY.
void DLHPRP();
// DELETE SPRING (1), DAMPER (2) or MASS-ELEMENT (3).
void DLHSDM(int KIND);

}  // namespace vantel
