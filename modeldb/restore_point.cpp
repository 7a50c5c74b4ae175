// The restore points of the open model (modeldb/restore_point.h).
#include "modeldb/restore_point.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "platform/units.h"

namespace vantel {

using filsys::kPageWords;

namespace {

struct Held {
    int unit = 0;
    int records = 0;  // the file's records when the point was taken
    // The image at the restore point of each record written since (an empty
    // image for a record past the file's length then).
    std::map<int, std::vector<std::int32_t>> images;
    // The slots of fixed arrays and open sets in use then.
    std::vector<bool> arrays, sets;
    // The current directory, selection and auxiliary then: those current at
    // the stop may be records made after the point, gone with it.
    int directory = -1, selection = -1, auxiliary = -1;
};

// The points held, the innermost last.
std::vector<Held>& held() {
    static std::vector<Held> h;
    return h;
}

// No buffer is fixed but the current directory's page, which the file
// system holds fixed while it is current.
bool only_directory_fixed() {
    const filsys::FileSystem& s = filsys::state();
    const int directory = s.current_buffer > 0 ? s.current_buffer : 0;
    for (int b = 1; b <= s.pages; ++b) {
        const int fixes = filsys::entry(b).fixes;
        if (fixes > (b == directory ? 1 : 0)) return false;
    }
    return true;
}

}  // namespace

namespace filsys {

int restore_point_before_write(int UNIT, int RECORD, int COUNT) {
    for (Held& h : held()) {
        if (UNIT != h.unit) continue;
        for (int record = RECORD; record < RECORD + COUNT; ++record) {
            auto [at, made] = h.images.try_emplace(record);
            if (!made || record > h.records) continue;
            at->second.assign(kPageWords, 0);
            int status = 0;
            REAFIL(UNIT, record, at->second, kPageWords, status);
            if (status != 0) {
                h.images.erase(at);
                return status;
            }
        }
    }
    return 0;
}

}  // namespace filsys

bool take_restore_point() {
    const pg::Position& pos = pg::position();
    if (!pos.file_open) return false;
    if (!held().empty() && held().back().unit != pos.unit) return false;
    filsys::write_changed_pages(false, "RESTPT");
    const int records = direct_record_count(pos.unit);
    if (records < 1) return false;
    held().push_back(Held{pos.unit, records, {}, pg::array_slots_in_use(), pg::set_slots_in_use(), pos.directory,
                          pos.selection, pos.auxiliary});
    return true;
}

int restore_points_held() { return static_cast<int>(held().size()); }

void drop_restore_point() {
    if (!held().empty()) held().pop_back();
}

bool return_to_restore_point(bool STOPPED) {
    if (held().empty()) return false;
    if (!STOPPED && !only_directory_fixed()) {
        drop_restore_point();
        return false;
    }
    // The point goes before its images are written back: an outer point
    // keeps what those writes overwrite, as for any other write.
    const Held kept = std::move(held().back());
    held().pop_back();
    filsys::forget_pool_pages();
    if (STOPPED) {
        pg::free_array_slots_beyond(kept.arrays);
        pg::free_set_slots_beyond(kept.sets);
    }
    for (const auto& [record, image] : kept.images) {
        if (image.empty()) continue;
        int status = 0;
        WRIFIL(kept.unit, record, image, kPageWords, status);
        if (status != 0) filsys::stop_for_failed_write(status, "RESTPT");
    }
    if (direct_record_count(kept.unit) > kept.records) {
        const int status = truncate_direct(kept.unit, kept.records);
        if (status != 0) filsys::stop_for_failed_write(status, "RESTPT");
    }
    pg::forget_model_caches();
    pg::Position& pos = pg::position();
    pos.directory = kept.directory;
    pos.selection = kept.selection;
    pos.auxiliary = kept.auxiliary;
    pg::restore_current_directory("RESTPT");
    return true;
}

}  // namespace vantel
