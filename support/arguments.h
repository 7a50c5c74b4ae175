// The argument library: the program's command-line arguments, taken apart
// once at start-up and afterwards read by name.
//
// Arguments are written "/NAME=value"; a name may be shortened to the leading
// letters of each of its hyphen-separated parts, and "/NO" before a name
// negates it where that is allowed. 34 names are known, each with a type
// (flag, keyword, file name, text, integer, real) and, for keywords, the
// allowed values; any other name is kept as a text argument. An argument file
// adds the lines of its [ORBIK] and program sections without changing what
// the command line gave. Diagnostics go to standard output as "Cmd.Line: "
// lines, governed by the argument ARGINFO; none stops the run.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "support/owned_texts.h"

namespace vantel {

// Types of arguments.
inline constexpr int arg_flag = 1;
inline constexpr int arg_keyword = 2;
inline constexpr int arg_file_name = 3;
inline constexpr int arg_text = 4;
inline constexpr int arg_integer = 5;
inline constexpr int arg_real = 6;

// Statuses of the readers.
inline constexpr int arg_found = 0;        // the value was found and converts
inline constexpr int arg_no_value = 1;     // not given, or given without a value
inline constexpr int arg_ambiguous = 2;    // the name matches more than one argument
inline constexpr int arg_not_number = -1;  // the value does not convert
inline constexpr int arg_cut = -4;         // the text did not fit and was cut

// --- Start ----------------------------------------------------------------------
// Brings the library back to its start state: no arguments, verbosity 1.
void ResetArgs();

// --- Reading arguments (fixed-length texts; NAME trimmed of trailing blanks) ----
// VALUE is blanked and receives the text value, cut to its length.
void ARGTXT(std::string_view NAME, std::string& VALUE, int& ISTAT);
// IVAL / RVAL / DVAL receive the value when ISTAT is 0, else stay as they are.
void ARGINT(std::string_view NAME, int& IVAL, int& ISTAT);
void ARGREA(std::string_view NAME, float& RVAL, int& ISTAT);
void ARGDBL(std::string_view NAME, double& DVAL, int& ISTAT);
// TEXT is blanked and receives the joined command line, cut to its length.
void ARGCLI(std::string& TEXT);
// Prints every given argument.
void ARGLST();

// --- Taking arguments apart (return the number of errors) -----------------------
// The start-up entry: joins ARGV into the command line, sets EXECUTABLE to
// ARGV[0], takes the rest apart and, when PROGRAM is given, reads the argument file.
int ParseCmdLine(TextRef PROGRAM, std::span<const std::string> ARGV);
// Takes the elements apart as one string and prints the count of errors.
int ParseArgv(std::span<const std::string> ARGV);
// Takes one string apart; -1 for a missing or empty string.
int ParseArgString(TextRef TEXT);
// Reads the file named by ARGFILE; -1 when ARGFILE has no value or the file
// cannot be read.
int ReadArgFile(TextRef PROGRAM);

// --- Setting arguments ----------------------------------------------------------
// Sets one argument by name; an unknown name is kept as a text. Returns the
// argument's index in the given-argument list, or a negative value when refused.
int SetArg(TextRef VALUE, std::string_view NAME);
// Sets the argument of table row ROW (from 0); NEGATED for its "NO" form.
int SetKnownArg(bool NEGATED, int ROW, TextRef VALUE);
// Adds or replaces an entry of the given-argument list; its index, -2 when full.
int StoreArg(int TYPE, int IVAL, double RVAL, std::string_view NAME, TextRef VALUE);
// Stores an integer argument without text (window handles).
int SetIntArg(std::string_view NAME, int IVAL);

// --- Looking up -----------------------------------------------------------------
// Table row of a name (NEGATED 1 when a "NO" form matched); -1 ambiguous, -2 unknown.
int FindKnownArg(std::string_view NAME, int& NEGATED);
// Index of a given argument; -1 ambiguous, -2 not given.
int FindArg(std::string_view NAME);
// 1 when the argument is given (with or without a value), else 0.
int ArgGiven(std::string_view NAME);
// The value as text, integer, double or float; ISTAT as for the readers above.
OwnedText GetArgText(std::string_view NAME, int& ISTAT);
int GetArgInt(std::string_view NAME, int& ISTAT);
double GetArgReal(std::string_view NAME, int& ISTAT);
float GetArgFloat(std::string_view NAME, int& ISTAT);
// The joined command line.
OwnedText GetCmdLine();

// --- Diagnostics ----------------------------------------------------------------
// Prints every given argument as "     /NAME = value".
void ListArgs();
// Builds the name list of the known arguments (first use only).
void InitKnownArgs();
// Prints the pending message as "Cmd.Line: ..." when the verbosity is 1 or
// more, and clears it.
void ShowArgError();

}  // namespace vantel
