// Capture: lines and polygons drawn by the kernel enter the hidden-line store.
// Segments are cut along the 8 x 8 grid; polygons are cleaned, closed, given
// their plane, turned to face the viewer (or dropped as back faces), and kept
// with their edge data, box and the attributes to draw them with later.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kSnap = 50000.0f;  // edge directions have a resolution of 1 in 50000

using Point = std::array<float, 3>;

// std::round of V, half away from zero, without a call of the library for
// the quotients of an edge's direction (at most kSnap in size): the part
// after the point of a float of that size is exact.
float round_direction(float v) {
    if (!(std::fabs(v) <= kSnap)) return std::round(v);
    const float whole = static_cast<float>(static_cast<int>(v));
    const float part = v - whole;
    if (part >= 0.5f) return whole + 1.0f;
    if (part <= -0.5f) return whole - 1.0f;
    return std::copysign(whole, v);
}

// An overflow of the store: reported once per picture, the item is dropped.
void report_overflow(int code, int value) {
    GraphicsKernelState& k = GKSTAT();
    if (k.picture_message == 1) return;
    report_error(code, value);
    k.picture_message = 1;
}

Point to_hidden(float x, float y, float z) {
    const HiddenLineStore& s = HIDSTO();
    return {s.forward_factor[0] * x + s.forward_offset[0], s.forward_factor[1] * y + s.forward_offset[1],
            s.forward_factor[2] * z + s.forward_offset[2]};
}

// Column or row of coordinate V (already moved by the rounding allowance):
// points left of or below the square go into 1, beyond it into 8.
int grid_index(float v) {
    const float cells = v / kHiddenCell;
    if (!(cells >= 0.0f)) return 1;
    if (cells >= 7.0f) return kHiddenGrid;
    return static_cast<int>(cells) + 1;
}

// The point of segment A-B where coordinate AXIS equals V.
Point point_at(const Point& a, const Point& b, int axis, float v) {
    const std::size_t i = static_cast<std::size_t>(axis);
    const float t = (v - a[i]) / (b[i] - a[i]);
    Point p{};
    for (std::size_t j = 0; j < 3; ++j) p[j] = j == i ? v : a[j] + t * (b[j] - a[j]);
    return p;
}

// Whether the segment FROM-TO is cut and stored from TO on (its end has the smaller x).
bool stored_backward(const Point& from, const Point& to) { return to[0] < from[0]; }

// Appends the piece A-B, drawn from B to A when BACKWARD, to the line store
// and to the end of cell (COLUMN, ROW).
bool add_piece(const Point& a, const Point& b, int column, int row, bool backward) {
    HiddenLineStore& s = HIDSTO();
    if (s.line_count >= kHiddenLinePieces) {
        report_overflow(962, s.line_count);
        return false;
    }
    const GraphicsKernelState& k = GKSTAT();
    const int n = ++s.line_count;
    if (static_cast<std::size_t>(n) >= s.lines.size()) reserve_line_pieces(n);
    HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(n)];
    piece = HiddenLinePiece{a, b, k.colour_index, k.last_line_kind, 0, k.line_width, backward};
    const std::size_t cell = static_cast<std::size_t>(cell_number(column, row));
    if (s.cell_last[cell] != 0) {
        s.lines[static_cast<std::size_t>(s.cell_last[cell])].next = n;
    } else {
        s.cell_first[cell] = n;
    }
    s.cell_last[cell] = n;
    return true;
}

// Cuts the column piece A-B of a segment that RISES (or is level) or falls
// at the row boundaries and hands the parts to ADD(from, to, column, row),
// which returns false to stop the cutting.
template <typename Add>
bool add_column_piece(const Point& a, const Point& b, int column, bool rises, Add& add) {
    const float e = rises ? 0.001f : -0.001f;
    const int first = grid_index(a[1] + e);
    const int end = grid_index(b[1] - e);
    const int last = rises ? std::max(first, end) : std::min(first, end);
    const int step = rises ? 1 : -1;
    Point current = a;
    for (int r = first; r != last; r += step) {
        const float boundary = kHiddenCell * static_cast<float>(rises ? r : r - 1);
        const Point p = point_at(a, b, 1, boundary);
        if (!add(current, p, column, r)) return false;
        current = p;
    }
    return add(current, b, column, last);
}

