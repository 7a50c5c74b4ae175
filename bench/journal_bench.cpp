// What it costs that the journal, the run log and the print file reach the
// system record by record: the same run of a command file of 100,000 lines
// (a new model, every command journalled and echoed) is timed with those
// records handed to the system as they are written, and again with every
// unit buffering them, as units did before. The goal is a cost under 5%.
//
// Each run is a child process (this program again, with --run), so every
// run starts from a fresh program state in a fresh directory; its standard
// output goes to a file there, as a batch job's would. Elapsed and processor
// times are both given: on a shared machine the processor time is the
// steadier measure. Build with -DVANTEL_BENCH=ON in a Release configuration
// and run: journal_bench [lines] [rounds].
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/child_runs.h"
#include "platform/units.h"

namespace {

namespace fs = std::filesystem;
using vantel::bench::median;
using vantel::bench::Timing;

constexpr int kDefaultLines = 100000;
constexpr int kDefaultRounds = 5;

// One run of the program in DIRECTORY on its command file, as the program's
// main() would run it; the run's exit status.
int run_child(bool durable, const std::string& directory) {
    vantel::honour_write_through(durable);
    return vantel::bench::run_program(directory, "-L /STATUS=NEW /NAME=BENCH /COMMAND-FILE=commands /FORCED-EXIT");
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

// The seconds the run took.
Timing timed_run(const std::string& self, const fs::path& command_file, bool durable, const fs::path& base) {
    const fs::path directory = base / (durable ? "durable" : "buffered");
    fs::remove_all(directory);
    fs::create_directories(directory);
    fs::copy_file(command_file, directory / "commands.JNL");
    const std::vector<std::string> argv{self, "--run", durable ? "durable" : "buffered", directory.string()};
    return vantel::bench::time_child(argv, directory);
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

    std::vector<double> buffered, durable, buffered_cpu, durable_cpu;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so that a slow moment of the machine hurts both alike.
        const Timing b = timed_run(self, command_file, false, base);
        const Timing d = timed_run(self, command_file, true, base);
        if (b.elapsed < 0 || d.elapsed < 0) {
            std::cerr << "a run failed\n";
            fs::remove_all(base);
            return 1;
        }
        buffered.push_back(b.elapsed);
        durable.push_back(d.elapsed);
        buffered_cpu.push_back(b.cpu);
        durable_cpu.push_back(d.cpu);
        std::cout << "round " << round + 1 << ": buffered " << b.elapsed << " s (" << b.cpu << " s cpu), durable "
                  << d.elapsed << " s (" << d.cpu << " s cpu)\n";
    }
    fs::remove_all(base);

    const auto report = [](const char* what, double b, double d) {
        std::cout << "  " << what << ": buffered " << b << " s, written through " << d << " s, cost "
                  << 100.0 * (d - b) / b << " %\n";
    };
    std::cout << lines << " command-file lines, medians of " << rounds << " runs (goal: a cost under 5 %)\n";
    report("elapsed  ", median(buffered), median(durable));
    report("processor", median(buffered_cpu), median(durable_cpu));
    return 0;
}
