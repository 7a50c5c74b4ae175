// System-error stop, misuse reports of the message library and the print
// module, the walk-back and the stop of the run.
#include <string>

#include "frame/startup.h"
#include "platform/fortran_format.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/file_units.h"
#include "support/message_state.h"
#include "support/message_stop.h"
#include "support/messages.h"
#include "support/run_hooks.h"
#include "support/text.h"
#include "support/text_fields.h"
#include "support/windup_flag.h"

namespace vantel {

using namespace message_internal;

namespace {

struct MisuseState {
    // 1: the next report is fatal; 0: it continues (armed by "NO ABORT").
    int abort_flag = 1;
    // A fatal report has already restarted an emergency save that was under way.
    bool save_restarted = false;
};

MisuseState& misuse() {
    static MisuseState instance;
    return instance;
}

// A fatal report clears the wind-up flag so that the save is tried even when
// the misuse arose inside an earlier save attempt, but only once: a second
// misuse during that repeated save finds the flag set, and the emergency save
// then stops the run instead of starting an endless round of saves.
void clear_windup_flag_once() {
    int flag = 0;
    GETWDF(flag);
    if (flag == 1) {
        if (misuse().save_restarted) return;
        misuse().save_restarted = true;
    }
    CLRWDF();
}

}  // namespace

namespace message_internal {

void reset_misuse_state() { misuse() = MisuseState{}; }

}  // namespace message_internal

void SYSERR(std::string_view NAME) {
    MessageBuffer& b = buffer();
    const int kind = (b.journal_switch == 1 &&
                      (b.journal_threshold == -1 || b.journal_threshold <= b.nstars))
                         ? 2
                         : -1;
    const std::string stars(static_cast<std::size_t>(std::max(0, b.nstars)), '*');
    std::string header = stars;
    header += " SYSTEM ERROR IN ROUTINE: ";
    header += NAME;
    header += ' ';
    header += stars;
    MSGLIN(-1, kind, padded(header, kIssuedLength));
    // The buffered lines are written whatever the level switches say.
    const std::string indent(static_cast<std::size_t>(std::max(0, b.nstars) + 1), ' ');
    for (int k = 1; k <= b.line_count; ++k) {
        std::string line = indent;
        line += printed_line(b.line(k));
        MSGLIN(-1, kind, padded(line, kIssuedLength));
    }
    MSGLIN(-1, kind, std::string(kIssuedLength, ' '));
    MSGLIN(102, kind, " ");
    b.clear();
    WINDUP();
    WALK();
    STPRUN(1);
}

void stop_after_error() {
    MSGUSE(-1);
    WINDUP();
    STPRUN(1);
}

void stop_with_message(std::string_view TEXT, std::string_view ROUTINE) {
    MSGPUT(TEXT);
    SYSERR(ROUTINE);
}

void MSGMIS(std::string_view SUBNAM, std::string_view TEXT, int IVAL) {
    if (same_text(SUBNAM, "NO ABORT")) {
        misuse().abort_flag = 0;
        return;
    }
    const int unit = log_unit();
    write_line(unit, "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    write_line(unit, std::string("      SUBROUTINE: ") + std::string(SUBNAM));
    std::string value(8, ' ');
    ITXFLD(value, 1, 8, IVAL);
    write_line(unit, "      " + std::string(TEXT) + " " + value);
    const MessageBuffer& b = buffer();
    if (b.line_count > 0) {
        write_line(unit, "      CONTENTS OF MESSAGE BUFFER:");
        for (int k = 1; k <= b.line_count; ++k) {
            const std::string_view line = trimmed(b.line(k));
            write_line(unit, line.empty() ? std::string(" ") : "      " + std::string(line));
        }
    } else {
        write_line(unit, "      MESSAGE BUFFER IS EMPTY.");
    }
    write_line(unit, " ");
    if (misuse().abort_flag == 1) {
        clear_windup_flag_once();
        WINDUP();
        WALK();
        STPRUN(1);
    }
    misuse().abort_flag = 1;
}

void PRTMIS(std::string_view SUBNAM, std::string_view TEXT, int IVAL) {
    // List-directed records on the run time's standard output, not the log unit.
    console_write_line(ListRecord().add("***** ILLEGAL USE OF \"LORPEX\" MODULE *****").text());
    console_write_line(ListRecord().add("      SUBROUTINE: ").add(SUBNAM).text());
    console_write_line(ListRecord().add("     ").add(TEXT).add(IVAL).text());
    WINDUP();
    WALK();
    STPRUN(1);
}

void WALK() {
    const int unit = log_unit();
    write_line(unit, "        ");
    write_line(unit, "        ");
    write_line(unit, " %PROGRAM WALKBACK BY AUXLIB:WALK:");
    write_line(unit, " " + std::string(33, '_'));
    write_line(unit, "        ");
    write_line(unit, " %NOT IMPLEMENTED");
}

void STPRUN(int ISTAT) {
    // Buffered records reach their files before the run ends; main() closes the units.
    flush_all_units();
    EXIRUN(ISTAT);
}

}  // namespace vantel
