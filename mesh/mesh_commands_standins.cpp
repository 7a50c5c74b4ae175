// Stand-ins: each answers that its command is not built yet.
#include "mesh/mesh_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void CHKTOP() { command_not_implemented(); }
void CHKESH() { command_not_implemented(); }
void CHKNRN() { command_not_implemented(); }
void CHKCPT() { command_not_implemented(); }
void CHKCND() { command_not_implemented(); }

void DELGEO() { command_not_implemented(); }

}  // namespace vantel
