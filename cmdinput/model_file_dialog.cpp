#include "cmdinput/model_file_dialog.h"

#include <array>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "support/arguments.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr std::size_t kPromptLength = 40;
constexpr std::string_view kNotAsked = "_NOT_ASK_";

// "Database File <word>", or the title without trailing blanks, a blank and <word>.
std::string question(std::string_view title, std::string_view word) {
    const std::string_view lead = trimmed(title);
    std::string text = lead.empty() ? std::string("Database File") : std::string(lead);
    text += ' ';
    text += word;
    return padded(text, kPromptLength);
}

bool not_asked(std::string_view value) { return same_text(value, kNotAsked); }

// Asks one text variable with its current value as the default; false when
// the dialog was abandoned.
bool ask_text(std::string_view title, std::string_view word, std::string& value) {
    std::string answer(value.size(), ' ');
    int length = 0;
    const std::string current = value;
    NXTTXT(answer, length, trimmed(current), question(title, word));
    if (CMDABT() != 0) return false;
    value = answer;
    return true;
}

}  // namespace

void ASKMDF(std::string_view TITLE, std::string& PREFIX, std::string& NAME, std::string& STATUS,
            int& IFROMARG, int& ISTAT) {
    IFROMARG = 0;
    ISTAT = 0;

    // The three start-up arguments, each in a field of its variable's length.
    struct Argument {
        std::string_view name;
        std::string value;
        bool given = false;
    };
    std::array<Argument, 3> args{{{"PREFIX", std::string(PREFIX.size(), ' ')},
                                  {"NAME", std::string(NAME.size(), ' ')},
                                  {"STATUS", std::string(STATUS.size(), ' ')}}};
    for (Argument& arg : args) {
        int code = 0;
        ARGTXT(arg.name, arg.value, code);
        if (code == arg_cut) {
            ISTAT = arg_cut;
            return;
        }
        if (code == arg_found) {
            arg.given = true;
            IFROMARG = 1;
        }
    }

    // Prefix and name: the argument's value, or the question.
    std::array<std::string*, 2> variables{&PREFIX, &NAME};
    constexpr std::array<std::string_view, 2> words{"Prefix", "Name"};
    for (std::size_t k = 0; k < variables.size(); ++k) {
        std::string& value = *variables[k];
        if (not_asked(value)) continue;
        if (IFROMARG == 1) {
            if (args[k].given) set_text(value, args[k].value);
        } else if (!ask_text(TITLE, words[k], value)) {
            return;
        }
    }

    // Status: OLD or NEW; an argument that is neither leaves the default choice.
    if (not_asked(STATUS)) return;
    const std::array<std::string, 2> choices{"OLD", "NEW"};
    int choice = same_text(STATUS, "NEW") ? 2 : 1;
    if (IFROMARG == 1) {
        if (args[2].given) {
            const std::string given = upper(trimmed(args[2].value));
            if (given == choices[0]) choice = 1;
            if (given == choices[1]) choice = 2;
        }
    } else {
        int answer = 0;
        NXTALT(answer, choice, question(TITLE, "Status"), choices, 2);
        if (CMDABT() != 0) return;
        if (answer >= 1 && answer <= 2) choice = answer;
    }
    set_text(STATUS, choices[static_cast<std::size_t>(choice - 1)]);
}

}  // namespace vantel
