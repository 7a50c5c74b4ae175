// The interface reader against the writer: the plate of the write benchmark
// (N x N type-24 shells on (N + 1)^2 nodes, one material, one thickness) is
// written by WRIFEM, superelement 1 is emptied and REAIFL reads the file back
// into it; formatted, then unformatted (written from the plate as read). Each
// read must take at most 4 times the write of its file in the same run; the
// program prints times and bytes and ends with status 1 when one takes more.
//
// Run: interface_read_bench [N [FORM]] (default 980: 960,400 elements on
// 962,361 nodes), from a Release configuration with -DVANTEL_BENCH=ON. FORM
// "formatted" or "unformatted" runs that form alone, for a profile of its
// read (its write then is of the plate as meshed, so its ratio is not the
// one of a run of both). The files go to $TMPDIR (or /tmp); the formatted
// one is about 0.5 GB.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "bench/plate_model.h"
#include "frame/settings.h"
#include "interface/reader/interface_reader.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "platform/units.h"
#include "support/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kFemUnit = 41;

void require(bool ok, const char* what) { bench::require(ok, "interface_read_bench", what); }

void no_reset() {}

double write_interface(const fs::path& file, bool formatted) {
    return bench::timed_wrifem(kFemUnit, file, formatted, require);
}

// Superelement 1 emptied, then FILE read into it.
double read_interface(const fs::path& file, bool formatted) {
    int status = 0;
    DELSEL(1, 0, status);
    NEWSEL(1, 0, status);
    CURSEL(1, 0, status);
    require(status == 0, "empty superelement 1");
    NODDST(0);
    UnitSpec spec;
    spec.file = file.string();
    spec.status = UnitStatus::Old;
    spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
    const auto start = Clock::now();
    require(open_unit(kFemUnit, spec) == 0, "open for reading");
    int ok = 0, abort = 0;
    REAIFL(1, 0.001f, kFemUnit, formatted ? 1 : 0, ok, abort);
    require(close_unit(kFemUnit) == 0, "close");
    const double seconds = seconds_since(start);
    require(abort == 0, "read");
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 980;
    if (side < 2) return 2;
    const std::string form = argc > 2 ? argv[2] : "";
    if (!form.empty() && form != "formatted" && form != "unformatted") return 2;
    const fs::path dir = fs::temp_directory_path() / "vantel_interface_read_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SETDEF();
    bench::new_model(dir, "PLATE", 0, no_reset);
    MSGLVL("OFF", 0);
    auto start = Clock::now();
    bench::make_plate(side, require);
    std::printf("plate %d x %d: %d elements on %d nodes made in %.1f s\n", side, side, side * side,
                (side + 1) * (side + 1), seconds_since(start));

    bool ok = true;
    for (const bool formatted : {true, false}) {
        if (!form.empty() && formatted != (form == "formatted")) continue;
        const fs::path fem = dir / (formatted ? "T1.FEM" : "T1.UNF");
        const double written = write_interface(fem, formatted);
        const auto bytes = fs::file_size(fem);
        const double read = read_interface(fem, formatted);
        fs::remove(fem);
        int nodes = 0, idents = 0, elements = 0;
        NUMNOD(nodes, idents);
        NUMELM(elements);
        require(nodes == (side + 1) * (side + 1) && elements == side * side, "the plate read back whole");
        const double ratio = read / written;
        std::printf("%-11s %ju bytes: WRIFEM %.2f s, REAIFL %.2f s; ratio %.2f (at most 4)\n",
                    formatted ? "formatted" : "unformatted", bytes, written, read, ratio);
        ok = ok && ratio <= 4.0;
    }
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
