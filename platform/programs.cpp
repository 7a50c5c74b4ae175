/*
 * Reports failure for every path, without examining it or starting anything.
 */
#include "platform/programs.h"

namespace vantel {

bool start_batch_file(std::string_view) { return false; }

}  // namespace vantel
