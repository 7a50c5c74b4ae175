// The pieces the SET handlers on geometry and mesh share.
#include "frame/set_geometry_internal.h"

#include "cmdinput/command_input.h"
#include "frame/prompts.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel::set_geometry {

// Gives the SET handlers one way to list a set's members, report a line at a severity and ask for
// a real. read_real repeats its question until the caller's predicate accepts the answer or the
// user interrupts.
std::vector<int> members(int ISET, int TYPE) { return set_members(ISET, TYPE); }

void say(std::string_view TEXT, int ISEV) {
    MSGPUT(TEXT);
    MSGUSE(ISEV);
}

bool read_real(float& VALUE, float RDEF, int IPROMPT, bool (*ACCEPT)(float),
               std::initializer_list<std::string_view> REFUSAL, int ISEV) {
    for (;;) {
        float value = RDEF;
        ASKREA(value, RDEF, IPROMPT);
        if (CMDABT() != 0) return false;
        if (ACCEPT(value)) {
            // Written only once accepted, so an interrupt leaves the caller's VALUE untouched.
            VALUE = value;
            return true;
        }
        for (const std::string_view line : REFUSAL) MSGPUT(line);
        MSGUSE(ISEV);
        NEWTRY(1);
    }
}

}  // namespace vantel::set_geometry
