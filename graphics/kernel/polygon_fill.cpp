// Hatch and pattern fills made by the kernel: the device's own fill where it
// can, otherwise the scan conversion into hatch lines (moves and draws) or
// pattern rows (pixel cells or pixel spans), in window coordinates or in the
// plane of a 3-D polygon. Single precision.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/polygon_fill.h"

namespace vantel {

namespace {

using Matrix = std::array<float, 16>;

struct Crossing {
    float x;
    float z;
};

// The fill's working data. The frame and the plane matrix are made afresh
// for every polygon filled in its plane before they are used.
struct FillWork {
    Matrix back{};    // scan coordinates to window coordinates
    Matrix frame{};   // the polygon's plane frame
    Matrix plane{};   // pattern plane matrix: device pixels to plane coordinates
    std::vector<Crossing> crossings;  // of one scan line: at most one an edge
    bool right_to_left = false;       // the next hatch line's direction
};
FillWork work;

// The kernel's own style (3 to 10) standing for STYLE.
int folded(int style) {
    if (style < 3) return 3;
    if (style >= 11) return 3 + (style - 3) % 8;
    return style;
}

// The remainder of A by B (B > 0) in 0..B-1.
int wrapped(std::int64_t a, int b) {
    const std::int64_t r = a % b;
    return static_cast<int>(r < 0 ? r + b : r);
}

// A followed by B (p * A * B).
Matrix followed(const Matrix& a, const Matrix& b) {
    Matrix r{};
    MT4MUL(b, a, r);
    return r;
}

// (X, Y, Z, 1) * M divided by w.
std::array<float, 3> mapped(float x, float y, float z, const Matrix& m) {
    std::array<float, 4> p{x, y, z, 1.0f};
    VECMAT(p, m, p);
    if (p[3] == 0.0f || p[3] == 1.0f) return {p[0], p[1], p[2]};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

void map_all(std::span<float> x, std::span<float> y, std::span<float> z, int n, const Matrix& m) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const std::array<float, 3> p = mapped(x[i], y[i], z[i], m);
        x[i] = p[0];
        y[i] = p[1];
        z[i] = p[2];
    }
}

void send_point(int subclass, const std::array<float, 3>& p) { SNDOPR(5, subclass, std::span<const float>(p), 3); }

// The device fills the polygon itself with STYLE.
void device_fill(int style, std::span<const float> x, std::span<const float> y, std::span<const float> z, int n) {
    SNDOAR(8, 11, style);
    send_point(1, {x[0], y[0], z[0]});
    for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) send_point(3, {x[i], y[i], z[i]});
    send_point(3, {x[0], y[0], z[0]});
    SNDOAR(8, 11, 0);
}

// Pixels per normalised device unit from the width of one pixel.
int pixels_per_unit(float pixel) {
    if (!(pixel > 0.0f)) return 1;
    return std::max(1, truncated(1.0f / pixel));
}

// The hatch of mode 2 as the hidden-line module sees it: the direction of
// the reference line and the distance to its neighbour, in window coordinates.
void report_hatch(float y0, float spacing) {
    const std::array<float, 3> a = mapped(0.0f, y0, 0.0f, work.back);
    const std::array<float, 3> b = mapped(1.0f, y0, 0.0f, work.back);
    const std::array<float, 3> c = mapped(0.0f, y0 + spacing, 0.0f, work.back);
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    const float distance = length > 0.0f ? std::fabs(dx * (c[1] - a[1]) - dy * (c[0] - a[0])) / length : 0.0f;
    HIDHAT(std::atan2(dy, dx), distance);
}

// The current device's entry, or one that offers nothing where the device
// has gone (an error or a driver took it away inside the picture).
const OpenDevice& filling_device() {
    static const OpenDevice none;
    return GKSTAT().device_index > 0 ? current_device() : none;
}

}  // namespace

