// Support request texts, gathered from the configuration and the system
// texts, which keep what they found for the run.
#include "support/support_request.h"

#include <algorithm>
#include <span>
#include <thread>

#include "support/configuration.h"
#include "support/system_info.h"
#include "support/text.h"

namespace vantel {

namespace {

// Room for a configuration value and a system text before they are cut.
constexpr std::size_t kValueLength = 80;

}  // namespace

void SYSINF(std::string& INSTAL, std::string& OPSYS, std::string& COMPUTER, std::string& CPUID, int& NPROC) {
    std::string value(kValueLength, ' ');
    int nval = 0;
    CFGVAL("GET", "INSTALLATION", std::span<std::string>(&value, 1), 1, nval);
    set_text(INSTAL, nval > 0 && trimmed(value) != "," ? trimmed(value) : "");
    std::string text(kValueLength, ' ');
    OSTEXT(text);
    set_text(OPSYS, trimmed(text));
    CMPNAM(text);
    set_text(COMPUTER, trimmed(text));
    CPUTXT(text);
    set_text(CPUID, trimmed(text));
    NPROC = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace vantel
