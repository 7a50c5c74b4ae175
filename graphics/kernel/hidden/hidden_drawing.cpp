// Drawing what the hidden-line module shows: polygon pieces and line pieces
// go back to window coordinates and through POLY3, LINE3, COTIND and HTCDEF
// with the attributes they were captured with; and the depth-sorted mode, in
// which whole polygons and lines are drawn from far to near.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

// Scales stored pieces back to window coordinates and sends them to the kernel's drawing calls.
// The caller prepares shared state first: HIDOUT takes its attributes from the polygon named by
// the store's source, and HIDDRL draws whatever load_working_line, or clipping after it, left in
// the working slot. The depth-sorted mode drives both itself, merging lines and polygons from far
// to near. Both drawing routines put the report's routine and call count back, but leave colour,
// width and hatch as last set; INSHID restores those after the run.
constexpr float kPi = 3.1415927f;

// The vertices of the piece being drawn, in window coordinates, closed.
struct DrawWork {
    std::vector<float> x, y, z;
    std::vector<float> keys;
    std::vector<int> index;
};
// Kept between calls so its storage is reused. HIDOUT overwrites only x, y and z, so
// draw_depth_sorted can keep walking keys and index while polygons are drawn.
DrawWork work;

std::array<float, 3> to_window(std::size_t position) {
    const HiddenLineStore& s = HIDSTO();
    return {s.backward_factor[0] * s.x[position] + s.backward_offset[0],
            s.backward_factor[1] * s.y[position] + s.backward_offset[1],
            s.backward_factor[2] * s.z[position] + s.backward_offset[2]};
}

// The fill code and polygon state of an interior, and the hatch it needs.
struct Interior {
    int code = 1;
    int type = 0;
    int mode = 0;
    bool state = false;  // the kernel's interior type and software-fill mode change
    bool hatch = false;
    float spacing = 0.0f;
    float angle = 0.0f;
};

// KIND selects how the fill is packed. For kind 2, VALUE holds code * 4 + mode: 14 gives code 3,
// mode 2. With zero spacing, -KIND is packed the same way: kind -9 gives code 2, mode 1, while
// kind 3 gives code 0, which HIDOUT treats as no fill. Otherwise |KIND| - 3 is a hatch angle in
// tenths of a degree: 453 gives 45 degrees, about 0.785 radians, and the sign only picks the mode.
Interior interior_of(int kind, int value, float spacing, float backward_x) {
    Interior f;
    if (kind == 1) return f;
    f.state = true;
    f.type = 1;
    if (kind == 2) {
        f.type = 2;
        f.code = value / 4;
        f.mode = value % 4;
    } else if (spacing == 0.0f) {
        const int w = -kind;
        f.code = w / 4;
        f.mode = w % 4;
    } else {
        f.code = 3;
        f.mode = kind >= 0 ? 1 : 0;
        f.hatch = true;
        f.spacing = backward_x * spacing;
        f.angle = static_cast<float>(std::abs(kind) - 3) * kPi / 1800.0f;
    }
    return f;
}

}  // namespace

void HIDOUT(int PIECE) {
    HiddenLineStore& s = HIDSTO();
    GraphicsKernelState& k = GKSTAT();
    const int routine = k.report[kReportRoutine];
    const int calls = k.report[kReportCall];

    const HiddenSlot& piece = s.slots[static_cast<std::size_t>(PIECE)];
    // The slot's count includes the closing vertex, so a count of 5 means 4 corners. The closing
    // entry is taken from the first vertex again rather than read from the store.
    const int n = piece.count - 1;
    const std::size_t first = static_cast<std::size_t>(piece.first);
    work.x.resize(static_cast<std::size_t>(n) + 1);
    work.y.resize(static_cast<std::size_t>(n) + 1);
    work.z.resize(static_cast<std::size_t>(n) + 1);
    for (std::size_t j = 0; j <= static_cast<std::size_t>(n); ++j) {
        const std::array<float, 3> w = to_window(first + (j < static_cast<std::size_t>(n) ? j : 0));
        work.x[j] = w[0];
        work.y[j] = w[1];
        work.z[j] = w[2];
    }

    // Looked up by source, not by PIECE, so a piece in another slot still gets its polygon's
    // attributes.
    const HiddenAttributes& a = s.attributes[static_cast<std::size_t>(s.source)];
    int kind = a.kind;
    const int value = a.value;
    int edge = a.edge;
    const int m = s.outline_mode;
    // An outline mode drops the fill of kinds 1 and 2 by setting kind to 0. For kind 1 with value
    // 5 and edge 3, mode 2 draws the outline in 3 and the other modes in 5. Kind 2 has no colour
    // in its value, so a missing edge colour becomes 1.
    if ((kind == 1 || kind == 2) && m != 0) {
        if (kind == 1) {
            edge = m == 2 && edge >= 0 ? edge : value;
        } else if (edge < 0) {
            edge = 1;
        }
        kind = 0;
    }

    if (kind != 0) {
        const Interior f = interior_of(kind, value, a.spacing, s.backward_factor[0]);
        if (f.code < 1) {
            // A hatch whose report never came: the outline stands for the interior.
            if (edge < 0) edge = value;
        } else {
            // In outline mode 3 INSHID has already selected colour 1 for the whole run, so no
            // piece may change it.
            if (m != 3 && kind != 2 && value != k.colour_index) COTIND(value);
            if (f.hatch) {
                k.hatch_spacing = f.spacing;
                if (f.angle != k.hatch_angles[0]) HTCDEF(3, f.angle);
            }
            if (f.state) {
                k.interior_type = f.type;
                k.fill_mode = f.mode;
            }
            POLY3(work.x, work.y, work.z, n, f.code);
        }
    }

    if (edge >= 0) {
        if (m != 3 && edge != k.colour_index) COTIND(edge);
        if (s.all_edges != 0) {
            LINE3(work.x[0], work.y[0], work.z[0], 0);
            for (std::size_t j = 1; j <= static_cast<std::size_t>(n); ++j) LINE3(work.x[j], work.y[j], work.z[j], 1);
        } else {
            // A move is needed only where the previous edge was skipped. Codes 1, 1, 0, 1 on a
            // quadrilateral move to corners 0 and 3 and draw edges 0, 1 and 3.
            bool drawing = false;
            for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
                if (s.code[first + j] <= 0) {
                    drawing = false;
                    continue;
                }
                if (!drawing) LINE3(work.x[j], work.y[j], work.z[j], 0);
                LINE3(work.x[j + 1], work.y[j + 1], work.z[j + 1], 1);
                drawing = true;
            }
        }
    }
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] = calls;
}

