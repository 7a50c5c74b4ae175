#include "crack/mesher/coordinate_tolerance.h"

#include "frame/settings.h"

namespace vantel {

// Read at every call: SET TOLERANCE may change the setting at any time.
float GCOTOL() { return GETR(201); }

void CPYT12(int /*ISUP*/, std::span<float> SYSTEM, int& /*ISTAT*/) {
    static constexpr float kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i) SYSTEM[i] = kIdentity[i];
}

}  // namespace vantel
