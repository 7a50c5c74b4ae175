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
// save ends by removing the side file (its directory synced): that removal is
// the commit. The open of a model that finds a side file writes every saved
// image back, cuts the file to its saved length and removes the side file, so
// the model is exactly the last completed save again. Nothing is copied for a
// model that is only read.
//
// A side file is applied only to the model file it was made for: its header
// names the model file, carries the model's identity (an id the model got at
// its first save, and the generation of the save the side file protects, both
// words of the model's header record, whose page and word positions the
// header holds too) and the number of its entries. The model file must hold
// that id, and that generation where its header page was not overwritten
// since (that or the next one where it was: a save that did not complete); a
// side file left from an earlier save is refused once the model has been
// saved since with its header page untouched, or saved twice. Each entry
// carries its number and a checksum over the page. An entry is on the disk
// before the header counts it, and the header counts it before the page it
// saved is overwritten: entries past the count were never needed (their pages
// are as saved), while an entry the count holds that is missing or damaged
// means the side file was cut or changed, and it is refused with the model
// untouched.
// The saved length 0 marks a new model whose first save never completed.
//
// The side file is a direct-access file of records of a page and four words.
// The layout is a file format: it cannot change without a compatibility break.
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
// The header record: the mark, the saved length, 0, and a checksum (seeded
// with the saved length) over its page part, which holds the words below and
// then the model file's name.
constexpr std::int32_t kHeaderMark = 0x32524c48;  // "HLR2"
constexpr std::int32_t kEarlierHeaderMark = 0x564c5248;  // "HRLV": a side file without identity
namespace header {
constexpr int kModelId = 0;          // the model's id
constexpr int kGeneration = 1;       // the generation of the save protected
constexpr int kIdentityRecord = 2;   // the model's record that holds both (0: none known)
constexpr int kIdWord = 3;           // their word positions (from 1) in that page
constexpr int kGenerationWord = 4;
constexpr int kEntries = 5;          // entries that may have been needed
constexpr int kNameLength = 6;
constexpr int kName = 7;             // the name's bytes from here
}  // namespace header
constexpr int kLongestName = (kPageWords - header::kName) * 4;
// An entry record: the mark, the model record saved, a checksum (seeded with
// record and entry number) over the page, the entry number (from 1).
constexpr std::int32_t kEntryMark = 0x564c5245;   // "ERLV"
// The side file of the model on unit U is connected as unit kSideUnitBase + U,
// a number no part of the program uses.
constexpr int kSideUnitBase = 900000;

constexpr std::string_view kNotThisModel = "IS NOT FOR THIS MODEL FILE; THE MODEL FILE IS NOT OPENED.";
constexpr std::string_view kUnreadable = "CANNOT BE READ; THE MODEL FILE IS NOT OPENED.";
constexpr std::string_view kIncomplete = "IS INCOMPLETE; THE MODEL FILE IS NOT OPENED.";
constexpr std::string_view kEarlierFormat = "IS OF AN EARLIER FORMAT; THE MODEL FILE IS NOT OPENED.";
constexpr std::string_view kNotApplied = "CANNOT BE APPLIED TO THE MODEL FILE; THE MODEL FILE IS NOT OPENED.";
constexpr std::string_view kNotRemoved = "CANNOT BE REMOVED; THE MODEL FILE IS NOT OPENED.";

std::string side_file_of(const std::string& model) { return model + "-rollback"; }

std::string base_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a's steps over the four bytes of word W, from H.
std::uint32_t checksum_word(std::uint32_t h, std::int32_t w) {
    const auto u = static_cast<std::uint32_t>(w);
    h = (h ^ (u & 0xffu)) * 16777619u;
    h = (h ^ ((u >> 8) & 0xffu)) * 16777619u;
    h = (h ^ ((u >> 16) & 0xffu)) * 16777619u;
    return (h ^ (u >> 24)) * 16777619u;
}

// FNV-1a over the words' bytes, started from `seed`.
std::int32_t checksum(std::uint32_t seed, std::span<const std::int32_t> words) {
    std::uint32_t h = 2166136261u ^ seed;
    for (std::int32_t w : words) h = checksum_word(h, w);
    return static_cast<std::int32_t>(h);
}

