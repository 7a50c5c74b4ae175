/*
 * Runs two dialogues: one creates named real values, the other moves finite-element nodes. CMDPAR
 * collects a name and a value, then has NEWPAR build the record and attaches it to the name.
 * CHANOD switches between the node model and the geometry, because a moved node can belong to a
 * line whose beam axes then need an update. Both loop until the end keyword or an interrupt, and
 * log each completed round with WRILOG.
 */
#include "geometry/commands/parameter_node_commands.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kParameterType = 180;
constexpr int kParameterLength = 4;
constexpr int kParameterKind = 8;  // automatic-name kind
constexpr int kLineType = 130;
constexpr int kEndOnlyMenu = -204;
constexpr int kEndCode = 1;

}  // namespace

void NEWPAR(int INAME, int IVAL, float VALUE, int& IPAR, int& ISTAT) {
    ISTAT = 0;
    IPAR = NEWDAT(kParameterType, kParameterLength, ISTAT);
    // A failure that CHKPGE lets through is left in ISTAT for the caller, who then gets IPAR NONE
    // and no record.
    CHKPGE(ISTAT, "NEWPAR");
    if (ISTAT != 0) {
        IPAR = NONE();
        return;
    }
    int a = 0, len = 0;
    BUFDAT(kParameterType, IPAR, a, len);
    PUI4VA(a, 0, len, INAME);
    PUINVA(a, 1, len, IVAL);
    PUREVA(a, 2, len, VALUE);
    PUI4VA(a, 3, len, NONE());
}

void CMDPAR(int MODE) {
    if (MODE != 1) {
        MSGPUT("ILLEGAL MODE $$$$$");
        MSGINT(MODE);
        SYSERR("CMDPAR");
    }
    for (;;) {
        // The next automatic parameter name is offered; an empty answer takes it.
        std::string name(80, ' ');
        int nchar = 0;
        CNXNAM(kParameterKind, name, nchar);
        int iref = NONE(), itype = 0, icode = 0;
        const std::array<int, 1> types{kParameterType};
        PFMNAM(name, nchar, iref, itype, icode, kEndOnlyMenu, 0, -118, 1, types, 1);
        if (CMDABT() != 0 || icode != 0) return;
        float value = 0.0f;
        ASKREA(value, 0.0f, -119);
        if (CMDABT() != 0) return;
        // The automatic name is created only now, after the value has been accepted, so an
        // interrupt at the value question leaves no name behind.
        if (nchar <= 0) CRENAM(kParameterKind, name, nchar);
        int iname = NONE(), flag = 0, status = 0;
        NEWNAM(name, nchar, iname, flag, status);
        if (status != 0) return;
        int ipar = NONE();
        NEWPAR(iname, 1, value, ipar, status);
        if (status != 0) return;
        // The name is pointed at the record last, when all four words are filled in.
        PNAMP(iname, kParameterType, ipar);
        WRILOG();
    }
}

void CHANOD(int /*MODE*/) {
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) return;
    int nodes = 0, identifications = 0;
    NUMNOD(nodes, identifications);
    if (nodes == 0) {
        MESMSG(-21);
        MSGUSE(0);
    } else {
        for (;;) {
            // Lets the menu question take an integer as well as the end keyword; GALINT fetches
            // that integer below.
            ALTINT();
            int code = 0;
            MENSEL(code, kEndOnlyMenu, -245, -1);
            if (CMDABT() != 0 || code == kEndCode) break;
            const int number = GALINT();
            int node = NONE();
            GIPNOD(number, node);
            if (node == NONE()) {
                MESMSG(-22);
                MSGUSE(-1);
                NEWTRY(1);
                continue;
            }
            // Loaded with the node's present coordinates, so each of the three questions (prompts
            // -246, -247 and -248) offers the old value as its default.
            std::array<float, 3> xyz{};
            GNODXZ(node, xyz);
            bool interrupted = false;
            for (std::size_t k = 0; k < 3 && !interrupted; ++k) {
                ASKREA(xyz[k], xyz[k], -246 - static_cast<int>(k));
                interrupted = CMDABT() != 0;
            }
            // Leaves before PNODXZ, so a node is never stored with only some of its coordinates
            // changed.
            if (interrupted) break;
            PNODXZ(node, xyz, status);
            if (status != 0) {
                // Too far away for the node search tree: the node stays where it was.
                MSGPUT("TOO LARGE COORDINATE VALUE.");
                MSGUSE(2);
                continue;
            }
            int owner_kind = 0, owner = NONE();
            GNODW2(node, owner_kind, owner);
            if (owner_kind == kLineType) {
                // The owning line is updated with auxiliary 1 current. Selection 1 has to come
                // back afterwards, because the next round looks up its node there.
                CURAUX(1, status);
                if (status != 0) break;
                UPDBLA(owner);
                CURSEL(1, 0, status);
                if (status != 0) break;
            }
            WRILOG();
        }
    }
    // Reached from the loop's exits and from the branch without nodes, so both leave the same
    // current file and setting.
    CURAUX(1, status);
    PUTI(151, 2);
}

}  // namespace vantel
