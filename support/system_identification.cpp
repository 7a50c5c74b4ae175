#include "support/system_identification.h"

#include <span>

#include "support/configuration.h"
#include "support/system_info.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr std::size_t kIdentLength = 50;

// Gathered on the first call; `gathered` false until then.
struct SystemIdentification {
    bool gathered = false;
    std::string installation = std::string(kIdentLength, ' ');
    std::string processor = std::string(kIdentLength, ' ');
    std::string system = std::string(kIdentLength, ' ');
    int host = -9999;
    int letter_case = 0;
};
SystemIdentification ident;

void gather() {
    int nval = 0;
    CFGVAL("GET", "INSTALLATION", std::span<std::string>(&ident.installation, 1), 1, nval);
    // A configuration without an installation text leaves its mark, a comma.
    if (nval == 0) set_text(ident.installation, "");
    std::string computer(80, ' ');
    CMPNAM(computer);
    // The computer name follows the installation text after one blank while
    // that text leaves room for it.
    const std::string_view installation = trimmed(ident.installation);
    if (installation.size() <= 48)
        set_text(ident.installation, std::string(installation) + " " + std::string(trimmed(computer)));
    CPUTXT(ident.processor);
    OSTEXT(ident.system);
    HOSTNO(ident.host);
    ident.letter_case = LETCAS();
    ident.gathered = true;
}

}  // namespace

void SYSIDT(std::string& INSTAL, std::string& PROCES, std::string& OPSYS, int& IHOST, int& ICASE) {
    if (!ident.gathered) gather();
    set_text(INSTAL, ident.installation);
    set_text(PROCES, ident.processor);
    set_text(OPSYS, ident.system);
    IHOST = ident.host;
    ICASE = ident.letter_case;
}

void reset_system_identification() { ident = SystemIdentification{}; }

}  // namespace vantel
