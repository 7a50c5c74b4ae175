// The command input: every answer the engineer gives, typed, read from a
// command file or sent by a button, passes through here.
//
// The field reader GETPAR holds the current input line of 512 characters,
// takes it apart into fields (blanks and commas separate, apostrophes quote,
// ";" takes every further default, ".." abandons the command, "$" throws the
// line away, "?" asks for help, "!" runs an operating-system command, "%"
// marks a comment) and copies each field into the journal line, which the
// readers rewrite into the full form of the answer; after each command the
// journal line is written to the journal, so that a run can be replayed as a
// command file. Lines come from the picture module, from the primary input or
// from one command file at a time. The interrupt check CMDABT is polled after
// every read and between the steps of long work; it answers whether the
// current command must be abandoned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/journal_log.h"

namespace vantel {

// --- Start-up and identification ---------------------------------------------
// Starts (and resets) the command input: read attempts, largest integer,
// primary input unit and terminal unit (integer settings 117, 118, 101, 102).
void CMDINI(int MAXTRY, int BIGINT, int INUNIT, int OUTUNIT);
// Identification texts of the command input library.
void CMDLID(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);
// Letter-case option: "UPPER" upper-cases input lines, "INPUT" leaves them as typed.
void TXTCAS(std::string_view OPTION);

// --- Fields ------------------------------------------------------------------------
// Reads the next field (obtaining a new line when needed) with PROMPT as the
// line-mode prompt; IQUEST 1 when the field ended with "?". Status ok goes off
// for "..", a "$" line and input that could not be obtained.
void GETPAR(std::string_view PROMPT, int& IQUEST);
// The last N fields are to be given again (N at least 1, once per field).
void NEWTRY(int N);
// Status ok = (IFLAG = 0).
void SETSTA(int IFLAG);
// Marks the current command to be abandoned (status ok off).
void ABTCMD();
// True when the field just read ended at a ";": the rest of the command line
// gives only empty fields, and a loop over them must end as on END.
bool fields_end_at_semicolon();

// --- Prompts and shown lines ---------------------------------------------------------
// OUT (512) receives PROMPT with "? /" DEFTEXT "/ " (or "? " without defaults);
// OUTLEN its length.
void PRMBLD(std::string& OUT, int& OUTLEN, std::string_view PROMPT, std::string_view DEFTEXT,
            bool DEFALLOWED);
// In line mode shows a blank and PROMPT on the terminal without ending the
// line, and writes them as a record to UNIT when UNIT is connected to a file;
// otherwise holds them until the line is read from the terminal's input.
void PRMECH(int UNIT, std::string_view PROMPT);
// Shows one line in the message output without journalling it.
void SHWTXT(std::string_view TEXT);
// Hook around a help text while the graphics window is active; does nothing.
void TXTSCR(int IFLAG);

// --- Graphics and exit switches ------------------------------------------------------
// ION not 0: graphics window on and the current command abandoned; 0: off.
void GRFONF(int ION);
// IFLAG 1 when the graphics window takes input.
void GRFACT(int& IFLAG);
// Forced-exit switch: "ON", "OFF" or anything else to only ask; returns 1 or 0.
int FRCEXT(std::string_view OPTION);

// --- Journal ------------------------------------------------------------------------------
// Attaches the journal to the open text unit UNIT (logging stays off).
void LOGOPN(int UNIT);
// Detaches the journal.
void LOGCLS();
// The current command is journalled / not journalled.
void LOGCON();
void LOGCOF();
// Writes the journal line and the pending comment lines.
void WRILOG();
// The command just run has ended: text left on its last line after it is
// dropped, quietly when it is only ENDs, else with a message naming it; the
// command's last journal line is written and, with the lines before it,
// handed to the system in one write before the next command is read.
void end_command_in_journal();
// Hands the journal lines written since the last call to the system, in one
// write. The command loop calls it when a command ends and the line reader
// before a read that may wait for the engineer, so a killed run loses no
// line of a command that ended, nor of one that was waiting for input; the
// lines of the sub-commands of one command from a file go out together.
void journal_release();
// Replaces the field just read in the journal line by TEXT (left-justified in
// place; quoted when it must be).
void FULLOG(std::string& TEXT);
// FULLOG for a text the caller keeps as it is: the journal line gets TEXT
// without its leading and trailing blanks.
void log_field(std::string_view TEXT);
// The form in which log_field puts TEXT into the journal line: without its
// leading and trailing blanks, and quoted when it must be (never empty).
std::string journal_form(std::string_view TEXT);
// log_field for an answer whose journal form (journal_form) is known already.
void log_journal_form(std::string_view FORM);
// LOGMSG (journal_log.h): adds a message line as a pending comment line.
// Adds the first word of TEXT to the journal line as a field of its own.
void INSINP(std::string_view TEXT);
// Takes the last N fields off the journal line and puts the first word of TEXT
// in their place.
void RUMRLG(std::string_view TEXT, int N);
// 1 when TEXT must be quoted to be read back as one field: it holds "$", ".."
// or ";", is blank, or holds a blank between non-blanks; else 0.
int QUOREQ(std::string_view TEXT);

// Reports a failed journal write (IOSTAT, the unit layer's status) with the
// journal's file name and the I/O error text and detaches the journal; the
// run ends with status 1 (journal_write_failed).
void report_journal_failure(int IOSTAT);
// report_journal_failure, then the run ends at once with the model as the
// last save left it (a journal write failed while commands run).
[[noreturn]] void stop_for_journal_failure(int IOSTAT);
// True when a journal write failed in this run.
bool journal_write_failed();
// Writes the abort line ".." to the journal: a command an earlier run left
// unfinished there is abandoned at it on replay (a no-op between commands).
void end_unfinished_command_in_journal();

// --- Command files ------------------------------------------------------------------------
// Lines come from UNIT; COUNT top commands before the reader asks (not below 0).
void INPFIL(int UNIT, int COUNT);
// Lines come from the primary input again.
void INPBAK();
// 1 while the primary input is read, else 0.
int INPPRI();
// Takes commands from the file named by the INPUT or COMMAND-FILE argument.
void OPNCMF(int UNIT, std::string_view EXTENSION);
// True when FILE is the command file whose lines are being read now.
bool command_file_being_read(std::string_view FILE);
// The next field read first writes the journal line and skips past the next
// ";" of the current line.
void SKPINP();
// The file to read for the command file FILE: FILE itself when a file of
// exactly that name exists, else the one file whose name differs from it
// only in letter case (command_file_candidates); and when that is the
// journal that the model open moved aside to start this run's journal, the
// moved copy (so a model is rebuilt from its own journal).
std::string command_file_to_read(std::string_view FILE);
// The files whose names differ from FILE's only in letter case (its own too,
// when it exists) that may be read as a command file: all but the run's own
// journal, which counts only when it was moved aside for a rebuild.
std::vector<std::string> command_file_candidates(std::string_view FILE);
// After an open of command file FILE failed: when two or more candidates
// remain (so none was taken), a message names them and asks for the exact
// name. Nothing otherwise.
void report_command_file_candidates(std::string_view FILE);
// Tells the command input that the model open moved the journal FILE aside
// to MOVED before it started the run's journal in its place.
void journal_moved_aside(std::string_view FILE, std::string_view MOVED);
// True when a command file named at start-up could not be opened, or a
// command file was left before its end by a refused answer, a read error or
// an interrupt (not by its end, "#" or the user taking over).
bool command_file_failed();
// Lines come from UNIT, the model's journal read again from where the
// model's last save left it: nothing read or done goes to the journal (it
// holds all of it already), and the end of UNIT, a refused answer, a read
// error or an interrupt go back to the primary input as a command file's do,
// the end of UNIT without a message.
void begin_journal_replay(int UNIT);
// Ends begin_journal_replay: the input read before it comes again, and the
// journal takes lines again. True when UNIT was read to its end, not left
// before it.
bool end_journal_replay();
// Leaves the command file for the primary input because of a failure (a
// refused answer, a read error, an interrupt, a command that failed on its
// input); the run then counts as failed when it was told to exit at the end
// of its command file.
void leave_failed_command_file();

// --- Interrupt check --------------------------------------------------------------------------
// 1 when the current command must be abandoned (a new interrupt, or a read
// that failed or was abandoned), else 0.
int CMDABT();
// Stores the interrupt mode and installs the interrupt handler.
void INTMOD(int MODE);
// Installs the Control-C handler that feeds the interrupt check.
void INTHOK();

}  // namespace vantel
