// Internal to the command input: the run-wide state block shared by the line
// reader, the readers built on it, the journal, the command files and the
// interrupt check, and the routines they use of each other. Only
// cmdinput/*.cpp (and the subsystem's tests) include this header.
//
// Positions in the input line, the field buffer and the journal line are
// 1-based as the command language counts them; `at` hides the shift.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vantel {

namespace cmdin {

// Length of an input line, of the field buffer and of a journal line. Lines of
// a command file and records of the journal are at most this long.
inline constexpr int kLineLength = 512;
// Pending journal comment lines: how many, and how long each is.
inline constexpr int kPendingCapacity = 5;
inline constexpr int kCommentLength = 80;
// Characters of a message line kept after the "%% " or "%  " prefix.
inline constexpr int kCommentText = 77;
// Length of the default text of a read and of the information line.
inline constexpr int kDefaultTextLength = 256;
inline constexpr int kInformationLength = 80;
// Poll interval of the interrupt check: start value and ceiling.
inline constexpr int kFirstPollInterval = 50;
inline constexpr int kMaxPollInterval = 10000;

// Read modes of the line reader.
inline constexpr int kContinueLine = 0;     // go on in the current line
inline constexpr int kSkipPastSemicolon = 1;  // skip to after the next ";"
inline constexpr int kNewLine = 2;          // read a new line

// Letter-case options.
inline constexpr int kCaseUpper = 1;
inline constexpr int kCaseInput = 2;

}  // namespace cmdin

struct CommandInputState {
    // --- Input line and field -------------------------------------------------
    std::string line = std::string(cmdin::kLineLength, ' ');
    int position = 0;          // last character taken; above 512: used up
    int line_end = 0;          // last non-blank position: an open quote closes there
    int blank_tail = cmdin::kLineLength;  // every position after it holds a blank
    // Characters of the line REDLIN read last after which it holds blanks only.
    int read_extent = cmdin::kLineLength;
    char separator = ',';      // character that ended the previous field
    int read_mode = cmdin::kNewLine;
    std::string field = std::string(cmdin::kLineLength, ' ');
    int field_length = 0;      // at least 1 after a field (an empty field is one blank)
    int field_fill = 0;        // characters put into the field buffer so far
    bool field_quoted = false; // the field was typed (partly) between apostrophes

    // --- Journal line and journal ------------------------------------------------
    std::string journal = std::string(cmdin::kLineLength, ' ');
    int field_start = 0;       // position just before the field being logged
    bool separator_at_start = false;  // the character at field start is the field's separator
    int logged_length = -1;    // length WRILOG writes; -1: no line
    int fill_length = 0;       // characters of the journal line in use
    std::array<std::string, cmdin::kPendingCapacity> pending{};
    int pending_count = 0;
    int pending_capacity = cmdin::kPendingCapacity;
    int journal_unit = -1;
    bool attached = false;
    bool logging_on = false;
    // The current command was abandoned because its answers were refused or
    // the input ran out: its journal line is written as a comment line.
    bool command_abandoned = false;
    // A line of the current command is already in the journal as an active
    // line (commands that journal each pass): when the command is abandoned
    // later, a replay must abandon it at the same place.
    bool command_part_journalled = false;
    bool journal_failed = false;  // a journal write failed in this run
    // Journal records written since the journal was last released, each
    // ended by a line end: handed to the system in one write, and made
    // comments when the command they belong to leaves nothing in the model.
    std::string unreleased;
    // The records before this position in `unreleased` end a pass of the
    // command (WRILOG): they may go out before a wait for the next line.
    std::size_t release_mark = 0;
    // A command line was written since the last pass ended.
    bool live_since_pass = false;

    // --- Read state shared with the readers and the interrupt check --------------
    bool status_ok = true;
    bool check_done = true;
    bool field_read = false;
    bool line_abandoned = false;
    // The top-level read of the next command is under way: no command runs,
    // and a Control-C only throws away the line being typed.
    bool reading_command = false;
    bool expression_mode = false;
    // Open parentheses of the real expression at the character being read:
    // at 0 a comma separates fields as it does outside expressions.
    int expression_depth = 0;
    bool defaults_allowed = true;
    std::string information = std::string(cmdin::kInformationLength, ' ');
    bool information_pending = false;
    // An answer was refused and is asked for again (NEWTRY, or a real
    // expression given again): a number question then says how to leave it.
    bool answer_refused = false;