// checksum() of COUNT (1 to kLanes) runs of WORDS words each, the first at
// FIRST and each STRIDE words after the one before, from their SEEDS, into
// SUMS: the same steps, the runs taking turns word by word. Each step waits
// on the multiply before it, so the runs' chains of steps go on side by side
// in about the time of one.
constexpr std::size_t kLanes = 8;
void checksums(const std::array<std::uint32_t, kLanes>& seeds, const std::int32_t* first, std::size_t stride,
               std::size_t words, std::size_t count, std::array<std::int32_t, kLanes>& sums) {
    if (count == 1) {
        sums[0] = checksum(seeds[0], std::span(first, words));
        return;
    }
    std::array<std::uint32_t, kLanes> h{};
    for (std::size_t j = 0; j < kLanes; ++j) h[j] = 2166136261u ^ seeds[j];
    // Lanes past COUNT repeat the first run, so that every lane reads words
    // that are there; their sums are not used.
    std::array<std::size_t, kLanes> at{};
    for (std::size_t j = 0; j < kLanes; ++j) at[j] = j < count ? j * stride : 0;
    for (std::size_t i = 0; i < words; ++i) {
        for (std::size_t j = 0; j < kLanes; ++j) h[j] = checksum_word(h[j], first[at[j] + i]);
    }
    for (std::size_t j = 0; j < count; ++j) sums[j] = static_cast<std::int32_t>(h[j]);
}

std::uint32_t entry_seed(int record, int number) {
    return static_cast<std::uint32_t>(record) * 2654435761u ^ static_cast<std::uint32_t>(number);
}

std::span<const std::int32_t> page_part(const std::vector<std::int32_t>& words) {
    return std::span<const std::int32_t>(words).subspan(kEntryHeadWords);
}

// Where the model keeps its identity, and the identity of its last save.
struct Identity {
    int record = 0;  // 0: not known
    int id_word = 0;
    int generation_word = 0;
    std::int32_t id = 0;
    std::int32_t generation = 0;
};

struct Watched {
    int unit = 0;
    std::string model;       // the model file's path
    int saved = 0;           // pages of the file at the last completed save
    std::vector<bool> copied;  // record r copied since that save (index r)
    bool side_open = false;
    int entries = 0;         // entries in the side file the header counts
    // Entries written after those, not yet flushed and counted, and the
    // records whose images they hold (see rollback_write_aside).
    int written = 0;
    std::vector<int> aside;
    std::vector<bool> in_aside;  // record r in `aside` (index r)
    Identity identity;
};

// W's records as its last save left them: none copied, none written aside.
void start_copies(Watched& w) {
    w.written = 0;
    w.aside.clear();
    w.copied.assign(static_cast<std::size_t>(w.saved) + 1, false);
    w.in_aside.assign(static_cast<std::size_t>(w.saved) + 1, false);
}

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

std::vector<std::int32_t> header_record(const Watched& w) {
    std::vector<std::int32_t> words(kEntryWords, 0);
    const std::string name = base_name(w.model);
    const int length = static_cast<int>(std::min<std::size_t>(name.size(), kLongestName));
    std::int32_t* part = &words[kEntryHeadWords];
    part[header::kModelId] = w.identity.id;
    part[header::kGeneration] = w.identity.generation;
    part[header::kIdentityRecord] = w.identity.record;
    part[header::kIdWord] = w.identity.id_word;
    part[header::kGenerationWord] = w.identity.generation_word;
    part[header::kEntries] = w.entries;
    part[header::kNameLength] = length;
    std::memcpy(&part[header::kName], name.data(), static_cast<std::size_t>(length));
    words[0] = kHeaderMark;
    words[1] = w.saved;
    words[3] = checksum(static_cast<std::uint32_t>(w.saved), page_part(words));
    return words;
}

// The identity words of the model's page of IDENTITY as the file holds them
// now; false when they cannot be read.
bool read_identity(int unit, Identity& identity) {
    if (identity.record < 1) return true;
    std::vector<std::int32_t> page(kPageWords, 0);
    if (read_direct(unit, identity.record, std::as_writable_bytes(std::span(page))) != 0) return false;
    identity.id = page[static_cast<std::size_t>(identity.id_word - 1)];
    identity.generation = page[static_cast<std::size_t>(identity.generation_word - 1)];
    return true;
}

