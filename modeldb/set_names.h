// The names of the model's sets, known without a walk over all names.
#pragma once

#include <vector>

namespace vantel {

// NAMES = the name records whose object is a set (record type 170), in
// storage order: those a walk with GFSNAM and GNXNAM would find. Kept in
// memory while the model is open by the routines that change names; the
// first call after an open walks the names once.
void set_names(std::vector<int>& NAMES);

}  // namespace vantel
