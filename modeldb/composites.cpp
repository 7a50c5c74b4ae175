// Composite data records (type 390) and their B-tree (type 391).
#include "modeldb/composites.h"

#include <array>
#include <span>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kType = pg::type::kComposite;
constexpr int kTree = pg::type::kCompositeTree;

// Record words; part of the model file format.
constexpr int kKey1 = 0;
constexpr int kKey2 = 1;
constexpr int kInt1 = 2;
// Words 3 and 4 change meaning with the kind: for a layer set or separation they are the count and
// the first item, for a plate or stiffener a real and the second integer. The kind in word 0 must
// therefore be checked before either is read.
constexpr int kCount = 3;   // layer set and separation: N
constexpr int kItems = 4;   // layer set: layers; separation: distances
constexpr int kReal = 3;    // plate and stiffener
constexpr int kInt2 = 4;
constexpr int kNe = 5;
constexpr int kN2 = 6;      // NT or NS
// First eccentricity. The second list starts right behind the eccentricities at 7 + NE, and the
// closing values follow at 7 + NE + N2, so both counts are needed to find them. A plate with NE =
// 2 and NT = 3 has eccentricities in words 7 and 8, thicknesses in 9 to 11 and LASTINT in 12.
constexpr int kEcc = 7;

using Record = pg::RecordWords;

// "$" fields of two lines, the first holding the count, the second the maximum.
[[noreturn]] void too_many(std::string_view first, std::string_view second, int n, int max,
                           std::string_view routine) {
    MSGPUT(first);
    MSGPUT(second);
    MSGINT(n);
    MSGINT(max);
    SYSERR(routine);
}

// A count must fit the caller's maximum and the caller's array.
void check_count(int n, int max, std::size_t room, std::string_view first, std::string_view second,
                 std::string_view routine) {
    // The sign is tested before the cast, since a negative int would turn into a huge unsigned
    // number. The message prints the count and the maximum but not the room, so a stop with a
    // count from 0 up to the printed maximum means that the array itself is too short.
    if (n > max || n < 0 || static_cast<std::size_t>(n) > room) too_many(first, second, n, max, routine);
}

// Ends the run unless word 0 holds the routine's own kind; the message shows the kind that was
// found.
void check_kind(const Record& r, int kind, std::string_view text, std::string_view routine) {
    const int stored = r.get(kKey1);
    if (stored == kind) return;
    MSGPUT(text);
    MSGINT(stored);
    SYSERR(routine);
}

constexpr std::string_view kPutMax = "than maximum : $$$$$$$$. ";
constexpr std::string_view kGetMax = "maximum: $$$$$$$. ";

// Makes a record of NWORDS words with its keys; NONE when STATUS is positive.
int make(int KEY1, int KEY2, int nwords, int& STATUS, std::string_view routine) {
    STATUS = 0;
    const int p = pg::make_record_or_stop(kType, nwords, STATUS, routine);
    if (p == NONE()) return NONE();
    const Record r = pg::bring_record(kType, p, routine);
    // The keys are written here because the P routines test word 0 but never set it; without KEY1
    // in place their kind check would end the run.
    r.put(kKey1, KEY1);
    r.put(kKey2, KEY2);
    return p;
}

// Enters REC under its keys; a present key is reported and the record deleted again.
void enter(int REC, int KEY1, int KEY2, int& STATUS, std::string_view routine) {
    const int head = GPTNXT(kTree, 1);
    const std::array<int, 2> key{KEY1, KEY2};
    const std::array<int, 1> value{REC};
    int inserted = 0;
    // A nonzero return is taken as a full tree and ends the run. A key that is already there comes
    // back as zero with inserted not equal to 1, and is handled below.
    if (PNWBTR(kTree, head, key, value, std::span<const float>(), inserted) != 0) {
        MSGPUT("COMPOSITE B-TREE FULL");
        SYSERR(routine);
    }
    if (inserted == 1) return;
    MSGPUT("Key for COMPOSITE (GSW) data type is already present");
    MSGPUT("in B-tree. Pointer not inserted");
    MSGPUT("KEY(1): $$$$$$$$$,  KEY(2): $$$$$$$$ ");
    MSGINT(KEY1);
    MSGINT(KEY2);
    MSGUSE(2);
    // The record was made and filled before its key was tried, so it has to go again; left behind,
    // a walk with GNXGSW would meet a record that no tree entry points to.
    DELDAT(kType, REC);
    STATUS = kCompositeDuplicateKey;
}

}  // namespace

// --- Making ----------------------------------------------------------------------------------

