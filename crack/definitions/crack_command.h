// The crack commands: CREATE CRACK and CHANGE CRACK define the crack of one
// superelement in a dialogue of numbered menus, DELETE CRACK removes it.
//
// The dialogue collects the crack in a working copy: the surfaces it lies on
// (named shapes, or the surfaces of a threaded connector), its opening line,
// its front below the opening, its propagation into the material and the
// element data of the crack mesh. END checks that the crack is complete and
// writes the crack record (model/crack_records.h) with its crack surface
// records; sub-steps that delete old crack lines write the record at once, so
// that it never refers to deleted lines. An interrupt ends the command at
// once: what the sub-steps made stays, the record is not updated.
#pragma once

namespace vantel {

// --- Crack commands -----------------------------------------------------------------------
// CHANGE CRACK (MODE 0) and CREATE CRACK (MODE 1).
void COMCRC(int MODE);
// DELETE CRACK; ISTAT the status word shared with the superelement commands
// (not changed).
void DELCRA(int& ISTAT);

}  // namespace vantel
