// What the installation grants a program: memory sizes from the
// configuration, and the start of the family's status-list program.
//
// A memory size is read from the configuration keys "MSIZE-<program>-<key>",
// "MSIZE-<program>" and "MSIZE", in that order; each value is a plain number
// for every computer or "<computer>=<number>" for one computer, and the value
// for this computer wins over the plain one of the same key. The status-list
// program is looked up only in the installation's own program directory and
// started with an argument vector, never through a command interpreter.
#pragma once

#include <string_view>

namespace vantel {

// --- Memory sizes -------------------------------------------------------------------
// ISIZE receives the size the configuration grants for the size key KEY
// ("BUFFER" for the record file system), 0 when none is given.
void GETMSZ(std::string_view KEY, int& ISIZE);

// --- Status list ----------------------------------------------------------------------
// Starts the status-list program for the running program; ISTAT 0 when it
// was started, 1 when no status-list program is available.
void STALST(int& ISTAT);

}  // namespace vantel
