// Whole-text routines of the text library: comparison, keyword matching with
// abbreviation, wildcards, numbers, dates, text arrays and text lists.
//
// These routines work on owned texts (support/owned_texts.h). A missing text
// is accepted everywhere and gives the routine's "no" result (0, -1 or -2 as
// stated). "Upper case" means the letters a-z compared as A-Z, nothing else.
// Wildcards: "*" stands for any run of characters (also none), "&" for
// exactly one. Every text or array returned is a new copy owned by the caller;
// no routine writes messages. Positions and indexes count from 0.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "support/owned_texts.h"

namespace vantel {

// --- Comparison -----------------------------------------------------------------
// 1 when A and B are equal.
int txequal(TextRef A, TextRef B);
// 1 when the first N characters are equal (or both end together before N).
int txnequal(TextRef A, TextRef B, int N);
// 1 when equal in upper case.
int txequalnc(TextRef A, TextRef B);
// 1 when the first N characters are equal in upper case, or both end together before N.
int txnequalnc(TextRef A, TextRef B, int N);
// Position of PATTERN in TEXT, -1 when absent.
int txfind(TextRef PATTERN, TextRef TEXT);
// txfind in upper case.
int txfindnc(TextRef PATTERN, TextRef TEXT);
// -1, 0 or 1 for sorting in upper case; trailing digit runs of texts of
// different lengths are right-aligned first, so that A2 comes before A10. A
// missing text sorts before every text.
int txcompare(TextRef A, TextRef B);

// --- Matching -------------------------------------------------------------------
// 1 when TEXT holds "*" or "&".
int txhaswild(TextRef TEXT);
// 1 when TEXT matches PATTERN with wildcards; in upper case unless EXACT is non-zero.
int txwildmatch(TextRef PATTERN, TextRef TEXT, int EXACT);
// Keyword abbreviation: -1 exact, the keyword's length for an abbreviation
// (each hyphen-separated part may be shortened), 0 none. EXIT is never abbreviated.
int txkeymatch(TextRef KEYWORD, TextRef WORD);
// txwildmatch(PATTERN, TEXT, 0) when PATTERN has wildcards, else 1 when PATTERN abbreviates TEXT.
int txmatch(TextRef TEXT, TextRef PATTERN);
// Index of the entry WORD names: the exact match, else the only abbreviation;
// -1 ambiguous, -2 none.
int txkeylist(std::span<const OwnedText> LIST, TextRef WORD);
int txkeylist(std::span<const std::string> LIST, TextRef WORD);
int txkeylist(std::span<const std::string_view> LIST, TextRef WORD);

// --- Numbers --------------------------------------------------------------------
// 1 and X when TEXT is a number: first character one of "0123456789.+-", a D
// exponent read as E, nothing but white space after the number, finite.
int txdouble(TextRef TEXT, double& X);
// As txdouble, with a magnitude below 3.4028235e38, stored in single precision.
int txfloat(TextRef TEXT, float& X);
// As txdouble, and whole and strictly between -2147483647 and 2147483647.
int txint(TextRef TEXT, int& I);
// Double read from a fixed-length text with the edit Dw.0 (w its trimmed
// length; blanks ignored, D, E or a bare sign before the exponent). A blank
// text gives 0 with ISTAT 0; no digit at all 0 with -3; any other unreadable
// text 0 with the input-conversion status 64.
double RDDBL(std::string_view TEXT, int& ISTAT);
// Integer read by RDDBL: ISTAT -2 and the integer part when it has a fraction,
// -1 and the signed bound when beyond 2147483647, else RDDBL's status.
int txtoint(std::string_view TEXT, int& ISTAT);
// Output format of single and double numbers, a printf form such as "%.7g"
// (one conversion e, f or g with flags, width and precision). A missing
// FORMAT restores the default of the type's significant digits; a format of
// another shape is refused (returns 0) and the current one stays.
int txfloatfmt(TextRef FORMAT);
int txdblfmt(TextRef FORMAT);
// X formatted with the current format and tidied by txtidynum.
std::string txftoa(float X);
std::string txdtoa(double X);
// A number text with the trailing zeros of its fraction removed, at least one
// digit after the point, and an exponent only when it has a non-zero digit.
OwnedText txtidynum(TextRef TEXT);
// I in decimal.
std::string txitoa(int I);
// FLAGS(i) = 1 where LIST(i) is a number equal to TEXT's number (single or
// double precision); returns the count.
int txrealeq(TextRef TEXT, std::span<const OwnedText> LIST, std::span<int> FLAGS);
int txdbleq(TextRef TEXT, std::span<const OwnedText> LIST, std::span<int> FLAGS);

// --- Dates ----------------------------------------------------------------------
// 1 when TEXT is day, one separator, month (1-12 or an English or Norwegian
// name, abbreviated), one separator and year; the three numbers are returned.
int txdateparse(TextRef TEXT, int& DAY, int& MONTH, int& YEAR);
// DD-MON-YYYY; missing for a day outside 1-31, a month outside 1-12 or a year below 1.
OwnedText txdatefmt(int DAY, int MONTH, int YEAR);

// --- Text arrays ----------------------------------------------------------------
// N missing entries.
TextArray txarrnew(int N);
// Frees every entry and the array.
void txarrfree(TextArray& ARRAY);
// Copy of ARRAY.
TextArray txarrdup(std::span<const OwnedText> ARRAY);
// Length of the longest entry.
int txarrmaxlen(std::span<const OwnedText> ARRAY);
// Cuts a fixed-column text into WIDTHS.size() entries, each of its width and
// followed by GAP columns (TEXT blank-padded to the whole width first).
TextArray txsplit(TextRef TEXT, std::span<const int> WIDTHS, int GAP);
// A blank text with each entry at its column; missing when an entry does not fit.
OwnedText txjoin(std::span<const OwnedText> ARRAY, std::span<const int> WIDTHS, int GAP);
// Index of the entry equal to TEXT (exact / in upper case), -1 when none.
int txarrfind(TextRef TEXT, std::span<const OwnedText> ARRAY);
int txarrfindnc(TextRef TEXT, std::span<const OwnedText> ARRAY);
// FLAGS(i) = 1 where TEXT matches PATTERNS(i); returns the count.
int txarrwild(TextRef TEXT, std::span<const OwnedText> PATTERNS, std::span<int> FLAGS, int EXACT);
// Sorts ARRAY in place by txcompare (shell sort).
void txarrsort(std::span<OwnedText> ARRAY);

// --- Text lists -----------------------------------------------------------------
// A doubly linked list of owned texts, reached through its first node; each
// node owns the rest of the list. Routines that may change the first node
// take the owning TextList.
struct TextNode {
    std::unique_ptr<TextNode> next;
    TextNode* prev = nullptr;
    OwnedText text;
    ~TextNode();  // frees the rest of the list without deep recursion
};
using TextList = std::unique_ptr<TextNode>;

// A list of one node holding a copy of TEXT.
TextList txlnew(TextRef TEXT);
// Inserts a copy of TEXT after NODE; returns the new node.
TextNode* txlinsafter(TextNode* NODE, TextRef TEXT);
// Inserts a copy of TEXT before NODE of LIST; returns the new node.
TextNode* txlinsbefore(TextList& LIST, TextNode* NODE, TextRef TEXT);
// Appends TEXT unless an equal entry exists; ADDED 1 when appended. Returns the first node.
TextNode* txladd(TextList& LIST, TextRef TEXT, int EXACT, int& ADDED);
// Unlinks and frees the first equal entry; DELETED 1 when one was. Returns the first node.
TextNode* txldel(TextList& LIST, TextRef TEXT, int EXACT, int& DELETED);
// First node whose text equals TEXT (exact or in upper case).
TextNode* txlfind(TextNode* LIST, TextRef TEXT, int EXACT);
// First node whose text contains PATTERN; POS its position there.
TextNode* txlsearch(TextNode* LIST, TextRef PATTERN, int EXACT, int& POS);
// First and last node of the list NODE belongs to.
TextNode* txlfirst(TextNode* NODE);
TextNode* txllast(TextNode* NODE);
// Copy of the text K nodes forward (back when K is negative); missing beyond the ends.
OwnedText txlnth(const TextNode* NODE, int K);
// Number of nodes.
int txlcount(const TextNode* LIST);
// Copy of the list.
TextList txlcopy(const TextNode* LIST);
// The texts as an array; N their count.
TextArray txltoarr(const TextNode* LIST, int& N);
// Frees the whole list.
void txlfreeall(TextList& LIST);
// Unlinks NODE from LIST and frees it.
void txlfree(TextList& LIST, TextNode* NODE);
// As txkeylist over the list's texts.
int txlkeylist(const TextNode* LIST, TextRef WORD);
// FLAGS(i) = 1 where TEXT matches the i-th text as a pattern; returns the count.
int txlwild(TextRef TEXT, const TextNode* LIST, std::span<int> FLAGS, int EXACT);

}  // namespace vantel
