// Services of the geometry modelling commands that the SET sub-commands on
// geometry and mesh call, as far as they exist before the modelling
// subsystem is built: side indicators. The element
// types of surfaces and bodies and the write-back of a surface's boundary
// are built in geometry/commands/surfaces.h and bodies.h, included here for
// the SET commands.
//
// Each routine has its final name and arguments and does the least its
// callers need: it stores the words it names.
#pragma once

#include <span>

#include "geometry/commands/bodies.h"
#include "geometry/commands/surfaces.h"

namespace vantel {

// --- Surfaces ---------------------------------------------------------------------------------
// Word 11 of surface ISUR becomes the side indicator ISIDE (-1, 0 or 1);
// another value is an inconsistency and stops the run naming "PSISUR".
void PSISUR(int ISUR, int ISIDE);

}  // namespace vantel
