// The section listing: one block a cross-section, naming it, stating its
// type in words, its shape dimensions and the properties every beam section
// carries.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "display/listing_frame.h"
#include "display/listings/listing_blocks.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Lists one section, or all of them when none is given, as blocks of labelled values. PRISCT reads
// a section's reals in one call, and its type then selects the type text, the dimension lines and
// how many general properties follow. Real numbers in the tables count from 1: the general
// properties start at 1 and the shape dimensions at 25, except for the thickness type, whose only
// dimension is real 1. Each block is gathered in full before it is written. kTypeTexts and the
// table in dimensions are both indexed by type - 1 and must keep the same order.
constexpr int kReals = 36;  // reals read of a section
constexpr int kNameItem = 115;
constexpr int kThickness = 8;

constexpr std::array<std::string_view, 11> kTypeTexts{
    "GENERAL", "PIPE", "I", "UNSYM.-I", "CHANNEL", "BOX", "BAR", "THICKNESS", "T-ON-PLATE", "L-SECTION",
    "DOUBLE-BOTTOM"};

// One dimension line: its label and real (a web side word when WEB).
struct Dimension {
    std::string_view label;
    int real;
    bool web = false;
};

// These labels are shared by several types. The same label can stand for a different real in each:
// the shear factor in Y is real 31 for type 3 but 33 for type 4.
constexpr std::string_view kHeightAtEnd = "HZI     HEIGHT AT END";
constexpr std::string_view kWeb = "TY      WEB THICKNESS";
constexpr std::string_view kUpperWidth = "BT      UPPER FLANGE WIDTH";
constexpr std::string_view kUpperThickness = "TT      UPPER FLANGE THICKNESS";
constexpr std::string_view kShearY = "SFY     SHEAR FACTOR Y DIRECTION";
constexpr std::string_view kShearZ = "SFZ     SHEAR FACTOR Z DIRECTION";
constexpr std::string_view kWebSide = "K       WEB LOCATION IN LOCAL Y-DIRECTION";

const std::vector<Dimension>& dimensions(int type) {
    // The table is built at the first call and kept, so the returned reference stays good. Type 1
    // has an empty list because it has no shape dimensions. The caller must have checked that the
    // type lies in 1 to 11, and no real may go beyond kReals.
    static const std::array<std::vector<Dimension>, 11> kTable{{
        {},
        {{"DY      OUTER DIAMETER", 26}, {"T       WALL THICKNESS", 27},
         {"SFY     SHEAR FACTOR Y-DIRECTION", 28}, {"SFZ     SHEAR FACTOR Z-DIRECTION", 29}},
        {{kHeightAtEnd, 25}, {kUpperWidth, 27}, {kUpperThickness, 28}, {kWeb, 26},
         {"BB      LOWER FLANGE WIDTH", 29}, {"TB      LOWER FLANGE THICKNESS", 30}, {kShearY, 31}, {kShearZ, 32}},
        {{kHeightAtEnd, 25}, {kUpperWidth, 27}, {"B1      UPPER FLANGE WIDTH, POS. PART OF Y AXIS", 28},
         {kUpperThickness, 29}, {kWeb, 26}, {"BB      LOWER FLANGE WIDTH", 30},
         {"B2      LOWER FLANGE WIDTH, POS. PART OF Y AXIS", 31}, {"TB      LOWER FLANGE THICKNESS", 32},
         {kShearY, 33}, {kShearZ, 34}},
        {{kHeightAtEnd, 25}, {"BY      FLANGE WIDTH", 27}, {"TZ      FLANGE THICKNESS", 28}, {kWeb, 26},
         {kShearY, 29}, {kShearZ, 30}, {kWebSide, 32, true}},
        {{kHeightAtEnd, 25}, {"BY      SECTION WIDTH", 29}, {"TT      UPPER WALL THICKNESS", 28},
         {"TY      SIDE WALL THICKNESS", 26}, {"TB      LOWER WALL THICKNESS", 27}, {kShearY, 30}, {kShearZ, 31}},
        {{"HZI     HEIGHT OF BEAM AT END", 25}, {"BB      WIDTH OF BAR AT BOTTOM", 26},
         {"BT      WIDTH OF BAR AT TOP", 27}, {kShearY, 28}, {kShearZ, 29}},
        {{"TH      THICKNESS", 1}},
        {{kHeightAtEnd, 25}, {kWeb, 26}, {kUpperWidth, 27}, {kUpperThickness, 28},
         {"BP      EFFECTIVE PLATE WIDTH", 29}, {"TP      PLATE THICKNESS", 30}, {kShearZ, 31}},
        {{kHeightAtEnd, 25}, {kWeb, 26}, {"BY      FLANGE WIDTH", 27}, {"TZ      FLANGE THICKNESS", 28},
         {kShearY, 29}, {kShearZ, 30}, {kWebSide, 31, true}},
        {{kHeightAtEnd, 25}, {"TY      THICKNESS OF BEAM WEB", 26}, {"TB      THICKNESS OF BOTTOM PLATE", 27},
         {"TT      THICKNESS OF TOP PLATE", 28}, {"BY      EFFECTIVE WIDTH OF PLATES", 29}, {kShearY, 30},
         {kShearZ, 31}},
    }};
    return kTable[static_cast<std::size_t>(type - 1)];
}

