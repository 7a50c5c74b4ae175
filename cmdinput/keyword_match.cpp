// Keyword matching and the top-level command read.
//
// A keyword is matched with abbreviation per hyphen segment: the typed word
// and the entry are compared character by character, and a hyphen in the word
// skips the rest of the entry's current segment. An exact match wins at once;
// otherwise one hit, or one strong hit among weak ones (entries that the word
// runs beyond), is the answer. The top-level read adds what belongs to the
// start of a command: HELP, which it runs itself and never journals; EXIT,
// which may not be abbreviated; the forced exit of batch runs; the question
// between the commands of a command file; and the end of the run when no more
// input can be had.
#include <algorithm>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/readers_state.h"
#include "picture/interaction/command_hooks.h"
#include "picture/line_mode_input.h"
#include "platform/interrupts.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Slots of the top-level read's copy of the keyword table.
constexpr std::size_t kSlotLength = 60;
// Largest keyword table of the top-level read; a table this long gets no HELP.
constexpr int kMaxCommands = 50;

// The question asked between the commands of a command file.
constexpr std::size_t kQuestionLength = 17;
const std::string kInteractive = padded("INTERACTIVE-INPUT", kQuestionLength);
const std::string kFromFile = padded("DO-NEXT-FROM-FILE", kQuestionLength);
// The value default text of a read that has none.
const std::string kNoValueDefault(cmdin::kTextValueLength, ' ');

struct KeyComparison {
    bool hit = false;
    bool strong = false;
};

// The word's first character as the comparison reads it: upper-cased, a
// blank for an empty word.
char first_of_word(std::string_view word, int lw) { return lw >= 1 ? upper_letter(word.front()) : ' '; }

// True when ENTRY cannot be hit by a word whose first character (as
// first_of_word gives it) is FIRST: its own first character differs and is
// not skipped by a hyphen. Most entries of a table are told apart so, before
// the entry's length is measured.
bool first_letter_misses(char first, std::string_view entry) {
    if (entry.empty() || entry.front() == ' ' || entry.front() == '\0') return false;
    const char b = upper_letter(entry.front());
    return first != b && (first != '-' || b == '-');
}

// Compares WORD, whose length without trailing blanks is LW, with ENTRY:
// both upper-cased, a position past the end reads as a blank, and a hyphen
// in the word passes over the rest of the entry's current segment. The
// caller has told the entry apart by first letter (first_letter_misses)
// already: an entry it passes is compared in full.
KeyComparison compare_keyword(std::string_view word, int lw, std::string_view entry) {
    const auto word_at = [&](int k) { return k <= lw ? upper_letter(word[static_cast<std::size_t>(k - 1)]) : ' '; };
    const int le = ITXLEN(entry);
    const auto entry_at = [&](int m) { return m <= le ? upper_letter(entry[static_cast<std::size_t>(m - 1)]) : ' '; };
    int k = 1;
    int m = 1;
    char a = ' ';
    char b = ' ';
    for (;;) {
        a = word_at(k);
        b = entry_at(m);
        while (a == b && k < lw && m < le) {
            a = word_at(++k);
            b = entry_at(++m);
        }
        if (a == b) break;
        if (a != '-' || b == '-') break;
        while (m <= le && entry_at(m) != ' ' && entry_at(m) != '-') ++m;
        if (m > le || entry_at(m) != '-') return {};
        ++k;
        ++m;
    }
    KeyComparison result;
    result.hit = a == b;
    result.strong = result.hit && le >= lw;
    return result;
}

