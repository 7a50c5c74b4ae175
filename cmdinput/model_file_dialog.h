// The model-file dialog: settles the prefix, name and status of the model
// file before the model database is opened.
//
// The three come from the start-up arguments PREFIX, NAME and STATUS when any
// of them is given (the program's entry always passes STATUS and NAME), and
// are otherwise asked as ordinary command input, so that a command file can
// answer them. The caller runs the interrupt check CMDABT right after it.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Model-file dialog ------------------------------------------------------------
// TITLE (20) leads the questions (blank: the standard ones); PREFIX (40), NAME
// (40) and STATUS (3) come in as the current values and go out as the answers,
// STATUS "OLD" or "NEW". A value "_NOT_ASK_" is left alone. IFROMARG 1 when a
// start-up argument gave them; ISTAT 0, or -4 when an argument's value does
// not fit its variable.
void ASKMDF(std::string_view TITLE, std::string& PREFIX, std::string& NAME, std::string& STATUS,
            int& IFROMARG, int& ISTAT);

}  // namespace vantel
