// Polygons: POLY and POLY3 and the polygon routine behind them, the hatch and
// pattern definitions sent to each device before their first use, and the
// fill attributes HTCDEF, PITYP, PISIZ and PIREF.
#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"
#include "graphics/kernel/polygon_fill.h"

namespace vantel {

namespace {

// Outputs a polygon either by letting the device fill it, by collecting its vertices for a kernel
// fill, or by doing the device fill and the collecting together. POLY and POLY3 hand over to
// POLCOR, which settles style and interior, has FILDEF send a definition the device lacks, walks
// or clips the vertices, and passes the result on to hidden-line capture, HATPOL or PATPOL, and
// the outline. The attribute routines mostly set kernel state that later polygons read. The vertex
// arrays are shared between calls, and POLCOR holds clipping and capture off while it works.
constexpr int kMostVertices = 10000;
// Beyond the most vertices the clipped arrays hold the points that clipping
// one vertex and closing the polygon can add, so an overflow is seen, not lost.
constexpr int kClipRoom = 64;

// The polygon's vertices: as given (user coordinates) and after clipping
// (window coordinates).
struct PolygonVertices {
    std::array<float, kMostVertices> ux, uy, uz;
    std::array<float, kMostVertices + kClipRoom> cx, cy, cz;
};
// Each polygon overwrites these arrays, so the spans POLCOR hands to HIDPOL, HATPOL and PATPOL are
// good only until the next one.
PolygonVertices vertices;

// (X, Y, Z) * M when a matrix is active, divided by w.
std::array<float, 3> to_window(float x, float y, float z, const std::array<float, 16>& m, bool active) {
    if (!active) return {x, y, z};
    std::array<float, 4> p{x, y, z, 1.0f};
    VECMAT(p, m, p);
    // A w of 0 cannot be divided by, so such a point is returned undivided.
    if (p[3] == 0.0f || p[3] == 1.0f) return {p[0], p[1], p[2]};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

void select_colour(int index) {
    const std::array<std::int32_t, 1> word{index};
    SNDOPR(11, 0, std::span<const std::int32_t>(word), 1);
}

void send_point(int subclass, float x, float y, float z) {
    const std::array<float, 3> p{x, y, z};
    SNDOPR(5, subclass, std::span<const float>(p), 3);
}

// Needs an open device and a style of 3 to 10, because style - 3 indexes the flags directly; the
// caller tests both first.
bool defined_on_device(int kind, int style) {
    const OpenDevice& d = current_device();
    const std::size_t s = static_cast<std::size_t>(style - 3);
    return (kind == 3 ? d.hatch_sent[s] : d.pattern_sent[s]) != 0;
}

}  // namespace

void POLY(std::span<const float> X, std::span<const float> Y, int N, int CODE) {
    if (entry_check(134, 0) == 0) return;
    POLCOR(134, X, Y, {}, N, CODE);
}

void POLY3(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N, int CODE) {
    if (entry_check(132, 0) == 0) return;
    POLCOR(132, X, Y, Z, N, CODE);
}

void POLCOR(int ROUTINE, std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N,
            int CODE) {
    GraphicsKernelState& k = GKSTAT();
    if (k.pattern_points > 0) SOFLIN(0.0f, 0.0f, 0);
    const bool three_d = ROUTINE == 132;

    // A count beyond the arrays given is as wrong as one beyond 10000.
    std::size_t given = std::min(X.size(), Y.size());
    if (three_d) given = std::min(given, Z.size());
    int n = N;
    if (!checked(n, three_d ? 4 : 3, 3, static_cast<int>(std::min<std::size_t>(kMostVertices, given)))) return;
    int code = CODE;
    if (!checked(code, three_d ? 5 : 4, 1, k.fill_mode != 0 ? 127 : 8191)) return;

    const int caps = k.device_index > 0 ? current_device().record[2] : 0;
    int style = code;
    int kind = code;  // 1 solid, 2 hollow, 3 hatch, 4 pattern
    int interior = 0;
    int variant = 0;
    if (code >= 3) {
        // Code 300 gives style 128 + 44 = 172 and variant 172 / 128 = 1; with interior 2 the order
        // further down then carries 2 + 4 * 1 = 6.
        if (code >= 128) {
            style = 128 + code % 128;
            variant = (code - 128) / 128;
        }
        // Interior type 0 leaves the choice to the device: capability bit 32 selects pattern, its
        // absence hatch.
        interior = k.interior_type != 0 ? k.interior_type : ((caps & 32) != 0 ? 2 : 1);
        kind = interior == 1 ? 3 : 4;
        k.current_style = style;
    }
    // Only for fill mode 0, since HATPOL and PATPOL send definitions themselves when they use the
    // device in mode 1. It must come before the style is selected for the fill.
    if (k.fill_mode == 0 && kind >= 3 && style <= 10 && k.device_index > 0 && !defined_on_device(kind, style)) {
        FILDEF(kind - 2, style);
    }
    if (code >= 3) SNDOAR(12, 1, interior + 4 * variant);

    // The polygon clipper takes the place of line clipping; capture gets the polygon whole.
    const int clipping = k.clipping;
    const int capture = k.hidden_capture;
    // Both settings are put back only at the end of the routine, so nothing from here on may
    // return early.
    k.clipping = 0;
    k.hidden_capture = 0;

    const bool outline = k.outline_colour >= 0 && style != 2;
    bool soft = k.fill_mode >= 1 && kind >= 3;
    if (kind == 4 && k.fill_mode >= 1) {
        const bool no_pixels = (caps & (2 | 4)) == 0;
        // Mode 1 can also use the device's own patterns (bit 8), but a pattern in mode 2 is
        // painted by the kernel and needs bit 2 or 4. Without them the polygon becomes hollow; the
        // outline was decided above and is still drawn.
        if ((k.fill_mode == 1 && no_pixels && (caps & 8) == 0) || (k.fill_mode == 2 && no_pixels)) {
            soft = false;
            style = 2;
        }
    }
    // 0 the device fills, 1 the kernel fills (collect only), 2 both.
    const int path = soft ? 1 : (outline || capture != 0 ? 2 : 0);
    if (path != 1) SNDOAR(8, 11, style);

    PolygonVertices& v = vertices;
    // POLY has no Z, so its vertices take the depth of the current position, read before the
    // position is overwritten.
    const float z0 = k.position[2];
    const auto vertex = [&](int i) -> std::array<float, 3> {
        const std::size_t j = static_cast<std::size_t>(i % n);
        return {X[j], Y[j], three_d ? Z[j] : z0};
    };
    const std::array<float, 3> first = vertex(0);
    k.position = first;

    int count = 0;
    bool walked = true;
    // A polygon inside the window passes the clipper unchanged: it is output
    // whole, and the vertices are not fed one by one.
    const bool inside = clipping != 0 && k.matrix_active == 0 &&
                        clip_inside_polygon(X, Y, three_d ? Z : std::span<const float>(), z0, n, path, v.cx, v.cy,
                                            v.cz, count);
    if (inside) {
        const std::array<float, 3> last = vertex(n - 1);
        k.point = {last[0], last[1], last[2], 1.0f};
    }
    // The loop runs one step past the last vertex, and vertex(n) wraps to the first: that step
    // closes the polygon, or tells the clipper to finish with -1.
    for (int i = 0; i <= n && !inside; ++i) {
        const std::array<float, 3> p = vertex(i);
        if (clipping != 0) {
            if (i < n) {
                k.point = {p[0], p[1], p[2], 1.0f};
                if (k.matrix_active != 0) PNTMAT();
            }
            CLPPOL(i == 0 ? 0 : (i == n ? -1 : 1), path, v.cx, v.cy, v.cz, count);
            // Checked after each vertex so that the arrays stay within their spare room. The
            // closing step is left to the test after the loop, because its repeated point is
            // dropped there first.
            if (path != 0 && i < n && count > kMostVertices) {
                report_error(512, i);
                count = kMostVertices;
                walked = false;
                break;
            }
        } else {
            // Storing starts at step 1, so a triangle is kept as vertices 1, 2, 0: the order is
            // rotated but no point is repeated, and count ends at n.
            if (path != 0 && i >= 1) {
                const std::size_t j = static_cast<std::size_t>(i - 1);
                v.ux[j] = p[0];
                v.uy[j] = p[1];
                v.uz[j] = p[2];
                count = i;
            }
            if (path != 1) {
                k.point = {p[0], p[1], p[2], 1.0f};
                k.pen = i == 0 ? 0 : 1;
                k.relative = 0;
                PNTOUT();
            }
        }
    }
    if (clipping != 0 && walked && count > 0) {
        --count;  // the closing repeat of the first point
        if (count > kMostVertices) {
            report_error(512, n);
            count = kMostVertices;
        }
    }

    // Unclipped points are still in user coordinates, while the clipper already delivers window
    // coordinates. When this is skipped without clipping, cx, cy and cz may hold an earlier
    // polygon, but neither capture nor outline reads them then.
    if ((outline || capture != 0) && clipping == 0) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
            const std::array<float, 3> w = to_window(v.ux[j], v.uy[j], v.uz[j], k.matrix, k.matrix_active != 0);
            v.cx[j] = w[0];
            v.cy[j] = w[1];
            v.cz[j] = w[2];
        }
    }
    const std::span<const float> wx(v.cx.data(), static_cast<std::size_t>(count));
    const std::span<const float> wy(v.cy.data(), static_cast<std::size_t>(count));
    const std::span<const float> wz(v.cz.data(), static_cast<std::size_t>(count));
    if (capture != 0 && count >= 3) HIDPOL(wx, wy, wz, count, code);

