/*
 * Describes the machine and its user, builds identification lines, opens direct-access files with
 * a backup, and finds and runs other programs. Two file-level states carry data between calls:
 * `kept`, which each text routine fills on its first request, and `batch`, which the SetBatch
 * calls fill for later batch files. IDLINE goes through SYSIDT, whose own gathering calls back
 * into the text routines here. RunJob either chains RunProgram calls until one gives a non-zero
 * status, or turns the job into quoted lines, writes them through a free unit and starts the
 * resulting file.
 */
#include "support/system_info.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/dates_timers.h"
#include "support/batch_run.h"
#include "support/configuration.h"
#include "support/system_identification.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// The system texts, each gathered on first request and kept for the run.
struct SystemTexts {
    std::optional<std::string> computer;   // 80
    std::optional<std::string> processor;  // 80
    std::optional<std::string> system;     // 80
    std::optional<std::string> user;       // 20
    std::optional<int> host;
};
// An engaged optional means "already asked", even when the text in it is blank, so a system that
// gives nothing is not asked again.
SystemTexts kept;

// Where the next batch file goes; the name is used once.
struct BatchSettings {
    // Stays in force for later batch files until it is set again or reset.
    OwnedText directory;
    OwnedText name;
};
BatchSettings batch;

// A kept text: at most `taken` characters of what the system gives, padded to
// `length`; a single blank (that is, a blank text) when it gives nothing.
std::string kept_text(const std::string& value, std::size_t taken, std::size_t length) {
    return padded(std::string_view(value).substr(0, taken), length);
}

}  // namespace

// --- System texts -------------------------------------------------------------

void CMPNAM(std::string& TEXT) {
    // Only this text has a cut shorter than its padded length: a name of 60 characters keeps its
    // first 50 and is then padded to 80.
    if (!kept.computer) kept.computer = kept_text(machine_identity().computer, 50, 80);
    set_text(TEXT, *kept.computer);
}

void CPUTXT(std::string& TEXT) {
    if (!kept.processor) kept.processor = kept_text(machine_identity().processor, 80, 80);
    set_text(TEXT, *kept.processor);
}

void HOSTNO(int& IVAL) {
    if (!kept.host) {
        int host = machine_identity().host;
        if (host == 0) {
            // No adapter gives a number: today's date read as yyyymmdd.
            const WallTime now = wall_time();
            // For 7 March 2024: (2024 * 100 + 3) * 100 + 7 = 20240307. The result is kept below,
            // so a run that passes midnight goes on giving the same number.
            host = (now.year * 100 + now.month) * 100 + now.day;
        }
        kept.host = host;
    }
    IVAL = *kept.host;
}

void OSTEXT(std::string& TEXT) {
    if (!kept.system) kept.system = kept_text(machine_identity().system, 80, 80);
    set_text(TEXT, *kept.system);
}

void USRNAM(std::string& TEXT) {
    if (!kept.user) kept.user = kept_text(machine_identity().user, 20, 20);
    set_text(TEXT, *kept.user);
}

void ACCNAM(std::string& TEXT) { set_text(TEXT, ""); }

// The user name comes from the kept texts, but the batch mark is asked from BATRUN on each call.
void USRINF(std::string& USER, std::string& ACCOUNT, int& IBATCH) {
    USRNAM(USER);
    ACCNAM(ACCOUNT);
    IBATCH = BATRUN();
}

// --- Identification lines -------------------------------------------------------

