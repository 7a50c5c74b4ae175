// Shared between the two halves of the memory library (blocks and B-trees);
// nothing outside support/memory_*.cpp includes this header.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantel {

// Host address of word IPOS+1 of the live block at IPOS; its words follow contiguously.
std::int32_t* memory_block_start(int IPOS);
// Length of the live block that starts at IPOS; 0 when no block starts there.
int memory_block_length(int IPOS);
// Reports a call that breaks the library's contract (ROUTINE, the offending
// position or count) and ends the run with the system-error stop.
[[noreturn]] void memory_misuse(std::string_view ROUTINE, std::string_view TEXT, int VALUE);
// Forgets the B-trees' shared search path.
void memory_reset_btrees();

}  // namespace vantel
