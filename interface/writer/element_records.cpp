// The element records of the interface file: the elements with their nodes
// (GELMNT1), eccentricities (GECCEN, GECC), end fixations (BELFIX), the unit
// vectors of beam axes (GUNIVEC) and the element references (GELREF1), with
// the checks of what an analysis needs. Elements are walked by their internal
// number 1..m, which is their number in the file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "cmdinput/command_input.h"
#include "interface/writer/interface_writer.h"
#include "interface/writer/write_refusals.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/composites.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "properties/transfer/beam_element_axes.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::put_record;
using writer::value_of;

constexpr int kBasic = 2;  // element kind of a basic element

// Element identification and reference items.
constexpr int kNodeCount = 209;
constexpr int kSectionItem = 8;
constexpr int kEccentricityItem = 9;
constexpr int kHingeItem = 10;

// The most nodes an element of the type table has.
constexpr int kMostNodes = 64;

using Vec = std::array<float, 3>;

// The axisymmetric counterpart of an element type, 0 when it has none.
int two_dimensional_type(int type) {
    switch (type) {
    case 2: case 15: return 2;
    case 3: case 35: return 35;
    case 9: case 34: return 34;
    case 10: case 46: return 46;
    case 18: case 47: return 47;
    case 41: return 41;
    case 42: return 42;
    default: return 0;
    }
}

bool is_beam(int type) { return type == 15 || type == 23; }

int item(int element, int code) {
    int value = 0;
    GELIDT(element, code, value);
    return value;
}

// The type written for an element of stored type TYPE in write mode IWMODE;
// 0 when the axisymmetric model has no counterpart.
int written_type(int type, int IWMODE) { return IWMODE == writer::kAxisymmetric ? two_dimensional_type(type) : type; }


// The local systems of beam element ELEMENT as GUNIVEC writes them: false
// when they are in error (nothing is written for it); DEFAULTED set when its
// system was defaulted.
bool beam_systems(int element, float TOL, std::array<float, 27>& axes, int& count, bool& defaulted) {
    std::array<float, 3> guide{};
    int novec = 0, status = 0;
    GLCELM(element, TOL, guide, 0, axes, count, novec, status);
    defaulted = novec != 0;
    if (status != 0) return false;
    int orthonormal = 0;
    ORTCHK(std::span<const float>(axes.data(), 9), 3, TOL, orthonormal);
    return orthonormal != 0;
}

int hinge_number(int hinge) {
    int number = 0, option = 0, kind = 0, transformation = NONE();
    std::array<float, 6> reals{};
    GHNGDT(hinge, number, option, kind, transformation, reals);
    return number;
}

int eccentricity_number(int eccentricity) {
    int number = 0, kind = 0, element = NONE(), transformation = NONE();
    std::array<float, 6> reals{};
    GECCDT(eccentricity, number, kind, element, transformation, reals);
    return number;
}

int transformation_number(int transformation) {
    int number = 0;
    std::array<float, 12> reals{};
    GTRNMX(transformation, number, reals);
    return number;
}

// A number read from a record, kept for the next look-up of the same record
// (a model has few materials and sections, shared by many elements).
class LastNumber {
public:
    explicit LastNumber(int (*number_of)(int)) : number_of_(number_of) {}
    int of(int record) {
        if (record == NONE()) return 0;
        if (record != record_) {
            record_ = record;
            number_ = number_of_(record);
        }
        return number_;
    }

private:
    int (*number_of_)(int);
    int record_ = NONE();
    int number_ = 0;
};

// What the check of GELREF1 asks of an element type.
enum class Check { NotImplemented, Material, Composite, None, Section };

Check check_of(int type) {
    int row = type;
    DTDTYP(type, row);
    if (row == 100) return Check::Section;
    if (row > 163 || row < 1) return Check::NotImplemented;
    switch (row) {
    case 1: case 2: case 4: case 5: case 7: case 14: case 22: case 39: return Check::NotImplemented;
    case 34: case 35: return Check::Composite;
    case 55: return Check::None;
    default: break;
    }
    if (row >= 46 && row <= 54) return Check::NotImplemented;
    if (row >= 62) return Check::NotImplemented;
    if ((row >= 11 && row <= 13) || (row >= 16 && row <= 21) || (row >= 30 && row <= 33) || (row >= 40 && row <= 44))
        return Check::Material;
    return Check::Section;
}

