// READ DXF of a drawing of LINEs between distinct points, at two sizes (20,000
// and 200,000 LINEs, so 40,000 and 400,000 points): the time per entity at the
// large size should be at most 2 times that at the small one (the import
// grows linearly), and at each size the import, with JOURNALLING-MODE ON,
// should take at most 2 times the replay of the journal it wrote into a new
// model (the import costs no more than typing its DEFINE commands would).
//
// Each run is a child process (this program again, with --run) on a new
// model in a fresh directory, its standard output going to a file as a batch
// job's would; a run of an empty command file gives the start-up and close
// cost, which is taken off the others. Processor times are compared (steadier
// on a shared machine); elapsed times are shown beside them. Build with
// -DVANTEL_BENCH=ON in a Release configuration and run:
// dxf_import_bench [small] [large] [rounds].
//
// Where the time goes at 200,000 LINEs: mostly the model database, as for
// the DEFINE commands of the replay: the names of the new points and lines
// (automatic and external names in the name trees) and, once the model
// outgrows the buffer pool (BUFFER of the configuration), the paging of the
// model file. These grow a little faster than the entity count; the import's
// own work (reading, converting, journalling) grows linearly.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/child_runs.h"

namespace {

namespace fs = std::filesystem;
using vantel::bench::median;
using vantel::bench::Timing;

constexpr int kDefaultSmall = 20000;
constexpr int kDefaultLarge = 200000;
constexpr int kDefaultRounds = 3;

// A drawing of COUNT LINEs, each between two points of its own: the starts on
// a grid of spacing 10, each end (3, 4) from its start.
void write_drawing(const fs::path& file, int count) {
    std::ofstream out(file);
    out << "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        const int x = (i % 1000) * 10, y = (i / 1000) * 10;
        out << "  0\nLINE\n  8\n0\n 10\n" << x << "\n 20\n" << y << "\n 30\n0\n 11\n" << x + 3 << "\n 21\n" << y + 4
            << "\n 31\n0\n";
    }
    out << "  0\nENDSEC\n  0\nEOF\n";
}

// Runs the command file SOURCE (copied as commands.JNL) on a new model in a
// fresh directory BASE/NAME, with the files FILES of BASE beside it.
Timing timed_run(const std::string& self, const fs::path& base, const std::string& name, const fs::path& source,
                 const std::vector<std::string>& files = {}) {
    const fs::path directory = base / name;
    fs::remove_all(directory);
    fs::create_directories(directory);
    fs::copy_file(source, directory / "commands.JNL");
    for (const auto& f : files) fs::copy_file(base / f, directory / f);
    const std::vector<std::string> argv{self, "--run", directory.string()};
    return vantel::bench::time_child(argv, directory);
}

struct Size {
    int lines = 0;
    double import_cpu = 0, import_elapsed = 0, replay_cpu = 0, replay_elapsed = 0;
};

bool measure(const std::string& self, const fs::path& base, int lines, int rounds, const Timing& empty, Size& size) {
    size.lines = lines;
    write_drawing(base / "lines.dxf", lines);
    std::ofstream(base / "import.JNL") << "READ JOURNALLING-MODE ON DXF ./ LINES\n";
    std::vector<double> import_cpu, import_elapsed, replay_cpu, replay_elapsed;
    for (int round = 0; round < rounds; ++round) {
        const Timing import = timed_run(self, base, "import", base / "import.JNL", {"lines.dxf"});
        if (import.elapsed < 0) return false;
        // The journal the import wrote, replayed into a new model.
        const Timing replay = timed_run(self, base, "replay", base / "import" / "BENCH.JNL");
        if (replay.elapsed < 0) return false;
        import_cpu.push_back(import.cpu - empty.cpu);
        import_elapsed.push_back(import.elapsed - empty.elapsed);
        replay_cpu.push_back(replay.cpu - empty.cpu);
        replay_elapsed.push_back(replay.elapsed - empty.elapsed);
        std::cout << lines << " LINEs, round " << round + 1 << ": import " << import.cpu << " s cpu (" << import.elapsed
                  << " s), replay " << replay.cpu << " s cpu (" << replay.elapsed << " s)" << std::endl;
    }
    size.import_cpu = median(import_cpu);
    size.import_elapsed = median(import_elapsed);
    size.replay_cpu = median(replay_cpu);
    size.replay_elapsed = median(replay_elapsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--run")
        return vantel::bench::run_program(argv[2], "-L /STATUS=NEW /NAME=BENCH /COMMAND-FILE=commands /FORCED-EXIT");

    const int small = argc > 1 ? std::max(1, std::stoi(argv[1])) : kDefaultSmall;
    const int large = argc > 2 ? std::max(1, std::stoi(argv[2])) : kDefaultLarge;
    const int rounds = argc > 3 ? std::max(1, std::stoi(argv[3])) : kDefaultRounds;
    const std::string self = fs::absolute(argv[0]).string();
    const fs::path base = fs::temp_directory_path() / "vantel-dxf-import-bench";
    fs::remove_all(base);
    fs::create_directories(base);

    std::ofstream(base / "empty.JNL") << "% nothing\n";
    std::vector<double> empty_cpu, empty_elapsed;
    for (int round = 0; round < rounds; ++round) {
        const Timing t = timed_run(self, base, "empty", base / "empty.JNL");
        if (t.elapsed < 0) {
            std::cerr << "the empty run failed\n";
            return 1;
        }
        empty_cpu.push_back(t.cpu);
        empty_elapsed.push_back(t.elapsed);
    }
    const Timing empty{median(empty_elapsed), median(empty_cpu)};

    Size s, l;
    if (!measure(self, base, small, rounds, empty, s) || !measure(self, base, large, rounds, empty, l)) {
        std::cerr << "a run failed (its output is under " << base << ")\n";
        return 1;
    }
    fs::remove_all(base);

    std::cout << "start-up and close of a run: " << empty.cpu << " s cpu (" << empty.elapsed
              << " s), taken off every figure; medians of " << rounds << " runs\n";
    bool met = true;
    for (const Size* z : {&s, &l}) {
        const double ratio = z->import_cpu / z->replay_cpu;
        met = met && ratio <= 2.0;
        std::cout << z->lines << " LINEs: import " << z->import_cpu << " s cpu (" << z->import_elapsed << " s), "
                  << 1e6 * z->import_cpu / z->lines << " us per entity; replay of its journal " << z->replay_cpu
                  << " s cpu (" << z->replay_elapsed << " s); import / replay " << ratio << " (goal <= 2)\n";
    }
    const double growth = (l.import_cpu / l.lines) / (s.import_cpu / s.lines);
    met = met && growth <= 2.0;
    std::cout << "time per entity at " << l.lines << " / at " << s.lines << ": " << growth << " (goal <= 2; elapsed "
              << (l.import_elapsed / l.lines) / (s.import_elapsed / s.lines) << ")\n";
    std::cout << (met ? "goals met\n" : "goals NOT met\n");
    return met ? 0 : 1;
}
