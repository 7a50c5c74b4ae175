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
// no name record yet, its set names are known (none) and later changes keep
// them, so that no walk over the names it comes to hold is needed.
void note_names_declared();

}  // namespace vantel
