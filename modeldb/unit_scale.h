// The model's length unit as a scale for the picture module.
#pragma once

namespace vantel {

// The factor by which the picture-unit length is divided: the model has no
// length unit of its own, so it is always 1.0.
float UNITSC();

}  // namespace vantel
