#include "crack/definitions/model_extents.h"

#include <array>

#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "picture/core/picture_core.h"

namespace vantel {

namespace {

// One extent: its real setting, the real program variable that keeps it, and
// whether it is a maximum. The slots are the model file's layout.
struct Extent {
    int setting;
    int slot;
    bool maximum;
};

// Stores EXTENT as V; false when the model file refused it.
bool store(const Extent& extent, float v) {
    PUTR(extent.setting, v);
    int status = 0;
    PDBVDT(0, 0, v, extent.slot, status);
    return status == 0;
}

}  // namespace

void UPDEXT(std::span<const float> XYZ) {
    // Per axis: the maximum first, then the minimum.
    static constexpr std::array<std::array<Extent, 2>, 3> kExtents{{
        {{{206, 5, true}, {203, 2, false}}},
        {{{207, 6, true}, {204, 3, false}}},
        {{{208, 7, true}, {205, 4, false}}},
    }};
    bool changed = false;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float v = XYZ[axis];
        for (const Extent& extent : kExtents[axis]) {
            const float current = GETR(extent.setting);
            const bool passes = extent.maximum ? v > current : v < current;
            if (!passes) continue;
            if (!store(extent, v)) return;
            changed = true;
        }
    }
    if (changed) PUTASC(1);
}

}  // namespace vantel
