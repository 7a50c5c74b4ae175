// What the command input is about to read, told to the graphics window.
//
// Before every read from the interactive unit the command input hands over
// its prompt, the keywords it allows (or the kind of value it asks for) and
// the default. The hooks only record these; the event loop shows them at its
// next wait, in the command-line window (the prompts) and in the menu window
// (every allowed keyword as an item that a click returns as the command
// line). A hook records a list or a value prompt only while the graphics
// window takes input (the interactive mode is on, the window has been set up
// and the read is from the interactive unit); otherwise the list is dropped
// and the menu stays empty, so a line-mode run is untouched.
//
// The command input's names are the ones it calls; the graphics window's own
// names for the same hooks (CMDALF, CMDDEF, CMDGIV, CMDGCL) forward to them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Prompts -------------------------------------------------------------------------------------
// Always: PROMPT1 := TEXT1 without trailing blanks followed by TEXT2 (50
// characters), PROMPT2 := TEXT3 (72). TEXT1 "#" marks the top-level prompt.
void CMDPRM(std::string_view TEXT1, std::string_view TEXT2, std::string_view TEXT3);
// The two prompts as recorded (50 and 72 characters).
void prompt_texts(std::string& PROMPT1, std::string& PROMPT2);

// --- Lists of alternatives ---------------------------------------------------------------------------
// The first N (at most 100) names of TABLE (30 characters kept of each), the
// head text VALDEF (the value default, 100 characters kept) shown first when
// IVALDEF is 1, and the default index IDEF (-1 none, 0 the head text). The
// list is shown sorted at the top-level prompt only. IFLAG (a typed value is
// accepted) and WIDTH are not needed here.
void CMDALT(int UNIT, std::span<const std::string> TABLE, int WIDTH, int N, std::string_view VALDEF, int IDEF,
            int IVALDEF, int IFLAG);
// Begins a list of flagged alternatives, empty, with the head text VALDEF,
// shown first when IVALDEF is 1; IDEF below 1 is the default index, any
// other waits for CMDALD. IFLAG is not needed here.
void CMDALB(int UNIT, std::string_view VALDEF, int IDEF, int IVALDEF, int IFLAG);
void CMDALF(int UNIT, std::string_view HEAD, int IDEF, int ISHOW, int ISORT);
// Adds one alternative (30 characters) to an active list, up to 100; a
// non-zero IFLAG shows it dimmed and not pickable.
void CMDALA(std::string_view NAME, int IFLAG);
// Position K of the active list is the default.
void CMDALD(int K);
// Whether a list begun is active, so that CMDALA and CMDALD record anything:
// only while the graphics window takes the input.
bool alternatives_recorded();
void CMDDEF(int IDEF);
// Adds a kind of typed value (30 characters) that the read also accepts, up to 10.
void CMDGRA(std::string_view NAME);
void CMDGIV(std::string_view TEXT);
// Forgets the kinds of typed value.
void CMDGRC();
void CMDGCL();

// --- Value reads ---------------------------------------------------------------------------------------
// A value of kind KIND ("Text", "Integer", ...) is asked for, with the default
// text DEFTXT (100 characters kept) when IDEF is 0.
void CMDVAL(int UNIT, std::string_view DEFTXT, int IDEF, std::string_view KIND);
// Called after a line has been taken; nothing to do.
void CMDNOP();

// --- The window's input ----------------------------------------------------------------------------------
// IFLAG := 1 while the graphics window takes input (the interactive mode), else 0.
void CMDPCK(int& IFLAG);
// The command input's interactive unit (PUTIUN).
void PICUNI(int UNIT);

// --- Start state -------------------------------------------------------------------------------------------
// Prompts blank, no list, no value prompt, no menu picture.
void reset_command_hooks();

}  // namespace vantel