    // --- Settings and units --------------------------------------------------------
    int read_attempts = 3;
    float largest_integer = 2000000.0F;
    int terminal_unit = 6;
    int primary_unit = 5;
    int current_unit = 5;
    int remaining_count = -1;  // -1 while the primary input is read
    // A command file named at start-up could not be opened, or a command file
    // was left before its end by a refused answer, a read error or an interrupt.
    bool command_file_failed = false;
    // The journal the model open moved aside for this run's journal, and
    // where it went; blank when none was moved.
    std::string moved_journal;
    std::string moved_journal_copy;
    // The journal being read again on this unit (-1: none), whether it was
    // read to its end, and the input it took the place of.
    int replay_unit = -1;
    bool replay_ended = false;
    int replaced_unit = 5;
    int replaced_count = -1;
    bool line_mode = true;
    // Out of line mode the prompt waits here until it is known whether the
    // graphics window gives the line: when it does not, the line is read from
    // the terminal's input and the prompt is shown there after all.
    std::string held_prompt;
    int held_prompt_unit = 0;
    bool line_from_window = false;  // REDLIN's last line came from the graphics window
    int case_option = cmdin::kCaseUpper;
    bool forced_exit = false;
    bool forced_exit_known = false;  // the FORCED-EXIT argument has been read

    // --- Interrupt check -------------------------------------------------------------
    int interrupt_mode = 0;
    int poll_counter = cmdin::kFirstPollInterval;
    int poll_interval = cmdin::kFirstPollInterval;
};

// The one instance, brought back to its start state by CMDINI. It is
// defined with the line reader and reached only through command_input(),
// which is in line: the readers reach it for every character they read.
extern CommandInputState command_input_block;
inline CommandInputState& command_input() { return command_input_block; }

// Character `pos` (1-based) of a fixed-length text.
inline char& at(std::string& text, int pos) { return text[static_cast<std::size_t>(pos - 1)]; }
inline char at(std::string_view text, int pos) { return text[static_cast<std::size_t>(pos - 1)]; }

// --- Line reader internals ----------------------------------------------------------
// Obtains one line of 512 characters from UNIT: from the picture module's event
// loop first, else by a formatted read. IEOF 1 at end of input; IERR the read
// error status, else 0.
void REDLIN(int UNIT, std::string& LINE, int& IEOF, int& IERR);
// Shows the prompt PRMECH held out of line mode, once; forget_held_prompt
// drops it when the graphics window gave the line.
void show_held_prompt();
void forget_held_prompt();
// True when the next input line comes from a regular file and no graphics
// window takes input: reading it never waits for the engineer, so what the
// program shows or journals before it may go out with what follows.
bool line_read_at_once();
// Shows a line just read from the primary input, before anything it causes:
// on the screen (where a terminal does not show it already) and in the run log.
void echo_line(std::string_view LINE);
// Takes the next significant character of the input line into CH; NQUOTE the
// apostrophes consumed before it, INQUOTE whether it lies inside quotes.
void GETCAI(char& CH, int& NQUOTE, bool& INQUOTE);
// Appends NQUOTE apostrophes and CH to the journal line and CH to the field buffer.
void PUTCAR(char CH, int NQUOTE);
// Takes one character back off the journal line: CH the character now last,
// INQUOTE toggled by each apostrophe passed.
void GETCAO(char& CH, bool& INQUOTE);

// --- Journal internals ------------------------------------------------------------------
// Appends CH to the journal line, first writing the complete fields as a
// journal line of their own when the line would pass 512 characters. In
// line: the line reader appends every character it reads; the full line's
// case is journal_append_to_full_line.
void journal_append_to_full_line(char CH);
inline void journal_append(char CH) {
    CommandInputState& s = command_input();
    if (s.fill_length >= cmdin::kLineLength) {
        journal_append_to_full_line(CH);
        return;
    }
    at(s.journal, ++s.fill_length) = CH;
}
// Takes fields off the end of the journal line: FIELDS - 1 more after the
// current one, while the line holds more than one character. Returns the
// number of fields taken off, the current one included.
int journal_drop_fields(int FIELDS);
// Adds one record to the journal, held until journal_release. False when
// no journal is attached.
bool journal_write(std::string_view RECORD);
// WRILOG within a pass of the command (a line cut, messages to write before
// the next field): the lines wait for the pass to end before they may go
// out, and become comments when the command is abandoned before.
void write_journal_line_within_pass();
// journal_release of the lines of the passes ended so far, before a wait
// for a line from the terminal or a pipe.
void journal_release_passes();
// The journal record of a comment line COMMENT (beginning with "%"), as a
// comment line read from a command file is journalled: a blank, then the
// line (whose own leading blank counts as that one).
std::string journal_comment(std::string_view COMMENT);

