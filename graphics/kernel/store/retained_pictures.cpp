// The recorder of retained pictures: while a picture of a screen or printer
// device is retained, the send path hands it every order; it keeps them in
// the picture's store record in a compact form and draws the picture by
// replaying that form straight to the driver, at the picture's end, when it
// is shown or erased, highlighted, and when a device window or the whole
// device is redrawn.
//
// A record: P length, P+1 header word, P+2 the device window the picture was
// made in, P+3 priority, P+4 and P+5 a displacement in device units, then
// 16-bit values two to a word (first value in the low half). Points become
// device units, X = trunc(x * sx + tx) with s = 8192 * viewport width /
// window width and t = 8192 * viewport centre - window centre * s + 0.5:
// an order word and X and Y, or for a point outside 0..32767 the order word
// + 1024 and each coordinate as its upper part (X >> 14, a signed 16-bit
// value) and its lower 14 bits. Every other value that does not fit in 0 to
// 65534 (a negative hatch angle, a large parameter word) is written as 65535
// and its low and high 16 bits, so each recorded order replays as it was
// sent; the reals of character orders are kept as value * 8192 when that is
// a whole number in range, else the same way as their 32 bits. Text, colour
// and fill orders carry their parameter count after the order word. This
// form lives in memory only.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/store_internal.h"

