#include "modeldb/record_forecasts.h"

#include <algorithm>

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
    BUFDAT(TYPE, P, a, len);
    PUINVA(a, WORD, len, VALUE);
}

}  // namespace

int ForecastBlocks::after(int hw) const {
    using namespace instances;
    constexpr int kPage = filsys::kPageWords;
    int q = (hw == 0 ? kBookkeepingWords : hw) + 1;
    if ((q - 1) / kPage != (q + size - 2) / kPage) q = ((q + size - 2) / kPage) * kPage + 1;
    return q;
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
    if (given_) settle();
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
    int record_hw = 0;
    if (!appended(record_type_, RECORD_WORDS, held_.records.size, record_hw)) return false;
    held_.holder = P;
    held_.record = held_.records.after(record_hw);
    held_.count = 0;
    held_.holder_words = HOLDER_WORDS;
    held_.record_words = RECORD_WORDS;
    return true;
}

int RecordForecast::word_for_new(int P, int WORD, int HOLDER_WORDS, int RECORD_WORDS) {
    if (!open_ || !accepting_ || refused_ || !in_database()) return NONE();
    if (!given_) {
        if (!start(P, HOLDER_WORDS, RECORD_WORDS)) {
            refused_ = true;
            return NONE();
        }
        given_ = true;
        word_ = WORD;
        first_ = P;
        last_ = P;
        before_last_ = 0;
        held_.count = 1;
        last_record_ = held_.record;
        return last_record_;
    }
    // Of the same sizes and placed right after the last one, as every block
    // appended; anything else (a reused block) ends the forecast, which keeps
    // the holders it has.
    if (HOLDER_WORDS != held_.holder_words || RECORD_WORDS != held_.record_words || P != held_.holders.next(last_)) {
        refused_ = true;
        return NONE();
    }
    before_last_ = last_;
    last_ = P;
    ++held_.count;
    last_record_ = held_.records.next(last_record_);
    return last_record_;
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

void RecordForecast::put_back(ForecastRun& RUN) const {
    for (; RUN.count > 0; RUN.next()) put(RUN.holder, NONE());
}

void RecordForecast::release(int HOLDER) {
    if (HOLDER != last_ || held_.count < 2 || before_last_ == 0) return settle();
    last_ = before_last_;
    before_last_ = 0;
    --held_.count;
    refused_ = true;
}

ForecastRun RecordForecast::take(bool again) {
    if (!given_ || !in_database()) return ForecastRun{};
    ForecastRun run = held_;
    given_ = false;
    held_ = ForecastRun{};
    refused_ = !again;
    return run;
}

RecordForecast& boundary_forecast() {
    static RecordForecast forecast(pg::type::kNode, pg::type::kBoundary, true);
    return forecast;
}

RecordForecast& thickness_forecast() {
    static RecordForecast forecast(pg::type::kElement, pg::type::kElementTree, false);
    return forecast;
}

}  // namespace vantel
