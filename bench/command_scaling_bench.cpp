// How the modelling commands grow with the model: each command is run at
// N = 2,500, 10,000, 40,000 and 160,000 items, and its processor time per
// item at the largest size may be at most 1.5 times that at the smallest.
//
// The family at size N: GENERATE SURFACE of a strip of N/4 cells (N/2 + 2
// points, 3N/4 + 1 lines, N/4 surfaces) in a new model. After it, in runs of
// their own: COPY of the N/4 surfaces with REPEAT 3, CUT of the N/4 surfaces
// by a plane across the strip, and DELETE GEOMETRY of all of it. Besides: N
// separate DEFINE POINT commands in a new model. A command's time is that of
// the run with it less that of the same run without it, so that it meets the
// model as a session that just made it would; every figure is per item of N.
//
// PRINT of all the points the DEFINEs made, to the print file, is timed on
// that model opened again: one print, then more; its time is what the more
// add divided by their number. The DEFINEs take some ten times as long as a
// print and their run varies by more than a print costs, so a print is not
// measured against them; the first print brings the model's pages into the
// pool, as the session that made them would hold them. Five more prints at
// 40,000 items and above, and as many more below as make as many points
// printed (80 at 2,500): a handful of prints of a small model add less time
// than the start of a run varies by.
//
// A last pair cuts a strip of 625 surfaces alone and beside 40,000 unrelated
// points: the second may take at most 1.2 times the first (a command costs by
// what it touches, not by the size of the model).
//
// A run's time is its best of several rounds, the runs with and without the
// command taking turns so that both meet the machine alike. A run's start,
// the opening of its model and its end cost some tens of milliseconds and
// vary from run to run by as much as a command at 2,500 items costs; such
// variation only ever adds time, so the best round is the run's own cost.
// Below 40,000 items the rounds are as many more as the sizes are smaller
// (16 times at 2,500), so that a small size's figure is as steady as a large
// one's; the largest size takes minutes a run and runs --largest-rounds
// times only.
//
// Each run is the release program itself, started as a child process in a
// fresh directory with its command file (this program again, with --run,
// sends the program's standard output to a file there and leaves the
// program's processor time in a file); the clock is fixed, so that the files
// of two builds can be compared byte for byte (--keep DIR keeps each run's
// model file, journal and output under DIR). The program prints the figures
// and the exponent of the growth between each pair of sizes, and ends with
// status 1 when a goal is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run:
// command_scaling_bench [--program PATH] [--sizes 2500,10000,40000,160000]
//   [--commands generate,define,copy,cut,print,delete,unrelated] [--rounds 3]
//   [--largest-rounds 1] [--keep DIR]
// The program defaults to the vantel of the same build. --rounds is the
// rounds at 40,000 items and above.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/child_runs.h"
#include "platform/clock.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;
using vantel::bench::Timing;

constexpr const char* kClock = "2026-01-01 00:00:00";
constexpr int kUnrelatedSurfaces = 625;
constexpr int kUnrelatedSide = 200;  // 200 x 200 = 40,000 unrelated points
constexpr int kPrints = 5;          // prints added at kSteadyItems points and above
constexpr int kSteadyItems = 40000;  // below this size, more rounds and prints

struct Options {
    std::string self;     // this program, run again for each child
    std::string program;  // the program timed
    std::vector<int> sizes{2500, 10000, 40000, 160000};
    std::vector<std::string> commands{"generate", "define", "copy", "cut", "print", "delete", "unrelated"};
    int rounds = 3;
    int largest_rounds = 1;
    fs::path keep;
};

// GENERATE SURFACE of a strip of CELLS cells along x, one unit square each,
// named from the pattern S (surfaces SU.., lines SI.. and SJ.., points SP..).
std::string strip(int cells) {
    return "GENERATE SURFACE S&IJ 1 " + std::to_string(cells + 1) +
           " 1 1 1 2 1 1 END CARTESIAN 0 0 0 1 0 0 END 0 1 0 END\n";
}

std::string define_points(int n) {
    std::ostringstream out;
    for (int k = 1; k <= n; ++k)
        out << "DEFINE POINT P" << k << ' ' << (k % 400) * 10 << ' ' << (k / 400) * 10 << " 0 END END\n";
    return out.str();
}

