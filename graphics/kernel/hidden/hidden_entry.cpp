// The hidden-line module's store, its entry points NITHID, HIDCTL, BFACEV and
// INSHID, and the processing run that draws what the store holds.
#include <algorithm>
#include <array>

#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

namespace {

HiddenLineStore& store = hidden_line_store;

// The arrays grow as a drawing fills them, up to the store's limits (and
// the work area after the stored vertices as a run needs it): a drawing
// that uses a part of the store has only that part allocated and cleared.
void allocate() {
    HiddenLineStore& s = store;
    if (s.allocated != 0) return;
    s.allocated = 1;
    reserve_vertices(0);
    reserve_slots(0);
    reserve_polygons(0);
    reserve_line_pieces(0);
    s.pool_polygon.resize(kExclusionNodes + 1);
    s.pool_next.resize(kExclusionNodes + 1);
}

// Grows V so that entry LAST exists, to at least twice its size, so that a
// store filled an entry at a time is allocated again a few times only.
template <typename T>
bool grow(std::vector<T>& v, int last) {
    const std::size_t size = static_cast<std::size_t>(last) + 1;
    if (v.size() >= size) return false;
    v.resize(std::max(size, 2 * v.size()));
    return true;
}

bool initialised() { return GKSTAT().first_use[kHiddenFirstUse] != 0; }

void flush_line_patterns() {
    if (GKSTAT().pattern_points > 0) SOFLIN(0.0f, 0.0f, 0);
}

// Reads INSHID's options into the store.
void read_options(std::span<const int> options, int count) {
    HiddenLineStore& s = store;
    const int n = std::min(count, static_cast<int>(options.size()));
    s.mode = 0;
    s.lines_on = 1;
    s.intersections = 0;
    s.all_edges = 0;
    s.outline_mode = 0;
    if (count < 1 || n < 1) return;
    s.mode = options[0];
    if (s.mode >= 10 && s.mode <= 12) {
        s.mode -= 10;
        s.lines_on = 0;
    }
    if (n >= 2) {
        s.all_edges = options[1] == 2 ? 1 : 0;
        s.intersections = options[1] == 1 ? 1 : 0;
    }
    if (n >= 3 && options[2] >= 1 && options[2] <= 3) s.outline_mode = options[2];
}

void resolve_polygons(bool nearest_first) {
    const HiddenLineStore& s = store;
    const int n = s.polygon_count;
    for (int r = 1; r <= n; ++r) HIDRES(s.depth_order[static_cast<std::size_t>(nearest_first ? r : n + 1 - r)]);
}

}  // namespace

void reserve_vertices(int last) {
    HiddenLineStore& s = store;
    if (!grow(s.x, last)) return;
    for (std::vector<float>* v : {&s.y, &s.z, &s.slope, &s.intercept}) v->resize(s.x.size());
    s.code.resize(s.x.size());
}

void reserve_slots(int last) { grow(store.slots, last); }

void reserve_polygons(int last) {
    HiddenLineStore& s = store;
    if (!grow(s.attributes, last)) return;
    s.orders.resize(s.attributes.size());
    for (std::vector<int>* v : {&s.depth_order, &s.xmax_order, &s.ymax_order}) v->resize(s.attributes.size());
}

void reserve_line_pieces(int last) { grow(store.lines, last); }

void empty_line_store() {
    store.line_count = 0;
    store.cell_first.fill(0);
    store.cell_last.fill(0);
}

void NITHID() {
    if (entry_check(260, -1) == 0) return;
    flush_line_patterns();
    allocate();
    HiddenLineStore& s = store;
    s.cell_width = kHiddenCell;
    s.cell_height = kHiddenCell;
    empty_line_store();
    s.polygon_count = 0;
    s.next_vertex = 1;
    GKSTAT().first_use[kHiddenFirstUse] = 1;
    s.back_face_removal = 1;
    GKSTAT().hidden_capture = 1;
    HIDFWD();
}

void HIDCTL(int FLAG) {
    if (entry_check(261, -1) == 0) return;
    if (!initialised()) {
        report_error(901, 0);
        return;
    }
    flush_line_patterns();
    if (FLAG == 1) {
        GKSTAT().hidden_capture = 1;
        HIDFWD();
    } else {
        GKSTAT().hidden_capture = 0;
    }
}

void BFACEV(int FLAG) { back_face_switch(FLAG); }

void INSHID(std::span<const int> OPTIONS, int COUNT) {
    if (entry_check(262, 0) == 0) return;
    if (!initialised()) {
        report_error(901, 0);
        return;
    }
    flush_line_patterns();
    GraphicsKernelState& k = GKSTAT();
    HiddenLineStore& s = store;

    // 1. The kernel state the run changes.
    const int clipping = k.clipping;
    const int capture = k.hidden_capture;
    const int colour = k.colour_index;
    const int outline = k.outline_colour;
    const int fill_mode = k.fill_mode;
    const int interior = k.interior_type;
    const float spacing = k.hatch_spacing;
    const float angle = k.hatch_angles[0];
    const int width = k.line_width;
    // Clipping stays as the caller has it: what is drawn is clipped to the
    // current window, which may be narrower than the one the drawing was
    // captured in (the captured lines and polygons lie inside that one).
    k.hidden_capture = 0;
    k.outline_colour = -1;

    // 2. The points drawn are window coordinates; the two calls stay out of reports.
    const int routine = k.report[kReportRoutine];
    BGNTRN();
    IDEN();
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] -= 2;

    // 3. Options and the mode, and the preparation they need. Lines that no
    // polygon can hide, in a run that draws no polygons, are drawn whole:
    // they need neither the orders nor the clipping.
    read_options(OPTIONS, COUNT);
    const bool lines = s.lines_on != 0 && s.line_count > 0;
    const bool unhidden = s.mode >= 98 && lines && lines_in_front();
    if (unhidden) {
        prepare_drawing();
    } else {
        HIDPRE(s.mode < 98);
        s.orders_stale = 0;
    }

    // 4. The drawing.
    if (s.outline_mode == 3 && k.colour_index != 1) {
        COTIND(1);
        k.report[kReportRoutine] = routine;
    }
    if (s.mode == 2) {
        draw_depth_sorted(lines);
    } else {
        if (s.mode < 98) resolve_polygons(s.mode == 0);
        if (unhidden) {
            draw_line_pieces();
        } else if (lines) {
            HIDLNS();
        }
        if (s.mode == 98) empty_line_store();
    }

    // 5. Everything as it was.
    const int calls = k.report[kReportCall];
    k.clipping = clipping;
    k.hidden_capture = capture;
    k.outline_colour = outline;
    if (k.colour_index != colour) COTIND(colour);
    k.fill_mode = fill_mode;
    k.interior_type = interior;
    k.hatch_spacing = spacing;
    if (k.hatch_angles[0] != angle) HTCDEF(3, angle);
    if (k.line_width != width) LINWID(static_cast<float>(width) / 10.0f);
    ENDTRN();
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] = calls;
}

}  // namespace vantel
