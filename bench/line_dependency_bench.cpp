// A line-on-line dependency transferred by the boundary-condition pass of MESH.
//
// The work: a new model file holds an independent straight line of N
// BEAM-2NODES elements and, 0.05 beside it, a dependent line of N elements
// with a LINE-LINE-DEPENDENCY record on it (all six degrees of freedom). Both
// lines are meshed first; the figure is the pass that MESH END runs, which
// makes every node of the dependent line depend on the two nodes of the
// independent line around it. The goal: N = 8,000 takes at most 4.6 times
// N = 2,000 (a walk that located every node once per pair of independent
// nodes would take 16 times). The program prints the figures and ends with
// status 1 when the goal is missed or a node is not dependent.
//
// Times are processor time of the program. Run: line_dependency_bench, from a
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
#include "frame/property_records.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/driver/mesh_command.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/property_bookkeeping.h"
#include "support/file_units.h"
#include "support/messages.h"

namespace {

using namespace vantel;
double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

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
    require(ipnt != NONE(), "point");
    return ipnt;
}

int line(int a, int b, int n) {
    std::string text(8, ' ');
    int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
    CRESTL(text, 8, nchar, a, b, 0, n, made, f1, f2);
    require(made != NONE(), "line");
    PLINEL(made, 15);
    return made;
}

// Seconds of MESH END on the dependency of a line of N beams on a line of N beams.
double transfer(const std::filesystem::path& dir, int n) {
    std::filesystem::remove(dir / "LDEP.MOD");
    bench::new_mesh_model(dir, "LDEP", reset_naming);
    BSPTOL(0.1f);
    for (int kind = 1; kind <= 4; ++kind) CNMPUT(kind, "A", 1, 0);
    int status = 0;
    CURAUX(1, status);
    int load_cases = NONE();
    NEQSEQ(load_cases, status);
    require(status == 0, "load-case list");
    PUTI(165, load_cases);

    const float length = static_cast<float>(n);
    const int independent = line(point(0, 0), point(length, 0), n);
    // The dependent line's points lie within the coordinate tolerance of the
    // independent line's: they are made with a finer one, to stay apart.
    PUTR(201, 0.01f);
    const int dependent = line(point(0, 0.05f), point(length, 0.05f), n);
    PUTR(201, 0.1f);
    command_input().status_ok = true;
    MSHALL();

    int set = NONE();
    NEWSET(set);
    ADTSET(set, 0, 0, geometry_words::kLineType, status);
    ADMSET(set, 0, 0, geometry_words::kLineType, independent, status);
    require(status == 0, "set of the independent line");
    const std::array<float, 10> reals{};
    const std::array<int, 10> ints{3, set, 1, 6, 1, 1, 1, 1, 1, 1};
    add_property_record(dependent, geometry_words::kLineType, kPropertyDependency, reals, 10, ints, 10, status);
    require(status == 0, "dependency record");

    const double start = cpu_seconds();
    XBNALL();
    const double seconds = cpu_seconds() - start;

    int array = NONE(), count = 0;
    GNPLIN(dependent, 1, array, count);
    require(count == n + 1, "the dependent line's nodes");
    const std::vector<int> nodes = geometry_words::array_items(array, count);
    CURSEL(1, 0, status);
    for (const int node : nodes) {
        int record = NONE(), number = 0, chain = NONE();
        std::array<int, 6> codes{};
        GNODIP(node, 0, 2, record);
        require(record != NONE(), "a boundary record");
        GBNDDT(record, number, codes, chain);
        require(codes[0] == 3 && chain != NONE(), "every node of the dependent line dependent");
    }
    CURAUX(1, status);
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_line_dependency_bench";
    std::filesystem::create_directories(dir);
    // The best of three runs of each: a pass of a few hundredths of a second
    // is easily disturbed by other work on the machine.
    double small = 1e30, large = 1e30;
    for (int round = 0; round < 3; ++round) {
        small = std::min(small, transfer(dir, 2000));
        large = std::min(large, transfer(dir, 8000));
    }
    std::filesystem::remove_all(dir);
    const double growth = large / small;
    std::printf("MESH END, a line of 2,000 beams on a line of 2,000 beams: %.3f s\n", small);
    std::printf("MESH END, 8,000 on 8,000: %.3f s, %.2f times 2,000 (at most 4.6)\n", large, growth);
    return growth <= 4.6 ? 0 : 1;
}
