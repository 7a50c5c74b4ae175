// What the benchmarks that work on a model file share: a new model file in a
// scratch directory, made as the program makes one, with auxiliary 1 current;
// a new print file for the listings; and the seconds since a time point.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "display/listing_frame.h"
#include "frame/record_layouts.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel::bench {

using Clock = std::chrono::steady_clock;

inline constexpr int kModelUnit = 21;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Starts the run-wide state afresh (RESET_SUBSYSTEM brings back the benchmark's
// own subsystem) and makes NAME.MOD in DIR with a pool of POOL_PAGES pages.
inline void new_model(const std::filesystem::path& dir, std::string_view name, int pool_pages,
                      void (*reset_subsystem)()) {
    reset_record_files();
    memory_reset();
    reset_model_database();
    reset_subsystem();
    // 0 pages: the pool the program itself makes on this machine.
    if (pool_pages > 0) FSSIZE(1, pool_pages);
    FILSYS(4, 4, 4, 4, 4, 8);
    MESSAG(6, 5, 2);
    const std::string header = padded("VANTEL", 10);
    NCMHED(header, 7001, 200, 200, 1, 1, 4);
    LAYOUT(header, 1, 1, 2000000);
    int status = 0;
    OPNMOD(kModelUnit, dir.string() + "/", name, ".MOD", "NEW", 16384, status);
    if (status != 0) std::abort();
    std::string stored(20, ' ');
    int version = 0;
    NPGFIL(kModelUnit, NONE(), 1, stored, version, status);
    if (status != 0) std::abort();
    NEWAUX(1, status);
    CURAUX(1, status);
    if (status != 0) std::abort();
}

// A new model NAME.MOD in DIR (the program's own pool) ready to take mesh
// records as MESH makes them: messages off, the default settings, the mesh
// selection 1 made with its node search tree. Ends the run when it cannot.
inline void new_mesh_model(const std::filesystem::path& dir, std::string_view name, void (*reset_subsystem)()) {
    new_model(dir, name, 0, reset_subsystem);
    MSGLVL("OFF", 0);
    SETDEF();
    BSPDEF();
    int status = 0;
    NEWSEL(1, 0, status);
    if (status == 0) NTRBLD(status);
    if (status != 0) {
        std::fputs("benchmark: the mesh selection or its node search tree could not be made\n", stderr);
        std::exit(1);
    }
}

// FILE open on UNIT with STATUS (a command file read or a terminal written).
inline void open_text(int unit, const std::filesystem::path& file, UnitStatus status) {
    UnitSpec spec;
    spec.file = file.string();
    spec.status = status;
    if (open_unit(unit, spec) != 0) std::abort();
}

// PRINT<ROUND>.LIS in DIR, new on the print unit, the listing started on it.
inline void start_print_file(const std::filesystem::path& dir, int round) {
    const int unit = GETI(103);
    close_unit(unit);
    UnitSpec spec;
    spec.file = (dir / ("PRINT" + std::to_string(round) + ".LIS")).string();
    spec.status = UnitStatus::Replace;
    if (open_unit(unit, spec) != 0) std::abort();
    INIPRI(0);
}

}  // namespace vantel::bench
