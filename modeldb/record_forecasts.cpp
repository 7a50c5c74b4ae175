#include "modeldb/record_forecasts.h"

#include <algorithm>
#include <exception>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"

namespace vantel {

namespace {

void current_directory(int& unit, int& record) {
    const filsys::FileSystem& s = filsys::state();
    unit = -1;
    record = -1;
    if (s.current_buffer < 1) return;
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    unit = e.unit;
    record = e.record;
}

// The block size of TYPE's instances of NWORDS data words, and its
// high-water mark; false when the type is not declared, or when a new
// instance would not be placed at the end of the data space (a deleted block
// is reused first).
bool appended(int TYPE, int NWORDS, int& size, int& hw) {
    using namespace instances;
    int saved = 0;
    ABCHEC(saved);
    int status = 0, found = 0, d = 0;
    FNDTYP(TYPE, found, d, status);
    if (status != 0 || found == 0) return false;
    TypeView type;
    if (!look_up("NEWDAT", TYPE, saved, type, status)) return false;
    if (!type.has_header() || deleted(type) != 0) return false;
    size = std::max(type.header() + NWORDS, kSmallestBlock);
    hw = high_water(type);
    return true;
}

void put_word(int TYPE, int P, int WORD, int VALUE) {
    int a = 0;
    int len = 0;
    fetch_record(TYPE, P, a, len);
    PUINVA(a, WORD, len, VALUE);
}

}  // namespace

static_assert(ForecastBlocks::kPageWords == filsys::kPageWords);
static_assert(ForecastBlocks::kSpaceStart == instances::kBookkeepingWords);

int ForecastRun::index_of(int P) const {
    constexpr int kPage = filsys::kPageWords;
    const int size = holders.size;
    if (count <= 0 || size <= 0 || P < holder) return -1;
    const int first_page = (holder - 1) / kPage;
    const int page = (P - 1) / kPage;
    int k = 0;
    if (page == first_page) {
        if ((P - holder) % size != 0) return -1;
        k = (P - holder) / size;
    } else {
        // The blocks of the first page, then full pages of them, each page's
        // first block at its start.
        const int in_first = ((first_page + 1) * kPage - holder + 1) / size;
        const int per_page = kPage / size;
        const int offset = P - (page * kPage + 1);
        if (offset % size != 0 || offset / size >= per_page) return -1;
        k = in_first + (page - first_page - 1) * per_page + offset / size;
    }
    return k < count ? k : -1;
}

bool RecordForecast::in_database() const {
    int unit = -1, record = -1;
    current_directory(unit, record);
    return unit == unit_ && record == directory_;
}

void RecordForecast::open() {
    given_ = false;
    refused_ = false;
    held_ = ForecastRun{};
    open_ = !one_at_a_time();
    accepting_ = always_;
    current_directory(unit_, directory_);
}

void RecordForecast::close() {
    // A stop under way (the run ends) touches no page: the model was saved
    // or abandoned before the stop, and a page it wrote now could fail again
    // in the middle of the unwinding.
    if (given_ && std::uncaught_exceptions() == 0) settle();
    given_ = false;
    open_ = false;
    accepting_ = false;
    refused_ = false;
}

// Takes the state of both types for the first holder, made at P: false when
// the records or the holders are not all placed at the ends of their spaces.
bool RecordForecast::start(int P, int HOLDER_WORDS, int RECORD_WORDS) {
    int hw = 0;
    if (!appended(holder_type_, HOLDER_WORDS, held_.holders.size, hw)) return false;
    // The holder just made is the last block of its space.
    if (P + held_.holders.size - 1 != hw) return false;
    held_.holder = P;
    if (record_type_ != 0) {
        int record_hw = 0;
        if (!appended(record_type_, RECORD_WORDS, held_.records.size, record_hw)) return false;
        held_.record = held_.records.after(record_hw);
    }
    held_.count = 0;
    held_.holder_words = HOLDER_WORDS;
    held_.record_words = RECORD_WORDS;
    return true;
}

// True when the holder just made at P joins the run held (starting one).
bool RecordForecast::join(int P, int HOLDER_WORDS, int RECORD_WORDS) {
    if (!open_ || !accepting_ || refused_ || !in_database()) return false;
    if (!given_) {
        if (!start(P, HOLDER_WORDS, RECORD_WORDS)) {
            refused_ = true;
            return false;
        }
        given_ = true;
        first_ = P;
        last_ = P;
        before_last_ = 0;
        held_.count = 1;
        last_record_ = held_.record;
        return true;
    }
    // Of the same sizes and placed right after the last one, as every block
    // appended; anything else (a reused block) ends the forecast, which keeps
    // the holders it has.
    if (HOLDER_WORDS != held_.holder_words || RECORD_WORDS != held_.record_words || P != held_.holders.next(last_)) {
        refused_ = true;
        return false;
    }
    before_last_ = last_;
    last_ = P;
    ++held_.count;
    if (record_type_ != 0) last_record_ = held_.records.next(last_record_);
    return true;
}

int RecordForecast::word_for_new(int P, int WORD, int HOLDER_WORDS, int RECORD_WORDS) {
    if (!join(P, HOLDER_WORDS, RECORD_WORDS)) return NONE();
    word_ = WORD;
    return last_record_;
}

bool RecordForecast::values_for_new(int P, int WORD1, int WORD2, int HOLDER_WORDS) {
    if (given_ && (first_value_ != run_first_ || second_value_ != run_second_) && in_database()) {
        // A run of other values (another item's meshing whose pass did not
        // come): its words go back, and a new run starts.
        settle();
        refused_ = false;
    }
    if (!join(P, HOLDER_WORDS, 0)) return false;
    word_ = WORD1;
    word2_ = WORD2;
    run_first_ = first_value_;
    run_second_ = second_value_;
    return true;
}

void RecordForecast::settle() {
    if (!given_) return;
    ForecastRun run = held_;
    given_ = false;
    held_ = ForecastRun{};
    // No holder reads as holding a pointer from here, whatever stops below.
    refused_ = true;
    put_back(run);
}

void RecordForecast::put(int HOLDER, int VALUE) const { put_word(holder_type_, HOLDER, word_, VALUE); }

void RecordForecast::put_back(int HOLDER) const {
    if (record_type_ != 0) return put(HOLDER, NONE());
    put(HOLDER, 0);
    put_word(holder_type_, HOLDER, word2_, NONE());
}

void RecordForecast::put_back(ForecastRun& RUN) const {
    for (; RUN.count > 0; RUN.next()) put_back(RUN.holder);
}

void RecordForecast::release(int HOLDER) {
    if (HOLDER != last_ || held_.count < 2 || before_last_ == 0) return settle();
    last_ = before_last_;
    before_last_ = 0;
    --held_.count;
    refused_ = true;
}

bool RecordForecast::take_first(int HOLDER, int& RECORD) {
    if (!given_ || HOLDER != first_ || !in_database()) return false;
    RECORD = held_.record;
    if (held_.count == 1) {
        given_ = false;
        held_ = ForecastRun{};
        refused_ = true;
        return true;
    }
    held_.next();
    first_ = held_.holder;
    if (before_last_ == HOLDER) before_last_ = 0;
    return true;
}

ForecastRun RecordForecast::take(bool again) {
    if (!given_ || !in_database()) return ForecastRun{};
    ForecastRun run = held_;
    given_ = false;
    held_ = ForecastRun{};
    refused_ = !again;
    return run;
}

namespace {

// Made before any code runs (constant initialisation), so no call asks whether they are made.
constinit RecordForecast boundary(pg::type::kNode, pg::type::kBoundary, true);
constinit RecordForecast thickness(pg::type::kElement, pg::type::kElementTree, false);
constinit RecordForecast node_owner(pg::type::kNode, 0, false);
constinit RecordForecast element_owner(pg::type::kElement, 0, false);

}  // namespace

RecordForecast& boundary_forecast() { return boundary; }
RecordForecast& thickness_forecast() { return thickness; }
RecordForecast& node_owner_forecast() { return node_owner; }
RecordForecast& element_owner_forecast() { return element_owner; }

}  // namespace vantel
