// The one-line form of an internal-fault stop, for routines that stop the run
// when their data contradict what they were given.
#pragma once

#include <string_view>

namespace vantel {

// Puts TEXT in the message buffer and makes the system-error stop naming
// ROUTINE. Does not return.
[[noreturn]] void stop_with_message(std::string_view TEXT, std::string_view ROUTINE);

}  // namespace vantel
