// Internal to the graphics kernel: the two ways an entry point's order
// reaches the device. Calls made one by one send through SNDCUR and SNDCTL;
// runs of points and lists of calls served through one entry hand each order
// to the driver DRVDSP would reach, in line, while the device that was
// current at their start stays current and does not record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

// The line-pattern collector's points drawn, ending at (X, Y), when it holds any.
inline void flush_collector_at(float x, float y) {
    if (GKSTAT().pattern_points > 0) SOFLIN(x, y, 0);
}

// The bodies of the switches CLICTL, BFACEV and RETAIN, in line where a
// list of calls is served through one entry.
inline void clipping_switch(int SWITCH) {
    if (entry_check(22, -1) == 0) return;
    int value = SWITCH;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().clipping = value == 1 ? 1 : 0;
}
inline void back_face_switch(int FLAG) {
    if (entry_check(263, -1) == 0) return;
    HIDSTO().back_face_removal = FLAG == 1 ? 0 : 1;
}
inline void retain_switch(int SWITCH) {
    if (entry_check(166, 3) == 0) return;
    int value = SWITCH;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().retain = value;
}

// The way of calls made one by one: the order standing in the block through
// SNDCUR, controls through SNDCTL.
struct CurrentSends {
    static constexpr bool kUnrecorded = false;
    static void send() { SNDCUR(); }
    static void control(int argument, int code) { SNDCTL(argument, code); }
};

namespace kernel_blocks {
// How DRVDSP reaches each driver slot 1..64 (graphics_orders.cpp).
extern std::array<OrderDispatch, kDriverSlots> dispatches;
}  // namespace kernel_blocks

// order_dispatch in line: how DRVDSP reaches the driver of the current slot.
inline OrderDispatch current_dispatch() {
    const int slot = GDEVSL().current_slot;
    if (slot < 1 || slot > kDriverSlots) return {OrderDispatch::kEntry, DRVBUF};
    return kernel_blocks::dispatches[static_cast<std::size_t>(slot - 1)];
}

// A run's way to the device: the slot it found current at its start, the
// driver DRVDSP reaches there, the kernel generation of its start, and
// whether it must leave the device to SNDCUR: the device, its slot or its
// recording may have changed (its own driver, called with an order, left
// them changed, or the generation moved: an error or another driver call),
// or a send did not go through.
struct RunDevice {
    int slot = 0;
    OrderDispatch dispatch;
    bool changed = false;
    std::uint32_t generation = 0;

    // The device current now, in line while a device is current and does not record.
    static RunDevice current(const GraphicsKernelState& k) {
        return {GDEVSL().current_slot, current_dispatch(), k.device_index <= 0 || k.record != 0, kernel_generation()};
    }
    bool in_line() const { return !changed && generation == kernel_generation(); }
};

// How a send in line went: as SNDCUR would send it and accepted, refused by
// the device, or not sent since the device or its recording may have changed
// (SNDCUR then sends it).
enum class Send { kDone, kRefused, kNotSent };

// The driver of D called with FUNCTION as DRVDSP would call it; D is left
// to SNDCUR when the driver leaves no device current, another slot current
// or the device recording.
inline void dispatch_to(const GraphicsKernelState& k, RunDevice& d, int function) {
    if (d.dispatch.kind == OrderDispatch::kNothing) return;
    if (d.dispatch.kind == OrderDispatch::kEntry) {
        d.dispatch.entry(function);
    } else {
        DRVDSP(function);
    }
    d.changed = k.device_index <= 0 || k.record != 0 || GDEVSL().current_slot != d.slot;
}

// The order standing in the block handed to the device as SNDCUR hands it
// while the device stays current and does not record.
inline Send send_to(const GraphicsKernelState& k, RunDevice& d, GraphicsOrderBlock& block) {
    if (!d.in_line()) return Send::kNotSent;
    block.status = 0;
    if (d.dispatch.kind == OrderDispatch::kNothing) return Send::kDone;
    dispatch_to(k, d, 2);
    if (block.status == 0) return Send::kDone;
    d.changed = true;
    return Send::kRefused;
}

// SNDCUR's part of a send made in line that the device did not take.
inline void finish_send(Send how) {
    if (how == Send::kNotSent || send_refused()) SNDCUR();
}

// LINE3 to each point of XYZ with the pen of the same place in PENS, the
// orders sent in line through D where the run allows it (see line3_run).
void line3_run(RunDevice& D, std::span<const float> XYZ, std::span<const int> PENS);

