// The routines of the program that the picture module calls back: the
// redraw of the model, the information on a picked item and the draw entry
// of the toolbar.
//
// The program registers each once at start-up through REGRDW, REGPRT and
// REGDRU (picture/interaction/panel_table.h), which keep them in the slots
// below; a later registration replaces the earlier one. Until one is
// registered the picture module calls nothing.
#pragma once

#include <string_view>

namespace vantel {

// Redraws the model picture.
using RedrawRoutine = void (*)();
// Information on the picked item NAME of record type ITYPE; IKIND 1 or 2.
using PickInfoRoutine = void (*)(std::string_view NAME, int ITYPE, int IKIND);
// Draw routine of the toolbar's draw entry: TEXT a single blank, VALUE the entry's value.
using DrawRoutine = void (*)(std::string_view TEXT, int VALUE);

// --- The slots -------------------------------------------------------------------------------
void put_redraw_routine(RedrawRoutine ROUTINE);
void put_pick_info_routine(PickInfoRoutine ROUTINE);
void put_draw_routine(DrawRoutine ROUTINE);

// --- The registered routines (nullptr when none) ---------------------------------------
RedrawRoutine registered_redraw();
PickInfoRoutine registered_pick_info();
DrawRoutine registered_draw();
// Forgets all three (for test scenarios).
void reset_picture_callbacks();

}  // namespace vantel