// The order is that of the section's reals 1 to 16, since PRISCT uses one index for label and
// value. A label has to end before column 60, where the value starts; the longest here has 58
// characters.
constexpr std::array<std::string_view, 16> kGeneralLabels{
    "AREA    CROSS SECTION AREA",
    "IX      TORSIONAL MOMENT OF INERTIA ABOUT SHEAR CENTRE",
    "IY      MOMENT OF INERTIA ABOUT Y AXIS",
    "IZ      MOMENT OF INERTIA ABOUT Z AXIS",
    "IYZ     PRODUCT OF INERTIA ABOUT Y AND Z AXES",
    "WXMIN   MIN. TORSIONAL SECTION MODULUS ABOUT SHEAR CENTRE",
    "WYMIN   MIN. SECTION MODULUS ABOUT Y AXIS",
    "WZMIN   MIN. SECTION MODULUS ABOUT Z AXIS",
    "SHARY   SHEAR AREA IN THE DIRECTION OF Y AXIS",
    "SHARZ   SHEAR AREA IN THE DIRECTION OF Z AXIS",
    "SHCENY  SHEAR CENTRE LOCATION FROM CENTROID Y COMPONENT",
    "SHCENZ  SHEAR CENTRE LOCATION FROM CENTROID Z COMPONENT",
    "SY      STATIC AREA MOMENT ABOUT Y AXIS",
    "SZ      STATIC AREA MOMENT ABOUT Z AXIS",
    "CY      CENTROID LOC. FROM BOTTOM RIGHT CORNER Y COMPONENT",
    "CZ      CENTROID LOC. FROM BOTTOM RIGHT CORNER Z COMPONENT",
};

// The side of the web: 0 "NEGATIVE", 1 "POSITIVE", anything else unknown.
std::string_view web_side(float value) {
    // The side is stored as a real, so it is rounded before it is compared: 0.9 gives "POSITIVE",
    // 0.2 gives "NEGATIVE", and 2 or -1 gives the question marks.
    const long side = std::lround(value);
    return side == 0 ? "NEGATIVE" : side == 1 ? "POSITIVE" : "????????";
}

}  // namespace

void PRISCT(int /*IVAR*/, int ISCR, std::string_view FORM, int NDEC, int SECTION, int /*NAMES*/,
            int /*SUMMARY*/) {
    ModelTable table(ISCR, "SECTIONS", 9, 25);
    table.no_headings();
    // A given section makes a single round with that section; otherwise the count comes from the
    // model and each round looks up its section by n.
    int count = 1;
    if (SECTION == NONE()) NUMSCT(count);
    for (int n = 1; n <= count; ++n) {
        int section = SECTION;
        if (SECTION == NONE()) GSQSCT(n, section);
        // A number that yields no section is passed over and the listing goes on with the next.
        if (section == NONE()) continue;
        table.start();
        int number = 0, type = 0, integer = 0, nr = kReals;
        std::array<float, kReals> r{};
        GSCTP(section, number, type, integer, r, nr);
        // The type indexes two tables below, so one outside 1 to 11 is reported here, before
        // either is used.
        if (type < 1 || type > static_cast<int>(kTypeTexts.size())) {
            PRIMSG(-509);
            MSGTXT("SCTTYP");
            MSGINT(type);
            SYSERR("PRISCT");
        }
        ListingBlock block;
        int name = NONE();
        GSCTIP(section, kNameItem, name);
        static constexpr std::string_view kLabels[3]{"SECTION NAME   :", "SECTION NUMBER :", "SECTION TYPE   :"};
        add_name_lines(block, kLabels, name, number, kTypeTexts[static_cast<std::size_t>(type - 1)], 34);
        block.add();
        // Turns the tables' count from 1 into an array index: the outer diameter of a pipe, real
        // 26, is r[25].
        const auto real = [&](int k) { return r[static_cast<std::size_t>(k - 1)]; };
        for (const Dimension& d : dimensions(type)) {
            std::string& line = block.add(d.label);
            if (d.web) put_field(line, 60, 78, web_side(real(d.real)));
            else put_real_field(line, 60, 78, FORM, NDEC, real(d.real));
        }
        // For the thickness type real 1 is the thickness and not an area, so the general labels
        // would not fit its reals.
        if (type != kThickness) {
            // The separating line parts the dimensions from the properties. Type 1 has no
            // dimensions, and the line added after the name lines already serves.
            if (type != 1) block.add();
            // Types 1 and 2 stop after SZ, so the two centroid locations CY and CZ are not listed
            // for them.
            const int general = type <= 2 ? 14 : 16;
            for (int k = 1; k <= general; ++k) {
                std::string& line = block.add(kGeneralLabels[static_cast<std::size_t>(k - 1)]);
                put_real_field(line, 60, 78, FORM, NDEC, real(k));
            }
        }
        block.add();
        // A refused block ends the whole listing at once, and table.finish is then not called.
        if (!block.write(table)) return;
    }
    table.finish(514);
}

}  // namespace vantel
