// Fuzz target of the command-line reader: arbitrary bytes as the user's part
// of the argument string, after the entry point's defaults, as the window
// start-up hands it over; then every way of reading an argument back. The
// first byte chooses a name to ask for; its bit 7 puts ARGINFO=ALL first so
// that the echo paths run too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"
#include "support/arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantel;
    if (size == 0) return 0;
    static constexpr std::string_view asked[] = {
        "STATUS", "NAME", "N", "WINDOW-SIZE", "EYEDIR-X", "ARG1", "INPUT", "D-C", "HEADER", "NO"};
    const std::string_view name = asked[(data[0] & 0x7f) % std::size(asked)];
    const std::string user(reinterpret_cast<const char*>(data + 1), size - 1);

    ResetArgs();
    capture_console(true);
    const std::string prefix = (data[0] & 0x80) ? "/ARGINFO=ALL " : "";
    const std::vector<std::string> argv = {"VANTEL",
                                           prefix + "/INTERFACE=PICK /STATUS=OLD /NAME=" + user};
    ParseCmdLine(std::nullopt, argv);
    ParseArgString(user);

    int istat = 0;
    GetArgText(name, istat);
    GetArgInt(name, istat);
    GetArgFloat(name, istat);
    std::string field(8, ' ');
    ARGTXT(name, field, istat);
    std::string line(40, ' ');
    ARGCLI(line);
    ArgGiven(name);
    ListArgs();

    reset_window_system();
    capture_console(false);
    ResetArgs();
    return 0;
}
