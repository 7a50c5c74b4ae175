/*
 * Makes, reads and rewrites boundary conditions, eccentricities, hinges and initial conditions,
 * and reads linear dependencies. Routines that move arrays check the caller's room first, then
 * bring the record into the buffer and move words at fixed or layout-given offsets. A record's
 * number is held twice, as a word and as its key, so a routine that writes the word must see that
 * the key agrees. Eccentricities and hinges have the same shape and share one set of helpers
 * driven by a small table. Making a boundary condition, eccentricity or hinge can fail because its
 * number is in use; the status then tells, and no words are written.
 */
#include "modeldb/node_properties.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "modeldb/instance_words.h"
#include "modeldb/property_records_internal.h"

namespace vantel {

namespace {

constexpr int kBoundaryType = pg::type::kBoundary;
constexpr int kDependencyType = pg::type::kDependency;
constexpr int kEccentricityType = pg::type::kEccentricity;
constexpr int kHingeType = pg::type::kHinge;
constexpr int kInitialType = pg::type::kInitialCondition;

// The statuses of a number already in use.
constexpr int kBoundaryInUse = -1050;
constexpr int kEccentricityInUse = -1080;
constexpr int kHingeInUse = -1100;

constexpr int kSix = 6;  // codes of a boundary condition; reals of the other families

const pg::BoundaryLayout& boundary() { return pg::layouts().boundary; }
const pg::EccentricityLayout& eccentricity() { return pg::layouts().eccentricity; }
const pg::HingeLayout& hinge() { return pg::layouts().hinge; }

// Writes six codes from word first onwards. It does not check the size of codes, so the caller
// must have done so.
void put_codes(const pg::RecordWords& w, int first, std::span<const int> codes) {
    for (int i = 0; i < kSix; ++i) w.put(first + i, codes[static_cast<std::size_t>(i)]);
}

}  // namespace

// --- Boundary conditions --------------------------------------------------------------

void NEWBND(int NUMBER, std::span<const int> CODES, int REFERENCE, int& RECORD, int& STATUS) {
    const pg::BoundaryLayout& b = boundary();
    // Checked before the record is made, so a CODES that is too short cannot leave a record
    // without its words.
    pg::require_room(CODES.size(), kSix, "CODES", "NEWBND");
    NewPlace made;
    // On failure RECORD is NONE and STATUS tells why, -1050 for a number in use. On success made.A
    // may give the place of the new record, which saves fetching it.
    RECORD = pg::make_numbered(kBoundaryType, b.number, NUMBER, b.length, kBoundaryInUse, STATUS, "NEWBND", &made);
    if (RECORD == NONE()) return;
    // Where the record was made with NUMBER as its key, its words are at hand
    // and the key needs no change.
    pg::RecordWords r{made.A, b.length};
    // Only a record whose place was not handed back is fetched, which fills in r.a and r.len.
    // reader stays null otherwise and is used again only under the same condition at the end.
    const InstanceReader* reader =
        made.A != NONE() ? nullptr : fetch_record_through(kBoundaryType, RECORD, r.a, r.len);
    // The length is checked before any word is written, since a fetched record brings its own
    // length.
    pg::check_record_length(r, "NEWBND");
    {
        InstanceWords w(r.a, r.len);
        w.put(b.number, NUMBER);
        // A new boundary condition has no users; PBNDIP sets this word later.
        w.put(b.users, NONE());
        for (int i = 0; i < kSix; ++i) w.put(b.codes + i, CODES[static_cast<std::size_t>(i)]);
        w.put(b.reference, REFERENCE);
    }
    // A fetched record may not have NUMBER as its key yet, so the key is brought into line with
    // the number word just written.
    if (made.A == NONE()) instances::change_fetched_key(reader, kBoundaryType, RECORD, r.a, 1, NUMBER);
}

void GBNDDT(int RECORD, int& NUMBER, std::span<int> CODES, int& REFERENCE) {
    const pg::BoundaryLayout& b = boundary();
    pg::require_room(CODES.size(), kSix, "CODES", "GBNDDT");
    const pg::RecordWords w = pg::bring_record(kBoundaryType, RECORD, "GBNDDT");
    NUMBER = w.get(b.number);
    // The codes are taken in one call by buffer address, so the record's offset w.off is added
    // here by hand.
    GEINAR(w.a, w.off + b.codes, w.len, CODES, kSix);
    REFERENCE = w.get(b.reference);
}

BoundaryReader::BoundaryReader() : records_(kBoundaryType) {}

// The codes alone, for reading many records in a row through one kept reader. A CODES that is too
// short is reported under the name GBNDDT.
void BoundaryReader::codes(int RECORD, std::span<int> CODES) {
    pg::require_room(CODES.size(), kSix, "CODES", "GBNDDT");
    int a = 0;
    int len = 0;
    records_.fetch(RECORD, a, len);
    GEINAR(a, boundary().codes, len, CODES, kSix);
}

void PBNDDT(int RECORD, int NUMBER, std::span<const int> CODES, int REFERENCE, int& STATUS) {
    const pg::BoundaryLayout& b = boundary();
    STATUS = 0;
    pg::require_room(CODES.size(), kSix, "CODES", "PBNDDT");
    // RECORD is passed along so that rewriting it under its present number can be told from a
    // clash with another record. On a clash STATUS is -1050 and nothing is written.
    if (pg::number_in_use(kBoundaryType, b.number, NUMBER, RECORD)) {
        STATUS = kBoundaryInUse;
        return;
    }
    const pg::RecordWords w = pg::bring_record(kBoundaryType, RECORD, "PBNDDT");
    w.put(b.number, NUMBER);
    put_codes(w, b.codes, CODES);
    w.put(b.reference, REFERENCE);
    // The key follows the number word; otherwise a search by key and the stored number would
    // disagree. The users word is left as it was, so rewriting does not detach the users.
    CNGKEY(kBoundaryType, RECORD, 1, NUMBER);
}

// Item 114, the users word, is the only one accepted; a wrong item is refused before the record is
// brought in.
void GBNDIP(int RECORD, int ITEM, int& VALUE) {
    if (ITEM != 114) pg::illegal_value("LIP", ITEM, "GBNDIP");
    VALUE = pg::bring_record(kBoundaryType, RECORD, "GBNDIP").get(boundary().users);
}

void PBNDIP(int RECORD, int ITEM, int VALUE) {
    if (ITEM != 114) pg::illegal_value("LIP", ITEM, "PBNDIP");
    pg::bring_record(kBoundaryType, RECORD, "PBNDIP").put(boundary().users, VALUE);
}

// --- Linear dependencies --------------------------------------------------------------------

void GDEPDT(int RECORD, int& REF, int& INT4, std::span<int> REFS, std::span<int> INTS, int& INT1,
            std::span<float> REALS, int& N, int& INT0) {
    namespace d = pg::dependency;
    // Without a record every output keeps its value, N included, so a caller that may pass NONE
    // has to preset them.
    if (RECORD == NONE()) return;
    constexpr int kReals = d::kMatrixOrder * d::kMatrixOrder;
    pg::require_room(REALS.size(), kReals, "REALS", "GDEPDT");
    const pg::RecordWords w = pg::bring_record(kDependencyType, RECORD, "GDEPDT");
    const int stored = w.get(d::kTerms);
    // N comes in as the most terms wanted and goes out as the number delivered. With 3 terms
    // stored, N = 5 gives 3, N = 2 gives 2 and a negative N gives 0.
    const int n = std::max(0, std::min(N, stored));
    // Room is asked for the terms delivered, not for those wanted, so a large N is no problem when
    // the record has few terms.
    pg::require_room(REFS.size(), n, "N", "GDEPDT");
    pg::require_room(INTS.size(), n, "N", "GDEPDT");
    INT0 = w.get(d::kChainTerms);
    INT1 = w.get(d::kInteger1);
    REF = w.get(d::kReference);
    INT4 = w.get(d::kInteger4);
    for (int k = 0; k < n; ++k) {
        INTS[static_cast<std::size_t>(k)] = w.get(d::kTermIntegers + k);
        // The record holds all term integers first and all references after them, so the step
        // between the two is the stored count, not n. With 3 stored and 2 wanted, the integers are
        // at +0 and +1 and the references at +3 and +4.
        REFS[static_cast<std::size_t>(k)] = w.get(d::kTermIntegers + stored + k);
    }
    for (int i = 0; i < kReals; ++i) REALS[static_cast<std::size_t>(i)] = w.real(d::kMatrix + i);
    N = n;
}

// Steps to the next dependency. Unlike GDEPDT it makes no test for NONE, so a loop has to stop
// before passing it.
void GDEPP5(int RECORD, int& NEXT) {
    NEXT = pg::bring_record(kDependencyType, RECORD, "GDEPP5").get(pg::dependency::kNext);
}

// --- Eccentricities and hinges ------------------------------------------------------------
// Both are the number, three further words and six reals at layout offsets.

namespace {

// Describes where a family keeps its words, so that one reader, one writer and one maker serve
// both. The order of words must match the order in which the callers list their values.
struct NumberedSix {
    int type;
    std::array<int, 4> words;  // the number first
    int reals;
    int length;
    int in_use;
};

NumberedSix eccentricity_shape() {
    const pg::EccentricityLayout& e = eccentricity();
    return {kEccentricityType, {e.number, e.integer, e.reference1, e.reference2}, e.reals, e.length,
            kEccentricityInUse};
}

// The hinge's reference comes last, behind its two integers, while an eccentricity has one integer
// and two references. NEWHNG and GHNGDT list their arguments in this same order.
NumberedSix hinge_shape() {
    const pg::HingeLayout& h = hinge();
    return {kHingeType, {h.number, h.integer1, h.integer2, h.reference}, h.reals, h.length, kHingeInUse};
}

// Writes the whole record and then sets the key from values[0], which is why the number must come
// first. Room for six reals and a free number are the caller's to check.
void write_six(const NumberedSix& s, int record, const std::array<int, 4>& values, std::span<const float> reals,
               std::string_view routine) {
    const pg::RecordWords w = pg::bring_record(s.type, record, routine);
    for (std::size_t i = 0; i < values.size(); ++i) w.put(s.words[i], values[i]);
    pg::put_reals(w, s.reals, reals, kSix);
    CNGKEY(s.type, record, 1, values[0]);
}

// values holds pointers to the caller's variables, each filled from the word at the same position
// in s.words.
void read_six(const NumberedSix& s, int record, std::array<int*, 4> values, std::span<float> reals,
              std::string_view routine) {
    pg::require_room(reals.size(), kSix, "REALS", routine);
    const pg::RecordWords w = pg::bring_record(s.type, record, routine);
    for (std::size_t i = 0; i < values.size(); ++i) *values[i] = w.get(s.words[i]);
    pg::get_reals(w, s.reals, reals, kSix);
}

// Checks the room, makes the record, then fills it. When none could be made it returns NONE with
// the reason in STATUS and writes nothing.
int make_six(const NumberedSix& s, const std::array<int, 4>& values, std::span<const float> reals, int& STATUS,
             std::string_view routine) {
    pg::require_room(reals.size(), kSix, "REALS", routine);
    const int record = pg::make_numbered(s.type, s.words[0], values[0], s.length, s.in_use, STATUS, routine);
    if (record != NONE()) write_six(s, record, values, reals, routine);
    return record;
}

}  // namespace

void NEWECC(int NUMBER, int INTEGER, int REF1, int REF2, std::span<const float> REALS, int& RECORD,
            int& STATUS) {
    RECORD = make_six(eccentricity_shape(), {NUMBER, INTEGER, REF1, REF2}, REALS, STATUS, "NEWECC");
}

void GECCDT(int RECORD, int& NUMBER, int& INTEGER, int& REF1, int& REF2, std::span<float> REALS) {
    read_six(eccentricity_shape(), RECORD, {&NUMBER, &INTEGER, &REF1, &REF2}, REALS, "GECCDT");
}

void PECCDT(int RECORD, int NUMBER, int INTEGER, int REF1, int REF2, std::span<const float> REALS,
            int& STATUS) {
    const NumberedSix s = eccentricity_shape();
    STATUS = 0;
    // write_six makes no such check itself, so it is done here, before anything is changed.
    pg::require_room(REALS.size(), kSix, "REALS", "PECCDT");
    // As in PBNDDT, a number in use ends the call with the record untouched, here with status
    // -1080.
    if (pg::number_in_use(s.type, s.words[0], NUMBER, RECORD)) {
        STATUS = s.in_use;
        return;
    }
    write_six(s, RECORD, {NUMBER, INTEGER, REF1, REF2}, REALS, "PECCDT");
}

void GKYECC(int NUMBER, int& RECORD) {
    RECORD = pg::find_numbered(kEccentricityType, eccentricity().number, NUMBER);
}

void NUMECC(int& COUNT) { COUNT = pg::record_count(kEccentricityType); }

void NEWHNG(int NUMBER, int INT1, int INT2, int REFERENCE, std::span<const float> REALS, int& RECORD,
            int& STATUS) {
    RECORD = make_six(hinge_shape(), {NUMBER, INT1, INT2, REFERENCE}, REALS, STATUS, "NEWHNG");
}

void GHNGDT(int RECORD, int& NUMBER, int& INT1, int& INT2, int& REFERENCE, std::span<float> REALS) {
    read_six(hinge_shape(), RECORD, {&NUMBER, &INT1, &INT2, &REFERENCE}, REALS, "GHNGDT");
}

void GKYHNG(int NUMBER, int& RECORD) { RECORD = pg::find_numbered(kHingeType, hinge().number, NUMBER); }

void NUMHNG(int& COUNT) { COUNT = pg::record_count(kHingeType); }

// --- Initial conditions -----------------------------------------------------------------------------

void NEWICO(int NUMBER, int KIND, std::span<const float> REALS, int& RECORD, int& STATUS) {
    namespace ic = pg::initial_condition;
    pg::require_room(REALS.size(), kSix, "REALS", "NEWICO");
    // Made without the test for a number in use that the other families get, so this routine does
    // not keep two initial conditions from having the same number.
    RECORD = pg::make_record(kInitialType, ic::kLength, STATUS, "NEWICO");
    if (RECORD == NONE()) return;
    const pg::RecordWords w = pg::bring_record(kInitialType, RECORD, "NEWICO");
    w.put(ic::kNumber, NUMBER);
    // Users and reference both start as NONE; they are not arguments here and are set later
    // through PICOIP.
    w.put(ic::kUsers, NONE());
    w.put(ic::kReference, NONE());
    w.put(ic::kKind, KIND);
    for (int i = 0; i < kSix; ++i) w.put_real(ic::kReals + i, REALS[static_cast<std::size_t>(i)]);
    // make_record was not told the number, so the key is set here once the words are written.
    CNGKEY(kInitialType, RECORD, 1, NUMBER);
}

// Gives back what NEWICO was passed; the users and reference words are read through GICOIP
// instead.
void GICODT(int RECORD, int& NUMBER, int& KIND, std::span<float> REALS) {
    namespace ic = pg::initial_condition;
    pg::require_room(REALS.size(), kSix, "REALS", "GICODT");
    const pg::RecordWords w = pg::bring_record(kInitialType, RECORD, "GICODT");
    NUMBER = w.get(ic::kNumber);
    KIND = w.get(ic::kKind);
    for (int i = 0; i < kSix; ++i) REALS[static_cast<std::size_t>(i)] = w.real(ic::kReals + i);
}

namespace {
// Turns an item into a word offset for both GICOIP and PICOIP: 3 is the reference, 114 the users.
// illegal_value must not return, as no value follows it.
int initial_item_word(int item, std::string_view routine) {
    if (item == 3) return pg::initial_condition::kReference;
    if (item == 114) return pg::initial_condition::kUsers;
    pg::illegal_value("LIP", item, routine);
}
}  // namespace

void GICOIP(int RECORD, int ITEM, int& VALUE) {
    const int word = initial_item_word(ITEM, "GICOIP");
    VALUE = pg::bring_record(kInitialType, RECORD, "GICOIP").get(word);
}

// The item is translated first, so a wrong one is refused before the record is brought in or
// written.
void PICOIP(int RECORD, int ITEM, int VALUE) {
    const int word = initial_item_word(ITEM, "PICOIP");
    pg::bring_record(kInitialType, RECORD, "PICOIP").put(word, VALUE);
}

// Deletes the record without looking at its users word, so whatever still refers to it is not
// updated here.
void DELICO(int RECORD) { DELDAT(kInitialType, RECORD); }

}  // namespace vantel
