// MESH ALL on separate straight beam lines, boundary-condition pass included.
//
// The work: a new model file holds N separate straight lines of 50
// BEAM-2NODES elements each (their own end points, 2 apart); the whole-model
// mesher (the loop of MESH ALL, then the boundary-condition pass) meshes
// them. The reference, in the same run: the same nodes and elements made
// directly through the record layer (NEWNOD, NEWELB) in a second model file
// of the same lines. The goals: for N = 2,000 meshing takes at most 2 times
// the reference, and N = 8,000 takes at most 4.6 times N = 2,000. The
// program prints the figures and ends with status 1 when a goal is missed or
// the mesh is not what it should be.
//
// The model files get the buffer pool the program makes by default on
// this machine. Times are processor time of the program. Run: line_mesh_bench, from a
// Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "cmdinput/command_input_state.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "mesh/driver/mesh_command.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/file_units.h"
#include "support/messages.h"

namespace {

using namespace vantel;
// Processor time of this process: the figures hold on a machine shared
// with other work, where wall-clock time would count the others too.
double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

constexpr int kElements = 50;
constexpr float kLength = 100.0f;

void reset_naming() { reset_name_counters(); }

void require(bool ok, const char* what) {
    if (ok) return;
    std::printf("failed: %s\n", what);
    std::exit(1);
}

int point(float x, float y) {
    std::string name(8, ' ');
    int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
    const std::array<float, 3> xyz{x, y, 0.0f};
    CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
    return ipnt;
}

// A model NAME with N lines of beam elements, auxiliary 1 current.
void model_of_lines(const std::filesystem::path& dir, const std::string& name, int n) {
    std::filesystem::remove(dir / (name + ".MOD"));
    bench::new_model(dir, name, 0, reset_naming);
    // The closing line of every mesher is the command's work, not the figures to read.
    MSGLVL("OFF", 0);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    for (int kind = 1; kind <= 4; ++kind) CNMPUT(kind, "A", 1, 0);
    int status = 0;
    NEWSEL(1, 0, status);
    require(status == 0, "mesh selection");
    NTRBLD(status);
    require(status == 0, "node search tree");
    CURAUX(1, status);
    // The list of load cases MESH rebuilds, as a new model has it.
    int load_cases = NONE();
    NEQSEQ(load_cases, status);
    require(status == 0, "load-case list");
    PUTI(165, load_cases);
    for (int i = 0; i < n; ++i) {
        const float y = 2.0f * static_cast<float>(i);
        std::string text(8, ' ');
        int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
        CRESTL(text, 8, nchar, point(0, y), point(kLength, y), 0, kElements, line, f1, f2);
        require(line != NONE(), "line");
        PLINEL(line, 15);
    }
}

void close_model() {
    int status = 0;
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
}

// Seconds of the whole-model mesher on N lines.
double mesh_all(const std::filesystem::path& dir, int n) {
    model_of_lines(dir, "LMESH", n);
    command_input().status_ok = true;
    const double start = cpu_seconds();
    MSHALL();
    const double seconds = cpu_seconds() - start;
    int status = 0, nodes = 0, ids = 0, elements = 0;
    CURSEL(1, 0, status);
    NUMNOD(nodes, ids);
    NUMELM(elements);
    require(nodes == n * (kElements + 1) && elements == n * kElements, "the mesh of every line");
    CURAUX(1, status);
    close_model();
    return seconds;
}

// Seconds of the same nodes and elements made through the record layer.
double direct(const std::filesystem::path& dir, int n) {
    model_of_lines(dir, "LDIRECT", n);
    const double start = cpu_seconds();
    int status = 0;
    CURSEL(1, 0, status);
    int number = 0, element_number = 0;
    std::vector<int> nodes(kElements + 1, NONE());
    for (int i = 0; i < n; ++i) {
        const float y = 2.0f * static_cast<float>(i);
        for (int k = 0; k <= kElements; ++k) {
            const std::array<int, 3> ident{0, 0, ++number};
            const std::array<float, 3> xyz{kLength * static_cast<float>(k) / kElements, y, 0.0f};
            NEWNOD(ident, xyz, nodes[static_cast<std::size_t>(k)], status);
            require(status == 0, "node");
        }
        for (int k = 0; k < kElements; ++k) {
            const std::array<int, 2> pair{nodes[static_cast<std::size_t>(k)], nodes[static_cast<std::size_t>(k + 1)]};
            int element = NONE();
            NEWELB(15, ++element_number, 1, pair, 2, element, status);
            require(status == 0, "element");
        }
    }
    const double seconds = cpu_seconds() - start;
    CURAUX(1, status);
    close_model();
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_line_mesh_bench";
    std::filesystem::create_directories(dir);
    double meshed = 1e30, reference = 1e30, large = 1e30;
    for (int round = 0; round < 2; ++round) {
        meshed = std::min(meshed, mesh_all(dir, 2000));
        reference = std::min(reference, direct(dir, 2000));
    }
    large = mesh_all(dir, 8000);
    std::filesystem::remove_all(dir);
    const double against_direct = meshed / reference;
    const double growth = large / meshed;
    std::printf("MESH ALL, 2,000 lines of 50 beams: %.3f s\n", meshed);
    std::printf("the same nodes and elements through the record layer: %.3f s, ratio %.2f (at most 2)\n", reference,
                against_direct);
    std::printf("MESH ALL, 8,000 lines: %.3f s, %.2f times 2,000 lines (at most 4.6)\n", large, growth);
    return against_direct <= 2.0 && growth <= 4.6 ? 0 : 1;
}