    bool ended = false;
    if (path != 1) {
        SNDOAR(8, 11, 0);
    } else if (count >= 3) {
        if (clipping != 0) {
            // The fill routines apply the matrix themselves.
            std::array<float, 16> inverse = k.matrix;
            int status = 0;
            // Clipped points must go back to user coordinates, or the matrix would be applied
            // twice. With no active matrix they are simply copied; a matrix that cannot be
            // inverted ends both fill and outline.
            if (k.matrix_active != 0) INVMT4(inverse, status);
            if (status != 0) {
                report_error(503, 0);
                ended = true;
            } else {
                for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
                    const std::array<float, 3> u =
                        to_window(v.cx[j], v.cy[j], v.cz[j], inverse, k.matrix_active != 0);
                    v.ux[j] = u[0];
                    v.uy[j] = u[1];
                    v.uz[j] = u[2];
                }
            }
        }
        if (!ended) {
            // Capture comes back on for the fill so that SCANPL can report the hatch direction and
            // spacing; SCANPL clears it after that report, and it is cleared below for fills that
            // make none.
            if (k.fill_mode == 2) k.hidden_capture = capture;
            const std::size_t m = static_cast<std::size_t>(count);
            const std::span<float> fx(v.ux.data(), m), fy(v.uy.data(), m), fz(v.uz.data(), m);
            if (kind == 3) {
                HATPOL(fx, fy, fz, count, three_d);
            } else {
                PATPOL(fx, fy, fz, count, three_d);
            }
            k.hidden_capture = 0;
        }
    }

    if (outline && !ended && count > 0) {
        if (k.last_line_kind != 1) {
            SNDOAR(8, 1, 1);
            k.last_line_kind = 1;
        }
        // The colour order is sent only when the outline differs from the current colour, and the
        // current one is selected again afterwards.
        if (k.outline_colour != k.colour_index) select_colour(k.outline_colour);
        send_point(1, wx[0], wy[0], wz[0]);
        for (std::size_t j = 1; j < wx.size(); ++j) send_point(3, wx[j], wy[j], wz[j]);
        send_point(3, wx[0], wy[0], wz[0]);
        if (k.outline_colour != k.colour_index) select_colour(k.colour_index);
    }

    k.clipping = clipping;
    k.hidden_capture = capture;
    // The position ends at the first vertex as given, even if clipping cut that vertex away.
    k.position = first;
    k.transformed = {first[0], first[1], first[2], 1.0f};
    if (k.matrix_active != 0) VECMAT(k.transformed, k.matrix, k.transformed);
    k.position_unsent = 1;
}

