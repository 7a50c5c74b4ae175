// The display state of the model picture: whether a picture exists, what the
// picture shows and how, kept for the run; its flags and values are saved
// with the model.
//
// One run-wide record, read before every redraw and written by the commands
// that change what is shown. The plot-option start-up puts it into its start
// state; the model open and close bring the 20 flags and the 9 values back
// from and store them into the model's program variables (flag() and value()
// name which fields those are). Every other field lives for the run.
#pragma once

#include <array>

namespace vantel {

// Which colours the element drawing uses to tell elements apart (LABEL
// COLOUR-IDENTIFICATION).
struct ColourIdentification {
    int lower_limit_on = 0;
    int upper_limit_on = 0;
    // 1 off, 2 material, 4 thickness ranges, 5 discrete thickness values.
    int mode = 1;
    float lower_limit = 0.0f;
    float upper_limit = 0.0f;
    float tolerance = 0.0f;
};

struct DisplayState {
    // The picture's input-tool text position, kept across a drawing.
    float text_position = 0.0f;
    // SET GRAPHICS AUTOMATIC: new or changed geometry is drawn at once.
    int automatic_drawing = 0;
    // SET GRAPHICS PROPERTY-SELECTION-AUTO.
    int property_selection_auto = 0;
    // A model picture exists; the model drawing does nothing while it is 0.
    int graphics_on = 0;
    // Size of the fitted view (1.1 times the model diagonal); negative while not set.
    float view_size = -1.0f;
    // What is drawn: 1 mesh, 2 geometry, 3 geometry and mesh, 4 thread profile.
    int display_mode = 3;
    // The locate lines are drawn with the model.
    int locate_lines = 0;
    // DISPLAY NODE was given: plain node symbols although no node label is on.
    int nodes_requested = 0;
    // Label flags (LABEL ...), 1 on.
    int mesh_corners = 0;
    int node_symbol = 0;
    int super_node_symbol = 0;
    int spare_label = 0;  // kept with the others, read by no drawing
    int boundary_condition_symbol = 0;
    // A cross is drawn at each point.
    int point_symbols = 1;
    int node_number = 0;
    int element_number = 0;
    int point_name = 0;
    int line_name = 0;
    int surface_name = 0;
    int body_name = 0;
    // The load case drawn by the load display (0 none), and its four option words.
    int load_case_shown = 0;
    std::array<int, 4> load_options{};
    // The items drawn (a set record; NONE when none).
    int display_set = -1;
    int element_thickness = 0;
    int beam_element = 0;
    int element_normal = 0;
    int line_divisions = 0;
    int section_names = 0;
    int material_names = 0;
    ColourIdentification colour_identification{};
    // The layered-element presentation word of the element drawing.
    int shading_word = 0;
    int geometry_names = 0;
    // The last answer to LABEL ALL-LABELS.
    int all_labels = 0;
    // LABEL COLOUR-IDENTIFICATION was given.
    int colour_identification_given = 0;
    // Points taken out of the display set by MOVDSP (a set record; NONE when none).
    int kept_set = -1;
    int surface_normal = 0;
    // The listing words: 1 when the line loads on the mesh shown or listed
    // are those of part-line loads (part_line) and of whole-line loads (line).
    int part_line = 0;
    int line = 0;
    // The four node symbol kinds chosen under LABEL NODE-SYMBOL.
    std::array<int, 4> node_symbol_kinds{};
    int spring_names = 0;
    int damper_names = 0;
    int mass_element_names = 0;

    // The fields the model file keeps, by number. Flags 1 to 20: automatic
    // drawing, property-selection-auto, locate lines, nodes requested, the
    // label flags MESH-CORNERS, NODE-SYMBOL, SUPER-NODE-SYMBOL, the spare
    // label, BOUNDARY-CONDITION-SYMBOL, point symbols (10), NODE-NUMBER,
    // ELEMENT-NUMBER, POINT-NAME, LINE-NAME, SURFACE-NAME, BODY-NAME,
    // ELEMENT-THICKNESS, BEAM-ELEMENT, ELEMENT-NORMAL and LINE-DIVISIONS.
    // Values 1 to 9: the load case shown, the four load option words, the
    // part-line and line listing words, SECTION-NAMES and MATERIAL-NAMES.
    // A number out of range is a programming error and ends in the
    // system-error stop.
    int flag(int K) const;
    void set_flag(int K, int VALUE);
    int value(int K) const;
    void set_value(int K, int VALUE);
};

inline constexpr int kDisplayFlagCount = 20;
inline constexpr int kDisplayValueCount = 9;

// --- The run's display state ---------------------------------------------------------
// The current display state.
const DisplayState& get_display_state();
// Replaces the whole display state.
void put_display_state(const DisplayState& STATE);
// The start state: geometry and mesh, point symbols on, every other flag
// off, view size -1.0, no display or kept selection.
DisplayState start_display_state();
// The automatic-drawing flag (1 on, 0 off) and its setting.
int automatic_drawing();
void set_automatic_drawing(int on);

// --- The selections -------------------------------------------------------------------
// Moves the point members of the display selection into the kept selection
// (nothing while either is NONE).
void MOVDSP();
// Replaces the kept selection by a new empty set declared for points and
// deletes the old one (nothing while it is NONE).
void NEWKPT();

}  // namespace vantel
