// The sandwich and set records of an interface file read back: the composite
// data of layered and stiffened plates (GSLAYER, GSLPLATE, GSLSTIFF,
// GSEPSPEC), and the named sets: a model set for each set reference of the
// file in pass 3, its members in pass 4 (GSETMEMB), its name and description
// lines (TDSETNAM).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "interface/reader/interface_reader.h"
#include "interface/reader/property_load_set_handlers.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/composites.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/sets.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using reader::Record;
using reader::value;

// --- Sandwich data ----------------------------------------------------------------------------------

constexpr int kMostLayers = 100;
// The most eccentricities, sections and distances of one composite record:
// what the writer reads back of each.
constexpr int kMostReferences = 500;

// N references from value FIRST, each found by number with FIND (NONE when
// there is none); false after message 18.
template <class Find>
bool references(const Record& REC, int FIRST, int N, std::string_view FIELD, Find&& find, std::vector<int>& out) {
    out.assign(static_cast<std::size_t>(N), NONE());
    for (int k = 0; k < N; ++k) {
        int number = 0;
        if (!reader::integer_value(REC, FIRST + k, FIELD, number)) return false;
        find(number, out[static_cast<std::size_t>(k)]);
    }
    return true;
}

// A count at value K of at most MOST, its values (from value K + 1 on) delivered.
bool count_at(const Record& REC, int K, std::string_view FIELD, int MOST, int& N) {
    return reader::integer_in(REC, K, FIELD, 0, MOST, N) && reader::values_delivered(REC, static_cast<long long>(K) + N);
}

void find_section(int number, int& section) { GKYSCT(number, section); }
void find_eccentricity(int number, int& eccentricity) { GKYECC(number, eccentricity); }

// The material, the real, the eccentricities and the sections that plates and
// stiffeners share (values 2 to NE + NS + 5).
struct PlateData {
    int material = NONE();
    float real = 0.0f;
    std::vector<int> eccentricities, sections;
    int after = 0;  // the value after the sections
};

bool plate_data(const Record& REC, PlateData& p) {
    int material = 0, ne = 0, ns = 0;
    if (!reader::integer_value(REC, 2, "MATNO", material) || !reader::real_value(REC, 3, "REAL", p.real) ||
        !count_at(REC, 4, "NE", kMostReferences, ne) ||
        !references(REC, 5, ne, "ECCNO", find_eccentricity, p.eccentricities) ||
        !count_at(REC, ne + 5, "NS", kMostReferences, ns) ||
        !references(REC, ne + 6, ns, "GEONO", find_section, p.sections))
        return false;
    GKYMAT(material, p.material);
    p.after = ne + ns + 6;
    return true;
}

// --- Sets ---------------------------------------------------------------------------------------------

constexpr int kNodeType = 10;
constexpr int kElementType = 20;

// The model set made for set reference ISREF of the file; NONE when none.
int set_of(int ISREF) {
    const std::array<int, 1> key{ISREF};
    std::array<int, 1> data{NONE()};
    int sequence = 0, found = 0;
    BTMGET(reader::set_reference_table(), key, sequence, data, found);
    return found != 0 ? data[0] : NONE();
}

}  // namespace

// --- Sandwich data ----------------------------------------------------------------------------------

void RGSLAY(Record& REC, int KIND, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    const auto reject = [&] {
        IFLAG = 0;
        IERR = 0;
    };
    int number = 0;
    if (!reader::integer_value(REC, 1, "NO", number)) return reject();
    switch (KIND) {
    case kCompositeLayerSet: {
        int n = 0;
        std::vector<int> layers;
        if (!count_at(REC, 2, "NLAYERS", kMostLayers, n) ||
            !references(REC, 3, n, "LAYER", [&](int v, int& out) { out = v; }, layers))
            return reject();
        NGSGSW(KIND, number, 0, layers, n, kMostLayers, IERR);
        break;
    }
    case kCompositePlate: {
        PlateData p;
        if (!plate_data(REC, p)) return reject();
        // The sections of a plate are held in its real words.
        std::vector<float> held(p.sections.size());
        std::transform(p.sections.begin(), p.sections.end(), held.begin(), [](int s) { return std::bit_cast<float>(s); });
        NPLGSW(KIND, number, p.material, p.real, p.eccentricities, static_cast<int>(p.eccentricities.size()), 0,
               kMostReferences, held, static_cast<int>(held.size()), NONE(), kMostReferences, IERR);
        break;
    }
    case kCompositeStiffener: {
        PlateData p;
        int last = 0;
        float second = 0.0f;
        if (!plate_data(REC, p) || !reader::values_delivered(REC, p.after + 1) ||
            !reader::integer_value(REC, p.after, "K", last) || !reader::real_value(REC, p.after + 1, "VALUE", second))
            return reject();
        NSTGSW(KIND, number, p.material, p.real, p.eccentricities, static_cast<int>(p.eccentricities.size()), 0,
               kMostReferences, p.sections, static_cast<int>(p.sections.size()), kMostReferences, last, second, IERR);
        break;
    }
    case kCompositeSeparation: {
        int a = 0, n = 0;
        if (!reader::integer_value(REC, 2, "A", a) || !count_at(REC, 3, "N", kMostReferences, n) ||
            !reader::values_delivered(REC, 4LL + n) || !reader::real_values(REC, 4, 4 + n, "DIST"))
            return reject();
        std::vector<float> distances(static_cast<std::size_t>(n + 1));
        for (int k = 0; k <= n; ++k) distances[static_cast<std::size_t>(k)] = value(REC, 4 + k);
        NSPGSW(KIND, number, kMostReferences, a, n, distances, IERR);
        break;
    }
    default: SYSERR("RGSLAY");
    }
    // A second record under the same kind and number is the file's fault,
    // not the model's: rejected, and the read goes on.
    if (IERR == kCompositeDuplicateKey) reject();
}

