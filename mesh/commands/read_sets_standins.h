// The sets of a read interface file, as far as READ INPUT-INTERFACE-FILE
// reaches them before they are built: no model set is made.
#pragma once

namespace vantel {

// Makes a named set of the model for every set of selection ISEL (read from
// an interface file); ISTAT 0 or the status of a failing selection switch.
void RDSETS(int ISEL, int& ISTAT);

}  // namespace vantel
