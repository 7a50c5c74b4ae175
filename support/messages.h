// The message library: the one road by which the program tells the user
// something, and the one way a run ends on an inconsistency.
//
// A routine composes a message in the run-wide buffer of 24 lines of 80
// characters (longer texts wrap at column 78 with " &" / "& "), fills its "$"
// fields in reading order and issues the whole buffer with a severity level:
// every issued line goes to the journal as a comment, to the message window
// and to the message unit (the run log). A routine that meets an
// inconsistency puts its explanation into the buffer and calls SYSERR with its
// own routine name: the lines are written, the model is saved by the
// emergency save, the walk-back is written and the run stops with status 1
// (STPRUN throws RunStop, caught in main()). The library never returns error
// codes: a wrong call of its own routines is reported by its misuse report.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Start and settings ---------------------------------------------------
// Starts (and resets) the library: message unit, star-column width, highest
// level. Out-of-range widths are corrected after a misuse report.
void MESSAG(int IUNIT, int NSTARS, int MSTARU);
// Sets the default severity level (cut into 0..MSTARU after a report).
void MSGDSU(int LSTARU);
// Sets the error and warning thresholds; IWAR must be below IERR.
void MSGSEV(int IERR, int IWAR);
// Switches levels 0..LEVEL off or on (nested), or "RESET"s the switches.
void MSGLVL(std::string_view OPTION, int LEVEL);
// Sets the journal switch (1 on) and the journal threshold (-1 every level).
void MSGLOG(int ISWTCH, int LEVEL);
// MODE 0 marks the library started; any other MODE stops the run unless it is.
void MSGICK(int MODE);
// Identification texts of the library, each blank-padded to its caller's size.
void MSGIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Composing a message --------------------------------------------------
// Appends TEXT as a new buffered line, wrapped when longer than 80 characters.
void MSGPUT(std::string_view TEXT);
// Appends TEXT to the last line after NBLANK blanks, carrying over when it does not fit.
void MSGAPP(int NBLANK, std::string_view TEXT);
// Appends a new line holding the text of the input/output status IOSTAT.
void MSGOPR(int IOSTAT);
// Takes the first buffered line out into TEXT; LEN its trimmed length, -1 when empty.
void MSGPOP(std::string& TEXT, int& LEN);
// Empties the buffer.
void MSGCLR();

// --- Filling "$" fields -----------------------------------------------------
// Finds the next field after the last one filled: line, column, width,
// decimals and format letter ('I', 'F', 'E', 'G'; blank when none is left).
void FINDLC(int& LINE, int& ICOL, int& LEN, int& NDEC, char& FMT);
// Puts a text, an integer or a real into the next field (appended after one
// blank when no field is left).
void MSGTXT(std::string_view TEXT);
void MSGINT(int IVAL);
void MSGIWD(int IVAL);
// Puts a count into the next field as MSGINT does, except that a count wider
// than its field widens it (the rest of its line moves right) instead of
// showing stars: a count a user reads is never hidden.
void MSGCNT(int COUNT);
void MSGREA(float RVAL);
// Appends an integer (no leading blanks) or a formatted real to the last line.
void MSGIAP(int NBLANK, int IVAL);
void MSGRAP(int NBLANK, float RVAL, std::string_view STYLE, int NDIG);

// --- Issuing ----------------------------------------------------------------
// Issues the buffered lines with the severity encoded in ISEV and empties the buffer.
void MSGUSE(int ISEV);
// Writes one line (KIND -1) or an end mark (KIND >= 0) to the journal
// (LOGKIND >= 0), the message window and the message unit.
void MSGLIN(int KIND, int LOGKIND, std::string_view TEXT);
// Shows one line in the message window and on the message unit and ends it,
// as MSGLIN(-1, -1, TEXT) and MSGLIN(0, -1, " ") do together.
void show_message_line(std::string_view TEXT);
// Writes one line to the message unit, one record per line-feed piece.
void MSGWRU(std::string_view TEXT);
// Issues the buffered lines as MSGUSE(ISEV) does, for one of the thousands of
// progress messages of a long command: its lines reach the screen and the
// message unit with the next message, or once a quarter of a second has
// passed since progress lines last went out, instead of in system calls of
// their own at once. A killed run may so miss its last progress lines.
void issue_progress(int ISEV);

// --- Stops and misuse reports -----------------------------------------------
// The system-error stop: header, buffered lines, "Error" box, emergency save,
// walk-back, stop with status 1. Does not return.
[[noreturn]] void SYSERR(std::string_view NAME);
// The stop for a fault of the run's surroundings (a full disk), not of the
// program: the buffered lines, which explain it, are issued as an error, the
// model goes through the emergency save (a model in doubt keeps its last
// save) and the run stops with status 1, without the walk-back. Does not return.
[[noreturn]] void stop_after_error();
// Misuse report of the message library: fatal unless armed by "NO ABORT".
void MSGMIS(std::string_view SUBNAM, std::string_view TEXT, int IVAL);
// Misuse stop of the print module. Does not return.
[[noreturn]] void PRTMIS(std::string_view SUBNAM, std::string_view TEXT, int IVAL);
// Writes the walk-back records to the log unit.
void WALK();
// Ends the run with exit status ISTAT (throws RunStop). Does not return.
[[noreturn]] void STPRUN(int ISTAT);

}  // namespace vantel
