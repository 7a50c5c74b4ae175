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

HiddenLineStore store;

// Capacities of the arrays, with entry 0 unused: the stored polygons' vertices
// and slots and the work area after them (which grows when a run needs more).
constexpr int kVertexPositions = 275253;
constexpr int kPolygonSlots = 25023;

void allocate() {
    HiddenLineStore& s = store;
    if (s.allocated != 0) return;
    s.allocated = 1;
    reserve_vertices(kVertexPositions);
    reserve_slots(kPolygonSlots);
    s.lines.resize(kHiddenLinePieces + 1);
    s.attributes.resize(kHiddenPolygons + 1);
    s.orders.resize(kHiddenPolygons + 1);
    s.depth_order.resize(kHiddenPolygons + 1);
    s.xmax_order.resize(kHiddenPolygons + 1);
    s.ymax_order.resize(kHiddenPolygons + 1);
    s.pool_polygon.resize(kExclusionNodes + 1);
    s.pool_next.resize(kExclusionNodes + 1);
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

HiddenLineStore& HIDSTO() { return store; }

void reserve_vertices(int last) {
    HiddenLineStore& s = store;
    const std::size_t size = static_cast<std::size_t>(last) + 1;
    if (s.x.size() >= size) return;
    for (std::vector<float>* v : {&s.x, &s.y, &s.z, &s.slope, &s.intercept}) v->resize(size);
    s.code.resize(size);
}

void reserve_slots(int last) {
    const std::size_t size = static_cast<std::size_t>(last) + 1;
    if (store.slots.size() < size) store.slots.resize(size);
}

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
    k.clipping = 0;
    k.hidden_capture = 0;
    k.outline_colour = -1;

    // 2. The points drawn are window coordinates; the two calls stay out of reports.
    const int routine = k.report[kReportRoutine];
    BGNTRN();
    IDEN();
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] -= 2;

    // 3. Preparation.
    HIDPRE();
    s.orders_stale = 0;

    // 4. Options and the mode.
    read_options(OPTIONS, COUNT);
    if (s.outline_mode == 3 && k.colour_index != 1) {
        COTIND(1);
        k.report[kReportRoutine] = routine;
    }
    const bool lines = s.lines_on != 0 && s.line_count > 0;
    if (s.mode == 2) {
        draw_depth_sorted(lines);
    } else {
        if (s.mode < 98) resolve_polygons(s.mode == 0);
        if (lines) HIDLNS();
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
    ENDTRN();
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] = calls;
}

}  // namespace vantel