void FILDEF(int KIND, int STYLE) {
    GraphicsKernelState& k = GKSTAT();
    if (k.device_index <= 0 || STYLE < 3 || STYLE > 10) return;
    OpenDevice& device = current_device();
    const std::size_t s = static_cast<std::size_t>(STYLE - 3);
    if (KIND == 1) {
        // The angle goes out in whole hundredths of a radian: 0.785 is sent as 78.
        const std::array<std::int32_t, 2> words{STYLE, truncated(k.hatch_angles[s] * 100.0f)};
        SNDOPR(11, 3, std::span<const std::int32_t>(words), 2);
        device.hatch_sent[s] = 1;
        return;
    }
    // The cells go in orders of at most 116 after the style and the size;
    // every order but the last carries the style + 256.
    const FillPattern& p = k.patterns[static_cast<std::size_t>(STYLE - 1)];
    const int cells = p.width * p.height;
    std::array<std::int32_t, 119> words{};
    int done = 0;
    do {
        // A 16 by 16 pattern of style 5 goes out as 116, 116 and 24 cells under 261, 261 and 5. An
        // empty pattern still sends one order, with no cells.
        const int piece = std::min(116, cells - done);
        words[0] = STYLE + (done + piece < cells ? 256 : 0);
        words[1] = p.width;
        words[2] = p.height;
        for (int i = 0; i < piece; ++i) {
            words[static_cast<std::size_t>(3 + i)] = p.cells[static_cast<std::size_t>(done + i)];
        }
        SNDOPR(11, 2, std::span<const std::int32_t>(words), 3 + piece);
        done += piece;
    } while (done < cells);
    device.pattern_sent[s] = 1;
}

