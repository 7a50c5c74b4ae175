// The recompute pass over the load cases of the recompute queue: run before a
// load transfer once the mesh was deleted, it stores each load case's gravity
// on the mesh again and sets its point and line loads that were converted to
// masses back to be converted, so that the next transfer converts them onto
// the new mesh.
#include "display/listings/listing_services.h"

#include <array>

#include "frame/model_open_close.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/load_transfer.h"
#include "properties/transfer/point_loads.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Load-case items: the load case's own (global) loads, the heads of its point
// and line loads; the head item of the next head.
constexpr int kGlobalLoads = 51;
constexpr int kPointLoads = 60;
constexpr int kLineLoads = 62;
constexpr int kNextHead = 16;

constexpr int kGravity = 1;

// Mass-conversion states.
constexpr int kToConvert = 1;
constexpr int kConverted = 2;

// Where a convertible load keeps its mass-conversion state and the number of
// the load case it was defined in (integer words from 1).
struct StateWords {
    int state, loadcase;
};
constexpr StateWords kConcentrated{3, 5};   // code 1
constexpr StateWords kAlongLine{6, 8};      // codes 5, 10, 16 and 17

// Sets LOAD's state from converted back to be converted when it was defined
// in load case LC.
void reconvert(int load, StateWords w, int lc) {
    constexpr int kRoom = 32;
    std::array<int, kRoom> ints{}, refs{};
    std::array<float, kRoom> reals{};
    int ni = kRoom, nref = kRoom, nr = kRoom;
    GARLOD(load, ni, ints, nref, refs, nr, reals);
    // A record too long to be written back whole, or too short to hold the
    // words, is none of the convertible loads: it is left as it is.
    if (ni > kRoom || nref > kRoom || nr > kRoom || ni < w.loadcase) return;
    int& state = ints[static_cast<std::size_t>(w.state - 1)];
    if (state != kConverted || ints[static_cast<std::size_t>(w.loadcase - 1)] != lc) return;
    state = kToConvert;
    PARLOD(load, ni, ints, nref, refs, nr, reals);
}

// The load case's own loads: the first gravity is stored on the mesh as its
// global acceleration, a further one is reported.
void global_loads(int loadcase, int lc) {
    int head = NONE();
    GLCAIP(loadcase, kGlobalLoads, head);
    if (head == NONE()) return;
    bool stored = false;
    int load = NONE();
    for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
        switch (const int code = load_code(load)) {
        case kGravity:
            if (!stored) {
                XFRGRV(load, lc);
                stored = true;
            } else {
                MSGPUT("MORE THAN ONE GRAVITYLOAD IN");
                MSGPUT("LOADCASE. ONLY FIRST USED");
                MSGUSE(0);
            }
            break;
        case 2: case 3: case 4: break;
        default: unknown_load_code(code, "RCLLTM");
        }
    }
}

// The point (LINES false) or line loads of the load case.
void item_loads(int loadcase, int lc, bool lines) {
    int head = NONE();
    for (GLCAIP(loadcase, lines ? kLineLoads : kPointLoads, head); head != NONE(); GLHDIP(head, kNextHead, head)) {
        int load = NONE();
        for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
            const int code = load_code(load);
            if (code == 1) {
                reconvert(load, kConcentrated, lc);
            } else if (lines && (code == 5 || code == 10 || code == 16 || code == 17)) {
                reconvert(load, kAlongLine, lc);
            } else if (!(code == 3 || code == 11 || code == 13 || code == 14 || code == 15 ||
                         (lines && (code == 2 || code == 9)))) {
                unknown_load_code(code, "RCLLTM");
            }
        }
    }
}

void recompute(int lc) {
    int loadcase = NONE();
    GKYLOD(lc, loadcase);
    if (loadcase == NONE()) return;
    global_loads(loadcase, lc);
    item_loads(loadcase, lc, true);
    item_loads(loadcase, lc, false);
}

}  // namespace

void RCLLTM(int ILC, int IALL) { walk_recompute_queue(ILC, IALL, recompute); }

}  // namespace vantel
