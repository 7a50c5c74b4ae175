// What the plot-file benchmarks share: 200,000 short LINE draws of one
// wandering polyline, made on a device that may write a plot file, timed by
// the wall clock and by processor time, alone or against the same draws on
// the dummy device 1.
#pragma once

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/graphics_library.h"

namespace vantel::bench {

constexpr int kPlotLines = 200000;

// A polyline of short steps wandering inside the unit square.
inline const std::vector<std::array<float, 2>>& plot_points() {
    static const std::vector<std::array<float, 2>> p = [] {
        std::vector<std::array<float, 2>> v;
        v.reserve(kPlotLines + 1);
        float x = 0.5f, y = 0.5f;
        unsigned seed = 12345u;
        for (int i = 0; i <= kPlotLines; ++i) {
            seed = seed * 1103515245u + 12345u;
            const float dx = (static_cast<float>((seed >> 8) % 2001) - 1000.0f) * 1.0e-5f;
            seed = seed * 1103515245u + 12345u;
            const float dy = (static_cast<float>((seed >> 8) % 2001) - 1000.0f) * 1.0e-5f;
            x = x + dx < 0.1f || x + dx > 0.9f ? x - dx : x + dx;
            y = y + dy < 0.1f || y + dy > 0.9f ? y - dy : y + dy;
            v.push_back({x, y});
        }
        return v;
    }();
    return p;
}

inline void draw_plot_lines() {
    const auto& p = plot_points();
    BGNPIC(1);
    LINE(p[0][0], p[0][1], 0);
    for (int i = 1; i <= kPlotLines; ++i) LINE(p[i][0], p[i][1], 1);
    ENDPIC();
}

struct Seconds {
    double wall = 0.0;
    double processor = 0.0;
    Seconds& operator+=(const Seconds& t) {
        wall += t.wall;
        processor += t.processor;
        return *this;
    }
};

// The plot file NAME with its EXTENSIONS: a file with a name each of the
// benchmarks' devices may write, and the unit its clear text goes to.
struct PlotFile {
    const char* name;
    std::vector<std::string> extensions;
    int unit;
};

// Draws the lines on DEVICE (a plot file unless it is the dummy device 1);
// the wall-clock and processor seconds taken. A new plot file each time, as a
// program makes one: rewriting the same file over and over would add the file
// system's work of replacing its blocks.
inline Seconds plot_lines(int device, const PlotFile& file) {
    const std::string prefix = std::filesystem::temp_directory_path().string() + "/";
    if (device != 1) {
        std::error_code ignored;
        for (const std::string& extension : file.extensions)
            std::filesystem::remove(prefix + file.name + extension, ignored);
    }
    const std::clock_t c0 = std::clock();
    const auto t0 = std::chrono::steady_clock::now();
    int unit = file.unit;
    int status = 0;
    if (device != 1) {
        std::string extension(40, ' ');
        HCPOPN("", device, unit, prefix, file.name, extension, status);
    }
    NITDEV(device);
    draw_plot_lines();
    RLSDEV(device);
    if (device != 1) HCPCLS(device, unit, status);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC};
}

inline double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

// The draws on DEVICE once an iteration of STATE.
inline void time_device(benchmark::State& state, int device, const PlotFile& file) {
    TAVO();
    for (auto _ : state) plot_lines(device, file);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}

// The draws on the dummy device and then on each of DEVICES once an iteration
// of STATE; for each device (number, counter suffix) the counters
// "ratio<suffix>" (wall clock) and "cpu_ratio<suffix>" (processor time) of
// its time against the dummy device's, both measured in the same run.
inline void time_against_dummy(benchmark::State& state, const PlotFile& file,
                               const std::vector<std::pair<int, std::string>>& devices) {
    TAVO();
    Seconds dummy;
    std::vector<Seconds> taken(devices.size());
    for (auto _ : state) {
        dummy += plot_lines(1, file);
        for (std::size_t k = 0; k < devices.size(); ++k) taken[k] += plot_lines(devices[k].first, file);
    }
    for (std::size_t k = 0; k < devices.size(); ++k) {
        state.counters["ratio" + devices[k].second] = ratio(taken[k].wall, dummy.wall);
        // Processor time: on a loaded machine the wall clock also counts waiting.
        state.counters["cpu_ratio" + devices[k].second] = ratio(taken[k].processor, dummy.processor);
    }
}

}  // namespace vantel::bench
