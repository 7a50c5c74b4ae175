// The picture module's side of the command input's choices: the list of
// alternatives, the flagged list with levels and group titles, and the
// description of a value read, handed over before each read so that a
// graphics window could offer them as buttons or menus.
//
// Without a graphics window nothing takes these lists: every routine accepts
// its arguments and keeps nothing, and the command input reads its lines
// itself (picture/line_mode_input.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Lists of alternatives -------------------------------------------------------
// The N alternatives of TABLE (entries of WIDTH characters) with the value
// default text VALDEF (80), the default index IDEF (-1: none), IVALDEF 1 when a
// value default exists, IFLAG 1 when a typed value is accepted; acts only when
// UNIT is the interactive unit in pick mode.
void CMDALT(int UNIT, std::span<const std::string> TABLE, int WIDTH, int N, std::string_view VALDEF,
            int IDEF, int IVALDEF, int IFLAG);
// Begins a flagged list: value default text, default position, IVALDEF 1 when
// a value default exists, IFLAG 1 when a typed value is accepted.
void CMDALB(int UNIT, std::string_view VALDEF, int IDEF, int IVALDEF, int IFLAG);
// Adds one alternative (30 characters kept) with its level to the flagged list.
void CMDALA(std::string_view NAME, int LEVEL);
// Marks position K of the flagged list as the default.
void CMDALD(int K);
// Adds a group title (30 characters kept) / clears the group titles.
void CMDGRA(std::string_view NAME);
void CMDGRC();

// --- Value reads ----------------------------------------------------------------------
// The default text (256), the default index (0: a default exists, -1: none)
// and the kind ("Integer", "Real", "Text", "Real expression") of a value read.
void CMDVAL(int UNIT, std::string_view DEFTEXT, int IDEF, std::string_view KIND);

// --- Hooks ------------------------------------------------------------------------------
// Called at the end of the top-level read and of the alternative reads.
void CMDNOP();

}  // namespace vantel
