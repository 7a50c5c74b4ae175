// The picture module's options that belong to no part of their own.
#pragma once

namespace vantel {

// --- Start state ----------------------------------------------------------------------
// The event loop and the colour scale back to the picture module's own start
// (for test scenarios).
void reset_picture_options();

}  // namespace vantel
