// Graphics orders and control codes: the order block, the order builders, the
// send routines with end-of-medium handling, the dispatch to the 64 driver
// slots and the not-loaded driver entries.
#include <algorithm>
#include <cstdint>
#include <string>

#include "graphics/drivers/drivers.h"
#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"
#include "graphics/kernel/picture_store.h"

namespace vantel {

namespace kernel_blocks {

// The one block shared by the send routines and the drivers: a sender clears status before an
// order and reads the outcome there, and INQDRV gets its answer back in word.
GraphicsOrderBlock orders;

}  // namespace kernel_blocks

namespace {

GraphicsOrderBlock& order_block = kernel_blocks::orders;

// Device type served by each slot 1..64 (type 17 has no slot).
constexpr std::array<int, kDriverSlots> kSlotTypes{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  // slots 1-16
    16, 18, 19, 20, 21, 22, 31, 33, 40, 41, 51, 52, 53, 54, 55, 57,  // 17-32
    58, 59, 61, 62, 63, 64, 65, 66, 67, 68, 69, 80, 81, 82, 83, 84,  // 33-48
    85, 86, 87, 70, 88, 71, 89, 35, 72, 90, 74, 92, 91, 34, 93, 46,  // 49-64
};

// The driver of each slot, or the four-character name of its not-loaded entry.
struct SlotDriver {
    DriverEntry entry;
    const char* name;
};
// Indexed by slot - 1. Slots 1 and 2 have neither entry nor name because the dispatch handles both
// before it looks here.
constexpr std::array<SlotDriver, kDriverSlots> kSlotDrivers{{
    {nullptr, ""},        {nullptr, ""},        {nullptr, "SNAP"},    {nullptr, "META"},  // 1-4
    {DRVH04, ""},         {nullptr, "HP20"},    {DRVWPR, ""},         {nullptr, "NA68"},  // 5-8
    {DRVCMF, ""},         {DRVH09, ""},         {nullptr, "TX63"},    {nullptr, "HP21"},  // 9-12
    {nullptr, "TX62"},    {DRVNEU, ""},         {nullptr, "KING"},    {nullptr, "VERS"},  // 13-16
    {nullptr, "PRIN"},    {DRVH18, ""},         {nullptr, "CC81"},    {nullptr, "TX14"},  // 17-20
    {nullptr, "TX14"},    {nullptr, "TX44"},    {nullptr, "IWS1"},    {nullptr, "APOL"},  // 21-24
    {nullptr, "C600"},    {nullptr, "ALTK"},    {nullptr, "HP48"},    {nullptr, "RAMT"},  // 25-28
    {nullptr, "TX27"},    {nullptr, "TX25"},    {nullptr, "TD22"},    {nullptr, "REGI"},  // 29-32
    {nullptr, "TX42"},    {nullptr, "TX43"},    {nullptr, "IRGW"},    {nullptr, "TX05"},  // 33-36
    {nullptr, "TDGO"},    {nullptr, "REGI"},    {nullptr, "WW32"},    {nullptr, "WW32"},  // 37-40
    {nullptr, "TX29"},    {nullptr, "TPAZ"},    {nullptr, "WWGM"},    {DRVH80, ""},       // 41-44
    {nullptr, "CPCI"},    {nullptr, "CNA2"},    {DRVH83, ""},         {nullptr, "TA10"},  // 45-48
    {nullptr, "VCOL"},    {nullptr, "CC81"},    {nullptr, "LASR"},    {nullptr, "TPAZ"},  // 49-52
    {nullptr, "CCOL"},    {nullptr, "RUBY"},    {nullptr, "TX45"},    {DRVCGM, ""},       // 53-56
    {DRVWSC, ""},         {DRVPSC, ""},         {nullptr, "REGI"},    {nullptr, "GTEC"},  // 57-60
    {nullptr, "NDLA"},    {nullptr, "UISD"},    {DRVHG2, ""},         {nullptr, "IBGD"},  // 61-64
}};
constexpr int kUisdSlot = 62;

// Drivers a test put into a slot.
std::array<DriverEntry, kDriverSlots> test_entries{};

// How DRVDSP reaches slot SLOT (1..64) while no test entry serves it.
constexpr OrderDispatch slot_dispatch(int slot) {
    // Takes the same decisions in the same order as DRVDSP without a test entry, so a change to
    // one must be made in the other.
    if (slot == 1) return {OrderDispatch::kEntry, DRVBUF};
    if (slot == 2) return {OrderDispatch::kNothing, nullptr};
    const DriverEntry entry = kSlotDrivers[static_cast<std::size_t>(slot - 1)].entry;
    if (entry != nullptr) return {OrderDispatch::kEntry, entry};
    return {};
}

constexpr std::array<OrderDispatch, kDriverSlots> slot_dispatches() {
    std::array<OrderDispatch, kDriverSlots> table{};
    for (int slot = 1; slot <= kDriverSlots; ++slot) table[static_cast<std::size_t>(slot - 1)] = slot_dispatch(slot);
    return table;
}

}  // namespace

namespace kernel_blocks {

// Must agree with test_entries: set_driver_entry and reset_driver_entries change both together.
std::array<OrderDispatch, kDriverSlots> dispatches = slot_dispatches();

}  // namespace kernel_blocks

namespace {

// The end-of-medium path: the store makes room or recording stops; the
// caller then sends the order again.
void end_of_medium() {
    GraphicsKernelState& k = GKSTAT();
    // Stays -1 when MEMSTO is not asked, so that case also goes on to stop the recording; only 0
    // lets the order be sent again with recording unchanged.
    int room = -1;
    if (k.buffers_by_alobuf != 0) MEMSTO(6, room);
    if (room == 0) return;
    if (k.picture_message == 0) {
        report_error(13, k.picture);
        k.picture_message = 1;
    }
    // Recording stops even when error 001 was already reported in this
    // picture, so the resent order cannot come back with end of medium forever.
    order_block.control_param(1) = 0;
    order_block.control_param(2) = 0;
    order_block.control_param(3) = 2;
    order_block.control_param(4) = 0;
    // Code 66 makes SNDCTL call RETREC before the driver, so the store gets this control as well.
    SNDCTL(6, 66);
}

// Error 43 is reported only while the index is 0; setting it to -1 keeps later sends quiet until
// something puts it back to 0.
void no_device() {
    GraphicsKernelState& k = GKSTAT();
    if (k.device_index == 0) {
        report_error(43, k.device_index);
        k.device_index = -1;
    }
}

}  // namespace

// Real parameters live in the same integer words as the others, converted by word_real and
// real_word; k counts from 1, so k = 1 is params[0].
float GraphicsOrderBlock::real_param(int k) const { return word_real(params[static_cast<std::size_t>(k - 1)]); }

void GraphicsOrderBlock::set_real_param(int k, float value) {
    params[static_cast<std::size_t>(k - 1)] = real_word(value);
}

// The unsigned cast makes the shift bring in zeros: 35 gives 2, and -1 gives 268435455 instead of
// staying negative.
int order_identifier(std::int32_t word) { return static_cast<int>(static_cast<std::uint32_t>(word) >> 4); }

// Replaces the whole slot state, including the current slot, and then fills in only the device
// types.
void build_slot_table() {
    GraphicsSlots& s = GDEVSL();
    s = GraphicsSlots{};
    s.slot_types = kSlotTypes;
}

// --- Send routines -----------------------------------------------------------------------------

bool send_refused() {
    // True tells the caller to send the same order again. Only status 1 with a store chosen gets
    // that far; any other refusal is reported as error 233 and the order is given up.
    const int status = order_block.status;
    if (status != 1 || GKSTAT().store_choice == 0) {
        report_error(233, status);
        return false;
    }
    end_of_medium();
    return true;
}

void SNDCUR() {
    GraphicsKernelState& k = GKSTAT();
    while (k.device_index > 0) {
        // Cleared before each attempt, as a status left from the last refusal would make an
        // accepted order look refused.
        order_block.status = 0;
        // While recording, the store takes the order first and the driver sees it only with
        // draw_through set; an order the store refuses does not reach the driver in that attempt.
        if (k.record != 0) {
            int code = 2;
            RETREC(code);
            if (order_block.status == 0) {
                if (k.draw_through != 0) DRVDSP(2);
                return;
            }
        } else {
            DRVDSP(2);
            if (order_block.status == 0) return;
        }
        if (!send_refused()) return;
    }
    no_device();
}

void SNDCTL(int ARGUMENT, int CODE) {
    GraphicsKernelState& k = GKSTAT();
    // Done before the control word is written, so anything SOFLIN leaves in it is overwritten, not
    // sent.
    if (k.pattern_points > 0) SOFLIN(0.0f, 0.0f, 0);
    // The code sits in the low byte and the argument above it: argument 6 with code 66 gives 66 +
    // 1536 = 1602.
    order_block.control = CODE + 256 * ARGUMENT;
    if (k.device_index > 0) {
        // These four codes go to the store whether or not k.record is set, and to the driver too;
        // other codes go to the driver alone.
        if (CODE >= 66 && CODE <= 69) {
            int code = 4;
            RETREC(code);
        }
        DRVDSP(4);
        return;
    }
    no_device();
}

// --- Dispatch and drivers -------------------------------------------------------------------------

void DRVDSP(int FUNCTION) {
    kernel_changed();
    const int slot = GDEVSL().current_slot;
    // Any slot outside 1 to 64 goes to DRVBUF, which also keeps the table index below in range.
    if (slot < 1 || slot > kDriverSlots) {
        DRVBUF(FUNCTION);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // A test entry comes before everything else, so it can stand in even for slots 1 and 2.
    if (test_entries[i] != nullptr) {
        test_entries[i](FUNCTION);
        return;
    }
    if (slot == 1) {
        DRVBUF(FUNCTION);
        return;
    }
    if (slot == 2) return;  // the dummy device
    const SlotDriver& driver = kSlotDrivers[i];
    if (driver.entry != nullptr) {
        driver.entry(FUNCTION);
        return;
    }
    if (slot == kUisdSlot && FUNCTION == 99) {
        FUNCTION = -99;
        return;
    }
    NOTDRV(FUNCTION, driver.name);
}

OrderDispatch order_dispatch() { return current_dispatch(); }

void NOTDRV(int& FUNCTION, std::string_view NAME) {
    if (FUNCTION == 1) {
        RPTLIN(std::string(NAME) + "-Driver not impl. or at least not loaded", 0, 0);
        return;
    }
    // An order word of 0 is INQDRV's question whether the driver is there: -1 answers it without
    // an error. A real order falls through to error 134.
    if (FUNCTION == 2 && order_block.word == 0) {
        order_block.word = -1;
        return;
    }
    order_block.control_param(1) = 133;
    if (FUNCTION == 2) report_error(134, FUNCTION);
}

// A null ENTRY gives the slot back its own driver; a slot out of range is ignored.
void set_driver_entry(int SLOT, DriverEntry ENTRY) {
    if (SLOT < 1 || SLOT > kDriverSlots) return;
    const std::size_t i = static_cast<std::size_t>(SLOT - 1);
    test_entries[i] = ENTRY;
    kernel_blocks::dispatches[i] = ENTRY != nullptr ? OrderDispatch{OrderDispatch::kEntry, ENTRY} : slot_dispatch(SLOT);
}

void reset_driver_entries() {
    test_entries.fill(nullptr);
    kernel_blocks::dispatches = slot_dispatches();
}

void INQDRV(int TYPE, int& ANSWER) {
    // When the entry check refuses the call, ANSWER keeps whatever the caller had in it.
    if (entry_check(5, 3) == 0) return;
    GraphicsSlots& s = GDEVSL();
    const auto found = std::find(s.slot_types.begin(), s.slot_types.end(), TYPE);
    if (found == s.slot_types.end()) {
        ANSWER = -2;
        return;
    }
    const int previous = s.current_slot;
    // Positions count from 0 and slots from 1. With the types of build_slot_table, type 3 is at
    // position 3, so slot 4, which has no entry and ends in NOTDRV with -1; type 17 is not found
    // and gives -2.
    s.current_slot = static_cast<int>(found - s.slot_types.begin()) + 1;
    order_block.word = 0;
    DRVDSP(2);
    // The slot was changed only so that DRVDSP would reach the driver asked about; without this,
    // later orders would go to that driver.
    s.current_slot = previous;
    // A driver counts as present when it leaves the word at 0, so slot 2, where DRVDSP does
    // nothing, answers 1.
    ANSWER = order_block.word == 0 ? 1 : -1;
}

}  // namespace vantel
