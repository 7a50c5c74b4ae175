// Fixed-length text routines and number texts of the text library.
//
// Routines on blank-padded texts of a given length: lengths and first
// non-blank positions, case conversion and justification, placing a text in a
// line, quoting, keyword matching with abbreviation, shortening a label to a
// width, integers and reals as short texts, and the case-insensitive name hash
// that the model database stores (reproduced bit for bit). Positions are
// 1-based; trailing blanks and NUL characters are padding. No routine reports
// an error: out-of-range widths are clamped to the text, never overrun.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "support/text.h"

namespace vantel {

// --- Identification ---
// Library name, title, version, two blank texts and date, each blank-padded.
void TXTIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Lengths and positions ---
// Length of TEXT without trailing blanks and NULs; 0 for an empty text. In
// line: the readers call it for every keyword they compare.
inline int ITXLEN(std::string_view TEXT) { return static_cast<int>(trimmed(TEXT).size()); }
// Position of the first character neither blank nor NUL; length + 1 if none.
int IFNBLK(std::string_view TEXT);

// --- Case, justification and character clean-up ---
// Converts TEXT in place as OPTION says: "U"pper, "LO"wer, "I"nitial capitals,
// "LE"ft, "R"ight, "C"entre (7th character L: odd spare column to the left),
// "+H"/"-H" blanks to/from hyphens, "X:chars" remove the characters listed
// from position 3 of OPTION on (as given, trailing blanks included), "-T"
// tabs to blanks. The first two characters of OPTION count in upper case.
void CASCNV(std::string& TEXT, std::string_view OPTION);

// --- Byte order ---
// The 4-byte word I with its byte order reversed.
std::int32_t SWAPB4(std::int32_t I);
// I as four bytes, most significant first.
void PUTBE4(std::int32_t I, std::span<unsigned char, 4> BYTES);

// --- Numbers as texts ---
// IVAL as text adjusted in NWIDTH columns by ADJUST's first character: "C"
// centred, "R" right, "Z" right with leading zeros, else left; LEN is the
// length that counts (NWIDTH, or the number's length when left-adjusted).
void INTTXT(int IVAL, std::string_view ADJUST, std::string& TEXT, int NWIDTH, int& LEN);
// RVAL as a short text: STYLE "Pretty" writes it with NDIG significant digits
// (6 for 0) in fixed-point or exponent form, trailing zeros removed; STYLE
// "(edit format)" applies that format (F, E, D or G, optional kP and Ee).
// ADJUST "C"/"R"/else left as for INTTXT. A failed write gives NWIDTH stars.
void REAFMT(float RVAL, std::string_view ADJUST, std::string_view STYLE, int NDIG, std::string& TEXT,
            int NWIDTH, int& LEN);

// --- Building lines ---
// Blanks LINE after IPOS, writes TEXT from IPOS+NSKIP+1 and advances IPOS by
// NSKIP+NADD (NADD: the length of TEXT that counts).
void TXTPUT(std::string& LINE, int& IPOS, int NSKIP, std::string_view TEXT, int NADD);
// TEXT in quotes (inner quotes doubled) when it holds a blank and is not
// already quoted; otherwise TEXT unchanged.
void TXTQUO(std::string_view TEXT, std::string& OUT);
// Shortens the longest words of TEXT (over 4 characters, cut at their end)
// until it fits NMAX characters; separators between words shrink to one.
void ABBREV(std::string& TEXT, int NMAX);

// --- Keywords and names ---
// Number (1-based) of the entry of LIST(1..NLIST) that WORD names exactly or
// abbreviates (case-insensitive; "-" in WORD skips to the entry's next "-");
// 0 when none, minus the count when several entries are abbreviated.
int KEYIDX(std::string_view WORD, std::span<const std::string> LIST, int NLIST);
// Case-insensitive hash of the first N characters of TEXT, stored in the
// model database: cannot be changed without a compatibility break.
void HSHTXT(std::string_view TEXT, int N, std::int32_t& IHASH);

}  // namespace vantel
