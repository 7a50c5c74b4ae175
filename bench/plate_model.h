// The plate of the interface benchmarks: N x N type-24 shells on (N + 1)^2
// nodes of a 10 x 10 square, with one material and one thickness (or as many
// thicknesses as asked, in stripes of element columns), made in selection
// (1, 0) through the model database.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/bench_model.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/superelement_tree.h"
#include "platform/units.h"

namespace vantel::bench {

// Ends the benchmark PROGRAM with status 2 when OK is false.
inline void require(bool ok, const char* program, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: failed: %s\n", program, what);
    std::exit(2);
}

// The plate in a new selection (1, 0), which stays current; REQUIRE reports a
// failed step. With STRIPES thicknesses, thickness k (from 1) covers the k-th
// of STRIPES equal stripes of element columns from x = 0.
inline void make_plate(int side, void (*require)(bool, const char*), int stripes = 1) {
    int status = 0, instance = 0;
    NEWSEL(1, 0, status);
    NEWASU(0, 1, instance, status);
    CURSEL(1, 0, status);
    require(status == 0, "mesh selection");
    int material = NONE();
    const std::array<float, 5> elastic{2.1e11f, 0.3f, 7850.0f, 0.0f, 0.0f};
    NEWMAT(1, 1, elastic, 5, material, status);
    require(status == 0, "material");
    std::vector<int> sections(static_cast<std::size_t>(stripes), NONE());
    for (int k = 0; k < stripes; ++k) {
        const std::array<float, 1> thickness{0.01f * static_cast<float>(k + 1)};
        NEWSCT(k + 1, 8, 0, thickness, 1, sections[static_cast<std::size_t>(k)], status);
        require(status == 0, "thickness");
    }

    const int n = side + 1;
    std::vector<int> nodes(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), NONE());
    const float h = 10.0f / static_cast<float>(side);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int k = j * n + i;
            const std::array<int, 3> ident{0, 0, k + 1};
            const std::array<float, 3> xyz{h * static_cast<float>(i), h * static_cast<float>(j), 0.0f};
            NEWNOD(ident, xyz, nodes[static_cast<std::size_t>(k)], status);
            require(status == 0, "node");
        }
    }
    int number = 0;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const std::size_t a = static_cast<std::size_t>(j * n + i);
            const std::array<int, 4> corners{nodes[a], nodes[a + 1], nodes[a + static_cast<std::size_t>(n) + 1],
                                             nodes[a + static_cast<std::size_t>(n)]};
            int element = NONE();
            NEWELB(24, ++number, 1, corners, 4, element, status);
            require(status == 0, "element");
            PELIP(element, 0, 7, material);
            PELIP(element, 1, 8, sections[static_cast<std::size_t>(i * stripes / side)]);
        }
    }
}

// WRIFEM of the current selection into FILE through UNIT, synced to the disk;
// returns the seconds it took. REQUIRE reports a failed step.
inline double timed_wrifem(int unit, const std::filesystem::path& file, bool formatted,
                           void (*require)(bool, const char*)) {
    UnitSpec spec;
    spec.file = file.string();
    spec.status = UnitStatus::Replace;
    spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
    const auto start = Clock::now();
    require(open_unit(unit, spec) == 0, "open for writing");
    int status = 0;
    WRIFEM(unit, formatted ? 1 : 0, 1, 1, 3, 0.001f, "VANTEL", "7.1", "18-JAN-2011", status);
    require(status == 0, "write");
    require(sync_unit(unit) == 0, "fsync");
    require(close_unit(unit) == 0, "close");
    return seconds_since(start);
}

}  // namespace vantel::bench
