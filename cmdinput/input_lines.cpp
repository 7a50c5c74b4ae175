// Input lines and fields: the start-up of the command input, the field reader
// GETPAR with the line it takes apart, the stepping back of fields, and the
// switches that change how lines are read.
//
// The input line is scanned one significant character at a time (GETCAI):
// quotes are resolved there, so the field scan only sees characters marked
// quoted or not, and each character goes both into the field buffer and, with
// the apostrophes consumed before it, into the journal line (PUTCAR). That way
// the journal keeps a quoted answer in its quoted form and replays to the
// same fields.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/field_retry.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/graphics_window.h"
#include "picture/line_mode_input.h"
#include "platform/interrupts.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/arguments.h"
#include "support/fixed_texts.h"
#include "support/io_errors.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text_fields.h"
#include "support/text.h"

namespace vantel {

CommandInputState command_input_block;

namespace {

constexpr int kLine = cmdin::kLineLength;

// Length of the text of an input/output error shown to the user.
constexpr std::size_t kErrorTextLength = 72;

void show_io_error(int status) {
    std::string text(kErrorTextLength, ' ');
    IOEMSG(status, text);
    SHWTXT(text);
}

// Moves past the blanks that follow a comma, so that "A,  B" has one separator.
void swallow_blanks(CommandInputState& s) {
    while (s.position < kLine && at(s.line, s.position + 1) == ' ') ++s.position;
}

enum class LineOutcome { Taken, Abandoned, Exit, Refused, Interrupted };

// REDLIN's error status for a record longer than the input line.
constexpr int kLineTooLong = -1000;

// A line longer than the input line is refused whole: a part of it would put
// wrong values into the model without a word.
void show_line_too_long() {
    SHWTXT("LINE LONGER THAN " + std::to_string(kLine) + " CHARACTERS REFUSED; NOTHING OF IT IS TAKEN");
}

// Runs the rest of a "!" line as an operating-system command and waits for it.
void run_system_command(std::string_view command) {
    const std::string_view text = stripped(command);
    if (text.empty()) return;
    journal_release_passes();
    runcmd(std::string(text), 0);
}

// Obtains the next line to take apart into s.line (step 4 of the field
// reader): comment and "!" lines are handled here and never reach the caller.
LineOutcome obtain_line(CommandInputState& s, const FieldPrompt& prompt) {
    s.line_abandoned = false;
    if (s.read_attempts <= 0) return LineOutcome::Abandoned;
    int attempts = 0;
    // One buffer for every line read: REDLIN fills it whole each time.
    static std::string line(kLine, ' ');
    for (;;) {
        if (s.information_pending) SHWTXT(s.information);
        PRMECH(s.terminal_unit, prompt.text());
        int ieof = 0;
        int ierr = 0;
        REDLIN(s.current_unit, line, ieof, ierr);
        if (ieof != 0) {
            // The journal read again has ended: its commands are all done,
            // and the loop that reads them stops at the primary input.
            if (INPPRI() == 0 && s.current_unit == s.replay_unit) {
                s.replay_ended = !input_ended_by_signal();
                INPBAK();
                return LineOutcome::Interrupted;
            }
            if (INPPRI() == 1) {
                SHWTXT("* TERMINATED BY END-OF-FILE OR CONTROL-Z");
                return LineOutcome::Abandoned;
            }
            SHWTXT("END OF COMMAND INPUT FILE");
            INPBAK();
            if (FRCEXT(" ") == 1) {
                SHWTXT("PROGRAM EXIT REQUESTED FROM COMMAND LINE");
                return LineOutcome::Exit;
            }
            continue;
        }
        if (ierr == io_status::interrupted) {
            // Control-C while a line is typed: at the command prompt the line
            // is thrown away and the prompt comes again; at a question the
            // command is abandoned, and the interrupt check says so. What
            // follows stands on a line of its own, after the "^C" the
            // terminal shows.
            console_write("\n");
            if (!s.reading_command) return LineOutcome::Interrupted;
            take_interrupts();
            continue;
        }
        if (ierr == kLineTooLong) {
            show_line_too_long();
            if (INPPRI() == 0) {
                // As for any refused answer of a command file: the command and the file are left.
                leave_failed_command_file();
                return LineOutcome::Refused;
            }
            if (++attempts >= s.read_attempts) return LineOutcome::Abandoned;
            continue;
        }
        if (ierr != 0) {
            show_io_error(ierr);
            ++attempts;
            if (INPPRI() == 0) {
                leave_failed_command_file();
            } else {
                INPBAK();
            }
            if (attempts >= s.read_attempts) return LineOutcome::Abandoned;
            continue;
        }
        // The line holds blanks only after what REDLIN read: its length is
        // measured there, not from the end of the 512 characters.
        const std::string_view read = std::string_view(line).substr(0, static_cast<std::size_t>(s.read_extent));
        const int end = ITXLEN(read);
        const int last = std::max(1, end);
        const int first = std::min(IFNBLK(read), last);
        const std::string_view text(line.data(), static_cast<std::size_t>(last));
        const char lead = at(line, first);
        if (lead == '%') {
            write_journal_line_within_pass();
            if (first < kLine && at(line, first + 1) == '%') continue;
            // One record: a blank, then the line (whose own leading blank counts as that one).
            if (s.attached) journal_write(journal_comment(text));
            if (INPPRI() == 0) SHWTXT(text);
            continue;
        }
        if (lead == '!') {
            run_system_command(std::string_view(line).substr(static_cast<std::size_t>(first)));
            continue;
        }
        if (INPPRI() == 0) {
            SHWTXT(text);
        } else {
            echo_line(text);
        }
        s.line = line;
        s.line_end = end;
        int tail = s.read_extent;
        while (tail > 0 && at(line, tail) == ' ') --tail;
        s.blank_tail = tail;
        return LineOutcome::Taken;
    }
}

// A "$" before the first apostrophe throws the whole line away.
bool dollar_before_quote(std::string_view line) {
    const std::size_t dollar = line.find('$');
    return dollar != std::string_view::npos && line.substr(0, dollar).find('\'') == std::string_view::npos;
}

}  // namespace

std::string_view current_field() {
    const CommandInputState& s = command_input();
    return std::string_view(s.field).substr(0, static_cast<std::size_t>(std::clamp(s.field_length, 0, kLine)));
}

// --- Start-up and identification ---------------------------------------------

void CMDINI(int MAXTRY, int BIGINT, int INUNIT, int OUTUNIT) {
    CommandInputState& s = command_input();
    s = CommandInputState{};
    TXTCAS("UPPER");
    s.read_attempts = MAXTRY;
    s.largest_integer = static_cast<float>(BIGINT);
    s.primary_unit = INUNIT;
    s.terminal_unit = OUTUNIT;
    PICUNI(INUNIT);
    INPBAK();
    LOGCLS();
    reset_interrupts();
    // The readers' state and the built-in help topics.
    start_readers();
}

void CMDLID(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"RUMDAK", "ZORS Command Input Library", "7.1-02", " ", " ", " 2-DEC-2005"});
}

