// The surface merge as the body join uses it: worked out first, applied only
// once every part of the join is known to succeed.
#pragma once

#include <array>
#include <vector>

namespace vantel::join_detail {

// A surface's boundary: at each position the line, the vertex where it
// begins and that vertex's mesh-corner flag; the shape it lies on.
struct Boundary {
    std::vector<int> lines;
    std::vector<int> vertices;
    std::vector<int> flags;
    int shape = 0;
};

// The merged outline of a first surface with a second, and the lines they
// share in the first surface's order. STATUS as JOISUR's.
struct SurfaceMerge {
    int status = 0;
    Boundary merged;
    int corners = 0;
    std::vector<int> shared;
};

// Reads the NUMBER references of virtual array ARRAY; the status of the array
// calls (ITEMS empty unless 0).
int read_items(int array, int number, std::vector<int>& items);
// A new pointer array (type 230) holding VALUES; the status of the array calls.
int new_items(const std::vector<int>& values, int& array);
// Works out the merge of SECOND into FIRST without changing either.
SurfaceMerge plan_surface_merge(int first, int second);
// The merged outline's three boundary arrays, made before anything changes:
// false (none kept) when the model file has no room for them.
bool store_outline(const SurfaceMerge& merge, std::array<int, 3>& arrays);
// Gives FIRST the stored outline.
void apply_surface_merge(int first, const SurfaceMerge& merge, const std::array<int, 3>& arrays);

}  // namespace vantel::join_detail
