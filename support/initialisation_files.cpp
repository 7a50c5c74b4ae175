/*
 * Answers each request for the home directory with no value.
 */
#include "support/initialisation_files.h"

namespace vantel {

OwnedText GetHomeDir() { return std::nullopt; }

}  // namespace vantel
