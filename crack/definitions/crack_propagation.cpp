// The propagation of a crack: how it runs into the material from its opening,
// as a plane curve, and the propagation line that places it in the model.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/crack_messages.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/swept_surfaces.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

using namespace crack_lines;

namespace {

// y of the plane curve mirrored: the curve then runs into the material on
// the side the surface normal points to.
constexpr std::array<float, 12> kMirror{1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0};

}  // namespace

// Asks for the kind of propagation and gets the curve from PRPCRV. With the answer 1, or any other
// than 2 and 3, IPRCRV stays NONE with ISTAT 0 and the front lines are kept, so a caller tells "no
// propagation" from an interrupt by ISTAT alone.
void DFPRCR(int ICRACK, std::span<int> IFRL, float ELEN, int ISIGN, int& IPRCRV, int& IDUMMY, int& ISTAT) {
    ISTAT = 0;
    IDUMMY = NONE();
    IPRCRV = NONE();
    int answer = 1;
    MENSEL(answer, -144, -1451, -1);
    if (CMDABT() != 0) {
        ISTAT = -1;
        return;
    }
    if (answer != 2 && answer != 3) return;
    if (IFRL[0] != NONE()) {
        CRCMSG(-1077);
        MSGUSE(0);
        delete_crack_line(IFRL[0]);
        delete_crack_line(IFRL[1]);
        if (ICRACK != NONE()) {
            int kind = 0;
            float depth = 0.0f;
            std::array<int, 2> opening{}, front{};
            std::array<int, 4> surfaces{};
            // The record is read first so that kind, depth, opening lines and surfaces go back
            // unchanged; only the front entries become NONE, or the record would still name the
            // deleted lines.
            G500DT(ICRACK, kind, depth, opening, front, surfaces);
            front = {NONE(), NONE()};
            P500DT(ICRACK, kind, depth, opening, front, surfaces);
        }
    }
    const int curve = PRPCRV(answer, ELEN, ISTAT);
    if (ISTAT != 0 || curve == NONE()) return;
    // The curve is built with y positive. A negative sign keeps it as it is; for any other sign a
    // mirrored copy takes its place, a point (3, 4, 0) becoming (3, -4, 0).
    if (ISIGN < 0) {
        IPRCRV = curve;
        return;
    }
    int mirrored = NONE(), status = 0;
    BSPCPT(curve, kMirror, mirrored, status);
    int original = curve;
    // The unmirrored curve goes before the status is tested, so a failed copy does not leave it
    // behind.
    BSPDEL(original);
    if (status != 0 || mirrored == NONE()) {
        ISTAT = status != 0 ? status : -12;
        return;
    }
    IPRCRV = mirrored;
}

// Collects points of three coordinates, starting at the origin, which stands for the opening, and
// puts one curve through them. A rejected value is asked again.
int PRPCRV(int IANSW, float ELEN, int& ISTAT) {
    ISTAT = 0;
    std::vector<float> points{0.0f, 0.0f, 0.0f};
    if (IANSW == 2) {
        float angle = 90.0f;
        for (;;) {
            ASKREA(angle, 90.0f, -1452);
            if (CMDABT() != 0) {
                ISTAT = -1;
                return NONE();
            }
            // Both limits are excluded. Within them the sine is positive, so the end point has y
            // above 0 as the typed points must have.
            if (angle > 30.0f && angle < 160.0f) break;
            CRCMSG(-1078);
            MSGUSE(1);
            NEWTRY(1);
        }
        // The end point lies ELEN from the origin: with ELEN 10 an angle of 90 gives (0, 10) and
        // 45 gives about (7.07, 7.07).
        const float radians = angle * TOLPIV() / 180.0f;
        points.insert(points.end(), {ELEN * std::cos(radians), ELEN * std::sin(radians), 0.0f});
    } else {
        CCNMSG(-123);
        CRCMSG(-1079);
        MSGUSE(1);
        CCNMSG(-124);
        for (bool more = true; more;) {
            float x = 0.0f, y = 0.0f;
            if (!read_real(x, -1436)) {
                ISTAT = -1;
                return NONE();
            }
            for (;;) {
                if (!read_real(y, -1437)) {
                    ISTAT = -1;
                    return NONE();
                }
                if (y > 0.0f) break;
                CRCMSG(-1065);
                MSGUSE(1);
                NEWTRY(1);
            }
            const std::size_t n = points.size();
            // The last point in the list has its x at n - 3 and its y at n - 2; on the first pass
            // that is the origin. A point on top of it is dropped and both coordinates are asked
            // again.
            if (std::hypot(x - points[n - 3], y - points[n - 2]) <= TOLZER()) {
                CRCMSG(-1040);
                MSGUSE(1);
                NEWTRY(2);
                continue;
            }
            points.insert(points.end(), {x, y, 0.0f});
            int next = 2;
            MENSEL(next, -129, -1423, 2);
            if (CMDABT() != 0) {
                ISTAT = -1;
                return NONE();
            }
            more = next == 1;
        }
    }
    // The order is limited by the number of points: two give a straight line, four or more order
    // 4.
    const int curve = curve_through(points, 3, 4, ISTAT);
    if (curve == NONE() && ISTAT == 0) ISTAT = -12;
    return curve;
}

void PRPLIN(int IPRCRV, int IOPL1, std::span<const int> /*IFRL*/, std::span<const int> ISRF, int ISUP, int& IPRLIN,
            int& ISTAT) {
    ISTAT = 0;
    IPRLIN = NONE();
    int opening = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(IOPL1, opening, word, t1, t2);
    int placed = NONE();
    // The curve is placed at the middle of the opening's parameter range, for t1 0.2 and t2 0.8 at
    // 0.5, using the first crack surface for the direction.
    BSPFRM(opening, IPRCRV, 0.5f * (t1 + t2), ISRF[0], placed, ISTAT);
    if (ISTAT != 0 || placed == NONE()) {
        if (ISTAT == 0) ISTAT = -12;
        return;
    }
    // Without reuse, the placed curve is not given up for an existing line. If no line results,
    // the curve has no owner and is deleted here.
    IPRLIN = line_over_curve(placed, "PSTA", "PEND", "PROP", ISUP, false, "PRPLIN");
    if (IPRLIN == NONE()) {
        BSPDEL(placed);
        ISTAT = -12;
    }
}

}  // namespace vantel
