// Replay program of the fuzz targets built without libFuzzer:
//     fuzz_replay <target> <corpus directory or file>...
// feeds every file of the corpus directories (or single files) named after
// the target, in name order, to that target's entry point, so that the seeds
// and every input that once crashed run as a regression test under the
// sanitizers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/replay_targets.h"
#include "tests/support/file_contents.h"

namespace {

void print_usage() {
    std::fprintf(stderr, "usage: fuzz_replay <target> <corpus directory or file>...\ntargets:");
    for (const auto& target : vantel::fuzzing::replay_targets()) std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        print_usage();
        return 2;
    }
    const std::string_view wanted = argv[1];
    const auto targets = vantel::fuzzing::replay_targets();
    const auto target = std::find_if(targets.begin(), targets.end(),
                                     [&](const auto& t) { return wanted == t.name; });
    if (target == targets.end()) {
        std::fprintf(stderr, "replay: no fuzz target %s\n", argv[1]);
        print_usage();
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path given = argv[i];
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "replay: no such corpus: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        const std::string bytes = vantel::testing_support::file_bytes(input.string());
        target->entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs of %s ran\n", inputs.size(), target->name);
    return 0;
}
