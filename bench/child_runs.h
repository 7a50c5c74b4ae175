// What the benchmarks that time whole runs of the program share: each run is
// a child process (the benchmark program again, with its own arguments), so
// every run starts from a fresh program state in a fresh directory. The child
// runs the program's entry with standard output going to a file there, as a
// batch job's would, and leaves its processor time in a file; the parent
// times the child and reads that file.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/units.h"
#include "support/run_frame.h"
#include "support/run_stop.h"

namespace vantel::bench {

inline constexpr const char* kCpuFile = "cpu_seconds";

struct Timing {
    double elapsed = -1.0;  // seconds; negative when the run failed
    double cpu = 0.0;       // processor seconds of the run, system calls included
};

// In the child: runs the program with ARGUMENTS (a command line) in
// DIRECTORY, standard output into run.out there, and writes the run's
// processor time into kCpuFile; the run's exit status.
inline int run_program(const std::string& directory, const std::string& arguments) {
    std::filesystem::current_path(directory);
    if (std::freopen("run.out", "w", stdout) == nullptr) return 3;
    int status = 0;
    const std::clock_t start = std::clock();
    try {
        vantel_entry(arguments);
    } catch (const RunStop& stop) {
        status = stop.status;
    }
    reset_units();
    // The processor time is steadier than the elapsed time on a machine
    // shared with other work.
    std::ofstream(kCpuFile) << static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC << '\n';
    return status;
}

// In the parent: starts ARGV, waits for it, and gives its elapsed time and
// the processor time it left in DIRECTORY; a failed run gives elapsed -1.
inline Timing time_child(const std::vector<std::string>& argv, const std::filesystem::path& directory) {
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool started = start_process(argv, true, result);
    const auto end = std::chrono::steady_clock::now();
    Timing timing;
    if (!started || result != 0) return timing;
    timing.elapsed = std::chrono::duration<double>(end - start).count();
    std::ifstream(directory / kCpuFile) >> timing.cpu;
    return timing;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace vantel::bench
