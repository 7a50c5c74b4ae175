// System identification: the installation, the processor and operating
// system it runs on and the host number, gathered once per run and kept, for
// the banner page, the identification lines and the support text.
//
// The installation text is the first INSTALLATION value of the configuration
// followed by the computer name while both fit in 50 characters; the
// letter-case flag is the configuration's LETTER-CASE rule. The configuration
// must have been read before the first call.
#pragma once

#include <string>

namespace vantel {

// --- System identification -------------------------------------------------
// INSTAL, PROCES and OPSYS (cut or padded from their 50-character values), the
// host number IHOST and the letter-case flag ICASE (1: upper case).
void SYSIDT(std::string& INSTAL, std::string& PROCES, std::string& OPSYS, int& IHOST, int& ICASE);

// --- Start state -------------------------------------------------------------
// Forgets the gathered identification; the next SYSIDT gathers it again.
void reset_system_identification();

}  // namespace vantel