void HTCDEF(int STYLE, float ANGLE) {
    if (entry_check(210, 1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int style = STYLE;
    if (!checked(style, 1, 3, 127)) return;
    if (style <= 10) {
        const std::size_t s = static_cast<std::size_t>(style - 3);
        k.hatch_angles[s] = ANGLE;
        // Nothing is sent now; clearing the flag on every device makes each one get the new angle
        // before its next use of the style.
        for (int p = 1; p <= kOpenDevices; ++p) open_device(p).hatch_sent[s] = 0;
        return;
    }
    // Styles above 10 are sent at once and not stored, so a kernel fill with style 11 uses the
    // stored angle of style 3.
    const std::array<std::int32_t, 2> words{style, truncated(ANGLE * 100.0f)};
    SNDOPR(11, 3, std::span<const std::int32_t>(words), 2);
}

void PITYP(int TYPE) {
    if (entry_check(211, 1) == 0) return;
    int type = TYPE;
    if (!checked(type, 1, 0, 2)) return;
    // 0 lets the device's capability decide, 1 forces hatch and 2 pattern.
    GKSTAT().interior_type = type;
}

void PISIZ(float WIDTH, float HEIGHT, float SPACING) {
    if (entry_check(212, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    // Each value is judged alone, and one not above smallest_length keeps the old setting. SCANPL
    // divides by the spacing and PATSPN by the tile sizes.
    if (WIDTH > k.smallest_length) k.tile_width = WIDTH;
    if (HEIGHT > k.smallest_length) k.tile_height = HEIGHT;
    if (SPACING > k.smallest_length) k.hatch_spacing = SPACING;
}

void PIREF(float X, float Y) {
    if (entry_check(213, -1) == 0) return;
    // One hatch line of the family passes through this point. Patterns start their tiles here only
    // in fill mode 2; in mode 1 they are tied to the pixel origin.
    GKSTAT().reference_x = X;
    GKSTAT().reference_y = Y;
}

}  // namespace vantel
