// The services of the geometry modelling commands that the SET sub-commands
// on geometry and mesh call: the element types of surfaces and bodies and
// the write-back of a surface's boundary (surfaces.h, bodies.h) and the side
// indicator of a surface (copy.h), all built; this header gathers them for
// the SET commands.
#pragma once

#include "geometry/commands/bodies.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/surfaces.h"