// Cuts the segment from window point FROM to window point TO along the
// cells of the grid and hands the pieces, in hidden-line coordinates, to
// ADD as add_column_piece does; false when ADD stopped it.
template <typename Add>
bool cut_along_cells(const Point& from, const Point& to, Add&& add) {
    Point a = from, b = to;
    if (stored_backward(from, to)) std::swap(a, b);
    const Point p1 = to_hidden(a[0], a[1], a[2]);
    const Point p2 = to_hidden(b[0], b[1], b[2]);
    const bool rises = p2[1] >= p1[1];

    const int c1 = grid_index(p1[0] + 0.001f);
    const int c2 = std::max(c1, grid_index(p2[0] - 0.001f));
    Point current = p1;
    for (int c = c1; c <= c2; ++c) {
        const Point end = c == c2 ? p2 : point_at(p1, p2, 0, kHiddenCell * static_cast<float>(c));
        if (!add_column_piece(current, end, c, rises, add)) return false;
        current = end;
    }
    return true;
}

}  // namespace

void HIDFWD() {
    HiddenLineStore& s = HIDSTO();
    const GraphicsKernelState& k = GKSTAT();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float factor = 1000.0f * k.viewport_sizes[2 * axis] / k.window_sizes[2 * axis];
        s.forward_factor[axis] = factor;
        s.forward_offset[axis] = 1000.0f * k.viewport_sizes[2 * axis + 1] - factor * k.window_sizes[2 * axis + 1];
    }
}

void HIDLIN(std::span<const float, 3> POINT, int PEN) {
    HiddenLineStore& s = HIDSTO();
    const Point here{POINT[0], POINT[1], POINT[2]};
    if (PEN == 0) {
        s.previous = here;
        return;
    }
    const bool backward = stored_backward(s.previous, here);
    if (!cut_along_cells(s.previous, here, [backward](const Point& a, const Point& b, int column, int row) {
            return add_piece(a, b, column, row, backward);
        })) {
        return;
    }
    s.previous = here;
}

long hidden_outline_pieces(std::span<const float> XYZ, int N) {
    // Points whose cell is the same one however the capture's rounding
    // allowance moves them make one piece a side.
    const std::size_t n = static_cast<std::size_t>(N);
    int column = 0, row = 0;
    bool one_cell = true;
    for (std::size_t i = 0; i < n && one_cell; ++i) {
        const Point p = to_hidden(XYZ[3 * i], XYZ[3 * i + 1], XYZ[3 * i + 2]);
        const int c = grid_index(p[0] + 0.001f), r = grid_index(p[1] + 0.001f);
        if (i == 0) {
            column = c;
            row = r;
        }
        one_cell = c == column && r == row && grid_index(p[0] - 0.001f) == c && grid_index(p[1] - 0.001f) == r;
    }
    if (one_cell) return N;
    long pieces = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t to = (i + 1) % n;
        pieces += hidden_line_pieces(XYZ.subspan(3 * i).first<3>(), XYZ.subspan(3 * to).first<3>());
    }
    return pieces;
}

long hidden_line_pieces(std::span<const float, 3> FROM, std::span<const float, 3> TO) {
    long pieces = 0;
    cut_along_cells(Point{FROM[0], FROM[1], FROM[2]}, Point{TO[0], TO[1], TO[2]},
                    [&pieces](const Point&, const Point&, int, int) {
                        ++pieces;
                        return true;
                    });
    return pieces;
}

