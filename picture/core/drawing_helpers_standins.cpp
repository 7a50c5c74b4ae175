// Stand-ins: the least the core needs of the drawing helpers and the
// hidden-line mode.
#include "picture/core/drawing_helpers_standins.h"

#include <array>

#include "frame/startup.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"

namespace vantel {

void GETGWR(int& W) { W = GERRST()[0]; }

void CLRGWR() { clear_kept_graphics_warning(); }

}  // namespace vantel
