/*
 * Finds how much memory a program is granted and starts a separate status program for it. A size
 * comes from trying configuration keys from the most specific to the most general, each giving a
 * number for this computer and a plain one, until a result is not zero. A missing, unreadable or
 * zero value therefore counts the same. The status start builds its argument from the running
 * program's version data and reports failure both in its status and as a message.
 */
#include "support/installation.h"

#include <array>
#include <string>
#include <vector>

#include "support/configuration.h"
#include "support/messages.h"
#include "support/nul_texts.h"
#include "support/registry.h"
#include "support/run_log.h"
#include "support/system_info.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kMaxSizeValues = 30;
constexpr std::size_t kSizeValueLength = 50;
constexpr std::size_t kSizeKeyLength = 50;

// The two numbers one memory-size key gives: the value for this computer
// ("<computer>=<n>", the last such value) and the plain first value.
struct SizeNumbers {
    int for_computer = 0;
    int plain = 0;
};

// Text that does not read as a number gives 0, which counts as no value.
int plain_number(std::string_view text) {
    int status = 0;
    const int value = txtoint(text, status);
    return status == 0 ? value : 0;
}

SizeNumbers size_numbers(std::string_view key, std::string_view computer) {
    SizeNumbers numbers;
    std::vector<std::string> values(kMaxSizeValues, std::string(kSizeValueLength, ' '));
    int nval = 0;
    CFGVAL("GET", padded(key, kSizeKeyLength), values, kMaxSizeValues, nval);
    if (nval == 0) return numbers;
    numbers.plain = plain_number(values[0]);
    if (computer.empty()) return numbers;
    // The equals sign is part of the comparison, so computer AB does not pick up a value meant for
    // ABC.
    const std::string head = std::string(computer) + "=";
    for (int i = 0; i < nval; ++i)
        if (values[i].starts_with(head)) numbers.for_computer = plain_number(std::string_view(values[i]).substr(head.size()));
    return numbers;
}

}  // namespace

// --- Memory sizes -----------------------------------------------------------------------------

void GETMSZ(std::string_view KEY, int& ISIZE) {
    std::string program(20, ' ');
    NAMPRG("GET", program);
    std::string computer(80, ' ');
    CMPNAM(computer);
    const std::string prefix = "MSIZE-" + std::string(trimmed(program));
    const std::string_view computer_name = trimmed(computer);

    std::vector<std::string> keys;
    if (!trimmed(KEY).empty()) keys.push_back(prefix + "-" + std::string(trimmed(KEY)));
    keys.push_back(prefix);
    keys.push_back("MSIZE");

    ISIZE = 0;
    for (const std::string& key : keys) {
        const SizeNumbers numbers = size_numbers(std::string_view(key).substr(0, kSizeKeyLength), computer_name);
        ISIZE = numbers.for_computer != 0 ? numbers.for_computer : numbers.plain;
        if (ISIZE != 0) return;
    }
}

// --- Status list ----------------------------------------------------------------------------------

void STALST(int& ISTAT) {
    // The running program's own identification names it and its version.
    std::string argument;
    const OwnedText program = VERGET("VERSION_0", "PROGRAM");
    if (program && !trimmed(*program).empty() && txequalnc(trimmed(*program), "ORBIK MANAGER") == 0) {
        argument = "/program=" + std::string(trimmed(*program));
        std::string version = VERGET("VERSION_0", "VERSION").value_or("");
        // Only the part before the first blank counts, and a leading V is dropped: "V2.5 X" gives
        // /version=2.5. A version that then begins with D or M is left out.
        version = version.substr(0, version.find(' '));
        if (!version.empty() && version[0] == 'V') version.erase(0, 1);
        if (!version.empty() && version[0] != 'D' && version[0] != 'M') argument += "/version=" + version;
    }

    // Only the installation's own program directory is searched.
    OwnedText path = PrgPath(0, "STATUS_MOTIF");
    if (!path) path = PrgPath(0, "status");
    // A negative result means the start failed, which ends in the same message and status as a
    // program that was not found.
    if (path && StartProgram("Status List", *path, argument, 87, 1) >= 0) {
        ISTAT = 0;
        return;
    }
    ISTAT = 1;
    MSGPUT("The status-list program is not available.");
    MSGUSE(1);
}

}  // namespace vantel
