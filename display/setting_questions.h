// Questions shared by the handlers that change settings: the ON/OFF (or
// YES/NO) question of any switch, and the comparison of file-name settings.
//
// ASKONF offers the opposite of the switch's current value as its default,
// so that repeating a question with its default toggles the switch. EQUTXT
// decides whether a newly given prefix or name differs from the stored one;
// only the first word counts, whatever its letter case and the blanks around it.
#pragma once

#include <string_view>

namespace vantel {

// --- Switches -------------------------------------------------------------------
// Asks YES/NO (KIND 1, menu -212) or ON/OFF (any other KIND, menu -213) with
// prompt IPROMPT; default NO/OFF when FLAG is not 0, else YES/ON. FLAG becomes
// 1 for YES/ON, 0 for any other answer; it is unchanged on an interrupt (the
// caller runs CMDABT after the call as after any read).
void ASKONF(int& FLAG, int KIND, int IPROMPT);

// --- File-name texts ------------------------------------------------------------
// 1 when the first words of A and B (each cut to 150 characters; leading
// blanks skipped, the word ending at the next blank) are equal once upper-
// cased, else 0. Two texts without a word are equal.
int EQUTXT(std::string_view A, std::string_view B);

}  // namespace vantel
