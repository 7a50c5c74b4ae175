// What it costs that the journal, the run log and the print file reach the
// system record by record: the same run of a command file of 100,000 lines
// (a new model, every command journalled and echoed) is timed with those
// records handed to the system as they are written, and again with every
// unit buffering them, as units did before. The goal is a cost under 5%.
//
// Each run is a child process (this program again, with --run), so every
// run starts from a fresh program state in a fresh directory; its standard
// output goes to a file there, as a batch job's would. Build with -DVANTEL_BENCH=ON in a Release
// configuration and run: journal_bench [lines] [rounds].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/units.h"
#include "support/run_frame.h"
#include "support/run_stop.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultLines = 100000;
constexpr int kDefaultRounds = 5;

// One run of the program in DIRECTORY on its command file, as the program's
// main() would run it; the run's exit status.
int run_child(bool durable, const std::string& directory) {
    fs::current_path(directory);
    // Standard output goes to a file, as a batch job's does.
    if (std::freopen("run.out", "w", stdout) == nullptr) return 3;
    vantel::honour_write_through(durable);
    int status = 0;
    try {
        vantel::vantel_entry("-L /STATUS=NEW /NAME=BENCH /COMMAND-FILE=commands /FORCED-EXIT");
    } catch (const vantel::RunStop& stop) {
        status = stop.status;
    }
    vantel::reset_units();
    return status;
}

// A command file of LINES lines: commands that are journalled and answered
// from the file, with a comment line now and then.
void write_command_file(const fs::path& file, int lines) {
    std::ofstream out(file);
    for (int i = 0; i < lines; ++i) {
        if (i % 10 == 9) {
            out << "% comment line " << i << '\n';
        } else {
            out << "SET END\n";
        }
    }
}

// Seconds the run took, or a negative number when it failed.
double timed_run(const std::string& self, const fs::path& command_file, bool durable, const fs::path& base) {
    const fs::path directory = base / (durable ? "durable" : "buffered");
    fs::remove_all(directory);
    fs::create_directories(directory);
    fs::copy_file(command_file, directory / "commands.JNL");
    const std::vector<std::string> argv{self, "--run", durable ? "durable" : "buffered", directory.string()};
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool started = vantel::start_process(argv, true, result);
    const auto end = std::chrono::steady_clock::now();
    if (!started || result != 0) return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--run") return run_child(std::string(argv[2]) == "durable", argv[3]);

    const int lines = argc > 1 ? std::max(1, std::stoi(argv[1])) : kDefaultLines;
    const int rounds = argc > 2 ? std::max(1, std::stoi(argv[2])) : kDefaultRounds;
    const std::string self = fs::absolute(argv[0]).string();
    const fs::path base = fs::temp_directory_path() / "vantel-journal-bench";
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path command_file = base / "commands.JNL";
    write_command_file(command_file, lines);

    std::vector<double> buffered;
    std::vector<double> durable;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so that a slow moment of the machine hurts both alike.
        const double b = timed_run(self, command_file, false, base);
        const double d = timed_run(self, command_file, true, base);
        if (b < 0 || d < 0) {
            std::cerr << "a run failed\n";
            fs::remove_all(base);
            return 1;
        }
        buffered.push_back(b);
        durable.push_back(d);
        std::cout << "round " << round + 1 << ": buffered " << b << " s, durable " << d << " s\n";
    }
    fs::remove_all(base);

    const double b = median(buffered);
    const double d = median(durable);
    const double cost = 100.0 * (d - b) / b;
    std::cout << lines << " command-file lines, median of " << rounds << " runs\n"
              << "  buffered records:    " << b << " s\n"
              << "  records written through: " << d << " s\n"
              << "  cost: " << cost << " % (goal: under 5 %)\n";
    return 0;
}