void HIDPOL(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N, int CODE) {
    HiddenLineStore& s = HIDSTO();
    const GraphicsKernelState& k = GKSTAT();
    if (s.polygon_count >= kHiddenPolygons) {
        report_overflow(912, s.polygon_count);
        return;
    }
    const int reach = s.next_vertex + N + 1;
    if (reach >= kHiddenVertexLimit) {
        report_overflow(922, reach);
        return;
    }
    if (N > kHiddenPolygonVertices) {
        report_overflow(932, N);
        return;
    }

    // Vertices without repeats, then the closing vertex.
    if (static_cast<std::size_t>(reach) >= s.x.size()) reserve_vertices(reach);
    const int first = s.next_vertex;
    int last = first - 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        const Point p = to_hidden(X[i], Y[i], Z[i]);
        const std::size_t at = static_cast<std::size_t>(last);
        if (last >= first && p[0] == s.x[at] && p[1] == s.y[at]) continue;
        ++last;
        s.x[static_cast<std::size_t>(last)] = p[0];
        s.y[static_cast<std::size_t>(last)] = p[1];
        s.z[static_cast<std::size_t>(last)] = p[2];
    }
    const std::size_t f = static_cast<std::size_t>(first);
    int n = last - first + 1;
    if (n >= 2 && s.x[static_cast<std::size_t>(last)] == s.x[f] && s.y[static_cast<std::size_t>(last)] == s.y[f]) {
        --n;
    } else {
        ++last;
        s.x[static_cast<std::size_t>(last)] = s.x[f];
        s.y[static_cast<std::size_t>(last)] = s.y[f];
        s.z[static_cast<std::size_t>(last)] = s.z[f];
    }
    if (n < 3) return;

    std::array<float, 4> plane{};
    const std::size_t m = static_cast<std::size_t>(n);
    HIDPLN(std::span<const float>(s.x).subspan(f, m), std::span<const float>(s.y).subspan(f, m),
           std::span<const float>(s.z).subspan(f, m), n, plane);
    if (std::fabs(plane[2]) < 0.001f) return;  // seen edge-on

    if (plane[0] * s.x[f] + plane[1] * s.y[f] + plane[2] * (s.z[f] + 100.0f) + plane[3] < 0.0f) {
        if (s.back_face_removal != 0) return;
        // Kept: counter-clockwise from the same first vertex.
        std::reverse(s.x.begin() + first + 1, s.x.begin() + first + n);
        std::reverse(s.y.begin() + first + 1, s.y.begin() + first + n);
        std::reverse(s.z.begin() + first + 1, s.z.begin() + first + n);
        for (float& c : plane) c = -c;
    }

    const int p = ++s.polygon_count;
    if (static_cast<std::size_t>(p) >= s.slots.size()) reserve_slots(p);
    if (static_cast<std::size_t>(p) >= s.attributes.size()) reserve_polygons(p);
    HiddenSlot& slot = s.slots[static_cast<std::size_t>(p)];
    slot = HiddenSlot{};
    slot.first = first;
    slot.count = n + 1;
    slot.plane = plane;
    s.next_vertex = first + n + 1;
    HIDEDG(p);
    HIDEXT(p);

    HiddenAttributes& a = s.attributes[static_cast<std::size_t>(p)];
    a = HiddenAttributes{0, k.colour_index, k.outline_colour, 0.0f};
    if (CODE == 1) {
        a.kind = 1;
    } else if (CODE == 2) {
        a.value = 0;
        a.edge = k.colour_index;
    } else if (k.interior_type == 2) {
        a.kind = 2;
        a.value = 4 * CODE + k.fill_mode;
    } else if (k.fill_mode == 2) {
        a.kind = -1;  // the kernel's hatch filling reports the hatch
    } else if (CODE <= 10) {
        a.kind = -1;
        HIDHAT(k.hatch_angles[static_cast<std::size_t>(CODE - 3)], k.hatch_spacing);
        if (k.fill_mode == 0) a.kind = -a.kind;
    } else {
        a.kind = -(4 * CODE + k.fill_mode);
    }
    s.orders_stale = 1;
}

long hidden_piece_room(std::array<float, 4>& WINDOW) {
    const GraphicsKernelState& k = GKSTAT();
    std::copy_n(k.window_limits.begin(), 4, WINDOW.begin());
    // Through a matrix, or against a window in depth too, the pipeline may
    // reject a segment whose ends lie inside the window in x and y.
    if (k.hidden_capture == 0 || k.matrix_active != 0 || k.window_dimension != 2)
        return std::numeric_limits<long>::max();
    return static_cast<long>(kHiddenLinePieces) - HIDSTO().line_count;
}

