/*
 * Reads and writes single fields of model records, and counts, steps through and deletes whole
 * records by type. A field access first locates the record as a Words value, then gets or puts
 * words at offsets from the layout table, or at fixed offsets for types that exist at one width
 * only. Arrays from callers are measured before they are indexed. Hinges and initial conditions
 * keep their number in search key 1 as well as in the record, so their writers update both.
 */
#include "modeldb/single_use_accessors.h"

#include <cstddef>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

// Types that exist only at the standard widths, so their offsets are fixed.
// Part of the model file format: cannot be changed without a compatibility break.
namespace ieq {  // type 61
constexpr int kWord0 = 0, kWord1 = 1, kInts = 3, kReals = 45, kCount = 42;
// The integers fill words 3 to 44 and the reals words 45 to 86, so a record needs 45 + 42 = 87
// words.
constexpr int kLength = kReals + kCount;  // words a record must hold to be read
}  // namespace ieq

constexpr int kSixReals = 6;
constexpr int kTwelveReals = 12;
constexpr int kSlots = 6;

// A record brought into the pool without a length check, or a tree entry.
using Words = pg::RecordWords;

// The result holds only the record's address and length, not its contents, which is why even a
// const Words can be written through.
Words record(int type, int p) {
    Words w;
    BUFDAT(type, p, w.a, w.len);
    return w;
}

// The caller's array must hold N values; a shorter one is a programming fault.
void require_room(std::size_t size, int n, std::string_view name, std::string_view routine) {
    // A negative N is refused as well. The value reported is the size of the array: 3 when three
    // values are given for N = 5.
    if (n < 0 || size < static_cast<std::size_t>(n)) pg::illegal_value(name, static_cast<int>(size), routine);
}

// N reals from word K, a real taking WPR words.
void put_reals(const Words& w, int k, std::span<const float> r, int n, std::string_view routine) {
    require_room(r.size(), n, "N", routine);
    // The span index is not checked, so require_room has to run first. With wpr 2 the third real
    // starts at word K + 4. Values beyond the first N are ignored.
    for (int i = 0; i < n; ++i) w.put_real(k + i * pg::layouts().wpr, r[static_cast<std::size_t>(i)]);
}

const pg::CrackLayout& crack() { return pg::layouts().crack; }

}  // namespace

// --- Crack records ----------------------------------------------------------------------

void DEL500(int PTR) { DELDAT(pg::type::kCrack, PTR); }

void P500RA(int PTR, std::span<const float> R) {
    put_reals(record(pg::type::kCrack, PTR), crack().reals12, R, kTwelveReals, "P500RA");
}

void P500IR(int PTR, int I1, int I2, float R1, float R2, float R3) {
    const pg::CrackLayout& k = crack();
    const Words w = record(pg::type::kCrack, PTR);
    w.put(k.ints21, I1);
    w.put(k.ints21 + 1, I2);
    w.put_real(k.real23, R1);
    // Each real has its own layout entry instead of real23 + 1, because a real may take more than
    // one word.
    w.put_real(k.real24, R2);
    w.put_real(k.real25, R3);
}

void P500I3(int PTR, int I1, int I2, int I3) {
    const Words w = record(pg::type::kCrack, PTR);
    w.put(crack().ints26, I1);
    w.put(crack().ints26 + 1, I2);
    w.put(crack().ints26 + 2, I3);
}

void P500IA(int PTR, int I, float R) {
    const Words w = record(pg::type::kCrack, PTR);
    w.put(crack().integer52, I);
    w.put_real(crack().real53, R);
}

void P500I1(int PTR, int I) { record(pg::type::kCrack, PTR).put(crack().integer54, I); }

void G500IW(int PTR, int& I) { I = record(pg::type::kCrack, PTR).get(crack().integer46); }

void P500IW(int PTR, int I) { record(pg::type::kCrack, PTR).put(crack().integer46, I); }

// --- Cross-sections and materials -----------------------------------------------------------