void start_watching(int unit, const std::string& model) {
    if (!rollback().on) return;
    Watched w;
    w.unit = unit;
    w.model = model;
    w.saved = std::max(direct_record_count(unit), 0);
    start_copies(w);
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

// What a side file holds, read and checked without touching the model.
struct SideFile {
    int saved = 0;
    Identity identity;
    std::string name;
    std::vector<int> records;                    // entries 1..count: the model records
    std::vector<std::vector<std::int32_t>> pages;  // and their saved images
};

// Reads the side file on SU (RECORDS records) into SIDE; empty when it is
// sound, else the reason of the refusal.
std::string_view read_side(int su, int records, SideFile& side) {
    std::vector<std::int32_t> words(kEntryWords, 0);
    if (read_direct(su, 1, std::as_writable_bytes(std::span(words))) != 0) return kUnreadable;
    if (words[0] == kEarlierHeaderMark) return kEarlierFormat;
    const std::int32_t* part = &words[kEntryHeadWords];
    if (words[0] != kHeaderMark || words[1] < 0 ||
        words[3] != checksum(static_cast<std::uint32_t>(words[1]), page_part(words))) {
        return kNotThisModel;
    }
    side.saved = words[1];
    const int count = part[header::kEntries];
    const int length = part[header::kNameLength];
    Identity& id = side.identity;
    id.id = part[header::kModelId];
    id.generation = part[header::kGeneration];
    id.record = part[header::kIdentityRecord];
    id.id_word = part[header::kIdWord];
    id.generation_word = part[header::kGenerationWord];
    const auto word_in_page = [](int k) { return k >= 1 && k <= kPageWords; };
    if (length < 0 || length > kLongestName || count < 0 || id.record < 0 || id.record > side.saved ||
        (id.record > 0 && (!word_in_page(id.id_word) || !word_in_page(id.generation_word)))) {
        return kNotThisModel;
    }
    side.name.assign(reinterpret_cast<const char*>(&part[header::kName]), static_cast<std::size_t>(length));
    // Entries the header counts must all be there: fewer means a cut file.
    if (count > records - 1) return kIncomplete;
    for (int k = 1; k <= count; ++k) {
        if (read_direct(su, k + 1, std::as_writable_bytes(std::span(words))) != 0) return kUnreadable;
        const int record = words[1];
        const bool sound = words[0] == kEntryMark && words[3] == k && record >= 1 && record <= side.saved &&
                           words[2] == checksum(entry_seed(record, k), page_part(words));
        if (!sound) return kUnreadable;
        side.records.push_back(record);
        side.pages.emplace_back(words.begin() + kEntryHeadWords, words.end());
    }
    return {};
}

// True when the side file was made for the model on UNIT at its last save.
// The id never changes once given: the model file's own page holds it, however
// much was written since. The generation is the one the file holds where the
// page was not overwritten since the save; where it was (the side file holds
// its saved image), the file holds that generation or, in a save that did not
// complete, the next one.
bool identity_agrees(int UNIT, const SideFile& side) {
    const Identity& id = side.identity;
    if (id.record == 0) return id.id == 0 && id.generation == 0;
    std::vector<std::int32_t> now(kPageWords, 0);
    if (id.record > direct_record_count(UNIT) ||
        read_direct(UNIT, id.record, std::as_writable_bytes(std::span(now))) != 0) {
        return false;
    }
    const auto word = [](const std::vector<std::int32_t>& page, int k) { return page[static_cast<std::size_t>(k - 1)]; };
    if (word(now, id.id_word) != id.id) return false;
    const std::int32_t generation = word(now, id.generation_word);
    const auto at = std::find(side.records.begin(), side.records.end(), id.record);
    if (at == side.records.end()) return generation == id.generation;
    const std::vector<std::int32_t>& saved = side.pages[static_cast<std::size_t>(at - side.records.begin())];
    return word(saved, id.id_word) == id.id && word(saved, id.generation_word) == id.generation &&
           (generation == id.generation || generation == id.generation + 1);
}

// Writes the saved pages of SIDE back into the model on UNIT, cuts it to its
// saved length and removes SIDE. False (after the refusal) when SIDE is not
// this model's or cannot be read or applied.
bool recover(int UNIT, const std::string& model, const std::string& side, int& STATUS) {
    const int su = side_unit(UNIT);
    if (open_side(UNIT, side, UnitStatus::Old) != 0) {
        refuse(side, kUnreadable, STATUS);
        return false;
    }
    const auto fail = [&](std::string_view why) {
        close_unit(su, UnitDisposition::Keep);
        refuse(side, why, STATUS);
        return false;
    };
    const int records = direct_record_count(su);
    if (records == 0) {
        // The run died while the header was written: no page had been
        // overwritten yet, and there is nothing to write back.
        if (remove_side(su, side) != 0) {
            refuse(side, kNotRemoved, STATUS);
            return false;
        }
        return true;
    }
    // Everything is checked before the model is touched.
    SideFile content;
    if (const std::string_view why = read_side(su, records, content); !why.empty()) return fail(why);
    if (content.name != base_name(model)) return fail(kNotThisModel);
    if (content.saved == 0) return fail("BELONGS TO A MODEL FILE THAT WAS NEVER COMPLETED; THE MODEL FILE IS NOT OPENED.");
    if (!identity_agrees(UNIT, content)) return fail(kNotThisModel);
    // The earliest image of a page is its saved one.
    for (std::size_t i = content.pages.size(); i-- > 0;) {
        if (write_direct(UNIT, content.records[i], std::as_bytes(std::span(content.pages[i]))) != 0) {
            return fail(kNotApplied);
        }
    }
    if (truncate_direct(UNIT, content.saved) != 0 || sync_unit(UNIT) != 0) return fail(kNotApplied);
    if (remove_side(su, side) != 0) {
        refuse(side, kNotRemoved, STATUS);
        return false;
    }
    return true;
}

// Writes the header of W's side file with its entry count and flushes it.
int write_header(const Watched& w) {
    const std::vector<std::int32_t> header = header_record(w);
    if (int status = write_direct(side_unit(w.unit), 1, std::as_bytes(std::span(header))); status != 0) return status;
    return sync_unit(side_unit(w.unit));
}

}  // namespace

