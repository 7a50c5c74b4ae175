// The routines of the program that the picture module calls back: the
// toolbar's redraw button, the information on a picked item and the panel's
// draw entries.
//
// The program registers each once at start-up; a later registration replaces
// the earlier one. Until one is registered the picture module calls nothing.
#pragma once

#include <string_view>

namespace vantel {

// Redraws the model picture.
using RedrawRoutine = void (*)();
// Information on the picked item NAME of record type ITYPE; IKIND 1 or 2.
using PickInfoRoutine = void (*)(std::string_view NAME, int ITYPE, int IKIND);
// Draw routine of a panel draw entry; IKIND is the entry's value.
using DrawRoutine = void (*)(float A, float B, int IKIND);

// --- Registration -------------------------------------------------------------------
void REGRDW(RedrawRoutine ROUTINE);
void REGPRT(PickInfoRoutine ROUTINE);
void REGDRU(DrawRoutine ROUTINE);

// --- The registered routines (nullptr when none) ---------------------------------------
RedrawRoutine registered_redraw();
PickInfoRoutine registered_pick_info();
DrawRoutine registered_draw();
// Forgets all three (for test scenarios).
void reset_picture_callbacks();

}  // namespace vantel
