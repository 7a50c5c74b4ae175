// The model file as a whole: start-up of the file system and its pool, whole
// record transfers, the guard and common failure exit, a new empty model
// file, and saving (a directory page, or every changed page).
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "modeldb/instances_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/pool_size.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "modeldb/unfinished_change.h"
#include "platform/machine.h"
#include "platform/units.h"
#include "support/installation.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

using namespace filsys;

namespace {

// The one-at-a-time switch as a test set it: -1 not set (the environment decides), 0 off, 1 on.
int& state_of_switch() {
    static int chosen = -1;
    return chosen;
}

// Words go to the file exactly as they lie in memory; the file format is
// little-endian, so the host must be too.
static_assert(std::endian::native == std::endian::little, "the model file is little-endian");

constexpr int kMinimumPages = 50;
// Word addresses stop at 2^31 - 1, so the pool can hold at most this many pages.
constexpr int kMaximumPages = INT_MAX / kPageWords - 1;

const std::array<std::int32_t, kPageWords> kZeroPage{};

// The pool a run starts with when neither the configuration nor the program
// sets one: an eighth of the machine's memory, at least 16 MiB and at most
// 64 MiB. Most runs need no more: a large model's pages are mostly written
// once (a mesh, a scan of the model), and every buffer is new memory to the
// process (slow to take, and the run's peak).
int machine_pages() {
    constexpr long long kLeast = 16LL << 20;
    constexpr long long kMost = 64LL << 20;
    return static_cast<int>(std::clamp(physical_memory_bytes() / 8, kLeast, kMost) / kPageBytes);
}

// The most such a pool grows to, where pages it let go are read again soon
// (random access to a model larger than the pool): an eighth of the
// machine's memory, at least 64 MiB and at most 1 GiB.
int machine_most_pages() {
    constexpr long long kLeast = 64LL << 20;
    constexpr long long kMost = 1LL << 30;
    return static_cast<int>(std::clamp(physical_memory_bytes() / 8, kLeast, kMost) / kPageBytes);
}

// The page count the configuration ("BUFFER") or the program (FSSIZE mode 1)
// sets, at least kMinimumPages; 0 when neither sets one.
int pages_set() {
    int bytes = 0;
    GETMSZ("BUFFER", bytes);
    if (bytes != 0) return std::max(bytes / kPageBytes, kMinimumPages);
    return state().default_pages;
}

struct PoolPlan {
    int start = 0;
    int most = 0;  // equal to start for a pool of fixed size
};

// The start of a pool nothing sizes.
int unset_start_pages() {
    const int start = state().growth_start_override;
    return std::max(start > 0 ? start : machine_pages(), kMinimumPages);
}

PoolPlan pool_plan() {
    PoolPlan plan;
    if (const int set = pages_set(); set > 0) {
        plan.start = plan.most = set;
    } else {
        const int most = state().growth_most_override;
        plan.start = unset_start_pages();
        plan.most = std::max(most > 0 ? most : machine_most_pages(), plan.start);
    }
    plan.start = std::min(plan.start, kMaximumPages);
    plan.most = std::min(plan.most, kMaximumPages);
    return plan;
}

void make_pool() {
    FileSystem& s = state();
    const PoolPlan plan = pool_plan();
    int n = plan.start;
    int most = plan.most;
    int block = 0;
    // A growing pool's block covers its bound; when that cannot be had the
    // pool keeps its start size.
    if (most > n) {
        MEMALW(most * kPageWords, block);
        if (block == 0) most = n;
    }
    while (block == 0 && n > 0) {
        MEMALW(n * kPageWords, block);
        if (block != 0) break;
        --n;
        most = n;
    }
    s.pages = n;
    s.start_pages = n;
    s.most_pages = most;
    s.base = block;
    s.words = n > 0 ? memory_block(block, most * kPageWords) : std::span<std::int32_t>{};
    s.prepared = 0;
    s.table.assign(static_cast<std::size_t>(n), BufferEntry{});
    s.order.assign(static_cast<std::size_t>(n), 0);
    s.position.assign(static_cast<std::size_t>(n), 0);
    s.evicted.assign(most > n ? static_cast<std::size_t>(most) : 0, 0);
    s.pool_made = true;
}

// Every buffer free and holding nothing, in the order list by its number.
void empty_pool() {
    FileSystem& s = state();
    // A grown pool goes back to its start size.
    s.pages = s.start_pages;
    s.table.resize(static_cast<std::size_t>(s.pages));
    s.order.resize(static_cast<std::size_t>(s.pages));
    s.position.resize(static_cast<std::size_t>(s.pages));
    s.evicted_at.clear();
    s.evictions = 0;
    s.reads_lately = 0;
    s.new_lately = 0;
    for (int b = 1; b <= s.pages; ++b) {
        entry(b) = BufferEntry{};
        order_at(b) = b;
        position_of(b) = b;
    }
    s.index.clear();
    s.zeros_on_file.clear();
    s.unheld = s.pages;
    s.fixed = 0;
    s.used = 0;
    s.hand = 0;
    s.seed = 1;
    s.current_buffer = -1;
    s.current_base = -1;
    instances::forget_fetch_readers();
}

void negative_unit(std::string_view routine) {
    MSGPUT("FILSYS-DHS directive not activated!!!");
    MSGPUT("Negative unit no input to $$$$$$");
    MSGTXT(routine);
    SYSERR(routine);
}

bool waits_for_save(int b) { return entry(b).changed != 0 && entry(b).record > 0; }

// A write of the COUNT records from RECORD on UNIT: their rollback copies
// first, then WRITE; the unit is synced at the next save.
template <typename Write>
int records_write(int UNIT, int RECORD, int COUNT, std::string_view routine, Write write) {
    if (UNIT < 0) negative_unit(routine);
    FileSystem& s = state();
    s.writes += COUNT;
    int status = 0;
    for (int k = 0; k < COUNT && status == 0; ++k) status = rollback_before_write(UNIT, RECORD + k);
    if (status != 0) {
        s.failed_file = rollback_file_of(UNIT);
        return status;
    }
    status = restore_point_before_write(UNIT, RECORD, COUNT);
    if (status == 0) status = write();
    if (status != 0) s.failed_file = unit_file_name(UNIT);
    if (status == 0 && !s.zeros_on_file.empty()) {
        for (int k = 0; k < COUNT; ++k) s.zeros_on_file.erase(page_key(UNIT, RECORD + k));
    }
    if (status == 0 && std::find(s.units_to_sync.begin(), s.units_to_sync.end(), UNIT) == s.units_to_sync.end()) {
        s.units_to_sync.push_back(UNIT);
    }
    return status;
}

template <typename Write>
int record_write(int UNIT, int RECORD, std::string_view routine, Write write) {
    return records_write(UNIT, RECORD, 1, routine, write);
}

}  // namespace