namespace filsys {

void rollback_open(int UNIT, int& STATUS) {
    STATUS = 0;
    forget_zeros_on_file(UNIT);  // another file may have had the unit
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
    // Nothing to return to before the first save: no page is copied until
    // then, and the side file's saved length 0 marks the model unfinished.
    start_watching(UNIT, model);
    if (Watched* w = watched_unit(UNIT); w != nullptr) {
        w->saved = 0;
        start_copies(*w);
    }
}

void rollback_identity_at(int UNIT, int RECORD, int ID_WORD, int GENERATION_WORD) {
    Watched* w = watched_unit(UNIT);
    if (w == nullptr) return;
    w->identity = Identity{RECORD, ID_WORD, GENERATION_WORD, 0, 0};
    // Nothing of the model has been written since its open: the file holds
    // the identity of its last save (none yet for a new model).
    if (w->saved >= RECORD && !read_identity(UNIT, w->identity)) w->identity.record = 0;
}

int rollback_before_write(int UNIT, int RECORD) {
    if (int status = rollback_write_aside(UNIT, RECORD); status != 0) return status;
    // Images written aside (RECORD's among them) count once flushed; a page
    // the last save does not hold needs none of them to be written.
    return rollback_copy_due(UNIT, RECORD) ? rollback_flush_aside(UNIT) : 0;
}

int rollback_write_aside(int UNIT, int RECORD) {
    Watched* w = watched_unit(UNIT);
    if (w == nullptr || RECORD < 1) return 0;
    if (RECORD <= w->saved &&
        (w->copied[static_cast<std::size_t>(RECORD)] || w->in_aside[static_cast<std::size_t>(RECORD)]))
        return 0;
    // The first write since the save makes the side file, even one past the
    // saved length: its header is what cuts the file back to that length.
    if (!w->side_open) {
        if (int status = open_side(UNIT, side_file_of(w->model), UnitStatus::Replace); status != 0) return status;
        w->entries = 0;
        if (int status = write_header(*w); status != 0) return status;
        // The side file's entry in the directory is on the disk too before
        // any model page is overwritten.
        if (int status = sync_directory_of(side_file_of(w->model)); status != 0) return status;
        w->side_open = true;
    }
    if (RECORD > w->saved) return 0;
    // Every other saved page that the pool holds changed is overwritten too
    // once it leaves the pool or at the save: its saved image goes into the
    // side file now, beside RECORD's, so that one flush of the entries and
    // one of the header serve them all instead of two flushes a page.
    std::vector<int> records{RECORD};
    const FileSystem& s = state();
    for (const BufferEntry& e : s.table) {
        if (e.unit == UNIT && e.changed != 0 && e.record >= 1 && e.record <= w->saved && e.record != RECORD &&
            !w->copied[static_cast<std::size_t>(e.record)] && !w->in_aside[static_cast<std::size_t>(e.record)]) {
            records.push_back(e.record);
        }
    }
    std::sort(records.begin() + 1, records.end());
    // The images are read a group at a time, their checksums worked out
    // together, and the entries written in turn: the same writes in the same
    // order, those before an image that cannot be read included.
    const std::size_t group = std::min(records.size(), kLanes);
    constexpr auto kEntrySize = static_cast<std::size_t>(kEntryWords);
    std::vector<std::int32_t> entries(group * kEntrySize, 0);
    const auto entry = [&](std::size_t j) { return std::span(entries).subspan(j * kEntrySize, kEntrySize); };
    int number = w->written;
    for (std::size_t from = 0; from < records.size(); from += group) {
        const std::size_t count = std::min(group, records.size() - from);
        std::size_t read = 0;
        int read_status = 0;
        for (; read < count; ++read) {
            read_status = read_direct(UNIT, records[from + read],
                                      std::as_writable_bytes(entry(read).subspan(kEntryHeadWords)));
            if (read_status != 0) break;
        }
        std::array<std::uint32_t, kLanes> seeds{};
        for (std::size_t j = 0; j < read; ++j)
            seeds[j] = entry_seed(records[from + j], number + 1 + static_cast<int>(j));
        std::array<std::int32_t, kLanes> sums{};
        if (read > 0) checksums(seeds, entries.data() + kEntryHeadWords, kEntrySize, kPageWords, read, sums);
        for (std::size_t j = 0; j < read; ++j) {
            ++number;
            const std::span<std::int32_t> e = entry(j);
            e[0] = kEntryMark;
            e[1] = records[from + j];
            e[2] = sums[j];
            e[3] = number;
            if (int status = write_direct(side_unit(UNIT), number + 1, std::as_bytes(e)); status != 0) return status;
            w->written = number;
            w->aside.push_back(records[from + j]);
            w->in_aside[static_cast<std::size_t>(records[from + j])] = true;
        }
        if (read_status != 0) return read_status;
    }
    return 0;
}

int rollback_flush_aside(int UNIT) {
    Watched* w = watched_unit(UNIT);
    if (w == nullptr || w->aside.empty()) return 0;
    if (int status = sync_unit(side_unit(UNIT)); status != 0) return status;
    // The entries are on the disk; now the header counts them, and only then
    // may their pages be overwritten.
    w->entries = w->written;
    if (int status = write_header(*w); status != 0) return status;
    for (int record : w->aside) {
        w->copied[static_cast<std::size_t>(record)] = true;
        w->in_aside[static_cast<std::size_t>(record)] = false;
    }
    w->aside.clear();
    return 0;
}

bool rollback_copy_due(int UNIT, int RECORD) {
    const Watched* w = watched_unit(UNIT);
    return w != nullptr && RECORD >= 1 && RECORD <= w->saved && !w->copied[static_cast<std::size_t>(RECORD)];
}

std::string rollback_file_of(int UNIT) { return side_file_of(unit_file_name(UNIT)); }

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
                doubt_model_state();
                FILMSG(-7);
                MSGOPR(status);
                SYSERR("SAVFIL");
            }
        }
        w.side_open = false;
        w.entries = 0;
        w.saved = std::max(direct_record_count(w.unit), 0);
        start_copies(w);
        if (w.identity.record > 0 && !read_identity(w.unit, w.identity)) {
            doubt_model_state();
            FILMSG(-29);
            SYSERR("SAVFIL");
        }
    }
}

