// Test fixture of the picture module: the program's start state of the
// module (numbered settings, device table, PLTOPT), with every graphics
// driver replaced by one that answers the device inquiries as a test sets
// them, and the graphics-error hook handing its blocks to the program's own
// hook (which keeps warning 23 of a device that cannot be opened).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/plot_options.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "picture/core/picture_core.h"
#include "support/text.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::testing_support {

// What the drivers answer: real device items 1, 2 and 4, integer items 16
// and 18, and the open status of one device type.
struct DeviceAnswers {
    float width = 1.0f;
    float height = 1.0f;
    float unit = 1.0f;
    float buffer_unit = 0.0f;  // above 0: the buffer device's unit length
    int kind = 0;
    int colours = 0;
    int failing_type = -1;
    int failure = 0;
    int opened = 0;  // count of openings (driver function 1)
    std::array<int, 10> options{};  // integer device options 1-10 of the last opening
};

inline DeviceAnswers& device_answers() {
    static DeviceAnswers answers;
    return answers;
}

inline void answering_driver(int& function) {
    DeviceAnswers& a = device_answers();
    GraphicsOrderBlock& o = GORDER();
    if (function == 1) ++a.opened;
    if (function == 2) o.status = 0;
    if (function != 4) return;
    const int code = 64 + (o.control & 0x3F);
    if (code == 64) {
        for (int k = 1; k <= 10; ++k) a.options[static_cast<std::size_t>(k - 1)] = o.control_param(6 + k);
        o.control_param(6) = 1;  // a colour table
    }
    if (code == 65) {
        if (o.control_param(1) >= 16) o.param(16) = a.kind;
        if (o.control_param(1) >= 18) o.param(18) = a.colours;
        const int reals = o.control_param(3);
        if (reals >= 1) o.set_real_param(81, a.width);
        if (reals >= 2) o.set_real_param(82, a.height);
        const GraphicsSlots& s = GDEVSL();
        const bool buffer = s.current_slot > 0 && slot_type(s.current_slot) == 1;
        if (reals >= 4) o.set_real_param(84, buffer && a.buffer_unit > 0.0f ? a.buffer_unit : a.unit);
    }
    if (code == 67) {
        const GraphicsSlots& s = GDEVSL();
        const int type = s.current_slot > 0 ? slot_type(s.current_slot) : -1;
        o.control_param(1) = type == a.failing_type ? a.failure : 0;
    }
}

class PictureFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        device_answers() = DeviceAnswers{};
        for (int slot = 1; slot <= 64; ++slot) set_driver_entry(slot, &answering_driver);
        on_error = [](std::span<int, 7> block) {
            if (block[0] == 23) {
                GRAERR(block);
            } else if (block[3] == 3) {
                block[3] = 1;
            }
        };
        SETDEF();
        reset_device_table();
        PLTOPT();
    }
    void TearDown() override {
        reset_device_table();
        GraphicsFixture::TearDown();
    }

    // Slot K as "number/state".
    static std::string slot(int k) {
        int number = 0, state = 0, colours = 0;
        device_slot_state(k, number, state, colours);
        return std::to_string(number) + "/" + std::to_string(state);
    }
    static std::string slots() { return slot(1) + " " + slot(2) + " " + slot(3) + " " + slot(4); }

    // The lines in the message buffer, emptying it.
    static std::vector<std::string> buffered() {
        std::vector<std::string> lines;
        for (;;) {
            std::string line(132, ' ');
            int length = 0;
            MSGPOP(line, length);
            if (length < 0) return lines;
            lines.emplace_back(trimmed(line));
        }
    }

    bool log_mentions(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The action ends in the system-error stop under ROUTINE.
    void expect_stop(const std::function<void()>& action, const std::string& routine) {
        EXPECT_EQ(stop_status(action), 1) << routine;
        EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: " + routine + " *****")) << routine;
        CLRWDF();
        MSGCLR();
    }
};

}  // namespace vantel::testing_support
