// The main command loop: the only loop that reads top-level commands.
//
// CMDLOP reads a top keyword out of the 28 of the command language, runs its
// command routine (directly or from a numbered menu of sub-commands that is
// offered again until END), writes the journal line, runs the interrupt
// check and reads the next keyword, until EXIT or the end of the input. After
// every command it checks that no file buffer was left fixed. Commands of
// the graphics and print families reach the journal only while integer
// settings 180 and 181 are 1.
#pragma once

#include <array>

namespace vantel {

// --- Command loop --------------------------------------------------------------------
// The loop; IRUN 0 (the run start-up refused the run) only frees the work areas.
void CMDLOP(int IRUN);
// Runs the commands of the model's journal open on UNIT, read from where it
// stands, as CMDLOP runs a command file's, but without journalling them
// again (begin_journal_replay), until the journal's end or an EXIT in it.
// COUNT gets the number of top commands run. False when the journal was left
// before (a refused answer, a read error, an interrupt, a closed terminal).
bool replay_journal(int UNIT, int& COUNT);
// The graphical start (INTERFACE=PICK): switches the interactive graphics on.
void PICSTR();
// Top-level commands the last CMDLOP began (EXIT not counted).
int commands_begun();

// --- Command work areas ------------------------------------------------------------------
// Kept across commands for GENERATE and CREATE CONNECTOR: two virtual arrays
// (record type 230; NONE when absent) and three memory blocks (position and
// word count; freed when the count is above 0).
struct CommandWorkAreas {
    std::array<int, 2> arrays{-1, -1};
    std::array<int, 3> blocks{0, 0, 0};
    std::array<int, 3> block_counts{0, 0, 0};
};
CommandWorkAreas& command_work_areas();
// Sets the references to NONE and the counts to 0.
void WRKINI();
// Deletes the virtual arrays and frees the blocks that exist, then WRKINI.
void WRKFRE();

}  // namespace vantel
