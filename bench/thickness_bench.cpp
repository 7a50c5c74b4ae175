// The transfer of a varying shell thickness onto a surface's mesh (XFRTHK).
//
// The work: a surface meshed with N x N four-node shell elements in the
// model's mesh (selection 1), given a thickness that varies in x and y so
// that every node has a value of its own; XFRTHK then finds or makes one
// thickness section per node value and sets the section slot of each element
// node. Timed for N = 50 and N = 100: the four times larger mesh must take at
// most 6 times as long. The program prints the figures and ends with status 1
// when it does not.
//
// Run: thickness_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "frame/expression_store.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/thickness.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

void reset_nothing() {}

void require(int status) {
    if (status != 0) std::abort();
}

// A record of TYPE with NWORDS words, every word NONE.
int blank_record(int type, int nwords) {
    int status = 0;
    const int p = NEWDAT(type, nwords, status);
    require(status);
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    for (int k = 0; k < nwords; ++k) PUINVA(a, k, len, NONE());
    return p;
}

// Thickness 1 + 0.01 x + 0.0061803 y as a stored expression: linear between
// the value 1 at the origin and 2 at the end of (100, 61.803, 0).
int varying_thickness() {
    INIEXP(NONE());
    const auto code = [](int c) {
        int k = 0;
        NXOEXP(k);
        PEOEXP(c);
    };
    code(2);
    PEPEXP(std::array<float, 3>{0, 0, 0});
    code(1);
    PEREXP(1.0F);
    code(2);
    PEPEXP(std::array<float, 3>{100.0F, 61.803F, 0});
    code(1);
    PEREXP(2.0F);
    code(13);
    int rec = NONE();
    float value = 0.0F;
    ENDEXP(rec, value);
    return rec;
}

// A surface meshed with N x N quadrilaterals of 1 x 1 in selection 1.
int meshed_surface(int n) {
    const int surface = blank_record(140, 38);
    int status = 0;
    CURSEL(1, 0, status);
    require(status);
    NTRBLD(status);
    require(status);
    const int side = n + 1;
    std::vector<int> nodes(static_cast<std::size_t>(side * side), NONE());
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int k = j * side + i;
            const std::array<int, 3> ident{0, 0, k + 1};
            const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0F};
            NEWNOD(ident, xyz, nodes[static_cast<std::size_t>(k)], status);
            require(status);
        }
    }
    std::vector<int> elements;
    elements.reserve(static_cast<std::size_t>(n * n));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [&](int ii, int jj) { return nodes[static_cast<std::size_t>(jj * side + ii)]; };
            const std::array<int, 4> quad{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            int element = NONE();
            NEWELB(24, static_cast<int>(elements.size()) + 1, 1, quad, 4, element, status);
            require(status);
            elements.push_back(element);
        }
    }
    CURAUX(1, status);
    require(status);
    int array = NONE(), slot = 0;
    FIXARR(230, NONE(), slot, status);
    require(status);
    PARARR(slot, 1, elements, static_cast<int>(elements.size()), status);
    require(status);
    RELARR(array, slot, status);
    require(status);
    const int record = blank_record(230, 11);
    PMCREC(record, array, 1, 140, surface, 0, static_cast<int>(elements.size()));
    int a = 0, len = 0;
    BUFDAT(230, record, a, len);
    PUINVA(a, 1, len, 1);
    BUFDAT(140, surface, a, len);
    PUINVA(a, 24, len, record);
    PSURTK(surface, 0.0F, varying_thickness());
    return surface;
}

double transfer(const std::filesystem::path& dir, int n) {
    const std::string name = "THK" + std::to_string(n);
    std::filesystem::remove(dir / (name + ".MOD"));
    bench::new_model(dir, name, 4000, reset_nothing);
    int status = 0;
    NEWSEL(1, 0, status);
    require(status);
    CURAUX(1, status);
    require(status);
    const int surface = meshed_surface(n);
    const auto start = Clock::now();
    XFRTHK(surface);
    const double seconds = seconds_since(start);
    // Every node value is its own: one section per node.
    int sections = 0;
    CURSEL(1, 0, status);
    NUMSCT(sections);
    if (sections != (n + 1) * (n + 1)) {
        std::printf("%d sections made for %d nodes\n", sections, (n + 1) * (n + 1));
        std::abort();
    }
    CURAUX(1, status);
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_thickness_bench";
    std::filesystem::create_directories(dir);
    double small = 1e30, large = 1e30;
    for (int round = 0; round < 2; ++round) {
        small = std::min(small, transfer(dir, 50));
        large = std::min(large, transfer(dir, 100));
    }
    std::filesystem::remove_all(dir);
    const double ratio = large / small;
    std::printf("XFRTHK, varying thickness, 50 x 50 elements: %.4f s\n", small);
    std::printf("XFRTHK, varying thickness, 100 x 100 elements: %.4f s, ratio %.2f (at most 6)\n", large, ratio);
    return ratio <= 6.0 ? 0 : 1;
}