namespace vantel {

namespace {

constexpr int kEscape = 65535;
constexpr int kLongPoint = 1024;
constexpr float kUnits = 8192.0f;
constexpr int kShortLimit = 32767;
// Device units kept for a point, far beyond any viewport; the upper part
// (X >> 14) stays a signed 16-bit value.
constexpr int kPointLow = -(1 << 29);
constexpr int kPointHigh = (1 << 29) - 1;
// Values of the longest order: order word, count and 119 parameters, each escaped.
constexpr int kMostValues = 3 + 1 + 3 * 119;
// Capability bits of the first capability word.
constexpr int kErasesInPlace = 32;

struct Recorder {
    // Where the recording goes (control code 66).
    StoreBuffer buffer;
    int start = 0;        // P
    int last = 0;         // position of the last word written
    int last_usable = 0;
    int mode = 0;         // 0 not recording, 2 recording
    bool high = false;    // the next value fills the high half of word LAST
    // The addressed picture (control code 68).
    int addressed_buffer = 0;
    int addressed_position = 0;
    // The picture being recorded.
    int recording = 0;
    int display = 0;      // -2 drawn at its end, 1 shown, 0 hidden
    int words_used = 0;   // of the last recorded picture (control code 69)
    // Values of an order that did not fit before the end of the free space.
    std::vector<int> pending;
    bool skip_next = false;
    // Per open device: the argument of the last redraw order, -1 before its first retained picture.
    std::array<int, kOpenDevices> redraw{-1, -1, -1, -1};
    // Window to device units.
    float sx = kUnits, tx = 0.5f, sy = kUnits, ty = 0.5f;
    bool stale = true;
};
Recorder rec;

// --- Device units ----------------------------------------------------------------------------------

float scale(float viewport_width, float window_width) {
    return window_width == 0.0f ? kUnits : kUnits * viewport_width / window_width;
}

void compute_factors() {
    const GraphicsKernelState& k = GKSTAT();
    rec.sx = scale(k.viewport_sizes[0], k.window_sizes[0]);
    rec.tx = kUnits * k.viewport_sizes[1] - k.window_sizes[1] * rec.sx + 0.5f;
    rec.sy = scale(k.viewport_sizes[2], k.window_sizes[2]);
    rec.ty = kUnits * k.viewport_sizes[3] - k.window_sizes[3] * rec.sy + 0.5f;
    rec.stale = false;
}

int device_units(float v) {
    if (!(v > static_cast<float>(kPointLow))) return kPointLow;  // also NaN
    if (v >= static_cast<float>(kPointHigh)) return kPointHigh;
    return static_cast<int>(v);
}

// --- Writing values --------------------------------------------------------------------------------

void push_word(std::vector<int>& values, std::int32_t word) {
    if (word >= 0 && word < kEscape) {
        values.push_back(word);
        return;
    }
    const std::uint32_t u = static_cast<std::uint32_t>(word);
    values.push_back(kEscape);
    values.push_back(static_cast<int>(u & 0xFFFFu));
    values.push_back(static_cast<int>(u >> 16));
}

void push_real(std::vector<int>& values, float r) {
    const float v = r * kUnits;
    if (v >= 0.0f && v < static_cast<float>(kEscape) && v == std::floor(v)) {
        values.push_back(static_cast<int>(v));
        return;
    }
    const std::uint32_t u = std::bit_cast<std::uint32_t>(r);
    values.push_back(kEscape);
    values.push_back(static_cast<int>(u & 0xFFFFu));
    values.push_back(static_cast<int>(u >> 16));
}

void push_point(std::vector<int>& values, std::int32_t word, float x, float y) {
    if (rec.stale) compute_factors();
    const int X = device_units(x * rec.sx + rec.tx);
    const int Y = device_units(y * rec.sy + rec.ty);
    if (X >= 0 && X <= kShortLimit && Y >= 0 && Y <= kShortLimit) {
        values.insert(values.end(), {word, X, Y});
        return;
    }
    values.push_back(word + kLongPoint);
    for (int v : {X, Y}) {
        values.push_back((v >> 14) & 0xFFFF);
        values.push_back(v & 0x3FFF);
    }
}

// One value into the record; false at the end of the free space.
bool put_value(int v) {
    if (rec.high) {
        const std::uint32_t low = static_cast<std::uint32_t>(rec.buffer[rec.last]) & 0xFFFFu;
        rec.buffer[rec.last] = static_cast<std::int32_t>(low | (static_cast<std::uint32_t>(v) << 16));
        rec.high = false;
        return true;
    }
    if (rec.last + 1 > rec.last_usable) return false;
    rec.buffer[++rec.last] = v;
    rec.high = true;
    return true;
}

// Writes the values of one order; false when they do not all fit. The order
// then stays pending whole, and the words from where it began to the end of
// the free space become zero values (which replay skips): the record is
// full, as the store expects when it moves it, and holds no cut order if
// recording stops here.
bool put_values(const std::vector<int>& values) {
    const int last = rec.last;
    const bool high = rec.high;
    for (int v : values) {
        if (put_value(v)) continue;
        if (high) rec.buffer[last] = static_cast<std::int32_t>(static_cast<std::uint32_t>(rec.buffer[last]) & 0xFFFFu);
        for (int p = last + 1; p <= rec.last_usable; ++p) rec.buffer[p] = 0;
        rec.last = std::max(rec.last, rec.last_usable);
        rec.high = false;
        rec.pending = values;
        return false;
    }
    rec.pending.clear();
    return true;
}

bool put_word(std::int32_t word) {
    if (rec.last + 1 > rec.last_usable) return false;
    rec.buffer[++rec.last] = word;
    rec.high = false;
    return true;
}

// The values of the order in the block, empty when it is not recorded.
void order_values(std::vector<int>& values) {
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int count = std::clamp(o.length - 1, 0, static_cast<int>(o.params.size()));
    const auto with_parameters = [&] {
        push_word(values, o.word);
        values.push_back(count);
        for (int i = 1; i <= count; ++i) push_word(values, o.param(i));
    };
    switch (cls) {
        case 3: push_word(values, o.word); return;
        case 4:
            if (sub == 4 || sub == 7) {
                push_word(values, o.word);
                push_real(values, o.real_param(1));
                push_real(values, o.real_param(2));
            } else if (sub == 6) {
                push_word(values, o.word);
                push_real(values, o.real_param(1));
            } else if (sub == 8 || sub == 9) {
                rec.stale = true;
            } else if (sub == 10 || sub == 11) {
                compute_factors();
            }
            return;
        case 5:
            if (sub <= 9) push_point(values, o.word & 0xFF, o.real_param(1), o.real_param(2));
            return;
        case 7:
            if (sub == 1) with_parameters();
            return;
        case 8:
            if (sub != 10) push_word(values, o.word);
            return;
        case 11:
            if (sub != 1) with_parameters();
            return;
        case 12:
            if (sub <= 3) with_parameters();
            return;
        default: return;
    }
}

// --- Orders straight to the driver --------------------------------------------------------------------

void direct(int cls, int sub, int argument) {
    GraphicsOrderBlock& o = GORDER();
    o.length = 1;
    o.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(cls + 16 * sub) + 256u * static_cast<std::uint32_t>(argument));
    o.status = 0;
    DRVDSP(2);
}

void direct_reals(int cls, int sub, int argument, std::span<const float> reals) {
    GraphicsOrderBlock& o = GORDER();
    for (std::size_t i = 0; i < reals.size(); ++i) o.set_real_param(static_cast<int>(i) + 1, reals[i]);
    o.length = static_cast<int>(reals.size()) + 1;
    o.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(cls + 16 * sub) + 256u * static_cast<std::uint32_t>(argument));
    o.status = 0;
    DRVDSP(2);
}

