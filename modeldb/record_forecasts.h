// Records a later pass will make, foretold while their holders are made.
//
// At the end of a meshing command the boundary pass (XBNALL) walks every node
// and gives each node without a boundary record a new one, writing the
// record's pointer into the node; after a surface is meshed, the thickness
// transfer (XFRTHK) gives each of its elements an attribute record for its
// thickness section, writing the record's pointer into the element. For the
// nodes and elements a meshing run places at the end of their spaces, the
// pointer each will get is known when it is made: the records are placed one
// after the other from their type's high-water mark, in the order of the
// holders. So a holder is made with that pointer in its word while its page
// is in the pool, and the pass makes the records without reading or writing
// the holders' pages again. Until the pass has made them, such a holder
// reads as having no record (the getters and readers of the word), and
// anything that deletes it or writes the word first puts the words back as
// they would be without the forecast. The pass checks every pointer it gets
// against the one foretold and writes the holder where they differ, so a
// wrong forecast costs time, never bytes. The owner words a surface's owner
// pass writes into the nodes and elements its meshing made (its kind and
// number) are foretold the same way, as values rather than pointers; so are
// those of a body's owner pass.
#pragma once

#include <cstddef>
#include <vector>

#include "modeldb/record_files.h"

namespace vantel {

// The placing of blocks of one size, each at the end of a data space, as
// NEWDAT appends them (never across a page end; after the bookkeeping
// instance in a new space): the pointer of the block placed when the
// high-water mark is HW, and of the one after a block at P.
struct ForecastBlocks {
    static constexpr int kPageWords = 16384;  // the words of a page (the file system's)
    static constexpr int kSpaceStart = 5;     // the bookkeeping instance's words
    int size = 0;  // at least 1
    int after(int hw) const {
        const int q = (hw == 0 ? kSpaceStart : hw) + 1;
        const auto first = static_cast<unsigned>(q - 1), last = static_cast<unsigned>(q + size - 2);
        if (first / kPageWords == last / kPageWords) return q;
        return static_cast<int>(last / kPageWords * kPageWords) + 1;
    }
    int next(int P) const { return after(P + size - 1); }
};

// The holders holding a foretold pointer, in the order of their space: COUNT
// holders from HOLDER, with the pointers from RECORD on, each holder with
// HOLDER_WORDS data words and each record with RECORD_WORDS. next() steps to
// the following holder and pointer.
struct ForecastRun {
    int count = 0;
    int holder_words = 0;
    int record_words = 0;
    int holder = 0;
    int record = 0;
    ForecastBlocks holders;
    ForecastBlocks records;
    void next() {
        holder = holders.next(holder);
        if (records.size > 0) record = records.next(record);
        --count;
    }
    // The position (from 0) of P among the COUNT holders from HOLDER, -1
    // when P is not one of them.
    int index_of(int P) const;
};

class RecordForecast {
public:
    // HOLDER_TYPE's instances hold in word WORD pointers to RECORD_TYPE's.
    // ALWAYS: every holder made while the forecast is open is foretold;
    // else only while accept(true) is in force. RECORD_TYPE 0: no record is
    // foretold but the values of two words the pass will write (see
    // accept_values).
    constexpr RecordForecast(int holder_type, int record_type, bool always)
        : holder_type_(holder_type), record_type_(record_type), always_(always) {}

