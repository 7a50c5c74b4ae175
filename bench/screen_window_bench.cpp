// What a real window costs the screen driver: 200,000 LINE draws of about
// 100 pixels each into window 1 of the screen device and the end of the
// picture that shows them, once on the virtual display and once in a real
// window at the display DISPLAY names (under Xvfb, say), each in a child run
// of this program so that each starts afresh. The goal: the real window
// takes at most 1.5 times the virtual display, in the same run. Without a
// display the benchmark is skipped.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
// screen_window_bench (with DISPLAY set).
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_runs.h"
#include "graphics/kernel/graphics_library.h"

namespace {

constexpr int kLines = 200000;
constexpr int kRepeats = 5;
constexpr float kStep = 100.0f / 612.0f;  // about 100 pixels in window 1
constexpr const char* kSecondsFile = "draw_seconds";

// The drawing of one child: window 1 opened, the lines drawn, the picture ended.
double draw() {
    vantel::TAVO();
    vantel::NITDEV(72);
    vantel::BGNPIC(1);
    const auto start = std::chrono::steady_clock::now();
    float x = 0.5f, y = 0.5f, a = 0.0f;
    vantel::LINE(x, y, 0);
    for (int i = 1; i <= kLines; ++i) {
        a += 2.39996323f;
        x += kStep * std::cos(a);
        y += kStep * std::sin(a);
        if (x < 0.0f || x > 1.3f) x -= 2.0f * kStep * std::cos(a);
        if (y < 0.0f || y > 1.0f) y -= 2.0f * kStep * std::sin(a);
        vantel::LINE(x, y, 1);
    }
    vantel::ENDPIC();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    vantel::CLSALL();
    return seconds;
}

double child_seconds(const std::string& self, const char* mode, const std::filesystem::path& dir) {
    std::filesystem::remove(dir / kSecondsFile);
    int result = 0;
    const std::vector<std::string> args{self, "--child", mode, dir.string()};
    if (!vantel::start_process(args, true, result) || result != 0) return -1.0;
    double seconds = -1.0;
    std::ifstream(dir / kSecondsFile) >> seconds;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") {
        // The virtual display is what a run without DISPLAY gets.
        if (std::string(argv[2]) == "virtual") unsetenv("DISPLAY");
        const double seconds = draw();
        std::ofstream(std::filesystem::path(argv[3]) / kSecondsFile) << seconds << '\n';
        return 0;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::printf("screen_window_bench: skipped, no display (DISPLAY is not set)\n");
        return 0;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_screen_window_bench";
    std::filesystem::create_directories(dir);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> virtual_runs, real_runs;
    for (int k = 0; k < kRepeats; ++k) {
        virtual_runs.push_back(child_seconds(self, "virtual", dir));
        real_runs.push_back(child_seconds(self, "real", dir));
    }
    std::filesystem::remove_all(dir);
    const double v = vantel::bench::median(virtual_runs), r = vantel::bench::median(real_runs);
    if (v <= 0.0 || r <= 0.0) {
        std::printf("screen_window_bench: a child run failed\n");
        return 1;
    }
    std::printf("%d LINE draws and the end of picture, median of %d runs:\n", kLines, kRepeats);
    std::printf("  virtual display  %8.1f ms\n  real window      %8.1f ms\n  ratio            %8.2f (goal: at most 1.5)\n",
                1000.0 * v, 1000.0 * r, r / v);
    return r / v <= 1.5 ? 0 : 1;
}
