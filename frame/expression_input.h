// Expression input: where a property or a load may vary over the model, the
// command reads its value through INPEXP, and TXTEXP writes a stored
// expression back as text for listings.
//
// The engineer answers with a plain number, or builds a formula from the
// expression menus: numbers, PI, parentheses with + - * / ** (ranks 2, 3, 4,
// all left-associative; no unary sign: a negative number is typed as such),
// mathematical functions, and variation functions whose operands are named
// points of the model. The formula is written as a stored expression
// (frame/expression_store.h) in both its postfix and its source form; the
// points' geometry is checked as they are given, and a point that would make
// the evaluation degenerate is refused and asked again. A plain number is not
// stored: the caller gets the number and no record. A formula that would need
// more than the 100 entries of the evaluation stack, or more than 100 open
// parentheses and functions, is refused operand by operand.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// Reads a real number or an expression. VALUE in: the default number; out:
// the number when the answer is a plain number (0 after abandonment). IREF
// the stored expression, NONE for a plain number. The first question offers
// menu MENU, or when MENU is 0 menu -209 (NUMACC 1: a real number accepted,
// VALUE its default) or -208 (NUMACC 0: no number); END of menu -217 gives
// IEND 1, the "<" of menu -208 IEND 2, both with nothing stored and VALUE
// unchanged; else IEND 0. IPROMPT the prompt of the first question. TEXT and
// NTEXT are passed through unused. Callers run CMDABT after the call.
void INPEXP(int& IEND, float& VALUE, int& IREF, int MENU, int IPROMPT, int NUMACC, std::string_view TEXT,
            int NTEXT);
// Shows, as the prompt line of the command input, the function of menu code
// IFUNC with its operand placeholders ("<CENTRE>", "<POINT>", "<AXIS>",
// "<VALUE>", "<PNTS VALUE>"), operand IOPER (from 1) marked "=>"; IPROMPT
// the prompt of that operand: -362 for a point, -363 for a value (also when
// IFUNC is no function; then nothing is shown).
void EXPPRM(int IFUNC, int IOPER, int& IPROMPT);
// Writes the source list of the expression open for reading into TEXT as
// words, each followed by one blank: numbers in their short form, points by
// their names, PI, the signs and the functions' short names. LEN in: the room
// (at most TEXT's size); out: the characters used. A word that does not fit
// is left for the next call, so a caller gets the formula line by line
// without a word split (a word longer than the whole room is cut); 0 when
// nothing is left.
void TXTEXP(std::string& TEXT, int& LEN);

}  // namespace vantel
