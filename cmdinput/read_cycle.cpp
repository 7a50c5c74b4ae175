// The read cycle of the value and alternative readers: the prompt with its
// default, the echo of the prompt in line mode, the lines shown to the user,
// and the loop that reads a field and asks again after a refused answer.
#include <algorithm>
#include <string>
#include <utility>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

void PRMBLD(std::string& OUT, int& OUTLEN, std::string_view PROMPT, std::string_view DEFTEXT,
            bool DEFALLOWED) {
    // The prompt, then "? /default/ " or "? ", put into OUT where it stands.
    const std::string_view head = trimmed(PROMPT);
    const std::string_view value = DEFALLOWED ? stripped(DEFTEXT) : std::string_view();
    const std::size_t size = head.size() + (DEFALLOWED ? 3 + value.size() + 2 : 2);
    if (size > OUT.size()) {
        // Too long to show: the prompt's start and asterisks to the end.
        constexpr std::size_t kKept = 4;
        std::string prompt(head);
        prompt += DEFALLOWED ? "? /" : "? ";
        const std::string start = prompt.substr(0, kKept);
        set_text(OUT, start);
        if (OUT.size() > kKept) std::fill(OUT.begin() + kKept, OUT.end(), '*');
        OUTLEN = static_cast<int>(OUT.size());
        return;
    }
    std::size_t at = 0;
    const auto put = [&](std::string_view piece) {
        OUT.replace(at, piece.size(), piece);
        at += piece.size();
    };
    put(head);
    if (DEFALLOWED) {
        put("? /");
        put(value);
        put("/ ");
    } else {
        put("? ");
    }
    std::fill(OUT.begin() + static_cast<std::ptrdiff_t>(at), OUT.end(), ' ');
    OUTLEN = static_cast<int>(size);
}

namespace {

void echo_prompt(int unit, const std::string& record) {
    // The terminal shows it without a line end, so the answer is typed after
    // it; an answer read from a file at once is echoed right after it, and
    // the two go out together. A terminal unit connected to a file (the run
    // log, which takes over unit 6) keeps the prompt as a record of the
    // dialogue as well, written out with the record that follows it.
    if (line_read_at_once()) {
        console_write_held(record);
    } else {
        console_write(record);
    }
    if (unit_has_file_name(unit)) write_line_held(unit, record);
}

}  // namespace

void PRMECH(int UNIT, std::string_view PROMPT) {
    CommandInputState& s = command_input();
    std::string record(1, ' ');
    record += PROMPT;
    if (s.line_mode) {
        echo_prompt(UNIT, record);
        return;
    }
    s.held_prompt = std::move(record);
    s.held_prompt_unit = UNIT;
}

void show_held_prompt() {
    CommandInputState& s = command_input();
    if (s.held_prompt.empty()) return;
    echo_prompt(s.held_prompt_unit, s.held_prompt);
    s.held_prompt.clear();
}

void forget_held_prompt() { command_input().held_prompt.clear(); }

void echo_line(std::string_view LINE) {
    const CommandInputState& s = command_input();
    // A line from the graphics window is shown in the message window.
    if (s.line_from_window) {
        SHWTXT(LINE);
        return;
    }
    // After its prompt, before anything the line causes; a line typed at a
    // terminal stands there already. The run log keeps it as a record.
    if (!unit_is_terminal(s.current_unit)) console_write(std::string(LINE) + "\n");
    MSGWRU(LINE);
}

void SHWTXT(std::string_view TEXT) { show_message_line(TEXT); }

void TXTSCR(int) {}

std::string_view FieldPrompt::text() const {
    if (given_) return prompt_;
    if (length_ < 0) {
        const std::string_view deftext = default_text_ != nullptr ? default_text_(owner_) : fixed_default_;
        if (made_.size() != static_cast<std::size_t>(cmdin::kLineLength)) made_.assign(cmdin::kLineLength, ' ');
        PRMBLD(made_, length_, prompt_, deftext, command_input().defaults_allowed);
    }
    return std::string_view(made_).substr(0, static_cast<std::size_t>(length_));
}

bool read_cycle_with(std::string_view READER, FieldPrompt& PROMPT, JudgeRef JUDGE) {
    CommandInputState& s = command_input();
    int attempt = 1;
    bool refused = false;
    for (;;) {
        PROMPT.forget();
        int iquest = 0;
        read_field(PROMPT, iquest);
        if (s.field_length < 1) {
            MSGPUT("EMPTY FIELD BUFFER");
            SYSERR(READER);
        }
        if (!s.status_ok) {
            refused = false;
            break;
        }
        // A question for help is not an attempt.
        if (iquest == 1) --attempt;
        const bool attempts_left = attempt < s.read_attempts;
        JUDGE(iquest, attempts_left);
        refused = !s.status_ok;
        if (s.status_ok || !attempts_left) break;
        NEWTRY(1);
        s.check_done = true;
        s.status_ok = true;
        ++attempt;
    }
    s.read_mode = cmdin::kContinueLine;
    s.defaults_allowed = true;
    if (!s.status_ok) {
        SHWTXT("     END COMMAND");
        // Every attempt was refused: the journal keeps the command as a comment.
        if (refused) s.command_abandoned = true;
    }
    return s.status_ok;
}

}  // namespace vantel
