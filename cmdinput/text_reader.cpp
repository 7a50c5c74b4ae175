// Texts: the text reader, and the character server that hands the text of a
// real expression to the expression reader one character at a time.
//
// No text is refused. An empty answer takes the default, which the journal
// records in the quoted form the field reader turns back into the same text;
// a quoted empty answer ('') is a text of one blank, not the default.
#include <algorithm>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/readers_state.h"
#include "picture/interaction/command_hooks.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Characters of a default text written into the journal line.
constexpr std::size_t kJournalledDefault = 160;
// Characters of an expression default written into the journal line.
constexpr std::size_t kJournalledExpression = 80;

// The text a default text stands for, as the field reader would read it back
// from the journal: a text enclosed in apostrophes loses them and its doubled
// inner apostrophes become single; any other text is taken as it stands.
std::string default_answer(std::string_view deftext) {
    const std::string_view text = stripped(deftext);
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::string(text);
    std::string answer;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t k = 0; k < inner.size(); ++k) {
        answer += inner[k];
        if (inner[k] == '\'' && k + 1 < inner.size() && inner[k + 1] == '\'') ++k;
    }
    return answer;
}

}  // namespace

void NXTTXT(std::string& TEXT, int& LEN, std::string_view DEFAULT, std::string_view PROMPT) {
    CommandInputState& s = command_input();
    ReaderState& r = reader_state();
    std::string deftext(cmdin::kDefaultTextLength, ' ');
    if (s.defaults_allowed) {
        TXTQUO(DEFAULT, deftext);
    } else {
        set_text(deftext, "?");
    }
    CMDPRM(PROMPT, "?", journal_so_far());
    CMDVAL(s.current_unit, deftext, s.defaults_allowed ? 0 : -1, "Text");
    const int room = static_cast<int>(TEXT.size());
    const auto judge = [&](int iquest, bool attempts_left) {
        const bool missing = answer_missing();
        if (iquest == 1 || missing) {
            if (default_branch(iquest, missing, attempts_left, "TEXT")) {
                const std::string answer = default_answer(deftext);
                set_text(TEXT, answer);
                LEN = std::min(static_cast<int>(answer.size()), room);
                std::string journalled = trimmed(deftext).empty()
                                             ? std::string("' '")
                                             : deftext.substr(0, kJournalledDefault);
                FULLOG(journalled);
            }
            return;
        }
        const std::string_view field = current_field();
        set_text(TEXT, field);
        LEN = std::min(static_cast<int>(field.size()), room);
        r.default_used = false;
        s.status_ok = true;
    };
    read_cycle("NXTTXT", PROMPT, deftext, judge);
}

void SFICHA(char& CH, std::string_view PROMPT, std::string_view DEFAULT, int& IPOS, int& INEW) {
    expression_character(CH, PROMPT, DeferredText(DEFAULT), IPOS, INEW);
}

void expression_character(char& CH, std::string_view PROMPT, const DeferredText& DEFAULT, int& IPOS, int& INEW) {
    CommandInputState& s = command_input();
    ReaderState& r = reader_state();
    INEW = 0;
    if (IPOS == -1) {
        s.check_done = true;
        s.status_ok = true;
        IPOS = 0;
    }
    if (IPOS < 0 || (IPOS > 0 && IPOS >= r.expression_length)) {
        MSGPUT("CHARACTER POSITION OUTSIDE THE EXPRESSION:");
        MSGIAP(1, IPOS);
        SYSERR("SFICHA");
    }
    if (IPOS == 0) {
        const bool allowed = s.defaults_allowed;
        const DeferredText question("?");
        const DeferredText& deftext = allowed ? DEFAULT : question;
        CMDPRM(PROMPT, "?", journal_so_far());
        if (picture_takes_answers()) CMDVAL(s.current_unit, deftext.text(), allowed ? 0 : -1, "Real expression");
        r.expression.assign(cmdin::kExpressionLength + 1, ' ');
        r.expression_length = 0;
        show_how_to_leave_after_refusal();
        const auto judge = [&](int iquest, bool attempts_left) {
            const bool missing = answer_missing();
            if (iquest == 1 || missing) {
                if (default_branch(iquest, missing, attempts_left, "REAL EXPRESSION")) {
                    const std::string_view value = DEFAULT.text();
                    const std::size_t length = std::min<std::size_t>(value.size(), cmdin::kExpressionLength);
                    put_text(r.expression, 1, value.substr(0, length));
                    r.expression_length = static_cast<int>(length);
                    std::string journalled(value.substr(0, std::min(value.size(), kJournalledExpression)));
                    FULLOG(journalled);
                } else if (iquest == 1 || attempts_left) {
                    show_how_to_leave();
                }
                return;
            }
            const std::string_view field = current_field();
            const std::size_t length = std::min<std::size_t>(field.size(), cmdin::kExpressionLength);
            put_text(r.expression, 1, field.substr(0, length));
            r.expression_length = static_cast<int>(length);
            r.default_used = false;
            s.status_ok = true;
        };
        FieldPrompt prompt(PROMPT, DeferredText::of, &deftext);
        if (!read_cycle_with("SFICHA", prompt, JudgeRef(judge))) {
            r.expression.assign(cmdin::kExpressionLength + 1, ' ');
            r.expression_length = 0;
        }
        // A blank after the text ends the last token.
        r.expression[static_cast<std::size_t>(r.expression_length)] = ' ';
        ++r.expression_length;
        INEW = 1;
    }
    CH = r.expression[static_cast<std::size_t>(IPOS)];
    ++IPOS;
    if (IPOS >= r.expression_length) IPOS = -1;
}

}  // namespace vantel
