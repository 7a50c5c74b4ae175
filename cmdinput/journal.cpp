// The journal: the command line as the program understood it, written after
// each command, with the message lines issued during it as comments.
//
// The journal line is replayed by the same field reader that built it, so
// every change made here keeps it readable as the same fields: a rewritten
// answer is quoted when it would otherwise split or change meaning, and a
// line that grows past 512 characters is cut before a field (never inside
// one), the continuation line beginning with that field.
#include <algorithm>
#include <string>

#include "cmdinput/abandoned_journal_line.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "platform/units.h"
#include "modeldb/record_files.h"
#include "support/io_errors.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kLine = cmdin::kLineLength;
constexpr std::size_t kErrorTextLength = 72;

// The first word of TEXT: from its first non-blank character to the next blank.
std::string_view first_word(std::string_view text) {
    const std::string_view rest = stripped(text);
    return rest.substr(0, std::min(rest.find(' '), rest.size()));
}

// Cuts the journal line before the field that begins after position CUT:
// positions 1 to CUT become a journal line of their own (without the field's
// separator when it stands at CUT), written with the pending comment lines,
// and the line starts again with the field. False when nothing stands before
// the field, so no cut is possible.
bool break_before_field(int cut, bool separator_at_cut) {
    CommandInputState& s = command_input();
    const int written = cut - (separator_at_cut ? 1 : 0);
    if (cut <= 0 || written < 1) return false;
    const std::string rest = s.journal.substr(static_cast<std::size_t>(cut),
                                              static_cast<std::size_t>(std::max(0, s.fill_length - cut)));
    const int logged_rest = s.logged_length - cut;
    s.logged_length = written;
    s.fill_length = written;
    write_journal_line_within_pass();
    s.journal = padded(rest, kLine);
    s.fill_length = static_cast<int>(rest.size());
    s.logged_length = logged_rest >= 0 ? logged_rest : -1;
    s.field_start = 0;
    s.separator_at_start = false;
    return true;
}

// Whether TEXT must stand in the journal between apostrophes, inner ones
// doubled, to be read back as the one field TEXT: when it must be quoted or
// holds an apostrophe; a text already enclosed in apostrophes is taken as
// quoted.
bool needs_quotes(std::string_view text) {
    const bool enclosed = text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
    return !enclosed && (QUOREQ(text) != 0 || text.find('\'') != std::string_view::npos);
}

// TEXT between apostrophes, inner ones doubled.
std::string quoted_form(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    quoted += '\'';
    return quoted;
}

}  // namespace

// --- Journal internals ------------------------------------------------------------

void journal_append_to_full_line(char CH) {
    CommandInputState& s = command_input();
    if (!break_before_field(s.field_start, s.separator_at_start)) return;
    if (s.fill_length >= kLine) return;
    at(s.journal, ++s.fill_length) = CH;
}

int journal_drop_fields(int FIELDS) {
    CommandInputState& s = command_input();
    s.fill_length = s.field_start;
    int dropped = 1;
    for (int k = 1; k < FIELDS && s.fill_length > 1; ++k) {
        char ch = ' ';
        bool quoted = false;
        do {
            GETCAO(ch, quoted);
        } while (s.fill_length > 0 && (quoted || (ch != ' ' && ch != ',')));
        ++dropped;
    }
    return dropped;
}

bool journal_write(std::string_view RECORD) {
    CommandInputState& s = command_input();
    if (!s.attached || s.replay_unit >= 0) return false;
    s.unreleased += RECORD;
    s.unreleased += '\n';
    return true;
}

namespace {

// Writes the records held since the last release as one piece (one write
// call on the journal's unit, which writes through); the status of the write.
// Makes every command record held from position FROM on a comment line.
void comment_out_held(CommandInputState& s, std::size_t from) {
    std::string kept = s.unreleased.substr(0, from);
    std::size_t start = from;
    while (start < s.unreleased.size()) {
        const std::size_t end = s.unreleased.find('\n', start);
        const std::string_view record = std::string_view(s.unreleased).substr(start, end - start);
        const std::string_view text = stripped(record);
        if (text.empty() || text.front() == '%' || text == "..") {
            kept += record;
        } else {
            kept += journal_comment("% " + std::string(record));
        }
        kept += '\n';
        start = end + 1;
    }
    s.unreleased = std::move(kept);
}

// Only the records before position UPTO (a record boundary) when given.
int write_unreleased(CommandInputState& s, std::size_t upto = std::string::npos) {
    const std::size_t size = std::min(upto, s.unreleased.size());
    if (size == 0) return flush_unit(s.journal_unit);
    const std::string_view records = std::string_view(s.unreleased).substr(0, size - 1);
    int status = write_line(s.journal_unit, records);
    s.unreleased.erase(0, size);
    s.release_mark -= std::min(s.release_mark, size);
    if (status == io_status::ok) status = flush_unit(s.journal_unit);
    return status;
}

}  // namespace

