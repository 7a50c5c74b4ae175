// The property services the SET sub-commands on geometry and mesh call
// (the plane state of a surface, the element-type words of a body, the
// release of a reference to a property record) are built in
// properties/property_bookkeeping.h; this header keeps their callers'
// include working.
#pragma once

#include "properties/property_bookkeeping.h"