void NGSGSW(int KEY1, int KEY2, int INTEGER, std::span<const int> LAYERS, int N, int MAXIMUM, int& STATUS) {
    // Checked before make because N sets the record's length. PGSGSW checks again, as it can also
    // be called on its own, and both stops are reported under its name.
    check_count(N, MAXIMUM, LAYERS.size(), "Number of layers: $$$$$$$$, is greater ", kPutMax, "PGSGSW");
    // Four fixed words and N layers: N = 3 gives 7 words, with the layers in words 4 to 6. KEY1
    // must be kCompositeLayerSet, or the kind check in PGSGSW ends the run.
    const int p = make(KEY1, KEY2, N + 4, STATUS, "NGSGSW");
    if (p == NONE()) return;
    PGSGSW(p, N + 4, INTEGER, LAYERS, N, MAXIMUM);
    // Entered only after the record is filled, so a key in the tree leads to a complete record. A
    // duplicate key changes STATUS from 0 to kCompositeDuplicateKey here.
    enter(p, KEY1, KEY2, STATUS, "NGSGSW");
}

void NPLGSW(int KEY1, int KEY2, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const float> THICK, int NT, int LASTINT, int MAXNT, int& STATUS) {
    check_count(NE, MAXNE, ECC.size(), "Number of eccentricities: $$$$$$$$, is greater", kPutMax, "PPLGSW");
    check_count(NT, MAXNT, THICK.size(), "Number of thicknesses : $$$$$$$$, is greater ", kPutMax, "PPLGSW");
    const int p = make(KEY1, KEY2, NE + NT + 9, STATUS, "NPLGSW");
    if (p == NONE()) return;
    PPLGSW(p, INT1, REAL, ECC, NE, INT2, MAXNE, THICK, NT, LASTINT, MAXNT);
    enter(p, KEY1, KEY2, STATUS, "NPLGSW");
}

void NSTGSW(int KEY1, int KEY2, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const int> SECT, int NS, int MAXNS, int LASTINT, float LASTREAL, int& STATUS) {
    check_count(NE, MAXNE, ECC.size(), "Number of eccentricities: $$$$$$$$, is greater", kPutMax, "PSTGSW");
    check_count(NS, MAXNS, SECT.size(), "Number of thicknesses : $$$$$$$$, is greater ", kPutMax, "PSTGSW");
    // NE = 2 and NS = 1 give 14 words: eccentricities in 7 and 8, the section in 9, LASTINT in 10
    // and LASTREAL in 11.
    const int p = make(KEY1, KEY2, NE + NS + 11, STATUS, "NSTGSW");
    if (p == NONE()) return;
    PSTGSW(p, INT1, REAL, ECC, NE, INT2, MAXNE, SECT, NS, MAXNS, LASTINT, LASTREAL);
    enter(p, KEY1, KEY2, STATUS, "NSTGSW");
}

void NSPGSW(int KEY1, int KEY2, int MAXIMUM, int INTEGER, int N, std::span<const float> DIST, int& STATUS) {
    // DIST carries one value more than N, so the room for N is its size less one: 4 values allow N
    // = 3. The test for empty keeps the unsigned subtraction from wrapping round to a huge room.
    check_count(N, MAXIMUM, DIST.empty() ? 0 : DIST.size() - 1,
                "Number of Dist. between stiffeners : $$$$$$$$, is greater ", kPutMax, "PSPGSW");
    // Four fixed words and N + 1 reals: N = 3 gives 8 words, with the reals in words 4 to 7.
    const int p = make(KEY1, KEY2, N + 5, STATUS, "NSPGSW");
    if (p == NONE()) return;
    PSPGSW(p, MAXIMUM, INTEGER, N, DIST);
    enter(p, KEY1, KEY2, STATUS, "NSPGSW");
}

// --- Writing ---------------------------------------------------------------------------------

void PGSGSW(int REC, int /*LENGTH*/, int INTEGER, std::span<const int> LAYERS, int N, int MAXIMUM) {
    const Record r = pg::bring_record(kType, REC, "PGSGSW");
    check_kind(r, kCompositeLayerSet, "Unknown TYPE: $$$$$$$$,is not GSLAYER.  ", "PGSGSW");
    check_count(N, MAXIMUM, LAYERS.size(), "Number of layers: $$$$$$$$, is greater ", kPutMax, "PGSGSW");
    r.put(kInt1, INTEGER);
    // Nothing here resizes the record, so N must suit the length it was made with: a record of 7
    // words takes at most 3 layers.
    r.put(kCount, N);
    PUINAR(r.a, kItems, r.len, LAYERS, N);
}

