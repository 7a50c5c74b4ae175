// Lines that follow the coordinates of a local cylindrical or spherical system.
#include "geometry/commands/local_system_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "crack/definitions/model_extents.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kSystemItem = 3;  // a line's transformation item

}  // namespace

void CRECLN(std::string& NAME, int LEN, int& NCHAR, int IP1, int IP2, int IREUSE, int NEL, int& ILIN, int& IEXIST,
            int KIND, std::span<const float> L1, std::span<const float> L2, std::span<const float> MATRIX, int ISYS,
            int& ISTAT) {
    // Set before the first return, so degenerate ends and a failed creation both leave ILIN NONE
    // and IEXIST 0.
    ILIN = NONE();
    IEXIST = 0;
    const float eps = EPSMCH();
    const float r = GCOTOL() * eps;
    const float a = 900.0f * eps;
    const bool spherical = KIND == 3;

    // One point on the axis, at a pole or at the centre: no line.
    if (IP1 == IP2) {
        const bool radii = std::fabs(L1[0]) <= r && std::fabs(L2[0]) <= r;
        const bool degenerate =
            spherical ? (std::fabs(L1[2] + 90.0f) <= a && std::fabs(L2[2] + 90.0f) <= a) || radii ||
                            (std::fabs(L1[2] - 90.0f) <= a && std::fabs(L2[2] - 90.0f) <= a)
                      : radii;
        if (degenerate) {
            ISTAT = 2;
            return;
        }
    }

    const Vec d{L2[0] - L1[0], L2[1] - L1[1], L2[2] - L1[2]};
    int kind = 1;
    int n = 0;
    if (KIND != 1) {
        // Ends that differ just in radius or height stay straight: cylindrical (5, 30, 0) to (5,
        // 30, 10) gives d[1] = 0 and kind 1.
        const bool straight = std::fabs(d[1]) <= r && (!spherical || std::fabs(d[2]) <= r);
        if (!straight) {
            // About one intermediate point per 22.5 degrees, at least one: a sweep of 90 gives n =
            // 4, sampled at 18, 36, 54 and 72 degrees; a sweep of 10 rounds to 0 and is raised to
            // 1.
            n = std::max(1, static_cast<int>(std::lround(d[1] / 22.5f)));
            if (spherical) n = std::max(n, static_cast<int>(std::lround(d[2] / 22.5f)));
            kind = spherical ? 7 : 6;
        }
    }
    // The model extents take in the curve through its intermediate points.
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n + 1);
        const Vec local{L1[0] + f * d[0], L1[1] + f * d[1], L1[2] + f * d[2]};
        Vec xyz{}, global{};
        if (spherical) SPHXYZ(local, xyz);
        else CYLCAR(local, xyz);
        TRFPNT(xyz, MATRIX, 0, 0, global);
        UPDEXT(global);
    }

    // A straight line is searched for without its system, so it can match a straight line that was
    // made outside a local system.
    const std::array<int, 4> items{kind == 1 ? NONE() : ISYS, NONE(), NONE(), NONE()};
    if (IREUSE != 0) {
        int found = NONE();
        MTCLIN(IP1, IP2, items, kind, 0, found, d, ISYS);
        if (found != NONE()) {
            ILIN = found;
            IEXIST = 1;
            ISTAT = 1;
            return;
        }
    }
    // CRELIN may exchange ips and ipe. Its line goes to a local first, so ILIN stays NONE until
    // the status has been checked.
    int ips = IP1, ipe = IP2, iw1 = 0, status = 0, line = NONE();
    CRELIN(NAME, LEN, NCHAR, ips, ipe, items, 4, 0, kind, NEL, line, iw1, status, L1, L2, MATRIX, ISYS);
    if (status != 0 || line == NONE()) {
        // A failure never reads as a new or an existing line.
        ISTAT = status == 0 || status == 1 ? -1 : status;
        return;
    }
    // Also written for a straight line, whose item list held NONE; a reused line has returned
    // earlier and keeps its own item.
    PIPLIN(line, kSystemItem, ISYS);
    ILIN = line;
    ISTAT = 0;
}

}  // namespace vantel
