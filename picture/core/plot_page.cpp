// The PLOT command's page mapping, the plot scale and the zoom frame.
#include "picture/core/plot_page.h"

#include <algorithm>
#include <array>

#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/mathlib.h"

namespace vantel {

// Keeps the order PLTTRN, then SETFRM: PLTTRN takes its scale and centre from the old frame, which
// SETFRM overwrites.
void PLTFRM(std::span<const float> RECT, float FACTOR, int V, std::span<float> OLD) {
    PLTTRN(RECT, FACTOR, V, OLD);
    SETFRM(RECT, V);
}

void PLTTRN(std::span<const float> RECT, float FACTOR, int V, std::span<float> OLD) {
    Viewport& vp = viewport(V, "PLTTRN");
    const Frame& f = frame(V, "PLTTRN");
    // Saved before the change, so the caller can put the old matrix back; a shorter OLD gets only
    // its leading elements.
    std::copy_n(vp.full.begin(), std::min<std::size_t>(16, OLD.size()), OLD.begin());
    // Widths alone set the scale: a frame 100 wide put into a RECT from 20 to 70 with FACTOR 1
    // gives 0.5.
    const float s = (RECT[1] - RECT[0]) / (f[3] - f[0]) * FACTOR;
    Matrix4 t = vp.full;
    t[at(1, 4)] -= (f[0] + f[3]) / 2.0f;
    t[at(2, 4)] -= (f[1] + f[4]) / 2.0f;
    MATSCL(s, t, 4, t);
    t[at(1, 4)] += (RECT[0] + RECT[1]) / 2.0f;
    t[at(2, 4)] += (RECT[2] + RECT[3]) / 2.0f;
    vp.full = t;
}

// RECT runs left, right, bottom, top, unlike a Frame; the z limits f[2] and f[5] stay as they
// were.
void SETFRM(std::span<const float> RECT, int V) {
    Frame& f = frame(V, "SETFRM");
    f[0] = RECT[0];
    f[1] = RECT[2];
    f[3] = RECT[1];
    f[4] = RECT[3];
    FRMOUT(V);
}

void PLTSCL(float A, float B, int V, int& FLAG, float& SCALE, float& RATIO) {
    SETUNL();
    const Viewport& vp = viewport(V, "PLTSCL");
    const float x = GETUNL() * vp.scale * A / B;
    RATIO = 1.0f;
    if (vp.unclipped == 0 || picture_state().reset_unclipped != 0 || !(x < 0.1f)) {
        SCALE = x;
        FLAG = 1;
        return;
    }
    // Here SCALE becomes the denominator: x = 0.004 gives y = 250, and if PRFNUM picks 200, RATIO
    // is 1.25.
    const float y = 1.0f / x;
    PRFNUM(y, SCALE);
    FLAG = 0;
    RATIO = y / SCALE;
}

void DRWZMF() {
    if (VPTFLG(2, 1) == 0) return;
    const Viewport& left = viewport(2, "DRWZMF");
    const Viewport& right = viewport(3, "DRWZMF");
    const float e = left.scale / right.scale;
    // Goes on only when viewport 3 has the larger scale; a NaN ratio also returns.
    if (!(e < 1.0f)) return;
    const PictureState& p = picture_state();
    const Frame& f2 = frame(2, "DRWZMF");
    const Frame& f3 = frame(3, "DRWZMF");
    const int style = GETLST(7);
    BGNPIC(1);
    SETCOL(GETPRI(7));
    const float w = e * (f2[3] - f2[0]);
    const float h = e * (f2[4] - f2[1]);
    // Frame 3's centre carried into viewport 2: its offset from viewport 3's translation shrinks
    // by e. Only translations enter, so both views must share one rotation.
    const float qx = left.full[at(1, 4)] - e * (right.full[at(1, 4)] - (f3[0] + f3[3]) / 2.0f);
    const float qy = left.full[at(2, 4)] - e * (right.full[at(2, 4)] - (f3[1] + f3[4]) / 2.0f);
    const float x0 = qx - w / 2.0f, x1 = qx + w / 2.0f;
    const float y0 = qy - h / 2.0f, y1 = qy + h / 2.0f;
    // From the lower-left corner up, right, down and left again.
    const std::array<std::array<float, 2>, 5> corners{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        std::array<float, 3> a{corners[k][0], corners[k][1], 0.0f};
        const std::array<float, 3> b{corners[k + 1][0], corners[k + 1][1], 0.0f};
        std::array<float, 3> out{};
        int status = 0;
        // Clips against frame 2's outline; a is rebuilt for each edge because the clipped start is
        // read back from it.
        CLIPSG(a, b, p.outlines[1], p.small, out, status);
        if (status != 0) continue;
        LINE(a[0], a[1], 0);
        LINE(out[0], out[1], style);
    }
    ENDPIC();
}

}  // namespace vantel
