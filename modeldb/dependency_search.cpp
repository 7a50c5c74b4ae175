// The dependency record search: the linear dependencies of a model lie in
// chains of type-60 records linked through word 5. Two dependencies with the
// same description (reference, two integers and the terms in order) share
// one record, so a caller finds or appends the record and writes its
// coefficients into it. The chain's first record counts in word 0: 1 for
// itself plus the terms of every record appended behind it.
#include <span>

#include "modeldb/node_properties.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/single_use_accessors.h"

namespace vantel {

namespace {

constexpr int kDependencyType = pg::type::kDependency;
namespace d = pg::dependency;

}  // namespace

bool pg::dependency_matches(const RecordWords& w, int INT1, int REF, int INT4, std::span<const int> TREFS,
                            std::span<const int> TINTS, int N) {
    if (w.get(d::kReference) != REF || w.get(d::kInteger1) != INT1 || w.get(d::kInteger4) != INT4 ||
        w.get(d::kTerms) != N) {
        return false;
    }
    for (int k = 0; k < N; ++k) {
        if (w.get(d::kTermIntegers + N + k) != TREFS[static_cast<std::size_t>(k)]) return false;
        if (w.get(d::kTermIntegers + k) != TINTS[static_cast<std::size_t>(k)]) return false;
    }
    return true;
}

void FNDDEP(int& HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, int& ADDR, int& LEN, int& STATUS) {
    STATUS = 0;
    pg::require_room(TREFS.size(), N, "N", "FNDDEP");
    pg::require_room(TINTS.size(), N, "N", "FNDDEP");

    // The first record stays fixed for the whole walk: its word 0 is updated
    // when a record is appended.
    int first_addr = 0;
    int first_len = 0;
    int last = NONE();
    if (HEAD != NONE()) {
        const pg::RecordWords first = pg::bring_record(kDependencyType, HEAD, "FNDDEP");
        first_addr = first.a;
        first_len = first.len;
        FIXBUF(first_addr, first_len);
        // The chain cannot hold more records than the type has.
        int left = 0;
        ANTDAT(kDependencyType, left);
        for (int p = HEAD; p != NONE();) {
            if (left-- <= 0) {
                RELBUF(first_addr, first_len);
                pg::illegal_value("HEAD", HEAD, "FNDDEP");
            }
            const pg::RecordWords w = pg::bring_record(kDependencyType, p, "FNDDEP");
            if (pg::dependency_matches(w, INT1, REF, INT4, TREFS, TINTS, N)) {
                ADDR = w.a;
                LEN = w.len;
                RELBUF(first_addr, first_len);
                return;
            }
            last = p;
            p = w.get(d::kNext);
        }
    }

    const int p = pg::make_record(kDependencyType, d::length(N), STATUS, "FNDDEP");
    if (p != NONE()) {
        if (HEAD == NONE()) {
            HEAD = p;
        } else {
            pg::bring_record(kDependencyType, last, "FNDDEP").put(d::kNext, p);
            // Brought in again by pointer: making the record may have moved pages.
            const pg::RecordWords first = pg::bring_record(kDependencyType, HEAD, "FNDDEP");
            first.put(d::kChainTerms, first.get(d::kChainTerms) + N);
        }
        const pg::RecordWords w = pg::bring_record(kDependencyType, p, "FNDDEP");
        w.put(d::kChainTerms, HEAD == p ? 1 : 0);
        w.put(d::kNext, NONE());
        w.put(d::kReference, REF);
        w.put(d::kInteger1, INT1);
        w.put(d::kInteger4, INT4);
        w.put(d::kTerms, N);
        for (int k = 0; k < N; ++k) {
            w.put(d::kTermIntegers + k, TINTS[static_cast<std::size_t>(k)]);
            w.put(d::kTermIntegers + N + k, TREFS[static_cast<std::size_t>(k)]);
        }
        ADDR = w.a;
        LEN = w.len;
    }
    if (first_len > 0) RELBUF(first_addr, first_len);
}

void GDEPPR(int HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, int& RECORD) {
    SRCDEP(HEAD, INT1, REF, INT4, TREFS, TINTS, N, RECORD);
}

void PDPRVA(int& HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, float VALUE, int I, int J, int& STATUS) {
    // Checked before anything is made: a coefficient outside the 6 x 6 matrix
    // would land on the record's term words.
    if (I < 1 || I > d::kMatrixOrder) pg::illegal_value("I", I, "PDPRVA");
    if (J < 1 || J > d::kMatrixOrder) pg::illegal_value("J", J, "PDPRVA");
    int addr = 0;
    int len = 0;
    FNDDEP(HEAD, INT1, REF, INT4, TREFS, TINTS, N, addr, len, STATUS);
    if (STATUS != 0) return;
    PUREVA(addr, d::coefficient(I, J), len, VALUE);
}

}  // namespace vantel
