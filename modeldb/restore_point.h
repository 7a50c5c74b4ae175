// A restore point of the open model: a command that finds only at its end
// that what it made must not stay (a crack mesh with an element turned
// inside out) takes one before it changes anything and, refusing, brings the
// model back to it exactly, record for record.
//
// Taking one writes every changed page to the model file (no save: the file
// keeps its last save for the rollback) and notes the file's length. While
// it is held, the first write of each record of the file keeps the record's
// image from before. Going back drops every page in the pool unwritten,
// writes the kept images back, cuts the file to its noted length and forgets
// what the library keeps in memory beside the pages; the current database is
// made current again.
#pragma once

namespace vantel {

// Takes the restore point; false (nothing held) when no model file is open
// or one is held already.
bool take_restore_point();
// Lets the restore point go: the model stays as it is.
void drop_restore_point();
// Brings the model back to the restore point and lets it go; false, the
// model as it is and the point let go, when none is held or a buffer of the
// pool is fixed (pages in use by a caller cannot be dropped).
bool return_to_restore_point();

}  // namespace vantel