void TXTCAS(std::string_view OPTION) {
    const std::string key = upper(OPTION.substr(0, std::min<std::size_t>(OPTION.size(), 8)));
    if (same_text(key, "UPPER")) {
        command_input().case_option = cmdin::kCaseUpper;
    } else if (same_text(key, "INPUT")) {
        command_input().case_option = cmdin::kCaseInput;
    } else {
        MSGPUT("Illegal case option: $$$$$");
        MSGTXT(OPTION);
        SYSERR("TXTCAS");
    }
}

// --- Characters of the input line and of the journal line --------------------------

bool picture_takes_answers() {
    int picking = 0;
    GRFACT(picking);
    return picking != 0;
}

bool line_read_at_once() { return !picture_takes_answers() && unit_is_regular_file(command_input().current_unit); }

void REDLIN(int UNIT, std::string& LINE, int& IEOF, int& IERR) {
    IEOF = 0;
    IERR = 0;
    if (!line_read_at_once()) journal_release_passes();
    // A closed terminal or SIGTERM ended the input: every input, the
    // command file as much as the terminal, is at its end.
    if (input_ended_by_signal()) {
        // The command waiting for this line is abandoned here, by the end
        // of its input: not a second time by the interrupt check.
        take_input_end();
        forget_held_prompt();
        IEOF = 1;
        return;
    }
    if (LINE.size() != static_cast<std::size_t>(kLine)) LINE.assign(kLine, ' ');
    int istat = 0;
    PICLIN(UNIT, LINE, kLine, istat);
    CommandInputState& s = command_input();
    s.read_extent = kLine;
    s.line_from_window = istat == 1;
    if (istat == 1) forget_held_prompt();
    if (istat == -1) {
        forget_held_prompt();
        IEOF = 1;
        return;
    }
    if (istat != 1) {
        show_held_prompt();
        static std::string record;
        const int status = read_line(UNIT, record);
        if (status == io_status::end_of_file) {
            IEOF = 1;
            return;
        }
        if (status != io_status::ok) {
            IERR = status;
            return;
        }
        // A byte-order mark that an editor put before a command file's first
        // line is no part of the command.
        if (record.starts_with("\xEF\xBB\xBF")) record.erase(0, 3);
        if (ITXLEN(record) > kLine) {
            IERR = kLineTooLong;
            return;
        }
        set_text(LINE, record);
        s.read_extent = static_cast<int>(std::min(record.size(), LINE.size()));
    }
    const int first = IFNBLK(LINE);
    if (first <= kLine && at(LINE, first) == '!') return;
    // Capitals and tabs made blanks, where the line has characters: the
    // blanks after them stay as they are.
    const auto read = std::span(LINE).first(static_cast<std::size_t>(s.read_extent));
    const bool capitals = s.case_option == cmdin::kCaseUpper;
    for (char& c : read) {
        if (capitals) c = upper_letter(c);
        if (c == '\t') c = ' ';
    }
}

