// The moves and draws that a drawing sends through the picture module's 3-D
// line routine, read back from the device: viewport 1 alone, its full
// transformation the identity (so device points are model points), lines
// sent unclipped to a recording screen driver.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"

namespace vantel::testing_support {

// One move (pen 0) or draw as the device received it.
struct ModelLineStep {
    float x, y, z;
    int pen;
};

class ModelLineRecorder {
public:
    ModelLineRecorder() {
        steps_().clear();
        pen_() = 1;
        TAVO();
        set_driver_entry(kScreenSlot, &driver);
        constexpr std::array<int, 10> styles{1, 5, 3, 1, 1, 1, 4, 1, 1, 1};
        PICINI(styles, 1);
        std::array<float, 16> identity{};
        for (int i = 0; i < 4; ++i) identity[static_cast<std::size_t>(5 * i)] = 1.0f;
        PUTTRN(1, identity);
        PUTUCF(1, 1);
        PUTCVP(1);
        NITDEV(72);
        BGNPIC(1);
        CLICTL(0);
    }
    ~ModelLineRecorder() {
        CLSALL();
        reset_driver_entries();
        TAVO();
        steps_().clear();
    }
    ModelLineRecorder(const ModelLineRecorder&) = delete;
    ModelLineRecorder& operator=(const ModelLineRecorder&) = delete;

    void clear() const { steps_().clear(); }
    const std::vector<ModelLineStep>& steps() const { return steps_(); }
    int moves() const {
        int n = 0;
        for (const ModelLineStep& s : steps_()) n += s.pen == 0 ? 1 : 0;
        return n;
    }
    int draws() const { return static_cast<int>(steps_().size()) - moves(); }

private:
    static constexpr int kScreenSlot = 57;  // device type 72

    static std::vector<ModelLineStep>& steps_() {
        static std::vector<ModelLineStep> steps;
        return steps;
    }
    static int& pen_() {
        static int pen = 1;
        return pen;
    }
    static void driver(int& function) {
        GraphicsOrderBlock& o = GORDER();
        if (function == 4) {
            const int code = 64 + (o.control & 0x3F);
            if (code == 64) o.control_param(4) = o.control_param(5) = o.control_param(6) = 0;
            if (code == 67) o.control_param(1) = 0;
            return;
        }
        if (function != 2) return;
        const int cls = o.word & 15;
        const int sub = (o.word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
        if (cls == 8 && sub == 1) pen_() = argument;
        if (cls == 5 && (sub == 1 || sub == 3)) {
            steps_().push_back({std::bit_cast<float>(o.param(1)), std::bit_cast<float>(o.param(2)),
                                std::bit_cast<float>(o.param(3)), sub == 1 ? 0 : pen_()});
        }
        o.status = 0;
    }
};

}  // namespace vantel::testing_support
