// Fuzz target of the configuration reader: arbitrary bytes as the one
// configuration file that an initialisation file names, read as a run reads
// it, then looked up by every verb. Include lines may name the file itself or
// others in its directory, so include chains and loops run too; the dump file
// lands in the same private directory.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/configuration.h"
#include "support/file_units.h"
#include "support/installation.h"
#include "support/run_log.h"
#include "support/text_buffers.h"

namespace {

// A private directory that stands for the Windows directory and the current
// directory, with the initialisation file that names the configuration file.
const std::string& workspace() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string& dir = *new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantel-config-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) abort();
        std::ofstream(pattern + "/TERVALIS.INI") << "[GENERAL]\nTERVALIS_PSW=" << pattern << "/k80cnfg\n";
        vantel::set_windows_directory(pattern);
        vantel::change_directory(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(workspace(), ec);
        });
        return pattern;
    }());
    return dir;
}

void look_up(std::string_view verb, std::string_view key, int maxval, std::size_t width) {
    std::vector<std::string> values(static_cast<std::size_t>(maxval), std::string(width, ' '));
    int nval = 0;
    vantel::CFGVAL(verb, key, values, maxval, nval);
    if (nval < 0 || nval > maxval) abort();
    for (const std::string& value : values)
        if (value.size() != width) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantel;
    const std::string& dir = workspace();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir + "/k80cnfg", std::ios::binary | std::ios::trunc) << bytes;

    reset_units();
    reset_file_units();
    reset_configuration();
    reset_text_buffers();
    reset_run_log();
    std::string program = "VANTEL";
    NAMPRG("PUT", program);

    int status = 0;
    REDCFG(99, "VANTEL", status);
    if (status != 0) abort();  // the file is always there to be read

    // Keys from the input itself reach every prefix rule, long ones too.
    const std::string first_line(bytes.substr(0, bytes.find('\n')));
    const std::string_view first_key = std::string_view(first_line).substr(first_line.size() > 2 ? 2 : 0);
    for (std::string_view verb : {"GET", "GET-TAIL", "IDENTS"}) {
        for (std::string_view key : {std::string_view("INSTALLATION"), std::string_view("MSIZE"),
                                     std::string_view(""), first_key, first_key.substr(0, first_key.find(' '))}) {
            look_up(verb, key, 3, 8);
            look_up(verb, key, 40, 132);
        }
    }
    std::string word(16, ' ');
    for (int n = 0; n < 4; ++n) CFGWRD("GET", first_line, n, word);
    LETCAS();
    int memory = 0;
    GETMSZ("BUFFER", memory);

    reset_units();
    return 0;
}
