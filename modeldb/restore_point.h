// A restore point of the open model: a command that finds only at its end
// that what it made must not stay (a crack mesh with an element turned
// inside out), or that is stopped part-way (a model file that fills), takes
// one before it changes anything and, refusing, brings the model back to it
// exactly, record for record.
//
// Taking one writes every changed page to the model file (no save: the file
// keeps its last save for the rollback) and notes the file's length. While
// it is held, the first write of each record of the file keeps the record's
// image from before. Going back drops every page in the pool unwritten,
// writes the kept images back, cuts the file to its noted length and forgets
// what the library keeps in memory beside the pages; the current database is
// made current again.
//
// Points nest: one taken while another is held is the inner one, and is let
// go or gone back to first; going back to it keeps the outer one whole.
#pragma once

namespace vantel {

// Takes a restore point; false (nothing held) when no model file is open.
bool take_restore_point();
// The number of restore points held.
int restore_points_held();
// Lets the innermost restore point go: the model stays as it is.
void drop_restore_point();
// Brings the model back to the innermost restore point and lets it go;
// false, the model as it is and the point let go, when none is held or a
// buffer of the pool is fixed (pages in use by a caller cannot be dropped).
// STOPPED: the callers that fixed buffers were stopped and will not touch
// them again, so the pool is dropped whatever is fixed.
bool return_to_restore_point(bool STOPPED = false);

}  // namespace vantel
