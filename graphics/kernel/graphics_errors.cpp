// The kernel's error routine: the report block, the application's hook, the
// close of all devices on a fatal result; and the report printer.
#include <algorithm>
#include <array>
#include <string>

#include "frame/startup.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

GraphicsErrorHook error_hook = nullptr;

}  // namespace

void set_graphics_error_hook(GraphicsErrorHook HOOK) { error_hook = HOOK; }

std::array<int, 7> graphics_report() { return GKSTAT().report; }

int KRNERR(int CODE, int& VALUE) {
    kernel_changed();
    GraphicsKernelState& k = GKSTAT();
    std::array<int, 7>& block = k.report;
    block[kReportValue] = VALUE;
    block[kReportError] = CODE / 10;
    const int given = CODE - 10 * block[kReportError];
    block[kReportSeverity] = given;

    // Inside a picture the device shows what was drawn before the error.
    if (k.picture > 0 && k.device_index > 0) {
        GORDER().control = 71;
        DRVDSP(4);
    }

    if (error_hook != nullptr) {
        error_hook(block);
    } else {
        GRAERR(block);
    }

    // The hook may raise the severity; it lowers it only for severity 3.
    const int severity = std::max(given, block[kReportSeverity]);
    if (severity >= 4 || (severity == 3 && block[kReportSeverity] >= 3)) {
        CLSALL();
        STPRUN(1);
    }
    if (severity == 3) VALUE = block[kReportValue];
    return block[kReportValue];
}

void RPTLIN(std::string_view TEXT, int VALUE, int /*WIDTH*/) {
    std::string line(TEXT.size() + 12, ' ');
    line.replace(1, TEXT.size(), TEXT);
    std::string value(10, ' ');
    ITXFLD(value, 1, 10, VALUE);
    line.replace(TEXT.size() + 2, value.size(), value);
    write_line(log_unit(), line);
}

void ERRRPT(std::span<const int, 7> IERR) {
    struct Line {
        std::string_view label;
        ReportWord word;
    };
    constexpr std::array<Line, 7> lines{{{"**TAVO ERROR   ", kReportError},
                                         {"* SEVERITY     ", kReportSeverity},
                                         {"* CALL NO.     ", kReportCall},
                                         {"* ROUTINE NO.  ", kReportRoutine},
                                         {"* ARGUMENT NO. ", kReportArgument},
                                         {"* VALUE        ", kReportValue},
                                         {"**TAVO VERSION ", kReportVersion}}};
    for (const Line& line : lines) RPTLIN(line.label, IERR[static_cast<std::size_t>(line.word)], 10);
}

}  // namespace vantel
