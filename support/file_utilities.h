// File utilities of the utility module: file names taken apart and joined,
// access tests, listing, copying, moving and deleting files and directory
// trees, and running command lines with an optional echo.
//
// File names are owned texts in Windows form; both the backslash and the
// slash count as separators, and a separator the routines add is a
// backslash (the platform layer maps names to POSIX where the system is
// asked). Copies and appends are made by the program's own file code, never
// by a command line, so a file name can never change what runs; they replace
// their target through a temporary file, leaving it as it was on failure.
// Routines answering yes or no return 1 for success and 0 for failure.
#pragma once

#include <string_view>

#include "support/owned_texts.h"

namespace vantel {

// --- System commands ------------------------------------------------------------
// Echoes TEXT on standard output when the echo switch is on, then runs it
// through the command interpreter and waits for its end.
void SysCommand(TextRef TEXT);
// NAME must be "SYSTEM" (any case): VERB "G" gets the echo switch into VALUE,
// "P" or "S" sets it from VALUE.
void SysOption(std::string_view VERB, std::string_view NAME, int& VALUE);
// Echo switch off.
void ResetSysOptions();

// --- File names (positions count from 0) ----------------------------------------
// 1 for a separator (backslash or slash).
int PathIsSep(char CH);
// Position of the last separator, -1 when none.
int PathLastSep(TextRef PATH);
// Position of the first full stop after the last separator, -1 when none.
int PathExtPos(TextRef PATH);
// The text up to and including the last separator; missing when there is none.
OwnedText PathDir(TextRef PATH);
// The text after the last separator (all of it when there is none).
OwnedText PathFile(TextRef PATH);
// The file part without its extension.
OwnedText PathBase(TextRef PATH);
// The extension from its full stop; missing when there is none.
OwnedText PathExt(TextRef PATH);
// DIR and FILE with one separator between; FILE alone when DIR is missing or empty.
OwnedText PathJoin(TextRef DIR, TextRef FILE);
// DIR, a separator unless DIR ends with one, SUB and a final backslash.
OwnedText DirJoin(TextRef DIR, TextRef SUB);

// --- Directories ----------------------------------------------------------------
// Creates the directory DirJoin(DIR, SUB).
int DirMake(TextRef DIR, TextRef SUB);
// The current directory.
OwnedText DirCurrent();
int DirChange(TextRef PATH);
// Removes DIR (relative to the current directory) with all it holds; fails
// when DIR cannot be entered, and never follows symbolic links.
int TreeRemove(TextRef DIR);

// --- Files ----------------------------------------------------------------------
// 1 when PATH exists with the access MODE asks for: "R" or "X" read, "W"
// write (either case), empty or missing existence only.
int FileAccess(TextRef PATH, TextRef MODE);
// The files (not directories) matching PATTERN ("*.*" when missing) with
// their count, sorted by name. "*" any run, "?" or "&" one character. Returns 1.
int FilesList(TextRef PATTERN, int& COUNT, TextArray& NAMES);
// Deletes every file (not directory) matching PATTERN; returns how many.
int FilesDelete(TextRef PATTERN);
// Copies FROM to TO (into it, when TO is a directory). A FROM that is not a
// file but holds wildcards copies every matching file (into a directory TO,
// or one after the other into the file TO). 1 when everything was copied.
int FileCopy(TextRef FROM, TextRef TO);
// Moves FROM to TO; refused when TO exists. 1 when moved.
int FileMove(TextRef FROM, TextRef TO);
// Moves FROM to NEWNAME in FROM's directory. 1 when moved.
int FileRename(TextRef FROM, TextRef NEWNAME);
// Appends FROM to TO (a missing TO counts as empty). 1 when appended.
int FileAppend(TextRef FROM, TextRef TO);

}  // namespace vantel
