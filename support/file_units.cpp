#include "support/file_units.h"

#include <array>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/units.h"
#include "support/dates_timers.h"
#include "support/messages.h"
#include "support/system_info.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// The run's input and log units; every caller in the system reads them, so
// they stay 5 and 6 unless AUXUNT mode 1 changes them.
struct RunUnits {
    int input = 5;
    int log = 6;
};
RunUnits run_units;

constexpr std::size_t kFileNameLength = 255;
constexpr std::size_t kFormLength = 20;

// Form word without an "=length" tail, and that length (0 when none). A tail
// that is not a number gives false. The length is the integer in the four
// characters after the equals sign, blanks ignored.
bool split_form(std::string_view form_word, std::string& form, int& record_length) {
    form = padded(form_word, kFormLength);
    record_length = 0;
    const std::size_t equals = form.find('=');
    if (equals == std::string::npos) return true;
    const std::string digits = form.substr(equals + 1, 4);
    form.replace(equals, form.size() - equals, form.size() - equals, ' ');
    bool negative = false, any = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == ' ') continue;
        if (c == '-' && !any && !negative) {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            record_length = record_length * 10 + (c - '0');
            any = true;
        } else {
            return false;
        }
    }
    if (negative) record_length = -record_length;
    return true;
}

void write_stamp(int unit, std::string_view words) {
    std::string date(11, ' ');
    std::string time(8, ' ');
    DATTXT(date);
    TIMTXT(time);
    // Stamp lines are written without a status: a command log that cannot take
    // its stamp still opens and closes as asked.
    (void)write_line(unit, "%%");
    (void)write_line(unit, std::string(words) + date + "  " + time);
    (void)write_line(unit, "%%");
}

bool status_is(std::string_view status, std::string_view word) { return trimmed(status) == word; }

// How the records of a sequential file reach the system.
enum class Handing {
    Buffered,     // when the unit's buffer is full or flushed
    Through,      // each at once: text that must survive a killed run (the command log, the print file)
    AtNextWait,   // when the program next waits for input (the run log: see kept_until_wait)
};

// The general open.
void open_sequential(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
                     std::string_view STATUS, std::string_view FORM, Handing HANDING, int& ISTAT) {
    std::string file(kFileNameLength, ' ');
    JOIN3T(PREFIX, NAME, EXT, file);

    std::string form;
    int record_length = 0;
    if (!split_form(FORM, form, record_length)) {
        ISTAT = io_status::open_keyword_error;
        return;
    }
    if (same_text(form, "IEEE-UNFORMATTED")) set_text(form, "UNFORMATTED");

    UnitSpec spec;
    spec.file = std::string(trimmed(file));
    spec.access = UnitAccess::Sequential;
    spec.write_through = HANDING == Handing::Through;
    spec.kept_until_wait = HANDING == Handing::AtNextWait;
    if (same_text(form, "FORMATTED")) {
        spec.form = UnitForm::Formatted;
        spec.record_length = record_length > 0 ? record_length : 0;
    } else if (same_text(form, "UNFORMATTED")) {
        // Record lengths of unformatted files count 4-byte words, as those
        // of the model file do.
        spec.form = UnitForm::Unformatted;
        spec.record_length = record_length > 0 ? record_length * 4 : 0;
    } else {
        ISTAT = io_status::open_keyword_error;
        return;
    }

    const bool replaces = status_is(STATUS, "NEW") || status_is(STATUS, "PRINT");
    if (status_is(STATUS, "OLD")) {
        spec.status = UnitStatus::Old;
    } else if (status_is(STATUS, "READ")) {
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::Read;
    } else if (status_is(STATUS, "APPEND")) {
        spec.status = UnitStatus::Old;
        spec.position = UnitPosition::Append;
    } else if (replaces) {
        spec.status = UnitStatus::New;
    } else if (status_is(STATUS, "SCRATCH")) {
        spec.status = UnitStatus::Scratch;
        spec.file.clear();
    } else if (status_is(STATUS, "UNKNOWN")) {
        spec.status = UnitStatus::Unknown;
    } else {
        // An unknown status word opens nothing; say so rather than leave the
        // caller's ISTAT looking like a success.
        ISTAT = io_status::open_keyword_error;
        return;
    }

    if (replaces && !spec.file.empty()) {
        // The outcome is not reported here: when the file could not be moved
        // away, the open with status NEW fails on it and says why.
        int backup_status = 0;
        BAKFIL(spec.file, spec.file + ".bak", backup_status);
    }

    ISTAT = open_unit(IUNIT, spec);
    if (ISTAT == 0 && !status_is(STATUS, "APPEND")) (void)rewind_unit(IUNIT);
}

}  // namespace

void OPNFIL(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, std::string_view FORM, int& ISTAT) {
    open_sequential(IUNIT, PREFIX, NAME, EXT, STATUS, FORM, Handing::Buffered, ISTAT);
}

void OPNOLD(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, std::string_view FORM, int& ISTAT) {
    OPNFIL(IUNIT, PREFIX, NAME, EXT, padded(STATUS, 10), FORM, ISTAT);
}

