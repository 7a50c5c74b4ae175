// Stand-ins for the modelling services of the SET sub-commands on geometry and mesh.
#include "geometry/commands/set_geometry_services_standins.h"

#include <vector>

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

using namespace geometry_words;

}  // namespace

// --- Surfaces ---------------------------------------------------------------------------------

void SURLNP(int ISUR, int IPNT, int& ILIN1, int& ILIN2) {
    ILIN1 = NONE();
    ILIN2 = NONE();
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
    GSURLN(ISUR, lines, points, marks, shape, ncorn, nlin);
    const std::vector<int> items = array_items(lines, nlin);
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < items.size(); ++k) {
        int ips = NONE(), ipe = NONE();
        if (items[k] == NONE()) continue;
        GEPLIN(items[k], ips, ipe);
        if (ips == IPNT || ipe == IPNT) at.push_back(k);
    }
    if (at.size() < 2) return;
    // The loop closes over the last line: the last one comes before the first.
    const bool wraps = at.front() == 0 && at.back() == items.size() - 1;
    ILIN1 = items[wraps ? at.back() : at[0]];
    ILIN2 = items[wraps ? at.front() : at[1]];
}

void PSISUR(int ISUR, int ISIDE) {
    if (ISIDE < -1 || ISIDE > 1) illegal_value("ISIDE", ISIDE, "PSISUR");
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceSide, ISIDE);
}

}  // namespace vantel
