// Owned texts of the operating-system side of the utility module.
//
// The argument library, the file utilities, the registry and the window
// start-up work on whole texts that they own, rather than on blank-padded
// fixed-length fields. Such a text is an OwnedText: either a text (possibly
// empty) or missing. A missing text is a valid argument everywhere and gives
// a missing result, never a failure. Every routine that returns a text
// returns a new copy owned by the caller. "White space" is blank, tab, line
// feed, carriage return, vertical tab and form feed.
//
// The second half converts between owned texts and the blank-padded
// fixed-length texts of the six-letter routines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// A text owned by its holder, or missing.
using OwnedText = std::optional<std::string>;
// A text handed to a routine for reading, or missing. Accepts a literal, a
// std::string, an OwnedText or std::nullopt.
using TextRef = std::optional<std::string_view>;
// An array of owned texts; an entry may be missing.
using TextArray = std::vector<OwnedText>;

// True for the six white-space characters.
bool is_white(char c);

// --- Length, copies and tests -------------------------------------------------
// Length of S; 0 for a missing text.
int auxlen(TextRef S);
// Copy of S.
OwnedText auxdup(TextRef S);
// Copy of the first N characters of S (all of S when shorter).
OwnedText auxndup(TextRef S, int N);
// 1 when S is empty or only white space; 0 for a missing text.
int auxblank(TextRef S);
// 1 when S is missing or empty.
int auxempty(TextRef S);

// --- Joining, replacing and freeing ---------------------------------------------
// A followed by B; a copy of the one present when the other is missing.
OwnedText auxcat(TextRef A, TextRef B);
// Appends B to the text held in PA; nothing when either is missing.
void auxappend(OwnedText& PA, TextRef B);
// Frees the text held in PA, leaving it missing.
void auxfree(OwnedText& PA);
// Frees the text held in PA and keeps B in its place.
void auxreplace(OwnedText& PA, OwnedText B);

// --- Case and white space -------------------------------------------------------
// Copy without leading and trailing white space; missing when nothing remains.
OwnedText auxtrim(TextRef S);
// Converts PA in place: LETTER 'L'/'l' lower case, 'U'/'u' upper case. Returns
// the length, 0 for another letter or a missing or empty text.
int auxcase(OwnedText& PA, char LETTER);
// Upper-case and lower-case copies (letters a-z / A-Z only).
OwnedText auxupper(TextRef S);
OwnedText auxlower(TextRef S);

// --- Quoting and tokens (positions count from 0) --------------------------------
// The quoted token at POS (S[POS] must be Q): the text up to the closing quote,
// a doubled Q standing for one Q, "" read as one blank. POS moves past the
// closing quote. Missing when S[POS] is not Q or the closing quote is absent.
OwnedText auxunquote(TextRef S, char Q, int& POS);
// S between quotes Q with every Q inside doubled; S itself when it already
// begins and ends with Q; an empty S gives Q, a blank and Q.
OwnedText auxquote(TextRef S, char Q);
// auxquote(S, Q) when S holds a blank or is empty, else a copy of S.
OwnedText auxquoteif(TextRef S, char Q);
// Skips white space from POS and reads the next token: quoted when it begins
// with Q (Q not 0), else up to the next white space. Missing at the end.
OwnedText auxtoken(TextRef S, char Q, int& POS);

// --- Fixed-length texts and owned texts -----------------------------------------
// Owned copy of TEXT without trailing blanks; a text of blanks keeps its
// first character (an empty TEXT gives an empty copy).
std::string f2cstr(std::string_view TEXT);
// TEXT (its size is its length) = STR blank-padded. 1 when STR was cut, else 0.
int c2fstr(TextRef STR, std::string& TEXT);
// Owned copies of TEXTS as by f2cstr.
TextArray f2carr(std::span<const std::string> TEXTS);
// TEXTS(i) = STRS(i) blank-padded, for as many entries as both have; returns
// the number of entries cut.
int c2farr(std::span<const OwnedText> STRS, std::span<std::string> TEXTS);
// One block of STRS.size()*LEN characters, entry i blank-padded at i*LEN.
std::string c2fblk(std::span<const OwnedText> STRS, int LEN);
// As f2carr, but a blank entry gives a missing text. ARRAY is resized to fit.
void f2carrnul(std::span<const std::string> TEXTS, TextArray& ARRAY);
// Length of STR, 0 when missing (the same as auxlen).
int cstrlen(TextRef STR);
// Cuts trailing white space from BUF.
void cstrtrim(std::string& BUF);

}  // namespace vantel
