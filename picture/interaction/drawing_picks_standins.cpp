// Until picks in the drawing window are built the event loop finds no item
// there: no hit list, no polygon, and every event asks it to wait again.
#include "picture/interaction/drawing_picks.h"

namespace vantel {

bool hit_list_pending() { return false; }
PickStep next_pending_hit(std::string&) { return PickStep::Redraw; }
void reset_highlight() {}
void priority_step() {}
void clear_candidate() {}
std::array<float, 2> hover_position() { return {0.0f, 0.0f}; }
void begin_hover(float, float) {}
PickStep area_selection(const InputEvent&, std::string&) { return PickStep::NotArea; }
PickStep show_hover_status(const InputEvent&) { return PickStep::Wait; }
PickStep candidate_pick(int, const InputEvent&, bool, std::string&) { return PickStep::Redraw; }
void collect_polygon(const InputEvent&, std::vector<std::array<float, 2>>& CORNERS) { CORNERS.clear(); }
void reset_drawing_picks() {}

}  // namespace vantel
