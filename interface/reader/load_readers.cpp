// The load records of an interface file read back into the load store: the
// gravity and rigid-body fields of a load case, node loads by the node's
// degrees of freedom, and element loads with a beam's point load turned back
// from the short distributed load it was written as. A load case comes into
// being with its first load.
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "geometry/kernel/tolerances_vectors.h"
#include "interface/reader/interface_reader.h"
#include "interface/reader/property_load_set_handlers.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "support/messages.h"

namespace vantel {

namespace {

using reader::Record;
using reader::value;

constexpr int kDofs = 6;
constexpr int kAbsent = -1;
constexpr int kBoundaryItem = 2;
constexpr int kCaseLoads = 51;  // load-case item: the first head of its whole-case loads
constexpr int kNextHead = 16;
constexpr int kIndexLevel = 2;

// LLC, the load case of every load record (value 1).
bool load_case_of(const Record& REC, int& LLC) { return reader::integer_value(REC, 1, "LLC", LLC); }

// Whether load case LLC holds a whole-case load with index key KEY already.
bool case_has(int LLC, int KEY) {
    int loadcase = NONE();
    GKYLOD(LLC, loadcase);
    if (loadcase == NONE()) return false;
    int head = NONE();
    GLCAIP(loadcase, kCaseLoads, head);
    for (; head != NONE(); GLHDIP(head, kNextHead, head)) {
        int load = NONE();
        for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
            std::array<int, kIndexLevel> index{};
            GLODIX(load, kIndexLevel, index);
            if (index[0] == KEY) return true;
        }
    }
    return false;
}

// Message 36: a second field of one kind in a load case is dropped, not counted as an error.
void second_field(int LLC) {
    REAMSG(-36);
    MSGINT(LLC);
    MSGUSE(2);
}

// Per load case number and store kind (node or element loads): the first head
// of the load case's list before the read made a head there (NONE: none, or no
// load case yet). The heads before it are the ones the read made.
struct CaseKind {
    int number = 0, kind = 0;
    bool operator==(const CaseKind&) const = default;
};
struct CaseKindHash {
    std::size_t operator()(const CaseKind& k) const {
        return std::hash<long long>{}((static_cast<long long>(k.number) << 8) ^ k.kind);
    }
};
std::unordered_map<CaseKind, int, CaseKindHash>& first_heads() {
    static std::unordered_map<CaseKind, int, CaseKindHash> heads;
    return heads;
}

// A load of KIND on TARGET with index key KEY, its integers and reals stored.
// A failure rejects the record and ends the read.
void make_load(int LLC, int KIND, int TARGET, int KEY, std::span<const int> INTEGERS, std::span<const float> REALS,
               int& IFLAG, int& IERR) {
    if (TARGET != NONE()) reader::note_load_case(LLC, KIND);
    const std::array<int, 1> key{KEY};
    int load = NONE();
    const int ni = static_cast<int>(INTEGERS.size()), nr = static_cast<int>(REALS.size());
    NEWLOD(LLC, KIND, TARGET, kIndexLevel, key, ni, nr, load, IERR);
    if (IERR != 0 || load == NONE()) {
        IFLAG = 0;
        if (IERR == 0) IERR = -1;
        return;
    }
    PLODAR(load, ni, INTEGERS, nr, REALS);
}

// The float nearest START, among the few on either side of it, for which
// FITS holds; false when none does.
template <class Fits>
bool nearest_fitting(float START, Fits&& fits, float& FOUND) {
    constexpr int kReach = 4;  // a product and a quotient are each off by at most an ulp or so
    float up = START, down = START;
    for (int step = 0; step <= kReach; ++step) {
        if (fits(up)) {
            FOUND = up;
            return true;
        }
        if (fits(down)) {
            FOUND = down;
            return true;
        }
        up = std::nextafter(up, std::numeric_limits<float>::infinity());
        down = std::nextafter(down, -std::numeric_limits<float>::infinity());
    }
    return false;
}

// A beam point load the writer wrote: over 1 % of the beam's length L around
// the point, c = 0.01 L, distances l1 = x - c/2 and l2 = (L - x) - c/2, and
// force/c for each force, the forces repeated for u of 6. Finds the point X and
// the forces that give exactly those floats again by that arithmetic, from the
// length of ELEMENT, and puts them into VALUES (M values a part, COMPLX + 1
// parts). False, VALUES untouched, when the record is not what the writer
// would write for any point load on this beam (another program's rounding, a
// length that differs): the load is then turned back from l1 and l2 alone.
bool writer_point_load(int ELEMENT, float L1, float L2, int COMPLX, int M, std::span<float> VALUES, float& X) {
    float length = 0.0f;
    int status = 0;
    ELMLEN(ELEMENT, 2, length, status);
    const float c = 0.01f * length;
    if (status != 0 || !(c > 0.0f) || !std::isfinite(length)) return false;
    const float half = c / 2.0f;
    float x = 0.0f;
    if (!nearest_fitting(L1 + half, [&](float t) { return t - half == L1 && length - t - half == L2; }, x)) return false;
    std::array<float, 6> forces{};
    for (int part = 0; part <= COMPLX; ++part) {
        for (int k = 0; k < M; ++k) {
            const float v = VALUES[static_cast<std::size_t>(part * M + k)];
            float& f = forces[static_cast<std::size_t>(3 * part + k % 3)];
            if (k >= 3) {
                if (f / c != v) return false;
                continue;
            }
            if (!nearest_fitting(v * c, [&](float t) { return t / c == v; }, f)) return false;
        }
    }
    X = x;
    for (int part = 0; part <= COMPLX; ++part) {
        for (int k = 0; k < 3 && k < M; ++k)
            VALUES[static_cast<std::size_t>(part * M + k)] = forces[static_cast<std::size_t>(3 * part + k)];
    }
    return true;
}

// COMPLX (value 3): 1 when imaginary parts follow the real ones, else 0.
bool complex_of(const Record& REC, int& COMPLX) { return reader::integer_in(REC, 3, "COMPLX", 0, 1, COMPLX); }

}  // namespace