void PPLGSW(int REC, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const float> THICK, int NT, int LASTINT, int MAXNT) {
    const Record r = pg::bring_record(kType, REC, "PPLGSW");
    check_kind(r, kCompositePlate, "Unknown TYPE: $$$$$$$$,is not GSLPLATE.  ", "PPLGSW");
    check_count(NE, MAXNE, ECC.size(), "Number of eccentricities: $$$$$$$$, is greater", kPutMax, "PPLGSW");
    check_count(NT, MAXNT, THICK.size(), "Number of thicknesses : $$$$$$$$, is greater ", kPutMax, "PPLGSW");
    r.put(kInt1, INT1);
    r.put_real(kReal, REAL);
    r.put(kInt2, INT2);
    r.put(kNe, NE);
    r.put(kN2, NT);
    PUINAR(r.a, kEcc, r.len, ECC, NE);
    // The thicknesses are placed by the NE of this call. A rewrite with another NE moves them and
    // LASTINT, so all three are written again together.
    PUREAR(r.a, kEcc + NE, r.len, THICK, NT);
    r.put(kEcc + NE + NT, LASTINT);
}

void PSTGSW(int REC, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const int> SECT, int NS, int MAXNS, int LASTINT, float LASTREAL) {
    const Record r = pg::bring_record(kType, REC, "PSTGSW");
    check_kind(r, kCompositeStiffener, "UNKNOWN TYPE: $$$$$$$$, IS NOT STIFFENER.  ", "PSTGSW");
    check_count(NE, MAXNE, ECC.size(), "Number of eccentricities: $$$$$$$$, is greater", kPutMax, "PSTGSW");
    check_count(NS, MAXNS, SECT.size(), "Number of thicknesses : $$$$$$$$, is greater ", kPutMax, "PSTGSW");
    r.put(kInt1, INT1);
    r.put_real(kReal, REAL);
    r.put(kInt2, INT2);
    r.put(kNe, NE);
    r.put(kN2, NS);
    PUINAR(r.a, kEcc, r.len, ECC, NE);
    PUINAR(r.a, kEcc + NE, r.len, SECT, NS);
    r.put(kEcc + NE + NS, LASTINT);
    // LASTREAL sits one word behind LASTINT, and both shift when either count changes.
    r.put_real(kEcc + NE + NS + 1, LASTREAL);
}

void PSPGSW(int REC, int MAXIMUM, int INTEGER, int N, std::span<const float> DIST) {
    const Record r = pg::bring_record(kType, REC, "PSPGSW");
    check_kind(r, kCompositeSeparation, "UNKNOWN TYPE: $$$$$$$$, IS NOT SEPARATION CARD.", "PSPGSW");
    check_count(N, MAXIMUM, DIST.empty() ? 0 : DIST.size() - 1,
                "Number of Dist. between stiffeners : $$$$$$$$, is greater ", kPutMax, "PSPGSW");
    r.put(kInt1, INTEGER);
    r.put(kCount, N);
    PUREAR(r.a, kItems, r.len, DIST, N + 1);
}

// --- Reading ---------------------------------------------------------------------------------

void GGSGSW(int REC, int& LENGTH, int& INTEGER, std::span<int> LAYERS, int& N, int MAXIMUM) {
    const Record r = pg::bring_record(kType, REC, "GGSGSW");
    check_kind(r, kCompositeLayerSet, "Unknown TYPE: $$$$$$$$,is not GSLAYER.  ", "GGSGSW");
    N = r.get(kCount);
    // The stored count is held against the caller's maximum and array before any layer is copied
    // out.
    check_count(N, MAXIMUM, LAYERS.size(), "Number of layers: $$$$$$$, are larger than ", kGetMax, "GGSGSW");
    LENGTH = r.len;
    INTEGER = r.get(kInt1);
    GEINAR(r.a, kItems, r.len, LAYERS, N);
}

void GPLGSW(int REC, int& INT1, float& REAL, std::span<int> ECC, int& NE, int& INT2, int MAXNE,
            std::span<float> THICK, int& NT, int& LASTINT, int MAXNT) {
    const Record r = pg::bring_record(kType, REC, "GPLGSW");
    check_kind(r, kCompositePlate, "Unknown TYPE: $$$$$$$$,is not GSLPLATE.  ", "GPLGSW");
    // Both counts come first because they place the rest: the thicknesses start at 7 + NE and
    // LASTINT is in word 7 + NE + NT.
    NE = r.get(kNe);
    NT = r.get(kN2);
    check_count(NE, MAXNE, ECC.size(), "Number of ecc.: $$$$$$$, are larger than ", kGetMax, "GPLGSW");
    check_count(NT, MAXNT, THICK.size(), "Number of Thick.ref.: $$$$$$$, are larger than ", kGetMax, "GPLGSW");
    INT1 = r.get(kInt1);
    REAL = r.real(kReal);
    INT2 = r.get(kInt2);
    GEINAR(r.a, kEcc, r.len, ECC, NE);
    GEREAR(r.a, kEcc + NE, r.len, THICK, NT);
    LASTINT = r.get(kEcc + NE + NT);
}

