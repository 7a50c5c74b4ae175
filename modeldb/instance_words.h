// The data words of one instance read and written in a row, as a maker of a
// record writes them: each get and put checked against the instance's length
// as GEINVA, PUINVA and PUREVA check it, the page marked changed once for all
// the puts. An instance never spans two pages, so one mark covers every word
// put.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

// NCHAR characters of the text packed at W (four a word, the first in the
// most significant byte, as PUCHVA packs them) into OUT.
inline void unpack_text(const std::int32_t* w, std::size_t nchar, char* out) {
    for (std::size_t k = 0; k < nchar; ++k)
        out[k] = static_cast<char>((static_cast<std::uint32_t>(w[k / 4]) >> (24 - 8 * (k % 4))) & 0xFFu);
}

// Word K outside the LEN data words: the stop the single puts make, naming ROUTINE.
[[noreturn]] void outside_instance(std::string_view routine);

class InstanceWords {
public:
    // A and LEN as BUFDAT gives them.
    InstanceWords(int A, int LEN) : a_(A), len_(LEN), words_(LEN > 0 ? &filsys::pool_word(A) : nullptr) {}
    ~InstanceWords() {
        if (put_ && !filsys::mark_words_changed(a_, 1)) CNGBUF(a_, 1);
    }
    InstanceWords(const InstanceWords&) = delete;
    InstanceWords& operator=(const InstanceWords&) = delete;

    void put(int K, int V) { *word(K, "PUINVA") = V; }
    void put_real(int K, float V) { *word(K, "PUREVA") = std::bit_cast<std::int32_t>(V); }
    // N words from word K, as PUINAR and PUREAR put them, with their checks.
    void put_array(int K, std::span<const int> V, int N) {
        std::int32_t* w = words(K, N, V.size(), "PUINAR");
        for (int i = 0; i < N; ++i) w[i] = V[static_cast<std::size_t>(i)];
    }
    void put_reals(int K, std::span<const float> V, int N) {
        std::int32_t* w = words(K, N, V.size(), "PUREAR");
        for (int i = 0; i < N; ++i) w[i] = std::bit_cast<std::int32_t>(V[static_cast<std::size_t>(i)]);
    }
    // Word K as GEINVA reads it.
    int get(int K) const {
        if (K < 0 || K >= len_) outside_instance("GEINVA");
        return words_[K];
    }

private:
    std::int32_t* word(int K, std::string_view routine) {
        if (K < 0 || K >= len_) outside_instance(routine);
        put_ = true;
        return words_ + K;
    }
    // Words K..K+N-1 to be put from SIZE values.
    std::int32_t* words(int K, int N, std::size_t size, std::string_view routine) {
        if (K < 0 || N < 0 || static_cast<long long>(K) + N > len_) outside_instance(routine);
        if (static_cast<std::size_t>(N) > size) SYSERR(routine);
        if (N == 0) return nullptr;
        put_ = true;
        return words_ + K;
    }

    int a_;
    int len_;
    // The instance's data words in the pool (none when LEN is 0): an
    // instance never spans two pages, so its words lie one after another.
    std::int32_t* words_;
    bool put_ = false;
};

}  // namespace vantel
