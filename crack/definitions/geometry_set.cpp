// GEOSET: the members of a generated set record the set.
#include "crack/definitions/geometry_set.h"

#include "geometry/commands/point_records.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSetType = 170;
constexpr int kMostTypes = 4;

void say(const char* text) {
    MSGPUT(text);
    MSGUSE(0);
}

}  // namespace

// Both refusals return before OPNSET, so they leave no open set behind. ITYPES must hold at least
// NTYPES entries, as the loop indexes it by NTYPES alone; with NTYPES 0 the set is only opened and
// closed.
void GEOSET(int ISET, std::span<const int> ITYPES, int NTYPES) {
    if (ISET == NONE()) {
        say("SET DOES NOT EXIST");
        return;
    }
    if (NTYPES > kMostTypes) {
        say("TOO MANY GEOMETRY TYPES TO BE MARKED");
        return;
    }
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) SYSERR("GEOSET");
    for (int k = 0; k < NTYPES; ++k) {
        // The scan of the set starts over for each listed type, so a type listed twice has its
        // members visited twice.
        RWDSET(ISET, ITYPES[static_cast<std::size_t>(k)]);
        for (;;) {
            int aux = 0, sel = 0, type = 0, member = NONE();
            NXMSET(ISET, aux, sel, type, member);
            if (member == NONE()) break;
            // The case follows the type NXMSET returned, not the ITYPES entry.
            switch (type) {
            case 120: ADRPNT(member, ISET, kSetType); break;
            case 130: ADRLIN(member, ISET, kSetType); break;
            case 140: ADRSUR(member, ISET, kSetType); break;
            case 150: ADRBOD(member, ISET, kSetType); break;
            default:
                MSGPUT("ILLEGAL GEOMETRY TYPE USED IN GEOSET");
                MSGUSE(0);
                SYSERR("GEOSET");
            }
        }
    }
    CLOSET(ISET);
}

}  // namespace vantel
