// The names of the model's sets, known without a walk over all names.
#pragma once

#include <vector>

namespace vantel {

// NAMES = the name records whose object is a set (record type 170), in
// storage order: those a walk with GFSNAM and GNXNAM would find. Kept in
// memory while the model is open by the routines that change names; the
// first call after an open walks the names once, unless the database had no
// names when its name type was declared (note_names_declared).
void set_names(std::vector<int>& NAMES);

// Called where the current database's name type is declared: when it holds
// no name record yet, its set names are known (none), and so are the texts
// of its names with their records (GPENAM then reads the records held with
// the text's fingerprint, and the name tree only where not exactly one of
// them holds the text); the routines that change names keep both.
void note_names_declared();

}  // namespace vantel
