// The restore point of the open model (modeldb/restore_point.h).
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
    bool on = false;
    int unit = 0;
    int records = 0;  // the file's records when the point was taken
    // The image at the restore point of each record written since (an empty
    // image for a record past the file's length then).
    std::map<int, std::vector<std::int32_t>> images;
};

Held& held() {
    static Held h;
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
    Held& h = held();
    if (!h.on || UNIT != h.unit) return 0;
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
    return 0;
}

}  // namespace filsys

bool take_restore_point() {
    Held& h = held();
    const pg::Position& pos = pg::position();
    if (h.on || !pos.file_open) return false;
    filsys::write_changed_pages(false, "RESTPT");
    const int records = direct_record_count(pos.unit);
    if (records < 1) return false;
    h = Held{true, pos.unit, records, {}};
    return true;
}

void drop_restore_point() { held() = Held{}; }

bool return_to_restore_point() {
    Held& h = held();
    if (!h.on) return false;
    if (!only_directory_fixed()) {
        drop_restore_point();
        return false;
    }
    const Held kept = std::move(h);
    drop_restore_point();
    filsys::forget_pool_pages();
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
    pg::restore_current_directory("RESTPT");
    return true;
}

}  // namespace vantel
