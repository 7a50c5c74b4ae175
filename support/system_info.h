// System information, identification lines and program runs.
//
// The texts that describe the computer, the user and the operating system
// are gathered once and kept for the run (a blank text when the system cannot
// give one; the current date as host number when no network adapter gives
// one). The four identification lines head interface files and command logs.
// Files replaced by a new one are kept under a backup name. Other programs of
// the family are found by name and started with an argument vector, never
// through a command interpreter; a job can also be written as a batch file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/owned_texts.h"

namespace vantel {

// --- System texts (each blank-padded and cut to its text's length) ------------
// Computer name (at most 50 characters; one blank when unknown).
void CMPNAM(std::string& TEXT);
// Processor-type number in decimal.
void CPUTXT(std::string& TEXT);
// Host number from a network adapter, else today's date as yyyymmdd.
void HOSTNO(int& IVAL);
// Operating system and version.
void OSTEXT(std::string& TEXT);
// Log-on name of the user (at most 20 characters; one blank when unknown).
void USRNAM(std::string& TEXT);
// Account: always blank.
void ACCNAM(std::string& TEXT);
// User name, account and the batch-run mark.
void USRINF(std::string& USER, std::string& ACCOUNT, int& IBATCH);

// --- Identification lines ------------------------------------------------------
// Fills NLINE lines of LINES with the date and time, program and version,
// computer and installation, user and account lines; with fewer than 4 lines
// or lines shorter than 72 characters they are only blanked.
void IDLINE(std::string_view PRGNAM, std::string_view VERSIO, std::string_view PRGDAT, int NLINE,
            std::span<std::string> LINES);

// --- Direct-access open and backups -----------------------------------------------
// Opens PREFIX+NAME+EXT for direct access with records of NRECL 4-byte words
// ("UNFORMATTED") or NRECL characters; "NEW" first backs up an existing file.
void DIROPN(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int NRECL, std::string_view FORM, int& ISTAT);
// Moves an existing file NAME to BAKNAM, replacing an older BAKNAM. ISTAT 0
// moved, 1 no such file, -2 a name of 256 characters or more, -1 not moved.
void BAKFIL(std::string_view NAME, std::string_view BAKNAM, int& ISTAT);

// --- Programs of the family --------------------------------------------------------
// Full file name of program NAME: $ORBIK_<NAME> when USEENV is non-zero and
// that file can be read, else <home>\bin\<name>.exe (with slashes when the
// home directory holds one) when it can be read; missing when neither.
OwnedText PrgPath(int USEENV, TextRef NAME);
// The home directory's program folder; missing when the home is unknown.
OwnedText HomeBin();
// Starts the program PATH with ARG as its one argument (none when ARG is
// missing or blank), never through a command interpreter. NOWAIT 0: waits and
// gives the exit status; otherwise gives the process number at once. -1 when
// the program could not be started.
int RunProgram(TextRef PATH, TextRef ARG, int NOWAIT);
// RunProgram; TITLE and SHOW are accepted and not used.
int StartProgram(TextRef TITLE, TextRef PATH, TextRef ARG, int SHOW, int NOWAIT);

// A job: a program with one argument text, input and output files, a
// working directory, programs to run before and after, and the mode letter.
// A blank part is absent.
struct Job {
    std::string program;
    std::string argument;
    std::string input;
    std::string output;
    std::string directory;
    std::string before;
    std::string after;
    char mode = 'F';
};
// Runs JOB by its mode (either case). 'F': the before-program, then (when it
// is absent or ended with 0) the program with its argument, then (when that
// ended with 0) the after-program, each waited for; the result is the exit
// status of the last one run (-1: not started). 'B': writes the batch file and
// starts it without waiting; 0 when started, -1 when the file could not be
// written or a part holds a double quote or a control character, -2 when it
// could not be started. Any other mode does nothing and gives 0.
int RunJob(const Job& JOB);
// Directory of the next batch files (blank: the current directory).
void SetBatchDir(TextRef DIR);
// Name of the next batch file; used once, then "runbatch.bat" again.
void SetBatchName(TextRef NAME);
// The lines RunJob mode 'B' writes for JOB, every part quoted; missing when a
// part holds a double quote or a control character and cannot be quoted.
std::optional<std::vector<std::string>> batch_file_lines(const Job& JOB);

// --- Start state ------------------------------------------------------------------
// Forgets the kept system texts and the batch settings.
void reset_system_info();

}  // namespace vantel
