// Readers of a body's geometry for its mesher.
#include "mesh/bodies/body_geometry.h"

#include <algorithm>
#include <array>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "frame/item_names.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace w = geometry_words;

// Reads surfaces and lines through the geometry accessors into plain vectors, strings and pairs;
// the three boundary arrays are read with the same count n, so one index addresses a line, its
// start point and its corner code.
Boundary surface_boundary(int ISUR) {
    int lines = NONE(), points = NONE(), codes = NONE(), shape = NONE(), nb = 0, n = 0;
    GSURLN(ISUR, lines, points, codes, shape, nb, n);
    Boundary b;
    b.lines = w::array_items(lines, n);
    b.points = w::array_items(points, n);
    b.codes = w::array_items(codes, n);
    return b;
}

// K = 0 wraps to the largest size_t, so it fails the bounds test just as a K past the end does,
// and gives false.
bool is_mesh_corner(const Boundary& B, int K) {
    const std::size_t k = static_cast<std::size_t>(K - 1);
    if (k >= B.codes.size() || k >= B.points.size()) return false;
    return B.codes[k] == 1 || B.codes[k] == B.points[k];
}

// The length nchar is not applied, so trailing blanks stay; MSHBOD strips them before it prints
// the name.
std::string surface_name(int ISUR) {
    std::string name(8, ' ');
    int nchar = 0;
    GSURNM(ISUR, name, nchar);
    name.resize(8, ' ');
    return name;
}

// The order of the pair matters: CBNBOD compares a known point with the first end to decide which
// way to walk the line's nodes.
std::pair<int, int> line_ends(int ILIN) {
    int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, iw3 = 0, ips = NONE(), ipe = NONE(), nrefs = 0, iw10 = 0, nel = 0;
    std::array<int, 1> refs{};
    GLINDT(ILIN, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, nel);
    return {ips, ipe};
}

}  // namespace vantel