// In the axisymmetric model an element is checked by its stored type, and
// the stored types that are already axisymmetric (2, 46, 47) as the
// three-dimensional types they stand for (15, 10, 18).
int checked_type(int type, int IWMODE) {
    if (IWMODE != writer::kAxisymmetric) return type;
    switch (type) {
    case 2: return 15;
    case 46: return 10;
    case 47: return 18;
    default: return type;
    }
}

}  // namespace

bool writer::takes_thickness(int TYPE, int IWMODE) {
    if (check_of(checked_type(TYPE, IWMODE)) != Check::Section) return false;
    int dim = 0, status = 0;
    DTDDIM(TYPE, dim, status);
    return status == 0 && dim == 2;
}

namespace {

// A per-node reference of the element last read (hinges, eccentricities): 0
// when no node has one, its number when exactly one node has one, -1 with a
// list of one number per node (0 where none) when two or more do.
int per_node(const AttributeChain& chain, int nnod, int item_code, int (*number_of)(int), std::vector<float>& list) {
    std::span<const int> records;
    if (!chain.find(item_code, records)) return 0;
    int holders = 0, single = 0;
    for (int i = 0; i < nnod; ++i) {
        const int record = records[static_cast<std::size_t>(i)];
        if (record == NONE()) continue;
        ++holders;
        single = number_of(record);
    }
    if (holders == 0) return 0;
    if (holders == 1) return single;
    for (int i = 0; i < nnod; ++i) {
        const int record = records[static_cast<std::size_t>(i)];
        list.push_back(value_of(record == NONE() ? 0 : number_of(record)));
    }
    return -1;
}

// The numbers of the material, section and transformation records an
// element refers to, the last of each kept (a model has few, shared by many
// elements), and what the check of GELREF1 asks of each element type.
struct ReferenceNumbers {
    LastNumber materials{material_number}, sections{section_number}, transformations{transformation_number};
    int checked_type = -1;
    Check check = Check::None;
    Check check_of_type(int type) {
        if (type != checked_type) {
            checked_type = type;
            check = check_of(type);
        }
        return check;
    }
};

// The values of element E's GELREF1 record after its position (READER has
// just read E): VALUES[1 ..] from the material on, but for the axes word
// (VALUES[11]) and the axes vectors after the lists, which the caller adds;
// returns the count with the position, without vectors. SECTION_WORD and
// MATERIAL_NO as written.
int reference_values(ElementTableReader& reader, const ElementRow& e, ReferenceNumbers& numbers,
                     std::span<float> VALUES, int& section_word, int& material_no) {
    const int nnod = std::clamp(e.nnod, 0, kMostNodes);
    thread_local std::vector<float> section_list, hinges, eccentricities;
    section_list.clear();
    hinges.clear();
    eccentricities.clear();
    material_no = numbers.materials.of(e.material);

    // The section of the whole element, or one per node when the second
    // node has one of its own (an element without nodes: none of the first).
    const AttributeChain& chain = reader.attribute_chain();
    section_word = 0;
    if (std::span<const int> section_records; chain.find(kSectionItem, section_records)) {
        if (nnod >= 2 && section_records[1] != NONE()) {
            section_word = -1;
            for (int i = 0; i < nnod; ++i)
                section_list.push_back(value_of(numbers.sections.of(section_records[static_cast<std::size_t>(i)])));
        } else {
            section_word = numbers.sections.of(nnod >= 1 ? section_records[0] : NONE());
        }
    }
    if (e.composite != NONE()) {
        int kind = 0, number = 0;
        GGSWW2(e.composite, kind, number);
        if (kind != 2) {
            MSGPUT("UNKNOWN GENERAL SANDWICH TYPE : $$$$$$$$");
            MSGINT(kind);
            SYSERR("WGELR1");
        }
        section_word = number;
        section_list.clear();
    }

    const int hinge_word = per_node(chain, nnod, kHingeItem, hinge_number, hinges);
    const int eccentricity_word = per_node(chain, nnod, kEccentricityItem, eccentricity_number, eccentricities);

    VALUES[1] = value_of(material_no);
    for (std::size_t i = 2; i < 8; ++i) VALUES[i] = 0.0f;
    VALUES[8] = value_of(section_word);
    VALUES[9] = value_of(hinge_word);
    VALUES[10] = value_of(eccentricity_word);
    VALUES[11] = 0.0f;
    std::size_t n = 12;
    for (const float v : section_list) VALUES[n++] = v;
    for (const float v : hinges) VALUES[n++] = v;
    for (const float v : eccentricities) VALUES[n++] = v;
    return static_cast<int>(n);
}

// What the check CHECK (neither NotImplemented nor Composite) of GELREF1 finds
// missing in an element of type TYPE whose record holds SECTION_WORD and
// MATERIAL_NO: writer::kNoMaterial, kNoSection, kNoThickness.
int missing_of(Check check, int type, int section_word, int material_no) {
    int missing = 0;
    if (check == Check::Section && section_word == 0) {
        int dim = 0, status = 0;
        DTDDIM(type, dim, status);
        missing |= dim == 2 ? writer::kNoThickness : writer::kNoSection;
    }
    if ((check == Check::Section || check == Check::Material) && material_no == 0) missing |= writer::kNoMaterial;
    return missing;
}

// At most this many runs of GELREF1 records are kept from the walk of
// GELMNT1; a model that needs more has its elements read again by GELREF1.
constexpr std::size_t kMostReferenceRuns = 1 << 16;

// Gathers the GELREF1 records of the walk of GELMNT1 into runs.
class ReferenceRuns {
public:
    // Element E at position K, just read by READER, is written.
    void add(int k, ElementTableReader& reader, const ElementRow& e, int IWMODE) {
        if (!keeping_) return;
        bool again = is_beam(e.type) || e.composite != NONE();
        int n = 0;
        int missing = 0;
        if (!again) {
            // An element whose words and attribute records name the same
            // records as those of the last one made here has its record: the
            // values are numbers of those records, the check asks by type.
            const AttributeChain& chain = reader.attribute_chain();
            if (last_.same(e, chain)) {
                writer::ReferenceRun& run = runs_.back();
                if (run.last == k - 1) {
                    run.last = k;
                } else {
                    push(k, run.read_again, run.missing, std::vector<float>(run.values));
                }
                return;
            }
            int section_word = 0, material_no = 0;
            n = reference_values(reader, e, numbers_, values_, section_word, material_no);
            values_[11] = value_of(numbers_.transformations.of(e.transformation));
            // What the check finds missing GELREF1 reports by element.
            const Check check = numbers_.check_of_type(checked_type(e.type, IWMODE));
            if (check == Check::NotImplemented || check == Check::Composite) {
                again = true;
            } else {
                missing = missing_of(check, e.type, section_word, material_no);
            }
        }
        const std::span<const float> values =
            again ? std::span<const float>() : std::span<const float>(values_).subspan(1, static_cast<std::size_t>(n - 1));
        if (!runs_.empty()) {
            writer::ReferenceRun& last = runs_.back();
            // The same bits, as the file would hold them.
            if (last.last == k - 1 && last.read_again == again && last.missing == missing &&
                last.values.size() == values.size() &&
                (values.empty() || std::memcmp(last.values.data(), values.data(), values.size_bytes()) == 0)) {
                last.last = k;
                return;
            }
        }
        last_.forget();
        if (push(k, again, missing, std::vector<float>(values.begin(), values.end())) && !again)
            last_.keep(e, reader.attribute_chain());
    }
    // Hands the runs to DIGEST when every element was seen.
    void keep_in(writer::ElementDigest& digest) {
        digest.references_known = keeping_;
        digest.references = std::move(runs_);
    }

private:
    // The words of an element that its GELREF1 values come from, and its
    // attribute records.
    class Inputs {
    public:
        bool same(const ElementRow& e, const AttributeChain& chain) const {
            return kept_ && e.type == type_ && e.material == material_ && e.transformation == transformation_ &&
                   e.nnod == nnod_ && equal(chain.items, items_) && equal(chain.nodes, nodes_);
        }
        void keep(const ElementRow& e, const AttributeChain& chain) {
            kept_ = true;
            type_ = e.type;
            material_ = e.material;
            transformation_ = e.transformation;
            nnod_ = e.nnod;
            items_.assign(chain.items.begin(), chain.items.end());
            nodes_.assign(chain.nodes.begin(), chain.nodes.end());
        }
        void forget() { kept_ = false; }

