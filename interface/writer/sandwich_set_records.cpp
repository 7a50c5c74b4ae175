// The sandwich (layered plate) records and the named sets of the interface
// file: GSLAYER, GSLPLATE, GSLSTIFF and GSEPSPEC of the composite data, and
// TDSETNAM with the GSETMEMB member records of every set of the selection.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_groups_internal.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/composites.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::put_record;
using writer::value_of;

// --- Sandwich data ----------------------------------------------------------------------------------

// The most layers, eccentricities and sections a composite record is read with.
constexpr int kMostWords = 500;
// The buffer of the sandwich records: the longest is 7 + 2 x kMostWords values.
constexpr int kSandwichValues = 2 * kMostWords + 8;

int eccentricity_number(int eccentricity) {
    if (eccentricity == NONE()) return 0;
    int number = 0, kind = 0, element = NONE(), transformation = NONE();
    std::array<float, 6> reals{};
    GECCDT(eccentricity, number, kind, element, transformation, reals);
    return number;
}

int number_of_material(int material) { return material == NONE() ? 0 : material_number(material); }
int number_of_section(int section) { return section == NONE() ? 0 : section_number(section); }

// Appends COUNT, then the number of each of REFERENCES.
void append_numbers(std::vector<float>& values, std::span<const int> references, int count, int (*number_of)(int)) {
    values.push_back(value_of(count));
    for (int k = 0; k < count; ++k) values.push_back(value_of(number_of(references[static_cast<std::size_t>(k)])));
}

// --- Sets ---------------------------------------------------------------------------------------------

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kInternalElementNumber = 208;
constexpr int kInternalNodeNumber = 201;
// The most members of one GSETMEMB record, and the values before them.
constexpr int kMostMembers = 1019;
constexpr int kMemberHeader = 5;
constexpr int kSetNameLength = 64;

// The internal number of a member of record type TYPE (NUMBERS the internal
// numbers of that type by pointer); an element member that is not an element
// of the selection stops the run.
int member_number(int type, const writer::NodeNumbers& numbers, int member) {
    int number = numbers.of(member);
    if (number != 0) return number;
    if (type == kNodeType) {
        GNODID(member, kInternalNodeNumber, number);
        return number;
    }
    GELIDT(member, kInternalElementNumber, number);
    if (number < 1) SYSERR("WSET");
    return number;
}

// The GSETMEMB records of MEMBERS of record type TYPE of set SETNO.
bool put_members(int setno, int type, const std::vector<int>& members, std::span<float> VALUES, int MAXVAL, int IUNIT,
                 int IFORM, int& NREC, int& ISTAT) {
    if (members.empty()) return true;
    const writer::NodeNumbers& numbers =
        type == kNodeType ? writer::node_numbers_of_write() : writer::element_numbers_of_write();
    std::vector<float> record;
    record.reserve(kMemberHeader + kMostMembers);
    const int count = static_cast<int>(members.size());
    for (int first = 0, sequence = 1; first < count; first += kMostMembers, ++sequence) {
        const int carried = std::min(kMostMembers, count - first);
        record.assign({value_of(kMemberHeader + carried), value_of(setno), value_of(sequence),
                       value_of(type == kNodeType ? 1 : 2), 0.0f});
        for (int k = first; k < first + carried; ++k)
            record.push_back(value_of(member_number(type, numbers, members[static_cast<std::size_t>(k)])));
        if (!writer::put_long_record(IUNIT, IFORM, "GSETMEMB", record, VALUES, writer::piece_of(MAXVAL), NREC, ISTAT))
            return false;
    }
    return true;
}

}  // namespace

// --- Sandwich data ----------------------------------------------------------------------------------