void GFSSCT(int& PTR) { PTR = GPTNXT(pg::type::kSection, 1); }
// To visit all sections, start with GFSSCT and pass each NEXT back in as PTR until it is NONE.
void GNXSCT(int PTR, int& NEXT) { NEXT = GPTNXT(pg::type::kSection, PTR); }
void GFSMAT(int& PTR) { PTR = GPTNXT(pg::type::kMaterial, 1); }
void GNXMAT(int PTR, int& NEXT) { NEXT = GPTNXT(pg::type::kMaterial, PTR); }
void PMATI2(int MATERIAL, int ITEM, int VALUE) { PMATIP(MATERIAL, ITEM, VALUE); }

// --- Boundary conditions, dependencies, IEQ records, eccentricities, hinges, initial conditions

void NUMBND(int& N) { N = pg::record_count(pg::type::kBoundary); }
void NUMDEP(int& N) { N = pg::record_count(pg::type::kDependency); }

// The test for NONE lets a caller pass on the result of SRCDEP without checking it first.
void DELDEP(int PTR) {
    if (PTR != NONE()) DELDAT(pg::type::kDependency, PTR);
}

// Stops at the first match, so a later duplicate in the chain is not reported. The next link is
// read only after a record has failed to match, and a FIRST of NONE gives NONE at once.
void SRCDEP(int FIRST, int W1, int W3, int W4, std::span<const int> REFS, std::span<const int> INTS, int N,
            int& FOUND) {
    require_room(REFS.size(), N, "N", "SRCDEP");
    require_room(INTS.size(), N, "N", "SRCDEP");
    for (int p = FIRST; p != NONE();) {
        const Words w = record(pg::type::kDependency, p);
        if (pg::dependency_matches(w, W1, W3, W4, REFS, INTS, N)) {
            FOUND = p;
            return;
        }
        p = w.get(pg::dependency::kNext);
    }
    FOUND = NONE();
}

void NUMIEQ(int& N) { N = pg::record_count(pg::type::kIeq); }
void GFSIEQ(int& PTR) { PTR = GPTNXT(pg::type::kIeq, 1); }
void GNXIEQ(int PTR, int& NEXT) { NEXT = GPTNXT(pg::type::kIeq, PTR); }

// FLAG is written only on failure, so the caller must set it to another value than 1 before the
// call to tell the outcomes apart.
void GIEQDT(int PTR, int& W0, int& W1, std::span<float> R, std::span<int> I, int& FLAG) {
    require_room(R.size(), ieq::kCount, "N", "GIEQDT");
    require_room(I.size(), ieq::kCount, "N", "GIEQDT");
    const Words w = record(pg::type::kIeq, PTR);
    if (w.len < ieq::kLength) {
        FLAG = 1;
        return;
    }
    W0 = w.get(ieq::kWord0);
    W1 = w.get(ieq::kWord1);
    GEINAR(w.a, ieq::kInts, w.len, I, ieq::kCount);
    GEREAR(w.a, ieq::kReals, w.len, R, ieq::kCount);
}

void GNOECC(int PTR, int& NUMBER) {
    NUMBER = record(pg::type::kEccentricity, PTR).get(pg::layouts().eccentricity.number);
}

void DELECC(int PTR) { DELDAT(pg::type::kEccentricity, PTR); }

void PHNGDT(int PTR, int NUMBER, int I1, int I2, int REF, std::span<const float> R) {
    const pg::HingeLayout& h = pg::layouts().hinge;
    const Words w = record(pg::type::kHinge, PTR);
    w.put(h.number, NUMBER);
    w.put(h.integer1, I1);
    w.put(h.integer2, I2);
    w.put(h.reference, REF);
    put_reals(w, h.reals, R, kSixReals, "PHNGDT");
    // GSQHNG finds hinges by search key 1, not by the number word, so the key has to follow the
    // word just written; otherwise the hinge would keep its old place in the order.
    CNGKEY(pg::type::kHinge, PTR, 1, NUMBER);
}