void GETCAI(char& CH, int& NQUOTE, bool& INQUOTE) {
    CommandInputState& s = command_input();
    NQUOTE = 0;
    for (;;) {
        s.position = std::min(s.position + 1, kLine + 1);
        if (s.position > kLine || (INQUOTE && s.position > s.line_end)) {
            // The end of the line separates. It closes an open quote after the
            // last typed character, and the journal gets the closing apostrophe,
            // so that the next field logged on the same journal line stays a
            // field of its own.
            if (INQUOTE) ++NQUOTE;
            s.position = kLine + 1;
            CH = s.expression_mode ? ' ' : ',';
            INQUOTE = false;
            return;
        }
        const char c = at(s.line, s.position);
        if (c == '\'') {
            ++NQUOTE;
            if (!INQUOTE) {
                INQUOTE = true;
                continue;
            }
            if (s.position < kLine && at(s.line, s.position + 1) == '\'') {
                ++s.position;
                CH = '\'';
                return;
            }
            INQUOTE = false;
            continue;
        }
        if (INQUOTE || (s.expression_mode && s.expression_depth > 0)) {
            CH = c;
            return;
        }
        if (c == ',') {
            swallow_blanks(s);
            CH = ',';
            return;
        }
        if (c == ' ') {
            int next = s.position + 1;
            while (next <= s.blank_tail && at(s.line, next) == ' ') ++next;
            if (next > s.blank_tail) next = kLine + 1;
            if (next > kLine) {
                // Blanks to the end: the end of the line is the separator.
                s.position = kLine + 1;
                CH = ',';
                return;
            }
            const char after = at(s.line, next);
            if (after == ',' || after == ';') {
                s.position = next;
                if (after == ',') swallow_blanks(s);
                CH = after;
                return;
            }
            s.position = next - 1;
            CH = ' ';
            return;
        }
        CH = c;
        return;
    }
}

