// The character buffer of the plot-file drivers, the HP-GL number writers and
// the HP-GL transformation.
#include "graphics/drivers/plotfiles/plot_output.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "graphics/kernel/driver_interface.h"
#include "platform/byte_streams.h"

namespace vantel {

// Buffers the characters of a plot file and turns numbers, window settings and label frames into
// the form the drivers write. Output passes through put into a buffer that hand_over empties
// whenever the count reaches the limit, so start, which keeps that limit within the array, comes
// first. The HP-GL writers build on put: reals use the integer writer for their whole part, and
// label settings go out only when they differ from the last ones written, which the caller keeps
// in HpglLabelSettings.
void PlotOutput::start(int descriptor, int limit) {
    descriptor_ = descriptor;
    limit_ = std::clamp(limit, 1, kCapacity);
    count_ = 0;
    line_ = 0;
}

void PlotOutput::hand_over() {
    if (count_ > 0) sys_write_chars(descriptor_, std::span<const std::int32_t>(buffer_), count_);
    count_ = 0;
}

void PlotOutput::write_out() {
    hand_over();
    byte_flush(descriptor_ == 0 ? 1 : descriptor_);
}

std::string PlotOutput::unwritten() const {
    std::string text;
    for (int i = 0; i < count_; ++i) text.push_back(static_cast<char>(buffer_[static_cast<std::size_t>(i)] & 0xFF));
    return text;
}

void answer_device_data(GraphicsOrderBlock& o, std::span<const int> words, std::span<const float> reals) {
    // Where the kernel's inquiry (DEVINQ) reads them back, as the screen and
    // printer drivers answer: integer item k in parameter word k, real item k
    // in parameter word 80 + k.
    const int nw = std::clamp(o.control_param(1), 0, static_cast<int>(words.size()));
    for (int k = 1; k <= nw; ++k) o.param(k) = words[static_cast<std::size_t>(k - 1)];
    const int nr = std::clamp(o.control_param(3), 0, static_cast<int>(reals.size()));
    for (int k = 1; k <= nr; ++k) o.set_real_param(80 + k, reals[static_cast<std::size_t>(k - 1)]);
}

float tool_real(const GraphicsOrderBlock& o, int k) { return o.real_param(80 + k); }

void set_tool_real(GraphicsOrderBlock& o, int k, float value) { o.set_real_param(80 + k, value); }

void put_hpgl_integer(PlotOutput& out, long long value) {
    if (value < 0) out.put('-');
    // Negating in unsigned arithmetic keeps the most negative long long defined; the remainder
    // below then fits the eight-character array.
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    v %= 100000000ULL;
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) out.put(digits[--n]);
}

void put_hpgl_real(PlotOutput& out, double value) {
    double r = value;
    if (r < 0.0) {
        out.put('-');
        r = -r;
    }
    // Adding half a thousandth first lets the truncation round and carry: 1.9996 becomes 2.0001
    // and prints as "2.0".
    const double t = r + 0.0005;
    const double whole = std::floor(t);
    const int f = static_cast<int>((t - whole) * 1000.0);
    if (whole >= 1.0) put_hpgl_integer(out, static_cast<long long>(std::min(whole, 1.0e15)));
    out.put('.');
    out.put('0' + f / 100);
    const int rest = f % 100;
    // The first decimal is already out, so only trailing zeros are dropped: 1.25 leaves rest 50
    // and writes just the 5, while 0.045 leaves 45 and writes both digits.
    if (rest != 0) {
        out.put('0' + rest / 10);
        if (rest % 10 != 0) out.put('0' + rest % 10);
    }
}

void PlotTransform::compute(float wx, float wy, float origin_x, float origin_y) {
    sx = viewport[0] / window[0] * wx;
    sy = viewport[2] / window[2] * wy;
    // The offset puts the window centre on the viewport centre. With WX 3000, window size 2 and
    // centre 1, and the default viewport, sx is 1500 and ox 0, so x = 1 lands at 1500.
    ox = origin_x + wx * viewport[1] - window[1] * sx;
    oy = origin_y + wy * viewport[3] - window[3] * sy;
    current = true;
}

FrameOrder PlotTransform::take(const GraphicsOrderBlock& order, int subclass) {
    if (subclass < 8 || subclass > 11) return FrameOrder::other;
    const bool is_window = subclass >= 10;
    std::array<float, 4>& frame = is_window ? window : viewport;
    for (int k = 0; k < 4; ++k) frame[static_cast<std::size_t>(k)] = order.real_param(k + 1);
    current = false;
    return is_window ? FrameOrder::window : FrameOrder::viewport;
}

bool HpglLabelFrame::drawable() const { return n > 0 && std::sqrt(ux * ux + uy * uy) >= 1.0f; }

void put_hpgl_size_and_direction(PlotOutput& out, const HpglLabelFrame& f, float width_factor, float height_factor,
                                 float si_change, HpglLabelSettings& last) {
    // U and N are divisors below, so the frame must have passed drawable first.
    const float u = std::sqrt(f.ux * f.ux + f.uy * f.uy);
    const float cross = f.ux * f.vy - f.uy * f.vx;
    // The cross product over the baseline length is the height at right angles to the baseline;
    // 400 plotter units make a centimetre.
    const float height = std::fabs(cross) / u * height_factor / 400.0f;
    const float width = u / static_cast<float>(f.n) * width_factor / 400.0f;
    // Comparing with the last written size, not the last requested one, stops small changes from
    // adding up unnoticed.
    if (std::fabs(width - last.si_width) > si_change || std::fabs(height - last.si_height) > si_change) {
        out.put("SI");
        put_hpgl_real(out, width);
        out.put(',');
        put_hpgl_real(out, height);
        last.si_width = width, last.si_height = height;
    }
    float run = f.ux, rise = f.uy;
    const float larger = std::max(std::fabs(run), std::fabs(rise));
    if (larger > 127.0f) {
        run = run * 127.0f / larger;
        rise = rise * 127.0f / larger;
    }
    if (std::fabs(run - last.di_run) > 1.0f || std::fabs(rise - last.di_rise) > 1.0f) {
        out.put("DI");
        put_hpgl_real(out, run);
        out.put(',');
        put_hpgl_real(out, rise);
        last.di_run = run, last.di_rise = rise;
    }
}

void put_hpgl_slant(PlotOutput& out, const HpglLabelFrame& f, HpglLabelSettings& last) {
    const float cross = f.ux * f.vy - f.uy * f.vx;
    // The slant is the tangent of the lean from the perpendicular: U (100, 0) and V (20, 80) give
    // 2000 / 8000, written "SL.25".
    const float slant = cross != 0.0f ? (f.vx * f.ux + f.vy * f.uy) / cross : 0.0f;
    if (slant != last.slant) {
        out.put("SL");
        if (std::fabs(slant) >= 0.01f) put_hpgl_real(out, slant);
        last.slant = slant;
    }
}

}  // namespace vantel
