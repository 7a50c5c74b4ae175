// Stand-ins for the modelling services of the SET sub-commands on geometry and mesh.
#include "geometry/commands/set_geometry_services_standins.h"

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

using namespace geometry_words;

}  // namespace

// --- Surfaces ---------------------------------------------------------------------------------

void PSISUR(int ISUR, int ISIDE) {
    if (ISIDE < -1 || ISIDE > 1) illegal_value("ISIDE", ISIDE, "PSISUR");
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceSide, ISIDE);
}

}  // namespace vantel