int device_window() { return current_device().device_window; }

// --- Replay ------------------------------------------------------------------------------------------

bool is_recording(int buffer, int position) {
    return rec.recording != 0 && buffer == rec.buffer.address() && position == rec.start;
}

void replay(const StoreBuffer& b, int P) {
    GraphicsKernelState& k = GKSTAT();
    GraphicsOrderBlock& o = GORDER();
    const bool recording = is_recording(b.address(), P);
    // The driver gets the kernel's window and viewport, which the inverse
    // mapping below uses; an open picture that is not this one keeps its own.
    if (k.viewport_dimension >= 1 && (k.picture == 0 || recording)) direct_reals(4, 9, 6, k.viewport_sizes);
    if (k.window_dimension >= 1) direct_reals(4, 11, 6, k.window_sizes);
    direct(13, 1, 0);

    const float sx = scale(k.viewport_sizes[0], k.window_sizes[0]);
    const float sy = scale(k.viewport_sizes[2], k.window_sizes[2]);
    const float ox = k.window_sizes[1] - kUnits * k.viewport_sizes[1] / sx;
    const float oy = k.window_sizes[3] - kUnits * k.viewport_sizes[3] / sy;
    const int dx = b[P + 4], dy = b[P + 5];
    bool asked_resolution = false;
    float pixel = 1.0f;

    RetainedReader in(b, P);
    RetainedOrder r;
    for (int got = in.next(r); got != 0; got = in.next(r)) {
        if (got < 0) {
            report_error(233, r.word);
            return;
        }
        const std::int32_t word = r.word;
        const int cls = word & 15;
        const int sub = (word >> 4) & 15;
        switch (cls) {
            case 4: {
                const int n = sub == 6 ? 1 : 2;
                for (int i = 0; i < n; ++i) o.set_real_param(i + 1, r.reals[static_cast<std::size_t>(i)]);
                o.length = n + 1;
                o.word = word;
                o.status = 0;
                DRVDSP(2);
                break;
            }
            case 5:
                o.set_real_param(1, static_cast<float>(r.X + dx) / sx + ox);
                o.set_real_param(2, static_cast<float>(r.Y + dy) / sy + oy);
                o.set_real_param(3, 0.0f);
                o.length = 4;
                o.word = word;
                o.status = 0;
                DRVDSP(2);
                break;
            case 7:
            case 11:
            case 12: {
                std::array<std::int32_t, 119>& p = r.params;
                if (cls == 11 && sub >= 4 && sub <= 8 && r.count >= 2 && (dx != 0 || dy != 0)) {
                    if (!asked_resolution) {
                        o.control_param(1) = 0;
                        o.control_param(2) = 1;
                        o.control_param(3) = 5;
                        o.control_param(4) = 81;
                        o.set_real_param(85, 0.0f);
                        SNDCTL(4, 65);
                        pixel = o.real_param(85) > 0.0f ? o.real_param(85) : 1.0f;
                        asked_resolution = true;
                    }
                    p[0] += static_cast<int>(static_cast<float>(dx) / kUnits / pixel);
                    p[1] += static_cast<int>(static_cast<float>(dy) / kUnits / pixel);
                }
                std::copy_n(p.begin(), r.count, o.params.begin());
                o.length = r.count + 1;
                o.word = word;
                o.status = 0;
                DRVDSP(2);
                break;
            }
            case 8: direct(8, sub, static_cast<int>(static_cast<std::uint32_t>(word) >> 8)); break;
            default: break;  // classes 0 and 3
        }
    }
}

