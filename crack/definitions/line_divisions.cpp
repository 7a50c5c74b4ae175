/*
 * Writes a line's mesh division into its record, which is brought once and then written through
 * one base and length.
 */
#include "crack/definitions/line_divisions.h"

#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"

namespace vantel {

void PLINMP(int ILIN, int N, int KIND, float FACTOR, int LENGTHS, int IALL) {
    using namespace geometry_words;
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUINVA(r.a, kLineElements, r.len, N);
    // With IALL 0 the stored distribution stays as it was.
    if (IALL == 0) return;
    PUINVA(r.a, kLineDistribution, r.len, KIND);
    PUI4VA(r.a, kLineDistributionRecord, r.len, LENGTHS);
    PUREVA(r.a, kLineDistributionFactor, r.len, FACTOR);
}

}  // namespace vantel
