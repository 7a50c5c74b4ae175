// The element records of an interface file: eccentricities (pass 1),
// elements, end fixations and the unit vectors of beams (pass 3), and the
// element references (pass 4).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/settings.h"
#include "interface/reader/interface_reader.h"
#include "interface/reader/made_in_order.h"
#include "interface/reader/reader_internal.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/composites.h"
#include "modeldb/concepts.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "modeldb/node_properties.h"
#include "modeldb/unfinished_change.h"
#include "support/messages.h"

namespace vantel {

namespace {

using reader::illegal;
using reader::integer_value;
using reader::real_values;
using reader::value;
using reader::values_delivered;

// Element items.
constexpr int kTransformationItem = 3;
constexpr int kMaterialItem = 7;
constexpr int kSectionItem = 8;
constexpr int kEccentricityItem = 9;
constexpr int kFixationItem = 10;
constexpr int kLayersItem = 138;
constexpr int kTypeWord = 207;
constexpr int kNodeCount = 209;
constexpr int kFurtherWord = 211;

constexpr int kMostNodes = 999;
constexpr int kUnhandledType = 70;
constexpr int kLargestElementNumber = 118;  // integer setting: the element-number offset
constexpr int kUnitVectors = 701;
constexpr int kEccentricityInUse = -1080;
constexpr int kHingeInUse = -1100;

// The unit-vector records this read made, by their number (the first of a
// number, as a walk in storage order finds it): beams look them up once each.
std::unordered_map<int, int> unit_vectors;
// The numbers from which the next zero eccentricity is sought: nothing is
// deleted during a read, so a number found in use stays in use.
int next_zero_eccentricity = 1;

// The elements the read under way made, in the order made, with their type
// and node count. An element takes the number after the largest in use, so
// when superelement 1 held no element at the read's start the n-th element
// made is the n-th in number order (what GSQELM(n) finds), and an external
// number is in use only when the read made it. While that holds (own_elements)
// the handlers look elements up here instead of in the model's key trees.
struct ElementMade {
    int element;
    int type;
    int nodes;
};
reader::MadeInOrder elements_made;  // pointer, type and node count
std::vector<std::uint64_t> externals_made;  // one bit per external number made
bool own_elements = false;
// External numbers up to this one are kept as bits (4 MB at most); the
// model's look-up answers for larger ones.
constexpr int kMostKeptExternal = 1 << 25;
// The elements made first (by number) whose GELREF1 records come first in
// pass 4, in the same order, each giving a section alone: they are made
// holding the foretold pointers of their section records.
int foretold_sections = 0;
// Open from then until the read ends: elements in the pool may hold the
// pointers of records not made yet, so a stop meanwhile must not save them
// (the model file keeps its last save, as for a mesh under way).
std::optional<UnfinishedChange> unfinished_while_foretold;

void file_element(const ElementMade& made, int ELNOX) {
    if (!own_elements) return;
    elements_made.put(elements_made.size() + 1, {made.element, made.type, made.nodes}, {});
    if (ELNOX < kMostKeptExternal) {
        const auto word = static_cast<std::size_t>(ELNOX) / 64;
        if (word >= externals_made.size()) externals_made.resize(std::max(word + 1, 2 * externals_made.size()), 0);
        externals_made[word] |= std::uint64_t{1} << (ELNOX % 64);
    }
}

// The element GSQELM(ELNO) finds, with its type and node count.
ElementMade element_numbered(int ELNO) {
    if (own_elements && ELNO >= 1 && static_cast<std::size_t>(ELNO) <= elements_made.size()) {
        const reader::MadeInOrder::Entry e = elements_made.at(static_cast<std::size_t>(ELNO));
        return {e.pointer, e.first_word, e.second_word};
    }
    ElementMade found{NONE(), 0, 0};
    GSQELM(ELNO, found.element);
    if (found.element != NONE()) {
        GELIDT(found.element, kTypeWord, found.type);
        GELIDT(found.element, kNodeCount, found.nodes);
    }
    return found;
}

// Whether an element numbered ELNO (GSQELM) exists.
bool element_number_in_use(int ELNO) {
    if (own_elements && ELNO >= 1) return static_cast<std::size_t>(ELNO) <= elements_made.size();
    int element = NONE();
    GSQELM(ELNO, element);
    return element != NONE();
}

// Whether an element has the external number ELNOX (0 or more; GIPELB).
bool external_in_use(int ELNOX) {
    if (own_elements && ELNOX < kMostKeptExternal) {
        const auto word = static_cast<std::size_t>(ELNOX) / 64;
        return word < externals_made.size() && ((externals_made[word] >> (ELNOX % 64)) & 1U) != 0;
    }
    int element = NONE();
    GIPELB(ELNOX, element);
    return element != NONE();
}

// The material and section records last found by number. Nothing is deleted
// during a read, so a record found stays the one its number names; elements
// of a file mostly share a few of them.
struct LastFound {
    int number = 0;
    int record = NONE();
};
LastFound last_material, last_section;

// The elements a GELREF1 of the read under way named, one bit for each
// number in sequence (GSQELM's ELNO): a number names one element, and no
// element is deleted during a read.
std::vector<std::uint64_t> referenced;

// Marks element number ELNO (from 1) as named; false when it was already.
bool first_reference(int ELNO) {
    if (ELNO < 1) return true;  // GSQELM finds no element by such a number
    const auto word = static_cast<std::size_t>(ELNO) / 64;
    if (word >= referenced.size()) referenced.resize(std::max(word + 1, 2 * referenced.size()), 0);
    const std::uint64_t bit = std::uint64_t{1} << (ELNO % 64);
    if ((referenced[word] & bit) != 0) return false;
    referenced[word] |= bit;
    return true;
}

int found_by_number(LastFound& last, int NUMBER, void (*look_up)(int, int&)) {
    if (last.record != NONE() && last.number == NUMBER) return last.record;
    int record = NONE();
    look_up(NUMBER, record);
    if (record != NONE()) last = {NUMBER, record};
    return record;
}

// What the element type table answers for the type of the element record
// last read (DTDCHK's status, DTDNSF's family code, DTDNNO's node count):
// the table does not change during a read, and the elements of a file
// mostly share a type.
struct TypeAnswers {
    int type = 0;
    bool known = false;
    int status = 0;
    int family = 0;
    int nodes = 0;
    bool written = false;  // WRITE gives it back in the file's write mode
};
TypeAnswers last_type;

const TypeAnswers& type_answers(int ELTYP) {
    if (last_type.known && last_type.type == ELTYP) return last_type;
    TypeAnswers answers{ELTYP, true, 0, 0, 0, false};
    DTDCHK(ELTYP, answers.status);
    if (answers.status == 0) {
        answers.written = element_type_written(ELTYP, reader::file_write_mode());
        int status = 0;
        DTDNSF(ELTYP, answers.family, status);
        if (answers.family != 0) DTDNNO(ELTYP, answers.nodes, status);
    }
    last_type = answers;
    return last_type;
}

// Message 33: the missing object of kind WHAT numbered NUMBER.
void missing(std::string_view WHAT, int NUMBER, int ISEV) {
    REAMSG(-33);
    MSGTXT(WHAT);
    MSGINT(NUMBER);
    MSGUSE(ISEV);
}

// Checks and makes an eccentricity of KIND with REALS (GECCEN, GECC).
void make_eccentricity(int number, int kind, const std::array<float, 6>& reals, int& IFLAG, int& IERR) {
    int record = NONE();
    NEWECC(number, kind, NONE(), NONE(), reals, record, IERR);
    if (IERR != 0) IFLAG = 0;
}

// The eccentricity number of a GECCEN or GECC record, when none has it yet.
bool new_eccentricity_number(const reader::Record& REC, int& number) {
    if (!integer_value(REC, 1, "ECCNO", number)) return false;
    int existing = NONE();
    GKYECC(number, existing);
    if (existing != NONE()) {
        reader::report(-39, number, 2);
        return false;
    }
    return values_delivered(REC, 4, 1);
}

// The vector of unit-vector record NUMBER; false when the read made none.
bool unit_vector(int NUMBER, std::array<float, 3>& XYZ) {
    const auto it = unit_vectors.find(NUMBER);
    if (it == unit_vectors.end()) return false;
    int value = 0, name = NONE(), description = NONE(), kind = 0, nr = 0;
    std::array<float, 3> reals{};
    GETSCA(it->second, value, name, description, kind, reals, nr);
    XYZ = reals;
    return true;
}

void warn_missing_vector(int ELNO) {
    MSGPUT("Warning: GUNIVEC missing, IELNO = $$$$$$");
    MSGINT(ELNO);
    MSGUSE(1);
}

// The values of the per-node lists of a GELREF1 record, read on into the
// record's continuation as far as they reach.
class ListCursor {
public:
    explicit ListCursor(reader::Record& REC) : rec_(REC) {}
    // The next list value into V; false when the record gave out (reported:
    // message 2 or 21, or 51 with IERR the I/O status).
    bool next(std::string_view FIELD, int& V, int& IERR) {
        if (at_ > rec_.count) {
            if (!reader::read_continuation(rec_)) {
                if (rec_.status != 0) {
                    REAMSG(-51);
                    MSGOPR(rec_.status);
                    MSGUSE(-1);
                    IERR = rec_.status;
                } else {
                    reader::report(rec_.end_of_file != 0 ? -2 : -21, -1);
                }
                failed_ = true;
                return false;
            }
            at_ = 1;
        }
        if (!integer_value(rec_, at_++, FIELD, V)) {
            bad_ = true;
            return false;
        }
        return true;
    }
    // The record gave out: the handler returns at once without rejecting it.
    bool gave_out() const { return failed_; }
    // A list value was not a number of the file's range: the record is rejected.
    bool bad_value() const { return bad_; }

private:
    reader::Record& rec_;
    int at_ = 13;
    bool failed_ = false;
    bool bad_ = false;
};

}  // namespace

void RGECCN(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int number = 0;
    if (!new_eccentricity_number(REC, number) || !real_values(REC, 2, 4, "ECCEN")) {
        IFLAG = 0;
        return;
    }
    make_eccentricity(number, 1, {value(REC, 2), value(REC, 3), value(REC, 4), 0.0F, 0.0F, 0.0F}, IFLAG, IERR);
}

void RGECC(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int number = 0, option = 0;
    if (!new_eccentricity_number(REC, number) || !integer_value(REC, 2, "IOPT", option) ||
        !real_values(REC, 3, 5, "ECC")) {
        IFLAG = 0;
        return;
    }
    // The record carries the first, second and fourth real of the
    // eccentricity (option 2), or only the fourth (option 1).
    const std::array<float, 6> reals = option == 1
        ? std::array<float, 6>{0.0F, 0.0F, 0.0F, value(REC, 3), 0.0F, 0.0F}
        : std::array<float, 6>{value(REC, 3), value(REC, 4), 0.0F, value(REC, 5), 0.0F, 0.0F};
    make_eccentricity(number, 4, reals, IFLAG, IERR);
}

void RBLFIX(reader::Record& REC, int& IFLAG, int& /*IERR*/) {
    IFLAG = 1;
    int number = 0, option = 0, trano = 0;
    if (!integer_value(REC, 1, "FIXNO", number) || !integer_value(REC, 2, "OPT", option) ||
        !integer_value(REC, 3, "TRANO", trano) || !real_values(REC, 5, 10, "FIX")) {
        IFLAG = 0;
        return;
    }
    int existing = NONE();
    GKYHNG(number, existing);
    if (existing != NONE()) {
        reader::report(-27, number, 2);
        IFLAG = 0;
        return;
    }
    const int kind = trano < 0 ? 1 : (trano == 0 ? 2 : 3);
    int transformation = NONE();
    if (kind == 3) {
        GKYTRN(trano, transformation);
        if (transformation == NONE()) {
            reader::report(-24, trano, 2);
            IFLAG = 0;
            return;
        }
    }
    std::array<float, 6> reals{};
    for (int k = 0; k < 6; ++k) reals[static_cast<std::size_t>(k)] = value(REC, 5 + k);
    int record = NONE(), status = 0;
    NEWHNG(number, option, kind, transformation, reals, record, status);
    if (status != 0) IFLAG = 0;
}

void RGELM1(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int elnox = 0, elno = 0, eltyp = 0, further = 0;
    if (!integer_value(REC, 1, "ELNOX", elnox) || !integer_value(REC, 2, "ELNO", elno) ||
        !integer_value(REC, 3, "ELTYP", eltyp) || !integer_value(REC, 4, "ELTYP2", further)) {
        IFLAG = 0;
        return;
    }
    if (eltyp == kUnhandledType) {
        MSGPUT("Element type 70 not handled, ref.");
        MSGPUT("external element no. $$$$$$");
        MSGINT(elnox);
        MSGUSE(-1);
        IERR = -1;
        return;
    }
    // A type the table does not hold, or one WRITE cannot give back in the
    // file's write mode, is refused with the record.
    const TypeAnswers& type = type_answers(eltyp);
    if (type.status != 0 || !type.written) {
        reader::report(-44, eltyp, -1);
        IFLAG = 0;
        return;
    }
    // The database holds element numbers 0 to the offset - 1 and internal
    // numbers from 1; others cannot be looked up.
    if (elnox < 0 || elnox >= GETI(kLargestElementNumber)) {
        illegal("ELNOX", elnox);
        IFLAG = 0;
        return;
    }
    if (elno < 1) {
        illegal("ELNO", elno);
        IFLAG = 0;
        return;
    }
    if (element_number_in_use(elno)) {
        reader::report(-29, elno, -1);
        IFLAG = 0;
        return;
    }
    if (external_in_use(elnox)) {
        reader::report(-30, elnox, -1);
        IFLAG = 0;
        return;
    }
    int n = REC.count - 4;
    while (n > 0 && value(REC, 4 + n) == 0.0F) --n;
    if (n > kMostNodes || REC.complete == 0) {
        reader::report(-31, -1);
        IFLAG = 0;
        return;
    }
    if (n < 1) {
        reader::report(-14, -1);
        IFLAG = 0;
        return;
    }
    static std::array<int, kMostNodes> nodes;
    for (int k = 1; k <= n; ++k) {
        int number = 0;
        if (!integer_value(REC, 4 + k, "NODENO", number)) {
            IFLAG = 0;
            return;
        }
        const int node = placed_node(number, -1);
        if (node == NONE()) {
            IFLAG = 0;
            return;
        }
        nodes[static_cast<std::size_t>(k - 1)] = node;
    }
    if (type.family != 0) {
        if (n != type.nodes) {
            REAMSG(-45);
            MSGINT(n);
            MSGINT(eltyp);
            MSGUSE(-1);
            IFLAG = 0;
            return;
        }
    }
    // No element took the number since external_in_use found it free.
    int element = NONE();
    thickness_forecast().accept(own_elements && elements_made.size() < static_cast<std::size_t>(foretold_sections) &&
                                eltyp != 34 && eltyp != 35);
    new_element_of_free_number(eltyp, elnox, std::span<const int>(nodes.data(), static_cast<std::size_t>(n)), n,
                               element, IERR);
    thickness_forecast().accept(false);
    if (IERR != 0) {
        IFLAG = 0;
        return;
    }
    file_element({element, eltyp, n}, elnox);
    if (further != 0) PELIDT(element, kFurtherWord, further);  // NEWELB makes the word 0
}

void RGUNIV(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int number = 0;
    if (!integer_value(REC, 1, "IUNIV", number) || !real_values(REC, 2, 4, "UNIVEC")) {
        IFLAG = 0;
        return;
    }
    const std::array<float, 3> xyz{value(REC, 2), value(REC, 3), value(REC, 4)};
    int record = NONE();
    NEWSCA(number, NONE(), 0, xyz, 3, record, IERR);
    if (IERR != 0) {
        MSGPUT("Error in RGUNIV");
        MSGPUT("Unable to create data instance");
        MSGUSE(2);
        IFLAG = 0;
        return;
    }
    unit_vectors.emplace(number, record);
}

void RGLREF(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int elno = 0, matno = 0, geono = 0, fixno = 0, eccno = 0, transno = 0;
    if (!integer_value(REC, 1, "ELNO", elno) || !integer_value(REC, 2, "MATNO", matno) ||
        !integer_value(REC, 9, "GEONO", geono) || !integer_value(REC, 10, "FIXNO", fixno) ||
        !integer_value(REC, 11, "ECCNO", eccno) || !integer_value(REC, 12, "TRANSNO", transno)) {
        IFLAG = 0;
        return;
    }
    const ElementMade numbered = element_numbered(elno);
    const int element = numbered.element, eltyp = numbered.type, nnod = numbered.nodes;
    if (element == NONE()) {
        reader::report(-32, elno, -1);
        IFLAG = 0;
        return;
    }
    // A second GELREF1 of the element would replace the references of the first.
    if (!first_reference(elno)) {
        reader::report(-54, elno, -1);
        IFLAG = 0;
        return;
    }

    int material = NONE();
    if (matno != 0) {
        material = found_by_number(last_material, matno, GKYMAT);
        if (material == NONE()) {
            missing("MATERIAL", matno, 1);
            IFLAG = 0;
        }
    }

    ListCursor list(REC);
    // Ends the handler when the record gave out or held a bad list value.
    const auto list_failed = [&] {
        if (list.bad_value()) IFLAG = 0;
        return list.gave_out() || list.bad_value();
    };

    // The material goes in here, or with a section for the first node below:
    // nothing between reads or writes the element.
    const bool with_section = material != NONE() && geono > 0 && eltyp != 34 && eltyp != 35;
    if (material != NONE() && !with_section) PELIP(element, 0, kMaterialItem, material);

    if (geono > 0) {
        if (eltyp == 34 || eltyp == 35) {
            int layers = NONE();
            GKYLAY(geono, layers);
            if (layers == NONE()) {
                missing("PLATE", geono, 1);
                IFLAG = 0;
            } else {
                PELIP(element, 0, kLayersItem, layers);
            }
        } else {
            const int section = found_by_number(last_section, geono, GKYSCT);
            if (section == NONE()) {
                if (with_section) PELIP(element, 0, kMaterialItem, material);
                missing("SECTION", geono, 1);
                IFLAG = 0;
            } else {
                // The material (when there is one) was left for here.
                if (material != NONE() || !put_foretold_first_section(element, nnod, section))
                    put_material_and_first_section(element, material, section);
            }
        }
    } else if (geono < 0) {
        for (int i = 1; i <= nnod; ++i) {
            int number = 0;
            if (!list.next("GEONO", number, IERR)) return void(list_failed());
            const int section = found_by_number(last_section, number, GKYSCT);
            if (section == NONE()) {
                missing("SECTION", number, 1);
                IFLAG = 0;
            } else {
                PELIP(element, i, kSectionItem, section);
            }
        }
    }

    if (fixno > 0) {
        int hinge = NONE();
        GKYHNG(fixno, hinge);
        if (hinge == NONE()) {
            missing("FIXATION", fixno, 1);
            IFLAG = 0;
        } else {
            PELIP(element, 1, kFixationItem, hinge);
        }
    } else if (fixno < 0) {
        for (int i = 1; i <= nnod; ++i) {
            int number = 0;
            if (!list.next("FIXNO", number, IERR)) return void(list_failed());
            int hinge = NONE();
            if (number > 0) {
                GKYHNG(number, hinge);
                if (hinge == NONE()) {
                    missing("FIXATION", number, 2);
                    IFLAG = 0;
                    continue;
                }
            } else if (number == 0) {
                // A dummy fixation, fixed in every degree of freedom.
                int count = 0, status = kHingeInUse;
                NUMHNG(count);
                const std::array<float, 6> ones{1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F};
                for (int dummy = count + 1; status == kHingeInUse; ++dummy) NEWHNG(dummy, 1, 2, NONE(), ones, hinge, status);
                if (status != 0) {
                    MSGPUT("UNABLE TO CREATE DUMMY FIXATION");
                    MSGUSE(2);
                    IFLAG = 0;
                    IERR = status;
                    return;
                }
            } else {
                continue;
            }
            PELIP(element, i, kFixationItem, hinge);
        }
    }

    if (eccno > 0) {
        int eccentricity = NONE();
        GKYECC(eccno, eccentricity);
        if (eccentricity == NONE()) {
            missing("ECCENTRICITY", eccno, 1);
            IFLAG = 0;
        } else {
            for (int i = 1; i <= nnod; ++i) PELIP(element, i, kEccentricityItem, eccentricity);
        }
    } else if (eccno < 0) {
        for (int i = 1; i <= nnod; ++i) {
            int number = 0;
            if (!list.next("ECCNO", number, IERR)) return void(list_failed());
            int eccentricity = NONE();
            if (number > 0) {
                GKYECC(number, eccentricity);
                if (eccentricity == NONE()) {
                    missing("ECCENTRICITY", number, 1);
                    IFLAG = 0;
                    continue;
                }
            } else if (number == 0) {
                // A zero eccentricity under the lowest number not in use.
                const std::array<float, 6> zeros{};
                int status = kEccentricityInUse;
                for (; status == kEccentricityInUse; ++next_zero_eccentricity) {
                    NEWECC(next_zero_eccentricity, 1, NONE(), NONE(), zeros, eccentricity, status);
                }
                if (status != 0) {
                    IFLAG = 0;
                    IERR = status;
                    return;
                }
            } else {
                continue;
            }
            PELIP(element, i, kEccentricityItem, eccentricity);
        }
    }

    const bool beam = eltyp == 15 || eltyp == 23;
    const bool no_system = eltyp == 10 || eltyp == 16 || eltyp == 17;
    if (transno > 0) {
        if (beam) {
            std::array<float, 3> xyz{};
            if (!unit_vector(transno, xyz)) return warn_missing_vector(elno);
            for (int i = 1; i <= nnod; ++i) PELZVC(element, i, xyz);
        } else if (no_system) {
            reader::report(-49, -1);
            IFLAG = 0;
        } else {
            int transformation = NONE();
            GKYTRN(transno, transformation);
            if (transformation == NONE()) {
                missing("TRANSFORMATION", transno, 1);
                IFLAG = 0;
            } else {
                PELIP(element, 0, kTransformationItem, transformation);
            }
        }
    } else if (transno == -1) {
        if (beam) {
            for (int i = 1; i <= nnod; ++i) {
                int number = 0;
                if (!list.next("IUNIV", number, IERR)) return void(list_failed());
                std::array<float, 3> xyz{};
                if (!unit_vector(number, xyz)) return warn_missing_vector(elno);
                PELZVC(element, i, xyz);
            }
        } else {
            reader::report(no_system ? -49 : -34, -1);
            IFLAG = 0;
        }
    }
}

void DELUNV() {
    static std::array<float, 16384> reals;
    std::vector<int> temporary;
    for (int p = GPTNXT(kUnitVectors, 1); p != NONE(); p = GPTNXT(kUnitVectors, p)) {
        int value = 0, name = NONE(), description = NONE(), owner = 0, nr = 0;
        GETSCA(p, value, name, description, owner, reals, nr);
        if (owner == 0) temporary.push_back(p);
    }
    for (const int p : temporary) DELSCA(p);
    reset_element_records();
}

void foretell_first_sections(int COUNT) {
    foretold_sections = own_elements ? COUNT : 0;
    if (foretold_sections == 0) return;
    unfinished_while_foretold.emplace();
    thickness_forecast().open();
}

void end_foretold_sections() {
    foretold_sections = 0;
    if (thickness_forecast().holding()) thickness_forecast().settle();
    thickness_forecast().close();
    unfinished_while_foretold.reset();
}

void reset_element_records() {
    unit_vectors.clear();
    next_zero_eccentricity = 1;
    last_material = {};
    last_section = {};
    last_type = {};
    referenced = std::vector<std::uint64_t>();
}

ElementsOfRead::ElementsOfRead() {
    int elements = 0;
    NUMELM(elements);
    elements_made.clear();
    externals_made.clear();
    own_elements = elements == 0;
}

ElementsOfRead::~ElementsOfRead() {
    // After end_foretold_sections, or while a stop unwinds: no page is touched.
    foretold_sections = 0;
    thickness_forecast().close();
    unfinished_while_foretold.reset();
    elements_made.release();
    externals_made = std::vector<std::uint64_t>();
    own_elements = false;
}

void GKYLAY(int NUMBER, int& REC) { REC = composite_record(2, NUMBER); }

}  // namespace vantel
