// Stand-ins for the modelling services that the intersection routines call.
#include "geometry/commands/modelling_services_standins.h"

#include <array>
#include <cmath>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/numbered_messages.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

float TOLSHP() { return GETR(201) * GETR(225); }

void VECSGN(std::span<float> V) {
    const bool reverse = V[2] < 0.0f || (V[2] == 0.0f && (V[0] < 0.0f || (V[0] == 0.0f && V[1] < 0.0f)));
    if (!reverse) return;
    for (int i = 0; i < 3; ++i) V[static_cast<std::size_t>(i)] = -V[static_cast<std::size_t>(i)];
}

void LINBSP(std::span<const float> P1, std::span<const float> P2, int& ICRV, float& TFIRST, float& TLAST, int& IERR) {
    ICRV = NONE();
    TFIRST = 0.0f;
    TLAST = 0.0f;
    IERR = 0;
    const float dx = P2[0] - P1[0], dy = P2[1] - P1[1], dz = P2[2] - P1[2];
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= GCOTOL()) {
        MESMSG(-504);
        MSGUSE(1);
        IERR = -1;
        return;
    }
    int hdr = BSPNHD(true, 3, IERR);
    if (IERR != 0) return;
    int prev = BSPNDT(P1.first(3), 3, 0, std::span<const int>(), hdr, IERR);
    if (IERR == 0) prev = BSPNDT(P2.first(3), 3, 0, std::span<const int>(), prev, IERR);
    if (IERR == 0) {
        BSPNAU(hdr, 2, 0);
        const int curve = NEWBSP(hdr, 1, 2, 1, IERR);
        if (IERR == 0) {
            ICRV = curve;
            BSPRNG(curve, TFIRST, TLAST);
        }
    }
    BSPDLC(hdr);
}

void INISHP(int ISHP, int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2) {
    int name = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> ints{};
    std::array<float, 10> r{};
    GSHPP(ISHP, name, KIND, pts, ints, r);
    for (std::size_t i = 0; i < 3; ++i) {
        switch (KIND) {
            case 1:
                AXIS1[i] = r[5] * r[2 + i];
                AXIS2[i] = AXIS1[i] + r[2 + i];
                break;
            case 3:
            case 4:
                AXIS1[i] = r[2 + i];
                AXIS2[i] = r[2 + i] + r[5 + i];
                break;
            default:
                AXIS1[i] = r[2 + i];
                AXIS2[i] = r[2 + i];
                break;
        }
    }
    R1 = KIND == 1 ? 0.0f : r[0];
    R2 = KIND == 2 ? r[0] : r[1];
    if (KIND == 3) R2 = r[0];
}

}  // namespace vantel
