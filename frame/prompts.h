// Prompts: every question the program puts to the user carries a prompt text
// chosen by number from the prompt catalogue (frame/prompt_catalogue.h).
//
// PRMTXT turns a prompt number into its text; ASKINT, ASKREA and ASKTXT put a
// prompt number in front of the command reader's integer, real-expression and
// text reads (prompt texts of 50 characters; a longer text is cut). The
// caller runs the interrupt check CMDABT after each of them, as after any
// read, and ignores the value on an interrupt.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Prompt texts ---------------------------------------------------------------
// TEXT (its size set by the caller) receives the catalogue text of IPROMPT,
// cut or blank-padded; "PROMPT $$$$$ IS UNDEFINED" with the number for one
// that has no text. A number above 0 or below -9999 gives message -19 and
// leaves TEXT as it was.
void PRMTXT(int IPROMPT, std::string& TEXT);
// The text PRMTXT puts into a field of LENGTH characters, without its
// trailing blanks: a view of the catalogue where the number has a text,
// else made in KEEP.
std::string_view prompt_shown(int IPROMPT, std::size_t LENGTH, std::string& KEEP);

// --- Reads with a numbered prompt ------------------------------------------------
// Reads an integer, default IDEF.
void ASKINT(int& IVAL, int IDEF, int IPROMPT);
// Reads a real expression of up to 200 characters, default RDEF; the names of
// parameter records stand for their values. RVAL is unchanged on an interrupt.
void ASKREA(float& RVAL, float RDEF, int IPROMPT);
// Reads a text into TEXT (cut or blank-padded to its size), NCHAR the number
// of characters read; DEFAULT for an empty answer.
void ASKTXT(std::string& TEXT, int& NCHAR, std::string_view DEFAULT, int IPROMPT);

// --- Coordinate systems ------------------------------------------------------------
// Asks GLOBAL (the default), TRANSFORMED or END; on TRANSFORMED reads the name
// of a transformation (record type 70). IREF the transformation, or NONE for
// GLOBAL, END, an END of the name input or an interrupt.
void ASKCHN(int& IREF);

}  // namespace vantel