void journal_release() {
    CommandInputState& s = command_input();
    if (!s.attached) return;
    if (const int status = write_unreleased(s); status != io_status::ok) stop_for_journal_failure(status);
}

void journal_release_passes() {
    CommandInputState& s = command_input();
    if (!s.attached) return;
    if (const int status = write_unreleased(s, s.release_mark); status != io_status::ok)
        stop_for_journal_failure(status);
}

void abandon_unreleased_journal_lines() {
    CommandInputState& s = command_input();
    s.command_abandoned = true;
    comment_out_held(s, 0);
    s.live_since_pass = false;
    s.release_mark = s.unreleased.size();
}

void stop_for_journal_failure(int IOSTAT) {
    // The journal is the record the model is made again from: a run that
    // cannot keep it ends, and its model keeps the last save, which the
    // journal written so far replays to.
    report_journal_failure(IOSTAT);
    doubt_model_state();
    MSGPUT("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT");
    stop_after_error();
}

std::string journal_comment(std::string_view COMMENT) {
    const std::string_view line = !COMMENT.empty() && COMMENT.front() == ' ' ? COMMENT.substr(1) : COMMENT;
    std::string record(1, ' ');
    record += line;
    return record;
}

void report_journal_failure(int IOSTAT) {
    CommandInputState& s = command_input();
    const std::string file = s.journal_unit >= 0 ? unit_file_name(s.journal_unit) : std::string();
    s.unreleased.clear();
    s.release_mark = 0;
    LOGCLS();
    s.journal_failed = true;
    SHWTXT("FAILED TO WRITE ON LOG FILE " + file);
    std::string text(kErrorTextLength, ' ');
    IOEMSG(IOSTAT, text);
    SHWTXT(text);
}

bool journal_write_failed() { return command_input().journal_failed; }

void end_unfinished_command_in_journal() { journal_write(".."); }

// --- Attach and detach ------------------------------------------------------------

void LOGOPN(int UNIT) {
    CommandInputState& s = command_input();
    s.unreleased.clear();
    s.release_mark = 0;
    s.journal_unit = UNIT;
    s.attached = true;
    s.logging_on = false;
}

void LOGCLS() {
    CommandInputState& s = command_input();
    // What the journal holds still goes out; a failure now is reported, and
    // the run ends with status 1 as it is ending anyway.
    if (s.attached && !s.unreleased.empty()) {
        const int status = write_unreleased(s);
        if (status != io_status::ok) report_journal_failure(status);
    }
    s.journal_unit = -1;
    s.attached = false;
    s.logging_on = false;
}

void LOGCON() { command_input().logging_on = true; }

void LOGCOF() { command_input().logging_on = false; }

// --- Writing ------------------------------------------------------------------------

namespace {

// WRILOG; PASS_DONE when the caller has finished a pass of the command (a
// point of DEFINE POINT, a sub-command, the whole command): what is written
// up to here may go out before a wait. Lines written within a pass (by the
// line reader, before messages) go out only with the pass.
void write_journal_line(bool pass_done) {
    CommandInputState& s = command_input();
    // The lines of the unfinished pass of an abandoned command, held since
    // the last pass, become comments with the line itself.
    if (s.command_abandoned && s.live_since_pass) {
        comment_out_held(s, s.release_mark);
        s.live_since_pass = false;
    }
    if (s.logged_length >= 1) {
        const std::string_view line =
            std::string_view(s.journal).substr(0, static_cast<std::size_t>(std::min(s.logged_length, kLine)));
        // An abandoned command stands in the journal as a comment, so that a
        // replay does not answer its questions from the commands after it.
        if (s.attached && s.logging_on) {
            if (s.command_abandoned) {
                journal_write(journal_comment("% " + std::string(line)));
            } else {
                journal_write(line);
                s.live_since_pass = true;
            }
        }
        // The next line is built from position 1 on and nothing after its
        // fill length is read: the characters of this one are left in place.
        if (s.journal.size() != static_cast<std::size_t>(kLine)) s.journal.assign(kLine, ' ');
        s.logged_length = -1;
        s.field_start = 0;
        s.fill_length = 0;
        s.separator_at_start = false;
    }
    if (s.pending_count >= 0) {
        for (int k = 0; k < s.pending_count && s.attached && s.logging_on; ++k) {
            const std::string_view comment = trimmed(s.pending[static_cast<std::size_t>(k)]);
            journal_write(comment.empty() ? std::string_view(" ") : comment);
        }
        s.pending_count = 0;
    }
    // Part of an abandoned command already stands in the journal as active
    // lines: a replay would take the commands after it as its answers. The
    // abort line ".." ends it there, as the abandonment ended it here.
    if (s.command_abandoned && s.command_part_journalled && s.attached && s.logging_on) {
        journal_write("..");
        s.command_part_journalled = false;
    }
    s.command_abandoned = false;
    if (pass_done) {
        if (s.live_since_pass) s.command_part_journalled = true;
        s.live_since_pass = false;
        s.release_mark = s.unreleased.size();
    }
}

}  // namespace