void set_rollback(bool on) { rollback().on = on; }

void rollback_reset() {
    for (const Watched& w : rollback().watched) close_unit(side_unit(w.unit), UnitDisposition::Keep);
    rollback().watched.clear();
}

}  // namespace filsys

// --- Model files that cannot be opened as they are ----------------------------------------

bool model_never_completed(int UNIT) {
    const std::string model = unit_file_name(UNIT);
    if (model.empty()) return false;
    if (direct_record_count(UNIT) == 0) return true;
    const std::string side = side_file_of(model);
    if (!file_exists(side)) return false;
    const int su = side_unit(UNIT);
    if (open_side(UNIT, side, UnitStatus::Old) != 0) return false;
    std::vector<std::int32_t> words(kEntryWords, 0);
    const bool unfinished = direct_record_count(su) >= 1 &&
                            read_direct(su, 1, std::as_writable_bytes(std::span(words))) == 0 &&
                            words[0] == kHeaderMark && words[1] == 0 &&
                            words[3] == checksum(0u, page_part(words));
    close_unit(su, UnitDisposition::Keep);
    return unfinished;
}

void remove_rollback_file(int UNIT) {
    const std::string model = unit_file_name(UNIT);
    if (!model.empty() && file_exists(side_file_of(model))) remove_file(side_file_of(model));
}

int model_file_writable(int UNIT, std::string& FILE) {
    const std::string model = unit_file_name(UNIT);
    if (model.empty()) return 0;
    if (!path_accessible(model, false, true)) {
        FILE = model;
        return io_status::file_readonly_or_locked;
    }
    // The rollback file is made beside the model at its first change.
    const auto slash = model.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : model.substr(0, slash));
    if (!path_accessible(directory, false, true)) {
        FILE = side_file_of(model);
        return io_status::file_readonly_or_locked;
    }
    return 0;
}

}  // namespace vantel
