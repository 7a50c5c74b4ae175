// MESH ALL of a square plate of SHELL-4NODES elements, as a user runs it.
//
// The work at benchmark argument `side` N: a command file makes a 10 m plate
// (SET DEFAULT NUMBEROF-ELEMENTS N, SET DEFAULT ELEMENT-TYPE SURFACE
// SHELL-4NODES, four points, DEFINE SURFACE by them, MESH ALL, EXIT), and the
// built program runs it in a fresh directory as a child process: N x N shells
// on (N + 1)^2 nodes. The program is $VANTEL_BIN, else the vantel of this
// build tree. Counters:
//   wall_s           elapsed time of the program's run
//   peak_MiB         the child's peak resident size
//   model_MiB        the model file it leaves
//   floor_records_s  the same nodes, elements, thickness sections, boundary
//                    records and owners made in this process through the
//                    record layer in the same order (the boundary first, then
//                    cell by cell; the sections; the boundary records of the
//                    end of MESH) and saved: what the mesh costs at the least
//                    in this model file
//   floor_io_s       writing a file of the model file's size to the disk (fsync)
// (The comparison with Gmsh on the same plate is bench/anchor_bench's.)
// Case `rotation`: the same MESH ALL of a rotation surface (mesh method 3): an
// arc of N elements from (5, 0, 0) to (10, 0, 0) about (7.5, 0, -10) swept a
// quarter turn about the z axis (EXTRUDE LINE-TO-SURFACE, N elements round),
// whose interior nodes the rotation mapping makes on turned copies of the
// arc; wall_s only. The swept line must be curved: EXTRUDE gives a surface
// swept by a straight line the normal mesh method.
// Goals at side 490: wall_s at most 1.5 floor_records_s, wall_s at most 4.6
// times that at side 245, peak_MiB at most 228; rotation: wall_s at most 4.6
// times that at side 245. Goals at side 980 (run with
// --benchmark_filter=side:980): wall_s at most 4 floor_io_s. The program
// prints the goals of the sizes it ran at the end and ends with status 1 when
// one is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
// plate_mesh_bench (the sizes run in order; side 980 takes long and much disk).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_model.h"
#include "bench/plate_runs.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "properties/material_copies.h"
#include "modeldb/record_files.h"
#include "platform/system.h"
#include "support/file_units.h"
#include "support/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;

constexpr float kPlate = bench::kPlateSide;
constexpr const char* kPeakFile = "peak_kib";

std::string self_path;

fs::path program() {
    if (const char* bin = std::getenv("VANTEL_BIN"); bin != nullptr && *bin != '\0') return bin;
    return fs::path(self_path).parent_path().parent_path() / "vantel";
}

fs::path fresh_directory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vantel_plate_mesh_bench_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Run {
    double seconds = -1.0;
    double peak_mib = 0.0;
};

// Runs ARGV in DIRECTORY through this program again (--measure), which waits
// for it and leaves the child's peak resident size in kPeakFile.
Run measured(const std::vector<std::string>& argv, const fs::path& directory) {
    std::vector<std::string> wrapper{self_path, "--measure", directory.string()};
    wrapper.insert(wrapper.end(), argv.begin(), argv.end());
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool started = start_process(wrapper, true, result);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Run run;
    if (!started || result != 0) return run;
    run.seconds = seconds;
    double kib = 0.0;
    std::ifstream(directory / kPeakFile) >> kib;
    run.peak_mib = kib / 1024.0;
    return run;
}

// In the wrapper: runs the program in the directory and records its peak.
int measure(int argc, char** argv) {
    fs::current_path(argv[2]);
    // The program's own output goes to a file in its directory, as a batch job's would.
    if (std::freopen("run.out", "w", stdout) == nullptr) return 3;
    std::vector<std::string> child(argv + 3, argv + argc);
    int result = 0;
    if (!start_process(child, true, result)) return 3;
    std::ofstream(kPeakFile) << children_peak_kib() << '\n';
    return result;
}

std::string rotation_commands(int side) {
    std::ostringstream out;
    out << "SET DEFAULT NUMBEROF-ELEMENTS " << side << " END END\n"
        << "SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n"
        << "DEFINE POINT P1 5 0 0 P2 10 0 0 PC 7.5 0 -10 END END\n"
        << "DEFINE ARC L1 P1 P2 PC " << side << " END END\n"
        << "EXTRUDE END L1 C CYLINDRICAL 0 0 0 0 0 1 1 0 0 1 90 LINE-TO-SURFACE\n"
        << "MESH ALL\nEXIT\n";
    return out.str();
}

// --- The floor: the same records made directly -------------------------------------------------

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "plate_mesh_bench: failed: %s\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