void WRILOG() { write_journal_line(true); }

void write_journal_line_within_pass() { write_journal_line(false); }

void abandon_journal_line() { command_input().command_abandoned = true; }

namespace {

// The words of TEXT, between blanks, commas and semicolons, are all END.
bool only_ends(std::string_view text) {
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t start = text.find_first_not_of(" ,;", k);
        if (start == std::string_view::npos) return true;
        std::size_t end = text.find_first_of(" ,;", start);
        if (end == std::string_view::npos) end = text.size();
        if (upper(text.substr(start, end - start)) != "END") return false;
        k = end;
    }
    return true;
}

// Text typed after the end of a command on its line is never run: the
// command read is taken from a new line. ENDs there are harmless (one too
// many after a menu); anything else is named, so that nobody believes it ran.
void drop_rest_of_line(CommandInputState& s) {
    if (s.read_mode == cmdin::kNewLine || s.position >= s.line_end) return;
    // The rest of the line of an abandoned command goes with it, quietly.
    if (s.command_abandoned || !s.status_ok || s.line_abandoned) {
        s.read_mode = cmdin::kNewLine;
        return;
    }
    const auto first = static_cast<std::size_t>(std::max(s.position, 0));
    const std::string_view rest =
        stripped(std::string_view(s.line).substr(first, static_cast<std::size_t>(s.line_end) - first));
    s.read_mode = cmdin::kNewLine;
    if (only_ends(rest)) return;
    MSGPUT("NOT READ, AFTER THE END OF THE COMMAND: " + std::string(rest));
    MSGUSE(1);
}

}  // namespace

void end_command_in_journal() {
    CommandInputState& s = command_input();
    drop_rest_of_line(s);
    WRILOG();
    // The command is whole in the journal: an interrupt met after it ends
    // nothing there.
    s.command_part_journalled = false;
    journal_release();
}

void LOGMSG(int KIND, std::string_view TEXT) {
    CommandInputState& s = command_input();
    if (!s.attached || !s.logging_on || s.replay_unit >= 0) return;
    if (KIND != 1 && KIND != 2) return;
    if (s.pending_count >= s.pending_capacity) write_journal_line_within_pass();
    if (!s.attached || !s.logging_on) return;
    const std::string_view prefix = KIND == 2 ? "%% " : "%  ";
    std::string line(prefix);
    line += TEXT.substr(0, std::min<std::size_t>(TEXT.size(), cmdin::kCommentText));
    s.pending[static_cast<std::size_t>(s.pending_count++)] = padded(line, cmdin::kCommentLength);
}

// --- Rewriting the journal line -------------------------------------------------------

void FULLOG(std::string& TEXT) {
    // The value moves to the front of TEXT where it stands (set_text copies
    // a value taken from the field itself as it stood).
    const std::string_view value = stripped(TEXT);
    const std::size_t size = value.size();
    set_text(TEXT, value);
    log_field(std::string_view(TEXT).substr(0, size));
}

void log_field(std::string_view TEXT) {
    const std::string_view value = stripped(TEXT);
    // The field's journal form: mostly the value itself, read where it stands.
    if (!needs_quotes(value)) {
        log_journal_form(value);
        return;
    }
    log_journal_form(quoted_form(value));
}

std::string journal_form(std::string_view TEXT) {
    const std::string_view value = stripped(TEXT);
    return needs_quotes(value) ? quoted_form(value) : std::string(value);
}

