// THREAD: the thread profile dialogue, and the marked points placed on a pin
// or a box.
#include "crack/definitions/thread_profile.h"

#include <array>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/menus.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kMaxCurves = 6;
constexpr int kMarks = 5;
constexpr int kTopMark = 2;  // the top point is the third mark (0-based 2)

// Menu answers.
constexpr int kYes = 2;  // SPLITPOINT, TOPPOINT, BREAKPOINT, ENDPOINT

// The profile of one run of the dialogue.
struct Profile {
    std::array<int, kMaxCurves> curves{};
    int n = 0;                          // curves begun
    std::array<int, kMarks> on{};       // curve of each marked point (1 to n)
    std::array<int, kMarks> position{}; // its position among the curve's points (from 1)
    int marks = 0;
    Profile() { curves.fill(NONE()); }
    void discard() {
        for (int& c : curves)
            if (c != NONE()) BSPDEL(c);
    }
};

// Offers menu IMENU with prompt IPROMPT and its own default; 0 after an interrupt.
int ask(int menu, int prompt) {
    int answer = 1;
    MENSEL(answer, menu, prompt, -1);
    return CMDABT() == 0 ? answer : 0;
}

// Makes curve N of the profile through POINTS: linear through two points,
// cubic (at most the order the points allow) through more.
bool close_curve(Profile& p, const std::vector<float>& points, int& status) {
    const int count = static_cast<int>(points.size()) / 3;
    const int curve = crack_lines::curve_through(points, 3, count == 2 ? 2 : 4, status);
    if (status != 0 || curve == NONE()) {
        if (status == 0) status = -1;
        return false;
    }
    p.curves[static_cast<std::size_t>(p.n - 1)] = curve;
    return true;
}

// The parameters of the marked points and the thread record.
void store(const Profile& p, int& status) {
    std::array<float, kMarks> values{};
    for (std::size_t k = 0; k < kMarks; ++k) {
        int list = NONE();
        BSPLNK(p.curves[static_cast<std::size_t>(p.on[k] - 1)], list);
        BSPPLV(list, p.position[k], values[k]);
    }
    int thread = NONE();
    FNDCNC(3, 0, thread);
    if (thread == NONE()) NEWCON(3, thread, status);
    if (thread == NONE()) return;
    PCNTHR(thread, p.n, p.curves, p.on, values);
}

enum class Outcome { kDone, kAgain, kStop };

// One pass of the dialogue: the profile from (0, 0) to its end point.
Outcome read_profile(int& status) {
    const float dmin = GCOTOL() / 10.0f;
    CCNMSG(-111);
    Profile p;
    Vec current{0.0f, 0.0f, 0.0f};
    float last_u = 0.0f, last_v = 0.0f;
    for (;;) {
        // A new curve starts at the current point.
        ++p.n;
        std::vector<float> points(current.begin(), current.end());
        Vec previous = current;
        bool stop = false;  // an interrupt or a curve that could not be made
        for (;;) {
            float u = last_u, v = last_v;
            NXTREA(u, last_u, "U-COORDINATE   ");
            if (CMDABT() != 0) {
                stop = true;
                break;
            }
            NXTREA(v, last_v, "V-COORDINATE   ");
            if (CMDABT() != 0) {
                stop = true;
                break;
            }
            const Vec point{v, 0.0f, u};
            if (VDISTN(3, point, previous) <= dmin) {
                MSGPUT("DISTANCE BETWEEN TWO LAST POINTS TOO SMALL.");
                MSGPUT("LAST POINT: $$$$$.$$ $$$$$.$$");
                MSGREA(last_u);
                MSGREA(last_v);
                MSGUSE(0);
                // Both coordinates of the refused point are given again, so
                // that the journal holds only the points taken.
                NEWTRY(2);
                continue;
            }
            points.insert(points.end(), point.begin(), point.end());
            previous = current = point;
            last_u = u;
            last_v = v;
            const int position = static_cast<int>(points.size()) / 3;
            int answer = 1;
            if (p.marks < kMarks && p.marks != kTopMark) {
                answer = ask(-115, -374);
            } else if (p.marks == kTopMark) {
                answer = ask(-134, -373);
            }
            if (answer == 0) {
                stop = true;
                break;
            }
            if (answer == kYes) {
                p.on[static_cast<std::size_t>(p.marks)] = p.n;
                p.position[static_cast<std::size_t>(p.marks)] = position;
                ++p.marks;
                answer = ask(-135, -375);
                if (answer == 0) {
                    stop = true;
                    break;
                }
                if (answer != kYes) continue;
                // A break point ends this curve; the next starts at it.
                stop = !close_curve(p, points, status);
                break;
            }
            if (p.marks < kMarks) continue;
            answer = ask(-136, -372);
            if (answer == 0) {
                stop = true;
                break;
            }
            if (answer != kYes) continue;
            if (v != 0.0f) {
                MSGPUT("V VALUE AT END MUST BE ZERO, NOT : $$$$$.$$");
                MSGREA(v);
                MSGUSE(0);
                MSGPUT("WHOLE PROFILE MUST BE DEFINED AGAIN.");
                MSGUSE(0);
                NEWTRY(1);
                p.discard();
                return Outcome::kAgain;
            }
            if (close_curve(p, points, status)) store(p, status);
            if (status == 0) return Outcome::kDone;
            stop = true;
            break;
        }
        if (stop) {
            // Nothing of an unfinished profile is kept.
            p.discard();
            return Outcome::kStop;
        }
    }
}

// The point P moved by one turn of the thread forward (N 2) or back (N 0).
Vec turn(const Vec& p, int n) {
    Vec cyl{}, moved{}, out{};
    CARCYL(p, cyl);
    THRTRN(cyl, n, moved);
    CYLCAR(moved, out);
    return out;
}

}  // namespace

void DFTHPR(int& STATUS) {
    for (;;) {
        STATUS = 0;
        if (read_profile(STATUS) != Outcome::kAgain) return;
    }
}

void THRSPT(int ITHR, float SCALE, int IPART, int IEXT, float& H, std::span<float> S1, std::span<float> S2,
            std::span<float> TOP, std::span<float> S3, std::span<float> S4, std::span<float> FRAME) {
    int n = 0;
    std::array<int, kMaxCurves> curves{};
    std::array<int, kMarks> on{};
    std::array<float, kMarks> values{};
    GCNTHR(ITHR, n, curves, on, values);
    THRSYS(FRAME);
    std::array<Vec, kMarks> marked{};
    for (std::size_t k = 0; k < kMarks; ++k) {
        Vec p{};
        BSPVAL(curves[static_cast<std::size_t>(on[k] - 1)], values[k], 0, p);
        for (float& c : p) c *= SCALE;
        if (k == kTopMark) H = p[0];
        TRFPNT(p, FRAME, 0, 0, marked[k]);
    }
    if (IPART == 2) {
        // The box's tooth lies between two teeth of the pin.
        const Vec origin{FRAME[9], FRAME[10], FRAME[11]};
        const std::array<Vec, kMarks> pin = marked;
        if (IEXT == 2) {
            marked = {pin[3], pin[4], turn(origin, 2), turn(pin[0], 2), turn(pin[1], 2)};
        } else {
            marked = {turn(pin[3], 0), turn(pin[4], 0), origin, pin[0], pin[1]};
        }
    }
    const std::array<std::span<float>, kMarks> out{S1, S2, TOP, S3, S4};
    for (std::size_t k = 0; k < kMarks; ++k)
        for (std::size_t c = 0; c < 3; ++c) out[k][c] = marked[k][c];
}

}  // namespace vantel
