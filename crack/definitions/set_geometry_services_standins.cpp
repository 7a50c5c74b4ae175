// Stand-ins for the crack-definition services of the SET sub-commands on geometry and mesh.
#include "crack/definitions/set_geometry_services_standins.h"

#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"

namespace vantel {

void PLINMP(int ILIN, int N, int KIND, float FACTOR, int LENGTHS, int IALL) {
    using namespace geometry_words;
    put_word(kLineType, ILIN, kLineElements, N);
    if (IALL != 1) return;
    put_word(kLineType, ILIN, kLineDistribution, KIND);
    const Record r = bring(kLineType, ILIN, 0);
    PUREVA(r.a, kLineDistributionFactor, r.len, FACTOR);
    put_word(kLineType, ILIN, kLineDistributionRecord, LENGTHS);
}

}  // namespace vantel