void GSQHNG(int N, int& PTR) {
    int value = 0;
    // GPTSEQ also hands back the key value, which is not needed here.
    PTR = GPTSEQ(pg::type::kHinge, 1, N, value);
}

void NUMICO(int& N) { N = pg::record_count(pg::type::kInitialCondition); }

void GSQICO(int N, int& PTR) {
    int value = 0;
    PTR = GPTSEQ(pg::type::kInitialCondition, 1, N, value);
}

void PICODT(int PTR, int NUMBER, int KIND, std::span<const float> R) {
    const Words w = record(pg::type::kInitialCondition, PTR);
    w.put(pg::initial_condition::kNumber, NUMBER);
    w.put(pg::initial_condition::kKind, KIND);
    put_reals(w, pg::initial_condition::kReals, R, kSixReals, "PICODT");
    // As for hinges, key 1 must agree with the number word or GSQICO would return this record at
    // its old place.
    CNGKEY(pg::type::kInitialCondition, PTR, 1, NUMBER);
}

// --- Elements ---------------------------------------------------------------------------------

void GELKY2(int N, int& KEYVAL, int& WORD7, int& ELNO, int& PTR) {
    const pg::ElementLayout& e = pg::layouts().element;
    KEYVAL = 0;
    WORD7 = 0;
    ELNO = 0;
    int value = 0;
    PTR = GPTSEQ(pg::type::kElement, 2, N, value);
    if (PTR == NONE()) return;
    // The sign of the key tells the two kinds apart. With emax 1000 a key of -990 stands for
    // element number 10, while a key of 25 is returned as it is, together with the itype word of
    // the record.
    if (value < 0) {
        ELNO = value + e.emax;
    } else {
        KEYVAL = value;
        WORD7 = record(pg::type::kElement, PTR).get(e.itype);
    }
}

void GELSQN(int N, int& KEYVAL, int& WORD7, int& ELNO, int& PTR) { GELKY2(N, KEYVAL, WORD7, ELNO, PTR); }

// --- Crack mesh blocks ----------------------------------------------------------------------

namespace {
// BLOCK is a node of the crack block tree, so its words come from tree_entry and not from
// record().
Words block_words(int node) { return pg::tree_entry(pg::type::kCrackBlockTree, node); }
}  // namespace

void PCBEN1(int BLOCK, int I, int REF, int INT1, int INT2) {
    if (I < 1 || I > kSlots) pg::illegal_value("I", I, "PCBEN1");
    const pg::CrackBlockLayout& b = pg::layouts().crack_block;
    const Words w = block_words(BLOCK);
    // References are wpp words apart, while the slot integers take one word each: slot 3 has its
    // reference at slot_refs + 2 * wpp.
    w.put(b.slot_refs + (I - 1) * b.wpp, REF);
    w.put(b.slot_ints1 + (I - 1), INT2);
    w.put(b.slot_ints2 + (I - 1), INT1);
}

void PCBEN2(int BLOCK, int I, int REF, int INT1, int INT2) {
    const pg::CrackBlockLayout& b = pg::layouts().crack_block;
    const Words w = block_words(BLOCK);
    const int ns = w.get(b.nparts);
    const int j = I < 0 ? -I : I;
    if (j < 1 || j > ns) pg::illegal_value("I", I, "PCBEN2");
    // All references come first, then all first integers, then all second integers. With 4 parts
    // and wpp 2, part 2 has its reference at parts + 2, INT1 at parts + 9 and INT2 at parts + 13.
    w.put(b.parts + (j - 1) * b.wpp, REF);
    w.put(b.parts + ns * b.wpp + (j - 1), INT1);
    w.put(b.parts + ns * b.wpp + ns + (j - 1), INT2);
}

// --- Concept records ----------------------------------------------------------------------------

void NUMSCO(int& N) { N = pg::record_count(pg::type::kConcept); }

}  // namespace vantel
