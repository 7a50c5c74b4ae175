// The geometry modelling commands, as far as the main command loop dispatches
// to them before the modelling subsystem is built.
//
// Each command not built yet has its final name and arguments in its own
// stand-in file; it answers " COMMAND NOT YET IMPLEMENTED" and abandons the
// command. The commands already built are declared in geometry_commands.h,
// included here so that the main command loop finds every geometry command in
// one place.
#pragma once

#include "geometry/commands/geometry_commands.h"

// CUT.
#include "geometry/commands/cut_command.h"

// JOIN.
#include "geometry/commands/join.h"

// EXTRUDE.
#include "geometry/commands/extrude.h"

// DEFINE ROUNDED-CORNER and SECTOR-CORNER.
#include "geometry/commands/corners.h"
