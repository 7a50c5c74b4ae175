// The picture the display benchmarks draw into: the graphics library started,
// the picture module on the dummy device, viewport 1 alone with a view from
// (1, 1, 1) of a plate scaled by SCALE into the unit square, lines unclipped.
#pragma once

#include <array>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"

namespace vantel::bench {

inline void set_up_plate_view(float scale) {
    TAVO();
    constexpr std::array<int, 10> styles{1, 5, 3, 1, 1, 1, 4, 1, 1, 1};
    PICINI(styles, 1);
    NITDEV(1);
    const float c = 0.7071068f, s = 0.4082483f, k = scale;
    const std::array<float, 16> m{
        k * c, -k * s, k * 0.5773503f, 0.0f,       // column 1
        -k * c, -k * s, k * 0.5773503f, 0.0f,      // column 2
        0.0f, k * 2.0f * s, k * 0.5773503f, 0.0f,  // column 3
        0.5f, 0.6f, 0.0f, 1.0f,                    // translation
    };
    PUTTRN(1, m);
    PUTUCF(1, 1);
    PUTCVP(1);
    EXTNEW();
}

}  // namespace vantel::bench