void IDLINE(std::string_view PRGNAM, std::string_view VERSIO, std::string_view PRGDAT, int NLINE,
            std::span<std::string> LINES) {
    // A negative NLINE must become 0 before the cast, since it would otherwise turn into a huge
    // unsigned count. The span's size is the other limit: NLINE 6 with 4 lines gives 4.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(NLINE, 0)), LINES.size());
    // Blanking comes before the checks, so a caller whose lines do not qualify gets blank lines
    // rather than old contents. Lines beyond the fourth also stay blank.
    for (std::size_t i = 0; i < count; ++i) set_text(LINES[i], "");
    if (count < 4) return;
    // All four lines are checked before the first is filled, because put_line writes up to column
    // 72 (53 + 20 - 1). The result is therefore four full lines or none.
    for (std::size_t i = 0; i < 4; ++i)
        if (LINES[i].size() < 72) return;

    std::string date(11, ' ');
    std::string time(8, ' ');
    DATTXT(date);
    TIMTXT(time);

    std::string installation(50, ' '), processor(50, ' '), system(50, ' ');
    int host = 0, letter_case = 0;
    SYSIDT(installation, processor, system, host, letter_case);

    std::string user(20, ' '), account(80, ' ');
    USRNAM(user);
    ACCNAM(account);

    // Columns 9-18 and 39-52 hold the labels, 19-38 and 53-72 the values
    // (20 characters each, cut).
    auto put_line = [&](std::string& line, std::string_view label1, std::string_view value1,
                        std::string_view label2, std::string_view value2) {
        put_text(line, 9, padded(label1, 10));
        put_text(line, 19, padded(value1, 20));
        put_text(line, 39, padded(label2, 14));
        put_text(line, 53, padded(value2, 20));
        // The whole line is raised, so values such as the user name appear in upper case too.
        line = upper(line);
    };
    // Only the first text loses its trailing blanks; those of the second do no harm, as put_line
    // pads or cuts the value anyway.
    auto joined = [](std::string_view first, std::string_view second) {
        return std::string(trimmed(first)) + " " + std::string(second);
    };
    put_line(LINES[0], "DATE:", date, "TIME:", time);
    put_line(LINES[1], "PROGRAM:", joined("ORBIK", PRGNAM), "VERSION:", joined(VERSIO, PRGDAT));
    // Both parts are cut to 16 characters before joining, and the joined value to 20. A processor
    // text of 4 characters leaves 15 for the system: 4 + 1 + 15 = 20.
    put_line(LINES[2], "COMPUTER:", joined(padded(processor, 16), padded(system, 16)), "INSTALLATION:",
             padded(installation, 16));
    put_line(LINES[3], "USER:", user, "ACCOUNT:", account);
}

// --- Direct-access open and backups ------------------------------------------------

void DIROPN(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int NRECL, std::string_view FORM, int& ISTAT) {
    std::string file(255, ' ');
    JOIN3T(PREFIX, NAME, EXT, file);
    const bool unformatted = same_text(FORM, "UNFORMATTED");
    // Unformatted lengths count 4-byte words, so NRECL 100 becomes a record length of 400. The
    // upper limit keeps that multiplication within an int; formatted lengths are used as they
    // stand and need no such limit.
    if (NRECL <= 0 || (unformatted && NRECL > INT_MAX / 4)) {
        ISTAT = io_status::open_keyword_error;
        return;
    }

    UnitSpec spec;
    spec.file = std::string(trimmed(file));
    spec.access = UnitAccess::Direct;
    spec.form = unformatted ? UnitForm::Unformatted : UnitForm::Formatted;
    spec.record_length = unformatted ? NRECL * 4 : NRECL;
    if (same_text(STATUS, "SCRATCH")) {
        spec.status = UnitStatus::Scratch;
        // A scratch file goes without a name, so whatever PREFIX, NAME and EXT gave is dropped.
        spec.file.clear();
    } else if (same_text(STATUS, "OLD")) {
        spec.status = UnitStatus::Old;
    } else if (same_text(STATUS, "NEW")) {
        spec.status = UnitStatus::New;
        if (!spec.file.empty()) {
            int backup_status = 0;
            // The suffix follows the full name, so data.dat is kept as data.dat.bak. The open
            // below goes ahead whatever the backup's status; 1, for instance, only means that
            // there was no earlier file.
            BAKFIL(spec.file, spec.file + ".bak", backup_status);
        }
    } else if (same_text(STATUS, "UNKNOWN")) {
        spec.status = UnitStatus::Unknown;
    } else {
        ISTAT = io_status::open_keyword_error;
        return;
    }
    ISTAT = open_unit(IUNIT, spec);
}

