// The geometry of a body as its mesher reads it: the boundary arrays of its
// surfaces, their names and the end points of lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantel {

// A surface's boundary: line k runs from point k; codes are the corner codes.
struct Boundary {
    std::vector<int> lines;
    std::vector<int> points;
    std::vector<int> codes;
};

// --- Readers -------------------------------------------------------------------------------
Boundary surface_boundary(int ISUR);
// Whether boundary point K (1-based) is a mesh corner: code 1 or the point's own reference.
bool is_mesh_corner(const Boundary& B, int K);
// The surface's name, 8 characters blank-filled.
std::string surface_name(int ISUR);
// The start and end point of a line.
std::pair<int, int> line_ends(int ILIN);

}  // namespace vantel
