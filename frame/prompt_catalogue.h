// The prompt catalogue: the texts with which the program asks its questions,
// chosen by prompt number (-111 to -2199).
//
// The hundreds of a number give the topic, its tens the block and its units
// the prompt. Texts are at most 56 characters; numbers that are not listed
// have no text, and the prompt reader says so in the prompt it shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantel {

// --- Prompt texts -----------------------------------------------------------------
// TEXT receives the catalogue text of IPROMPT; false (TEXT untouched) when the
// catalogue has none.
bool prompt_text(int IPROMPT, std::string_view& TEXT);

// TEXT receives the first LENGTH characters of the catalogue text of IPROMPT
// without their trailing blanks; false (TEXT untouched) when the catalogue
// has none.
bool prompt_text_shown(int IPROMPT, std::size_t LENGTH, std::string_view& TEXT);

}  // namespace vantel
