/*
 * Records what the kernel sends to a driver slot and plays back the answers a test has set. A
 * recording entry copies the shared order block into one global record, then writes its answers
 * into the same block, where the kernel reads them. Error reports take another path: the kernel
 * calls a static hook, which passes the block to the running fixture. SetUp clears the slots and
 * the record, so recorders and answers must be set after it.
 */
#include "tests/graphics/kernel/graphics_fixture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "graphics/kernel/driver_interface.h"

namespace vantel::testing_support {

namespace {

DriverRecord record;

// One recording entry per slot, so the call knows its slot.
template <int S>
void recording_driver(int& function) {
    GraphicsOrderBlock& o = GORDER();
    DriverCall call;
    call.slot = S;
    call.function = function;
    if (function == 2) {
        call.word = o.word;
        call.length = o.length;
        // The length counts the order word too, so a length of 5 gives four parameters. A length
        // of 0 would make the count negative, hence the lower bound.
        call.params.assign(o.params.begin(), o.params.begin() + std::max(0, o.length - 1));
        o.status = record.order_status;
    }
    if (function == 4) {
        call.control = o.control;
        // Copied before the answers below are written, so the record holds what the kernel asked
        // and not what it got back.
        call.control_params = o.control_params;
        // Tool data travels in the order block's words.
        if ((o.control & 0xFF) == 72 || (o.control & 0xFF) == 73) call.params.assign(o.params.begin(), o.params.end());
        const int code = 64 + (o.control & 0x3F);  // drivers read the low six bits
        if (code == 64) {
            o.control_param(4) = record.open_answer[0];
            o.control_param(5) = record.open_answer[1];
            o.control_param(6) = record.open_answer[2];
        }
        if (code == 67) o.control_param(1) = record.open_status;
        if (code == 65 && record.pixel > 0.0f) {
            // The third control parameter is the number of reals asked for: with 5 or 6 real 5 is
            // answered, with 7 both are.
            for (const int k : {5, 7}) {
                if (o.control_param(3) >= k) o.set_real_param(80 + k, record.pixel);
            }
        }
    }
    record.calls.push_back(call);
}

template <int... S>
constexpr std::array<DriverEntry, sizeof...(S)> entries(std::integer_sequence<int, S...>) {
    // A plain function pointer cannot carry its slot, so there is one instance per slot. S starts
    // at 0 and slots at 1: slot 57 is entry 56.
    return {recording_driver<S + 1>...};
}
constexpr auto kEntries = entries(std::make_integer_sequence<int, 64>{});

}  // namespace

GraphicsFixture* GraphicsFixture::current_ = nullptr;

DriverRecord& driver_record() { return record; }

void record_slot(int slot) { set_driver_entry(slot, kEntries[static_cast<std::size_t>(slot - 1)]); }

void GraphicsFixture::SetUp() {
    RunLogFixture::SetUp();
    record = DriverRecord{};
    reset_driver_entries();
    reset_graphics_errors();
    // Set before the hook is installed, because the hook goes through this pointer. TearDown
    // removes the hook first for the same reason.
    current_ = this;
    set_graphics_error_hook(&GraphicsFixture::hook);
    on_error = [](std::span<int, 7> block) {
        if (block[3] == 3) block[3] = 1;
    };
    TAVO();
}

void GraphicsFixture::TearDown() {
    set_graphics_error_hook(nullptr);
    reset_driver_entries();
    current_ = nullptr;
    TAVO();
    RunLogFixture::TearDown();
}

void GraphicsFixture::hook(std::span<int, 7> block) {
    std::array<int, 7> copy{};
    std::copy(block.begin(), block.end(), copy.begin());
    // The copy is stored before on_error may change the block, so a severity 3 stays 3 in reports
    // even when the kernel goes on with 1.
    current_->reports.push_back(copy);
    if (current_->on_error) current_->on_error(block);
}

std::vector<int> GraphicsFixture::errors() const {
    std::vector<int> numbers;
    for (const auto& block : reports) numbers.push_back(block[0]);
    return numbers;
}

int GraphicsFixture::order_count() const {
    return static_cast<int>(std::count_if(record.calls.begin(), record.calls.end(),
                                          [](const DriverCall& c) { return c.function == 2; }));
}

std::vector<std::string> GraphicsFixture::trace() const {
    std::vector<std::string> out;
    for (const DriverCall& c : record.calls) {
        if (c.function == 2) {
            // Class and subclass are the two low groups of four bits: a low byte of 168 = 8 + 16 *
            // 10 gives "o8/10".
            out.push_back("o" + std::to_string(c.word & 15) + "/" + std::to_string((c.word >> 4) & 15));
        } else if (c.function == 4) {
            out.push_back("c" + std::to_string(c.control & 0xFF));
        } else {
            out.push_back("f" + std::to_string(c.function));
        }
    }
    return out;
}

}  // namespace vantel::testing_support