void report_hidden_lines_full() { report_overflow(962, kHiddenLinePieces); }

void HIDHAT(float ANGLE, float SPACING) {
    HiddenLineStore& s = HIDSTO();
    if (s.polygon_count == 0) return;
    HiddenAttributes& a = s.attributes[static_cast<std::size_t>(s.polygon_count)];
    if (a.kind != -1) return;
    a.spacing = s.forward_factor[0] * SPACING;
    float angle = std::fmod(ANGLE, kPi);
    if (angle < 0.0f) angle += kPi;
    a.kind = static_cast<int>(angle * 1800.0f / kPi + 0.5f) + 3;
}

void HIDPLN(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N,
            std::span<float, 4> PLANE) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    const std::size_t n = static_cast<std::size_t>(N);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        a += (Y[i] - Y[j]) * (Z[i] + Z[j]);
        b += (Z[i] - Z[j]) * (X[i] + X[j]);
        c += (X[i] - X[j]) * (Y[i] + Y[j]);
    }
    a *= 0.001f;
    b *= 0.001f;
    c *= 0.001f;
    PLANE[0] = a;
    PLANE[1] = b;
    PLANE[2] = c;
    PLANE[3] = -(a * X[0] + b * Y[0] + c * Z[0]);
}

void HIDEDG(int TARGET) {
    HiddenLineStore& s = HIDSTO();
    int from = -TARGET, to = -TARGET;
    if (TARGET > 0) {
        const HiddenSlot& slot = s.slots[static_cast<std::size_t>(TARGET)];
        from = slot.first;
        to = slot.first + slot.count - 2;
    }
    for (int v = from; v <= to; ++v) {
        const std::size_t i = static_cast<std::size_t>(v), j = i + 1;
        const float dx = s.x[j] - s.x[i];
        const float dy = s.y[j] - s.y[i];
        float sx = dx, sy = dy;
        if (dx != 0.0f && dy != 0.0f) {
            if (std::fabs(dx) >= std::fabs(dy)) {
                sx = std::copysign(kSnap, dx);
                sy = round_direction(dy * kSnap / std::fabs(dx));
            } else {
                sy = std::copysign(kSnap, dy);
                sx = round_direction(dx * kSnap / std::fabs(dy));
            }
        }
        s.slope[i] = 0.0f;
        s.intercept[i] = 0.0f;
        if (sy == 0.0f) {
            s.y[j] = s.y[i];
            s.code[i] = dx > 0.0f ? 1 : 5;
        } else if (sx == 0.0f) {
            s.x[j] = s.x[i];
            s.code[i] = dy > 0.0f ? 3 : 7;
        } else {
            s.slope[i] = sy / sx;
            s.intercept[i] = s.y[i] - s.slope[i] * s.x[i];
            s.code[i] = dx > 0.0f ? (dy > 0.0f ? 2 : 8) : (dy > 0.0f ? 4 : 6);
        }
    }
}

void HIDEXT(int K) {
    HiddenLineStore& s = HIDSTO();
    HiddenSlot& slot = s.slots[static_cast<std::size_t>(K)];
    const std::size_t first = static_cast<std::size_t>(slot.first);
    std::array<float, 6> box{s.x[first], s.x[first], s.y[first], s.y[first], s.z[first], s.z[first]};
    for (std::size_t i = first + 1; i < first + static_cast<std::size_t>(slot.count - 1); ++i) {
        box[0] = std::min(box[0], s.x[i]);
        box[1] = std::max(box[1], s.x[i]);
        box[2] = std::min(box[2], s.y[i]);
        box[3] = std::max(box[3], s.y[i]);
        box[4] = std::min(box[4], s.z[i]);
        box[5] = std::max(box[5], s.z[i]);
    }
    slot.box = box;
}

}  // namespace vantel