// Before a command of a command file whose count of commands has run out:
// asks whether to go on with the file. INTERACTIVE-INPUT, a "$" or the first
// character of the top-level prompt return to the primary input; anything
// else, an empty answer too, lets the next command come from the file.
void ask_whether_to_go_on(std::string_view prompt) {
    CommandInputState& s = command_input();
    const char prompt_char = prompt.empty() ? ' ' : prompt.front();
    const std::vector<std::string> choices{kInteractive, kFromFile};
    CMDPRM(">", " ", " ");
    CMDALT(s.primary_unit, choices, static_cast<int>(kQuestionLength), 2, kNoValueDefault, 2, 0, 0);
    std::string answer(cmdin::kLineLength, ' ');
    int istat = 0;
    PICLIN(s.primary_unit, answer, cmdin::kLineLength, istat);
    if (istat == -1) {
        INPBAK();
        return;
    }
    if (istat == 1) {
        answer = upper(answer);
        const std::string_view given = std::string_view(answer).substr(std::min(answer.size(), static_cast<std::size_t>(IFNBLK(answer) - 1)));
        const char first = given.empty() ? ' ' : given.front();
        if (KEYMAT(given, choices, 2) == 1 || first == '$' || first == prompt_char) INPBAK();
        return;
    }
    // In line mode the question names its two answers, as the graphics
    // interface's list does, and "?" lists them.
    for (;;) {
        PRMECH(s.terminal_unit, "INTERACTIVE-INPUT OR DO-NEXT-FROM-FILE /DO-NEXT-FROM-FILE/ >");
        show_held_prompt();
        std::string line;
        const int status = read_line(s.primary_unit, line);
        if (status == io_status::interrupted) {
            // Control-C stops the command file, as it does anywhere in it.
            take_interrupts();
            console_write("\n");
            INPBAK();
            return;
        }
        if (status != io_status::ok) return;
        echo_line(line);
        line = upper(line);
        const std::string_view given = stripped(line);
        if (given.empty()) return;
        if (given.find('$') != std::string_view::npos || given.front() == prompt_char) {
            INPBAK();
            return;
        }
        const std::string_view word = given.substr(0, std::min(given.find_first_of(" ,"), given.size()));
        const bool asked = word == "?";
        const int choice = asked ? 0 : KEYMAT(word, choices, 2);
        if (choice == 1) {
            INPBAK();
            return;
        }
        if (choice == 2) return;
        // Any other answer, a command typed here too, is refused, not taken
        // as leave to go on with the file.
        if (!asked) show_refused(word, choice < 0 ? "NOT UNIQUE ALTERNATIVE" : "ILLEGAL ALTERNATIVE");
        show_give("");
        for (const std::string& choice_text : choices) SHWTXT("       " + std::string(trimmed(choice_text)));
    }
}

// The last part of every end of the top-level read but the forced exit.
void finish_command_read() {
    command_input().read_mode = cmdin::kContinueLine;
    DEFLON();
    CMDNOP();
}

}  // namespace

namespace {

// True when ENTRY, without its trailing blanks, is WORD's first LW
// characters, upper-cased alike: the exact match compare_keyword finds.
bool same_keyword(std::string_view word, int lw, std::string_view entry) {
    if (ITXLEN(entry) != lw) return false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(lw); ++k) {
        if (upper_letter(word[k]) != upper_letter(entry[k])) return false;
    }
    return true;
}

template <class Entry>
int match_keyword(std::string_view WORD, std::span<const Entry> TABLE, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(TABLE.size()));
    const int lw = ITXLEN(WORD);
    // The first exact match is the answer whatever the other entries hit, and
    // most words are typed in full: they are looked for first.
    for (int i = 1; i <= n; ++i) {
        if (same_keyword(WORD, lw, TABLE[static_cast<std::size_t>(i - 1)])) return i;
    }
    int hits = 0;
    int last_hit = 0;
    int strong_hits = 0;
    int last_strong = 0;
    const char first = first_of_word(WORD, lw);
    for (int i = 1; i <= n; ++i) {
        if (first_letter_misses(first, TABLE[static_cast<std::size_t>(i - 1)])) continue;
        const KeyComparison c = compare_keyword(WORD, lw, TABLE[static_cast<std::size_t>(i - 1)]);
        if (!c.hit) continue;
        ++hits;
        last_hit = i;
        if (c.strong) {
            ++strong_hits;
            last_strong = i;
        }
    }
    if (hits == 1) return last_hit;
    if (hits > 1 && strong_hits == 1) return last_strong;
    return -hits;
}

}  // namespace

CommandKeywords::CommandKeywords(std::span<const std::string> names, int n) {
    if (n > kMaxCommands || n > static_cast<int>(names.size())) {
        MSGPUT("TOO MANY COMMANDS IN THE KEYWORD TABLE:");
        MSGIAP(1, n);
        SYSERR("NXTCOM");
    }
    names_ = std::max(0, n);
    for (int i = 0; i < names_; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        std::string slot = upper(std::string_view(name).substr(0, std::min(name.size(), kSlotLength)));
        slot.erase(slot.find_last_not_of(' ') + 1);
        slots_.push_back(std::move(slot));
        if (own_help_ == 0 && same_text(name, "HELP")) own_help_ = i + 1;
    }
    if (own_help_ == 0 && names_ < kMaxCommands) slots_.emplace_back("HELP");
}

int CommandKeywords::count(bool help) const {
    return help && own_help_ == 0 ? static_cast<int>(slots_.size()) : names_;
}

int CommandKeywords::help_index(bool help) const {
    if (own_help_ != 0) return own_help_;
    return help && names_ < kMaxCommands ? names_ + 1 : 0;
}

