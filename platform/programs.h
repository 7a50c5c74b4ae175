// Starting command scripts of the Windows command interpreter.
//
// Programs themselves are started with an argument vector (platform/system.h).
// A batch file holds commands for the Windows command interpreter; this
// platform has none, so such a file can be written but not started here.
#pragma once

#include <string_view>

namespace vantel {

// Starts the batch file PATH without waiting; false when it cannot be started
// (always, on a platform without the Windows command interpreter).
bool start_batch_file(std::string_view path);

}  // namespace vantel