// --- Visits -----------------------------------------------------------------------------------------------

// Replays the visible records of WINDOW (0 all, selecting each record's
// window in turn); the driver's window is CURRENT on entry and on return.
void redraw_visible(int window, int current) {
    int selected = current;
    for (const RetainedVisit& v : retained_visit(GKSTAT().device_index, kVisibleBit, window, false)) {
        if (window == 0 && v.window != selected) {
            direct(2, 3, v.window);
            selected = v.window;
        }
        replay(StoreBuffer(v.buffer), v.position);
    }
    if (selected != current) direct(2, 3, current);
}

// Draws (SHOWN 1) or erases (0) the record at P of buffer B.
void draw_picture(int buffer, int P, int shown) {
    const GraphicsKernelState& k = GKSTAT();
    const StoreBuffer b(buffer);
    const bool recording = is_recording(buffer, P);
    // A picture hidden while it is recorded, before anything of it was
    // drawn, has nothing on the screen to erase: erasing by a redraw of the
    // window would wipe what is shown there without being retained.
    const bool never_drawn = recording && rec.display == -2;
    if (recording) rec.display = shown;
    if (never_drawn && shown == 0) return;
    const bool bracket = k.picture != 0 && !(recording && k.picture == rec.recording);
    if (bracket) direct(13, 2, 1);
    const int current = device_window();
    const int window = b[P + 2];
    if (window != current) direct(2, 3, window);
    if (shown != 0) {
        replay(b, P);
    } else if ((current_device().record[1] & kErasesInPlace) != 0) {
        direct(13, 3, 1);
        replay(b, P);
        direct(13, 3, 0);
    } else {
        direct(13, 0, window);
        redraw_visible(window, window);
    }
    if (window != current) direct(2, 3, current);
    if (bracket) direct(13, 2, 0);
    SNDCTL(0, 71);
}

// The whole order block, kept across drawing that reuses it.
class KeptOrderBlock {
public:
    KeptOrderBlock() : kept_(GORDER()) {}
    ~KeptOrderBlock() { GORDER() = kept_; }

private:
    GraphicsOrderBlock kept_;
};

// --- Orders ---------------------------------------------------------------------------------------------

void begin_picture(int id) {
    if (rec.mode == 0) return;
    compute_factors();
    const int device = GKSTAT().device_index;
    int& redraw = rec.redraw[static_cast<std::size_t>(device - 1)];
    if (redraw == -1) redraw = 0;
    rec.recording = id;
    rec.display = -2;
    for (std::int32_t w : {device_window(), 0, 0, 0}) {
        if (!put_word(w)) break;
    }
}

void end_picture() {
    if (rec.recording != 0) {
        rec.words_used = rec.last - rec.start + 1;
        if (rec.display == -2) {
            KeptOrderBlock kept;
            draw_picture(rec.buffer.address(), rec.start, 1);
        }
    }
    rec.recording = 0;
    rec.mode = 0;
}

// A device that never had a retained picture keeps what it shows: nothing
// could be drawn again from the store.
bool nothing_retained() { return rec.redraw[static_cast<std::size_t>(GKSTAT().device_index - 1)] == -1; }

void redraw_device(int d) {
    if (nothing_retained()) return;
    const int device = GKSTAT().device_index;
    int& redraw = rec.redraw[static_cast<std::size_t>(device - 1)];
    if (d == 0 && redraw > 1) {
        KeptOrderBlock kept;
        direct(13, 0, 0);
        redraw_visible(0, device_window());
    }
    redraw = d;
}

