/*
 * Stores numbered entries as runs with equal words and evenly stepping pointers, plus an index
 * giving the run that holds each block's first number. Appending extends the last run or opens a
 * new one, and look-ups search only one block's runs. Setting an earlier entry again rebuilds
 * everything.
 */
#include "interface/reader/made_in_order.h"

#include <algorithm>
#include <climits>

namespace vantel::reader {

void MadeInOrder::clear() {
    runs_.clear();
    first_run_.clear();
    size_ = 0;
}

void MadeInOrder::release() {
    runs_ = std::vector<Run>();
    first_run_ = std::vector<std::size_t>();
    size_ = 0;
}

std::size_t MadeInOrder::run_of(std::size_t NUMBER) const {
    const std::size_t block = NUMBER >> kBlockShift;
    const std::size_t low = first_run_[block];
    // The run holding the next block's first number may begin in this block, so it is searched
    // too.
    const std::size_t high = block + 1 < first_run_.size() ? first_run_[block + 1] + 1 : runs_.size();
    // The last run of [low, high) that starts at or before NUMBER.
    const auto after = std::upper_bound(runs_.begin() + static_cast<std::ptrdiff_t>(low),
                                        runs_.begin() + static_cast<std::ptrdiff_t>(high), NUMBER,
                                        [](std::size_t n, const Run& r) { return n < r.first; });
    return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

void MadeInOrder::append(const Entry& E) {
    const std::size_t number = ++size_;
    bool joined = false;
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (E.first_word == last.entry.first_word && E.second_word == last.entry.second_word) {
            // Difference from the run's last pointer: after 100 and 108 (step 8, count 2), 116
            // gives 116 - 100 - 8 * 1 = 8 and joins.
            const long long step = static_cast<long long>(E.pointer) - last.entry.pointer -
                                   static_cast<long long>(last.step) * static_cast<long long>(last.count - 1);
            // Only a single-entry run can still take a step; one too large for int leaves 0, so
            // the entry opens a new run.
            if (last.count == 1 && step >= INT_MIN && step <= INT_MAX) last.step = static_cast<int>(step);
            if (step == last.step) {
                ++last.count;
                joined = true;
            }
        }
    }
    if (!joined) runs_.push_back({number, 1, 0, E});
    if ((number >> kBlockShift) >= first_run_.size()) first_run_.push_back(runs_.size() - 1);
}

void MadeInOrder::put_apart(std::size_t NUMBER, const Entry& E, const Entry& FILL) {
    if (NUMBER > size_) {
        while (size_ + 1 < NUMBER) append(FILL);
        return append(E);
    }
    // An entry set again: the runs are made again around it.
    std::vector<Entry> entries;
    entries.reserve(size_);
    // Expanded before clear(), since at() reads the runs.
    for (std::size_t k = 1; k <= size_; ++k) entries.push_back(at(k));
    entries[NUMBER - 1] = E;
    clear();
    for (const Entry& e : entries) append(e);
}

}  // namespace vantel::reader
