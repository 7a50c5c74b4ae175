// The name order of PRINT: SRTNAM on a set of N named points (names P1 to PN
// made in a shuffled order, so that the set's pointer order is not the name
// order) against a stable sort of the same N names held in memory, both
// measured in the same run. SRTNAM reads every member's name from the model
// file and hands the order back to the set; it must stay within 5 times the
// sort in memory. The program prints the figures and ends with status 1 when
// the bound is passed.
//
// Run: name_sort_bench [points] (default 200,000), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_model.h"
#include "display/listings/listing_services.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace {

using namespace vantel;

// N points named P1 to PN, made in a shuffled order; their pointers and names.
std::vector<std::pair<int, std::string>> make_points(int n) {
    std::vector<std::pair<int, std::string>> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // 7919 is a prime that does not divide N for the sizes used here.
        const long long number = 1 + (static_cast<long long>(k) * 7919) % n;
        int status = 0;
        const int point = NEWDAT(120, 25, status);
        if (status != 0) std::abort();
        std::string text("P");
        text += std::to_string(number);
        int name = NONE(), flag = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        if (status != 0 || name == NONE()) std::abort();
        PNAMP(name, 120, point);
        PPNTIW(point, 115, name);
        points.emplace_back(point, text);
    }
    return points;
}

int set_of(const std::vector<std::pair<int, std::string>>& points) {
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, 120, status);
    std::vector<int> members;
    members.reserve(points.size());
    for (const auto& p : points) members.push_back(p.first);
    add_members(set, 0, 0, 120, members, status);
    if (status != 0) std::abort();
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;
    if (n < 100) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_name_sort_bench";
    std::filesystem::create_directories(dir);
    bench::new_model(dir, "NAMES", 4000, reset_sets);
    const auto points = make_points(n);

    // Each measured twice on a fresh set, the better processor time kept.
    double srtnam = 1e30, in_memory = 1e30;
    for (int round = 0; round < 2; ++round) {
        int set = set_of(points);
        std::clock_t start = std::clock();
        SRTNAM(set, 120);
        srtnam = std::min(srtnam, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        // The set now yields P1, P10, P100, ...: the first member is P1.
        int status = 0;
        OPNSET(set, status);
        RWDSET(set, 120);
        int aux = 0, sel = 0, type = 0, first = NONE();
        NXMSET(set, aux, sel, type, first);
        CLOSET(set);
        std::string name(8, ' ');
        GITMNM(first, 120, name);
        if (name != "P1      ") std::abort();
        DMDEL(set);

        auto copy = points;
        start = std::clock();
        std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        in_memory = std::min(in_memory, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        if (copy.front().second != "P1") std::abort();
    }
    std::filesystem::remove_all(dir);
    const double ratio = srtnam / in_memory;
    std::printf("points %d: SRTNAM %.1f ms, stable sort in memory %.1f ms, ratio %.2f (at most 5)\n", n, srtnam * 1e3,
                in_memory * 1e3, ratio);
    return ratio <= 5.0 ? 0 : 1;
}