void GSTGSW(int REC, int& INT1, float& REAL, std::span<int> ECC, int& NE, int& INT2, int MAXNE,
            std::span<int> SECT, int& NS, int MAXNS, int& LASTINT, float& LASTREAL) {
    const Record r = pg::bring_record(kType, REC, "GSTGSW");
    check_kind(r, kCompositeStiffener, "UNKNOWN TYPE: $$$$$$$$, IS NOT STIFFENER.  ", "GSTGSW");
    NE = r.get(kNe);
    NS = r.get(kN2);
    check_count(NE, MAXNE, ECC.size(), "Number of ecc.: $$$$$$$, are larger than ", kGetMax, "GSTGSW");
    check_count(NS, MAXNS, SECT.size(), "Number of Sections: $$$$$$$, are larger than ", kGetMax, "GSTGSW");
    INT1 = r.get(kInt1);
    REAL = r.real(kReal);
    INT2 = r.get(kInt2);
    GEINAR(r.a, kEcc, r.len, ECC, NE);
    GEINAR(r.a, kEcc + NE, r.len, SECT, NS);
    LASTINT = r.get(kEcc + NE + NS);
    LASTREAL = r.real(kEcc + NE + NS + 1);
}

void GSPGSW(int REC, int MAXIMUM, int& INTEGER, int& N, std::span<float> DIST) {
    const Record r = pg::bring_record(kType, REC, "GSPGSW");
    check_kind(r, kCompositeSeparation, "UNKNOWN TYPE: $$$$$$$$, IS NOT SEPARATION CARD.", "GSPGSW");
    N = r.get(kCount);
    // The reader hands back N + 1 reals, so a DIST of 5 values takes a stored N of at most 4.
    check_count(N, MAXIMUM, DIST.empty() ? 0 : DIST.size() - 1, "Number of dist.: $$$$$$$, are larger than ",
                kGetMax, "GSPGSW");
    INTEGER = r.get(kInt1);
    GEREAR(r.a, kItems, r.len, DIST, N + 1);
}

// Makes no kind check, so it works on any composite record. A walk in storage order meets mixed
// kinds and can use KEY1 to choose the matching reader, which would end the run on a foreign kind.
void GGSWW2(int REC, int& KEY1, int& KEY2) {
    const Record r = pg::bring_record(kType, REC, "GGSWW2");
    KEY1 = r.get(kKey1);
    KEY2 = r.get(kKey2);
}

// --- Walking and finding -------------------------------------------------------------------------

void GFSGSW(int& REC) { REC = GPTNXT(kType, 1); }

// NONE in gives NONE out, so asking again after the end of a walk does no harm.
void GNXGSW(int REC, int& NEXT) { NEXT = REC == NONE() ? NONE() : GPTNXT(kType, REC); }

void GKYGSL(int NUMBER, int& REC) {
    const int found = composite_record(kCompositeLayerSet, NUMBER);
    // REC keeps its old value when the number is unknown; a caller must preset it, for example to
    // NONE, to tell the two cases apart.
    if (found != NONE()) REC = found;
}

int composite_record(int KEY1, int KEY2) {
    const int head = GPTNXT(kTree, 1);
    // Both keys must match, so layer set 7 under (2, 7) and plate 7 under (3, 7) are separate
    // entries.
    const std::array<int, 2> key{KEY1, KEY2};
    std::array<int, 1> value{NONE()};
    int tie = 0;
    int found = 0;
    GVARDT(kTree, head, key, tie, value, std::span<float>(), found);
    return found == 1 ? value[0] : NONE();
}

bool remove_composite_entry(int KEY1, int KEY2) {
    const int head = GPTNXT(kTree, 1);
    const std::array<int, 2> key{KEY1, KEY2};
    int change = 0;
    RMSBTR(kTree, head, key, 0, change);
    // A change of -1 means that one entry left the tree. The record itself is untouched: GNXGSW
    // still reaches it, composite_record no longer does, and the key pair is free for another
    // record.
    return change == -1;
}

}  // namespace vantel
