// Walks over many members of a set in one call (the listings), beside the
// member-by-member stepping of modeldb/sets.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantel {

// NXMSET over the rest of the current group of the open set SET: MEMBERS =
// the members from where the stepping stands to the group's end, in stepping
// order, at most MOST of them, the stepping then after the last one given.
// A whole-type group's database is entered once for them all instead of once
// a member. A walk in batches (a listing that reads each member's records
// while they are still in the cache) calls again until MEMBERS comes back
// empty.
void rest_of_group(int SET, std::vector<int>& MEMBERS, std::size_t MOST = SIZE_MAX);

}  // namespace vantel
