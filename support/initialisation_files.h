// Initialisation files: the family's home directory and the configuration
// file are named in the initialisation files "tervalis.ini" and "orbik.ini".
//
// Until the initialisation files are read the home directory is unknown.
#pragma once

#include "support/owned_texts.h"

namespace vantel {

// --- Home directory -------------------------------------------------------------
// The family's home directory as an owned copy; missing when unknown.
OwnedText GetHomeDir();

}  // namespace vantel
