#include "properties/beam_guiding_planes.h"

#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"

namespace vantel {

namespace {

// Words of the line record; positions in the model file.
constexpr int kGuidingCode = 37;
constexpr int kGuidingVector = 38;   // 38-40, reals

}  // namespace

void PLCBLN(int ILIN, int ICODE, std::span<const float> DIR) {
    using namespace geometry_words;
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUINVA(r.a, kGuidingCode, r.len, ICODE);
    PUREAR(r.a, kGuidingVector, r.len, DIR, 3);
}

}  // namespace vantel
