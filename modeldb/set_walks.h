// Walks over many members of a set in one call (the listings), beside the
// member-by-member stepping of modeldb/sets.h.
#pragma once

#include <vector>

namespace vantel {

// NXMSET over the rest of the current group of the open set SET: MEMBERS =
// the members from where the stepping stands to the group's end, in stepping
// order, the stepping then at the end. A whole-type group's database is
// entered once for them all instead of once a member.
void rest_of_group(int SET, std::vector<int>& MEMBERS);

}  // namespace vantel