void HATPOL(std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D) {
    GraphicsKernelState& k = GKSTAT();
    const int style = k.current_style;
    if (k.fill_mode == 1) {
        if (k.matrix_active != 0) map_all(X, Y, Z, N, k.matrix);
        const OpenDevice& device = filling_device();
        if ((device.record[2] & 16) != 0 && device.record[4] >= style) {
            if (style <= 10 && device.hatch_sent[static_cast<std::size_t>(folded(style) - 3)] == 0) {
                FILDEF(1, style);
            }
            device_fill(style, X, Y, Z, N);
            return;
        }
    } else if (k.fill_mode == 2 && THREE_D) {
        if (POLPLN(0, true, X, Y, Z, N) != 0) {
            report_error(523, 0);
            return;
        }
        map_all(X, Y, Z, N, work.frame);
    }
    // Hatch lines are solid whatever line kind was drawn last.
    if (k.last_line_kind != 1) {
        SNDOAR(8, 1, 1);
        k.last_line_kind = 1;
    }
    SCANPL(1, X, Y, Z, N, THREE_D);
}

void PATPOL(std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D) {
    GraphicsKernelState& k = GKSTAT();
    const int style = k.current_style;
    const OpenDevice& device = filling_device();
    const bool enough = device.record[3] >= style;
    const bool device_patterns = (device.record[2] & 8) != 0 && enough;
    const bool device_spans = (device.record[2] & 4) != 0 && enough;
    if (style < 11 && k.fill_mode == 1 && (device_patterns || device_spans) &&
        device.pattern_sent[static_cast<std::size_t>(folded(style) - 3)] == 0) {
        FILDEF(2, style);
    }
    if (k.fill_mode == 1 && device_patterns) {
        if (k.matrix_active != 0) map_all(X, Y, Z, N, k.matrix);
        device_fill(style, X, Y, Z, N);
        return;
    }
    if (k.fill_mode == 2) {
        const int status = POLPLN(1, THREE_D, X, Y, Z, N);
        if (status == 1) report_error(523, 0);
        if (status != 0) return;
    }
    Matrix pixels{};
    PATSPC(pixels);
    Matrix m = pixels;
    if (k.matrix_active != 0) m = followed(k.matrix, pixels);
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        const std::array<float, 3> p = mapped(X[i], Y[i], Z[i], m);
        X[i] = p[0];
        Y[i] = static_cast<float>(truncated(p[1]));
        Z[i] = p[2];
    }
    const bool bracket = k.fill_mode == 2 || !device_spans;
    if (bracket) SNDOAR(12, 0, 1);
    SCANPL(2, X, Y, Z, N, THREE_D);
    if (bracket) SNDOAR(12, 0, 0);
}

void SCANPL(int KIND, std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D) {
    GraphicsKernelState& k = GKSTAT();
    const std::size_t n = static_cast<std::size_t>(N);
    if (n < 3) return;
    float spacing = 1.0f;
    float y0 = 0.0f;
    if (KIND == 1) {
        // Turn the polygon so that the hatch lines run along x.
        const float theta = k.hatch_angles[static_cast<std::size_t>(folded(k.current_style) - 3)];
        const float c = std::cos(theta), s = std::sin(theta);
        for (std::size_t i = 0; i < n; ++i) {
            const float x = X[i];
            X[i] = c * x + s * Y[i];
            Y[i] = c * Y[i] - s * x;
        }
        y0 = c * k.reference_y - s * k.reference_x;
        MATIDN(work.back);
        work.back[0] = c;
        work.back[1] = s;
        work.back[4] = -s;
        work.back[5] = c;
        if (k.fill_mode == 2) {
            if (THREE_D) {
                Matrix inverse = work.frame;
                int status = 0;
                INVMT4(inverse, status);
                if (status != 0) {
                    report_error(502, 0);
                    return;
                }
                work.back = followed(work.back, inverse);
            }
            if (k.matrix_active != 0) work.back = followed(work.back, k.matrix);
            if (k.hidden_capture != 0) {
                report_hatch(y0, k.hatch_spacing);
                k.hidden_capture = 0;
            }
        }
        spacing = k.hatch_spacing;
    }

    float ymax = Y[0], ymin = Y[0];
    for (std::size_t i = 1; i < n; ++i) {
        ymax = std::max(ymax, Y[i]);
        ymin = std::min(ymin, Y[i]);
    }
    std::int64_t t = 0;
    if (KIND == 1) {
        const double lines = (static_cast<double>(ymax) - y0) / spacing;
        if (!std::isfinite(lines) || std::fabs(lines) > 9.0e18) return;
        t = lines >= 0.0 ? static_cast<std::int64_t>(lines) + 1 : static_cast<std::int64_t>(lines);
    } else {
        y0 = ymax;
        ymin -= 0.1f;
    }

    const OpenDevice& device = filling_device();
    const bool spans = k.fill_mode == 1 && (device.record[2] & 4) != 0 && device.record[3] >= k.current_style;
    std::vector<Crossing>& crossings = work.crossings;
    work.right_to_left = false;
    for (;; --t) {
        const float y = y0 + spacing * static_cast<float>(t);
        if (y > ymax) continue;
        if (y < ymin) break;

        // An edge counts where it reaches the line from below or above, not
        // where it leaves it, so a vertex on the line counts once, or twice
        // at a peak, or not at all at a low point.
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = i + 1 < n ? i + 1 : 0;
            const float yi = Y[i], yj = Y[j];
            if ((yi < y && y <= yj) || (yj < y && y <= yi)) {
                const float f = (y - yi) / (yj - yi);
                crossings.push_back({X[i] + f * (X[j] - X[i]), Z[i] + f * (Z[j] - Z[i])});
            }
        }
        if (crossings.empty()) continue;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        const std::size_t m = crossings.size();
        if (m % 2 != 0) {
            report_error(543, static_cast<int>(m));
            return;
        }

        if (KIND == 1) {
            for (std::size_t p = 0; p < m; p += 2) {
                const Crossing& a = crossings[work.right_to_left ? m - 1 - p : p];
                const Crossing& b = crossings[work.right_to_left ? m - 2 - p : p + 1];
                send_point(1, mapped(a.x, y, a.z, work.back));
                send_point(3, mapped(b.x, y, b.z, work.back));
            }
            work.right_to_left = !work.right_to_left;
            continue;
        }
        for (std::size_t p = 0; p < m; p += 2) {
            const Crossing& a = crossings[p];
            const Crossing& b = crossings[p + 1];
            if (spans) {
                const std::array<std::int32_t, 3> words{truncated(a.x), truncated(b.x), truncated(y)};
                SNDOPR(11, 8, std::span<const std::int32_t>(words), 3);
            } else {
                PATSPN(a.x, y, b.x, a.z, b.z);
            }
        }
    }
}