namespace filsys {

std::span<const std::int32_t> zero_page() { return kZeroPage; }

void stop_for_failed_write(int status, std::string_view) {
    doubt_model_state();
    const std::string& file = state().failed_file;
    const std::string named = file.empty() ? std::string("A SCRATCH FILE") : file;
    if (status == io_status::no_space) {
        MSGPUT("NO SPACE LEFT ON DEVICE FOR " + named);
    } else {
        // The disk's own fault, not the model's: said as such, with the file.
        FILMSG(-7);
        MSGPUT("INPUT/OUTPUT ERROR WHEN WRITING " + named + ":");
        MSGOPR(status);
    }
    MSGPUT("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT");
    stop_after_error();
}

void note_zeros_on_file(int UNIT, int RECORD) { state().zeros_on_file.insert(page_key(UNIT, RECORD)); }

void forget_zeros_on_file(int UNIT) {
    std::erase_if(state().zeros_on_file, [UNIT](std::uint64_t key) { return static_cast<int>(key >> 32) == UNIT; });
}

bool page_as_on_file(int b) {
    const BufferEntry& e = entry(b);
    if (!state().zeros_on_file.contains(page_key(e.unit, e.record))) return false;
    const std::span<const std::int32_t> words = page(b);
    return std::all_of(words.begin(), words.end(), [](std::int32_t w) { return w == 0; });
}

void write_page(int b, std::string_view routine) {
    int status = 0;
    WRIFIL(entry(b).unit, entry(b).record, page(b), kPageWords, status);
    if (status != 0) stop_for_failed_write(status, routine);
    entry(b).changed = 0;
}

void write_page_run(std::span<const int> buffers, std::string_view routine) {
    if (buffers.size() == 1) {
        write_page(buffers[0], routine);
        return;
    }
    const int unit = entry(buffers[0]).unit;
    const int first = entry(buffers[0]).record;
    std::vector<std::span<const std::byte>> records;
    records.reserve(buffers.size());
    for (const int b : buffers) records.push_back(std::as_bytes(page(b)));
    const int status = records_write(unit, first, static_cast<int>(buffers.size()), "WRIFIL",
                                     [&] { return write_direct_records(unit, first, records); });
    if (status != 0) stop_for_failed_write(status, routine);
    for (const int b : buffers) entry(b).changed = 0;
}

void write_pages(std::vector<int>& buffers, std::string_view routine) {
    const auto place = [](int b) { return std::pair(entry(b).unit, entry(b).record); };
    std::sort(buffers.begin(), buffers.end(), [&](int a, int b) { return place(a) < place(b); });
    for (std::size_t from = 0; from < buffers.size();) {
        std::size_t to = from + 1;
        while (to < buffers.size() && entry(buffers[to]).unit == entry(buffers[from]).unit &&
               entry(buffers[to]).record == entry(buffers[to - 1]).record + 1) {
            ++to;
        }
        write_page_run(std::span(buffers).subspan(from, to - from), routine);
        from = to;
    }
}

void sync_written_units(std::string_view routine) {
    FileSystem& s = state();
    std::vector<int> units;
    units.swap(s.units_to_sync);
    for (int unit : units) {
        // A unit closed since it was written had its data handed over then.
        if (!unit_is_open(unit)) continue;
        const int status = sync_unit(unit);
        if (status != 0) {
            state().failed_file = unit_file_name(unit);
            stop_for_failed_write(status, routine);
        }
    }
}

}  // namespace filsys

