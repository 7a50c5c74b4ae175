// What a support request must state about the machine: the installation, the
// operating system, the computer and its processor, in the short texts the
// HELP SUPPORT topic shows.
#pragma once

#include <string>

namespace vantel {

// --- Support request texts ---------------------------------------------------------
// INSTAL the configuration's INSTALLATION value, OPSYS the operating system,
// COMPUTER the computer name, CPUID the processor type (each cut or
// blank-padded to its caller's size, 25 characters from the help topic);
// NPROC the number of processors (at least 1).
void SYSINF(std::string& INSTAL, std::string& OPSYS, std::string& COMPUTER, std::string& CPUID, int& NPROC);

}  // namespace vantel
