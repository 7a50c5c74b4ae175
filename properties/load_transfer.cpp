// The load transfer, RE-COMPUTE and the small services of the loads.
#include "properties/load_transfer.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/listings/listing_services.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/transfer/line_load_transfer.h"
#include "properties/transfer/load_transfer_internal.h"
#include "properties/transfer/part_line_loads.h"
#include "properties/transfer/point_loads.h"
#include "properties/transfer/surface_loads.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kImmediate = 151;        // integer setting: immediate-transfer state
constexpr int kTotalsDue = 196;        // integer setting: load totals to recompute
constexpr int kLoadUser = 113;         // record type under which a load uses a transformation
constexpr int kTransformationUsers = 114;

// Load-case items of the load heads: the load case's own loads, and the
// geometry loads of bodies, surfaces, lines and points.
constexpr int kCaseLoads = 51;
constexpr int kBodyLoads = 64;
constexpr int kSurfaceLoads = 63;
constexpr int kLineLoads = 62;
constexpr int kPointLoads = 60;

constexpr int kNextHead = 16;
constexpr int kHeadTarget = 20;

// Kind codes of the load case's own loads.
constexpr int kGravity = 1;
constexpr int kRigidAcceleration = 2;
constexpr int kRigidVelocity = 3;
constexpr int kNodalAcceleration = 4;

void say(std::initializer_list<std::string_view> lines, int severity) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(severity);
}

// The transfer of one geometry load of stored code CODE on ITEM of record type
// TYPE. False when no transfer knows the code for that kind of item; codes
// that are known but carry nothing to the mesh are passed over. CONV becomes 1
// when the load was turned into masses.
bool transfer_one(int item, int type, int load, int lc, int code, int& conv) {
    conv = 0;
    if (code == 1) {
        XFRCON(item, type, load, lc, conv);
        return true;
    }
    if (code == 14 || code == 15) {
        XFRPRS(item, type, load, lc, code == 14 ? 1 : 3);
        return true;
    }
    switch (type) {
    case 150:
        if (code != 9) return false;
        XFRTMB(item, load, lc);
        return true;
    case 140:
        switch (code) {
        case 4: XFRNPR(item, load, lc); return true;
        case 6: XFRCPR(item, load, lc); return true;
        case 8: XFRHPR(item, load, lc); return true;
        case 9: XFRTMS(item, load, lc); return true;
        default: return false;
        }
    case 130:
        switch (code) {
        case 2: case 3: return true;
        case 5: XLLCBM(item, load, lc, conv); return true;
        case 9: XFRTML(item, load, lc); return true;
        case 10: case 16: XLLLEX(item, load, lc, conv); return true;
        case 17: XLLPLN(item, load, lc, conv); return true;
        default: return false;
        }
    case 120: return code == 3;
    default: return false;
    }
}

// The load case's own loads: the first of each kind is transferred, a further
// one is reported and left.
void transfer_case_loads(int loadcase, int lc) {
    int head = NONE();
    GLCAIP(loadcase, kCaseLoads, head);
    if (head == NONE()) return;
    int seen_gravity = 0, seen_acceleration = 0, seen_velocity = 0, seen_nodal = 0;
    int load = NONE();
    for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
        switch (const int kind = load_code(load)) {
        case kGravity:
            if (seen_gravity++ == 0) XFRGRV(load, lc);
            else say({"MORE THAN ONE GRAVITYLOAD IN", "LOADCASE. ONLY FIRST USED"}, 0);
            break;
        case kRigidAcceleration:
            if (seen_acceleration++ == 0) XFRRGD(load, lc, 1);
            else say({"MORE THAN ONE RIGID-BODY-ACCELERATION ", "LOAD IN LOADCASE. ONLY FIRST USED"}, 0);
            break;
        case kRigidVelocity:
            if (seen_velocity++ == 0) XFRRGD(load, lc, 2);
            else say({"MORE THAN ONE RIGID-BODY-VELOCITY", "LOAD IN LOADCASE. ONLY FIRST USED"}, 0);
            break;
        case kNodalAcceleration:
            if (seen_nodal++ == 0) say({"NODAL ACCELERATION NOT YET IMPLEMENTED"}, 0);
            break;
        default: unknown_load_code(kind, "XFRLOD");
        }
    }
}

