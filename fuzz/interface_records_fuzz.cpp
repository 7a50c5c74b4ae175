// Fuzz target of the interface-file reader: arbitrary bytes as an interface
// file, formatted or unformatted, read record by record with REAREC as the
// interface-file commands read it, and every record written back with WRIREC.
//
// The first three bytes choose the form (bit 0 of byte 0: unformatted), MAXVAL
// (byte 1, low six bits, plus 1; bit 7 gives the value array room for 4096
// values instead of MAXVAL + 3) and MAXLIN (byte 2 mod 8); the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/units.h"
#include "support/file_units.h"
#include "support/interface_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantel;
    if (size < 3) return 0;
    const int iform = (data[0] & 1) ? 0 : 1;
    const int maxval = 1 + (data[1] & 0x3f);
    const std::size_t capacity = (data[1] & 0x80) ? 4096 : static_cast<std::size_t>(maxval) + 3;
    const int maxlin = data[2] % 8;

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantel-fuzz-records-" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 3), static_cast<std::streamsize>(size - 3));
    }

    constexpr int kInput = 71, kOutput = 72;
    int istat = 0;
    OPNFIL(kInput, "", file.string(), "", "READ", iform ? "FORMATTED" : "UNFORMATTED", istat);
    if (istat == 0) {
        OPNFIL(kOutput, "", "", "", "SCRATCH", iform ? "FORMATTED" : "UNFORMATTED", istat);
        reset_interface_records();
        std::string name(8, ' ');
        std::vector<float> values(capacity);
        std::vector<std::string> text(8, std::string(72, ' '));
        int nval = 0, iend = 0, imore = 0, nrec = 0, wrec = 0;
        // Every call reads at least one line or meets the end, so the file
        // ends the loop; the bound only guards against a reader that would not.
        for (int call = 0; call < 100000; ++call) {
            REAREC(kInput, iform, name, values, maxval, nval, text, maxlin, iend, imore, nrec, istat);
            if (istat != 0) break;
            int wstat = 0;
            if (nval > 0 && name != std::string(8, ' '))
                WRIREC(kOutput, iform, name, values, nval, std::vector<std::string>(text.begin(), text.begin() + maxlin),
                       wrec, wstat);
            if (iend != 0) break;
        }
        CLSUNI(kOutput, istat);
        CLSUNI(kInput, istat);
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