int POLPLN(int KIND, bool THREE_D, std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           int N) {
    const GraphicsKernelState& k = GKSTAT();
    if (N < 3) return 1;
    const std::array<float, 3> d1{X[1] - X[0], Y[1] - Y[0], Z[1] - Z[0]};
    std::array<float, 3> normal{};
    bool found = false;
    for (std::size_t i = 2; i < static_cast<std::size_t>(N) && !found; ++i) {
        const std::array<float, 3> d{X[i] - X[0], Y[i] - Y[0], Z[i] - Z[0]};
        normal = {d1[1] * d[2] - d1[2] * d[1], d1[2] * d[0] - d1[0] * d[2], d1[0] * d[1] - d1[1] * d[0]};
        found = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]) > k.smallest_length;
    }
    if (!found || !NRMFRM(normal[0], normal[1], normal[2], work.frame)) return 1;
    if (KIND != 1) return 0;

    Matrix pixels{};
    PATSPC(pixels);
    Matrix q = k.matrix_active != 0 ? followed(k.matrix, pixels) : pixels;
    int status = 0;
    INVMT4(q, status);
    if (status != 0) {
        report_error(503, 0);
        return 2;
    }
    work.plane = THREE_D ? followed(q, work.frame) : q;
    return 0;
}

bool NRMFRM(float NX, float NY, float NZ, std::span<float, 16> FRAME) {
    const float length = std::sqrt(NX * NX + NY * NY + NZ * NZ);
    if (!(length > GKSTAT().smallest_length)) {
        report_error(113, 0);
        return false;
    }
    const float o = std::sqrt(NX * NX + NZ * NZ);
    std::array<float, 3> u{1.0f, 0.0f, 0.0f};
    std::array<float, 3> v{0.0f, NZ / length, -NY / length};
    if (o / length >= 0.00001f) {
        u = {NZ / o, 0.0f, -NX / o};
        v = {-NX * NY / (o * length), o / length, -NY * NZ / (o * length)};
    }
    const std::array<float, 3> m{NX / length, NY / length, NZ / length};
    MATIDN(FRAME);
    for (std::size_t i = 0; i < 3; ++i) {
        FRAME[4 * i] = u[i];
        FRAME[4 * i + 1] = v[i];
        FRAME[4 * i + 2] = m[i];
    }
    return true;
}