namespace reader {

void begin_load_order() { first_heads().clear(); }

void note_load_case(int LLC, int LODKD) {
    const auto [place, added] = first_heads().try_emplace(CaseKind{LLC, LODKD}, NONE());
    if (!added) return;
    int loadcase = NONE();
    GKYLOD(LLC, loadcase);
    if (loadcase != NONE()) GLCAIP(loadcase, 50 + LODKD, place->second);
}

void keep_load_order() {
    for (const auto& [at, stop] : first_heads()) {
        int loadcase = NONE();
        GKYLOD(at.number, loadcase);
        if (loadcase != NONE()) reverse_new_heads(loadcase, at.kind, stop);
    }
    first_heads().clear();
}

}  // namespace reader

// --- Whole load case ---------------------------------------------------------------------------

void RBGRAV(Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int llc = 0, integer = 0;
    if (!load_case_of(REC, llc) || !reader::values_delivered(REC, 7) || !reader::integer_value(REC, 4, "IOPT", integer) ||
        !reader::real_values(REC, 5, 7, "GRAV")) {
        IFLAG = 0;
        return;
    }
    if (case_has(llc, 1)) return second_field(llc);
    const std::array<int, 2> ints{0, integer};
    const std::array<float, 3> reals{value(REC, 5), value(REC, 6), value(REC, 7)};
    make_load(llc, 1, NONE(), 1, ints, reals, IFLAG, IERR);
}

