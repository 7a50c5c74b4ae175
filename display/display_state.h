// The display state of the model picture: whether a picture exists, what the
// picture shows and how, kept for the run and saved with the model.
//
// One run-wide block, read before every redraw and written by the commands
// that change what is shown. The plot-option start-up puts it into its start
// state; the model open and close bring it back from and store it into the
// model's program variables.
#pragma once

#include <array>

namespace vantel {

struct DisplayState {
    // Not 0 when a picture exists (the graphics window is on).
    int picture_exists = 0;
    // What is drawn: 1 mesh, 2 geometry, 3 geometry and mesh, 4 thread.
    int display_mode = 3;
    // Picture scale; negative while not yet set.
    float picture_scale = -1.0f;
    // The 20 on/off flags of the model picture, numbered 1 to 20 (flag()).
    std::array<int, 20> flags{};
    // Further display values (drawing-on, line-curve and keep flags, load
    // selection, load case and its companion word, ...), numbered 1 to 9.
    std::array<int, 9> values{};
    // The display set and the kept set (set records; NONE when none).
    int display_set = -1;
    int kept_set = -1;
    // The listing words: 1 when the line loads on the mesh shown or listed
    // are those of part-line loads (part_line) and of whole-line loads (line).
    int part_line = 0;
    int line = 0;

    // Flag K (1 to 20) and further value K (1 to 9); out of range is a
    // programming error and ends in the system-error stop.
    int flag(int K) const;
    void set_flag(int K, int VALUE);
    int value(int K) const;
    void set_value(int K, int VALUE);
};

// --- The run's display state ---------------------------------------------------------
// The current display state.
const DisplayState& get_display_state();
// Replaces the whole display state.
void put_display_state(const DisplayState& STATE);
// The start state: no picture, flag 10 on and the others off, values zero,
// no display or kept set, geometry and mesh, scale not set.
DisplayState start_display_state();

}  // namespace vantel
