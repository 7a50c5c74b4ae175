// The plot-file drivers that write unformatted sequential records on a unit:
// the neutral plot file (device type 13) and the command-recording file
// (device type 8). Their entries are DRVNEU and DRVCMF (graphics/drivers/drivers.h).
//
// The neutral plot file is a stream of pen triples (x, y, pen code) in
// centimetres on a plotting surface 80 cm high, packed into records of 200
// single-precision words by a record writer of its own; a plot ends with the
// end triple 999, the record filled with zero triples, and two records of
// -1.0 ... -200.0, the unit then positioned back by one record so that a plot
// that follows on the same unit replaces the second of them.
//
// The command-recording file holds the orders that reach the device, word
// for word, in records of 280 words that each begin with the tag "OTAV", so
// that a picture can be replayed on another device later.
#pragma once

namespace vantel {

// --- Neutral plot file: the record writer (one plot at a time in the run) -------------------
// Starts a plot on UNIT with the start triple (FIRST, UNIT, 6); nothing when
// a plot on UNIT is being written or has just ended there.
void PLTOPN(float FIRST, int UNIT);
// Writes the pen triple (X, Y, CODE); a CODE of 32 or more ends the plot.
void PLTXYC(float X, float Y, int CODE);
// Writes the selection of pen PEN: (PEN, 0, 12).
void PLTPEN(float PEN);
// Writes a new frame: (0, 0, 16).
void PLTFRM();
// Appends the first N staged words to the record buffer, writing full records.
void PLTPUT(int N);
// Fills the record with zero triples and writes it (the overflow dropped).
void PLTPAD();
// Writes the two end records and positions the unit back by one record.
void PLTEND();
// Writes the record buffer as one record.
void PLTREC();
// The file on UNIT was closed: a plot opened there next is a new file and
// starts with its own start triple.
void forget_plot_unit(int UNIT);

// --- Neutral plot file: the driver ---------------------------------------------------------------
// Defaults of the driver (function code 1).
void NEUDEF();
// Executes the order in the order block (function code 2).
void NEUORD();
// Executes the control code (function code 4): 64 open, 65 device data, 73 dash scale.
void NEUCTL();
// The driver's pen call: CODE 999 ends the plot, -999 writes a new frame,
// else (X, Y) kept on the plotting surface is written with CODE.
void NEUPLT(float X, float Y, int CODE);

// --- Command-recording file -------------------------------------------------------------------------
// Resets the record buffer (function code 1).
void CMFRST();
// Records the order in the order block (function code 2).
void CMFORD();
// Executes the control code (function code 4): 64 open, 65 device data, 67 status.
void CMFCTL();

// --- Start state ----------------------------------------------------------------------------------------
// Both drivers and the record writer back to their start state (for test
// scenarios); a command-recording file still open is closed.
void reset_record_plot_files();
void reset_command_recording();

}  // namespace vantel