void RBRIGA(Record& REC, int KEY, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int llc = 0, iopt = 0;
    if (!load_case_of(REC, llc) || !reader::integer_value(REC, 3, "IOPT", iopt)) {
        IFLAG = 0;
        return;
    }
    const int last = iopt == 1 ? 20 : 14;
    if (!reader::values_delivered(REC, last) || !reader::real_values(REC, 5, last, "RIGID")) {
        IFLAG = 0;
        return;
    }
    if (case_has(llc, KEY)) return second_field(llc);
    std::vector<float> reals(iopt == 1 ? 15 : 9);
    for (int k = 0; k < 6; ++k) reals[static_cast<std::size_t>(k)] = value(REC, 9 + k);
    if (iopt == 1) {
        for (int k = 0; k < 6; ++k) reals[static_cast<std::size_t>(6 + k)] = value(REC, 15 + k);
    }
    for (int k = 0; k < 3; ++k) reals[reals.size() - 3 + static_cast<std::size_t>(k)] = value(REC, 5 + k);
    const std::array<int, 2> ints{iopt, 0};
    make_load(llc, 1, NONE(), KEY, ints, reals, IFLAG, IERR);
}

// --- Node loads --------------------------------------------------------------------------------

void RNLOAD(Record& REC, int KIND, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int llc = 0, type = 0, complx = 0, nodeno = 0, ndof = 0;
    if (!load_case_of(REC, llc) || !reader::integer_value(REC, 2, "TYPE", type) || !complex_of(REC, complx) ||
        !reader::integer_value(REC, 5, "NODENO", nodeno) || !reader::integer_value(REC, 6, "NDOF", ndof)) {
        IFLAG = 0;
        return;
    }
    const int node = placed_node(nodeno, 2);
    if (node == NONE()) {
        IFLAG = 0;
        return;
    }
    std::array<int, kDofs> codes{};
    int boundary = NONE();
    GNODIP(node, 0, kBoundaryItem, boundary);
    if (boundary != NONE()) {
        int number = 0, reference = NONE();
        GBNDDT(boundary, number, codes, reference);
    }
    int filled = 0;
    for (const int c : codes) {
        if (c != kAbsent) ++filled;
    }
    if (filled != ndof) {
        REAMSG(-38);
        MSGINT(ndof);
        MSGUSE(2);
        IFLAG = 0;
        return;
    }
    const int last = 6 + ndof * (complx + 1);
    if (!reader::record_length(REC, last) || !reader::real_values(REC, 7, last, "VALUE")) {
        IFLAG = 0;
        return;
    }
    // Six real parts, then six imaginary parts, one per degree of freedom; a
    // degree of freedom that is not in the file gets 0.
    std::array<float, 2 * kDofs> reals{};
    int place = 0;
    for (std::size_t d = 0; d < kDofs; ++d) {
        if (codes[d] == kAbsent) continue;
        reals[d] = value(REC, 7 + place);
        if (complx == 1) reals[kDofs + d] = value(REC, 7 + ndof + place);
        ++place;
    }
    const std::array<int, 2> ints{complx, type};
    make_load(llc, 2, node, KIND, std::span<const int>(ints).first(KIND == 3 ? 1 : 2), reals, IFLAG, IERR);
}

// --- Element loads -----------------------------------------------------------------------------

