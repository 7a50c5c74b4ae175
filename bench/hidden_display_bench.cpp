// What hidden lines cost DISPLAY MESH: a 10 m plate of N x N four-node
// shells (default 200 x 200) meshed once, then opened in runs of its own that
// draw it as wire (DISPLAY MESH), with hidden lines (SET GRAPHICS HIDDEN ON,
// DISPLAY MESH), and not at all (the run's start, open and close). A drawing's
// time is that of its run less the run without a drawing, each the best of
// several rounds taken in turn. The goal: the hidden-line drawing takes at
// most 3 times the wire drawing, in the same run; the program prints the
// figures and ends with status 1 when it takes more.
//
// Each run is a child of this program (--run) that runs the program's entry
// in a fresh directory with a copy of the meshed model (bench/child_runs.h).
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
// hidden_display_bench [n] [rounds] (default 200 and 3).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_runs.h"
#include "bench/plate_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 3.0;

std::string self;
fs::path scratch;

// Runs COMMANDS (then EXIT) in the fresh directory NAME on a new model PLATE,
// or on a copy of the model in FROM; the run's processor seconds.
double timed_run(const std::string& name, const std::string& commands, const fs::path& from = {}) {
    const fs::path dir = scratch / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!from.empty())
        for (const char* file : {"PLATE.MOD", "PLATE.JNL"}) fs::copy_file(from / file, dir / file);
    std::ofstream(dir / "job.jnl") << commands << "EXIT\n";
    const std::string arguments = std::string("-L ") + (from.empty() ? "/STATUS=NEW" : "/STATUS=OLD") +
                                  " /NAME=PLATE /COMMAND-FILE=job.jnl /FORCED-EXIT";
    const vantel::bench::Timing t = vantel::bench::time_child({self, "--run", dir.string(), arguments}, dir);
    if (t.elapsed < 0.0) {
        std::fprintf(stderr, "%s: the run failed (its files are under %s)\n", name.c_str(), dir.c_str());
        std::exit(2);
    }
    return t.cpu;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--run") return vantel::bench::run_program(argv[2], argv[3]);
    const int n = argc > 1 ? std::atoi(argv[1]) : 200;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    self = fs::canonical("/proc/self/exe").string();
    scratch = fs::temp_directory_path() /
              ("hidden_display_bench." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(scratch);

    std::string plate = vantel::bench::plate_commands(n, false);
    timed_run("mesh", plate + "MESH ALL\n");
    const fs::path model = scratch / "mesh";

    std::vector<double> none, wire, hidden;
    for (int r = 0; r < rounds; ++r) {
        none.push_back(timed_run("none", "", model));
        wire.push_back(timed_run("wire", "DISPLAY MESH\n", model));
        hidden.push_back(timed_run("hidden", "SET GRAPHICS HIDDEN ON END END\nDISPLAY MESH\n", model));
    }
    const double base = *std::min_element(none.begin(), none.end());
    const double w = *std::min_element(wire.begin(), wire.end()) - base;
    const double h = *std::min_element(hidden.begin(), hidden.end()) - base;
    const double ratio = w > 0.0 ? h / w : 0.0;
    std::printf("plate %d x %d: open and close %.3f s, wire drawing %.3f s, hidden-line drawing %.3f s\n", n, n,
                base, w, h);
    std::printf("hidden / wire = %.2f (goal at most %.1f): %s\n", ratio, kGoal, ratio <= kGoal ? "met" : "NOT MET");
    fs::remove_all(scratch);
    return ratio <= kGoal ? 0 : 1;
}