    // True when HOLDER (of the current database) holds a foretold pointer.
    bool holds(int HOLDER) const {
        return given_ && HOLDER >= first_ && HOLDER <= last_ && in_database();
    }
    // True while some holder holds a foretold pointer.
    bool holding() const { return given_; }
    // Opens the forecast for the holders made in the current database (a
    // meshing run, its selection current). Nothing is foretold under
    // one_at_a_time().
    void open();
    // The holders made from here on are foretold (ON) or not.
    void accept(bool on) { accepting_ = on; }
    // A forecast of values: the holders made from here on are made with
    // FIRST and SECOND in their two words (until accept(false)). A run held
    // with other values is settled when the next holder comes.
    void accept_values(int FIRST, int SECOND) {
        first_value_ = FIRST;
        second_value_ = SECOND;
        accepting_ = true;
    }
    // For a forecast of values: true when the holder just made at P, with its
    // block of HOLDER_WORDS data words, is made with first_value() in WORD1
    // and second_value() in WORD2 (0 and NONE as without the forecast); P is
    // then held.
    bool values_for_new(int P, int WORD1, int WORD2, int HOLDER_WORDS);
    int first_value() const { return first_value_; }
    int second_value() const { return second_value_; }
    // Closes it: holders still holding a foretold pointer get their word back
    // as NONE. The forecast's database must be current.
    void close();
    // The word a holder just made at P, with its block of HOLDER_WORDS data
    // words, stores at WORD: NONE, or the pointer of the record of
    // RECORD_WORDS data words the pass will make for it (P is then held).
    int word_for_new(int P, int WORD, int HOLDER_WORDS, int RECORD_WORDS);
    // Puts NONE back into the word of every holder holding a foretold
    // pointer and forgets them (the forecast's database current); nothing
    // more is foretold until the next opening.
    void settle();
    // When HOLDER is the first holder held, it is held no more and RECORD is
    // the pointer foretold in its word, for its record to be made now; false,
    // nothing changed, otherwise. Its pass takes the holders one at a time,
    // in their order, while others look on (they still read as holding none).
    bool take_first(int HOLDER, int& RECORD);
    // HOLDER's word is about to be written, or its record made otherwise: a
    // holder made last stops holding a foretold pointer (the ones before it
    // keep theirs, no more are foretold); any other one settles the forecast.
    void release(int HOLDER);
    // The holders held, forgotten by the forecast: their words read as stored
    // from now on. Nothing (COUNT 0) outside the forecast's database. With
    // AGAIN, holders made afterwards are foretold anew.
    ForecastRun take(bool again);
    // True when the current database is the forecast's.
    bool in_database() const;
    // Writes VALUE into HOLDER's word (a holder of a taken run).
    void put(int HOLDER, int VALUE) const;
    // Puts the words back as without the forecast (NONE; for values 0 and
    // NONE) into every holder left in RUN (taken), and empties it.
    void put_back(ForecastRun& RUN) const;
    // The same for HOLDER alone.
    void put_back(int HOLDER) const;

private:
    bool start(int P, int HOLDER_WORDS, int RECORD_WORDS);
    bool join(int P, int HOLDER_WORDS, int RECORD_WORDS);

    int holder_type_;
    int record_type_;
    bool always_;
    bool accepting_ = false;
    bool open_ = false;
    bool given_ = false;
    bool refused_ = false;
    int first_ = 0;
    int last_ = 0;
    int before_last_ = 0;
    int last_record_ = 0;
    int word_ = 0;
    int word2_ = 0;
    int first_value_ = 0;  // the values of a forecast of values: asked for,
    int second_value_ = 0;
    int run_first_ = 0;    // and those of the run held
    int run_second_ = 0;
    int unit_ = -1;
    int directory_ = -1;
    ForecastRun held_;
};

// Nodes and the boundary records of the end of a meshing command.
RecordForecast& boundary_forecast();
// Elements and the attribute records of their thickness sections.
RecordForecast& thickness_forecast();
// The owner words (kind and item) of the nodes and of the elements a
// surface's or a body's meshing makes, which its owner pass writes.
RecordForecast& node_owner_forecast();
RecordForecast& element_owner_forecast();

// The owner pass over ITEMS (nodes or elements, their selection current):
// PASS for each, except the ones the meshing made holding the owner words
// the pass would write (FORECAST's run), which are not read again. Those of
// the run not among ITEMS get their words back as without the forecast.
template <typename Pass>
void pass_owners(RecordForecast& forecast, const std::vector<int>& items, Pass pass) {
    ForecastRun run = forecast.take(true);
    // A bit for each (a byte each was a fresh megabyte for the plate's million).
    std::vector<bool> reached(static_cast<std::size_t>(run.count), false);
    // The items come in the run's order as a rule: while they do, each is
    // the holder after the one met last, found without a search.
    ForecastRun ahead = run;
    int ahead_k = 0;
    for (const int item : items) {
        if (item == NONE()) continue;
        int k = -1;
        if (ahead.count > 0 && item == ahead.holder) {
            k = ahead_k++;
            ahead.next();
        } else {
            k = run.index_of(item);
        }
        if (k >= 0) {
            reached[static_cast<std::size_t>(k)] = true;
            continue;
        }
        pass(item);
    }
    for (std::size_t k = 0; run.count > 0; ++k, run.next())
        if (!reached[k]) forecast.put_back(run.holder);
}

}  // namespace vantel