void redraw_window(int window) {
    if (nothing_retained()) return;
    KeptOrderBlock kept;
    const int current = device_window();
    direct(2, 2, window);
    if (window != current) direct(2, 3, window);
    redraw_visible(window, window);
    if (window != current) direct(2, 3, current);
}

StoreBuffer addressed() { return StoreBuffer(rec.addressed_buffer); }

void order(GraphicsOrderBlock& o) {
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
        case 10: {
            const int id = order_identifier(o.word);
            if (id != 0) {
                begin_picture(id);
            } else {
                end_picture();
            }
            return;
        }
        case 2:
            if (sub == 5) redraw_window(argument);
            return;
        case 8:
            if (sub == 10) {
                redraw_device(argument);
                return;
            }
            break;
        case 9: {
            if (rec.addressed_buffer == 0) return;
            const StoreBuffer b = addressed();
            const int P = rec.addressed_position;
            const std::uint32_t header = static_cast<std::uint32_t>(b[P + 1]);
            if ((header & kVisibleBit) == 0) return;
            b[P + 1] = static_cast<std::int32_t>(header & ~(kVisibleBit | kDetectableBit));
            KeptOrderBlock kept;
            draw_picture(b.address(), P, 0);
            return;
        }
        case 14: {
            const int value = o.param(1);
            if (rec.addressed_buffer == 0 || (value & 255) != 1) return;
            KeptOrderBlock kept;
            draw_picture(rec.addressed_buffer, rec.addressed_position, (value >> 8) & 1);
            return;
        }
        case 15:
            if (rec.addressed_buffer != 0) addressed()[rec.addressed_position + 3] = o.param(1);
            return;
        default: break;
    }
    if (rec.mode == 0) return;
    std::vector<int> values;
    values.reserve(kMostValues);
    order_values(values);
    if (!put_values(values)) o.status = 1;
}

void control(GraphicsOrderBlock& o) {
    switch (o.control & 255) {
        case 66:
            if ((o.control_param(4) & 7) == 0) {
                stop_recorder();
                return;
            }
            end_hit_search();
            rec.buffer = StoreBuffer(o.control_param(5));
            rec.start = o.control_param(6);
            rec.last = rec.start + o.control_param(3) - 1;
            rec.last_usable = rec.start + o.control_param(2) - 1;
            rec.mode = o.control_param(4) & 7;
            rec.high = false;
            // Values of an order cut short by the end of the free space go
            // on behind the moved record; the order comes again and is not
            // recorded twice.
            if (!rec.pending.empty()) {
                const std::vector<int> values = std::move(rec.pending);
                rec.pending.clear();
                if (put_values(values)) rec.skip_next = true;
            }
            return;
        case 68:
            end_hit_search();
            rec.addressed_buffer = o.control_param(3);
            rec.addressed_position = o.control_param(4);
            return;
        case 69: o.control_param(1) = rec.words_used; return;
        default: return;
    }
}

void highlight(GraphicsOrderBlock& o) {
    rec.addressed_buffer = o.param(2);
    rec.addressed_position = o.param(3);
    KeptOrderBlock kept;
    direct(13, 4, 1);
    draw_picture(rec.addressed_buffer, rec.addressed_position, 1);
    direct(13, 4, 0);
}

}  // namespace

void stop_recorder() {
    rec.mode = 0;
    rec.pending.clear();
}

void RETREC(int& CODE) {
    GraphicsOrderBlock& o = GORDER();
    switch (CODE) {
        case 2:
            end_hit_search();
            if (rec.skip_next) {
                rec.skip_next = false;
                return;
            }
            if (!rec.pending.empty()) {
                // The same order again after a failed attempt to continue its values.
                const std::vector<int> values = std::move(rec.pending);
                rec.pending.clear();
                if (rec.mode != 0 && !put_values(values)) o.status = 1;
                return;
            }
            order(o);
            return;
        case 4: control(o); return;
        case 5: hit_search(); return;
        case 7: hit_next(); return;
        case 8: highlight(o); return;
        case 9: hit_polygon(); return;
        default: return;
    }
}

void reset_recorder() { rec = Recorder{}; }