// Seconds to make and save the plate's nodes and elements with their owners.
double floor_records(int side) {
    const fs::path dir = fresh_directory("floor");
    bench::new_mesh_model(dir, "FLOOR", reset_naming);
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    CURSEL(1, 0, status);
    const int n = side + 1;
    std::vector<int> node(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), NONE());
    int number = 0;
    const auto make = [&](int i, int j, int owner_kind) {
        int& p = node[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)];
        if (p != NONE()) return p;
        const std::array<int, 3> ident{0, 0, ++number};
        const float h = kPlate / static_cast<float>(side);
        const std::array<float, 3> xyz{h * static_cast<float>(i), h * static_cast<float>(j), 0.0f};
        NEWNOD(ident, xyz, p, status);
        require(status == 0, "node");
        PNODW2(p, owner_kind, 1);
        return p;
    };
    // The boundary first, round the ring, as the lines are meshed.
    for (int k = 0; k < side; ++k) make(k, 0, 130);
    for (int k = 0; k < side; ++k) make(side, k, 130);
    for (int k = side; k > 0; --k) make(k, side, 130);
    for (int k = side; k > 0; --k) make(0, k, 130);
    int element_number = 0;
    std::vector<int> elements;
    elements.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const std::array<int, 4> corners{make(i, j, 140), make(i, j + 1, 140), make(i + 1, j + 1, 140),
                                             make(i + 1, j, 140)};
            int element = NONE();
            NEWELB(24, ++element_number, 1, corners, 4, element, status);
            require(status == 0, "element");
            PELMW2(element, 140, 1);
            elements.push_back(element);
        }
    }
    // The thickness section of every element, then the boundary record of
    // every node, as the surface's transfers and the end of MESH make them.
    ThicknessSections sections;
    int section = NONE();
    sections.find(0.0f, section);
    CURSEL(1, 0, status);
    for (const int element : elements) {
        PELIP(element, 1, 8, section);
        PELIP(element, 2, 8, NONE());
    }
    const std::array<int, 6> codes{0, 0, 0, -1, -1, -1};
    for (const int p : node) {
        int record = NONE();
        NEWBND(0, codes, NONE(), record, status);
        require(status == 0, "boundary record");
        PNODIP(p, 1, 2, record);
    }
    CURAUX(1, status);
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(dir);
    return seconds;
}

// The file reaches the disk (fsync), as the model's save does: a floor that
// only fills the page cache is ten times shorter on an idle machine.
double floor_io(std::uintmax_t bytes) {
    const fs::path dir = fresh_directory("io");
    const std::vector<char> block(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    {
        std::FILE* out = std::fopen((dir / "file").c_str(), "wb");
        if (out == nullptr) std::abort();
        for (std::uintmax_t done = 0; done < bytes; done += block.size())
            if (std::fwrite(block.data(), 1, std::min<std::uintmax_t>(block.size(), bytes - done), out) == 0) std::abort();
        if (std::fflush(out) != 0 || fsync(fileno(out)) != 0 || std::fclose(out) != 0) std::abort();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(dir);
    return seconds;
}

// --- The benchmark -------------------------------------------------------------------------------

std::map<int, std::map<std::string, double>> figures;

void BM_PlateMesh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const fs::path dir = fresh_directory("run");
        std::ofstream(dir / "plate.jnl") << bench::plate_commands(side);
        const Run run = measured({program().string(), "/INTERFACE=LINE", "/FORCED-EXIT", "/STATUS=NEW", "/NAME=PLATE",
                                  "/COMMAND-FILE=plate.jnl"},
                                 dir);
        if (run.seconds < 0.0) {
            state.SkipWithError("the program's run failed");
            return;
        }
        std::error_code ec;
        const std::uintmax_t model = fs::file_size(dir / "PLATE.MOD", ec);
        fs::remove_all(dir);
        state.SetIterationTime(run.seconds);
        auto& f = figures[side];
        f["wall_s"] = run.seconds;
        f["peak_MiB"] = run.peak_mib;
        f["model_MiB"] = static_cast<double>(model) / (1024.0 * 1024.0);
        f["floor_records_s"] = floor_records(side);
        f["floor_io_s"] = floor_io(model);
        for (const auto& [name, value] : f) state.counters[name] = value;
    }
}

BENCHMARK(BM_PlateMesh)->ArgName("side")->Arg(245)->Arg(490)->Arg(980)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

std::map<int, double> rotation_seconds;

void BM_RotationMesh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const fs::path dir = fresh_directory("rotation");
        std::ofstream(dir / "rotation.jnl") << rotation_commands(side);
        const Run run = measured({program().string(), "/INTERFACE=LINE", "/FORCED-EXIT", "/STATUS=NEW",
                                  "/NAME=ROTATION", "/COMMAND-FILE=rotation.jnl"},
                                 dir);
        fs::remove_all(dir);
        if (run.seconds < 0.0) {
            state.SkipWithError("the program's run failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        rotation_seconds[side] = run.seconds;
        state.counters["wall_s"] = run.seconds;
        state.counters["peak_MiB"] = run.peak_mib;
    }
}

BENCHMARK(BM_RotationMesh)->Name("rotation")->ArgName("side")->Arg(245)->Arg(490)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    self_path = fs::canonical("/proc/self/exe").string();
    if (argc >= 4 && std::string(argv[1]) == "--measure") return measure(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool met = true;
    if (rotation_seconds.count(245) != 0 && rotation_seconds.count(490) != 0) {
        const double growth = rotation_seconds[490] / rotation_seconds[245];
        std::printf("rotation, side 490: wall_s = %.2f x side 245 (at most 4.6)\n", growth);
        met = growth <= 4.6;
    }
    if (figures.count(245) != 0 && figures.count(490) != 0) {
        const auto& a = figures[245];
        const auto& b = figures[490];
        const double against_floor = b.at("wall_s") / b.at("floor_records_s");
        const double growth = b.at("wall_s") / a.at("wall_s");
        std::printf("side 490: wall_s %.2f = %.2f x floor_records_s (at most 1.5)\n", b.at("wall_s"), against_floor);
        std::printf("side 490: wall_s = %.2f x side 245 (at most 4.6)\n", growth);
        std::printf("side 490: peak_MiB %.0f (at most 228)\n", b.at("peak_MiB"));
        met = met && against_floor <= 1.5 && growth <= 4.6 && b.at("peak_MiB") <= 228.0;
    }
    if (figures.count(980) != 0) {
        const auto& c = figures[980];
        const double against_io = c.at("wall_s") / c.at("floor_io_s");
        std::printf("side 980: wall_s %.2f = %.2f x floor_io_s (at most 4)\n", c.at("wall_s"), against_io);
        met = met && against_io <= 4.0;
    }
    return met ? 0 : 1;
}
