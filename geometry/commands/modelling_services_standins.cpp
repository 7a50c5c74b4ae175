// Stand-ins for the modelling services that the intersection routines call.
#include "geometry/commands/modelling_services_standins.h"

#include <array>

#include "geometry/kernel/geometry_records.h"

namespace vantel {

void INISHP(int ISHP, int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2) {
    int name = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> ints{};
    std::array<float, 10> r{};
    GSHPP(ISHP, name, KIND, pts, ints, r);
    for (std::size_t i = 0; i < 3; ++i) {
        switch (KIND) {
            case 1:
                // Word 5 is the plane's distance from the origin along the unit normal in words 2
                // to 4. Normal (0, 0, 1) and distance 5 give the axis points (0, 0, 5) and (0, 0,
                // 6).
                AXIS1[i] = r[5] * r[2 + i];
                AXIS2[i] = AXIS1[i] + r[2 + i];
                break;
            case 3:
            case 4:
                AXIS1[i] = r[2 + i];
                // Words 5 to 7 are a direction added to the first axis point, not a second point.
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
