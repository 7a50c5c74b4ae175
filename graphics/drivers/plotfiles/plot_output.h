// Plot-file drivers: the PostScript file driver, the HP-GL/2 file driver,
// the HP-GL pen-plotter driver and the CGM driver, with what they share.
//
// Each driver keeps one state record for the run, reached only through its
// entry (graphics/drivers/drivers.h). Every character a driver writes goes
// through a character buffer that is handed to sys_write_chars when it
// fills, so a plot file is written in blocks, not character by character;
// where a driver writes its output out (the end of a picture or page, an
// update) the file holds all of it. All four share the window-to-device
// transformation; the HP-GL drivers also share the number writers and labels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

struct GraphicsOrderBlock;

// --- Device data --------------------------------------------------------------------------
// The answer to "inquire device data": as many of WORDS as control parameter
// word 1 asks go to parameter words 1 onward, and as many of REALS as word 3
// asks to parameter words 81 onward, where DATDEV reads them.
void answer_device_data(GraphicsOrderBlock& order, std::span<const int> words, std::span<const float> reals);

// --- Input-tool data --------------------------------------------------------------------
// Tool data as the kernel's tool calls lay it out in the order block, for
// reads (control code 72) and writes (73) alike: integer K (from 1) in
// parameter word K, real K in parameter word 80 + K.
float tool_real(const GraphicsOrderBlock& order, int k);
void set_tool_real(GraphicsOrderBlock& order, int k, float value);

// --- Character output -------------------------------------------------------------------
// Characters for one descriptor, written out when the fill count reaches the
// limit; LINE counts the characters since the last line feed.
class PlotOutput {
public:
    void start(int descriptor, int limit);
    int descriptor() const { return descriptor_; }
    int count() const { return count_; }
    int limit() const { return limit_; }
    int line() const { return line_; }
    void set_line(int line) { line_ = line; }

    void put(int c) {
        buffer_[static_cast<std::size_t>(count_++)] = c;
        ++line_;
        if (count_ >= limit_) hand_over();
    }
    void put(std::string_view text) {
        const int n = static_cast<int>(text.size());
        if (count_ + n < limit_) {
            std::int32_t* to = buffer_.data() + count_;
            for (const char c : text) *to++ = static_cast<unsigned char>(c);
            count_ += n;
            line_ += n;
            return;
        }
        for (const char c : text) put(static_cast<unsigned char>(c));
    }
    // Room for N characters written straight into the buffer (then counted
    // with added), or nullptr when they would fill it: put them then.
    std::int32_t* room(int n) { return count_ + n < limit_ ? buffer_.data() + count_ : nullptr; }
    void added(int n) {
        count_ += n;
        line_ += n;
    }
    // The character at position I (0 to count - 1) of the buffer, to be
    // changed in place before the buffer is handed over (a length field
    // written once its element is complete).
    std::int32_t& at(int i) { return buffer_[static_cast<std::size_t>(i)]; }
    // Hands the buffer to sys_write_chars and empties it.
    void hand_over();
    // Writes the buffer out and empties it: the file then holds everything
    // written so far (the platform may otherwise collect it in blocks).
    void write_out();
    // The characters not yet written out.
    std::string unwritten() const;

private:
    static constexpr int kCapacity = 320;
    int descriptor_ = 1;
    int limit_ = 300;
    int count_ = 0;
    int line_ = 0;
    std::array<std::int32_t, kCapacity> buffer_{};
};

// --- HP-GL numbers ---------------------------------------------------------------------------
// An integer: "-" when negative, at most its last 8 digits.
void put_hpgl_integer(PlotOutput& out, long long value);
// A real: up to three decimals, no leading zero and no trailing zeros
// (5 "5.0", 1.25 "1.25", 0.045 ".045").
void put_hpgl_real(PlotOutput& out, double value);

// --- Window and viewport ---------------------------------------------------------------------
// The viewport and window (x size, x centre, y size, y centre) of the order
// vocabulary and the scale and offsets they give onto a device square of
// side W0 (WX, WY) with an origin offset.
enum class FrameOrder { other, viewport, window };
struct PlotTransform {
    std::array<float, 4> viewport{1.0f, 0.5f, 1.0f, 0.5f};
    std::array<float, 4> window{1.0f, 0.5f, 1.0f, 0.5f};
    float sx = 1.0f, sy = 1.0f, ox = 0.0f, oy = 0.0f;
    bool current = false;
    void compute(float wx, float wy, float origin_x = 0.0f, float origin_y = 0.0f);
    // A class-4 order: subclasses 8 and 9 take the viewport, 10 and 11 the
    // window from the order's first four reals and leave the scale stale
    // (current false) for the driver to compute when it chooses. Any other
    // subclass changes nothing. Returns what the order set.
    FrameOrder take(const GraphicsOrderBlock& order, int subclass);
};

// --- HP-GL labels --------------------------------------------------------------------------------
// What the plotter was last told of the label frame, so that a setting is
// written only when it changes.
struct HpglLabelSettings {
    float si_width = 0.0f, si_height = 0.0f;
    float di_run = -1.0f, di_rise = -1.0f;
    float slant = 0.0f;
};
// The frame of a label of N characters from the current point: U to its end
// (P5), V to the point that gives its height (P9), in plotter units.
struct HpglLabelFrame {
    float ux, uy, vx, vy;
    int n;
    // False when the baseline is shorter than one plotter unit: nothing is written.
    bool drawable() const;
};
// "SI" with the character width and height in centimetres from the width and
// height factors, when either moved more than SI_CHANGE; "DI" with the
// direction (its larger component at most 127) when either moved more than 1.
void put_hpgl_size_and_direction(PlotOutput& out, const HpglLabelFrame& frame, float width_factor,
                                 float height_factor, float si_change, HpglLabelSettings& last);
// "SL" with the slant when it changed (the value only when at least 0.01).
void put_hpgl_slant(PlotOutput& out, const HpglLabelFrame& frame, HpglLabelSettings& last);

}  // namespace vantel
