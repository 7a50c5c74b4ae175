#include "frame/property_records.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "frame/record_layouts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kType = 270;

struct PropertyRecord {
    int a = 0;
    int len = 0;
    int get(int k) const {
        int v = 0;
        GEINVA(a, k, len, v);
        return v;
    }
};

// Record P brought into the pool; one whose length cannot be read stops the run naming ROUTINE.
PropertyRecord bring(int p, std::string_view routine) {
    PropertyRecord r;
    BUFDAT(kType, p, r.a, r.len);
    if (r.len < 0) {
        SPGMSG(-10);
        SYSERR(routine);
    }
    return r;
}

// Words a record of NR reals and NI integers takes.
int words_for(int nr, int ni) {
    const PropertyRecordLayout& l = property_record_layout();
    return l.values + ni + nr * l.words_per_real;
}

// The first record of ICODE in the chain from IHEAD (NONE when none), with its
// stored counts checked against its length.
int find(int IHEAD, int ICODE, std::string_view routine, PropertyRecord& r, int& nr, int& ni) {
    const PropertyRecordLayout& l = property_record_layout();
    for (int p = IHEAD; p != NONE(); p = r.get(l.link)) {
        r = bring(p, routine);
        if (r.get(l.code) != ICODE) continue;
        nr = r.get(l.real_count);
        ni = r.get(l.integer_count);
        if (nr < 0 || ni < 0 || words_for(nr, ni) > r.len) {
            SPGMSG(-8);
            MSGTXT("NR+NI");
            MSGINT(words_for(nr, ni));
            MSGINT(r.len);
            SYSERR(routine);
        }
        return p;
    }
    return NONE();
}

// The reals are copied one by one (a real may take more than one word), so
// the caller's array is checked here as the array routines check the
// integers': N reals it cannot hold stop the run naming ROUTINE.
void check_reals(std::size_t size, int n, std::string_view routine) {
    if (n > 0 && static_cast<std::size_t>(n) > size) SYSERR(routine);
}

// Writes the counts, the NI integers and the NR reals after them.
void write_values(const PropertyRecord& r, std::span<const float> RVALS, int NR, std::span<const int> IVALS,
                  int NI) {
    const PropertyRecordLayout& l = property_record_layout();
    PUINVA(r.a, l.real_count, r.len, NR);
    PUINVA(r.a, l.integer_count, r.len, NI);
    if (NI > 0) PUINAR(r.a, l.values, r.len, IVALS, NI);
    for (int k = 0; k < NR; ++k) {
        PUREVA(r.a, l.values + NI + k * l.words_per_real, r.len, RVALS[static_cast<std::size_t>(k)]);
    }
}

}  // namespace

void NEWGPR(int ICODE, std::span<const float> RVALS, int NR, std::span<const int> IVALS, int NI, int ILINK,
            int& IREF, int& IERR) {
    const PropertyRecordLayout& l = property_record_layout();
    check_reals(RVALS.size(), NR, "NEWGPR");
    IERR = 0;
    IREF = NEWDAT(kType, words_for(NR, NI), IERR);
    CHKPGE(IERR, "NEWGPR");
    if (IERR != 0) {
        IREF = NONE();
        return;
    }
    const PropertyRecord r = bring(IREF, "NEWGPR");
    PUINVA(r.a, l.code, r.len, ICODE);
    PUI4VA(r.a, l.link, r.len, ILINK);
    write_values(r, RVALS, NR, IVALS, NI);
}

void GETGPR(int IHEAD, int ICODE, int NRMAX, int NIMAX, std::span<float> RVALS, int& NR, std::span<int> IVALS,
            int& NI) {
    const PropertyRecordLayout& l = property_record_layout();
    PropertyRecord r;
    int nr = 0;
    int ni = 0;
    NR = 0;
    NI = 0;
    if (find(IHEAD, ICODE, "GETGPR", r, nr, ni) == NONE()) return;
    NR = nr;
    NI = ni;
    const int ncopy = std::min(ni, NIMAX);
    if (ncopy > 0) GEINAR(r.a, l.values, r.len, IVALS, ncopy);
    const int rcopy = std::min(nr, NRMAX);
    check_reals(RVALS.size(), rcopy, "GETGPR");
    for (int k = 0; k < rcopy; ++k) {
        GEREVA(r.a, l.values + ni + k * l.words_per_real, r.len, RVALS[static_cast<std::size_t>(k)]);
    }
}

void property_record_link(int IREC, int& ICODE, int& INEXT) {
    const PropertyRecordLayout& l = property_record_layout();
    const PropertyRecord r = bring(IREC, "GETGPR");
    ICODE = r.get(l.code);
    INEXT = r.get(l.link);
}

void PUTGPR(int IHEAD, int ICODE, std::span<const float> RVALS, int NR, std::span<const int> IVALS, int NI,
            int& IERR) {
    PropertyRecord r;
    int nr = 0;
    int ni = 0;
    IERR = 0;
    check_reals(RVALS.size(), NR, "PUTGPR");
    if (find(IHEAD, ICODE, "PUTGPR", r, nr, ni) == NONE()) return;
    // Room is judged by the counts of values; with one word per real (the only
    // size the layouts accept) that is the record's own room.
    if (nr + ni < NR + NI || words_for(NR, NI) > r.len) {
        IERR = -1;
        return;
    }
    write_values(r, RVALS, NR, IVALS, NI);
}

void BNDLET(std::span<const int> IDATA, int NI, std::string& TEXT) {
    if (TEXT.size() < 6) TEXT.resize(6);
    std::fill(TEXT.begin(), TEXT.end(), ' ');
    if (NI < 9) return;
    for (std::size_t k = 0; k < 6; ++k) {
        const int code = IDATA[3 + k];
        char letter = ' ';
        if (code == 1) letter = 'F';
        else if (code == 2) letter = 'P';
        else if (code == 3) letter = 'L';
        else if (code == 4 || code >= 100) letter = 'S';
        TEXT[k] = letter;
    }
}

}  // namespace vantel
