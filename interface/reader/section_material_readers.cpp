// The cross-section and material records of an interface file read back:
// the profile records with their general beam properties (GBEAMG) and plate
// thicknesses (GELTH) into one section each, every material record by its
// name, the layered MORSSEL with its layers chained behind it, and the names
// and descriptions of sections and materials (TDSECT, TDMATER).
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "interface/reader/interface_reader.h"
#include "interface/reader/property_load_set_handlers.h"
#include "interface/reader/reader_internal.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/names.h"
#include "modeldb/name_descriptions.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using reader::Record;
using reader::value;

constexpr int kSectionType = 30;
constexpr int kMaterialType = 40;
constexpr int kNameItem = 115;
constexpr int kTransformationItem = 3;
constexpr int kNextMaterialItem = 116;

// --- Sections ----------------------------------------------------------------------------------

constexpr int kBeamGeneral = 1;
constexpr int kThickness = 8;
constexpr int kWorkReals = 60;
constexpr int kProfileStart = 25;  // real where a profile's dimensions begin
constexpr int kBeamReals = 14;     // reals 1-14: the general beam properties

// A section kind's record: how many values it carries and, for a profile,
// which value goes to each real from 25 on.
struct SectionLayout {
    int count = 0;
    std::array<int, 10> from{};  // value of real 25, 26, ...
};

