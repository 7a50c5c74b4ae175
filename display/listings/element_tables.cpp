// The element tables: basic elements, local coordinate systems,
// eccentricities and hinges of the current superelement's mesh.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "display/listing_frame.h"
#include "display/listings/kept_texts.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/beam_element_axes.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kOrdinaryElement = 2;
constexpr int kElementType = 20, kNumberKey = 2;
constexpr int kTransformationItem = 3, kSectionItem = 8, kEccentricityItem = 9,
              kHingeItem = 10;
// Section type whose thickness is printed in the basic element table; sections of other types show
// their number there.
constexpr int kThicknessSection = 8;
constexpr int kTitleWidth = 25;

// Visits the elements in the order of their numbers, a run of them at a
// time from the number key: EACH(element, row, reader) for every ordinary
// element (only those of a mesh carry a type and nodes) whose tag digit
// TAGNO is TAGVAL (every one for TAGNO 0), ROW its words as READER read
// them; EACH returns false to stop.
template <typename Each>
void walk_elements(int TAGNO, int TAGVAL, Each&& each) {
    ElementTableReader reader;
    std::array<int, 256> run{};
    // The variable first is the position in the number key, from 1. Moving on by the n elements
    // received, not by the size of the buffer, means that a short run skips nothing. With 600
    // elements and full runs, the starts are 1, 257 and 513, and the call at 601 finds none and
    // ends the walk.
    for (int first = 1;;) {
        const int n = GPTRUN(kElementType, kNumberKey, first, run);
        if (n <= 0) return;
        for (int k = 0; k < n; ++k) {
            const int element = run[static_cast<std::size_t>(k)];
            // The read must come before the tag test and before EACH, since the reader's tag and
            // attributes calls take no element and so refer to the one just read. EACH should use
            // the row only during its call, because the next read may replace it.
            const ElementRow& row = reader.read(element);
            if (row.kind != kOrdinaryElement) continue;
            if (TAGNO != 0 && reader.tag(TAGNO) != TAGVAL) continue;
            // Leaves the whole walk, not just the current run, so a table stops at the first line
            // that was refused.
            if (!each(element, row, reader)) return;
        }
        first += n;
    }
}

// RECORDS = the records of attribute ITEM (eccentricity or hinge) at the
// element's NNOD nodes; false when no node carries one.
bool node_attributes(int element, int nnod, int item, std::vector<int>& records) {
    // Callers reuse one vector for all elements, so every slot is reset to NONE first. The lower
    // limit of 0 keeps a negative node count from turning into a huge size.
    records.assign(static_cast<std::size_t>(std::max(nnod, 0)), NONE());
    bool any = false;
    for (int k = 1; k <= nnod; ++k) {
        // Nodes count from 1 and slots from 0, so node 3 is held in records[2]. The loop does not
        // stop at the first hit, because callers need the records of all nodes.
        GELIP(element, k, item, records[static_cast<std::size_t>(k - 1)]);
        any = any || records[static_cast<std::size_t>(k - 1)] != NONE();
    }
    return any;
}

void require_variant(int IVAR, std::string_view routine) {
    // Only variant 1 exists for these tables; any other value is reported together with the name
    // of the calling routine.
    if (IVAR == 1) return;
    MSGPUT("ILLEGAL TABLE VARIANT");
    MSGINT(IVAR);
    SYSERR(routine);
}

}  // namespace

// --- Basic elements ------------------------------------------------------------------------

