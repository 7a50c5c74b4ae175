// Model open and close: the model file with its journal beside it, and the
// settings, name counters, naming state and display state that outlast a run
// in the model's program variables.
//
// MDLOPN settles prefix, name and status through the model-file dialog, opens
// the model file and the journal, checks that the file was made by this
// program and version, prepares a new model, reports a model that an earlier
// run did not close in order (program variables 6 and 7) and brings the kept
// state back. MDLCLS stores it again and closes model file and journal in
// order; it is also the close of the emergency save. Between the two, program
// variable 6 is one higher than before the run, so a run that never reaches
// MDLCLS is reported at the next open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantel {

// --- Open and close ---------------------------------------------------------------
// Opens the model for program NAME (10); ISTAT 0 when model and journal are
// open, else not 0 (nothing left open).
void MDLOPN(std::string_view NAME, int& ISTAT);
// Saves the kept state into the model file and closes model file and journal;
// stops at the first failing store, leaving both open.
void MDLCLS();
// After MDLOPN found that the run before did not close the model: runs the
// journal's commands that the model file lacks (those after the journal's
// length at the model's last save) again, without journalling them again,
// and saves the model, so that the model holds every command its journal
// holds. A journal that cannot be run to its end ends the run (status 1)
// with the model at its last save. Nothing otherwise.
void replay_unsaved_commands();
// MDLCLS with the status of the first failing store (0 when closed).
void close_model(int& ISTAT);
// True between a successful MDLOPN and the end of MDLCLS.
bool model_is_open();
// True while the model is open and its state may be saved: its open (or the
// making of a new model) has finished, no read or write of the model file
// has failed and no command holds its change unfinished (UnfinishedChange).
bool model_state_can_be_saved();
// Closes journal and model file without a save: the model file keeps its last
// save (brought back at the next open from the rollback file), and the
// command under way is journalled as a comment.
void abandon_model();

// --- Naming state of CUT -------------------------------------------------------------
// IPUT not 0 stores MODE (0 default naming, 1 by mask), MASK (8) and NCHAR;
// IPUT 0 returns them.
void PGNAMS(int IPUT, int& MODE, std::string& MASK, int& NCHAR);

// --- Kept state in the program variables ------------------------------------------------
// Name counters 1 to 11 into slots 48 to 58 (stops at the first failing store).
void NAMSAV();
// Name counters 1 to 14 from slots 48 to 61 and the name prefix from 83 to 85.
void NAMRST();
// The display state into slots 11, 12, 66 to 72 and 80; ISTAT the first failure.
void SHWSAV(int& ISTAT);
// The display state back from those slots.
void SHWRST();

// --- Load cases -----------------------------------------------------------------------
// IALL 0: adds load case LC to the list headed by integer setting 165 unless
// it is there; IALL not 0: makes the list again from the model's load cases.
void CURLCS(int LC, int IALL);
// Runs RECOMPUTE(number) for each load case of that list (ALL not 0: every
// one, in list order; else only load case LC when it is listed); each leaves
// the list after its run. The list head is read once, on entry.
void walk_recompute_queue(int LC, int ALL, const std::function<void(int)>& RECOMPUTE);

// --- Start state ------------------------------------------------------------------------
// No model open, naming state of CUT at its default.
void reset_model_open_close();

}  // namespace vantel