// --- Sets ---------------------------------------------------------------------------------------------

void RSETRF(Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int isref = 0;
    if (!reader::integer_value(REC, 2, "ISREF", isref)) {
        IFLAG = 0;
        return;
    }
    if (set_of(isref) != NONE()) return;
    int set = NONE();
    NEWSET(set);
    const std::array<int, 1> key{isref}, data{set};
    int inserted = 0;
    BTMINS(reader::set_reference_table(), key, data, inserted);
    if (inserted != 1) {
        DMDEL(set);
        IERR = MEMORY_NOT_AVAILABLE;
    }
}

void RSETMB(Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int nfield = 0, isref = 0, index = 0, istype = 0;
    if (!reader::integer_in(REC, 1, "NFIELD", 5, 16777216, nfield) ||
        !reader::integer_value(REC, 2, "ISREF", isref) || !reader::integer_value(REC, 3, "INDEX", index) ||
        !reader::integer_value(REC, 4, "ISTYPE", istype)) {
        IFLAG = 0;
        return;
    }
    const int set = set_of(isref);
    if (set == NONE()) SYSERR("RSETMB");
    if (istype != 1 && istype != 2) return;
    int isutp = 0, isuin = 0;
    WHCSEL(isutp, isuin, IERR);
    if (IERR != 0) return;
    const int type = istype == 1 ? kNodeType : kElementType;
    if (index == 1) {
        // A second first record of the group finds it made: its members are added to it.
        ADTSET(set, isutp, isuin, type, IERR);
        if (IERR == kSetGroupTwice) IERR = 0;
        if (IERR != 0) return;
    }
    // Members from value 6 to NFIELD, read on through the continuation of the
    // record; each piece's members are found first and added in one pass.
    std::vector<int> members;
    int base = 0;  // values of the record before the piece in REC
    for (int at = 6; at <= nfield;) {
        if (at - base > REC.count) {
            const int delivered = REC.count;
            if (!reader::read_continuation(REC)) {
                reader::continuation_failed(REC, IFLAG, IERR);
                return;
            }
            base += delivered;
            continue;
        }
        const int last = std::min(nfield, base + REC.count);
        members.clear();
        for (; at <= last; ++at) {
            int number = 0, member = NONE();
            if (!reader::integer_value(REC, at - base, "MEMBER", number)) {
                IFLAG = 0;
                return;
            }
            if (type == kNodeType) {
                member = node_of(number);
            } else {
                GSQELM(number, member);
            }
            if (member == NONE()) {
                REAMSG(type == kNodeType ? -15 : -32);
                MSGINT(number);
                MSGUSE(2);
                IFLAG = 0;
                return;
            }
            members.push_back(member);
        }
        add_members(set, isutp, isuin, type, members, IERR);
        if (IERR != 0) return;
    }
}

void RTDSET(Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int isref = 0, c1 = 0, l2 = 0, c2 = 0;
    if (!reader::integer_value(REC, 2, "ISREF", isref)) {
        IFLAG = 0;
        return;
    }
    const int set = set_of(isref);
    if (set == NONE()) {
        // No GSETMEMB named the set: nothing to name.
        const float v3 = value(REC, 3);
        const int c = std::isfinite(v3) && std::fabs(v3) < 1.0e6f ? static_cast<int>(std::lround(v3)) % 100 : 0;
        const int chars = std::clamp(c, 0, static_cast<int>(REC.text[0].size()));
        MSGPUT("Empty set skipped:");
        MSGPUT(REC.text[0].substr(0, static_cast<std::size_t>(chars)));
        MSGUSE(1);
        return;
    }
    if (!reader::td_lines(REC, c1, l2, c2)) {
        IFLAG = 0;
        return;
    }
    const std::string text = padded(REC.text[0], static_cast<std::size_t>(c1));
    DMPNAM(set, text, c1, IERR);
    if (IERR == -1) {
        // The text names another object of the model already.
        IERR = 0;
        IFLAG = 0;
        return;
    }
    if (IERR != 0 || l2 < 1) return;
    int name = NONE(), flag = 0;
    GPENAM(text, c1, name, flag);
    if (name == NONE()) SYSERR("RTDSET");
    reader::chain_descriptions(REC, name, l2, c2, IERR);
}

}  // namespace vantel