// --- Start -----------------------------------------------------------------------------

void FILSYS(int IBYTE, int I2BYTE, int I4BYTE, int RBYTE, int R4BYTE, int R8BYTE) {
    int saved = 0;
    ABCHEC(saved);
    if (IBYTE != 4 || I2BYTE != 4 || I4BYTE != 4 || RBYTE != 4 || R4BYTE != 4 || R8BYTE != 8) {
        FILMSG(-1);
        SYSERR("FILSYS");
    }
    FileSystem& s = state();
    if (!s.pool_made) make_pool();
    empty_pool();
    s.units_to_sync.clear();
    instances::forget_indexes();
    s.entered = 1;
    s.initialised = 1;
    s.last_error = 0;
    s.in_doubt = false;
    end_unfinished_changes();
}

namespace one_at_a_time_detail {

int decided = -1;

bool decide() {
    static const bool from_environment = [] {
        const char* value = std::getenv("VANTEL_ONE_AT_A_TIME");
        return value != nullptr && *value != '\0';
    }();
    const int chosen = state_of_switch();
    const bool on = chosen < 0 ? from_environment : chosen != 0;
    decided = on ? 1 : 0;
    return on;
}

}  // namespace one_at_a_time_detail

void set_one_at_a_time(int ON) {
    state_of_switch() = ON;
    one_at_a_time_detail::decided = -1;
}

bool model_state_in_doubt() { return state().in_doubt; }

void doubt_model_state() { state().in_doubt = true; }

void FSSIZE(int MODE, int& N) {
    FileSystem& s = state();
    if (MODE == 1) {
        s.default_pages = std::max(N, kMinimumPages);
    } else if (MODE == 2) {
        const int set = pages_set();
        N = set > 0 ? set : unset_start_pages();
    } else {
        SYSERR("FSSIZE");
    }
}

void size_pool_as_configured() {
    FileSystem& s = state();
    if (!s.pool_made || s.current_buffer != -1) return;
    const PoolPlan plan = pool_plan();
    if (plan.start == s.start_pages && plan.most == s.most_pages) return;
    for (int b = 1; b <= s.pages; ++b) {
        if (entry(b).record != -1 || entry(b).fixes != 0) return;
    }
    if (s.base != 0) MEMFRI(s.base);
    make_pool();
    empty_pool();
}

namespace filsys {

void set_pool_growth(int START, int MOST) {
    state().growth_start_override = START;
    state().growth_most_override = MOST;
}

}  // namespace filsys

void FSYIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"FILSYS", "", "5.5-01", "", "", "10-FEB-2004"});
}

void reset_record_files() {
    FileSystem& s = state();
    if (s.pool_made && s.base != 0) MEMFRI(s.base);
    s = FileSystem{};
    instances::forget_indexes();
    instances::forget_fetch_readers();
    rollback_reset();
}

// --- Guard and common exit ------------------------------------------------------------

void entered_before_start() {
    FILMSG(-41);
    SYSERR("ABCHEC");
}

void ERREXT(std::string_view NAME, int SAVED, int CODE) {
    if (SAVED != 0) {
        doubt_model_state();
        SYSERR(NAME);
    }
    MSGUSE(2);
    state().last_error = CODE;
}

// --- Records on the file ---------------------------------------------------------------

void REAFIL(int UNIT, int RECORD, std::span<std::int32_t> PAGE, int, int& STATUS) {
    if (UNIT < 0) negative_unit("REAFIL");
    STATUS = read_direct(UNIT, RECORD, std::as_writable_bytes(PAGE.first(kPageWords)));
}

namespace {

}  // namespace

void WRIFIL(int UNIT, int RECORD, std::span<const std::int32_t> PAGE, int, int& STATUS) {
    STATUS = record_write(UNIT, RECORD, "WRIFIL",
                          [&] { return write_direct(UNIT, RECORD, std::as_bytes(PAGE.first(kPageWords))); });
}

