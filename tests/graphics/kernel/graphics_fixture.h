// Test fixture for the graphics kernel: a recording driver that tests put
// into driver slots, an error hook that records every report block (and by
// default lets the run go on), and the run log of the message library.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "frame/startup.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "tests/support/run_log_fixture.h"

namespace vantel::testing_support {

// One call of a driver: the function code and what the order block held.
struct DriverCall {
    int slot = 0;
    int function = 0;
    std::int32_t word = 0;     // order word (function 2)
    std::int32_t length = 0;
    std::vector<std::int32_t> params;  // the parameter words of an order, all 119 for tool data (72, 73)
    std::int32_t control = 0;  // control word (function 4)
    std::array<std::int32_t, 16> control_params{};

    bool is_order(int cls, int sub) const { return function == 2 && (word & 0xFF) == cls + 16 * sub; }
    int argument() const { return static_cast<int>(static_cast<std::uint32_t>(word) >> 8); }
    bool is_control(int code) const { return function == 4 && (control & 0xFF) == code; }
};

// What the recording drivers saw, and what they answer.
struct DriverRecord {
    std::vector<DriverCall> calls;
    int open_status = 0;                   // answer to control code 67
    std::array<int, 3> open_answer{};      // kind, capability words 1 and 2 (control code 64)
    int order_status = 0;                  // order status after each order
    float pixel = 0.0f;                    // above 0: answers control code 65 with this pixel width and height (reals 5 and 7)
};
DriverRecord& driver_record();

// Puts a recording driver into SLOT (1..64).
void record_slot(int slot);

class GraphicsFixture : public RunLogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The report blocks the hook received.
    std::vector<std::array<int, 7>> reports;
    // The hook's action on each block; by default a severity-3 error is
    // lowered to 1 with the value left as it was (the call then gives up).
    std::function<void(std::span<int, 7>)> on_error;

    std::vector<DriverCall>& calls() { return driver_record().calls; }
    // Error numbers reported so far.
    std::vector<int> errors() const;
    // Orders (class, subclass) and control codes of the calls so far, in
    // order, as "o<class>/<sub>" and "c<code>"; function codes 1 and 3 as "f1", "f3".
    std::vector<std::string> trace() const;
    // Orders (function code 2) among the calls so far.
    int order_count() const;

private:
    static void hook(std::span<int, 7> block);
    static GraphicsFixture* current_;
};

}  // namespace vantel::testing_support
