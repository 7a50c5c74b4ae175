// The record types of the program's databases: what the program frame
// declares in a new auxiliary (the model with its geometry) and in a new
// selection (one superelement's finite-element model).
//
// Both run with the new database's directory current and return the status
// of the first declaration that fails, else 0. The declarations of the
// pre-processor's own geometry types join these when the geometry layer is
// built.
#pragma once

namespace vantel {

// --- Database declarations ------------------------------------------------------
// Declares every record type of an auxiliary database, then the program
// frame's B-tree type 220 with its head.
void NTPAUX(int& STATUS);
// Declares the finite-element record types of a selection database.
void NTPSEL(int& STATUS);

}  // namespace vantel
