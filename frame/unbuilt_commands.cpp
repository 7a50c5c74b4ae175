// The answer of a command whose routine is not built yet.
#include "frame/unbuilt_commands.h"

#include "cmdinput/command_input.h"
#include "frame/numbered_messages.h"
#include "support/messages.h"

namespace vantel {

void command_not_implemented() {
    MESMSG(-2);
    MSGUSE(-1);
    ABTCMD();
}

}  // namespace vantel
