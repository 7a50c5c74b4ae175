// Internal to the graphics kernel: the two ways an entry point's order
// reaches the device. Calls made one by one send through SNDCUR and SNDCTL;
// runs of points and lists of calls served through one entry hand each order
// to the driver DRVDSP would reach, in line, while the device that was
// current at their start stays current and does not record.
#pragma once

#include <cstdint>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

// The line-pattern collector's points drawn, ending at (X, Y), when it holds any.
inline void flush_collector_at(float x, float y) {
    if (GKSTAT().pattern_points > 0) SOFLIN(x, y, 0);
}

// The way of calls made one by one: the order standing in the block through
// SNDCUR, controls through SNDCTL.
struct CurrentSends {
    static void send() { SNDCUR(); }
    static void control(int argument, int code) { SNDCTL(argument, code); }
};

// A run's way to the device: the slot it found current at its start, the
// driver DRVDSP reaches there, and whether that driver, called with an
// order, left the device no longer current or recording.
struct RunDevice {
    int slot = 0;
    OrderDispatch dispatch;
    bool changed = false;
};

// How a send in line went: as SNDCUR would send it and accepted, refused by
// the device, or not sent since the device or its recording changed (SNDCUR
// then sends it).
enum class Send { kDone, kRefused, kNotSent };

// The driver of D called with FUNCTION as DRVDSP would call it.
inline void dispatch_to(RunDevice& d, int function) {
    if (d.dispatch.kind == OrderDispatch::kNothing) return;
    if (d.dispatch.kind == OrderDispatch::kEntry) {
        d.dispatch.entry(function);
    } else {
        DRVDSP(function);
    }
}

// The order standing in the block handed to the device as SNDCUR hands it
// while the device stays current and does not record.
inline Send send_to(const GraphicsKernelState& k, RunDevice& d, GraphicsOrderBlock& block) {
    if (d.changed) return Send::kNotSent;
    block.status = 0;
    if (d.dispatch.kind == OrderDispatch::kNothing) return Send::kDone;
    dispatch_to(d, 2);
    d.changed = k.device_index <= 0 || k.record != 0 || GDEVSL().current_slot != d.slot;
    return block.status == 0 ? Send::kDone : Send::kRefused;
}

// SNDCUR's part of a send made in line that the device did not take.
inline void finish_send(Send how) {
    if (how == Send::kNotSent || send_refused()) SNDCUR();
}

// The way of a list of calls served through one entry: each order handed to
// the driver in line while the device found current at the start is still
// current and does not record, else through SNDCUR; controls likewise.
class InlineSends {
public:
    explicit InlineSends(const GraphicsKernelState& k) : k_(k), device_{GDEVSL().current_slot, order_dispatch()} {}

    void send() {
        if (!plain()) {
            SNDCUR();
            return;
        }
        const Send how = send_to(k_, device_, GORDER());
        if (how != Send::kDone) finish_send(how);
    }

    // SNDCTL's work with the line-pattern collector empty and the device current.
    void control(int argument, int code) {
        if (!plain() || k_.pattern_points > 0) {
            SNDCTL(argument, code);
            return;
        }
        GORDER().control = code + 256 * argument;
        if (code >= 66 && code <= 69) {
            int recorder = 4;
            RETREC(recorder);
        }
        dispatch_to(device_, 4);
        if (device_.dispatch.kind != OrderDispatch::kNothing)
            device_.changed = k_.device_index <= 0 || k_.record != 0 || GDEVSL().current_slot != device_.slot;
    }

private:
    bool plain() const {
        return !device_.changed && k_.device_index > 0 && k_.record == 0 && GDEVSL().current_slot == device_.slot;
    }

    const GraphicsKernelState& k_;
    RunDevice device_;
};

}  // namespace vantel