void PRIELB(int IVAR, int ISCR, std::string_view FORM1, int NDEC1, std::string_view /*FORM2*/, int /*NDEC2*/,
            int TAGNO, int TAGVAL) {
    require_variant(IVAR, "PRIELB");
    ModelTable table(ISCR, "BASIC ELEMENTS", 14, kTitleWidth);
    TableHeadings heads = table_headings(
        "", heading_pieces("ELEMENT  ELEMENT  MATERIAL   THICKNESS", ""),
        heading_pieces("  NO.     TYPE       NO.     /SECT. NO.", "              NODE NUMBER."),
        heading_pieces("-------  -------  --------  -----------", "------- ------- ------- ------- -------"));
    if (!table.headings(heads)) return;
    std::string line(kListingWidth, ' ');
    // The type name, material number and section field of the element
    // before, kept while the next element has the same type, material and
    // section (a mesh has few of each).
    int named_type = 0, name_status = -1;
    std::string name(4, ' ');
    int material = NONE(), material_number = 0;
    int section = NONE();
    std::string section_field;
    std::array<int, 1> first_section{};
    listing::RisingNumbers element_numbers;
    listing::NodeNumbers node_numbers;
    walk_elements(TAGNO, TAGVAL, [&](int element, const ElementRow& e, ElementTableReader& reader) {
        element_numbers.put(line, 1, 6, e.number);
        if (e.type != named_type || name_status < 0) {
            named_type = e.type;
            DTDNAM(e.type, name, name_status);
        }
        // Status 0 means that a name was found. Without one the type number is shown in its place,
        // and type 0 leaves the field blank.
        if (name_status == 0) put_field(line, 10, 13, name);
        else if (e.type != 0) ITXFLD(line, 10, 13, e.type);
        // This field shares column 13 with the type name, so it has to be written after it.
        if (e.type == 15 && e.type_word == 1) put_field(line, 13, 15, "/N");
        if (e.material != NONE()) {
            // The kept material starts as NONE and the element's is not NONE here, so the first
            // material met is always read and material_number is never used unset.
            if (e.material != material) {
                material = e.material;
                int mtype = 0, nr = 0;
                GMATP(material, material_number, mtype, {}, nr);
            }
            ITXFLD(line, 19, 26, material_number);
        }
        // The section at the element's first node.
        int here = NONE();
        // The reader fills the single slot with the section at the first node. An element that
        // reports no nodes has nothing to read there, so the record is asked for directly.
        if (e.nnod >= 1) {
            reader.attributes(kSectionItem, first_section);
            here = first_section[0];
        } else {
            GELIP(element, 1, kSectionItem, here);
        }
        if (here != NONE()) {
            if (here != section) {
                section = here;
                int snumber = 0, stype = 0, sint = 0, nr = 1;
                std::array<float, 1> thickness{};
                GSCTP(section, snumber, stype, sint, thickness, nr);
                // The text is built once per change of section and copied for each element that
                // shares it. It must be blanked first, or characters of the former section could
                // remain. Its eleven characters go into columns 29 to 39.
                section_field.assign(11, ' ');
                if (stype == kThicknessSection) put_real_field(section_field, 1, 11, FORM1, NDEC1, thickness[0]);
                else ITXFLD(section_field, 1, 11, snumber);
            }
            put_text(line, 29, section_field);
        }
        // Five node numbers a line; an element without nodes still shows its line.
        const std::size_t lines = std::max<std::size_t>((e.nodes.size() + 4) / 5, 1);
        for (std::size_t l = 0; l < lines; ++l) {
            for (std::size_t k = 0; k < 5 && 5 * l + k < e.nodes.size(); ++k) {
                // Fields of seven columns with one between them start at 41, 49, 57, 65 and 73;
                // the fifth ends in column 79, the full line width, so a sixth would not fit.
                const int first = 41 + 8 * static_cast<int>(k);
                node_numbers.put(line, first, first + 6, e.nodes[5 * l + k]);
            }
            if (!table.line(line)) return false;
        }
        return true;
    });
    table.finish(505);
}

// --- Local coordinate systems -----------------------------------------------------------------