void BAKFIL(std::string_view NAME, std::string_view BAKNAM, int& ISTAT) {
    const std::string_view name = trimmed(NAME);
    const std::string_view backup = trimmed(BAKNAM);
    // Lengths are checked after trimming and before any file is touched.
    if (name.size() >= 256 || backup.size() >= 256) {
        ISTAT = -2;
        return;
    }
    // The source is looked for before the old backup is removed, so a call for a missing file
    // leaves the existing backup in place.
    if (!path_accessible(name, false, false)) {
        ISTAT = 1;
        return;
    }
    if (path_accessible(backup, false, false)) (void)remove_file(backup);
    ISTAT = move_file(name, backup) ? 0 : -1;
}

// --- Programs of the family -------------------------------------------------------

namespace {

bool blank(TextRef text) { return !text || trimmed(*text).empty(); }

// The program folder under HOME: backslashes unless the home holds a slash.
std::string bin_folder(std::string_view home) {
    return std::string(home) + (home.find('/') != std::string_view::npos ? "/bin" : "\\bin");
}

}  // namespace

OwnedText HomeBin() {
    const OwnedText home = GetHomeDir();
    if (blank(home)) return std::nullopt;
    return bin_folder(trimmed(*home));
}

OwnedText PrgPath(int USEENV, TextRef NAME) {
    if (blank(NAME)) return std::nullopt;
    const std::string name(trimmed(*NAME));
    if (USEENV != 0) {
        // The variable's name takes NAME in the case given, while the file name further down is
        // lower-cased. A variable that is blank or names an unreadable file is no error: the
        // search goes on in the home folder.
        const OwnedText full = environment_variable("ORBIK_" + name);
        if (!blank(full) && path_accessible(*full, true, false)) return full;
    }
    const OwnedText home = GetHomeDir();
    if (blank(home)) return std::nullopt;
    const std::string lower_name = *auxlower(name);
    const std::string_view dir = trimmed(*home);
    // The separator follows the same rule as bin_folder, so one path does not mix both kinds
    // through this code. Home /home/u and NAME TOOL give /home/u/bin/tool.exe.
    const std::string full = bin_folder(dir) + (dir.find('/') != std::string_view::npos ? "/" : "\\") + lower_name + ".exe";
    if (path_accessible(full, true, false)) return full;
    return std::nullopt;
}

int RunProgram(TextRef PATH, TextRef ARG, int NOWAIT) {
    if (blank(PATH)) return -1;
    std::vector<std::string> argv{std::string(trimmed(*PATH))};
    // ARG becomes a single element with its blanks kept, so "a b" reaches the program as one
    // argument and is not split.
    if (!blank(ARG)) argv.emplace_back(*ARG);
    int result = -1;
    if (!start_process(argv, NOWAIT == 0, result)) return -1;
    return result;
}

int StartProgram(TextRef, TextRef PATH, TextRef ARG, int, int NOWAIT) { return RunProgram(PATH, ARG, NOWAIT); }

namespace {

// One part of a batch line in double quotes, with percent signs doubled so
// that the command interpreter takes them as they are. A part holding a
// double quote or a control character cannot be quoted safely.
std::optional<std::string> quoted(std::string_view part) {
    // For example, 50% full becomes "50%% full", with the quotes included.
    std::string out = "\"";
    for (const char c : part) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || u < 0x20 || u == 0x7f) return std::nullopt;
        out += c;
        if (c == '%') out += '%';
    }
    return out + "\"";
}

}  // namespace