const SectionLayout& layout_of(int kind) {
    static const std::array<SectionLayout, 12> kLayouts{{
        {},
        {16, {}},
        {6, {2, 3, 4, 5, 6}},
        {9, {2, 3, 4, 5, 6, 7, 8, 9}},
        {11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {9, {2, 3, 4, 5, 6, 7, 8, 9}},
        {8, {2, 3, 4, 5, 6, 7, 8}},
        {6, {2, 4, 3, 5, 6}},  // GBARM: its second and third dimensions change places
        {2, {}},
        {8, {2, 3, 4, 5, 6, 7, 8}},
        {8, {2, 3, 4, 5, 6, 7, 8}},
        {8, {2, 3, 6, 5, 4, 7, 8}},  // GDOBO
    }};
    return kLayouts[static_cast<std::size_t>(std::clamp(kind, 0, 11))];
}

bool is_profile(int kind) { return kind != kBeamGeneral && kind != kThickness; }

// The number of reals a section of KIND holds.
int reals_of(int kind) {
    if (kind == kBeamGeneral) return kBeamReals;
    if (kind == kThickness) return 1;
    return kProfileStart - 2 + layout_of(kind).count;
}

// The record's values placed into the working array W (W[0] is real 1).
void place_section(const Record& REC, int kind, std::array<float, kWorkReals>& W) {
    const SectionLayout& layout = layout_of(kind);
    if (kind == kBeamGeneral) {
        for (int k = 0; k < kBeamReals; ++k) W[static_cast<std::size_t>(k)] = value(REC, 3 + k);
    } else if (kind == kThickness) {
        W[0] = value(REC, 2);
    } else {
        for (int k = 0; k + 1 < layout.count; ++k)
            W[static_cast<std::size_t>(kProfileStart - 1 + k)] = value(REC, layout.from[static_cast<std::size_t>(k)]);
    }
}

// --- Materials ---------------------------------------------------------------------------------

constexpr int kMostData = 200;  // data words a material record may carry
constexpr int kLayerKind = 28;
constexpr int kLayerValues = 21;

enum class Shape { Plain, Matrix, MorsselChain, MorssolTransformation };

struct MaterialRecord {
    int kind = 0;
    int n = 0;
    Shape shape = Shape::Plain;
};

// The kind and the number of data values of material record NAME; false
// after message 18 when a value that decides them is out of its range.
bool material_of(const Record& REC, std::string_view NAME, MaterialRecord& m) {
    const std::string name = padded(NAME.substr(0, std::min<std::size_t>(NAME.size(), 7)), 7);
    const auto fixed = [&](int kind, int n, Shape shape = Shape::Plain) {
        m = {kind, n, shape};
        return true;
    };
    if (name == "MISOSEL") return fixed(1, 5);
    if (name == "MISOHL ") return fixed(7, 5);
    if (name == "MISOHNL") return fixed(8, 6);
    if (name == "MISOEML") return fixed(9, 1);
    if (name == "MISOAL ") return fixed(10, 7);
    if (name == "MORSMEL") return fixed(24, 16);
    if (name == "MAXSPR ") return fixed(13, 1);
    if (name == "MAXDMP ") return fixed(14, 1);
    if (name == "MGSPRNG") return fixed(15, 23, Shape::Matrix);
    if (name == "MGMASS ") return fixed(34, 23, Shape::Matrix);
    if (name == "MGDAMP ") return fixed(16, 23, Shape::Matrix);
    if (name == "MGLDAMP") return fixed(36, 81);
    if (name == "MGLMASS") return fixed(35, 81);
    if (name == "MISTEL ") return fixed(17, 9);
    if (name == "MORSSEL") return fixed(26, 5, Shape::MorsselChain);
    if (name == "MORSSOL") return fixed(27, 28, Shape::MorssolTransformation);
    if (name == "MCNT   ") return fixed(33, 4);
    int type = 0, count = 0;
    if (name == "MISOPL ") {
        if (!reader::integer_in(REC, 2, "TYPE", 1, 6, type)) return false;
        if (type == 5) return fixed(30, 16);
        if (type == 6) return fixed(29, 14);
        if (!reader::integer_in(REC, 9, "NPOINTS", 0, (kMostData - 8) / 2, count)) return false;
        return fixed(type + 1, 2 * count + 8);
    }
    if (name == "MSHGLSP") {
        if (!reader::integer_in(REC, 2, "TYPE", 1, 2, type)) return false;
        return fixed(30 + type, 81);
    }
    if (name == "MTENONL") {
        if (!reader::integer_in(REC, 2, "TYPE", 1, 5, type)) return false;
        if (!reader::integer_in(REC, 13, "NPOINTS", 0, (kMostData - 13) / 2, count)) return false;
        return fixed(17 + type, 13 + 2 * count);
    }
    if (name == "MTEMP  ") {
        if (!reader::integer_in(REC, 2, "NPOINTS", 0, (kMostData - 1) / 2, count)) return false;
        return fixed(23, 2 * count + 1);
    }
    SYSERR("RMAT");
}

// The layers of MORSSEL: L materials of 21 values each, the first from value
// 7, read on through the continuation of the record; each chained behind the
// material before it.
void read_layers(Record& REC, int material, int layers, int& IFLAG, int& IERR) {
    int base = 0;  // values of the record before the piece in REC
    int at = 7;    // the next value of the record
    int previous = material;
    std::array<float, kLayerValues> data{};
    for (int layer = 0; layer < layers; ++layer) {
        for (int k = 0; k < kLayerValues; ++k, ++at) {
            while (at - base > REC.count) {
                const int delivered = REC.count;
                if (!reader::read_continuation(REC)) {
                    reader::continuation_failed(REC, IFLAG, IERR);
                    return;
                }
                base += delivered;
            }
            float v = 0.0f;
            if (!reader::real_value(REC, at - base, "LAYER", v)) {
                IFLAG = 0;
                return;
            }
            data[static_cast<std::size_t>(k)] = v;
        }
        int next = NONE();
        NEWMAT(0, kLayerKind, data, kLayerValues, next, IERR);
        if (IERR != 0) return;
        PMATIP(previous, kNextMaterialItem, next);
        previous = next;
    }
}

// --- Names -------------------------------------------------------------------------------------

constexpr int kLineChars = 72;
constexpr int kMostDescriptions = reader::kMaxTextLines - 1;

// Lines and characters of the name and description lines of a TD record.
struct NameLines {
    int c1 = 0;  // characters of the name (text line 1)
    int l2 = 0;  // description lines (text lines 2 to l2 + 1)
    int c2 = 0;  // characters of each description line
};

// Message 18 for value K of REC under FIELD (an empty range admits nothing).
bool illegal(const Record& REC, int K, std::string_view FIELD) {
    int unused = 0;
    reader::integer_in(REC, K, FIELD, 1, 0, unused);
    return false;
}

// Value 3 = 100 L1 + C1 and value 4 = 100 L2 + C2: a name of 1 to 72
// characters and at most as many description lines as the record keeps.
bool name_lines_of(const Record& REC, NameLines& lines) {
    int v3 = 0, v4 = 0;
    if (!reader::integer_value(REC, 3, "NAMELEN", v3) || !reader::integer_value(REC, 4, "DESCLEN", v4)) return false;
    lines = {v3 % 100, v4 / 100, v4 % 100};
    if (v3 < 0 || lines.c1 < 1 || lines.c1 > kLineChars) return illegal(REC, 3, "NAMELEN");
    if (v4 < 0 || lines.l2 > kMostDescriptions || (lines.l2 > 0 && (lines.c2 < 1 || lines.c2 > kLineChars)))
        return illegal(REC, 4, "DESCLEN");
    return true;
}

std::string text_line(const Record& REC, int line, int chars) {
    return padded(REC.text[static_cast<std::size_t>(line - 1)], static_cast<std::size_t>(chars));
}

// Names the object OBJECT of record type TYPE with the name line of REC and
// the property's name item; false (record rejected) when the name already
// names another object.
void name_property(Record& REC, int TYPE, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    int number = 0;
    NameLines lines;
    if (!reader::integer_value(REC, 2, TYPE == kSectionType ? "GEONO" : "MATNO", number) ||
        !name_lines_of(REC, lines)) {
        IFLAG = 0;
        return;
    }
    int object = NONE();
    if (TYPE == kSectionType) {
        GKYSCT(number, object);
    } else {
        GKYMAT(number, object);
    }
    if (object == NONE()) {
        REAMSG(-33);
        MSGTXT(TYPE == kSectionType ? "CROSS SECTION" : "MATERIAL");
        MSGINT(number);
        MSGUSE(1);
        IFLAG = 0;
        return;
    }
    const std::string text = text_line(REC, 1, lines.c1);
    int name = NONE(), flag = 0;
    GPENAM(text, lines.c1, name, flag);
    if (name != NONE()) {
        int type = 0, owner = NONE();
        GNAMP(name, type, owner);
        if (owner != NONE() && !(type == TYPE && owner == object)) {
            IFLAG = 0;  // the text names another object already
            return;
        }
    }
    NEWNAM(text, lines.c1, name, flag, IERR);
    if (IERR != 0 || name == NONE()) return;
    PNAMP(name, TYPE, object);
    if (TYPE == kSectionType) {
        PSCTIP(object, kNameItem, name);
    } else {
        PMATIP(object, kNameItem, name);
    }
    reader::chain_descriptions(REC, name, lines.l2, lines.c2, IERR);
}

}  // namespace