// --- Read cycle ----------------------------------------------------------------------------
// The prompt of a field read: a text as it is given (GETPAR's), or a reader's
// prompt followed by its default, "? /default/ " (or "? " where defaults are
// not allowed at that moment), as PRMBLD puts it. It is made only when a new
// line is read for the field, which most fields of a command file never need,
// and so is the default text where a routine gives it.
class FieldPrompt {
public:
    using DefaultText = std::string_view (*)(const void* OWNER);
    static FieldPrompt as_given(std::string_view TEXT) {
        FieldPrompt p(TEXT, std::string_view());
        p.given_ = true;
        return p;
    }
    FieldPrompt(std::string_view PROMPT, std::string_view DEFTEXT) : prompt_(PROMPT), fixed_default_(DEFTEXT) {}
    FieldPrompt(std::string_view PROMPT, DefaultText DEFTEXT, const void* OWNER)
        : prompt_(PROMPT), default_text_(DEFTEXT), owner_(OWNER) {}
    std::string_view text() const;
    // The next text() makes the prompt again.
    void forget() { length_ = -1; }

private:
    std::string_view prompt_;
    std::string_view fixed_default_;
    DefaultText default_text_ = nullptr;
    const void* owner_ = nullptr;
    bool given_ = false;
    mutable std::string made_;
    mutable int length_ = -1;
};

// GETPAR with the prompt given as a FieldPrompt.
void read_field(const FieldPrompt& PROMPT, int& IQUEST);

// The default text of a value read, made when first asked for (by the
// prompt, the graphics window or an answer that takes the default): an
// answer read from a line at hand needs none.
class DeferredText {
public:
    using Make = void (*)(const void* OWNER, std::string& OUT);
    explicit DeferredText(std::string_view FIXED) : fixed_(FIXED), ready_(true) {}
    DeferredText(Make MAKE, const void* OWNER) : make_(MAKE), owner_(OWNER) {}
    std::string_view text() const {
        if (!ready_) {
            make_(owner_, made_);
            fixed_ = made_;
            ready_ = true;
        }
        return fixed_;
    }
    // As a FieldPrompt's default text, with the DeferredText as its owner.
    static std::string_view of(const void* OWNER) { return static_cast<const DeferredText*>(OWNER)->text(); }

private:
    Make make_ = nullptr;
    const void* owner_ = nullptr;
    mutable std::string_view fixed_;
    mutable std::string made_;
    mutable bool ready_ = false;
};

// The graphics window takes answers: the picture module records the list or
// the value prompt of each read.
bool picture_takes_answers();

// The judge of a read cycle as read_cycle calls it: a reference to the
// caller's, not a copy.
class JudgeRef {
public:
    template <class F>
    explicit JudgeRef(const F& judge) : judge_(&judge), call_(&call<F>) {}
    void operator()(int IQUEST, bool ATTEMPTS_LEFT) const { call_(judge_, IQUEST, ATTEMPTS_LEFT); }

private:
    template <class F>
    static void call(const void* judge, int IQUEST, bool ATTEMPTS_LEFT) {
        (*static_cast<const F*>(judge))(IQUEST, ATTEMPTS_LEFT);
    }
    const void* judge_;
    void (*call_)(const void*, int, bool);
};

// The cycle every value and alternative reader runs around GETPAR, after it
// has prepared its default text and handed its prompt and list to the picture
// module: builds the prompt, reads a field, and calls JUDGE with the question
// flag and whether another attempt is left. JUDGE converts or takes the
// default, rewrites the journal field where it must, shows its help or error
// lines and leaves status ok on for an accepted answer. A refused answer is
// stepped back and read again up to the read attempts. At the end read mode is
// 0, defaults are allowed again, and "END COMMAND" is shown when status ok is
// off. READER is the reader's routine name for the system-error stop. Returns
// status ok.
using FieldJudge = std::function<void(int IQUEST, bool ATTEMPTS_LEFT)>;
bool read_cycle_with(std::string_view READER, FieldPrompt& PROMPT, JudgeRef JUDGE);

template <class Judge>
bool read_cycle(std::string_view READER, std::string_view PROMPT, std::string_view DEFTEXT, const Judge& JUDGE) {
    FieldPrompt prompt(PROMPT, DEFTEXT);
    return read_cycle_with(READER, prompt, JudgeRef(JUDGE));
}

// The field just read: the field buffer's first field-length characters.
std::string_view current_field();

}  // namespace vantel