void OPNTXT(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int& ISTAT) {
    open_sequential(IUNIT, PREFIX, NAME, EXT, status_is(STATUS, "NEW") ? std::string_view("PRINT") : STATUS,
                    "FORMATTED", Handing::Through, ISTAT);
}

void OPNRLG(int IUNIT, std::string_view NAME, std::string_view EXT, int& ISTAT) {
    open_sequential(IUNIT, "", NAME, EXT, "PRINT", "FORMATTED", Handing::AtNextWait, ISTAT);
}

namespace {

// True when the text file FILE holds a command line (a line that is neither
// blank nor a comment). It is read on IUNIT, which is left closed.
bool holds_commands(int IUNIT, const std::string& file) {
    UnitSpec spec;
    spec.file = file;
    spec.status = UnitStatus::Old;
    spec.action = UnitAction::Read;
    if (open_unit(IUNIT, spec) != io_status::ok) return false;
    bool found = false;
    std::string line;
    while (!found && read_line(IUNIT, line) == io_status::ok) {
        const std::string_view text = stripped(line);
        found = !text.empty() && text.front() != '%';
    }
    (void)close_unit(IUNIT);
    return found;
}

// Before a command log is made anew: when the existing log holds no command
// (a run that ended before its first one) and its backup does, the backup is
// the one worth keeping, so the log is removed rather than made the backup.
void keep_fuller_backup(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT) {
    std::string joined(kFileNameLength, ' ');
    JOIN3T(PREFIX, NAME, EXT, joined);
    const std::string file(trimmed(joined));
    if (file.empty() || !file_exists(file)) return;
    const std::string backup = file + ".bak";
    if (!holds_commands(IUNIT, file) && holds_commands(IUNIT, backup)) (void)remove_file(file);
}

}  // namespace

void OPNSTM(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int& ISTAT) {
    if (status_is(STATUS, "NEW")) keep_fuller_backup(IUNIT, PREFIX, NAME, EXT);
    open_sequential(IUNIT, PREFIX, NAME, EXT, STATUS, "FORMATTED", Handing::Through, ISTAT);
    if (ISTAT == 0 && (status_is(STATUS, "APPEND") || status_is(STATUS, "NEW")))
        write_stamp(IUNIT, "%% OPENED DATE: ");
}

void CLSSTM(int IUNIT, int& ISTAT) {
    if (ISTAT == -1) {
        write_stamp(IUNIT, "%% CLOSED DATE: ");
        (void)endfile_unit(IUNIT);
    }
    CLSUNT(IUNIT, ISTAT);
}

void LOGIDT(int IUNIT, std::string_view TEXT1, std::string_view TEXT2, std::string_view TEXT3,
            int& ISTAT) {
    std::array<std::string, 4> lines;
    for (std::string& line : lines) line.assign(72, ' ');
    IDLINE(TEXT1, TEXT2, TEXT3, 4, lines);
    for (int i = 1; i < 4; ++i) {
        // From column 9 to the last non-blank column, at least column 9.
        const std::string_view tail = trimmed(std::string_view(lines[i]).substr(8));
        ISTAT = write_line(IUNIT, "%% " + std::string(tail.empty() ? std::string_view(" ") : tail));
        if (ISTAT != 0) return;
    }
    ISTAT = write_line(IUNIT, "%%");
}

void OPNMOD(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int NRECL, int& ISTAT) {
    ISTAT = 0;
    DIROPN(IUNIT, PREFIX, NAME, EXT, STATUS, NRECL, "UNFORMATTED", ISTAT);
    // A save syncs the model file after a command that wrote hundreds of
    // megabytes of pages (READ of an interface file, MESH): made durable in
    // steps meanwhile, that sync waits for the last step only. Synced all at
    // once, it waited 0.22-0.27 s after READ of a 468 MiB interface file.
    if (ISTAT == 0) ISTAT = sync_unit_in_steps(IUNIT);
}

void lock_model_file(int IUNIT, int& ISTAT) { ISTAT = lock_unit(IUNIT); }

void CLSUNI(int IUNIT, int& ISTAT) { ISTAT = close_unit(IUNIT, UnitDisposition::Default); }

void CLSUNT(int IUNIT, int& ISTAT) { CLSUNI(IUNIT, ISTAT); }

void report_names_differing_in_case(std::string_view FILE) {
    report_names_differing_in_case(files_differing_in_case(trimmed(FILE)));
}

void report_names_differing_in_case(const std::vector<std::string>& names) {
    if (names.size() < 2) return;
    MSGPUT("FILES WHOSE NAMES DIFFER ONLY IN LETTER CASE, GIVE THE EXACT NAME:");
    for (const std::string& name : names) MSGPUT("  " + name);
    MSGUSE(1);
}

void AUXUNT(int MODE, int& IUNINP, int& IUNLOG) {
    if (MODE == 1) {
        run_units.input = IUNINP;
        run_units.log = IUNLOG;
    } else if (MODE == 2) {
        IUNINP = run_units.input;
        IUNLOG = run_units.log;
    }
}

int log_unit() {
    int input_unit = 0;
    int unit = 0;
    AUXUNT(2, input_unit, unit);
    return unit;
}

void FILIDT(std::string_view, std::string_view, std::string_view, std::string_view) {}

void reset_file_units() { run_units = RunUnits{}; }

}  // namespace vantel