namespace reader {

void chain_descriptions(const Record& REC, int NAME, int L2, int C2, int& IERR) {
    std::vector<std::string> lines;
    for (int line = 2; line <= L2 + 1; ++line) lines.push_back(text_line(REC, line, C2));
    describe_name(NAME, lines, IERR);
}

bool td_lines(const Record& REC, int& C1, int& L2, int& C2) {
    NameLines lines;
    if (!name_lines_of(REC, lines)) return false;
    C1 = lines.c1;
    L2 = lines.l2;
    C2 = lines.c2;
    return true;
}

}  // namespace reader

// --- Sections ----------------------------------------------------------------------------------

void RGSECT(Record& REC, int KIND, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    if (KIND < 1 || KIND > 11) SYSERR("RGSECT");
    const int count = layout_of(KIND).count;
    int geono = 0;
    if (!reader::integer_value(REC, 1, "GEONO", geono) || !reader::record_length(REC, count) ||
        !reader::real_values(REC, 2, count, "SECTION")) {
        IFLAG = 0;
        return;
    }
    std::array<float, kWorkReals> W{};
    int section = NONE();
    GKYSCT(geono, section);
    int kind = KIND, integer = 0, nr = kWorkReals;
    if (section != NONE()) {
        int number = 0;
        GSCTP(section, number, kind, integer, W, nr);
    }
    place_section(REC, KIND, W);
    if (section == NONE()) {
        NEWSCT(geono, KIND, 0, W, reals_of(KIND), section, IERR);
        return;
    }
    if (kind == kBeamGeneral && is_profile(KIND)) {
        DELSCT(section);
        NEWSCT(geono, KIND, integer, W, reals_of(KIND), section, IERR);
        return;
    }
    if (is_profile(kind) && KIND == kBeamGeneral) {
        PSCTP(section, geono, kind, integer, W, nr, IERR);
        return;
    }
    REAMSG(-37);
    MSGINT(geono);
    MSGUSE(2);
    IFLAG = 0;
}

