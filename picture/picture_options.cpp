// The picture module's start state of its options.
#include "picture/picture_options.h"

#include "picture/colour/colour_scale.h"
#include "picture/interaction/event_loop.h"

namespace vantel {

void reset_picture_options() {
    reset_event_loop();
    reset_colour_scale();
}

}  // namespace vantel
