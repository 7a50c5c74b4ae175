// The command input file commands: SET COMMAND-INPUT-FILE opens a file of
// commands (usually an earlier journal) on the command-file unit (integer
// setting 104), and the top keyword "#" hands that unit to the command input
// for a number of commands, or, while commands come from the file, returns
// to the keyboard.
//
// A file is closed, then open, then attached (after "#"). Neither command
// reaches the journal; the commands read from the file do, as if typed.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Command input file ----------------------------------------------------------
// MODE 2, SET COMMAND-INPUT-FILE: reads prefix and name (40 characters each;
// "TOO MANY CHARACTERS" asks again from the prefix), closes a file open on
// the unit and opens PREFIX+NAME+text setting 17; a file that cannot be
// opened is reported in three lines. MODE 3, "#": from a command file, back
// to the primary input; from the keyboard, refused while no file is open on
// the unit, else the number of commands (or ALL, or END) is asked and the
// unit handed to the command input.
void COMFIL(int MODE);

// --- File prefix and name questions ------------------------------------------------
// How the read of a file prefix or name went.
enum class FileTextRead { Taken, TooLong, Interrupted };
// Reads a file prefix or name of at most 40 characters into TEXT (default
// DEFTEXT, prompt PROMPT). A longer answer gets "TOO MANY CHARACTERS", the
// input steps back and TooLong comes back, so the caller asks its prefix again.
FileTextRead read_file_text(std::string& TEXT, std::string_view deftext, std::string_view prompt);

// --- Start state ------------------------------------------------------------------
// Not attached (for test scenarios; the unit itself is the unit layer's).
void reset_command_files();

}  // namespace vantel