void PUTCAR(char CH, int NQUOTE) {
    CommandInputState& s = command_input();
    if (s.fill_length < 0 || s.field_fill < 0) {
        MSGPUT("NEGATIVE JOURNAL OR FIELD LENGTH");
        SYSERR("PUTCAR");
    }
    for (int k = 0; k < NQUOTE; ++k) journal_append('\'');
    journal_append(CH);
    if (s.field_fill < kLine) at(s.field, ++s.field_fill) = CH;
}

void GETCAO(char& CH, bool& INQUOTE) {
    CommandInputState& s = command_input();
    if (s.fill_length > kLine) {
        MSGPUT("JOURNAL POSITION BEYOND THE LINE");
        SYSERR("GETCAO");
    }
    if (s.fill_length <= 0) {
        CH = ' ';
        return;
    }
    --s.fill_length;
    CH = s.fill_length >= 1 ? at(s.journal, s.fill_length) : ' ';
    if (CH == '\'') INQUOTE = !INQUOTE;
}

// --- Fields ------------------------------------------------------------------------

namespace {

// A character that GETCAI hands on as it stands outside quotes and
// expressions, and that the field scan only puts: it neither separates,
// quotes, asks (?) nor may begin the ".." that abandons a command.
constexpr bool plain_character(char c) { return c != ' ' && c != ',' && c != ';' && c != '\'' && c != '?' && c != '.'; }

// plain_character for every character value, looked up by the run scan.
constexpr std::array<bool, 256> kPlainCharacters = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) table[c] = plain_character(static_cast<char>(c));
    return table;
}();
bool plain(char c) { return kPlainCharacters[static_cast<unsigned char>(c)]; }

// Puts the plain characters that follow in the line as the field scan would
// take them one at a time (GETCAI, then PUTCAR without apostrophes): most of
// a field is a run of them. While the journal line and the field buffer both
// have room, the run is copied with the positions held in locals (a store
// into a buffer could otherwise change them, for all the compiler knows); the
// rest goes character by character.
void take_plain_run(CommandInputState& s) {
    const char* line = s.line.data();
    int position = s.position;
    const int room = std::min(kLine - s.fill_length, kLine - s.field_fill);
    if (room > 0) {
        char* journal = s.journal.data() + s.fill_length;
        char* field = s.field.data() + s.field_fill;
        const int last = std::min(kLine, position + room);
        while (position < last && plain(line[position])) {
            *journal++ = line[position];
            *field++ = line[position];
            ++position;
        }
        const int taken = position - s.position;
        s.fill_length += taken;
        s.field_fill += taken;
        s.position = position;
        // Stopped short of the room: at a character that is not plain.
        if (position < last) return;
    }
    while (s.position < kLine && plain_character(at(s.line, s.position + 1))) {
        const char c = at(s.line, ++s.position);
        journal_append(c);
        if (s.field_fill < kLine) at(s.field, ++s.field_fill) = c;
    }
}

}  // namespace

void GETPAR(std::string_view PROMPT, int& IQUEST) { read_field(FieldPrompt::as_given(PROMPT), IQUEST); }

