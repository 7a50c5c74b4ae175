// MESH ALL of a box body of SOLID-8NODES hexahedra, as a user runs it.
//
// At size n the command file makes a 10 x 10 x 5 box (n elements on the
// horizontal lines, n / 2 on the vertical ones, the top, bottom and four side
// surfaces and DEFINE BODY), runs MESH ALL and EXIT: n x n x n / 2 hexahedra on
// (n + 1)^2 (n / 2 + 1) nodes. The program runs in a child process (this
// program again, entering the program's own entry) in a fresh directory, for
// n = 40 and n = 80 (32,000 and 256,000 elements). Figures:
//   run_s    the processor time of the whole run (start-up, geometry, MESH ALL, save)
//   floor_s  the same nodes (with their boundary records and owners) and
//            hexahedra (with their owners) made directly through the record
//            layer in this process and saved: the least the mesh can cost
// Goals: run_s at n = 80 at most 9.2 times that at n = 40 (linear growth is
// 8), and at most 2 floor_s at n = 80; the program prints the figures and
// ends with status 1 when a goal is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run body_mesh_bench.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "bench/child_runs.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;

fs::path fresh_directory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vantel_body_mesh_bench_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string box_commands(int n) {
    std::ostringstream out;
    const auto surface = [&](const char* name, const char* points) {
        out << "DEFINE SURFACE " << name << ' ' << points << " END\nEND\nEND\n";
    };
    out << "SET DEFAULT NUMBEROF-ELEMENTS " << n << " END END\n"
        << "DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END\n";
    surface("BOT", "P1 P2 P3 P4");
    surface("TOP", "P5 P6 P7 P8");
    out << "SET DEFAULT NUMBEROF-ELEMENTS " << n / 2 << " END END\n";
    surface("S3", "P1 P2 P6 P5");
    surface("S4", "P2 P3 P7 P6");
    surface("S5", "P3 P4 P8 P7");
    surface("S6", "P4 P1 P5 P8");
    out << "SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\n"
        << "DEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\nMESH ALL\nEXIT\n";
    return out.str();
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "body_mesh_bench: failed: %s\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

// Seconds to make and save the box's nodes and hexahedra with their owners.
double floor_records(int n) {
    const fs::path dir = fresh_directory("floor");
    bench::new_mesh_model(dir, "FLOOR", reset_naming);
    int status = 0;
    const auto start = bench::Clock::now();
    CURSEL(1, 0, status);
    const int nx = n + 1, nz = n / 2 + 1;
    const auto index = [&](int i, int j, int k) {
        return (static_cast<std::size_t>(k) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(nx) +
               static_cast<std::size_t>(i);
    };
    std::vector<int> node(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz),
                          NONE());
    const float h = 10.0f / static_cast<float>(n);
    int number = 0;
    const std::array<int, 6> codes{0, 0, 0, -1, -1, -1};
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < nx; ++j) {
            for (int i = 0; i < nx; ++i) {
                const std::array<int, 3> ident{0, 0, ++number};
                const std::array<float, 3> xyz{h * static_cast<float>(i), h * static_cast<float>(j),
                                               h * static_cast<float>(k)};
                int& p = node[index(i, j, k)];
                NEWNOD(ident, xyz, p, status);
                require(status == 0, "node");
                PNODW2(p, 150, 1);
                int record = NONE();
                NEWBND(0, codes, NONE(), record, status);
                require(status == 0, "boundary record");
                PNODIP(p, 1, 2, record);
            }
        }
    }
    int element_number = 0;
    for (int k = 0; k + 1 < nz; ++k) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const std::array<int, 8> corners{node[index(i, j, k)],         node[index(i + 1, j, k)],
                                                 node[index(i + 1, j + 1, k)], node[index(i, j + 1, k)],
                                                 node[index(i, j, k + 1)],     node[index(i + 1, j, k + 1)],
                                                 node[index(i + 1, j + 1, k + 1)], node[index(i, j + 1, k + 1)]};
                int element = NONE();
                NEWELB(20, ++element_number, 1, corners, 8, element, status);
                require(status == 0, "element");
                PELMW2(element, 150, 1);
            }
        }
    }
    CURAUX(1, status);
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
    const double seconds = bench::seconds_since(start);
    fs::remove_all(dir);
    return seconds;
}

// The processor seconds of the program's run on the box of size N.
double program_run(const std::string& self, int n) {
    const fs::path dir = fresh_directory("run");
    std::ofstream(dir / "box.jnl") << box_commands(n);
    const std::vector<std::string> argv{self, "--run", dir.string(),
                                        "/INTERFACE=LINE /FORCED-EXIT /STATUS=NEW /NAME=BOX /COMMAND-FILE=box.jnl"};
    const bench::Timing t = bench::time_child(argv, dir);
    std::string out;
    {
        std::ifstream in(dir / "run.out");
        std::stringstream text;
        text << in.rdbuf();
        out = text.str();
    }
    fs::remove_all(dir);
    require(t.elapsed >= 0.0, "the program's run");
    require(out.find("Mesh on BX created") != std::string::npos, "the body's mesh");
    return t.cpu;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--run") return bench::run_program(argv[2], argv[3]);
    const std::string self = fs::canonical("/proc/self/exe").string();
    const double run40 = program_run(self, 40);
    const double run80 = program_run(self, 80);
    const double floor80 = floor_records(80);
    const double growth = run80 / run40;
    const double against_floor = run80 / floor80;
    std::printf("n = 40: run_s %.2f (32,000 hexahedra)\n", run40);
    std::printf("n = 80: run_s %.2f (256,000 hexahedra), floor_s %.2f\n", run80, floor80);
    std::printf("n = 80: run_s = %.2f x n = 40 (at most 9.2)\n", growth);
    std::printf("n = 80: run_s = %.2f x floor_s (at most 2)\n", against_floor);
    return growth <= 9.2 && against_floor <= 2.0 ? 0 : 1;
}
