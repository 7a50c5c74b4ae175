// Inside the model database: what the numbered property families (materials,
// sections, transformations, boundary conditions, eccentricities, hinges,
// initial conditions) and the linear dependencies share. A record is brought
// into the pool and read or written word by word at layout offsets; a
// numbered record keeps its number in word 0 and as search key 1, and a
// look-up by number trusts the index only when the record found carries it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace pg {

// Linear dependency records (type 60, 42 + 2N words) and initial conditions
// (type 250, 11 words) have fixed layouts: the layout routines accept only the
// standard widths for them. Part of the model file format: cannot be changed
// without a compatibility break.
namespace dependency {
inline constexpr int kChainTerms = 0;  // first record of a chain: 1 plus the terms of the records behind it
inline constexpr int kInteger1 = 1;
inline constexpr int kTerms = 2;  // N
inline constexpr int kReference = 3;
inline constexpr int kInteger4 = 4;
inline constexpr int kNext = 5;   // next record of the chain, NONE at its end
inline constexpr int kMatrix = 6;  // 6 x 6 reals by columns: (I, J) at 5 + I + 6 (J - 1)
inline constexpr int kMatrixOrder = 6;
inline constexpr int kTermIntegers = 42;  // term k (from 1) at 41 + k; its reference at 41 + N + k
inline constexpr int length(int n) { return kTermIntegers + 2 * n; }
inline constexpr int coefficient(int i, int j) { return kMatrix - 1 + i + kMatrixOrder * (j - 1); }
}  // namespace dependency
namespace initial_condition {
inline constexpr int kNumber = 0;
inline constexpr int kUsers = 1;      // item 114
inline constexpr int kReference = 2;  // item 3
inline constexpr int kKind = 3;
inline constexpr int kReals = 4;  // six reals
inline constexpr int kLength = 11;  // word 10 spare
}  // namespace initial_condition

// A record brought into the pool: word address, length and offset for the field routines.
struct RecordWords {
    int a = 0;
    int len = 0;
    int off = 0;  // offset of data word 0 (non-zero for AVL tree entries)
    int get(int k) const {
        int v = 0;
        GEINVA(a, off + k, len, v);
        return v;
    }
    float real(int k) const {
        float v = 0.0f;
        GEREVA(a, off + k, len, v);
        return v;
    }
    void put(int k, int v) const { PUINVA(a, off + k, len, v); }
    void put_real(int k, float v) const { PUREVA(a, off + k, len, v); }
};

// N reals from word FIRST, each taking the words of a real (layouts().wpr).
inline void put_reals(const RecordWords& w, int first, std::span<const float> reals, int n) {
    for (int i = 0; i < n; ++i) w.put_real(first + i * layouts().wpr, reals[static_cast<std::size_t>(i)]);
}
inline void get_reals(const RecordWords& w, int first, std::span<float> reals, int n) {
    for (int i = 0; i < n; ++i) reals[static_cast<std::size_t>(i)] = w.real(first + i * layouts().wpr);
}

// True when dependency record W has the description (INT1, REF, INT4, the N
// terms in order): words 3, 1, 4 and 2, then term by term, reference before
// integer, stopping at the first difference.
bool dependency_matches(const RecordWords& w, int INT1, int REF, int INT4, std::span<const int> TREFS,
                        std::span<const int> TINTS, int N);

// A record brought in whose length cannot be read ("UNKOWN SIZE OF DATA
// INSTANCE") stops the run naming ROUTINE.
inline void check_record_length(const RecordWords& w, std::string_view routine) {
    if (w.len < 0) {
        SPGMSG(-10);
        SYSERR(routine);
    }
}

// Brings record P of TYPE in, its length checked as above.
inline RecordWords bring_record(int type, int p, std::string_view routine) {
    RecordWords w;
    fetch_record(type, p, w.a, w.len);
    check_record_length(w, routine);
    return w;
}

// A new record of TYPE with NWORDS words, all 0. A full model file (-12) and
// an input/output failure come back in STATUS with NONE; other negative
// statuses of the file system stop the run.
inline int make_record(int type, int nwords, int& STATUS, std::string_view routine) {
    STATUS = 0;
    const int p = NEWDAT(type, nwords, STATUS);
    CHKPGE(STATUS, routine);
    return STATUS == 0 ? p : NONE();
}

// A new record of TYPE with NWORDS words, all 0. A positive status comes back
// in STATUS with NONE (STATUS is left alone on success); a negative one is
// message -4 with the word count and stops the run naming ROUTINE. PLACE,
// when given, gets the record's place as new_instance_placed gives it.
inline int make_record_or_stop(int type, int nwords, int& STATUS, std::string_view routine,
                               NewPlace* PLACE = nullptr) {
    int status = 0;
    NewPlace place;
    const int p = new_instance_placed(type, nwords, status, place);
    if (PLACE != nullptr) *PLACE = place;
    if (status < 0) {
        SPGMSG(-4);
        MSGINT(nwords);
        SYSERR(routine);
    }
    if (status > 0) {
        STATUS = status;
        return NONE();
    }
    return p;
}

// Node NODE of AVL tree TYPE brought in; its data words count from 0.
inline RecordWords tree_entry(int type, int node) {
    RecordWords w;
    AVLDAT(type, node, w.a, w.off, w.len);
    return w;
}

// The record whose number (word NUMBER_WORD, search key 1) is NUMBER; NONE
// when there is none. Number 0 means "no number" and is never found.
inline int find_numbered(int type, int number_word, int number) {
    if (number == 0) return NONE();
    int pos = 0;
    const int p = GPTKEY(type, 1, number, pos);
    if (p == NONE()) return NONE();
    int a = 0;
    int len = 0;
    int stored = 0;
    fetch_record(type, p, a, len);
    GEINVA(a, number_word, len, stored);
    return stored == number ? p : NONE();
}

// True when a record other than SELF already carries the non-zero NUMBER.
inline bool number_in_use(int type, int number_word, int number, int self) {
    const int p = find_numbered(type, number_word, number);
    return p != NONE() && p != self;
}

// A new numbered record of TYPE with NWORDS words, refused with IN_USE when
// another record has the non-zero NUMBER; NONE when nothing was made. Its
// search key 1 holds NUMBER already where the number sorts last (the
// caller's CNGKEY to NUMBER then finds nothing to move): PLACE, when given,
// gets the record's place then (NONE for A where it was made otherwise).
inline int make_numbered(int type, int number_word, int number, int nwords, int in_use, int& STATUS,
                         std::string_view routine, NewPlace* PLACE = nullptr) {
    STATUS = 0;
    NewPlace place;
    if (PLACE != nullptr) *PLACE = place;
    if (number_in_use(type, number_word, number, NONE())) {
        STATUS = in_use;
        return NONE();
    }
    if (const int p = new_instance_keyed(type, nwords, 1, number, false, place); p != NONE()) {
        if (PLACE != nullptr) *PLACE = place;
        return p;
    }
    return make_record(type, nwords, STATUS, routine);
}

// The number of live records of TYPE.
inline int record_count(int type) {
    int n = 0;
    ANTDAT(type, n);
    return n;
}

// The caller's array must hold N values; a shorter one (or a negative N) is a
// programming fault and stops the run.
inline void require_room(std::size_t size, int n, std::string_view name, std::string_view routine) {
    if (n < 0 || size < static_cast<std::size_t>(n)) illegal_value(name, n, routine);
}

}  // namespace pg
}  // namespace vantel
