// READ INPUT-INTERFACE-FILE, as far as the READ command reaches it before the
// interface-file reader is built: it answers that the command is not built yet.
#pragma once

namespace vantel {

// Reads an interface file into the model; IERR the database status of the last database call.
void REAFEM(int IERR);

}  // namespace vantel