void PRIELL(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL, float TOL) {
    require_variant(IVAR, "PRIELL");
    // The title has 27 characters, more than kTitleWidth, so this table gives its own block width.
    ModelTable table(ISCR, "ELEMENT LOCAL COORD. SYSTEM", 27, 27);
    TableHeadings heads = table_headings(
        "", heading_pieces("EXT.             LOCAL-X              LO", "CAL-Y              LOCAL-Z"),
        heading_pieces("EL.     ND   GX     GY     GZ     GX", " GY     GZ     GX     GY     GZ    REM."),
        heading_pieces("------- -- ------ ------ ------ ------ -", "----- ------ ------ ------ ------ -----"));
    if (!table.headings(heads)) return;
    // First columns of the nine components, three for each axis. Each field is six wide with one
    // column between, so the last ends in column 73 and the remark can start in 75.
    static constexpr std::array<int, 9> kFirst{12, 19, 26, 33, 40, 47, 54, 61, 68};
    std::string line(kListingWidth, ' ');
    walk_elements(TAGNO, TAGVAL, [&](int element, const ElementRow& e, ElementTableReader&) {
        ITXFLD(line, 1, 7, e.number);
        const int type = e.type;
        const int nnod = e.nnod;
        // Room for three systems of nine components each, the most that the print loop below may
        // read.
        std::array<float, 27> systems{};
        int count = 0;
        bool failed = false;
        // One-node elements and type 40 take their axes from a transformation record, asked for
        // with node 0, and always get one line.
        if (nnod == 1 || type == 40) {
            count = 1;
            int transformation = NONE();
            GELIP(element, 0, kTransformationItem, transformation);
            if (transformation != NONE()) {
                int tnumber = 0;
                std::array<float, 12> reals{};
                GTRNMX(transformation, tnumber, reals);
                // Twelve reals are read, but only the first nine belong to the axes. The remark
                // then shows "T" in column 75 and the transformation number in the four columns
                // after it.
                std::copy_n(reals.begin(), 9, systems.begin());
                put_field(line, 75, 75, "T");
                ITXFLD(line, 76, 79, tnumber);
            } else {
                // The axes stay at zero here, and zero components are not printed, so the line
                // shows the remark without any figures.
                put_field(line, 75, 79, "GLOB.");
            }
        } else if (type == 15 || type == 23) {
            std::array<float, 3> guide{};
            int calculated = 0, status = 0;
            GLCELM(element, TOL, guide, 0, systems, count, calculated, status);
            failed = status != 0;
            int orthonormal = 0;
            // The check runs only on a system that was formed, and looks at the first system
            // alone, even when the element has several.
            if (!failed) ORTCHK(std::span<const float>(systems.data(), 9), 3, TOL, orthonormal);
            // The tests go from worst to best: a failed calculation hides the other results, a
            // system that is not orthonormal comes next, and only a good one is told apart as
            // calculated or specified.
            put_field(line, 75, 79, failed ? "ERR-L" : orthonormal == 0 ? "ERR-O" : calculated != 0 ? "CALC." : "SPEC.");
            // A system that could not be formed still gets its line.
            count = std::clamp(count, 1, 3);
        } else {
            // Other element types have no system to show, but still get one line with their number
            // and this remark.
            put_field(line, 75, 79, "NONE");
            return table.line(line);
        }
        for (int k = 1; k <= count; ++k) {
            ITXFLD(line, 9, 10, k);
            // After a failure only the first three components, those under LOCAL-X, are
            // considered.
            const int components = failed ? 3 : 9;
            for (int c = 0; c < components; ++c) {
                // Systems lie one after another, nine values each: for the second system and
                // component index 4, the place is 9 * 1 + 4 = 13.
                const float value = systems[static_cast<std::size_t>(9 * (k - 1) + c)];
                if (value != 0.0f) put_real_field(line, kFirst[static_cast<std::size_t>(c)], kFirst[static_cast<std::size_t>(c)] + 5, FORM, NDEC, value);
            }
            if (!table.line(line)) return false;
        }
        return true;
    });
    table.finish(511);
}

// --- Eccentricities ------------------------------------------------------------------------------

