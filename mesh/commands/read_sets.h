// The sets of a superelement read from an interface file, made named sets of
// the model.
#pragma once

namespace vantel {

// Copies every set of superelement selection (ISEL, 0) into a new set of the
// model (auxiliary 1) with the same name and the same nodes and elements
// (members of the selection) and description lines, and enters each name
// among the pick names of class "SET". A set whose name already names
// something else in the model is not copied, and is reported. IERR the status
// of a failing database switch (sets copied before it stay); auxiliary 1 is
// current afterwards.
void RDSETS(int ISEL, int& IERR);

}  // namespace vantel
