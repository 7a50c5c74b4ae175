#include "display/section_outline_standins.h"

namespace vantel {

void GEOSCT(int /*ISECT*/, int /*IMODE*/, std::span<float> /*POINTS*/, std::span<int> /*OUTLINE*/, int& INDEX,
            int& NPTS) {
    INDEX = 0;
    NPTS = 0;
}

}  // namespace vantel