void log_journal_form(std::string_view FORM) {
    CommandInputState& s = command_input();
    if (s.fill_length < 0) {
        MSGPUT("NEGATIVE JOURNAL LENGTH");
        SYSERR("FULLOG");
    }
    int start = std::min(s.field_start, s.fill_length);
    const int logged = std::clamp(s.logged_length, start, s.fill_length);
    while (start < logged && at(s.journal, start + 1) == ' ') ++start;

    // Most answers stand in the line already in their journal form (a keyword
    // typed in full, a name as it is stored) after a blank: the line stays as
    // it is. What stands after its fill length is never read (each character
    // is put there before the length takes it in), so it is left as it is.
    if (s.journal.size() == static_cast<std::size_t>(kLine) && (start == 0 || at(s.journal, start) == ' ') &&
        std::string_view(s.journal).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(logged - start)) ==
            FORM) {
        s.field_start = start;
        s.separator_at_start = start > 0;
        s.logged_length = logged;
        return;
    }

    // The line is rewritten where it stands: what stood before the field
    // (the head), the field's journal form, and what followed it (the tail,
    // kept aside, as the new field may be longer than the old one). Both are
    // copied before the line changes: FORM may be part of it.
    std::string form(FORM);
    const std::string tail =
        s.journal.substr(static_cast<std::size_t>(logged), static_cast<std::size_t>(s.fill_length - logged));
    if (s.journal.size() != static_cast<std::size_t>(kLine)) s.journal.resize(static_cast<std::size_t>(kLine), ' ');
    auto head = static_cast<std::size_t>(start);
    // The rewritten field is separated from the one before it by a blank.
    if (head > 0 && s.journal[head - 1] == ',') {
        if (head == 1) {
            head = 0;
        } else {
            s.journal[head - 1] = ' ';
        }
    }
    const bool blank_after_head = head > 0 && s.journal[head - 1] != ' ';
    std::size_t head_size = head + (blank_after_head ? 1 : 0);

    constexpr std::size_t kRoom = kLine;
    if (head_size + form.size() + tail.size() > kRoom) {
        // Cut before the field: what stands before it, without the blank that
        // separates it from the field, becomes a journal line of its own.
        const std::size_t written = head_size == 0 ? 0 : head_size - 1;
        if (written >= 1) {
            std::fill(s.journal.begin() + static_cast<std::ptrdiff_t>(written), s.journal.end(), ' ');
            s.fill_length = static_cast<int>(written);
            s.logged_length = s.fill_length;
            write_journal_line_within_pass();
            head = 0;
            head_size = 0;
        }
        // A field longer than a whole journal line keeps what fits.
        if (head_size + form.size() + tail.size() > kRoom) {
            form.resize(kRoom - std::min(kRoom, head_size + tail.size()));
        }
    }
    if (head_size > head) s.journal[head] = ' ';
    s.journal.replace(head_size, form.size(), form);
    s.journal.replace(head_size + form.size(), tail.size(), tail);
    std::fill(s.journal.begin() + static_cast<std::ptrdiff_t>(head_size + form.size() + tail.size()), s.journal.end(),
              ' ');
    s.field_start = static_cast<int>(head_size);
    s.separator_at_start = s.field_start > 0;
    s.logged_length = s.field_start + static_cast<int>(form.size());
    s.fill_length = s.logged_length + static_cast<int>(tail.size());
}

namespace {

// Appends a blank and WORD as a field of its own; the field start is left at
// that blank, as for a field the line reader logged, so that stepping back
// or replacing this field leaves the field before it whole.
void append_word_field(std::string_view word) {
    CommandInputState& s = command_input();
    s.field_start = s.fill_length;
    s.separator_at_start = false;
    journal_append(' ');
    s.field_start = s.fill_length;
    s.separator_at_start = s.field_start > 0;
    for (const char c : word) journal_append(c);
    s.logged_length = s.fill_length;
}

}  // namespace

void INSINP(std::string_view TEXT) {
    CommandInputState& s = command_input();
    s.field_start = s.fill_length;
    s.separator_at_start = false;
    const std::string_view word = first_word(TEXT);
    if (!word.empty()) append_word_field(word);
}

void RUMRLG(std::string_view TEXT, int N) {
    CommandInputState& s = command_input();
    if (N < 1) {
        MSGPUT("ILLEGAL PARAMETER");
        SYSERR("RUMRLG");
    }
    journal_drop_fields(N);
    s.fill_length = std::max(0, s.fill_length - 1);
    s.logged_length = s.fill_length;
    s.field_start = s.fill_length;
    s.separator_at_start = false;
    const std::string_view word = first_word(TEXT);
    if (!word.empty()) append_word_field(word);
}

int QUOREQ(std::string_view TEXT) {
    // One pass: a text that is blank, holds "$", ".." or ";", or two words
    // with blanks between them needs quotes.
    bool word = false;     // a character other than a blank met
    bool gap = false;      // a blank met after one
    char before = ' ';
    for (const char c : trimmed(TEXT)) {
        if (c == '$' || c == ';' || (c == '.' && before == '.')) return 1;
        if (c == ' ') {
            gap = word;
        } else {
            if (gap) return 1;
            word = true;
        }
        before = c;
    }
    return word ? 0 : 1;
}

}  // namespace vantel
