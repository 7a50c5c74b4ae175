// The readers of the command language: the top-level command, choices
// between named alternatives, integers, reals and texts, and the HELP command.
//
// Every reader takes its answer through the field reader GETPAR
// (cmdinput/command_input.h), matches or converts it, offers its default on an
// empty answer, lists what it expects on "?", and asks again after a refused
// answer up to the read attempts before the command ends with "END COMMAND".
// Each answer is written back into the journal line in the form that replays
// to the same value: the full keyword, the default taken, a number's short
// form. The caller runs CMDABT after every read and returns when it answers 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/registry.h"

namespace vantel {

// --- Start-up ---------------------------------------------------------------------
// Brings the readers' state back to its start (no typed values accepted, value
// defaults cleared, no help topic) and registers the four built-in help topics
// SUPPORT, GENERAL-SYNTAX, SPECIAL-KEYS and STATUS-LIST. Part of the command
// input's start-up, right after CMDINI.
void start_readers();

// --- Keywords and the top-level command ----------------------------------------------
// Index (1..N) of the entry of TABLE that WORD names: an exact match at once,
// else the one hit (abbreviation per hyphen segment), or the one strong hit
// among weak ones (entries that WORD runs beyond); 0 none; -n for n hits.
int KEYMAT(std::string_view WORD, std::span<const std::string> TABLE, int N);
int KEYMAT(std::string_view WORD, std::span<const std::string_view> TABLE, int N);
// 1 when WORD would hit ENTRY by the rules of KEYMAT (weak or strong), else 0.
int KEYPRE(std::string_view WORD, std::string_view ENTRY);
// The keyword table of the top-level read: each of the names upper-cased and
// cut to a slot of 60 characters, without the blanks that would pad it, and
// HELP after them for the reads made while help topics exist (unless a name
// is HELP or the table is full). A caller whose names stay the same for the
// whole run (the main loop) makes it once.
class CommandKeywords {
public:
    // From NAMES(1..N), at most 50 entries (more end the run).
    CommandKeywords(std::span<const std::string> NAMES, int N);
    // The slots, of which a read offers and matches the first count(HELP),
    // HELP telling whether help topics exist.
    std::span<const std::string> slots() const { return slots_; }
    int count(bool HELP) const;
    // The index (from 1) of the slot that runs HELP; 0 for none.
    int help_index(bool HELP) const;
    // Slot I (from 1) as the journal takes it (journal_form), worked out
    // when first asked for.
    std::string_view journalled(int I) const;

private:
    std::vector<std::string> slots_;
    mutable std::vector<std::string> journalled_;  // empty: not worked out yet
    int names_ = 0;
    int own_help_ = 0;  // index of a name that is HELP itself
};
// Reads the next top-level command out of TABLE: ICOM its index with status
// ok on; ICOM -1 with status ok on when the run must end; status ok off when
// no command was chosen. Runs HELP itself, never accepts an abbreviated EXIT,
// and asks between commands of a command file.
void NXTCOM(int& ICOM, std::string_view PROMPT, const CommandKeywords& TABLE);
// The same out of NAMES(1..N), the table made for this read.
void NXTCOM(int& ICOM, std::string_view PROMPT, std::span<const std::string> NAMES, int N);

// --- Alternatives ---------------------------------------------------------------------
// Reads one alternative of TABLE(1..N) with default IDEF (0: the value default):
// IALT the index chosen, or 0 when a typed value was given or a value default taken.
void NXTALT(int& IALT, int IDEF, std::string_view PROMPT, std::span<const std::string> TABLE, int N);
// The same over entries with codes and flag words (level in bits 0-1; 4 second
// rank; 8 old; 16 alias; 32 warn; 512 group title). Modes 1 and 3 honour the
// flags; modes 2 and 3 return the chosen entry's code instead of its index.
void NXTALF(int& IALT, int IDEF, int MODE, std::string_view PROMPT, std::span<const std::string> TABLE,
            std::span<const int> CODES, std::span<const int> FLAGS, int N);
// The next alternative read also accepts an integer (real off), a real
// (integer off), or a text (integer and real off).
void ALTINT();
void ALTREA();
void ALTTXT();
// Integer, real or text accepted off.
void NOAINT();
void NOAREA();
void NOATXT();
// The value offered as default when IDEF is 0.
void PALINT(int IVAL);
void PALREA(float RVAL);
// Text value = TEXT's first 80 characters; its length counts up to the first blank.
void PALTXT(std::string_view TEXT);
// PALTXT of the text MAKE(ARG, text) gives, made only where the next read
// uses it (an empty answer, its prompt, the graphics window's list) or
// GALTXT asks for it: most answers are typed, and the text is never needed.
void offer_text_when_used(void (*MAKE)(int ARG, std::string& TEXT), int ARG);
// The value typed (or the value default taken) in the last alternative read.
int GALINT();
float GALREA();
// TEXT (80) the text value; LEN its length, -1 when a number was typed.
void GALTXT(std::string& TEXT, int& LEN);

// --- Defaults and the information line ------------------------------------------------
// Defaults off for the next read only / on.
void NODFLT();
void DEFLON();
// 1 when the last read took its default, else 0.
int DEFUSD();
// Shows TEXT's first 80 characters before the next new input line.
void PRMLIN(std::string_view TEXT);

// --- Integers, reals and texts ----------------------------------------------------------
// Reads an integer, default IDEF; "TOO LARGE", "IS <REAL>, NOT" and "ILLEGAL"
// answers are asked again.
void NXTINT(int& IVAL, int IDEF, std::string_view PROMPT);
// Reads a plain real number ("5-3" is 0.005), default RDEF.
void NXTREA(float& RVAL, float RDEF, std::string_view PROMPT);
// Reads a text into TEXT (cut or blank-padded to its size), LEN its length;
// an empty answer takes DEFAULT, a quoted empty answer is one blank.
void NXTTXT(std::string& TEXT, int& LEN, std::string_view DEFAULT, std::string_view PROMPT);
// Hands out the text of a real expression one character at a time: IPOS 0
// reads a new text (INEW 1), -1 starts again after a finished one; each call
// gives the next character, the last being an appended blank (IPOS -1 after it).
void SFICHA(char& CH, std::string_view PROMPT, std::string_view DEFAULT, int& IPOS, int& INEW);

// --- Numbers from texts -----------------------------------------------------------------
// TEXT read as one number by the rules of formatted numeric input (blanks
// ignored, D or a bare sign for the exponent). IERR 0; -3 no digit; otherwise
// the input/output status of the failed read (the value is then 0).
double TXTDBL(std::string_view TEXT, int& IERR);
// As an integer: IERR -1 beyond the largest integer (the result is that bound
// with the text's sign), -2 not integral (truncated toward zero), else as TXTDBL.
int TXTINT(std::string_view TEXT, int& IERR);
// As a single-precision real; a value beyond the single-precision range is an
// input conversion error.
float TXTREA(std::string_view TEXT, int& IERR);
// RVAL as a short text, left-justified in TEXT (24 at every caller): general
// format, trailing zeros of the fraction removed, as many digits as reading it
// back to the same single-precision value needs.
void REATXT(std::string& TEXT, float RVAL);

// --- Help -------------------------------------------------------------------------------
// Registers a help topic (at most 20): ISTAT 0; 1 name already registered; 2
// too many topics; -1 the call-by-name registry refused the routine.
void HLPREG(std::string_view NAME, TextRoutine ROUTINE, int& ISTAT);
// The HELP dialogue: offers the topics (STATUS-LIST only when the program's
// identification is registered), the last chosen as default, and runs the one chosen.
void HLPCMD();
// The built-in topics; each writes only when NAME is its own topic name.
void HLPSUP(std::string& NAME);
void HLPSYN(std::string& NAME);
void HLPKEY(std::string& NAME);
void HLPSTA(std::string& NAME);

}  // namespace vantel
