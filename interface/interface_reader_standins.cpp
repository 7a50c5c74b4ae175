/*
 * Defines REAFEM as a lone call to command_not_implemented, leaving the model untouched here.
 */
#include "interface/interface_reader_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

// IERR is taken by value, so no status returns through it.
void REAFEM(int /*IERR*/) { command_not_implemented(); }

}  // namespace vantel
