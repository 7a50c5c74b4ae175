// Pieces shared by the fuzz targets of the model file and its rollback file:
// a private directory removed with its files at the end, the start of a run
// of the record file system and the model database, and the open (or the
// making) of the model FUZZ.MOD there.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "frame/record_layouts.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel::fuzzing {

inline constexpr int kModelUnit = 21;

// A directory of this process's own, named after PREFIX, removed with its files at the end.
struct ScratchDirectory {
    std::filesystem::path path;
    explicit ScratchDirectory(const char* prefix)
        : path(std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The file system, memory and model database as at the start of a run, with a pool of 50 pages.
inline void start_model_run() {
    reset_record_files();
    memory_reset();
    reset_model_database();
    reset_nodes();
    int pages = 50;
    FSSIZE(1, pages);
    FILSYS(4, 4, 4, 4, 4, 8);
    MESSAG(6, 5, 2);
    const std::string name = padded("VANTEL", 10);
    NCMHED(name, 7001, 200, 200, 1, 1, 4);
    LAYOUT(name, 1, 1, 2000000);
}

// Opens DIRECTORY/FUZZ.MOD ("NEW" or "OLD") as a model; the status of NPGFIL.
inline int open_fuzz_model(const std::filesystem::path& directory, const char* status, int is_new) {
    int istat = 0;
    OPNMOD(kModelUnit, directory.string() + "/", "FUZZ", ".MOD", status, 16384, istat);
    if (istat != 0) return istat;
    std::string stored(20, ' ');
    int version = 0;
    NPGFIL(kModelUnit, NONE(), is_new, stored, version, istat);
    return istat;
}

}  // namespace vantel::fuzzing