// The geometry loads of one item kind (load-case item ITEM, record type TYPE);
// returns the number of loads turned into masses.
int transfer_item_loads(int loadcase, int lc, int item, int type) {
    int converted = 0;
    int head = NONE();
    for (GLCAIP(loadcase, item, head); head != NONE(); GLHDIP(head, kNextHead, head)) {
        int target = NONE();
        GLHDIP(head, kHeadTarget, target);
        const bool out_of_reach = load_xfer::mesh_out_of_reach("LOAD", type, target);
        int load = NONE();
        for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
            const int code = load_code(load);
            int conv = 0;
            if (out_of_reach) continue;
            if (!transfer_one(target, type, load, lc, code, conv)) unknown_load_code(code, "XFRLOD");
            if (conv != 0) ++converted;
        }
    }
    return converted;
}

// Re-computes load case number LC: old loads off the mesh, then every load
// of the load case through its transfer.
void recompute(int lc) {
    LDCLRX(lc);
    int status = 0;
    CURAUX(1, status);
    int loadcase = NONE();
    GKYLOD(lc, loadcase);
    if (loadcase == NONE()) return;
    MSGPUT("RE-COMPUTING LOADCASE $$$$");
    MSGINT(lc);
    MSGUSE(0);
    transfer_case_loads(loadcase, lc);
    int converted = transfer_item_loads(loadcase, lc, kBodyLoads, 150);
    converted += transfer_item_loads(loadcase, lc, kSurfaceLoads, 140);
    converted += transfer_item_loads(loadcase, lc, kLineLoads, 130);
    converted += transfer_item_loads(loadcase, lc, kPointLoads, 120);
    CURAUX(1, status);
    if (converted > 0) {
        MSGPUT("$$$$$$ ELEMENT LOADS CHANGED TO MASSES");
        MSGINT(converted);
        MSGUSE(0);
    }
}

// Takes LOAD out of the users of transformation TRN (nothing for NONE).
void remove_user(int trn, int load) {
    if (trn == NONE()) return;
    int head = NONE();
    GTRNIP(trn, kTransformationUsers, head);
    REMSEQ(head, load, kLoadUser);
    PTRNIP(trn, kTransformationUsers, head);
}

}  // namespace

void XFRLOD(int LCASE, int ALL) {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    walk_recompute_queue(LCASE, ALL, recompute);
}

void XLDITM(int LOAD, int ITEM, int KIND, int LCASE, int LCODE) {
    if (GETI(kImmediate) != 1) return;
    if (load_xfer::mesh_out_of_reach("LOAD", KIND, ITEM)) return;
    int conv = 0;
    transfer_one(ITEM, KIND, LOAD, LCASE, LCODE, conv);
}

void COMRCP() {
    int code = 2;
    MENSEL(code, -704, -416, -1);
    if (CMDABT() != 0 || code != 1) return;
    int count = 0;
    CNTLOD(213, count);
    if (count == 0) {
        say({"NO LOAD CASES DEFINED"}, 0);
        return;
    }
    for (;;) {
        ALTINT();
        int answer = 2;
        MENSEL(answer, -420, -852, -1);
        NOAINT();
        if (CMDABT() != 0 || answer == 2) return;
        const bool all = answer != 0;
        int lc = 0;
        if (!all) {
            lc = GALINT();
            int loadcase = NONE();
            GKYLOD(lc, loadcase);
            if (loadcase == NONE()) {
                say({"LOAD CASE NOT DEFINED", "PLEASE TRY AGAIN"}, -1);
                NEWTRY(1);
                continue;
            }
        }
        if (GETI(kTotalsDue) == 1) {
            CURLCS(0, 1);
            RCLLTM(0, 1);
            PUTI(kTotalsDue, 0);
        }
        CURLCS(lc, all ? 1 : 0);
        XFRLOD(lc, all ? 1 : 0);
        WRILOG();
    }
}

void RMILOD(int LOAD) {
    int word = 0, first = NONE(), second = NONE();
    GLODIT(LOAD, word, first, second);
    if (word == 3) {
        remove_user(second, LOAD);
    } else if (word == 4) {
        remove_user(second, LOAD);
        remove_user(first, LOAD);
    }
}

int load_code(int LOAD) {
    std::array<int, 2> index{};
    GLODIX(LOAD, 2, index);
    return index[0];
}

void unknown_load_code(int CODE, std::string_view ROUTINE) {
    MSGPUT("UNKNOWN LOAD CODE $$$$$$");
    MSGINT(CODE);
    SYSERR(ROUTINE);
}

void NEAR01(float A, float B, int& NEAR) { NEAR = std::fabs(A - B) <= 0.1F ? 1 : 0; }

}  // namespace vantel
