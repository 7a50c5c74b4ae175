/*
 * Keeps two independent integers, zero until set, in one shared struct; a setter overwrites its
 * word unchecked.
 */
#include "picture/input_state_standins.h"

namespace vantel {

namespace {

struct InputWords {
    int cut_line = 0;
    int drag = 0;
};

// Built on first call, so use during static initialization also works.
InputWords& words() {
    static InputWords w;
    return w;
}

}  // namespace

void PICCLN(int VALUE) { words().cut_line = VALUE; }
void PICCLD(int VALUE) { words().drag = VALUE; }
int picture_cut_line_word() { return words().cut_line; }
int picture_drag_word() { return words().drag; }

}  // namespace vantel
