/*
 * Prints a graphics report block to the log unit, one labelled line for each of its seven words;
 * the block is only read and nothing is kept between calls.
 */
#include "graphics/kernel/graphics_library.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/units.h"
#include "support/file_units.h"
#include "support/text_fields.h"

namespace vantel {

void TAVO() {}

void GERPRT(std::span<const int, 7> IERR) {
    // Labels in the order of the block; the value follows in 10 columns.
    struct Line {
        std::string_view label;
        std::size_t word;  // position in IERR, from 0
    };
    // The lines do not follow the block's order: the routine and argument in words 1 and 2 are
    // printed after the call number in word 4.
    constexpr std::array<Line, 7> lines{{{"**TAVO ERROR   ", 0},
                                         {"* SEVERITY     ", 3},
                                         {"* CALL NO.     ", 4},
                                         {"* ROUTINE NO.  ", 1},
                                         {"* ARGUMENT NO. ", 2},
                                         {"* VALUE        ", 5},
                                         {"**TAVO VERSION ", 6}}};
    const int unit = log_unit();
    for (const Line& line : lines) {
        std::string value(10, ' ');
        ITXFLD(value, 1, 10, IERR[line.word]);
        write_line(unit, std::string(line.label) + value);
    }
}

}  // namespace vantel
