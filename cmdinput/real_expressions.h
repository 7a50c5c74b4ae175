// Real expressions: where a command asks for a real through the prompt reader
// ASKREA, the engineer may type a number, the name of a model parameter, a
// built-in function or a formula in parentheses instead of a plain number.
//
// RUMREA reads one expression character by character from the command input
// (continuation lines are asked with "Continue: " and the prompt), writes its
// tokens into the journal line and translates it into a small postfix program:
// integer codes and the numbers in order of appearance. RUMEVA runs the
// program on a stack of single-precision reals. The application takes part
// through two routines passed in: one recognises its names while the
// expression is read, the other gives their values while it runs. The code
// array, the value array and the evaluation stack are bounded: an expression
// that does not fit is refused with a message and asked again, never written
// past its arrays.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Application routines ---------------------------------------------------------
// Recognises an application name: NDESCR descriptor words in DESCR (0 when the
// name is not the application's), NARGS the arguments it wants and NRES the
// results it gives; WORK is scratch space.
using ExpressionNames = void (*)(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int> WORK,
                                 int& NARGS, int& NRES);
// Gives the values of an application name: its NARGS arguments stand at the
// start of STACK and its NRES results are written there in their place.
using ExpressionValues = void (*)(std::span<const int> DESCR, int NDESCR, int NARGS, std::span<float> STACK,
                                  int& NRES);

// Entries of the evaluation stack RUMEVA runs a program on.
inline constexpr int kExpressionStackSize = 200;

// --- Reading and running ------------------------------------------------------------
// Reads one real expression of at most MAXCHR characters (WORK, blanked first,
// keeps the characters of the current attempt) and translates it into VALUES
// and CODE: NVAL values, NCODE code words, NCHAR characters read. DEFAULT is
// offered for an empty answer; PROMPT is the caller's prompt text; IDENT
// recognises application names. Returns at once when the read is abandoned.
void RUMREA(std::span<float> VALUES, std::span<int> CODE, std::string& WORK, int& NVAL, int& NCODE, int& NCHAR,
            int MAXCHR, float DEFAULT, std::string_view PROMPT, ExpressionNames IDENT);
// Runs the program of RUMREA: RESULT the value (single precision); VALUE gives
// the values of application names.
void RUMEVA(float& RESULT, std::span<const float> VALUES, std::span<const int> CODE, ExpressionValues VALUE);

// --- Parameters in expressions ------------------------------------------------------------
// The names of parameter records (type 180): descriptor (180, record), no
// arguments, one result; any other name is not recognised.
void PARNAM(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int> WORK, int& NARGS, int& NRES);
// The real value of the parameter named by descriptor (180, record); 0 for
// any other descriptor or a record that is NONE. Always one result.
void PARVAL(std::span<const int> DESCR, int NDESCR, int NARGS, std::span<float> STACK, int& NRES);
// The real value (word 2) and the integer field (word 0) of parameter record IPAR.
void GPARVL(int IPAR, float& RVAL, int& IVAL);

}  // namespace vantel