void WSANDW(int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    std::vector<float> buffer(kSandwichValues);
    std::vector<float> values;
    std::array<int, kMostWords> ints{}, more{};
    std::array<float, kMostWords + 1> reals{};
    int record = NONE();
    for (GFSGSW(record); record != NONE(); GNXGSW(record, record)) {
        int kind = 0, number = 0;
        GGSWW2(record, kind, number);
        values.assign({value_of(number)});
        const char* name = nullptr;
        switch (kind) {
        case 1: continue;
        case kCompositeLayerSet: {
            int length = 0, integer = 0, n = 0;
            GGSGSW(record, length, integer, ints, n, kMostWords);
            values.push_back(value_of(n));
            for (int k = 0; k < n; ++k) values.push_back(value_of(ints[static_cast<std::size_t>(k)]));
            name = "GSLAYER";
            break;
        }
        case kCompositePlate: {
            int material = NONE(), ne = 0, integer = 0, nt = 0, last = 0;
            float real = 0.0f;
            GPLGSW(record, material, real, ints, ne, integer, kMostWords, reals, nt, last, kMostWords);
            // The thickness sections are held by reference in the real words.
            for (int k = 0; k < nt; ++k) more[static_cast<std::size_t>(k)] = std::bit_cast<int>(reals[static_cast<std::size_t>(k)]);
            values.push_back(value_of(number_of_material(material)));
            values.push_back(real);
            append_numbers(values, ints, ne, eccentricity_number);
            append_numbers(values, more, nt, number_of_section);
            name = "GSLPLATE";
            break;
        }
        case kCompositeStiffener: {
            int material = NONE(), ne = 0, integer = 0, ns = 0, last = 0;
            float real = 0.0f, second = 0.0f;
            GSTGSW(record, material, real, ints, ne, integer, kMostWords, more, ns, kMostWords, last, second);
            values.push_back(value_of(number_of_material(material)));
            values.push_back(real);
            append_numbers(values, ints, ne, eccentricity_number);
            append_numbers(values, more, ns, number_of_section);
            values.push_back(value_of(last));
            values.push_back(second);
            name = "GSLSTIFF";
            break;
        }
        case kCompositeSeparation: {
            int integer = 0, n = 0;
            GSPGSW(record, kMostWords, integer, n, reals);
            values.push_back(value_of(integer));
            values.push_back(value_of(n));
            for (int k = 0; k <= n; ++k) values.push_back(reals[static_cast<std::size_t>(k)]);
            name = "GSEPSPEC";
            break;
        }
        default:
            MSGPUT("Unknown General sandwich type : $$$$$$$$");
            MSGINT(kind);
            MSGUSE(2);
            ISTAT = -1;
            return;
        }
        std::copy(values.begin(), values.end(), buffer.begin());
        if (!put_record(IUNIT, IFORM, name, buffer, static_cast<int>(values.size()), NREC, ISTAT)) return;
    }
}

// --- Sets ----------------------------------------------------------------------------------------------

void WSET(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC, int& ISTAT) {
    int isutp = 0, isuin = 0, status = 0;
    WHCSEL(isutp, isuin, status);
    // The sets of the selection: those the write prepared in the order of
    // the model's named sets, then any other in record order.
    std::vector<int> sets;
    for (int set = NONE();;) {
        GNXSQR(set);
        if (set == NONE()) break;
        sets.push_back(set);
    }
    std::vector<int> order;
    for (const int set : writer::prepared_sets())
        if (std::find(sets.begin(), sets.end(), set) != sets.end()) order.push_back(set);
    for (const int set : sets)
        if (std::find(order.begin(), order.end(), set) == order.end()) order.push_back(set);

    int setno = 0;
    for (const int set : order) {
        int word3 = 0;
        GSETW3(set, word3);
        if (word3 < 0 || word3 > 2) continue;
        const std::vector<int> nodes = word3 != 2 ? set_members(set, kNodeType) : std::vector<int>{};
        const std::vector<int> elements = word3 != 1 ? set_members(set, kElementType) : std::vector<int>{};
        if (nodes.empty() && elements.empty()) continue;
        ++setno;
        std::string name(kSetNameLength, ' ');
        int nchar = 0;
        DMGNAM(set, name, nchar);
        if (nchar <= 0) continue;

        WTDNAM(isutp, isuin, PROGNM, name, kSetNameLength, nchar, setno, 170, VALUES, IUNIT, IFORM, NREC, ISTAT);
        if (ISTAT != 0) return;
        if (!put_members(setno, kElementType, elements, VALUES, MAXVAL, IUNIT, IFORM, NREC, ISTAT)) return;
        if (!put_members(setno, kNodeType, nodes, VALUES, MAXVAL, IUNIT, IFORM, NREC, ISTAT)) return;

        DMGNAM(set, name, nchar);
        WRIMSG(-37);
        MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
        MSGTXT(word3 == 0 ? ": ELEMENTS AND NODES" : word3 == 1 ? ": NODES ONLY" : ": ELEMENTS ONLY");
        MSGUSE(0);
    }
}

}  // namespace vantel
