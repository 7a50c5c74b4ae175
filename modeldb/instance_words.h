// The data words of one instance read and written in a row, as a maker of a
// record writes them: each get and put checked against the instance's length
// as GEINVA, PUINVA and PUREVA check it, the page marked changed once for all
// the puts. An instance never spans two pages, so one mark covers every word
// put.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"

namespace vantel {

// Word K outside the LEN data words: the stop the single puts make, naming ROUTINE.
[[noreturn]] void outside_instance(std::string_view routine);

class InstanceWords {
public:
    // A and LEN as BUFDAT gives them.
    InstanceWords(int A, int LEN) : a_(A), len_(LEN) {}
    ~InstanceWords() {
        if (put_ && !filsys::mark_words_changed(a_, 1)) CNGBUF(a_, 1);
    }
    InstanceWords(const InstanceWords&) = delete;
    InstanceWords& operator=(const InstanceWords&) = delete;

    void put(int K, int V) { *word(K, "PUINVA") = V; }
    void put_real(int K, float V) { *word(K, "PUREVA") = std::bit_cast<std::int32_t>(V); }
    // Word K as GEINVA reads it.
    int get(int K) const {
        if (K < 0 || K >= len_) outside_instance("GEINVA");
        return filsys::pool_word(a_ + K);
    }

private:
    std::int32_t* word(int K, std::string_view routine) {
        if (K < 0 || K >= len_) outside_instance(routine);
        put_ = true;
        return &filsys::pool_word(a_ + K);
    }

    int a_;
    int len_;
    bool put_ = false;
};

}  // namespace vantel
