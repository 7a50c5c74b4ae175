// Rollback of the pages changed since the last save: a run that dies between
// two saves never leaves a model file that mixes pages of two states.
//
// The buffer pool writes changed pages back whenever it needs a buffer, so
// between saves the model file holds pages of the new state beside pages of
// the saved one. Before a page that the last completed save left in the file
// is overwritten for the first time since that save, its saved image is
// appended to a side file beside the model file (the model file's name +
// "-rollback") and the side file is flushed to the disk; pages past the saved
// length need no copy, since the file is cut back to that length. A completed
// save ends by removing the side file (its directory synced): that removal is the commit. The open of
// a model that finds a side file writes every saved image back, cuts the file
// to its saved length and removes the side file, so the model is exactly the
// last completed save again. Nothing is copied for a model that is only read.
//
// The side file is a direct-access file of records of a page and four words:
// record 1 names the model file (its name without the directory) and holds the
// saved length in pages; each further record holds one page: its record number
// and a checksum over the record number and the page. A last record torn by
// the crash is ignored: its page was never overwritten, since the model page
// is written only after the side file is on the disk. The layout is a file
// format: it cannot change without a compatibility break.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/messages.h"

namespace vantel {

using filsys::kPageBytes;
using filsys::kPageWords;

namespace {

constexpr int kEntryHeadWords = 4;
constexpr int kEntryWords = kEntryHeadWords + kPageWords;
constexpr int kEntryBytes = kEntryWords * 4;
constexpr std::int32_t kHeaderMark = 0x564c5248;  // "HRLV": the side file's first record
constexpr std::int32_t kEntryMark = 0x564c5245;   // "ERLV": a saved page
constexpr int kLongestName = kPageWords * 4;
// The side file of the model on unit U is connected as unit kSideUnitBase + U,
// a number no part of the program uses.
constexpr int kSideUnitBase = 900000;

std::string side_file_of(const std::string& model) { return model + "-rollback"; }

std::string base_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a over the words' bytes, started from `seed`.
std::int32_t checksum(std::uint32_t seed, std::span<const std::int32_t> words) {
    std::uint32_t h = 2166136261u ^ seed;
    for (std::int32_t w : words) {
        auto u = static_cast<std::uint32_t>(w);
        for (int k = 0; k < 4; ++k) {
            h ^= u & 0xffu;
            h *= 16777619u;
            u >>= 8;
        }
    }
    return static_cast<std::int32_t>(h);
}

struct Watched {
    int unit = 0;
    std::string model;       // the model file's path
    int saved = 0;           // pages of the file at the last completed save
    std::vector<bool> copied;  // record r copied since that save (index r)
    bool side_open = false;
    int next_entry = 2;      // the side file's record the next page goes to
};

struct Rollback {
    bool on = true;
    std::vector<Watched> watched;
};

Rollback& rollback() {
    static Rollback r;
    return r;
}

Watched* watched_unit(int unit) {
    for (Watched& w : rollback().watched) {
        if (w.unit == unit) return &w;
    }
    return nullptr;
}

int side_unit(int unit) { return kSideUnitBase + unit; }

int open_side(int unit, const std::string& file, UnitStatus status) {
    UnitSpec spec;
    spec.file = file;
    spec.status = status;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.record_length = kEntryBytes;
    return open_unit(side_unit(unit), spec);
}

// The header record: the mark, the saved length, the name's length and a
// checksum over those and the name, then the name's bytes.
std::vector<std::int32_t> header_record(const std::string& name, int saved) {
    std::vector<std::int32_t> words(kEntryWords, 0);
    const int length = static_cast<int>(std::min<std::size_t>(name.size(), kLongestName));
    std::memcpy(&words[kEntryHeadWords], name.data(), static_cast<std::size_t>(length));
    words[0] = kHeaderMark;
    words[1] = saved;
    words[2] = length;
    words[3] = checksum(static_cast<std::uint32_t>(saved), std::span<const std::int32_t>(words).subspan(kEntryHeadWords));
    return words;
}

void start_watching(int unit, const std::string& model) {
    if (!rollback().on) return;
    Watched w;
    w.unit = unit;
    w.model = model;
    w.saved = std::max(direct_record_count(unit), 0);
    w.copied.assign(static_cast<std::size_t>(w.saved) + 1, false);
    std::erase_if(rollback().watched, [&](const Watched& x) { return x.unit == unit; });
    rollback().watched.push_back(std::move(w));
}

// Closes and removes the side file on unit SU and waits until its removal is
// on the disk: a removal lost in a power cut would bring the side file back
// over a later save. 0 or the I/O status of the failure.
int remove_side(int su, const std::string& side) {
    if (int status = close_unit(su, UnitDisposition::Delete); status != 0) return status;
    return sync_directory_of(side);
}

// Refuses the open: the message names the side file, which stays as it is.
void refuse(const std::string& side, std::string_view why, int& STATUS) {
    MSGPUT("ROLLBACK FILE " + side);
    MSGPUT(why);
    MSGUSE(-1);
    STATUS = -2000;
}

// Writes the saved pages of SIDE back into the model on UNIT, cuts it to its
// saved length and removes SIDE. False (after the refusal) when SIDE is not
// this model's or cannot be read or applied.
bool recover(int UNIT, const std::string& model, const std::string& side, int& STATUS) {
    const int su = side_unit(UNIT);
    if (open_side(UNIT, side, UnitStatus::Old) != 0) {
        refuse(side, "CANNOT BE READ; THE MODEL FILE IS NOT OPENED.", STATUS);
        return false;
    }
    const auto fail = [&](std::string_view why) {
        close_unit(su, UnitDisposition::Keep);
        refuse(side, why, STATUS);
        return false;
    };
    if (direct_record_count(su) == 0) {
        // The run died while the header was written: no page had been
        // overwritten yet, and there is nothing to write back.
        if (remove_side(su, side) != 0) {
            refuse(side, "CANNOT BE REMOVED; THE MODEL FILE IS NOT OPENED.", STATUS);
            return false;
        }
        return true;
    }
    std::vector<std::int32_t> words(kEntryWords, 0);
    if (read_direct(su, 1, std::as_writable_bytes(std::span(words))) != 0 || words[0] != kHeaderMark ||
        words[2] < 0 || words[2] > kLongestName || words[1] < 0) {
        return fail("IS NOT FOR THIS MODEL FILE; THE MODEL FILE IS NOT OPENED.");
    }
    const int saved = words[1];
    const std::string name(reinterpret_cast<const char*>(&words[kEntryHeadWords]), static_cast<std::size_t>(words[2]));
    if (name != base_name(model) ||
        words[3] != checksum(static_cast<std::uint32_t>(saved), std::span<const std::int32_t>(words).subspan(kEntryHeadWords))) {
        return fail("IS NOT FOR THIS MODEL FILE; THE MODEL FILE IS NOT OPENED.");
    }
    // Every entry is checked before the model is touched.
    const int count = direct_record_count(su);
    std::vector<std::vector<std::int32_t>> pages;
    std::vector<int> records;
    for (int r = 2; r <= count; ++r) {
        if (read_direct(su, r, std::as_writable_bytes(std::span(words))) != 0) {
            return fail("CANNOT BE READ; THE MODEL FILE IS NOT OPENED.");
        }
        const int record = words[1];
        const bool sound = words[0] == kEntryMark && record >= 1 && record <= saved &&
                           words[2] == checksum(static_cast<std::uint32_t>(record),
                                                std::span<const std::int32_t>(words).subspan(kEntryHeadWords));
        if (!sound) {
            if (r == count) break;  // torn by the crash: its page was never overwritten
            return fail("CANNOT BE READ; THE MODEL FILE IS NOT OPENED.");
        }
        records.push_back(record);
        pages.emplace_back(words.begin() + kEntryHeadWords, words.end());
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (write_direct(UNIT, records[i], std::as_bytes(std::span(pages[i]))) != 0) {
            return fail("CANNOT BE APPLIED TO THE MODEL FILE; THE MODEL FILE IS NOT OPENED.");
        }
    }
    if (truncate_direct(UNIT, saved) != 0 || sync_unit(UNIT) != 0) {
        return fail("CANNOT BE APPLIED TO THE MODEL FILE; THE MODEL FILE IS NOT OPENED.");
    }
    if (remove_side(su, side) != 0) {
        refuse(side, "CANNOT BE REMOVED; THE MODEL FILE IS NOT OPENED.", STATUS);
        return false;
    }
    return true;
}

}  // namespace

namespace filsys {

void rollback_open(int UNIT, int& STATUS) {
    STATUS = 0;
    const std::string model = unit_file_name(UNIT);
    if (model.empty()) return;  // a scratch file outlives no crash
    const std::string side = side_file_of(model);
    if (file_exists(side) && !recover(UNIT, model, side, STATUS)) return;
    start_watching(UNIT, model);
}

void rollback_new(int UNIT) {
    std::erase_if(rollback().watched, [&](const Watched& x) { return x.unit == UNIT; });
    close_unit(side_unit(UNIT), UnitDisposition::Keep);
    const std::string model = unit_file_name(UNIT);
    if (model.empty()) return;
    if (file_exists(side_file_of(model))) remove_file(side_file_of(model));
    // Nothing to return to before the first save: no page is copied until then.
    start_watching(UNIT, model);
    if (Watched* w = watched_unit(UNIT); w != nullptr) {
        w->saved = 0;
        w->copied.assign(1, false);
    }
}

int rollback_before_write(int UNIT, int RECORD) {
    Watched* w = watched_unit(UNIT);
    if (w == nullptr || RECORD < 1) return 0;
    if (RECORD <= w->saved && w->copied[static_cast<std::size_t>(RECORD)]) return 0;
    // The first write since the save makes the side file, even one past the
    // saved length: its header is what cuts the file back to that length.
    if (!w->side_open) {
        if (int status = open_side(UNIT, side_file_of(w->model), UnitStatus::Replace); status != 0) return status;
        const std::vector<std::int32_t> header = header_record(base_name(w->model), w->saved);
        if (int status = write_direct(side_unit(UNIT), 1, std::as_bytes(std::span(header))); status != 0) return status;
        if (int status = sync_unit(side_unit(UNIT)); status != 0) return status;
        // The side file's entry in the directory is on the disk too before
        // any model page is overwritten.
        if (int status = sync_directory_of(side_file_of(w->model)); status != 0) return status;
        w->side_open = true;
        w->next_entry = 2;
    }
    if (RECORD > w->saved) return 0;
    std::vector<std::int32_t> entry(kEntryWords, 0);
    if (int status = read_direct(UNIT, RECORD, std::as_writable_bytes(std::span(entry).subspan(kEntryHeadWords)));
        status != 0) {
        return status;
    }
    entry[0] = kEntryMark;
    entry[1] = RECORD;
    entry[2] = checksum(static_cast<std::uint32_t>(RECORD), std::span<const std::int32_t>(entry).subspan(kEntryHeadWords));
    if (int status = write_direct(side_unit(UNIT), w->next_entry, std::as_bytes(std::span(entry))); status != 0) {
        return status;
    }
    if (int status = sync_unit(side_unit(UNIT)); status != 0) return status;
    w->copied[static_cast<std::size_t>(RECORD)] = true;
    ++w->next_entry;
    return 0;
}

void rollback_commit() {
    auto& watched = rollback().watched;
    // A model closed since it was opened keeps its side file for its next open.
    std::erase_if(watched, [](const Watched& w) {
        if (unit_is_open(w.unit)) return false;
        close_unit(side_unit(w.unit), UnitDisposition::Keep);
        return true;
    });
    for (Watched& w : watched) {
        if (w.side_open) {
            const int status = remove_side(side_unit(w.unit), side_file_of(w.model));
            if (status != 0) {
                FILMSG(-7);
                MSGOPR(status);
                SYSERR("SAVFIL");
            }
        }
        w.side_open = false;
        w.saved = std::max(direct_record_count(w.unit), 0);
        w.copied.assign(static_cast<std::size_t>(w.saved) + 1, false);
    }
}

void set_rollback(bool on) { rollback().on = on; }

void rollback_reset() {
    for (const Watched& w : rollback().watched) close_unit(side_unit(w.unit), UnitDisposition::Keep);
    rollback().watched.clear();
}

}  // namespace filsys

}  // namespace vantel
