// The kernel state, its first-use set-up, the entry check every entry point
// runs first, and the range check of integer arguments.
#include <algorithm>
#include <bit>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace vantel {

void build_slot_table();  // graphics_orders.cpp

namespace kernel_blocks {

GraphicsKernelState state;
GraphicsSlots slots;
std::uint32_t generation = 0;

}  // namespace kernel_blocks

namespace {

GraphicsKernelState& kernel = kernel_blocks::state;
GraphicsSlots& slots = kernel_blocks::slots;

// Angles of the kernel's own hatch styles 3 to 10 (135, 90, 45, 0, 157.5,
// 112.5, 67.5 and 22.5 degrees).
constexpr std::array<float, 8> kHatchAngles{2.3562f, 1.5708f, 0.7854f, 0.0f,
                                            2.7489f, 1.9635f, 1.1781f, 0.3927f};

// The kernel's own pattern styles 3 to 10: width, height and the cells set
// (numbered from 1, row by row from the top left).
struct PatternDefault {
    int width;
    int height;
    std::array<int, 7> set;  // 0 ends the list
};
constexpr std::array<PatternDefault, 8> kPatterns{{
    {2, 2, {2, 3}},
    {2, 2, {2, 4}},
    {2, 2, {}},
    {4, 4, {1, 6, 8, 11}},
    {4, 4, {1, 6, 11, 14}},
    {4, 4, {3, 7, 9, 10, 11, 12, 15}},
    {4, 4, {1, 11}},
    {4, 4, {6, 9, 10, 11, 14}},
}};

void set_pattern_defaults(std::array<FillPattern, 10>& patterns) {
    for (std::size_t s = 0; s < kPatterns.size(); ++s) {
        FillPattern& p = patterns[s + 2];
        p = FillPattern{};
        p.width = kPatterns[s].width;
        p.height = kPatterns[s].height;
        for (const int cell : kPatterns[s].set) {
            if (cell > 0) p.cells[static_cast<std::size_t>(cell - 1)] = 1;
        }
    }
}

}  // namespace

int slot_type(int slot) { return slots.slot_types[static_cast<std::size_t>(slot - 1)]; }

void report_error(int code, int value) { KRNERR(code, value); }

void NITKRN() {
    kernel_changed();
    // The first-use flags belong to their modules; the set-up keeps them.
    const std::array<int, kFirstUseFlags> flags = kernel.first_use;
    kernel = GraphicsKernelState{};
    kernel.first_use = flags;
    reset_picture_store();

    // Text defaults: the member initialisers hold them (size 0.0125 x 0.025,
    // glyph fractions 0.7 and 0.5, no rotation or shear, justification 0 0,
    // character set 2, font 0, software characters, escape "*").

    // Kernel state.
    kernel.report[kReportVersion] = kLibraryVersion;
    std::fill(kernel.matrix.begin(), kernel.matrix.end(), 0.0f);
    for (int i = 0; i < 4; ++i) kernel.matrix[static_cast<std::size_t>(5 * i)] = 1.0f;

    // Window and viewport defaults: range 0 to 1, size 1 and centre 0.5 per axis.
    kernel.window_limits = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
    kernel.window_sizes = {1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f};
    kernel.viewport_sizes = {1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f};

    kernel.hatch_angles = kHatchAngles;
    set_pattern_defaults(kernel.patterns);

    // Device option store: ten blank texts of 40 characters.
    for (std::string& text : kernel.text_options) text.assign(kOptionTextLength, ' ');

    build_slot_table();
}

int ENTCHK(int ROUTINE, int STATE) {
    if (kernel.first_use[0] == 0) {
        kernel.first_use[0] = 1;
        NITKRN();
    }
    note_entry(kernel, ROUTINE);

    if (STATE < 0) return 1;
    if (STATE == 0) {
        if (kernel.picture > 0) return 1;
        if (kernel.picture_message != 1) {
            report_error(82, 0);
            kernel.picture_message = 1;
        }
        return 0;
    }
    if (kernel.device_index <= 0 && STATE != 3) {
        if (kernel.device_index == 0) {
            report_error(43, kernel.device_index);
            kernel.device_index = -1;
        }
        return 0;
    }
    if (kernel.picture > 0 && STATE != 1) {
        report_error(72, kernel.picture);
        ENDCOR();
    }
    return 1;
}

bool RNGCHK(int& VALUE, int LOW, int HIGH) {
    while (VALUE < LOW || VALUE > HIGH) {
        int value = VALUE;
        KRNERR(113, value);
        // A hook that lets the run go on without a corrected value would make
        // this loop forever: the call is refused instead.
        if (value == VALUE) return false;
        VALUE = value;
    }
    return true;
}

void TAVO() {
    kernel.first_use.fill(0);
    ENTCHK(17, -1);
}

void GERPRT(std::span<const int, 7> IERR) { ERRRPT(IERR); }

}  // namespace vantel
