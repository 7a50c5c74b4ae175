// Field access: reading and writing the data words of an instance by word
// address (from BUFDAT) and offset. These sit on every hot path of the model
// database, so each is one range check and a direct access to the pool word;
// puts mark the page changed.
//
// Values in words: integers as they are; a real as its single-precision
// bits; a logical -1 (true) or 0; a text four characters to a word, the first
// in the most significant byte, each as its code modulo 128, so a packed word
// is never negative.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "modeldb/instance_words.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Words K .. K + N - 1 must lie inside the instance's LEN data words.
inline void check_range(int K, int N, int LEN, std::string_view routine) {
    if (K < 0 || N < 0 || static_cast<long long>(K) + N > LEN) outside_instance(routine);
}

inline std::int32_t* words_at(int A, int K) { return &filsys::pool_word(A + K); }

// The page of the N words from A marked changed: in line in the usual case.
inline void mark_changed(int A, int N) {
    if (!filsys::mark_words_changed(A, N)) CNGBUF(A, N);
}

// Words a text of N characters takes (at least one).
inline int text_words(int N) { return (std::max(N, 1) - 1) / 4 + 1; }

}  // namespace

void outside_instance(std::string_view routine) {
    FPGMSG(-1);
    SYSERR(routine);
}

// --- Shared by the routines that the integer and four-byte-integer names give ---------

namespace {

inline void get_integer(int A, int K, int LEN, int& V, std::string_view routine) {
    check_range(K, 1, LEN, routine);
    V = *words_at(A, K);
}

inline void get_integers(int A, int K, int LEN, std::span<int> V, int N, std::string_view routine) {
    check_range(K, N, LEN, routine);
    if (static_cast<std::size_t>(N) > V.size()) SYSERR(routine);
    std::copy_n(words_at(A, K), N, V.begin());
}

inline void put_integer(int A, int K, int LEN, int V, std::string_view routine) {
    check_range(K, 1, LEN, routine);
    *words_at(A, K) = V;
    mark_changed(A + K, 1);
}

inline void put_integers(int A, int K, int LEN, std::span<const int> V, int N, std::string_view routine) {
    check_range(K, N, LEN, routine);
    if (static_cast<std::size_t>(N) > V.size()) SYSERR(routine);
    if (N == 0) return;
    std::copy_n(V.begin(), N, words_at(A, K));
    mark_changed(A + K, N);
}

}  // namespace

// --- Get ----------------------------------------------------------------------------------

void GEINVA(int A, int K, int LEN, int& V) { get_integer(A, K, LEN, V, "GEINVA"); }
void GEI4VA(int A, int K, int LEN, int& V) { get_integer(A, K, LEN, V, "GEI4VA"); }

void GEREVA(int A, int K, int LEN, float& V) {
    check_range(K, 1, LEN, "GEREVA");
    V = std::bit_cast<float>(*words_at(A, K));
}

void GELOVA(int A, int K, int LEN, bool& V) {
    check_range(K, 1, LEN, "GELOVA");
    V = *words_at(A, K) == -1;
}

void GECHVA(int A, int K, int LEN, std::string& TEXT, int N) {
    const int room = static_cast<int>(std::min<std::size_t>(TEXT.size(), 1 << 30));
    const int nw = text_words(std::min(room, std::max(N, 1)));
    check_range(K, nw, LEN, "GECHVA");
    std::fill(TEXT.begin(), TEXT.end(), ' ');
    unpack_text(words_at(A, K), static_cast<std::size_t>(std::min(room, 4 * nw)), TEXT.data());
}

void GEINAR(int A, int K, int LEN, std::span<int> V, int N) { get_integers(A, K, LEN, V, N, "GEINAR"); }
void GEI4AR(int A, int K, int LEN, std::span<int> V, int N) { get_integers(A, K, LEN, V, N, "GEI4AR"); }

void GEREAR(int A, int K, int LEN, std::span<float> V, int N) {
    check_range(K, N, LEN, "GEREAR");
    if (static_cast<std::size_t>(N) > V.size()) SYSERR("GEREAR");
    const std::int32_t* w = words_at(A, K);
    for (int i = 0; i < N; ++i) V[static_cast<std::size_t>(i)] = std::bit_cast<float>(w[i]);
}

// --- Put ----------------------------------------------------------------------------------

void PUINVA(int A, int K, int LEN, int V) { put_integer(A, K, LEN, V, "PUINVA"); }
void PUI4VA(int A, int K, int LEN, int V) { put_integer(A, K, LEN, V, "PUI4VA"); }

void PUREVA(int A, int K, int LEN, float V) {
    check_range(K, 1, LEN, "PUREVA");
    *words_at(A, K) = std::bit_cast<std::int32_t>(V);
    mark_changed(A + K, 1);
}

void PULOVA(int A, int K, int LEN, bool V) {
    check_range(K, 1, LEN, "PULOVA");
    *words_at(A, K) = V ? -1 : 0;
    mark_changed(A + K, 1);
}

void PUCHVA(int A, int K, int LEN, std::string_view TEXT, int N) {
    const int nw = text_words(N);
    check_range(K, nw, LEN, "PUCHVA");
    std::int32_t* w = words_at(A, K);
    for (int i = 0; i < nw; ++i) {
        std::uint32_t word = 0;
        for (int c = 0; c < 4; ++c) {
            const auto at = static_cast<std::size_t>(4 * i + c);
            const auto code = static_cast<unsigned char>(at < TEXT.size() ? TEXT[at] : ' ');
            word = word * 256u + code % 128u;
        }
        w[i] = static_cast<std::int32_t>(word);
    }
    mark_changed(A + K, nw);
}

void PUINAR(int A, int K, int LEN, std::span<const int> V, int N) { put_integers(A, K, LEN, V, N, "PUINAR"); }
void PUI4AR(int A, int K, int LEN, std::span<const int> V, int N) { put_integers(A, K, LEN, V, N, "PUI4AR"); }

void PUREAR(int A, int K, int LEN, std::span<const float> V, int N) {
    check_range(K, N, LEN, "PUREAR");
    if (static_cast<std::size_t>(N) > V.size()) SYSERR("PUREAR");
    if (N == 0) return;
    std::int32_t* w = words_at(A, K);
    for (int i = 0; i < N; ++i) w[i] = std::bit_cast<std::int32_t>(V[static_cast<std::size_t>(i)]);
    mark_changed(A + K, N);
}

}  // namespace vantel