void PRIELE(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL) {
    require_variant(IVAR, "PRIELE");
    ModelTable table(ISCR, "ELEMENT ECCENTRICITY", 20, kTitleWidth);
    TableHeadings heads = table_headings(
        padded("OFFSETS IN SUPERELEMENT'S COORDINATE SY", 39) + "STEM, FROM NODE TO ELEMENT",
        heading_pieces("EXT.    INT.    ECCENTRICITIES AT ODD NO", "DES    ECCENTRICITIES  AT EVEN NODES"),
        heading_pieces("EL.     EL.         X         Y", "Z          X         Y         Z"),
        heading_pieces("------- ------  --------- --------- ----", "-----  --------- --------- ---------"));
    if (!table.headings(heads)) return;
    // First columns of the X, Y and Z offsets, for odd nodes and then for even nodes. Each field
    // is nine wide, so the two halves end in columns 45 and 76.
    static constexpr std::array<std::array<int, 3>, 2> kFirst{{{17, 27, 37}, {48, 58, 68}}};
    std::string line(kListingWidth, ' ');
    std::vector<int> records;
    walk_elements(TAGNO, TAGVAL, [&](int element, const ElementRow& e, ElementTableReader&) {
        const int nnod = e.nnod;
        // An element without eccentricities is passed over before anything is put in the line, and
        // true lets the walk go on to the next.
        if (nnod < 1 || !node_attributes(element, nnod, kEccentricityItem, records)) return true;
        ITXFLD(line, 1, 7, e.number);
        int internal = 0;
        GELIDT(element, 208, internal);
        ITXFLD(line, 9, 14, internal);
        // Each line takes an odd node and the even node after it. Three nodes give (3 + 1) / 2 = 2
        // lines: nodes 1 and 2, then node 3 with an empty right half, because node 4 is beyond the
        // count.
        for (int j = 1; j <= (nnod + 1) / 2; ++j) {
            for (int half = 0; half < 2; ++half) {
                const int k = 2 * j - 1 + half;
                // A node without a record leaves its half of the line alone. The line is written
                // even when both halves are skipped, so a listed element always takes its full
                // number of lines.
                if (k > nnod || records[static_cast<std::size_t>(k - 1)] == NONE()) continue;
                int enumber = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
                std::array<float, 6> reals{};
                GECCDT(records[static_cast<std::size_t>(k - 1)], enumber, integer, ref1, ref2, reals);
                for (std::size_t c = 0; c < 3; ++c) {
                    const int first = kFirst[static_cast<std::size_t>(half)][c];
                    put_real_field(line, first, first + 8, FORM, NDEC, reals[c]);
                }
            }
            if (!table.line(line)) return false;
        }
        return true;
    });
    table.finish(512);
}

// --- Hinges ---------------------------------------------------------------------------------------

void PRIELH(int IVAR, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL) {
    require_variant(IVAR, "PRIELH");
    ModelTable table(ISCR, "ELEMENT HINGE", 13, kTitleWidth);
    TableHeadings heads = table_headings(
        "", heading_pieces("EXT.                          H I N G E", "  V A L U E S"),
        heading_pieces("EL.     ND     TX        TY        TZ", "     RX        RY        RZ    CS CODE"),
        heading_pieces("------- -- --------- --------- ---------", " --------- --------- --------- -- -----"));
    if (!table.headings(heads)) return;
    static constexpr std::array<int, 6> kFirst{12, 22, 32, 42, 52, 62};
    static constexpr std::array<std::string_view, 2> kKinds{"DFIX", "ESTIF"};
    static constexpr std::array<std::string_view, 3> kSystems{"G", "L", "T"};
    std::string line(kListingWidth, ' ');
    std::vector<int> records;
    walk_elements(TAGNO, TAGVAL, [&](int element, const ElementRow& e, ElementTableReader&) {
        const int nnod = e.nnod;
        // From here on at least one node has a hinge. An element without one would otherwise fill
        // the table with empty lines, one for each node.
        if (nnod < 1 || !node_attributes(element, nnod, kHingeItem, records)) return true;
        ITXFLD(line, 1, 7, e.number);
        for (int k = 1; k <= nnod; ++k) {
            const int record = records[static_cast<std::size_t>(k - 1)];
            // Nodes without a hinge skip the filling but not the writing below, so a listed
            // element takes one line per node; the node number appears only where there is a
            // hinge.
            if (record != NONE()) {
                int hnumber = 0, kind = 0, system = 0, reference = NONE();
                std::array<float, 6> values{};
                GHNGDT(record, hnumber, kind, system, reference, values);
                ITXFLD(line, 9, 10, k);
                for (std::size_t c = 0; c < 6; ++c) {
                    // A stiffness of -1 in a hinge of kind 2 stands for an infinite one.
                    if (kind == 2 && values[c] == -1.0f) put_field(line, kFirst[c] + 1, kFirst[c] + 8, "INFINITY");
                    else put_real_field(line, kFirst[c], kFirst[c] + 8, FORM, NDEC, values[c]);
                }
                // Codes 1, 2 and 3 become G, L and T. The range test guards the array index, and
                // any other code leaves the column blank.
                if (system >= 1 && system <= 3) put_field(line, 72, 73, kSystems[static_cast<std::size_t>(system - 1)]);
                // Kind 1 prints DFIX and kind 2 ESTIF; another value prints no code, although the
                // six values are still shown.
                if (kind >= 1 && kind <= 2) put_field(line, 75, 79, kKinds[static_cast<std::size_t>(kind - 1)]);
            }
            if (!table.line(line)) return false;
        }
        return true;
    });
    table.finish(521);
}

}  // namespace vantel
