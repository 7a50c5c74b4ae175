// File units and file opening: how the rest of the system connects files to
// numbered units and disconnects them.
//
// A file name is made of a prefix, a name and an extension joined without
// their trailing blanks; a status word ("OLD", "READ", "APPEND", "NEW",
// "PRINT", "SCRATCH", "UNKNOWN") chooses the open, and "NEW" and "PRINT" keep
// an existing file of that name as name + ".bak". Every open and close
// returns the input/output status of the unit layer in ISTAT (0 success, -1
// end of file, else a number of the input/output error table) and reports
// nothing itself. The command log carries "%% OPENED DATE:" and
// "%% CLOSED DATE:" stamps. The run's input and log units (5 and 6 at start)
// are kept here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// --- Opening sequential files ------------------------------------------------
// General open of the file PREFIX+NAME+EXT on IUNIT by status word and form
// word ("FORMATTED", "UNFORMATTED", "IEEE-UNFORMATTED", each optionally
// followed by "=" and a record length).
void OPNFIL(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, std::string_view FORM, int& ISTAT);
// OPNFIL with the status word cut or padded to 10 characters first.
void OPNOLD(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, std::string_view FORM, int& ISTAT);
// Formatted text file; "NEW" is opened as "PRINT" (an existing file is kept as backup).
void OPNTXT(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int& ISTAT);

// OPNTXT and OPNSTM open the print file and the command log: their records
// reach the system as they are written, so a killed run loses none of them.
// OPNRLG opens the run log as OPNTXT with "NEW" does, but its records reach
// the system when the program next waits for input, starts another process
// or ends, or a signal ends it (kill -9 excepted).
void OPNRLG(int IUNIT, std::string_view NAME, std::string_view EXT, int& ISTAT);

// --- The command log ------------------------------------------------------------
// Formatted open; after "APPEND" or "NEW" writes the three opening stamp lines.
// With "NEW", an existing log that holds no command does not replace a backup
// that holds some: it is removed instead, and the backup stays.
void OPNSTM(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int& ISTAT);
// Closes a command log; with ISTAT -1 on entry first writes the closing stamp
// and ends the file there. ISTAT returns the status of the close.
void CLSSTM(int IUNIT, int& ISTAT);
// Writes the identification lines of program TEXT1, version TEXT2 and date
// TEXT3 into the command log as "%% " comment lines, then "%%".
void LOGIDT(int IUNIT, std::string_view TEXT1, std::string_view TEXT2, std::string_view TEXT3,
            int& ISTAT);

// --- The model file --------------------------------------------------------------
// Opens the model file for direct access with records of NRECL 4-byte words.
void OPNMOD(int IUNIT, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
            std::string_view STATUS, int NRECL, int& ISTAT);
// The run's hold on its model file: an exclusive lock on the file open on
// IUNIT, taken right after the open and before anything is written. ISTAT 0,
// or 607 (file_readonly_or_locked) when another run holds the model. The lock
// lasts until the unit is closed, and the system drops it when the process
// dies, so a killed run never blocks the next open. Whatever writes the model
// file may rely on no other run writing it while the lock is held.
void lock_model_file(int IUNIT, int& ISTAT);

// --- Closing ------------------------------------------------------------------------
// Closes IUNIT with the default disposition (named files kept, scratch files gone).
void CLSUNI(int IUNIT, int& ISTAT);
// The same as CLSUNI.
void CLSUNT(int IUNIT, int& ISTAT);

// --- Reporting a file not found -------------------------------------------------------
// After an open of FILE failed: when two or more files of its directory differ
// from its name only in letter case (so none was taken), a message names them
// and asks for the exact name. Nothing otherwise.
void report_names_differing_in_case(std::string_view FILE);
// The same for the files NAMES found for a name.
void report_names_differing_in_case(const std::vector<std::string>& names);

// --- Run units and file identity -------------------------------------------------------
// MODE 1 stores the input and log units, MODE 2 returns them; others do nothing.
void AUXUNT(int MODE, int& IUNINP, int& IUNLOG);
// The run's log unit (AUXUNT mode 2 without the input unit).
int log_unit();
// Announces an opened file's identity to a file catalogue; there is none, so
// it has no effect.
void FILIDT(std::string_view VERB, std::string_view KIND, std::string_view PREFIX,
            std::string_view NAME);

// --- Start state -------------------------------------------------------------------------
// The run units back to 5 (input) and 6 (log).
void reset_file_units();

}  // namespace vantel
