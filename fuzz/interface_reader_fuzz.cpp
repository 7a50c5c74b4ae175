// Fuzz target of the interface reader: arbitrary bytes as an interface file,
// read by REAIFL into the empty superelement 1 of a new scratch model file,
// through every pass and record handler. Bit 0 of the first byte set means
// the file is unformatted; the rest of the input is the file. A read that
// rejects records, stops or aborts is a sound answer; a sanitizer report, a
// crash, a hang or a system-error stop is not.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/settings.h"
#include "fuzz/model_file_harness.h"
#include "interface/reader/interface_reader.h"
#include "modeldb/nodes.h"
#include "modeldb/superelement_tree.h"
#include "platform/units.h"

namespace {

using namespace vantel;
using namespace vantel::fuzzing;

constexpr int kFileUnit = 31;

std::filesystem::path directory() {
    static const ScratchDirectory d("vantel-fuzz-reader-");
    return d.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool formatted = (data[0] & 1) == 0;
    const std::filesystem::path file = directory() / "FUZZ.FEM";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    std::filesystem::remove(directory() / "FUZZ.MOD");
    static const bool settings = [] {
        SETDEF();
        return true;
    }();
    (void)settings;
    start_model_run();
    MSGLVL("OFF", 2);
    int status = open_fuzz_model(directory(), "NEW", 1);
    if (status != 0) return 0;
    int instance = 0;
    NEWAUX(1, status);
    NEWSEL(1, 0, status);
    NEWASU(0, 1, instance, status);
    CURSEL(1, 0, status);
    NODDST(0);

    UnitSpec spec;
    spec.file = file.string();
    spec.status = UnitStatus::Old;
    spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
    if (open_unit(kFileUnit, spec) == 0) {
        int ok = 0, abort = 0;
        REAIFL(1, 0.001F, kFileUnit, formatted ? 1 : 0, ok, abort);
        close_unit(kFileUnit);
    }
    CLSUNT(kModelUnit, status);
    return 0;
}