void PATSPC(std::span<float, 16> M) {
    GraphicsKernelState& k = GKSTAT();
    // The inquiry is an entry point of its own; the polygon's report block stays.
    const std::array<int, 7> report = k.report;
    std::array<int, 1> ints{};
    std::array<float, 7> reals{};
    DATDEV(ints, 0, reals, 7);
    k.report = report;
    const float a = static_cast<float>(pixels_per_unit(reals[4]));
    const float c = static_cast<float>(pixels_per_unit(reals[6]));
    const std::array<float, 6>& vp = k.viewport_sizes;  // width and centre of x, y, z
    const std::array<float, 6>& wn = k.window_sizes;
    MATIDN(M);
    M[0] = a * vp[0] / wn[0];
    M[12] = a * (vp[1] - vp[0] / 2.0f) - a * vp[0] * (wn[1] - wn[0] / 2.0f) / wn[0];
    M[5] = c * vp[2] / wn[2];
    M[13] = c * (vp[3] - vp[2] / 2.0f) - c * vp[2] * (wn[3] - wn[2] / 2.0f) / wn[2];
}

void PATSPN(float X1, float Y, float X2, float Z1, float Z2) {
    const GraphicsKernelState& k = GKSTAT();
    const FillPattern& pattern = k.patterns[static_cast<std::size_t>(folded(k.current_style) - 1)];
    const int w = pattern.width, h = pattern.height;
    if (w <= 0 || h <= 0) return;
    const std::int64_t x1 = truncated(X1);
    const std::int64_t x2 = truncated(X2);
    const float y = static_cast<float>(truncated(Y));
    const std::int64_t count = static_cast<std::int64_t>(static_cast<double>(x2 - x1) + 0.1) + 1;
    if (count <= 0) return;
    // Rows and columns below and left of the origin continue the pattern
    // (whole pixels rounded down, not toward zero).
    const int row_y = truncated(std::floor(y + 0.1f));

    const bool in_plane = k.fill_mode == 2;
    std::array<float, 4> at{static_cast<float>(x1), y, Z1, 1.0f};
    std::array<float, 4> step{};
    int mode1_row = 0;
    std::int64_t mode1_column = 0;
    if (in_plane) {
        std::array<float, 4> end{static_cast<float>(x2), y, Z2, 1.0f};
        VECMAT(at, work.plane, at);
        VECMAT(end, work.plane, end);
        if (count > 1) {
            for (std::size_t i = 0; i < 4; ++i) step[i] = (end[i] - at[i]) / static_cast<float>(count - 1);
        }
    } else {
        mode1_row = h - wrapped(row_y, h);
        mode1_column = truncated(std::floor(static_cast<float>(x1) + 0.1f));
    }

    std::array<std::int32_t, 119> words{};
    int filled = 0;
    std::int64_t first = x1;
    const auto send = [&] {
        words[0] = static_cast<std::int32_t>(std::clamp<std::int64_t>(first, -2000000000, 2000000000));
        words[1] = row_y;
        SNDOPR(11, 6, std::span<const std::int32_t>(words), 2 + filled);
        first += filled;
        filled = 0;
    };
    for (std::int64_t i = 0; i < count; ++i) {
        int row = mode1_row;
        int column = 0;
        if (in_plane) {
            const float fi = static_cast<float>(i);
            const float W = at[3] + fi * step[3];
            const float u = (at[0] + fi * step[0]) / W;
            const float v = (at[1] + fi * step[1]) / W;
            const float tw = k.tile_width, th = k.tile_height;
            const float mu = u > k.reference_x ? std::fmod(u - k.reference_x, tw) : tw - std::fmod(k.reference_x - u, tw);
            column = wrapped(truncated(mu / (tw / static_cast<float>(w))), w) + 1;
            const float mv = v > k.reference_y ? th - std::fmod(v - k.reference_y, th) : std::fmod(k.reference_y - v, th);
            row = wrapped(truncated(mv / (th / static_cast<float>(h))), h) + 1;
        } else {
            column = wrapped(mode1_column + i, w) + 1;
        }
        words[static_cast<std::size_t>(2 + filled)] = pattern.cells[static_cast<std::size_t>((row - 1) * w + column - 1)];
        if (++filled == 117) send();
    }
    if (filled > 0) send();
}

}  // namespace vantel