std::optional<std::vector<std::string>> batch_file_lines(const Job& JOB) {
    std::vector<std::string> lines{"REM Run a program in batch from DOS", "REM"};
    // Cleared by `part` when a text cannot be quoted. It is tested once at the end, so one such
    // part rejects the whole job instead of leaving a line with a piece gone.
    bool safe = true;
    // Each given part quoted and followed by `after`; absent parts give nothing.
    auto part = [&](std::string_view lead, std::string_view text, std::string_view after) -> std::string {
        const std::string_view value = stripped(text);
        if (value.empty()) return {};
        const std::optional<std::string> q = quoted(value);
        if (!q) {
            safe = false;
            return {};
        }
        return std::string(lead) + *q + std::string(after);
    };
    if (!stripped(JOB.directory).empty()) lines.push_back(part("CHDIR ", JOB.directory, ""));
    if (!stripped(JOB.before).empty()) lines.push_back(part("CALL ", JOB.before, ""));
    // Program a.exe, argument x y and input in, with no output, give: "a.exe" "x y" < "in" and a
    // trailing blank. The redirection signs stay outside the quotes so that the command
    // interpreter acts on them.
    lines.push_back(part("", JOB.program, " ") + part("", JOB.argument, " ") + part("< ", JOB.input, " ") +
                    part("> ", JOB.output, " "));
    if (!stripped(JOB.after).empty()) lines.push_back(part("", JOB.after, ""));
    if (!safe) return std::nullopt;
    return lines;
}

namespace {

int run_batch(const Job& job) {
    std::string file = "runbatch.bat";
    if (!blank(batch.name)) file = std::string(trimmed(*batch.name));
    // The name is used up here, before anything can fail, so a job that is rejected or cannot be
    // written still consumes it.
    batch.name.reset();
    if (!blank(batch.directory)) {
        const std::string_view dir = trimmed(*batch.directory);
        // The directory is not blank here, so its last character exists. A directory of jobs gives
        // jobs/runbatch.bat, and one that already ends in a separator gets no second.
        file = std::string(dir) + (dir.back() == '/' || dir.back() == '\\' ? "" : "/") + file;
    }

    // The lines are built before the file is opened, so a job that cannot be quoted leaves an
    // existing batch file untouched.
    const std::optional<std::vector<std::string>> lines = batch_file_lines(job);
    if (!lines) return -1;
    // The first unit from 99 down that no one holds.
    int unit = 99;
    while (unit > 10 && unit_is_open(unit)) --unit;
    UnitSpec spec;
    spec.file = file;
    spec.status = UnitStatus::Replace;
    // The search above stops at unit 10 without knowing whether it is free, hence the second test
    // before the open.
    if (unit_is_open(unit) || open_unit(unit, spec) != 0) return -1;
    int status = 0;
    for (const std::string& line : *lines)
        if (status == 0) status = write_line(unit, line);
    // The close stands first in the condition so that the unit is released even after a failed
    // write. It must also precede the start, so that the interpreter finds the complete file.
    if (close_unit(unit) != 0 || status != 0) return -1;
    return start_batch_file(file) ? 0 : -2;
}

}  // namespace

int RunJob(const Job& JOB) {
    const char mode = upper_letter(JOB.mode);
    if (mode == 'B') return run_batch(JOB);
    // The chain below uses only the before-program, the program, its argument and the
    // after-program; directory, input and output count only in batch files.
    if (mode != 'F') return 0;
    int status = 0;
    if (!blank(JOB.before)) status = RunProgram(JOB.before, std::nullopt, 0);
    if (status != 0) return status;
    status = RunProgram(JOB.program, JOB.argument, 0);
    if (status == 0 && !blank(JOB.after)) status = RunProgram(JOB.after, std::nullopt, 0);
    return status;
}

// The text is copied, so the caller's buffer need not outlive the call. A missing DIR clears the
// setting.
void SetBatchDir(TextRef DIR) { batch.directory = DIR ? OwnedText(std::string(*DIR)) : std::nullopt; }

void SetBatchName(TextRef NAME) { batch.name = NAME ? OwnedText(std::string(*NAME)) : std::nullopt; }

// --- Start state --------------------------------------------------------------------

void reset_system_info() {
    // SYSIDT holds its own copies of these texts, so IDLINE shows fresh values only after
    // reset_system_identification has been called as well.
    kept = SystemTexts{};
    batch = BatchSettings{};
}

}  // namespace vantel
