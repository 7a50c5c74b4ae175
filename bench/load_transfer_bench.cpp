// RE-COMPUTE of a load case on a meshed plate (XFRLOD).
//
// The work: a surface meshed with N x N four-node shells, its outside set
// (side indicator 1) as SET OUTSIDE sets it, holding a NORMAL-PRESSURE and a
// CONCENTRATED load in load case 1; XFRLOD re-computes the load case: one
// pressure record per element and one nodal force per node. The floor: the
// same records made directly through the load store (NEWLOD and PLODAR) in
// the same run. Goals: at N = 300 (90,000 element and 90,601 nodal records)
// the transfer takes at most 2 times the floor; at N = 600 at most 4.6 times
// the transfer at N = 300. The program prints the figures and ends with
// status 1 when a goal is missed.
//
// Run: load_transfer_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "frame/model_open_close.h"
#include "frame/settings.h"
#include "geometry/commands/copy.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/geometry_loads.h"
#include "properties/load_transfer.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

void reset_nothing() {}

void require(int status) {
    if (status != 0) std::abort();
}

int blank_record(int type, int nwords) {
    int status = 0;
    const int p = NEWDAT(type, nwords, status);
    require(status);
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    for (int k = 0; k < nwords; ++k) PUINVA(a, k, len, NONE());
    return p;
}

int pointer_array(const std::vector<int>& values) {
    int array = NONE(), slot = 0, status = 0;
    FIXARR(230, NONE(), slot, status);
    require(status);
    PARARR(slot, 1, values, static_cast<int>(values.size()), status);
    require(status);
    RELARR(array, slot, status);
    require(status);
    return array;
}

struct Plate {
    int surface = NONE();
    std::vector<int> nodes, elements;
};

// A surface meshed with N x N quadrilaterals of 1 x 1 in selection 1, its
// nodes on the surface's node list and its elements on its own mesh chain.
Plate meshed_plate(int n) {
    Plate p;
    p.surface = blank_record(140, 38);
    int status = 0;
    CURSEL(1, 0, status);
    require(status);
    const int side = n + 1;
    p.nodes.assign(static_cast<std::size_t>(side * side), NONE());
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int k = j * side + i;
            const std::array<int, 3> ident{0, 0, k + 1};
            const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0F};
            NEWNOD(ident, xyz, p.nodes[static_cast<std::size_t>(k)], status);
            require(status);
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [&](int ii, int jj) { return p.nodes[static_cast<std::size_t>(jj * side + ii)]; };
            const std::array<int, 4> quad{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            int element = NONE();
            NEWELB(24, static_cast<int>(p.elements.size()) + 1, 1, quad, 4, element, status);
            require(status);
            PELMW2(element, 140, p.surface);
            p.elements.push_back(element);
        }
    }
    CURAUX(1, status);
    require(status);
    const int record = blank_record(230, 11);
    PMCREC(record, pointer_array(p.elements), 1, 140, p.surface, 24, static_cast<int>(p.elements.size()));
    int a = 0, len = 0;
    BUFDAT(230, record, a, len);
    PUINVA(a, 1, len, 1);
    BUFDAT(140, p.surface, a, len);
    PUINVA(a, 24, len, record);
    PNPSUR(p.surface, 1, pointer_array(p.nodes), static_cast<int>(p.nodes.size()), status);
    require(status);
    PSISUR(p.surface, 1);
    return p;
}

// The NORMAL-PRESSURE and the CONCENTRATED load of load case 1 on the plate.
void plate_loads(int surface) {
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, 140, status);
    ADMSET(set, 0, 0, 140, surface, status);
    require(status);
    std::array<int, 12> refs{};
    refs.fill(NONE());
    PLDSEL(1, 4, set, NONE(), NONE(), 3, 2, 2, std::array<int, 3>{0, 1, 0}, refs, std::array<float, 2>{10, 0});
    PLDSEL(1, 1, set, NONE(), NONE(), 5, 12, 12, std::array<int, 5>{}, refs,
           std::array<float, 12>{0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    DMDEL(set);
}

struct Times {
    double transfer = 0, floor = 0;
};

Times run(const std::filesystem::path& dir, int n) {
    const std::string name = "LDT" + std::to_string(n);
    std::filesystem::remove(dir / (name + ".MOD"));
    bench::new_mesh_model(dir, name, reset_nothing);
    int status = 0, head = NONE();
    CURAUX(1, status);
    require(status);
    NEQSEQ(head, status);
    require(status);
    PUTI(165, head);
    PUTI(151, 2);
    const Plate p = meshed_plate(n);
    plate_loads(p.surface);

    Times t;
    CURLCS(1, 0);
    auto start = Clock::now();
    XFRLOD(1, 0);
    t.transfer = seconds_since(start);
    int records = 0;
    CURSEL(1, 0, status);
    CNTLOD(216, records);
    if (records != static_cast<int>(p.elements.size() + p.nodes.size())) {
        std::printf("%d records made, %zu wanted\n", records, p.elements.size() + p.nodes.size());
        std::exit(1);
    }

    // The floor: the same records in load case 2, straight into the load store.
    start = Clock::now();
    const std::array<int, 1> pressure_key{1}, force_key{3};
    const std::array<int, 6> pressure_ints{0, 1, 4, 0, 0, 3};
    const std::array<float, 4> pressure{-10, -10, -10, -10};
    for (const int element : p.elements) {
        int record = NONE();
        NEWLOD(2, 4, element, 2, pressure_key, 6, 4, record, status);
        require(status);
        PLODAR(record, 6, pressure_ints, 4, pressure);
    }
    const std::array<int, 1> force_ints{0};
    const std::array<float, 12> force{0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const int node : p.nodes) {
        int record = NONE();
        NEWLOD(2, 2, node, 2, force_key, 1, 12, record, status);
        require(status);
        PLODAR(record, 1, force_ints, 12, force);
    }
    t.floor = seconds_since(start);
    CURAUX(1, status);
    CLSUNT(bench::kModelUnit, status);
    std::filesystem::remove(dir / (name + ".MOD"));
    return t;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_load_transfer_bench";
    std::filesystem::create_directories(dir);
    const Times small = run(dir, 300);
    const Times large = run(dir, 600);
    const double ratio = small.transfer / small.floor;
    const double growth = large.transfer / small.transfer;
    std::printf("RE-COMPUTE 300 x 300: %.3f s, records straight into the load store %.3f s: %.2f times (goal <= 2)\n",
                small.transfer, small.floor, ratio);
    std::printf("RE-COMPUTE 600 x 600: %.3f s: %.2f times the 300 x 300 plate (goal <= 4.6)\n", large.transfer,
                growth);
    return ratio <= 2.0 && growth <= 4.6 ? 0 : 1;
}