void RELOAD(Record& REC, int KIND, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    if (KIND < 1 || KIND > 5) SYSERR("RELOAD");
    int llc = 0, type = 0, complx = 0, elno = 0, m = 0;
    const bool valid = load_case_of(REC, llc) && reader::integer_value(REC, 2, "TYPE", type) &&
                       (KIND == 5 || complex_of(REC, complx)) && reader::integer_value(REC, 5, "ELNO", elno);
    if (!valid) {
        IFLAG = 0;
        return;
    }
    // The integer words the kind keeps (values 6 to 9 and 4, as the kind has them).
    const auto integer = [&](int k, int& v) { return reader::integer_value(REC, k, "INTEGER", v); };
    int v4 = 0, v6 = 0, v7 = 0, v8 = 0, v9 = 0;
    // (BELOAD1 has its two distances in values 6 and 7.)
    if (!integer(4, v4) || (KIND != 4 && (!integer(6, v6) || !integer(7, v7))) ||
        (KIND != 3 && KIND != 5 && !integer(8, v8)) || ((KIND == 2 || KIND == 4) && !integer(9, v9))) {
        IFLAG = 0;
        return;
    }
    if (KIND == 5 && v4 != 1 && v4 != 2) {
        // A temperature field of another form has no stored form here: passed over.
        reader::not_interpreted(REC.name);
        return;
    }
    int element = NONE();
    GSQELM(elno, element);
    if (element == NONE()) {
        REAMSG(-32);
        MSGINT(elno);
        MSGUSE(2);
        IFLAG = 0;
        return;
    }
    // M values a part (at most a record's values); the values taken start at FIRST, P of them.
    if (!reader::integer_in(REC, KIND == 4 ? 8 : 6, "M", 0, reader::kMaxValues, m) ||
        (KIND == 5 && v4 == 2 && !reader::integer_in(REC, 2, "TYPE", 0, reader::kMaxValues, type))) {
        IFLAG = 0;
        return;
    }
    long long p = 0;
    int first = 0;
    switch (KIND) {
    case 1: first = 9; p = (complx + 1LL) * m; break;
    case 2: first = 10; p = (complx + 1LL) * m; break;
    case 3: first = 8; p = (complx + 1LL) * m; break;
    case 4: first = 10; p = (complx + 1LL) * m; break;
    default: first = 8; p = v4 == 1 ? 1 : static_cast<long long>(v6) * type; break;
    }
    const int lead = KIND == 4 ? 2 : 0;
    if (!reader::record_length(REC, first - 1 + p) ||
        !reader::real_values(REC, first, static_cast<int>(first - 1 + p), "VALUE")) {
        IFLAG = 0;
        return;
    }
    std::vector<float> reals(static_cast<std::size_t>(lead + p + (complx == 0 ? m : 0)), 0.0f);
    for (int k = 0; k < p; ++k) reals[static_cast<std::size_t>(lead + k)] = value(REC, first + k);
    if (KIND == 4) {
        float l1 = 0.0f, l2 = 0.0f;
        if (!reader::real_value(REC, 6, "L1", l1) || !reader::real_value(REC, 7, "L2", l2)) {
            IFLAG = 0;
            return;
        }
        if (type == 1) {
            reals[0] = l1;
            reals[1] = l2;
        } else if (type == 2) {
            // A point load written as a load distributed over 1 % of the beam
            // around it: the position of the point and its forces again.
            if (l1 < 0.0f || l2 < 0.0f) {
                REAMSG(-43);
                MSGINT(llc);
                MSGUSE(2);
                IFLAG = 0;
                return;
            }
            if (!writer_point_load(element, l1, l2, complx, m, std::span<float>(reals).subspan(lead), reals[0])) {
                const float length = (l1 + l2) / (1.0f - 0.01f);
                const float c = 0.01f * length;
                reals[0] = l1 + c / 2.0f;
                for (int part = 0; part <= complx; ++part) {
                    for (int k = 0; k < 3 && k < m; ++k) reals[static_cast<std::size_t>(lead + part * m + k)] *= c;
                }
            }
        } else {
            REAMSG(-42);
            MSGINT(llc);
            MSGUSE(2);
            IFLAG = 0;
            return;
        }
    }
    std::vector<int> ints;
    switch (KIND) {
    // Value 4 of BEUSLO and BELLO2 is a word of the load too: kept, so that
    // the load is written back as it was read.
    case 1: ints = {complx, type, v6, v7, v4, v8}; break;
    case 2:
        ints = {complx, type, v6, v7, v8, v9};
        if (v4 != 0) ints.push_back(v4);
        break;
    case 3: ints = {complx, type, v6, v7}; break;
    case 4: ints = {complx, type, v8, v9, 0, 0, v4}; break;
    default: ints = {0, type, v6, v7, v4}; break;
    }
    make_load(llc, 4, element, KIND, ints, reals, IFLAG, IERR);
}

}  // namespace vantel