// --- Reading records back ------------------------------------------------------------------------------

RetainedReader::RetainedReader(const StoreBuffer& b, int P)
    : b_(b), at_(2 * (P + 6)), end_(2 * ((is_recording(b.address(), P) ? rec.last : P + b[P] - 1) + 1)) {}

bool RetainedReader::value(int& v) {
    if (at_ >= end_) return false;
    const std::uint32_t w = static_cast<std::uint32_t>(b_[at_ / 2]);
    v = static_cast<int>((at_ % 2 == 0) ? (w & 0xFFFFu) : (w >> 16));
    ++at_;
    return true;
}

bool RetainedReader::word(std::int32_t& w) {
    int v = 0;
    if (!value(v)) return false;
    if (v != kEscape) {
        w = v;
        return true;
    }
    int low = 0, high = 0;
    if (!value(low) || !value(high)) return false;
    w = static_cast<std::int32_t>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
    return true;
}

bool RetainedReader::real(float& r) {
    int v = 0;
    if (!value(v)) return false;
    if (v != kEscape) {
        r = static_cast<float>(v) / kUnits;
        return true;
    }
    int low = 0, high = 0;
    if (!value(low) || !value(high)) return false;
    r = std::bit_cast<float>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
    return true;
}

bool RetainedReader::coordinate(bool long_form, int& c) {
    int v = 0;
    if (!value(v)) return false;
    if (!long_form) {
        c = v;
        return true;
    }
    int low = 0;
    if (!value(low)) return false;
    c = static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v))) * 16384 + low;
    return true;
}

int RetainedReader::next(RetainedOrder& order) {
    if (!word(order.word)) return 0;
    const int cls = order.word & 15;
    const int sub = (order.word >> 4) & 15;
    switch (cls) {
        case 0:
        case 3:
        case 8: return 1;
        case 4: {
            if (sub != 4 && sub != 6 && sub != 7) return -1;
            const int n = sub == 6 ? 1 : 2;
            for (int i = 0; i < n; ++i) {
                if (!real(order.reals[static_cast<std::size_t>(i)])) return -1;
            }
            return 1;
        }
        case 5: {
            const bool long_form = (order.word & kLongPoint) != 0;
            order.word &= ~kLongPoint;
            return coordinate(long_form, order.X) && coordinate(long_form, order.Y) ? 1 : -1;
        }
        case 7:
        case 11:
        case 12: {
            std::int32_t count = 0;
            if (!word(count) || count < 0 || count > static_cast<int>(order.params.size())) return -1;
            order.count = count;
            for (int i = 0; i < count; ++i) {
                if (!word(order.params[static_cast<std::size_t>(i)])) return -1;
            }
            return 1;
        }
        default: return -1;
    }
}

std::vector<RetainedVisit> retained_visit(int DEVICE, std::uint32_t BITS, int WINDOW, bool DESCENDING) {
    std::vector<RetainedVisit> out;
    const int first = picture_key(DEVICE, 0);
    const int last = first + kNumberBits;
    for_each_buffer([&](const StoreBuffer& b) {
        if (!check_buffer(b)) return;
        int key = first, position = 0;
        bool start = true;
        while (dir_next(b.anchor(), key, position, start) && key <= last) {
            start = false;
            const std::uint32_t header = static_cast<std::uint32_t>(b[position + 1]);
            if ((header & BITS) != BITS) continue;
            const int w = b[position + 2];
            if (WINDOW != 0 && w != WINDOW) continue;
            out.push_back({b[position + 3], b.address(), position, w});
        }
    });
    if (DESCENDING) {
        std::stable_sort(out.begin(), out.end(), [](const RetainedVisit& a, const RetainedVisit& b) { return a.priority > b.priority; });
    } else {
        std::stable_sort(out.begin(), out.end(), [](const RetainedVisit& a, const RetainedVisit& b) { return a.priority < b.priority; });
    }
    return out;
}

void send_direct(int CLASS, int SUBCLASS, int ARGUMENT) { direct(CLASS, SUBCLASS, ARGUMENT); }

}  // namespace vantel