    private:
        // A few words each: compared in place rather than through a library call.
        static bool equal(std::span<const int> a, const std::vector<int>& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
        bool kept_ = false;
        int type_ = 0, material_ = 0, transformation_ = 0, nnod_ = 0;
        std::vector<int> items_, nodes_;
    };

    // A new run of the element at K; false when there are too many runs to
    // keep and GELREF1 is left to read every element again.
    bool push(int k, bool again, int missing, std::vector<float> values) {
        if (runs_.size() == kMostReferenceRuns) {
            keeping_ = false;
            runs_.clear();
            runs_.shrink_to_fit();
            return false;
        }
        runs_.push_back({k, k, again, missing, std::move(values)});
        return true;
    }

    bool keeping_ = true;
    Inputs last_;
    ReferenceNumbers numbers_;
    std::array<float, 12 + 4 * kMostNodes> values_{};
    std::vector<writer::ReferenceRun> runs_;
};

}  // namespace

// --- GELMNT1 ----------------------------------------------------------------------------------------

void WGELM1(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, float /*TOL*/, int IUNIT, int IFORM, int& NREC,
            int& NELEM, int& ISTAT) {
    NELEM = 0;
    const writer::NodeNumbers& numbers = writer::node_numbers_of_write();
    const int n = numbers.count();
    // Which nodes lie on a written element, by internal number. Kept here
    // rather than in the node records, so that writing changes no record.
    std::vector<unsigned char> connected(static_cast<std::size_t>(n) + 1, 0);
    writer::ElementDigest& elements = writer::elements_of_write();
    const int m = elements.count();
    writer::Progress progress("GELMNT1", m);
    writer::Shortfall no_2d(-34, -35, 2);
    bool all_basic = true;
    std::vector<int> beams;
    ReferenceRuns references;
    writer::SectionsInUse sections;
    ElementTableReader reader;
    writer::Records records(IUNIT, IFORM, "GELMNT1", NREC, ISTAT);
    // Writes what is gathered; false when that failed (NELEM then counts the
    // records written).
    const auto flushed = [&] {
        if (records.flush()) return true;
        NELEM -= records.lost();
        return false;
    };
    for (int k = 1; k <= m; ++k) {
        if (writer::interrupted(ISTAT)) {
            flushed();
            return;
        }
        progress.step();
        const ElementRow& e = reader.read(elements.pointers[static_cast<std::size_t>(k - 1)]);
        sections.note(reader.attribute_chain());
        if (e.kind != kBasic) {
            all_basic = false;
            continue;
        }
        if (is_beam(e.type)) beams.push_back(k);
        const int type = written_type(e.type, IWMODE);
        if (type == 0) {
            no_2d.add(e.number);
            continue;
        }
        const int nnod = std::clamp(static_cast<int>(e.nodes.size()), 0, kMostNodes);
        if (!writer::check_exact("EXTELEM", e.number, records)) {
            NELEM -= records.lost();
            return;
        }
        VALUES[0] = value_of(e.number);
        VALUES[1] = value_of(k);
        VALUES[2] = value_of(type);
        VALUES[3] = value_of(e.type_word);
        for (int i = 0; i < nnod; ++i) {
            const int number = numbers.of(e.nodes[static_cast<std::size_t>(i)]);
            connected[static_cast<std::size_t>(number)] = 1;
            VALUES[static_cast<std::size_t>(4 + i)] = value_of(number);
        }
        // One record: the header line and lines of four nodes each.
        if (!records.put(VALUES, 4 + nnod)) {
            NELEM -= records.lost();
            return;
        }
        ++NELEM;
        references.add(k, reader, e, IWMODE);
    }
    // Every element was seen: GUNIVEC need look at the beams only, GELREF1
    // reads again only the elements its runs leave to it.
    if (!flushed()) return;
    elements.beams = std::move(beams);
    elements.beams_known = true;
    elements.sections = std::move(sections);
    elements.sections_known = true;
    references.keep_in(elements);
    no_2d.report();

    if (!all_basic) return;
    writer::Shortfall loose(-14, -15, 2);
    for (int number = 1; number <= n; ++number) {
        if (connected[static_cast<std::size_t>(number)] != 0) continue;
        int node = NONE();
        GSQNOD(number, node);
        std::array<int, 3> ident{};
        GNODEX(node, ident);
        loose.add(ident[2]);
    }
    loose.report();
}

// --- GECCEN and GECC ----------------------------------------------------------------------------------

void ELMAXS(int IEL, float TOL, std::span<float> AXES, int& IDEF, int& ISTAT) {
    IDEF = 0;
    ISTAT = 0;
    if (item(IEL, kNodeCount) != 2) {
        ISTAT = -3;
        return;
    }
    std::array<int, 2> nodes{};
    int nnod = 0;
    GELBIP(IEL, 2, nodes, nnod);
    Vec p1{}, p2{};
    GNODXZ(nodes[0], p1);
    GNODXZ(nodes[1], p2);
    const Vec d{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    if (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f) {
        ISTAT = -2;
        return;
    }
    Vec x{}, z{}, y{};
    VUNITN(d, 3, x);
    GELZVC(IEL, 1, z);
    const float length = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    if (std::fabs(1.0f - length) > TOL) {
        int status = 0;
        DEFZAX(x, TOL, z, status);
        IDEF = 1;
        if (status != 0) {
            ISTAT = -1;
            return;
        }
    }
    VCROSS(z, x, y);
    std::copy(x.begin(), x.end(), AXES.begin());
    std::copy(y.begin(), y.end(), AXES.begin() + 3);
    std::copy(z.begin(), z.end(), AXES.begin() + 6);
}

void WGECCE(std::span<float> VALUES, int /*MAXVAL*/, int /*IWMODE*/, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT) {
    int count = 0;
    NUMECC(count);
    for (int k = 1; k <= count; ++k) {
        int record = NONE();
        GSQECC(k, record);
        int number = 0, kind = 0, element = NONE(), transformation = NONE();
        std::array<float, 6> e{};
        GECCDT(record, number, kind, element, transformation, e);
        Vec v{};
        switch (kind) {
        case 1: v = {e[0], e[1], e[2]}; break;
        case 2: {
            if (element == NONE()) {
                WRIMSG(-28);
                MSGINT(number);
                MSGUSE(2);
                continue;
            }
            std::array<float, 9> axes{};
            int defaulted = 0, status = 0;
            ELMAXS(element, TOL, axes, defaulted, status);
            if (status != 0) SYSERR("WGECCE");
            for (std::size_t j = 0; j < 3; ++j)
                v[j] = e[0] * axes[3 * j] + e[1] * axes[3 * j + 1] + e[2] * axes[3 * j + 2];
            break;
        }
        case 3: {
            if (transformation == NONE()) {
                WRIMSG(-29);
                MSGINT(number);
                MSGUSE(2);
                continue;
            }
            int tnumber = 0;
            std::array<float, 12> r{};
            GTRNMX(transformation, tnumber, r);
            for (std::size_t j = 0; j < 3; ++j) v[j] = e[0] * r[3 * j] + e[1] * r[3 * j + 1] + e[2] * r[3 * j + 2];
            break;
        }
        case 4: {
            VALUES[0] = value_of(number);
            int n = 0;
            if (e[0] != 0.0f || e[1] != 0.0f) {
                VALUES[1] = 2.0f;
                VALUES[2] = e[0];
                VALUES[3] = e[1];
                VALUES[4] = e[3];
                n = 5;
            } else {
                VALUES[1] = 1.0f;
                VALUES[2] = e[3];
                n = 3;
            }
            if (!put_record(IUNIT, IFORM, "GECC", VALUES, n, NREC, ISTAT)) return;
            continue;
        }
        default: SYSERR("WGECCE");
        }
        VALUES[0] = value_of(number);
        VALUES[1] = v[0];
        VALUES[2] = v[1];
        VALUES[3] = v[2];
        if (!put_record(IUNIT, IFORM, "GECCEN", VALUES, 4, NREC, ISTAT)) return;
    }
}

// --- BELFIX ----------------------------------------------------------------------------------------------

void WBELFI(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, float /*TOL*/, int IUNIT, int IFORM, int& NREC,
            int& ISTAT) {
    int count = 0;
    NUMHNG(count);
    for (int k = 1; k <= count; ++k) {
        int record = NONE();
        GSQHNG(k, record);
        int number = 0, option = 0, kind = 0, transformation = NONE();
        std::array<float, 6> fixations{};
        GHNGDT(record, number, option, kind, transformation, fixations);
        int third = 0;
        switch (kind) {
        case 1: third = -1; break;
        case 2: third = 0; break;
        case 3: third = transformation == NONE() ? 0 : transformation_number(transformation); break;
        default: SYSERR("WBELFI");
        }
        VALUES[0] = value_of(number);
        VALUES[1] = value_of(option);
        VALUES[2] = value_of(third);
        VALUES[3] = 0.0f;
        for (std::size_t d = 0; d < 6; ++d) {
            const bool absent = IWMODE == writer::kAxisymmetric && d % 2 == 1;
            VALUES[4 + d] = absent ? 0.0f : fixations[d];
        }
        if (!put_record(IUNIT, IFORM, "BELFIX", VALUES, 10, NREC, ISTAT)) return;
    }
}

// --- GUNIVEC ----------------------------------------------------------------------------------------------

void WGUNIV(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT) {
    const writer::ElementDigest& elements = writer::elements_of_write();
    const int m = elements.count();
    int defaulted_count = 0;
    ElementTableReader reader;
    // The records of the element at position K; false when a write failed.
    const auto visit = [&](int k) {
        const int element = elements.pointers[static_cast<std::size_t>(k - 1)];
        const ElementRow& e = reader.read(element);
        if (e.kind != kBasic || !is_beam(e.type) || written_type(e.type, IWMODE) == 0) return true;
        std::array<float, 27> axes{};
        int systems = 0;
        bool defaulted = false;
        const bool sound = beam_systems(element, TOL, axes, systems, defaulted);
        if (defaulted) ++defaulted_count;
        if (!sound) {
            WRIMSG(-23);
            MSGINT(e.number);
            MSGUSE(2);
            return true;
        }
        if (systems != 1 && systems != 3) SYSERR("WGUNIV");
        for (int j = 1; j <= systems; ++j) {
            const std::size_t z = static_cast<std::size_t>(9 * (j - 1) + 6);
            VALUES[0] = value_of(k + (j - 1) * m);
            VALUES[1] = axes[z];
            VALUES[2] = axes[z + 1];
            VALUES[3] = axes[z + 2];
            if (!put_record(IUNIT, IFORM, "GUNIVEC", VALUES, 4, NREC, ISTAT)) return false;
        }
        return true;
    };
    if (elements.beams_known) {
        for (const int k : elements.beams) {
            if (!visit(k)) return;
        }
    } else {
        for (int k = 1; k <= m; ++k) {
            if (!visit(k)) return;
        }
    }
    if (defaulted_count > 0) {
        WRIMSG(-32);
        MSGINT(defaulted_count);
        MSGUSE(1);
    }
}

// --- GELREF1 -----------------------------------------------------------------------------------------------

bool element_type_written(int TYPE, int IWMODE) {
    return check_of(checked_type(TYPE, IWMODE)) != Check::NotImplemented;
}

void WGELR1(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, float TOL, int IUNIT, int IFORM, int& NREC,
            int& ISTAT) {
    const writer::ElementDigest& elements = writer::elements_of_write();
    const int m = elements.count();
    writer::Progress progress("GELREF1", m);
    writer::Shortfall no_section(-18, -19, 2);
    writer::Shortfall no_thickness(-38, -39, 2);
    writer::Shortfall no_material(-16, -17, 2);
    writer::Shortfall no_composite_material(-16, -17, 2);
    ReferenceNumbers numbers;
    ElementTableReader reader;
    writer::Records records(IUNIT, IFORM, "GELREF1", NREC, ISTAT);
    // An element NUMBER that misses MISSING (kNoMaterial ...).
    const auto note_missing = [&](int missing, int number) {
        if ((missing & writer::kNoSection) != 0) no_section.add(number);
        if ((missing & writer::kNoThickness) != 0) no_thickness.add(number);
        if ((missing & writer::kNoMaterial) != 0) no_material.add(number);
    };
    // Whether the number of an element that misses MISSING is reported.
    const auto number_wanted = [&](int missing) {
        return ((missing & writer::kNoSection) != 0 && no_section.keeps_number()) ||
               ((missing & writer::kNoThickness) != 0 && no_thickness.keeps_number()) ||
               ((missing & writer::kNoMaterial) != 0 && no_material.keeps_number());
    };

    // The record of the element at position K, read again; false when the
    // write failed.
    const auto read_again = [&](int k) {
        const int element = elements.pointers[static_cast<std::size_t>(k - 1)];
        const ElementRow& e = reader.read(element);
        if (e.kind != kBasic) return true;
        const int type = written_type(e.type, IWMODE);
        if (type == 0) return true;
        int section_word = 0, material_no = 0;
        VALUES[0] = value_of(k);
        int n = reference_values(reader, e, numbers, VALUES, section_word, material_no);
        int axes_word = 0;
        if (is_beam(e.type)) {
            std::array<float, 27> axes{};
            int systems = 0;
            bool defaulted = false;
            if (beam_systems(element, TOL, axes, systems, defaulted)) {
                if (systems == 3) {
                    axes_word = -1;
                    for (int j = 1; j <= 3; ++j) VALUES[static_cast<std::size_t>(n++)] = value_of(k + (j - 1) * m);
                } else {
                    axes_word = k;
                }
            }
        } else {
            axes_word = numbers.transformations.of(e.transformation);
        }
        VALUES[11] = value_of(axes_word);
        if (!records.put(VALUES, n)) return false;

        switch (const Check check = numbers.check_of_type(checked_type(e.type, IWMODE))) {
        case Check::NotImplemented:
            if (!records.flush()) return false;
            WRIMSG(-21);
            MSGINT(type);
            MSGUSE(4);
            SYSERR("WGELR1");
        case Check::Composite:
            if (e.composite == NONE()) no_composite_material.add(e.number);
            break;
        case Check::Material:
        case Check::None:
        case Check::Section:
            note_missing(missing_of(check, e.type, section_word, material_no), e.number);
            break;
        }
        return true;
    };

    // The runs of the walk of GELMNT1 when it made them, else every element
    // read again.
    static const std::vector<writer::ReferenceRun> kEveryElement;
    const std::vector<writer::ReferenceRun>& runs = elements.references_known ? elements.references : kEveryElement;
    std::size_t r = 0;
    // The run whose values VALUES holds after the position: a write leaves
    // the values it was given as they are, so only the position changes
    // from one element of a run to the next.
    const writer::ReferenceRun* held = nullptr;
    for (int k = 1; k <= m; ++k) {
        if (writer::interrupted(ISTAT)) return;
        progress.step();
        if (!elements.references_known) {
            if (!read_again(k)) return;
            continue;
        }
        while (r < runs.size() && runs[r].last < k) ++r;
        if (r == runs.size() || runs[r].first > k) continue;  // not written
        const writer::ReferenceRun& run = runs[r];
        if (run.read_again) {
            held = nullptr;
            if (!read_again(k)) return;
            continue;
        }
        if (held != &run) {
            held = &run;
            std::copy(run.values.begin(), run.values.end(), VALUES.begin() + 1);
        }
        VALUES[0] = value_of(k);
        if (!records.put(VALUES, static_cast<int>(run.values.size()) + 1)) return;
        if (run.missing != 0) {
            // Only the first few numbers are reported: the element is read for one of them.
            const int number =
                number_wanted(run.missing) ? reader.read(elements.pointers[static_cast<std::size_t>(k - 1)]).number : 0;
            note_missing(run.missing, number);
        }
    }
    if (!records.flush()) return;
    no_section.report();
    no_thickness.report();
    no_material.report();
    no_composite_material.report();
}

}  // namespace vantel