// Copies only coordinates, into the slot just after the last polygon, whose first vertex must
// already be laid out. Count and box are not updated; HIDLNS sets them itself before clipping.
void load_working_line(int L) {
    HiddenLineStore& s = HIDSTO();
    const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(L)];
    const std::size_t at = static_cast<std::size_t>(s.slots[static_cast<std::size_t>(s.polygon_count + 1)].first);
    for (std::size_t j = 0; j < 2; ++j) {
        const std::array<float, 3>& p = j == 0 ? piece.start : piece.end;
        s.x[at + j] = p[0];
        s.y[at + j] = p[1];
        s.z[at + j] = p[2];
    }
    // Clipping replaces the coordinates in the slot, so HIDDRL needs this number to find the
    // line's colour, width and kind.
    s.working_line = L;
}

void HIDDRL() {
    HiddenLineStore& s = HIDSTO();
    GraphicsKernelState& k = GKSTAT();
    const int routine = k.report[kReportRoutine];
    const std::size_t at = static_cast<std::size_t>(s.slots[static_cast<std::size_t>(s.polygon_count + 1)].first);
    // Recorded before the conversion to window coordinates, six floats a line, so that HIDLNS can
    // load them straight back into the working slot for an identical piece.
    if (s.drawn_lines != nullptr) {
        std::vector<float>& drawn = *s.drawn_lines;
        const std::size_t n = drawn.size();
        drawn.resize(n + 6);
        for (std::size_t j = 0; j < 2; ++j) {
            drawn[n + 3 * j] = s.x[at + j];
            drawn[n + 3 * j + 1] = s.y[at + j];
            drawn[n + 3 * j + 2] = s.z[at + j];
        }
    }
    const std::array<float, 3> a = to_window(at);
    const std::array<float, 3> b = to_window(at + 1);
    const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(s.working_line)];
    if (s.outline_mode != 3 && piece.colour != k.colour_index) COTIND(piece.colour);
    // A piece is drawn as wide as it was captured (INSHID sets the width back).
    const int calls = k.report[kReportCall];
    // Widths are held in tenths: 25 is passed as 2.5.
    if (piece.width != k.line_width) LINWID(static_cast<float>(piece.width) / 10.0f);
    // A backward piece is drawn from its second stored end to its first.
    const std::array<float, 3>& from = piece.backward ? b : a;
    const std::array<float, 3>& to = piece.backward ? a : b;
    LINE3(from[0], from[1], from[2], 0);
    LINE3(to[0], to[1], to[2], piece.kind);
    k.report[kReportRoutine] = routine;
    k.report[kReportCall] = calls;
}

void draw_depth_sorted(bool with_lines) {
    HiddenLineStore& s = HIDSTO();
    const int lines = with_lines ? s.line_count : 0;
    work.keys.resize(static_cast<std::size_t>(lines));
    work.index.resize(static_cast<std::size_t>(lines));
    for (int i = 1; i <= lines; ++i) {
        const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(i)];
        // The key is the line's nearest depth, matching the z maximum that polygons are ordered
        // by. The merge below reads keys by line number, so it relies on HIDSRT reordering index
        // and leaving keys in place.
        work.keys[static_cast<std::size_t>(i - 1)] = std::max(piece.start[2], piece.end[2]);
        work.index[static_cast<std::size_t>(i - 1)] = i;
    }
    HIDSRT(work.keys, work.index, lines);

    // Polygons by increasing z maximum: the depth order from its end.
    int rank = s.polygon_count;
    int next = 0;
    while (rank >= 1 || next < lines) {
        const int p = rank >= 1 ? s.depth_order[static_cast<std::size_t>(rank)] : 0;
        if (next < lines) {
            const int l = work.index[static_cast<std::size_t>(next)];
            if (p == 0 || s.slots[static_cast<std::size_t>(p)].box[5] > work.keys[static_cast<std::size_t>(l - 1)]) {
                load_working_line(l);
                HIDDRL();
                ++next;
                continue;
            }
        }
        // Must be set before HIDOUT; here each polygon is drawn whole and is its own source.
        s.source = p;
        HIDOUT(p);
        --rank;
    }
}

}  // namespace vantel
