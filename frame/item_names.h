// Names of model items: the name input every command reads an item's name,
// a new name or a name mask with; names built from a pattern for copies; the
// mask-character test; and the getters of the names of geometry items.
//
// A name has 1 to 8 characters of the alphabet
// "ABCDEFGHIJKLMNOPRSTYZQUVWX0123456789*&#.+-_$@": letters but X (class 1),
// digits (2), the mask characters "*" and "&" (3), X (4), "#" (5), "." (6)
// and "+-_$@" (7). The automatic names are made in frame/name_counters.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Name input -----------------------------------------------------------------------------
// Reads one name through menu MENU (prompt IPROMPT, default flag IDEF),
// asking again after every refused answer. MODE 1 a new name (automatic
// default for points to bodies); 2, 3, 5 an existing item of TYPES; 4 a new
// name that may hold "*&+-_$@"; 6 an existing item or a mask, which gives a
// set of the matching items (ITYPE 170); 7 as 4 with the automatic default.
// A keyword chosen instead: ICODE its code, IREF NONE. A name: ICODE 0, NAME
// (blank-padded) and NCHAR, IREF and ITYPE the item (NONE, -1 for a free
// new name). In MODE 1 with IDEF 0, a blank NAME on entry and a type without
// automatic names, an empty answer leaves the item unnamed (NCHAR 0, IREF
// NONE). On an interrupt it returns at once with IREF untouched.
void PFMNAM(std::string& NAME, int& NCHAR, int& IREF, int& ITYPE, int& ICODE, int MENU, int IDEF, int IPROMPT,
            int MODE, std::span<const int> TYPES, int NTYPES);

// NAME as a journal line must hold it where a question of menu MENU reads it
// back: between apostrophes when, unquoted, it would be taken for one of the
// menu's keywords (a point named A where A is ALL-POINTS-INCLUDED), else as
// it is; trailing blanks dropped. A quoted name is always read as a name.
std::string journal_name(std::string_view NAME, int MENU);

// --- Names from a pattern -------------------------------------------------------------------
// NEW (its size; blank-padded) from OLD (NOLD characters) and PATTERN (NPAT):
// "&" copies, "+" and "-" advance or step back OLD's character in
// "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZ", "*" copies the rest, any other
// character replaces OLD's. NNEW the length made, which may pass NEW's size
// (nothing is written past it).
void PATNAM(std::string_view OLD, int NOLD, std::string_view PATTERN, int NPAT, std::string& NEW, int& NNEW);
// As PATNAM; a name already in use, or one longer than 8 characters, gives
// NEW blank and NNEW 0.
void CPYNAM(std::string_view OLD, int NOLD, std::string_view PATTERN, int NPAT, std::string& NEW, int& NNEW);
// IMASK 1 when one of the first NCHAR characters of TEXT is one of "&*-+".
void MSKCHR(std::string_view TEXT, int NCHAR, int& IMASK);

// --- Names of items ---------------------------------------------------------------------------
// NAME (its size; 8 when empty) and NCHAR: the name of the body, surface,
// line, point or shape IP; blank and 0 for an unnamed item.
void GBODNM(int IP, std::string& NAME, int& NCHAR);
void GSURNM(int IP, std::string& NAME, int& NCHAR);
void GLINNM(int IP, std::string& NAME, int& NCHAR);
void GPNTNM(int IP, std::string& NAME, int& NCHAR);
void GSHPNM(int IP, std::string& NAME, int& NCHAR);
// For the listing of point properties: KTEXT, NAME1, NAME2 blanked; with
// N > 0, IDATA(1) 2 gives "T-P" and the names of the points IDATA(2) and
// IDATA(3), IDATA(1) 1 gives "----".
void G2PNAM(std::span<const int> IDATA, int N, std::string& KTEXT, std::string& NAME1, std::string& NAME2);

}  // namespace vantel