// (X, Y, Z) / W; no division when W is 1 (or 0, a point at infinity, which
// only the clipper's eye-side cut can place).
inline std::array<float, 3> divided(const std::array<float, 4>& p) {
    if (p[3] == 1.0f || p[3] == 0.0f) return {p[0], p[1], p[2]};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

// What a run needs of the state to be drawn in line or quietly (see
// quiet_line3_run): inside a picture on a current device that does not
// record, with no matrix, no line-pattern points and no hidden lines captured.
inline bool plain_kernel(const GraphicsKernelState& k) {
    return k.first_use[0] != 0 && k.picture > 0 && k.matrix_active == 0 && k.pattern_points == 0 &&
           k.hidden_capture == 0 && k.device_index > 0 && k.record == 0;
}

// Where the points a quiet run leaves in the state lie, found from its pens
// (each 0 to 5): END counts its points up to the last one drawn (0 where it
// draws none; only moves after it), and LINE is the line whose start the
// clipper's segment keeps: each line while clipping, else a line after a
// move or from the position unsent. KEPT false where no line is such (the
// state's own start stays); otherwise the start is the run's point before
// LINE, or where LINE is 0, the position the run started at.
struct QuietRunEnds {
    std::size_t end = 0;
    std::size_t line = 0;
    bool kept = true;
};
inline QuietRunEnds quiet_run_ends(const GraphicsKernelState& k, std::span<const int> PENS, bool clipping) {
    QuietRunEnds e;
    e.end = PENS.size();
    while (e.end > 0 && PENS[e.end - 1] == 0) --e.end;
    if (e.end == 0) return e;
    e.line = e.end - 1;
    if (!clipping) {
        while (e.line > 0 && !(PENS[e.line] != 0 && PENS[e.line - 1] == 0)) --e.line;
        e.kept = e.line > 0 || (PENS[0] != 0 && k.position_unsent != 0);
    }
    return e;
}

// What a quiet run of N points leaves (see quiet_line3_run): its last point
// LAST with its pen, the last point it drew NEXT (nullptr when it drew
// none: that point's draw order then does not stand in the block), the
// start of the clipper's segment PREVIOUS, whether the next draw starts with
// a move, the line kind sent last, and the report words of its last LINE3.
inline void quiet_run_left(GraphicsKernelState& k, std::size_t n, const float* last, int pen, const float* next,
                           const float* previous, int unsent, int kind) {
    // Every point drawn ends with its draw order: the last one stands in the block.
    if (next != nullptr) {
        GraphicsOrderBlock& block = GORDER();
        for (std::size_t i = 0; i < 3; ++i) block.params[i] = real_word(next[i]);
        block.length = 4;
        block.word = static_cast<std::int32_t>(order_building::order_word(5, 3, 0));
        block.status = 0;
        k.next = {next[0], next[1], next[2]};
    }
    k.report[kReportRoutine] = 104;
    k.report[kReportCall] += static_cast<int>(n);
    k.report[kReportArgument] = 0;
    k.report[kReportError] = 0;
    k.previous = {previous[0], previous[1], previous[2]};
    k.position = {last[0], last[1], last[2]};
    // Both from the one point made here: a copy of k.point would read back
    // at once what was just written of it, and wait for those writes.
    const std::array<float, 4> point{last[0], last[1], last[2], 1.0f};
    k.point = point;
    k.transformed = point;
    k.pen = pen;
    k.relative = 0;
    k.clip_status = 0;
    k.position_unsent = unsent;
    k.last_line_kind = kind;
}

// A run on a device that takes no orders (the dummy device): no driver sees
// an order or the report words at a send, and nothing can refuse an order or
// change the device, so the run can leave at once what its points leave: the
// state, the report words of its last call, and the last order it sent
// standing in the block. quiet_line3_run draws the run XYZ, PENS so where
// plain_run could draw it (inside a picture, no matrix, no hidden-line
// capture, no line kind the kernel draws itself, every segment inside the
// window while clipping is on) and returns its count of points; elsewhere
// it returns 0, having done nothing.
std::size_t quiet_line3_run(GraphicsKernelState& K, const float* XYZ, std::span<const int> PENS);

// The way of a list of calls served through one entry: each order handed to
// the driver in line while the device found current at the start is still
// current and does not record, else through SNDCUR; controls likewise. Once
// an order has not gone in line, the rest go through SNDCUR and SNDCTL.
class InlineSends {
public:
    static constexpr bool kUnrecorded = false;
    explicit InlineSends(const GraphicsKernelState& k) : k_(k), device_(RunDevice::current(k)) {}
    const RunDevice& device() const { return device_; }

    void send() {
        const Send how = send_to(k_, device_, GORDER());
        if (how != Send::kDone) finish_send(how);
    }

    // SNDCTL's work with the line-pattern collector empty and the device current.
    void control(int argument, int code) {
        if (!device_.in_line() || k_.pattern_points > 0) {
            SNDCTL(argument, code);
            return;
        }
        control_words(argument, code);
        dispatch_to(k_, device_, 4);
    }

    // SNDCTL's work on the block and the picture recorder before the driver is called.
    static void control_words(int argument, int code) {
        GraphicsOrderBlock& o = GORDER();
        o.control = code + 256 * argument;
        if (code == 66 && (o.control_param(4) & 7) == 0) {
            stop_recorder();
        } else if (code >= 66 && code <= 69) {
            int recorder = 4;
            RETREC(recorder);
        }
    }

    // LINE3 to each point of the run, its orders in line as far as the run allows.
    void line3_run(std::span<const float> XYZ, std::span<const int> PENS) { vantel::line3_run(device_, XYZ, PENS); }

private:
    const GraphicsKernelState& k_;
    RunDevice device_;
};

// The way of sends on a device that takes no orders (the dummy device),
// found current and not recording, for calls that can neither report an
// error nor call a driver: each order stands in the block as a send to
// that device leaves it, and a control leaves the block and the picture
// recorder as SNDCTL leaves them.
struct QuietSends {
    // Used only where the picture is found not recorded first.
    static constexpr bool kUnrecorded = true;
    static void send() { GORDER().status = 0; }
    static void control(int argument, int code) { InlineSends::control_words(argument, code); }
};

// Whether the device current now takes no orders (the dummy device) and
// does not record: a run or list of calls starting now would find it so.
inline bool quiet_device(const GraphicsKernelState& k) {
    return k.device_index > 0 && k.record == 0 && current_dispatch().kind == OrderDispatch::kNothing;
}

// BGNPIC(IDENT), then COTIND(INDEX) where COLOURED, each order handed to
// the driver in line; on a device that takes no orders (the dummy device),
// where neither call can report an error or call a driver, their orders
// left standing in the block without a send.
void begin_picture_in_line(int IDENT, bool COLOURED, int INDEX);

}  // namespace vantel
