/*
 * Takes one step of an even division into the line's curve from the given end and subtracts the
 * end's coordinates.
 */
#include "mesh/line_points.h"

#include <algorithm>
#include <array>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {

void LINPTS(int ILIN, int IPNT, std::span<float> VECTOR) {
    // Zeroed first, so that every early return below leaves a zero vector.
    std::fill(VECTOR.begin(), VECTOR.begin() + 3, 0.0f);
    if (ILIN == NONE()) return;
    int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, iw3 = 0, ips = NONE(), ipe = NONE(), nrefs = 0, iw10 = 0,
        nel = 0;
    std::array<int, 1> refs{};
    GLINDT(ILIN, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, nel);
    if (IPNT != ips && IPNT != ipe) return;
    int curve = NONE(), iword = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, iword, t1, t2);
    if (curve == NONE()) return;
    // A line not yet divided would give a step of infinite length.
    const float step = BSPDPR(curve, t1, t2) / static_cast<float>(std::max(nel, 1));
    // On a closed line, where both ends are the same point, the step is taken from the start, t1.
    const float t = IPNT == ipe && IPNT != ips ? t2 - step : t1 + step;
    std::array<float, 3> at{}, from{};
    BSPVAL(curve, t, 0, at);
    GPNTCO(IPNT, from);
    for (std::size_t k = 0; k < 3; ++k) VECTOR[k] = at[k] - from[k];
}

}  // namespace vantel