std::string_view CommandKeywords::journalled(int i) const {
    if (journalled_.size() != slots_.size()) journalled_.resize(slots_.size());
    std::string& form = journalled_[static_cast<std::size_t>(i - 1)];
    if (form.empty()) form = journal_form(slots_[static_cast<std::size_t>(i - 1)]);
    return form;
}

int KEYMAT(std::string_view WORD, std::span<const std::string> TABLE, int N) { return match_keyword(WORD, TABLE, N); }

int KEYMAT(std::string_view WORD, std::span<const std::string_view> TABLE, int N) {
    return match_keyword(WORD, TABLE, N);
}

int KEYPRE(std::string_view WORD, std::string_view ENTRY) {
    const int lw = ITXLEN(WORD);
    if (first_letter_misses(first_of_word(WORD, lw), ENTRY)) return 0;
    return compare_keyword(WORD, lw, ENTRY).hit ? 1 : 0;
}

void NXTCOM(int& ICOM, std::string_view PROMPT, std::span<const std::string> NAMES, int N) {
    NXTCOM(ICOM, PROMPT, CommandKeywords(NAMES, N));
}

void NXTCOM(int& ICOM, std::string_view PROMPT, const CommandKeywords& TABLE) {
    CommandInputState& s = command_input();
    const bool help = reader_state().topic_count > 0;
    const std::span<const std::string> slots = TABLE.slots();
    const int count = TABLE.count(help);
    const int help_index = TABLE.help_index(help);
    for (;;) {
        if (INPPRI() == 0) {
            s.remaining_count = std::max(0, s.remaining_count - 1);
            if (s.remaining_count == 0) ask_whether_to_go_on(PROMPT);
        }
        CMDPRM(PROMPT, " ", " ");
        CMDALT(s.current_unit, slots, static_cast<int>(kSlotLength), count,
               kNoValueDefault, -1, 0, 0);
        s.read_mode = cmdin::kNewLine;
        WRILOG();
        // A new command begins: nothing of it is in the journal yet.
        s.command_part_journalled = false;
        s.status_ok = true;

        if (INPPRI() == 1 && FRCEXT(" ") == 1) {
            ICOM = 1;
            for (int i = 1; i <= TABLE.count(false); ++i) {
                if (slots[static_cast<std::size_t>(i - 1)].starts_with("EXIT")) {
                    ICOM = i;
                    SHWTXT("     PROGRAM EXIT REQUESTED FROM COMMAND LINE");
                    return;
                }
            }
        }

        int iquest = 0;
        s.reading_command = true;
        GETPAR(PROMPT, iquest);
        s.reading_command = false;
        if (s.field_length < 1) {
            MSGPUT("EMPTY FIELD BUFFER");
            SYSERR("NXTCOM");
        }
        if (!s.status_ok) {
            if (s.line_abandoned) {
                s.status_ok = true;
                ICOM = -1;
                SHWTXT("     * FORCED EXIT FROM PROGRAM");
            }
            finish_command_read();
            return;
        }
        const std::string_view field = current_field();
        if (iquest == 1) {
            s.status_ok = false;
            const std::string_view word = field.substr(0, field.size() - 1);
            for (const std::string& entry : slots.first(static_cast<std::size_t>(count))) {
                if (trimmed(word).empty() || KEYPRE(word, entry) == 1) SHWTXT("     " + std::string(trimmed(entry)));
            }
            NEWTRY(1);
            finish_command_read();
            return;
        }
        if (trimmed(field).empty()) {
            s.status_ok = false;
            finish_command_read();
            return;
        }
        int i = KEYMAT(field, slots, count);
        if (i > 0 && slots[static_cast<std::size_t>(i - 1)].starts_with("EXIT") &&
            !(field.size() == 4 && upper(field) == "EXIT")) {
            MSGPUT("EXIT command may not be abbreviated");
            MSGUSE(1);
            i = 0;
        }
        if (i > 0 && i == help_index) {
            // HELP is not a command of the run: it never reaches the journal.
            const bool logging = s.logging_on;
            LOGCOF();
            s.read_mode = cmdin::kContinueLine;
            DEFLON();
            if (CMDABT() == 0) HLPCMD();
            WRILOG();
            if (logging) LOGCON();
            continue;
        }
        if (i > 0) {
            ICOM = i;
            log_journal_form(TABLE.journalled(i));
        } else {
            NEWTRY(1);
            show_refused(field, i < 0 ? "NOT UNIQUE COMMAND" : "ILLEGAL COMMAND");
            s.status_ok = false;
        }
        finish_command_read();
        return;
    }
}

}  // namespace vantel