void read_field(const FieldPrompt& PROMPT, int& IQUEST) {
    CommandInputState& s = command_input();
    if (!s.status_ok || !s.check_done) {
        MSGPUT(PROMPT.text());
        MSGPUT("NOT CALLED TRMNAT OR NXTCOM.");
        SYSERR("GETPAR");
    }
    if (s.pending_count > 0) write_journal_line_within_pass();
    s.field_read = true;
    s.check_done = false;
    s.answer_refused = false;

    char cur = s.separator;
    int nquote = 0;
    bool quoted = false;
    if (s.read_mode == cmdin::kNewLine) {
        s.position = kLine + 1;
    } else if (s.read_mode == cmdin::kSkipPastSemicolon) {
        write_journal_line_within_pass();
        while (s.position <= kLine) {
            GETCAI(cur, nquote, quoted);
            if (!quoted && cur == ';') break;
        }
        GETCAI(cur, nquote, quoted);
    }

    bool new_line = false;
    bool refused_line = false;
    if (s.position > kLine) {
        new_line = true;
        // A line taken comes with its length; the reader's own lines are
        // measured below.
        bool measured = false;
        switch (obtain_line(s, PROMPT)) {
        case LineOutcome::Taken:
            // Only padding stands after the line's last character.
            measured = !dollar_before_quote(std::string_view(s.line).substr(0, static_cast<std::size_t>(s.line_end)));
            if (!measured) s.line = padded("..", kLine);
            break;
        case LineOutcome::Abandoned:
            s.line = padded("..", kLine);
            s.line_abandoned = true;
            s.command_abandoned = true;  // the input ran out in the middle of it
            break;
        case LineOutcome::Exit:
            s.line = padded("EXIT", kLine);
            break;
        case LineOutcome::Refused:
            s.line = padded("..", kLine);
            s.command_abandoned = true;
            refused_line = true;
            break;
        case LineOutcome::Interrupted:
            s.line = padded("..", kLine);
            s.command_abandoned = true;
            break;
        }
        s.position = 0;
        if (!measured) {
            // A line of the reader's own, blank after its text.
            s.line_end = ITXLEN(s.line);
            s.blank_tail = s.line_end;
        }
        quoted = false;
        GETCAI(cur, nquote, quoted);
        // The separator journalled before the first field of this line.
        if (s.expression_mode) {
            s.separator = ' ';
        } else if (!quoted && nquote == 0 && (cur == ';' || cur == ',')) {
            s.separator = ',';
        } else if (s.fill_length == 0) {
            s.separator = ' ';
        } else {
            s.separator = at(s.journal, s.fill_length) == ',' ? ',' : ' ';
        }
    }

    // Field scan: the separator before the field. A separator right after a
    // pair of apostrophes ends an empty quoted text instead.
    if (!quoted && nquote == 0 && (cur == ' ' || cur == ',')) {
        if (!new_line) s.separator = cur;
        GETCAI(cur, nquote, quoted);
        if (s.expression_mode) {
            while (!quoted && cur == ' ' && s.position <= kLine) GETCAI(cur, nquote, quoted);
        }
    }
    if (s.fill_length > 0) {
        if (s.fill_length >= kLine) {
            // The line is full with complete fields: it is written as it stands.
            s.logged_length = s.fill_length;
            write_journal_line_within_pass();
        } else {
            const char sep = (s.expression_mode || s.separator != ',') ? ' ' : ',';
            at(s.journal, ++s.fill_length) = sep;
        }
    }
    s.field_start = s.fill_length;
    s.separator_at_start = s.field_start > 0;
    // The field is the first field-length characters of the buffer; what
    // stands after them is never read, and so never blanked.
    s.field_fill = 0;
    s.field_quoted = false;
    IQUEST = 0;

    bool leading_dot = false;
    for (;;) {
        if (!quoted) {
            if (cur == '?') {
                PUTCAR('?', nquote);
                IQUEST = 1;
                s.field_length = s.field_fill;
                break;
            }
            if (cur == '.' && s.field_fill == 1 && leading_dot) {
                PUTCAR('.', nquote);
                s.status_ok = false;
                // The command is abandoned here: its line stands in the
                // journal as a comment.
                s.command_abandoned = true;
                s.field_length = s.field_fill;
                break;
            }
            // In an expression a comma inside parentheses belongs to it (MIN(1,2)).
            const bool comma_ends = !s.expression_mode || s.field_fill == 0 || s.expression_depth <= 0;
            const bool ends = cur == ' ' || cur == ';' || (cur == ',' && comma_ends);
            if (ends) {
                // An empty field reads as one blank.
                if (s.field_fill == 0) at(s.field, 1) = ' ';
                s.field_length = std::max(1, s.field_fill);
                // Apostrophes that closed a quote right before the separator.
                for (int k = 0; k < nquote; ++k) journal_append('\'');
                if (nquote > 0) s.field_quoted = true;
                if (cur == ';') {
                    // The ";" stays in the line: every later field ends there, empty.
                    --s.position;
                    s.separator = ',';
                } else {
                    s.separator = cur;
                }
                break;
            }
        }
        if (s.field_fill == 0) leading_dot = !quoted && cur == '.';
        if (quoted || nquote > 0) s.field_quoted = true;
        if (!quoted && nquote == 0 && !s.expression_mode && plain_character(cur) && at(s.line, s.position) == cur &&
            s.fill_length >= 0 && s.field_fill >= 0) {
            // A plain character where it stands in the line begins the run
            // that follows it: it is put with the run.
            --s.position;
            take_plain_run(s);
        } else {
            PUTCAR(cur, nquote);
            if (s.expression_mode && !quoted) {
                if (cur == '(') ++s.expression_depth;
                if (cur == ')') s.expression_depth = std::max(0, s.expression_depth - 1);
            }
            if (!quoted && !s.expression_mode) take_plain_run(s);
        }
        GETCAI(cur, nquote, quoted);
    }
    if (refused_line) {
        // Nothing of a refused line reaches the journal, not even the ".." that abandons the command.
        s.fill_length = std::max(0, s.field_start - (s.separator_at_start ? 1 : 0));
        s.field_start = s.fill_length;
        s.separator_at_start = false;
    }
    s.logged_length = s.fill_length;
    s.information_pending = false;
}

