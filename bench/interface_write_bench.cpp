// The interface writer at disk speed: WRIFEM writes the interface file of a
// plate of N x N type-24 shells on (N + 1)^2 nodes, one material and one
// thickness, made through the model database; then the same plate with a
// named set of all its elements and a pressure on every element. Each file
// formatted and unformatted, each against writing the same number of bytes
// sequentially with std::fwrite through a 64 KiB buffer, in the same run and
// the same directory, every file ending with fsync. Each write must take at
// most 2 times its plain write; the program prints times and bytes and ends
// with status 1 when one takes more.
//
// One write with its fsync is a fraction of a second, so a single slow flush
// of the disk would decide a ratio taken once. Each case is therefore run
// three times, the WRIFEM and its plain write taking turns, and the best time
// of each is compared (the output gives all three of each).
//
// Run: interface_write_bench [N] (default 980: 960,400 elements on 962,361
// nodes), from a Release configuration with -DVANTEL_BENCH=ON. The files go
// to $TMPDIR (or /tmp); the formatted one is about 0.5 GB.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_model.h"
#include "bench/plate_model.h"
#include "cmdinput/command_input.h"
#include "frame/settings.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "platform/units.h"
#include "support/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kFemUnit = 41;

void require(bool ok, const char* what) { bench::require(ok, "interface_write_bench", what); }

void no_reset() {}

void make_plate(int side) { bench::make_plate(side, require); }

// A set named ALL of every element of the current selection, and a uniform
// pressure on each of them in load case 1.
void add_set_and_pressures() {
    int count = 0, status = 0;
    NUMELM(count);
    std::vector<int> elements;
    elements.reserve(static_cast<std::size_t>(count));
    for (int element = NONE(), k = 0; k < count; ++k) {
        if (k == 0) GFSELM(element);
        else GNXELM(element, element);
        elements.push_back(element);
    }
    int set = NONE();
    NEWSET(set);
    PSETW3(set, 0);
    ADTSET(set, 1, 0, 20, status);
    add_members(set, 1, 0, 20, elements, status);
    require(status == 0, "set");
    DMPNAM(set, "ALL", 3, status);
    require(status == 0, "set name");
    const std::array<int, 1> pressure_key{1};
    const std::array<int, 6> pressure_ints{0, 1, 4, 0, 0, 3};
    const std::array<float, 4> pressure{-10, -10, -10, -10};
    for (const int element : elements) {
        int record = NONE();
        NEWLOD(1, 4, element, 2, pressure_key, 6, 4, record, status);
        require(status == 0, "pressure");
        PLODAR(record, 6, pressure_ints, 4, pressure);
    }
}

struct Timing {
    double seconds;
    std::uintmax_t bytes;
};

// WRIFEM of the current selection into FILE, synced.
Timing write_interface(const fs::path& file, bool formatted) {
    const double seconds = bench::timed_wrifem(kFemUnit, file, formatted, require);
    return {seconds, fs::file_size(file)};
}

// BYTES written sequentially with std::fwrite through a 64 KiB buffer, synced.
double write_plain(const fs::path& file, std::uintmax_t bytes) {
    std::vector<char> buffer(64 * 1024);
    const std::vector<char> line(73, 'x');
    const auto start = Clock::now();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    require(out != nullptr, "plain open");
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    for (std::uintmax_t done = 0; done < bytes; done += line.size())
        std::fwrite(line.data(), 1, static_cast<std::size_t>(std::min<std::uintmax_t>(line.size(), bytes - done)), out);
    std::fflush(out);
    require(fsync(fileno(out)) == 0, "plain fsync");
    std::fclose(out);
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 980;
    if (side < 2) return 2;
    const fs::path dir = fs::temp_directory_path() / "vantel_interface_write_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SETDEF();
    bench::new_model(dir, "PLATE", 0, no_reset);
    MSGLVL("OFF", 0);
    auto start = Clock::now();
    make_plate(side);
    std::printf("plate %d x %d: %d elements on %d nodes made in %.1f s\n", side, side, side * side,
                (side + 1) * (side + 1), seconds_since(start));

    bool ok = true;
    constexpr int kRounds = 3;
    const auto write_both = [&](const char* what) {
        for (const bool formatted : {true, false}) {
            const fs::path fem = dir / (formatted ? "T1.FEM" : "T1.UNF");
            std::array<double, kRounds> wrifem{}, plain{};
            std::uintmax_t bytes = 0;
            for (int round = 0; round < kRounds; ++round) {
                const Timing written = write_interface(fem, formatted);
                fs::remove(fem);
                require(round == 0 || written.bytes == bytes, "same bytes in every round");
                bytes = written.bytes;
                wrifem[round] = written.seconds;
                plain[round] = write_plain(dir / "plain", bytes);
                fs::remove(dir / "plain");
            }
            const double best_wrifem = *std::min_element(wrifem.begin(), wrifem.end());
            const double best_plain = *std::min_element(plain.begin(), plain.end());
            const double ratio = best_wrifem / best_plain;
            std::printf("%s, %-11s %ju bytes; WRIFEM %.2f %.2f %.2f s, fwrite of as many bytes %.2f %.2f %.2f s;"
                        " best %.2f s against %.2f s, ratio %.2f (at most 2)\n",
                        what, formatted ? "formatted" : "unformatted", bytes, wrifem[0], wrifem[1], wrifem[2], plain[0],
                        plain[1], plain[2], best_wrifem, best_plain, ratio);
            ok = ok && ratio <= 2.0;
        }
    };
    write_both("plate");
    start = Clock::now();
    add_set_and_pressures();
    std::printf("a set of all elements and a pressure on each made in %.1f s\n", seconds_since(start));
    write_both("plate with set and pressures");
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