// --- Materials ---------------------------------------------------------------------------------

void RMAT(Record& REC, std::string_view NAME, int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
    MaterialRecord m;
    int matno = 0;
    if (!reader::integer_value(REC, 1, "MATNO", matno) || !material_of(REC, NAME, m)) {
        IFLAG = 0;
        return;
    }
    // The matrices of one- and two-node springs, dampers and masses are
    // written as long as their degrees of freedom need; the rest is zero.
    const bool short_allowed = m.shape == Shape::Matrix || m.n == 81;
    const int last = m.shape == Shape::MorssolTransformation ? 30 : m.n + 1;
    if (!reader::values_delivered(REC, short_allowed ? 1 : last) ||
        !reader::real_values(REC, 2, std::min(last, REC.count), "DATA")) {
        IFLAG = 0;
        return;
    }
    if (m.kind == 21) {
        // Combined isotropic and kinematic hardening: its share lies in 0..1.
        const float share = value(REC, 10);
        if (share < 0.0f || share > 1.0f) {
            WRIMSG(-22);
            MSGUSE(-1);
            IFLAG = 0;
            return;
        }
    }
    int material = NONE();
    GKYMAT(matno, material);
    if (material != NONE()) {
        REAMSG(-50);
        MSGINT(matno);
        MSGUSE(1);
        IFLAG = 0;
        return;
    }
    int transformation = NONE(), layers = 0;
    if (m.shape == Shape::MorssolTransformation) {
        int transno = 0;
        if (!reader::integer_value(REC, 30, "TRANSNO", transno)) {
            IFLAG = 0;
            return;
        }
        if (transno != 0) {
            GKYTRN(transno, transformation);
            if (transformation == NONE()) {
                REAMSG(-33);
                MSGTXT("TRANSFORMATION");
                MSGINT(transno);
                MSGUSE(1);
                IFLAG = 0;
                return;
            }
        }
    }
    if (m.shape == Shape::MorsselChain && !reader::integer_in(REC, 6, "NLAYERS", 0, 16777216, layers)) {
        IFLAG = 0;
        return;
    }
    std::array<float, kMostData> data{};
    for (int k = 1; k <= m.n; ++k) data[static_cast<std::size_t>(k - 1)] = value(REC, k + 1);
    if (m.shape == Shape::Matrix) {
        // Value 1 (the number) takes the place of data word 1: a stiffness, not a flexibility.
        data[0] = 0.0f;
        for (int k = 2; k <= m.n; ++k) data[static_cast<std::size_t>(k - 1)] = value(REC, k);
    }
    NEWMAT(matno, m.kind, data, m.n, material, IERR);
    if (IERR != 0) return;
    if (transformation != NONE()) PMATIP(material, kTransformationItem, transformation);
    if (m.shape == Shape::MorsselChain) read_layers(REC, material, layers, IFLAG, IERR);
}

// --- Names -------------------------------------------------------------------------------------

void RTDSCT(Record& REC, int& IFLAG, int& IERR) { name_property(REC, kSectionType, IFLAG, IERR); }

void RTDMAT(Record& REC, int& IFLAG, int& IERR) { name_property(REC, kMaterialType, IFLAG, IERR); }

}  // namespace vantel
