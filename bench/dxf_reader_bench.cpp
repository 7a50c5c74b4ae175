// Reading a DXF drawing of 200,000 LINEs as the importer does (data area,
// BLOCKS, which finds no section and so reads the whole file, ENTITIES,
// release) against std::getline reading the same file's lines, in the same
// run. The counters give both times and their ratio; the goal is a ratio of
// at most 8.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxf/reader/dxf_reader.h"
#include "platform/units.h"

namespace {

constexpr int kLines = 200000;

const std::string& drawing() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "vantel-dxf-bench.dxf").string();
        std::ofstream out(file, std::ios::trunc);
        out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n";
        out << "  0\nSECTION\n  2\nENTITIES\n";
        for (int i = 0; i < kLines; ++i) {
            out << "  0\nLINE\n  8\nWALLS\n 62\n1\n 10\n" << i << ".125\n 20\n" << i % 977 << ".5\n 30\n0.0\n"
                << " 11\n" << i + 1 << ".125\n 21\n" << i % 977 << ".75\n 31\n0.0\n";
        }
        out << "  0\nENDSEC\n  0\nEOF\n";
        std::atexit([] { std::filesystem::remove(std::filesystem::temp_directory_path() / "vantel-dxf-bench.dxf"); });
        return file;
    }();
    return path;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadLinesAgainstGetline(benchmark::State& state) {
    using namespace vantel;
    const std::string& file = drawing();
    double getline_seconds = 0.0;
    double read_seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::ifstream in(file);
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) count += line.size();
        benchmark::DoNotOptimize(count);
        getline_seconds += seconds_since(start);

        start = std::chrono::steady_clock::now();
        reset_units();
        DxfDataArea* area = tg_create_data_area();
        TgStream* stream = tg_dxf_open(file, 0);
        tg_dxfi_read_blocks_section(stream, *area);
        tg_dxfi_read_entities_section(stream, *area);
        tg_file_close(stream);
        read_seconds += seconds_since(start);
        if (ll_item_count(*area->entities) != kLines) state.SkipWithError("not every LINE was read");
        tg_release_data_area(area);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["getline_s"] = getline_seconds / runs;
    state.counters["read_s"] = read_seconds / runs;
    state.counters["ratio"] = read_seconds / getline_seconds;
}
BENCHMARK(BM_ReadLinesAgainstGetline)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