// The commands of COMMAND at size N (the measured part) and the commands
// that make its model first (SETUP; empty for a new model).
std::string commands_of(const std::string& command, int n, std::string& setup) {
    setup.clear();
    if (command == "generate") return strip(n / 4);
    if (command == "define") return define_points(n);
    if (command == "print") {
        setup = define_points(n);
        return {};
    }
    setup = strip(n / 4);
    if (command == "copy") return "COPY SU* * TRANSLATION-VECTOR REPEAT 3 0 0 10\n";
    if (command == "cut") return "CUT SU* PREDEFINED-PLANE XZ-PLANE 0.5\n";
    if (command == "delete") return "DELETE GEOMETRY * END\n";
    return {};
}

// PRINT of every point to the print file, COUNT times. On the screen the
// listing would stop at its first page's "CONTINUE or END" question.
std::string prints(int count) {
    std::string commands = "SET PRINT DESTINATION FILE END END\n";
    for (int k = 0; k < count; ++k) commands += "PRINT POINT * GEOMETRY END\nEND\nEND\n";
    return commands;
}

// Runs COMMANDS (then EXIT) once in a fresh directory BASE/NAME: on a new
// model, or on the model a run left in directory START; its processor
// seconds, negative when the run failed. The directory is left as the run
// ends it.
double timed_run(const Options& o, const fs::path& base, const std::string& name, const std::string& commands,
                 const fs::path& start = {}) {
    const fs::path directory = base / name;
    const std::vector<std::string> argv{o.self,
                                        "--run",
                                        directory.string(),
                                        o.program,
                                        "-L",
                                        start.empty() ? "/STATUS=NEW" : "/STATUS=OLD",
                                        "/NAME=BENCH",
                                        "/COMMAND-FILE=commands",
                                        "/FORCED-EXIT"};
    fs::remove_all(directory);
    fs::create_directories(directory);
    if (!start.empty())
        for (const char* file : {"BENCH.MOD", "BENCH.JNL"}) fs::copy_file(start / file, directory / file);
    std::ofstream(directory / "commands.JNL") << commands << "EXIT\n";
    const Timing t = vantel::bench::time_child(argv, directory);
    if (t.elapsed < 0) {
        std::cerr << name << ": the run failed (its files are under " << directory << ")\n";
        return -1.0;
    }
    return t.cpu;
}

// With --keep: copies the files the last run of NAME left there.
void keep_files(const Options& o, const fs::path& base, const std::string& name) {
    if (o.keep.empty()) return;
    fs::remove_all(o.keep / name);
    fs::create_directories(o.keep / name);
    for (const auto& file : fs::directory_iterator(base / name))
        if (file.path().filename() != vantel::bench::kCpuFile)
            fs::copy_file(file.path(), o.keep / name / file.path().filename());
}

// A run without the command and the same run with it.
struct Run {
    std::string name;
    std::string commands;
};

// Runs WITHOUT and WITH in turn, ROUNDS times each (on the model in START,
// when given): the best processor seconds of each, negative when a run
// failed.
std::pair<double, double> best_of(const Options& o, const fs::path& base, const Run& without, const Run& with,
                                  int rounds, const fs::path& start = {}) {
    double best[2] = {-1.0, -1.0};
    for (int round = 0; round < rounds; ++round) {
        int k = 0;
        for (const Run* run : {&without, &with}) {
            const double cpu = timed_run(o, base, run->name, run->commands, start);
            if (cpu < 0) return {-1.0, -1.0};
            if (best[k] < 0 || cpu < best[k]) best[k] = cpu;
            ++k;
        }
    }
    keep_files(o, base, without.name);
    keep_files(o, base, with.name);
    return {best[0], best[1]};
}

// The rounds of runs of N items: as many more below 40,000 items as N is
// smaller, so that the runs of every size treat about as many items.
int steady_rounds(const Options& o, int n) { return o.rounds * std::max(1, kSteadyItems / n); }

// The rounds at size N: the largest of several sizes runs --largest-rounds times.
int rounds_at(const Options& o, int n) {
    return n == o.sizes.back() && o.sizes.size() > 1 ? o.largest_rounds : steady_rounds(o, n);
}

