// The connector display, with its final names: nothing is drawn until the
// display of threaded pipe connectors exists.
#pragma once

namespace vantel {

// --- Connector display ----------------------------------------------------------------------------
// Draws the thread profile of the connector into the current model picture.
void SHWTHR();
// DISPLAY CONNECTOR: ADD the add flag, CODE the menu code (10).
void SHCCON(int ADD, int CODE);

}  // namespace vantel
