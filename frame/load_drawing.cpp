// The loads of the display set, drawn by the display driver and the model drawing.
#include "frame/load_drawing.h"

#include <algorithm>
#include <cstdint>

#include "cmdinput/command_input.h"
#include "cmdinput/interrupt_poll.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/load_walkers.h"
#include "display/drawing/node_positions.h"
#include "frame/settings.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "graphics/kernel/line_pictures.h"
#include "modeldb/elements.h"
#include "modeldb/record_files.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kHydroPressure = 8;
constexpr int kLineLoad = 9;
constexpr int kNodeLoads = 100;
constexpr int kConcentratedForce = 103;
constexpr int kMoment = 4;

// The settings every load of one drawing is drawn with.
struct LoadSettings {
    float shrink = 0.0F;
    int format = 2;
    int decimals = 2;
    int presentation = 4;
    float tolerance = 0.0F;
    float offset = 1.0F;
    float arrow = 15.0F;
    int colour = 8;
};

LoadSettings read_settings() {
    LoadSettings s;
    s.shrink = GETR(209);
    s.format = GETI(155);
    s.decimals = GETI(153);
    s.presentation = GETI(176);
    s.tolerance = GETR(240);
    s.offset = GETPRR(19);
    s.arrow = GETPRR(20);
    TXTSIZ(GETPRR(16));
    s.colour = GETPRI(18);
    return s;
}

// The model picture of one item's loads, as BGNMPC, SETCOL(COLOUR), DRAW
// and ENDMPC make it. A plain picture of the library in a colour that needs
// no colour-table entry defined is begun through the library's entry of a
// line picture: BGNMPC and SETCOL are BGNPIC and COTIND there.
template <typename Draw>
void load_picture(int COLOUR, Draw DRAW) {
    int index = 0, number = 0;
    if (allocated_index(COLOUR, index) && plain_model_picture(number)) {
        begin_line_picture(number, index);
    } else {
        BGNMPC();
        SETCOL(COLOUR);
    }
    DRAW();
    ENDMPC();
}

}  // namespace

void DRWLD1() {
    const DisplayState& state = get_display_state();
    const int selection = state.load_options[0];
    const int set = state.display_set;
    const int lc = state.load_case_shown;
    // No load case shown (after a DISPLAY of something else): no load to draw.
    if (selection < 1 || selection > kNodeLoads || set == NONE() || lc == 0) return;
    const LoadSettings s = read_settings();
    const bool part_lines = state.part_line != 0, whole_lines = state.line != 0;
    const int beam = state.beam_element != 0 ? 1 : 0, thickness = state.element_thickness != 0 ? 1 : 0;

    // The pressures read for the reference are kept for the drawing, in
    // memory kept from drawing to drawing: fresh memory for every drawing of
    // a large mesh costs more than the keeping saves.
    static KeptSideLoads kept;
    kept.clear();
    // The groups of the set as that pass met them, walked again by the drawing.
    static KeptGroups groups;
    groups.clear();
    // Each element polls the interrupt check; the usual answer is given in line.
    const InterruptPoll& poll = interrupt_poll();
    float reference = 1.0F;
    if (selection != kHydroPressure) {
        reference = TOLZER();
        bool interrupted = false;
        walk_load_members(
            set, kElementType, lc,
            [&](int elem, MeshLoadWalker& w) {
                reference = std::max(reference, element_load_magnitude(w, elem, selection, &kept));
                interrupted = poll_interrupt(poll) != 0;
                return !interrupted;
            },
            &groups);
        if (interrupted) return;
    }
    CSCLIM(reference, 0.0F);
    const ArrowScale arrows = arrow_scale();
    // The nodes elements share are read once; a group's node pointers are its own.
    static NodePositions positions;
    std::uint64_t group = 0;
    const auto draw = [&](int elem, MeshLoadWalker& w) {
        if (w.serial() != group) {
            positions.forget();
            group = w.serial();
        }
        if (selection == kLineLoad) {
            int part = 0, whole = 0, status = 0;
            w.line_classes(elem, part, whole, status);
            if (status != 0 || !((part_lines && part == 1) || (whole_lines && whole == 1)))
                return poll_interrupt(poll) == 0;
        }
        load_picture(s.colour, [&] {
            draw_element_loads(w, arrows, elem, s.presentation, selection, reference, s.arrow, s.shrink, s.offset,
                               beam, thickness, s.decimals, s.format, s.tolerance, &kept, &positions);
        });
        return poll_interrupt(poll) == 0;
    };
    if (groups.whole()) walk_kept_members(groups, lc, draw);
    else walk_load_members(set, kElementType, lc, draw);
}

void DRWLD2() {
    const DisplayState& state = get_display_state();
    const int selection = state.load_options[0];
    const int set = state.display_set;
    const int lc = state.load_case_shown;
    if (selection <= kNodeLoads || set == NONE() || lc == 0) return;
    const int kind = selection - kNodeLoads;
    const LoadSettings s = read_settings();
    const int presentation = std::min(s.presentation, 2);
    const bool moments = selection == kConcentratedForce;

    float reference = TOLZER(), moment_reference = TOLZER();
    const InterruptPoll& poll = interrupt_poll();
    bool interrupted = false;
    walk_load_members(set, kNodeType, lc, [&](int node, MeshLoadWalker& w) {
        float mag = 0.0F;
        node_load_magnitude(w, node, kind, mag);
        reference = std::max(reference, mag);
        if (moments) {
            mag = 0.0F;
            node_load_magnitude(w, node, kMoment, mag);
            moment_reference = std::max(moment_reference, mag);
        }
        interrupted = poll_interrupt(poll) != 0;
        return !interrupted;
    });
    if (interrupted) return;
    CSCLIM(reference, 0.0F);
    const ArrowScale arrows = arrow_scale();
    walk_load_members(set, kNodeType, lc, [&](int node, MeshLoadWalker& w) {
        load_picture(s.colour, [&] {
            draw_node_load(w, arrows, node, presentation, kind, reference, s.arrow, s.decimals, s.format);
            if (moments)
                draw_node_load(w, arrows, node, presentation, kMoment, moment_reference, s.arrow, s.decimals, s.format);
        });
        return poll_interrupt(poll) == 0;
    });
}

}  // namespace vantel