// The prints a PRINT run adds to its first: as many as print about as many
// points as five prints of 40,000.
int prints_at(int n) { return kPrints * std::max(1, kSteadyItems / n); }

// The times of one command at every size: net processor seconds, negative
// when not measured.
struct Row {
    std::string command;
    std::vector<double> seconds;
};

bool wanted(const Options& o, const std::string& command) {
    return std::find(o.commands.begin(), o.commands.end(), command) != o.commands.end();
}

std::vector<int> parse_sizes(const std::string& text) {
    std::vector<int> sizes;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) sizes.push_back(std::max(4, std::stoi(item)));
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

std::vector<std::string> parse_words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) words.push_back(item);
    return words;
}

// In the child: runs ARGV (the program and its arguments) in DIRECTORY with
// standard output and error into run.out there, and leaves its processor time
// in the time file; the program's exit status.
int run_child(const std::string& directory, const std::vector<std::string>& argv) {
    fs::current_path(directory);
    if (std::freopen("run.out", "w", stdout) == nullptr) return 3;
    if (std::freopen("run.out", "a", stderr) == nullptr) return 3;
    const double before = vantel::children_processor_seconds();
    int result = 0;
    if (!vantel::start_process(argv, true, result)) return 3;
    std::ofstream(vantel::bench::kCpuFile) << vantel::children_processor_seconds() - before << '\n';
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--run") return run_child(argv[2], std::vector<std::string>(argv + 3, argv + argc));

    Options o;
    o.self = fs::absolute(argv[0]).string();
    o.program = (fs::absolute(argv[0]).parent_path().parent_path() / "vantel").string();
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string key = argv[k], value = argv[k + 1];
        if (key == "--program") o.program = fs::absolute(value).string();
        else if (key == "--sizes") o.sizes = parse_sizes(value);
        else if (key == "--commands") o.commands = parse_words(value);
        else if (key == "--rounds") o.rounds = std::max(1, std::stoi(value));
        else if (key == "--largest-rounds") o.largest_rounds = std::max(1, std::stoi(value));
        else if (key == "--keep") o.keep = fs::absolute(value);
        else {
            std::cerr << "unknown option " << key << "\n";
            return 2;
        }
    }
    if (argc % 2 == 0 || o.sizes.empty()) {
        std::cerr << "usage: command_scaling_bench [--program PATH] [--sizes N,...] [--commands C,...] [--rounds R]"
                     " [--largest-rounds R] [--keep DIR]\n";
        return 2;
    }
    // The same clock in every run: the files of two builds compare byte for byte.
    ::setenv(vantel::kFixedClockVariable, kClock, 1);
    // A directory of its own, so that two runs of the benchmark (two builds) can run side by side.
    const fs::path base = fs::temp_directory_path() /
                          ("vantel-command-scaling-bench-" + std::to_string(std::random_device{}()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::cout << "program " << o.program << std::endl;

    const std::vector<std::string> order{"generate", "define", "copy", "cut", "print", "delete"};
    std::map<std::string, Row> rows;
    for (const auto& command : order) rows[command] = Row{command, std::vector<double>(o.sizes.size(), -1.0)};
    bool failed = false;
    for (std::size_t i = 0; i < o.sizes.size(); ++i) {
        const int n = o.sizes[i];
        const std::string size = std::to_string(n);
        const int rounds = rounds_at(o, n);
        std::map<std::string, std::string> setups;  // the name of a set-up's runs, by its commands
        for (const auto& command : order) {
            if (!wanted(o, command)) continue;
            std::string setup;
            const std::string commands = commands_of(command, n, setup);
            if (!setups.contains(setup)) setups[setup] = (setup.empty() ? "empty-" : "setup-" + command + "-") + size;
            Row& row = rows[command];
            double before = -1.0, cpu = -1.0;
            const int parts = command == "print" ? prints_at(n) : 1;
            if (command != "print") {
                std::tie(before, cpu) =
                    best_of(o, base, Run{setups[setup], setup}, Run{command + "-" + size, setup + commands}, rounds);
            } else if (timed_run(o, base, setups[setup], setup) >= 0) {
                // PRINT times its own runs on the model its set-up leaves: one run of the set-up serves.
                keep_files(o, base, setups[setup]);
                std::tie(before, cpu) = best_of(o, base, Run{"print-once-" + size, prints(1)},
                                                Run{"print-" + size, prints(1 + parts)}, rounds, base / setups[setup]);
            }
            if (cpu < 0 || before < 0) {
                failed = true;
                continue;
            }
            row.seconds[i] = (cpu - before) / parts;
            std::cout << command << " at " << n << ": run " << cpu << " s cpu, the command " << row.seconds[i]
                      << " s, " << 1e6 * row.seconds[i] / n << " us per item" << std::endl;
        }
    }

    bool met = !failed;
    std::printf("\nprocessor seconds of the command; us per item of N; exponents of the growth\n");
    std::printf("%-9s", "command");
    for (const int n : o.sizes) std::printf(" %20d", n);
    std::printf("   exponents   largest/smallest per item (goal <= 1.5)\n");
    for (const auto& command : order) {
        const Row& row = rows[command];
        if (!wanted(o, command)) continue;
        std::printf("%-9s", command.c_str());
        for (std::size_t i = 0; i < o.sizes.size(); ++i) {
            if (row.seconds[i] <= 0) std::printf(" %20s", "-");
            else std::printf(" %9.3f s %6.1f us", row.seconds[i], 1e6 * row.seconds[i] / o.sizes[i]);
        }
        std::printf("  ");
        for (std::size_t i = 1; i < o.sizes.size(); ++i) {
            const double a = row.seconds[i - 1], b = row.seconds[i];
            if (a > 0 && b > 0) std::printf(" %.2f", std::log(b / a) / std::log(double(o.sizes[i]) / o.sizes[i - 1]));
            else std::printf(" -");
        }
        const double first = row.seconds.front(), last = row.seconds.back();
        if (first > 0 && last > 0 && o.sizes.size() > 1) {
            const double ratio = (last / o.sizes.back()) / (first / o.sizes.front());
            met = met && ratio <= 1.5;
            std::printf("   %.2f\n", ratio);
        } else {
            // No figure (a run failed, or the command's time came out at or below zero) is no goal met.
            met = met && o.sizes.size() < 2;
            std::printf("   -\n");
        }
    }

    if (wanted(o, "unrelated")) {
        // CUT of the same strip alone and beside 40,000 points it never touches.
        const std::string side = std::to_string(kUnrelatedSide);
        const std::string setups[2] = {strip(kUnrelatedSurfaces),
                                       "GENERATE POINT Q&IJ 1 " + side + " 1 1 1 " + side +
                                           " 1 1 END CARTESIAN 0 0 1000 1 0 0 END 0 1 0 END\n" +
                                           strip(kUnrelatedSurfaces)};
        const std::string names[2] = {"alone", "beside"};
        double net[2] = {-1.0, -1.0};
        // The cut is of the family at 2,500 items, and its set-up beside the points takes several times as
        // long as it: as many rounds as that size takes.
        const int rounds = steady_rounds(o, 4 * kUnrelatedSurfaces);
        for (int k = 0; k < 2; ++k) {
            const auto [before, after] =
                best_of(o, base, Run{"setup-" + names[k], setups[k]},
                        Run{"cut-" + names[k], setups[k] + "CUT SU* PREDEFINED-PLANE XZ-PLANE 0.5\n"}, rounds);
            if (before < 0 || after < 0) break;
            net[k] = after - before;
        }
        if (net[0] > 0 && net[1] > 0) {
            const double ratio = net[1] / net[0];
            met = met && ratio <= 1.2;
            std::printf("CUT of %d surfaces: %.3f s alone, %.3f s beside %d unrelated points: %.2f (goal <= 1.2)\n",
                        kUnrelatedSurfaces, net[0], net[1], kUnrelatedSide * kUnrelatedSide, ratio);
        } else {
            met = false;
            std::printf("CUT of %d surfaces beside unrelated points: a run failed\n", kUnrelatedSurfaces);
        }
    }
    std::cout << (met ? "goals met\n" : "goals NOT met\n");
    if (met) fs::remove_all(base);
    return met ? 0 : 1;
}
