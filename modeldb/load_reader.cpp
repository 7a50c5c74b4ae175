#include "modeldb/load_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "modeldb/avl_reads.h"
#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kNodeKind = 2;     // loads on nodes: the node's chain (item 52)
constexpr int kElementKind = 4;  // loads on elements: the element's chain (item 54)
constexpr int kElementKind2 = 2; // the element kind that has that chain

int word(InstanceReader& reader, int p, int k) {
    int a = 0, len = 0, v = 0;
    fetch_in_line(reader, p, a, len);
    GEINVA(a, k, len, v);
    return v;
}

}  // namespace

LoadRecordReader::LoadRecordReader()
    : nodes_(pg::type::kNode),
      elements_(pg::type::kElement),
      heads_(pg::type::kLoadHead),
      trees_(pg::type::kLoadIndexTree),
      data_(pg::type::kLoadData),
      layout_(&pg::layouts().load) {}

int LoadRecordReader::head(int LOADCASE, int LODKD, int TARGET) {
    int first = NONE();
    bool chained = false;
    if (LODKD == kNodeKind && TARGET != NONE()) {
        first = word(nodes_, TARGET, pg::layouts().node.load2);
        chained = true;
    } else if (LODKD == kElementKind && TARGET != NONE()) {
        int a = 0, len = 0, kind = 0;
        fetch_in_line(elements_, TARGET, a, len);
        GEINVA(a, pg::layouts().element.kind, len, kind);
        chained = kind == kElementKind2;
        if (chained) GEINVA(a, pg::layouts().element.load4, len, first);
    }
    if (!chained) {
        int head = NONE();
        GIPLHH(LOADCASE, LODKD, TARGET, head);
        return head;
    }
    return head_on_chain(LOADCASE, first);
}

int LoadRecordReader::head_on_chain(int LOADCASE, int FIRST) {
    // A target holds at most one head of a kind per load case.
    const pg::LoadLayout& l = *layout_;
    for (int h = FIRST; h != NONE();) {
        int a = 0, len = 0, loadcase = NONE();
        fetch_in_line(heads_, h, a, len);
        const RecordFields head(a, len);
        loadcase = head.word(l.head_case);
        if (loadcase == LOADCASE) {
            // The words records() reads of it, while the head is at hand.
            found_ = h;
            found_nidx_ = head.word(l.head_nidx);
            found_first_ = head.word(l.head_first);
            return h;
        }
        h = head.word(l.head_next_target);
    }
    return NONE();
}

void LoadRecordReader::records(int HEAD, int KEY, std::vector<int>& RECORDS) {
    RECORDS.clear();
    gathered_.clear();
    gathered_words_.clear();
    const pg::LoadLayout& l = *layout_;
    int nidx = found_nidx_, tree = found_first_;
    if (HEAD != found_ || HEAD == NONE()) {
        int a = 0, len = 0;
        fetch_in_line(heads_, HEAD, a, len);
        GEINVA(a, l.head_nidx, len, nidx);
        GEINVA(a, l.head_first, len, tree);
    }
    if (nidx != 2 || tree == NONE()) {
        // Not a head of two index words: GIPLDI stops the run as it should.
        const std::array<int, 2> index{KEY, 1};
        int record = NONE();
        GIPLDI(HEAD, 2, index, record);
        if (record != NONE()) {
            RECORDS.push_back(record);
            gather(record);
        }
        return;
    }
    const std::array<int, 1> key{KEY};
    int first = NONE();
    if (avl_find_read(trees_, key, tree, first) == NONE()) return;
    if (most_records_ < 0) CNTLOD(216, most_records_);
    // Each record is fetched once (gather). A chain never holds more records
    // than there are: a longer one is a loop, which stops here instead of
    // filling memory.
    for (int p = first; p != NONE() && static_cast<int>(RECORDS.size()) < most_records_; p = gather(p))
        RECORDS.push_back(p);
}

int LoadRecordReader::gather(int RECORD) {
    const pg::LoadLayout& l = *layout_;
    int a = 0, len = 0;
    fetch_in_line(data_, RECORD, a, len);
    const RecordFields data(a, len);
    const int ni = data.word(l.data_ni);
    const int nr = data.word(l.data_nr);
    Gathered g{ni, nr, gathered_words_.size(), 0};
    // The reals follow the integers: both in one piece when the record holds them.
    if (ni >= 0 && nr >= 0 && nr <= std::numeric_limits<int>::max() - ni &&
        data.append_held(l.data_values, ni + nr, gathered_words_)) {
        g.reals = g.ints + static_cast<std::size_t>(ni);
    } else {
        if (ni > 0) data.append_words(l.data_values, ni, gathered_words_);
        g.reals = gathered_words_.size();
        if (nr > 0) data.append_reals(l.data_values + ni, nr, gathered_words_);
    }
    gathered_.push_back(g);
    return data.word(l.data_next);
}