void extend_file_to(int UNIT, int RECORD, int& STATUS) {
    STATUS = record_write(UNIT, RECORD, "WRIFIL", [&] { return extend_direct(UNIT, RECORD); });
}

// --- A new model file ---------------------------------------------------------------------

void NITFIL(int UNIT, int BACKUP, int& STATUS) {
    int saved = 0;
    ABCHEC(saved);
    if (BACKUP != NONE()) {
        MSGPUT("BACKUP-FILE NOT IMPLEMENTED.");
        SYSERR("NITFIL");
    }
    rollback_new(UNIT);
    const int b = take_buffer();
    int status = 0;
    WRIFIL(UNIT, 1, zero_page(), kPageWords, status);
    if (status != 0) {
        doubt_model_state();
        FILMSG(-2);
        MSGOPR(status);
        MSGUSE(2);
        STATUS = status;
        return;
    }
    // The pages of the file that was on UNIT are gone, and with them a current
    // directory on it: its buffer would otherwise still count as current.
    FileSystem& s = state();
    if (s.current_buffer != -1 && current_unit() == UNIT) {
        s.current_buffer = -1;
        s.current_base = -1;
    }
    for (int i = 1; i <= s.pages; ++i) {
        if (entry(i).unit == UNIT) forget(i);
    }
    forget_zeros_on_file(UNIT);
    instances::forget_unit_indexes(UNIT);
    hold(b, UNIT, 1);
    entry(b).owner = kDirectoryOwner;
    entry(b).slot = -1;
    entry(b).changed = 1;
    std::span<std::int32_t> root = page(b);
    std::fill(root.begin(), root.end(), 0);
    constexpr std::array<std::int32_t, 11> kUnmadeRoot{-1, 12, 12, 11, 1, 1, kRootIdentifier, -1, 1, -1, 12};
    std::copy(kUnmadeRoot.begin(), kUnmadeRoot.end(), root.begin());
    STATUS = 0;
}

// --- Saving ---------------------------------------------------------------------------------

void SAVDIR(int B, int) {
    FileSystem& s = state();
    for (int i = 1; i <= s.pages; ++i) {
        if (entry(i).slot != -1 && entry(i).owner == B) detach(i);
    }
    if (entry(B).changed != 0) write_page(B, "SAVDIR");
}

void SAVFIL() {
    int saved = 0;
    ABCHEC(saved);
    write_changed_pages(true, "SAVFIL");
    // Every page is on the disk: removing the side files commits the save.
    rollback_commit();
}

namespace filsys {

void write_changed_pages(bool SYNC, std::string_view routine) {
    FileSystem& s = state();
    const auto synced = [&] {
        if (SYNC) sync_written_units(routine);
    };
    // The search-key indexes held in memory go into their pages first.
    instances::write_indexes_to_pages();
    // Data pages first, then the directories that list them, the root (which
    // holds the free-record chain and the highest record) last, each stage on
    // the disk before the next begins: a save cut short never leaves a
    // directory naming a page that was not written.
    // The data pages whose saved images must go to the rollback file first
    // have them written there at once, where a failure stops the save as it
    // always did, but they are written after the other data pages: the flush
    // that makes the images count comes with the first of them, and it waits
    // for the disk to take what the model file was given so far (the file
    // system's ordered data) while the other pages could be written.
    std::vector<int> data_pages;
    std::vector<int> copy_due;
    for (int b = 1; b <= s.pages; ++b) {
        if (!waits_for_save(b) || entry(b).owner == kDirectoryOwner) continue;
        (rollback_copy_due(entry(b).unit, entry(b).record) ? copy_due : data_pages).push_back(b);
    }
    for (const int b : copy_due) {
        if (const int status = rollback_write_aside(entry(b).unit, entry(b).record); status != 0) {
            s.failed_file = rollback_file_of(entry(b).unit);
            stop_for_failed_write(status, routine);
        }
    }
    write_pages(data_pages, routine);
    write_pages(copy_due, routine);
    synced();
    for (int b = 1; b <= s.pages; ++b) {
        if (waits_for_save(b) && entry(b).owner == kDirectoryOwner && entry(b).record != 1) {
            SAVDIR(b, page_base(b));
        }
    }
    synced();
    for (int b = 1; b <= s.pages; ++b) {
        if (waits_for_save(b) && entry(b).owner == kDirectoryOwner) SAVDIR(b, page_base(b));
    }
    synced();
}

void forget_pool_pages() {
    empty_pool();
    instances::forget_indexes();
    count_remap();
}

}  // namespace filsys

}  // namespace vantel
