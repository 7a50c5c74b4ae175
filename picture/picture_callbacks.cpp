// The program's routines registered with the picture module.
#include "picture/picture_callbacks.h"

namespace vantel {

namespace {

struct Callbacks {
    RedrawRoutine redraw = nullptr;
    PickInfoRoutine pick_info = nullptr;
    DrawRoutine draw = nullptr;
};

// The slots start as constants, so a routine registered while other static objects are being set
// up is not overwritten later.
Callbacks callbacks;

}  // namespace

void put_redraw_routine(RedrawRoutine ROUTINE) { callbacks.redraw = ROUTINE; }

void put_pick_info_routine(PickInfoRoutine ROUTINE) { callbacks.pick_info = ROUTINE; }

void put_draw_routine(DrawRoutine ROUTINE) { callbacks.draw = ROUTINE; }

RedrawRoutine registered_redraw() { return callbacks.redraw; }

PickInfoRoutine registered_pick_info() { return callbacks.pick_info; }

DrawRoutine registered_draw() { return callbacks.draw; }

// Assigning a fresh Callbacks returns each slot to its default, including one added to the struct
// later.
void reset_picture_callbacks() { callbacks = Callbacks{}; }

}  // namespace vantel