namespace {

// The counts of a read: as many words as asked and room for, at most the stored ones.
int room(int asked, std::size_t size, int stored) {
    return std::clamp(std::min(asked, static_cast<int>(size)), 0, stored);
}

}  // namespace

void LoadRecordReader::read_gathered(std::size_t K, int& NI, std::span<int> INTEGERS, int& NR,
                                     std::span<float> REALS) const {
    const Kept kept = gathered(K);
    const int ci = room(NI, INTEGERS.size(), kept.ni);
    const int cr = room(NR, REALS.size(), kept.nr);
    std::copy_n(kept.ints, ci, INTEGERS.begin());
    std::transform(kept.reals, kept.reals + cr, REALS.begin(), [](std::int32_t w) { return std::bit_cast<float>(w); });
    NI = kept.ni;
    NR = kept.nr;
}

LoadRecordReader::Kept LoadRecordReader::gathered(std::size_t K) const {
    const Gathered& g = gathered_[K];
    const std::int32_t* words = gathered_words_.data();
    return Kept{g.ni, g.nr, words + g.ints, words + g.reals};
}

void LoadRecordReader::read(int RECORD, int& NI, std::span<int> INTEGERS, int& NR, std::span<float> REALS) {
    const pg::LoadLayout& l = *layout_;
    int a = 0, len = 0;
    fetch_in_line(data_, RECORD, a, len);
    int ni = 0, nr = 0;
    GEINVA(a, l.data_ni, len, ni);
    GEINVA(a, l.data_nr, len, nr);
    const int ci = room(NI, INTEGERS.size(), ni);
    const int cr = room(NR, REALS.size(), nr);
    if (ci > 0) GEINAR(a, l.data_values, len, INTEGERS, ci);
    if (cr > 0) GEREAR(a, l.data_values + ni, len, REALS, cr);
    NI = ni;
    NR = nr;
}

int LoadRecordReader::first_load(int HEAD, int& TARGET, int& NEXT_HEAD) {
    const pg::LoadLayout& l = *layout_;
    int a = 0, len = 0;
    fetch_in_line(heads_, HEAD, a, len);
    const RecordFields head(a, len);
    TARGET = head.word(l.head_target);
    NEXT_HEAD = head.word(l.head_next);
    const int first = head.word(l.head_first);
    if (head.word(l.head_nidx) == 1) return first;
    int record = NONE();
    return avl_first_read(trees_, first, record, &seen_) == NONE() ? NONE() : record;
}

void LoadRecordReader::read_words(int RECORD, LoadWords& WORDS, std::span<int> INTEGERS, std::span<float> REALS) {
    const pg::LoadLayout& l = *layout_;
    int a = 0, len = 0;
    fetch_in_line(data_, RECORD, a, len);
    const RecordFields data(a, len);
    const int entry = data.word(l.data_entry);
    WORDS.ni = data.word(l.data_ni);
    WORDS.nr = data.word(l.data_nr);
    WORDS.itopt = data.word(l.data_itopt);
    WORDS.ipel = data.word(l.data_ipel);
    WORDS.iptrn = data.word(l.data_iptrn);
    const int ni = std::clamp(static_cast<int>(INTEGERS.size()), 0, std::max(WORDS.ni, 0));
    const int nr = std::clamp(static_cast<int>(REALS.size()), 0, std::max(WORDS.nr, 0));
    if (ni > 0) data.words(l.data_values, INTEGERS, ni);
    if (nr > 0) data.reals(l.data_values + WORDS.ni, REALS, nr);
    read_ = RECORD;
    read_next_ = data.word(l.data_next);
    read_entry_ = entry;
    WORDS.key = 0;
    if (entry != NONE()) {
        std::array<int, 10> key{};  // the most index words a head has
        // Usually the node first_load or next_load just found.
        WORDS.key = avl_first_key_seen(trees_, entry, key, seen_);
    }
}

int LoadRecordReader::next_load(int RECORD) {
    const pg::LoadLayout& l = *layout_;
    int next = read_next_, entry = read_entry_;
    if (RECORD != read_ || RECORD == NONE()) {
        int a = 0, len = 0;
        fetch_in_line(data_, RECORD, a, len);
        const RecordFields data(a, len);
        next = data.word(l.data_next);
        entry = next == NONE() ? data.word(l.data_entry) : NONE();
    }
    if (next != NONE() || entry == NONE()) return next;
    // The last record of a tree of one node (a load of its own): the kept
    // node says there is none after it, as avl_next_read would find.
    if (seen_.node == entry && seen_.right == NONE() && seen_.parent == NONE()) return NONE();
    int record = NONE();
    return avl_next_read(trees_, entry, record, &seen_) == NONE() ? NONE() : record;
}

}  // namespace vantel
