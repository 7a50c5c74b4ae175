// The records a read makes one after another, numbered from 1: each with its
// pointer and two words of its own (an element's type and node count).
//
// Records made in a row lie one after another in their pages, so their
// pointers step evenly up to the end of a page. They are kept as runs of
// entries whose pointers step evenly and whose words are equal: a read of a
// million nodes keeps a few thousand runs (tens of kilobytes) instead of a
// million entries, and never copies them to grow.
#pragma once

#include <cstddef>
#include <vector>

namespace vantel::reader {

class MadeInOrder {
public:
    struct Entry {
        int pointer = 0;
        int first_word = 0;
        int second_word = 0;
    };

    // No entries.
    void clear();
    // Gives the memory back.
    void release();
    // The highest number set (0 when none).
    std::size_t size() const { return size_; }
    // Entry NUMBER, 1 <= NUMBER <= size(). Look-ups come mostly near the
    // two before (the nodes of an element lie in two rows of a mesh): the
    // runs found then are tried first. Inline: a read looks up millions.
    Entry at(std::size_t NUMBER) const {
        std::size_t k = found_[0];
        if (!holds(k, NUMBER)) {
            k = found_[1];
            if (!holds(k, NUMBER)) k = run_of(NUMBER);
            found_[1] = found_[0];
            found_[0] = k;
        }
        const Run& r = runs_[k];
        Entry e = r.entry;
        e.pointer += r.step * static_cast<int>(NUMBER - r.first);
        return e;
    }
    // Sets entry NUMBER (1 or more); the entries between size() and NUMBER
    // take FILL. Inline: the next number, which most often continues the
    // last run, is set for every record a read makes.
    void put(std::size_t NUMBER, const Entry& E, const Entry& FILL) {
        if (NUMBER == size_ + 1 && continues_last_run(E)) {
            ++runs_.back().count;
            ++size_;
            return;
        }
        put_apart(NUMBER, E, FILL);
    }

private:
    struct Run {
        std::size_t first = 0;  // number of its first entry
        std::size_t count = 0;
        int step = 0;           // pointer difference between neighbouring entries
        Entry entry;            // its first entry
    };
    // Entries are counted in blocks of this many numbers: block b's first
    // number lies in run first_run_[b], so a look-up searches only the runs
    // of one block.
    static constexpr std::size_t kBlockShift = 9;

    // Whether E, as entry size() + 1, continues the last run (of two entries
    // or more, so of a known step) within the block of its first entry's run.
    bool continues_last_run(const Entry& E) const {
        if (runs_.empty()) return false;
        const Run& last = runs_.back();
        return last.count > 1 && E.first_word == last.entry.first_word &&
               E.second_word == last.entry.second_word &&
               static_cast<long long>(E.pointer) ==
                   last.entry.pointer + static_cast<long long>(last.step) * static_cast<long long>(last.count) &&
               ((size_ + 1) >> kBlockShift) < first_run_.size();
    }
    void put_apart(std::size_t NUMBER, const Entry& E, const Entry& FILL);
    void append(const Entry& E);
    bool holds(std::size_t k, std::size_t NUMBER) const {
        return k < runs_.size() && NUMBER >= runs_[k].first && NUMBER - runs_[k].first < runs_[k].count;
    }
    std::size_t run_of(std::size_t NUMBER) const;

    std::vector<Run> runs_;
    std::vector<std::size_t> first_run_;
    std::size_t size_ = 0;
    mutable std::size_t found_[2] = {0, 0};  // the runs of the last look-ups
};

}  // namespace vantel::reader
