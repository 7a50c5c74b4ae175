// The SET handlers that prepare output: where PRINT writes and how its
// tables look (SET PRINT), the hardcopy device, plot file, colour and paper
// of PLOT (SET PLOT), and how WRITE writes the interface file and which
// parts of named sets it includes (SET WRITE-MODE).
//
// They only store settings (integer settings 111, 144, 152, 161 to 164, 168,
// 170 to 175, 182; text settings 5, 31 to 33) and the write mode of sets;
// PRINT, PLOT and WRITE act on them. Switches offer the opposite of their
// current value as the default, so a sub-command repeated with its default
// toggles its setting.
#pragma once

namespace vantel {

// --- Print -------------------------------------------------------------------------
// SET PRINT: DESTINATION, FILE (prefix and name; a new name marks an open
// print file to be replaced: setting 161 from 1 to 2), ALPHABETIC,
// COORDINATE-SYSTEM and LOAD (extent, accumulation, temperatures, digits of
// node numbers).
void CSTPRI();

// --- Plot --------------------------------------------------------------------------
// SET PLOT: FILE, FORMAT (the hardcopy device; releases an open one and
// resets the paper to portrait A4), COLOUR, ORIENTATION and PAGE-SIZE.
void CSTPLO();

// --- Interface file ----------------------------------------------------------------
// SET WRITE-MODE: two- or three-dimensional (setting 152), or INCLUDE-SET:
// the write mode of named sets, one after another up to END.
void CSTWRM();

}  // namespace vantel
