// Reading the data words of a record where they lie in the pool, for readers
// that take several words of every record of a long walk (listings,
// writers): the reading of GEINVA, GEINAR and GEREAR without a call each. A
// word outside the record goes to those routines, which stop the run as they
// should.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/record_files_internal.h"

namespace vantel {

class RecordFields {
public:
    // A and LEN as a fetch gave them; good while the record's page stays in
    // the pool (until the next fetch).
    RecordFields(int A, int LEN)
        : a_(A), len_(LEN), held_(LEN > 0 ? static_cast<unsigned>(LEN) : 0U),
          words_(LEN > 0 ? &filsys::pool_word(A) : nullptr) {}

    // As GEINVA(A, K, LEN, value).
    int word(int K) const {
        // One unsigned compare: a negative K is as far outside as one past the end.
        if (static_cast<unsigned>(K) >= held_) return outside(a_, len_, K);
        return words_[K];
    }
    // Word K of a record known to hold it (0 <= K < LEN): no check.
    int held_word(int K) const { return words_[K]; }
    // As GEINAR(A, K, LEN, V, N).
    void words(int K, std::span<int> V, int N) const {
        if (!inside(K, N, V.size())) {
            GEINAR(a_, K, len_, V, N);
            return;
        }
        std::copy_n(words_ + K, N, V.begin());
    }
    // As GEREAR(A, K, LEN, V, N).
    void reals(int K, std::span<float> V, int N) const {
        if (!inside(K, N, V.size())) {
            GEREAR(a_, K, len_, V, N);
            return;
        }
        for (int i = 0; i < N; ++i) V[static_cast<std::size_t>(i)] = std::bit_cast<float>(words_[K + i]);
    }

    // Appends words K .. K + N - 1 to OUT as words (GEINAR) reads them; the
    // reals (GEREAR) as their bits.
    void append_words(int K, int N, std::vector<std::int32_t>& OUT) const {
        if (!inside(K, N, static_cast<std::size_t>(std::max(N, 0)))) {
            std::vector<int> v(static_cast<std::size_t>(std::max(N, 0)));
            words(K, v, N);
            OUT.insert(OUT.end(), v.begin(), v.end());
            return;
        }
        OUT.insert(OUT.end(), words_ + K, words_ + K + N);
    }
    // Appends words K .. K + N - 1 as they lie, integers and the bits of
    // reals alike, when the record holds them all; false (nothing appended)
    // when it does not.
    bool append_held(int K, int N, std::vector<std::int32_t>& OUT) const {
        if (!inside(K, N, static_cast<std::size_t>(std::max(N, 0)))) return false;
        OUT.insert(OUT.end(), words_ + K, words_ + K + N);
        return true;
    }
    void append_reals(int K, int N, std::vector<std::int32_t>& OUT) const {
        if (!inside(K, N, static_cast<std::size_t>(std::max(N, 0)))) {
            std::vector<float> v(static_cast<std::size_t>(std::max(N, 0)));
            reals(K, v, N);
            for (const float r : v) OUT.push_back(std::bit_cast<std::int32_t>(r));
            return;
        }
        OUT.insert(OUT.end(), words_ + K, words_ + K + N);
    }

private:
    bool inside(int K, int N, std::size_t room) const {
        // K and N at least 0 and K + N at most the length in one compare: a
        // negative K or N taken as unsigned is past any length.
        return static_cast<long long>(static_cast<unsigned>(K)) + static_cast<unsigned>(N) <= len_ &&
               static_cast<std::size_t>(N) <= room;
    }
    static int outside(int A, int LEN, int K) {
        int v = 0;
        GEINVA(A, K, LEN, v);
        return v;
    }

    int a_;
    int len_;
    unsigned held_;  // the words the record holds: LEN, 0 when LEN is not positive
    const std::int32_t* words_;
};

}  // namespace vantel