bool field_to_give_back() { return command_input().field_read; }

void NEWTRY(int N) {
    CommandInputState& s = command_input();
    if (N < 1) {
        MSGPUT("ILLEGAL PARAMETER");
        SYSERR("NEWTRY");
    }
    if (!s.field_read) {
        MSGPUT("CALLED TWICE");
        SYSERR("NEWTRY");
    }
    s.field_read = false;
    s.answer_refused = true;
    const int dropped = journal_drop_fields(N);
    if (dropped == N && INPPRI() == 1) {
        s.read_mode = cmdin::kNewLine;
    } else {
        // Not all fields could be given again, or they came from a command
        // file: the command is abandoned at the next read.
        s.separator = ',';
        s.line = padded("..", kLine);
        s.line_end = 2;
        s.blank_tail = 2;
        s.position = 0;
        s.read_mode = cmdin::kContinueLine;
    }
    if (INPPRI() == 0) {
        leave_failed_command_file();
    } else {
        INPBAK();
    }
    s.fill_length = std::max(0, s.fill_length - 1);
    s.logged_length = s.fill_length;
    s.field_start = std::min(s.field_start, s.fill_length);
    s.pending_count = 0;
}

bool fields_end_at_semicolon() {
    const CommandInputState& s = command_input();
    // A field that ends at ";" leaves the position right before it, so that
    // every later field ends there too.
    return s.read_mode == cmdin::kContinueLine && s.position >= 0 && s.position < kLine &&
           at(s.line, s.position + 1) == ';';
}

void SETSTA(int IFLAG) { command_input().status_ok = IFLAG == 0; }

void ABTCMD() { command_input().status_ok = false; }

// --- Graphics and exit switches ------------------------------------------------------

void GRFONF(int ION) {
    CommandInputState& s = command_input();
    if (ION != 0) {
        CMDGRF(1);
        ABTCMD();
    } else {
        CMDGRF(2);
    }
    // Prompts stay echoed when no window could take the input.
    int pick = 0;
    CMDPCK(pick);
    s.line_mode = ION == 0 || pick == 0;
}

void GRFACT(int& IFLAG) { CMDPCK(IFLAG); }

int FRCEXT(std::string_view OPTION) {
    CommandInputState& s = command_input();
    if (!s.forced_exit_known) {
        s.forced_exit_known = true;
        std::string value(3, ' ');
        int istat = 0;
        ARGTXT("FORCED-EXIT", value, istat);
        s.forced_exit = istat == arg_found && same_text(upper(value), "ON");
    }
    const std::string option = upper(OPTION.substr(0, std::min<std::size_t>(OPTION.size(), 3)));
    if (same_text(option, "ON")) {
        s.forced_exit = true;
    } else if (same_text(option, "OFF")) {
        s.forced_exit = false;
    }
    return s.forced_exit ? 1 : 0;
}

}  // namespace vantel
