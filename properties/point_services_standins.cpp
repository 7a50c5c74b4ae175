// Stand-in: one frame from the element's end nodes and the guiding direction.
#include "properties/point_services_standins.h"

#include <array>
#include <cmath>

#include "modeldb/elements.h"
#include "modeldb/record_files.h"
#include "properties/element_ends_standins.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec3 = std::array<float, 3>;

std::vector<float> steps;

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Scales V to length 1; false when its length is not above LIMIT.
bool unit(Vec3& v, float limit) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(l > limit)) return false;
    for (float& c : v) c /= l;
    return true;
}

}  // namespace

void GLCELM(int IEL, float TOL, std::span<float> G, int MODE, std::span<float> AXES, int& NSYS, int& NOVEC,
            int& ISTAT) {
    if (IEL == NONE()) SYSERR("GLCELM");
    steps.push_back(TOL);
    NSYS = 1;
    NOVEC = 0;
    int nnod = 0;
    GELIDT(IEL, 209, nnod);
    if (nnod != 2 && nnod != 3) {
        ISTAT = -3;
        return;
    }
    Vec3 a{}, b{};
    int ierr = 0;
    ELMEND(IEL, 2, a, b, ierr);
    Vec3 x{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (!unit(x, TOL)) {
        ISTAT = -2;
        return;
    }
    Vec3 g{G[0], G[1], G[2]};
    if (!unit(g, 0.0f)) {
        ISTAT = -1;
        return;
    }
    std::copy(g.begin(), g.end(), G.begin());
    // The guide lies in the x-y plane (MODE 1) or in the z-x plane (MODE 2).
    Vec3 z{}, y{};
    if (MODE == 2) {
        y = cross(g, x);
        if (!unit(y, 1.0e-6f)) {
            ISTAT = -1;
            return;
        }
        z = cross(x, y);
    } else {
        z = cross(x, g);
        if (!unit(z, 1.0e-6f)) {
            ISTAT = -1;
            return;
        }
        y = cross(z, x);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        AXES[k] = x[k];
        AXES[3 + k] = y[k];
        AXES[6 + k] = z[k];
    }
    ISTAT = 0;
}

std::vector<float> beam_axes_steps() {
    std::vector<float> out;
    out.swap(steps);
    return out;
}

}  // namespace vantel
